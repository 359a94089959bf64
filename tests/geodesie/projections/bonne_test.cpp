// Bonne's projection on the sphere of radius a.
#include "geodesie/projections/bonne.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "tests/geodesie/projections/plan_essai.h"
#include "tests/geodesie/projections_essai.h"

namespace {

using plan_essai::Projection;

constexpr double kPi = std::numbers::pi;
const double a = Wgs84().Ellipsoide->DemiGrandAxe;

std::unique_ptr<TBonne> Bonne(const std::string& Phi0, double X0 = 0, double Y0 = 0,
                              const std::string& Landa0 = "0\xB0") {
  return Projection<TBonne>(*Wgs84().Datum, X0, Y0, Landa0, Phi0);
}

}  // namespace

// Y0 is the Y of the apex: the origin lies a·cot(Phi0) below it, and the
// apex itself is the image of the latitude cot(Phi0) + Phi0, beyond the
// pole unless the standard parallel is the pole.
TEST(Bonne, TheOriginLiesBelowTheApexWhoseYIsY0) {
  auto P = Bonne("45\xB0");
  double X, Y, Phi, Lambda;
  P->Directe(Radians(45), 0, X, Y);
  EXPECT_EQ(X, 0);
  EXPECT_NEAR(Y, -a, 1e-8);

  P = Bonne("45\xB0", 600000, 7000000, "2\xB0" "20'14.025''");
  P->Inverse(600000, 7000000, Phi, Lambda);
  EXPECT_EQ(Phi, 1 / std::tan(P->Phi0.Valeur) + P->Phi0.Valeur);
  EXPECT_GT(Phi, kPi / 2);
  EXPECT_EQ(Lambda, P->Landa0.Valeur);
}

// With the pole as standard parallel the apex is the pole, where the
// distance from the apex is zero and the angle at it immaterial.
TEST(Bonne, ThePoleOfAPolarStandardParallelIsTheApex) {
  auto P = Bonne("90\xB0", 500000, 1000000);
  for (double Lambda : {0.0, 1.0, -3.0}) {
    double X, Y;
    P->Directe(kPi / 2, Lambda, X, Y);
    EXPECT_EQ(X, 500000) << Lambda;
    EXPECT_EQ(Y, 1000000) << Lambda;
  }
  double Phi, Lambda;
  P->Inverse(500000, 1000000, Phi, Lambda);
  EXPECT_EQ(Phi, kPi / 2);
  EXPECT_EQ(Lambda, 0);
}

TEST(Bonne, CentralMeridianAndStandardParallel) {
  const struct {
    const char* Phi0;
    double Phi0Degres;
  } Cas[] = {{"45\xB0", 45}, {"50g", 45}, {"20\xB0", 20}, {"-30\xB0", -30}};
  for (const auto& C : Cas) {
    auto P = Bonne(C.Phi0, 1000, 2000, "-10\xB0");
    const double Cot = 1 / std::tan(Radians(C.Phi0Degres));
    for (double Phi : {-80.0, -30.0, 0.0, 45.0, 80.0}) {
      double X, Y;
      P->Directe(Radians(Phi), Radians(-10), X, Y);
      EXPECT_EQ(X, 1000) << C.Phi0 << " " << Phi;
    }
    for (double Lambda : {-170.0, -10.0, 30.0, 150.0}) {
      double X, Y;
      P->Directe(Radians(C.Phi0Degres), Radians(Lambda), X, Y);
      EXPECT_NEAR(std::hypot(X - 1000, Y - 2000), a * std::fabs(Cot), 1e-6) << C.Phi0 << " " << Lambda;
    }
  }
}

TEST(Bonne, AStandardParallelOnTheEquatorIsTheDivisionByZero) {
  const std::string ParZero = "Division par z\xE9ro en virgule flottante";
  for (const char* Phi0 : {"0", "0\xB0", "-0\xB0"}) {
    auto P = Bonne(Phi0);
    double X, Y, Phi, Lambda;
    EXPECT_EQ(essai::Message<EMathError>([&] { P->Directe(Radians(45), 0, X, Y); }), ParZero);
    EXPECT_EQ(essai::Message<EMathError>([&] { P->Inverse(1000, 2000, Phi, Lambda); }), ParZero);
  }
}

// Every latitude short of the poles and every longitude short of the
// antimeridian, whatever the standard parallel and on both hemispheres: a
// southern apex lies south, its distances from the point are counted
// negative and the inverse reads its angle on the reversed axes.
TEST(Bonne, InverseComesBackOverTheSphere) {
  for (const char* Phi0 : {"45\xB0", "10\xB0", "89\xB0", "90\xB0", "-30\xB0", "-90\xB0"}) {
    SCOPED_TRACE(Phi0);
    auto P = Bonne(Phi0, 600000, 7000000, "2\xB0" "20'14.025''");
    plan_essai::VerifierAllerRetour(*P, -89, 89, 2.337229166666667 - 179.9,
                                    2.337229166666667 + 179.9, 60);
  }
}
