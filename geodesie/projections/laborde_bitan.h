// Gauss-Laborde on the sphere tangent to the ellipsoid along the origin
// parallel (n1 = 1), which keeps its latitude: Y0 is the Y of the sphere's
// equator, so the origin maps to (X0, Y0 + n2 Phi0).
#pragma once

#include "geodesie/projections/laborde_reel.h"

class TLaborde_bitan : public TParametres<TLaborde_bitan, TLaborde_reel> {
public:
  static constexpr TNature<TLaborde_bitan> Type{"Gauss Laborde Bitangente"};

  TConstantes ConstantesDerivees(double a, double e) const;
};
