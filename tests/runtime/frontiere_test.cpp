// The crossing from UTF-8 to Windows-1252 at the boundary of the programs.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "runtime/frontiere.h"
#include "runtime/texte.h"

namespace {

// ASCII runs and degree signs take a short way; every text must still cross
// exactly as the strict decoder takes it, or be refused where it refuses.
TEST(Frontiere, TextsCrossAsTheStrictDecoderTakesThem) {
  const struct {
    const char* Utf8;
    bool Traduit;
    const char* Cp1252;
  } Cas[] = {
      {"", true, ""},
      {"652469.023", true, "652469.023"},
      {"48.8566\xC2\xB0", true, "48.8566\xB0"},
      {"48\xC2\xB0" "51'23.76''", true, "48\xB0" "51'23.76''"},
      {"\xC2\xB0\xC2\xB0", true, "\xB0\xB0"},
      {"R\xC3\xA9union \xC2\xB0 \xE2\x82\xAC", true, "R\xE9union \xB0 \x80"},
      {"45\xC2\xB0\xC2\xB1", true, "45\xB0\xB1"},
      {"45\xC2", false, ""},
      {"45\xC2\xB0\xC3", false, ""},
      {"\xC2\xB0\xFF", false, ""},
      {"\xC4\x80", false, ""},  // U+0100 is not in Windows-1252
  };
  for (const auto& c : Cas) {
    std::string Sortie = "reste";
    EXPECT_EQ(VersCp1252(c.Utf8, Sortie), c.Traduit) << c.Utf8;
    if (c.Traduit) {
      EXPECT_EQ(Sortie, c.Cp1252) << c.Utf8;
    }
  }
  // Random texts of ASCII, degree signs, other characters and broken ones.
  const char* const Morceaux[] = {"4", ".", " ", "\xC2\xB0", "\xC2", "\xB0", "\xC3\xA9", "\xE2\x82\xAC", "\xFF"};
  std::mt19937 Hasard(20101);
  for (int i = 0; i < 20000; ++i) {
    std::string Texte;
    for (int k = Hasard() % 8; k > 0; --k) Texte += Morceaux[Hasard() % std::size(Morceaux)];
    std::string Attendu, Obtenu;
    const bool Strict = Utf8VersCp1252(Texte, Attendu);
    ASSERT_EQ(VersCp1252(Texte, Obtenu), Strict) << Texte;
    if (Strict) {
      ASSERT_EQ(Obtenu, Attendu) << Texte;
    }
  }
}

}  // namespace
