// The oblique cylinders' forward and inverse transformations, on the grids
// of Madagascar, Alaska's zone 1 and Borneo; and what preparing the Hotine
// constants at every call would cost.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "bench/banc_projections.h"
#include "geodesie/projections/hotine.h"
#include "geodesie/projections/hotine_centre.h"
#include "geodesie/projections/laborde_oblic.h"

namespace {

using banc::TSysteme;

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
  return banc::Creer<TClasse>(G.Systeme, {G.k0, G.X0, G.Y0}, {G.Landa0, G.Phi0, G.Theta0});
}

template <class TClasse>
void BM_Directe(benchmark::State& Etat, TGrille& (*Grille)()) {
  TGrille& G = Grille();
  auto P = Creer<TClasse>(G);
  banc::MesurerDirecte(Etat, *P, banc::TGrillePoints{G.Phi, G.Lambda, 0.001, 0.001, false});
}

template <class TClasse>
void BM_Inverse(benchmark::State& Etat, TGrille& (*Grille)()) {
  TGrille& G = Grille();
  auto P = Creer<TClasse>(G);
  banc::MesurerInverse(Etat, *P, [&G](int64_t i) {
    return std::pair(G.X0 + static_cast<double>(i % 2000) * 50 - 50000,
                     G.Y0 + static_cast<double>(i % 2500) * 70 - 80000);
  });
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
