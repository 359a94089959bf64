#include "geoconv/conversion.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "geoconv/notation.h"
#include "geodesie/definitions.h"
#include "geodesie/donnee.h"
#include "runtime/erreurs.h"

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

// A geographic point lies within the poles and the antimeridian, its
// longitude counted from Greenwich, or from Paris in zone 1: beyond them the
// line fails, on every way a point can take (one datum, another datum
// through the pivot, an imposed destination zone); the limits themselves
// are points.
TEST_F(LineConversion, GeographicInputBeyondThePolesOrTheAntimeridianFails) {
  const std::string Latitude = "Latitude de départ hors limites (de -90° à 90°)";
  const std::string Longitude = "Longitude de départ hors limites (de -180° à 180°)";
  const std::string Paris =
      "Longitude de départ hors limites (de -182.33722916° à 177.66277083° depuis Paris)";
  const struct {
    const char* Destination;
    int32_t Zone;
    std::optional<int32_t> ZoneDestination;
    const char* Ligne;
    std::string Sortie;  // or the message, when the line fails
    bool Succes;
  } Cas[] = {
      {"WGS84", 0, {}, "90 180", "90.00000000° 180.00000000°\n", true},
      {"WGS84", 0, {}, "-90° -180°", "-90.00000000° -180.00000000°\n", true},
      {"WGS84", 0, {}, "100g -200g", "90.00000000° -180.00000000°\n", true},
      {"WGS84", 0, {}, "90.000000001 0", Latitude, false},
      {"WGS84", 0, {}, "-91° 0", Latitude, false},
      {"WGS84", 0, {}, "45 180.000000001", Longitude, false},
      {"WGS84", 0, {}, "45 -200", Longitude, false},
      {"WGS84", 0, {}, "45°0'0'' 180°0'0.001''", Longitude, false},
      {"LT 93", 0, {}, "91 0", Latitude, false},
      {"LT 93", 0, {}, "46.5 200", Longitude, false},
      {"LT 2", 0, {}, "46.5 -180.5", Longitude, false},
      {"UTM", 0, 31, "-90.5 3", Latitude, false},
      {"UTM", 0, 31, "46.5 181", Longitude, false},
      // From Paris: the meridian is added first.
      {"WGS84", 1, {}, "48.8 177.66277083", "48.80000000° 180.00000000°\n", true},
      {"WGS84", 1, {}, "48.8 -182.33722916", "48.80000000° -179.99999999°\n", true},
      {"WGS84", 1, {}, "48.8 179", Paris, false},
      {"WGS84", 1, {}, "48.8 -182.3372292", Paris, false},
      {"LT 93", 1, {}, "48.8 178", Paris, false},
  };
  for (const auto& c : Cas) {
    SCOPED_TRACE(std::string(c.Ligne) + " -> " + c.Destination);
    TConvertisseurLignes Convertisseur(*Donnees, "WGS84", c.Destination, c.Zone, faDegres,
                                       c.ZoneDestination);
    std::string Sortie, Erreurs;
    EXPECT_EQ(Convertisseur.TraiterLigne(std::string(c.Ligne) + " a", 2, Sortie, Erreurs), c.Succes);
    EXPECT_EQ(Sortie, c.Succes ? c.Sortie.substr(0, c.Sortie.size() - 1) + " a\n" : "* * a\n");
    EXPECT_EQ(Erreurs, c.Succes ? "" : "ligne 2: " + c.Sortie + "\n");
  }
}

// A projected point whose inverse lies beyond the antimeridian still
// converts: only typed angles are checked.
TEST_F(LineConversion, AProjectedPointIsNotCheckedForItsAngles) {
  const TResultat r = Traiter("LT 93", "WGS84", "-30000000 6600000");
  EXPECT_TRUE(r.Succes) << r.Erreurs;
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

// An angle that cannot be written (what no conversion gives, and the
// second of a line would leave the first behind) raises its error and
// appends nothing, in every notation.
TEST_F(LineConversion, AValueThatCannotBeWrittenAppendsNothing) {
  const TSysteme& Wgs84 = Donnees->Systeme("WGS84");
  for (const TFormatAngle Format : {faDegres, faDMS, faGrades, faDM}) {
    for (const bool Nombre : {false, true}) {
      TNotation Notation(Format);
      Notation.Nombre = Nombre;
      std::string Sortie = "avant ";
      EXPECT_THROW(AjouterValeur(Wgs84, Notation, std::numeric_limits<double>::quiet_NaN(), Sortie),
                   Exception);
      EXPECT_THROW(AjouterValeur(Wgs84, Notation, 1e307, Sortie), Exception);
      EXPECT_EQ(Sortie, "avant ") << Format;
    }
  }
}

}  // namespace
