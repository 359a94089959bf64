/*
 * Hands a descendant's computed sphere down to the raw projection, and supplies the origin
 * latitude that computation starts from.
 */
#include "geodesie/projections/laborde_reel.h"

#include "runtime/flottants.h"

void TLaborde_reel::FixerConstantes(const TConstantes& C) {
  DefinirParametres(Landa0.Texte, C.Valeurs, X0, C.Ys);
}

double TLaborde_reel::LatitudeOrigine() const {
  const double Phi = TexteVersAngle(Phi0.Texte);
  EffacerFlottants();
  return Phi;
}
