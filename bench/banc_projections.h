// What the projection benchmarks share: an ellipsoid and its datum built by
// hand, without a registry; a projection made valid from its parameters as a
// definition gives them; grids of points a little apart, so that nothing is
// cached by chance; and the loops that time the forward and the inverse.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <numbers>
#include <utility>

#include "geodesie/datum.h"
#include "geodesie/ellipsoide.h"

namespace banc {

constexpr double kDegre = std::numbers::pi / 180;

struct TSysteme {
  TEllipsoide Ellipsoide;
  TDatum Datum;
  TSysteme(double a, double e) {
    Ellipsoide.DemiGrandAxe = a;
    Ellipsoide.Excentricite = e;
    Datum.Ellipsoide = &Ellipsoide;
  }
  // The datum points at the system's own ellipsoid.
  TSysteme(const TSysteme&) = delete;
  TSysteme& operator=(const TSysteme&) = delete;
};

// A valid object of class TClasse on the system's datum: reals, then angle
// texts (Windows-1252), then booleans, each in the order of its list.
template <class TClasse>
std::unique_ptr<TClasse> Creer(TSysteme& Systeme, std::initializer_list<double> Reels,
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

// The i-th of Periode values Pas apart, counted from 0 or centred on it.
inline double Ecart(int64_t i, int64_t Periode, double Pas, bool Centre) {
  const double e = Pas * static_cast<double>(i % Periode);
  return Centre ? e - Pas * static_cast<double>(Periode) / 2 : e;
}

// 2000 latitudes by 2500 longitudes (degrees) from (Phi, Lambda), or
// centred on it; Point(i) is the i-th point in radians.
struct TGrillePoints {
  double Phi, Lambda;
  double PasPhi, PasLambda;
  bool Centree;

  std::pair<double, double> operator()(int64_t i) const {
    return {(Phi + Ecart(i, 2000, PasPhi, Centree)) * kDegre,
            (Lambda + Ecart(i, 2500, PasLambda, Centree)) * kDegre};
  }
};

// Times Calcul(u, v, r1, r2) at (u, v) = Point(0), Point(1)...
template <class TPoint, class TCalcul>
void Mesurer(benchmark::State& Etat, const TPoint& Point, TCalcul Calcul) {
  int64_t i = 0;
  double r1, r2;
  for (auto _ : Etat) {
    const auto [u, v] = Point(i);
    Calcul(u, v, r1, r2);
    benchmark::DoNotOptimize(r1);
    benchmark::DoNotOptimize(r2);
    ++i;
  }
}

// P.Directe at the latitudes and longitudes of Point, P.Inverse at its X and Y.
template <class TObjet, class TPoint>
void MesurerDirecte(benchmark::State& Etat, TObjet& P, const TPoint& Point) {
  Mesurer(Etat, Point, [&P](double Phi, double Lambda, double& X, double& Y) {
    P.Directe(Phi, Lambda, X, Y);
  });
}
template <class TObjet, class TPoint>
void MesurerInverse(benchmark::State& Etat, TObjet& P, const TPoint& Point) {
  Mesurer(Etat, Point, [&P](double X, double Y, double& Phi, double& Lambda) {
    P.Inverse(X, Y, Phi, Lambda);
  });
}

}  // namespace banc
