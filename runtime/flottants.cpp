#include "runtime/flottants.h"

#include "runtime/erreurs.h"

namespace flottants_detail {

void LeverErreur() {
  const unsigned Drapeaux = Leves();
  EffacerTousFlottants();
#if defined(__x86_64__) || defined(__i386__)
  const bool Invalide = Drapeaux & 0x01, ParZero = Drapeaux & 0x04;
#else
  const bool Invalide = Drapeaux & FE_INVALID, ParZero = Drapeaux & FE_DIVBYZERO;
#endif
  // An invalid operation is reported first: it is the one that cannot be
  // the consequence of another (0/0 raises invalid only, 1/0 division only).
  if (Invalide) throw ErreurOperationIncorrecte();
  if (ParZero) throw ErreurDivisionParZero();
  throw ErreurDebordementFlottant();
}

}  // namespace flottants_detail

void EffacerTousFlottants() {
  flottants_detail::Effacer();
#if defined(__x86_64__)
  if (flottants_detail::LireX87() & flottants_detail::kDrapeaux) flottants_detail::EffacerX87();
#endif
}

void ReporterFlottantsEtendus() {
#if defined(__x86_64__)
  using namespace flottants_detail;
  const unsigned Etendus = LireX87() & kDrapeaux;
  if (Etendus == 0) return;
  EffacerX87();
  // The three flags sit at the same places in both registers.
  EcrireControle(LireControle() | Etendus);
#endif
}
