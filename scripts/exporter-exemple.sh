#!/usr/bin/env bash
# Builds the export program and runs it on the example data of examples/:
# writes examples/reperes_ign.osm. The program waits for Enter at the end;
# an empty standard input answers it.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/dependances.sh
cmake --preset release >/dev/null
cmake --build --preset release --target balisor
cd examples
../build/release/balisor </dev/null
echo "-> examples/reperes_ign.osm"
