#include "runtime/entiers.h"

#include <cfenv>
#include <cmath>
#include <limits>

#include "runtime/erreurs.h"

int32_t VersEntier32(int64_t Valeur) {
  if (Valeur < std::numeric_limits<int32_t>::min() || Valeur > std::numeric_limits<int32_t>::max())
    throw ErreurDebordementEntier();
  return static_cast<int32_t>(Valeur);
}

int32_t AdditionVerifiee(int32_t a, int32_t b) {
  return VersEntier32(static_cast<int64_t>(a) + b);
}

int32_t SoustractionVerifiee(int32_t a, int32_t b) {
  return VersEntier32(static_cast<int64_t>(a) - b);
}

int32_t MultiplicationVerifiee(int32_t a, int32_t b) {
  return VersEntier32(static_cast<int64_t>(a) * b);
}

void VerifierIndice(int64_t Indice, int64_t Taille) {
  if (Indice < 0 || Indice >= Taille) throw ErreurEtendue();
}

double ArrondiPair(double x) {
  // nearbyint follows the current rounding mode (to nearest, ties to even)
  // and, unlike rint, never raises the inexact flag.
  return std::nearbyint(x);
}

long double ArrondiPairEtendu(long double x) { return std::nearbyint(x); }
