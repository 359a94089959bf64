#include "geodesie/projections/lambert_sec.h"

#include "geodesie/ign.h"

// Scale is exact on both standard parallels; the apex lies north of the
// origin parallel, or at Y0 itself when the origin is the pole.
TLambert::TCone TLambert_sec::ConstantesDerivees(double a, double e) const {
  TCone Cone{0, 0, X0, 0, Landa0.Texte};
  ConstantesLambertSecant(a, e, Phi0.Valeur, Phi1.Valeur, Phi2.Valeur, Y0, Cone.n, Cone.c,
                          Cone.Ys);
  return Cone;
}
