#!/usr/bin/env bash
# Builds everything (optimised) and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/dependances.sh
cmake --workflow --preset tests
