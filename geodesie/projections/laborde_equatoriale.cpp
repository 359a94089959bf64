#include "geodesie/projections/laborde_equatoriale.h"

#include "geodesie/ign.h"

// Computed at every write, valid or not, like the bitangent sphere. At the
// poles the radius divides by zero and the sphere stays as it was.
void TLaborde_equatoriale::CalculeConstantes() {
  CalculerSphere([this](double a, double e, double Phi, double& n1, double& n2, double& c,
                        double& Ys) {
    n2 = RayonLabordeEquatoriale(a, e, Phi, k0);
    n1 = 1.0;
    c = 0.0;
    Ys = TLaborde_reel::Y0;
  });
}
