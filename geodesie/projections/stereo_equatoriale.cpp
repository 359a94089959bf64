#include "geodesie/projections/stereo_equatoriale.h"

#include "geodesie/ign.h"

// At the poles the radius divides by zero and the sphere stays as it was.
void TStereo_equatoriale::CalculeConstantes() {
  CalculerSphere([this](double a, double e) {
    double Valeurn2, PhiS0;
    ConstantesStereoEquatoriale(a, e, LatitudeOrigine(), k0, Valeurn2, PhiS0);
    std::string TextePhiC;
    AngleVersGrades(PhiS0, TextePhiC);
    FixerSphere(TextePhiC, 1.0, Valeurn2, 0.0);
  });
}
