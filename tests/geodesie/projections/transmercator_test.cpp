// Transverse Mercator in its raw and usual forms, and the single UTM and MTM
// zones built on it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "geodesie/createur.h"
#include "geodesie/ign.h"
#include "geodesie/projections/mtm.h"
#include "geodesie/outils.h"
#include "geodesie/projections/transmercator.h"
#include "geodesie/projections/transmercator_brut.h"
#include "geodesie/projections/utm.h"
#include "runtime/flottants.h"
#include "tests/geodesie/systemes.h"

namespace {

constexpr double Tolerance = 1e-11;   // radians, that of the latitude iteration

// Builds a projection from its usual parameters. SetValide comes last because becoming valid is
// what computes n, Xs, Ys and LandaC, and by then the datum and the five parameters are in place.
// The angles are texts in code page 1252, where \xB0 is the degree sign.
std::unique_ptr<TTransverseMercator> Mercator(TDatum& Datum, double k0, double X0,
                                              double Y0, const std::string& Landa0,
                                              const std::string& Phi0) {
  auto P = TTransverseMercator::Create();
  P->Datum = &Datum;
  P->SetReel(0, k0);
  P->SetReel(1, X0);
  P->SetReel(2, Y0);
  P->SetAngle(0, Landa0);
  P->SetAngle(1, Phi0);
  P->SetValide(true);
  return P;
}

// The example about 3 degrees east: k0 0.9996, X0 500000, Y0 0, Phi0 on the equator.
std::unique_ptr<TTransverseMercator> Exemple() {
  return Mercator(*Wgs84().Datum, 0.9996, 500000, 0, "3\xB0", "0\xB0");
}

// Builds a single zone from its number and hemisphere alone; the scale and false origin come from
// TZone, for example 0.9996 and 500000 for TUTM. As in Mercator, SetValide comes after the
// parameters so that the constants are computed from the full set.
template <class TZone>
std::unique_ptr<TZone> Zone(TDatum& Datum, int32_t Fuseau, bool Sud) {
  auto P = TZone::Create();
  P->Datum = &Datum;
  P->SetEntier(0, Fuseau);
  P->SetBooleen(0, Sud);
  P->SetValide(true);
  return P;
}

struct TPoint {
  double Phi;   // degrees
  double Lambda;
};

// Points about the 3°E meridian, both sides, both hemispheres, up to 80°.
const TPoint Points[] = {{45, 3}, {45, 6}, {48.8566, 2.3522}, {0, 0.5}, {-33.5, 4.2},
                         {60, -0.5}, {80, 7}, {-5, 3}};

// Goes through the plane and back. The longitudes are compared without removing whole turns, so a
// point must stay clear of the 180 degree meridian.
void AllerRetour(TProjection& P, const TPoint& Point) {
  double X, Y, Phi, Lambda;
  P.Directe(Radians(Point.Phi), Radians(Point.Lambda), X, Y);
  P.Inverse(X, Y, Phi, Lambda);
  EXPECT_NEAR(Phi, Radians(Point.Phi), Tolerance) << Point.Phi << " " << Point.Lambda;
  EXPECT_NEAR(Lambda, Radians(Point.Lambda), Tolerance) << Point.Phi << " " << Point.Lambda;
}

// Demands bit-for-bit equality, not closeness: the two objects must reach identical constants,
// since a last-digit difference in n or LandaC could already fail here.
void ResultatsEgaux(TProjection& A, TProjection& B) {
  for (const TPoint& Point : Points) {
    double XA, YA, XB, YB;
    A.Directe(Radians(Point.Phi), Radians(Point.Lambda), XA, YA);
    B.Directe(Radians(Point.Phi), Radians(Point.Lambda), XB, YB);
    EXPECT_EQ(XA, XB) << Point.Phi << " " << Point.Lambda;
    EXPECT_EQ(YA, YB) << Point.Phi << " " << Point.Lambda;
  }
}

}  // namespace

TEST(TransverseMercator, TheExampleOnTheCentralMeridianAndAroundIt) {
  auto P = Exemple();
  const double a = Wgs84().Ellipsoide->DemiGrandAxe;
  const double e = Wgs84().Ellipsoide->Excentricite;
  // n is the semi-major axis times the scale: 0.9996 * 6378137 gives 6375585.7452 m. With Phi0 on
  // the equator there is no arc to take off, so Ys is simply Y0.
  EXPECT_EQ(P->n, 0.9996 * a);
  EXPECT_EQ(P->Ys, 0.0);
  EXPECT_EQ(P->LandaC.Texte, "3\xB0");

  // On the central meridian X is Xs exactly and Y the scaled meridian arc
  // (the two series agree to some micrometres).
  for (double Phi : {0.0, 10.0, 45.0, -45.0, 80.0}) {
    double X, Y;
    // Parsing the same text as Landa0 gives the very double held in LandaC, which the exact
    // comparison of X relies on.
    P->Directe(Radians(Phi), TexteVersAngle("3\xB0"), X, Y);
    EXPECT_EQ(X, 500000.0) << Phi;
    EffacerFlottants();
    EXPECT_NEAR(Y, 0.9996 * a * ArcMeridien(Radians(Phi), e), 1e-5) << Phi;
  }
  double X, Y;
  P->Directe(Radians(45), Radians(6), X, Y);
  EXPECT_GT(X, 500000.0);
  P->Directe(Radians(45), Radians(0), X, Y);
  EXPECT_LT(X, 500000.0);
  for (const TPoint& Point : Points) AllerRetour(*P, Point);
}

