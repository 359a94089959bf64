#!/usr/bin/env bash
# Computes reference values for the coordinate systems of the export with
# PROJ's cs2cs (Debian package proj-bin), independently of our geodesy code.
# Every system is described to cs2cs with the same ellipsoid, the same
# datum shift to WGS84 and the same projection parameters as its definition
# line; NTF uses its mean translation only (no correction grid).
#
#   tests/reference/calculer.sh > tests/reference/export.ref
#
# The tests only read the committed output: they never need PROJ.
set -euo pipefail
export LC_ALL=C

# Our WGS84 datum is defined on GRS 80 (e = 0.08181919106), with no shift.
readonly WGS84="+proj=longlat +a=6378137 +e=0.08181919106 +towgs84=0,0,0 +no_defs"
readonly GRS80="+a=6378137 +e=0.08181919106 +towgs84=0,0,0"
readonly NTF="+a=6378249.2 +e=0.0824832568 +towgs84=-168,-60,320"
# Seven parameters, rotations in seconds of arc and scale in parts per
# million. cs2cs applies them as a "position vector" similarity, the
# rotation rows (1, -Rz, Ry), (Rz, 1, -Rx), (-Ry, Rx, 1) acting on the source
# point: the convention of our datum change. (Ours does not scale the
# rotation terms; the difference is below 0.1 mm here.)
readonly STE_ANNE="+a=6378388 +e=0.0819918900 +towgs84=-472.29,-5.63,-304.12,0.4362,-0.8374,0.2563,1.8984"
# The Paris meridian, 2°20'14.025'' east of Greenwich.
readonly PARIS="2.337229166666667"

# Tangent cone of an NTF zone: latitude of origin (degrees, from its value
# in grads), scale factor, false easting and northing.
lambert_ntf() {
  echo "+proj=lcc +lat_0=$1 +lat_1=$1 +k_0=$2 +lon_0=$PARIS +x_0=$3 +y_0=$4 $NTF +no_defs"
}

# calcule SYSTEM ZONE DIGITS PROJ-SYSTEM [geo]: reads "latitude longitude"
# lines (WGS84, degrees) and prints two cases for each: the point from WGS84
# to the system (rounded to DIGITS decimals), then that rounded pair taken
# back to WGS84. With "geo" the system is geographic; cs2cs writes its
# longitude first, the cases latitude first. ZONE, when not 0, is the zone
# of the multiple-zone "UTM", written after its pair.
calcule() {
  local systeme=$1 zone=$2 decimales=$3 proj=$4 geo=${5:-}
  local points valeurs retour
  points=$(cat)
  valeurs=$(printf '%s\n' "$points" | awk '{ print $2, $1 }' |
    cs2cs -f "%.12f" $WGS84 +to $proj |
    awk -v d="$decimales" '{ printf "%.*f %.*f\n", d, $1, d, $2 }')
  retour=$(printf '%s\n' "$valeurs" | cs2cs -f "%.12f" $proj +to $WGS84 |
    awk '{ printf "%.10f %.10f\n", $2, $1 }')
  paste -d' ' <(printf '%s\n' "$points") <(printf '%s\n' "$valeurs") <(printf '%s\n' "$retour") |
    awk -v s="$systeme" -v z="$zone" -v g="$geo" '{
      if (g == "geo") { t = $3; $3 = $4; $4 = t }
      zs = z != 0 ? " " z : ""
      printf "WGS84 > %s;%.8f %.8f;%s %s%s;%s\n", s, $1, $2, $3, $4, zs, g == "geo" ? "1e-9" : "1e-4"
      printf "%s > WGS84;%s %s%s;%s %s;1e-8\n", s, $3, $4, zs, $5, $6
    }'
}

