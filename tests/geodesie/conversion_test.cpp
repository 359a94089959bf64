// The prepared conversion: the same results as the registry's pipeline, the
// zones imposed in and out, the Paris meridian and the same-datum shortcut.
#include "geodesie/conversion.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <numbers>
#include <optional>
#include <string>

#include "geodesie/definitions.h"
#include "geodesie/donnee.h"
#include "geodesie/multiple.h"
#include "geodesie/projection.h"
#include "runtime/erreurs.h"
#include "runtime/texte.h"

namespace {

double Radians(double Degres) { return Degres * (std::numbers::pi / 180); }

TOptionsConversion Options(int32_t ZoneSource, std::optional<int32_t> ZoneDestination = {},
                           bool Raccourci = false) {
  TOptionsConversion o;
  o.ZoneSource = ZoneSource;
  o.ZoneDestination = ZoneDestination;
  o.RaccourciMemeDatum = Raccourci;
  return o;
}

// The projection reader finds its datum in the global registry.
class PreparedConversion : public ::testing::Test {
protected:
  void SetUp() override {
    Donnees = std::make_unique<TDonnees>();
    EnregistrerDefinitionsExport(*Donnees);
    // Two projections on a datum of its own with the grid extract near
    // Paris, and one more on Lambert-93's datum.
    Donnees->AjouterDefinition(EnCp1252(
        std::string("Datum=\"NTFG\" \"NTF avec grille\" \"Clarke80\" -168 -60 320 ") + GRILLE_PARIS));
    Donnees->AjouterDefinition(EnCp1252(
        "Projection \"Lambert Conique Tangent\"=\"LT 2G\" \"Lambert II\" \"NTFG\" 0.99987742 "
        "600000 200000 2°20'14.025'' 52g"));
    Donnees->AjouterDefinition(EnCp1252(
        "Projection \"Lambert Conique Tangent\"=\"LT 1G\" \"Lambert I\" \"NTFG\" 0.99987734 "
        "600000 200000 2°20'14.025'' 55g"));
    Donnees->AjouterDefinition(EnCp1252(
        "Projection \"Lambert Conique Sécant\"=\"CC49\" \"CC49\" \"WGS84\" 1700000 8200000 3° "
        "49° 48°15' 49°45'"));
    ASSERT_TRUE(Donnees->Systeme("LT 1G").Connu() && Donnees->Systeme("CC49").Connu());
  }
  void TearDown() override { Donnees.reset(); }

  struct TTextes {
    bool Converti = false;
    std::string Texte1, Texte2;
    int32_t Zone = -99;
  };

  static TTextes Registre(const std::string& Source, const std::string& Destination,
                          const std::string& Texte1, const std::string& Texte2,
                          int32_t ZoneSource, int32_t ZoneDestination = 0) {
    TTextes r;
    r.Zone = ZoneDestination;
    r.Converti = Donnees->Convertir(Source, Destination, Texte1, Texte2, ZoneSource, r.Zone,
                                    r.Texte1, r.Texte2, faDegres);
    return r;
  }

