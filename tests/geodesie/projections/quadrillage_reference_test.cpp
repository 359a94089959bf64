// The UTM grid checked against an independent transverse Mercator: each
// point of the grids drawn over two areas, projected back into its zone by
// PROJ's cs2cs (tests/data/quadrillage_proj.txt, made by
// tests/reference/quadrillage.py), lies on its line within a millimetre,
// except the end where the line is cut at its zone's edge, which lies on
// that edge's longitude.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "geodesie/outils.h"
#include "geodesie/projections/mercator_multi.h"
#include "geodesie/relevement.h"
#include "runtime/conversions.h"
#include "tests/geodesie/systemes.h"

namespace {

struct TPointReference {
  int32_t Fuseau;
  char Ligne;
  std::string Libelle;
  double Longitude, Latitude;   // degrees
  double E, N;                  // metres, by cs2cs
};

// Per area, its features in order, each its points.
std::map<std::string, std::vector<std::vector<TPointReference>>> LireReferences() {
  std::ifstream Fichier(std::string(DONNEES_TESTS) + "/quadrillage_proj.txt");
  EXPECT_TRUE(Fichier.good());
  std::map<std::string, std::vector<std::vector<TPointReference>>> Aires;
  std::string Ligne;
  while (std::getline(Fichier, Ligne)) {
    if (Ligne.empty() || Ligne[0] == '#') continue;
    std::vector<std::string> c;
    std::stringstream Flux(Ligne);
    for (std::string Champ; std::getline(Flux, Champ, ';');) c.push_back(Champ);
    EXPECT_EQ(c.size(), 11u) << Ligne;
    if (c.size() != 11) continue;
    auto& Lignes = Aires[c[0]];
    const auto i = static_cast<size_t>(TexteVersEntier(c[2]));
    if (Lignes.size() <= i) Lignes.resize(i + 1);
    Lignes[i].push_back({TexteVersEntier(c[4]), c[5][0], c[6], TexteVersReel(c[7]),
                         TexteVersReel(c[8]), TexteVersReel(c[9]), TexteVersReel(c[10])});
  }
  return Aires;
}

struct TAire {
  const char* Nom;
  double Pas;
  const char* Coins[8];
};

const TAire kAires[] = {
    {"France", 100000,
     {"51.1\xB0", "-5.2\xB0", "51.1\xB0", "9.6\xB0", "41.3\xB0", "9.6\xB0", "41.3\xB0", "-5.2\xB0"}},
    {"Equateur", 20000,
     {"0.6\xB0", "5.5\xB0", "0.6\xB0", "6.5\xB0", "-0.5\xB0", "6.5\xB0", "-0.5\xB0", "5.5\xB0"}},
};

}  // namespace

TEST(QuadrillageReference, EveryPointLiesOnItsLineOrOnItsZonesEdge) {
  const auto References = LireReferences();
  for (const TAire& Aire : kAires) {
    SCOPED_TRACE(Aire.Nom);
    double c[8];
    for (int i = 0; i < 8; ++i) c[i] = TexteVersAngle(Aire.Coins[i]);
    auto P = UtmWgs84();
    const auto Fuseaux = P->FuseauxQuadrillage(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7]);
    std::vector<TGrilleFuseau> Grilles(Fuseaux.size());
    P->Quadrillage(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], Grilles, Aire.Pas);
    // A zone part's band: the zone's edges, the area's own limits at the
    // outer ends.
    double PhiMin, PhiMax, LambdaMin, LambdaMax;
    EmpriseQuadrilatere(*P->Datum, c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], PhiMin, PhiMax,
                        LambdaMin, LambdaMax);
    const auto SurUnBord = [&](double Lambda) {
      const double Zones = (AngleEnDegres(Lambda) + 180) / 6;
      return std::fabs(Lambda - LambdaMin) < 1e-12 || std::fabs(Lambda - LambdaMax) < 1e-12 ||
             std::fabs(Zones - std::round(Zones)) < 1e-10;
    };

    const auto Trouvees = References.find(Aire.Nom);
    ASSERT_NE(Trouvees, References.end());
    const auto& Attendues = Trouvees->second;
    size_t Feature = 0, Coupees = 0;
    for (size_t g = 0; g < Grilles.size(); ++g)
      for (const char Sorte : {'X', 'Y'})
        for (const TPolySegment& l : Sorte == 'X' ? Grilles[g].Verticales : Grilles[g].Horizontales) {
          if (l.NbPoints() == 0) continue;
          ASSERT_LT(Feature, Attendues.size());
          const auto& Points = Attendues[Feature++];
          ASSERT_EQ(Points.size(), l.NbPoints());
          const double Valeur = std::stod(l.Libelle) * 1000;
          size_t SurLeBord = 0;
          for (size_t j = 0; j < l.NbPoints(); ++j) {
            const TPointReference& r = Points[j];
            EXPECT_EQ(r.Fuseau, Fuseaux[g]);
            EXPECT_EQ(r.Ligne, Sorte);
            EXPECT_EQ(r.Libelle, l.Libelle);
            // The points the reference was computed for, to 1e-11 degree
            // (about a micrometre: cs2cs's eastings and northings move by
            // less than a thousandth of the tolerance below). The drawing's
            // geocentric inverse has since started closer to its fixed
            // point, moving the points by a few 1e-12 degree; geoconv now
            // writes GeoJSON with 7 decimals, too few to write them anew.
            EXPECT_NEAR(r.Longitude, AngleEnDegres(l.Longitudes[j]), 1e-11);
            EXPECT_NEAR(r.Latitude, AngleEnDegres(l.Latitudes[j]), 1e-11);
            if (std::fabs((Sorte == 'X' ? r.E : r.N) - Valeur) <= 1e-3) continue;
            EXPECT_TRUE(SurUnBord(l.Longitudes[j]))
                << Fuseaux[g] << " " << Sorte << " " << l.Libelle << " point " << j << ": "
                << r.E << " " << r.N;
            ++SurLeBord;
          }
          // A vertical line is cut at one end, a horizontal one at both.
          EXPECT_LE(SurLeBord, Sorte == 'X' ? 1u : 2u) << l.Libelle;
          Coupees += SurLeBord;
        }
    EXPECT_EQ(Feature, Attendues.size());
    EXPECT_GT(Coupees, 10u);
  }
}
