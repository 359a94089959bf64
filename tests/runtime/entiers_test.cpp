/*
 * Tries the checked integer helpers at the edges of their ranges, where a wrapped or truncated
 * result would show, then the rounding of halves and the assertion helper. Messages are compared
 * byte for byte, accents being single bytes.
 */
#include "runtime/entiers.h"

#include <gtest/gtest.h>

#include <climits>

#include "runtime/erreurs.h"

namespace {

TEST(Entiers, CheckedArithmetic) {
  EXPECT_EQ(AdditionVerifiee(INT32_MAX - 1, 1), INT32_MAX);
  EXPECT_EQ(SoustractionVerifiee(INT32_MIN + 1, 1), INT32_MIN);
  // The product is -2^31, which just fits; the same product with a positive sign, tried below, is
  // one too large.
  EXPECT_EQ(MultiplicationVerifiee(-65536, 32768), INT32_MIN);
  EXPECT_THROW(AdditionVerifiee(INT32_MAX, 1), EIntOverflow);
  EXPECT_THROW(SoustractionVerifiee(INT32_MIN, 1), EIntOverflow);
  EXPECT_THROW(MultiplicationVerifiee(65536, 32768), EIntOverflow);
  try {
    VersEntier32(int64_t{1} << 40);
    ADD_FAILURE();
  } catch (const EIntOverflow& e) {
    // The literal is split because the "b" would otherwise be read as another hexadecimal digit of
    // the escape.
    EXPECT_STREQ(e.what(), "D\xE9" "bordement d'entier");
  }
}

TEST(Entiers, IndexCheck) {
  EXPECT_NO_THROW(VerifierIndice(0, 1));
  EXPECT_NO_THROW(VerifierIndice(29, 30));
  // 2^40 cut to 32 bits would be 0, a valid index, so the check must see all 64 bits.
  for (int64_t i : {int64_t{-1}, int64_t{30}, int64_t{1} << 40}) {
    try {
      VerifierIndice(i, 30);
      ADD_FAILURE() << i;
    } catch (const ERangeError& e) {
      EXPECT_STREQ(e.what(), "Erreur de v\xE9rification d'\xE9tendue");
    }
  }
}

TEST(Entiers, RoundsToNearestEven) {
  EXPECT_EQ(ArrondiPair(0.5), 0.0);
  EXPECT_EQ(ArrondiPair(1.5), 2.0);
  EXPECT_EQ(ArrondiPair(2.5), 2.0);
  EXPECT_EQ(ArrondiPair(-2.5), -2.0);
  EXPECT_EQ(ArrondiPair(2.4999), 2.0);
}

TEST(Erreurs, AssertionMessageIsFormatted) {
  try {
    Affirmer(false, "La condition", "outils", 12);
    ADD_FAILURE();
  } catch (const EAssertionFailed& e) {
    EXPECT_STREQ(e.what(), "La condition (outils, ligne 12)");
  }
  EXPECT_NO_THROW(Affirmer(true, "x", "outils", 1));
}

}  // namespace
