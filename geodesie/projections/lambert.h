// Lambert conformal conic projection on the ellipsoid, given directly by the
// constants of its cone: exponent n, radius constant c, the plane position of
// the apex (the image of the pole) and the central meridian.
#pragma once

#include <string>

#include "geodesie/projection.h"
#include "runtime/flottants.h"

class TLambert : public TParametres<TLambert, TProjection> {
public:
  double n = 0;
  double c = 0;
  TAngle LandaC;
  double X0 = 0;   // apex
  double Y0 = 0;

  static constexpr TNature<TLambert> Type{"Lambert Conique"};
  static constexpr TParamReel<TLambert> Reels[] = {
      {"n", &TLambert::n}, {"c", &TLambert::c}, {"X0", &TLambert::X0}, {"Y0", &TLambert::Y0}};
  static constexpr TParamAngle<TLambert> Angles[] = {{"LandaC", &TLambert::LandaC}};

  void Directe(double Phi, double Lambda, double& X, double& Y) override;
  void Inverse(double X, double Y, double& Phi, double& Lambda) override;

protected:
  // The computation of a derived class's cone, on a valid object with an
  // ellipsoid, inside the guard that discards every error. Constantes(a, e,
  // n, c, Ys) gives the cone; it is then written through this class's own
  // parameter operations, in the order n, c, apex X (Xs), apex Y, central
  // meridian (whose text converts again), after all the arithmetic.
  template <class TConstantes>
  void CalculerCone(double Xs, const std::string& TexteLandaC, TConstantes&& Constantes) {
    if (!Valide || Datum == nullptr || !AEllipsoide()) return;
    CalculProtege([&] {
      EffacerFlottants();
      double nCone, cCone, Ys;
      Constantes(DemiGrandAxe(), Excentricite(), nCone, cCone, Ys);
      FixerCone(nCone, cCone, Xs, Ys, TexteLandaC);
    });
  }

private:
  bool AEllipsoide() const;
  double DemiGrandAxe() const;
  double Excentricite() const;
  void FixerCone(double nCone, double cCone, double Xs, double Ys, const std::string& TexteLandaC);
};
