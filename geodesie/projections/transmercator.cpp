#include "geodesie/projections/transmercator.h"

#include "geodesie/datum.h"
#include "geodesie/ellipsoide.h"
#include "geodesie/ign.h"
#include "runtime/flottants.h"

void TTransverseMercator::CalculeConstantes() {
  if (!PeutCalculer()) return;
  CalculProtege([this] {
    EffacerFlottants();
    const TEllipsoide& Ellipsoide = *Datum->Ellipsoide;
    // Ys puts the false northing Y0 on the origin latitude: the meridian arc
    // from the equator to Phi0, scaled, lies below it.
    double nCalcule, Ys;
    ConstantesMercatorTransverse(Ellipsoide.DemiGrandAxe, Ellipsoide.Excentricite, k0,
                                 Phi0.Valeur, Y0, nCalcule, Ys);
    FixerConstantes(nCalcule, X0, Ys, Landa0.Texte);
  });
}
