// The domain of the geographic coordinates a conversion takes from its
// source: a latitude beyond a pole or a longitude beyond the antimeridian is
// a mistyped point, which the way through geocentric coordinates would
// otherwise fold back onto the globe as another one.
#pragma once

#include <cstdint>

// Raises EConvertError when Phi lies beyond a pole, or Lambda (counted from
// Greenwich, or from Paris in zone 1, radians) beyond the antimeridian:
// "Latitude de départ hors limites (de -90° à 90°)", "Longitude de départ
// hors limites (de -180° à 180°)", or the Paris bounds.
void VerifierGeographiques(int32_t Zone, double Phi, double Lambda);
