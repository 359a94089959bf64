// The floating-point error model. The original run time stopped at the very
// operation that divided by zero, overflowed or was invalid; here the IEEE
// status flags are cleared before a computation and checked where it could
// have stopped.
//
// Checks run several times per converted point, so the flags are read and
// cleared with the processor's own status registers where it has them: the
// library's <cfenv> calls save and reload the whole x87 environment, which
// costs more than the geodesy they guard.
#pragma once

#if !defined(__x86_64__) && !defined(__i386__)
#include <cfenv>
#endif

namespace flottants_detail {

#if defined(__x86_64__) || defined(__i386__)
// The invalid (bit 0), division-by-zero (bit 2) and overflow (bit 3) flags
// sit at the same places in the SSE control register and in the x87 status
// word; doubles use the first, extended-precision values the second.
constexpr unsigned kDrapeaux = 0x01 | 0x04 | 0x08;

// Both registers at once. The memory clobber keeps the compiler from moving
// the read before a result that was pinned in memory (see Verifie).
struct TEtats {
  unsigned Controle;
  unsigned short X87;
};
inline TEtats LireEtats() {
  TEtats Etats;
  __asm__ volatile("fnstsw %0\n\tstmxcsr %1" : "=a"(Etats.X87), "=m"(Etats.Controle) : : "memory");
  return Etats;
}

inline unsigned Leves() {
  const TEtats Etats = LireEtats();
  return (Etats.Controle | Etats.X87) & kDrapeaux;
}

inline void Effacer() {
  const TEtats Etats = LireEtats();
  if (Etats.Controle & kDrapeaux) {
    const unsigned Controle = Etats.Controle & ~kDrapeaux;
    __asm__ volatile("ldmxcsr %0" : : "m"(Controle) : "memory");
  }
  // Clears every x87 exception flag; underflow and inexact are ignored anyway.
  if (Etats.X87 & kDrapeaux) __asm__ volatile("fnclex" : : : "memory");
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
// expression after the check; going through a volatile pins it before.
inline double Verifie(double x) {
  volatile double Calcule = x;
  VerifierFlottants();
  return Calcule;
}
