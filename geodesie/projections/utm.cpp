/*
 * Writes a zone's central meridian as text: zone 31 gives 3°.
 */
#include "geodesie/projections/utm.h"

#include "runtime/entiers.h"
#include "runtime/texte.h"

std::string TUTM::TexteMeridien(int32_t Zone) {
  return Formater("%d\xB0", SoustractionVerifiee(MultiplicationVerifiee(6, Zone), 183));
}
