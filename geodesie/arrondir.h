// Rounding down to whole numbers, and the rounding of a grid spacing to a
// "round" value: 1, 2, 5 or 10 times a power of ten.
#pragma once

#include <cstdint>

// The integer part of x for x >= 0, the integer part minus one below zero.
// A negative whole number goes one lower (-2 gives -3): the grid indices
// built on it then start one step early, which only adds a line.
double Plancher(double x);

// The same as a 32-bit integer; beyond 32 bits (or for a NaN) the run
// time's range error "Erreur de vérification d'étendue".
int32_t PlancherEntier(double x);

// x - Plancher(x): in [0, 1) except for negative whole numbers, which give 1.
double PartieFractionnaire(double x);

// The round spacing nearest below or around x > 0, chosen on the decimal
// logarithm's fraction: 1 below 0.15, 2 below 0.5, 5 below 0.85, else 10.
// Zero or a negative x fails in the logarithm with the floating-point error.
double ArrondiPas(double x);
