#!/usr/bin/env bash
# geoconv and PROJ's cs2cs side by side on 1000000 coordinate pairs, cs2cs
# called by EPSG codes as its users call it, in three directions:
# Lambert-93 to WGS84 (EPSG:2154 to EPSG:4326), WGS84 to Lambert-93, and
# NTF Lambert II étendu to WGS84 (EPSG:27572 to EPSG:4326, the mean NTF
# translation: PROJ knows no grid between NTF and WGS 84). When PROJ has
# its NTF to RGF93 grid and the repository its extract of the agency's grid
# (examples/gr3df97a.txt, around Paris), a fourth case converts points of
# the extract from Lambert II étendu to RGF93 (EPSG:4171) through the grid.
#
# Both programs get the same points; the script checks that they agree on
# every line (1e-8 degree, 1 mm) and that geoconv's output on one thread
# and on all is the same, and prints the times of geoconv on one thread, of
# geoconv on its default threads and of cs2cs (best of a few runs, the
# programs taking turns so that they meet the same load), the throughput
# ratios, and the machine's load before and after. cs2cs writes as many
# decimals as geoconv (8 for degrees, 3 for metres) when timed; the
# agreement is checked against one more run with 10.
#
# A second cs2cs line times it given proj strings with +towgs84 on both
# sides, as this benchmark used to: that makes cs2cs go through geocentric
# coordinates and a Helmert step even between Lambert-93 and WGS84.
#
#   bench/geoconv_contre_cs2cs.sh [NOMBRE_DE_POINTS]
#
# Environment: GEOCONV (the program to time; built with the release preset
# when not given), ESSAIS (runs per program, default 3), SORTIES (a folder
# where geoconv's outputs are kept, one file a case, to compare builds).
set -euo pipefail
export LC_ALL=C

readonly RACINE=$(cd "$(dirname "$0")/.." && pwd)
readonly POINTS=${1:-1000000}
readonly ESSAIS=${ESSAIS:-3}
readonly TOLERANCE=1e-8
readonly TOLERANCE_METRES=0.001

# Relative to where the script was started.
GEOCONV=${GEOCONV:+$(realpath "$GEOCONV")}
SORTIES=${SORTIES:+$(mkdir -p "$SORTIES" && realpath "$SORTIES")}

# The proj strings of the former reference: the registry's ellipsoids,
# datum shifts and projection parameters, our WGS84 datum on GRS 80.
readonly WGS84="+proj=longlat +a=6378137 +e=0.08181919106 +towgs84=0,0,0 +no_defs"
readonly LT93="+proj=lcc +lat_0=46.5 +lat_1=44 +lat_2=49 +lon_0=3 +x_0=700000 +y_0=6600000 +a=6378137 +e=0.08181919106 +towgs84=0,0,0 +no_defs"
# Lambert II étendu: tangent cone at 52 grads (46.8 degrees), on the Paris
# meridian, 2200 km of false northing.
readonly LT2E="+proj=lcc +lat_0=46.8 +lat_1=46.8 +k_0=0.99987742 +lon_0=2.337229166666667 +x_0=600000 +y_0=2200000 +a=6378249.2 +e=0.0824832568 +towgs84=-168,-60,320 +no_defs"

# The work folder holds no NTF grid, so geoconv converts NTF with the mean
# translation, as cs2cs does between NTF and WGS 84.
TRAVAIL=$(mktemp -d)
trap 'rm -rf "$TRAVAIL"' EXIT
cd "$TRAVAIL"
source "$RACINE/bench/contre_cs2cs.sh"

