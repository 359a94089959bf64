#include "geodesie/projections/mtm.h"

#include "runtime/entiers.h"
#include "runtime/texte.h"

void Tmtm::CalculeConstantes() {
  // The text's leading minus negates the whole angle, half degree included.
  CalculeZone(0.9999, 304800, Fuseau, Sud, [](int32_t Zone) {
    return Formater("-%d\xB0" "30'", AdditionVerifiee(MultiplicationVerifiee(3, Zone), 49));
  });
}
