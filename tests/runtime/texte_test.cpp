#include "runtime/texte.h"

#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>
#include <cstdio>
#include <string>

#include "tests/commun/locale_virgule.h"

namespace {

TEST(Texte, FormatsWithThePoint) {
  EXPECT_EQ(Formater("%.3f", 700000.0), "700000.000");
  EXPECT_EQ(Formater("%.15g %.15g", 6378137.0, 0.08181919106), "6378137 0.08181919106");
  EXPECT_EQ(Formater("-10%.5d", 42), "-1000042");
  EXPECT_EQ(Formater("%s", std::string(300, 'a').c_str()), std::string(300, 'a'));
}

TEST(Texte, FormatsWithThePointWhateverTheLocale) {
  if (!LocaleVirgule()) GTEST_SKIP() << "no decimal-comma locale (package locales)";
  const TEnLocale Virgule(LocaleVirgule());
  ASSERT_EQ(std::string(::localeconv()->decimal_point), ",");
  EXPECT_EQ(Formater("%.3f", 700000.5), "700000.500");
  EXPECT_EQ(Formater("%.15g %.15g", 6378137.0, 0.08181919106), "6378137 0.08181919106");
}

TEST(Texte, TurnsUtf8IntoCp1252) {
  EXPECT_EQ(EnCp1252("Lambert Conique Sécant"), "Lambert Conique S\xE9" "cant");
  EXPECT_EQ(EnCp1252("2°20'14.025''"), "2\xB0" "20'14.025''");
  EXPECT_EQ(EnCp1252("€"), "\x80");
  EXPECT_EQ(EnUtf8("Termin\xE9"), "Terminé");
  EXPECT_EQ(EnUtf8("\x80\x81"), "€\xEF\xBF\xBD");
  std::string Suite = "45.5° ";
  AjouterEnUtf8(Suite, "2\xB0\x80");
  EXPECT_EQ(Suite, "45.5° 2°€");
  std::string Sortie;
  EXPECT_TRUE(Utf8VersCp1252("46°30'", Sortie));
  EXPECT_EQ(Sortie, "46\xB0" "30'");
  EXPECT_FALSE(Utf8VersCp1252("\xB0", Sortie));       // a bare Windows-1252 byte
  EXPECT_FALSE(Utf8VersCp1252("\xC3", Sortie));       // cut short
  EXPECT_FALSE(Utf8VersCp1252("\xC0\xAF", Sortie));   // overlong form
  EXPECT_FALSE(Utf8VersCp1252("日", Sortie));          // not in the code page
}

}  // namespace

// ASCII is found eight bytes at a time: a byte from 80 up at every place
// of texts around those groups' ends, and the texts written in UTF-8 as
// byte by byte.
TEST(Texte, AsciiRunsEndAtTheFirstByteFrom80) {
  for (size_t Longueur = 0; Longueur <= 20; ++Longueur) {
    const std::string Ascii(Longueur, '7');
    EXPECT_EQ(LongueurAscii(Ascii), Longueur);
    for (size_t Place = 0; Place < Longueur; ++Place)
      for (const char Octet : {'\x80', '\xB0', '\xFF'}) {
        std::string Texte = Ascii;
        Texte[Place] = Octet;
        EXPECT_EQ(LongueurAscii(Texte), Place) << Longueur;
        std::string Attendu = Ascii.substr(0, Place) + EnUtf8(std::string(1, Octet)) +
                              Ascii.substr(Place + 1);
        std::string Sortie = "x";
        AjouterEnUtf8(Sortie, Texte);
        EXPECT_EQ(Sortie, "x" + Attendu) << Longueur << " " << Place;
      }
  }
}

TEST(Texte, FixedFormattingAsPrintf) {
  // Exact binary ties round to even, as printf does; large and negative
  // values, and the zero decimals case.
  const struct {
    double Valeur;
    int Decimales;
  } Cas[] = {{0.0625, 3}, {0.1875, 3},    {-2.5, 0},          {3.5, 0},     {45.12345678, 8},
             {-0.0, 3},   {1e21, 3},      {123456.7895, 3},   {-61.55, 8},  {6378137.0, 3}};
  for (const auto& C : Cas) {
    char Attendu[400];
    std::snprintf(Attendu, sizeof Attendu, "%.*f", C.Decimales, C.Valeur);
    std::string Texte = "ancien";
    FormaterFixe(C.Valeur, C.Decimales, Texte);
    EXPECT_EQ(Texte, Attendu) << C.Valeur;
  }
}

// The digits of the coordinates are computed on integers: they must be
// printf's to the last one, on every kind of double below 10^9 and beyond.
TEST(Texte, FixedDecimalsAreThoseOfPrintfOnRandomAndHalfwayValues) {
  std::mt19937_64 Hasard(20101);
  std::vector<double> Valeurs;
  for (int i = 0; i < 200000; ++i) {
    // Any bit pattern (mostly beyond the integer case, and slow to print),
    // then magnitudes of degrees and metres.
    if (i % 8 == 0) Valeurs.push_back(std::bit_cast<double>(Hasard()));
    Valeurs.push_back(std::ldexp(static_cast<double>(Hasard() >> 11), -static_cast<int>(Hasard() % 90)));
    Valeurs.push_back((static_cast<double>(Hasard() >> 11) / 9007199254740992.0 - 0.5) * 2e7);
  }
  // Exact ties at 8 and 3 decimals (odd multiples of 2^-9 and 2^-4), the
  // last digit odd and even; values on both sides of half a unit; the
  // bounds of the integer case; zeros, subnormals, infinities, NaN.
  for (int64_t n = 1; n < 20000; n += 2) {
    Valeurs.push_back(n / 512.0 + 1000 * n);
    Valeurs.push_back(-n / 16.0);
  }
  for (const double v : {5e-9, 4.9999999999999996e-9, 5.0000000000000001e-9, 5e-4, 4.9999e-4,
                         999999999.99999999, 999999999.9999999, 1e9, -1e9, 0.0, -0.0, 4.9e-324,
                         -2.2250738585072014e-308, 1e-300, std::numeric_limits<double>::infinity(),
                         -std::numeric_limits<double>::infinity(),
                         std::numeric_limits<double>::quiet_NaN()})
    Valeurs.push_back(v);
  std::string Texte;
  char Attendu[400];
  int Ecarts = 0;
  for (const double v : Valeurs) {
    // Each width of the integer case is written by code of its own.
    for (int d = 0; d <= 9; ++d) {
      std::snprintf(Attendu, sizeof Attendu, "%.*f", d, v);
      FormaterFixe(v, d, Texte);
      if (Texte != Attendu && ++Ecarts <= 10) ADD_FAILURE() << Attendu << " written " << Texte;
    }
  }
  EXPECT_EQ(Ecarts, 0);
}
