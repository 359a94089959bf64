// A family of transverse Mercator zones of equal width laid side by side
// around the globe, with one scale factor and false easting for all, and one
// false northing per hemisphere (the UTM system is one). The forward
// transformation chooses the zone from the longitude; each zone is an
// ordinary transverse Mercator created the first time it is used.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "geodesie/multiple.h"
#include "geodesie/projections/transmercator.h"

class TMultipleMercator : public TParametres<TMultipleMercator, TMultiple> {
public:
  // Northern zones by zone number, southern ones by minus the zone number;
  // index 0 of the northern array stays empty, an empty entry is a zone not
  // used yet. The zones belong to this object.
  std::vector<std::unique_ptr<TTransverseMercator>> FuseauxNord;
  std::vector<std::unique_ptr<TTransverseMercator>> FuseauxSud;
  TAngle LandaFuseau0;   // central meridian of zone 1
  TAngle Pas;            // zone width; its sign is the direction zone numbers grow
  double k0 = 0;
  double X0 = 0;
  double Y0Nord = 0;
  double Y0Sud = 0;

  static constexpr TNature<TMultipleMercator> Type{"Transverse Mercator Multiple"};
  static constexpr TParamReel<TMultipleMercator> Reels[] = {
      {"k0", &TMultipleMercator::k0},
      {"X0", &TMultipleMercator::X0},
      {"Y0Nord", &TMultipleMercator::Y0Nord},
      {"Y0Sud", &TMultipleMercator::Y0Sud}};
  static constexpr TParamAngle<TMultipleMercator> Angles[] = {
      {"LandaFuseau0", &TMultipleMercator::LandaFuseau0}, {"Pas", &TMultipleMercator::Pas}};

  void Directe(double Phi, double Lambda, double& X, double& Y, int32_t& Fuseau) override;
  void Inverse(int32_t Fuseau, double X, double Y, double& Phi, double& Lambda) override;

  // The projection of zone Fuseau (positive: northern, zero or negative:
  // southern), created with the current parameters on first use and kept:
  // later parameter writes do not reach it.
  TTransverseMercator& ProjectionFuseau(int32_t Fuseau);
};
