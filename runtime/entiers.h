// Checked 32-bit integer arithmetic and index checks, as the run time did
// with overflow and range checking on.
#pragma once

#include <cstddef>
#include <cstdint>

// Each raises EIntOverflow ("Débordement d'entier") when the exact result does
// not fit a signed 32-bit integer.
int32_t AdditionVerifiee(int32_t a, int32_t b);
int32_t SoustractionVerifiee(int32_t a, int32_t b);
int32_t MultiplicationVerifiee(int32_t a, int32_t b);
int32_t VersEntier32(int64_t Valeur);

// Raises ERangeError ("Erreur de vérification d'étendue") unless
// 0 <= Indice < Taille.
void VerifierIndice(int64_t Indice, int64_t Taille);

// Rounds to the nearest integer, ties to even, as a double.
double ArrondiPair(double x);
// The same on an extended-precision value, for products that must not be
// rounded to double before they are rounded to an integer.
long double ArrondiPairEtendu(long double x);
