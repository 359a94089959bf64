// The multiple-zone transverse Mercator: the zone choice, the zones created
// on first use, and their independence from later parameter writes.
#include "geodesie/projections/mercator_multi.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "geodesie/createur.h"
#include "geodesie/outils.h"
#include "runtime/erreurs.h"
#include "tests/geodesie/systemes.h"

namespace {

// A single transverse Mercator about 3 degrees east, as zone 31 is.
std::unique_ptr<TTransverseMercator> AutourDe3E() {
  auto P = TTransverseMercator::Create();
  P->Datum = Wgs84().Datum.get();
  P->SetReel(0, 0.9996);
  P->SetReel(1, 500000);
  P->SetReel(2, 0);
  P->SetAngle(0, "3\xB0");
  P->SetAngle(1, "0\xB0");
  P->SetValide(true);
  return P;
}

}  // namespace

TEST(MultipleMercator, ChoosesTheZone) {
  const struct {
    double Phi, Lambda;
    int32_t Fuseau;
  } Cas[] = {
      {45, 6, 31},          // on the edge with 32, but still 31
      {60, 5, 31},          // no exception zone over Norway
      {-21, 55.5, -40},     // southern hemisphere: minus the number
      {0, 0.5, 31},         // the equator is northern
      {14.6, -61.07, 20},   {5.5, -54.2, 21}, {4.93, -52.33, 22},
      {45, -179.9, 1},      {45, 179.9, 60},
      {45, 180.1, 1},       // a longitude past 180 degrees comes round
      {-45, -180.1, -60},   {45, 0.0001, 31}, {45, -0.0001, 30},
  };
  auto P = UtmWgs84();
  for (const auto& C : Cas) {
    double X, Y;
    int32_t Fuseau = 0;
    P->Directe(Radians(C.Phi), Radians(C.Lambda), X, Y, Fuseau);
    EXPECT_EQ(Fuseau, C.Fuseau) << C.Phi << " " << C.Lambda;
  }
}

TEST(MultipleMercator, Zone31IsTheProjectionAround3E) {
  auto P = UtmWgs84();
  auto Seule = AutourDe3E();
  for (double Lambda : {6.0, 3.0, 0.5}) {
    double X, Y, XSeule, YSeule;
    int32_t Fuseau;
    P->Directe(Radians(45), Radians(Lambda), X, Y, Fuseau);
    Seule->Directe(Radians(45), Radians(Lambda), XSeule, YSeule);
    EXPECT_EQ(X, XSeule) << Lambda;
    EXPECT_EQ(Y, YSeule) << Lambda;
  }
}

TEST(MultipleMercator, SouthernHemisphereAndBack) {
  auto P = UtmWgs84();
  double X, Y, Phi, Lambda;
  int32_t Fuseau;
  P->Directe(Radians(-21), Radians(55.5), X, Y, Fuseau);
  ASSERT_EQ(Fuseau, -40);
  // Counted from the southern false northing (independent value, cs2cs).
  EXPECT_NEAR(X, 344093.454265, 1e-3);
  EXPECT_NEAR(Y, 7677120.884029, 1e-3);
  P->Inverse(-40, X, Y, Phi, Lambda);
  EXPECT_NEAR(Phi, Radians(-21), 1e-11);
  EXPECT_NEAR(Lambda, Radians(55.5), 1e-11);
  // The same plane coordinates in northern zone 40 are a northern point.
  P->Inverse(40, X, Y, Phi, Lambda);
  EXPECT_GT(Phi, 0);
  // Zone 0 is the southern zone one step west of zone -1.
  EXPECT_EQ(P->ProjectionFuseau(0).Landa0.Valeur, TexteVersAngle(P->ProjectionFuseau(0).Landa0.Texte));
  EXPECT_NEAR(P->ProjectionFuseau(0).Landa0.Valeur, Radians(-183), 1e-9);
}

