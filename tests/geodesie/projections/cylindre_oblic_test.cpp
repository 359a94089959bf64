// The oblique cylinders: the oblique Gauss-Laborde and the two Hotine
// oblique Mercators, against an independent calculator and against
// themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "geodesie/createur.h"
#include "geodesie/projections/hotine.h"
#include "geodesie/projections/hotine_centre.h"
#include "geodesie/projections/laborde_oblic.h"
#include "runtime/texte.h"
#include "tests/geodesie/projections/spheres_essai.h"
#include "tests/geodesie/systemes.h"

namespace {

// The grids of tests/reference/cylindres_obliques.ref, as definition lines give them (UTF-8
// here, the library's bytes once through EnCp1252).
struct TSysteme {
  const char* Reference;
  const char* Type;
  const char* Corps;
};

const TSysteme kMadagascar = {"Laborde", "Gauss Laborde Oblique",
                              "MG MG Hayford 0.9995 400000 800000 46°26'14.025'' -21g 21g"};
const TSysteme kAlaska = {"Alaska 1", "Hotine",
                          "AK1 AK1 WGS84 0.9999 5000000 -5000000 -133°40' 57° -36.86989764583333°"};
const TSysteme kBorneo = {"RSO Borneo", "Hotine centré",
                          "RSO RSO Everest0 0.99984 590476.87 442857.65 115° 4° 53°18'56.9537''"};

const TSysteme kSystemes[] = {
    kMadagascar,
    {"Laborde azimut nul", "Gauss Laborde Oblique",
     "MG0 MG0 Hayford 0.9995 400000 800000 46°26'14.025'' -21g 0"},
    kAlaska,
    kBorneo,
    // A southern origin: E takes the root below 1 in both forms.
    {"Hotine sud", "Hotine", "HS HS WGS84 0.9999 500000 500000 20° -30° 30°"},
    {"Hotine centre sud", "Hotine centré", "CS CS WGS84 0.9999 500000 500000 20° -30° 30°"},
    // On the equator D is 1, and both forms are one.
    {"Hotine equateur", "Hotine", "HE HE WGS84 0.9999 500000 500000 20° 0° 30°"},
    {"Hotine equateur", "Hotine centré", "CE CE WGS84 0.9999 500000 500000 20° 0° 30°"},
};

class ObliqueCylinder : public ::testing::Test {
protected:
  ObliqueCylinder() {
    Registre.AjouterDatum("Everest0",
                          Registre.Ajouter(essai::Ellipsoide("Everest", 6377298.556, 0.0814729809826527)));
  }

  static std::unique_ptr<TProjection> Lire(const std::string& Type, const std::string& Corps) {
    auto Objet = CreerProjection(EnCp1252(Type));
    EXPECT_NE(Objet, nullptr) << Type;
    if (Objet) essai::Lire(*Objet, EnCp1252(Corps));
    return Objet;
  }
  static std::unique_ptr<TProjection> Lire(const TSysteme& Systeme) {
    return Lire(Systeme.Type, Systeme.Corps);
  }

