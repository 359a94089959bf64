#!/usr/bin/env bash
# The library's array form (geodesie/geodesie.h) against PROJ's
# proj_trans_generic on 1000000 points, one thread, Lambert-93 to WGS84 and
# back, with geoconv -j 1 on the same points as text: builds the release
# preset and runs build/release/bench/interface_contre_proj, which prints
# the best of five runs of each, the ratios, the largest gap between the
# two libraries and the machine's load before and after. Installs
# libproj-dev when missing (the benchmark's only use of it).
#
#   bench/interface_contre_proj.sh [NOMBRE_DE_POINTS]
set -euo pipefail
readonly RACINE=$(cd "$(dirname "$0")/.." && pwd)
cd "$RACINE"
[ -f /usr/include/proj.h ] || ./scripts/dependances.sh libproj-dev
./scripts/dependances.sh
cmake --preset release >/dev/null
cmake --build --preset release --target interface_contre_proj geoconv
exec build/release/bench/interface_contre_proj "${1:-1000000}"
