#include "geodesie/projections/laborde_reel.h"

void TLaborde_reel::SetValide(bool Valeur) {
  TAncetre::SetValide(Valeur);
  CalculeConstantes();
}
