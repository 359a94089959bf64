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
  double X0 = 0;   // the central meridian on the equator (Xs, Ys)
  double Y0 = 0;

  static constexpr TNature<TTransverseMercatorBrut> Type{"Transverse Mercator Brut"};
  static constexpr TParamReel<TTransverseMercatorBrut> Reels[] = {
      {"n", &TTransverseMercatorBrut::n},
      {"X0", &TTransverseMercatorBrut::X0},
      {"Y0", &TTransverseMercatorBrut::Y0}};
  static constexpr TParamAngle<TTransverseMercatorBrut> Angles[] = {
      {"LandaC", &TTransverseMercatorBrut::LandaC}};

  // The root's, then the derived constants of the actual class.
  void SetValide(bool Valeur) override;
  // Computes n, Xs, Ys and the central meridian from a descendant's own
  // parameters; the raw projection has none to compute.
  virtual void CalculeConstantes() {}

  void Directe(double Phi, double Lambda, double& X, double& Y) override;
  void Inverse(double X, double Y, double& Phi, double& Lambda) override;

protected:
  // Writes constants computed by a descendant through this class's own
  // parameter operations, in the order n, Xs, Ys, central meridian (whose
  // text converts again).
  void FixerConstantes(double nCalcule, double Xs, double Ys, const std::string& TexteLandaC);
  // The constants of one zone of a standard zone system, inside the guard:
  // scale k0 on the central meridian, false easting Xs, the false northing of
  // the southern hemisphere when Sud holds (none in the northern one), then
  // the central meridian's text for the zone number.
  void CalculeZone(double k0, double Xs, int32_t Fuseau, bool Sud,
                   std::string (*TexteMeridien)(int32_t Fuseau));
  // Derived constants are computed only on a valid object that has an ellipsoid.
  bool PeutCalculer() const;
};
