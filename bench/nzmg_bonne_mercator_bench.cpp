// The New Zealand Map Grid (its inverse iterates Newton's steps on a complex
// polynomial), Bonne and the spherical Mercator, forward and inverse.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "bench/banc_projections.h"
#include "geodesie/projections/bonne.h"
#include "geodesie/projections/mercator_sphere.h"
#include "geodesie/projections/newzealand.h"

namespace {

// The eccentricity plays no part in these projections.
template <class TClasse>
std::unique_ptr<TClasse> Projection(double a, std::initializer_list<double> Reels,
                                    std::initializer_list<const char*> Angles) {
  static banc::TSysteme Systeme(a, 0.08181919106);
  return banc::Creer<TClasse>(Systeme, Reels, Angles);
}

std::unique_ptr<TProjection> Grille() {
  return Projection<TNewZealand>(6378388, {2510000, 6023150}, {"173\xB0", "-41\xB0"});
}
std::unique_ptr<TProjection> Bonne() {
  return Projection<TBonne>(6378137, {600000, 7000000}, {"2\xB0" "20'14.025''", "50g"});
}
std::unique_ptr<TProjection> Mercator() {
  return Projection<TMercator_sphere>(6378137, {0, 0}, {"0\xB0"});
}

// A grid of points about a centre (degrees); the spread is ±6 degrees.
banc::TGrillePoints Zone(double Phi, double Lambda) {
  return {Phi - 6, Lambda - 6, 0.006, 0.0048, false};
}

void Directe(benchmark::State& Etat, std::unique_ptr<TProjection> (*Creer)(),
             banc::TGrillePoints Points) {
  auto P = Creer();
  banc::MesurerDirecte(Etat, *P, Points);
}

// The plane points of the same grid, computed beforehand.
void Inverse(benchmark::State& Etat, std::unique_ptr<TProjection> (*Creer)(),
             banc::TGrillePoints Points) {
  auto P = Creer();
  constexpr int64_t N = 4096;
  std::unique_ptr<double[]> X(new double[N]), Y(new double[N]);
  for (int64_t k = 0; k < N; ++k) {
    const auto [Phi, Lambda] = Points(k * 7);
    P->Directe(Phi, Lambda, X[k], Y[k]);
  }
  banc::MesurerInverse(Etat, *P, [&](int64_t i) { return std::pair(X[i % N], Y[i % N]); });
}

const banc::TGrillePoints kNouvelleZelande = Zone(-41, 173);
const banc::TGrillePoints kFrance = Zone(46.5, 2.3);
const banc::TGrillePoints kEurope = Zone(48, 5);

BENCHMARK_CAPTURE(Directe, NewZealandMapGrid, Grille, kNouvelleZelande);
BENCHMARK_CAPTURE(Inverse, NewZealandMapGrid, Grille, kNouvelleZelande);
BENCHMARK_CAPTURE(Directe, Bonne, Bonne, kFrance);
BENCHMARK_CAPTURE(Inverse, Bonne, Bonne, kFrance);
BENCHMARK_CAPTURE(Directe, MercatorSurSphere, Mercator, kEurope);
BENCHMARK_CAPTURE(Inverse, MercatorSurSphere, Mercator, kEurope);

}  // namespace