TEST(MultipleMercator, ANegativeStepNumbersWestward) {
  auto P = UtmWgs84("177\xB0", "-6\xB0");
  const struct {
    double Lambda;
    int32_t Fuseau;
  } Cas[] = {{178, 1}, {175, 1}, {173, 2}, {171, 2}, {-179, 60}};
  for (const auto& C : Cas) {
    double X, Y;
    int32_t Fuseau;
    P->Directe(Radians(45), Radians(C.Lambda), X, Y, Fuseau);
    EXPECT_EQ(Fuseau, C.Fuseau) << C.Lambda;
  }
  EXPECT_EQ(P->ProjectionFuseau(2).Landa0.Texte, "171\xB0");
}

TEST(MultipleMercator, EachZoneIsCreatedOnceWithTheTextsOfItsHemisphere) {
  auto P = UtmWgs84();
  EXPECT_TRUE(P->FuseauxNord.empty());
  TTransverseMercator& Zone31 = P->ProjectionFuseau(31);
  EXPECT_EQ(&P->ProjectionFuseau(31), &Zone31);
  EXPECT_EQ(P->FuseauxNord.size(), 32u);
  EXPECT_TRUE(P->FuseauxSud.empty());
  for (std::size_t i = 0; i < 31; ++i) EXPECT_FALSE(P->FuseauxNord[i]) << i;
  EXPECT_TRUE(Zone31.Valide);
  EXPECT_TRUE(Zone31.Code.empty());
  EXPECT_EQ(Zone31.Datum, P->Datum);
  EXPECT_EQ(Zone31.GetAngle(0), "3\xB0");
  EXPECT_EQ(Zone31.GetAngle(1), "0\xB0");
  EXPECT_EQ(Zone31.GetReel(2), 0.0);

  // A southern zone: its meridian is written in grads, its false northing
  // is the southern one.
  TTransverseMercator& Zone40Sud = P->ProjectionFuseau(-40);
  std::string Grades;
  AngleVersGrades(TexteVersAngle("57\xB0"), Grades);
  EXPECT_EQ(Zone40Sud.GetAngle(0), Grades);
  EXPECT_EQ(Zone40Sud.GetReel(2), 10000000.0);
  EXPECT_EQ(P->FuseauxSud.size(), 41u);
  EXPECT_EQ(P->FuseauxNord.size(), 32u);
}

TEST(MultipleMercator, AParameterWrittenLaterDoesNotChangeAnExistingZone) {
  auto P = UtmWgs84();
  double X1, Y1, X2, Y2;
  int32_t Fuseau;
  P->Directe(Radians(45), Radians(4), X1, Y1, Fuseau);
  P->SetReel(0, 0.9999);
  P->SetValide(true);
  P->Directe(Radians(45), Radians(4), X2, Y2, Fuseau);
  EXPECT_EQ(X1, X2);
  EXPECT_EQ(Y1, Y2);
  EXPECT_EQ(P->ProjectionFuseau(31).GetReel(0), 0.9996);
  // A zone used for the first time afterwards gets the new value.
  EXPECT_EQ(P->ProjectionFuseau(32).GetReel(0), 0.9999);
}

TEST(MultipleMercator, ErrorsOfTheZoneChoice) {
  double X, Y;
  int32_t Fuseau;
  // A zero width: zero divided by zero.
  EXPECT_THROW(UtmWgs84("-177\xB0", "0")->Directe(Radians(45), Radians(4), X, Y, Fuseau), EInvalidOp);
  // A width so small that the zone number does not fit 32 bits.
  try {
    UtmWgs84("-177\xB0", "0.000000001\xB0")->Directe(Radians(45), Radians(4), X, Y, Fuseau);
    FAIL() << "no error";
  } catch (const ERangeError& Erreur) {
    EXPECT_STREQ(Erreur.what(), "Erreur de v\xE9rification d'\xE9tendue");
  }
  // Longitudes far out of the circle end; an infinite one is invalid.
  auto P = UtmWgs84();
  P->Directe(Radians(45), Radians(4) + 1e6 * 6.283185307179586, X, Y, Fuseau);
  EXPECT_EQ(Fuseau, 31);
  EXPECT_THROW(P->Directe(0.5, std::numeric_limits<double>::infinity(), X, Y, Fuseau),
               EInvalidOp);
}

