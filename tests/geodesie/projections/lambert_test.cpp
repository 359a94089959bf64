#include "geodesie/projections/lambert.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cstdio>
#include <cmath>
#include <fstream>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "geodesie/createur.h"
#include "geodesie/definitions.h"
#include "geodesie/ign.h"
#include "geodesie/projections/lambert_sec.h"
#include "geodesie/projections/lambert_tan.h"
#include "tests/geodesie/projections_essai.h"
#include "tests/reference/references.h"
#include "runtime/texte.h"

namespace {

constexpr double kDegre = std::numbers::pi / 180;

// A Lambert system of the published marks, from the export's own definition
// line, with the false origin its origin point must map to.
struct TZone {
  std::string Type;
  std::string Corps;   // after the "="
  double X0, Y0;
};

TZone ZoneDeLExport(const std::string& Code, double X0, double Y0) {
  for (const std::string& Ligne : DefinitionsExport()) {
    TFluxMemoire Flux(Ligne);
    std::vector<std::string> Entete, Champs;
    DecouperChamps(LireEntete(Flux), Entete);
    const std::string Corps = Ligne.substr(static_cast<size_t>(Flux.Position()));
    DecouperChamps(Corps, Champs);
    if (Entete.size() == 2 && Entete[0] == "Projection" && Champs[0] == Code)
      return {Entete[1], Corps, X0, Y0};
  }
  ADD_FAILURE() << Code << " absent";
  return {};
}

const TZone kZones[] = {
    ZoneDeLExport("LT 93", 700000, 6600000),    ZoneDeLExport("LT 1", 600000, 200000),
    ZoneDeLExport("LT 2", 600000, 200000),      ZoneDeLExport("LT 3", 600000, 200000),
    ZoneDeLExport("LT 4", 234.358, 185861.369),
};
const std::string& kLT93 = kZones[0].Corps;

class Lambert : public ::testing::Test {
protected:
  template <class TClasse>
  std::unique_ptr<TClasse> Lire(const std::string& Corps) {
    auto Objet = std::make_unique<TClasse>();
    essai::Lire(*Objet, Corps);
    return Objet;
  }
  std::unique_ptr<TProjection> Lire(const TZone& Zone) {
    auto Objet = CreerProjection(Zone.Type);
    essai::Lire(*Objet, Zone.Corps);
    return Objet;
  }

