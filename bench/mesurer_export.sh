#!/usr/bin/env bash
# Times the export on the large generated data set and reports marks per
# second and peak memory, once with a typical correction table and once with
# a full table of 1000 corrections.
#
#   bench/mesurer_export.sh [--sites N] [--reperes N] [--fois K] [--profil]
#
# --profil also runs the export once under perf, built with frame pointers,
# and prints where the time goes (inclusive, then by function).
#
# The data set is generated once into build/bench-donnees (its parameters
# are part of the folder name) and reused. Each case runs K times (default
# 3) and reports the best wall-clock time (end to end, the output file
# written) with the processor time of that run; peak memory is the largest
# resident size.
set -euo pipefail
cd "$(dirname "$0")/.."

sites=100000
reperes=1000000
fois=3
profil=0
while [ $# -gt 0 ]; do
  case "$1" in
    --sites) sites=$2; shift 2 ;;
    --reperes) reperes=$2; shift 2 ;;
    --fois) fois=$2; shift 2 ;;
    --profil) profil=1; shift ;;
    *) echo "usage: $0 [--sites N] [--reperes N] [--fois K] [--profil]" >&2; exit 2 ;;
  esac
done

supplements=()
[ "$profil" = 0 ] || command -v perf >/dev/null || supplements+=(linux-perf)
./scripts/dependances.sh "${supplements[@]}"
travail="build/bench-travail"
. bench/preparer_export.sh

mesurer() {   # name, correction table
  local nom=$1 table=$2 meilleur="" processeur="" memoire=0
  cp "$donnees/$table" "$travail/corrections.txt"
  for _ in $(seq "$fois"); do
    # Each run starts as a first run in the folder would: the ~700 MB output
    # of the run before is removed and the disk synced, outside the timing.
    # Otherwise the run waits on the file system: on a volume mounted with
    # online discard, overwriting the previous output adds about 0.45 s of
    # waiting (no processor time) to every run.
    rm -f "$travail/reperes_ign.osm"
    sync
    (cd "$travail" && /usr/bin/time -f '%e %U %S %M' -o mesure.txt ./balisor </dev/null >sortie.txt 2>erreurs.txt) || {
      echo "the export failed:" >&2; cat "$travail/erreurs.txt" >&2; exit 1; }
    read -r secondes utilisateur systeme ko <"$travail/mesure.txt"
    if [ -z "$meilleur" ] || awk "BEGIN { exit !($secondes < $meilleur) }"; then
      meilleur=$secondes
      processeur=$(awk "BEGIN { print $utilisateur + $systeme }")
    fi
    [ "$ko" -gt "$memoire" ] && memoire=$ko
  done
  local noeuds
  noeuds=$(grep -c "<node " "$travail/reperes_ign.osm")
  awk -v nom="$nom" -v n="$reperes" -v noeuds="$noeuds" -v s="$meilleur" -v cpu="$processeur" \
      -v ko="$memoire" 'BEGIN {
    printf "%-24s %8d marks (%d nodes)  %5.2f s (cpu %5.2f s)  %7.0f marks/s  peak %5.1f MB\n",
           nom, n, noeuds, s, cpu, (s > 0 ? n / s : 0), ko / 1024 }'
}

mesurer "typical corrections.txt" corrections-typique.txt
mesurer "1000 corrections" corrections-pleine.txt

if [ "$profil" = 1 ]; then
  cmake -S . -B build/bench-profil -G Ninja -DCMAKE_BUILD_TYPE=Release -DBALISOR_TESTS=OFF \
    -DCMAKE_CXX_FLAGS="-g -fno-omit-frame-pointer" >/dev/null
  cmake --build build/bench-profil --target balisor >/dev/null
  cp build/bench-profil/balisor "$travail/balisor"
  cp "$donnees/corrections-typique.txt" "$travail/corrections.txt"
  (cd "$travail" && perf record -q --call-graph fp -o perf.data ./balisor </dev/null >/dev/null 2>&1)
  echo "--- inclusive"
  perf report -i "$travail/perf.data" --children --stdio 2>/dev/null | grep -E '^ +[0-9]' |
    grep -v 'kernel\|unknown' | head -25
  echo "--- by function"
  perf report -i "$travail/perf.data" --no-children --stdio 2>/dev/null | grep -E '^ +[0-9]' | head -25
fi
