// New Zealand Map Grid: a conformal projection given by series fitted to the
// International ellipsoid about 41°S 173°E. A real series turns the latitude
// difference into an isometric-like latitude; a complex polynomial of that
// and of the longitude difference gives the plane. The eccentricity is
// built into the coefficients: only the semi-major axis comes from the
// datum.
#pragma once

#include "geodesie/projection.h"

class TNewZealand : public TParametres<TNewZealand, TProjection> {
public:
  TAngle Landa0;   // the origin
  TAngle Phi0;
  double X0 = 0;   // false easting and northing of the origin
  double Y0 = 0;

  static constexpr TNature<TNewZealand> Type{"New Zealand Map Grid"};
  static constexpr TParamReel<TNewZealand> Reels[] = {{"X0", &TNewZealand::X0},
                                                      {"Y0", &TNewZealand::Y0}};
  static constexpr TParamAngle<TNewZealand> Angles[] = {{"Landa0", &TNewZealand::Landa0},
                                                        {"Phi0", &TNewZealand::Phi0}};

  void Directe(double Phi, double Lambda, double& X, double& Y) override;
  // Newton's method on the complex polynomial, until its correction is below
  // the tolerance of the library's latitude iterations; a point it does not
  // reach within the pass limit is the invalid operation.
  void Inverse(double X, double Y, double& Phi, double& Lambda) override;
};
