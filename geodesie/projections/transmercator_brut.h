// Transverse Mercator on the ellipsoid by the agency's complex series, given
// directly by its working constants: the scaled radius n = k0·a, the plane
// position of the point where the central meridian meets the equator, and
// the central meridian. The usual forms (scale factor and false origin, UTM
// and MTM zones) derive from it and compute these constants themselves.
#pragma once

#include <cstdint>
#include <string>

#include "geodesie/projection.h"

class TTransverseMercatorBrut : public TParametres<TTransverseMercatorBrut, TProjection> {
public:
  double n = 0;
  TAngle LandaC;
  double Xs = 0;   // the central meridian on the equator
  double Ys = 0;

  static constexpr TNature<TTransverseMercatorBrut> Type{"Transverse Mercator Brut"};
  static constexpr TParamReel<TTransverseMercatorBrut> Reels[] = {
      {"n", &TTransverseMercatorBrut::n},
      {"X0", &TTransverseMercatorBrut::Xs},
      {"Y0", &TTransverseMercatorBrut::Ys}};
  static constexpr TParamAngle<TTransverseMercatorBrut> Angles[] = {
      {"LandaC", &TTransverseMercatorBrut::LandaC}};

  void Directe(double Phi, double Lambda, double& X, double& Y) override;
  void Inverse(double X, double Y, double& Phi, double& Lambda) override;

  // The constants that a descendant computes from parameters of its own.
  struct TConstantes {
    double n, Xs, Ys;
    std::string TexteLandaC;   // the central meridian as the descendant wrote it
  };
  // Writes them through this class's own parameter operations, in the
  // order n, Xs, Ys, central meridian (whose text converts again, the only
  // write that can fail).
  void FixerConstantes(const TConstantes& C);
  // Derived constants follow the parameters on a valid object only.
  static constexpr TRecalcul Recalcul = TRecalcul::SiValide;

protected:
  // The three plane constants alone, for a descendant that gets the
  // meridian's text only once they are written.
  void FixerPlan(double nCalcule, double XsCalcule, double YsCalcule);
};
