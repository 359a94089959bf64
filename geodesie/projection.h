#pragma once

#include "geodesie/ancetre.h"

// A single projection: latitude and longitude (radians, Greenwich) to
// easting and northing (metres) and back.
class TProjection : public TAncetre {
public:
  virtual void Directe(double Phi, double Lambda, double& X, double& Y) = 0;
  virtual void Inverse(double X, double Y, double& Phi, double& Lambda) = 0;
};
