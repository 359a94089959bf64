// Oblique Gauss-Laborde projection: the ellipsoid onto its sphere of mean
// curvature at the origin, the sphere onto a cylinder along the meridian of
// the origin, and a cubic complex correction, set by the azimuth Theta0,
// that bends that cylinder's central line onto the oblique one. Madagascar's
// grid is of this kind.
#pragma once

#include "geodesie/projections/cylindre_oblic.h"

class TLabordeOblic : public TCylindreConcret<TLabordeOblic> {
public:
  // Prepared from the parameters and the ellipsoid.
  double R = 0;       // radius of the sphere times k0, metres
  double PhiS = 0;    // latitude of the origin on the sphere
  double Alpha = 0;   // exponent of the mapping onto the sphere
  double t0 = 0;      // exp(L(Phi0)), L the isometric latitude
  double c1 = 0;      // (1 − cos 2·Theta0) / 12
  double c2 = 0;      // sin(2·Theta0) / 12
  double TanS = 0;    // tan(π/4 + φs/2), which every transformation needs

  static constexpr TNature<TLabordeOblic> Type{"Gauss Laborde Oblique"};
  static constexpr auto& Reels = TTablesCylindre<TLabordeOblic>::Reels;
  static constexpr auto& Angles = TTablesCylindre<TLabordeOblic>::Angles;

  void PreparerConstantes();
  void Directe(double Phi, double Lambda, double& X, double& Y) override;
  void Inverse(double X, double Y, double& Phi, double& Lambda) override;
};
