/*
 * Maps latitude and longitude to an oblique Mercator grid turned by Gamma0, and back. Both
 * directions clear the floating-point flags, have PreparerConstantes refresh the constants kept in
 * the object, and go through u along the central line and v across it. The flags are checked last,
 * so they report this calculation alone.
 */
#include "geodesie/projections/hotine_centre.h"

#include <cmath>
#include <numbers>

#include "runtime/flottants.h"

namespace {

constexpr double kPi = std::numbers::pi;

// tan(π/4 − φ/2) / ((1 − e·sin φ)/(1 + e·sin φ))^(e/2), that is exp(−L(φ)).
double ExpMoinsIsometrique(double e, double Phi) {
  const double s = e * std::sin(Phi);
  return Verifie(std::tan(kPi / 4 - Phi / 2) / std::pow((1 - s) / (1 + s), e / 2));
}

}  // namespace

void THotineCentre::PreparerConstantes() {
  Preparer([this](double a, double e) {
    const double Phi = Phi0.Valeur;
    const double s = e * std::sin(Phi);
    Serie = SerieConforme(e);
    B = ExposantSphere(e, Phi);
    A = k0 * a * B * std::sqrt(1 - e * e) / (1 - s * s);
    t0 = ExpMoinsIsometrique(e, Phi);
    D = RapportHotine(e, B, Phi);
    // F and 1/F are D ± RacineD, so G is RacineD with the sign of Phi0: D = 1.25 gives 0.75, then
    // F = 2 and G = 0.75 in the north, F = 0.5 and G = -0.75 in the south.
    const double RacineD = std::sqrt(D * D - 1);
    // The root of the aposphere's constant on the side of the origin.
    F = D + Signe(Phi) * RacineD;
    // Scaled so that Q = E / t^B in Directe equals F at the origin latitude.
    E = F * std::pow(t0, B);
    G = (F - 1 / F) / 2;
    const double Gamma0 = std::asin(std::sin(Theta0.Valeur) / D);
    CosGamma0 = std::cos(Gamma0);
    SinGamma0 = std::sin(Gamma0);
    LandaN = Landa0.Valeur - std::asin(G * std::tan(Gamma0)) / B;
    // For an azimuth between -90° and 90° this is the origin's own u, counted from the aposphere's
    // equator; taking it off sends the origin to (X0, Y0).
    uc = Signe(Phi) * (A / B) * std::atan(RacineD / std::cos(Theta0.Valeur));
    VerifierFlottants();
  });
}

void THotineCentre::Directe(double Phi, double Lambda, double& X, double& Y) {
  EffacerFlottants();
  PreparerConstantes();
  const double t = ExpMoinsIsometrique(Excentricite(), Phi);
  const double Q = E / std::pow(t, B);
  const double S = (Q - 1 / Q) / 2;
  const double T = (Q + 1 / Q) / 2;
  const double Lam = B * (Lambda - LandaN);
  const double V = std::sin(Lam);
  const double U = (S * SinGamma0 - V * CosGamma0) / T;
  const double v = A / B / 2 * std::log((1 - U) / (1 + U));
  const double u = A / B * std::atan((S * CosGamma0 + V * SinGamma0) / std::cos(Lam)) - uc;
  X = X0 + v * CosGamma0 + u * SinGamma0;
  Y = Y0 + u * CosGamma0 - v * SinGamma0;
  VerifierFlottants();
}

void THotineCentre::Inverse(double X, double Y, double& Phi, double& Lambda) {
  EffacerFlottants();
  PreparerConstantes();
  const double v = (X - X0) * CosGamma0 - (Y - Y0) * SinGamma0;
  // uc goes back on because the sine and cosine below need u from the aposphere's equator.
  const double u = (Y - Y0) * CosGamma0 + (X - X0) * SinGamma0 + uc;
  const double Qp = std::exp(-B * v / A);
  const double Sp = (Qp - 1 / Qp) / 2;
  const double Tp = (Qp + 1 / Qp) / 2;
  const double Vp = std::sin(B * u / A);
  const double Up = (Vp * CosGamma0 + Sp * SinGamma0) / Tp;
  // The square root recovers Q, so this undoes Q = E / t^B; t = 1 gives Chi = 0, the equator.
  const double t = std::pow(E / std::sqrt((1 + Up) / (1 - Up)), 1 / B);
  const double Chi = kPi / 2 - 2 * std::atan(t);
  Phi = LatitudeDepuisConforme(Serie, Chi);
  Lambda = LandaN - std::atan((Sp * CosGamma0 - Vp * SinGamma0) / std::cos(B * u / A)) / B;
  VerifierFlottants();
}
