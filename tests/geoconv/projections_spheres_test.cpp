// The conformal-sphere projections reached as a user reaches them: through a
// definitions file given to geoconv. Plane values of the real grids are
// those computed independently (references_spheres.sh).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/geoconv/essai_geoconv.h"

namespace {

// Each grid on a datum of its own ellipsoid without shift, so that the
// geographic side is the grid's own latitude and longitude. The raw
// projections carry the constants that the curvature spheres of the
// Réunion and Dutch grids compute.
const char* const kDefinitions =
    "# Grilles sur sphères conformes\n"
    "Ellipsoide=\"Bessel 1841\" \"Bessel 1841\" 6377397.155 0.0816968312225\n"
    "Datum=\"Bessel\" \"Bessel 1841 sans décalage\" \"Bessel 1841\" 0 0 0\n"
    "Datum=\"Hayford\" \"Hayford 1924 sans décalage\" \"Hayford 24\" 0 0 0\n"
    "Projection \"Gauss Rosenmund\"=\"LV03\" \"Suisse LV03\" \"Bessel\" 600000 200000 "
    "7°26'22.50'' 46°57'08.66''\n"
    "Projection \"Gauss Laborde Courbure\"=\"RGR\" \"Réunion Gauss-Laborde\" \"Hayford\" 1 160000 "
    "50000 55°32' -21°07'\n"
    "Projection \"Stéréographique Courbure\"=\"RD\" \"Pays-Bas RD\" \"Bessel\" 0.9999079 155000 "
    "463000 5°23'15.5'' 52°09'22.178''\n"
    "Projection \"Stéréographique Polaire\"=\"UPS N\" \"UPS nord\" \"WGS84\" 0.994 2000000 2000000 "
    "0° 0\n"
    "Projection \"Stéréographique Polaire\"=\"UPS S\" \"UPS sud\" \"WGS84\" 0.994 2000000 2000000 "
    "0° 1\n"
    "Projection \"Gauss Laborde\"=\"RGR brut\" \"Réunion, constantes\" \"Hayford\" "
    "1.0025593569401514 6362463.5556028578 -0.00040702069406778341 160000 2388648.4516594894 "
    "55°32'\n"
    "Projection \"Stéréographique\"=\"RD brut\" \"RD, constantes\" \"Bessel\" 1.0004758566842444 "
    "6382056.7294703694 0.0037739538319319088 155000 463000 5°23'15.5'' 52.12109724885547°\n"
    "Projection \"Stéréographique Bitangente\"=\"SB\" \"bitangente\" \"Bessel\" 0.9999079 155000 "
    "463000 5°23'15.5'' 52°09'22.178''\n"
    "Projection \"Stéréographique Equatoriale\"=\"SE\" \"équatoriale\" \"Bessel\" 0.9999079 155000 "
    "463000 5°23'15.5'' 52°09'22.178''\n"
    "Projection \"Gauss Laborde Bitangente\"=\"GLB\" \"bitangente\" \"Hayford\" 1 160000 50000 "
    "55°32' -21°07'\n"
    "Projection \"Gauss Laborde Equatoriale\"=\"GLE\" \"équatoriale\" \"Hayford\" 1 160000 50000 "
    "55°32' -21°07'\n";

class GeoconvConformalSpheres : public TEssaiGeoconv {
protected:
  GeoconvConformalSpheres() : TEssaiGeoconv("spheres.txt", kDefinitions) {}
};

TEST_F(GeoconvConformalSpheres, EachGridConvertsBothWays) {
  const struct {
    const char* Geographique;
    const char* Grille;
    const char* Point;   // latitude and longitude
    const char* Plan;    // as written, to the millimetre
    const char* PlanExact;
  } kCas[] = {
      {"Bessel", "LV03", "46.00000000° 6.00000000°", "488489.650 95160.859",
       "488489.649526 95160.858721"},
      {"Hayford", "RGR", "-20.90000000° 55.45000000°", "151329.683 73986.855",
       "151329.683099 73986.855379"},
      {"Bessel", "RD", "53.20000000° 6.60000000°", "236004.554 579819.401",
       "236004.554293 579819.400590"},
      {"WGS84", "UPS N", "86.50000000° -135.00000000°", "1725148.054 2274851.946",
       "1725148.054364 2274851.945636"},
      {"WGS84", "UPS S", "-88.00000000° 45.00000000°", "2157026.686 2157026.686",
       "2157026.685956 2157026.685956"},
      {"Hayford", "RGR brut", "-20.90000000° 55.45000000°", "151329.683 73986.855",
       "151329.683099 73986.855379"},
      {"Bessel", "RD brut", "53.20000000° 6.60000000°", "236004.554 579819.401",
       "236004.554293 579819.400590"},
  };
  for (const auto& c : kCas) {
    SCOPED_TRACE(c.Grille);
    const TExecution Aller = Convertir(c.Geographique, c.Grille, std::string(c.Point) + "\n");
    EXPECT_EQ(Aller.Sortie, std::string(c.Plan) + "\n");
    EXPECT_EQ(Aller.Erreurs, "");
    EXPECT_EQ(Aller.Statut, 0);
    const TExecution Retour = Convertir(c.Grille, c.Geographique, std::string(c.PlanExact) + "\n");
    EXPECT_EQ(Retour.Sortie, std::string(c.Point) + "\n");
    EXPECT_EQ(Retour.Statut, 0);
  }
}

// The spheres with no independent counterpart: the origin lands where the
// sphere's convention says, and points come back.
TEST_F(GeoconvConformalSpheres, TheOtherSpheresPutTheOriginWhereTheirConventionSays) {
  const struct {
    const char* Geographique;
    const char* Grille;
    const char* Points;
    const char* Plan;
  } kCas[] = {
      {"Bessel", "SB", "52°09'22.178'' 5°23'15.5''\n53.2° 6.6°\n",
       "155000.000 463000.000\n236004.569 579819.397\n"},
      {"Bessel", "SE", "52°09'22.178'' 5°23'15.5''\n53.2° 6.6°\n",
       "155000.000 463000.000\n236009.384 579821.199\n"},
      // Y0 is the Y of the sphere's equator: the origin lies n2 Phi0 (on the
      // bitangent sphere) or n2 PhiS0 (on the equatorial one) below it.
      {"Hayford", "GLB", "-21°07' 55°32'\n-20.9° 55.45°\n",
       "160000.000 -2301815.358\n151329.683 -2277828.502\n"},
      {"Hayford", "GLE", "-21°07' 55°32'\n-20.9° 55.45°\n",
       "160000.000 -2285354.490\n151329.757 -2261367.723\n"},
  };
  for (const auto& c : kCas) {
    SCOPED_TRACE(c.Grille);
    const TExecution Aller = Convertir(c.Geographique, c.Grille, c.Points);
    EXPECT_EQ(Aller.Sortie, c.Plan);
    EXPECT_EQ(Aller.Statut, 0);
    const TExecution Retour = Convertir(c.Grille, c.Geographique, Aller.Sortie);
    EXPECT_EQ(Retour.Statut, 0);
    const TExecution Encore = Convertir(c.Geographique, c.Grille, Retour.Sortie);
    EXPECT_EQ(Encore.Sortie, c.Plan);
  }
}

TEST_F(GeoconvConformalSpheres, RefusedDefinitionsSayWhy) {
  Dossier.Ecrire("refus.txt",
                 "Projection \"Gauss Laborde\"=\"GL\" \"court\" \"WGS84\" 1 6378137 0 500000 3°\n"
                 "Projection \"Stéréographique Bitangente\"=\"SB\" \"x\" \"Inconnu\" 1 0 0 0° 45°\n"
                 "Projection \"Stéréographique Equatoriale\"=\"SE\" \"x\" \"WGS84\" 1 0 0 0° 45\n"
                 "Projection \"Stéréographique polaire\"=\"SP\" \"x\" \"WGS84\" 1 0 0 0° 1\n"
                 "Projection \"Gauss Rosenmund\"=\"R\" \"x\" \"WGS84\" 0 0 1.5° 45° 0\n");
  const TExecution r = LancerSansDefinitions({"-d", "refus.txt", "WGS84", "WGS84"}, "45° 2°\n");
  EXPECT_EQ(r.Statut, 0);
  EXPECT_EQ(r.Sortie, "45.00000000° 2.00000000°\n");
  EXPECT_EQ(r.Erreurs,
            "refus.txt:1: Nombre incorrecte de paramètre lors de la lecture d'une projection\n"
            "refus.txt:2: Datum Inconnu inconnu dans la projection SB\n"
            "refus.txt:3: Erreur de conversion d'angle, unité inconnue\n"
            "refus.txt:4: Projection Projection \"Stéréographique polaire\" inconnue\n"
            "refus.txt:5: Nombre incorrecte de paramètre lors de la lecture d'une projection\n");
}

}  // namespace
