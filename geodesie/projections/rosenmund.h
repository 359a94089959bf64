// Gauss-Rosenmund projection, the conformal oblique cylinder of the Swiss
// grid: the ellipsoid mapped conformally onto its Gauss sphere at the origin,
// that sphere turned so that the origin comes onto its equator, and the
// turned sphere projected by the Mercator projection along that equator. The
// origin (Landa0, Phi0) maps to (X0, Y0) with scale 1.
#pragma once

#include "geodesie/projection.h"

class TRosenmund : public TParametres<TRosenmund, TProjection> {
public:
  TAngle Landa0;
  TAngle Phi0;
  double X0 = 0;
  double Y0 = 0;

  static constexpr TNature<TRosenmund> Type{"Gauss Rosenmund"};
  static constexpr TParamReel<TRosenmund> Reels[] = {{"X0", &TRosenmund::X0},
                                                     {"Y0", &TRosenmund::Y0}};
  static constexpr TParamAngle<TRosenmund> Angles[] = {{"Landa0", &TRosenmund::Landa0},
                                                       {"Phi0", &TRosenmund::Phi0}};

  void Directe(double Phi, double Lambda, double& X, double& Y) override;
  void Inverse(double X, double Y, double& Phi, double& Lambda) override;

private:
  // The sphere, a function of a, e and Phi0 alone: computed again whenever
  // one of them differs from the values it was computed for, so that it is
  // never out of date and every result is the one a computation from scratch
  // gives.
  struct TSphere {
    double a = 0, e = 0, Phi0 = 0;   // what it was computed for
    bool Calculee = false;
    double R = 0;        // radius of the Gauss sphere
    double Alpha = 0;    // exponent of the conformal mapping
    double b0 = 0;       // latitude of the origin on the sphere
    double SinB0 = 0, CosB0 = 0;
    double K = 0;        // constant of the isometric latitudes
  };
  TSphere Sphere;

  const TSphere& SphereAJour();
};
