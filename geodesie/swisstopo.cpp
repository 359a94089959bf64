#include "geodesie/swisstopo.h"

#include <cmath>

#include "geodesie/ign.h"
#include "runtime/flottants.h"

// The agency's isometric latitude with no eccentricity: its tangent is formed
// without cancelling sums, so that the equator gives exactly 0.
double LatitudeIsoSphere(double Phi) { return LatitudeIsometrique(Phi, 0.0); }

double TermeExcentricite(double e, double Alpha, double Phi) {
  const double s = e * std::sin(Phi);
  return Verifie(Alpha * e / 2.0 * std::log((1.0 + s) / (1.0 - s)));
}

double RayonSphereGauss(double a, double e, double Phi0) {
  const double e2 = e * e;
  const double s = std::sin(Phi0);
  return Verifie(a * std::sqrt(1.0 - e2) / (1.0 - e2 * s * s));
}

double ExposantSphereGauss(double e, double Phi0) {
  const double e2 = e * e;
  return Verifie(std::sqrt(1.0 + e2 / (1.0 - e2) * std::pow(std::cos(Phi0), 4.0)));
}
