/*
 * Fixes n1 at 1, has n2 and c computed, and passes Y0 through as Ys.
 */
#include "geodesie/projections/laborde_bitan.h"

TLaborde_reel::TConstantes TLaborde_bitan::ConstantesDerivees(double a, double e) const {
  TConstantes C{{1.0, 0, 0}, Y0};
  ConstantesSphereBitangente(a, e, LatitudeOrigine(), k0, C.Valeurs.n2, C.Valeurs.c);
  return C;
}
