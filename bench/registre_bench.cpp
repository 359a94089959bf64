// Registering definitions: a million distinct lines into one registry, as a
// large definitions file of geoconv gives them. Each kind checks its name
// over the four lists and looks up what it names.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "geodesie/donnee.h"
#include "runtime/texte.h"

namespace {

constexpr int kDefinitions = 1000000;

// Ellipsoids only, or the four kinds in equal parts, each naming the entry
// of the kind below it registered just before.
std::vector<std::string> Lignes(bool QuatreGenres) {
  const std::string Projection = EnCp1252(
      "Projection \"Lambert Conique Sécant\"=\"P%d\" \"L\" \"D%d\" 700000 6600000 3° 46°30' 44° 49°");
  const std::string Multiple = EnCp1252(
      "Multiple \"Transverse Mercator Multiple\"=\"M%d\" \"U\" \"D%d\" 0.9996 500000 0 10000000 -177° 6°");
  std::vector<std::string> Resultat;
  Resultat.reserve(kDefinitions);
  const int Genres = QuatreGenres ? 4 : 1;
  for (int i = 0; i < kDefinitions / Genres; ++i) {
    Resultat.push_back(Formater("Ellipsoide=\"E%d\" \"Ellipsoide %d\" 6378137 0.08181919106", i, i));
    if (!QuatreGenres) continue;
    Resultat.push_back(Formater("Datum=\"D%d\" \"Datum %d\" \"E%d\" -168 -60 320", i, i, i));
    Resultat.push_back(Formater(Projection.c_str(), i, i));
    Resultat.push_back(Formater(Multiple.c_str(), i, i));
  }
  return Resultat;
}

void Enregistrer(benchmark::State& Etat, bool QuatreGenres) {
  const std::vector<std::string> Definitions = Lignes(QuatreGenres);
  for (auto _ : Etat) {
    Donnees = std::make_unique<TDonnees>();
    for (const std::string& Definition : Definitions) Donnees->AjouterDefinition(Definition);
    Etat.PauseTiming();
    if (Donnees->ListeEllipsoides.size() + Donnees->ListeDatums.size() +
            Donnees->ListeProjections.size() + Donnees->ListeMultiples.size() !=
        Definitions.size() + 2)
      Etat.SkipWithError("a definition was refused");
    Donnees.reset();
    Etat.ResumeTiming();
  }
  Etat.SetItemsProcessed(static_cast<int64_t>(Etat.iterations()) * kDefinitions);
}

BENCHMARK_CAPTURE(Enregistrer, MillionEllipsoides, false)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(Enregistrer, MillionDesQuatreGenres, true)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
