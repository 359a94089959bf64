// Rounding down and the rounding of a grid spacing, with the quirk of
// negative whole numbers kept on purpose.
#include "geodesie/arrondir.h"

#include <gtest/gtest.h>

#include "runtime/erreurs.h"

TEST(Arrondir, ASpacingRoundsToOneTwoOrFiveTimesAPowerOfTen) {
  const struct {
    // Both sides of each change of step are pinned: 1.4 against 1.5, 3 against 3.2, and 7 against
    // 7.1, where the last climbs to the next power of ten.
    double Pas, Arrondi;
  } Cas[] = {{1.4, 1},  {1.5, 2},  {3, 2},     {3.2, 5},     {7, 5},      {7.1, 10},
             {25, 20},  {100, 100}, {1400, 1000}, {0.01, 0.01}, {0.003, 0.002}};
  for (const auto& c : Cas) EXPECT_EQ(ArrondiPas(c.Pas), c.Arrondi) << c.Pas;
}

TEST(Arrondir, ANegativeWholeNumberGoesOneLower) {
  const struct {
    double x, Plancher;
  } Cas[] = {{-2.0, -3}, {-2.5, -3}, {2.0, 2}, {0, 0}, {2.7, 2}, {-0.1, -1}};
  for (const auto& c : Cas) {
    EXPECT_EQ(Plancher(c.x), c.Plancher) << c.x;
    EXPECT_EQ(PlancherEntier(c.x), c.Plancher) << c.x;
    EXPECT_EQ(PartieFractionnaire(c.x), c.x - c.Plancher) << c.x;
  }
  // The extra step down makes this -2.0 - (-3) = 1.0, so a fractional part can reach 1 itself.
  EXPECT_EQ(PartieFractionnaire(-2.0), 1.0);
}

TEST(Arrondir, FailuresAreTheRunTimesErrors) {
  EXPECT_THROW(ArrondiPas(0), EZeroDivide);
  EXPECT_THROW(ArrondiPas(-5), EInvalidOp);
  EXPECT_EQ(PlancherEntier(2147483647.5), 2147483647);
  EXPECT_EQ(PlancherEntier(-2147483647.0), -2147483648);
  // -2147483648.0 fits an int32_t yet lands here: as a negative whole number it would go down to
  // -2147483649, out of range.
  for (double x : {2147483648.0, -2147483648.0, 1e300, __builtin_nan("")}) {
    try {
      PlancherEntier(x);
      ADD_FAILURE() << x;
    } catch (const ERangeError& e) {
      EXPECT_STREQ(e.what(), "Erreur de v\xE9rification d'\xE9tendue");
    }
  }
}
