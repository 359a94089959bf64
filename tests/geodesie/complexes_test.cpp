/*
 * Checks complex arithmetic, integer powers, hyperbolic functions and the complex sine in three
 * ways: plain equality where the result is exact or the same formula is repeated, a bit comparison
 * where signs of zero count, and a tolerance where rounding enters. Failures are expected as typed
 * exceptions, overflow being kept apart from division by zero. Every test goes through a fixture
 * that calls EffacerFlottants first. The last test holds the Brut variants to the results of the
 * checked operations.
 */
#include "geodesie/complexes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "runtime/erreurs.h"
#include "runtime/flottants.h"

namespace {

class Complexes : public ::testing::Test {
protected:
  void SetUp() override { EffacerFlottants(); }
};

// Unlike ==, this tells -0.0 from 0.0. It relies on TComplexe having no padding, which the size of
// 16 checked below confirms for two doubles.
bool MemesBits(TComplexe a, TComplexe b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST_F(Complexes, ElementaryOperations) {
  const TComplexe a{1.5, -2.0}, b{-0.25, 3.0};
  const TComplexe Somme = CplxAdd(a, b);
  EXPECT_EQ(Somme.Re, 1.25);
  EXPECT_EQ(Somme.Im, 1.0);
  const TComplexe Produit = CplxMul(a, b);  // (1.5 - 2i)(-0.25 + 3i)
  // 1.5 * -0.25 - (-2 * 3) = -0.375 + 6; each term is an exact binary fraction, so no rounding
  // disturbs the equality.
  EXPECT_EQ(Produit.Re, 5.625);
  EXPECT_EQ(Produit.Im, 5.0);
  const TComplexe Double = CplxMulReel(a, 2.0);
  EXPECT_EQ(Double.Re, 3.0);
  EXPECT_EQ(Double.Im, -4.0);
  EXPECT_TRUE(MemesBits(CplxZero(), TComplexe{0.0, 0.0}));
  EXPECT_EQ(sizeof(TComplexe), 16u);
}

TEST_F(Complexes, TheProductCommutesToTheBit) {
  const TComplexe Cas[][2] = {{{0.1, 0.7}, {1.0 / 3.0, -2.0 / 7.0}},
                              {{1e10, 1e-10}, {-3.3, 4.4}},
                              {{std::sqrt(2.0), std::acos(-1.0)}, {std::exp(1.0), -0.3}}};
  // Swapping the factors swaps the two products summed in the imaginary part. A fused multiply-add
  // would leave one of them unrounded and could break the equality.
  for (const auto& c : Cas) EXPECT_TRUE(MemesBits(CplxMul(c[0], c[1]), CplxMul(c[1], c[0])));
}

TEST_F(Complexes, Division) {
  const TComplexe q = CplxDiv({5.625, 5.0}, {-0.25, 3.0});
  EXPECT_NEAR(q.Re, 1.5, 1e-15);
  EXPECT_NEAR(q.Im, -2.0, 1e-15);
  for (const TComplexe a : {TComplexe{1.0, 0.0}, TComplexe{0.0, -3.0}, TComplexe{0.1, 0.7},
                            TComplexe{-1e5, 2e-5}, TComplexe{123.456, -789.012}}) {
    const TComplexe Un = CplxDiv(a, a);
    EXPECT_NEAR(Un.Re, 1.0, 4e-16);
    EXPECT_NEAR(Un.Im, 0.0, 4e-16);
  }
}

TEST_F(Complexes, DividingByZeroIsADivisionByZero) {
  // Not the invalid operation that 0 * inf in the products would raise.
  for (const TComplexe a : {TComplexe{1.0, 2.0}, TComplexe{0.0, 0.0}})
    EXPECT_THROW(CplxDiv(a, CplxZero()), EZeroDivide);
}

TEST_F(Complexes, Overflow) {
  const TComplexe Grand{1e200, 1e200};
  EXPECT_THROW(CplxMul(Grand, Grand), EOverflow);  // inf - inf in the real part
  // The quotient, -1e290 i, would fit, but the product 1e300 * 1e10 on the way exceeds the largest
  // double, about 1.8e308.
  EXPECT_THROW(CplxDiv({1e300, -1e300}, {1e10, 1e10}), EOverflow);
  EXPECT_THROW(CplxAdd({1.7e308, 0.0}, {1.7e308, 0.0}), EOverflow);
  EXPECT_THROW(CplxMulReel(Grand, 1e200), EOverflow);
  // cosh 800 overflows; with sin 0 = 0 the product would be 0 * inf.
  EXPECT_THROW(CplxSin({0.0, 800.0}), EOverflow);
  EXPECT_THROW(CosinusHyperbolique(-800.0), EOverflow);
}

TEST_F(Complexes, IntegerPower) {
  const TComplexe i{0.0, 1.0};
  EXPECT_TRUE(MemesBits(CplxPowerInt(i, 2), TComplexe{-1.0, 0.0}));
  EXPECT_TRUE(MemesBits(CplxPowerInt(CplxZero(), 0), TComplexe{1.0, 0.0}));
  EXPECT_TRUE(MemesBits(CplxPowerInt({0.3, -7.0}, 0), TComplexe{1.0, 0.0}));
  const TComplexe z{0.5, 0.25};
  TComplexe Attendu{1.0, 0.0};
  for (int n = 1; n <= 6; ++n) {
    // z is (2 + i) / 4, so up to the sixth power each product is exact and the bits do not depend
    // on the order of multiplication.
    Attendu = CplxMul(Attendu, z);
    EXPECT_TRUE(MemesBits(CplxPowerInt(z, n), Attendu)) << n;
  }
  const TComplexe Cube = CplxPowerInt({1.0, 1.0}, 3);  // (1 + i)^3 = -2 + 2i
  EXPECT_EQ(Cube.Re, -2.0);
  EXPECT_EQ(Cube.Im, 2.0);
}

TEST_F(Complexes, ANegativePowerIsRefused) {
  try {
    CplxPowerInt({1.0, 1.0}, -1);
    FAIL() << "aucune erreur";
  } catch (const EAssertionFailed& e) {
    const std::string Message = e.what();
    // Only the start of the message is compared, up to the line number, which moves when the
    // source is edited.
    EXPECT_EQ(Message.rfind("La puissance doit \xEAtre positive ou nulle dans CplxPowerInt "
                            "(complexes, ligne ", 0),
              0u)
        << Message;
    EXPECT_EQ(Message.back(), ')');
  }
}

TEST_F(Complexes, HyperbolicFunctionsOfTheRunTime) {
  EXPECT_EQ(CosinusHyperbolique(1e-16), 1.0);
  // Below the threshold the result is zero rather than x; EXPECT_EQ would accept -0.0 as well.
  EXPECT_EQ(SinusHyperbolique(-1e-16), 0.0);
  EXPECT_EQ(SinusHyperbolique(1e-17), 0.0);
  // Just above the threshold the exponentials are used, cancellation and all.
  EXPECT_EQ(SinusHyperbolique(4e-16), (std::exp(4e-16) - std::exp(-4e-16)) / 2.0);
  for (const double x : {-3.0, -0.5, 0.1, 1.0, 20.0}) {
    EXPECT_EQ(CosinusHyperbolique(x), (std::exp(x) + std::exp(-x)) / 2.0) << x;
    EXPECT_EQ(SinusHyperbolique(x), (std::exp(x) - std::exp(-x)) / 2.0) << x;
    // The tolerance scales with cosh because the error comes from the exponentials: at 0.1 they
    // are near 1 while half their difference is only about 0.1.
    EXPECT_NEAR(SinusHyperbolique(x), std::sinh(x), 1e-15 * std::cosh(x)) << x;
  }
}

TEST_F(Complexes, ComplexSine) {
  for (const double x : {-2.0, 0.0, 0.5, 3.0}) {
    const TComplexe s = CplxSin({x, 0.0});
    EXPECT_EQ(s.Re, std::sin(x)) << x;
    EXPECT_EQ(s.Im, 0.0) << x;
  }
  for (const double y : {-1.5, 0.25, 2.0}) {
    const TComplexe s = CplxSin({0.0, y});
    EXPECT_EQ(s.Re, 0.0) << y;
    EXPECT_EQ(s.Im, SinusHyperbolique(y)) << y;
  }
  // sin(1 + 2i) = sin 1 cosh 2 + i cos 1 sinh 2
  const TComplexe s = CplxSin({1.0, 2.0});
  EXPECT_NEAR(s.Re, 3.165778513216168, 1e-14);
  EXPECT_NEAR(s.Im, 1.959601041421606, 1e-14);
}

}  // namespace

// What a polynomial computed without the checks gives must be what the
// checked operations give, signs of zero included.
TEST_F(Complexes, ThePlainFormsGiveTheBitsOfTheCheckedOnes) {
  const TComplexe Cas[][2] = {{{0.1, 0.7}, {1.0 / 3.0, -2.0 / 7.0}},
                              {{1e10, 1e-10}, {-3.3, 4.4}},
                              {{-0.0, 0.0}, {1.0, 0.0}},
                              {{0.0, -0.0}, {-0.0, -2.5}},
                              {{std::sqrt(2.0), std::acos(-1.0)}, {std::exp(1.0), -0.3}}};
  for (const auto& c : Cas) {
    EXPECT_TRUE(MemesBits(CplxAddBrut(c[0], c[1]), CplxAdd(c[0], c[1])));
    EXPECT_TRUE(MemesBits(CplxMulBrut(c[0], c[1]), CplxMul(c[0], c[1])));
    // The second operand's imaginary part serves as the real factor, which brings in 0.0 and
    // negative values.
    EXPECT_TRUE(MemesBits(CplxMulReelBrut(c[0], c[1].Im), CplxMulReel(c[0], c[1].Im)));
    EXPECT_TRUE(MemesBits(CplxDivBrut(c[0], c[1]), CplxDiv(c[0], c[1])));
  }
}
