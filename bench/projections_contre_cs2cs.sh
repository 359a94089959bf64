#!/usr/bin/env bash
# geoconv and PROJ's cs2cs side by side on 1000000 points for each
# projection of the table below, from latitude and longitude on the
# projection's datum to its grid. Both programs get the same points; the
# script checks that they agree within the case's tolerance on every line
# and prints both times (best of a few runs) and the throughput ratio.
# geoconv runs on one thread (-j 1), as cs2cs does, unless GEOCONV_FILS
# gives another number of threads.
#
#   bench/projections_contre_cs2cs.sh [NOMBRE_DE_POINTS] [FILTRE]
#
# FILTRE, a text, keeps the cases whose name holds it. Environment: GEOCONV
# (the program to time; built with the release preset when not given),
# ESSAIS (runs per program, default 3).
set -euo pipefail
export LC_ALL=C

readonly RACINE=$(cd "$(dirname "$0")/.." && pwd)
readonly POINTS=${1:-1000000}
readonly FILTRE=${2:-}
readonly ESSAIS=${ESSAIS:-3}

# The definition lines that geoconv reads (-d), UTF-8, for all the cases.
readonly DEFINITIONS=$(cat <<'DEF'
Datum="Tananarive" "Tananarive 1925" "Hayford 24" -189 -242 -91
Projection "Gauss Laborde Oblique"="Laborde" "Madagascar Laborde" "Tananarive" 0.9995 400000 800000 46°26'14.025'' -21g 21g
Projection "Hotine"="Alaska 1" "Alaska zone 1" "WGS84" 0.9999 5000000 -5000000 -133°40' 57° -36.86989764583333°
Ellipsoide="Everest 67" "Everest 1830 (1967)" 6377298.556 0.0814729809826527
Datum="Timbalai" "Timbalai 1948" "Everest 67" -679 669 -48
Projection "Hotine centré"="RSO Borneo" "RSO Borneo" "Timbalai" 0.99984 590476.87 442857.65 115° 4° 53°18'56.9537''
Ellipsoide="Bessel 1841" "Bessel 1841" 6377397.155 0.0816968312225
Datum="Bessel" "Bessel 1841 sans décalage" "Bessel 1841" 0 0 0
Datum="Hayford" "Hayford 1924 sans décalage" "Hayford 24" 0 0 0
Projection "Gauss Rosenmund"="LV03" "Suisse LV03" "Bessel" 600000 200000 7°26'22.50'' 46°57'08.66''
Projection "Gauss Laborde Courbure"="RGR" "Réunion Gauss-Laborde" "Hayford" 1 160000 50000 55°32' -21°07'
Projection "Stéréographique Courbure"="RD" "Pays-Bas RD" "Bessel" 0.9999079 155000 463000 5°23'15.5'' 52°09'22.178''
Projection "Stéréographique Polaire"="UPS N" "UPS nord" "WGS84" 0.994 2000000 2000000 0° 0
Projection "Stéréographique Polaire"="UPS S" "UPS sud" "WGS84" 0.994 2000000 2000000 0° 1
Datum="NZGD49" "New Zealand Geodetic Datum 1949" "Hayford 24" 59.47 -5.04 187.44
Projection "New Zealand Map Grid"="NZMG" "New Zealand Map Grid" "NZGD49" 2510000 6023150 173° -41°
Projection "Bonne"="Bonne" "Bonne, parallèle 50 grades, méridien de Paris" "WGS84" 600000 7000000 2°20'14.025'' 50g
Projection "Mercator sur sphère"="Web Mercator" "Pseudo-Mercator" "WGS84" 0 0 0°
DEF
)

