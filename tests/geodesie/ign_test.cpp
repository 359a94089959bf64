#include "geodesie/ign.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include "runtime/erreurs.h"
#include "runtime/flottants.h"

// Reference values: the agency's published test cases where they exist,
// otherwise the same formulas evaluated independently at 40 digits (the
// meridian arc by numerical integration, the transverse Mercator by the
// sixth-order series in the third flattening).

namespace {

constexpr double Pi = std::numbers::pi;
constexpr double Degre = Pi / 180.0;
constexpr double Grade = Pi / 200.0;

// GRS 80, and Clarke 1880 as the agency uses it for the NTF.
constexpr double aGRS = 6378137.0, eGRS = 0.08181919106;
constexpr double aClarke = 6378249.2, eClarke = 0.08248325679;

constexpr double Nan = std::numeric_limits<double>::quiet_NaN();

class Ign : public ::testing::Test {
protected:
  void SetUp() override { EffacerFlottants(); }
};

// ---- Isometric latitude -------------------------------------------------

TEST_F(Ign, IsometricLatitudeAndItsInverse) {
  struct Cas {
    double Phi, e, L;
  };
  // Direct cases from phi, inverse cases from L, on the same eccentricity.
  const Cas Directs[] = {{0.87266462600, 0.08199188998, 1.00552653648517},
                         {-0.3, 0.08199188998, -0.302616900632452},
                         {0.19998903370, 0.08199188998, 0.200000000008943}};
  for (const Cas& c : Directs) EXPECT_NEAR(LatitudeIsometrique(c.Phi, c.e), c.L, 1e-11) << c.Phi;
  const Cas Inverses[] = {{0.872664625996669, 0.08199188998, 1.00552653648},
                          {-0.299999999968806, 0.08199188998, -0.30261690060},
                          {0.199989033691179, 0.08199188998, 0.2}};
  for (const Cas& c : Inverses)
    EXPECT_NEAR(LatitudeDepuisIsometrique(c.L, c.e), c.Phi, 1e-11) << c.L;
}

TEST_F(Ign, IsometricLatitudeRoundTrip) {
  for (const double e : {0.0, eGRS, eClarke, 0.3}) {
    EXPECT_EQ(LatitudeIsometrique(0.0, e), 0.0) << e;
    for (const double Phi : {-1.55, -1.0, -0.3, 1e-9, 0.5, 46.5 * Degre, 1.2, 1.55})
      EXPECT_NEAR(LatitudeDepuisIsometrique(LatitudeIsometrique(Phi, e), e), Phi, 1e-11)
          << Phi << " e=" << e;
  }
}

TEST_F(Ign, IsometricLatitudeAtThePoles) {
  // Finite at both poles, opposite, and back to the pole.
  for (const double e : {0.0, eGRS}) {
    const double Nord = LatitudeIsometrique(Pi / 2.0, e), Sud = LatitudeIsometrique(-Pi / 2.0, e);
    EXPECT_GT(Nord, 30.0) << e;
    EXPECT_LT(Sud, -30.0) << e;
    EXPECT_EQ(Nord, -Sud) << e;
    EXPECT_NEAR(LatitudeDepuisIsometrique(Sud, e), -Pi / 2.0, 1e-15) << e;
    EXPECT_NEAR(LatitudeDepuisIsometrique(Nord, e), Pi / 2.0, 1e-15) << e;
  }
}

// Against the same formula in extended precision, pole to pole, for
// eccentricities on both sides of the one where the ellipsoid's term is
// summed as a series: within three units in the last place of max(1, |L|)
// (the power's form, kept beyond, reached 2.1 on this table).
TEST_F(Ign, IsometricLatitudeToTheLastPlaces) {
  double Pire = 0;
  for (const double e : {1e-4, 0.05, eGRS, eClarke, 0.1, 0.15, 0.3}) {
    for (int i = -20000; i <= 20000; ++i) {
      const double Phi = i * (Pi / 2 / 20000);
      const long double Sinus = std::sin(static_cast<long double>(Phi));
      const long double Cosinus = std::cos(static_cast<long double>(Phi));
      const long double Tangente = Phi >= 0 ? (1 + Sinus) / Cosinus : Cosinus / (1 - Sinus);
      const long double Reference = std::log(Tangente) - e * std::atanh(e * Sinus);
      const double Unite = std::max(1.0, std::fabs(static_cast<double>(Reference))) * 0x1p-52;
      const double Ecart =
          std::fabs(static_cast<double>(LatitudeIsometrique(Phi, e) - Reference)) / Unite;
      EXPECT_LE(Ecart, 3.0) << "phi=" << Phi << " e=" << e;
      Pire = std::max(Pire, Ecart);
    }
  }
  RecordProperty("pire_ecart_ulp", std::to_string(Pire));
}

TEST_F(Ign, LatitudeFromIsometricOnTheSphereInOneStep) {
  for (const double L : {-2.0, 0.0, 0.7})
    EXPECT_EQ(LatitudeDepuisIsometrique(L, 0.0), 2.0 * std::atan(std::exp(L)) - Pi / 2.0) << L;
}

TEST_F(Ign, IterationsThatDoNotConvergeStop) {
  // e = 1 moves the latitude toward the pole by the same isometric step at
  // every pass: thousands of passes. A NaN would never pass the test.
  EXPECT_THROW(LatitudeDepuisIsometrique(1e-3, 1.0), EInvalidOp);
  EXPECT_THROW(LatitudeDepuisIsometrique(Nan, eGRS), EInvalidOp);
  double Lambda, Phi, h;
  // Deep inside a very flat ellipsoid the fixed point repels: it cycles.
  EXPECT_THROW(CartesienVersGeographique(1e6, 0.0, 1e6, aGRS, 0.5, Lambda, Phi, h), EInvalidOp);
  EXPECT_THROW(CartesienVersGeographique(Nan, 0.0, 1e6, aGRS, eGRS, Lambda, Phi, h), EInvalidOp);
}

// ---- Geocentric coordinates ----------------------------------------------

TEST_F(Ign, GreatNormal) {
  EXPECT_DOUBLE_EQ(GrandeNormale(0.0, aGRS, eGRS), aGRS);
  EXPECT_DOUBLE_EQ(GrandeNormale(Pi / 2.0, aGRS, eGRS), aGRS / std::sqrt(1.0 - eGRS * eGRS));
  EXPECT_DOUBLE_EQ(GrandeNormale(-Pi / 2.0, aGRS, eGRS), aGRS / std::sqrt(1.0 - eGRS * eGRS));
}

TEST_F(Ign, GeographicToCartesian) {
  struct Cas {
    double Lambda, Phi, h, X, Y, Z;
  };
  const Cas Table[] = {
      {0.01745329248, 0.02036217457, 100.0, 6376064.695496717, 111294.6229916524, 128984.725001224},
      {0.00290888212, 0.0, 10.0, 6378232.214895351, 18553.57797810198, 0.0},
      {0.00581776423, -1.56900, 2000.0, 11499.98688237058, 66.90496716175636, -6358504.670941158},
  };
  for (const Cas& c : Table) {
    double X, Y, Z;
    GeographiqueVersCartesien(c.Lambda, c.Phi, c.h, aClarke, eClarke, X, Y, Z);
    EXPECT_NEAR(X, c.X, 1e-6) << c.Phi;
    EXPECT_NEAR(Y, c.Y, 1e-6) << c.Phi;
    EXPECT_NEAR(Z, c.Z, 1e-6) << c.Phi;
  }
}

TEST_F(Ign, GeocentricRoundTrip) {
  struct Cas {
    double Lambda, Phi, h;
  };
  const Cas Table[] = {{0.0, 0.0, 0.0},
                       {2.35 * Degre, 48.85 * Degre, 35.0},
                       {-61.5 * Degre, 16.25 * Degre, -50.0},
                       {179.9 * Degre, 89.9 * Degre, 1500.0},
                       {-170.0 * Degre, -89.0 * Degre, 8000.0},
                       {Pi, -45.0 * Degre, 100000.0}};
  for (const Cas& c : Table) {
    double X, Y, Z, Lambda, Phi, h;
    GeographiqueVersCartesien(c.Lambda, c.Phi, c.h, aGRS, eGRS, X, Y, Z);
    CartesienVersGeographique(X, Y, Z, aGRS, eGRS, Lambda, Phi, h);
    EXPECT_NEAR(Lambda, c.Lambda, 1e-11) << c.Phi;
    EXPECT_NEAR(Phi, c.Phi, 1e-11) << c.Phi;
    EXPECT_NEAR(h, c.h, 1e-3) << c.Phi;
  }
}

TEST_F(Ign, ThePolarAxisIsADivisionByZero) {
  double Lambda, Phi, h;
  for (const double Z : {6356752.3, -6356752.3, 1.0})
    EXPECT_THROW(CartesienVersGeographique(0.0, 0.0, Z, aGRS, eGRS, Lambda, Phi, h), EZeroDivide)
        << Z;
}

// ---- Similarity ------------------------------------------------------------

struct TParametresSimilitude {
  double Tx, Ty, Tz, D, Rx, Ry, Rz;
};

TEST_F(Ign, SimilaritySmallRotationForm) {
  // Rotation by Rz alone about the polar axis, with a scale correction.
  double X2, Y2, Z2;
  Similitude(1.0, 2.0, 3.0, 1e-5, 0.0, 0.0, 1e-5, 6378137.0, 0.0, 1000.0, X2, Y2, Z2);
  EXPECT_NEAR(X2, 6378137.0 * (1 + 1e-5) + 1.0, 1e-8);
  EXPECT_NEAR(Y2, 2.0 + 63.78137, 1e-8);
  EXPECT_NEAR(Z2, 1000.0 * (1 + 1e-5) + 3.0, 1e-8);
  // Each rotation turns the next axis towards the one after.
  Similitude(0, 0, 0, 0, 1e-6, 2e-6, 3e-6, 1e6, 2e6, 3e6, X2, Y2, Z2);
  EXPECT_NEAR(X2, 1e6 + 2e-6 * 3e6 - 3e-6 * 2e6, 1e-9);
  EXPECT_NEAR(Y2, 2e6 + 3e-6 * 1e6 - 1e-6 * 3e6, 1e-9);
  EXPECT_NEAR(Z2, 3e6 + 1e-6 * 2e6 - 2e-6 * 1e6, 1e-9);
}

TEST_F(Ign, SimilarityAndItsTwoInverses) {
  const double Seconde = Pi / 648000.0;
  const TParametresSimilitude Table[] = {
      {-168.0, -60.0, 320.0, 0.0, 0.0, 0.0, 0.0},
      {-84.0, -97.0, -117.0, 0.0, 0.0, 0.0, 0.0},
      {-89.5, -93.8, -123.1, -1.2e-6, 0.0, 0.0, -0.156 * Seconde},
      {582.0, 105.0, 414.0, 8.3e-6, -1.04 * Seconde, -0.35 * Seconde, 3.08 * Seconde},
      {10.0, -20.0, 30.0, 3e-5, 20.0 * Seconde, -15.0 * Seconde, 10.0 * Seconde},
  };
  const double X = 4201000.0, Y = 168000.0, Z = 4780000.0;
  for (const TParametresSimilitude& p : Table) {
    double X2, Y2, Z2, X1, Y1, Z1;
    Similitude(p.Tx, p.Ty, p.Tz, p.D, p.Rx, p.Ry, p.Rz, X, Y, Z, X2, Y2, Z2);
    SimilitudeInverse(p.Tx, p.Ty, p.Tz, p.D, p.Rx, p.Ry, p.Rz, X2, Y2, Z2, X1, Y1, Z1);
    EXPECT_NEAR(X1, X, 1e-8) << p.Tx;
    EXPECT_NEAR(Y1, Y, 1e-8) << p.Tx;
    EXPECT_NEAR(Z1, Z, 1e-8) << p.Tx;
    SimilitudeInverseApprochee(p.Tx, p.Ty, p.Tz, p.D, p.Rx, p.Ry, p.Rz, X2, Y2, Z2, X1, Y1, Z1);
    const double Ecart = std::hypot(X1 - X, Y1 - Y, Z1 - Z);
    const bool Translation = p.D == 0.0 && p.Rx == 0.0 && p.Ry == 0.0 && p.Rz == 0.0;
    // First order only: off by the square of the rotation and scale terms.
    if (Translation)
      EXPECT_LT(Ecart, 1e-8) << p.Tx;
    else
      EXPECT_GT(Ecart, 1e-6) << p.Tx;
    EXPECT_LT(Ecart, 0.1) << p.Tx;
  }
}

// ---- Lambert conic -----------------------------------------------------------

struct TCone {
  double e, n, c, LambdaC, Xs, Ys;
};

// Lambert-93 on GRS 80: secant on 44 and 49 degrees, origin 3E 46d30'N at
// (700000, 6600000).
TCone ConeLambert93() {
  TCone Cone{eGRS, 0, 0, 3.0 * Degre, 700000.0, 0};
  ConstantesLambertSecant(aGRS, eGRS, 46.5 * Degre, 44.0 * Degre, 49.0 * Degre, 6600000.0, Cone.n,
                          Cone.c, Cone.Ys);
  return Cone;
}

TEST_F(Ign, LambertConstants) {
  const TCone L93 = ConeLambert93();
  EXPECT_NEAR(L93.n, 0.7256077650532691, 1e-14);
  EXPECT_NEAR(L93.c, 11754255.42608731, 1e-6);
  EXPECT_NEAR(L93.Ys, 12655612.04988049, 1e-6);
  // The standard parallels may come in either order.
  double n, c, Ys;
  ConstantesLambertSecant(aGRS, eGRS, 46.5 * Degre, 49.0 * Degre, 44.0 * Degre, 6600000.0, n, c, Ys);
  EXPECT_NEAR(n, L93.n, 1e-14);
  EXPECT_NEAR(c, L93.c, 1e-6);
  EXPECT_NEAR(Ys, L93.Ys, 1e-6);
  // Tangent zone II of the NTF on Clarke 1880, parallel of 52 grads.
  ConstantesLambertTangent(aClarke, 0.0824832568, 52.0 * Grade, 0.99987742, 200000.0, n, c, Ys);
  EXPECT_NEAR(n, 0.7289686274214115, 1e-14);
  EXPECT_NEAR(c, 11745793.39341617, 1e-6);
  EXPECT_NEAR(Ys, 6199695.768011516, 1e-6);
}

TEST_F(Ign, LambertSecantAtThePoleAndOnASingleParallel) {
  double n, c, Ys;
  ConstantesLambertSecant(aGRS, eGRS, Pi / 2.0, 44.0 * Degre, 49.0 * Degre, 6600000.0, n, c, Ys);
  EXPECT_EQ(Ys, 6600000.0);
  EXPECT_THROW(ConstantesLambertSecant(aGRS, eGRS, 46.5 * Degre, 45.0 * Degre, 45.0 * Degre,
                                       6600000.0, n, c, Ys),
               EInvalidOp);
}

TEST_F(Ign, LambertForwardAndInverse) {
  const TCone L93 = ConeLambert93();
  const TCone Agence{0.0824832568, 0.760405966, 11603796.9767, 0.04079234433, 600000.0, 5657616.674};
  struct Cas {
    TCone Cone;
    double Lambda, Phi, X, Y;
  };
  const Cas Table[] = {
      {L93, 3.0 * Degre, 46.5 * Degre, 700000.0, 6600000.0},
      {L93, 2.3522 * Degre, 48.8566 * Degre, 652469.0227090979, 6862035.259419943},
      {Agence, 0.145512099, 0.872664626, 1029705.081808249, 272723.8510026326},
  };
  for (const Cas& k : Table) {
    const TCone& C = k.Cone;
    double X, Y, Lambda, Phi;
    LambertDirecte(k.Lambda, k.Phi, C.n, C.c, C.e, C.LambdaC, C.Xs, C.Ys, X, Y);
    EXPECT_NEAR(X, k.X, 1e-6) << k.Lambda;
    EXPECT_NEAR(Y, k.Y, 1e-6) << k.Lambda;
    LambertInverse(X, Y, C.n, C.c, C.e, C.LambdaC, C.Xs, C.Ys, Lambda, Phi);
    EXPECT_NEAR(Lambda, k.Lambda, 1e-11) << k.Lambda;
    EXPECT_NEAR(Phi, k.Phi, 1e-11) << k.Lambda;
  }
}

// A cone whose radius overflows south of the equator: on the central
// meridian sin(gamma) is 0, and the overflow must not come out as the
// invalid 0 times infinity that follows it.
TEST_F(Ign, LambertForwardRadiusThatOverflows) {
  double X, Y;
  for (const double Lambda : {0.1, 0.2}) {
    EffacerFlottants();
    EXPECT_THROW(LambertDirecte(Lambda, -0.2, 1e4, 1.0, eGRS, 0.1, 0.0, 0.0, X, Y), EOverflow)
        << Lambda;
  }
}

TEST_F(Ign, LambertInverseAtTheConeApex) {
  const TCone C = ConeLambert93();
  double Lambda, Phi;
  // 0/0 in the arctangent: invalid, not the division of ln(0) that follows.
  EXPECT_THROW(LambertInverse(C.Xs, C.Ys, C.n, C.c, C.e, C.LambdaC, C.Xs, C.Ys, Lambda, Phi),
               EInvalidOp);
  EXPECT_THROW(LambertInverse(C.Xs + 1000.0, C.Ys, C.n, C.c, C.e, C.LambdaC, C.Xs, C.Ys, Lambda,
                              Phi),
               EZeroDivide);
}

// ---- Meridian arc and transverse Mercator --------------------------------------

TEST_F(Ign, MeridianArc) {
  EXPECT_EQ(ArcMeridien(0.0, eGRS), 0.0);
  struct Cas {
    double Phi, Arc;
  };
  const Cas Table[] = {{Pi / 2.0, 10001965.72922340}, {Pi / 4.0, 4984944.377847718},
                       {-Pi / 6.0, -3320113.397836836}};
  for (const Cas& c : Table) EXPECT_NEAR(aGRS * ArcMeridien(c.Phi, eGRS), c.Arc, 1e-5) << c.Phi;
  // On the sphere the arc is the latitude.
  EXPECT_EQ(ArcMeridien(0.7, 0.0), 0.7);
}

TEST_F(Ign, TransverseMercatorConstants) {
  double n, Ys;
  ConstantesMercatorTransverse(aGRS, eGRS, 0.9996, 0.0, 0.0, n, Ys);
  EXPECT_EQ(n, 0.9996 * aGRS);
  EXPECT_EQ(Ys, 0.0);
  ConstantesMercatorTransverse(aGRS, eGRS, 0.9996, Pi / 4.0, 1e6, n, Ys);
  EXPECT_NEAR(Ys, 1e6 - 0.9996 * 4984944.377847718, 1e-4);
}

// Zone 31 of the UTM on GRS 80.
struct TZoneUtm {
  double LambdaC = 3.0 * Degre, n = 0.9996 * aGRS, Xs = 500000.0, Ys = 0.0;
};

TEST_F(Ign, TransverseMercatorForward) {
  const TZoneUtm Zone;
  struct Cas {
    double Phi, Lambda, X, Y;
  };
  const Cas Table[] = {
      {0.0, 3.0, 500000.0, 0.0},
      {45.0, 1.0, 342369.3592686433, 4984896.171141803},
      {48.8566, 2.3522, 452482.5327021461, 5411717.176735827},
      {-33.0, 5.5, 733569.9630982455, -3654063.33482276},
      {70.0, 0.0, 385526.2852523936, 7768690.108650808},
      {10.0, 6.0, 828928.7360588691, 1106908.854204153},
      // Both poles lie on the central meridian, a scaled quarter meridian away.
      {90.0, 40.0, 500000.0, 0.9996 * 10001965.72922340},
      {-90.0, -7.0, 500000.0, -0.9996 * 10001965.72922340},
  };
  for (const Cas& c : Table) {
    double X, Y;
    MercatorTransverseDirecte(Zone.LambdaC, Zone.n, Zone.Xs, Zone.Ys, eGRS, c.Lambda * Degre,
                              c.Phi * Degre, X, Y);
    EXPECT_NEAR(X, c.X, 2e-6) << c.Phi;
    EXPECT_NEAR(Y, c.Y, 2e-6) << c.Phi;
  }
}

TEST_F(Ign, TransverseMercatorRoundTrip) {
  const TZoneUtm Zone;
  const double Points[][2] = {{0.0, 3.0},   {1e-7, 3.0},   {45.0, 1.0},  {48.8566, 2.3522},
                              {-33.0, 5.5}, {70.0, 0.0},   {-80.0, 9.0}, {84.0, -3.0},
                              {10.0, 6.0},  {-0.5, -0.5},  {-90.0, 3.0}, {90.0, 3.0}};
  for (const auto& p : Points) {
    const double Phi = p[0] * Degre, Lambda = p[1] * Degre;
    double X, Y, Lambda2, Phi2;
    MercatorTransverseDirecte(Zone.LambdaC, Zone.n, Zone.Xs, Zone.Ys, eGRS, Lambda, Phi, X, Y);
    MercatorTransverseInverse(Zone.LambdaC, Zone.n, Zone.Xs, Zone.Ys, eGRS, X, Y, Lambda2, Phi2);
    EXPECT_NEAR(Lambda2, Lambda, 1e-11) << p[0] << " " << p[1];
    EXPECT_NEAR(Phi2, Phi, 1e-11) << p[0] << " " << p[1];
  }
}

}  // namespace
