// The New Zealand Map Grid (its inverse iterates Newton's steps on a complex
// polynomial), Bonne and the spherical Mercator, forward and inverse.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <numbers>
#include <string>

#include "geodesie/datum.h"
#include "geodesie/ellipsoide.h"
#include "geodesie/projections/bonne.h"
#include "geodesie/projections/mercator_sphere.h"
#include "geodesie/projections/newzealand.h"

namespace {

constexpr double Degre = std::numbers::pi / 180;

struct TSysteme {
  TEllipsoide Ellipsoide;
  TDatum Datum;
  explicit TSysteme(double a) {
    Ellipsoide.DemiGrandAxe = a;
    Ellipsoide.Excentricite = 0.08181919106;
    Datum.Ellipsoide = &Ellipsoide;
  }
};

template <class TClasse>
std::unique_ptr<TClasse> Projection(double a, double X0, double Y0, const std::string& Landa0,
                                    const std::string& Phi0) {
  static TSysteme Systeme(a);
  auto P = TClasse::Create();
  P->Datum = &Systeme.Datum;
  P->SetReel(0, X0);
  P->SetReel(1, Y0);
  P->SetAngle(0, Landa0);
  if (P->NbAngle() > 1) P->SetAngle(1, Phi0);
  P->SetValide(true);
  return P;
}

std::unique_ptr<TProjection> Grille() {
  return Projection<TNewZealand>(6378388, 2510000, 6023150, "173\xB0", "-41\xB0");
}
std::unique_ptr<TProjection> Bonne() {
  return Projection<TBonne>(6378137, 600000, 7000000, "2\xB0" "20'14.025''", "50g");
}
std::unique_ptr<TProjection> Mercator() {
  return Projection<TMercator_sphere>(6378137, 0, 0, "0\xB0", "");
}

// A grid of points about a centre (degrees), a little apart so that nothing
// is cached; the spread is ±6 degrees.
struct TZone {
  double Phi, Lambda;
};
double Latitude(const TZone& Z, int64_t i) {
  return (Z.Phi - 6 + 0.006 * static_cast<double>(i % 2000)) * Degre;
}
double Longitude(const TZone& Z, int64_t i) {
  return (Z.Lambda - 6 + 0.0048 * static_cast<double>(i % 2500)) * Degre;
}

void Directe(benchmark::State& Etat, std::unique_ptr<TProjection> (*Creer)(), TZone Zone) {
  auto P = Creer();
  int64_t i = 0;
  double X, Y;
  for (auto _ : Etat) {
    P->Directe(Latitude(Zone, i), Longitude(Zone, i), X, Y);
    benchmark::DoNotOptimize(X);
    benchmark::DoNotOptimize(Y);
    ++i;
  }
}

// The plane points of the same grid, computed beforehand.
void Inverse(benchmark::State& Etat, std::unique_ptr<TProjection> (*Creer)(), TZone Zone) {
  auto P = Creer();
  constexpr int64_t N = 4096;
  std::unique_ptr<double[]> X(new double[N]), Y(new double[N]);
  for (int64_t k = 0; k < N; ++k) P->Directe(Latitude(Zone, k * 7), Longitude(Zone, k * 7), X[k], Y[k]);
  int64_t i = 0;
  double Phi, Lambda;
  for (auto _ : Etat) {
    P->Inverse(X[i % N], Y[i % N], Phi, Lambda);
    benchmark::DoNotOptimize(Phi);
    benchmark::DoNotOptimize(Lambda);
    ++i;
  }
}

const TZone kNouvelleZelande{-41, 173};
const TZone kFrance{46.5, 2.3};
const TZone kEurope{48, 5};

BENCHMARK_CAPTURE(Directe, NewZealandMapGrid, Grille, kNouvelleZelande);
BENCHMARK_CAPTURE(Inverse, NewZealandMapGrid, Grille, kNouvelleZelande);
BENCHMARK_CAPTURE(Directe, Bonne, Bonne, kFrance);
BENCHMARK_CAPTURE(Inverse, Bonne, Bonne, kFrance);
BENCHMARK_CAPTURE(Directe, MercatorSurSphere, Mercator, kEurope);
BENCHMARK_CAPTURE(Inverse, MercatorSurSphere, Mercator, kEurope);

}  // namespace
