#include "geodesie/projections/hotine.h"

#include <cmath>

#include "geodesie/ign.h"
#include "runtime/flottants.h"

THotine::TConstantes THotine::ConstantesHotine() const {
  const double a = DemiGrandAxe();
  const double e = Excentricite();
  const double Phi = Phi0.Valeur;
  const double s = e * std::sin(Phi);
  const double W0 = std::sqrt(1 - s * s);
  TConstantes C;
  C.Serie = SerieConforme(e);
  C.B = ExposantSphere(e, Phi);
  const double APrime = a * C.B * std::sqrt(1 - e * e) / (W0 * W0);
  C.AsurB = k0 * APrime / C.B;
  const double BL0 = C.B * LatitudeIsometrique(Phi, e);
  // The aposphere's constant E: its root on the side of the origin, below 1
  // for a southern origin. The root above 1 there would put the origin on
  // the mirror parallel of the aposphere, a sphere that no longer fits the
  // ellipsoid about it: the scale, still k0 at the origin itself, would be
  // off by 2 % one degree from it along the central line and by 8 % five
  // degrees away.
  C.LnE = Signe(Phi) * std::acosh(RapportHotine(e, C.B, Phi)) - BL0;
  C.SinGamma0 = a * std::sin(Theta0.Valeur) * std::cos(Phi) / (APrime * W0);
  C.CosGamma0 = std::sqrt(1 - C.SinGamma0 * C.SinGamma0);
  C.LandaN = Landa0.Valeur - std::asin(std::sinh(BL0 + C.LnE) * C.SinGamma0 / C.CosGamma0) / C.B;
  C.SinTheta0 = std::sin(Theta0.Valeur);
  C.CosTheta0 = std::cos(Theta0.Valeur);
  VerifierFlottants();
  return C;
}

void THotine::PreparerConstantes() {
  Preparer([this](double, double) { Constantes = ConstantesHotine(); });
}

void THotine::Directe(double Phi, double Lambda, double& X, double& Y) {
  EffacerFlottants();
  PreparerConstantes();
  const TConstantes& C = Constantes;
  const double Lam = C.B * (C.LandaN - Lambda);
  const double Q = C.B * LatitudeIsometrique(Phi, Excentricite()) + C.LnE;
  const double S = std::sinh(Q);
  const double T = std::cosh(Q);
  const double SinLam = std::sin(Lam);
  const double u =
      C.AsurB * std::atan((S * C.CosGamma0 - SinLam * C.SinGamma0) / std::cos(Lam));
  const double v = C.AsurB / 2 *
                   std::log((T - S * C.SinGamma0 - SinLam * C.CosGamma0) /
                            (T + S * C.SinGamma0 + SinLam * C.CosGamma0));
  X = X0 + u * C.SinTheta0 + v * C.CosTheta0;
  Y = Y0 + u * C.CosTheta0 - v * C.SinTheta0;
  VerifierFlottants();
}

void THotine::Inverse(double X, double Y, double& Phi, double& Lambda) {
  EffacerFlottants();
  PreparerConstantes();
  const TConstantes& C = Constantes;
  const double u = (X - X0) * C.SinTheta0 + (Y - Y0) * C.CosTheta0;
  const double v = (X - X0) * C.CosTheta0 - (Y - Y0) * C.SinTheta0;
  const double Sp = std::sinh(v / C.AsurB);
  const double Tp = std::cosh(v / C.AsurB);
  const double Vp = std::sin(u / C.AsurB);
  const double LChi = (0.5 * std::log((Tp - Sp * C.SinGamma0 + Vp * C.CosGamma0) /
                                      (Tp + Sp * C.SinGamma0 - Vp * C.CosGamma0)) -
                       C.LnE) /
                      C.B;
  const double ExpL = std::exp(LChi);
  const double Chi = 2 * std::atan((ExpL - 1) / (ExpL + 1));
  Phi = LatitudeDepuisConforme(C.Serie, Chi);
  Lambda = C.LandaN + std::atan((Sp * C.CosGamma0 + Vp * C.SinGamma0) / std::cos(u / C.AsurB)) / C.B;
  VerifierFlottants();
}