TEST(TransverseMercator, AnOriginOffTheEquator) {
  // The scaled arc from the equator to 45 degrees is about 4982950 m. It has to be taken off
  // through Ys, here about 17050, or the origin would land near 9982950 instead of on Y0.
  auto P = Mercator(*Wgs84().Datum, 0.9996, 300000, 5000000, "3\xB0", "45\xB0");
  double X, Y;
  P->Directe(Radians(45), TexteVersAngle("3\xB0"), X, Y);
  EXPECT_EQ(X, 300000.0);
  EXPECT_NEAR(Y, 5000000.0, 1e-6);
  AllerRetour(*P, {46, 4});
}

TEST(TransverseMercator, TheRawFormGivesTheSameResults) {
  // The raw form takes n, Xs, Ys and the central meridian directly, with no scale or Phi0. It
  // matches the example because n is given already scaled and Ys is 0 for an origin on the
  // equator.
  auto Brut = TTransverseMercatorBrut::Create();
  Brut->Datum = Wgs84().Datum.get();
  Brut->SetReel(0, 0.9996 * Wgs84().Ellipsoide->DemiGrandAxe);
  Brut->SetReel(1, 500000);
  Brut->SetReel(2, 0);
  Brut->SetAngle(0, "3\xB0");
  Brut->SetValide(true);
  auto P = Exemple();
  ResultatsEgaux(*Brut, *P);

  // Its constants are its parameters: a new n applies at once.
  double X1, Y1, X2, Y2;
  Brut->Directe(Radians(45), Radians(4), X1, Y1);
  Brut->SetReel(0, 2 * 0.9996 * Wgs84().Ellipsoide->DemiGrandAxe);
  Brut->Directe(Radians(45), Radians(4), X2, Y2);
  // Distances from the false origin are proportional to n, so X is compared after removing Xs. Y
  // needs no such step because Ys is 0.
  EXPECT_DOUBLE_EQ(X2 - 500000, 2 * (X1 - 500000));
  EXPECT_DOUBLE_EQ(Y2, 2 * Y1);
}

TEST(TransverseMercator, TheConstantsFollowTheParametersWhileTheObjectIsValid) {
  const double a = Wgs84().Ellipsoide->DemiGrandAxe;
  auto P = Exemple();
  // On a valid object each Set call recomputes the constants by itself, without another SetValide.
  P->SetReel(0, 0.9999);
  EXPECT_EQ(P->n, 0.9999 * a);
  P->SetReel(1, 200000);
  EXPECT_EQ(P->Xs, 200000.0);
  P->SetAngle(0, "-51\xB0");
  EXPECT_EQ(P->LandaC.Texte, "-51\xB0");
  EXPECT_EQ(P->LandaC.Valeur, TexteVersAngle("-51\xB0"));

  // While not valid nothing is computed; becoming valid computes.
  P->SetValide(false);
  P->SetReel(0, 0.5);
  EXPECT_EQ(P->n, 0.9999 * a);
  P->SetValide(true);
  EXPECT_EQ(P->n, 0.5 * a);

  // An overflow while computing is discarded: the constants stay, the
  // object stays valid and no error flag is left behind.
  P->SetReel(0, std::numeric_limits<double>::max());
  EXPECT_TRUE(P->Valide);
  EXPECT_EQ(P->n, 0.5 * a);
  EXPECT_NO_THROW(VerifierFlottants());
}

TEST(Utm, Zone31EqualsTheExampleAround3E) {
  // Zone 31 is centred on 6 * 31 - 183 = 3 degrees, the meridian of the example.
  auto Utm = Zone<TUTM>(*Wgs84().Datum, 31, false);
  auto P = Exemple();
  ResultatsEgaux(*Utm, *P);
}

TEST(Utm, GuadeloupeSainteAnne) {
  auto P = Zone<TUTM>(*Hayford().Datum, 20, false);
  EXPECT_EQ(P->n, 0.9996 * 6378388);
  EXPECT_EQ(P->Xs, 500000.0);
  EXPECT_EQ(P->Ys, 0.0);
  EXPECT_EQ(P->LandaC.Texte, "-63\xB0");
}

