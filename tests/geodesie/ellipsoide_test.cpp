/*
 * Checks how an ellipsoid is read from one line of text and how its semi-minor axis is derived.
 * The reading tests feed a memory stream to LireDefinition, then look at the four fields, at what
 * is left in the stream, or at the exception. The axis tests build their ellipsoids through Lu,
 * which lets reading errors pass to the caller, and compare DemiPetitAxe with known values.
 */
#include "geodesie/ellipsoide.h"

#include <gtest/gtest.h>

#include <string>

#include "geodesie/outils.h"
#include "runtime/erreurs.h"
#include "runtime/flottants.h"
#include "runtime/texte.h"

namespace {

TEllipsoide Lu(const std::string& Corps) {
  TEllipsoide Ellipsoide;
  TFluxMemoire Flux(Corps);
  Ellipsoide.LireDefinition(Flux);
  return Ellipsoide;
}

TEST(Ellipsoide, ReadsItsFourFieldsAndTheLineOnly) {
  TFluxMemoire Flux(std::string("\"Clarke80\" \"Clarke 1880\" 6378249.2 0.0824832568\r\nDatum="));
  TEllipsoide Ellipsoide;
  Ellipsoide.LireDefinition(Flux);
  EXPECT_EQ(Ellipsoide.Code, "Clarke80");
  EXPECT_EQ(Ellipsoide.Nom, "Clarke 1880");
  EXPECT_EQ(Ellipsoide.DemiGrandAxe, 6378249.2);
  EXPECT_EQ(Ellipsoide.Excentricite, 0.0824832568);
  // Finding the next header intact shows that the reading consumed the CR LF and nothing after it.
  EXPECT_EQ(LireEntete(Flux), "Datum");

  const TEllipsoide Hayford = Lu("\"Hayford 24\" \"International Hayford 1924\" 6378388 0.0819918900");
  EXPECT_EQ(Hayford.Code, "Hayford 24");
  EXPECT_EQ(Hayford.Nom, "International Hayford 1924");
  EXPECT_EQ(Hayford.DemiGrandAxe, 6378388);
}

TEST(Ellipsoide, RefusesAnyOtherNumberOfFields) {
  const std::string Message =
      EnCp1252("Nombre incorrecte de paramètre lors de la lecture d'un ellipsoïde");
  // These give 0, 3, 5 and 5 fields; in the last, the unquoted name splits into Clarke and 1880.
  for (const char* Corps : {"", "\"Clarke80\" \"Clarke 1880\" 6378249.2",
                            "\"Clarke80\" \"Clarke 1880\" 6378249.2 0.0824832568 1",
                            "Clarke80 Clarke 1880 6378249.2 0.0824832568"}) {
    try {
      Lu(Corps);
      ADD_FAILURE() << Corps;
    } catch (const ERangeError& e) {
      EXPECT_EQ(e.what(), Message) << Corps;
    }
  }
}

// A reading that fails midway is not rolled back: fields before the bad one are already replaced,
// the others keep their old values.
TEST(Ellipsoide, FieldsAreSetInTheOrderTheyAreRead) {
  TEllipsoide Ellipsoide;
  Ellipsoide.DemiGrandAxe = 1;
  Ellipsoide.Excentricite = 0.5;
  TFluxMemoire Axe(std::string("A B 6378137x 0.1"));
  try {
    Ellipsoide.LireDefinition(Axe);
    ADD_FAILURE();
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "'6378137x' n'est pas une valeur en virgule flottante correcte");
  }
  EXPECT_EQ(Ellipsoide.Code, "A");
  EXPECT_EQ(Ellipsoide.Nom, "B");
  EXPECT_EQ(Ellipsoide.DemiGrandAxe, 1);

  // The decimal comma is refused, so the new axis is kept while the eccentricity stays at 0.5.
  TFluxMemoire Excentricite(std::string("C D 6378137 0,1"));
  EXPECT_THROW(Ellipsoide.LireDefinition(Excentricite), EConvertError);
  EXPECT_EQ(Ellipsoide.Code, "C");
  EXPECT_EQ(Ellipsoide.DemiGrandAxe, 6378137);
  EXPECT_EQ(Ellipsoide.Excentricite, 0.5);
}

TEST(Ellipsoide, ASecondReadingReplacesEverything) {
  TEllipsoide Ellipsoide = Lu("A \"long nom\" 1 0.5");
  TFluxMemoire Flux(std::string("B \"autre\" 2 0"));
  Ellipsoide.LireDefinition(Flux);
  EXPECT_EQ(Ellipsoide.Code, "B");
  EXPECT_EQ(Ellipsoide.Nom, "autre");
  EXPECT_EQ(Ellipsoide.DemiGrandAxe, 2);
  EXPECT_EQ(Ellipsoide.Excentricite, 0);
}

TEST(Ellipsoide, SemiMinorAxis) {
  EffacerFlottants();
  // GRS 80: the minor axis is about 21.4 km shorter.
  EXPECT_NEAR(Lu("G G 6378137 0.08181919106").DemiPetitAxe(), 6356752.3141313580, 1e-8);
  EXPECT_NEAR(Lu("C C 6378249.2 0.0824832568").DemiPetitAxe(), 6356514.9999806884, 1e-8);
  // A sphere, a flat disc, and no range check on the axis.
  EXPECT_EQ(Lu("S S 6371000 0").DemiPetitAxe(), 6371000);
  EXPECT_EQ(Lu("D D 6371000 1").DemiPetitAxe(), 0);
  // With a * sqrt(1 - e * e), this is -10 * sqrt(1 - 0.36) = -10 * 0.8 = -8.
  EXPECT_EQ(Lu("N N -10 0.6").DemiPetitAxe(), -8);
}

TEST(Ellipsoide, AnEccentricityBeyondOneIsAnInvalidOperation) {
  EffacerFlottants();
  // Reading accepts 1.5, outside the try; only the axis fails, on the square root of 1 - 2.25 =
  // -1.25.
  const TEllipsoide Ellipsoide = Lu("H H 6378137 1.5");
  try {
    Ellipsoide.DemiPetitAxe();
    ADD_FAILURE();
  } catch (const EInvalidOp& e) {
    EXPECT_EQ(e.what(), EnCp1252("Opération en virgule flottante incorrecte"));
  }
}

}  // namespace
