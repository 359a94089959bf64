/*
 * Converts between latitude and longitude on a sphere and plane Mercator coordinates. Both
 * directions clear the floating-point flags first, read the radius from the datum at each call,
 * and pass longitudes through NormaliserLongitude, so a difference taken across the ±π meridian
 * yields the short way round.
 */
#include "geodesie/projections/mercator_sphere.h"

#include <cmath>
#include <cstdint>
#include <numbers>

#include "geodesie/datum.h"
#include "geodesie/ellipsoide.h"
#include "runtime/erreurs.h"
#include "runtime/flottants.h"

namespace {

constexpr double kPi = std::numbers::pi;

}  // namespace

void NormaliserLongitude(double& x) {
  const double Tours = x / kPi;
  // The truncation toward zero of a 32-bit integer; NaN fails here too.
  if (!(Tours > -2147483649.0 && Tours < 2147483648.0)) throw ErreurEtendue();
  // In 64 bits: k + 1 and 1 - k may leave the 32-bit range.
  const int64_t k = static_cast<int32_t>(Tours);
  // Rounding k up to the next even number picks the whole turns to remove: 3.5π gives k = 3, so (3
  // + 1) / 2 = 2 turns go and -0.5π remains.
  if (k > 0)
    x -= 2 * kPi * static_cast<double>((k + 1) / 2);
  else if (k < 0)
    x += 2 * kPi * static_cast<double>((1 - k) / 2);
}

void TMercator_sphere::Directe(double Phi, double Lambda, double& X, double& Y) {
  EffacerFlottants();
  const double a = Datum->Ellipsoide->DemiGrandAxe;
  double DeltaLambda = Verifie(Lambda - Landa0.Valeur);
  NormaliserLongitude(DeltaLambda);
  X = Verifie(X0 + a * DeltaLambda);
  Y = Verifie(Y0 + a * std::log(std::tan(kPi / 4 + Phi / 2)));
}

void TMercator_sphere::Inverse(double X, double Y, double& Phi, double& Lambda) {
  EffacerFlottants();
  const double a = Datum->Ellipsoide->DemiGrandAxe;
  Lambda = Verifie((X - X0) / a + Landa0.Valeur);
  NormaliserLongitude(Lambda);
  // At Y = Y0 the exponential is 1 and its arctangent π/4, so Phi is 0.
  Phi = Verifie(kPi / 2 - 2 * std::atan(std::exp(-(Y - Y0) / a)));
}
