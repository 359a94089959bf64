// The New Zealand Map Grid.
#include "geodesie/projections/newzealand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "geodesie/createur.h"
#include "tests/geodesie/projections/plan_essai.h"
#include "tests/geodesie/projections_essai.h"

namespace {

using plan_essai::Projection;

// The International ellipsoid; the grid uses its semi-major axis only.
TEllipsoideEtDatum& International() {
  static TEllipsoideEtDatum Systeme(6378388.0, 0.0819918900);
  return Systeme;
}

std::unique_ptr<TNewZealand> Grille() {
  return Projection<TNewZealand>(*International().Datum, 2510000, 6023150, "173\xB0", "-41\xB0");
}

}  // namespace

TEST(NewZealandMapGrid, TheOriginMapsToTheFalseOriginAndBackExactly) {
  const struct {
    double X0, Y0;
    const char* Landa0;
    const char* Phi0;
  } Cas[] = {{2510000, 6023150, "173\xB0", "-41\xB0"},
             {0, 0, "170\xB0" "30'", "-45\xB0"},
             {-1e6, 3e5, "0\xB0", "10g"}};
  for (const auto& C : Cas) {
    auto P = Projection<TNewZealand>(*International().Datum, C.X0, C.Y0, C.Landa0, C.Phi0);
    double X, Y, Phi, Lambda;
    P->Directe(P->Phi0.Valeur, P->Landa0.Valeur, X, Y);
    EXPECT_EQ(X, C.X0) << C.Landa0;
    EXPECT_EQ(Y, C.Y0) << C.Landa0;
    P->Inverse(C.X0, C.Y0, Phi, Lambda);
    EXPECT_EQ(Phi, P->Phi0.Valeur) << C.Landa0;
    EXPECT_EQ(Lambda, P->Landa0.Valeur) << C.Landa0;
  }
}

// Points all over the country, on the origin's meridian (which the grid
// does not keep straight) and up to six degrees away.
TEST(NewZealandMapGrid, AgreesWithAnIndependentComputation) {
  plan_essai::VerifierReferences<TNewZealand>("nzmg");
}

// Newton's steps go on until they converge: two of them alone would leave
// metres of error in Fiordland and on Stewart Island.
TEST(NewZealandMapGrid, InverseComesBackOverTheWholeCountry) {
  auto P = Grille();
  plan_essai::VerifierAllerRetour(*P, -47.5, -34, 166, 179, 54);
}

TEST(NewZealandMapGrid, PointsTheInverseCannotReachAreFloatingPointErrors) {
  const double a = International().Ellipsoide->DemiGrandAxe;
  const double NaN = std::numeric_limits<double>::quiet_NaN();
  const std::string Invalide = "Op\xE9ration en virgule flottante incorrecte";
  const struct {
    double X, Y;
    std::string Message;
  } Cas[] = {
      // Far enough away for Newton's steps to be still shrinking the start
      // value at the pass limit.
      {2510000, 6023150 + 100 * a, Invalide},
      // Nothing converges from a NaN, which raises no flag of its own.
      {NaN, 6023150, Invalide},
      {2510000, 1e300, "D\xE9" "bordement en virgule flottante"},
  };
  auto P = Grille();
  for (const auto& C : Cas) {
    double Phi, Lambda;
    EXPECT_EQ(essai::Message<EMathError>([&] { P->Inverse(C.X, C.Y, Phi, Lambda); }), C.Message)
        << C.X << " " << C.Y;
  }
  double X, Y;
  EXPECT_EQ(essai::Message<EMathError>([&] { P->Directe(1e100, 0, X, Y); }),
            "D\xE9" "bordement en virgule flottante");
}

TEST(NewZealandMapGrid, ReadsItsDefinitionLine) {
  essai::TRegistreEssai Registre;
  auto Objet = CreerProjection("New Zealand Map Grid");
  auto* P = dynamic_cast<TNewZealand*>(Objet.get());
  ASSERT_NE(P, nullptr);
  essai::Lire(*P, "\"NZMG\" \"New Zealand Map Grid\" \"NTF\" 2510000 6023150 173\xB0 -41\xB0");
  EXPECT_TRUE(P->Valide);
  EXPECT_EQ(P->Datum, Registre.Ntf);
  EXPECT_EQ(P->X0, 2510000);
  EXPECT_EQ(P->Y0, 6023150);
  EXPECT_EQ(P->GetAngle(0), "173\xB0");
  EXPECT_EQ(P->GetAngle(1), "-41\xB0");
}
