#include "geoconv/notation.h"

#include <cmath>
#include <numbers>

#include "geodesie/conversion.h"
#include "geodesie/donnee.h"
#include "runtime/erreurs.h"
#include "runtime/flottants.h"
#include "runtime/texte.h"

namespace {

// Appends the angle in the notation's unit and decimals, its unit's sign in
// UTF-8.
void AjouterAngle(const TNotation& Notation, double Angle, std::string& Sortie) {
  const bool Grades = !Notation.Nombre && Notation.Format == faGrades;
  const double Valeur = Grades ? AngleEnGrades(Angle) : AngleEnDegres(Angle);
  AjouterFixe(Ecrivable(Valeur), Notation.Decimales.value_or(8), Sortie);
  if (!Notation.Nombre) Sortie += Grades ? "g" : "\xC2\xB0";
}

}  // namespace

void AjouterValeur(const TSysteme& Systeme, const TNotation& Notation, double Valeur,
                   std::string& Sortie) {
  if (!Systeme.Datum) {
    // The library's metres are these with three decimals.
    AjouterFixe(Valeur, Notation.Decimales.value_or(3), Sortie);
  } else if (Notation.Bibliotheque() && Notation.Format != faDegres &&
             Notation.Format != faGrades) {
    // The sexagesimal notations are the library's own; its decimal degrees
    // and grads, eight decimals and the unit's sign, are those above.
    std::string Texte;
    AngleVersTexte(Notation.Format, Valeur, Texte);
    AjouterEnUtf8(Sortie, Texte);
  } else {
    AjouterAngle(Notation, Valeur, Sortie);
  }
}
