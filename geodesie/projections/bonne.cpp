#include "geodesie/projections/bonne.h"

#include <cmath>

#include "geodesie/datum.h"
#include "geodesie/ellipsoide.h"
#include "runtime/flottants.h"

namespace {

// The distance from the apex to the standard parallel on the unit sphere,
// the cotangent of that parallel (signed: a southern apex lies south).
double Cotangente(double Phi0) { return Verifie(1.0 / std::tan(Phi0)); }

}  // namespace

void TBonne::Directe(double Phi, double Lambda, double& X, double& Y) {
  EffacerFlottants();
  const double a = Datum->Ellipsoide->DemiGrandAxe;
  // Distance from the apex, counted along the central meridian.
  const double Rho = Cotangente(Phi0.Valeur) + Phi0.Valeur - Phi;
  // The angle at the apex between the central meridian and the point: the
  // parallel's true length over its radius. At the apex itself (the pole,
  // when the standard parallel is a pole) the radius is zero, every
  // meridian meets there and the angle does not matter.
  const double E = Rho == 0 ? 0 : Verifie(std::cos(Phi) * (Lambda - Landa0.Valeur) / Rho);
  X = Verifie(X0 + a * Rho * std::sin(E));
  Y = Verifie(Y0 - a * Rho * std::cos(E));
}

void TBonne::Inverse(double X, double Y, double& Phi, double& Lambda) {
  EffacerFlottants();
  const double a = Datum->Ellipsoide->DemiGrandAxe;
  const double CotPhi0 = Cotangente(Phi0.Valeur);
  const double x = (X - X0) / a;
  const double y = -(Y - Y0) / a;
  // The distance from the apex bears the sign of the standard parallel, as
  // in the direct formulas: the apex of a southern cone lies beyond the
  // south pole, and the angle at it is read on the reversed axes.
  const double Signe = Phi0.Valeur < 0 ? -1.0 : 1.0;
  const double Rho = Signe * std::sqrt(x * x + y * y);
  const double Theta = std::atan2(Signe * x, Signe * y);
  Phi = Verifie(CotPhi0 + Phi0.Valeur - Rho);
  Lambda = Verifie(Landa0.Valeur + Rho * Theta / std::cos(Phi));
}
