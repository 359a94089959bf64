// The few complex operations that the projection series need.
#pragma once

#include <cstdint>

struct TComplexe {
  double Re;
  double Im;
};

TComplexe CplxZero();
TComplexe CplxAdd(TComplexe a, TComplexe b);
TComplexe CplxMul(TComplexe a, TComplexe b);
TComplexe CplxMulReel(TComplexe z, double x);
TComplexe CplxDiv(TComplexe a, TComplexe b);
TComplexe CplxPowerInt(TComplexe z, int32_t n);
TComplexe CplxSin(TComplexe z);

// The same sums, products and quotient without reading the flags, for a
// polynomial whose caller reads them once at the end: each gives the bits
// of its checked form, but a failure goes on as an infinity or a NaN, and
// an overflow may end as an invalid operation. A caller that finds a flag
// set computes again with the checked forms to report the error where it
// arose.
inline TComplexe CplxAddBrut(TComplexe a, TComplexe b) { return {a.Re + b.Re, a.Im + b.Im}; }
inline TComplexe CplxMulBrut(TComplexe a, TComplexe b) {
  return {a.Re * b.Re - a.Im * b.Im, a.Re * b.Im + a.Im * b.Re};
}
inline TComplexe CplxMulReelBrut(TComplexe z, double x) { return {z.Re * x, z.Im * x}; }
inline TComplexe CplxDivBrut(TComplexe a, TComplexe b) {
  const double f = 1.0 / (b.Re * b.Re + b.Im * b.Im);
  return {(a.Re * b.Re + a.Im * b.Im) * f, (a.Im * b.Re - a.Re * b.Im) * f};
}

// The run time's hyperbolic functions: exactly 1 and 0 for |x| <= 1e-16,
// otherwise (e^x + e^-x)/2 and (e^x - e^-x)/2.
double CosinusHyperbolique(double x);
double SinusHyperbolique(double x);
// Both of them from one pair of exponentials: the same bits for half the
// cost.
void CosinusSinusHyperboliques(double x, double& Ch, double& Sh);
