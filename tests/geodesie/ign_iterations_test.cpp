// The two latitude iterations are carried on tangents rather than on the
// angle, which saves their trigonometry at every pass, and the latitude from
// the isometric latitude starts from a series within a pass of its fixed
// point. Here they are held to the iterations written literally on the
// angle, from their literal start.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "geodesie/ign.h"
#include "runtime/flottants.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// The iteration as the agency writes it, from the sphere's latitude; gives
// the value where it stops, and in PointFixe where the same passes lead
// when they go on (the last bits then only wander by rounding).
double LatitudeDepuisIsometriqueLitterale(double L, double e, double& PointFixe) {
  const double ExpL = std::exp(L);
  const auto Passe = [&](double Phi) {
    const double s = e * std::sin(Phi);
    return 2.0 * std::atan(std::pow((1.0 + s) / (1.0 - s), e / 2.0) * ExpL) - kPi / 2.0;
  };
  double Phi = 2.0 * std::atan(ExpL) - kPi / 2.0;
  for (;;) {
    const double Suivante = Passe(Phi);
    if (std::fabs(Phi - Suivante) < 1e-11) {
      PointFixe = Suivante;
      for (int k = 0; k < 8; ++k) PointFixe = Passe(PointFixe);
      return Suivante;
    }
    Phi = Suivante;
  }
}

// The geocentric inverse as the agency writes it, on the angle, from the
// geocentric start: the value where it stops, and in PointFixe where the
// same passes lead after eight more.
double LatitudeDepuisCartesienLitterale(double X, double Y, double Z, double a, double e,
                                        double& PointFixe) {
  const double R = std::sqrt(X * X + Y * Y);
  const auto Passe = [&](double Phi) {
    const double s = e * std::sin(Phi);
    return std::atan((Z / R) / (1.0 - a * e * e * std::cos(Phi) / (R * std::sqrt(1.0 - s * s))));
  };
  double Phi = std::atan((Z / R) / (1.0 - a * e * e / std::sqrt(X * X + Y * Y + Z * Z)));
  for (;;) {
    const double Suivante = Passe(Phi);
    if (std::fabs(Phi - Suivante) < 1e-11) {
      PointFixe = Suivante;
      for (int k = 0; k < 8; ++k) PointFixe = Passe(PointFixe);
      return Suivante;
    }
    Phi = Suivante;
  }
}

// Every latitude a step of 1e-4 radian apart, pole to pole, on spheres and
// ellipsoids up to the eccentricity of 0.1 below which the series is used,
// and beyond it. The literal iteration stops as soon as a pass moves less
// than 1e-11: up to e^2/(1 - e^2) 1e-11 from its fixed point (7e-14 radian
// for GRS 80, 0.4 mm), a pass there shrinking the distance by e^2 at most,
// and that is the only way in which the result may leave it. Below
// 0.1 the result lies on the fixed point itself, to a few units in the last
// place; beyond, it keeps the literal start and its passes.
TEST(LatitudeIterations, TheIsometricInverseLiesOnTheFixedPointOfTheLiteralIteration) {
  EffacerFlottants();
  const double Excentricites[] = {0.001, 0.01, 0.05, 0.08169683122, 0.08181919106,
                                  0.0819918900, 0.0824832568, 0.1, 0.3};
  for (const double e : Excentricites) {
    double AuPointFixe = 0, AuLitteral = 0, LitteralAuPointFixe = 0;
    for (double Phi = -kPi / 2.0; Phi < kPi / 2.0; Phi += 1e-4) {
      const double L = LatitudeIsometrique(Phi, e);
      double PointFixe;
      const double Litterale = LatitudeDepuisIsometriqueLitterale(L, e, PointFixe);
      const double Calculee = LatitudeDepuisIsometrique(L, e);
      AuPointFixe = std::max(AuPointFixe, std::fabs(Calculee - PointFixe));
      AuLitteral = std::max(AuLitteral, std::fabs(Calculee - Litterale));
      LitteralAuPointFixe = std::max(LitteralAuPointFixe, std::fabs(Litterale - PointFixe));
      ASSERT_LE(std::fabs(Calculee - Litterale), std::fabs(Litterale - PointFixe) + 4e-15)
          << "e=" << e << " phi=" << Phi;
    }
    EXPECT_LE(LitteralAuPointFixe, e * e / (1.0 - e * e) * 1e-11 + 1e-15) << e;
    if (e <= 0.1) {
      // 4.6e-16 seen for GRS 80, 1.5e-15 at 0.1.
      EXPECT_LT(AuPointFixe, 2e-15) << e;
    } else {
      EXPECT_LT(AuLitteral, 4e-15) << e;
    }
  }
}

// The inverse starts closer to the fixed point than the agency's
// iteration, from Bowring's tangent beyond half the semi-major axis: its
// latitude may then differ from the literal one by as much as the literal
// one stops short of the fixed point (up to e^2/(1 - e^2) 1e-11 radian),
// and no more; the fixed point itself it reaches to a few units in the last
// place. Points from 5 km below the ellipsoid to 20 km above, and near the
// centre of the earth, where the geocentric start is kept.
TEST(LatitudeIterations, TheGeocentricInverseAgreesWithTheIterationOnTheAngle) {
  std::mt19937_64 Alea(20101);
  std::uniform_real_distribution<double> Latitude(-kPi / 2.0 + 1e-9, kPi / 2.0 - 1e-9);
  std::uniform_real_distribution<double> Longitude(-kPi, kPi);
  std::uniform_real_distribution<double> Hauteur(-5000.0, 20000.0);
  const double Ellipsoides[][2] = {{6378137.0, 0.08181919106}, {6378249.2, 0.0824832568},
                                   {6378388.0, 0.0819918900}, {6378137.0, 0.0}};
  EffacerFlottants();
  double AuPointFixe = 0;
  for (const auto& [a, e] : Ellipsoides) {
    for (int k = 0; k < 50000; ++k) {
      const double Phi = Latitude(Alea);
      // One point in ten at a tenth of the radius from the centre.
      const double h = k % 10 == 0 ? -0.9 * a : Hauteur(Alea);
      double X, Y, Z, Lambda, PhiCalculee, Hauteur2, PointFixe;
      GeographiqueVersCartesien(Longitude(Alea), Phi, h, a, e, X, Y, Z);
      CartesienVersGeographique(X, Y, Z, a, e, Lambda, PhiCalculee, Hauteur2);
      const double Litterale = LatitudeDepuisCartesienLitterale(X, Y, Z, a, e, PointFixe);
      ASSERT_LE(std::fabs(PhiCalculee - Litterale), std::fabs(Litterale - PointFixe) + 4e-15)
          << "a=" << a << " e=" << e << " phi=" << Phi << " h=" << h;
      // Near the centre both take the geocentric start.
      if (h < -5000.0) continue;
      AuPointFixe = std::max(AuPointFixe, std::fabs(PhiCalculee - PointFixe));
    }
  }
  // 2.3e-15 seen.
  EXPECT_LT(AuPointFixe, 4e-15);
}

}  // namespace
