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
