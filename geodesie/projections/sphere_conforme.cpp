/*
 * Loads a complete set of conformal-sphere constants into the projection's fields in one call.
 */
#include "geodesie/projections/sphere_conforme.h"

void TProjectionSphere::FixerSphere(const std::string& TexteLandaC,
                                    const TSphereConforme& Valeurs, double ValeurXs,
                                    double ValeurYs) {
  n1 = Valeurs.n1;
  n2 = Valeurs.n2;
  c = Valeurs.c;
  Xs = ValeurXs;
  Ys = ValeurYs;
  LandaC.Texte = TexteLandaC;
  // If this conversion fails, LandaC holds the new text beside the old value.
  LandaC.Valeur = TexteVersAngle(TexteLandaC);
}
