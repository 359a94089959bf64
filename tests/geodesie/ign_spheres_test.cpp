// The double projections through a conformal sphere and their sphere
// constants.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "geodesie/ign.h"
#include "geodesie/swisstopo.h"
#include "runtime/erreurs.h"
#include "runtime/flottants.h"

namespace {

constexpr double Pi = std::numbers::pi;
constexpr double Degre = Pi / 180.0;
// Each ellipsoid is given by its semi-major axis in metres and its eccentricity itself, not the
// square: the formulas below square e * sin(Phi) themselves.
constexpr double aBessel = 6377397.155, eBessel = 0.0816968312225;
constexpr double aGRS = 6378137.0, eGRS = 0.08181919106;

class ConformalSphereKernels : public ::testing::Test {
protected:
  void SetUp() override { EffacerFlottants(); }
};

// The sphere of curvature at 52 degrees on Bessel, the Dutch grid's.
struct TSphere {
  double Phi0 = 52.15616055555555 * Degre, k0 = 0.9999079;
  // n1 multiplies both the longitude difference from the central meridian and the isometric
  // latitude, c is then added to the latter, n2 is the sphere's radius with k0 already in it, and
  // PhiS0 is the origin's latitude on the sphere.
  double n1, n2, c, PhiS0;
  TSphere() { ConstantesStereoCourbure(aBessel, eBessel, Phi0, k0, n1, n2, c, PhiS0); }
};

TEST_F(ConformalSphereKernels, LabordeMapsTheSpheresEquatorOnTheCentralMeridianToItsOffsets) {
  const TSphere s;
  // A point's isometric latitude on the sphere is n1 * L + c, and the equator's is 0, so the
  // latitude sought has L = -c / n1.
  const double LambdaC = 0.1, Xs = 400000, Ys = -5000000;
  // The latitude whose sphere image is the equator.
  const double PhiEquateur = LatitudeDepuisIsometrique(-s.c / s.n1, eBessel);
  double X, Y, Lambda, Phi;
  LabordeDirecte(LambdaC, PhiEquateur, eBessel, LambdaC, s.n1, s.n2, Xs, Ys, s.c, X, Y);
  // The longitude difference is exactly zero here, so X can be compared without a tolerance.
  EXPECT_EQ(X, Xs);
  EXPECT_NEAR(Y, Ys, 1e-6);   // PhiEquateur is known to 1e-11 rad
  LabordeInverse(Xs, Ys, eBessel, LambdaC, s.n1, s.n2, Xs, Ys, s.c, Lambda, Phi);
  EXPECT_EQ(Lambda, LambdaC);
  EXPECT_NEAR(Phi, PhiEquateur, 1e-11);
}

TEST_F(ConformalSphereKernels, StereographicCentreAndItsInverse) {
  const TSphere s;
  const double LambdaC = 0.094, Xs = 155000, Ys = 463000;
  double X, Y, Lambda, Phi;
  // The origin lies at PhiS0 on the sphere: the point of tangency.
  StereographiqueDirecte(LambdaC, s.PhiS0, s.c, s.n1, s.n2, Xs, Ys, eBessel, LambdaC, s.Phi0, X,
                         Y);
  EXPECT_NEAR(X, Xs, 1e-8);
  EXPECT_NEAR(Y, Ys, 1e-8);
  // Exactly the centre takes the branch without a direction.
  StereographiqueInverse(LambdaC, s.PhiS0, s.c, s.n1, s.n2, Xs, Ys, eBessel, Xs, Ys, Lambda, Phi);
  EXPECT_EQ(Lambda, LambdaC);
  EXPECT_NEAR(Phi, s.Phi0, 1e-11);
}

TEST_F(ConformalSphereKernels, StraightUpTheCentralMeridianTakesTheHalfTurn) {
  const TSphere s;
  const double LambdaC = 0.094, Xs = 155000, Ys = 463000;
  // Up to the pole of the sphere, 26 degrees north of the centre.
  for (double dY : {1e-6, 1000.0, 700000.0, 3e6}) {
    SCOPED_TRACE(dY);
    double Lambda, Phi, X, Y;
    // North of the centre Ys - Y is -dY while the distance is +dY, so their sum, the divisor of
    // the half-angle formula for the azimuth, is zero. The direction must then be set to Pi
    // outright. The smallest step, 1e-6 m, is still far above the 1e-11 under which a point counts
    // as the centre.
    StereographiqueInverse(LambdaC, s.PhiS0, s.c, s.n1, s.n2, Xs, Ys, eBessel, Xs, Ys + dY,
                           Lambda, Phi);
    EXPECT_NEAR(Lambda, LambdaC, 1e-15);
    EXPECT_GT(Phi, s.Phi0);
    StereographiqueDirecte(LambdaC, s.PhiS0, s.c, s.n1, s.n2, Xs, Ys, eBessel, Lambda, Phi, X, Y);
    EXPECT_NEAR(X, Xs, 1e-6);
    EXPECT_NEAR(Y, Ys + dY, 1e-6);
  }
}

TEST_F(ConformalSphereKernels, BothProjectionsComeBackWithinTheTolerance) {
  const TSphere s;
  const double LambdaC = 5.38763888888889 * Degre;
  // Pire keeps the largest error in radians over both projections and both coordinates, on 17 x 17
  // points. The offsets are zero so that adding and removing them costs no digits.
  double Pire = 0;
  for (double dPhi = -20; dPhi <= 20; dPhi += 2.5)
    for (double dLambda = -20; dLambda <= 20; dLambda += 2.5) {
      const double Phi = s.Phi0 + dPhi * Degre, Lambda = LambdaC + dLambda * Degre;
      double X, Y, Phi2, Lambda2;
      LabordeDirecte(Lambda, Phi, eBessel, LambdaC, s.n1, s.n2, 0, 0, s.c, X, Y);
      LabordeInverse(X, Y, eBessel, LambdaC, s.n1, s.n2, 0, 0, s.c, Lambda2, Phi2);
      Pire = std::max({Pire, std::fabs(Phi2 - Phi), std::fabs(Lambda2 - Lambda)});
      StereographiqueDirecte(LambdaC, s.PhiS0, s.c, s.n1, s.n2, 0, 0, eBessel, Lambda, Phi, X, Y);
      StereographiqueInverse(LambdaC, s.PhiS0, s.c, s.n1, s.n2, 0, 0, eBessel, X, Y, Lambda2,
                             Phi2);
      Pire = std::max({Pire, std::fabs(Phi2 - Phi), std::fabs(Lambda2 - Lambda)});
    }
  EXPECT_LT(Pire, 1e-11);
}

// With its turns prepared once, the stereographic projection gives the bits
// of the routine steps taken one by one, both ways.
TEST_F(ConformalSphereKernels, PreparedStereographicIsTheStepsToTheBit) {
  const TSphere s;
  const double LambdaC = 0.094, Xs = 155000, Ys = 463000;
  // The tangency point need not be the origin of the sphere constants: the two poles, where the
  // turn is by 0 or by Pi, and a southern latitude are tried with the same n1, n2 and c.
  for (double PhiC : {s.PhiS0, Pi / 2, -Pi / 2, -0.3}) {
    SCOPED_TRACE(PhiC);
    const TTangenceStereo Tangence(PhiC);
    for (double dPhi = -9; dPhi <= 9; dPhi += 3)
      for (double dLambda = -9; dLambda <= 9; dLambda += 3) {
        const double Phi = s.Phi0 + dPhi * Degre, Lambda = LambdaC + dLambda * Degre;
        // First the ellipsoid is carried to the sphere: with an eccentricity of 0, the isometric
        // latitude n1 * L + c turns back into a plain spherical latitude.
        double x, y, z, x2, y2, z2, X, Y;
        SphereVersCartesien(
            s.n1 * (Lambda - LambdaC),
            LatitudeDepuisIsometrique(s.n1 * LatitudeIsometrique(Phi, eBessel) + s.c, 0), x, y, z);
        // This turn brings the tangency point (cos PhiC, 0, sin PhiC) to (0, 0, 1). There x2 grows
        // southwards and y2 eastwards, hence the minus sign in Y.
        RotationAxeY(x, y, z, Pi / 2 - PhiC, x2, y2, z2);
        StereographiqueDirecte(Tangence, LambdaC, s.c, s.n1, s.n2, Xs, Ys, eBessel, Lambda, Phi, X,
                               Y);
        // The comparison is exact, so the order of the operations counts: regrouping a formula
        // here or in the projection may change the last bit and fail the test.
        EXPECT_EQ(X, Xs + 2 * s.n2 * y2 / (1 + z2));
        EXPECT_EQ(Y, Ys - 2 * s.n2 * x2 / (1 + z2));

        // dY is taken southwards, to agree with the direction of x2.
        const double dX = X - Xs, dY = Ys - Y, Rho = std::sqrt(dX * dX + dY * dY);
        double LambdaS, PhiS, Lambda2, Phi2;
        // The azimuth runs from south through east, by tan(Azimut / 2) = dX / (dY + Rho). For dX =
        // 1 and dY = 0, Rho is 1 and the result 2 * atan(1) = Pi / 2, due east.
        const double Azimut = Rho < 1e-11      ? 0
                              : dY + Rho == 0 ? Pi
                                              : 2 * std::atan(dX / (dY + Rho));
        // The direct formula puts a point at angle t from the centre at 2 * n2 * tan(t / 2), so t
        // is 2 * atan(Rho / n2 / 2) and its complement is the latitude in the turned frame.
        SphereVersCartesien(Azimut, Pi / 2 - 2 * std::atan(Rho / s.n2 / 2), x, y, z);
        RotationAxeY(x, y, z, PhiC - Pi / 2, x2, y2, z2);
        CartesienVersSphere(x2, y2, z2, LambdaS, PhiS);
        StereographiqueInverse(Tangence, LambdaC, s.c, s.n1, s.n2, Xs, Ys, eBessel, X, Y, Lambda2,
                               Phi2);
        EXPECT_EQ(Lambda2, LambdaC + LambdaS / s.n1);
        EXPECT_EQ(Phi2, LatitudeDepuisIsometrique((LatitudeIsometrique(PhiS, 0) - s.c) / s.n1,
                                                  eBessel));
      }
  }
}

TEST_F(ConformalSphereKernels, StereographicOfTheAntipodeDividesByZero) {
  // On the unit sphere of the equator (n1 = 1, c = 0), from the point
  // opposite the centre.
  double X, Y;
  // The point becomes (-1, 0, 0) to within rounding and the quarter turn takes it to z2 = -1, so
  // the divisor 1 + z2 is zero.
  EXPECT_THROW(StereographiqueDirecte(0, 0, 0, 1, 1, 0, 0, 0, Pi, 0, X, Y), EZeroDivide);
}

TEST_F(ConformalSphereKernels, UnitSphereRoutines) {
  // The vectors need not have unit length. The null vector gives 0, 0, and one within a hair of
  // the axis gives the pole itself: for {1e-12, 0, 2} the true latitude is 5e-13 short of Pi / 2,
  // well over the tolerance. In the last case a tiny negative y must still give +Pi, where atan2
  // would give -Pi.
  const struct {
    double x, y, z, Lambda, Phi;
  } kVersSphere[] = {
      {-1, 0, 0, Pi, 0},           {0, 0, -1, 0, -Pi / 2},      {0, 0, 0, 0, 0},
      {0, 0, 1, 0, Pi / 2},        {1e-12, 0, 2, 0, Pi / 2},    {1, 1, 0, Pi / 4, 0},
      {0, -1, 1, -Pi / 2, Pi / 4}, {-1, -1e-300, 0, Pi, 0},
  };
  for (const auto& k : kVersSphere) {
    SCOPED_TRACE(testing::Message() << k.x << " " << k.y << " " << k.z);
    double Lambda, Phi;
    CartesienVersSphere(k.x, k.y, k.z, Lambda, Phi);
    EXPECT_NEAR(Lambda, k.Lambda, 1e-15);
    EXPECT_NEAR(Phi, k.Phi, 1e-15);
  }
  double x, y, z;
  SphereVersCartesien(Pi / 2, Pi / 4, x, y, z);
  EXPECT_NEAR(x, 0, 1e-16);
  EXPECT_NEAR(y, std::sqrt(0.5), 1e-15);
  EXPECT_NEAR(z, std::sqrt(0.5), 1e-15);
  // A quarter turn about the second axis takes the first axis to the third.
  RotationAxeY(1, 0.5, 0, Pi / 2, x, y, z);
  EXPECT_NEAR(x, 0, 1e-16);
  EXPECT_EQ(y, 0.5);
  EXPECT_NEAR(z, 1, 1e-16);
}

TEST_F(ConformalSphereKernels, ConstantsOfTheThreeSpheres) {
  const double k0 = 0.9996, Phi0 = 47 * Degre, Y0 = 1000;
  double n1, n2, c, PhiS0, Ys;
  // Bitangent at the equator: the ellipsoid's equator itself.
  ConstantesSphereBitangente(aGRS, eGRS, 0, k0, n2, c);
  EXPECT_EQ(c, 0);
  EXPECT_EQ(n2, k0 * aGRS);
  ConstantesSphereBitangente(aGRS, eGRS, Phi0, k0, n2, c);
  EXPECT_NEAR(n2, k0 * aGRS / std::sqrt(1 - std::pow(eGRS * std::sin(Phi0), 2)), 1e-8);
  // Adding this c to the ellipsoid's isometric latitude at Phi0 gives the sphere's at the same
  // angle, so the origin keeps its latitude.
  EXPECT_NEAR(c, LatitudeIsometrique(Phi0, 0) - LatitudeIsometrique(Phi0, eGRS), 1e-15);
  // Curvature: the Gauss sphere, on which the origin lies at PhiS0.
  ConstantesStereoCourbure(aGRS, eGRS, Phi0, k0, n1, n2, c, PhiS0);
  EXPECT_EQ(n1, ExposantSphereGauss(eGRS, Phi0));
  EXPECT_NEAR(n2, k0 * RayonSphereGauss(aGRS, eGRS, Phi0), 1e-8);
  EXPECT_NEAR(n1 * LatitudeIsometrique(Phi0, eGRS) + c, LatitudeIsometrique(PhiS0, 0), 1e-15);
  double n1L, n2L, cL;
  // The outputs come as n1, c, n2 here, but as n1, n2, c from ConstantesStereoCourbure; all are
  // doubles, so the compiler would not notice a swap.
  ConstantesLabordeCourbure(aGRS, eGRS, Phi0, k0, Y0, n1L, cL, n2L, Ys);
  EXPECT_EQ(n1L, n1);
  EXPECT_EQ(n2L, n2);
  EXPECT_EQ(cL, c);
  // Ys is the ordinate of the sphere's equator, set so that the origin, n2 * PhiS0 further north,
  // falls on Y0.
  EXPECT_EQ(Ys, Y0 - n2 * PhiS0);
  // Equatorial: the origin at its conformal latitude, with scale k0 along
  // its parallel.
  ConstantesStereoEquatoriale(aGRS, eGRS, Phi0, k0, n2, PhiS0);
  EXPECT_NEAR(LatitudeIsometrique(PhiS0, 0), LatitudeIsometrique(Phi0, eGRS), 1e-15);
  EXPECT_NEAR(n2 * std::cos(PhiS0), k0 * GrandeNormale(Phi0, aGRS, eGRS) * std::cos(Phi0), 1e-8);
  EXPECT_EQ(RayonLabordeEquatoriale(aGRS, eGRS, Phi0, k0), n2);
}

TEST_F(ConformalSphereKernels, OnASphereTheSpheresAreTheSphereItself) {
  const double k0 = 0.9996, Phi0 = 47 * Degre;
  double n1, n2, c, PhiS0;
  ConstantesStereoCourbure(aGRS, 0, Phi0, k0, n1, n2, c, PhiS0);
  EXPECT_EQ(n1, 1);
  EXPECT_NEAR(c, 0, 1e-15);
  EXPECT_EQ(n2, k0 * aGRS);
  EXPECT_NEAR(PhiS0, Phi0, 1e-15);
  ConstantesSphereBitangente(aGRS, 0, Phi0, k0, n2, c);
  EXPECT_EQ(c, 0);
  EXPECT_EQ(n2, k0 * aGRS);
  ConstantesStereoEquatoriale(aGRS, 0, Phi0, k0, n2, PhiS0);
  EXPECT_NEAR(PhiS0, Phi0, 1e-15);
  // This radius comes through the cosines of two latitudes, one of them recomputed, so it is
  // compared within 1e-8 m, unlike the exact ones above.
  EXPECT_NEAR(n2, k0 * aGRS, 1e-8);
}

// Rather than the radius of the rounded pole's cosine.
TEST_F(ConformalSphereKernels, TheEquatorialSphereHasNoRadiusAtThePoles) {
  double n2, PhiS0;
  // The cosine of the double nearest Pi / 2 is about 6e-17, not zero, so a plain division would
  // not reveal the pole.
  for (double Pole : {Pi / 2, -Pi / 2}) {
    EXPECT_THROW(ConstantesStereoEquatoriale(aGRS, eGRS, Pole, 1, n2, PhiS0), EZeroDivide);
    EXPECT_THROW(RayonLabordeEquatoriale(aGRS, eGRS, Pole, 1), EZeroDivide);
  }
}

}  // namespace
