/*
 * Derives the tangent sphere's radius and constant from k0 and the origin latitude, and passes the
 * origin's own text on as the centre.
 */
#include "geodesie/projections/stereo_bitan.h"

TStereographic::TConstantes TStereo_bitan::ConstantesDerivees(double a, double e) const {
  TConstantes C{{1.0, 0, 0}, Phi0.Texte, {}};
  ConstantesSphereBitangente(a, e, LatitudeOrigine(), k0, C.Valeurs.n2, C.Valeurs.c);
  return C;
}
