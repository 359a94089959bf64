/*
 * Converts the origin latitude from its text for descendants' computations.
 */
#include "geodesie/projections/stereo_reel.h"

#include "runtime/flottants.h"

double TStereo_reel::LatitudeOrigine() const {
  const double Phi = TexteVersAngle(Phi0.Texte);
  EffacerFlottants();
  return Phi;
}