cat <<'ENTETE'
# Reference values computed with PROJ's cs2cs by tests/reference/calculer.sh,
# with the same ellipsoids, datum shifts and projection parameters as the
# export's definition lines (NTF with its mean translation, no grid). The
# table format is described in tests/reference/references.h.
#
# Each point twice: from WGS84 (decimal degrees, 8 decimals, the input of
# cs2cs) to the system (metres to 4 decimals, or degrees to 10 on a datum),
# then that pair as written back to WGS84 (10 decimals). The file rounds
# plane values to 0.05 mm and angles to 5e-11 degree, so the way there is
# held to a tenth of a millimetre and 1e-9 degree; the way back to 1e-8
# degree, the eight decimals the export writes. The way back differs from
# the starting point by a few 1e-9 degree where the datum is not WGS84: the
# way there drops the height above the other ellipsoid, so the way back
# starts from a slightly different point.
definitions export
ENTETE

calcule "LT 93" 0 4 "+proj=lcc +lat_0=46.5 +lat_1=44 +lat_2=49 +lon_0=3 +x_0=700000 +y_0=6600000 $GRS80 +no_defs" <<'P'
46.5 3
48.8566 2.3522
43.2965 5.3698
50.6292 3.0573
48.3904 -4.4861
42.6975 9.4500
44.8378 -0.5792
49.4431 1.0993
45.7640 4.8357
43.6047 1.4442
51.0890 2.5500
41.3870 9.1590
P

calcule "LT 1" 0 4 "$(lambert_ntf 49.5 0.99987734 600000 200000)" <<'P'
49.5 2.33722917
50.6292 3.0573
48.8566 2.3522
49.1829 -0.3707
49.2583 4.0317
50.9513 1.8587
P

calcule "LT 2" 0 4 "$(lambert_ntf 46.8 0.99987742 600000 200000)" <<'P'
46.8 2.33722917
48.8566 2.3522
45.7640 4.8357
47.2184 -1.5536
48.5734 7.7521
47.3220 5.0415
P

calcule "LT 3" 0 4 "$(lambert_ntf 44.1 0.9998775 600000 200000)" <<'P'
44.1 2.33722917
43.6047 1.4442
43.2965 5.3698
44.8378 -0.5792
43.7102 7.2620
42.6887 2.8948
P

calcule "LT 4" 0 4 "$(lambert_ntf 42.165 0.99994471 234.358 185861.369)" <<'P'
42.165 2.33722917
41.9192 8.7386
42.6975 9.4500
41.3870 9.1590
42.5650 8.7570
P

calcule "NTF" 0 10 "+proj=longlat $NTF +no_defs" geo <<'P'
48.8566 2.3522
43.2965 5.3698
50.6292 3.0573
42.6975 9.4500
P

# The multiple-zone UTM on WGS84, northern zones 20 to 22, points inside
# their zone (central meridians -63, -57 and -51) up to its edges.
calcule "UTM" 20 4 "+proj=utm +zone=20 $GRS80 +no_defs" <<'P'
16.2650 -61.5510
14.6161 -61.0588
18.0708 -63.0501
17.8960 -62.8490
15.0 -63.0
10.5 -65.9
0.5 -60.1
P

calcule "UTM" 21 4 "+proj=utm +zone=21 $GRS80 +no_defs" <<'P'
46.7811 -56.1764
47.0970 -56.3870
5.4000 -54.1
3.0 -57.0
45.0 -59.9
P

calcule "UTM" 22 4 "+proj=utm +zone=22 $GRS80 +no_defs" <<'P'
4.9372 -52.3260
5.1598 -52.6503
3.6403 -53.9
2.5 -51.0
4.0 -48.1
P

calcule "UTM 22 N" 0 4 "+proj=utm +zone=22 $GRS80 +no_defs" <<'P'
4.9372 -52.3260
5.1598 -52.6503
2.2 -54.0
P

calcule "Guadeloupe SA" 0 4 "+proj=utm +zone=20 $STE_ANNE +no_defs" <<'P'
16.2650 -61.5510
16.0 -61.7
16.5000 -61.4500
15.8700 -61.2700
16.3400 -61.0
P

calcule "Ste-Anne" 0 10 "+proj=longlat $STE_ANNE +no_defs" geo <<'P'
16.2650 -61.5510
15.8700 -61.2700
P
