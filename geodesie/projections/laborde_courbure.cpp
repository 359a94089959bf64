#include "geodesie/projections/laborde_courbure.h"

#include "geodesie/ign.h"

void TLaborde_courbure::CalculeConstantes() {
  if (!Valide) return;
  CalculerSphere([this](double a, double e, double Phi, double& n1, double& n2, double& c,
                        double& Ys) {
    ConstantesLabordeCourbure(a, e, Phi, k0, TLaborde_reel::Y0, n1, c, n2, Ys);
  });
}
