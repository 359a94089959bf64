/*
 * Stops a conversion at its first out-of-range starting coordinate, testing latitude before
 * longitude.
 */
#include "geodesie/domaine.h"

#include <cmath>
#include <numbers>

#include "geodesie/datum.h"
#include "runtime/erreurs.h"

// The negated comparisons also refuse a NaN, while a value equal to the bound passes.
void VerifierGeographiques(int32_t Zone, double Phi, double Lambda) {
  // Quiet comparisons: they leave no flag for the conversion to find.
  if (!std::islessequal(std::fabs(Phi), std::numbers::pi / 2))
    throw EConvertError("Latitude de d\xE9part hors limites (de -90\xB0 \xE0 90\xB0)");
  if (Zone != 1 && !std::islessequal(std::fabs(Lambda), std::numbers::pi))
    throw EConvertError("Longitude de d\xE9part hors limites (de -180\xB0 \xE0 180\xB0)");
  // Shifted to Greenwich before the test, so the bounds are lopsided: 177.66277083° + 2.33722917°
  // = 180°.
  if (Zone == 1 && !std::islessequal(std::fabs(Lambda + MeridienParis), std::numbers::pi))
    throw EConvertError(
        "Longitude de d\xE9part hors limites (de -182.33722916\xB0 \xE0 177.66277083\xB0 "
        "depuis Paris)");
}
