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

// The complex arithmetic of the series in its two forms: checked at every
// operation, and plain, with the same bits, whose flags are read once at the
// end. The powers of ζ are those CplxPowerInt makes, each one product on
// from the previous, starting from 1.
struct TVerifiee {
  static TComplexe Add(TComplexe a, TComplexe b) { return CplxAdd(a, b); }
  static TComplexe Mul(TComplexe a, TComplexe b) { return CplxMul(a, b); }
  static TComplexe MulReel(TComplexe z, double x) { return CplxMulReel(z, x); }
  static TComplexe Div(TComplexe a, TComplexe b) { return CplxDiv(a, b); }
  static void Puissances(TComplexe z, TComplexe (&P)[7]) {
    for (int32_t n = 0; n <= 6; ++n) P[n] = CplxPowerInt(z, n);
  }
};

struct TBrute {
  static TComplexe Add(TComplexe a, TComplexe b) { return CplxAddBrut(a, b); }
  static TComplexe Mul(TComplexe a, TComplexe b) { return CplxMulBrut(a, b); }
  static TComplexe MulReel(TComplexe z, double x) { return CplxMulReelBrut(z, x); }
  static TComplexe Div(TComplexe a, TComplexe b) { return CplxDivBrut(a, b); }
  static void Puissances(TComplexe z, TComplexe (&P)[7]) {
    P[0] = {1.0, 0.0};
    for (int32_t n = 1; n <= 6; ++n) P[n] = CplxMulBrut(P[n - 1], z);
  }
};

// Runs Calcul with the plain arithmetic and reads the flags once. When one
// is set (or the computation failed on its own, as a NaN that never
// converges does), runs it again with the checked arithmetic, which raises
// the error of the operation where it arose.
template <class TCalcul>
TComplexe Calculer(TCalcul Calcul) {
  try {
    const TComplexe Resultat = Calcul(TBrute{});
    VerifierFlottants();
    return Resultat;
  } catch (const EMathError&) {
    EffacerFlottants();
    return Calcul(TVerifiee{});
  }
}

// Σ B(n)·ζ^n, accumulated from zero in the order n = 1 to 6.
template <class A>
TComplexe Polynome(A, TComplexe Zeta) {
  TComplexe P[7];
  A::Puissances(Zeta, P);
  TComplexe z = CplxZero();
  for (int32_t n = 1; n <= 6; ++n) z = A::Add(z, A::Mul(kB[n - 1], P[n]));
  return z;
}

// One Newton step towards the ζ whose polynomial is z, written as the
// quotient of z + Σ (n - 1)·B(n)·ζ^n by the derivative Σ n·B(n)·ζ^(n-1).
template <class A>
TComplexe PasNewton(A, TComplexe z, TComplexe Zeta) {
  TComplexe P[7];
  A::Puissances(Zeta, P);
  TComplexe Numerateur = z;
  TComplexe Derivee = CplxZero();
  for (int32_t n = 1; n <= 6; ++n) {
    const TComplexe Bn = kB[n - 1];
    Derivee = A::Add(Derivee, A::MulReel(A::Mul(Bn, P[n - 1]), n));
    if (n >= 2) Numerateur = A::Add(Numerateur, A::MulReel(A::Mul(Bn, P[n]), n - 1));
  }
  return A::Div(Numerateur, Derivee);
}

// The ζ whose polynomial is z, from the plain sum of the first six powers
// of z. Two steps at least; from there on, the last correction decides. A
// NaN never compares below the tolerance and ends at the pass limit.
template <class A>
TComplexe Conforme(A Arithmetique, TComplexe z) {
  TComplexe P[7];
  A::Puissances(z, P);
  TComplexe Zeta = CplxZero();
  for (int32_t n = 1; n <= 6; ++n) Zeta = A::Add(Zeta, P[n]);
  for (int Passe = 1;; ++Passe) {
    const TComplexe Suivant = PasNewton(Arithmetique, z, Zeta);
    const bool Converge = std::fabs(Suivant.Re - Zeta.Re) < kTolerance &&
                          std::fabs(Suivant.Im - Zeta.Im) < kTolerance;
    Zeta = Suivant;
    if (Passe >= 2 && Converge) return Zeta;
    if (Passe == kPassesMax) throw ErreurOperationIncorrecte();
  }
}

}  // namespace

void TNewZealand::Directe(double Phi, double Lambda, double& X, double& Y) {
  EffacerFlottants();
  const double a = Datum->Ellipsoide->DemiGrandAxe;
  const double Delta = (Phi - Phi0.Valeur) / kPi * 180.0 * 3600.0 * 1e-5;
  // Checked before it meets the complex products, where an overflow would
  // turn into an invalid operation.
  const TComplexe Zeta{Verifie(Serie(kA, Delta)), Verifie(Lambda - Landa0.Valeur)};
  const TComplexe z = Calculer([&](auto Arithmetique) { return Polynome(Arithmetique, Zeta); });
  X = Verifie(X0 + a * z.Im);
  Y = Verifie(Y0 + a * z.Re);
}

void TNewZealand::Inverse(double X, double Y, double& Phi, double& Lambda) {
  EffacerFlottants();
  const double a = Datum->Ellipsoide->DemiGrandAxe;
  const TComplexe z{Verifie((Y - Y0) / a), Verifie((X - X0) / a)};
  const TComplexe Zeta = Calculer([&](auto Arithmetique) { return Conforme(Arithmetique, z); });
  const double Delta = Serie(kD, Zeta.Re);
  Phi = Verifie(Phi0.Valeur + Delta * 100000.0 / 3600.0 / 180.0 * kPi);
  Lambda = Verifie(Landa0.Valeur + Zeta.Im);
}
