#include "geodesie/projections/stereo_polaire.h"

#include <cmath>

#include "runtime/flottants.h"

// Latitudes become conformal latitudes, and the radius gives the scale k0
// at the pole itself.
TStereographic::TConstantes TStereo_polaire::ConstantesDerivees(double a, double e) const {
  const double Valeurn2 =
      Verifie(std::pow((1.0 - e) / (1.0 + e), e / 2.0) * a * k0 / std::sqrt(1.0 - e * e));
  return {{1.0, Valeurn2, 0.0}, Sud ? "-90\xB0" : "90\xB0", {}};
}
