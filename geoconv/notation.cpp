#include "geoconv/notation.h"

#include <cmath>
#include <numbers>

#include "geodesie/conversion.h"
#include "geodesie/donnee.h"
#include "runtime/erreurs.h"
#include "runtime/flottants.h"
#include "runtime/texte.h"

namespace {

constexpr long double kRadiansVersGrades = 200 / std::numbers::pi_v<long double>;

// The angle in the unit written, rounded to a double once from extended
// precision as the library's formatters round it; a NaN or an infinity
// cannot be written.
double Ecrivable(double Valeur) {
  if (std::isnan(Valeur)) throw ErreurOperationIncorrecte();
  if (std::isinf(Valeur)) throw ErreurDebordementFlottant();
  return Valeur;
}

void EcrireAngle(const TNotation& Notation, double Angle, std::string& Texte) {
  const bool Grades = !Notation.Nombre && Notation.Format == faGrades;
  const double Valeur = Grades ? ArrondiEtendu(Angle * kRadiansVersGrades)
                               : AngleEnDegres(Angle);
  FormaterFixe(Ecrivable(Valeur), Notation.Decimales.value_or(8), Texte);
  if (!Notation.Nombre) Texte += Grades ? 'g' : '\xB0';
}

}  // namespace

void EcrireValeurs(const TSysteme& Systeme, const TNotation& Notation, double Valeur1,
                   double Valeur2, std::string& Texte1, std::string& Texte2) {
  if (Notation.Bibliotheque()) {
    EcrireCoordonnees(Systeme, Notation.Format, Valeur1, Valeur2, Texte1, Texte2);
  } else if (Systeme.Datum) {
    EcrireAngle(Notation, Valeur1, Texte1);
    EcrireAngle(Notation, Valeur2, Texte2);
  } else {
    FormaterFixe(Valeur1, Notation.Decimales.value_or(3), Texte1);
    FormaterFixe(Valeur2, Notation.Decimales.value_or(3), Texte2);
  }
}
