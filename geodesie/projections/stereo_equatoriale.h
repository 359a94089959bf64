// Oblique stereographic on the equatorial sphere (n1 = 1, c = 0: conformal
// latitudes), whose radius keeps the scale k0 along the origin parallel. The
// centre is the origin's conformal latitude as a text in grads with eight
// decimals, so the origin maps to (X0, Y0) to that rounding (a millimetre).
#pragma once

#include "geodesie/projections/stereo_reel.h"

class TStereo_equatoriale : public TParametres<TStereo_equatoriale, TStereo_reel> {
public:
  static constexpr TNature<TStereo_equatoriale> Type{"St\xE9r\xE9ographique Equatoriale"};

  TConstantes ConstantesDerivees(double a, double e) const;
};
