#include "geodesie/projections/laborde_bitan.h"

#include "geodesie/ign.h"

// Computed at every write, valid or not: while a definition is being read the
// Phi0 text is still empty and the attempt fails silently.
void TLaborde_bitan::CalculeConstantes() {
  CalculerSphere([this](double a, double e, double Phi, double& n1, double& n2, double& c,
                        double& Ys) {
    ConstantesSphereBitangente(a, e, Phi, k0, n2, c);
    n1 = 1.0;
    Ys = TLaborde_reel::Y0;
  });
}
