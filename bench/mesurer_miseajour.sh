#!/usr/bin/env bash
# Times the update against what is mapped (balisor --existant) on the large
# generated data set, beside the plain export in the same run, with three
# extracts of the map made from an earlier export of the same marks (ids
# and versions given, edited as mappers edit, see bench/carte_importee.py):
# a tenth of the marks mapped, all of them, and all of them among three
# times as many unrelated nodes, as a whole-country extract holds. Reports
# the best wall-clock time of K runs, its processor time, the ratio to the
# export and the peak memory.
#
#   bench/mesurer_miseajour.sh [--sites N] [--reperes N] [--fois K]
#
# The data set is that of bench/mesurer_export.sh (generated once into
# build/bench-donnees); the extracts are made once into build/bench-miseajour.
set -euo pipefail
cd "$(dirname "$0")/.."

sites=100000
reperes=1000000
fois=3
while [ $# -gt 0 ]; do
  case "$1" in
    --sites) sites=$2; shift 2 ;;
    --reperes) reperes=$2; shift 2 ;;
    --fois) fois=$2; shift 2 ;;
    *) echo "usage: $0 [--sites N] [--reperes N] [--fois K]" >&2; exit 2 ;;
  esac
done

./scripts/dependances.sh
travail="build/bench-miseajour/${sites}-${reperes}"
. bench/preparer_export.sh
cp "$donnees/corrections-typique.txt" "$travail/corrections.txt"

dixieme=$((reperes / 10))
autres=$((3 * reperes))
extraits=("carte-${dixieme}.osm.pbf" "carte-${reperes}.osm.pbf" "carte-${reperes}-${autres}.osm.pbf")
options=("--reperes $dixieme" "" "--autres $autres")
for i in 0 1 2; do
  if [ ! -f "$travail/${extraits[$i]}" ]; then
    [ -f "$travail/import.osm" ] || { (cd "$travail" && ./balisor </dev/null >/dev/null 2>&1) &&
                                      mv "$travail/reperes_ign.osm" "$travail/import.osm"; }
    echo "Making the extract ${extraits[$i]} ..."
    # shellcheck disable=SC2086
    python3 bench/carte_importee.py "$travail/import.osm" ${options[$i]} >"$travail/carte.osm"
    osmium cat -O -o "$travail/${extraits[$i]}" "$travail/carte.osm"
    rm -f "$travail/carte.osm"
  fi
done

export_secondes=""
mesurer() {   # name, arguments of balisor
  local nom=$1 meilleur="" processeur="" memoire=0
  shift
  for _ in $(seq "$fois"); do
    # Each run starts without the outputs of the run before, the disk synced.
    rm -f "$travail/reperes_ign.osm" "$travail/reperes_ign.osc" "$travail/reperes_ign-rapport.tsv"
    sync
    (cd "$travail" && /usr/bin/time -f '%e %U %S %M' -o mesure.txt ./balisor "$@" </dev/null >sortie.txt 2>erreurs.txt) || {
      echo "the run failed:" >&2; cat "$travail/erreurs.txt" >&2; exit 1; }
    read -r secondes utilisateur systeme ko <"$travail/mesure.txt"
    if [ -z "$meilleur" ] || awk "BEGIN { exit !($secondes < $meilleur) }"; then
      meilleur=$secondes
      processeur=$(awk "BEGIN { print $utilisateur + $systeme }")
    fi
    [ "$ko" -gt "$memoire" ] && memoire=$ko
  done
  [ -n "$export_secondes" ] || export_secondes=$meilleur
  awk -v nom="$nom" -v s="$meilleur" -v cpu="$processeur" -v ko="$memoire" -v e="$export_secondes" 'BEGIN {
    printf "%-34s %6.2f s (cpu %6.2f s)  %4.2f x export  peak %6.1f MB\n", nom, s, cpu, s / e, ko / 1024 }'
  if [ $# -gt 0 ]; then
    iconv -f cp1252 -t utf-8 "$travail/sortie.txt" | sed 's/^/    /'
  fi
}

echo "$reperes marks, $sites sites; $(nproc) processors, $(awk '/MemTotal/ { printf "%.0f GB", $2 / 1048576 }' /proc/meminfo);" \
     "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
mesurer "export" 
for extrait in "${extraits[@]}"; do
  mesurer "update, ${extrait}" --existant "${extrait}"
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