TEST(MultipleMercator, AHugeZoneNumberIsRefusedWithoutExhaustingMemory) {
  auto P = UtmWgs84();
  double Phi, Lambda;
  EXPECT_THROW(P->Inverse(INT32_MIN, 500000, 0, Phi, Lambda), Exception);
  EXPECT_THROW(P->Inverse(INT32_MAX, 500000, 0, Phi, Lambda), Exception);
  EXPECT_TRUE(P->FuseauxNord.empty());
  EXPECT_TRUE(P->FuseauxSud.empty());
  EXPECT_NO_THROW(P->Inverse(100, 500000, 0, Phi, Lambda));
}

TEST(MultipleMercator, FactoryAndDefinitionLine) {
  EXPECT_EQ(CreerProjection("Transverse Mercator Multiple"), nullptr);
  auto Multiple = CreerMultiple("Transverse Mercator Multiple");
  auto* P = dynamic_cast<TMultipleMercator*>(Multiple.get());
  ASSERT_NE(P, nullptr);
  EXPECT_FALSE(P->Valide);

  essai::TRegistreEssai Registre;
  essai::Lire(*P, "\"UTM\" \"Universal Transverse Mercator\" \"WGS84\" 0.9996 500000 0 10000000 "
                  "-177\xB0 6\xB0");
  EXPECT_TRUE(P->Valide);
  EXPECT_EQ(P->Datum, Registre.Wgs84);
  EXPECT_EQ(P->Y0Sud, 10000000.0);
  EXPECT_EQ(P->Pas.Texte, "6\xB0");
  double X, Y;
  int32_t Fuseau;
  P->Directe(Radians(16.25), Radians(-61.55), X, Y, Fuseau);
  EXPECT_EQ(Fuseau, 20);
}

// What a program asks of any multiple-zone system, through the base class.
TEST(MultipleMercator, ZoneCountAndWidthThroughTheBase) {
  const struct {
    const char* Pas;
    int32_t Nombre;
    double Largeur;   // degrees
  } Cas[] = {
      {"6\xB0", 60, 6},
      {"-6\xB0", 60, 6},     // numbered westward: as many zones
      {"7\xB0", 51, 7},      // 51.43 zones round the globe, to the nearest
      {"0\xB0", 0, 0},       // no width: no zone
      {"0.0001\xB0", 3600000, 0.0001},
      {"0.0000001\xB0", 0, 0.0000001},   // too many to count in 32 bits
  };
  for (const auto& c : Cas) {
    auto Utm = UtmWgs84("-177\xB0", c.Pas);
    const TMultiple& Multiple = *Utm;
    EXPECT_EQ(Multiple.NombreFuseaux(), c.Nombre) << c.Pas;
    EXPECT_NEAR(Multiple.LargeurFuseau(), Radians(c.Largeur), 1e-15) << c.Pas;
  }
}

TEST(MultipleMercator, ZoneProjectionThroughTheBaseIsTheZoneItself) {
  auto Utm = UtmWgs84();
  TMultiple& Multiple = *Utm;
  TProjection& Zone30 = Multiple.ProjectionFuseau(30);
  EXPECT_EQ(&Zone30, &Utm->ProjectionFuseau(30));
  // A point of zone 31 carried into zone 30: the projection about 3 degrees
  // west (independent value, cs2cs +proj=utm +zone=30).
  double X, Y;
  Zone30.Directe(Radians(46.5), Radians(3), X, Y);
  EXPECT_NEAR(X, 960347.119, 1e-3);
  EXPECT_NEAR(Y, 5167118.925, 1e-3);
}
