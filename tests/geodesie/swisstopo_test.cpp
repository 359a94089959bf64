#include "geodesie/swisstopo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "geodesie/ign.h"
#include "runtime/erreurs.h"
#include "runtime/flottants.h"

namespace {

constexpr double Pi = std::numbers::pi;
constexpr double Degre = Pi / 180.0;
// Bessel 1841, the ellipsoid of the Swiss grid.
constexpr double aBessel = 6377397.155, eBessel = 0.0816968312225;

class GaussSphere : public ::testing::Test {
protected:
  void SetUp() override { EffacerFlottants(); }
};

TEST_F(GaussSphere, FormulasAgreeWithTheirClosedForms) {
  const double e2 = eBessel * eBessel;
  for (double Phi0 : {-60.0, 0.0, 46.95240555555556, 89.0}) {
    SCOPED_TRACE(Phi0);
    const double p = Phi0 * Degre, s = std::sin(p), c = std::cos(p);
    EXPECT_NEAR(RayonSphereGauss(aBessel, eBessel, p),
                aBessel * std::sqrt(1 - e2) / (1 - e2 * s * s), 1e-8);
    EXPECT_NEAR(ExposantSphereGauss(eBessel, p), std::sqrt(1 + e2 * c * c * c * c / (1 - e2)),
                1e-15);
    // alpha L0(phi) - the eccentricity term is alpha times the ellipsoid's
    // isometric latitude.
    const double Alpha = 1.0007;
    EXPECT_NEAR(Alpha * LatitudeIsoSphere(p) - TermeExcentricite(eBessel, Alpha, p),
                Alpha * LatitudeIsometrique(p, eBessel), 1e-14);
    EXPECT_NEAR(LatitudeIsoSphere(p), LatitudeIsometrique(p, 0.0), 1e-14);
  }
}

TEST_F(GaussSphere, EdgeCases) {
  EXPECT_EQ(LatitudeIsoSphere(0), 0);
  EXPECT_EQ(TermeExcentricite(eBessel, 1.0008, 0), 0);
  // A sphere: no eccentricity term, radius a, exponent 1.
  EXPECT_EQ(TermeExcentricite(0, 1, 0.8), 0);
  EXPECT_EQ(RayonSphereGauss(aBessel, 0, 0.8), aBessel);
  EXPECT_EQ(ExposantSphereGauss(0, 0.8), 1);
  // At the pole the curvature is the same in every direction.
  EXPECT_NEAR(ExposantSphereGauss(eBessel, Pi / 2), 1, 1e-15);
  EXPECT_NEAR(RayonSphereGauss(aBessel, eBessel, Pi / 2),
              aBessel / std::sqrt(1 - eBessel * eBessel), 1e-8);
}

TEST_F(GaussSphere, OutsideTheDomainFailsWithTheFloatingPointError) {
  EXPECT_THROW(TermeExcentricite(1, 1, Pi / 2), EZeroDivide);
  EXPECT_THROW(ExposantSphereGauss(1, 0.5), EZeroDivide);
  EXPECT_THROW(RayonSphereGauss(aBessel, 1.5, 0.5), EInvalidOp);
}

}  // namespace
