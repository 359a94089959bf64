#include "runtime/flottants.h"

#include <cfenv>

#include "runtime/erreurs.h"

namespace {
constexpr int kDrapeaux = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;
}

void EffacerFlottants() { std::feclearexcept(kDrapeaux); }

void VerifierFlottants() {
  const int Leves = std::fetestexcept(kDrapeaux);
  if (Leves == 0) return;
  std::feclearexcept(kDrapeaux);
  // An invalid operation is reported first: it is the one that cannot be
  // the consequence of another (0/0 raises invalid only, 1/0 division only).
  if (Leves & FE_INVALID) throw EInvalidOp("Op\xE9ration en virgule flottante incorrecte");
  if (Leves & FE_DIVBYZERO) throw EZeroDivide("Division par z\xE9ro en virgule flottante");
  throw EOverflow("D\xE9" "bordement en virgule flottante");
}
