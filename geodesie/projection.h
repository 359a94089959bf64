#pragma once

#include "geodesie/ancetre.h"

// A single projection: latitude and longitude (radians, Greenwich) to
// easting and northing (metres) and back.
class TProjection : public TAncetre {
public:
  virtual void Directe(double Phi, double Lambda, double& X, double& Y) = 0;
  virtual void Inverse(double X, double Y, double& Phi, double& Lambda) = 0;
  // The same, for a caller whose floating-point flags are already clear: a
  // projection that clears them first skips it, a cost paid at every point.
  virtual void DirecteDrapeauxEffaces(double Phi, double Lambda, double& X, double& Y) {
    Directe(Phi, Lambda, X, Y);
  }
  virtual void InverseDrapeauxEffaces(double X, double Y, double& Phi, double& Lambda) {
    Inverse(X, Y, Phi, Lambda);
  }
};
