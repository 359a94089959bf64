/*
 * Checks a projection that goes through a sphere: at the Swiss grid's origin, against closed
 * formulas on a true sphere, and against freshly read objects after a change of parameter.
 * LireUtf8 builds each object from a definition body that names its datum, so the fixture's
 * registry has to hold that datum before the read. Directe then takes latitude and longitude in
 * radians and gives metres.
 */
#include "geodesie/projections/rosenmund.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "geodesie/ign.h"
#include "tests/geodesie/projections/spheres_essai.h"

namespace {

using essai::kDegre;
using essai::LireUtf8;

// The Swiss grid's origin, the old observatory of Bern.
const std::string kLV03 = "CH CH Bessel 600000 200000 7°26'22.50'' 46°57'08.66''";
// The same origin in decimal degrees: 46 + 57/60 + 8.66/3600 and 7 + 26/60 + 22.5/3600.
constexpr double kPhi0 = 46.95240555555556, kLanda0 = 7.439583333333333;

class Rosenmund : public ::testing::Test {
protected:
  essai::TRegistreSpheres Registre;
};

TEST_F(Rosenmund, TheOriginAndTheAxes) {
  auto P = LireUtf8<TRosenmund>(kLV03);
  double X, Y;
  P->Directe(kPhi0 * kDegre, kLanda0 * kDegre, X, Y);
  EXPECT_NEAR(X, 600000, 1e-8);
  EXPECT_NEAR(Y, 200000, 1e-8);
  // The longitude is parsed from the object's own text, so its difference from the central
  // meridian is exactly zero and X can be compared with EXPECT_EQ.
  P->Directe(47.5 * kDegre, TexteVersAngle(P->Landa0.Texte), X, Y);
  EXPECT_EQ(X, 600000);
  EXPECT_GT(Y, 260000);
  P->Directe(kPhi0 * kDegre, 8 * kDegre, X, Y);
  EXPECT_GT(X, 640000);
  EXPECT_LT(essai::PireRetour(*P, kPhi0, kLanda0, 12, 1), 1e-11);
}

TEST_F(Rosenmund, OnASphereItIsTheObliqueMercatorOfThatSphere) {
  Registre.AjouterDatum("Sphere", Registre.Ajouter(essai::Ellipsoide("Sphere", 6371000, 0)));
  auto P = LireUtf8<TRosenmund>("S S Sphere 0 0 10° 45°");
  // Along the central meridian the sphere is not turned away from it: the
  // Mercator of the distance from the origin.
  for (double Phi : {30.0, 44.0, 60.0}) {
    double X, Y;
    P->Directe(Phi * kDegre, 10 * kDegre, X, Y);
    EXPECT_EQ(X, 0);
    EXPECT_NEAR(Y, 6371000 * LatitudeIsometrique((Phi - 45) * kDegre, 0), 1e-6);
  }
  // Along the great circle at right angles through the origin, the distance.
  double X, Y;
  const double Distance = 0.1;   // radians
  // Right-angled spherical triangle at the origin: for 0.1 radian, Phi falls to about 44.715
  // degrees although the path leaves due east, and X must be 637100.
  const double Phi = std::asin(std::sin(45 * kDegre) * std::cos(Distance));
  const double Lambda = 10 * kDegre + std::atan2(std::sin(Distance), std::cos(45 * kDegre) *
                                                                          std::cos(Distance));
  P->Directe(Phi, Lambda, X, Y);
  EXPECT_NEAR(X, 6371000 * Distance, 1e-6);
  EXPECT_NEAR(Y, 0, 1e-6);
}

TEST_F(Rosenmund, ResultsFollowTheOriginAndTheEllipsoid) {
  auto P = LireUtf8<TRosenmund>(kLV03);
  double X, Y, X2, Y2;
  P->Directe(46 * kDegre, 7 * kDegre, X, Y);
  P->SetAngle(1, EnCp1252("46°"));
  P->Directe(46 * kDegre, 7 * kDegre, X2, Y2);
  auto Nouveau = LireUtf8<TRosenmund>("CH CH Bessel 600000 200000 7°26'22.50'' 46°");
  double X3, Y3;
  Nouveau->Directe(46 * kDegre, 7 * kDegre, X3, Y3);
  EXPECT_EQ(X2, X3);
  EXPECT_EQ(Y2, Y3);
  EXPECT_NE(Y2, Y);
  // The same projection moved onto another ellipsoid.
  P->Datum = Registre.Hayford;
  // No Set call follows the write to Datum, so Directe itself has to take up the new ellipsoid.
  P->Directe(46 * kDegre, 7 * kDegre, X2, Y2);
  auto SurHayford = LireUtf8<TRosenmund>("CH CH Hayford 600000 200000 7°26'22.50'' 46°");
  SurHayford->Directe(46 * kDegre, 7 * kDegre, X3, Y3);
  EXPECT_EQ(X2, X3);
  EXPECT_EQ(Y2, Y3);
}

}  // namespace
