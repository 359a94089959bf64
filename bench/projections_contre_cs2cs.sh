#!/usr/bin/env bash
# geoconv and PROJ's cs2cs side by side on 1000000 points for projections
# that only a definitions file brings in: each case converts points from
# the projection's datum to the projection. Both programs get the same
# points; the script checks that they agree within a millimetre on every
# line and prints both processor times (least of a few runs) and the
# throughput ratio.
#
#   bench/projections_contre_cs2cs.sh [NOMBRE_DE_POINTS [CAS...]]
#
# With CAS, only the cases of those names run. Environment: GEOCONV (the
# program to time; built with the release preset when not given), ESSAIS
# (runs per program, default 3).
set -euo pipefail
export LC_ALL=C

readonly RACINE=$(cd "$(dirname "$0")/.." && pwd)
readonly POINTS=${1:-1000000}
shift || true
readonly ESSAIS=${ESSAIS:-3}
readonly TOLERANCE=1e-3

if ! command -v cs2cs >/dev/null; then
  echo "Installation de proj-bin (cs2cs)..." >&2
  apt-get update -qq && apt-get install -y -qq proj-bin >/dev/null
fi

GEOCONV=${GEOCONV:-}
if [[ -z $GEOCONV ]]; then
  (cd "$RACINE" && cmake --preset release >/dev/null && cmake --build --preset release --target geoconv >/dev/null)
  GEOCONV=$RACINE/build/release/geoconv
fi

# The definition lines given to geoconv (UTF-8), one a line.
definitions() {
  cat <<'DEF'
Datum="NZGD49" "New Zealand Geodetic Datum 1949" "Hayford 24" 59.47 -5.04 187.44
Projection "New Zealand Map Grid"="NZMG" "New Zealand Map Grid" "NZGD49" 2510000 6023150 173° -41°
Projection "Bonne"="Bonne" "Bonne, parallèle 50 grades, méridien de Paris" "WGS84" 600000 7000000 2°20'14.025'' 50g
Projection "Mercator sur sphère"="Web Mercator" "Pseudo-Mercator" "WGS84" 0 0 0°
DEF
}

# One case a line, fields separated by "|": name, geoconv source and
# destination, cs2cs source and destination with the same ellipsoid, datum
# shift and parameters, then the latitude and longitude bounds of the
# points (degrees). The Bonne and the Mercator take the WGS84 latitudes and
# longitudes as they are on the sphere of radius a; cs2cs's Bonne puts its
# false northing at the origin, a·cot(Phi0) below the apex where ours is.
cas() {
  cat <<'CAS'
nzmg|NZGD49|NZMG|+proj=longlat +ellps=intl +towgs84=59.47,-5.04,187.44 +no_defs|+proj=nzmg +ellps=intl +towgs84=59.47,-5.04,187.44 +no_defs|-47.5 -34.5|166.5 178.5
bonne|WGS84|Bonne|+proj=longlat +R=6378137 +no_defs|+proj=bonne +lat_1=45 +lon_0=2.337229166666667 +x_0=600000 +y_0=621863 +R=6378137 +no_defs|42.3 51.1|-4.8 8.2
merc|WGS84|Web Mercator|+proj=longlat +R=6378137 +no_defs|+proj=merc +R=6378137 +no_defs|-85 85|-180 180
CAS
}

TRAVAIL=$(mktemp -d)
trap 'rm -rf "$TRAVAIL"' EXIT
cd "$TRAVAIL"
definitions >defs.txt

# Random points inside the bounds: "latitude° longitude°" for geoconv in
# entree.txt, "longitude latitude" for cs2cs in entree_cs2cs.txt.
genere() {
  awk -v n="$POINTS" -v p0="$1" -v p1="$2" -v l0="$3" -v l1="$4" 'BEGIN {
    srand(20101);
    for (i = 0; i < n; i++) {
      p = p0 + rand() * (p1 - p0); l = l0 + rand() * (l1 - l0)
      printf "%.9f\xc2\xb0 %.9f\xc2\xb0\n", p, l > "entree.txt"
      printf "%.9f %.9f\n", l, p > "entree_cs2cs.txt"
    }
  }'
}

# meilleur_temps ENTREE SORTIE COMMANDE...: the least processor time (user
# and system) of ESSAIS runs, in seconds. Other programs running on the
# machine lengthen the wall-clock time of a run far more than its own time.
meilleur_temps() {
  local entree=$1 sortie=$2 meilleur="" t
  shift 2
  for ((k = 0; k < ESSAIS; k++)); do
    t=$( { TIMEFORMAT='%U %S'; time "$@" <"$entree" >"$sortie" 2>/dev/null; } 2>&1 |
      awk '{ printf "%.3f", $1 + $2 }')
    if [[ -z $meilleur ]] || awk -v t="$t" -v m="$meilleur" 'BEGIN { exit !(t < m) }'; then
      meilleur=$t
    fi
  done
  printf '%.3f' "$meilleur"
}

# Both write "easting northing"; cs2cs adds the height.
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
while IFS='|' read -r nom source destination proj_source proj_destination latitudes longitudes; do
  if (($# > 0)) && [[ " $* " != *" $nom "* ]]; then continue; fi
  genere $latitudes $longitudes
  t_geoconv=$(meilleur_temps entree.txt geoconv.txt "$GEOCONV" -d defs.txt "$source" "$destination")
  t_cs2cs=$(meilleur_temps entree_cs2cs.txt cs2cs.txt cs2cs -f %.4f $proj_source +to $proj_destination)
  read -r lignes hors ecart < <(compare)
  rapport=$(awk -v a="$t_cs2cs" -v b="$t_geoconv" 'BEGIN { printf "%.2f", a / b }')
  printf '%s : %s -> %s\n  geoconv %8.3f s\n  cs2cs   %8.3f s\n  rapport %8.2f (débit de geoconv / débit de cs2cs)\n' \
    "$nom" "$source" "$destination" "$t_geoconv" "$t_cs2cs" "$rapport"
  printf '  accord  %d lignes, %d hors de %s m, écart maximal %s m\n\n' \
    "$lignes" "$hors" "$TOLERANCE" "$ecart"
  if ((hors != 0 || lignes != POINTS)); then echec=1; fi
done < <(cas)

exit $echec
