/*
 * Gets n1, c, n2 and the equator's Y together from one call at the origin latitude.
 */
#include "geodesie/projections/laborde_courbure.h"

TLaborde_reel::TConstantes TLaborde_courbure::ConstantesDerivees(double a, double e) const {
  TConstantes C{};
  ConstantesLabordeCourbure(a, e, LatitudeOrigine(), k0, Y0, C.Valeurs.n1, C.Valeurs.c, C.Valeurs.n2,
                            C.Ys);
  return C;
}
