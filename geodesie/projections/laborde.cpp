/*
 * Passes both directions to the shared formula routines, with the sphere constants held here and
 * the eccentricity read from the datum's ellipsoid at each call.
 */
#include "geodesie/projections/laborde.h"

#include "geodesie/datum.h"
#include "geodesie/ellipsoide.h"
#include "runtime/flottants.h"

void TLaborde::Directe(double Phi, double Lambda, double& X, double& Y) {
  EffacerFlottants();
  // Longitude goes before latitude here, the reverse of this method's order; all are doubles, so a
  // swap would still compile.
  LabordeDirecte(Lambda, Phi, Datum->Ellipsoide->Excentricite, LandaC.Valeur, n1, n2, Xs, Ys, c,
                 X, Y);
}

void TLaborde::Inverse(double X, double Y, double& Phi, double& Lambda) {
  EffacerFlottants();
  LabordeInverse(X, Y, Datum->Ellipsoide->Excentricite, LandaC.Valeur, n1, n2, Xs, Ys, c, Lambda,
                 Phi);
}

void TLaborde::DefinirParametres(const std::string& TexteLandaC, const TSphereConforme& Valeurs,
                                 double ValeurXs, double ValeurYs) {
  FixerSphere(TexteLandaC, Valeurs, ValeurXs, ValeurYs);
}
