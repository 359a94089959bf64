#include "runtime/erreurs.h"

#include "runtime/texte.h"

EInOutError::EInOutError(int CodeErreur)
    : Exception(Formater("Erreur E/S %d", CodeErreur)), FCode(CodeErreur) {}

EInOutError::EInOutError(int CodeErreur, std::string Message)
    : Exception(std::move(Message)), FCode(CodeErreur) {}

ERangeError ErreurEtendue() {
  return ERangeError("Erreur de v\xE9rification d'\xE9tendue");
}

EIntOverflow ErreurDebordementEntier() {
  return EIntOverflow("D\xE9" "bordement d'entier");
}

EInvalidOp ErreurOperationIncorrecte() {
  return EInvalidOp("Op\xE9ration en virgule flottante incorrecte");
}

EZeroDivide ErreurDivisionParZero() {
  return EZeroDivide("Division par z\xE9ro en virgule flottante");
}

EOverflow ErreurDebordementFlottant() {
  return EOverflow("D\xE9" "bordement en virgule flottante");
}

void Affirmer(bool Condition, const std::string& Texte, const char* Module, int Ligne) {
  if (!Condition)
    throw EAssertionFailed(Formater("%s (%s, ligne %d)", Texte.c_str(), Module, Ligne));
}
