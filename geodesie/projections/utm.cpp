#include "geodesie/projections/utm.h"

#include "runtime/entiers.h"
#include "runtime/texte.h"

void TUTM::CalculeConstantes() {
  CalculeZone(0.9996, 500000, Fuseau, Sud, [](int32_t Zone) {
    return Formater("%d\xB0", SoustractionVerifiee(MultiplicationVerifiee(6, Zone), 183));
  });
}
