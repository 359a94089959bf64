// Lambert conformal conic with an oblique axis: the ellipsoid is mapped
// conformally onto a sphere fitted at the central latitude, the sphere is
// turned by an azimuth about the central meridian's plane, and a cone
// tangent along one parallel of the turned sphere is developed. The
// constants come from the parameters and the ellipsoid, and follow them.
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
  // The exact inverse of Directe: every point comes back but the turned
  // pole, the cone's apex.
  void Inverse(double X, double Y, double& Phi, double& Lambda) override;

private:
  // The constants of the sphere and the cone.
  struct TConstantes {
    double e;
    double Alpha;        // exponent of the sphere
    double TangenteS0;   // tan(π/4 + φs0/2), φs0 the central latitude on the sphere
    double n;            // the cone's exponent
    double Rho1;         // the cone's radius on its parallel
  };
  // What they are a function of.
  struct TEntrees {
    double a, e, PhiC, Phi1, k0;
  };
  // Computed again whenever one of their inputs differs, to the bit, from
  // those they were computed for, so that every result is the one a
  // computation from scratch gives; a computation that fails keeps nothing.
  TEntrees EntreesConstantes{};
  bool ConstantesCalculees = false;
  TConstantes Constantes{};

  const TConstantes& ConstantesAJour();
};