  essai::TRegistreEssai Registre;
};

TEST_F(Lambert, Lambert93) {
  auto LT93 = Lire<TLambert_sec>(kLT93);
  ASSERT_TRUE(LT93->Valide);
  const TLambert& C = *LT93;
  EXPECT_GT(C.n, std::sin(44 * kDegre));
  EXPECT_LT(C.n, std::sin(49 * kDegre));
  EXPECT_EQ(C.Xs, 700000);
  const double L0 = LatitudeIsometrique(46.5 * kDegre, LT93->Datum->Ellipsoide->Excentricite);
  EXPECT_NEAR(C.Ys, 6600000 + C.c * std::exp(-C.n * L0), 1e-6);
  EXPECT_EQ(C.LandaC.Texte, EnCp1252("3°"));

  double X, Y;
  LT93->Directe(46.5 * kDegre, 3 * kDegre, X, Y);
  EXPECT_NEAR(X, 700000, 1e-3);
  EXPECT_NEAR(Y, 6600000, 1e-3);
  LT93->Directe(48 * kDegre, 2 * kDegre, X, Y);
  EXPECT_LT(X, 700000);
}

// Lambert-93 lies on WGS84 itself: the independent reference values of its
// points are the projection's own.
TEST_F(Lambert, Lambert93AsTheReferenceValues) {
  auto LT93 = Lire<TLambert_sec>(kLT93);
  int Points = 0;
  for (const TReference& r : References()) {
    if (r.Systeme != "LT 93") continue;
    SCOPED_TRACE(r.TextePremiere + " " + r.TexteSeconde);
    double X, Y;
    LT93->Directe(r.Latitude84 * kDegre, r.Longitude84 * kDegre, X, Y);
    EXPECT_NEAR(X, r.Premiere, 1e-4);
    EXPECT_NEAR(Y, r.Seconde, 1e-4);
    ++Points;
  }
  EXPECT_GT(Points, 0);
}

// The origin point (Landa0, Phi0) of a tangent or secant cone maps to its
// false origin.
void VerifierOrigine(TProjection& Projection, const TZone& Zone) {
  ASSERT_TRUE(Projection.Valide);
  double X, Y;
  Projection.Directe(TexteVersAngle(Projection.GetAngle(1)), TexteVersAngle(Projection.GetAngle(0)),
                     X, Y);
  EXPECT_NEAR(X, Zone.X0, 1e-3);
  EXPECT_NEAR(Y, Zone.Y0, 1e-3);
}

TEST_F(Lambert, EachZoneOriginFallsOnItsFalseOrigin) {
  for (const auto& Zone : kZones) {
    SCOPED_TRACE(Zone.Corps);
    VerifierOrigine(*Lire(Zone), Zone);
  }
}

TEST_F(Lambert, TangentOnTheParallel) {
  auto LT2 = Lire<TLambert_tan>(kZones[2].Corps);
  const TLambert& C = *LT2;
  const double Phi0 = TexteVersAngle("52g");
  EXPECT_EQ(C.n, std::sin(Phi0));
  const double N0 = GrandeNormale(Phi0, 6378249.2, 0.0824832568);
  EXPECT_NEAR(C.Ys, 200000 + 0.99987742 * N0 / std::tan(Phi0), 1e-6);
  EXPECT_EQ(C.Xs, 600000);
  EXPECT_EQ(C.LandaC.Texte, LT2->Landa0.Texte);
  EXPECT_EQ(C.LandaC.Valeur, LT2->Landa0.Valeur);
}

TEST_F(Lambert, InverseOverMainlandFrance) {
  for (const auto& Zone : kZones) {
    SCOPED_TRACE(Zone.Corps);
    auto Projection = Lire(Zone);
    EXPECT_LT(essai::PireRetourSurDomaine(*Projection, 42, 51.5, -5, 8.5, 0.25), 1e-11);
  }
}

// A cone of the southern hemisphere has a negative exponent and negative
// radii; its inverse must give back the points of its forward (here the
// New Caledonia secant cone, and a tangent cone at 30 degrees south).
TEST_F(Lambert, SouthernConesInvertTheirForward) {
  const struct {
    const char* Type;
    const char* Corps;
    double Phi, Lambda;   // the middle of the area tried, degrees
  } Cas[] = {
      {"Lambert Conique S\xE9" "cant",
       "\"NC\" \"NC\" \"WGS84\" 400000 300000 166\xB0 -21\xB0" "30' -20\xB0" "40' -22\xB0" "20'",
       -21.5, 166},
      {"Lambert Conique Tangent", "\"S\" \"S\" \"WGS84\" 0.9999 600000 200000 20\xB0 -30\xB0", -30,
       20},
  };
  for (const auto& c : Cas) {
    SCOPED_TRACE(c.Corps);
    auto Projection = Lire(TZone{c.Type, c.Corps, 0, 0});
    EXPECT_LT(essai::PireRetourSurDomaine(*Projection, c.Phi - 3, c.Phi + 3, c.Lambda - 3,
                                          c.Lambda + 3, 0.5),
              1e-11);
  }
}

TEST_F(Lambert, TheRawConeIsTheSecantOne) {
  auto LT93 = Lire<TLambert_sec>(kLT93);
  const TLambert& C = *LT93;
  auto Brut = Lire<TLambert>(EnCp1252("B B WGS84 ") + Formater("%.17g %.17g %.17g %.17g ", C.n, C.c,
                                                                C.Xs, C.Ys) +
                             EnCp1252("3°"));
  double X1, Y1, X2, Y2;
  LT93->Directe(44.2 * kDegre, -1.5 * kDegre, X1, Y1);
  Brut->Directe(44.2 * kDegre, -1.5 * kDegre, X2, Y2);
  EXPECT_EQ(X1, X2);
  EXPECT_EQ(Y1, Y2);
}

TEST_F(Lambert, SecantCentredOnThePole) {
  auto Pole = Lire<TLambert_sec>(EnCp1252("P P WGS84 0 1234.5 0° 90° 80° 85°"));
  EXPECT_EQ(Pole->Ys, 1234.5);
}

TEST_F(Lambert, AnImpossibleConeIsReadWithoutError) {
  // Equal standard parallels (0/0 for the exponent), and a cone tangent to
  // the equator (cotangent of zero): the definitions read, the cone stays
  // that of a new object.
  const std::string kCorps[] = {EnCp1252("S S WGS84 0 0 0° 45° 45° 45°"),
                                EnCp1252("T T WGS84 1 0 0 0° 0°")};
  std::unique_ptr<TLambert> Objets[] = {Lire<TLambert_sec>(kCorps[0]), Lire<TLambert_tan>(kCorps[1])};
  for (const auto& Objet : Objets) {
    EXPECT_TRUE(Objet->Valide);
    const TLambert& C = *Objet;
    EXPECT_EQ(C.n, 0);
    EXPECT_EQ(C.c, 0);
    EXPECT_EQ(C.Xs, 0);
    EXPECT_EQ(C.Ys, 0);
    EXPECT_EQ(C.LandaC.Texte, "");
  }
}

TEST_F(Lambert, WritingToAValidObjectRecomputesTheCone) {
  auto LT93 = Lire<TLambert_sec>(kLT93);
  const TLambert& C = *LT93;
  const double Sommet = C.Ys;
  LT93->SetReel(1, 6700000);
  EXPECT_NEAR(C.Ys, Sommet + 100000, 1e-6);
  double X, Y;
  LT93->Directe(46.5 * kDegre, 3 * kDegre, X, Y);
  EXPECT_NEAR(Y, 6700000, 1e-3);

  LT93->SetAngle(0, EnCp1252("4°"));
  EXPECT_EQ(C.LandaC.Texte, EnCp1252("4°"));
  EXPECT_EQ(C.LandaC.Valeur, 4 * kDegre);

  // Not while invalid: the cone waits for the object to become valid.
  LT93->SetValide(false);
  LT93->SetReel(1, 6600000);
  EXPECT_NEAR(C.Ys, Sommet + 100000, 1e-6);
  LT93->SetValide(true);
  EXPECT_NEAR(C.Ys, Sommet, 1e-6);

  auto LT1 = Lire<TLambert_tan>(kZones[1].Corps);
  const double c = LT1->c;
  LT1->SetReel(0, 2 * 0.99987734);
  EXPECT_NEAR(LT1->c, 2 * c, 1e-6);
}

TEST_F(Lambert, ParametersOfLT1) {
  auto LT1 = Lire<TLambert_tan>(kZones[1].Corps);
  EXPECT_EQ(LT1->Code, "LT 1");
  EXPECT_EQ(LT1->Nom, "Lambert I");
  EXPECT_EQ(LT1->Datum, Registre.Ntf);
  EXPECT_EQ(LT1->GetReel(0), 0.99987734);
  EXPECT_EQ(LT1->GetReel(1), 600000);
  EXPECT_EQ(LT1->GetReel(2), 200000);
  EXPECT_EQ(LT1->GetAngle(0), EnCp1252("2°20'14.025''"));
  EXPECT_EQ(LT1->GetAngle(1), "55g");
  EXPECT_EQ(essai::Message<ERangeError>([&] { LT1->GetReel(3); }),
            "Demande de param\xE8tre hors-limites");
  EXPECT_EQ(LT1->TLambert::GetReel(3), LT1->Ys);
}

TEST_F(Lambert, AnUnreadableMeridianIsRefusedAndTheConeUnchanged) {
  auto LT1 = Lire<TLambert_tan>(kZones[1].Corps);
  const TLambert& C = *LT1;
  const double n = C.n, Sommet = C.Ys, LandaC = C.LandaC.Valeur;
  EXPECT_THROW(LT1->SetAngle(0, "2.3"), EConvertError);
  EXPECT_FALSE(LT1->Valide);
  EXPECT_EQ(LT1->GetAngle(0), "2.3");
  // Made valid again, the object copies the text but cannot convert it: the
  // error is discarded and the cone keeps its meridian.
  LT1->SetValide(true);
  EXPECT_TRUE(LT1->Valide);
  EXPECT_EQ(C.n, n);
  EXPECT_EQ(C.Ys, Sommet);
  EXPECT_EQ(C.LandaC.Texte, "2.3");
  EXPECT_EQ(C.LandaC.Valeur, LandaC);
}

TEST_F(Lambert, FormulaErrorsReachTheCallers) {
  auto LT93 = Lire<TLambert_sec>(kLT93);
  const TLambert& C = *LT93;
  double Phi, Lambda, X, Y;
  EXPECT_THROW(LT93->Inverse(C.Xs, C.Ys, Phi, Lambda), EInvalidOp);
  EXPECT_THROW(LT93->Inverse(C.Xs + 1000, C.Ys, Phi, Lambda), EZeroDivide);
  // A flag left by earlier work does not fail a new computation.
  volatile double Zero = 0;
  volatile double Nan = Zero / Zero;
  (void)Nan;
  ASSERT_TRUE(std::fetestexcept(FE_INVALID));
  EXPECT_NO_THROW(LT93->Directe(45 * kDegre, 0, X, Y));
  std::feraiseexcept(FE_DIVBYZERO);
  EXPECT_NO_THROW(LT93->Inverse(X, Y, Phi, Lambda));
}

// Registered by the registry from the export's lines, as the program does.
TEST(RegisteredLambert, SystemsOfTheExport) {
  const essai::TRegistreVide Registre;
  EnregistrerDefinitionsExport(*Donnees);
  for (const auto& Zone : kZones) {
    SCOPED_TRACE(Zone.Corps);
    std::vector<std::string> Champs;
    DecouperChamps(Zone.Corps, Champs);
    const int32_t Indice = Donnees->IndiceProjection(Champs[0]);
    ASSERT_GE(Indice, 0) << Donnees->DerniereErreur();
    TProjection& Projection = *Donnees->ListeProjections[static_cast<size_t>(Indice)];
    EXPECT_EQ(Projection.Nature(), Zone.Type);
    VerifierOrigine(Projection, Zone);
  }
}

}  // namespace
