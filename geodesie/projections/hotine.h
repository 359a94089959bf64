// Hotine oblique Mercator, the coordinate u along the central line counted
// from the line's natural origin (where it crosses the equator of the
// aposphere), the grid rotated by the azimuth Theta0 itself: the form of
// Alaska's zone 1. The origin point therefore does not map to (X0, Y0).
#pragma once

#include "geodesie/projections/cylindre_oblic.h"

class THotine : public TCylindreConcret<THotine> {
public:
  static constexpr TNature<THotine> Type{"Hotine"};
  static constexpr auto& Reels = TTablesCylindre<THotine>::Reels;
  static constexpr auto& Angles = TTablesCylindre<THotine>::Angles;

  // The working constants, from the parameters and the ellipsoid.
  struct TConstantes {
    TSerieConforme Serie;
    double B = 0;
    double LnE = 0;
    double AsurB = 0;
    double LandaN = 0;   // longitude of the natural origin
    double SinGamma0 = 0;
    double CosGamma0 = 0;
    double SinTheta0 = 0;   // the grid's rotation
    double CosTheta0 = 0;
  };
  // Kept between calls: each transformation prepares them again only after
  // a parameter write or a change of the ellipsoid, and gets the very
  // doubles that computing them afresh would give.
  TConstantes Constantes;

  TConstantes ConstantesHotine() const;
  void Directe(double Phi, double Lambda, double& X, double& Y) override;
  void Inverse(double X, double Y, double& Phi, double& Lambda) override;

private:
  void PreparerConstantes();
};
