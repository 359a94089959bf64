/*
 * Checks the projection that multiplies latitude and longitude in radians by the semi-major axis,
 * X from the longitude and Y from the latitude. Two tests read a definition through the hand-built
 * registry, which must exist first for WGS84 to be found; the last sets Datum by hand.
 */
#include "geodesie/projlatlong.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "projections_essai.h"

namespace {

TEST(ProjLatLon, LinearInLatitudeAndLongitude) {
  essai::TRegistreEssai Registre;
  TProj_LatLonj Projection;
  essai::Lire(Projection, "LL \"Lat/Lon\" WGS84");
  ASSERT_TRUE(Projection.Valide);
  const double a = Projection.Datum->Ellipsoide->DemiGrandAxe;
  double X, Y;
  Projection.Directe(std::numbers::pi / 4, std::numbers::pi / 2, X, Y);
  // Exact equality holds because dividing by 2 or 4 loses no digits, wherever it falls in the
  // product.
  EXPECT_EQ(X, a * std::numbers::pi / 2);
  EXPECT_EQ(Y, a * std::numbers::pi / 4);
  EXPECT_EQ(X, 2 * Y);
  // Nothing is brought back into range.
  struct {
    double Phi, Lambda;
  } const kPoints[] = {{0.3, -0.7}, {2.0, 7.0}, {-1.9, -4.0}};
  for (const auto& Point : kPoints) {
    double Phi, Lambda;
    Projection.Directe(Point.Phi, Point.Lambda, X, Y);
    Projection.Inverse(X, Y, Phi, Lambda);
    EXPECT_DOUBLE_EQ(Phi, Point.Phi);
    EXPECT_DOUBLE_EQ(Lambda, Point.Lambda);
  }
}

TEST(ProjLatLon, AFourthFieldIsRefused) {
  essai::TRegistreEssai Registre;
  TProj_LatLonj Projection;
  // Code, name and datum are the whole definition, so the trailing 0 must raise ERangeError.
  EXPECT_EQ(essai::Message<ERangeError>([&] { essai::Lire(Projection, "LL LL WGS84 0"); }),
            "Nombre incorrecte de param\xE8tre lors de la lecture d'une projection");
}

TEST(ProjLatLon, AZeroEllipsoidDividesByZero) {
  essai::TRegistreEssai Registre;
  TEllipsoide* Nul = Registre.Ajouter(essai::Ellipsoide("Nul", 0, 0));
  TDatum* Datum = Registre.AjouterDatum("Nul", Nul);
  TProj_LatLonj Projection;
  Projection.Datum = Datum;
  double Phi, Lambda;
  // The semi-major axis is 0, and dividing by it must raise an exception instead of returning
  // infinity.
  EXPECT_THROW(Projection.Inverse(1, 1, Phi, Lambda), EZeroDivide);
}

}  // namespace
