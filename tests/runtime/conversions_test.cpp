#include "runtime/conversions.h"

#include <gtest/gtest.h>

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

TEST(Conversions, RefusesRealsWithTheMessage) {
  for (const char* Texte : {"", "inf", "-inf", "nan", "NaN", "infinity", "0x1p3", "1,5", ".",
                            "1e", "1e+", "e5", "1.2.3", "1e999", "12a", "- 1"}) {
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
