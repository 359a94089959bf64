#include "geodesie/projections/stereographic.h"

const TTangenceStereo& TStereographic::TangenceAJour() {
  if (!Tangence || Tangence->PhiC != PhiC.Valeur) Tangence.emplace(PhiC.Valeur);
  return *Tangence;
}

void TStereographic::Directe(double Phi, double Lambda, double& X, double& Y) {
  EffacerFlottants();
  StereographiqueDirecte(TangenceAJour(), LandaC.Valeur, c, n1, n2, X0, Y0,
                         Datum->Ellipsoide->Excentricite, Lambda, Phi, X, Y);
}

void TStereographic::Inverse(double X, double Y, double& Phi, double& Lambda) {
  EffacerFlottants();
  StereographiqueInverse(TangenceAJour(), LandaC.Valeur, c, n1, n2, X0, Y0,
                         Datum->Ellipsoide->Excentricite, X, Y, Lambda, Phi);
}

void TStereographic::DefinirParametres(const std::string& TexteLandaC,
                                       const std::string& TextePhiC, double Valeurn1,
                                       double Valeurn2, double Valeurc, double ValeurX0,
                                       double ValeurY0) {
  n1 = Valeurn1;
  n2 = Valeurn2;
  c = Valeurc;
  X0 = ValeurX0;
  Y0 = ValeurY0;
  LandaC.Texte = TexteLandaC;
  LandaC.Valeur = TexteVersAngle(TexteLandaC);
  PhiC.Texte = TextePhiC;
  PhiC.Valeur = TexteVersAngle(TextePhiC);
}
