#include "geoconv/conversion.h"

#include <gtest/gtest.h>

#include <string>

#include "geodesie/definitions.h"
#include "geodesie/donnee.h"

namespace {

// The projection reader finds its datum in the global registry.
class LineConversion : public ::testing::Test {
protected:
  void SetUp() override {
    Donnees = std::make_unique<TDonnees>();
    EnregistrerDefinitionsExport(*Donnees);
  }
  void TearDown() override { Donnees.reset(); }

  struct TResultat {
    bool Succes;
    std::string Sortie;
    std::string Erreurs;
  };

  static TResultat Traiter(const std::string& Source, const std::string& Destination,
                           const std::string& Ligne, TFormatAngle Format = faDegres,
                           int64_t Numero = 7) {
    TConvertisseurLignes c(*Donnees, Source, Destination, 0, Format);
    TResultat r;
    r.Succes = c.TraiterLigne(Ligne, Numero, r.Sortie, r.Erreurs);
    return r;
  }
};

TEST_F(LineConversion, LinesConvertedWithColumnsCopied) {
  const struct {
    const char* Source;
    const char* Destination;
    const char* Ligne;
    const char* Sortie;
  } Cas[] = {
      // Degree signs typed in UTF-8 in, UTF-8 out.
      {"WGS84", "WGS84", "45° 2°", "45.00000000° 2.00000000°\n"},
      {"WGS84", "WGS84", " \t45°\t2°  repère 12\t#a", "45.00000000° 2.00000000°  repère 12\t#a\n"},
      // A Windows line end is kept.
      {"WGS84", "WGS84", "45° 2° x\r", "45.00000000° 2.00000000° x\r\n"},
      {"LT 93", "WGS84", "700000 6600000", "46.50000000° 3.00000000°\n"},
      {"WGS84", "LT 93", "46.5° 3° a", "700000.000 6600000.000 a\n"},
  };
  for (const auto& c : Cas) {
    const TResultat r = Traiter(c.Source, c.Destination, c.Ligne);
    EXPECT_TRUE(r.Succes) << c.Ligne;
    EXPECT_EQ(r.Sortie, c.Sortie);
    EXPECT_EQ(r.Erreurs, "");
  }
}

// On one datum without a grid the point goes straight from the source to the
// destination; angles beyond a pole or the antimeridian still come back as
// the geocentric coordinates give them.
TEST_F(LineConversion, AnglesOutsideTheirRangeComeBackNormalisedOnOneDatum) {
  const struct {
    const char* Ligne;
    int32_t Zone;
    const char* Sortie;
  } Cas[] = {
      {"45° 200°", 0, "45.00000000° -160.00000000°\n"},
      {"100° 200°", 0, "80.00000000° 20.00000000°\n"},
      {"-45° -181°", 0, "-45.00000000° 179.00000000°\n"},
      // Counted from Paris, past the antimeridian once the meridian is added.
      {"48.8° 179°", 1, "48.80000000° -178.66277083°\n"},
      {"48.8° 0°", 1, "48.80000000° 2.33722917°\n"},
  };
  for (const auto& c : Cas) {
    TConvertisseurLignes Convertisseur(*Donnees, "WGS84", "WGS84", c.Zone, faDegres);
    std::string Sortie, Erreurs;
    EXPECT_TRUE(Convertisseur.TraiterLigne(c.Ligne, 2, Sortie, Erreurs)) << c.Ligne;
    EXPECT_EQ(Sortie, c.Sortie);
  }
}

TEST_F(LineConversion, AByteOrderMarkOnlyAtTheStartOfTheInput) {
  const std::string Ligne = "\xEF\xBB\xBF" "700000 6600000";
  EXPECT_EQ(Traiter("LT 93", "WGS84", Ligne, faDegres, 1).Sortie, "46.50000000° 3.00000000°\n");
  EXPECT_FALSE(Traiter("LT 93", "WGS84", Ligne, faDegres, 2).Succes);
}

TEST_F(LineConversion, EmptyLinesAndCommentsAreCopied) {
  for (const std::string Ligne : {"", "  \t", "# LT 93 vers WGS84", "#", "\r"}) {
    const TResultat r = Traiter("LT 93", "WGS84", Ligne);
    EXPECT_TRUE(r.Succes);
    EXPECT_EQ(r.Sortie, Ligne + "\n");
    EXPECT_EQ(r.Erreurs, "");
  }
}

TEST_F(LineConversion, TheZoneIsWrittenAfterTheCoordinates) {
  const TResultat r = Traiter("WGS84", "UTM", "16.25° -61.5° Basse-Terre");
  EXPECT_TRUE(r.Succes);
  EXPECT_NE(r.Sortie.find(" 20 Basse-Terre\n"), std::string::npos) << r.Sortie;
  // Southern zones are negative.
  const std::string Sud = Traiter("WGS84", "UTM", "-16.25° -61.5°").Sortie;
  EXPECT_EQ(Sud.substr(Sud.rfind(' ')), " -20\n");
}

TEST_F(LineConversion, FormatsOfTheAnglesWritten) {
  const struct {
    TFormatAngle Format;
    const char* Sortie;
  } Cas[] = {
      {faDegres, "46.50000000° 3.00000000°\n"},
      {faDMS, "46°30' 3°\n"},
      {faGrades, "51.66666667g 3.33333333g\n"},
      {faDM, "46°30' 3°\n"},
  };
  for (const auto& c : Cas)
    EXPECT_EQ(Traiter("LT 93", "WGS84", "700000 6600000", c.Format).Sortie, c.Sortie);
}

TEST_F(LineConversion, AFailedLineGivesStarsAndAMessage) {
  const std::string Texte =
      "texte qui n'est pas de l'UTF-8 valide ou caractère absent de Windows-1252";
  const struct {
    const char* Source;
    const char* Ligne;
    const char* Sortie;
    std::string Message;
  } Cas[] = {
      // A bare number is decimal degrees; a decimal comma is no number.
      {"WGS84", "45,5 2° reste", "* * reste\n",
       "Latitude de départ incorrecte, exemple 2°24'17.036''"},
      {"WGS84", "45°", "* *\n", "Longitude de départ incorrecte, exemple 2°24'17.036''"},
      {"LT 93", "700000,5 6600000\r", "* *\r\n", "Easting de départ incorrecte, exemple 231500"},
      {"LT 93", "700000 6600000x", "* *\n", "Northing de départ incorrecte, exemple 231500"},
      // A lone Windows-1252 degree byte is not UTF-8; omega has no Windows-1252 byte.
      {"WGS84", "45\xB0 2°", "* *\n", Texte},
      {"WGS84", "45° 2Ω", "* *\n", Texte},
  };
  for (const auto& c : Cas) {
    const TResultat r = Traiter(c.Source, "WGS84", c.Ligne);
    EXPECT_FALSE(r.Succes) << c.Ligne;
    EXPECT_EQ(r.Sortie, c.Sortie);
    EXPECT_EQ(r.Erreurs, "ligne 7: " + c.Message + "\n");
  }
}

}  // namespace
