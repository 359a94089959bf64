#include "balisor/xml.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr std::string_view kRemplacement = "\xEF\xBF\xBD";  // U+FFFD

// Length of the well-formed UTF-8 sequence that starts at Texte[i] and holds
// a character XML allows, or 0. Longest = the number of bytes that form the
// longest valid prefix of a sequence (at least 1), which is what one U+FFFD
// stands for.
size_t LongueurUtf8(std::string_view Texte, size_t i, size_t& Prefixe) {
  const auto Octet = [&](size_t k) { return static_cast<uint8_t>(Texte[k]); };
  const uint8_t c = Octet(i);
  size_t Longueur;
  uint8_t Min = 0x80, Max = 0xBF;  // range of the second byte
  if (c >= 0xC2 && c <= 0xDF) {
    Longueur = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    Longueur = 3;
    if (c == 0xE0) Min = 0xA0;
    if (c == 0xED) Max = 0x9F;  // no surrogates
  } else if (c >= 0xF0 && c <= 0xF4) {
    Longueur = 4;
    if (c == 0xF0) Min = 0x90;
    if (c == 0xF4) Max = 0x8F;
  } else {
    Prefixe = 1;
    return 0;
  }
  size_t k = 1;
  for (; k < Longueur && i + k < Texte.size(); ++k) {
    const uint8_t s = Octet(i + k);
    if (k == 1 ? (s < Min || s > Max) : (s < 0x80 || s > 0xBF)) break;
  }
  Prefixe = k;
  if (k < Longueur) return 0;
  // U+FFFE and U+FFFF are not XML characters.
  if (c == 0xEF && Octet(i + 1) == 0xBF && Octet(i + 2) >= 0xBE) return 0;
  return Longueur;
}

// The bytes copied as they are: printable ASCII but for the three escaped.
constexpr std::array<bool, 256> kOrdinaires = [] {
  std::array<bool, 256> Table{};
  for (int c = 0x20; c < 0x80; ++c) Table[c] = c != '&' && c != '\'' && c != '<';
  return Table;
}();

bool Ordinaire(uint8_t c) { return kOrdinaires[c]; }

// The ordinary bytes of Texte from Debut on, sixteen at a time where the
// processor compares them so: most values are long runs of them.
size_t FinOrdinaires(std::string_view Texte, size_t Debut) {
  size_t i = Debut;
#if defined(__SSE2__)
  // Compared as signed bytes, those from 0x80 up are below 0x20 too.
  const __m128i Controle = _mm_set1_epi8(0x20);
  const __m128i Et = _mm_set1_epi8('&');
  const __m128i Apostrophe = _mm_set1_epi8('\'');
  const __m128i Chevron = _mm_set1_epi8('<');
  for (; i + 16 <= Texte.size(); i += 16) {
    const __m128i Octets = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Texte.data() + i));
    const __m128i Autres =
        _mm_or_si128(_mm_or_si128(_mm_cmplt_epi8(Octets, Controle), _mm_cmpeq_epi8(Octets, Et)),
                     _mm_or_si128(_mm_cmpeq_epi8(Octets, Apostrophe), _mm_cmpeq_epi8(Octets, Chevron)));
    const unsigned Masque = static_cast<unsigned>(_mm_movemask_epi8(Autres));
    if (Masque != 0) return i + static_cast<size_t>(std::countr_zero(Masque));
  }
#endif
  while (i < Texte.size() && Ordinaire(static_cast<uint8_t>(Texte[i]))) ++i;
  return i;
}

}  // namespace

void AjouterEchappe(std::string& Sortie, std::string_view Texte) {
  size_t i = 0;
  while (i < Texte.size()) {
    const size_t Debut = i;
    i = FinOrdinaires(Texte, i);
    Sortie.append(Texte, Debut, i - Debut);
    if (i == Texte.size()) break;
    const uint8_t c = static_cast<uint8_t>(Texte[i]);
    if (c == '&') {
      Sortie += "&amp;";
      ++i;
    } else if (c == '\'') {
      Sortie += "&apos;";
      ++i;
    } else if (c == '<') {
      Sortie += "&lt;";
      ++i;
    } else if (c < 0x20) {
      if (c == '\t') Sortie += '\t';
      ++i;
    } else {
      size_t Prefixe;
      const size_t Longueur = LongueurUtf8(Texte, i, Prefixe);
      if (Longueur > 0) {
        Sortie.append(Texte, i, Longueur);
        i += Longueur;
      } else {
        Sortie += kRemplacement;
        i += Prefixe;
      }
    }
  }
}

size_t LongueurOrdinaire(std::string_view Texte) { return FinOrdinaires(Texte, 0); }

void EchapperXml(std::string& Texte) {
  // Most values need no change: leave them in place.
  size_t i = 0;
  for (;;) {
    i = FinOrdinaires(Texte, i);
    if (i == Texte.size()) return;
    const uint8_t c = static_cast<uint8_t>(Texte[i]);
    size_t Prefixe;
    const size_t Longueur = c >= 0x80 ? LongueurUtf8(Texte, i, Prefixe) : 0;
    if (Longueur == 0) break;
    i += Longueur;
  }
  std::string Sortie;
  Sortie.reserve(Texte.size() + 16);
  Sortie.append(Texte, 0, i);
  AjouterEchappe(Sortie, std::string_view(Texte).substr(i));
  Texte.swap(Sortie);
}

namespace {

// The character that the entity at Echappe[i] stands for, and its length;
// a lone "&" stands for itself.
char Entite(std::string_view Echappe, size_t i, size_t& Longueur) {
  struct TEntite {
    std::string_view Nom;
    char Caractere;
  };
  static constexpr TEntite kEntites[] = {{"&amp;", '&'}, {"&apos;", '\''}, {"&lt;", '<'}};
  for (const TEntite& E : kEntites) {
    if (Echappe.substr(i, E.Nom.size()) == E.Nom) {
      Longueur = E.Nom.size();
      return E.Caractere;
    }
  }
  Longueur = 1;
  return '&';
}

}  // namespace

std::string DecoderXml(std::string_view Echappe) {
  std::string Texte;
  Texte.reserve(Echappe.size());
  for (size_t i = 0; i < Echappe.size();) {
    const size_t Et = Echappe.find('&', i);
    Texte.append(Echappe.substr(i, Et == std::string_view::npos ? std::string_view::npos : Et - i));
    if (Et == std::string_view::npos) break;
    size_t Longueur;
    Texte += Entite(Echappe, Et, Longueur);
    i = Et + Longueur;
  }
  return Texte;
}

bool EgalDecode(std::string_view Echappe, std::string_view Brut) {
  // Runs without an entity compare as they are.
  size_t j = 0;
  for (size_t i = 0; i < Echappe.size();) {
    const size_t Et = std::min(Echappe.find('&', i), Echappe.size());
    const size_t n = Et - i;
    if (Brut.size() - j < n || Echappe.substr(i, n) != Brut.substr(j, n)) return false;
    i = Et;
    j += n;
    if (i == Echappe.size()) break;
    size_t Longueur;
    const char c = Entite(Echappe, i, Longueur);
    if (j == Brut.size() || Brut[j] != c) return false;
    i += Longueur;
    ++j;
  }
  return j == Brut.size();
}
