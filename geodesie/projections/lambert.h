// Lambert conformal conic projection on the ellipsoid, given directly by the
// constants of its cone: exponent n, radius constant c, the plane position of
// the apex (the image of the pole) and the central meridian.
#pragma once

#include <string>

#include "geodesie/projection.h"

class TLambert : public TParametres<TLambert, TProjection> {
public:
  double n = 0;
  double c = 0;
  TAngle LandaC;
  double Xs = 0;   // the apex
  double Ys = 0;

  static constexpr TNature<TLambert> Type{"Lambert Conique"};
  static constexpr TParamReel<TLambert> Reels[] = {
      {"n", &TLambert::n}, {"c", &TLambert::c}, {"X0", &TLambert::Xs}, {"Y0", &TLambert::Ys}};
  static constexpr TParamAngle<TLambert> Angles[] = {{"LandaC", &TLambert::LandaC}};

  void Directe(double Phi, double Lambda, double& X, double& Y) override;
  void Inverse(double X, double Y, double& Phi, double& Lambda) override;

  // The cone that a derived class computes from parameters of its own.
  struct TCone {
    double n, c;
    double Xs, Ys;             // the apex
    std::string TexteLandaC;   // the central meridian as the derived class wrote it
  };
  // Writes it through this class's own parameter operations, in the order
  // n, c, apex X, apex Y, central meridian (whose text converts again, the
  // only write that can fail).
  void FixerConstantes(const TCone& Cone);
  // Derived constants follow the parameters on a valid object only.
  static constexpr TRecalcul Recalcul = TRecalcul::SiValide;
};
