// The New Zealand Map Grid, Bonne and the spherical Mercator, which no
// built-in system uses, reached through a definitions file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/geoconv/essai_geoconv.h"

namespace {

// The expected plane coordinates are those of the independent reference
// points (tests/reference/nzmg_bonne_mercator.ref), to the millimetre.
const char* const kDefinitions =
    "# New Zealand Map Grid on the 1949 datum, Bonne and web Mercator on WGS84\n"
    "Datum=\"NZGD49\" \"New Zealand Geodetic Datum 1949\" \"Hayford 24\" 59.47 -5.04 187.44\n"
    "Projection \"New Zealand Map Grid\"=\"NZMG\" \"New Zealand Map Grid\" \"NZGD49\" 2510000 "
    "6023150 173° -41°\n"
    "Projection \"Bonne\"=\"Bonne 45\" \"Bonne, parallèle 45°N\" \"WGS84\" 0 6378137 0° 50g\n"
    "Projection \"Mercator sur sphère\"=\"Web Mercator\" \"Pseudo-Mercator\" \"WGS84\" 0 0 0°\n"
    "Projection \"Mercator sur sphère\"=\"Mercator 175W\" \"Mercator, méridien 175°W\" "
    "\"WGS84\" 0 0 -175°\n"
    // Read without error: the standard parallel's cotangent fails only
    // when a point is converted.
    "Projection \"Bonne\"=\"Bonne 0\" \"Bonne sur l'équateur\" \"WGS84\" 0 0 0° 0°\n";

// Hands the definitions above to the base under the name defs.txt, so that the tests can name
// NZMG, Bonne 45 and the others as they would built-in systems.
class GeoconvDefinedProjections : public TEssaiGeoconv {
protected:
  GeoconvDefinedProjections() : TEssaiGeoconv("defs.txt", kDefinitions) {}
};

// The forward cases print to the millimetre, while the inverse cases feed six decimals and expect
// eight in degrees. The extra input digits matter: 0.00000001° of latitude is about 1.1 mm on the
// ground, so a plane value rounded to the millimetre could already change the last printed digit.
TEST_F(GeoconvDefinedProjections, EachConvertsBothWays) {
  // Each case gives source, destination, input and expected output. Text after a point, such as
  // Wellington, comes back on its line. Mercator 175W shows the longitude wrap: 10° lies 185° east
  // of -175°, taken as -175°, and 175 times 111319.49 m gives the X of -19480910.889; 179° lies
  // 354° east, taken as -6°.
  const TCasConversion Cas[] = {
      {"NZGD49", "NZMG", "-41.2865° 174.7762° Wellington\n-45.5° 166.5°\n",
       "2658777.237 5989819.780 Wellington\n2002410.132 5503189.833\n"},
      {"NZMG", "NZGD49", "2658777.236615 5989819.780160\n2002410.132431 5503189.833427\n",
       "-41.28650000° 174.77620000°\n-45.50000000° 166.50000000°\n"},
      {"WGS84", "Bonne 45", "60° 10°\n-30° 120°\n", "555301.969 1702653.180\n10415062.859 -4034062.815\n"},
      {"Bonne 45", "WGS84", "555301.968806 1702653.179627\n10415062.859440 -4034062.814571\n",
       "60.00000000° 10.00000000°\n-30.00000000° 120.00000000°\n"},
      {"WGS84", "Web Mercator", "48.8566° 2.3522°\n", "261845.706 6250564.350\n"},
      {"Web Mercator", "WGS84", "261845.706244 6250564.349543\n", "48.85660000° 2.35220000°\n"},
      // Across the antimeridian, both ways.
      {"WGS84", "Mercator 175W", "45° 10°\n60° 179°\n",
       "-19480910.889 5621521.486\n-667916.945 8399737.890\n"},
      {"Mercator 175W", "WGS84", "-19480910.888823 5621521.486192\n",
       "45.00000000° 10.00000000°\n"},
  };
  for (const auto& C : Cas) Verifier(C);
}

// A point that cannot be converted gives asterisks in place of its coordinates, keeps its trailing
// text and is reported by its line number, counted from 1. The other lines are still converted: in
// the NZMG case the first comes out normally.
TEST_F(GeoconvDefinedProjections, PointsTheFormulasCannotTakeFailOnTheirLine) {
  // The fifth field is the expected error text. The south pole fails because Mercator sends it to
  // an infinite Y.
  const TCasConversion Cas[] = {
      {"WGS84", "Bonne 0", "45° 2° a\n", "* * a\n",
       "ligne 1: Division par zéro en virgule flottante\n"},
      {"Bonne 0", "WGS84", "0 0\n", "* *\n", "ligne 1: Division par zéro en virgule flottante\n"},
      // 640000 km north of the origin, out of reach of the grid's inverse; the
      // line before it agrees with an independent inverse.
      {"NZMG", "NZGD49", "2658777 5989819\n2510000 646000000\n",
       "-41.28650707° 174.77619737°\n* *\n",
       "ligne 2: Opération en virgule flottante incorrecte\n"},
      {"WGS84", "Web Mercator", "-90° 0°\n", "* *\n",
       "ligne 1: Division par zéro en virgule flottante\n"},
  };
  for (const auto& C : Cas) Verifier(C, 1);
}

TEST_F(GeoconvDefinedProjections, RefusedDefinitionsAreReportedAndNotRegistered) {
  Dossier.Ecrire("refus.txt",
                 "Projection \"New Zealand Map Grid\"=\"NZ 1\" \"NZ\" \"WGS84\" 2510000 6023150 "
                 "173°\n"
                 "Projection \"New Zealand Map Grid\"=\"NZ 2\" \"NZ\" \"WGS84\" 2510000 6023150 "
                 "173° -41\n"
                 "Projection \"Bonne\"=\"Bonne 3\" \"Bonne\" \"wgs84\" 0 0 0° 45°\n"
                 "Projection \"Bonne\"=\"Bonne 4\" \"Bonne\" \"WGS84\" 0 6378137,5 0° 45°\n"
                 "Projection \"Mercator sur sphère\"=\"M 5\" \"M\" \"WGS84\" 0 0 0° 0°\n"
                 "Projection \"Mercator sur sphere\"=\"M 6\" \"M\" \"WGS84\" 0 0 0°\n"
                 "Projection \"Mercator sur sphère\"=\"M 7\" \"M\" \"WGS84\" 0 0 x°\n");
  // The fixture's own definitions must stay out of this run: Bonne 45 would be listed and would
  // match the search for Bonne below.
  const TExecution r = LancerSansDefinitions({"-d", "refus.txt", "--list"});
  EXPECT_EQ(r.Statut, 0);
  EXPECT_EQ(r.Erreurs,
            "refus.txt:1: Nombre incorrecte de paramètre lors de la lecture d'une projection\n"
            "refus.txt:2: Erreur de conversion d'angle, unité inconnue\n"
            "refus.txt:3: Datum wgs84 inconnu dans la projection Bonne 3\n"
            "refus.txt:4: '6378137,5' n'est pas une valeur en virgule flottante correcte\n"
            "refus.txt:5: Nombre incorrecte de paramètre lors de la lecture d'une projection\n"
            "refus.txt:6: Projection Projection \"Mercator sur sphere\" inconnue\n"
            "refus.txt:7: 'x' n'est pas une valeur en virgule flottante correcte\n");
  // The leading tab and trailing space aim at codes such as NZ 1. A type name Bonne, which ends
  // its line, would not match.
  EXPECT_EQ(r.Sortie.find("\tNZ "), std::string::npos) << r.Sortie;
  EXPECT_EQ(r.Sortie.find("\tBonne "), std::string::npos) << r.Sortie;
  EXPECT_EQ(r.Sortie.find("\tM "), std::string::npos) << r.Sortie;
}

TEST_F(GeoconvDefinedProjections, ListedWithTheirTypeNames) {
  const TExecution r = Lancer({"--list"}, "");
  EXPECT_EQ(r.Statut, 0);
  EXPECT_EQ(r.Erreurs, "");
  // Looked up one by one because the list holds other systems too. Bonne 0 is listed although no
  // point can be converted with it.
  for (const char* Ligne :
       {"Datum\tNZGD49\tNew Zealand Geodetic Datum 1949\n",
        "Projection\tNZMG\tNew Zealand Map Grid\tNew Zealand Map Grid\n",
        "Projection\tBonne 45\tBonne, parallèle 45°N\tBonne\n",
        "Projection\tWeb Mercator\tPseudo-Mercator\tMercator sur sphère\n",
        "Projection\tBonne 0\tBonne sur l'équateur\tBonne\n"})
    EXPECT_NE(r.Sortie.find(Ligne), std::string::npos) << Ligne << r.Sortie;
}

}  // namespace
