#include "geodesie/projections/stereo_polaire.h"

#include <cmath>

void TStereo_polaire::SetValide(bool Valeur) {
  TAncetre::SetValide(Valeur);
  CalculeConstantes();
}

// The equatorial sphere tangent at the pole: latitudes become conformal
// latitudes, and the radius gives the scale k0 at the pole itself.
void TStereo_polaire::CalculeConstantes() {
  CalculerSphere([this](double a, double e) {
    const double Valeurn2 =
        Verifie(std::pow((1.0 - e) / (1.0 + e), e / 2.0) * a * k0 / std::sqrt(1.0 - e * e));
    DefinirParametres(Landa0.Texte, Sud ? "-90\xB0" : "90\xB0", 1.0, Valeurn2, 0.0,
                      TStereo_polaire::X0, TStereo_polaire::Y0);
  });
}
