// Lambert conformal conic with an oblique axis: the ellipsoid is mapped
// conformally onto a sphere fitted at the central latitude, the sphere is
// turned by an azimuth about the central meridian's plane, and a cone
// tangent along one parallel of the turned sphere is developed. The
// constants come from the parameters and the ellipsoid at every call.
#pragma once

#include "geodesie/projection.h"

class TLambert_oblic : public TParametres<TLambert_oblic, TProjection> {
public:
  TAngle LandaC;   // central meridian
  TAngle PhiC;     // central latitude, where the sphere is fitted
  TAngle Phi1;     // the cone's parallel on the turned sphere
  TAngle AlphaC;   // azimuth by which the sphere is turned
  double k0 = 0;
  double X0 = 0;
  double Y0 = 0;

  static constexpr TNature<TLambert_oblic> Type{"Lambert Conique Oblique"};
  static constexpr TParamReel<TLambert_oblic> Reels[] = {
      {"k0", &TLambert_oblic::k0}, {"X0", &TLambert_oblic::X0}, {"Y0", &TLambert_oblic::Y0}};
  static constexpr TParamAngle<TLambert_oblic> Angles[] = {{"LandaC", &TLambert_oblic::LandaC},
                                                           {"PhiC", &TLambert_oblic::PhiC},
                                                           {"Phi1", &TLambert_oblic::Phi1},
                                                           {"AlphaC", &TLambert_oblic::AlphaC}};

  void Directe(double Phi, double Lambda, double& X, double& Y) override;
  // The exact inverse of Directe over the half of the turned sphere that
  // faces the central meridian, where the forward is one to one.
  void Inverse(double X, double Y, double& Phi, double& Lambda) override;
};
