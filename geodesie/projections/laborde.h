// Gauss-Laborde projection: the ellipsoid mapped conformally onto a sphere
// (longitudes scaled by n1, isometric latitudes by n1 and shifted by c), the
// sphere by its transverse Mercator about the central meridian, n2 being the
// sphere's radius times the scale. Given directly by those constants, X0 and
// Y0 being the image of the central meridian on the sphere's equator. The
// forms given by a scale factor and an origin derive from it.
#pragma once

#include <string>

#include "geodesie/projection.h"

class TLaborde : public TParametres<TLaborde, TProjection> {
public:
  double n1 = 0;
  double n2 = 0;
  double c = 0;
  TAngle LandaC;
  double X0 = 0;
  double Y0 = 0;

  static constexpr TNature<TLaborde> Type{"Gauss Laborde"};
  static constexpr TParamReel<TLaborde> Reels[] = {{"n1", &TLaborde::n1},
                                                   {"n2", &TLaborde::n2},
                                                   {"c", &TLaborde::c},
                                                   {"X0", &TLaborde::X0},
                                                   {"Y0", &TLaborde::Y0}};
  static constexpr TParamAngle<TLaborde> Angles[] = {{"LandaC", &TLaborde::LandaC}};

  void Directe(double Phi, double Lambda, double& X, double& Y) override;
  void Inverse(double X, double Y, double& Phi, double& Lambda) override;

  // Writes the whole sphere at once, the central meridian last (its text
  // converts again and may fail after the others are written).
  void DefinirParametres(const std::string& TexteLandaC, double Valeurn1, double Valeurn2,
                         double Valeurc, double ValeurX0, double ValeurY0);
};
