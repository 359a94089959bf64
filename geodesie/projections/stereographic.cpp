/*
 * Projects points both ways through a conformal sphere, and writes the constants that Directe and
 * Inverse share. Both read the eccentricity through Datum, so a datum with its ellipsoid has to be
 * in place before a point is projected.
 */
#include "geodesie/projections/stereographic.h"

#include "geodesie/datum.h"
#include "geodesie/ellipsoide.h"
#include "runtime/flottants.h"

const TTangenceStereo& TStereographic::TangenceAJour() {
  // Comparing the stored latitude with PhiC.Valeur means that code writing PhiC need not reset
  // Tangence.
  if (!Tangence || Tangence->PhiC != PhiC.Valeur) Tangence.emplace(PhiC.Valeur);
  return *Tangence;
}

void TStereographic::Directe(double Phi, double Lambda, double& X, double& Y) {
  EffacerFlottants();
  StereographiqueDirecte(TangenceAJour(), LandaC.Valeur, c, n1, n2, Xs, Ys,
                         Datum->Ellipsoide->Excentricite, Lambda, Phi, X, Y);
}

void TStereographic::Inverse(double X, double Y, double& Phi, double& Lambda) {
  EffacerFlottants();
  StereographiqueInverse(TangenceAJour(), LandaC.Valeur, c, n1, n2, Xs, Ys,
                         Datum->Ellipsoide->Excentricite, X, Y, Lambda, Phi);
}

void TStereographic::DefinirParametres(const std::string& TexteLandaC,
                                       const std::string& TextePhiC,
                                       const TSphereConforme& Valeurs, double ValeurXs,
                                       double ValeurYs) {
  FixerSphere(TexteLandaC, Valeurs, ValeurXs, ValeurYs);
  PhiC.Texte = TextePhiC;
  PhiC.Valeur = TexteVersAngle(TextePhiC);
}

void TStereographic::FixerCentre(const TConstantes& C, const std::string& TexteLandaC,
                                 double ValeurXs, double ValeurYs) {
  DefinirParametres(TexteLandaC, C.TextePhiC, C.Valeurs, ValeurXs, ValeurYs);
  // Has to follow DefinirParametres, which sets PhiC.Valeur from the text and would overwrite the
  // exact value.
  if (C.PhiCExacte) PhiC.Valeur = *C.PhiCExacte;
}
