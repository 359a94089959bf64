// The New Zealand Map Grid.
#include "geodesie/projections/newzealand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <string>
#include <utility>

#include "geodesie/complexes.h"
#include "geodesie/createur.h"
#include "tests/geodesie/projections/plan_essai.h"
#include "tests/geodesie/projections_essai.h"

namespace {

using plan_essai::Projection;

// On the International ellipsoid, of which the grid uses the semi-major axis
// only.
std::unique_ptr<TNewZealand> Grille() {
  return Projection<TNewZealand>(*Hayford().Datum, 2510000, 6023150, "173\xB0", "-41\xB0");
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
    auto P = Projection<TNewZealand>(*Hayford().Datum, C.X0, C.Y0, C.Landa0, C.Phi0);
    double X, Y, Phi, Lambda;
    P->Directe(P->Phi0.Valeur, P->Landa0.Valeur, X, Y);
    EXPECT_EQ(X, C.X0) << C.Landa0;
    EXPECT_EQ(Y, C.Y0) << C.Landa0;
    P->Inverse(C.X0, C.Y0, Phi, Lambda);
    EXPECT_EQ(Phi, P->Phi0.Valeur) << C.Landa0;
    EXPECT_EQ(Lambda, P->Landa0.Valeur) << C.Landa0;
  }
}


// Newton's steps go on until they converge: two of them alone would leave
// metres of error in Fiordland and on Stewart Island.
TEST(NewZealandMapGrid, InverseComesBackOverTheWholeCountry) {
  auto P = Grille();
  plan_essai::VerifierAllerRetour(*P, -47.5, -34, 166, 179, 54);
}

namespace {

// The grid's usual inverse, written out with the complex routines: the
// plain sum of the first six powers of z, then exactly two Newton steps.
void InverseEnDeuxPas(const TNewZealand& P, double X, double Y, double& Phi, double& Lambda) {
  const TComplexe B[6] = {{0.7557853228, 0.0},        {0.249204646, 0.003371507},
                          {-0.001541739, 0.04105856}, {-0.10162907, 0.01727609},
                          {-0.26623489, -0.36249218}, {-0.6870983, -1.1651967}};
  const double D[9] = {1.5627014243, 0.5185406398, -0.03333098, -0.1052906, -0.0368594,
                       0.007317,     0.01220,      0.00394,     -0.0013};
  const double a = P.Datum->Ellipsoide->DemiGrandAxe;
  const TComplexe z{(Y - P.Y0) / a, (X - P.X0) / a};
  TComplexe Zeta = CplxZero();
  for (int32_t n = 1; n <= 6; ++n) Zeta = CplxAdd(Zeta, CplxPowerInt(z, n));
  for (int Pas = 0; Pas < 2; ++Pas) {
    TComplexe N = z, M = CplxZero();
    for (int32_t n = 1; n <= 6; ++n) {
      M = CplxAdd(M, CplxMulReel(CplxMul(B[n - 1], CplxPowerInt(Zeta, n - 1)), n));
      if (n >= 2) N = CplxAdd(N, CplxMulReel(CplxMul(B[n - 1], CplxPowerInt(Zeta, n)), n - 1));
    }
    Zeta = CplxDiv(N, M);
  }
  double Delta = 0, Puissance = 1;
  for (double Dn : D) {
    Puissance *= Zeta.Re;
    Delta += Dn * Puissance;
  }
  Phi = P.Phi0.Valeur + Delta * 100000.0 / 3600.0 / 180.0 * std::numbers::pi;
  Lambda = P.Landa0.Valeur + Zeta.Im;
}

}  // namespace

// Within some 100 m of the origin the second step's correction is already
// below the tolerance: the inverse stops there, with the very doubles of two
// steps. Three degrees away two steps leave decimetres, which the further
// steps remove.
TEST(NewZealandMapGrid, TheInverseIsTheTwoStepOneWhereTwoStepsConverge) {
  auto P = Grille();
  for (const auto& [dX, dY] : {std::pair{30.0, 40.0}, {-80.0, 5.0}, {0.0, -100.0}}) {
    double Phi, Lambda, Phi2, Lambda2;
    P->Inverse(P->X0 + dX, P->Y0 + dY, Phi, Lambda);
    InverseEnDeuxPas(*P, P->X0 + dX, P->Y0 + dY, Phi2, Lambda2);
    EXPECT_EQ(Phi, Phi2) << dX << " " << dY;
    EXPECT_EQ(Lambda, Lambda2) << dX << " " << dY;
  }
  double X, Y, Phi, Lambda;
  P->Directe(Radians(-44), Radians(172), X, Y);
  InverseEnDeuxPas(*P, X, Y, Phi, Lambda);
  EXPECT_GT(std::hypot(Phi - Radians(-44), Lambda - Radians(172)) * 6378388, 0.05);
  P->Inverse(X, Y, Phi, Lambda);
  EXPECT_NEAR(Phi, Radians(-44), 1e-11);
  EXPECT_NEAR(Lambda, Radians(172), 1e-11);
}

TEST(NewZealandMapGrid, PointsTheInverseCannotReachAreFloatingPointErrors) {
  const double a = Hayford().Ellipsoide->DemiGrandAxe;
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
