// Gauss-Laborde on the equatorial sphere (n1 = 1, c = 0: conformal
// latitudes), whose radius keeps the scale k0 along the origin parallel. Y0
// is the Y of the equator: the origin maps to (X0, Y0 + n2 PhiS0), PhiS0 its
// conformal latitude.
#pragma once

#include "geodesie/projections/laborde_reel.h"

class TLaborde_equatoriale : public TParametres<TLaborde_equatoriale, TLaborde_reel> {
public:
  static constexpr TNature<TLaborde_equatoriale> Type{"Gauss Laborde Equatoriale"};

  TConstantes ConstantesDerivees(double a, double e) const;
};
