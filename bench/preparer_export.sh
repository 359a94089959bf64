# Sourced by the export's benchmark scripts, with sites, reperes and travail
# set: builds balisor, generates the data set once into
# build/bench-donnees/SITES-REPERES (kept in donnees), and makes travail a
# folder where balisor runs on it.
cmake --preset release >/dev/null
cmake --build --preset release --target balisor >/dev/null

donnees="build/bench-donnees/${sites}-${reperes}"
if [ ! -f "$donnees/repere.csv" ]; then
  echo "Generating $sites sites and $reperes marks into $donnees ..."
  python3 bench/generer_donnees.py "$donnees" --sites "$sites" --reperes "$reperes"
fi

# The NTF datum finds its grid beside the program's own file.
mkdir -p "$travail"
cp build/release/balisor "$travail/balisor"
for f in fiche.csv repere.csv fiche-repere.csv gr3df97a.txt; do
  ln -sf "$(realpath "$donnees/$f")" "$travail/$f"
done
