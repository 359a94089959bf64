// Gauss-Laborde projection: the ellipsoid mapped conformally onto a sphere
// (longitudes scaled by n1, isometric latitudes by n1 and shifted by c), the
// sphere by its transverse Mercator about the central meridian, n2 being the
// sphere's radius times the scale. Given directly by those constants, (Xs,
// Ys) being the image of the central meridian on the sphere's equator. The
// forms given by a scale factor and an origin derive from it.
#pragma once

#include <string>

#include "geodesie/projections/sphere_conforme.h"

class TLaborde : public TParametres<TLaborde, TProjectionSphere> {
public:
  static constexpr TNature<TLaborde> Type{"Gauss Laborde"};
  static constexpr TParamReel<TLaborde> Reels[] = {{"n1", &TLaborde::n1},
                                                   {"n2", &TLaborde::n2},
                                                   {"c", &TLaborde::c},
                                                   {"X0", &TLaborde::Xs},
                                                   {"Y0", &TLaborde::Ys}};
  static constexpr TParamAngle<TLaborde> Angles[] = {{"LandaC", &TLaborde::LandaC}};

  void Directe(double Phi, double Lambda, double& X, double& Y) override;
  void Inverse(double X, double Y, double& Phi, double& Lambda) override;

  // Writes the whole sphere at once, the central meridian last (its text
  // converts again and may fail after the others are written).
  void DefinirParametres(const std::string& TexteLandaC, const TSphereConforme& Valeurs,
                         double ValeurXs, double ValeurYs);
};
