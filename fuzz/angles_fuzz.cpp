// Angle texts: whatever the reader accepts is written in the four notations,
// and every written text must read back to the angle, within the notation's
// last digit; written again, it must give the same text.
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

#include "fuzz/commun.h"
#include "geodesie/outils.h"
#include "runtime/erreurs.h"

namespace {

// Half a unit of each notation's last digit, in degrees.
struct TNotation {
  TFormatAngle Format;
  const char* Nom;
  double DemiUnite;
};
constexpr TNotation kNotations[] = {
    {faDegres, "degrees", 0.5e-8},
    {faDMS, "dms", 0.5e-3 / 3600},
    {faGrades, "grads", 0.5e-8 * 0.9},
    {faDM, "dm", 0.5e-3 / 60},
};

// Below this many degrees a double still holds the written digits, and the
// texts must be a fixed point of reading and writing.
constexpr double kDegresExacts = 1e6;

bool Lire(const std::string& Texte, double& Angle) {
  try {
    Angle = TexteVersAngle(Texte);
    return true;
  } catch (const Exception&) {
    return false;
  }
}

std::string Decrire(const TNotation& Notation, double Angle, const std::string& Ecrit) {
  char Valeur[64];
  std::snprintf(Valeur, sizeof Valeur, "%.17g", Angle);
  return std::string(Notation.Nom) + " of " + Valeur + " rad written '" + Ecrit + "'";
}

void Verifier(const TNotation& Notation, double Angle) {
  std::string Ecrit;
  try {
    AngleVersTexte(Notation.Format, Angle, Ecrit);
  } catch (const ERangeError&) {
    // The sexagesimal counts must fit 32 bits; a larger angle is refused.
    if (Notation.Format == faDMS || Notation.Format == faDM) return;
    throw;
  } catch (const EOverflow&) {
    return;
  }
  double Relu;
  if (!TexteFini(Ecrit) || !Lire(Ecrit, Relu))
    Echec(Decrire(Notation, Angle, Ecrit) + " does not read back");
  const double Tolerance =
      Notation.DemiUnite * (std::numbers::pi / 180) * 1.001 + std::fabs(Angle) * 1e-15;
  if (!(std::fabs(Relu - Angle) <= Tolerance))
    Echec(Decrire(Notation, Angle, Ecrit) + " reads back as another angle");
  if (std::fabs(Angle) * (180 / std::numbers::pi) >= kDegresExacts) return;
  // A negative angle below the last digit writes as "-0°" and reads as a
  // zero whose sign the sexagesimal writers do not show.
  if (Relu == 0) return;
  std::string Reecrit;
  AngleVersTexte(Notation.Format, Relu, Reecrit);
  if (Reecrit != Ecrit)
    Echec(Decrire(Notation, Angle, Ecrit) + " is written again '" + Reecrit + "'");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Octets, size_t Taille) {
  double Angle;
  if (!Lire(std::string(Texte(Octets, Taille)), Angle)) return 0;
  for (const TNotation& Notation : kNotations) Verifier(Notation, Angle);
  return 0;
}
