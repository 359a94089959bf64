// The oblique cylinders' forward and inverse transformations, on the grids
// of Madagascar, Alaska's zone 1 and Borneo; and what preparing the Hotine
// constants at every call would cost.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <numbers>
#include <string>

#include "geodesie/datum.h"
#include "geodesie/ellipsoide.h"
#include "geodesie/projections/hotine.h"
#include "geodesie/projections/hotine_centre.h"
#include "geodesie/projections/laborde_oblic.h"

namespace {

constexpr double Degre = std::numbers::pi / 180;

struct TSysteme {
  TEllipsoide Ellipsoide;
  TDatum Datum;
  TSysteme(double a, double e) {
    Ellipsoide.DemiGrandAxe = a;
    Ellipsoide.Excentricite = e;
    Datum.Ellipsoide = &Ellipsoide;
  }
};

// A grid of the family and a box of points about its origin (degrees).
struct TGrille {
  TSysteme Systeme;
  double k0, X0, Y0;
  const char *Landa0, *Phi0, *Theta0;
  double Phi, Lambda;   // south-west corner of a 2 x 2.5 degree box
};

TGrille& Madagascar() {
  static TGrille G{{6378388, 0.0819918900}, 0.9995, 400000, 800000, "46\xB0" "26'14.025''",
                   "-21g", "21g", -20, 46};
  return G;
}
TGrille& Alaska() {
  static TGrille G{{6378137, 0.08181919106}, 0.9999, 5000000, -5000000, "-133\xB0" "40'",
                   "57\xB0", "-36.86989764583333\xB0", 56, -135};
  return G;
}
TGrille& Borneo() {
  static TGrille G{{6377298.556, 0.0814729809826527}, 0.99984, 590476.87, 442857.65, "115\xB0",
                   "4\xB0", "53\xB0" "18'56.9537''", 3, 114};
  return G;
}

template <class TClasse>
std::unique_ptr<TClasse> Creer(TGrille& G) {
  auto P = TClasse::Create();
  P->Datum = &G.Systeme.Datum;
  P->SetReel(0, G.k0);
  P->SetReel(1, G.X0);
  P->SetReel(2, G.Y0);
  P->SetAngle(0, G.Landa0);
  P->SetAngle(1, G.Phi0);
  P->SetAngle(2, G.Theta0);
  P->SetValide(true);
  return P;
}

// Points a little apart, so that nothing is cached by chance.
double Latitude(const TGrille& G, int64_t i) {
  return (G.Phi + 0.001 * static_cast<double>(i % 2000)) * Degre;
}
double Longitude(const TGrille& G, int64_t i) {
  return (G.Lambda + 0.001 * static_cast<double>(i % 2500)) * Degre;
}

template <class TClasse>
void BM_Directe(benchmark::State& Etat, TGrille& (*Grille)()) {
  TGrille& G = Grille();
  auto P = Creer<TClasse>(G);
  int64_t i = 0;
  double X, Y;
  for (auto _ : Etat) {
    P->Directe(Latitude(G, i), Longitude(G, i), X, Y);
    benchmark::DoNotOptimize(X);
    benchmark::DoNotOptimize(Y);
    ++i;
  }
}

template <class TClasse>
void BM_Inverse(benchmark::State& Etat, TGrille& (*Grille)()) {
  TGrille& G = Grille();
  auto P = Creer<TClasse>(G);
  int64_t i = 0;
  double Phi, Lambda;
  for (auto _ : Etat) {
    P->Inverse(G.X0 + static_cast<double>(i % 2000) * 50 - 50000,
               G.Y0 + static_cast<double>(i % 2500) * 70 - 80000, Phi, Lambda);
    benchmark::DoNotOptimize(Phi);
    benchmark::DoNotOptimize(Lambda);
    ++i;
  }
}

const bool kEnregistres = [] {
  benchmark::RegisterBenchmark("BM_LabordeObliqueDirecte/Madagascar", BM_Directe<TLabordeOblic>,
                               Madagascar);
  benchmark::RegisterBenchmark("BM_LabordeObliqueInverse/Madagascar", BM_Inverse<TLabordeOblic>,
                               Madagascar);
  benchmark::RegisterBenchmark("BM_HotineDirecte/Alaska1", BM_Directe<THotine>, Alaska);
  benchmark::RegisterBenchmark("BM_HotineInverse/Alaska1", BM_Inverse<THotine>, Alaska);
  benchmark::RegisterBenchmark("BM_HotineCentreDirecte/Borneo", BM_Directe<THotineCentre>, Borneo);
  benchmark::RegisterBenchmark("BM_HotineCentreInverse/Borneo", BM_Inverse<THotineCentre>, Borneo);
  return true;
}();

// The Hotine constants alone: what every transformation paid before they
// were kept between calls.
void BM_ConstantesHotine(benchmark::State& Etat) {
  auto P = Creer<THotine>(Alaska());
  for (auto _ : Etat) benchmark::DoNotOptimize(P->ConstantesHotine());
}
BENCHMARK(BM_ConstantesHotine);

}  // namespace
