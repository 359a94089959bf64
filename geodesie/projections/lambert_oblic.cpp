#include "geodesie/projections/lambert_oblic.h"

#include <cmath>
#include <cstring>
#include <numbers>

#include "geodesie/datum.h"
#include "geodesie/ellipsoide.h"
#include "runtime/erreurs.h"
#include "runtime/flottants.h"

namespace {

constexpr double kQuartPi = std::numbers::pi / 4;

// A Newton pass on the latitude moves by less than this once it has
// converged; a few passes reach it from anywhere within the domain, and one
// still moving after the limit was fed a point outside it.
constexpr double kTolerance = 1e-11;
constexpr int kPassesMax = 100;

// The sphere's latitude has tan(π/4 + φs/2) = k0 · exp(α · Lp(φ)), with
// Lp(φ) = atanh(sin φ) + e · atanh(e · sin φ). Gives φ from Lp by Newton's
// method, starting from the sphere's own latitude for Lp.
double LatitudeDepuisLp(double Lp, double e) {
  double Phi = 2 * std::atan(std::exp(Lp)) - 2 * kQuartPi;
  for (int Passe = 0; Passe < kPassesMax; ++Passe) {
    const double Sinus = std::sin(Phi), Cosinus = std::cos(Phi);
    const double es = e * Sinus;
    const double Ecart = std::atanh(Sinus) + e * std::atanh(es) - Lp;
    // dLp/dφ = 1/cos φ + e² cos φ/(1 − e² sin² φ)
    const double Derivee = 1 / Cosinus + e * e * Cosinus / (1 - es * es);
    const double Pas = Ecart / Derivee;
    Phi -= Pas;
    if (!std::isfinite(Phi)) break;
    if (std::fabs(Pas) < kTolerance) return Verifie(Phi);
  }
  VerifierFlottants();
  throw ErreurOperationIncorrecte();
}

}  // namespace

const TLambert_oblic::TConstantes& TLambert_oblic::ConstantesAJour() {
  const TEllipsoide& Ellipsoide = *Datum->Ellipsoide;
  const TEntrees Entrees{Ellipsoide.DemiGrandAxe, Ellipsoide.Excentricite, PhiC.Valeur,
                         Phi1.Valeur, k0};
  if (ConstantesCalculees && std::memcmp(&Entrees, &EntreesConstantes, sizeof Entrees) == 0)
    return Constantes;
  const double a = Entrees.a;
  const double e = Entrees.e;
  const double e2 = e * e;
  const double CosC = std::cos(Entrees.PhiC), SinC = std::sin(Entrees.PhiC);
  TConstantes C;
  C.e = e;
  C.Alpha = std::sqrt(1 + e2 * CosC * CosC * CosC * CosC / (1 - e2));
  const double R = a * std::sqrt(1 - e2) / (1 - e2 * SinC * SinC);
  C.TangenteS0 = std::tan(kQuartPi + std::asin(SinC / C.Alpha) / 2);
  C.n = std::sin(Entrees.Phi1);
  // Phi1 = 0 divides by zero here.
  C.Rho1 = Verifie(Entrees.k0 * R / std::tan(Entrees.Phi1));
  Constantes = C;
  EntreesConstantes = Entrees;
  ConstantesCalculees = true;
  return Constantes;
}

void TLambert_oblic::Directe(double Phi, double Lambda, double& X, double& Y) {
  EffacerFlottants();
  const TConstantes& C = ConstantesAJour();
  const double es = C.e * std::sin(Phi);
  const double PhiS = 2 * std::atan(k0 * std::pow(std::tan(kQuartPi + Phi / 2), C.Alpha) *
                                    std::pow((1 + es) / (1 - es), C.e * C.Alpha / 2)) -
                      2 * kQuartPi;
  const double Grand = (LandaC.Valeur - Lambda) * C.Alpha;
  const double CosA = std::cos(AlphaC.Valeur), SinA = std::sin(AlphaC.Valeur);
  const double PhiT = std::asin(CosA * std::sin(PhiS) + SinA * std::cos(PhiS) * std::cos(Grand));
  // The longitude on the turned sphere. Its arcsine only reaches a quarter
  // turn either side: a point on the far side of the turned sphere (x′ < 0
  // in its frame) would take the place of its mirror across the plane
  // x′ = 0, the sphere folded there. That side takes the full angle.
  const double xT = CosA * std::cos(PhiS) * std::cos(Grand) - SinA * std::sin(PhiS);
  const double LambdaT = xT < 0 ? std::atan2(std::cos(PhiS) * std::sin(Grand), xT)
                                : std::asin(std::cos(PhiS) * std::sin(Grand) / std::cos(PhiT));
  const double Gamma = C.n * LambdaT;
  const double Rho = C.Rho1 * C.TangenteS0 / std::pow(std::tan(kQuartPi + PhiT / 2), C.n);
  X = X0 + Rho * std::cos(Gamma);
  Y = Verifie(Y0 + Rho * std::sin(Gamma));
}

void TLambert_oblic::Inverse(double X, double Y, double& Phi, double& Lambda) {
  EffacerFlottants();
  const TConstantes& C = ConstantesAJour();
  // The cone: the radius has the sign of Rho1, and the angle n·λ′ stays
  // within a quarter turn, so that the arctangent gives it back whole.
  const double Signe = C.Rho1 < 0 ? -1 : 1;
  const double dX = Signe * (X - X0), dY = Signe * (Y - Y0);
  const double Rho = Signe * std::hypot(dX, dY);
  const double Gamma = std::atan2(dY, dX);
  const double LambdaT = Gamma / C.n;
  const double PhiT =
      2 * std::atan(std::pow(C.Rho1 * C.TangenteS0 / Rho, 1 / C.n)) - 2 * kQuartPi;
  VerifierFlottants();
  // Back from the turned sphere: the rotation by AlphaC about the axis
  // through the central meridian's plane, undone on the unit vector.
  const double CosA = std::cos(AlphaC.Valeur), SinA = std::sin(AlphaC.Valeur);
  const double xT = std::cos(PhiT) * std::cos(LambdaT);
  const double yT = std::cos(PhiT) * std::sin(LambdaT);
  const double zT = std::sin(PhiT);
  const double x = CosA * xT + SinA * zT;
  const double z = -SinA * xT + CosA * zT;
  const double Grand = std::atan2(yT, x);
  // The sphere's latitude of sine z, then the ellipsoid's.
  const double Lp = Verifie((std::atanh(z) - std::log(k0)) / C.Alpha);
  Phi = LatitudeDepuisLp(Lp, C.e);
  Lambda = Verifie(LandaC.Valeur - Grand / C.Alpha);
}
