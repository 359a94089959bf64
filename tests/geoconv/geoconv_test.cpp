// geoconv run as a process: standard streams, exit status, files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "geoconv/options.h"
#include "tests/commun/dossier_temporaire.h"

namespace {

namespace fs = std::filesystem;

class Geoconv : public ::testing::Test {
protected:
  // A folder of its own, without the NTF grid: Lambert zones use the mean
  // translation.
  const TDossierTemporaire Dossier;

  std::string Chemin(const std::string& Nom) const { return Dossier.Chemin(Nom); }
  void Ecrire(const std::string& Nom, const std::string& Contenu) const { Dossier.Ecrire(Nom, Contenu); }
  std::string Lire(const std::string& Nom) const { return Dossier.Lire(Nom); }

  TExecution Lancer(const std::vector<std::string>& Arguments, const std::string& Entree = "",
                    const std::string& FichierErreurs = "") {
    return Executer(Dossier, GEOCONV_EXE, Arguments, Entree, FichierErreurs);
  }
};

TEST_F(Geoconv, ConvertsTheStandardInput) {
  const TExecution r = Lancer({"LT 93", "WGS84"},
                              "# Lambert-93\n"
                              "700000 6600000 origine\n"
                              "\n"
                              "700000 6600000");
  EXPECT_EQ(r.Statut, 0);
  EXPECT_EQ(r.Sortie,
            "# Lambert-93\n"
            "46.50000000° 3.00000000° origine\n"
            "\n"
            "46.50000000° 3.00000000°\n");
  EXPECT_EQ(r.Erreurs, "");
}

TEST_F(Geoconv, AFailedLineDoesNotStopTheNextOnes) {
  const TExecution r = Lancer({"LT 93", "WGS84"},
                              "700000 6600000\n"
                              "700000,5 6600000 a\n"
                              "700000\n"
                              "700000 6600000 b\n");
  EXPECT_EQ(r.Statut, 1);
  EXPECT_EQ(r.Sortie,
            "46.50000000° 3.00000000°\n"
            "* * a\n"
            "* *\n"
            "46.50000000° 3.00000000° b\n");
  EXPECT_EQ(r.Erreurs,
            "ligne 2: Easting de départ incorrecte, exemple 231500\n"
            "ligne 3: Northing de départ incorrecte, exemple 231500\n");
}

TEST_F(Geoconv, OutputZoneAndInputZone) {
  // Independent reference: 654838.8137 1798797.0213 in zone 20.
  const TExecution Aller = Lancer({"WGS84", "UTM"}, "16.265° -61.551° Basse-Terre\n");
  EXPECT_EQ(Aller.Statut, 0);
  EXPECT_EQ(Aller.Sortie, "654838.814 1798797.021 20 Basse-Terre\n");
  const TExecution Retour =
      Lancer({"--zone-in", "20", "UTM", "WGS84"}, "654838.8137 1798797.0213\n");
  EXPECT_EQ(Retour.Statut, 0);
  EXPECT_EQ(Retour.Sortie, "16.26500000° -61.55100000°\n");
  EXPECT_EQ(Retour.Erreurs, "");
}

TEST_F(Geoconv, ZoneOneOfAGeographicSourceCountsFromParis) {
  const TExecution r = Lancer({"--zone-in=1", "WGS84", "WGS84"}, "48.8° 0°\n");
  EXPECT_EQ(r.Statut, 0);
  EXPECT_EQ(r.Sortie, "48.80000000° 2.33722917°\n");
}

TEST_F(Geoconv, AngleFormats) {
  const struct {
    const char* Format;
    const char* Sortie;
  } Cas[] = {{"deg", "46.50000000° 3.00000000°\n"},
             {"dms", "46°30' 3°\n"},
             {"grades", "51.66666667g 3.33333333g\n"},
             {"dm", "46°30' 3°\n"}};
  for (const auto& c : Cas) {
    const TExecution r = Lancer({"--format", c.Format, "LT 93", "WGS84"}, "700000 6600000\n");
    EXPECT_EQ(r.Statut, 0) << c.Format;
    EXPECT_EQ(r.Sortie, c.Sortie);
  }
}

TEST_F(Geoconv, DefinitionsInUtf8AndRefusalsReported) {
  Ecrire("defs.txt",
         "\xEF\xBB\xBF# NTF sans grille\r\n"
         "Datum=\"NTF sans grille\" \"Nouvelle Triangulation Française\" \"Clarke80\" -168 -60 "
         "320 *\r\n"
         "\r\n"
         "Ellipsoide=\"WGS84\" \"Doublon\" 6378137 0.08\r\n"
         "Projection \"Lambert Conique Tangent\"=\"Lambert II étendu\" \"Lambert II étendu\" "
         "\"NTF sans grille\" 0.99987742 600000 2200000 2°20'14.025'' 52g\r\n"
         "Projection \"Lambert\"=\"X\" \"X\" \"WGS84\" 1\r\n");
  Ecrire("autres.txt", "Datum=\"Ω\" \"omega\" \"GRS 80\" 0 0 0\n");
  const TExecution r = Lancer({"-d", "defs.txt", "--definitions", "autres.txt",
                               "Lambert II étendu", "LT 2"},
                              "600000 2200000\n");
  EXPECT_EQ(r.Statut, 0);
  // The same datum and projection as "LT 2", 2000 km further north.
  EXPECT_EQ(r.Sortie, "600000.000 200000.000\n");
  EXPECT_EQ(r.Erreurs,
            "defs.txt:4: WGS84 est déjà utilisé\n"
            "defs.txt:6: Projection Projection \"Lambert\" inconnue\n"
            "autres.txt:1: texte qui n'est pas de l'UTF-8 valide ou caractère absent de "
            "Windows-1252\n");
  const TExecution Liste = Lancer({"-d", "defs.txt", "--list"});
  EXPECT_NE(Liste.Sortie.find("Projection\tLambert II étendu\tLambert II étendu\t"
                              "Lambert Conique Tangent\n"),
            std::string::npos)
      << Liste.Sortie;
}

TEST_F(Geoconv, AnUnreadableDefinitionsFile) {
  const TExecution r = Lancer({"-d", "absent.txt", "WGS84", "WGS84"}, "45° 2°\n");
  EXPECT_EQ(r.Statut, 2);
  EXPECT_EQ(r.Sortie, "");
  EXPECT_EQ(r.Erreurs, "geoconv: absent.txt: Erreur E/S 2\n");
}

TEST_F(Geoconv, UnknownSystemOrWrongCommand) {
  const struct {
    std::vector<std::string> Arguments;
    const char* Erreurs;
  } Cas[] = {
      {{"LT 5", "WGS84"},
       "geoconv: système source inconnu : LT 5 (geoconv --list donne les systèmes connus)\n"},
      {{"WGS84", "wgs84"},
       "geoconv: système destination inconnu : wgs84 (geoconv --list donne les systèmes "
       "connus)\n"},
      {{"WGS84"}, "geoconv: SOURCE et DESTINATION sont attendus\nEssayez « geoconv --help ».\n"},
      {{"--format", "rad", "WGS84", "WGS84"},
       "geoconv: format inconnu : rad (deg, dms, grades ou dm)\nEssayez « geoconv --help ».\n"},
  };
  for (const auto& c : Cas) {
    const TExecution r = Lancer(c.Arguments, "45° 2°\n");
    EXPECT_EQ(r.Statut, 2);
    EXPECT_EQ(r.Sortie, "");
    EXPECT_EQ(r.Erreurs, c.Erreurs);
  }
}

TEST_F(Geoconv, ListsTheRegisteredSystems) {
  const TExecution r = Lancer({"--list"});
  EXPECT_EQ(r.Statut, 0);
  EXPECT_EQ(r.Sortie,
            "Ellipsoide\tGRS 80\tGRS 80\n"
            "Ellipsoide\tClarke80\tClarke 1880\n"
            "Ellipsoide\tHayford 24\tInternational Hayford 1924\n"
            "Datum\tWGS84\tWorld Geodesic System\n"
            "Datum\tNTF\tNouvelle Triangulation Française\n"
            "Datum\tSte-Anne\tGuadeloupe (Ste-Anne)\n"
            "Projection\tLT 93\tLambert-93\tLambert Conique Sécant\n"
            "Projection\tLT 1\tLambert I\tLambert Conique Tangent\n"
            "Projection\tLT 2\tLambert II\tLambert Conique Tangent\n"
            "Projection\tLT 3\tLambert III\tLambert Conique Tangent\n"
            "Projection\tLT 4\tLambert IV\tLambert Conique Tangent\n"
            "Projection\tGuadeloupe SA\tUTM20 Guadeloupe (Ste-Anne)\tUTM Fuseau\n"
            "Projection\tUTM 22 N\tZone Utm 22 Nord\tUTM Fuseau\n"
            "Multiple\tUTM\tUniversal Transverse Mercator\tTransverse Mercator Multiple\n");
  EXPECT_EQ(r.Erreurs, "");
}

TEST_F(Geoconv, Help) {
  const TExecution r = Lancer({"--help"});
  EXPECT_EQ(r.Statut, 0);
  EXPECT_EQ(r.Sortie, TexteAide());
  EXPECT_EQ(r.Sortie.rfind("Usage : geoconv [options] SOURCE DESTINATION\n", 0), 0u);
}

// Lines that straddle the reading blocks, a line longer than a block, and a
// last line without its line feed.
TEST_F(Geoconv, LargeInputs) {
  std::string Entree, Attendu;
  for (int i = 0; i < 150000; ++i) {
    Entree += "45° 2° " + std::to_string(i) + "\n";
    Attendu += "45.00000000° 2.00000000° " + std::to_string(i) + "\n";
  }
  const std::string Long(3000000, 'x');
  Entree += "45° 2° " + Long + "\n45° 2°";
  Attendu += "45.00000000° 2.00000000° " + Long + "\n45.00000000° 2.00000000°\n";
  const TExecution r = Lancer({"WGS84", "WGS84"}, Entree);
  EXPECT_EQ(r.Statut, 0);
  EXPECT_TRUE(r.Sortie == Attendu);
  EXPECT_EQ(r.Erreurs, "");
}

// Every kind of line, spread over many blocks: converted lines with copied
// columns, comments, blank lines, Windows line ends, failing lines, a line
// longer than a block, and a last line without its line feed.
TEST_F(Geoconv, OutputIsTheSameWhateverTheNumberOfThreads) {
  std::string Entree = "\xEF\xBB\xBF# Lambert-93\n";
  for (int64_t i = 0; i < 120000; ++i) {
    const std::string x = std::to_string(100000 + (i * 7919) % 1100000);
    const std::string y = std::to_string(6100000 + (i * 104729) % 1000000);
    switch (i % 10) {
      case 3: Entree += "# repère " + std::to_string(i) + "\n"; break;
      case 5: Entree += "\n"; break;
      case 6: Entree += x + ",5 " + y + " faux " + std::to_string(i) + "\n"; break;
      case 8: Entree += "\t" + x + ".25\t" + y + ".75\tcolonne\t" + std::to_string(i) + "\r\n"; break;
      default: Entree += x + " " + y + " " + std::to_string(i) + "\n";
    }
    if (i == 60000) Entree += "700000 6600000 " + std::string(100000, 'x') + "\n";
  }
  Entree += "700000 6600000";
  const TExecution Seul = Lancer({"-j", "1", "LT 93", "WGS84"}, Entree);
  ASSERT_EQ(Seul.Statut, 1);
  ASSERT_EQ(Seul.Erreurs.rfind("ligne 8: Easting de départ incorrecte, exemple 231500\n", 0), 0u);
  EXPECT_NE(Seul.Erreurs.find("\nligne 119999: "), std::string::npos);
  EXPECT_EQ(Seul.Sortie.rfind("# Lambert-93\n41.", 0), 0u);
  EXPECT_TRUE(Seul.Sortie.ends_with("\n46.50000000° 3.00000000°\n"));
  for (const char* Fils : {"2", "8", "13"}) {
    const TExecution r = Lancer({"--threads", Fils, "LT 93", "WGS84"}, Entree);
    EXPECT_EQ(r.Statut, Seul.Statut) << Fils;
    EXPECT_TRUE(r.Sortie == Seul.Sortie) << Fils;
    EXPECT_TRUE(r.Erreurs == Seul.Erreurs) << Fils;
  }
  // As many threads as processors.
  const TExecution Defaut = Lancer({"LT 93", "WGS84"}, Entree);
  EXPECT_TRUE(Defaut.Sortie == Seul.Sortie);
  EXPECT_TRUE(Defaut.Erreurs == Seul.Erreurs);
}

// A message that cannot be written takes nothing from the output.
TEST_F(Geoconv, ConvertedLinesReachTheOutputWhenTheErrorStreamIsFull) {
  std::string Entree, Attendu;
  for (int i = 0; i < 50000; ++i) {
    Entree += i % 100 == 1 ? "x y\n" : "700000 6600000\n";
    Attendu += i % 100 == 1 ? "* *\n" : "46.50000000° 3.00000000°\n";
  }
  for (const char* Fils : {"1", "4"}) {
    const TExecution r = Lancer({"-j", Fils, "LT 93", "WGS84"}, Entree, "/dev/full");
    EXPECT_EQ(r.Statut, 1) << Fils;
    EXPECT_TRUE(r.Sortie == Attendu) << Fils;
  }
}

}  // namespace
