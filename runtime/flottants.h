// The floating-point error model. The original run time stopped at the very
// operation that divided by zero, overflowed or was invalid; here the IEEE
// status flags are cleared before a computation and checked where it could
// have stopped.
#pragma once

// Clears the division-by-zero, overflow and invalid-operation flags.
void EffacerFlottants();

// Reads the three flags, clears them, and raises the matching error:
// EInvalidOp "Opération en virgule flottante incorrecte",
// EZeroDivide "Division par zéro en virgule flottante",
// EOverflow "Débordement en virgule flottante".
// Underflow and inexact results are ignored.
void VerifierFlottants();

// Returns x after checking the flags: lets a formula read as
// `return Verifie(expression);`. The compiler sees no link between the
// arithmetic and the flags and would be free to compute an inlined
// expression after the check; going through a volatile pins it before.
inline double Verifie(double x) {
  volatile double Calcule = x;
  VerifierFlottants();
  return Calcule;
}
