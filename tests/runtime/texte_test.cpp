#include "runtime/texte.h"

#include <gtest/gtest.h>

namespace {

TEST(Texte, FormaterAvecLePoint) {
  EXPECT_EQ(Formater("%.3f", 700000.0), "700000.000");
  EXPECT_EQ(Formater("%.15g %.15g", 6378137.0, 0.08181919106), "6378137 0.08181919106");
  EXPECT_EQ(Formater("-10%.5d", 42), "-1000042");
  EXPECT_EQ(Formater("%s", std::string(300, 'a').c_str()), std::string(300, 'a'));
}

TEST(Texte, Cp1252) {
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
