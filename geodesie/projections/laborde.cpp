#include "geodesie/projections/laborde.h"

#include "geodesie/datum.h"
#include "geodesie/ellipsoide.h"
#include "geodesie/ign.h"
#include "runtime/flottants.h"

void TLaborde::Directe(double Phi, double Lambda, double& X, double& Y) {
  EffacerFlottants();
  LabordeDirecte(Lambda, Phi, Datum->Ellipsoide->Excentricite, LandaC.Valeur, n1, n2, X0, Y0, c,
                 X, Y);
}

void TLaborde::Inverse(double X, double Y, double& Phi, double& Lambda) {
  EffacerFlottants();
  LabordeInverse(X, Y, Datum->Ellipsoide->Excentricite, LandaC.Valeur, n1, n2, X0, Y0, c, Lambda,
                 Phi);
}

void TLaborde::DefinirParametres(const std::string& TexteLandaC, double Valeurn1,
                                 double Valeurn2, double Valeurc, double ValeurX0,
                                 double ValeurY0) {
  n1 = Valeurn1;
  n2 = Valeurn2;
  c = Valeurc;
  X0 = ValeurX0;
  Y0 = ValeurY0;
  LandaC.Texte = TexteLandaC;
  LandaC.Valeur = TexteVersAngle(TexteLandaC);
}
