// Reading the NTF correction grid in its layouts, and the datum changes
// that run once per converted point of the export.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <string>

#include "geodesie/datum.h"
#include "geodesie/donnee.h"
#include "geodesie/ellipsoide.h"
#include "geodesie/grille_ign.h"
#include "geodesie/outils.h"

namespace {

namespace fs = std::filesystem;

// The size of the agency's grid of France: 0.1 degree steps from 5.5 W to
// 10 E and from 41 N to 52 N.
constexpr double LonMin = -5.5, LonMax = 10, LatMin = 41, LatMax = 52, Pas = 0.1;
constexpr int NLon = 156, NLat = 111;

std::string Fichier(const std::string& Nom) {
  return (fs::temp_directory_path() / ("balisor_bench_" + std::to_string(::getpid()) + Nom))
      .string();
}

std::string Entete() {
  char Texte[100];
  std::snprintf(Texte, sizeof Texte, "%g %g %g %g %g %g", LonMin, LonMax, LatMin, LatMax, Pas,
                Pas);
  return Texte;
}

// One line per node with its number, as the agency publishes it.
std::string EcrireDispositionA() {
  const std::string Nom = Fichier("_a.txt");
  std::ofstream f(Nom);
  f << "GR3D  002024 024 20370201\nGR3D1 " << Entete()
    << "\nGR3D2 INTERPOLATION BILINEAIRE\nGR3D3 PREC CM 01:5 02:10 03:20 04:50 99>100\n";
  char Ligne[160];
  for (int i = 0; i < NLon; ++i)
    for (int j = 0; j < NLat; ++j) {
      std::snprintf(Ligne, sizeof Ligne, "%05d %14.9f %14.9f %9.3f %9.3f %9.3f  01   2316\n",
                    i * NLat + j, LonMin + i * Pas, LatMin + j * Pas, -168.2 - 0.001 * i,
                    -58.8 + 0.001 * j, 320.1 + 0.0005 * (i + j));
      f << Ligne;
    }
  return Nom;
}

// Every node on a single line.
std::string EcrireDispositionB() {
  const std::string Nom = Fichier("_b.grd");
  std::ofstream f(Nom);
  f << Entete() << "\n";
  for (int k = 0; k < NLon * NLat; ++k) f << "-168.255 -58.877 320.187 01 ";
  f << "\n";
  return Nom;
}

void Lecture(benchmark::State& State, const std::string& Nom) {
  for (auto _ : State) {
    TGrilleIgn Grille(Nom);
    benchmark::DoNotOptimize(Grille.GrilleTx.data());
  }
  fs::remove(Nom);
}

void BM_LireGrilleDispositionA(benchmark::State& State) { Lecture(State, EcrireDispositionA()); }
void BM_LireGrilleLigneUnique(benchmark::State& State) { Lecture(State, EcrireDispositionB()); }
BENCHMARK(BM_LireGrilleDispositionA)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LireGrilleLigneUnique)->Unit(benchmark::kMillisecond);

// The NTF datum with the grid above, over a registry holding its ellipsoid.
struct TNtf {
  TDonnees Registre;
  TDatum Datum;
  std::string NomGrille = EcrireDispositionA();
  TNtf() {
    auto Clarke = std::make_unique<TEllipsoide>();
    Clarke->Code = "Clarke80";
    Clarke->DemiGrandAxe = 6378249.2;
    Clarke->Excentricite = 0.0824832568;
    Registre.ListeEllipsoides.push_back(std::move(Clarke));
    TFluxMemoire Flux("\"NTF\" \"NTF\" \"Clarke80\" -168 -60 320 \"" + NomGrille + "\"");
    Datum.LireDefinition(Flux, Registre);
  }
  ~TNtf() { fs::remove(NomGrille); }
};

constexpr double Degre = std::numbers::pi / 180;

void BM_NtfVersWGS84(benchmark::State& State) {
  const TNtf Ntf;
  double Phi = 46 * Degre, X, Y, Z;
  for (auto _ : State) {
    Ntf.Datum.VersWGS84(false, Phi, 2.5 * Degre, X, Y, Z);
    benchmark::DoNotOptimize(X);
    Phi += 1e-9;
  }
}
BENCHMARK(BM_NtfVersWGS84);

void BM_NtfDepuisWGS84(benchmark::State& State) {
  const TNtf Ntf;
  double X, Y, Z, Phi, Lambda;
  Ntf.Datum.VersWGS84(false, 46 * Degre, 2.5 * Degre, X, Y, Z);
  for (auto _ : State) {
    Ntf.Datum.DepuisWGS84(false, X, Y, Z, Phi, Lambda);
    benchmark::DoNotOptimize(Phi);
    X += 1e-3;
  }
}
BENCHMARK(BM_NtfDepuisWGS84);

}  // namespace
