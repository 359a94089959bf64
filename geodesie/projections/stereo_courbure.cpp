#include "geodesie/projections/stereo_courbure.h"

TStereographic::TConstantes TStereo_courbure::ConstantesDerivees(double a, double e) const {
  TConstantes C{};
  double PhiS0;
  ConstantesStereoCourbure(a, e, LatitudeOrigine(), k0, C.Valeurs.n1, C.Valeurs.n2, C.Valeurs.c,
                           PhiS0);
  // The centre is where the sphere puts the origin. Its text shows it in
  // grads; the projection uses it at full precision, which the text's
  // eight decimals (a millimetre) would not keep.
  AngleVersGrades(PhiS0, C.TextePhiC);
  C.PhiCExacte = PhiS0;
  return C;
}
