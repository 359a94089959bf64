// geoconv --quadrillage and --limites run as a process: the GeoJSON lines
// against the library's own drawing of the same area, and the commands it
// refuses. tests/geoconv/verifier_geojson.py parses the same outputs with a
// JSON parser and checks them as GeoJSON.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "geodesie/outils.h"
#include "geodesie/projections/mercator_multi.h"
#include "runtime/texte.h"
#include "tests/geoconv/essai_geoconv.h"
#include "tests/geodesie/systemes.h"

namespace {

// Two zones across the equator: zones 31 and 32, north and south.
const std::vector<std::string> kCoins = {"0.6°", "5.5°", "0.6°", "6.5°", "-0.5°", "6.5°", "-0.5°", "5.5°"};

struct TLigneJson {
  std::string Proprietes;
  std::string Type;                          // LineString or MultiLineString
  std::vector<std::vector<double>> Parties;  // longitude, latitude, longitude, ...
  std::vector<double> Valeurs;               // the parts' values one after the other
};

// The features of geoconv's output, one a line as it writes them. Every
// number is checked as it is written: at most seven decimals, no trailing
// zero, no bare point, no negative zero.
std::vector<TLigneJson> Lignes(const std::string& Sortie) {
  static const std::regex kFeature(
      R"re(^\{"type":"Feature","properties":\{(.*)\},"geometry":\{"type":"(LineString|MultiLineString)","coordinates":\[(.*)\]\}\},?$)re");
  static const std::regex kNombre(R"(-?(0|[1-9][0-9]*)(\.[0-9]{0,6}[1-9])?)");
  std::vector<TLigneJson> Resultat;
  size_t Debut = 0;
  for (size_t Fin; (Fin = Sortie.find('\n', Debut)) != std::string::npos; Debut = Fin + 1) {
    const std::string Ligne = Sortie.substr(Debut, Fin - Debut);
    std::smatch m;
    if (!std::regex_match(Ligne, m, kFeature)) continue;
    TLigneJson l{m[1], m[2], {}, {}};
    const std::string Coordonnees = m[3];
    const bool Multiple = l.Type == "MultiLineString";
    // Depth of the brackets inside the coordinates: a part opens at depth
    // 1 in a MultiLineString; a LineString is one part.
    int Profondeur = 0;
    if (!Multiple) l.Parties.emplace_back();
    for (const char* p = Coordonnees.c_str(); *p;) {
      if (*p == '[') {
        if (Multiple && Profondeur == 0) l.Parties.emplace_back();
        ++Profondeur;
        ++p;
        continue;
      }
      if (*p == ']') {
        --Profondeur;
        ++p;
        continue;
      }
      if (*p == ',') {
        ++p;
        continue;
      }
      const char* Fin = p;
      while (*Fin && *Fin != ',' && *Fin != ']') ++Fin;
      EXPECT_TRUE(std::regex_match(std::string(p, Fin), kNombre)) << std::string(p, Fin);
      double v;
      const auto r = std::from_chars(p, Fin, v);
      EXPECT_EQ(r.ec, std::errc()) << p;
      if (r.ec != std::errc() || l.Parties.empty()) break;
      l.Parties.back().push_back(v);
      l.Valeurs.push_back(v);
      p = r.ptr;
    }
    Resultat.push_back(l);
  }
  return Resultat;
}

class DessinGeoconv : public TEssaiGeoconv {
protected:
  DessinGeoconv() : Utm(UtmWgs84()) {
    for (size_t i = 0; i < 8; ++i) Coins[i] = TexteVersAngle(EnCp1252(kCoins[i]));
  }

