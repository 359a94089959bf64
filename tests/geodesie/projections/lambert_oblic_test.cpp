// The oblique Lambert conic: its forward's properties on the central
// meridian and without azimuth, its constants taken from the parameters at
// every call, and the inverse that gives every point of its domain back.
#include "geodesie/projections/lambert_oblic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <string>

#include "geodesie/createur.h"
#include "geodesie/donnee.h"
#include "runtime/erreurs.h"
#include "tests/geodesie/projections_essai.h"
#include "tests/geodesie/systemes.h"

namespace {

struct TDefinition {
  const char* LandaC;
  const char* PhiC;
  const char* Phi1;
  const char* AlphaC;
  double k0;
};

// Turned by a positive and a negative azimuth, not turned at all, and a cone
// opening southward (a southern parallel: negative n and radius).
const TDefinition kDefinitions[] = {
    {"10\xB0", "45\xB0", "45\xB0", "20\xB0", 1.0},
    {"-3\xB0" "30'", "52\xB0", "40\xB0", "-35\xB0", 0.9996},
    {"2\xB0", "46\xB0" "30'", "46\xB0" "30'", "0\xB0", 0.99987742},
    {"25\xB0", "-30\xB0", "-30\xB0", "15\xB0", 1.0},
};

std::unique_ptr<TLambert_oblic> Oblique(const TDefinition& D) {
  auto P = TLambert_oblic::Create();
  P->Datum = Wgs84().Datum.get();
  P->SetReel(0, D.k0);
  P->SetReel(1, 600000);
  P->SetReel(2, 200000);
  P->SetAngle(0, D.LandaC);
  P->SetAngle(1, D.PhiC);
  P->SetAngle(2, D.Phi1);
  P->SetAngle(3, D.AlphaC);
  P->SetValide(true);
  return P;
}

}  // namespace

TEST(LambertOblique, OnTheCentralMeridianYIsTheFalseNorthing) {
  for (const TDefinition& D : kDefinitions) {
    auto P = Oblique(D);
    double Xa, Ya, Xb, Yb;
    P->Directe(P->PhiC.Valeur, P->LandaC.Valeur, Xa, Ya);
    P->Directe(P->PhiC.Valeur + Radians(5), P->LandaC.Valeur, Xb, Yb);
    EXPECT_EQ(Ya, 200000.0) << D.AlphaC;
    EXPECT_EQ(Yb, 200000.0) << D.AlphaC;
    // X = X0 + ρ, ρ the distance from the apex: it changes with latitude.
    EXPECT_NE(Xa, Xb);
  }
}

TEST(LambertOblique, WithoutAzimuthParallelsAreCirclesAndMeridiansRays) {
  // αc = 0: the turned sphere is the sphere, so a parallel keeps its
  // distance to the apex and a meridian is a ray at the angle n·α·(λc − λ),
  // α the exponent of the sphere fitted at φc.
  auto P = Oblique(kDefinitions[2]);
  const double n = std::sin(P->Phi1.Valeur);
  const double e2 = essai::eGRS * essai::eGRS;
  const double c = std::cos(P->PhiC.Valeur);
  const double Alpha = std::sqrt(1 + e2 * c * c * c * c / (1 - e2));
  double X, Y;
  P->Directe(Radians(48), P->LandaC.Valeur, X, Y);
  const double Rayon = X - P->X0;
  for (double Ecart : {-12.0, -4.0, 3.0, 15.0}) {
    for (double Phi : {48.0, 40.0}) {
      P->Directe(Radians(Phi), P->LandaC.Valeur + Radians(Ecart), X, Y);
      EXPECT_NEAR(std::atan2(Y - P->Y0, X - P->X0), n * Alpha * Radians(-Ecart), 1e-12) << Ecart;
    }
    P->Directe(Radians(48), P->LandaC.Valeur + Radians(Ecart), X, Y);
    EXPECT_NEAR(std::hypot(X - P->X0, Y - P->Y0), Rayon, 1e-6) << Ecart;
  }
}

