// Text helpers: printf-style formatting with "." as decimal separator, and
// the conversions between the library's Windows-1252 bytes and UTF-8.
#pragma once

#include <locale.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// The "C" locale, whatever the process's or the thread's own: its decimal
// separator is ".". For the C library's number conversions.
locale_t LocaleC();

// snprintf in the "C" locale, whatever locale the program linking the
// library has set.
std::string Formater(const char* Format, ...) __attribute__((format(printf, 1, 2)));

// "%.Nf" with N = Decimales, into Texte (its storage reused): the same
// correctly rounded digits as the C library's printf, without its cost,
// which is most of that of a whole conversion.
void FormaterFixe(double Valeur, int Decimales, std::string& Texte);
// The same, appended to Texte.
void AjouterFixe(double Valeur, int Decimales, std::string& Texte);

// Turns a UTF-8 text into Windows-1252 bytes. Meant for literals written as
// they read in the sources; a character that Windows-1252 lacks becomes "?".
std::string EnCp1252(const std::string& Utf8);

// The length of the run of ASCII bytes (below 80) that starts Texte: the
// same bytes in Windows-1252 and in UTF-8.
size_t LongueurAscii(std::string_view Texte);

// The eight bytes at p as one integer, the first in its lowest byte: for
// the scans that look at eight bytes at a time.
inline uint64_t HuitOctets(const char* p) {
  uint64_t x;
  std::memcpy(&x, p, sizeof x);
  if constexpr (std::endian::native == std::endian::big) x = __builtin_bswap64(x);
  return x;
}

// The place of the first blank (space or tab) of Texte from Debut on, or
// its size when there is none.
size_t PremierBlanc(std::string_view Texte, size_t Debut);

// Turns Windows-1252 bytes into UTF-8 (the five unassigned bytes become U+FFFD).
std::string EnUtf8(const std::string& Cp1252);
// The same, appended to Utf8: no text is built on the way.
void AjouterEnUtf8(std::string& Utf8, const std::string& Cp1252);

// Decodes a UTF-8 text strictly; false when it is not valid UTF-8 or holds a
// character that Windows-1252 lacks. Used at the boundaries of the tools that
// speak UTF-8.
bool Utf8VersCp1252(const std::string& Utf8, std::string& Cp1252);
