#include "geodesie/projections/laborde_oblic.h"

#include <cmath>
#include <numbers>

#include "runtime/erreurs.h"
#include "runtime/flottants.h"

namespace {

constexpr double kPi = std::numbers::pi;

// Newton's steps on the cubic stop when the last correction is below this,
// on the ground, in metres; the latitude iteration when it is below
// kToleranceLatitude radian.
constexpr double kToleranceSol = 1e-5;
constexpr double kToleranceLatitude = 1e-15;

// Both iterations converge in a few passes over the projection's area; one
// still moving after this many is fed a point far outside it, and ends as
// an invalid operation.
constexpr int kPassesMax = 100;

[[noreturn]] void NonConvergence() {
  VerifierFlottants();
  throw ErreurOperationIncorrecte();
}

// exp(L(φ)) from s = sin φ, L the isometric latitude on the ellipsoid.
double ExpIsometrique(double e, double s) {
  return Verifie(std::sqrt(std::pow((1 - e * s) / (1 + e * s), e) * (1 + s) / (1 - s)));
}

}  // namespace

void TLabordeOblic::PreparerConstantes() {
  Preparer([this](double a, double e) {
    const double e2 = e * e;
    const double s0 = std::sin(Phi0.Valeur);
    const double W2 = 1 - e2 * s0 * s0;
    R = k0 * a * std::sqrt(1 - e2) / W2;
    PhiS = std::atan(std::tan(Phi0.Valeur) * std::sqrt((1 - e2) / W2));
    Alpha = ExposantSphere(e, Phi0.Valeur);
    t0 = ExpIsometrique(e, s0);
    c1 = (1 - std::cos(2 * Theta0.Valeur)) / 12;
    c2 = std::sin(2 * Theta0.Valeur) / 12;
    TanS = std::tan(kPi / 4 + PhiS / 2);
    VerifierFlottants();
  });
}

void TLabordeOblic::Directe(double Phi, double Lambda, double& X, double& Y) {
  EffacerFlottants();
  PreparerConstantes();
  // The point on the sphere (latitude P, longitude Λ from the origin's
  // meridian), then on the cylinder along that meridian, the origin at 0.
  const double T = ExpIsometrique(Excentricite(), std::sin(Phi));
  const double P = 2 * std::atan(TanS * std::pow(T / t0, Alpha)) - kPi / 2;
  const double Lam = Alpha * (Lambda - Landa0.Valeur);
  const double cPsL = std::cos(P) * std::sin(Lam);
  const double Eta = 0.5 * std::log((1 + cPsL) / (1 - cPsL));
  // The one-argument arctangent folds points more than a quarter turn of
  // the sphere from the origin's meridian back onto the near side: far
  // outside any use of an oblique grid.
  const double Xi = std::atan(std::tan(P) / std::cos(Lam)) - PhiS;
  // The correction −(c1 − i·c2)·(η + i·ξ)³.
  const double u = Eta * (3 * Xi * Xi - Eta * Eta);
  const double v = Xi * (Xi * Xi - 3 * Eta * Eta);
  X = X0 + R * (Eta + c1 * u + c2 * v);
  Y = Y0 + R * (Xi - c2 * u + c1 * v);
  VerifierFlottants();
}

void TLabordeOblic::Inverse(double X, double Y, double& Phi, double& Lambda) {
  EffacerFlottants();
  PreparerConstantes();
  const double e = Excentricite();
  const double x = (X - X0) / R;
  const double y = (Y - Y0) / R;
  // Newton's method on the cubic, from the uncorrected point.
  const double Seuil = kToleranceSol / R;
  double p = x, q = y;
  for (int Passe = 0;; ++Passe) {
    if (Passe == kPassesMax) NonConvergence();
    const double U = p * (3 * q * q - p * p);
    const double V = q * (q * q - 3 * p * p);
    const double M = 3 * (q * q - p * p);
    const double N = 6 * p * q;
    const double F = q - c2 * U + c1 * V - y;
    const double G = p + c1 * U + c2 * V - x;
    const double D1 = 1 + c1 * M - c2 * N;
    const double D2 = c2 * M + c1 * N;
    const double Carre = D1 * D1 + D2 * D2;
    const double Dp = -(G * D1 - F * D2) / Carre;
    const double Dq = -(F * D1 + G * D2) / Carre;
    p += Dp;
    q += Dq;
    if (!std::isfinite(p) || !std::isfinite(q)) NonConvergence();
    if (std::fabs(Dp) + std::fabs(Dq) < Seuil) break;
  }

  // Back on the sphere, then on the ellipsoid.
  const double Ep = std::exp(p);
  const double Ch = (Ep + 1 / Ep) / 2;
  const double Sh = (Ep - 1 / Ep) / 2;
  const double S = std::sin(q + PhiS) / Ch;
  const double P = std::atan(S / std::sqrt(std::fabs(1 - S * S)));
  Lambda = Landa0.Valeur + std::atan(Sh / std::cos(q + PhiS)) / Alpha;
  const double Z = t0 * std::pow(std::tan(kPi / 4 + P / 2) / TanS, 1 / Alpha);
  VerifierFlottants();

  // The latitude whose exp(L) is Z.
  double Latitude = P;
  for (int Passe = 0;; ++Passe) {
    if (Passe == kPassesMax) NonConvergence();
    const double s = e * std::sin(Latitude);
    const double Delta = 2 * std::atan(std::pow((1 + s) / (1 - s), e / 2) * Z) - kPi / 2 - Latitude;
    Latitude += Delta;
    if (!std::isfinite(Latitude)) NonConvergence();
    if (std::fabs(Delta) < kToleranceLatitude) break;
  }
  Phi = Latitude;
  VerifierFlottants();
}