TEST(LambertOblique, EveryParameterWriteTakesEffectAtTheNextCall) {
  auto P = Oblique(kDefinitions[0]);
  double X0, Y0;
  P->Directe(Radians(47), Radians(12), X0, Y0);
  const auto Differe = [&](auto Ecrire) {
    auto Q = Oblique(kDefinitions[0]);
    Ecrire(*Q);
    double X, Y;
    Q->Directe(Radians(47), Radians(12), X, Y);
    return X != X0 || Y != Y0;
  };
  for (int i = 0; i < 3; ++i)
    EXPECT_TRUE(Differe([&](TLambert_oblic& Q) { Q.SetReel(i, Q.GetReel(i) + 1); })) << i;
  for (int i = 0; i < 4; ++i)
    EXPECT_TRUE(Differe([&](TLambert_oblic& Q) { Q.SetAngle(i, "33\xB0"); })) << i;
}

TEST(LambertOblique, InverseGivesEveryPointOfTheDomainBack) {
  for (const TDefinition& D : kDefinitions) {
    auto P = Oblique(D);
    const double PhiC = P->PhiC.Valeur, LandaC = P->LandaC.Valeur;
    for (double dPhi = -20; dPhi <= 20; dPhi += 2.5)
      for (double dLambda = -30; dLambda <= 30; dLambda += 5) {
        const double Phi = PhiC + Radians(dPhi), Lambda = LandaC + Radians(dLambda);
        double X, Y, PhiRetour, LambdaRetour;
        P->Directe(Phi, Lambda, X, Y);
        P->Inverse(X, Y, PhiRetour, LambdaRetour);
        EXPECT_NEAR(PhiRetour, Phi, 1e-9) << D.AlphaC << " " << dPhi << " " << dLambda;
        EXPECT_NEAR(LambdaRetour, Lambda, 1e-9) << D.AlphaC << " " << dPhi << " " << dLambda;
      }
  }
}

TEST(LambertOblique, FailuresAreTheRunTimesFloatingPointErrors) {
  double X, Y, Phi, Lambda;
  // A cone on the equator of the turned sphere has tan φ1 = 0.
  auto Plat = Oblique(kDefinitions[0]);
  Plat->SetAngle(2, "0\xB0");
  EXPECT_THROW(Plat->Directe(Radians(45), Radians(10), X, Y), EZeroDivide);
  EXPECT_THROW(Plat->Inverse(600000, 300000, Phi, Lambda), EZeroDivide);
  auto P = Oblique(kDefinitions[0]);
  // The apex is the pole of the turned sphere, at no finite distance.
  EXPECT_THROW(P->Inverse(600000, 200000, Phi, Lambda), EZeroDivide);
  // Nothing to converge on.
  EXPECT_THROW(P->Inverse(std::numeric_limits<double>::quiet_NaN(), 0, Phi, Lambda), EInvalidOp);
}

TEST(LambertOblique, RegisteredByItsTypeNameAndConvertedBothWays) {
  auto Objet = CreerProjection("Lambert Conique Oblique");
  ASSERT_NE(dynamic_cast<TLambert_oblic*>(Objet.get()), nullptr);
  EXPECT_FALSE(Objet->Valide);

  essai::TRegistreEssai Registre;
  Donnees->AjouterDefinition(
      "Projection \"Lambert Conique Oblique\"=\"LCO\" \"Oblique\" \"WGS84\" 1 600000 200000 "
      "10\xB0 45\xB0 45\xB0 20\xB0");
  ASSERT_EQ(Donnees->DerniereErreur(), "");
  ASSERT_EQ(Donnees->ListeProjections.back()->GetAngle(3), "20\xB0");
  int32_t Zone = 0;
  std::string E, N, Latitude, Longitude;
  ASSERT_TRUE(Donnees->Convertir("WGS84", "LCO", "47.25\xB0", "12.5\xB0", 0, Zone, E, N, faDegres));
  // The way back used to leave the caller's values and report success.
  ASSERT_TRUE(Donnees->Convertir("LCO", "WGS84", E, N, 0, Zone, Latitude, Longitude, faDegres));
  EXPECT_EQ(Latitude, "47.25000000\xB0");
  EXPECT_EQ(Longitude, "12.50000000\xB0");
}

