#include "geodesie/projections/stereographic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "geodesie/ign.h"
#include "geodesie/projections/stereo_bitan.h"
#include "geodesie/projections/stereo_courbure.h"
#include "geodesie/projections/stereo_equatoriale.h"
#include "geodesie/projections/stereo_polaire.h"
#include "geodesie/swisstopo.h"
#include "tests/geodesie/projections/spheres_essai.h"

namespace {

using essai::aBessel;
using essai::eBessel;
using essai::kDegre;
using essai::LireUtf8;

// The Dutch grid's origin and scale on Bessel 1841.
const std::string kRD = "RD RD Bessel 0.9999079 155000 463000 5°23'15.5'' 52°09'22.178''";
constexpr double kPhiRD = 52.15616055555555, kLandaRD = 5.38763888888889;

class Stereographic : public ::testing::Test {
protected:

  static void Image(TProjection& Projection, double Phi, double Lambda, double& X, double& Y) {
    Projection.Directe(Phi * kDegre, Lambda * kDegre, X, Y);
  }

  essai::TRegistreSpheres Registre;
};

TEST_F(Stereographic, EachSphereMapsTheOriginToItsFalseOrigin) {
  const struct {
    std::unique_ptr<TStereo_reel> Objet;
    double Tolerance;   // the equatorial centre is a text rounded to 1e-8 grad
  } kCas[] = {{LireUtf8<TStereo_bitan>(kRD), 1e-8},
              {LireUtf8<TStereo_courbure>(kRD), 1e-8},
              {LireUtf8<TStereo_equatoriale>(kRD), 1e-3}};
  for (const auto& c : kCas) {
    SCOPED_TRACE(c.Objet->Nature());
    ASSERT_TRUE(c.Objet->Valide);
    double X, Y;
    Image(*c.Objet, kPhiRD, kLandaRD, X, Y);
    EXPECT_NEAR(X, 155000, 1e-8);
    EXPECT_NEAR(Y, 463000, c.Tolerance);
    // And exactly the false origin comes back on the origin.
    double Phi, Lambda;
    c.Objet->Inverse(155000, 463000, Phi, Lambda);
    EXPECT_NEAR(Phi, kPhiRD * kDegre, 1e-11);
    EXPECT_EQ(Lambda, TexteVersAngle(EnCp1252("5°23'15.5''")));
    EXPECT_LT(essai::PireRetour(*c.Objet, kPhiRD, kLandaRD, 12, 1.5), 1e-11);
  }
}

TEST_F(Stereographic, TheSpheresConstants) {
  const double Phi0 = TexteVersAngle(EnCp1252("52°09'22.178''"));
  auto Bitan = LireUtf8<TStereo_bitan>(kRD);
  const TStereographic& B = *Bitan;
  double n2, c;
  ConstantesSphereBitangente(aBessel, eBessel, Phi0, 0.9999079, n2, c);
  EXPECT_EQ(B.n1, 1);
  EXPECT_EQ(B.n2, n2);
  EXPECT_EQ(B.c, c);
  EXPECT_EQ(B.PhiC.Texte, Bitan->Phi0.Texte);
  EXPECT_EQ(B.LandaC.Texte, Bitan->Landa0.Texte);
  EXPECT_EQ(B.Xs, 155000);
  EXPECT_EQ(B.Ys, 463000);

  // The curvature sphere is centred on the origin's image on it, kept at
  // full precision; its text shows it in grads.
  auto Courbure = LireUtf8<TStereo_courbure>(kRD);
  const TStereographic& C = *Courbure;
  EXPECT_EQ(C.n1, ExposantSphereGauss(eBessel, Phi0));
  const double PhiS0 = std::asin(std::sin(Phi0) / C.n1);
  EXPECT_EQ(C.PhiC.Valeur, PhiS0);
  std::string Grades;
  AngleVersGrades(PhiS0, Grades);
  EXPECT_EQ(C.PhiC.Texte, Grades);
  EXPECT_NEAR(C.n2, 0.9999079 * RayonSphereGauss(aBessel, eBessel, Phi0), 1e-8);

  // The equatorial centre is the origin's conformal latitude, as a text.
  auto Equatoriale = LireUtf8<TStereo_equatoriale>(kRD);
  const TStereographic& E = *Equatoriale;
  double PhiE;
  ConstantesStereoEquatoriale(aBessel, eBessel, Phi0, 0.9999079, n2, PhiE);
  EXPECT_EQ(E.n1, 1);
  EXPECT_EQ(E.c, 0);
  EXPECT_EQ(E.n2, n2);
  EXPECT_EQ(E.PhiC.Texte, Formater("%.8fg", PhiE * 200 / std::numbers::pi));
  EXPECT_EQ(E.PhiC.Valeur, TexteVersAngle(E.PhiC.Texte));
}

TEST_F(Stereographic, AWriteOnAValidObjectRecomputesTheSphere) {
  auto Bitan = LireUtf8<TStereo_bitan>(kRD);
  auto Ailleurs = LireUtf8<TStereo_bitan>("A A Bessel 0.9999079 155000 463000 5°23'15.5'' 40°");
  Bitan->SetAngle(1, EnCp1252("40°"));
  EXPECT_EQ(Bitan->n2, Ailleurs->n2);
  EXPECT_EQ(Bitan->c, Ailleurs->c);
  EXPECT_EQ(Bitan->PhiC.Texte, EnCp1252("40°"));
  Bitan->SetReel(2, 0);
  EXPECT_EQ(Bitan->Ys, 0);
  // Not while the object is not valid, and not by making it so.
  auto Courbure = LireUtf8<TStereo_courbure>(kRD);
  const double n2 = Courbure->n2;
  Courbure->SetValide(false);
  Courbure->SetReel(0, 0.5);
  EXPECT_EQ(Courbure->n2, n2);
  Courbure->SetValide(true);
  EXPECT_NEAR(Courbure->n2, n2 / 0.9999079 * 0.5, 1e-8);
}

// The projection keeps what it prepares for its centre between calls: a new
// centre, written or computed, is taken at the next call.
TEST_F(Stereographic, ANewCentreIsTakenAtTheNextCall) {
  const struct {
    std::unique_ptr<TStereographic> Objet, Attendu;
    int32_t Angle;   // the index of the angle written
    const char* Texte;
  } kCas[] = {
      {LireUtf8<TStereographic>("S S Bessel 1.0005 6380000 0.003 1000 2000 3° 46°"),
       LireUtf8<TStereographic>("S S Bessel 1.0005 6380000 0.003 1000 2000 3° 50°"), 1, "50°"},
      {LireUtf8<TStereo_courbure>(kRD),
       LireUtf8<TStereo_courbure>("RD RD Bessel 0.9999079 155000 463000 5°23'15.5'' 48°"), 1,
       "48°"},
      {LireUtf8<TStereo_polaire>("U U WGS84 0.994 2000000 2000000 -30° 0"),
       LireUtf8<TStereo_polaire>("U U WGS84 0.994 2000000 2000000 -30° 1"), -1, ""},
  };
  for (const auto& c : kCas) {
    SCOPED_TRACE(c.Objet->Nature());
    const double Phi = (c.Angle < 0 ? -80 : 50) * kDegre, Lambda = 4 * kDegre;
    double X, Y, XAttendu, YAttendu, Phi2, Lambda2, PhiAttendu, LambdaAttendu;
    c.Objet->Directe(Phi, Lambda, X, Y);
    if (c.Angle < 0)
      c.Objet->SetBooleen(0, true);
    else
      c.Objet->SetAngle(c.Angle, EnCp1252(c.Texte));
    c.Objet->Directe(Phi, Lambda, X, Y);
    c.Attendu->Directe(Phi, Lambda, XAttendu, YAttendu);
    EXPECT_EQ(X, XAttendu);
    EXPECT_EQ(Y, YAttendu);
    c.Objet->Inverse(X + 1000, Y - 2000, Phi2, Lambda2);
    c.Attendu->Inverse(X + 1000, Y - 2000, PhiAttendu, LambdaAttendu);
    EXPECT_EQ(Phi2, PhiAttendu);
    EXPECT_EQ(Lambda2, LambdaAttendu);
  }
}

TEST_F(Stereographic, AFailedSphereKeepsTheConstantsItHad) {
  // The equatorial sphere has no radius at the pole: the definition reads,
  // the sphere stays that of a new object.
  auto Pole = LireUtf8<TStereo_equatoriale>("P P WGS84 1 0 0 0° 90°");
  EXPECT_TRUE(Pole->Valide);
  EXPECT_EQ(Pole->n2, 0);
  EXPECT_EQ(Pole->PhiC.Texte, "");
  // An unreadable Phi0 written on a valid object: the write fails, the
  // object is no longer valid, and making it valid again computes nothing.
  auto Bitan = LireUtf8<TStereo_bitan>(kRD);
  const double n2 = Bitan->n2;
  EXPECT_THROW(Bitan->SetAngle(1, "52"), EConvertError);
  EXPECT_FALSE(Bitan->Valide);
  Bitan->SetValide(true);
  EXPECT_EQ(Bitan->n2, n2);
  EXPECT_EQ(Bitan->PhiC.Texte, EnCp1252("52°09'22.178''"));
}

TEST_F(Stereographic, TheRawProjectionKeepsWhatItIsGiven) {
  auto Brut = LireUtf8<TStereographic>("S S WGS84 1.0005 6380000 0.003 1000 2000 3° 46°");
  const TStereographic& S = *Brut;
  EXPECT_EQ(S.n1, 1.0005);
  EXPECT_EQ(S.n2, 6380000);
  EXPECT_EQ(S.c, 0.003);
  EXPECT_EQ(S.PhiC.Valeur, 46 * kDegre);
  Brut->SetAngle(1, EnCp1252("47°"));
  EXPECT_EQ(S.n2, 6380000);
  EXPECT_LT(essai::PireRetour(*Brut, 46, 3, 30, 3), 1e-11);
}

class PolarStereographic : public Stereographic {
protected:
  std::unique_ptr<TStereo_polaire> Lire(const std::string& Sud) {
    return LireUtf8<TStereo_polaire>("U U WGS84 0.994 2000000 2000000 -30° " + Sud);
  }
};

TEST_F(PolarStereographic, TheLastFieldChoosesThePole) {
  const struct {
    const char* Champ;
    bool Sud;
  } kCas[] = {{"1", true}, {"0", false}, {"true", false}, {"\"\"", false}};
  for (const auto& c : kCas) {
    SCOPED_TRACE(c.Champ);
    auto Objet = Lire(c.Champ);
    EXPECT_EQ(Objet->Sud, c.Sud);
    EXPECT_EQ(Objet->PhiC.Texte, c.Sud ? "-90\xB0" : "90\xB0");
  }
}

TEST_F(PolarStereographic, MeridiansRunAsTheGridSays) {
  const double Landa0 = -30;
  for (const char* Sud : {"0", "1"}) {
    SCOPED_TRACE(Sud);
    auto P = Lire(Sud);
    const double Signe = P->Sud ? -1 : 1;
    const TStereographic& S = *P;
    EXPECT_EQ(S.n1, 1);
    EXPECT_EQ(S.c, 0);
    EXPECT_EQ(S.LandaC.Texte, "-30\xB0");
    double X, Y;
    Image(*P, Signe * 90, Landa0, X, Y);
    EXPECT_NEAR(X, 2000000, 1e-9);
    EXPECT_NEAR(Y, 2000000, 1e-9);
    // The meridian Landa0 down the Y axis in the north, up it in the south.
    Image(*P, Signe * 80, Landa0, X, Y);
    EXPECT_NEAR(X, 2000000, 1e-9);
    EXPECT_LT(Signe * (Y - 2000000), -1e6);
    // Landa0 + 90 degrees to the right in both.
    Image(*P, Signe * 80, Landa0 + 90, X, Y);
    EXPECT_GT(X, 3000000);
    EXPECT_NEAR(Y, 2000000, 1e-9);
    // Straight up from the pole: the half-turn of the direction brings these
    // points back on Landa0 + 180 degrees in the north, on Landa0 itself in
    // the south.
    for (double dY : {1.0, 500000.0}) {
      double Phi, Lambda;
      P->Inverse(2000000, 2000000 + dY, Phi, Lambda);
      EXPECT_NEAR(std::remainder(Lambda - (Landa0 + (P->Sud ? 0 : 180)) * kDegre, 2 * std::numbers::pi),
                  0, 1e-15);
      P->Directe(Phi, Lambda, X, Y);
      EXPECT_NEAR(X, 2000000, 1e-6);
      EXPECT_NEAR(Y, 2000000 + dY, 1e-6);
    }
    EXPECT_LT(essai::PireRetour(*P, Signe * 75, Landa0, 15, 2.5), 1e-11);
  }
}

TEST_F(PolarStereographic, AWriteOnAValidObjectRecomputesTheSphere) {
  auto P = Lire("0");
  P->SetBooleen(0, true);
  EXPECT_EQ(P->PhiC.Texte, "-90\xB0");
  P->SetReel(0, 1);
  EXPECT_NEAR(P->n2, Lire("1")->n2 / 0.994, 1e-8);
}

}  // namespace
