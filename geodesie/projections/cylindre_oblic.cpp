#include "geodesie/projections/cylindre_oblic.h"

#include <algorithm>
#include <cmath>

#include "geodesie/datum.h"
#include "geodesie/ellipsoide.h"

double TCylindreOblic::DemiGrandAxe() const { return Datum->Ellipsoide->DemiGrandAxe; }
double TCylindreOblic::Excentricite() const { return Datum->Ellipsoide->Excentricite; }

double ExposantSphere(double e, double Phi0) {
  const double e2 = e * e;
  const double c2 = std::cos(Phi0) * std::cos(Phi0);
  return std::sqrt(1 + e2 * c2 * c2 / (1 - e2));
}

TSerieConforme SerieConforme(double e) {
  const double e2 = e * e, e4 = e2 * e2, e6 = e4 * e2, e8 = e4 * e4;
  const double S1 = e2 / 2 + 5 * e4 / 24 + e6 / 12 + 13 * e8 / 360;
  const double S2 = 7 * e4 / 48 + 29 * e6 / 240 + 811 * e8 / 11520;
  const double S3 = 7 * e6 / 120 + 81 * e8 / 1120;
  const double S4 = 4279 * e8 / 161280;
  return {2 * (S1 - 2 * S2 + 3 * S3 - 4 * S4), 8 * (S2 - 4 * S3 + 10 * S4), 32 * (S3 - 6 * S4),
          128 * S4};
}

double LatitudeDepuisConforme(const TSerieConforme& Serie, double Chi) {
  const double c = std::cos(Chi), c2 = c * c;
  return Chi + std::sin(Chi) * c * (Serie.K1 + c2 * (Serie.K2 + c2 * (Serie.K3 + c2 * Serie.K4)));
}

double RapportHotine(double e, double B, double Phi0) {
  const double s = e * std::sin(Phi0);
  const double D = B * std::sqrt(1 - e * e) / (std::cos(Phi0) * std::sqrt(1 - s * s));
  // On the equator D is 1 exactly, but its rounding may fall a unit below,
  // and the square root of D² − 1 that both projections take would then be
  // an invalid operation for every point of an equatorial origin.
  return std::max(D, 1.0);
}
