// Our conversions of the export's systems against values computed
// independently (tests/reference/export.ref), through the registry and
// from the export's own definition lines.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "geodesie/donnee.h"
#include "runtime/conversions.h"
#include "runtime/texte.h"
#include "tests/reference/references.h"

namespace {

constexpr double kDegres = 180 / std::numbers::pi;
// The file rounds plane values to 0.05 mm and angles to 5e-11 degree; our
// computed values agree with them to that rounding, so the way there is
// held to a tenth of a millimetre and 1e-9 degree. The way back is checked
// on the texts the export writes (eight decimals of a degree).
constexpr double kMetres = 1e-4;
constexpr double kAngle = 1e-9;
constexpr double kTexte = 1e-8;
const std::string kDegre = "\xB0";

class References : public RegistreExport {
protected:
  static bool Geographique(const TReference& r) { return Donnees->IndiceDatum(r.Systeme) >= 0; }

  // Decimal degrees written by the pipeline ("%.8f" and the degree sign).
  static double Degres(const std::string& Texte) {
    EXPECT_EQ(Texte.back(), kDegre[0]) << Texte;
    return TexteVersReel(Texte.substr(0, Texte.size() - 1));
  }

  static std::string Texte(double Degres) { return Formater("%.8f", Degres) + kDegre; }

  static void Comparer(const char* Systemes) {
    int Points = 0;
    for (const TReference& r : ::References()) {
      if (std::string(Systemes).find("|" + r.Systeme + "|") == std::string::npos) continue;
      ++Points;
      SCOPED_TRACE(r.Systeme + " " + Texte(r.Latitude84) + " " + Texte(r.Longitude84));
      ASSERT_TRUE(Donnees->IndiceDatum(r.Systeme) >= 0 || Donnees->IndiceProjection(r.Systeme) >= 0 ||
                  Donnees->IndiceMultiple(r.Systeme) >= 0);
      VersSysteme(r);
      VersWgs84(r);
    }
    EXPECT_GT(Points, 0) << Systemes;
  }

  // WGS84 latitude and longitude to the system.
  static void VersSysteme(const TReference& r) {
    double X, Y, Z, Premiere, Seconde;
    int32_t Zone = 0;
    ASSERT_TRUE(Donnees->TexteVersWGS84("WGS84", Texte(r.Latitude84), Texte(r.Longitude84), 0, X, Y,
                                        Z));
    ASSERT_TRUE(Donnees->WGS84VersSysteme(r.Systeme, Zone, X, Y, Z, Premiere, Seconde));
    if (Geographique(r)) {
      EXPECT_NEAR(Premiere * kDegres, r.Premiere, kAngle);
      EXPECT_NEAR(Seconde * kDegres, r.Seconde, kAngle);
    } else {
      EXPECT_NEAR(Premiere, r.Premiere, kMetres);
      EXPECT_NEAR(Seconde, r.Seconde, kMetres);
      if (r.Zone != 0) {
        EXPECT_EQ(Zone, r.Zone);
      }
    }
  }

  // The system's pair, as the file writes it, back to WGS84 texts as the
  // export writes them.
  static void VersWgs84(const TReference& r) {
    const bool Geo = Geographique(r);
    int32_t Zone = 0;
    std::string Latitude, Longitude;
    ASSERT_TRUE(Donnees->Convertir(r.Systeme, "WGS84", Geo ? r.TextePremiere + kDegre : r.TextePremiere,
                                   Geo ? r.TexteSeconde + kDegre : r.TexteSeconde, r.Zone, Zone,
                                   Latitude, Longitude, faDegres));
    EXPECT_NEAR(Degres(Latitude), r.LatitudeRetour, kTexte);
    EXPECT_NEAR(Degres(Longitude), r.LongitudeRetour, kTexte);
  }
};

TEST_F(References, Lambert93) { Comparer("|LT 93|"); }

TEST_F(References, NtfZonesWithoutGrid) { Comparer("|LT 1|LT 2|LT 3|LT 4|NTF|"); }

TEST_F(References, Utm) { Comparer("|UTM|UTM 22 N|"); }

TEST_F(References, GuadeloupeSainteAnne) { Comparer("|Guadeloupe SA|Ste-Anne|"); }

}  // namespace
