#include "geodesie/projections/laborde_equatoriale.h"

// At the poles the radius divides by zero and the sphere stays as it was.
TLaborde_reel::TConstantes TLaborde_equatoriale::ConstantesDerivees(double a, double e) const {
  return {{1.0, RayonLabordeEquatoriale(a, e, LatitudeOrigine(), k0), 0.0}, Y0};
}
