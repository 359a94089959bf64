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

  // Every write on a valid object recomputes the raw constants.
  static constexpr const char* Critiques[] = {"k0", "Phi0"};
  void ApresEcriture() { CalculeConstantes(); }
  // n and Ys from k0, the false northing at Phi0 and the ellipsoid; errors
  // are discarded.
  void CalculeConstantes() override;
};