  essai::TRegistreSpheres Registre;
};

// Inverse(Directe(p)) over the area of each grid, a little beyond.
TEST_F(ObliqueCylinder, InverseComesBackOverEachGrid) {
  const struct {
    const TSysteme& Systeme;
    double PhiMin, PhiMax, LambdaMin, LambdaMax;
  } kDomaines[] = {
      {kMadagascar, -26.5, -11.5, 42.5, 51}, {kSystemes[1], -26.5, -11.5, 42.5, 51},
      {kAlaska, 54, 61, -142, -129},         {kBorneo, 0, 8, 108.5, 120},
      {kSystemes[4], -40, -20, 10, 30},      {kSystemes[5], -40, -20, 10, 30},
      {kSystemes[6], -10, 10, 10, 30},       {kSystemes[7], -10, 10, 10, 30},
  };
  for (const auto& D : kDomaines) {
    SCOPED_TRACE(std::string(D.Systeme.Type) + " " + D.Systeme.Corps);
    auto P = Lire(D.Systeme);
    EXPECT_LT(essai::PireRetourSurDomaine(*P, D.PhiMin, D.PhiMax, D.LambdaMin, D.LambdaMax, 0.25),
              1e-9);
  }
}

// "Hotine" counts u from the natural origin of the central line, "Hotine
// centré" from the origin point, which is uc further along it: with the
// same parameters the first puts the origin at (X0, Y0) + uc·(sin θ0, cos θ0),
// on the central line (v = 0), the second at (X0, Y0). Both find the same
// natural origin. The oblique Laborde puts the origin at (X0, Y0) too.
TEST_F(ObliqueCylinder, WhereEachFormPutsTheOrigin) {
  const std::string Corps[] = {kAlaska.Corps, "HS HS WGS84 0.9999 500000 500000 20° -30° 30°",
                               "HE HE WGS84 0.9999 500000 500000 20° 0° 30°"};
  for (const std::string& Definition : Corps) {
    SCOPED_TRACE(Definition);
    auto Naturel = essai::LireUtf8<THotine>(Definition);
    auto Centre = essai::LireUtf8<THotineCentre>(Definition);
    const double Phi0 = Centre->Phi0.Valeur, Landa0 = Centre->Landa0.Valeur;
    double X, Y;
    Centre->Directe(Phi0, Landa0, X, Y);
    EXPECT_NEAR(X, Centre->X0, 1e-6);
    EXPECT_NEAR(Y, Centre->Y0, 1e-6);
    Naturel->Directe(Phi0, Landa0, X, Y);
    const double Theta0 = Naturel->Theta0.Valeur;
    EXPECT_NEAR(X, Naturel->X0 + Centre->uc * std::sin(Theta0), 1e-6);
    EXPECT_NEAR(Y, Naturel->Y0 + Centre->uc * std::cos(Theta0), 1e-6);
    EXPECT_NEAR(Naturel->Constantes.LandaN, Centre->LandaN, 1e-14);
    // Alaska's natural origin lies far south-east of its origin point; on
    // the equator the two are one.
    EXPECT_EQ(std::fabs(Centre->uc) > 100000, Phi0 != 0);
  }

  auto Laborde = Lire(kMadagascar);
  double X, Y;
  Laborde->Directe(TexteVersAngle("-21g"), TexteVersAngle(EnCp1252("46°26'14.025''")), X, Y);
  EXPECT_NEAR(X, 400000, 1e-6);
  EXPECT_NEAR(Y, 800000, 1e-6);
}

// With Theta0 = 0 the cubic correction vanishes: what is left is the
// transverse Mercator of the sphere about the origin's meridian, symmetric
// about it.
TEST_F(ObliqueCylinder, LabordeWithAZeroAzimuthHasNoCubicCorrection) {
  auto P =
      essai::LireUtf8<TLabordeOblic>("MG0 MG0 Hayford 0.9995 400000 800000 46°26'14.025'' -21g 0");
  double X1, Y1, X2, Y2;
  const double Landa0 = P->Landa0.Valeur;
  P->Directe(Radians(-14), Landa0 + Radians(3), X1, Y1);
  EXPECT_EQ(P->c1, 0.0);
  EXPECT_EQ(P->c2, 0.0);
  P->Directe(Radians(-14), Landa0 - Radians(3), X2, Y2);
  EXPECT_NEAR(X1 - 400000, 400000 - X2, 1e-6);
  EXPECT_NEAR(Y1, Y2, 1e-6);
  // Not so with an azimuth.
  auto Oblique = Lire(kMadagascar);
  Oblique->Directe(Radians(-14), Landa0 + Radians(3), X1, Y1);
  Oblique->Directe(Radians(-14), Landa0 - Radians(3), X2, Y2);
  EXPECT_GT(std::fabs(Y1 - Y2), 100.0);
}

// The constants are prepared at the first transformation and kept; a
// parameter write that succeeds or a change of the ellipsoid prepares them
// again, and the results are then those of an object read afresh.
template <class TClasse>
void VerifierPreparation(const TSysteme& Systeme, TEllipsoide& Ellipsoide) {
  SCOPED_TRACE(Systeme.Type);
  auto Lire = [&] { return essai::LireUtf8<TClasse>(Systeme.Corps); };
  auto Directe = [](TProjection& P) {
    double X, Y;
    P.Directe(TexteVersAngle(P.GetAngle(1)) + 0.03, TexteVersAngle(P.GetAngle(0)) + 0.04, X, Y);
    return std::make_pair(X, Y);
  };
  auto P = Lire();
  EXPECT_FALSE(P->ConstantesPretes);
  EXPECT_EQ(P->ExcentriciteConstantes, 1.0);
  EXPECT_EQ(P->DemiGrandAxeConstantes, 1.0);
  const auto Avant = Directe(*P);
  EXPECT_TRUE(P->ConstantesPretes);
  EXPECT_EQ(P->ExcentriciteConstantes, Ellipsoide.Excentricite);
  EXPECT_EQ(P->DemiGrandAxeConstantes, Ellipsoide.DemiGrandAxe);

  // A field written behind the parameter operations is not seen: the
  // constants are kept.
  P->k0 *= 2;
  EXPECT_EQ(Directe(*P), Avant);
  P->k0 /= 2;

  P->SetAngle(2, "-7g");
  EXPECT_FALSE(P->ConstantesPretes);
  const auto Tourne = Directe(*P);
  EXPECT_NE(Tourne, Avant);
  auto Neuf = Lire();
  Neuf->SetAngle(2, "-7g");
  EXPECT_EQ(Directe(*Neuf), Tourne);

  // An unreadable angle is refused and changes nothing.
  EXPECT_THROW(P->SetAngle(2, "-7"), EConvertError);
  EXPECT_TRUE(P->ConstantesPretes);
  EXPECT_EQ(Directe(*P), Tourne);

  P->SetReel(0, 0.5);
  EXPECT_FALSE(P->ConstantesPretes);
  Neuf->SetReel(0, 0.5);
  EXPECT_EQ(Directe(*P), Directe(*Neuf));

  const double a = Ellipsoide.DemiGrandAxe, e = Ellipsoide.Excentricite;
  const auto SurLAncien = Directe(*P);
  Ellipsoide.DemiGrandAxe = a + 100;
  const auto SurLeNouveau = Directe(*P);
  EXPECT_NE(SurLeNouveau, SurLAncien);
  Ellipsoide.Excentricite = e / 2;
  const auto SurLeTroisieme = Directe(*P);
  EXPECT_NE(SurLeTroisieme, SurLeNouveau);
  auto SurCetEllipsoide = Lire();
  SurCetEllipsoide->SetReel(0, 0.5);
  SurCetEllipsoide->SetAngle(2, "-7g");
  EXPECT_EQ(Directe(*SurCetEllipsoide), SurLeTroisieme);
  Ellipsoide.DemiGrandAxe = a;
  Ellipsoide.Excentricite = e;
  EXPECT_EQ(Directe(*P), SurLAncien);
}

TEST_F(ObliqueCylinder, ConstantsArePreparedAgainAfterAWriteOrAnEllipsoidChangeOnly) {
  VerifierPreparation<TLabordeOblic>(kMadagascar, *Registre.Hayford->Ellipsoide);
  VerifierPreparation<THotine>(kAlaska, *Registre.Wgs84->Ellipsoide);
  VerifierPreparation<THotineCentre>(kBorneo, *Registre.Premier("Everest0")->Ellipsoide);
}

// A preparation that fails leaves the constants not ready, and the error
// goes to the caller each time until the parameters allow it.
TEST_F(ObliqueCylinder, AFailedPreparationIsTriedAgainAtTheNextCall) {
  auto P = essai::LireUtf8<TLabordeOblic>("P P Hayford 0.9995 400000 800000 46° 90° 21g");
  ASSERT_TRUE(P->Valide);
  double X, Y, Phi, Lambda;
  for (int Essai = 0; Essai < 2; ++Essai) {
    EXPECT_THROW(P->Directe(Radians(-20), Radians(46), X, Y), EZeroDivide);
    EXPECT_FALSE(P->ConstantesPretes);
  }
  EXPECT_THROW(P->Inverse(400000, 800000, Phi, Lambda), EZeroDivide);
  P->SetAngle(1, "-21g");
  P->Directe(TexteVersAngle("-21g"), Radians(46), X, Y);
  EXPECT_NEAR(X, 400000, 1e-6);
  EXPECT_TRUE(P->ConstantesPretes);
}

// The Laborde inverse iterates until it converges: a point it cannot
// bring back ends in an error instead of a loop without end.
TEST_F(ObliqueCylinder, LabordeInverseOfPointsOutOfReachFails) {
  auto P = Lire(kMadagascar);
  double Phi, Lambda;
  EXPECT_THROW(P->Inverse(std::numeric_limits<double>::quiet_NaN(), 800000, Phi, Lambda),
               EInvalidOp);
  EXPECT_THROW(P->Inverse(400000, 1e300, Phi, Lambda), EMathError);
  // Flags left by that work do not fail the next point.
  P->Inverse(400000, 800000, Phi, Lambda);
  EXPECT_NEAR(Degres(Phi), -18.9, 1e-12);
}

// The definition of any of the three types with an angle that cannot be
// read is refused with the angle's own message and registers nothing.
TEST(RegisteredObliqueCylinder, AnUnreadableAngleRefusesTheDefinition) {
  const essai::TRegistreVide Registre;
  const struct {
    const char* Ligne;
    const char* Message;
  } kCas[] = {
      {R"(Projection "Gauss Laborde Oblique"="L" "L" "WGS84" 0.9995 400000 800000 46°26'14.025'' -21g 21)",
       "Erreur de conversion d'angle, unité inconnue"},
      {R"(Projection "Gauss Laborde Oblique"="L" "L" "WGS84" 0.9995 400000 800000 46°26' -21° 21°30'14')",
       "Erreur de conversion d'angle, l'unité des secondes '' n'a pas été trouvée"},
      {R"(Projection "Gauss Laborde Oblique"="L" "L" "WGS84" 0.9995 400000 800000 x -21g 21g)",
       "Erreur de conversion d'angle, unité inconnue"},
      {R"(Projection "Hotine"="H" "H" "WGS84" 0.9999 0 0 -133°40' 57° "")",
       "Erreur de conversion d'angle, texte vide"},
      {R"(Projection "Hotine centré"="C" "C" "WGS84" 0.99984 0 0 115° 4 53°)",
       "Erreur de conversion d'angle, unité inconnue"},
  };
  for (const auto& Cas : kCas) {
    Donnees->AjouterDefinition(EnCp1252(Cas.Ligne));
    EXPECT_EQ(Donnees->DerniereErreur(), EnCp1252(Cas.Message)) << Cas.Ligne;
    EXPECT_TRUE(Donnees->ListeProjections.empty()) << Cas.Ligne;
  }
  Donnees->AjouterDefinition(EnCp1252(
      R"(Projection "Gauss Laborde Oblique"="L" "L" "WGS84" 0.9995 400000 800000 46°26'14.025'' -21g 21g)"));
  EXPECT_EQ(Donnees->DerniereErreur(), "");
  EXPECT_EQ(Donnees->ListeProjections.size(), 1u);
}

// The family's base has a type name of its own, under which the factory
// creates nothing; each projection shows its own.
TEST(ObliqueCylinderBase, HasATypeNameOfItsOwn) {
  const TLabordeOblic Laborde;
  EXPECT_EQ(Laborde.TCylindreOblic::Nature(), "Cylindrique oblique");
  EXPECT_EQ(Laborde.Nature(), "Gauss Laborde Oblique");
  EXPECT_EQ(CreerProjection("Cylindrique oblique"), nullptr);
}

}  // namespace
