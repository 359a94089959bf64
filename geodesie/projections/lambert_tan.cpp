#include "geodesie/projections/lambert_tan.h"

#include "geodesie/ign.h"

void TLambert_tan::SetValide(bool Valeur) {
  TAncetre::SetValide(Valeur);
  CalculeConstantes();
}

// The cone touches the origin parallel (n = sin Phi0) with scale k0 there.
void TLambert_tan::CalculeConstantes() {
  CalculerCone(X0, Landa0.Texte, [this](double a, double e, double& nCone, double& cCone,
                                        double& Ys) {
    ConstantesLambertTangent(a, e, Phi0.Valeur, k0, Y0, nCone, cCone, Ys);
  });
}
