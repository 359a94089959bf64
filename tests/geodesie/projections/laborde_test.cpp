#include "geodesie/projections/laborde.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "geodesie/ign.h"
#include "geodesie/projections/laborde_bitan.h"
#include "geodesie/projections/laborde_courbure.h"
#include "geodesie/projections/laborde_equatoriale.h"
#include "geodesie/swisstopo.h"
#include "tests/geodesie/projections/spheres_essai.h"

namespace {

using essai::aHayford;
using essai::eHayford;
using essai::kDegre;
using essai::LireUtf8;

// The Réunion grid's origin on the international ellipsoid.
const std::string kReunion = "R R Hayford 1 160000 50000 55°32' -21°07'";
constexpr double kPhiR = -21.11666666666667, kLandaR = 55.53333333333333;

class Laborde : public ::testing::Test {
protected:
  static const TLaborde& Sphere(const TLaborde& Objet) { return Objet; }

  essai::TRegistreSpheres Registre;
};

TEST_F(Laborde, EachSphereMapsTheOriginWhereItsYOffsetSays) {
  auto Bitan = LireUtf8<TLaborde_bitan>(kReunion);
  auto Courbure = LireUtf8<TLaborde_courbure>(kReunion);
  auto Equatoriale = LireUtf8<TLaborde_equatoriale>(kReunion);
  const double Phi0 = TexteVersAngle(EnCp1252("-21°07'"));
  double PhiS0, n2;
  ConstantesStereoEquatoriale(aHayford, eHayford, Phi0, 1, n2, PhiS0);
  // The bitangent and equatorial spheres take Y0 as the Y of the sphere's
  // equator; the curvature sphere as the Y of the origin.
  const struct {
    TLaborde_reel* Objet;
    double Y;
  } kCas[] = {{Bitan.get(), 50000 + Bitan->n2 * Phi0},
              {Courbure.get(), 50000},
              {Equatoriale.get(), 50000 + Equatoriale->n2 * PhiS0}};
  for (const auto& c : kCas) {
    SCOPED_TRACE(c.Objet->Nature());
    ASSERT_TRUE(c.Objet->Valide);
    double X, Y;
    c.Objet->Directe(kPhiR * kDegre, kLandaR * kDegre, X, Y);
    EXPECT_NEAR(X, 160000, 1e-9);
    EXPECT_NEAR(Y, c.Y, 1e-6);
    // A point on the central meridian stays on X0.
    c.Objet->Directe(-18 * kDegre, kLandaR * kDegre, X, Y);
    EXPECT_NEAR(X, 160000, 1e-9);
    EXPECT_LT(essai::PireRetour(*c.Objet, kPhiR, kLandaR, 20, 2), 1e-11);
  }
}

TEST_F(Laborde, TheSpheresConstants) {
  const double Phi0 = TexteVersAngle(EnCp1252("-21°07'"));
  auto Bitan = LireUtf8<TLaborde_bitan>(kReunion);
  double n2, c;
  ConstantesSphereBitangente(aHayford, eHayford, Phi0, 1, n2, c);
  EXPECT_EQ(Bitan->n1, 1);
  EXPECT_EQ(Bitan->n2, n2);
  EXPECT_EQ(Bitan->c, c);
  EXPECT_EQ(Bitan->Ys, 50000);
  EXPECT_EQ(Bitan->LandaC.Texte, EnCp1252("55°32'"));

  auto Courbure = LireUtf8<TLaborde_courbure>(kReunion);
  const TLaborde& C = *Courbure;
  EXPECT_EQ(C.n1, ExposantSphereGauss(eHayford, Phi0));
  EXPECT_NEAR(C.Ys, 50000 - C.n2 * std::asin(std::sin(Phi0) / C.n1), 1e-6);
  EXPECT_EQ(C.Xs, 160000);

  auto Equatoriale = LireUtf8<TLaborde_equatoriale>(kReunion);
  EXPECT_EQ(Equatoriale->n1, 1);
  EXPECT_EQ(Equatoriale->c, 0);
  EXPECT_EQ(Equatoriale->n2, RayonLabordeEquatoriale(aHayford, eHayford, Phi0, 1));
}

TEST_F(Laborde, AWriteOnAValidObjectRecomputesTheSphere) {
  // A new Y0 moves the whole grid at once.
  auto Courbure = LireUtf8<TLaborde_courbure>(kReunion);
  double X1, Y1, X2, Y2;
  Courbure->Directe(-20.5 * kDegre, 55 * kDegre, X1, Y1);
  Courbure->SetReel(2, 7050000);
  Courbure->Directe(-20.5 * kDegre, 55 * kDegre, X2, Y2);
  EXPECT_EQ(X2, X1);
  EXPECT_NEAR(Y2 - Y1, 7000000, 1e-6);
  // Only the curvature sphere waits for a valid object; the other two are
  // computed at every write.
  const double Ys = Courbure->Ys;
  Courbure->SetValide(false);
  Courbure->SetReel(2, 0);
  EXPECT_EQ(Courbure->Ys, Ys);
  auto Bitan = LireUtf8<TLaborde_bitan>(kReunion);
  auto Equatoriale = LireUtf8<TLaborde_equatoriale>(kReunion);
  for (TLaborde_reel* Objet : {static_cast<TLaborde_reel*>(Bitan.get()),
                               static_cast<TLaborde_reel*>(Equatoriale.get())}) {
    Objet->SetValide(false);
    Objet->SetReel(2, -1);
    EXPECT_EQ(Objet->Ys, -1);
  }
}

TEST_F(Laborde, ReadingComputesTheSphereOnlyOnceEverythingIsThere) {
  // The bitangent sphere is attempted at each write of the reading, before
  // Phi0 has a text: those attempts fail silently.
  auto Bitan = std::make_unique<TLaborde_bitan>();
  Bitan->Datum = Registre.Hayford;
  Bitan->SetReel(0, 1);
  EXPECT_EQ(Bitan->n2, 0);
  Bitan->SetAngle(0, EnCp1252("55°32'"));
  Bitan->SetAngle(1, EnCp1252("-21°07'"));
  EXPECT_NE(Bitan->n2, 0);
  EXPECT_FALSE(Bitan->Valide);
  // At the pole the equatorial sphere has no radius: it stays as it was.
  auto Pole = LireUtf8<TLaborde_equatoriale>("P P WGS84 1 0 0 0° -90°");
  EXPECT_TRUE(Pole->Valide);
  EXPECT_EQ(Pole->n2, 0);
  EXPECT_EQ(Pole->LandaC.Texte, "");
}

TEST_F(Laborde, TheRawProjectionIsDefinedByNineFields) {
  const std::string kMessage = "Nombre incorrecte de param\xE8tre lors de la lecture d'une projection";
  TLaborde Brut;
  EXPECT_EQ(essai::Message<ERangeError>(
                [&] { essai::Lire(Brut, EnCp1252("L L WGS84 1 6378137 0 0 0 0° 1°")); }),
            kMessage);
  essai::Lire(Brut, EnCp1252("L L WGS84 1.0003 6378000 0.002 500000 -2000000 -61°"));
  EXPECT_EQ(Brut.n1, 1.0003);
  EXPECT_EQ(Brut.Ys, -2000000);
  EXPECT_EQ(Brut.LandaC.Valeur, -61 * kDegre);
  EXPECT_LT(essai::PireRetour(Brut, 15, -61, 25, 2.5), 1e-11);
}

}  // namespace
