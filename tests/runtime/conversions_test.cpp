#include "runtime/conversions.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <clocale>
#include <random>
#include <string>

#include "runtime/erreurs.h"
#include "runtime/texte.h"
#include "tests/commun/locale_virgule.h"

namespace {

TEST(Conversions, AcceptsIntegers) {
  const struct {
    const char* Texte;
    int32_t Valeur;
  } Cas[] = {{"0", 0}, {"42", 42}, {"-17", -17}, {"+5", 5}, {"  12", 12},
             {"2147483647", 2147483647}, {"-2147483648", INT32_MIN}, {"007", 7}};
  for (const auto& c : Cas) EXPECT_EQ(TexteVersEntier(c.Texte), c.Valeur) << c.Texte;
}

TEST(Conversions, RefusesIntegersWithTheMessage) {
  for (const char* Texte : {"", " ", "2.5", "12 ", "0x1F", "$1F", "1e3", "--1", "+-1", "-",
                            "2147483648", "-2147483649", "abc", "1,0"}) {
    try {
      TexteVersEntier(Texte);
      ADD_FAILURE() << Texte;
    } catch (const EConvertError& e) {
      EXPECT_EQ(std::string(e.what()),
                std::string("'") + Texte + "' n'est pas une valeur enti\xE8re correcte");
    }
  }
}

TEST(Conversions, AcceptsReals) {
  const struct {
    const char* Texte;
    double Valeur;
  } Cas[] = {{"0", 0},        {"6378249.2", 6378249.2}, {"-168", -168},  {"+1.5", 1.5},
             {".5", 0.5},     {"5.", 5.0},              {"1e3", 1000},   {"2.5E-2", 0.025},
             {" 3.25 ", 3.25}, {"0.0824832568", 0.0824832568}, {"1e-400", 0}};
  for (const auto& c : Cas) EXPECT_EQ(TexteVersReel(c.Texte), c.Valeur) << c.Texte;
}

// Short texts are read on integers: the double must be the one of the full
// conversion, bit for bit, on both sides of the short case's bounds.
TEST(Conversions, ShortRealsReadAsTheFullConversionReadsThem) {
  std::mt19937_64 Hasard(20101);
  const auto Chiffres = [&](int n) {
    std::string t;
    for (int i = 0; i < n; ++i) t += static_cast<char>('0' + Hasard() % 10);
    return t;
  };
  int Ecarts = 0;
  for (int i = 0; i < 400000; ++i) {
    std::string Texte(i % 3 == 0 ? "-" : "");
    Texte += Chiffres(1 + Hasard() % 10);
    if (i % 4 != 0) Texte.append(".").append(Chiffres(Hasard() % 12));
    if (i % 5 == 0) Texte.append("e").append(std::to_string(static_cast<int>(Hasard() % 60) - 30));
    double Attendu = 0;
    std::from_chars(Texte.data(), Texte.data() + Texte.size(), Attendu);
    const double Lu = TexteVersReel(Texte);
    if (std::bit_cast<uint64_t>(Lu) != std::bit_cast<uint64_t>(Attendu) && ++Ecarts <= 10)
      ADD_FAILURE() << Texte;
  }
  EXPECT_EQ(Ecarts, 0);
  EXPECT_TRUE(std::signbit(TexteVersReel("-0.000")));
  EXPECT_EQ(TexteVersReel("9007199254740993"), 9007199254740992.0);
  EXPECT_EQ(TexteVersReel("123456789012345.67"), 123456789012345.67);
  EXPECT_EQ(TexteVersReel("1e22"), 1e22);
  EXPECT_EQ(TexteVersReel("1e23"), 1e23);
  EXPECT_EQ(TexteVersReel("4.9406564584124654e-324"), 4.9406564584124654e-324);
}

// The short case reads its digits eight at a time: runs of every length
// around the groups' ends, with leading zeros that take it past its bounds
// of 15 significant and 19 written digits and 32 bytes, read as the full
// conversion reads them; a byte just outside the digits' range ('/' and
// ':', a byte from B0 to FF whose carry must not spill) ends a run wherever
// it falls, and the text is refused.
TEST(Conversions, DigitRunsOfEveryLengthReadAsTheFullConversion) {
  std::mt19937_64 Hasard(7);
  for (int Zeros = 0; Zeros < 24; Zeros += 3)
    for (int Entiers = 0; Entiers <= 18; ++Entiers)
      for (int Decimales = 0; Decimales <= 18; ++Decimales) {
        if (Zeros + Entiers + Decimales == 0) continue;
        std::string Texte(static_cast<size_t>(Zeros), '0');
        for (int i = 0; i < Entiers; ++i) Texte += static_cast<char>('1' + Hasard() % 9);
        if (Decimales > 0) Texte += '.';
        for (int i = 0; i < Decimales; ++i) Texte += static_cast<char>('0' + Hasard() % 10);
        double Attendu = 0;
        std::from_chars(Texte.data(), Texte.data() + Texte.size(), Attendu);
        ASSERT_EQ(std::bit_cast<uint64_t>(TexteVersReel(Texte)), std::bit_cast<uint64_t>(Attendu))
            << Texte;
        for (const char Intrus : {'/', ':', '\xB0', '\xFA', '\xFF'}) {
          std::string Faux = Texte;
          Faux.insert(Hasard() % (Faux.size() + 1), 1, Intrus);
          double Lu;
          EXPECT_FALSE(EssayerTexteVersReel(Faux, Lu)) << Faux;
        }
      }
}

TEST(Conversions, RefusesRealsWithTheMessage) {
  for (const char* Texte : {"", "inf", "-inf", "nan", "NaN", "infinity", "0x1p3", "1,5", ".",
                            "1e", "1e+", "e5", "1.2.3", "1e999", "12a", "- 1", "+", "-.",
                            "1..2", "--1", "+-1", "1e+-5", "1e5x", "1.5e", "1e1.5", "1 2"}) {
    try {
      TexteVersReel(Texte);
      ADD_FAILURE() << Texte;
    } catch (const EConvertError& e) {
      EXPECT_EQ(std::string(e.what()),
                std::string("'") + Texte + "' n'est pas une valeur en virgule flottante correcte");
    }
  }
}

TEST(Conversions, UsesThePointWhateverTheLocale) {
  if (!LocaleVirgule()) GTEST_SKIP() << "no decimal-comma locale (package locales)";
  const TEnLocale Virgule(LocaleVirgule());
  EXPECT_EQ(TexteVersReel("1.5"), 1.5);
  EXPECT_EQ(TexteVersReel("1e-320"), 1e-320);   // the underflow path
  EXPECT_THROW(TexteVersReel("1,5"), EConvertError);
}

}  // namespace
