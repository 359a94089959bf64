#include "geodesie/outils.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <string_view>

#include "runtime/conversions.h"
#include "runtime/entiers.h"
#include "runtime/erreurs.h"
#include "runtime/flottants.h"
#include "runtime/texte.h"

// ---------------------------------------------------------------------------
// Byte stream

void TFluxMemoire::SetPosition(int64_t Position) {
  FPosition = Position < 0 ? 0 : (Position > Taille() ? Taille() : Position);
}

bool TFluxMemoire::LireOctet(char& Octet) {
  if (Fin()) return false;
  Octet = FOctets[static_cast<size_t>(FPosition++)];
  return true;
}

void TFluxMemoire::Reculer() {
  if (FPosition > 0) --FPosition;
}

// ---------------------------------------------------------------------------
// Definition lines

namespace {

bool EstSeparateur(char c) { return c == ' ' || c == '\t'; }
bool EstFinDeLigne(char c) { return c == '\r' || c == '\n'; }

}  // namespace

std::string LireEntete(TFluxMemoire& Flux) {
  std::string Entete;
  char c;
  while (Flux.LireOctet(c) && c != '=') Entete.push_back(c);
  // Blanks before the "=" are layout; blanks in front are kept, so that a
  // head indented by mistake is not recognised.
  while (!Entete.empty() && EstSeparateur(Entete.back())) Entete.pop_back();
  return Entete;
}

std::string LireLigne(TFluxMemoire& Flux) {
  std::string Ligne;
  char c;
  bool FinDeLigne = false;
  while (Flux.LireOctet(c)) {
    if (EstFinDeLigne(c)) {
      FinDeLigne = true;
      break;
    }
    Ligne.push_back(c);
  }
  if (FinDeLigne) {
    // CR LF, LF alone and empty lines all count as one line end.
    while (Flux.LireOctet(c)) {
      if (!EstFinDeLigne(c)) {
        Flux.Reculer();
        break;
      }
    }
  }
  return Ligne;
}

void DecouperChamps(std::string Texte, std::vector<std::string>& Champs) {
  Champs.clear();
  const size_t Taille = Texte.size();
  size_t i = 0;
  while (i < Taille) {
    while (i < Taille && EstSeparateur(Texte[i])) ++i;
    if (i == Taille) break;
    if (Texte[i] == '"') {
      ++i;
      const size_t Fermeture = Texte.find('"', i);
      if (Fermeture == std::string::npos) {
        // An unclosed quote gives an empty field; what follows it is split
        // as ordinary words.
        Champs.emplace_back();
        continue;
      }
      Champs.emplace_back(Texte, i, Fermeture - i);
      i = Fermeture + 1;
    } else {
      size_t j = i;
      while (j < Taille && !EstSeparateur(Texte[j])) ++j;
      Champs.emplace_back(Texte, i, j - i);
      i = j;
    }
  }
}

// ---------------------------------------------------------------------------
// Angle texts

namespace {

constexpr char kDegre = '\xB0';

// Unit factors, in extended precision; products are rounded to double once.
constexpr long double kPi = 3.141592653589793238462643383279502884L;
constexpr long double kDegresVersRadians = kPi / 180;
constexpr long double kRadiansVersDegres = 180 / kPi;
constexpr long double kGradesVersRadians = kPi / 200;
constexpr long double kRadiansVersGrades = 200 / kPi;

[[noreturn]] void ErreurAngle(const char* Detail) {
  throw EConvertError(std::string("Erreur de conversion d'angle, ") + Detail);
}

double VersRadians(double Valeur, long double Facteur) {
  return ArrondiEtendu(Valeur * Facteur);
}

// The sexagesimal form: d°m'  d°m.mm'  d°m's.ss''  (the final apostrophe is
// already gone), the sign of the whole angle already taken off.
double LireSexagesimal(std::string_view Texte) {
  const size_t PosDegre = Texte.find(kDegre);
  if (PosDegre == std::string_view::npos)
    ErreurAngle("l'unit\xE9 des degr\xE9s \xB0 n'a pas \xE9t\xE9 trouv\xE9" "e");
  const int32_t Degres = TexteVersEntier(std::string(Texte.substr(0, PosDegre)));
  Texte.remove_prefix(PosDegre + 1);

  const size_t PosMinute = Texte.find('\'');
  if (PosMinute == std::string_view::npos) {
    const double Minutes = TexteVersReel(Texte);
    return ArrondiEtendu(Degres + static_cast<long double>(Minutes) / 60);
  }
  const int32_t Minutes = TexteVersEntier(std::string(Texte.substr(0, PosMinute)));
  Texte.remove_prefix(PosMinute + 1);
  // Looking at the last character of nothing is an index error ("2°20''").
  if (Texte.empty()) throw ErreurEtendue();
  if (Texte.back() != '\'')
    ErreurAngle("l'unit\xE9 des secondes '' n'a pas \xE9t\xE9 trouv\xE9" "e");
  Texte.remove_suffix(1);
  const double Secondes = TexteVersReel(Texte);
  const double d1 = ArrondiEtendu(Degres + static_cast<long double>(Minutes) / 60);
  return ArrondiEtendu(d1 + static_cast<long double>(Secondes) / 3600);
}

}  // namespace

