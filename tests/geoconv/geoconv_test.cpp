// geoconv run as a process: standard streams, exit status, files.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "geoconv/options.h"
#include "tests/geoconv/essai_geoconv.h"

namespace {

namespace fs = std::filesystem;

// Said once when a system on NTF is used without the grid.
constexpr const char* kSansGrilleNtf =
    "geoconv: grille gr3df97a.txt absente, les points NTF sont convertis avec la translation "
    "moyenne (quelques mètres d'écart)\n";

class Geoconv : public TEssaiGeoconv {
protected:
  std::string Chemin(const std::string& Nom) const { return Dossier.Chemin(Nom); }
  void Ecrire(const std::string& Nom, const std::string& Contenu) const { Dossier.Ecrire(Nom, Contenu); }
  std::string Lire(const std::string& Nom) const { return Dossier.Lire(Nom); }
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

// Plain numbers and the decimals asked for, on every way a point takes:
// straight on one datum (Lambert-93 and WGS84), through the geocentric
// pivot (NTF to WGS84), into an imposed zone, and out of a failed line.
TEST_F(Geoconv, PlainNumbersDecimalsAndSeparators) {
  const struct {
    std::vector<std::string> Arguments;
    const char* Entree;
    const char* Sortie;
  } Cas[] = {
      {{"--format", "nombre", "--separateur", ",", "LT 93", "WGS84"},
       "652469.0227 6862035.2594 Paris\n892390.2216 6247035.2568\tMarseille  13\t\n"
       "x y\tz\n# commentaire, copié\n\n700000 6600000  \r\n",
       "48.85660000,2.35220000,Paris\n43.29650000,5.36980000,Marseille  13\t\n"
       "*,*,z\n# commentaire, copié\n\n46.50000000,3.00000000\r\n"},
      {{"--decimales", "12", "LT 93", "WGS84"}, "700000 6600000\n",
       "46.500000000000° 3.000000000000°\n"},
      {{"--decimales=0", "--format", "grades", "LT 93", "WGS84"}, "700000 6600000\n", "52g 3g\n"},
      {{"--format=nombre", "--decimales", "3", "LT 93", "WGS84"}, "700000 6600000\n",
       "46.500 3.000\n"},
      // cs2cs: 48.85653073 2.35147701 on EPSG:4326 (NTF, mean translation).
      {{"--format", "nombre", "--decimales", "4", "EPSG:27572", "WGS84"},
       "601099.218 2428688.180\n", "48.8565 2.3515\n"},
      {{"--decimales", "1", "--separateur", ";", "WGS84", "UTM"}, "46.5 3 a\n",
       "500000.0;5149603.4;31;a\n"},
      // cs2cs: 960347.1186 5167118.9251.
      {{"--decimales", "5", "--zone-out", "30", "WGS84", "UTM"}, "46.5 3\n",
       "960347.11864 5167118.92512 30\n"},
      {{"--separateur", "\t", "LT 93", "WGS84"}, "700000 6600000 a b\n",
       "46.50000000°\t3.00000000°\ta b\n"},
  };
  for (const auto& c : Cas) {
    const TExecution r = Lancer(c.Arguments, c.Entree);
    EXPECT_EQ(r.Sortie, c.Sortie) << c.Arguments[1];
  }
}

// Eight decimals, or a blank as the separator, give the default output
// byte for byte on each way; plain numbers are the degrees without their
// sign.
TEST_F(Geoconv, TheDefaultNotationWrittenByHandIsTheDefault) {
  std::string Lambert, Geographique;
  for (int i = 0; i < 2000; ++i) {
    Lambert += std::to_string(100000 + i * 523.25) + " " + std::to_string(6100000 + i * 499.5) +
               " " + std::to_string(i) + "\n";
    Geographique += std::to_string(41 + i * 0.0049) + " " + std::to_string(-5 + i * 0.007) + "\n";
  }
  const struct {
    std::vector<std::string> Systemes;
    const std::string& Entree;
  } Cas[] = {{{"LT 93", "WGS84"}, Lambert},
             {{"LT 2", "WGS84"}, Lambert},
             {{"WGS84", "LT 2"}, Geographique},
             {{"--zone-out=31", "WGS84", "UTM"}, Geographique},
             {{"WGS84", "UTM"}, Geographique}};
  for (const auto& c : Cas) {
    const TExecution Defaut = Lancer(c.Systemes, c.Entree);
    ASSERT_EQ(Defaut.Statut, 0);
    for (const std::vector<std::string>& Options :
         {std::vector<std::string>{"--decimales", c.Systemes.back() == "WGS84" ? "8" : "3"},
          std::vector<std::string>{"--separateur", " "}}) {
      std::vector<std::string> Arguments = Options;
      Arguments.insert(Arguments.end(), c.Systemes.begin(), c.Systemes.end());
      EXPECT_TRUE(Lancer(Arguments, c.Entree).Sortie == Defaut.Sortie) << Arguments.back();
    }
    if (c.Systemes.back() != "WGS84") continue;
    std::vector<std::string> Nombre = {"--format", "nombre"};
    Nombre.insert(Nombre.end(), c.Systemes.begin(), c.Systemes.end());
    std::string SansSigne = Defaut.Sortie;
    for (size_t i; (i = SansSigne.find("°")) != std::string::npos;) SansSigne.erase(i, 2);
    EXPECT_TRUE(Lancer(Nombre, c.Entree).Sortie == SansSigne) << c.Systemes[0];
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
            "Windows-1252\n" + std::string(kSansGrilleNtf));
  const TExecution Liste = Lancer({"-d", "defs.txt", "--list"});
  EXPECT_NE(Liste.Sortie.find("Projection\tLambert II étendu\tLambert II étendu\t"
                              "Lambert Conique Tangent\n"),
            std::string::npos)
      << Liste.Sortie;
}

// Such a projection would give every point as 0 0: it is refused, and the
// message says which parameters the constants could not be computed from.
TEST_F(Geoconv, ADefinitionWhoseConstantsCannotBeComputedIsRefusedWithItsParameters) {
  Ecrire("cones.txt",
         "Projection \"Lambert Conique Sécant\"=\"S\" \"s\" \"WGS84\" 700000 6600000 3° "
         "46°30' 44° 44°\n"
         "Projection \"Lambert Conique Tangent\"=\"T\" \"t\" \"WGS84\" 0.99 600000 200000 2° "
         "0g\n");
  const TExecution r = Lancer({"-d", "cones.txt", "WGS84", "S"}, "46° 3°\n");
  EXPECT_EQ(r.Statut, 2);
  EXPECT_EQ(r.Sortie, "");
  EXPECT_EQ(r.Erreurs,
            "cones.txt:1: S : constantes incalculables avec Phi1 = 44°, Phi2 = 44° (Opération en "
            "virgule flottante incorrecte)\n"
            "cones.txt:2: T : constantes incalculables avec Phi0 = 0g (Division par zéro en "
            "virgule flottante)\n"
            "geoconv: système destination inconnu : S (geoconv --list donne les systèmes "
            "connus)\n");
}

TEST_F(Geoconv, AnUnreadableDefinitionsFile) {
  const TExecution r = Lancer({"-d", "absent.txt", "WGS84", "WGS84"}, "45° 2°\n");
  EXPECT_EQ(r.Statut, 2);
  EXPECT_EQ(r.Sortie, "");
  EXPECT_EQ(r.Erreurs,
            "geoconv: impossible d'ouvrir absent.txt : fichier introuvable (Erreur E/S 2)\n");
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
      {{"EPSG:4326", "EPSG:1"},
       "geoconv: système destination inconnu : EPSG:1 (geoconv --list donne les systèmes "
       "connus)\n"},
      {{"EPSG:2154x", "WGS84"},
       "geoconv: système source inconnu : EPSG:2154x (geoconv --list donne les systèmes "
       "connus)\n"},
      {{"WGS84"}, "geoconv: SOURCE et DESTINATION sont attendus\nEssayez « geoconv --help ».\n"},
      {{"--format", "rad", "WGS84", "WGS84"},
       "geoconv: format inconnu : rad (deg, dms, grades, dm ou nombre)\nEssayez « geoconv --help ».\n"},
      // UTM has no zone 0 and 60 zones a hemisphere; a plane point does not
      // tell its zone.
      {{"--zone-out", "0", "WGS84", "UTM"},
       "geoconv: --zone-out 0 : fuseau inconnu de UTM (de 1 à 60, négatif au sud)\n"},
      {{"--zone-out=-61", "WGS84", "UTM"},
       "geoconv: --zone-out -61 : fuseau inconnu de UTM (de 1 à 60, négatif au sud)\n"},
      {{"--zone-out", "2000000", "WGS84", "UTM"},
       "geoconv: --zone-out 2000000 : fuseau inconnu de UTM (de 1 à 60, négatif au sud)\n"},
      {{"UTM", "WGS84"}, "geoconv: --zone-in est attendu pour UTM (de 1 à 60, négatif au sud)\n"},
      {{"--zone-in", "61", "UTM", "UTM"},
       "geoconv: --zone-in 61 : fuseau inconnu de UTM (de 1 à 60, négatif au sud)\n"},
      {{"--zone-in", "2", "EPSG:4807", "WGS84"},
       "geoconv: --zone-in 2 : EPSG:4807 compte les longitudes depuis le méridien de Paris\n"},
      {{"--zone-out", "-1", "WGS84", "NTF Paris"},
       "geoconv: --zone-out -1 : NTF Paris compte les longitudes depuis le méridien de Paris\n"},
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
  // The export's systems with their codes, the catalogue's after them.
  for (const char* Ligne :
       {"Ellipsoide\tGRS 80\tGRS 80\n"
        "Ellipsoide\tClarke80\tClarke 1880\n"
        "Ellipsoide\tHayford 24\tInternational Hayford 1924\n"
        "Ellipsoide\tClarke66\tClarke 1866\n"
        "Datum\tWGS84\tWorld Geodesic System\t\tEPSG:4326\n"
        "Datum\tNTF\tNouvelle Triangulation Française\t\tEPSG:4275\n"
        "Datum\tSte-Anne\tGuadeloupe (Ste-Anne)\t\tEPSG:4622\n"
        "Datum\tRGF93\tRéseau géodésique français 1993\t\tEPSG:4171\n",
        "Projection\tLT 93\tLambert-93\tLambert Conique Sécant\tEPSG:2154\n"
        "Projection\tLT 1\tLambert I\tLambert Conique Tangent\tEPSG:27561\n"
        "Projection\tLT 2\tLambert II\tLambert Conique Tangent\tEPSG:27562\n"
        "Projection\tLT 3\tLambert III\tLambert Conique Tangent\tEPSG:27563\n"
        "Projection\tLT 4\tLambert IV\tLambert Conique Tangent\tEPSG:27564\n"
        "Projection\tGuadeloupe SA\tUTM20 Guadeloupe (Ste-Anne)\tUTM Fuseau\tEPSG:2970\n"
        "Projection\tUTM 22 N\tZone Utm 22 Nord\tUTM Fuseau\tEPSG:32622\n"
        "Projection\tCC42\tConique conforme zone 42\tLambert Conique Sécant\tEPSG:3942\n",
        "Projection\tLT 2 carto\tLambert II carto (étendu)\tLambert Conique Tangent\tEPSG:27572\n",
        "Projection\tRGNC91-93 UTM 59 S\tRGNC91-93 UTM zone 59 Sud\tUTM Fuseau\tEPSG:3171\n",
        "Projection\tWGS84 UTM 60 S\tWGS 84 UTM zone 60 Sud\tUTM Fuseau\tEPSG:32760\n"
        "Multiple\tUTM\tUniversal Transverse Mercator\tTransverse Mercator Multiple\n"})
    EXPECT_NE(r.Sortie.find(Ligne), std::string::npos) << Ligne;
  EXPECT_EQ(r.Sortie.rfind("Ellipsoide\tGRS 80\tGRS 80\n", 0), 0u);
  EXPECT_TRUE(r.Sortie.ends_with("Multiple\tUTM\tUniversal Transverse Mercator\t"
                                 "Transverse Mercator Multiple\n"
                                 "Grille\tNTF\taucune : translation moyenne (-168, -60, 320)\n"));
  EXPECT_EQ(r.Erreurs, "");
}

// Independent references (cs2cs): 652469.0227 6862035.2594 on EPSG:2154,
// 1652467.8689 8184256.8691 on EPSG:3949, 601099.2180 2428688.1802 on
// EPSG:27572 from EPSG:4275.
TEST_F(Geoconv, SystemsAreNamedByTheirEpsgCodesAsByTheirShortNames) {
  const TCasConversion Cas[] = {
      {"EPSG:4326", "EPSG:2154", "48.8566° 2.3522°\n", "652469.023 6862035.259\n"},
      {"EPSG:4171", "CC49", "48.8566° 2.3522°\n", "1652467.869 8184256.869\n"},
      {"EPSG:3949", "EPSG:4171", "1652467.869 8184256.869\n", "48.85660000° 2.35220000°\n"},
      {"EPSG:4275", "EPSG:27572", "48.8566° 2.3522°\n", "601099.218 2428688.180\n",
       kSansGrilleNtf},
      // Lambert II étendu is Lambert II 2000 km further north.
      {"EPSG:27572", "LT 2", "601099.218 2428688.180\n", "601099.218 428688.180\n",
       kSansGrilleNtf},
      // The prefix in any case; ETRS89, web Mercator, UTM zones on WGS84
      // (cs2cs: 700000.0000 6600000.0000, 261845.7062 6250564.3495,
      // 500000.0000 5149603.3615, 269102.7537 6235026.0744).
      {"epsg:4258", "Epsg:2154", "46.5 3\n", "700000.000 6600000.000\n"},
      {"EPSG:4326", "EPSG:3857", "48.8566 2.3522\n", "261845.706 6250564.350\n"},
      {"EPSG:4326", "EPSG:32631", "46.5 3\n", "500000.000 5149603.362\n"},
      {"EPSG:4326", "EPSG:32734", "-34 18.5\n", "269102.754 6235026.074\n"},
      // NTF (Paris) counts its longitudes from the Paris meridian, in
      // grads or in any angle text (cs2cs: 48.79993098 2.33650639, and
      // back 48.80000000 0.00000001).
      {"EPSG:4807", "EPSG:4326", "48.8 0\n", "48.79993098° 2.33650639°\n", kSansGrilleNtf},
      {"EPSG:4807", "WGS84", "54.22222222g 0g\n", "48.79993098° 2.33650639°\n", kSansGrilleNtf},
      {"WGS84", "NTF Paris", "48.79993098 2.33650639\n", "48.80000000° 0.00000001°\n",
       kSansGrilleNtf},
  };
  for (const auto& c : Cas) Verifier(c);
}

// A system counting from Paris over any registered datum, declared in a
// definitions file; the lines that cannot declare one are refused.
TEST_F(Geoconv, ParisMeridianSystemsOfADefinitionsFile) {
  Ecrire("paris.txt",
         "# EPSG:900914\n"
         "Datum Paris=\"Ste-Anne Paris\" \"Guadeloupe (Paris)\" \"Ste-Anne\"\n"
         "Datum Paris=\"A\" \"A\"\n"
         "Datum Paris=\"B\" \"B\" \"Inconnu\"\n"
         "Datum Paris=\"NTF Paris\" \"doublon\" \"NTF\"\n"
         "Datum Paris=\"LT 93\" \"doublon\" \"NTF\"\n");
  const TExecution r = Lancer({"-d", "paris.txt", "EPSG:900914", "--zone-out=1", "Ste-Anne"},
                              "16 -63.66\n");
  EXPECT_EQ(r.Statut, 0);
  EXPECT_EQ(r.Sortie, "16.00000000° -63.66000000°\n");
  EXPECT_EQ(r.Erreurs,
            "paris.txt:3: Datum Paris : trois champs sont attendus (nom court, nom, datum)\n"
            "paris.txt:4: Datum Paris : datum inconnu Inconnu\n"
            "paris.txt:5: NTF Paris est déjà utilisé\n"
            "paris.txt:6: LT 93 est déjà utilisé\n");
  const TExecution Liste = Lancer({"-d", "paris.txt", "--list"});
  EXPECT_NE(Liste.Sortie.find("Datum\tNTF Paris\tNTF (Paris)\tméridien de Paris\tEPSG:4807\n"
                              "Datum\tSte-Anne Paris\tGuadeloupe (Paris)\tméridien de Paris\t"
                              "EPSG:900914\n"),
            std::string::npos)
      << Liste.Sortie;
}

// A number without a unit is decimal degrees for a geographic source; the
// other forms keep their meaning, and the written degrees read back plain.
TEST_F(Geoconv, PlainNumbersAreDecimalDegreesForAGeographicSource) {
  const TExecution Aller = Lancer({"WGS84", "LT 93"},
                                  "48.8566 2.3522 Paris\n"
                                  "48.8566° 2.3522\n"
                                  "48°51'23.76'' 2.3522\n"
                                  "48,8566 2.3522\n"
                                  "48.8566 2.3522x\n"
                                  "48°30 2.3522\n"
                                  "4.8.5 2.3522\n"
                                  "0 3\n"
                                  "46.5 3.\n");
  EXPECT_EQ(Aller.Statut, 1);
  EXPECT_EQ(Aller.Sortie,
            "652469.023 6862035.259 Paris\n"
            "652469.023 6862035.259\n"
            "652469.023 6862035.259\n"
            "* *\n"
            "* *\n"
            "* *\n"
            "* *\n"
            "700000.000 901356.624\n"
            "700000.000 6600000.000\n");
  // Texts that end as numbers do but are none, a minute without its sign
  // among them, are refused as any malformed angle.
  EXPECT_EQ(Aller.Erreurs,
            "ligne 4: Latitude de départ incorrecte, exemple 2°24'17.036''\n"
            "ligne 5: Longitude de départ incorrecte, exemple 2°24'17.036''\n"
            "ligne 6: Latitude de départ incorrecte, exemple 2°24'17.036''\n"
            "ligne 7: Latitude de départ incorrecte, exemple 2°24'17.036''\n");
  const TExecution Retour = Lancer({"LT 93", "WGS84"}, "652469.023 6862035.259\n");
  EXPECT_EQ(Retour.Sortie, "48.85660000° 2.35220000°\n");
  const TExecution Encore = Lancer({"WGS84", "LT 93"}, "48.85660000 2.35220000\n");
  EXPECT_EQ(Encore.Sortie, "652469.023 6862035.259\n");
  // South and west are negative numbers (cs2cs: 344197.5754 7666050.7110).
  const TExecution Sud = Lancer({"WGS84", "RGR92 UTM 40 S"}, "-21.1 55.5\n");
  EXPECT_EQ(Sud.Sortie, "344197.575 7666050.711\n");
  EXPECT_EQ(Sud.Erreurs, "");
}

// cs2cs: 500000.0000 5149603.3615 in UTM zone 31, 960347.1186 5167118.9251
// in zone 30, 344197.5754 7666050.7110 in zone 40 south, 967726.1188
// 7660163.3037 in zone 39 south.
TEST_F(Geoconv, ZoneOutImposesTheDestinationZone) {
  const struct {
    std::vector<std::string> Arguments;
    const char* Entree;
    const char* Sortie;
  } Cas[] = {
      {{"WGS84", "UTM"}, "46.5 3 a\n", "500000.000 5149603.362 31 a\n"},
      {{"--zone-out", "30", "WGS84", "UTM"}, "46.5 3 a\n", "960347.119 5167118.925 30 a\n"},
      {{"WGS84", "UTM"}, "-21.1 55.5\n", "344197.576 7666050.711 -40\n"},
      {{"--zone-out=-39", "WGS84", "UTM"}, "-21.1 55.5\n", "967726.118 7660163.304 -39\n"},
      // A geographic destination: 1 writes longitudes from the Paris meridian.
      {{"--zone-out", "1", "WGS84", "WGS84"}, "48.8 3.337229166666667\n",
       "48.80000000° 1.00000000°\n"},
      {{"--zone-in", "1", "--zone-out", "1", "WGS84", "WGS84"}, "48.8 1\n",
       "48.80000000° 1.00000000°\n"},
      // The last zones of each hemisphere are zones.
      {{"--zone-out", "-60", "WGS84", "UTM"}, "0 177\n", "500000.000 10000000.000 -60\n"},
      {{"--zone-out", "60", "WGS84", "UTM"}, "0 177\n", "500000.000 0.000 60\n"},
      {{"--zone-in", "-60", "UTM", "WGS84"}, "500000 10000000\n", "0.00000000° 177.00000000°\n"},
      {{"--zone-in", "60", "UTM", "WGS84"}, "500000 0\n", "0.00000000° 177.00000000°\n"},
  };
  for (const auto& c : Cas) {
    const TExecution r = Lancer(c.Arguments, c.Entree);
    EXPECT_EQ(r.Statut, 0) << c.Arguments[0];
    EXPECT_EQ(r.Sortie, c.Sortie) << c.Arguments[0];
    EXPECT_EQ(r.Erreurs, "");
  }
}

// A zone of the system whose transverse Mercator cannot be made (a central
// meridian of a million degrees has too many seconds to be written) fails
// each line, whether imposed on the destination, on the source or chosen:
// no input line is left without its output line.
TEST_F(Geoconv, AZoneThatCannotBeMadeFailsEveryLine) {
  Ecrire("loin.txt",
         "Multiple \"Transverse Mercator Multiple\"=\"Loin\" \"Loin\" \"WGS84\" 0.9996 500000 0 "
         "10000000 1000000° 6°\n");
  const std::vector<std::string> Cas[] = {
      {"-d", "loin.txt", "--zone-out", "1", "WGS84", "Loin"},
      {"-d", "loin.txt", "--zone-in", "1", "Loin", "WGS84"},
      {"-d", "loin.txt", "WGS84", "Loin"},
  };
  for (const auto& Arguments : Cas) {
    const TExecution r = Lancer(Arguments, "46.5 3 a\n4 5\n");
    EXPECT_EQ(r.Statut, 1) << Arguments[2];
    EXPECT_EQ(r.Sortie, "* * a\n* *\n") << Arguments[2];
    EXPECT_EQ(r.Erreurs,
              "ligne 1: Erreur de vérification d'étendue\n"
              "ligne 2: Erreur de vérification d'étendue\n")
        << Arguments[2];
  }
}

// Codes in a definitions file: a new one names its system, one already
// given is refused while the definition stays; a catalogue system cannot be
// redefined.
TEST_F(Geoconv, DefinitionsFilesAddCodesButRedefineNothing) {
  Ecrire("zones.txt",
         "# EPSG:3949\n"
         "Projection \"UTM Fuseau\"=\"CC49\" \"autre\" \"RGF93\" 31 0\n"
         "# EPSG:2154, already Lambert-93\n"
         "Datum=\"Mon RGF\" \"Mon RGF\" \"GRS 80\" 0 0 0\n"
         "# EPSG:900913\n"
         "Projection \"UTM Fuseau\"=\"Ma zone\" \"Ma zone\" \"Mon RGF\" 31 0\n");
  const TExecution r = Lancer({"-d", "zones.txt", "EPSG:4171", "EPSG:900913"}, "46.5 3\n");
  EXPECT_EQ(r.Statut, 0);
  EXPECT_EQ(r.Sortie, "500000.000 5149603.362\n");
  EXPECT_EQ(r.Erreurs,
            "zones.txt:2: CC49 est déjà utilisé\n"
            "zones.txt:4: EPSG:2154 est déjà utilisé\n");
  const TExecution Liste = Lancer({"-d", "zones.txt", "--list"});
  EXPECT_NE(Liste.Sortie.find("Datum\tMon RGF\tMon RGF\n"), std::string::npos);
  EXPECT_NE(Liste.Sortie.find("Projection\tMa zone\tMa zone\tUTM Fuseau\tEPSG:900913\n"),
            std::string::npos);
}

// Installed, the catalogue is in the program's data folder; without it the
// program says so and knows the export's systems only.
TEST_F(Geoconv, CatalogueFoundInTheDataFolderOrMissingWithAWarning) {
  fs::create_directories(Dossier.Racine() / "bin");
  const fs::path Programme = Dossier.Racine() / "bin" / "geoconv";
  fs::copy_file(GEOCONV_EXE, Programme);
  const TExecution Seul = Executer(Dossier, Programme, {"EPSG:4326", "EPSG:2154"}, "46.5 3\n");
  EXPECT_EQ(Seul.Statut, 0);
  EXPECT_EQ(Seul.Sortie, "700000.000 6600000.000\n");
  const std::string Avertissement =
      "geoconv: catalogue des systèmes introuvable (catalogue.txt à côté du programme ou dans "
      "../share/geoconv/) : seuls les systèmes intégrés sont connus\n";
  EXPECT_EQ(Seul.Erreurs, Avertissement);
  const TExecution Inconnu = Executer(Dossier, Programme, {"EPSG:4171", "WGS84"}, "46.5 3\n");
  EXPECT_EQ(Inconnu.Statut, 2);
  EXPECT_EQ(Inconnu.Erreurs,
            Avertissement +
                "geoconv: système source inconnu : EPSG:4171 (geoconv --list donne les "
                "systèmes connus)\n");

  fs::create_directories(Dossier.Racine() / "share" / "geoconv");
  fs::copy_file(CATALOGUE_GEOCONV, Dossier.Racine() / "share" / "geoconv" / "catalogue.txt");
  const TExecution Installe = Executer(Dossier, Programme, {"EPSG:4171", "CC49"}, "46.5 3\n");
  EXPECT_EQ(Installe.Statut, 0);
  EXPECT_EQ(Installe.Erreurs, "");
}

// Files after the two systems, converted in turn onto the standard output,
// "-" for the standard input; each message names its file and line, a file
// that cannot be read is said and the others are still converted.
TEST_F(Geoconv, FilesAsArguments) {
  Ecrire("a.txt", "\xEF\xBB\xBF" "700000 6600000 a1\r\nx y a2\r\n");
  Ecrire("b.txt", "# b\n652469.0227 6862035.2594 Paris\n700000,5 6600000");
  fs::create_directories(Dossier.Racine() / "dossier");
  const std::string A = "46.50000000° 3.00000000° a1\r\n* * a2\r\n";
  const std::string B = "# b\n48.85660000° 2.35220000° Paris\n* *\n";
  const std::string Entree = "700000 6600000 e1\n";
  const std::string E = "46.50000000° 3.00000000° e1\n";
  const std::string ErreurA = "a.txt:2: Easting de départ incorrecte, exemple 231500\n";
  const std::string ErreurB = "b.txt:3: Easting de départ incorrecte, exemple 231500\n";
  const struct {
    std::vector<std::string> Fichiers;
    int Statut;
    std::string Sortie, Erreurs;
  } Cas[] = {
      {{"a.txt", "b.txt"}, 1, A + B, ErreurA + ErreurB},
      {{"b.txt", "-", "a.txt"}, 1, B + E + A, ErreurB + ErreurA},
      {{"-"}, 0, E, ""},
      {{"absent.txt", "a.txt", "dossier", "b.txt", "relevés.txt"},
       2,
       A + B,
       "geoconv: impossible d'ouvrir absent.txt : fichier introuvable (Erreur E/S 2)\n" +
           ErreurA + "geoconv: impossible de lire dossier : c'est un dossier (Erreur E/S 21)\n" +
           ErreurB +
           "geoconv: impossible d'ouvrir relevés.txt : fichier introuvable (Erreur E/S 2)\n"},
  };
  for (const auto& c : Cas) {
    for (const char* Fils : {"1", "3"}) {
      std::vector<std::string> Arguments = {"-j", Fils, "LT 93", "WGS84"};
      Arguments.insert(Arguments.end(), c.Fichiers.begin(), c.Fichiers.end());
      const TExecution r = Lancer(Arguments, Entree);
      EXPECT_EQ(r.Statut, c.Statut) << c.Fichiers[0] << ' ' << Fils;
      EXPECT_EQ(r.Sortie, c.Sortie) << c.Fichiers[0] << ' ' << Fils;
      EXPECT_EQ(r.Erreurs, c.Erreurs) << c.Fichiers[0] << ' ' << Fils;
    }
  }
}

// The NTF grid is looked for where users keep it: given on the command
// line, named by the environment, in the working directory, in the data
// folder of the installed program. The grid extract near Paris moves a
// point of Lambert II étendu by about 1.4 m from the mean translation.
TEST_F(Geoconv, TheGridIsFoundWhereUsersPutIt) {
  fs::create_directories(Dossier.Racine() / "bin");
  fs::create_directories(Dossier.Racine() / "share" / "geoconv");
  fs::create_directories(Dossier.Racine() / "ici");
  const fs::path Programme = Dossier.Racine() / "bin" / "geoconv";
  fs::copy_file(GEOCONV_EXE, Programme);
  fs::copy_file(CATALOGUE_GEOCONV, Dossier.Racine() / "share" / "geoconv" / "catalogue.txt");
  const std::string Donnees = (Dossier.Racine() / "share" / "geoconv" / "gr3df97a.txt").string();
  const auto Lister = [&](const std::vector<std::string>& Arguments) {
    std::vector<std::string> Tous = Arguments;
    Tous.push_back("--list");
    const TExecution r = Executer(Dossier, Programme, Tous, "");
    EXPECT_EQ(r.Statut, 0) << r.Erreurs;
    return r.Sortie.substr(r.Sortie.rfind("Grille\t"));
  };
  const auto Convertir = [&](const std::vector<std::string>& Arguments) {
    std::vector<std::string> Tous = Arguments;
    Tous.insert(Tous.end(), {"EPSG:27572", "WGS84"});
    return Executer(Dossier, Programme, Tous, "601099.218 2428688.180\n").Sortie;
  };
  const std::string SansGrille = "48.85653073° 2.35147701°\n";
  const std::string AvecGrille = "48.85653354° 2.35149564°\n";
  EXPECT_EQ(Lister({}), "Grille\tNTF\taucune : translation moyenne (-168, -60, 320)\n");
  EXPECT_EQ(Convertir({}), SansGrille);

  fs::copy_file(GRILLE_PARIS, Donnees);
  EXPECT_EQ(Lister({}), "Grille\tNTF\t" + Donnees + "\n");
  EXPECT_EQ(Convertir({}), AvecGrille);
  Dossier.Ecrire("gr3df97a.txt", "GR3D\n");
  EXPECT_EQ(Lister({}), "Grille\tNTF\tgr3df97a.txt illisible : pas de système NTF\n");
  fs::copy_file(GRILLE_PARIS, Dossier.Chemin("ici/paris.txt"));
  ASSERT_EQ(::setenv("GEOCONV_GRILLE", "ici/paris.txt", 1), 0);
  EXPECT_EQ(Lister({}), "Grille\tNTF\tici/paris.txt\n");
  EXPECT_EQ(Lister({"--grille", Donnees}), "Grille\tNTF\t" + Donnees + "\n");
  EXPECT_EQ(Convertir({"--grille=ici/paris.txt"}), AvecGrille);

  // A grid the user names and that cannot be used stops the command.
  const struct {
    std::vector<std::string> Arguments;
    const char* Variable;
    const char* Erreurs;
  } Echecs[] = {
      {{"--grille", "absente.txt"}, "ici/paris.txt",
       "geoconv: grille absente.txt (--grille) : fichier introuvable (Erreur E/S 2)\n"},
      {{}, "absente.txt",
       "geoconv: grille absente.txt (GEOCONV_GRILLE) : fichier introuvable (Erreur E/S 2)\n"},
      {{"--grille", "ici"}, "",
       "geoconv: grille ici (--grille) : c'est un dossier (Erreur E/S 21)\n"},
      {{"--grille", "gr3df97a.txt"}, "",
       "geoconv: grille gr3df97a.txt (--grille) : Erreur de vérification d'étendue\n"},
      // A name that would end the definition's field is not written into it.
      {{"--grille", "ici/paris.txt\" \"x"}, "",
       "geoconv: grille ici/paris.txt\" \"x (--grille) : nom de fichier contenant un guillemet ou "
       "un saut de ligne\n"},
      {{}, "ici/paris.txt\nx",
       "geoconv: grille ici/paris.txt\nx (GEOCONV_GRILLE) : nom de fichier contenant un guillemet "
       "ou un saut de ligne\n"},
  };
  for (const auto& e : Echecs) {
    ASSERT_EQ(::setenv("GEOCONV_GRILLE", e.Variable, 1), 0);
    std::vector<std::string> Arguments = e.Arguments;
    Arguments.insert(Arguments.end(), {"LT 93", "WGS84"});
    const TExecution r = Executer(Dossier, Programme, Arguments, "700000 6600000\n");
    EXPECT_EQ(r.Statut, 2) << e.Erreurs;
    EXPECT_EQ(r.Sortie, "");
    EXPECT_EQ(r.Erreurs, e.Erreurs);
  }
  ::unsetenv("GEOCONV_GRILLE");
}

// The help names every option the command line reads, and shows an
// example of each option that came with files and plain numbers.
TEST_F(Geoconv, HelpAndVersion) {
  const TExecution r = Lancer({"--help"});
  EXPECT_EQ(r.Statut, 0);
  EXPECT_EQ(r.Sortie, TexteAide());
  EXPECT_EQ(r.Sortie.rfind("Usage : geoconv [options] SOURCE DESTINATION [FICHIER...]\n", 0), 0u);
  for (const char* Option : {"-d, --definitions FICHIER", "--grille FICHIER", "--zone-in N",
                             "--zone-out N", "--format F", "--decimales N", "--separateur TEXTE",
                             "-j, --threads N", "--quadrillage S", "--limites D", "--list",
                             "--version", "-h, --help"})
    EXPECT_NE(r.Sortie.find("\n  " + std::string(Option) + " "), std::string::npos) << Option;
  for (const char* Exemple :
       {"points.txt - autres.txt", "--format nombre --separateur ,", "--decimales 10",
        "--grille ~/ign/gr3df97a.txt EPSG:27572", "--list | tail -1", "EPSG:4807",
        "geoconv --version"})
    EXPECT_NE(r.Sortie.find(Exemple), std::string::npos) << Exemple;
  const TExecution Version = Lancer({"--version"});
  EXPECT_EQ(Version.Statut, 0);
  EXPECT_EQ(Version.Sortie, TexteVersionGeoconv());
  EXPECT_TRUE(std::regex_match(Version.Sortie, std::regex("geoconv [0-9]+\\.[0-9]+\\.[0-9]+\n")))
      << Version.Sortie;
  EXPECT_EQ(Lancer({"--version", "A"}).Statut, 2);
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

// Each worker fills its registry from the same sources as the first
// thread: the catalogue and its codes, a definitions file, and the options
// that shape a line (plain decimal degrees, an imposed zone).
TEST_F(Geoconv, WorkersConvertWithTheCatalogueTheDefinitionsAndTheOptions) {
  Ecrire("zones.txt",
         "# EPSG:900913\n"
         "Projection \"UTM Fuseau\"=\"Ma zone\" \"Ma zone\" \"WGS84\" 31 0\n");
  const struct {
    std::vector<std::string> Arguments;
    const char* Point;
    const char* Attendu;
  } Cas[] = {
      {{"EPSG:4171", "CC49"}, "48.8566 2.3522\n", "1652467.869 8184256.869\n"},
      {{"--zone-out", "30", "EPSG:4326", "UTM"}, "46.5 3\n", "960347.119 5167118.925 30\n"},
      {{"-d", "zones.txt", "EPSG:4326", "EPSG:900913"}, "46.5 3\n", "500000.000 5149603.362\n"},
  };
  for (const auto& c : Cas) {
    std::string Entree = c.Point;
    for (int64_t i = 0; i < 40000; ++i)
      Entree += std::to_string(42 + (i * 7919) % 9000 / 1000.0) + " " +
                std::to_string(-4 + (i * 104729) % 12000 / 1000.0) + "\n";
    std::vector<std::string> Un = {"-j", "1"}, Quatre = {"-j", "4"};
    Un.insert(Un.end(), c.Arguments.begin(), c.Arguments.end());
    Quatre.insert(Quatre.end(), c.Arguments.begin(), c.Arguments.end());
    const TExecution Seul = Lancer(Un, Entree);
    const TExecution Plusieurs = Lancer(Quatre, Entree);
    EXPECT_EQ(Seul.Statut, 0) << c.Arguments.back();
    EXPECT_EQ(Seul.Sortie.substr(0, Seul.Sortie.find('\n') + 1), c.Attendu);
    EXPECT_EQ(Seul.Erreurs, "");
    EXPECT_EQ(Plusieurs.Statut, 0) << c.Arguments.back();
    EXPECT_TRUE(Plusieurs.Sortie == Seul.Sortie) << c.Arguments.back();
    EXPECT_EQ(Plusieurs.Erreurs, "");
  }
}

// With both streams on one file, as a terminal or 2>&1 has them, a block's
// messages come before its lines, on one thread as on several.
TEST_F(Geoconv, MessagesComeBeforeTheirBlocksLinesOnOneFile) {
  for (const char* Fils : {"1", "4"}) {
    const TExecution r = Executer(Dossier, GEOCONV_EXE, {"-j", Fils, "LT 93", "WGS84"},
                                  "700000 6600000\nx y\n700000 6600000\n", "", 1);
    EXPECT_EQ(r.Statut, 1) << Fils;
    EXPECT_EQ(r.Sortie,
              "ligne 2: Easting de départ incorrecte, exemple 231500\n"
              "46.50000000° 3.00000000°\n"
              "* *\n"
              "46.50000000° 3.00000000°\n")
        << Fils;
  }
}

// An output that cannot be written is said with its reason, the drawing's
// and the list's as the conversion's.
TEST_F(Geoconv, AnOutputThatCannotBeWrittenIsSaid) {
  const std::string Geoconv = GEOCONV_EXE;
  for (const char* Commande :
       {" \"LT 93\" WGS84", " --list", " --quadrillage 100000 UTM 1 1 1 2 0 2 0 1"}) {
    const TExecution r =
        Executer(Dossier, "/bin/sh", {"-c", "'" + Geoconv + "'" + Commande + " > /dev/full"},
                 "700000 6600000\n");
    EXPECT_EQ(r.Statut, 1) << Commande;
    EXPECT_EQ(r.Erreurs,
              "geoconv: impossible d'écrire sur la sortie standard : plus de place sur le "
              "périphérique (Erreur E/S 28)\n")
        << Commande;
  }
}

// A message that cannot be written takes nothing from the output.
TEST_F(Geoconv, ConvertedLinesReachTheOutputWhenTheErrorStreamIsFull) {
  std::string Entree, Attendu;
  for (int i = 0; i < 50000; ++i) {
    Entree += i % 100 == 1 ? "x y\n" : "700000 6600000\n";
    Attendu += i % 100 == 1 ? "* *\n" : "46.50000000° 3.00000000°\n";
  }
  for (const char* Fils : {"1", "4"}) {
    const TExecution r = Executer(Dossier, GEOCONV_EXE, {"-j", Fils, "LT 93", "WGS84"}, Entree, "/dev/full");
    EXPECT_EQ(r.Statut, 1) << Fils;
    EXPECT_TRUE(r.Sortie == Attendu) << Fils;
  }
  // A pipe that nobody reads any more: writing to it must not end the run.
  int Tube[2];
  ASSERT_EQ(::pipe(Tube), 0);
  ::close(Tube[0]);
  const TExecution r = Executer(Dossier, GEOCONV_EXE, {"LT 93", "WGS84"}, Entree, "", Tube[1]);
  ::close(Tube[1]);
  EXPECT_EQ(r.Statut, 1);
  EXPECT_TRUE(r.Sortie == Attendu);
}

// The NTF grid read from the working folder: without it the NTF systems
// convert with the mean translation, said once; a grid file that cannot be
// read (a named pipe, a device, a line too long) is named with the reason,
// once, instead of each system it leaves out. Independent reference: cs2cs
// with its NTF grid gives 652417.282 6862028.294, and without any grid
// (the mean translation) 652415.913 6862027.993.
TEST_F(Geoconv, TheNtfGridMissingOrUnreadableIsSaid) {
  const std::string Illisible =
      "geoconv: grille gr3df97a.txt illisible, les systèmes NTF ne sont pas connus : ";
  const std::string Tube = Illisible + "ce n'est pas un fichier ordinaire (Erreur E/S 22)\n";
  const std::string Longue = Illisible + "ligne 2 de plus de 65536 octets\n";
  const std::string Inconnu =
      "geoconv: système source inconnu : EPSG:27572 (geoconv --list donne les systèmes connus)\n";
  const struct {
    const char* Grille;  // what gr3df97a.txt is: "" none, or a file, a pipe, a device
    std::vector<std::string> Arguments;
    int Statut;
    const char* Sortie;
    std::string Erreurs;
  } Cas[] = {
      {"", {"EPSG:27572", "EPSG:2154"}, 0, "652415.913 6862027.993\n", kSansGrilleNtf},
      {"", {"NTF", "LT 2"}, 0, "600000.000 200000.000\n", kSansGrilleNtf},
      {"", {"EPSG:4326", "EPSG:2154"}, 0, "652469.023 6862035.259\n", ""},
      {"grille", {"EPSG:27572", "EPSG:2154"}, 0, "652417.282 6862028.293\n", ""},
      {"tube", {"EPSG:27572", "EPSG:2154"}, 2, "", Tube + Inconnu},
      {"tube", {"EPSG:4326", "EPSG:2154"}, 0, "652469.023 6862035.259\n", Tube},
      {"zero", {"EPSG:27572", "EPSG:2154"}, 2, "", Tube + Inconnu},
      {"longue", {"EPSG:27572", "EPSG:2154"}, 2, "", Longue + Inconnu},
  };
  for (const auto& c : Cas) {
    SCOPED_TRACE(std::string(c.Grille) + " " + c.Arguments[0]);
    const fs::path Grille = Dossier.Racine() / "gr3df97a.txt";
    fs::remove(Grille);
    const std::string Genre = c.Grille;
    if (Genre == "grille") fs::copy_file(GRILLE_PARIS, Grille);
    if (Genre == "tube") {
      ASSERT_EQ(::mkfifo(Grille.c_str(), 0644), 0);
    }
    if (Genre == "zero") fs::create_symlink("/dev/zero", Grille);
    if (Genre == "longue") Ecrire("gr3df97a.txt", "IGN\n" + std::string(70000, '1') + "\n");
    const std::string Point = c.Arguments[0] == "NTF" ? "46.8° 2.33722917°\n"
                              : c.Arguments[0] == "EPSG:4326" ? "48.8566 2.3522\n"
                                                              : "601099.218 2428688.180\n";
    const TExecution r = LancerSansDefinitions(c.Arguments, Point);
    EXPECT_EQ(r.Statut, c.Statut);
    EXPECT_EQ(r.Sortie, c.Sortie);
    EXPECT_EQ(r.Erreurs, c.Erreurs);
  }
}

}  // namespace
