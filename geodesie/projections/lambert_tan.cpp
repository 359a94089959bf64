#include "geodesie/projections/lambert_tan.h"

#include "geodesie/ign.h"

// The cone touches the origin parallel (n = sin Phi0) with scale k0 there.
TLambert::TCone TLambert_tan::ConstantesDerivees(double a, double e) const {
  TCone Cone{0, 0, X0, 0, Landa0.Texte};
  ConstantesLambertTangent(a, e, Phi0.Valeur, k0, Y0, Cone.n, Cone.c, Cone.Ys);
  return Cone;
}
