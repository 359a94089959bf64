// The two latitude iterations are carried on tangents rather than on the
// angle, which saves their trigonometry at every pass. Here they are held
// to the iterations written literally on the angle, over many points.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "geodesie/ign.h"
#include "runtime/flottants.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

double LatitudeDepuisIsometriqueLitterale(double L, double e) {
  const double ExpL = std::exp(L);
  double Phi = 2.0 * std::atan(ExpL) - kPi / 2.0;
  for (;;) {
    const double s = e * std::sin(Phi);
    const double Suivante = 2.0 * std::atan(std::pow((1.0 + s) / (1.0 - s), e / 2.0) * ExpL) - kPi / 2.0;
    if (std::fabs(Phi - Suivante) < 1e-11) return Suivante;
    Phi = Suivante;
  }
}

double LatitudeDepuisCartesienLitterale(double X, double Y, double Z, double a, double e) {
  const double R = std::sqrt(X * X + Y * Y);
  double Phi = std::atan((Z / R) / (1.0 - a * e * e / std::sqrt(X * X + Y * Y + Z * Z)));
  for (;;) {
    const double s = e * std::sin(Phi);
    const double Suivante =
        std::atan((Z / R) / (1.0 - a * e * e * std::cos(Phi) / (R * std::sqrt(1.0 - s * s))));
    if (std::fabs(Phi - Suivante) < 1e-11) return Suivante;
    Phi = Suivante;
  }
}

TEST(LatitudeIterations, AgreeWithTheIterationsOnTheAngle) {
  std::mt19937_64 Alea(20101);
  std::uniform_real_distribution<double> Latitude(-kPi / 2.0 + 1e-9, kPi / 2.0 - 1e-9);
  std::uniform_real_distribution<double> Longitude(-kPi, kPi);
  std::uniform_real_distribution<double> Hauteur(-5000.0, 20000.0);
  const double Ellipsoides[][2] = {{6378137.0, 0.08181919106}, {6378249.2, 0.0824832568},
                                   {6378388.0, 0.0819918900}, {6378137.0, 0.0}};
  EffacerFlottants();
  double EcartMax = 0;
  for (const auto& [a, e] : Ellipsoides) {
    for (int k = 0; k < 50000; ++k) {
      const double Phi = Latitude(Alea);
      const double L = LatitudeIsometrique(Phi, e);
      EcartMax = std::max(EcartMax, std::fabs(LatitudeDepuisIsometrique(L, e) -
                                              LatitudeDepuisIsometriqueLitterale(L, e)));
      double X, Y, Z, Lambda, PhiCalculee, h;
      GeographiqueVersCartesien(Longitude(Alea), Phi, Hauteur(Alea), a, e, X, Y, Z);
      CartesienVersGeographique(X, Y, Z, a, e, Lambda, PhiCalculee, h);
      EcartMax =
          std::max(EcartMax, std::fabs(PhiCalculee - LatitudeDepuisCartesienLitterale(X, Y, Z, a, e)));
    }
  }
  // A few units in the last place of a latitude (about 9e-16 seen), far
  // below the millimetre.
  EXPECT_LT(EcartMax, 4e-15);
}

}  // namespace
