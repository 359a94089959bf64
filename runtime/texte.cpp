#include "runtime/texte.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdarg>
#include <cstdio>
#include <cstring>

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

namespace {

// GCC's 128-bit integers, marked as the extension they are.
__extension__ typedef unsigned __int128 TEntier128;

constexpr uint64_t kPuissancesDeDix[] = {1,      10,      100,      1000,      10000,
                                         100000, 1000000, 10000000, 100000000, 1000000000};

// "00" to "99".
constexpr char kChiffres[] =
    "0001020304050607080910111213141516171819202122232425262728293031323334353637383940414243444546"
    "4748495051525354555657585960616263646566676869707172737475767778798081828384858687888990919293"
    "949596979899";

// Writes n < 100 as two digits just before p.
char* DeuxChiffres(char* p, uint32_t n) {
  p -= 2;
  std::memcpy(p, kChiffres + 2 * n, 2);
  return p;
}

// Writes Compte units of 10^-D, ending at Fin; gives the start. Both parts
// fit 32 bits; digits go two at a time. D is a constant, so that its
// divisions are multiplications.
template <int D>
char* EcrireCompteFixe(uint64_t Compte, bool Negatif, char* Fin) {
  constexpr uint64_t Puissance = kPuissancesDeDix[D];
  uint32_t Entier = static_cast<uint32_t>(Compte / Puissance);
  uint32_t Decimal = static_cast<uint32_t>(Compte % Puissance);
  char* p = Fin;
  int Restants = D;
  for (; Restants >= 2; Restants -= 2, Decimal /= 100) p = DeuxChiffres(p, Decimal % 100);
  if (Restants == 1) *--p = static_cast<char>('0' + Decimal);
  if (D > 0) *--p = '.';
  for (; Entier >= 100; Entier /= 100) p = DeuxChiffres(p, Entier % 100);
  if (Entier >= 10)
    p = DeuxChiffres(p, Entier);
  else
    *--p = static_cast<char>('0' + Entier);
  // printf writes the sign of a negative value that rounds to zero, and of -0.
  if (Negatif) *--p = '-';
  return p;
}

// The same for Decimales from 0 to 9.
char* EcrireCompte(uint64_t Compte, int Decimales, bool Negatif, char* Fin) {
  switch (Decimales) {
    case 0: return EcrireCompteFixe<0>(Compte, Negatif, Fin);
    case 1: return EcrireCompteFixe<1>(Compte, Negatif, Fin);
    case 2: return EcrireCompteFixe<2>(Compte, Negatif, Fin);
    case 3: return EcrireCompteFixe<3>(Compte, Negatif, Fin);
    case 4: return EcrireCompteFixe<4>(Compte, Negatif, Fin);
    case 5: return EcrireCompteFixe<5>(Compte, Negatif, Fin);
    case 6: return EcrireCompteFixe<6>(Compte, Negatif, Fin);
    case 7: return EcrireCompteFixe<7>(Compte, Negatif, Fin);
    case 8: return EcrireCompteFixe<8>(Compte, Negatif, Fin);
    default: return EcrireCompteFixe<9>(Compte, Negatif, Fin);
  }
}

// The coordinates' case, on integers alone: a value below 10^9 in magnitude
// with at most 9 decimals. The double is m 2^-k exactly, so the decimal
// count wanted is m 10^d / 2^k, rounded to nearest with ties to even as
// printf rounds the exact value; m 10^d takes at most 83 bits. Writes the
// text ending at Fin and gives its start; none outside that case.
char* FixeSurEntiers(double Valeur, int Decimales, char* Fin) {
  if (Decimales < 0 || Decimales > 9 || !std::isless(std::fabs(Valeur), 1e9)) return nullptr;
  const uint64_t Bits = std::bit_cast<uint64_t>(Valeur);
  const bool Negatif = Bits >> 63;
  const int Exposant = static_cast<int>(Bits >> 52 & 0x7FF);
  const uint64_t Fraction = Bits & ((uint64_t{1} << 52) - 1);
  const uint64_t m = Exposant == 0 ? Fraction : Fraction | uint64_t{1} << 52;
  // Subnormals share the smallest exponent. Below 10^9, k >= 23.
  const int k = 1075 - (Exposant == 0 ? 1 : Exposant);
  const uint64_t Puissance = kPuissancesDeDix[Decimales];
  uint64_t Compte = 0;
  // Past 84 bits of shift the product is below half a unit.
  if (k < 84) {
    const TEntier128 Produit = static_cast<TEntier128>(m) * Puissance;
    Compte = static_cast<uint64_t>(Produit >> k);
    const TEntier128 Reste = Produit - (static_cast<TEntier128>(Compte) << k);
    const TEntier128 Moitie = static_cast<TEntier128>(1) << (k - 1);
    if (Reste > Moitie || (Reste == Moitie && (Compte & 1) != 0)) ++Compte;
  }
  return EcrireCompte(Compte, Decimales, Negatif, Fin);
}

}  // namespace

