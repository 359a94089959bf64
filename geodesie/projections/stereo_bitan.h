// Oblique stereographic on the sphere tangent to the ellipsoid along the
// origin parallel (n1 = 1), which keeps its latitude: the origin maps to
// (X0, Y0).
#pragma once

#include "geodesie/projections/stereo_reel.h"

class TStereo_bitan : public TParametres<TStereo_bitan, TStereo_reel> {
public:
  static constexpr TNature<TStereo_bitan> Type{"St\xE9r\xE9ographique Bitangente"};

  TConstantes ConstantesDerivees(double a, double e) const;
};
