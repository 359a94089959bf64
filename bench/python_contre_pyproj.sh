#!/usr/bin/env bash
# The Python module geodesie against pyproj on 1000000 points, Lambert-93 to
# WGS84 and back, one thread and every core: builds the module of the
# release preset and runs bench/python_contre_pyproj.py with Debian's
# python3, which prints the best of five runs of each, the ratios, the
# largest gap, the load before and after and the peak memory of each.
# Installs python3-pyproj when missing (the benchmark's only use of it).
#
#   bench/python_contre_pyproj.sh [NOMBRE_DE_POINTS]
set -euo pipefail
readonly RACINE=$(cd "$(dirname "$0")/.." && pwd)
cd "$RACINE"
/usr/bin/python3 -c "import pyproj" 2>/dev/null || ./scripts/dependances.sh python3-pyproj
./scripts/dependances.sh
cmake --preset release >/dev/null
cmake --build --preset release --target geodesie_python
PYTHONPATH="$RACINE/build/release/python" exec /usr/bin/python3 bench/python_contre_pyproj.py "${1:-1000000}"
