// Lambert conic tangent to one parallel, where the scale is k0: the four
// zones of the old French system are of this kind.
#pragma once

#include "geodesie/projections/lambert.h"

class TLambert_tan : public TParametres<TLambert_tan, TLambert> {
public:
  TAngle Landa0;
  TAngle Phi0;
  double k0 = 0;
  double X0 = 0;   // false easting and northing of the origin point
  double Y0 = 0;

  static constexpr TNature<TLambert_tan> Type{"Lambert Conique Tangent"};
  static constexpr TParamReel<TLambert_tan> Reels[] = {
      {"k0", &TLambert_tan::k0}, {"X0", &TLambert_tan::X0}, {"Y0", &TLambert_tan::Y0}};
  static constexpr TParamAngle<TLambert_tan> Angles[] = {{"Landa0", &TLambert_tan::Landa0},
                                                         {"Phi0", &TLambert_tan::Phi0}};

  // The cone, from k0, Phi0, X0, Y0 and Landa0 on the ellipsoid.
  static constexpr const char* Critiques[] = {"Phi0"};
  TCone ConstantesDerivees(double a, double e) const;
};
