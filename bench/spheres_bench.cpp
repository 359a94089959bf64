// The projections on conformal spheres, forward and inverse, on the grids
// they serve: the Swiss grid (Gauss-Rosenmund), the Réunion grid (Gauss-
// Laborde on the sphere of curvature), the Dutch grid (oblique
// stereographic on the sphere of curvature) and UPS north.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <numbers>
#include <string>

#include "geodesie/datum.h"
#include "geodesie/ellipsoide.h"
#include "geodesie/projections/laborde_courbure.h"
#include "geodesie/projections/rosenmund.h"
#include "geodesie/projections/stereo_courbure.h"
#include "geodesie/projections/stereo_polaire.h"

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

TSysteme& Bessel() {
  static TSysteme Systeme(6377397.155, 0.0816968312225);
  return Systeme;
}
TSysteme& Hayford() {
  static TSysteme Systeme(6378388.0, 0.0819918900);
  return Systeme;
}
TSysteme& Wgs84() {
  static TSysteme Systeme(6378137.0, 0.08181919106);
  return Systeme;
}

// A grid: its projection, the centre of the benchmark's points and the
// plane point of that centre.
struct TGrille {
  std::unique_ptr<TProjection> Projection;
  double Phi, Lambda, X, Y;
};

// Reals, then angle texts (Windows-1252), then booleans, as a definition
// gives them.
template <class TClasse>
std::unique_ptr<TProjection> Creer(TSysteme& Systeme, std::initializer_list<double> Reels,
                                   std::initializer_list<const char*> Angles,
                                   std::initializer_list<bool> Booleens = {}) {
  auto P = TClasse::Create();
  P->Datum = &Systeme.Datum;
  int32_t i = 0;
  for (double r : Reels) P->SetReel(i++, r);
  i = 0;
  for (const char* a : Angles) P->SetAngle(i++, a);
  i = 0;
  for (bool b : Booleens) P->SetBooleen(i++, b);
  P->SetValide(true);
  return P;
}

TGrille Grille(int64_t Quelle) {
  TGrille G;
  switch (Quelle) {
    case 0:
      G.Projection = Creer<TRosenmund>(Bessel(), {600000, 200000},
                                       {"7\xB0" "26'22.50''", "46\xB0" "57'08.66''"});
      G.Phi = 46.95, G.Lambda = 7.44;
      break;
    case 1:
      G.Projection = Creer<TLaborde_courbure>(Hayford(), {1, 160000, 50000},
                                              {"55\xB0" "32'", "-21\xB0" "07'"});
      G.Phi = -21.1, G.Lambda = 55.5;
      break;
    case 2:
      G.Projection = Creer<TStereo_courbure>(Bessel(), {0.9999079, 155000, 463000},
                                             {"5\xB0" "23'15.5''", "52\xB0" "09'22.178''"});
      G.Phi = 52.15, G.Lambda = 5.39;
      break;
    default:
      G.Projection = Creer<TStereo_polaire>(Wgs84(), {0.994, 2000000, 2000000}, {"0\xB0"}, {false});
      G.Phi = 85, G.Lambda = 0;
      break;
  }
  G.Projection->Directe(G.Phi * Degre, G.Lambda * Degre, G.X, G.Y);
  return G;
}

const char* const kNoms[] = {"Rosenmund", "LabordeCourbure", "StereoCourbure", "StereoPolaire"};

// Points over a couple of degrees around the centre, a little apart so that
// nothing is cached.
double Ecart(int64_t i, int64_t Periode) {
  return 0.001 * static_cast<double>(i % Periode) - 0.001 * static_cast<double>(Periode) / 2;
}

void BM_Directe(benchmark::State& Etat) {
  TGrille G = Grille(Etat.range(0));
  Etat.SetLabel(kNoms[Etat.range(0)]);
  int64_t i = 0;
  double X, Y;
  for (auto _ : Etat) {
    G.Projection->Directe((G.Phi + Ecart(i, 2000)) * Degre, (G.Lambda + Ecart(i, 2500)) * Degre, X,
                          Y);
    benchmark::DoNotOptimize(X);
    benchmark::DoNotOptimize(Y);
    ++i;
  }
}
BENCHMARK(BM_Directe)->DenseRange(0, 3);

void BM_Inverse(benchmark::State& Etat) {
  TGrille G = Grille(Etat.range(0));
  Etat.SetLabel(kNoms[Etat.range(0)]);
  int64_t i = 0;
  double Phi, Lambda;
  for (auto _ : Etat) {
    G.Projection->Inverse(G.X + 100 * Ecart(i, 2000) * 1000, G.Y + 100 * Ecart(i, 2500) * 1000, Phi,
                          Lambda);
    benchmark::DoNotOptimize(Phi);
    benchmark::DoNotOptimize(Lambda);
    ++i;
  }
}
BENCHMARK(BM_Inverse)->DenseRange(0, 3);

}  // namespace
