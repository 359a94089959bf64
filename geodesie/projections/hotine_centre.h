// Hotine oblique Mercator, the coordinate u along the central line counted
// from the origin point itself, the grid rotated by the angle γ0 that the
// central line makes with the meridian on the aposphere: the rectified
// skew orthomorphic grids of Malaysia and Borneo. The origin point maps to
// (X0, Y0).
#pragma once

#include "geodesie/projections/cylindre_oblic.h"

class THotineCentre : public TCylindreConcret<THotineCentre> {
public:
  // Prepared from the parameters and the ellipsoid.
  TSerieConforme Serie;
  double A = 0;
  double B = 0;
  double D = 0;
  double F = 0;
  double G = 0;
  double E = 0;
  double uc = 0;       // u of the origin point from the natural origin
  double t0 = 0;
  double LandaN = 0;   // longitude of the natural origin
  double CosGamma0 = 0;
  double SinGamma0 = 0;

  static constexpr TNature<THotineCentre> Type{"Hotine centr\xE9"};
  static constexpr auto& Reels = TTablesCylindre<THotineCentre>::Reels;
  static constexpr auto& Angles = TTablesCylindre<THotineCentre>::Angles;

  void PreparerConstantes();
  void Directe(double Phi, double Lambda, double& X, double& Y) override;
  void Inverse(double X, double Y, double& Phi, double& Lambda) override;
};
