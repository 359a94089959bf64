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

// The run time's hyperbolic functions: exactly 1 and 0 for |x| <= 1e-16,
// otherwise (e^x + e^-x)/2 and (e^x - e^-x)/2.
double CosinusHyperbolique(double x);
double SinusHyperbolique(double x);
