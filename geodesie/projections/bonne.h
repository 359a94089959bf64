// Bonne's equal-area projection on the sphere of radius a: the parallels
// are concentric circular arcs about an apex on the central meridian, the
// standard parallel is the arc where the cone touches the sphere, and along
// each parallel distances are true. The projection of the old French staff
// maps. The eccentricity plays no part.
#pragma once

#include "geodesie/projection.h"

class TBonne : public TParametres<TBonne, TProjection> {
public:
  TAngle Landa0;   // central meridian
  TAngle Phi0;     // standard parallel
  double X0 = 0;   // X of the central meridian
  double Y0 = 0;   // Y of the apex, not of the origin

  static constexpr TNature<TBonne> Type{"Bonne"};
  static constexpr TParamReel<TBonne> Reels[] = {{"X0", &TBonne::X0}, {"Y0", &TBonne::Y0}};
  static constexpr TParamAngle<TBonne> Angles[] = {{"Landa0", &TBonne::Landa0},
                                                   {"Phi0", &TBonne::Phi0}};

  // A standard parallel on the equator has no apex: both raise the division
  // by zero of its cotangent.
  void Directe(double Phi, double Lambda, double& X, double& Y) override;
  void Inverse(double X, double Y, double& Phi, double& Lambda) override;
};