  // The library's drawing as geoconv writes it: [longitude, latitude] in
  // degrees, each line its properties.
  void Comparer(const std::vector<TLigneJson>& Json, const std::vector<const TPolySegment*>& Attendues,
                const std::vector<std::string>& Proprietes) {
    ASSERT_EQ(Json.size(), Attendues.size());
    for (size_t i = 0; i < Json.size(); ++i) {
      EXPECT_EQ(Json[i].Proprietes, Proprietes[i]) << i;
      const TPolySegment& l = *Attendues[i];
      ASSERT_EQ(Json[i].Valeurs.size(), 2 * l.NbPoints()) << i;
      // Each number is the library's value rounded to seven decimals.
      EXPECT_EQ(Json[i].Type, "LineString");
      for (size_t j = 0; j < l.NbPoints(); ++j) {
        EXPECT_NEAR(Json[i].Valeurs[2 * j], AngleEnDegres(l.Longitudes[j]), 0.5e-7 + 1e-12);
        EXPECT_NEAR(Json[i].Valeurs[2 * j + 1], AngleEnDegres(l.Latitudes[j]), 0.5e-7 + 1e-12);
      }
    }
  }

  std::unique_ptr<TMultipleMercator> Utm;
  double Coins[8];
};

}  // namespace

TEST_F(DessinGeoconv, TheGridIsTheLibrarysLineForLine) {
  std::vector<std::string> Arguments = {"--quadrillage", "20000", "UTM"};
  Arguments.insert(Arguments.end(), kCoins.begin(), kCoins.end());
  const TExecution r = Lancer(Arguments);
  EXPECT_EQ(r.Statut, 0);
  EXPECT_EQ(r.Erreurs, "");
  EXPECT_EQ(r.Sortie.rfind("{\"type\":\"FeatureCollection\",\"features\":[\n", 0), 0u);
  EXPECT_TRUE(r.Sortie.ends_with("}}\n]}\n"));

  const double* c = Coins;
  std::vector<TGrilleFuseau> Grilles(static_cast<size_t>(Utm->NbQuadrillage(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7])));
  ASSERT_EQ(Grilles.size(), 4u);
  Utm->Quadrillage(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], Grilles, 20000);
  const int Fuseaux[] = {31, 32, -31, -32};
  std::vector<const TPolySegment*> Attendues;
  std::vector<std::string> Proprietes;
  for (size_t g = 0; g < 4; ++g)
    for (const char* Sorte : {"X", "Y"})
      for (const TPolySegment& l : Sorte[0] == 'X' ? Grilles[g].Verticales : Grilles[g].Horizontales) {
        if (l.NbPoints() == 0) continue;
        Attendues.push_back(&l);
        Proprietes.push_back("\"fuseau\":" + std::to_string(Fuseaux[g]) + ",\"ligne\":\"" + Sorte +
                             "\",\"libelle\":\"" + l.Libelle + "\"");
      }
  Comparer(Lignes(r.Sortie), Attendues, Proprietes);
}

TEST_F(DessinGeoconv, TheLimitsAreTheLibrarysInItsOrder) {
  std::vector<std::string> Arguments = {"--limites=5000", "UTM"};
  Arguments.insert(Arguments.end(), kCoins.begin(), kCoins.end());
  const TExecution r = Lancer(Arguments);
  EXPECT_EQ(r.Statut, 0);
  EXPECT_EQ(r.Erreurs, "");
  const double* c = Coins;
  std::vector<TPolySegment> Limites(4);
  Utm->Limite(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], Limites, 5000);
  Comparer(Lignes(r.Sortie), {&Limites[0], &Limites[1], &Limites[2], &Limites[3]},
           {"\"limite\":\"meridien\"", "\"limite\":\"meridien\"", "\"limite\":\"equateur\"",
            "\"limite\":\"equateur\""});
}

TEST_F(DessinGeoconv, NothingDrawnGivesAnEmptyCollection) {
  // Inside one zone there is no limit; zones of no width draw nothing.
  Dossier.Ecrire("plat.txt",
                 "Multiple \"Transverse Mercator Multiple\"=\"Plat\" \"Sans largeur\" \"WGS84\" "
                 "0.9996 500000 0 10000000 -177° 0°\n");
  const std::vector<std::vector<std::string>> Commandes = {
      {"--limites", "1000", "UTM", "46°", "2.5°", "46°", "3.5°", "45°", "3.5°", "45°", "2.5°"},
      {"-d", "plat.txt", "--quadrillage", "1000", "Plat", "46°", "2.5°", "46°", "3.5°", "45°",
       "3.5°", "45°", "2.5°"},
  };
  for (const auto& Arguments : Commandes) {
    const TExecution r = Lancer(Arguments);
    EXPECT_EQ(r.Statut, 0);
    EXPECT_EQ(r.Sortie, "{\"type\":\"FeatureCollection\",\"features\":[]}\n");
    EXPECT_EQ(r.Erreurs, "");
  }
}

