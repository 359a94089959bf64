#!/usr/bin/env bash
# Draws the 100 km UTM grid and the zone limits over France with geoconv,
# then renders them into examples/quadrillage-france.png. The GeoJSON files
# are left in build/quadrillage/. Installs python3-matplotlib when missing.
set -euo pipefail
cd "$(dirname "$0")/.."
supplements=()
/usr/bin/python3 -c "import matplotlib" 2>/dev/null || supplements+=(python3-matplotlib)
./scripts/dependances.sh "${supplements[@]}"
cmake --preset release >/dev/null
cmake --build --preset release --target geoconv
mkdir -p build/quadrillage
# The corners of mainland France and Corsica, north-west, north-east,
# south-east, south-west.
coins=(51.1° -5.2° 51.1° 9.6° 41.3° 9.6° 41.3° -5.2°)
build/release/geoconv --quadrillage 100000 UTM "${coins[@]}" > build/quadrillage/quadrillage.geojson
build/release/geoconv --limites 10000 UTM "${coins[@]}" > build/quadrillage/limites.geojson
/usr/bin/python3 scripts/dessiner-geojson.py examples/quadrillage-france.png \
  build/quadrillage/quadrillage.geojson build/quadrillage/limites.geojson \
  --titre "UTM sur la France : quadrillage de 100 km et limites des fuseaux"
echo "examples/quadrillage-france.png"
