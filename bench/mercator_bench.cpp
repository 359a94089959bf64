// The transverse Mercator forward and inverse transformations, single zone
// and multiple-zone: one of them runs for every overseas mark of the export.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <numbers>

#include "geodesie/datum.h"
#include "geodesie/ellipsoide.h"
#include "geodesie/projections/mercator_multi.h"
#include "geodesie/projections/utm.h"

namespace {

constexpr double Degre = std::numbers::pi / 180;

struct TSysteme {
  TEllipsoide Ellipsoide;
  TDatum Datum;
  TSysteme() {
    Ellipsoide.DemiGrandAxe = 6378137.0;
    Ellipsoide.Excentricite = 0.08181919106;
    Datum.Ellipsoide = &Ellipsoide;
  }
};

TSysteme& Wgs84() {
  static TSysteme Systeme;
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
  auto P = TMultipleMercator::Create();
  P->Datum = &Wgs84().Datum;
  P->SetReel(0, 0.9996);
  P->SetReel(1, 500000);
  P->SetReel(2, 0);
  P->SetReel(3, 10000000);
  P->SetAngle(0, "-177\xB0");
  P->SetAngle(1, "6\xB0");
  P->SetValide(true);
  return P;
}

// Points over French Guiana, a little apart so that nothing is cached.
double Latitude(int64_t i) { return (3.5 + 0.001 * static_cast<double>(i % 2000)) * Degre; }
double Longitude(int64_t i) { return (-53.9 + 0.001 * static_cast<double>(i % 2500)) * Degre; }

void BM_UtmDirecte(benchmark::State& Etat) {
  auto P = Zone22();
  int64_t i = 0;
  double X, Y;
  for (auto _ : Etat) {
    P->Directe(Latitude(i), Longitude(i), X, Y);
    benchmark::DoNotOptimize(X);
    benchmark::DoNotOptimize(Y);
    ++i;
  }
}
BENCHMARK(BM_UtmDirecte);

void BM_UtmInverse(benchmark::State& Etat) {
  auto P = Zone22();
  int64_t i = 0;
  double Phi, Lambda;
  for (auto _ : Etat) {
    P->Inverse(300000 + static_cast<double>(i % 2000) * 50, 400000 + static_cast<double>(i % 2500) * 70,
               Phi, Lambda);
    benchmark::DoNotOptimize(Phi);
    benchmark::DoNotOptimize(Lambda);
    ++i;
  }
}
BENCHMARK(BM_UtmInverse);

// The zone choice on top of the zone's own transformation.
void BM_MultipleDirecte(benchmark::State& Etat) {
  auto P = Utm();
  int64_t i = 0;
  double X, Y;
  int32_t Fuseau;
  for (auto _ : Etat) {
    P->Directe(Latitude(i), Longitude(i), X, Y, Fuseau);
    benchmark::DoNotOptimize(X);
    benchmark::DoNotOptimize(Fuseau);
    ++i;
  }
}
BENCHMARK(BM_MultipleDirecte);

}  // namespace
