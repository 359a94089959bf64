// Transverse Mercator in its usual form: a scale factor on the central
// meridian, and a false easting and northing given at an origin point
// (origin meridian, origin latitude).
#pragma once

#include "geodesie/projections/transmercator_brut.h"

class TTransverseMercator : public TParametres<TTransverseMercator, TTransverseMercatorBrut> {
public:
  TAngle Landa0;
  TAngle Phi0;
  double k0 = 0;
  double X0 = 0;   // false easting and northing of the origin point
  double Y0 = 0;

  static constexpr TNature<TTransverseMercator> Type{"Transverse Mercator"};
  static constexpr TParamReel<TTransverseMercator> Reels[] = {{"k0", &TTransverseMercator::k0},
                                                              {"X0", &TTransverseMercator::X0},
                                                              {"Y0", &TTransverseMercator::Y0}};
  static constexpr TParamAngle<TTransverseMercator> Angles[] = {
      {"Landa0", &TTransverseMercator::Landa0}, {"Phi0", &TTransverseMercator::Phi0}};

  // n and Ys from k0 and the false northing at Phi0 on the ellipsoid, with
  // X0 and Landa0 as they are.
  static constexpr const char* Critiques[] = {"k0", "Phi0"};
  TConstantes ConstantesDerivees(double a, double e) const;
};