# Points drawn at random in a box, in a system's own coordinates:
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
# mesure NOM SOURCE DESTINATION TOLERANCE UNITE [PROJ...]: entree.txt is
# ready, in the axis order of both EPSG systems (latitude first for
# EPSG:4326 and EPSG:4171, as geoconv takes and writes a datum's
# coordinates); PROJ, the former reference's cs2cs arguments, reads
# entree-proj.txt. UNITE is that of the destination, degré or m.
mesure() {
  local nom=$1 source=$2 destination=$3 tol=$4 unite=$5
  shift 5
  local proj=("$@")
  local format=%.8f
  [[ $unite == degré ]] || format=%.3f
  local un="" defaut="" reference="" chaines="" k
  # What geoconv says on its error stream (the NTF grid missing here) is
  # shown once, after the times.
  : >geoconv-messages.txt
  for ((k = 0; k < ESSAIS; k++)); do
    un=$(plus_petit "$un" "$(chrono entree.txt geoconv.txt "$GEOCONV" -j 1 "$source" "$destination" 2>>geoconv-messages.txt)")
    defaut=$(plus_petit "$defaut" "$(chrono entree.txt geoconv-defaut.txt "$GEOCONV" "$source" "$destination" 2>>geoconv-messages.txt)")
    reference=$(plus_petit "$reference" "$(chrono entree.txt cs2cs.txt cs2cs -f "$format" "$source" "$destination")")
    if ((${#proj[@]})); then
      chaines=$(plus_petit "$chaines" "$(chrono entree-proj.txt /dev/null cs2cs -f "$format" "${proj[@]}")")
    fi
  done
  cs2cs -f %.10f "$source" "$destination" <entree.txt >cs2cs.txt
  read -r lignes hors ecart < <(compare "$tol")
  if ! cmp -s geoconv.txt geoconv-defaut.txt; then
    echo "  la sortie sur plusieurs fils diffère de celle sur un fil" >&2
    echec=1
  fi
  [[ -z $SORTIES ]] || cp geoconv.txt "$SORTIES/$source-$destination.txt"
  awk -v nom="$nom" -v un="$un" -v defaut="$defaut" -v ref="$reference" -v fils="$(nproc)" 'BEGIN {
    printf "%s\n  geoconv -j 1          %7.3f s  rapport %6.2f\n  geoconv (%2d fils)     %7.3f s  rapport %6.2f\n  cs2cs, codes EPSG     %7.3f s\n",
           nom, un, ref / un, fils, defaut, ref / defaut, ref }'
  if [[ -n $chaines ]]; then
    awk -v un="$un" -v ch="$chaines" 'BEGIN {
      printf "  cs2cs, chaînes proj   %7.3f s  (+towgs84 ; rapport de geoconv -j 1 : %.2f)\n", ch, ch / un }'
  fi
  sort -u geoconv-messages.txt | sed 's/^/  /'
  accord "$lignes" "$hors" "$tol" "$ecart" "$unite"
  if ((hors != 0 || lignes != POINTS)); then echec=1; fi
}

genere 100000 1250000 6050000 7120000 >entree.txt
cp entree.txt entree-proj.txt
mesure "Lambert-93 -> WGS84" EPSG:2154 EPSG:4326 $TOLERANCE degré $LT93 +to $WGS84

# Latitude and longitude over mainland France, in decimal degrees; the proj
# strings take the longitude first.
genere 42.3 51.1 -4.8 8.2 '%.8f %.8f' >entree.txt
awk '{ print $2, $1 }' entree.txt >entree-proj.txt
mesure "WGS84 -> Lambert-93" EPSG:4326 EPSG:2154 $TOLERANCE_METRES m $WGS84 +to $LT93

genere 50000 1200000 1600000 2700000 >entree.txt
cp entree.txt entree-proj.txt
mesure "NTF Lambert II étendu (sans grille) -> WGS84" EPSG:27572 EPSG:4326 $TOLERANCE degré $LT2E +to $WGS84

# Through the grid: PROJ's NTF to RGF93 grid (in its search path), and the
# agency's grid extract in the work folder, which geoconv reads there; the
# points lie inside the extract's cells, in NTF latitude and longitude
# first, then in Lambert II étendu. The two grids and their ways of
# interpolating (a geocentric translation at the agency, a shift of
# latitude and longitude in PROJ's) part by up to about 1.5 mm: 2e-8
# degree here.
# PROJ has the grid when it moves a point of Paris otherwise than the mean
# translation does.
grille_proj() {
  local point="601099.218 2428688.180"
  [[ $(cs2cs -f %.6f EPSG:27572 EPSG:4171 <<<"$point" 2>/dev/null) != \
     "$(cs2cs -f %.6f EPSG:27572 EPSG:4326 <<<"$point" 2>/dev/null)" ]]
}
if [[ -f $RACINE/examples/gr3df97a.txt ]] && grille_proj; then
  cp "$RACINE/examples/gr3df97a.txt" .
  genere 2.21 2.49 48.51 48.99 '%.9f %.9f' |
    cs2cs -f %.3f +proj=longlat +ellps=clrk80ign +no_defs +to EPSG:27572 |
    awk '{ print $1, $2 }' >entree.txt
  : >entree-proj.txt
  mesure "NTF Lambert II étendu (grille, autour de Paris) -> RGF93" EPSG:27572 EPSG:4171 2e-8 degré
  rm gr3df97a.txt
else
  echo "(pas de cas avec grille : il faut la grille NTF de PROJ et examples/gr3df97a.txt)"
  echo
fi

echo "charge  : $(uptime | sed 's/.*load average: //') (après)"
exit $echec
