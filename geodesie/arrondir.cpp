#include "geodesie/arrondir.h"

#include <cmath>
#include <cstdint>

#include "runtime/erreurs.h"
#include "runtime/flottants.h"

double Plancher(double x) {
  const double Entier = std::trunc(x);
  return std::isgreaterequal(x, 0.0) ? Entier : Entier - 1;
}

int32_t PlancherEntier(double x) {
  const double Valeur = Plancher(x);
  // Quiet comparisons: a NaN is out of range without raising a flag that a
  // later check would take for an error of its own.
  if (!(std::isgreaterequal(Valeur, INT32_MIN) && std::islessequal(Valeur, INT32_MAX)))
    throw ErreurEtendue();
  return static_cast<int32_t>(Valeur);
}

double PartieFractionnaire(double x) { return x - Plancher(x); }

double ArrondiPas(double x) {
  // log10 of 0 divides by zero, of a negative number is invalid.
  const double Exposant = Verifie(std::log10(x));
  const double f = PartieFractionnaire(Exposant);
  const int32_t k = PlancherEntier(Exposant);
  // The quirk of Plancher cancels on exact powers of ten: 0.01 has f = 1
  // and k = -3, which gives 10 * 10^-3 back.
  const double Chiffre = f < 0.15 ? 1 : f < 0.5 ? 2 : f < 0.85 ? 5 : 10;
  return Verifie(Chiffre * std::pow(10.0, k));
}
