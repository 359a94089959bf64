#!/usr/bin/env bash
# geoconv and PROJ's cs2cs side by side on the projection families reached
# through definitions: for each grid, NOMBRE_DE_POINTS points (1000000 by
# default) from the grid's datum to its plane. Both programs get the same
# points; the script checks that they agree within a millimetre on every
# line and prints both times (best of a few runs) and the throughput ratio.
# A family joins with one line of definitions and one call of `mesure`.
#
#   bench/projections_contre_cs2cs.sh [NOMBRE_DE_POINTS]
#
# Environment: GEOCONV (the program to time; built with the release preset
# when not given), ESSAIS (runs per program, default 3).
set -euo pipefail
export LC_ALL=C

readonly RACINE=$(cd "$(dirname "$0")/.." && pwd)
readonly POINTS=${1:-1000000}
readonly ESSAIS=${ESSAIS:-3}
readonly TOLERANCE=1e-3

command -v cs2cs >/dev/null || { echo "cs2cs (proj-bin) est introuvable" >&2; exit 2; }

GEOCONV=${GEOCONV:-}
if [[ -z $GEOCONV ]]; then
  (cd "$RACINE" && cmake --preset release >/dev/null && cmake --build --preset release --target geoconv >/dev/null)
  GEOCONV=$RACINE/build/release/geoconv
fi

TRAVAIL=$(mktemp -d)
trap 'rm -rf "$TRAVAIL"' EXIT
cd "$TRAVAIL"

# Each grid on a datum of its own ellipsoid without shift: geoconv's datum
# change gives the point back, cs2cs has none to make.
cat >definitions.txt <<'DEFINITIONS'
Ellipsoide="Bessel 1841" "Bessel 1841" 6377397.155 0.0816968312225
Datum="Bessel" "Bessel 1841 sans décalage" "Bessel 1841" 0 0 0
Datum="Hayford" "Hayford 1924 sans décalage" "Hayford 24" 0 0 0
Projection "Gauss Rosenmund"="LV03" "Suisse LV03" "Bessel" 600000 200000 7°26'22.50'' 46°57'08.66''
Projection "Gauss Laborde Courbure"="RGR" "Réunion Gauss-Laborde" "Hayford" 1 160000 50000 55°32' -21°07'
Projection "Stéréographique Courbure"="RD" "Pays-Bas RD" "Bessel" 0.9999079 155000 463000 5°23'15.5'' 52°09'22.178''
Projection "Stéréographique Polaire"="UPS N" "UPS nord" "WGS84" 0.994 2000000 2000000 0° 0
Projection "Stéréographique Polaire"="UPS S" "UPS sud" "WGS84" 0.994 2000000 2000000 0° 1
DEFINITIONS

readonly BESSEL="+a=6377397.155 +e=0.0816968312225"
readonly HAYFORD="+a=6378388 +e=0.0819918900"
readonly GRS80="+a=6378137 +e=0.08181919106"

# Points of a latitude and longitude box, written for geoconv (latitude°
# longitude°) and for cs2cs (longitude latitude).
genere() {
  awk -v n="$POINTS" -v p0="$1" -v p1="$2" -v l0="$3" -v l1="$4" 'BEGIN {
    srand(20101);
    for (i = 0; i < n; i++) {
      p = p0 + rand() * (p1 - p0); l = l0 + rand() * (l1 - l0)
      printf "%.9f\xc2\xb0 %.9f\xc2\xb0\n", p, l > "geoconv_entree.txt"
      printf "%.9f %.9f\n", l, p > "cs2cs_entree.txt"
    }
  }'
}

# meilleur_temps ENTREE SORTIE COMMANDE...: the shortest wall-clock time of
# ESSAIS runs, in seconds.
meilleur_temps() {
  local entree=$1 sortie=$2 meilleur="" debut fin t
  shift 2
  for ((k = 0; k < ESSAIS; k++)); do
    debut=$(date +%s.%N)
    "$@" <"$entree" >"$sortie"
    fin=$(date +%s.%N)
    t=$(awk -v a="$debut" -v b="$fin" 'BEGIN { printf "%.6f", b - a }')
    if [[ -z $meilleur ]] || awk -v t="$t" -v m="$meilleur" 'BEGIN { exit !(t < m) }'; then
      meilleur=$t
    fi
  done
  printf '%.3f' "$meilleur"
}