# One case a line, fields separated by "|": name; geoconv's source datum and
# destination projection; cs2cs's source and destination, with the same
# ellipsoid and parameters; the box of the points (latitude from, to,
# longitude from, to, degrees); the tolerance in metres. The Bonne and the
# Mercator take the WGS84 latitudes and longitudes as they are on the
# sphere of radius a; cs2cs's Bonne puts its false northing at the origin,
# a·cot(Phi0) below the apex where ours is. The two Laborde
# formulas part by a few millimetres over the island, and by 1.6 cm at the
# corners of its box, eight degrees from the origin.
readonly HAYFORD="+a=6378388 +e=0.0819918900"
readonly GRS80="+a=6378137 +e=0.08181919106"
readonly EVEREST="+a=6377298.556 +e=0.0814729809826527"
readonly BESSEL="+a=6377397.155 +e=0.0816968312225"
readonly CAS="
Gauss Rosenmund (somerc), Suisse LV03|Bessel|LV03|+proj=longlat $BESSEL|+proj=somerc +lat_0=46.95240555555556 +lon_0=7.439583333333333 +k_0=1 +x_0=600000 +y_0=200000 $BESSEL|45.5 48 5.8 10.6|1e-3
Gauss Laborde Courbure (gstmerc), Réunion|Hayford|RGR|+proj=longlat $HAYFORD|+proj=gstmerc +lat_0=-21.11666666666667 +lon_0=55.53333333333333 +k_0=1 +x_0=160000 +y_0=50000 $HAYFORD|-21.5 -20.8 55.1 55.9|1e-3
Stéréographique Courbure (sterea), Pays-Bas RD|Bessel|RD|+proj=longlat $BESSEL|+proj=sterea +lat_0=52.15616055555555 +lon_0=5.38763888888889 +k_0=0.9999079 +x_0=155000 +y_0=463000 $BESSEL|50.7 53.6 3.3 7.3|1e-3
Stéréographique Polaire nord (stere), UPS|WGS84|UPS N|+proj=longlat $GRS80|+proj=stere +lat_0=90 +lat_ts=90 +lon_0=0 +k_0=0.994 +x_0=2000000 +y_0=2000000 $GRS80|84 90 -180 180|1e-3
Stéréographique Polaire sud (stere), UPS|WGS84|UPS S|+proj=longlat $GRS80|+proj=stere +lat_0=-90 +lat_ts=-90 +lon_0=0 +k_0=0.994 +x_0=2000000 +y_0=2000000 $GRS80|-90 -80 -180 180|1e-3
Gauss Laborde Oblique (labrd), Madagascar|Tananarive|Laborde|+proj=longlat $HAYFORD|+proj=labrd +lat_0=-18.9 +lon_0=46.437229166666667 +azi=18.9 +k_0=0.9995 +x_0=400000 +y_0=800000 $HAYFORD|-25.6 -11.9 43.2 50.5|2e-2
Hotine (omerc +no_uoff), Alaska 1|WGS84|Alaska 1|+proj=longlat $GRS80|+proj=omerc +no_uoff +lat_0=57 +lonc=-133.6666666666667 +alpha=-36.86989764583333 +k=0.9999 +x_0=5000000 +y_0=-5000000 $GRS80|54.5 60.5 -141 -130|1e-3
Hotine centré (omerc), Borneo RSO|Timbalai|RSO Borneo|+proj=longlat $EVEREST|+proj=omerc +lat_0=4 +lonc=115 +alpha=53.31582047222222 +gamma=53.130102347338195 +k=0.99984 +x_0=590476.87 +y_0=442857.65 $EVEREST|0.8 7.4 109.5 119.3|1e-3
New Zealand Map Grid (nzmg)|NZGD49|NZMG|+proj=longlat $HAYFORD|+proj=nzmg +lat_0=-41 +lon_0=173 +x_0=2510000 +y_0=6023150 $HAYFORD|-47.5 -34.5 166.5 178.5|1e-3
Bonne (bonne), parallèle 50 grades|WGS84|Bonne|+proj=longlat +R=6378137|+proj=bonne +lat_1=45 +lon_0=2.337229166666667 +x_0=600000 +y_0=621863 +R=6378137|42.3 51.1 -4.8 8.2|1e-3
Mercator sur sphère (merc +R=a), web Mercator|WGS84|Web Mercator|+proj=longlat +R=6378137|+proj=merc +lon_0=0 +x_0=0 +y_0=0 +R=6378137|-85 85 -180 180|1e-3
"

TRAVAIL=$(mktemp -d)
trap 'rm -rf "$TRAVAIL"' EXIT
cd "$TRAVAIL"
source "$RACINE/bench/contre_cs2cs.sh"
printf '%s\n' "$DEFINITIONS" >definitions.txt

# genere LAT0 LAT1 LON0 LON1: the same random points in both notations,
# geoconv.in ("latitude° longitude°") and cs2cs.in ("longitude latitude").
genere() {
  awk -v n="$POINTS" -v p0="$1" -v p1="$2" -v l0="$3" -v l1="$4" 'BEGIN {
    srand(20101);
    for (i = 0; i < n; i++) {
      p = p0 + rand() * (p1 - p0); l = l0 + rand() * (l1 - l0)
      printf "%.8f\xc2\xb0 %.8f\xc2\xb0\n", p, l > "geoconv.in"
      printf "%.8f %.8f\n", l, p > "cs2cs.in"
    }
  }'
}

echec=0
while IFS='|' read -r nom source destination proj_source proj_destination boite tolerance; do
  [[ -z $nom || $nom != *"$FILTRE"* ]] && continue
  genere $boite
  t_geoconv=$(meilleur_temps geoconv.in geoconv.txt "$GEOCONV" -j "${GEOCONV_FILS:-1}" -d definitions.txt "$source" "$destination")
  t_cs2cs=$(meilleur_temps cs2cs.in cs2cs.txt cs2cs -f %.4f $proj_source +to $proj_destination)
  read -r lignes hors ecart < <(compare "$tolerance")
  rapporter "$nom" "$t_geoconv" "$t_cs2cs" "$lignes" "$hors" "$tolerance" "$ecart" m
  if ((hors != 0 || lignes != POINTS)); then echec=1; fi
done <<<"$CAS"

exit $echec
