#include "geodesie/projlatlong.h"

#include "geodesie/datum.h"
#include "geodesie/ellipsoide.h"
#include "runtime/flottants.h"

// Nothing is normalised: longitudes beyond a half turn and latitudes beyond
// the poles pass through as they are.
void TProj_LatLonj::Directe(double Phi, double Lambda, double& X, double& Y) {
  EffacerFlottants();
  const double a = Datum->Ellipsoide->DemiGrandAxe;
  X = Verifie(a * Lambda);
  Y = Verifie(a * Phi);
}

void TProj_LatLonj::Inverse(double X, double Y, double& Phi, double& Lambda) {
  EffacerFlottants();
  const double a = Datum->Ellipsoide->DemiGrandAxe;
  Phi = Verifie(Y / a);
  Lambda = Verifie(X / a);
}
