// Reading back a value as the output escapes it: what a mapped tag is
// compared with.
#include "balisor/xml.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(DecoderXml, EachEscapedValueReadsBackAsTheTextEscaped) {
  struct TCas {
    std::string Brut;
    std::string Echappe;
  };
  // An "&apos;" of the input itself is escaped once more, and comes back.
  const TCas Cas[] = {{"", ""},
                      {"AT&T", "AT&amp;T"},
                      {"l'eau", "l&apos;eau"},
                      {"<b> & 'c'", "&lt;b> &amp; &apos;c&apos;"},
                      {"&apos;", "&amp;apos;"},
                      {"Rep\xC3\xA8re", "Rep\xC3\xA8re"}};
  for (const TCas& c : Cas) {
    std::string Echappe;
    AjouterEchappe(Echappe, c.Brut);
    EXPECT_EQ(Echappe, c.Echappe);
    EXPECT_EQ(DecoderXml(c.Echappe), c.Brut);
    EXPECT_TRUE(EgalDecode(c.Echappe, c.Brut)) << c.Echappe;
    for (const std::string& Autre : {c.Brut + "x", "x" + c.Brut, c.Brut.substr(0, c.Brut.size() / 2)})
      if (Autre != c.Brut) {
        EXPECT_FALSE(EgalDecode(c.Echappe, Autre)) << c.Echappe << " / " << Autre;
      }
  }
  EXPECT_FALSE(EgalDecode("&amp;", "&amp;"));
  EXPECT_FALSE(EgalDecode("a&lt;", "a&"));
}

}  // namespace
