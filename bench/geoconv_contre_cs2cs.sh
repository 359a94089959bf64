#!/usr/bin/env bash
# geoconv and PROJ's cs2cs side by side on 1000000 coordinate pairs, for two
# conversions: Lambert-93 to WGS84 geographic, and NTF Lambert II (mean
# translation, no correction grid) to WGS84. Both programs get the same
# file; the script checks that they agree within 1e-8 degree on every line
# and prints both times (best of a few runs) and the throughput ratio.
#
#   bench/geoconv_contre_cs2cs.sh [NOMBRE_DE_POINTS]
#
# Environment: GEOCONV (the program to time; built with the release preset
# when not given), ESSAIS (runs per program, default 3).
set -euo pipefail
export LC_ALL=C

readonly RACINE=$(cd "$(dirname "$0")/.." && pwd)
readonly POINTS=${1:-1000000}
readonly ESSAIS=${ESSAIS:-3}
readonly TOLERANCE=1e-8

# The same ellipsoids, datum shifts and projection parameters as the
# registry's definition lines. Our WGS84 datum lies on GRS 80.
readonly WGS84="+proj=longlat +a=6378137 +e=0.08181919106 +towgs84=0,0,0 +no_defs"
readonly LT93="+proj=lcc +lat_0=46.5 +lat_1=44 +lat_2=49 +lon_0=3 +x_0=700000 +y_0=6600000 +a=6378137 +e=0.08181919106 +towgs84=0,0,0 +no_defs"
# Lambert II: tangent cone at 52 grads (46.8 degrees), on the Paris meridian.
readonly LT2="+proj=lcc +lat_0=46.8 +lat_1=46.8 +k_0=0.99987742 +lon_0=2.337229166666667 +x_0=600000 +y_0=200000 +a=6378249.2 +e=0.0824832568 +towgs84=-168,-60,320 +no_defs"

# The work folder holds no NTF grid, so "LT 2" converts with the mean
# translation, as cs2cs does here.
TRAVAIL=$(mktemp -d)
trap 'rm -rf "$TRAVAIL"' EXIT
cd "$TRAVAIL"
source "$RACINE/bench/contre_cs2cs.sh"

# Points spread over mainland France, in each projection's own plane.
genere() {
  awk -v n="$POINTS" -v x0="$1" -v x1="$2" -v y0="$3" -v y1="$4" 'BEGIN {
    srand(20101);
    for (i = 0; i < n; i++)
      printf "%.3f %.3f\n", x0 + rand() * (x1 - x0), y0 + rand() * (y1 - y0)
  }'
}

echec=0
mesure() {
  local nom=$1 systeme=$2 proj=$3
  shift 3
  genere "$@" >entree.txt
  local t_geoconv t_cs2cs
  t_geoconv=$(meilleur_temps entree.txt geoconv.txt "$GEOCONV" "$systeme" WGS84)
  t_cs2cs=$(meilleur_temps entree.txt cs2cs.txt cs2cs -f %.10f $proj +to $WGS84)
  read -r lignes hors ecart < <(compare "$TOLERANCE" croise)
  rapporter "$nom" "$t_geoconv" "$t_cs2cs" "$lignes" "$hors" "$TOLERANCE" "$ecart" degré
  if ((hors != 0 || lignes != POINTS)); then echec=1; fi
}

mesure "Lambert-93 -> WGS84" "LT 93" "$LT93" 100000 1250000 6050000 7120000
mesure "NTF Lambert II (sans grille) -> WGS84" "LT 2" "$LT2" 50000 1200000 -400000 700000

exit $echec
