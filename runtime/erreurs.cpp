#include "runtime/erreurs.h"

#include "runtime/texte.h"

EInOutError::EInOutError(int CodeErreur)
    : Exception(Formater("Erreur E/S %d", CodeErreur)), FCode(CodeErreur) {}

ERangeError ErreurEtendue() {
  return ERangeError("Erreur de v\xE9rification d'\xE9tendue");
}

EIntOverflow ErreurDebordementEntier() {
  return EIntOverflow("D\xE9" "bordement d'entier");
}

void Affirmer(bool Condition, const std::string& Texte, const char* Module, int Ligne) {
  if (!Condition)
    throw EAssertionFailed(Formater("%s (%s, ligne %d)", Texte.c_str(), Module, Ligne));
}
