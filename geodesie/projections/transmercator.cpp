#include "geodesie/projections/transmercator.h"

#include "geodesie/ign.h"

// Ys puts the false northing Y0 on the origin latitude: the meridian arc
// from the equator to Phi0, scaled, lies below it.
TTransverseMercatorBrut::TConstantes TTransverseMercator::ConstantesDerivees(double a,
                                                                             double e) const {
  TConstantes C{0, X0, 0, Landa0.Texte};
  ConstantesMercatorTransverse(a, e, k0, Phi0.Valeur, Y0, C.n, C.Ys);
  return C;
}
