#!/usr/bin/env bash
# geoconv and PROJ's cs2cs side by side on 1000000 coordinate pairs, in three
# directions: Lambert-93 to WGS84 geographic, WGS84 to Lambert-93, and NTF
# Lambert II (mean translation, no correction grid) to WGS84. Both programs
# get the same points; the script checks that they agree (1e-8 degree,
# 2 mm) on every line and prints the times of geoconv on one thread, of
# geoconv on its default threads and of cs2cs (best of a few runs, the three
# programs taking turns so that they meet the same load) with the
# throughput ratios, and the machine's load before and after.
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

# Relative to where the script was started.
GEOCONV=${GEOCONV:+$(realpath "$GEOCONV")}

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

# Points spread over mainland France, in each system's own coordinates:
# genere X0 X1 Y0 Y1 [FORMAT].
genere() {
  awk -v n="$POINTS" -v x0="$1" -v x1="$2" -v y0="$3" -v y1="$4" -v f="${5:-%.3f %.3f}\n" 'BEGIN {
    srand(20101);
    for (i = 0; i < n; i++)
      printf f, x0 + rand() * (x1 - x0), y0 + rand() * (y1 - y0)
  }'
}

echo "machine : $(nproc) processeurs, $(grep -m1 'model name' /proc/cpuinfo | sed 's/.*: //')"
echo "charge  : $(uptime | sed 's/.*load average: //') (avant)"
echo

echec=0
# mesure NOM SOURCE DESTINATION "CS2CS..." GEOGRAPHIQUE: entree.txt for
# geoconv and entree-cs2cs.txt for cs2cs are ready.
mesure() {
  local nom=$1 source=$2 destination=$3 proj=$4 geographique=$5
  local un="" defaut="" reference="" k
  # What geoconv says on its error stream (the NTF grid missing here) is
  # shown once, after the times.
  : >geoconv-messages.txt
  for ((k = 0; k < ESSAIS; k++)); do
    un=$(plus_petit "$un" "$(chrono entree.txt geoconv.txt "$GEOCONV" -j 1 "$source" "$destination" 2>>geoconv-messages.txt)")
    defaut=$(plus_petit "$defaut" "$(chrono entree.txt geoconv-defaut.txt "$GEOCONV" "$source" "$destination" 2>>geoconv-messages.txt)")
    # shellcheck disable=SC2086
    reference=$(plus_petit "$reference" "$(chrono entree-cs2cs.txt cs2cs.txt cs2cs -f %.10f $proj)")
  done
  local tol=$TOLERANCE unite=degré croise=croise
  ((geographique)) || { tol=0.002; unite=m; croise=""; }
  read -r lignes hors ecart < <(compare "$tol" $croise)
  if ! cmp -s geoconv.txt geoconv-defaut.txt; then
    echo "  la sortie sur plusieurs fils diffère de celle sur un fil" >&2
    echec=1
  fi
  awk -v nom="$nom" -v un="$un" -v defaut="$defaut" -v ref="$reference" 'BEGIN {
    printf "%s\n  geoconv -j 1   %7.3f s  rapport %6.2f\n  geoconv        %7.3f s  rapport %6.2f\n  cs2cs          %7.3f s\n",
           nom, un, ref / un, defaut, ref / defaut, ref }'
  sort -u geoconv-messages.txt | sed 's/^/  /'
  accord "$lignes" "$hors" "$tol" "$ecart" "$unite"
  if ((hors != 0 || lignes != POINTS)); then echec=1; fi
}

genere 100000 1250000 6050000 7120000 >entree.txt
cp entree.txt entree-cs2cs.txt
mesure "Lambert-93 -> WGS84" "LT 93" WGS84 "$LT93 +to $WGS84" 1

# Latitude and longitude over mainland France: ours with degree signs,
# cs2cs's longitude first.
genere 42.3 51.1 -4.8 8.2 '%.8f\xc2\xb0 %.8f\xc2\xb0' >entree.txt
awk '{ gsub(/\xc2\xb0/, ""); print $2, $1 }' entree.txt >entree-cs2cs.txt
mesure "WGS84 -> Lambert-93" WGS84 "LT 93" "$WGS84 +to $LT93" 0

genere 50000 1200000 -400000 700000 >entree.txt
cp entree.txt entree-cs2cs.txt
mesure "NTF Lambert II (sans grille) -> WGS84" "LT 2" WGS84 "$LT2 +to $WGS84" 1

echo "charge  : $(uptime | sed 's/.*load average: //') (après)"
exit $echec
