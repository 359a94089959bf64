#include "runtime/conversions.h"

#include <charconv>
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

bool EssayerTexteVersReel(const std::string& Texte, double& Valeur) {
  const char* Debut = Texte.data();
  const char* Fin = Debut + Texte.size();
  while (Debut < Fin && EstBlanc(*Debut)) ++Debut;
  while (Fin > Debut && EstBlanc(Fin[-1])) --Fin;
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

double TexteVersReel(const std::string& Texte) {
  double Valeur;
  if (!EssayerTexteVersReel(Texte, Valeur))
    throw EConvertError(
        Formater("'%s' n'est pas une valeur en virgule flottante correcte", Texte.c_str()));
  return Valeur;
}
