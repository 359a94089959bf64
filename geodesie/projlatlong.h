// Latitude and longitude laid linearly on the plane, scaled by the semi-major
// axis (equirectangular): lets geographic coordinates stand wherever a
// projection is expected.
#pragma once

#include "geodesie/projection.h"

class TProj_LatLonj : public TParametres<TProj_LatLonj, TProjection> {
public:
  static constexpr TNature<TProj_LatLonj> Type{"Projection Latitude/Longitude"};

  void Directe(double Phi, double Lambda, double& X, double& Y) override;
  void Inverse(double X, double Y, double& Phi, double& Lambda) override;
};
