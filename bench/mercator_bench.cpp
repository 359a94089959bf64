// The transverse Mercator forward and inverse transformations, single zone
// and multiple-zone: one of them runs for every overseas mark of the export.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "bench/banc_projections.h"
#include "geodesie/projections/mercator_multi.h"
#include "geodesie/projections/utm.h"

namespace {

banc::TSysteme& Wgs84() {
  static banc::TSysteme Systeme(6378137.0, 0.08181919106);
  return Systeme;
}

std::unique_ptr<TUTM> Zone22() {
  auto P = TUTM::Create();
  P->Datum = &Wgs84().Datum;
  P->SetEntier(0, 22);
  P->SetValide(true);
  return P;
}

std::unique_ptr<TMultipleMercator> Utm() {
  return banc::Creer<TMultipleMercator>(Wgs84(), {0.9996, 500000, 0, 10000000},
                                        {"-177\xB0", "6\xB0"});
}

// Points over French Guiana.
const banc::TGrillePoints kGuyane{3.5, -53.9, 0.001, 0.001, false};

void BM_UtmDirecte(benchmark::State& Etat) {
  auto P = Zone22();
  banc::MesurerDirecte(Etat, *P, kGuyane);
}
BENCHMARK(BM_UtmDirecte);

void BM_UtmInverse(benchmark::State& Etat) {
  auto P = Zone22();
  banc::MesurerInverse(Etat, *P, [](int64_t i) {
    return std::pair(300000 + static_cast<double>(i % 2000) * 50,
                     400000 + static_cast<double>(i % 2500) * 70);
  });
}
BENCHMARK(BM_UtmInverse);

// The zone choice on top of the zone's own transformation.
void BM_MultipleDirecte(benchmark::State& Etat) {
  auto P = Utm();
  int64_t i = 0;
  double X, Y;
  int32_t Fuseau;
  for (auto _ : Etat) {
    const auto [Phi, Lambda] = kGuyane(i);
    P->Directe(Phi, Lambda, X, Y, Fuseau);
    benchmark::DoNotOptimize(X);
    benchmark::DoNotOptimize(Fuseau);
    ++i;
  }
}
BENCHMARK(BM_MultipleDirecte);

}  // namespace