  static TTextes Preparee(const std::string& Source, const std::string& Destination,
                          const std::string& Texte1, const std::string& Texte2,
                          const TOptionsConversion& Options, TFormatAngle Format = faDegres) {
    TConversion Conversion(*Donnees, Source, Destination, Options);
    TTextes r;
    r.Converti = Conversion.ConvertirTextes(Texte1, Texte2, Format, r.Texte1, r.Texte2, r.Zone);
    return r;
  }
};

void AttendreEgaux(const auto& a, const auto& b, const std::string& Cas) {
  EXPECT_EQ(a.Converti, b.Converti) << Cas;
  EXPECT_EQ(a.Texte1, b.Texte1) << Cas;
  EXPECT_EQ(a.Texte2, b.Texte2) << Cas;
  EXPECT_EQ(a.Zone, b.Zone) << Cas;
}

// Without the shortcut every point takes the registry's way, to the last
// bit; with it, only where the datum has a grid or differs.
TEST_F(PreparedConversion, GivesTheRegistrysTextsToTheLastDigit) {
  const struct {
    const char* Source;
    const char* Destination;
    const char* Texte1;
    const char* Texte2;
    int32_t ZoneSource;
    bool Raccourci;   // the shortcut may be asked for: it is not taken
  } Cas[] = {
      {"LT 93", "WGS84", "652469.0227", "6862035.2594", 0, false},
      {"WGS84", "LT 93", "48.8566\xB0", "2.3522\xB0", 0, false},
      {"WGS84", "UTM", "16.265\xB0", "-61.551\xB0", 0, false},
      {"UTM", "WGS84", "654838.814", "1798797.021", 20, false},
      {"UTM", "LT 93", "654838.814", "1798797.021", -20, false},
      {"LT 2", "LT 93", "601099.218", "2428688.180", 0, true},
      {"LT 2G", "LT 1G", "601099.218", "2428688.180", 0, true},   // one datum, with its grid
      {"LT 2G", "NTFG", "601099.218", "2428688.180", 0, true},
      {"NTFG", "LT 2G", "48.85\xB0", "2.35\xB0", 0, true},
      {"Guadeloupe SA", "WGS84", "654838.814", "1798797.021", 0, true},
      {"WGS84", "WGS84", "48.8\xB0", "0\xB0", 1, false},   // from Paris
      {"WGS84", "NTF", "48.8\xB0", "2.33\xB0", 0, true},
  };
  for (const auto& c : Cas) {
    const TTextes Attendu = Registre(c.Source, c.Destination, c.Texte1, c.Texte2, c.ZoneSource);
    ASSERT_TRUE(Attendu.Converti) << c.Source << " " << c.Destination;
    AttendreEgaux(Preparee(c.Source, c.Destination, c.Texte1, c.Texte2,
                           Options(c.ZoneSource, {}, c.Raccourci)),
                  Attendu,
                  std::string(c.Source) + " -> " + c.Destination);
  }
}

TEST_F(PreparedConversion, ImposedZonesInAndOut) {
  // A point of zone 31 written in zone 30 (README and cs2cs +zone=30).
  const TTextes Dans30 = Preparee("WGS84", "UTM", "46.5\xB0", "3\xB0", Options(0, 30));
  EXPECT_TRUE(Dans30.Converti);
  EXPECT_EQ(Dans30.Texte1, "960347.119");
  EXPECT_EQ(Dans30.Texte2, "5167118.925");
  EXPECT_EQ(Dans30.Zone, 30);
  // Chosen, the zone is the point's own.
  EXPECT_EQ(Preparee("WGS84", "UTM", "46.5\xB0", "3\xB0", {}).Zone, 31);
  // And back from zone 30, named as the source's zone.
  const TTextes Retour =
      Preparee("UTM", "WGS84", "960347.119", "5167118.925", Options(30));
  EXPECT_EQ(Retour.Texte1, "46.50000000\xB0");
  EXPECT_EQ(Retour.Texte2, "3.00000000\xB0");
  // A geographic destination in zone 1 counts from Paris; other systems
  // ignore the zone.
  const TTextes Paris = Preparee("WGS84", "WGS84", "48.8\xB0", "2.33722917\xB0",
                                 Options(0, 1));
  EXPECT_EQ(Paris.Texte2, "0.00000000\xB0");
  EXPECT_EQ(Paris.Zone, 1);
  EXPECT_EQ(Preparee("WGS84", "LT 93", "46.5\xB0", "3\xB0", Options(0, 1)).Texte1,
            "700000.000");
}

TEST_F(PreparedConversion, TheParisMeridianIsForGeographicSystemsInZoneOne) {
  const TSysteme Wgs84 = Donnees->Systeme("WGS84");
  const TSysteme Utm = Donnees->Systeme("UTM");
  const TSysteme Lambert93 = Donnees->Systeme("LT 93");
  EXPECT_TRUE(MeridienDeParis(Wgs84, 1));
  EXPECT_FALSE(MeridienDeParis(Wgs84, 0));
  EXPECT_FALSE(MeridienDeParis(Wgs84, -1));
  EXPECT_FALSE(MeridienDeParis(Utm, 1));
  EXPECT_FALSE(MeridienDeParis(Lambert93, 1));
}

// On one datum without a grid the shortcut gives what the two projections
// give one after the other; a point beyond the antimeridian still comes
// back in range, as the geocentric way brings it.
TEST_F(PreparedConversion, TheShortcutGoesStraightOnOneDatum) {
  TConversion Conversion(*Donnees, "LT 93", "CC49", Options(0, {}, true));
  double X, Y;
  int32_t Zone = -1;
  ASSERT_TRUE(Conversion.Convertir(652469.0227, 6862035.2594, X, Y, Zone));
  EXPECT_EQ(Zone, 0);
  TProjection& Lambert93 = *Donnees->Systeme("LT 93").Projection;
  TProjection& Cc49 = *Donnees->Systeme("CC49").Projection;
  double Phi, Lambda, XAttendu, YAttendu;
  Lambert93.Inverse(652469.0227, 6862035.2594, Phi, Lambda);
  Cc49.Directe(Phi, Lambda, XAttendu, YAttendu);
  EXPECT_EQ(X, XAttendu);
  EXPECT_EQ(Y, YAttendu);

  const TTextes Loin = Preparee("WGS84", "WGS84", "45\xB0", "200\xB0", Options(0, {}, true));
  EXPECT_EQ(Loin.Texte1, "45.00000000\xB0");
  EXPECT_EQ(Loin.Texte2, "-160.00000000\xB0");
}

// Asked to, a geographic source refuses a point beyond the poles or the
// antimeridian instead of bringing it back; from Paris the bounds move with
// the meridian. The imposed zone's projection is made before the texts are
// read.
TEST_F(PreparedConversion, GeographicLimitsWhenAskedFor) {
  const struct {
    const char* Texte1;
    const char* Texte2;
    int32_t Zone;
    const char* Message;   // UTF-8; empty: converted
  } Cas[] = {
      {"90.5\xB0", "0\xB0", 0, "Latitude de départ hors limites (de -90° à 90°)"},
      {"45\xB0", "180.5\xB0", 0, "Longitude de départ hors limites (de -180° à 180°)"},
      {"45\xB0", "-180\xB0", 0, ""},
      {"45\xB0", "178\xB0", 1,
       "Longitude de départ hors limites (de -182.33722916° à 177.66277083° depuis Paris)"},
      {"45\xB0", "-182\xB0", 1, ""},
  };
  for (const auto& c : Cas) {
    TOptionsConversion o = Options(c.Zone);
    o.LimitesGeographiques = true;
    TConversion Conversion(*Donnees, "WGS84", "LT 93", o);
    std::string Sortie1, Sortie2;
    int32_t Zone;
    try {
      EXPECT_TRUE(Conversion.ConvertirTextes(c.Texte1, c.Texte2, faDegres, Sortie1, Sortie2, Zone));
      EXPECT_STREQ(c.Message, "") << c.Texte2;
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), EnCp1252(c.Message)) << c.Texte2;
    }
  }
  TOptionsConversion o;
  o.LimitesGeographiques = true;
  o.ZoneDestination = 1 << 21;   // more zones than a projection makes
  TConversion VersZone(*Donnees, "WGS84", "UTM", o);
  std::string Sortie1, Sortie2;
  int32_t Zone;
  try {
    VersZone.ConvertirTextes("x", "y", faDegres, Sortie1, Sortie2, Zone);
    FAIL() << "the zone is made first";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), EnCp1252("Mémoire insuffisante"));
  }
}