TEST(Utm, FactoryAndDefinitionLine) {
  // The type name alone selects the class, and the cast proves which one was built. The same name
  // must give nothing from CreerMultiple, which keeps single zones and multiple projections apart.
  auto Projection = CreerProjection("UTM Fuseau");
  auto* P = dynamic_cast<TUTM*>(Projection.get());
  ASSERT_NE(P, nullptr);
  EXPECT_EQ(CreerMultiple("UTM Fuseau"), nullptr);

  // The zone number comes before the hemisphere switch.
  essai::TRegistreEssai Registre;
  // The registry must hold this datum before the read, because the definition refers to it by
  // name. The ellipsoid still belongs to Hayford(); only its address is passed.
  TDatum* SteAnne = Registre.AjouterDatum("Ste-Anne", Hayford().Ellipsoide.get());
  essai::Lire(*P, "\"Guadeloupe SA\" \"UTM20 Guadeloupe (Ste-Anne)\" \"Ste-Anne\" 20 0");
  EXPECT_TRUE(P->Valide);
  EXPECT_EQ(P->Datum, SteAnne);
  EXPECT_EQ(P->Fuseau, 20);
  EXPECT_FALSE(P->Sud);
  EXPECT_EQ(P->LandaC.Texte, "-63\xB0");
  // A second read into the same, already valid object replaces the datum, zone and hemisphere, and
  // the constants follow: a southern zone has Ys at 10000000.
  essai::Lire(*P, "\"UTM 20 S\" \"Zone 20 Sud\" \"WGS84\" 20 1");
  EXPECT_TRUE(P->Sud);
  EXPECT_EQ(P->Ys, 10000000.0);
}

// The meridian is 6 * Fuseau - 183 for any of these numbers, with no range check and no wrap: zone
// 0 gives -183, zone 61 gives 183 and zone -3 gives -201.
TEST(Utm, CentralMeridiansOfEveryNumber) {
  const struct {
    int32_t Fuseau;
    const char* Texte;
  } Cas[] = {{31, "3\xB0"},   {20, "-63\xB0"}, {22, "-51\xB0"}, {1, "-177\xB0"},
             {0, "-183\xB0"}, {61, "183\xB0"}, {-3, "-201\xB0"}};
  for (const auto& C : Cas) {
    auto P = Zone<TUTM>(*Wgs84().Datum, C.Fuseau, false);
    EXPECT_EQ(P->LandaC.Texte, C.Texte) << C.Fuseau;
    EXPECT_EQ(P->LandaC.Valeur, TexteVersAngle(C.Texte)) << C.Fuseau;
  }
}

// These zones are 3 degrees wide and numbered westwards, with the meridian at -(3 * Fuseau +
// 49.5): zone 8 gives -73.5 and zone 1 gives -52.5.
TEST(Mtm, CentralMeridiansAtHalfDegrees) {
  const struct {
    int32_t Fuseau;
    // The literals below are split after \xB0 because a hexadecimal escape takes in all the hex
    // digits that follow, and would swallow the 30 of the minutes.
    const char* Texte;
    double Degres;
  } Cas[] = {{8, "-73\xB0" "30'", -73.5},
             {3, "-58\xB0" "30'", -58.5},
             {10, "-79\xB0" "30'", -79.5},
             {1, "-52\xB0" "30'", -52.5},
             {2, "-55\xB0" "30'", -55.5}};
  for (const auto& C : Cas) {
    auto P = Zone<Tmtm>(*Wgs84().Datum, C.Fuseau, false);
    EXPECT_EQ(P->LandaC.Texte, C.Texte) << C.Fuseau;
    // Degrees and minutes read from a text may round differently from the decimal value, hence a
    // tolerance here.
    EXPECT_NEAR(P->LandaC.Valeur, Radians(C.Degres), 1e-15) << C.Fuseau;
    EXPECT_EQ(P->n, 0.9999 * Wgs84().Ellipsoide->DemiGrandAxe);
    double X, Y;
    P->Directe(Radians(46), P->LandaC.Valeur, X, Y);
    EXPECT_EQ(X, 304800.0) << C.Fuseau;
  }
}

TEST(Utm, ChangingTheZoneOrHemisphereActsAtOnce) {
  auto P = Zone<TUTM>(*Wgs84().Datum, 31, false);
  double X, Y, XSud, YSud;
  P->Directe(Radians(-10), Radians(4), X, Y);
  P->SetBooleen(0, true);
  P->Directe(Radians(-10), Radians(4), XSud, YSud);
  EXPECT_EQ(XSud, X);
  // The hemisphere only shifts Y by the southern false northing; X does not depend on it and stays
  // identical.
  EXPECT_DOUBLE_EQ(YSud, Y + 10000000);

  P->SetEntier(0, 32);
  EXPECT_EQ(P->LandaC.Texte, "9\xB0");

  // An extreme zone overflows the meridian arithmetic: the error is
  // discarded after n, Xs and Ys were written, the meridian keeps its value.
  P->SetEntier(0, INT32_MAX);
  EXPECT_TRUE(P->Valide);
  EXPECT_EQ(P->LandaC.Texte, "9\xB0");
  // Fuseau is still INT32_MAX, so this recomputation overflows again. Ys nevertheless returns to
  // 0, which shows that it is written before the meridian is computed.
  P->SetBooleen(0, false);
  EXPECT_EQ(P->Ys, 0.0);
  EXPECT_EQ(P->LandaC.Texte, "9\xB0");
  EXPECT_NO_THROW(VerifierFlottants());
}

