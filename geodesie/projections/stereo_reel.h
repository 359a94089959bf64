// Oblique stereographic given by a scale factor k0 at an origin (Landa0,
// Phi0) and the image (X0, Y0) of that origin: each descendant chooses its
// sphere and computes from these and the ellipsoid the constants of the raw
// projection it derives from. All three show this class's parameters; a
// write on a valid object recomputes the sphere at once.
#pragma once

#include <string>

#include "geodesie/projections/stereographic.h"

class TStereo_reel : public TStereographic {
public:
  using TListeParametres = TStereo_reel;

  TAngle Landa0;
  TAngle Phi0;
  double k0 = 0;
  double X0 = 0;   // separate from the sphere's centre, which derives from them
  double Y0 = 0;

  static constexpr TParamReel<TStereo_reel> Reels[] = {
      {"k0", &TStereo_reel::k0}, {"X0", &TStereo_reel::X0}, {"Y0", &TStereo_reel::Y0}};
  static constexpr TParamAngle<TStereo_reel> Angles[] = {{"Landa0", &TStereo_reel::Landa0},
                                                         {"Phi0", &TStereo_reel::Phi0}};

  static constexpr const char* Critiques[] = {"Phi0"};
  // The sphere written with the own origin meridian and offsets.
  void FixerConstantes(const TConstantes& C) { FixerCentre(C, Landa0.Texte, X0, Y0); }

protected:
  // phi0, the Phi0 text converted again, with the flags cleared after the
  // conversion.
  double LatitudeOrigine() const;
};