TEST_F(DessinGeoconv, ABadSystemSpacingOrCornerIsRefused) {
  const std::vector<std::string> Bons = {"46°", "2.5°", "46°", "3.5°", "45°", "3.5°", "45°", "2.5°"};
  const auto Avec = [&](std::vector<std::string> Debut, size_t Indice = 8, const std::string& Coin = "") {
    std::vector<std::string> Coins = Bons;
    if (Indice < 8) Coins[Indice] = Coin;
    Debut.insert(Debut.end(), Coins.begin(), Coins.end());
    return Debut;
  };
  const struct {
    std::vector<std::string> Arguments;
    std::string Erreurs;
  } Cas[] = {
      {Avec({"--quadrillage", "1000", "LT 93"}),
       "geoconv: pas un système à plusieurs fuseaux : LT 93 (geoconv --list donne les systèmes connus)\n"},
      {Avec({"--limites", "1000", "UTX"}),
       "geoconv: pas un système à plusieurs fuseaux : UTX (geoconv --list donne les systèmes connus)\n"},
      {Avec({"--quadrillage", "1000", "UTM"}, 0, "46x"),
       "geoconv: latitude de coin incorrecte : 46x (un angle est attendu, par exemple 45.5, "
       "45.5° ou 2°20'14.025'')\n"},
      {Avec({"--quadrillage", "1000", "UTM"}, 6, "91"),
       "geoconv: latitude de coin incorrecte : 91 (un angle est attendu, par exemple 45.5, "
       "45.5° ou 2°20'14.025'')\n"},
      {Avec({"--limites", "1000", "UTM"}, 3, "3,5°"),
       "geoconv: longitude de coin incorrecte : 3,5° (un angle est attendu, par exemple 45.5, "
       "45.5° ou 2°20'14.025'')\n"},
      {Avec({"--limites", "1000", "EPSG:2154"}),
       "geoconv: pas un système à plusieurs fuseaux : EPSG:2154 (geoconv --list donne les "
       "systèmes connus)\n"},
      {Avec({"--quadrillage", "mille", "UTM"}),
       "geoconv: espacement incorrect : mille (un nombre de mètres positif est attendu)\n"},
      {Avec({"--limites", "-5", "UTM"}),
       "geoconv: espacement incorrect : -5 (un nombre de mètres positif est attendu)\n"},
      // Wider than a zone, once rounded: 700000 m gives a 500 km grid.
      {Avec({"--quadrillage", "50000000", "UTM"}),
       "geoconv: espacement trop grand : une grille de 50000000 m est plus large qu'un fuseau "
       "de UTM (667917 m sur l'équateur)\n"},
      {Avec({"--quadrillage", "800000", "UTM"}),
       "geoconv: espacement trop grand : une grille de 1000000 m est plus large qu'un fuseau "
       "de UTM (667917 m sur l'équateur)\n"},
      {Avec({"--quadrillage", "0.5", "UTM"}),
       "geoconv: espacement trop petit pour cette zone : le dessin aurait plus de 20000000 points\n"},
      {{"--quadrillage", "1000", "UTM", "46°", "2.5°"},
       "geoconv: SYSTEME et les quatre coins LAT LON sont attendus\nEssayez « geoconv --help ».\n"},
      {Avec({"--limites", "1000", "UTM", "x"}),
       "geoconv: argument en trop : 2.5°\nEssayez « geoconv --help ».\n"},
  };
  for (const auto& c : Cas) {
    const TExecution r = Lancer(c.Arguments);
    EXPECT_EQ(r.Statut, 2) << c.Erreurs;
    EXPECT_EQ(r.Sortie, "");
    EXPECT_EQ(r.Erreurs, c.Erreurs);
  }
}

