// Gauss-Laborde given by a scale factor k0 at an origin (Landa0, Phi0) and
// plane offsets: each descendant chooses its sphere and computes from these
// and the ellipsoid the constants of the raw projection it derives from. All
// three show this class's parameters; a write recomputes the sphere at once.
#pragma once

#include "geodesie/projections/laborde.h"

class TLaborde_reel : public TLaborde {
public:
  using TListeParametres = TLaborde_reel;

  TAngle Landa0;
  TAngle Phi0;
  double k0 = 0;
  double X0 = 0;   // separate from the sphere's offsets, which derive from them
  double Y0 = 0;

  static constexpr TParamReel<TLaborde_reel> Reels[] = {
      {"k0", &TLaborde_reel::k0}, {"X0", &TLaborde_reel::X0}, {"Y0", &TLaborde_reel::Y0}};
  static constexpr TParamAngle<TLaborde_reel> Angles[] = {{"Landa0", &TLaborde_reel::Landa0},
                                                          {"Phi0", &TLaborde_reel::Phi0}};

  // What a descendant computes from its sphere's origin: the sphere and the
  // Y of its equator, written with the own Landa0 text and X0.
  struct TConstantes {
    TSphereConforme Valeurs;
    double Ys;
  };
  void FixerConstantes(const TConstantes& C);
  // The bitangent and equatorial spheres are computed at every write, valid
  // or not (while a definition is being read the Phi0 text is still empty
  // and the attempt fails silently); the sphere of curvature says otherwise.
  static constexpr TRecalcul Recalcul = TRecalcul::Toujours;
  static constexpr const char* Critiques[] = {"Phi0"};

protected:
  // phi0, the Phi0 text converted again, with the flags cleared after the
  // conversion.
  double LatitudeOrigine() const;
};
