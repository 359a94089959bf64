#include "geodesie/projections/stereo_courbure.h"

#include "geodesie/ign.h"

void TStereo_courbure::CalculeConstantes() {
  CalculerSphere([this](double a, double e) {
    double Valeurn1, Valeurn2, Valeurc, PhiS0;
    ConstantesStereoCourbure(a, e, LatitudeOrigine(), k0, Valeurn1, Valeurn2, Valeurc, PhiS0);
    // The centre is where the sphere puts the origin. Its text shows it in
    // grads; the projection uses it at full precision, which the text's
    // eight decimals (a millimetre) would not keep.
    std::string TextePhiC;
    AngleVersGrades(PhiS0, TextePhiC);
    FixerSphere(TextePhiC, Valeurn1, Valeurn2, Valeurc);
    PhiC.Valeur = PhiS0;
  });
}
