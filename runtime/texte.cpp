#include "runtime/texte.h"

#include <charconv>
#include <cstdarg>
#include <cstdio>

locale_t LocaleC() {
  static const locale_t Locale = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return Locale;
}

namespace {

// The C library writes numbers in the thread's locale, or else the
// process's, which may have a decimal comma.
class TEnLocaleC {
public:
  TEnLocaleC() : FAvant(::uselocale(LocaleC())) {}
  ~TEnLocaleC() { ::uselocale(FAvant); }
  TEnLocaleC(const TEnLocaleC&) = delete;
  TEnLocaleC& operator=(const TEnLocaleC&) = delete;

private:
  locale_t FAvant;
};

}  // namespace

std::string Formater(const char* Format, ...) {
  const TEnLocaleC C;
  char Tampon[256];
  va_list Arguments;
  va_start(Arguments, Format);
  const int Longueur = std::vsnprintf(Tampon, sizeof Tampon, Format, Arguments);
  va_end(Arguments);
  if (Longueur < 0) return std::string();
  if (static_cast<size_t>(Longueur) < sizeof Tampon) return std::string(Tampon, Longueur);
  std::string Resultat(static_cast<size_t>(Longueur), '\0');
  va_start(Arguments, Format);
  std::vsnprintf(Resultat.data(), Resultat.size() + 1, Format, Arguments);
  va_end(Arguments);
  return Resultat;
}

void FormaterFixe(double Valeur, int Decimales, std::string& Texte) {
  // Room for the widest double in fixed notation and its decimals.
  char Tampon[400];
  const auto Resultat =
      std::to_chars(Tampon, Tampon + sizeof Tampon, Valeur, std::chars_format::fixed, Decimales);
  Texte.assign(Tampon, Resultat.ptr);
}

namespace {

// Code points of the bytes 80 to 9F in Windows-1252; 0 where unassigned.
constexpr char32_t kPlage80[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

void AjouterUtf8(std::string& Sortie, char32_t c) {
  if (c < 0x80) {
    Sortie += static_cast<char>(c);
  } else if (c < 0x800) {
    Sortie += static_cast<char>(0xC0 | (c >> 6));
    Sortie += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    Sortie += static_cast<char>(0xE0 | (c >> 12));
    Sortie += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    Sortie += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    Sortie += static_cast<char>(0xF0 | (c >> 18));
    Sortie += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    Sortie += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    Sortie += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Decodes one UTF-8 character at Texte[i]; advances i. False when the bytes
// there are not a well-formed, shortest-form character.
bool DecoderUtf8(const std::string& Texte, size_t& i, char32_t& c) {
  const auto Octet = [&](size_t k) { return static_cast<unsigned char>(Texte[k]); };
  const unsigned char b0 = Octet(i);
  int Suite;
  char32_t Minimum;
  if (b0 < 0x80) {
    c = b0;
    ++i;
    return true;
  } else if ((b0 & 0xE0) == 0xC0) {
    Suite = 1, c = b0 & 0x1F, Minimum = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    Suite = 2, c = b0 & 0x0F, Minimum = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    Suite = 3, c = b0 & 0x07, Minimum = 0x10000;
  } else {
    return false;
  }
  if (i + Suite >= Texte.size()) return false;
  for (int k = 1; k <= Suite; ++k) {
    const unsigned char b = Octet(i + k);
    if ((b & 0xC0) != 0x80) return false;
    c = (c << 6) | (b & 0x3F);
  }
  if (c < Minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
  i += Suite + 1;
  return true;
}

bool CaractereVersCp1252(char32_t c, char& Octet) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
    Octet = static_cast<char>(c);
    return true;
  }
  for (int k = 0; k < 32; ++k) {
    if (kPlage80[k] != 0 && kPlage80[k] == c) {
      Octet = static_cast<char>(0x80 + k);
      return true;
    }
  }
  return false;
}

}  // namespace

bool Utf8VersCp1252(const std::string& Utf8, std::string& Cp1252) {
  std::string Sortie;
  Sortie.reserve(Utf8.size());
  size_t i = 0;
  while (i < Utf8.size()) {
    char32_t c;
    char Octet;
    if (!DecoderUtf8(Utf8, i, c) || !CaractereVersCp1252(c, Octet)) return false;
    Sortie += Octet;
  }
  Cp1252 = std::move(Sortie);
  return true;
}

std::string EnCp1252(const std::string& Utf8) {
  std::string Sortie;
  size_t i = 0;
  while (i < Utf8.size()) {
    char32_t c;
    char Octet;
    if (!DecoderUtf8(Utf8, i, c)) {
      ++i;
      Sortie += '?';
    } else {
      Sortie += CaractereVersCp1252(c, Octet) ? Octet : '?';
    }
  }
  return Sortie;
}

void AjouterEnUtf8(std::string& Sortie, const std::string& Cp1252) {
  // Runs of ASCII bytes are the same in both and are copied whole.
  size_t Debut = 0;
  for (size_t i = 0; i < Cp1252.size(); ++i) {
    const unsigned char b = static_cast<unsigned char>(Cp1252[i]);
    if (b < 0x80) continue;
    Sortie.append(Cp1252, Debut, i - Debut);
    if (b < 0xA0) {
      const char32_t c = kPlage80[b - 0x80];
      AjouterUtf8(Sortie, c != 0 ? c : 0xFFFD);
    } else {
      AjouterUtf8(Sortie, b);
    }
    Debut = i + 1;
  }
  Sortie.append(Cp1252, Debut);
}

std::string EnUtf8(const std::string& Cp1252) {
  std::string Sortie;
  Sortie.reserve(Cp1252.size() + Cp1252.size() / 4);
  AjouterEnUtf8(Sortie, Cp1252);
  return Sortie;
}
