#include "geodesie/projections/newzealand.h"

#include <cmath>
#include <cstdint>
#include <numbers>

#include "geodesie/complexes.h"
#include "geodesie/datum.h"
#include "geodesie/ellipsoide.h"
#include "runtime/erreurs.h"
#include "runtime/flottants.h"

namespace {

constexpr double kPi = std::numbers::pi;

// Latitude difference (units of 100000 seconds of arc) to the real part of
// the conformal variable.
constexpr double kA[10] = {0.6399175073, -0.1358797613, 0.063294409, -0.02526853, 0.0117879,
                           -0.0055161,   0.0026906,     -0.001333,   0.00067,     -0.00034};

// The conformal polynomial, coefficient of ζ^n at index n - 1.
constexpr TComplexe kB[6] = {{0.7557853228, 0.0},        {0.249204646, 0.003371507},
                             {-0.001541739, 0.04105856}, {-0.10162907, 0.01727609},
                             {-0.26623489, -0.36249218}, {-0.6870983, -1.1651967}};

// Back from the real part of the conformal variable to the latitude
// difference.
constexpr double kD[9] = {1.5627014243, 0.5185406398, -0.03333098, -0.1052906, -0.0368594,
                          0.007317,     0.01220,      0.00394,     -0.0013};

// Those of the latitude iterations: Newton's corrections of both parts of
// ζ (radians) must fall below the tolerance within the pass limit.
constexpr double kTolerance = 1e-11;
constexpr int kPassesMax = 100;

// Σ c(n)·t^n from n = 1, each power one product on from the previous. A
// power that overflows is reported as soon as it reaches the sum: the next
// term, of the other sign, would make an invalid operation of it.
template <size_t N>
double Serie(const double (&c)[N], double t) {
  double Somme = 0, Puissance = 1;
  for (double Coefficient : c) {
    Puissance *= t;
    Somme += Coefficient * Puissance;
    if (!std::isfinite(Somme)) VerifierFlottants();
  }
  return Somme;
}

// One Newton step towards the ζ whose polynomial Σ B(n)·ζ^n is z, written
// as the quotient of z + Σ (n - 1)·B(n)·ζ^n by the derivative Σ n·B(n)·ζ^(n-1).
TComplexe PasNewton(TComplexe z, TComplexe Zeta) {
  TComplexe Numerateur = z;
  TComplexe Derivee = CplxZero();
  for (int32_t n = 1; n <= 6; ++n) {
    const TComplexe Bn = kB[n - 1];
    Derivee = CplxAdd(Derivee, CplxMulReel(CplxMul(Bn, CplxPowerInt(Zeta, n - 1)), n));
    if (n >= 2)
      Numerateur =
          CplxAdd(Numerateur, CplxMulReel(CplxMul(Bn, CplxPowerInt(Zeta, n)), n - 1));
  }
  return CplxDiv(Numerateur, Derivee);
}

}  // namespace

void TNewZealand::Directe(double Phi, double Lambda, double& X, double& Y) {
  EffacerFlottants();
  const double a = Datum->Ellipsoide->DemiGrandAxe;
  const double Delta = (Phi - Phi0.Valeur) / kPi * 180.0 * 3600.0 * 1e-5;
  // Checked before it meets the complex products, where an overflow would
  // turn into an invalid operation.
  const TComplexe Zeta{Verifie(Serie(kA, Delta)), Verifie(Lambda - Landa0.Valeur)};
  TComplexe z = CplxZero();
  for (int32_t n = 1; n <= 6; ++n) z = CplxAdd(z, CplxMul(kB[n - 1], CplxPowerInt(Zeta, n)));
  X = Verifie(X0 + a * z.Im);
  Y = Verifie(Y0 + a * z.Re);
}

void TNewZealand::Inverse(double X, double Y, double& Phi, double& Lambda) {
  EffacerFlottants();
  const double a = Datum->Ellipsoide->DemiGrandAxe;
  const TComplexe z{Verifie((Y - Y0) / a), Verifie((X - X0) / a)};
  TComplexe Zeta = CplxZero();
  for (int32_t n = 1; n <= 6; ++n) Zeta = CplxAdd(Zeta, CplxPowerInt(z, n));
  // Two steps at least; from there on, the last correction decides. A NaN
  // never compares below the tolerance and ends at the pass limit.
  for (int Passe = 1;; ++Passe) {
    const TComplexe Suivant = PasNewton(z, Zeta);
    const bool Converge = std::fabs(Suivant.Re - Zeta.Re) < kTolerance &&
                          std::fabs(Suivant.Im - Zeta.Im) < kTolerance;
    Zeta = Suivant;
    if (Passe >= 2 && Converge) break;
    if (Passe == kPassesMax) throw EInvalidOp("Op\xE9ration en virgule flottante incorrecte");
  }
  const double Delta = Serie(kD, Zeta.Re);
  Phi = Verifie(Phi0.Valeur + Delta * 100000.0 / 3600.0 / 180.0 * kPi);
  Lambda = Verifie(Landa0.Valeur + Zeta.Im);
}
