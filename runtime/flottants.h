// The floating-point error model. The original run time stopped at the very
// operation that divided by zero, overflowed or was invalid; here the IEEE
// status flags are cleared before a computation and checked where it could
// have stopped.
//
// Checks run several times per converted point, so the flags are read and
// cleared with the processor's own status registers where it has them: the
// library's <cfenv> calls save and reload the whole x87 environment, which
// costs more than the geodesy they guard.
//
// On x86-64 doubles are computed on the SSE unit and the checks read its
// control register only. Long double arithmetic runs on the x87 unit, whose
// flags are its own: it is confined to a few places (angle units, the zone
// choice, the minor axis), and each hands the x87 flags it raised over to the
// SSE register before its result goes on (ArrondiEtendu,
// ReporterFlottantsEtendus), so that every check sees them. Reading both
// registers at every check cost as much again as reading one.
#pragma once

#include <cmath>

#if !defined(__x86_64__) && !defined(__i386__)
#include <cfenv>
#endif

namespace flottants_detail {

#if defined(__x86_64__) || defined(__i386__)
// The invalid (bit 0), division-by-zero (bit 2) and overflow (bit 3) flags
// sit at the same places in the SSE control register and in the x87 status
// word; doubles use the first, extended-precision values the second.
constexpr unsigned kDrapeaux = 0x01 | 0x04 | 0x08;

// The memory clobbers keep the compiler from moving a read before a result
// that was pinned in memory (see Verifie).
inline unsigned LireControle() {
  unsigned Controle;
  __asm__ volatile("stmxcsr %0" : "=m"(Controle) : : "memory");
  return Controle;
}
inline void EcrireControle(unsigned Controle) {
  __asm__ volatile("ldmxcsr %0" : : "m"(Controle) : "memory");
}
inline unsigned short LireX87() {
  unsigned short Etat;
  __asm__ volatile("fnstsw %0" : "=a"(Etat) : : "memory");
  return Etat;
}
// Clears every x87 exception flag; underflow and inexact are ignored anyway.
inline void EffacerX87() { __asm__ volatile("fnclex" : : : "memory"); }

#if defined(__x86_64__)
inline unsigned Leves() { return LireControle() & kDrapeaux; }
#else
// 32-bit code may compute doubles on the x87 unit: both registers.
inline unsigned Leves() { return (LireControle() | LireX87()) & kDrapeaux; }
#endif

inline void Effacer() {
  const unsigned Controle = LireControle();
  if (Controle & kDrapeaux) EcrireControle(Controle & ~kDrapeaux);
#if !defined(__x86_64__)
  if (LireX87() & kDrapeaux) EffacerX87();
#endif
}
#else
inline unsigned Leves() {
  return static_cast<unsigned>(std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW));
}
inline void Effacer() { std::feclearexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW); }
#endif

// Clears the flags and raises the error of the first that is set.
[[noreturn]] void LeverErreur();

}  // namespace flottants_detail

// Clears the division-by-zero, overflow and invalid-operation flags.
inline void EffacerFlottants() { flottants_detail::Effacer(); }

// Clears them on both units: where the library is entered from code of the
// caller's, which may have left x87 flags of its own.
void EffacerTousFlottants();

// Hands the x87 unit's three flags over to those the checks read, and
// clears them there; nothing to do where the checks read both.
void ReporterFlottantsEtendus();

// A long double rounded to double, for a computation that can only fail
// into a non-finite result (sums and products of finite numbers, a square
// root): its flags are handed over then, and only then.
inline double ArrondiEtendu(long double Valeur) {
  const double Arrondi = static_cast<double>(Valeur);
  if (!std::isfinite(Arrondi)) [[unlikely]]
    ReporterFlottantsEtendus();
  return Arrondi;
}

// Reads the three flags, clears them, and raises the matching error:
// EInvalidOp "Opération en virgule flottante incorrecte",
// EZeroDivide "Division par zéro en virgule flottante",
// EOverflow "Débordement en virgule flottante".
// Underflow and inexact results are ignored.
inline void VerifierFlottants() {
  if (flottants_detail::Leves() != 0) [[unlikely]]
    flottants_detail::LeverErreur();
}

// Returns x after checking the flags: lets a formula read as
// `return Verifie(expression);`. The compiler sees no link between the
// arithmetic and the flags and would be free to compute an inlined
// expression after the check; handing x to an empty volatile statement,
// which stays before the register's read as volatile statements keep their
// order, pins it before. On x86-64 the value stays in its register; a
// volatile variable elsewhere, which costs a store and a load.
inline double Verifie(double x) {
#if defined(__x86_64__)
  __asm__ volatile("" : "+x"(x));
  VerifierFlottants();
  return x;
#else
  volatile double Calcule = x;
  VerifierFlottants();
  return Calcule;
#endif
}