// The corners are read as a geographic input line is: a number without a
// unit is decimal degrees. The system may be named by an EPSG code.
TEST_F(DessinGeoconv, PlainDegreeCornersAndASystemNamedByItsCode) {
  std::vector<std::string> Arguments = {"--quadrillage", "20000", "UTM"};
  Arguments.insert(Arguments.end(), kCoins.begin(), kCoins.end());
  const TExecution AvecUnite = Lancer(Arguments);
  ASSERT_EQ(AvecUnite.Statut, 0);
  Dossier.Ecrire("utm.txt",
                 "# EPSG:990001\n"
                 "Multiple \"Transverse Mercator Multiple\"=\"Mon UTM\" \"Mon UTM\" \"WGS84\" "
                 "0.9996 500000 0 10000000 -177° 6°\n");
  const TExecution Plats = Lancer({"-d", "utm.txt", "--quadrillage", "20000", "EPSG:990001", "0.6",
                                   "5.5", "0.6", "6.5", "-0.5", "6.5", "-0.5", "5.5"});
  EXPECT_EQ(Plats.Statut, 0);
  EXPECT_EQ(Plats.Erreurs, "");
  EXPECT_TRUE(Plats.Sortie == AvecUnite.Sortie);
}

// Zones numbered westward (a negative width) are drawn; their counts once
// came out negative and the program aborted.
TEST_F(DessinGeoconv, ZonesNumberedWestwardAreDrawn) {
  Dossier.Ecrire("ouest.txt",
                 "Multiple \"Transverse Mercator Multiple\"=\"MW\" \"west\" \"WGS84\" "
                 "0.9996 500000 0 10000000 177° -6°\n");
  const struct {
    std::vector<std::string> Arguments;
    std::vector<std::string> Proprietes;
  } Cas[] = {
      {{"--limites", "20000", "MW", "46", "5.1", "46", "5.9", "45", "5.9", "45", "5.1"},
       {"\"limite\":\"meridien\""}},
      {{"--limites", "20000", "MW", "0.6", "5.5", "0.6", "6.5", "-0.5", "6.5", "-0.5", "5.5"},
       {"\"limite\":\"meridien\"", "\"limite\":\"meridien\"", "\"limite\":\"equateur\"",
        "\"limite\":\"equateur\""}},
  };
  for (const auto& c : Cas) {
    std::vector<std::string> Arguments = {"-d", "ouest.txt"};
    Arguments.insert(Arguments.end(), c.Arguments.begin(), c.Arguments.end());
    const TExecution r = Lancer(Arguments);
    EXPECT_EQ(r.Statut, 0);
    EXPECT_EQ(r.Erreurs, "");
    std::vector<std::string> Proprietes;
    for (const TLigneJson& l : Lignes(r.Sortie)) Proprietes.push_back(l.Proprietes);
    EXPECT_EQ(Proprietes, c.Proprietes);
  }
  // Over three zones, each zone's grid, in increasing zone number.
  const TExecution r = Lancer({"-d", "ouest.txt", "--quadrillage", "100000", "MW", "46", "4.5",
                               "46", "13.5", "44.5", "13.5", "44.5", "4.5"});
  EXPECT_EQ(r.Statut, 0);
  EXPECT_EQ(r.Erreurs, "");
  std::vector<std::string> Fuseaux;
  static const std::regex kFuseau("^\"fuseau\":([0-9-]+),.*");
  for (const TLigneJson& l : Lignes(r.Sortie)) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(l.Proprietes, m, kFuseau)) << l.Proprietes;
    if (Fuseaux.empty() || Fuseaux.back() != m[1]) Fuseaux.push_back(m[1]);
  }
  EXPECT_EQ(Fuseaux, (std::vector<std::string>{"28", "29", "30"}));
}

