#include "geodesie/projections/stereo_bitan.h"

#include "geodesie/ign.h"

void TStereo_bitan::CalculeConstantes() {
  CalculerSphere([this](double a, double e) {
    double Valeurn2, Valeurc;
    ConstantesSphereBitangente(a, e, LatitudeOrigine(), k0, Valeurn2, Valeurc);
    FixerSphere(Phi0.Texte, 1.0, Valeurn2, Valeurc);
  });
}
