#!/usr/bin/env bash
# Builds the fuzz targets (preset fuzz: clang, libFuzzer, AddressSanitizer
# and UndefinedBehaviorSanitizer) and runs each of them for SECONDS seconds,
# or only the targets named. Fails when any target reports anything: a
# crash, a sanitizer report, a broken expectation, a timeout or running out
# of memory. The inputs found go to build/fuzz/corpus/<target>/ (the seeds of
# fuzz/corpus/<target>/ stay as they are); an input that made a target fail
# is kept in build/fuzz/artefacts/, and the target's log in build/fuzz/logs/.
# The targets run side by side, as many at a time as the machine has cores
# for their processes.
#
#   scripts/fuzz.sh SECONDS [TARGET...]
#   FUZZ_PROCESSUS=N scripts/fuzz.sh ...   # N fuzzing processes per target
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -lt 1 ] || ! [[ $1 =~ ^[0-9]+$ ]]; then
  echo "usage: $0 SECONDS [TARGET...]   (targets: $(cd fuzz && ls ./*_fuzz.cpp | sed 's|./||; s|\.cpp||' | tr '\n' ' '))" >&2
  exit 2
fi
secondes=$1
shift
processus=${FUZZ_PROCESSUS:-1}
./scripts/dependances.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

cibles=("$@")
if [ ${#cibles[@]} -eq 0 ]; then
  for source in fuzz/*_fuzz.cpp; do cibles+=("$(basename "$source" .cpp)"); done
fi
for cible in "${cibles[@]}"; do
  [ -x "build/fuzz/fuzz/$cible" ] || { echo "no fuzz target $cible" >&2; exit 2; }
done

racine=$(pwd)
mkdir -p build/fuzz/artefacts build/fuzz/logs

# Runs one target; its exit status is kept in build/fuzz/logs/<target>.statut.
fuzzer() {
  local cible=$1
  local journal=build/fuzz/logs/$cible.log
  mkdir -p "build/fuzz/corpus/$cible"
  local options=(-max_total_time="$secondes" -timeout=20 -print_final_stats=1
                 -artifact_prefix="$racine/build/fuzz/artefacts/$cible-"
                 # What the programs print would drown the fuzzer's own lines;
                 # the sanitizers' reports and the targets' own still come
                 # through.
                 -close_fd_mask=3)
  # In fork mode libFuzzer would carry on past timeouts and running out of
  # memory: they are faults here too.
  [ "$processus" -gt 1 ] && options+=(-fork="$processus" -ignore_timeouts=0 -ignore_ooms=0)
  local statut=0
  # Each target works in a folder of its own under TMPDIR, removed at its end.
  "build/fuzz/fuzz/$cible" "${options[@]}" "build/fuzz/corpus/$cible" "fuzz/corpus/$cible" \
    >"$journal" 2>&1 || statut=$?
  echo "$statut" >"build/fuzz/logs/$cible.statut"
}

# What a target's run found, from its log; false when it failed.
bilan() {
  local cible=$1
  local journal=build/fuzz/logs/$cible.log
  local statut executions
  statut=$(cat "build/fuzz/logs/$cible.statut")
  if [ "$processus" -gt 1 ]; then
    executions=$(grep -aoE '^#[0-9]+' "$journal" | tail -1 | tr -d '#')
  else
    executions=$(grep -aoE '^stat::number_of_executed_units: [0-9]+' "$journal" | awk '{s += $2} END {print s + 0}')
  fi
  if [ "$statut" -ne 0 ] || grep -aqE '^==[0-9]+== ?ERROR|^==balisor fuzz==|runtime error:' "$journal"; then
    echo "== $cible: FAILED (status $statut) after ${executions:-?} executions; log $journal:" >&2
    grep -aE -A25 'ERROR|==balisor fuzz==|runtime error:' "$journal" | head -60 >&2 || tail -30 "$journal" >&2
    return 1
  fi
  echo "== $cible: ${executions:-?} executions in ${secondes} s, nothing found"
}

simultanes=$(( $(nproc) / processus ))
[ "$simultanes" -ge 1 ] || simultanes=1
echo "fuzzing ${#cibles[@]} targets for ${secondes} s each, ${simultanes} at a time"
for cible in "${cibles[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$simultanes" ]; do wait -n || true; done
  fuzzer "$cible" &
done
wait

echecs=()
for cible in "${cibles[@]}"; do
  bilan "$cible" || echecs+=("$cible")
done
if [ ${#echecs[@]} -gt 0 ]; then
  echo "fuzzing found faults in: ${echecs[*]}" >&2
  exit 1
fi
