// Lambert conic secant to two standard parallels: Lambert-93 is of this kind.
#pragma once

#include "geodesie/projections/lambert.h"

class TLambert_sec : public TParametres<TLambert_sec, TLambert> {
public:
  TAngle Landa0;
  TAngle Phi0;
  TAngle Phi1;
  TAngle Phi2;
  double X0 = 0;   // false easting, and the northing of the parallel Phi0
  double Y0 = 0;

  static constexpr TNature<TLambert_sec> Type{"Lambert Conique S\xE9" "cant"};
  static constexpr TParamReel<TLambert_sec> Reels[] = {{"X0", &TLambert_sec::X0},
                                                       {"Y0", &TLambert_sec::Y0}};
  static constexpr TParamAngle<TLambert_sec> Angles[] = {{"Landa0", &TLambert_sec::Landa0},
                                                         {"Phi0", &TLambert_sec::Phi0},
                                                         {"Phi1", &TLambert_sec::Phi1},
                                                         {"Phi2", &TLambert_sec::Phi2}};

  // The cone, from the three parallels, X0, Y0 and Landa0 on the ellipsoid.
  static constexpr const char* Critiques[] = {"Phi1", "Phi2"};
  TCone ConstantesDerivees(double a, double e) const;
};
