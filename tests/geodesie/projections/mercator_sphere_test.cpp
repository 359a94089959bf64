// Mercator on the sphere of radius a, and the longitude normalisation.
#include "geodesie/projections/mercator_sphere.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include "tests/geodesie/projections/plan_essai.h"
#include "tests/geodesie/projections_essai.h"

namespace {

using plan_essai::Projection;

constexpr double kPi = std::numbers::pi;
// The tests turn longitude differences into metres with this radius, since on the equator an
// eastward step of d radians is a * d metres.
const double a = Wgs84().Ellipsoide->DemiGrandAxe;

// With the default X0 and Y0 of zero, X is the bare distance from the central meridian. The class
// takes one angle, so no latitude is passed.
std::unique_ptr<TMercator_sphere> Mercator(const std::string& Landa0, double X0 = 0,
                                           double Y0 = 0) {
  return Projection<TMercator_sphere>(*Wgs84().Datum, X0, Y0, Landa0);
}

}  // namespace

TEST(NormaliserLongitude, BringsAnglesBetweenMinusPiAndPi) {
  // 10 is 3.18 times pi, so two whole turns come off and about -2.57 is left. A value exactly on a
  // bound moves to the opposite one: pi becomes -pi, and -pi becomes pi.
  const struct {
    // A tolerance of 0 demands the very double. The two huge angles get 1e-5 because doubles near
    // 6.7e9 lie about 1e-6 apart.
    double Angle, Attendu, Tolerance;
  } Cas[] = {
      {3.5, 3.5 - 2 * kPi, 0},
      {-7, -7 + 2 * kPi, 0},
      {10, 10 - 4 * kPi, 0},
      {kPi, -kPi, 0},
      {-kPi, kPi, 0},
      {3, 3, 0},
      {-3, -3, 0},
      {0, 0, 0},
      {3 * kPi + 0.5, -kPi + 0.5, 1e-15},
      {-5 * kPi - 0.5, kPi - 0.5, 1e-15},
      // Quotients at the ends of the 32-bit range, where k + 1 and 1 - k
      // leave it.
      {2147483647.5 * kPi, -kPi / 2, 1e-5},
      {-2147483648.5 * kPi, -kPi / 2, 1e-5},
  };
  for (const auto& C : Cas) {
    // The function rewrites its argument in place, so it works on a copy and C.Angle stays intact
    // for the failure message.
    double x = C.Angle;
    NormaliserLongitude(x);
    EXPECT_NEAR(x, C.Attendu, C.Tolerance) << C.Angle;
  }
}

TEST(NormaliserLongitude, AQuotientBeyondThe32BitRangeIsTheRangeError) {
  // The first two quotients by pi, 2147483648 and -2147483649, are the nearest whole numbers
  // outside the 32-bit range on either side.
  for (double Angle : {2147483648.0 * kPi, -2147483649.0 * kPi, 1e300,
                       std::numeric_limits<double>::infinity(),
                       std::numeric_limits<double>::quiet_NaN()}) {
    double x = Angle;
    EXPECT_EQ(essai::Message<ERangeError>([&] { NormaliserLongitude(x); }),
              "Erreur de v\xE9rification d'\xE9tendue")
        << Angle;
  }
}

TEST(SphericalMercator, LongitudeDifferencesAcrossTheAntimeridian) {
  auto P = Mercator("-175\xB0");
  double X, Y;
  P->Directe(0, 0, X, Y);
  EXPECT_DOUBLE_EQ(X, a * Radians(175));
  EXPECT_NEAR(Y, 0, 1e-9);
  // 10° lies 185° east of the meridian at -175°, which comes round to 175° west, hence the
  // negative X.
  P->Directe(Radians(45), Radians(10), X, Y);
  EXPECT_DOUBLE_EQ(X, -a * Radians(175));

  // Back as a longitude between -180° and 180°: 10°, not 370° or -350°.
  double Phi, Lambda;
  P->Inverse(X, Y, Phi, Lambda);
  EXPECT_NEAR(Lambda, Radians(10), 1e-15);
  EXPECT_NEAR(Phi, Radians(45), 1e-15);
  // The longitude itself is normalised: -100° - 175° is 85°.
  P->Inverse(a * Radians(-100), 0, Phi, Lambda);
  EXPECT_NEAR(Lambda, Radians(85), 1e-15);
}

TEST(SphericalMercator, EquatorAndCentralMeridian) {
  auto P = Mercator("100\xB0", 500000, -2000000);
  double X, Y;
  // -179° is 279° west of the central meridian and comes round to 81° east; Y must stay at its
  // false origin all the same.
  for (double Lambda : {-179.0, 0.0, 100.0, 170.0}) {
    P->Directe(0, Radians(Lambda), X, Y);
    // tan(π/4) is 1 to within its last bit.
    EXPECT_NEAR(Y, -2000000, 1e-9) << Lambda;
  }
  for (double Phi : {-80.0, 0.0, 45.0, 85.0}) {
    // The stored angle is passed rather than Radians(100), so the difference is exactly zero and X
    // can be compared without a tolerance.
    P->Directe(Radians(Phi), P->Landa0.Valeur, X, Y);
    EXPECT_EQ(X, 500000) << Phi;
  }
}


TEST(SphericalMercator, InverseComesBackOverTheMap) {
  // The last literal is split because a hexadecimal escape takes in every hex digit that follows:
  // unsplit, the 3 of 30' would join \xB0.
  for (const char* Landa0 : {"0\xB0", "-175\xB0", "100\xB0" "30'"}) {
    SCOPED_TRACE(Landa0);
    auto P = Mercator(Landa0, 500000, -2000000);
    // The round trip compares longitudes without allowing for a whole turn, so the grid stops
    // short of ±180°, where the sign could flip.
    plan_essai::VerifierAllerRetour(*P, -85, 85, -179.9, 179.9, 60);
  }
}

// The south pole has no image (the logarithm of zero); a longitude that is
// not a number is the normalisation's range error.
TEST(SphericalMercator, ErrorsOfTheFormulasGoToTheCaller) {
  auto P = Mercator("0\xB0");
  double X, Y, Phi, Lambda;
  EXPECT_EQ(essai::Message<EMathError>([&] { P->Directe(-kPi / 2, 0, X, Y); }),
            "Division par z\xE9ro en virgule flottante");
  EXPECT_EQ(essai::Message<ERangeError>(
                [&] { P->Directe(0, std::numeric_limits<double>::quiet_NaN(), X, Y); }),
            "Erreur de v\xE9rification d'\xE9tendue");
  // 1e300 / a is about 1.6e293, while the exponential of a double overflows already past about
  // 709.
  EXPECT_EQ(essai::Message<EMathError>([&] { P->Inverse(0, -1e300, Phi, Lambda); }),
            "D\xE9" "bordement en virgule flottante");
}
