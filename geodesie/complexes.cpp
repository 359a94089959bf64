#include "geodesie/complexes.h"

#include <cmath>

#include "runtime/erreurs.h"
#include "runtime/flottants.h"

namespace {

// Below this magnitude the run time returns the limits 1 and 0 outright.
constexpr double kSeuilHyperbolique = 1e-16;

// Each operation checks the flags before it hands its result on, so that an
// overflow is reported as such and not as the invalid operation (inf - inf,
// 0 * inf) that the next step would make of it.
TComplexe Verifie(TComplexe z) {
  volatile double Re = z.Re, Im = z.Im;  // computed before the check
  VerifierFlottants();
  return {Re, Im};
}

// The four products of the parts of a and b, checked before they are
// combined: two infinite products would otherwise meet in a difference and
// turn the overflow into an invalid operation.
struct TProduits {
  double ReRe, ImIm, ReIm, ImRe;
};

TProduits Produits(TComplexe a, TComplexe b) {
  volatile double ReRe = a.Re * b.Re, ImIm = a.Im * b.Im;
  volatile double ReIm = a.Re * b.Im, ImRe = a.Im * b.Re;
  VerifierFlottants();
  return {ReRe, ImIm, ReIm, ImRe};
}

// cosh and sinh from one pair of exponentials: the same bits as the two
// functions computed apart, for half the cost.
void CoshSinh(double x, double& Ch, double& Sh) {
  if (std::fabs(x) <= kSeuilHyperbolique) {
    Ch = 1.0;
    Sh = 0.0;
    return;
  }
  const double Plus = std::exp(x);
  const double Moins = std::exp(-x);
  Ch = (Plus + Moins) / 2.0;
  Sh = (Plus - Moins) / 2.0;
}

}  // namespace

double CosinusHyperbolique(double x) {
  double Ch, Sh;
  CoshSinh(x, Ch, Sh);
  return ::Verifie(Ch);
}

double SinusHyperbolique(double x) {
  double Ch, Sh;
  CoshSinh(x, Ch, Sh);
  return ::Verifie(Sh);
}

void CosinusSinusHyperboliques(double x, double& Ch, double& Sh) {
  CoshSinh(x, Ch, Sh);
  VerifierFlottants();
}

TComplexe CplxZero() { return {0.0, 0.0}; }

TComplexe CplxAdd(TComplexe a, TComplexe b) { return Verifie(CplxAddBrut(a, b)); }

TComplexe CplxMul(TComplexe a, TComplexe b) {
  const TProduits p = Produits(a, b);
  return Verifie(TComplexe{p.ReRe - p.ImIm, p.ReIm + p.ImRe});
}

TComplexe CplxMulReel(TComplexe z, double x) { return Verifie(CplxMulReelBrut(z, x)); }

TComplexe CplxDiv(TComplexe a, TComplexe b) {
  // Multiplying by the reciprocal of |b|^2 costs one division instead of
  // two. A zero divisor stops here, as a division by zero, before the
  // products would turn the infinity into an invalid operation.
  const double f = ::Verifie(1.0 / (b.Re * b.Re + b.Im * b.Im));
  const TProduits p = Produits(a, b);
  return Verifie(TComplexe{(p.ReRe + p.ImIm) * f, (p.ImRe - p.ReIm) * f});
}

TComplexe CplxPowerInt(TComplexe z, int32_t n) {
  // The message is only built on failure: no allocation on the way through.
  if (n < 0)
    Affirmer(false, "La puissance doit \xEAtre positive ou nulle dans CplxPowerInt", "complexes",
             __LINE__);
  TComplexe Resultat{1.0, 0.0};
  for (int32_t i = 0; i < n; ++i) Resultat = CplxMul(Resultat, z);
  return Resultat;
}

TComplexe CplxSin(TComplexe z) {
  double Ch, Sh;
  CoshSinh(z.Im, Ch, Sh);
  Ch = ::Verifie(Ch);
  return Verifie(TComplexe{std::sin(z.Re) * Ch, std::cos(z.Re) * Sh});
}
