#include "geodesie/projections/mtm.h"

#include "runtime/entiers.h"
#include "runtime/texte.h"

// The text's leading minus negates the whole angle, half degree included.
std::string Tmtm::TexteMeridien(int32_t Zone) {
  return Formater("-%d\xB0" "30'", AdditionVerifiee(MultiplicationVerifiee(3, Zone), 49));
}