TEST_F(PreparedConversion, DoublesInRadiansAndMetres) {
  TConversion VersWgs84(*Donnees, "LT 93", "WGS84");
  double Phi, Lambda;
  int32_t Zone;
  ASSERT_TRUE(VersWgs84.Convertir(700000, 6600000, Phi, Lambda, Zone));
  EXPECT_NEAR(Phi, Radians(46.5), 1e-12);
  EXPECT_NEAR(Lambda, Radians(3), 1e-12);
  TConversion VersUtm(*Donnees, "WGS84", "UTM");
  double X, Y;
  ASSERT_TRUE(VersUtm.Convertir(Radians(-21), Radians(55.5), X, Y, Zone));
  EXPECT_EQ(Zone, -40);
  EXPECT_NEAR(X, 344093.454, 1e-3);
  EXPECT_NEAR(Y, 7677120.884, 1e-3);
}

TEST_F(PreparedConversion, UnknownSystemsConvertNothingButBadTextsAreReportedFirst) {
  TConversion Conversion(*Donnees, "LT 93", "inconnu");
  EXPECT_FALSE(Conversion.Connue());
  double Sortie1 = 7, Sortie2 = 8;
  int32_t Zone = 9;
  EXPECT_FALSE(Conversion.Convertir(700000, 6600000, Sortie1, Sortie2, Zone));
  EXPECT_EQ(Sortie1, 7);
  EXPECT_EQ(Sortie2, 8);
  EXPECT_EQ(Zone, 9);
  std::string Texte1 = "a", Texte2 = "b";
  EXPECT_FALSE(Conversion.ConvertirTextes("700000", "6600000", faDegres, Texte1, Texte2, Zone));
  EXPECT_EQ(Texte1, "a");
  EXPECT_EQ(Texte2, "b");

  TConversion DepuisInconnu(*Donnees, "inconnu", "WGS84");
  try {
    DepuisInconnu.ConvertirTextes("700000,5", "6600000", faDegres, Texte1, Texte2, Zone);
    FAIL() << "a malformed easting is reported";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), EnCp1252("Easting de départ incorrecte, exemple 231500"));
  }
}

}  // namespace

