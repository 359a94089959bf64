// Polar stereographic projection, centred on the north pole or, with Sud, on
// the south pole, with scale k0 there and the pole's image at (X0, Y0). The
// meridian Landa0 runs from the pole down the Y axis in the north and up it
// in the south; Landa0 + 90 degrees runs towards increasing X in both.
#pragma once

#include "geodesie/projections/stereographic.h"

class TStereo_polaire : public TParametres<TStereo_polaire, TStereographic> {
public:
  TAngle Landa0;
  double k0 = 0;
  double X0 = 0;   // separate from the sphere's centre, which derives from them
  double Y0 = 0;
  bool Sud = false;

  static constexpr TNature<TStereo_polaire> Type{"St\xE9r\xE9ographique Polaire"};
  static constexpr TParamReel<TStereo_polaire> Reels[] = {{"k0", &TStereo_polaire::k0},
                                                          {"X0", &TStereo_polaire::X0},
                                                          {"Y0", &TStereo_polaire::Y0}};
  static constexpr TParamAngle<TStereo_polaire> Angles[] = {{"Landa0", &TStereo_polaire::Landa0}};
  static constexpr TParamBooleen<TStereo_polaire> Booleens[] = {{"Sud", &TStereo_polaire::Sud}};

  // The equatorial sphere tangent at the pole, from k0 and Sud on the
  // ellipsoid.
  static constexpr const char* Critiques[] = {"k0"};
  TConstantes ConstantesDerivees(double a, double e) const;
  void FixerConstantes(const TConstantes& C) { FixerCentre(C, Landa0.Texte, X0, Y0); }
};
