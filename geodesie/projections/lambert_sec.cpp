#include "geodesie/projections/lambert_sec.h"

#include "geodesie/ign.h"

void TLambert_sec::SetValide(bool Valeur) {
  TAncetre::SetValide(Valeur);
  CalculeConstantes();
}

// Scale is exact on both standard parallels; the apex lies north of the
// origin parallel, or at Y0 itself when the origin is the pole.
void TLambert_sec::CalculeConstantes() {
  CalculerCone(X0, Landa0.Texte, [this](double a, double e, double& nCone, double& cCone,
                                        double& Ys) {
    ConstantesLambertSecant(a, e, Phi0.Valeur, Phi1.Valeur, Phi2.Valeur, Y0, nCone, cCone, Ys);
  });
}
