// The raw double projections through a conformal sphere (Gauss-Laborde,
// stereographic) share their constants: the sphere's n1, n2 and c, the
// central meridian, and the plane position (Xs, Ys) that each projection
// gives its own meaning. The forms given by a scale factor and an origin
// compute them; the raw forms are given them directly.
#pragma once

#include <string>

#include "geodesie/ign.h"
#include "geodesie/projection.h"

class TProjectionSphere : public TProjection {
public:
  double n1 = 0;
  double n2 = 0;
  double c = 0;
  TAngle LandaC;
  double Xs = 0;
  double Ys = 0;

  TSphereConforme Sphere() const { return {n1, n2, c}; }

protected:
  // Stores the sphere and the plane position, then the central meridian's
  // text and its value (the conversion, last, may fail after the others are
  // written). Touches no flag and catches nothing.
  void FixerSphere(const std::string& TexteLandaC, const TSphereConforme& Valeurs, double ValeurXs,
                   double ValeurYs);
};
