# Shared by the scripts that time geoconv against PROJ's cs2cs; sourced
# after RACINE, POINTS and ESSAIS are set. Installs cs2cs when missing,
# with the build's packages (scripts/dependances.sh), builds geoconv with
# the release preset unless GEOCONV names one, and offers the timing and
# the comparison of the two outputs.

supplements=()
command -v cs2cs >/dev/null || supplements+=(proj-bin)
"$RACINE/scripts/dependances.sh" "${supplements[@]}" >&2

GEOCONV=${GEOCONV:-}
if [[ -z $GEOCONV ]]; then
  (cd "$RACINE" && cmake --preset release >/dev/null && cmake --build --preset release --target geoconv >/dev/null)
  GEOCONV=$RACINE/build/release/geoconv
fi

# chrono ENTREE SORTIE COMMANDE...: the wall-clock time of one run of
# COMMANDE reading ENTREE, in seconds. The previous run's output file is
# removed first, untimed: truncating its tens of megabytes (some 12 ms
# here) is the system's work, not the program's, and it weighed on the
# runs of a few tens of milliseconds alone.
chrono() {
  local entree=$1 sortie=$2 debut fin
  shift 2
  if [[ -f $sortie ]]; then rm -f -- "$sortie"; fi
  debut=$(date +%s.%N)
  "$@" <"$entree" >"$sortie"
  fin=$(date +%s.%N)
  awk -v a="$debut" -v b="$fin" 'BEGIN { printf "%.6f", b - a }'
}

# plus_petit A B: the smaller time, B when A is empty.
plus_petit() { awk -v a="$1" -v b="$2" 'BEGIN { print (a == "" || b < a) ? b : a }'; }

# meilleur_temps ENTREE SORTIE COMMANDE...: the shortest wall-clock time of
# ESSAIS runs of COMMANDE reading ENTREE, in seconds.
meilleur_temps() {
  local meilleur=""
  for ((k = 0; k < ESSAIS; k++)); do meilleur=$(plus_petit "$meilleur" "$(chrono "$@")"); done
  printf '%.3f' "$meilleur"
}

# compare TOLERANCE [croise]: geoconv.txt against cs2cs.txt, line for line,
# printing "lines, lines out of tolerance, largest difference". geoconv
# writes two values (degree signs are dropped), cs2cs the same two and a
# height, in the other order with "croise" (its longitude first).
compare() {
  paste -d' ' geoconv.txt cs2cs.txt | awk -v tol="$1" -v croise="${2:-}" '
    function abs(v) { return v < 0 ? -v : v }
    {
      gsub(/\xc2\xb0/, "")
      d1 = abs($1 - (croise ? $4 : $3)); d2 = abs($2 - (croise ? $3 : $4))
      if (d1 > max) max = d1
      if (d2 > max) max = d2
      if (NF < 4 || d1 > tol || d2 > tol) {
        if (hors < 5) print "  désaccord ligne " NR ": " $0 > "/dev/stderr"
        hors++
      }
    }
    END { printf "%d %d %.2e\n", NR, hors, max }'
}

# accord LIGNES HORS TOLERANCE ECART UNITE: prints how the two outputs
# agree, as compare measured it.
accord() {
  printf '  accord  %d lignes, %d hors de %s %s, écart maximal %s %s\n\n' "$1" "$2" "$3" "$5" "$4" "$5"
}

# rapporter NOM T_GEOCONV T_CS2CS LIGNES HORS TOLERANCE ECART UNITE: prints
# one case's times, ratio and agreement.
rapporter() {
  local rapport
  rapport=$(awk -v a="$3" -v b="$2" 'BEGIN { printf "%.2f", a / b }')
  printf '%s\n  geoconv %8.3f s\n  cs2cs   %8.3f s\n  rapport %8.2f (débit de geoconv / débit de cs2cs)\n' \
    "$1" "$2" "$3" "$rapport"
  accord "$4" "$5" "$6" "$7" "$8"
}

echo "geoconv : $GEOCONV"
echo "cs2cs   : $(command -v cs2cs) (proj-bin $(dpkg-query -W -f='${Version}' proj-bin 2>/dev/null || echo '?'))"
echo "points  : $POINTS, meilleur de $ESSAIS essais"
echo
