#pragma once

#include <cstdint>

#include "geodesie/ancetre.h"

// A multiple-zone projection: the forward transformation chooses the zone,
// the inverse is told it.
class TMultiple : public TAncetre {
public:
  virtual void Directe(double Phi, double Lambda, double& X, double& Y, int32_t& Fuseau) = 0;
  virtual void Inverse(int32_t Fuseau, double X, double Y, double& Phi, double& Lambda) = 0;
  // The four drawing operations (zone grids and zone limits) are declared
  // with the records they fill, together with their only implementation.
};
