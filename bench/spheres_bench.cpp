// The projections on conformal spheres, forward and inverse, on the grids
// they serve: the Swiss grid (Gauss-Rosenmund), the Réunion grid (Gauss-
// Laborde on the sphere of curvature), the Dutch grid (oblique
// stereographic on the sphere of curvature) and UPS north and south.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "bench/banc_projections.h"
#include "geodesie/projections/laborde_courbure.h"
#include "geodesie/projections/rosenmund.h"
#include "geodesie/projections/stereo_courbure.h"
#include "geodesie/projections/stereo_polaire.h"

namespace {

using banc::Creer;
using banc::kDegre;
using banc::TSysteme;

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
    case 3:
      G.Projection = Creer<TStereo_polaire>(Wgs84(), {0.994, 2000000, 2000000}, {"0\xB0"}, {false});
      G.Phi = 85, G.Lambda = 0;
      break;
    default:
      G.Projection = Creer<TStereo_polaire>(Wgs84(), {0.994, 2000000, 2000000}, {"0\xB0"}, {true});
      G.Phi = -85, G.Lambda = 0;
      break;
  }
  G.Projection->Directe(G.Phi * kDegre, G.Lambda * kDegre, G.X, G.Y);
  return G;
}

const char* const kNoms[] = {"Rosenmund", "LabordeCourbure", "StereoCourbure", "StereoPolaireNord",
                             "StereoPolaireSud"};

// Points over a couple of degrees around the centre, and over 200 by 250 km
// around its plane point.
void BM_Directe(benchmark::State& Etat) {
  TGrille G = Grille(Etat.range(0));
  Etat.SetLabel(kNoms[Etat.range(0)]);
  banc::MesurerDirecte(Etat, *G.Projection,
                       banc::TGrillePoints{G.Phi, G.Lambda, 0.001, 0.001, true});
}
BENCHMARK(BM_Directe)->DenseRange(0, 4);

void BM_Inverse(benchmark::State& Etat) {
  TGrille G = Grille(Etat.range(0));
  Etat.SetLabel(kNoms[Etat.range(0)]);
  banc::MesurerInverse(Etat, *G.Projection, [&G](int64_t i) {
    return std::pair(G.X + 100 * banc::Ecart(i, 2000, 0.001, true) * 1000,
                     G.Y + 100 * banc::Ecart(i, 2500, 0.001, true) * 1000);
  });
}
BENCHMARK(BM_Inverse)->DenseRange(0, 4);

}  // namespace
