#include "runtime/conversions.h"

#include <bit>
#include <charconv>
#include <cstring>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "runtime/erreurs.h"
#include "runtime/texte.h"

namespace {

bool EstChiffre(char c) { return c >= '0' && c <= '9'; }
bool EstBlanc(char c) { return c == ' '; }

// Checks the decimal grammar on [Debut, Fin) and returns where the digits
// start (after an optional sign, which from_chars does not take for '+').
bool GrammaireReel(const char* Debut, const char* Fin) {
  const char* p = Debut;
  if (p < Fin && (*p == '+' || *p == '-')) ++p;
  int Chiffres = 0;
  while (p < Fin && EstChiffre(*p)) ++p, ++Chiffres;
  if (p < Fin && *p == '.') {
    ++p;
    while (p < Fin && EstChiffre(*p)) ++p, ++Chiffres;
  }
  if (Chiffres == 0) return false;
  if (p < Fin && (*p == 'e' || *p == 'E')) {
    ++p;
    if (p < Fin && (*p == '+' || *p == '-')) ++p;
    int ChiffresExposant = 0;
    while (p < Fin && EstChiffre(*p)) ++p, ++ChiffresExposant;
    if (ChiffresExposant == 0) return false;
  }
  return p == Fin;
}

constexpr double kPuissancesExactes[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                         1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

constexpr uint64_t kPuissancesEntieres[] = {1,         10,         100,         1000,
                                            10000,     100000,     1000000,     10000000,
                                            100000000};

constexpr uint64_t Repeter(uint8_t Octet) { return Octet * uint64_t{0x0101010101010101}; }

// The number that eight digit values (0 to 9, the first in the lowest byte)
// write: pairs, then fours, then the eight, one multiplication each.
uint64_t ValeurHuitChiffres(uint64_t x) {
  x = (x * 10 + (x >> 8)) & 0x00FF00FF00FF00FF;
  x = (x * 100 + (x >> 16)) & 0x0000FFFF0000FFFF;
  return (x * 10000 + (x >> 32)) & 0xFFFFFFFF;
}

// Adds to Chiffres (shifted left by as many decimal places) the digits
// that start the eight bytes x (the first in the lowest byte); gives how
// many.
int AjouterChiffres(uint64_t x, uint64_t& Chiffres) {
  // A digit is a byte 3X that stays 3X once 6 is added; a carry out of a
  // byte that is not a digit only reaches the bytes after it.
  const uint64_t Autres = ((x & Repeter(0xF0)) ^ Repeter(0x30)) |
                          (((x + Repeter(0x06)) & Repeter(0xF0)) ^ Repeter(0x30));
  const int n = Autres == 0 ? 8 : std::countr_zero(Autres) / 8;
  if (n > 0) {
    // The n digits moved to the top, zeros in front of them.
    const uint64_t Valeurs = (x - Repeter(0x30)) << (8 * (8 - n));
    Chiffres = Chiffres * kPuissancesEntieres[n] + ValeurHuitChiffres(Valeurs);
  }
  return n;
}

// Reads the run of digits at p (in the text [Debut, Fin)) into Chiffres,
// eight bytes at a time; gives how many. The last bytes of a text of eight
// or more are read with the eight that end it, those before p shifted out
// (zeros, which are not digits, come in). Past 19 digits the sum is wrong,
// and not used.
int LireChiffres(const char*& p, const char* Debut, const char* Fin, uint64_t& Chiffres) {
  int Lus = 0;
  for (;;) {
    int n;
    if (Fin - p >= 8) {
      n = AjouterChiffres(HuitOctets(p), Chiffres);
    } else if (p < Fin && Fin - Debut >= 8) {
      n = AjouterChiffres(HuitOctets(Fin - 8) >> (8 * (p - (Fin - 8))), Chiffres);
    } else {
      for (; p < Fin && EstChiffre(*p); ++p, ++Lus)
        Chiffres = Chiffres * 10 + static_cast<uint64_t>(*p - '0');
      return Lus;
    }
    p += n;
    Lus += n;
    if (n < 8) return Lus;
  }
}

// The common case, read in one pass that also checks the grammar: digits
// that make an integer below 2^53 and a power of ten at most 22 either way.
// Both are doubles exactly, and one multiplication or division rounds their
// exact quotient or product once, to the nearest: the very double of the
// full conversion. False for any other text, grammatical or not.
bool ReelCourant(const char* p, const char* Fin, double& Valeur) {
  if (p == Fin) return false;
  const char* const Debut = p;
  const bool Negatif = *p == '-';
  if (*p == '+' || *p == '-') ++p;
  uint64_t Chiffres = 0;
  int Lus = LireChiffres(p, Debut, Fin, Chiffres);
  int Exposant = 0;
  if (p < Fin && *p == '.') {
    ++p;
    Exposant = -LireChiffres(p, Debut, Fin, Chiffres);
    Lus -= Exposant;
  }
  // Past 15 digits from the first that is not zero the integer may pass
  // 2^53; past 19 digits in all it is not even known.
  if (Lus == 0 || Lus > 19 || Chiffres >= uint64_t{1000000000000000}) return false;
  if (p < Fin) {
    // The exponent: a sign and one to three digits, or not this case.
    if (*p != 'e' && *p != 'E') return false;
    ++p;
    const bool ExposantNegatif = p < Fin && *p == '-';
    if (p < Fin && (*p == '+' || *p == '-')) ++p;
    if (p == Fin || Fin - p > 3) return false;
    int e = 0;
    for (; p < Fin; ++p) {
      if (!EstChiffre(*p)) return false;
      e = e * 10 + (*p - '0');
    }
    Exposant += ExposantNegatif ? -e : e;
  }
  if (Exposant < -22 || Exposant > 22) return false;
  const double Entier = static_cast<double>(Chiffres);
  const double Resultat = Exposant < 0 ? Entier / kPuissancesExactes[-Exposant]
                                       : Entier * kPuissancesExactes[Exposant];
  Valeur = Negatif ? -Resultat : Resultat;
  return true;
}

}  // namespace

bool EssayerTexteVersEntier(const std::string& Texte, int32_t& Valeur) {
  const char* p = Texte.data();
  const char* Fin = p + Texte.size();
  while (p < Fin && EstBlanc(*p)) ++p;
  const bool Negatif = p < Fin && *p == '-';
  if (p < Fin && (*p == '+' || *p == '-')) ++p;
  if (p == Fin || !EstChiffre(*p)) return false;
  // Read the digits as an unsigned magnitude so that -2147483648 fits.
  uint64_t Module;
  const auto [Suite, Erreur] = std::from_chars(p, Fin, Module, 10);
  if (Erreur != std::errc() || Suite != Fin) return false;
  const uint64_t Limite = Negatif ? uint64_t{1} << 31 : (uint64_t{1} << 31) - 1;
  if (Module > Limite) return false;
  Valeur = Negatif ? static_cast<int32_t>(-static_cast<int64_t>(Module)) : static_cast<int32_t>(Module);
  return true;
}

bool EssayerTexteVersReel(std::string_view Texte, double& Valeur) {
  const char* Debut = Texte.data();
  const char* Fin = Debut + Texte.size();
  while (Debut < Fin && EstBlanc(*Debut)) ++Debut;
  while (Fin > Debut && EstBlanc(Fin[-1])) --Fin;
  if (ReelCourant(Debut, Fin, Valeur)) return true;
  if (!GrammaireReel(Debut, Fin)) return false;
  if (*Debut == '+') ++Debut;
  double Resultat = 0;
  const auto [Suite, Erreur] = std::from_chars(Debut, Fin, Resultat, std::chars_format::general);
  if (Suite != Fin) return false;
  if (Erreur == std::errc::result_out_of_range) {
    // An underflow reads as zero or a subnormal; only an overflow fails.
    const std::string Copie(Debut, Fin);
    Resultat = ::strtod_l(Copie.c_str(), nullptr, LocaleC());
    if (std::isinf(Resultat)) return false;
  } else if (Erreur != std::errc()) {
    return false;
  }
  Valeur = Resultat;
  return true;
}

int32_t TexteVersEntier(const std::string& Texte) {
  int32_t Valeur;
  if (!EssayerTexteVersEntier(Texte, Valeur))
    throw EConvertError(Formater("'%s' n'est pas une valeur enti\xE8re correcte", Texte.c_str()));
  return Valeur;
}

double TexteVersReel(std::string_view Texte) {
  double Valeur;
  if (!EssayerTexteVersReel(Texte, Valeur))
    throw EConvertError(Formater("'%s' n'est pas une valeur en virgule flottante correcte",
                                 std::string(Texte).c_str()));
  return Valeur;
}
