// Normal Mercator projection on the sphere of radius a, the latitudes and
// longitudes of the datum's ellipsoid taken unchanged as spherical ones: on
// WGS84 with the central meridian at Greenwich and no false origin, the
// projection of web maps. No scale factor; longitude differences are
// brought into -π to π.
#pragma once

#include "geodesie/projection.h"

class TMercator_sphere : public TParametres<TMercator_sphere, TProjection> {
public:
  TAngle Landa0;   // central meridian
  double X0 = 0;   // X of the central meridian
  double Y0 = 0;   // Y of the equator

  static constexpr TNature<TMercator_sphere> Type{"Mercator sur sph\xE8re"};
  static constexpr TParamReel<TMercator_sphere> Reels[] = {{"X0", &TMercator_sphere::X0},
                                                           {"Y0", &TMercator_sphere::Y0}};
  static constexpr TParamAngle<TMercator_sphere> Angles[] = {
      {"Landa0", &TMercator_sphere::Landa0}};

  void Directe(double Phi, double Lambda, double& X, double& Y) override;
  // The longitude itself comes back between -π and π.
  void Inverse(double X, double Y, double& Phi, double& Lambda) override;
};

// Changes x by an even multiple of π so that it lies between -π and π: π
// itself becomes -π and -π becomes π. An angle whose quotient by π does not
// fit a 32-bit integer (or that is not a number) is the range error.
void NormaliserLongitude(double& x);