# Our lines are "easting northing", cs2cs's "easting<tab>northing height".
compare() {
  paste -d' ' geoconv.txt cs2cs.txt | awk -v tol="$TOLERANCE" '
    function abs(v) { return v < 0 ? -v : v }
    {
      dx = abs($1 - $3); dy = abs($2 - $4)
      if (dx > max) max = dx
      if (dy > max) max = dy
      if (NF < 4 || dx > tol || dy > tol) {
        if (hors < 5) print "  désaccord ligne " NR ": " $0 > "/dev/stderr"
        hors++
      }
    }
    END { printf "%d %d %.2e\n", NR, hors, max }'
}

echo "geoconv : $GEOCONV"
echo "cs2cs   : $(command -v cs2cs) (proj-bin $(dpkg-query -W -f='${Version}' proj-bin 2>/dev/null || echo '?'))"
echo "points  : $POINTS, meilleur de $ESSAIS essais"
echo

echec=0
# mesure NOM DATUM GRILLE PROJ ELLIPSOIDE LAT0 LAT1 LON0 LON1
mesure() {
  local nom=$1 datum=$2 grille=$3 proj=$4 ellipsoide=$5
  shift 5
  genere "$@"
  local t_geoconv t_cs2cs
  t_geoconv=$(meilleur_temps geoconv_entree.txt geoconv.txt "$GEOCONV" -d definitions.txt "$datum" "$grille")
  t_cs2cs=$(meilleur_temps cs2cs_entree.txt cs2cs.txt cs2cs -f %.4f +proj=longlat $ellipsoide +to $proj $ellipsoide)
  read -r lignes hors ecart < <(compare)
  local rapport
  rapport=$(awk -v a="$t_cs2cs" -v b="$t_geoconv" 'BEGIN { printf "%.2f", a / b }')
  printf '%s\n  geoconv %8.3f s\n  cs2cs   %8.3f s\n  rapport %8.2f (débit de geoconv / débit de cs2cs)\n' \
    "$nom" "$t_geoconv" "$t_cs2cs" "$rapport"
  printf '  accord  %d lignes, %d hors de %s m, écart maximal %s m\n\n' "$lignes" "$hors" "$TOLERANCE" "$ecart"
  if ((hors != 0 || lignes != POINTS)); then echec=1; fi
}

mesure "Gauss Rosenmund (Suisse LV03, somerc)" Bessel LV03 \
  "+proj=somerc +lat_0=46.95240555555556 +lon_0=7.439583333333333 +k_0=1 +x_0=600000 +y_0=200000" \
  "$BESSEL" 45.5 48 5.8 10.6
mesure "Gauss Laborde Courbure (Réunion, gstmerc)" Hayford RGR \
  "+proj=gstmerc +lat_0=-21.11666666666667 +lon_0=55.53333333333333 +k_0=1 +x_0=160000 +y_0=50000" \
  "$HAYFORD" -21.5 -20.8 55.1 55.9
mesure "Stéréographique Courbure (Pays-Bas RD, sterea)" Bessel RD \
  "+proj=sterea +lat_0=52.15616055555555 +lon_0=5.38763888888889 +k_0=0.9999079 +x_0=155000 +y_0=463000" \
  "$BESSEL" 50.7 53.6 3.3 7.3
mesure "Stéréographique Polaire nord (UPS, stere)" WGS84 "UPS N" \
  "+proj=stere +lat_0=90 +lat_ts=90 +lon_0=0 +k_0=0.994 +x_0=2000000 +y_0=2000000" \
  "$GRS80" 84 90 -180 180
mesure "Stéréographique Polaire sud (UPS, stere)" WGS84 "UPS S" \
  "+proj=stere +lat_0=-90 +lat_ts=-90 +lon_0=0 +k_0=0.994 +x_0=2000000 +y_0=2000000" \
  "$GRS80" -90 -80 -180 180

exit $echec
