#include "geodesie/projections/stereo_reel.h"

void TStereo_reel::SetValide(bool Valeur) {
  TAncetre::SetValide(Valeur);
  CalculeConstantes();
}

double TStereo_reel::LatitudeOrigine() const {
  const double Phi = TexteVersAngle(Phi0.Texte);
  EffacerFlottants();
  return Phi;
}

void TStereo_reel::FixerSphere(const std::string& TextePhiC, double Valeurn1, double Valeurn2,
                               double Valeurc) {
  DefinirParametres(Landa0.Texte, TextePhiC, Valeurn1, Valeurn2, Valeurc, TStereo_reel::X0,
                    TStereo_reel::Y0);
}
