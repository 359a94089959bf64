#include "geodesie/relevement.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "geodesie/datum.h"
#include "geodesie/donnee.h"
#include "geodesie/ellipsoide.h"
#include "geodesie/ign.h"
#include "runtime/flottants.h"

namespace {

constexpr double kDemiPi = std::numbers::pi / 2;

// The mean radius with which the corners' distances are measured: halfway
// between the WGS84 equatorial radius and the meridian's radius of
// curvature at the equator.
constexpr double kRayonCoins = (A_GRS80 + 6335439.0) / 2;

}  // namespace

double DistanceOrthodromique(double Phi1, double Lambda1, double Phi2, double Lambda2, double R) {
  // The angle between the two unit vectors.
  const double Cosinus = std::cos(Phi1) * std::cos(Lambda1) * std::cos(Phi2) * std::cos(Lambda2) +
                         std::cos(Phi1) * std::sin(Lambda1) * std::cos(Phi2) * std::sin(Lambda2) +
                         std::sin(Phi1) * std::sin(Phi2);
  return Verifie(R * std::acos(Cosinus));
}

void EmpriseCalotte(double PhiC, double LambdaC, double d, double R, double& PhiMin,
                    double& PhiMax, double& LambdaMin, double& LambdaMax) {
  const double Delta = Verifie(d / R);
  PhiMin = PhiC - Delta;
  PhiMax = PhiC + Delta;
  if (PhiMin <= -kDemiPi || PhiMax >= kDemiPi) {
    LambdaMin = -std::numbers::pi;
    LambdaMax = std::numbers::pi;
    PhiMin = std::max(PhiMin, -kDemiPi);
    PhiMax = std::min(PhiMax, kDemiPi);
    return;
  }
  // The longitude half-width of the cap: the meridian through its widest
  // point is tangent to the cap's edge. A cap centred on the equator takes
  // the arcsine form, whose other form divides by the centre's sine there.
  const double SinusCentre = std::sin(PhiC);
  const double DemiLargeur =
      SinusCentre == 0
          ? std::asin(std::sin(Delta) / std::cos(PhiC))
          : std::atan(std::tan(std::asin(std::tan(Delta) * std::tan(PhiC))) / SinusCentre);
  LambdaMin = LambdaC - DemiLargeur;
  LambdaMax = Verifie(LambdaC + DemiLargeur);
}

void EmpriseQuadrilatere(const TDatum& Datum, double Phi1, double Lambda1, double Phi2,
                         double Lambda2, double Phi3, double Lambda3, double Phi4, double Lambda4,
                         double& PhiMin, double& PhiMax, double& LambdaMin, double& LambdaMax) {
  const double Phi[4] = {Phi1, Phi2, Phi3, Phi4};
  const double Lambda[4] = {Lambda1, Lambda2, Lambda3, Lambda4};
  // The centre: the mean of the four corners in space, brought back to the
  // ellipsoid's surface.
  double Somme[3] = {0, 0, 0};
  for (int i = 0; i < 4; ++i) {
    double X, Y, Z;
    GeographiqueVersCartesien(Lambda[i], Phi[i], 0, A_GRS80, E_GRS80, X, Y, Z);
    Somme[0] += X;
    Somme[1] += Y;
    Somme[2] += Z;
  }
  double LambdaC, PhiC, h;
  CartesienVersGeographique(Somme[0] / 4, Somme[1] / 4, Somme[2] / 4, A_GRS80, E_GRS80, LambdaC,
                            PhiC, h);
  double Rayon = 0;
  for (int i = 0; i < 4; ++i)
    Rayon = std::max(Rayon, DistanceOrthodromique(PhiC, LambdaC, Phi[i], Lambda[i], kRayonCoins));
  double PhiDatum, LambdaDatum;
  Datum.DepuisWGS84Geo(PhiC, LambdaC, PhiDatum, LambdaDatum);
  const TEllipsoide& Ellipsoide = *Datum.Ellipsoide;
  const double RayonDatum = (Ellipsoide.DemiPetitAxe() + Ellipsoide.DemiGrandAxe) / 2;
  EmpriseCalotte(PhiDatum, LambdaDatum, Rayon, RayonDatum, PhiMin, PhiMax, LambdaMin, LambdaMax);
}
