// The extent of a map area: great-circle distances, the limits of a cap,
// and the cap around four corners.
#include "geodesie/relevement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tests/geodesie/systemes.h"

namespace {

constexpr double kPi = std::numbers::pi;

struct TEmprise {
  double PhiMin, PhiMax, LambdaMin, LambdaMax;
};

TEmprise Calotte(double PhiC, double LambdaC, double Delta) {
  TEmprise E;
  // A distance of Delta * 1000 on a sphere of radius 1000 subtends the angle Delta, so the tests
  // give the cap's size in radians, like its centre.
  EmpriseCalotte(PhiC, LambdaC, Delta * 1000, 1000, E.PhiMin, E.PhiMax, E.LambdaMin, E.LambdaMax);
  return E;
}

}  // namespace

TEST(Relevement, GreatCircleDistances) {
  EXPECT_NEAR(DistanceOrthodromique(0, 0, 0, kPi / 2, 1000), 1000 * kPi / 2, 1e-9);
  // From 45° north to 45° south on one meridian is a quarter turn: pi / 2 times the radius 2 gives
  // pi.
  EXPECT_NEAR(DistanceOrthodromique(Radians(45), Radians(3), -Radians(45), Radians(3), 2), kPi, 1e-12);
  // Paris to Marseille on a sphere of 6371 km: 661 km.
  EXPECT_NEAR(DistanceOrthodromique(Radians(48.8566), Radians(2.3522), Radians(43.2965),
                                    Radians(5.3698), 6371000),
              660.5e3, 1e3);
}

TEST(Relevement, ACapSpansTheLongitudesOfItsWidestPoint) {
  const TEmprise E = Calotte(Radians(45), Radians(3), Radians(1));
  // The meridians that touch the cap do so poleward of its centre, so the half-width exceeds Delta
  // / cos(PhiC). Here 0.017452 / 0.707107 = 0.024682, whose arcsine is about 1.414°.
  const double DemiLargeur = std::asin(std::sin(Radians(1)) / std::cos(Radians(45)));
  EXPECT_GT(DemiLargeur, Radians(1.41));
  EXPECT_NEAR(E.LambdaMax - Radians(3), DemiLargeur, 1e-15);
  EXPECT_NEAR(Radians(3) - E.LambdaMin, DemiLargeur, 1e-15);
  EXPECT_DOUBLE_EQ(E.PhiMin, Radians(44));
  EXPECT_DOUBLE_EQ(E.PhiMax, Radians(46));
  // The same cap in the south is its mirror image.
  const TEmprise S = Calotte(-Radians(45), Radians(3), Radians(1));
  EXPECT_NEAR(S.LambdaMax - Radians(3), DemiLargeur, 1e-15);
}

TEST(Relevement, ACapCentredOnTheEquatorHasItsLongitudes) {
  const TEmprise E = Calotte(0, Radians(10), Radians(2));
  EXPECT_NEAR(E.LambdaMin, Radians(8), 1e-15);
  EXPECT_NEAR(E.LambdaMax, Radians(12), 1e-15);
  EXPECT_NEAR(E.PhiMin, -Radians(2), 1e-15);
}

TEST(Relevement, ACapPastAPoleSpansEveryLongitude) {
  // 85° + 6° passes the pole, so every meridian crosses the cap. The arcsine formula has no value
  // there: sin 6° / cos 85° is about 1.2.
  for (const TEmprise& E : {Calotte(Radians(85), Radians(3), Radians(6)),
                            Calotte(-Radians(85), Radians(3), Radians(6))}) {
    EXPECT_EQ(E.LambdaMin, -kPi);
    EXPECT_EQ(E.LambdaMax, kPi);
  }
  // The upper limit stops at the pole instead of reaching 91°, while the other side keeps 85° - 6°
  // = 79°.
  EXPECT_EQ(Calotte(Radians(85), 0, Radians(6)).PhiMax, kPi / 2);
  EXPECT_DOUBLE_EQ(Calotte(Radians(85), 0, Radians(6)).PhiMin, Radians(79));
  EXPECT_EQ(Calotte(-Radians(85), 0, Radians(6)).PhiMin, -kPi / 2);
}

TEST(Relevement, TheCapOfFourCornersEnclosesThem) {
  // The corners go round the area from the north-west: north-east, south-east, then south-west.
  const double Phi[4] = {Radians(49), Radians(49.2), Radians(48.5), Radians(48.4)};
  const double Lambda[4] = {Radians(1.8), Radians(2.9), Radians(3.0), Radians(1.7)};
  TEmprise E;
  EmpriseQuadrilatere(*Wgs84().Datum, Phi[0], Lambda[0], Phi[1], Lambda[1], Phi[2], Lambda[2],
                      Phi[3], Lambda[3], E.PhiMin, E.PhiMax, E.LambdaMin, E.LambdaMax);
  for (int i = 0; i < 4; ++i) {
    EXPECT_LT(E.PhiMin, Phi[i]);
    EXPECT_GT(E.PhiMax, Phi[i]);
    EXPECT_LT(E.LambdaMin, Lambda[i]);
    EXPECT_GT(E.LambdaMax, Lambda[i]);
  }
  // Not much more: the cap of a 100 km area is a few tens of kilometres wider.
  EXPECT_LT(E.PhiMax - E.PhiMin, Radians(1.5));
  // The corners span 1.3° of longitude. Without these upper bounds, a cap covering the whole
  // sphere would pass the checks above.
  EXPECT_LT(E.LambdaMax - E.LambdaMin, Radians(2.2));
}