// A drawing the library could not finish is refused whole: the line it
// was making when the error stopped it had points never set, at (0, 0).
TEST_F(DessinGeoconv, ADrawingStoppedByAnErrorIsNotWritten) {
  // Zones of 170 degrees: a 10000 km grid is narrower than a zone, but its
  // third line lies where the zone's inverse overflows.
  Dossier.Ecrire("larges.txt",
                 "Multiple \"Transverse Mercator Multiple\"=\"M170\" \"larges\" \"WGS84\" "
                 "0.9996 500000 0 10000000 -95° 170°\n");
  const TExecution r = Lancer({"-d", "larges.txt", "--quadrillage", "10000000", "M170", "10",
                               "-100", "10", "100", "-10", "100", "-10", "-100"});
  EXPECT_EQ(r.Statut, 2);
  EXPECT_EQ(r.Sortie, "");
  EXPECT_EQ(r.Erreurs,
            "geoconv: le dessin s'est arrêté sur une erreur : Débordement en virgule flottante\n");
  // A grid at half a zone's width over France is drawn.
  const TExecution Large = Lancer({"--quadrillage", "700000", "UTM", "51.1", "-5.2", "51.1",
                                   "9.6", "41.3", "9.6", "41.3", "-5.2"});
  EXPECT_EQ(Large.Statut, 0);
  EXPECT_EQ(Large.Erreurs, "");
  EXPECT_GT(Lignes(Large.Sortie).size(), 10u);
}

// Over an area across 180°, no part of a line jumps across the map: a line
// that crosses the antimeridian is cut there into a MultiLineString, and a
// point on it takes the side of its neighbours.
TEST_F(DessinGeoconv, LinesAreCutAtTheAntimeridian) {
  Dossier.Ecrire("m180.txt",
                 "Multiple \"Transverse Mercator Multiple\"=\"M180\" \"antimeridien\" \"WGS84\" "
                 "0.9996 500000 0 10000000 180° 6°\n");
  const std::vector<std::string> Sud = {"-15", "175", "-15", "-175", "-20", "-175", "-20", "175"};
  const std::vector<std::string> Equateur = {"1", "175", "1", "-175", "-1", "-175", "-1", "175"};
  const struct {
    std::vector<std::string> Commande;
    const std::vector<std::string>& Coins;
    bool Coupees;   // lines cross the antimeridian, inside zone 1 of M180
  } Cas[] = {
      // UTM's zones end on the antimeridian: lines end there on their side.
      {{"--quadrillage", "100000", "UTM"}, Sud, false},
      {{"--limites", "100000", "UTM"}, Equateur, false},
      {{"--quadrillage", "100000", "M180"}, Sud, true},
      {{"--limites", "100000", "M180"}, Equateur, true},
  };
  for (const auto& c : Cas) {
    std::vector<std::string> Arguments = {"-d", "m180.txt"};
    Arguments.insert(Arguments.end(), c.Commande.begin(), c.Commande.end());
    Arguments.insert(Arguments.end(), c.Coins.begin(), c.Coins.end());
    SCOPED_TRACE(c.Commande[0] + " " + c.Commande[2]);
    const TExecution r = Lancer(Arguments);
    EXPECT_EQ(r.Statut, 0);
    EXPECT_EQ(r.Erreurs, "");
    int Multiples = 0, SurLAntimeridien = 0;
    const auto Json = Lignes(r.Sortie);
    ASSERT_GT(Json.size(), 3u);
    for (const TLigneJson& l : Json) {
      Multiples += l.Type == "MultiLineString";
      for (size_t k = 0; k < l.Parties.size(); ++k) {
        const std::vector<double>& p = l.Parties[k];
        ASSERT_GE(p.size(), 4u) << l.Proprietes;
        for (size_t j = 0; j < p.size(); j += 2) {
          EXPECT_LE(std::fabs(p[j]), 180) << l.Proprietes;
          SurLAntimeridien += std::fabs(p[j]) == 180;
          if (j > 0) {
            EXPECT_LE(std::fabs(p[j] - p[j - 2]), 180) << l.Proprietes << " " << j;
          }
        }
        // Each cut ends a part on the antimeridian and starts the next
        // one there, on the other side, at the same latitude.
        if (k + 1 < l.Parties.size()) {
          const std::vector<double>& q = l.Parties[k + 1];
          EXPECT_EQ(std::fabs(p[p.size() - 2]), 180) << l.Proprietes;
          EXPECT_EQ(q[0], -p[p.size() - 2]) << l.Proprietes;
          EXPECT_EQ(q[1], p.back()) << l.Proprietes;
        }
      }
    }
    EXPECT_EQ(Multiples > 0, c.Coupees);
    EXPECT_GT(SurLAntimeridien, 0);
  }
}