double TexteVersAngle(std::string_view Texte) {
  if (Texte.empty()) ErreurAngle("texte vide");
  std::string_view Reste = Texte;
  switch (Texte.back()) {
    case '\'': {
      // The sign belongs to the whole angle: -0°30' is minus half a degree.
      const bool Negatif = Reste.front() == '-';
      if (Negatif) Reste.remove_prefix(1);
      Reste.remove_suffix(1);
      const double Radians = VersRadians(LireSexagesimal(Reste), kDegresVersRadians);
      return Negatif ? -Radians : Radians;
    }
    case '0':
      if (Texte.size() != 1) ErreurAngle("unit\xE9 inconnue");
      return 0;
    case 'g':
      Reste.remove_suffix(1);
      return VersRadians(TexteVersReel(Reste), kGradesVersRadians);
    case kDegre:
      Reste.remove_suffix(1);
      return VersRadians(TexteVersReel(Reste), kDegresVersRadians);
    default:
      ErreurAngle("unit\xE9 inconnue");
  }
}

namespace {

double VersDegres(double Angle) { return ArrondiEtendu(Angle * kRadiansVersDegres); }

template <typename... TArgs>
void Ecrire(std::string& Texte, const char* Format, TArgs... Args) {
  // Enough for "%.8f" of the largest double (309 digits) and its sign.
  char Tampon[400];
  const int n = std::snprintf(Tampon, sizeof Tampon, Format, Args...);
  Texte.assign(Tampon, n < 0 ? 0 : static_cast<size_t>(n));
}

// A sexagesimal angle as a count of thousandths of its smallest unit, and
// its sign.
struct TMilliemes {
  const char* Signe;   // "-" or "", written in front of every pattern
  int32_t Compte;
};

// The sign is decided on the unrounded angle, so that a tiny negative angle
// writes as -0°. The product is rounded once, in extended precision, ties to
// even; it must fit a signed 32-bit integer (a NaN or an infinity does not).
TMilliemes CompterMilliemes(double Angle, long double MilliemesParDegre) {
  const double Degres = VersDegres(Angle);
  const bool Negatif = Degres < 0;
  const long double Compte = ArrondiPairEtendu((Negatif ? -Degres : Degres) * MilliemesParDegre);
  if (!(Compte <= std::numeric_limits<int32_t>::max())) {
    // The comparison of a NaN raised the invalid operation on the x87 unit.
    ReporterFlottantsEtendus();
    throw ErreurEtendue();
  }
  return {Negatif ? "-" : "", static_cast<int32_t>(Compte)};
}

// Whole degrees and minutes, the minutes dropped when zero.
void EcrireDegresMinutes(std::string& Texte, const char* Signe, int32_t Degres, int32_t Minutes) {
  if (Minutes != 0)
    Ecrire(Texte, "%s%d\xB0%.2d'", Signe, Degres, Minutes);
  else
    Ecrire(Texte, "%s%d\xB0", Signe, Degres);
}

}  // namespace

// Degrees and grads are larger numbers than radians: near the largest double
// the product leaves the doubles, and would print as "inf", which no reader
// takes back. That is the overflow of the multiplication; a NaN angle is an
// invalid operation.
double Ecrivable(double Valeur) {
  if (std::isnan(Valeur)) throw ErreurOperationIncorrecte();
  if (std::isinf(Valeur)) throw ErreurDebordementFlottant();
  return Valeur;
}

double AngleEnDegres(double Angle) { return VersDegres(Angle); }

double AngleEnGrades(double Angle) { return ArrondiEtendu(Angle * kRadiansVersGrades); }

double DegresEnAngle(double Degres) { return VersRadians(Degres, kDegresVersRadians); }

// "%.8f" followed by the unit's sign.
void AngleVersDegres(double Angle, std::string& Texte) {
  FormaterFixe(Ecrivable(VersDegres(Angle)), 8, Texte);
  Texte += '\xB0';
}

void AngleVersGrades(double Angle, std::string& Texte) {
  FormaterFixe(Ecrivable(AngleEnGrades(Angle)), 8, Texte);
  Texte += 'g';
}

void AngleVersDMS(double Angle, std::string& Texte) {
  const TMilliemes m = CompterMilliemes(Angle, 3600000.0L);
  const int32_t Degres = m.Compte / 3600000;
  const int32_t Minutes = m.Compte % 3600000 / 60000;
  const int32_t Secondes = m.Compte % 60000 / 1000;
  const int32_t Milliemes = m.Compte % 1000;
  // Trailing zero parts are dropped; a zero part before a non-zero one is
  // written "00".
  if (Milliemes != 0)
    Ecrire(Texte, "%s%d\xB0%.2d'%.2d.%.3d''", m.Signe, Degres, Minutes, Secondes, Milliemes);
  else if (Secondes != 0)
    Ecrire(Texte, "%s%d\xB0%.2d'%.2d''", m.Signe, Degres, Minutes, Secondes);
  else
    EcrireDegresMinutes(Texte, m.Signe, Degres, Minutes);
}

void AngleVersDM(double Angle, std::string& Texte) {
  const TMilliemes m = CompterMilliemes(Angle, 60000.0L);
  const int32_t Degres = m.Compte / 60000;
  const int32_t Minutes = m.Compte % 60000 / 1000;
  const int32_t Milliemes = m.Compte % 1000;
  if (Milliemes != 0)
    Ecrire(Texte, "%s%d\xB0%.2d.%.3d'", m.Signe, Degres, Minutes, Milliemes);
  else
    EcrireDegresMinutes(Texte, m.Signe, Degres, Minutes);
}

void AngleVersTexte(TFormatAngle Format, double Angle, std::string& Texte) {
  switch (Format) {
    case faDegres: AngleVersDegres(Angle, Texte); break;
    case faDMS: AngleVersDMS(Angle, Texte); break;
    case faGrades: AngleVersGrades(Angle, Texte); break;
    case faDM: AngleVersDM(Angle, Texte); break;
    default: break;   // an unknown selector leaves the text as it was
  }
}
