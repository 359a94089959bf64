#include "geodesie/projections/stereo_equatoriale.h"

// At the poles the radius divides by zero and the sphere stays as it was.
TStereographic::TConstantes TStereo_equatoriale::ConstantesDerivees(double a, double e) const {
  TConstantes C{{1.0, 0, 0.0}, "", {}};
  double PhiS0;
  ConstantesStereoEquatoriale(a, e, LatitudeOrigine(), k0, C.Valeurs.n2, PhiS0);
  AngleVersGrades(PhiS0, C.TextePhiC);
  return C;
}