// Beyond a quarter turn on the turned sphere the arcsine of the written
// formula folded the sphere: 60°N 5°W and its mirror 57.974370°N 4.120650°W
// had one image, and the inverse gave the mirror back, 231 km off. The far
// side takes the full angle; the near side keeps the written formula, to
// the bit.
TEST(LambertOblique, TheFarSideOfTheTurnedSphereIsNotFolded) {
  const TDefinition Issue{"10\xB0", "46\xB0", "45\xB0", "30\xB0", 0.9999};
  auto P = Oblique(Issue);
  double X, Y, Phi, Lambda;
  // The mirror lies on the near side: its image is the one both had (to
  // the decimetre its six decimals of a degree give).
  P->Directe(Radians(57.974370), Radians(-4.120650), X, Y);
  EXPECT_NEAR(X, 1813353.777, 0.2);
  EXPECT_NEAR(Y, 2141430.298, 0.2);
  double XLoin, YLoin;
  P->Directe(Radians(60), Radians(-5), XLoin, YLoin);
  EXPECT_GT(std::hypot(XLoin - X, YLoin - Y), 1000);
  P->Inverse(XLoin, YLoin, Phi, Lambda);
  EXPECT_NEAR(Phi, Radians(60), 1e-11);
  EXPECT_NEAR(Lambda, Radians(-5), 1e-11);

  // Round trips over the whole sphere but the poles of the turned one, and
  // the written formula where x′ ≥ 0. Longitudes stay within half a turn of
  // the central meridian once the sphere's exponent scales them, where the
  // cone holds them.
  const double e2 = essai::eGRS * essai::eGRS;
  const double SinC = std::sin(P->PhiC.Valeur), CosC = std::cos(P->PhiC.Valeur);
  const double Alpha = std::sqrt(1 + e2 * CosC * CosC * CosC * CosC / (1 - e2));
  const double R = essai::aGRS * std::sqrt(1 - e2) / (1 - e2 * SinC * SinC);
  const double n = std::sin(P->Phi1.Valeur), Rho1 = P->k0 * R / std::tan(P->Phi1.Valeur);
  const double Tangente0 = std::tan(std::numbers::pi / 4 + std::asin(SinC / Alpha) / 2);
  const double CosA = std::cos(P->AlphaC.Valeur), SinA = std::sin(P->AlphaC.Valeur);
  int Loin = 0, Pres = 0;
  for (double PhiD = -80; PhiD <= 80; PhiD += 10)
    for (double LambdaD = -170; LambdaD <= 170; LambdaD += 10) {
      const double f = Radians(PhiD), l = P->LandaC.Valeur + Radians(LambdaD);
      const double es = essai::eGRS * std::sin(f);
      const double PhiS = 2 * std::atan(P->k0 * std::pow(std::tan(std::numbers::pi / 4 + f / 2), Alpha) *
                                        std::pow((1 + es) / (1 - es), essai::eGRS * Alpha / 2)) -
                          std::numbers::pi / 2;
      const double G = (P->LandaC.Valeur - l) * Alpha;
      const double PhiT = std::asin(CosA * std::sin(PhiS) + SinA * std::cos(PhiS) * std::cos(G));
      // Too near the turned poles, where the cone's radius vanishes or
      // does not end.
      if (std::fabs(PhiT) > Radians(80)) continue;
      P->Directe(f, l, X, Y);
      P->Inverse(X, Y, Phi, Lambda);
      EXPECT_NEAR(Phi, f, 1e-9) << PhiD << " " << LambdaD;
      EXPECT_NEAR(std::remainder(Lambda - l, 2 * std::numbers::pi), 0, 1e-9) << PhiD << " " << LambdaD;
      if (CosA * std::cos(PhiS) * std::cos(G) - SinA * std::sin(PhiS) < 0) {
        ++Loin;
        continue;
      }
      ++Pres;
      const double Gamma = n * std::asin(std::cos(PhiS) * std::sin(G) / std::cos(PhiT));
      const double Rho = Rho1 * Tangente0 / std::pow(std::tan(std::numbers::pi / 4 + PhiT / 2), n);
      EXPECT_EQ(X, P->X0 + Rho * std::cos(Gamma)) << PhiD << " " << LambdaD;
      EXPECT_EQ(Y, P->Y0 + Rho * std::sin(Gamma)) << PhiD << " " << LambdaD;
    }
  EXPECT_GT(Loin, 50);
  EXPECT_GT(Pres, 50);
}