void AjouterFixe(double Valeur, int Decimales, std::string& Texte) {
  // Room for the widest double in fixed notation and its decimals.
  char Tampon[400];
  char* const Fin = Tampon + sizeof Tampon;
  if (const char* Debut = FixeSurEntiers(Valeur, Decimales, Fin)) {
    Texte.append(Debut, static_cast<size_t>(Fin - Debut));
    return;
  }
  const auto Resultat =
      std::to_chars(Tampon, Tampon + sizeof Tampon, Valeur, std::chars_format::fixed, Decimales);
  Texte.append(Tampon, Resultat.ptr);
}

void FormaterFixe(double Valeur, int Decimales, std::string& Texte) {
  Texte.clear();
  AjouterFixe(Valeur, Decimales, Texte);
}

namespace {

// Code points of the bytes 80 to 9F in Windows-1252; 0 where unassigned.
constexpr char32_t kPlage80[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Writes a character of Windows-1252 (a code point below U+10000) at p in
// UTF-8; gives the end.
char* EcrireUtf8(char* p, char32_t c) {
  if (c < 0x80) {
    *p++ = static_cast<char>(c);
  } else if (c < 0x800) {
    *p++ = static_cast<char>(0xC0 | (c >> 6));
    *p++ = static_cast<char>(0x80 | (c & 0x3F));
  } else {
    *p++ = static_cast<char>(0xE0 | (c >> 12));
    *p++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *p++ = static_cast<char>(0x80 | (c & 0x3F));
  }
  return p;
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

namespace {

constexpr uint64_t kUns = 0x0101010101010101;
constexpr uint64_t kHauts = kUns << 7;

// The high bit of each byte of x that is zero, and of no other: a byte's
// low seven bits plus 7F carry into its own high bit only.
uint64_t OctetsNuls(uint64_t x) {
  const uint64_t Bas = ~kHauts;
  return ~(((x & Bas) + Bas) | x) & kHauts;
}

// The place of the first byte of Texte from Debut on that Marques marks
// (it gives the high bit of each marked byte of eight, and of no other),
// or the text's size. Eight bytes at a time; the last few are read with
// the eight that end the text, those already seen masked off.
template <typename TMarques>
size_t PremiereMarque(std::string_view Texte, size_t Debut, TMarques Marques) {
  size_t i = Debut;
  for (; i + 8 <= Texte.size(); i += 8)
    if (const uint64_t m = Marques(HuitOctets(Texte.data() + i)))
      return i + static_cast<size_t>(std::countr_zero(m)) / 8;
  if (i >= Texte.size()) return Texte.size();
  if (Texte.size() >= 8) {
    const size_t j = Texte.size() - 8;
    const uint64_t m = Marques(HuitOctets(Texte.data() + j)) & (~uint64_t{0} << (8 * (i - j)));
    return m != 0 ? j + static_cast<size_t>(std::countr_zero(m)) / 8 : Texte.size();
  }
  // A text shorter than eight bytes, a byte at a time.
  while (i < Texte.size() && (Marques(static_cast<unsigned char>(Texte[i])) & 0x80) == 0) ++i;
  return i;
}

}  // namespace

size_t LongueurAscii(std::string_view Texte) {
  // A byte from 80 up sets its high bit.
  return PremiereMarque(Texte, 0, [](uint64_t Huit) { return Huit & kHauts; });
}

size_t PremierBlanc(std::string_view Texte, size_t Debut) {
  return PremiereMarque(Texte, Debut, [](uint64_t Huit) {
    return OctetsNuls(Huit ^ (' ' * kUns)) | OctetsNuls(Huit ^ ('\t' * kUns));
  });
}

void AjouterEnUtf8(std::string& Sortie, const std::string& Cp1252) {
  // The ASCII in front is copied whole (a coordinate is ASCII but for its
  // final degree sign). Then room for three bytes a character, written in
  // place, and the text cut to size.
  const size_t Ascii = LongueurAscii(Cp1252);
  if (Ascii + 1 == Cp1252.size() && Cp1252.back() == '\xB0') {
    // An angle: its text, then the sign's two bytes.
    Sortie.append(Cp1252.data(), Ascii).append("\xC2\xB0", 2);
    return;
  }
  Sortie.append(Cp1252, 0, Ascii);
  if (Ascii == Cp1252.size()) return;
  const size_t Debut = Sortie.size();
  Sortie.resize(Debut + 3 * (Cp1252.size() - Ascii));
  char* p = Sortie.data() + Debut;
  for (const char c : std::string_view(Cp1252).substr(Ascii)) {
    const unsigned char b = static_cast<unsigned char>(c);
    if (b < 0x80) {
      *p++ = c;
    } else if (b == 0xB0) {
      // The degree sign ends most angle texts.
      *p++ = '\xC2';
      *p++ = '\xB0';
    } else if (b < 0xA0) {
      const char32_t u = kPlage80[b - 0x80];
      p = EcrireUtf8(p, u != 0 ? u : 0xFFFD);
    } else {
      p = EcrireUtf8(p, b);
    }
  }
  Sortie.resize(static_cast<size_t>(p - Sortie.data()));
}

std::string EnUtf8(const std::string& Cp1252) {
  std::string Sortie;
  Sortie.reserve(Cp1252.size() + Cp1252.size() / 4);
  AjouterEnUtf8(Sortie, Cp1252);
  return Sortie;
}
