// The conformal-sphere projections of real grids against values computed
// independently (references_spheres.sh, with cs2cs), within a millimetre in
// the plane and 1e-8 degree back, at points up to 6 degrees from the origin.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "geodesie/createur.h"
#include "geodesie/projections/laborde.h"
#include "geodesie/projections/laborde_courbure.h"
#include "geodesie/projections/stereo_courbure.h"
#include "geodesie/projections/stereographic.h"
#include "runtime/texte.h"
#include "tests/geodesie/projections/spheres_essai.h"

namespace {

using essai::kDegre;

// The rows of the included table fill these members by position, so their order here must match
// the table's. Systeme is a key of kGrilles; angles are in degrees, X and Y in metres.
struct TPoint {
  const char* Systeme;
  double Latitude, Longitude, X, Y;
};

const TPoint kPoints[] = {
#include "tests/geodesie/projections/references_spheres.inc"
};

// Each grid as a definition: type name and body (UTF-8).
struct TGrille {
  // Both texts are written in UTF-8 here and converted to code page 1252 before the library reads
  // them, which matters for the accents and the degree signs.
  const char* Type;
  const char* Corps;
};

const std::map<std::string, TGrille> kGrilles = {
    {"LV03", {"Gauss Rosenmund", "LV03 LV03 Bessel 600000 200000 7°26'22.50'' 46°57'08.66''"}},
    {"REUNION", {"Gauss Laborde Courbure", "RE RE Hayford 1 160000 50000 55°32' -21°07'"}},
    {"RD", {"Stéréographique Courbure",
            "RD RD Bessel 0.9999079 155000 463000 5°23'15.5'' 52°09'22.178''"}},
    {"UPSN", {"Stéréographique Polaire", "UPSN UPSN WGS84 0.994 2000000 2000000 0° 0"}},
    {"UPSS", {"Stéréographique Polaire", "UPSS UPSS WGS84 0.994 2000000 2000000 0° 1"}},
};

// Each test gets its own fixture. Registre is built before the test's body runs and destroyed
// after the projections that the body holds.
class ConformalSphereReferences : public ::testing::Test {
protected:
  std::unique_ptr<TProjection> Lire(const TGrille& Grille) {
    auto Objet = CreerProjection(EnCp1252(Grille.Type));
    essai::Lire(*Objet, EnCp1252(Grille.Corps));
    return Objet;
  }
  essai::TRegistreSpheres Registre;
};

TEST_F(ConformalSphereReferences, EachGridAgreesWithTheIndependentValues) {
  for (const auto& [Nom, Grille] : kGrilles) {
    SCOPED_TRACE(Nom);
    auto Projection = Lire(Grille);
    // A failed assertion leaves the whole test, so the grids after this one in name order are not
    // checked either.
    ASSERT_TRUE(Projection->Valide);
    int Points = 0;
    // Only the worst error of each grid is kept, so that it can be both tested and recorded below.
    double PirePlan = 0, PireAngle = 0;
    for (const TPoint& p : kPoints) {
      // Nom is a std::string, so this compares the characters and not the pointers.
      if (p.Systeme != Nom) continue;
      ++Points;
      double X, Y, Phi, Lambda;
      Projection->Directe(p.Latitude * kDegre, p.Longitude * kDegre, X, Y);
      PirePlan = std::max({PirePlan, std::fabs(X - p.X), std::fabs(Y - p.Y)});
      // The inverse starts from the reference X and Y, not from those just computed: an error
      // shared by both directions cannot cancel out.
      Projection->Inverse(p.X, p.Y, Phi, Lambda);
      // Latitudes are compared directly, longitudes modulo 360°, so that 180.5 and -179.5 count as
      // the same.
      PireAngle = std::max(PireAngle, std::fabs(Phi / kDegre - p.Latitude));
      // The longitude of a pole is any.
      if (std::fabs(p.Latitude) != 90)
        PireAngle = std::max(PireAngle, std::fabs(std::remainder(Lambda / kDegre - p.Longitude, 360)));
    }
    // Without this, a grid whose name matches no row would pass with both worst errors still at
    // zero.
    EXPECT_GT(Points, 5);
    EXPECT_LT(PirePlan, 1e-3);
    EXPECT_LT(PireAngle, 1e-8);
    // The figures go into the test report, where a loss of accuracy shows even while it stays
    // under the limits.
    RecordProperty(Nom + "_plan_m", Formater("%.2e", PirePlan));
    RecordProperty(Nom + "_retour_deg", Formater("%.2e", PireAngle));
  }
}

// The raw projections given the constants a grid computed give the grid.
TEST_F(ConformalSphereReferences, TheRawProjectionsGivenAGridsConstantsAreThatGrid) {
  auto Reunion = Lire(kGrilles.at("REUNION"));
  auto Rd = Lire(kGrilles.at("RD"));
  // The cast throws if the factory made another class. L and S refer into Reunion and Rd, which
  // must outlive them.
  const TLaborde& L = dynamic_cast<const TLaborde_courbure&>(*Reunion);
  const TStereographic& S = dynamic_cast<const TStereo_courbure&>(*Rd);
  // The centre of the stereographic sphere in degrees, to the last digit.
  auto Laborde = essai::LireUtf8<TLaborde>(Formater("L L Hayford %.17g %.17g %.17g %.17g %.17g ", L.n1,
                                                  L.n2, L.c, L.Xs, L.Ys) +
                                        "55°32'");
  // Seventeen significant digits are enough for a double to survive being written and read back.
  // The centre's latitude also goes through degrees, which may cost its last bit, so the results
  // below are compared within 1e-8 m and not for equality.
  auto Stereo = essai::LireUtf8<TStereographic>(
      Formater("S S Bessel %.17g %.17g %.17g %.17g %.17g ", S.n1, S.n2, S.c, S.Xs, S.Ys) +
      "5°23'15.5'' " + Formater("%.17g°", S.PhiC.Valeur / kDegre));
  for (const TPoint& p : kPoints) {
    TProjection* Brute = nullptr;
    TProjection* Grille = nullptr;
    // Systeme is a plain character pointer, and comparing it with a literal would compare
    // addresses, hence the std::string.
    if (std::string(p.Systeme) == "REUNION") Brute = Laborde.get(), Grille = Reunion.get();
    if (std::string(p.Systeme) == "RD") Brute = Stereo.get(), Grille = Rd.get();
    // Points of the other grids have no raw counterpart here and are passed over.
    if (Brute == nullptr) continue;
    SCOPED_TRACE(p.Systeme);
    double X1, Y1, X2, Y2;
    Grille->Directe(p.Latitude * kDegre, p.Longitude * kDegre, X1, Y1);
    Brute->Directe(p.Latitude * kDegre, p.Longitude * kDegre, X2, Y2);
    EXPECT_NEAR(X2, X1, 1e-8);
    EXPECT_NEAR(Y2, Y1, 1e-8);
  }
}

}  // namespace