// The texts read once and the destination's pair given in doubles: the
// values the doubles entry gives for the same point, and written as the
// library writes them, the texts of the text entry, on every way a point
// takes (through the pivot, the shortcut, an imposed zone, from Paris).
TEST_F(PreparedConversion, TextsToDoublesAgreeWithBothOtherEntries) {
  const struct {
    const char* Source;
    const char* Destination;
    const char* Texte1;
    const char* Texte2;
    TOptionsConversion Options;
  } Cas[] = {
      {"LT 93", "WGS84", "652469.0227", "6862035.2594", Options(0)},
      {"WGS84", "LT 93", "48.8566\xB0", "2.3522\xB0", Options(0, {}, true)},
      {"LT 93", "CC49", "652469.0227", "6862035.2594", Options(0, {}, true)},
      {"WGS84", "UTM", "46.5\xB0", "3\xB0", Options(0, 30, true)},
      {"UTM", "LT 93", "960347.119", "5167118.925", Options(30)},
      {"WGS84", "NTF", "48.8\xB0", "0.1\xB0", Options(1, 1, true)},
  };
  for (const auto& c : Cas) {
    const std::string Nom = std::string(c.Source) + " -> " + c.Destination;
    TConversion Conversion(*Donnees, c.Source, c.Destination, c.Options);
    double Sortie1, Sortie2;
    int32_t Zone = -99;
    ASSERT_TRUE(Conversion.ConvertirTextesEnValeurs(c.Texte1, c.Texte2, Sortie1, Sortie2, Zone))
        << Nom;
    double Valeur1, Valeur2, Attendu1, Attendu2;
    int32_t ZoneAttendue = -99;
    LireCoordonnees(Conversion.Source(), c.Texte1, c.Texte2, Valeur1, Valeur2);
    ASSERT_TRUE(Conversion.Convertir(Valeur1, Valeur2, Attendu1, Attendu2, ZoneAttendue)) << Nom;
    EXPECT_EQ(Sortie1, Attendu1) << Nom;
    EXPECT_EQ(Sortie2, Attendu2) << Nom;
    EXPECT_EQ(Zone, ZoneAttendue) << Nom;
    TTextes Textes;
    EcrireCoordonnees(Conversion.Destination(), faDegres, Sortie1, Sortie2, Textes.Texte1,
                      Textes.Texte2);
    Textes.Converti = true;
    Textes.Zone = Zone;
    AttendreEgaux(Textes, Preparee(c.Source, c.Destination, c.Texte1, c.Texte2, c.Options), Nom);
  }
  TConversion Inconnue(*Donnees, "LT 93", "inconnu");
  double Sortie1 = 7, Sortie2 = 8;
  int32_t Zone = 9;
  EXPECT_FALSE(Inconnue.ConvertirTextesEnValeurs("700000", "6600000", Sortie1, Sortie2, Zone));
  EXPECT_EQ(Sortie1, 7);
  EXPECT_EQ(Zone, 9);
}
