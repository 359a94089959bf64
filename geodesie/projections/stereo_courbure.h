// Oblique stereographic on the Gauss sphere of mean curvature at the origin,
// centred on the origin's image on that sphere: the origin maps to (X0, Y0)
// with scale k0. This is the double stereographic projection of the
// geodetic references (the Netherlands' grid among them).
#pragma once

#include "geodesie/projections/stereo_reel.h"

class TStereo_courbure : public TParametres<TStereo_courbure, TStereo_reel> {
public:
  static constexpr TNature<TStereo_courbure> Type{"St\xE9r\xE9ographique Courbure"};

  TConstantes ConstantesDerivees(double a, double e) const;
};
