// The marks pass run end to end: nodes, their site links, the relations'
// members, and the errors that stop it.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "tests/balisor/dossier_test.h"
#include "tests/reference/references.h"

// Marks are written with designated initializers naming only the fields
// they fill; the others are meant to stay empty.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

// System texts of the published lists (UTF-8).
const std::string kLambert93 = "Syst\xC3\xA8me RGF93 - Projection LAMBERT - 93";
const std::string kNtf = "Syst\xC3\xA8me NTF - Projection LAMBERT ";
const std::string kUtm = "Projection : UTM NORD FUSEAU ";
const std::string kSainteAnne = "Syst\xC3\xA8me : GUADELOUPE - STE ANNE Projection : UTM NORD FUSEAU 20";

// One mark: the fields of its "repere.csv" line that the export reads, and
// its sheet page.
struct TRepere {
  std::string Site;
  std::string Designation = "A";
  std::string Description;
  std::string Complement;
  std::string Longitude;
  std::string Latitude;
  std::string Systeme1;
  std::string Est1;
  std::string Nord1;
  std::string Altitude;
  std::string Systeme2;
  std::string Est2;
  std::string Nord2;
  std::string Page;
};

std::string LigneRepere(int Numero, const TRepere& r) {
  const std::vector<std::string> Champs = {
      std::to_string(Numero), r.Site, r.Designation, r.Description, "Rivet", r.Complement, "", "", "",
      r.Longitude, r.Latitude, "", "", r.Systeme1, "", "", r.Est1, r.Nord1, r.Altitude, "", r.Systeme2, "",
      r.Est2, r.Nord2, "2010-06-15"};
  std::string Ligne;
  for (size_t i = 0; i < Champs.size(); ++i) Ligne += (i > 0 ? "$" : "") + Champs[i];
  return Ligne + "\n";
}

std::string PageMetropole(const TRepere& r) {
  return "fiche_point.asp?num_site=" + r.Site + "&num_repere=" + r.Designation;
}

const std::string kSource =
    "    <tag k='source' v='\xC2\xA9IGN 2010 dans le cadre de la cartographie r\xC3\xA9glementaire' />\r\n";
const std::string kBase = "https://geodesie.ign.fr/";
const std::string kNote =
    "    <tag k='note' v='Ne pas d\xC3\xA9placer ce point, cf. - Do not move this node, see - "
    "https://wiki.openstreetmap.org/wiki/WikiProject_France/Rep\xC3\xA8res_G\xC3\xA9od\xC3\xA9siques"
    "#Permanence_des_rep.C3.A8res' />\r\n";

class Reperes : public DossierTemporaire {
protected:
  void SetUp() override {
    DossierTemporaire::SetUp();
    Ecrire("corrections.txt", "");
  }
  // Sites by number, in this order; every field the export reads.
  void Sites(const std::vector<std::string>& Lignes) {
    std::string Contenu;
    for (const std::string& Ligne : Lignes) Contenu += Ligne + "\n";
    Ecrire("fiche.csv", Contenu);
  }
  // The marks, with their sheets line for line; a mark without a page gets
  // its metropolitan sheet.
  void Marques(const std::vector<TRepere>& Liste) {
    std::string Reperes, Fiches;
    int Numero = 0;
    for (const TRepere& r : Liste) {
      Reperes += LigneRepere(++Numero, r);
      Fiches += std::to_string(Numero) + "$" + r.Site + "$" + r.Designation + "$1$" +
                (r.Page.empty() ? PageMetropole(r) : r.Page) + "\n";
    }
    Ecrire("repere.csv", Reperes);
    Ecrire("fiche-repere.csv", Fiches);
  }
  void Grille() { fs::copy_file(GRILLE_PARIS, Dossier.Racine() / "gr3df97a.txt"); }

  // The run succeeds: status 0, "Terminé", a well-formed file; returns it.
  std::string Reussir(const std::string& Avertissement = kAvertissementGrille) {
    const TExecution Execution = Executer();
    EXPECT_EQ(Execution.Statut, 0);
    EXPECT_EQ(Execution.Sortie, kTermine);
    EXPECT_EQ(Execution.Erreurs, Avertissement);
    EXPECT_TRUE(XmlBienForme("reperes_ign.osm"));
    return Lire("reperes_ign.osm");
  }
};

// The text between Avant and the next Apres, for every Avant in the file
// (std::regex recurses once per character and runs out of stack on a big file).
std::vector<std::string> Valeurs(const std::string& Osm, const std::string& Avant, char Apres) {
  std::vector<std::string> Resultat;
  for (size_t p = Osm.find(Avant); p != std::string::npos; p = Osm.find(Avant, p)) {
    p += Avant.size();
    Resultat.push_back(Osm.substr(p, Osm.find(Apres, p) - p));
  }
  return Resultat;
}

// lat and lon of every node, in order.
std::vector<std::pair<double, double>> Positions(const std::string& Osm) {
  const auto Latitudes = Valeurs(Osm, "' lat='", '\'');
  const auto Longitudes = Valeurs(Osm, "' lon='", '\'');
  std::vector<std::pair<double, double>> Resultat;
  for (size_t i = 0; i < Latitudes.size() && i < Longitudes.size(); ++i)
    Resultat.emplace_back(std::stod(Latitudes[i]), std::stod(Longitudes[i]));
  return Resultat;
}

// The X and Y of every site link, in order.
std::vector<std::pair<std::string, std::string>> Liens(const std::string& Osm) {
  const auto X = Valeurs(Osm, "&amp;X=", '&');
  const auto Y = Valeurs(Osm, "&amp;Y=", '\'');
  std::vector<std::pair<std::string, std::string>> Resultat;
  for (size_t i = 0; i < X.size() && i < Y.size(); ++i) Resultat.emplace_back(X[i], Y[i]);
  return Resultat;
}

std::string Tronque(double Metres) { return std::to_string(static_cast<long long>(std::trunc(Metres))); }

// Every reference point of the systems of the lists, one site and one mark
// each, comes out where the independent computation puts it. Its site link
// holds its Lambert-93 coordinates (mainland) or those of its UTM zone
// (overseas) in whole metres.
TEST_F(Reperes, CoordinatesAgreeWithIndependentValues) {
  // System texts of the first and of the second pair.
  std::map<std::string, std::pair<std::string, std::string>> Textes = {
      {"LT 93", {kLambert93, ""}}, {"Guadeloupe SA", {"", kSainteAnne}}};
  for (char z : std::string("1234")) Textes["LT " + std::string(1, z)] = {"", kNtf + z};
  std::vector<std::string> LignesSites;
  std::vector<TRepere> Liste;
  std::vector<const TReference*> Attendus;
  for (const TReference& Ref : References()) {
    const bool Utm = Ref.Systeme == "UTM";
    if (!Utm && !Textes.count(Ref.Systeme)) continue;
    const auto [Premier, Second] = Utm ? std::make_pair(kUtm + std::to_string(Ref.Zone), std::string())
                                       : Textes[Ref.Systeme];
    TRepere r{.Site = std::to_string(1000000 + Liste.size())};
    if (!Premier.empty()) {
      r.Systeme1 = Premier;
      r.Est1 = Ref.TextePremiere;
      r.Nord1 = Ref.TexteSeconde;
    } else {
      r.Systeme2 = Second;
      r.Est2 = Ref.TextePremiere;
      r.Nord2 = Ref.TexteSeconde;
    }
    if (Ref.Longitude84 < -20) r.Page = "fiche_point_OM.asp?num_site=" + r.Site;
    LignesSites.push_back("1$" + r.Site + "$Site$x$$");
    Liste.push_back(r);
    Attendus.push_back(&Ref);
  }
  ASSERT_GE(Attendus.size(), 50u);
  Sites(LignesSites);
  Marques(Liste);
  const std::string Osm = Reussir();
  const auto Resultats = Positions(Osm);
  const auto XY = Liens(Osm);
  ASSERT_EQ(Resultats.size(), Attendus.size());
  ASSERT_EQ(XY.size(), Attendus.size());
  for (size_t i = 0; i < Attendus.size(); ++i) {
    const TReference& Ref = *Attendus[i];
    EXPECT_NEAR(Resultats[i].first, Ref.LatitudeRetour, 1e-8) << Ref.Systeme << " " << Ref.TextePremiere;
    EXPECT_NEAR(Resultats[i].second, Ref.LongitudeRetour, 1e-8) << Ref.Systeme << " " << Ref.TextePremiere;
    // The zone the multiple-zone system picks from the longitude is the
    // one the point was given in.
    if (Ref.Systeme == "LT 93" || Ref.Systeme == "UTM") {
      EXPECT_EQ(XY[i].first, Tronque(Ref.Premiere)) << Ref.Systeme << " " << Ref.TextePremiere;
      EXPECT_EQ(XY[i].second, Tronque(Ref.Seconde)) << Ref.Systeme << " " << Ref.TextePremiere;
    }
  }
}

// Overseas sites link to the overseas page, in zone 22 for the two sites
// of French Guiana that ask for it, in the zone of the longitude otherwise.
TEST_F(Reperes, OverseasSiteLinks) {
  Sites({"1$9711201$Pointe$x$site RBF$", "2$97353A$Montagne$x$$", "3$9731101$Saut$x$$", "4$97302B$Fleuve$x$$",
         "5$9750201$Cap$x$$"});
  const auto OM = [](TRepere r) {
    r.Page = "fiche_point_OM.asp?num_site=" + r.Site;
    return r;
  };
  Marques({
      OM({.Site = "9711201", .Systeme2 = kSainteAnne, .Est2 = "655261.5006", .Nord2 = "1799100.3952"}),
      OM({.Site = "9711201", .Designation = "B", .Systeme1 = kUtm + "20", .Est1 = "654838.8137",
          .Nord1 = "1798797.0213"}),
      OM({.Site = "97353A", .Systeme1 = kUtm + "22", .Est1 = "352980.2046", .Nord1 = "545868.9224"}),
      // At 54°W, on the edge of zone 21: the link stays in zone 22.
      OM({.Site = "97353A", .Designation = "B", .Longitude = "54\xC2\xB0O", .Latitude = "2.2\xC2\xB0N"}),
      OM({.Site = "9731101", .Longitude = "52.6503\xC2\xB0O", .Latitude = "5.1598\xC2\xB0N"}),
      OM({.Site = "97302B", .Longitude = "54.1\xC2\xB0O", .Latitude = "5.4\xC2\xB0N"}),
      OM({.Site = "9750201", .Systeme1 = kUtm + "21", .Est1 = "562869.8033", .Nord1 = "5181168.3164"}),
  });
  const std::string Osm = Reussir();
  const std::vector<std::pair<double, double>> Attendus = {
      {16.2649999843, -61.5510000250}, {16.2650000003, -61.5510000001}, {4.9371999996, -52.3260000004},
      {2.2, -54.0}, {5.1598, -52.6503}, {5.4, -54.1}, {46.7811000003, -56.1763999996}};
  const auto Resultats = Positions(Osm);
  ASSERT_EQ(Resultats.size(), Attendus.size());
  for (size_t i = 0; i < Attendus.size(); ++i) {
    EXPECT_NEAR(Resultats[i].first, Attendus[i].first, 1e-8) << i;
    EXPECT_NEAR(Resultats[i].second, Attendus[i].second, 1e-8) << i;
  }
  const std::string Lien = "    <tag k='url' v='" + kBase + "fiche_geodesie_OM.asp?num_site=";
  for (const std::string& Ligne : {Lien + "9711201&amp;X=654838&amp;Y=1798797' />\r\n",
                                   Lien + "97353A&amp;X=166266&amp;Y=243502' />\r\n",
                                   Lien + "9731101&amp;X=317077&amp;Y=570565' />\r\n",
                                   Lien + "97302B&amp;X=821410&amp;Y=597645' />\r\n",
                                   Lien + "9750201&amp;X=562869&amp;Y=5181168' />\r\n"})
    EXPECT_NE(Osm.find(Ligne), std::string::npos) << Ligne;
  EXPECT_NE(Osm.find("    <tag k='url' v='" + kBase +
                     "fiche_point_OM.asp?num_site=9711201' />\r\n"),
            std::string::npos);
}

// Geographic marks: hemisphere letters, degree signs in UTF-8 or in
// Windows-1252, decimal commas.
TEST_F(Reperes, GeographicPairs) {
  Sites({"1$01$A$x$$", "1$02$B$x$$", "1$03$C$x$$", "1$04$D$x$$"});
  Marques({{.Site = "01", .Longitude = "2\xC2\xB0" "21'07.92''E", .Latitude = "48\xC2\xB0" "51'23.76''N"},
           {.Site = "02", .Longitude = "2,3522\xB0" "E", .Latitude = "48,8566\xB0N"},
           {.Site = "03", .Longitude = "61\xC2\xB0" "33'03.6''O", .Latitude = "16\xC2\xB0" "15'54''N",
            .Page = "fiche_point.asp?x"},
           {.Site = "04", .Longitude = "55\xC2\xB0" "30' E", .Latitude = "21\xC2\xB0" "06'S"}});
  const auto Resultats = Positions(Reussir());
  const std::vector<std::pair<double, double>> Attendus = {
      {48.8566, 2.3522}, {48.8566, 2.3522}, {16.265, -61.551}, {-21.1, 55.5}};
  ASSERT_EQ(Resultats.size(), Attendus.size());
  for (size_t i = 0; i < Attendus.size(); ++i) {
    EXPECT_NEAR(Resultats[i].first, Attendus[i].first, 1e-9) << i;
    EXPECT_NEAR(Resultats[i].second, Attendus[i].second, 1e-9) << i;
  }
}

// With the agency's grid the NTF marks near Paris move by decimetres from
// the mean translation, those outside the grid's extract do not move at all,
// and nothing is said on the console.
TEST_F(Reperes, TheGridRefinesNtfNearParis) {
  Sites({"1$01$A$x$$"});
  Marques({{.Site = "01", .Systeme2 = kNtf + "1", .Est2 = "601151.6215", .Nord2 = "128460.4072"},
           {.Site = "01", .Systeme2 = kNtf + "2", .Est2 = "601152.2993", .Nord2 = "428695.8969"},
           {.Site = "01", .Systeme2 = kNtf + "3", .Est2 = "527959.8599", .Nord2 = "145365.1862"},
           {.Site = "01", .Systeme2 = kNtf + "4", .Est2 = "582429.1239", .Nord2 = "269276.0543"}});
  const auto SansGrille = Positions(Reussir());
  Grille();
  const auto AvecGrille = Positions(Reussir(""));
  ASSERT_EQ(SansGrille.size(), 4u);
  ASSERT_EQ(AvecGrille.size(), 4u);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_NEAR(SansGrille[i].first, 48.8566, 1e-8) << i;
    EXPECT_NEAR(SansGrille[i].second, 2.3522, 1e-8) << i;
    const double Nord = (AvecGrille[i].first - SansGrille[i].first) * 111200;
    const double Est = (AvecGrille[i].second - SansGrille[i].second) * 73200;
    const double Ecart = std::hypot(Nord, Est);
    EXPECT_GT(Ecart, 0.05) << i;
    EXPECT_LT(Ecart, 2.0) << i;
  }
  // The same point in two zones goes through the same grid cell.
  EXPECT_NEAR(AvecGrille[0].first, AvecGrille[1].first, 1e-8);
  EXPECT_NEAR(AvecGrille[0].second, AvecGrille[1].second, 1e-8);
  for (size_t i = 2; i < 4; ++i) EXPECT_EQ(AvecGrille[i], SansGrille[i]) << i;
}

TEST_F(Reperes, NodesAndRelationsByteForByte) {
  Sites({"1$0000001$Mairie$PARIS$site NTF d'ordre 12$a$b$c$Sur le mur$", "2$0000002$Vide$x$site RBF$",
         "3$7155101$Mont$x$$"});
  Marques({
      {.Site = "0000001", .Description = "Rep\xC3\xA8re", .Complement = "sur le mur",
       .Longitude = "2\xC2\xB0" "21'07.92''E", .Latitude = "48\xC2\xB0" "51'23.76''N", .Altitude = "35,12"},
      // No pair at all: no node, no member, but its sheet line is used up.
      {.Site = "0000001", .Designation = "B", .Altitude = "12"},
      // The geographic pair wins over the projected one.
      {.Site = "0000001", .Designation = "C'<&", .Complement = "seul", .Longitude = "4\xC2\xB0" "29'09.96''O",
       .Latitude = "48\xC2\xB0" "23'25.44''N", .Systeme1 = kLambert93, .Est1 = "1", .Nord1 = "2",
       .Altitude = "1 2,5"},
      {.Site = "0000001", .Designation = "D", .Systeme1 = kLambert93, .Est1 = "652469.0227",
       .Nord1 = "6862035.2594"},
      // This site's first projected pair is never used.
      {.Site = "7155101", .Systeme1 = kLambert93, .Est1 = "0", .Nord1 = "0", .Systeme2 = kNtf + "2",
       .Est2 = "794390.2834", .Nord2 = "87943.3903"},
  });
  const std::string Url = "    <tag k='url' v='" + kBase + "fiche_point.asp?num_site=";
  EXPECT_EQ(Reussir(),
            kEntete +
                "  <node id='-1' lat='48.85660000' lon='2.35220000'>\r\n"
                "    <tag k='man_made' v='survey_point' />\r\n"
                "    <tag k='ref' v='0000001 - A' />\r\n"
                "    <tag k='description' v='Rep\xC3\xA8re sur le mur' />\r\n"
                "    <tag k='ele' v='35.12' />\r\n" +
                kSource + Url + "0000001&amp;num_repere=A' />\r\n" + kNote +
                "  </node>\r\n"
                "  <node id='-2' lat='48.39040000' lon='-4.48610000'>\r\n"
                "    <tag k='man_made' v='survey_point' />\r\n"
                "    <tag k='ref' v='0000001 - C&apos;&lt;&amp;' />\r\n"
                "    <tag k='description' v=' seul' />\r\n"
                "    <tag k='ele' v='1 2.5' />\r\n" +
                kSource + Url + "0000001&amp;num_repere=C&apos;&lt;&amp;' />\r\n" + kNote +
                "  </node>\r\n"
                "  <node id='-3' lat='48.85660000' lon='2.35220000'>\r\n"
                "    <tag k='man_made' v='survey_point' />\r\n"
                "    <tag k='ref' v='0000001 - D' />\r\n" +
                kSource + Url + "0000001&amp;num_repere=D' />\r\n" + kNote +
                "  </node>\r\n"
                "  <node id='-4' lat='45.76400000' lon='4.83570000'>\r\n"
                "    <tag k='man_made' v='survey_point' />\r\n"
                "    <tag k='ref' v='7155101 - A' />\r\n" +
                kSource + Url + "7155101&amp;num_repere=A' />\r\n" + kNote +
                "  </node>\r\n"
                "  <relation id='-1000000'>\r\n"
                "    <member type='node' ref='-1' />\r\n"
                "    <member type='node' ref='-2' />\r\n"
                "    <member type='node' ref='-3' />\r\n"
                "    <tag k='ref' v='0000001' />\r\n"
                "    <tag k='name' v='Mairie' />\r\n"
                "    <tag k='note' v='Sur le mur' />\r\n"
                "    <tag k='network' v='NTF-1' />\r\n"
                "    <tag k='type' v='site' />\r\n"
                "    <tag k='site' v='geodesic' />\r\n"
                "    <tag k='url' v='" + kBase +
                "fiche_geodesie.asp?num_site=0000001&amp;X=652469&amp;Y=6862035' />\r\n" +
                kSource +
                "  </relation>\r\n"
                "  <relation id='-1000002'>\r\n"
                "    <member type='node' ref='-4' />\r\n"
                "    <tag k='ref' v='7155101' />\r\n"
                "    <tag k='name' v='Mont' />\r\n"
                "    <tag k='type' v='site' />\r\n"
                "    <tag k='site' v='geodesic' />\r\n"
                "    <tag k='url' v='" + kBase +
                "fiche_geodesie.asp?num_site=7155101&amp;X=842666&amp;Y=6519924' />\r\n" +
                kSource + "  </relation>\r\n</osm>\r\n");
}

// Most sheet addresses need no correction and are escaped straight into the
// output; those where an entry occurs are corrected, and the page is told
// from the cleaned address (a control byte in it is dropped).
TEST_F(Reperes, SheetAddressesAreCorrectedWhereAnEntryOccurs) {
  Ecrire("corrections.txt", "#_pt.asp:_point.asp\n#chateau:ch\xC3\xA2teau\n");
  Sites({"1$01$A$x$$", "2$02$B$x$$", "3$03$C$x$$", "4$04$D$x$$"});
  const std::string Paris[] = {"2\xC2\xB0" "21'07.92''E", "48\xC2\xB0" "51'23.76''N"};
  Marques({{.Site = "01", .Longitude = Paris[0], .Latitude = Paris[1], .Page = "fiche_pt.asp?num_site=01"},
           // "fiche" holds a pair of "chateau", but not its text.
           {.Site = "02", .Longitude = Paris[0], .Latitude = Paris[1]},
           {.Site = "03", .Longitude = Paris[0], .Latitude = Paris[1], .Page = "fiche_point.asp?chateau&x"},
           {.Site = "04", .Longitude = Paris[0], .Latitude = Paris[1], .Page = "fiche\x01_point.asp?'"}});
  const std::string Osm = Reussir();
  const auto Urls = Valeurs(Osm, "<tag k='url' v='" + kBase, '\'');
  EXPECT_EQ(Urls, (std::vector<std::string>{
                      "fiche_point.asp?num_site=01", "fiche_point.asp?num_site=02&amp;num_repere=A",
                      "fiche_point.asp?ch\xC3\xA2teau&amp;x", "fiche_point.asp?&apos;",
                      "fiche_geodesie.asp?num_site=01&amp;X=652469&amp;Y=6862035",
                      "fiche_geodesie.asp?num_site=02&amp;X=652469&amp;Y=6862035",
                      "fiche_geodesie.asp?num_site=03&amp;X=652469&amp;Y=6862035",
                      "fiche_geodesie.asp?num_site=04&amp;X=652469&amp;Y=6862035"}));
}

// Input full of what breaks XML still gives a file every tool can read.
TEST_F(Reperes, HostileTextsKeepTheFileWellFormed) {
  const std::string Numero = "0<&'1\x01\xC3";
  Sites({"1$" + Numero + "$A<B&C'D\x01\xC3\x28$x$site NTF d'ordre <$a$b$c$\xFF<\x1F$"});
  Marques({{.Site = Numero, .Designation = "\x02'<\xE9", .Description = "<&'\xE9", .Complement = "\x1F",
            .Longitude = "2\xC2\xB0" "E", .Latitude = "48\xC2\xB0N", .Altitude = "1'<&\x03,5",
            .Page = "fiche_point.asp?a=<'&\xC3"}});
  const std::string Osm = Reussir();
  const std::string Fffd = "\xEF\xBF\xBD";
  for (const std::string& Ligne :
       {"    <tag k='ref' v='0&lt;&amp;&apos;1" + Fffd + " - &apos;&lt;" + Fffd + "' />\r\n",
        // The complement is empty once cleaned: no blank is added.
        "    <tag k='description' v='&lt;&amp;&apos;" + Fffd + "' />\r\n",
        std::string("    <tag k='ele' v='1&apos;&lt;&amp;.5' />\r\n"),
        "    <tag k='url' v='" + kBase + "fiche_point.asp?a=&lt;&apos;&amp;" + Fffd + "' />\r\n",
        "    <tag k='ref' v='0&lt;&amp;&apos;1" + Fffd + "' />\r\n",
        "    <tag k='name' v='A&lt;B&amp;C&apos;D" + Fffd + "(' />\r\n",
        "    <tag k='note' v='" + Fffd + "&lt;' />\r\n", std::string("    <tag k='network' v='NTF-&lt;' />\r\n"),
        "fiche_geodesie.asp?num_site=0&lt;&amp;&apos;1" + Fffd + "&amp;X="})
    EXPECT_NE(Osm.find(Ligne), std::string::npos) << Ligne;
}

struct TErreur {
  const char* Nom;
  std::vector<TRepere> Marques;
  std::string Message;  // after the grid warning
  int NoeudsEcrits;
};

class ErreursReperes : public Reperes, public ::testing::WithParamInterface<TErreur> {};

// An error ends the run where it happens: the nodes written so far stay
// under the provisional name, without the file's end, the output of an
// earlier run is left as it was, the message points at the line.
TEST_P(ErreursReperes, StopTheRunAtTheirLine) {
  Sites({"1$01$A$x$$", "2$02$B$x$$"});
  Marques(GetParam().Marques);
  Ecrire("reperes_ign.osm", kSortiePrecedente);
  const TExecution Execution = Executer();
  EXPECT_EQ(Execution.Statut, 1);
  EXPECT_EQ(Execution.Sortie, "");
  EXPECT_EQ(Execution.Erreurs, kAvertissementGrille + GetParam().Message + "\n" + kSortieIncomplete);
  EXPECT_EQ(Lire("reperes_ign.osm"), kSortiePrecedente);
  const std::string Osm = Lire("reperes_ign.osm.partiel");
  EXPECT_EQ(Osm.substr(0, kEntete.size()), kEntete);
  EXPECT_EQ(Positions(Osm).size(), static_cast<size_t>(GetParam().NoeudsEcrits));
  EXPECT_EQ(Osm.find("</osm>"), std::string::npos);
  if (GetParam().NoeudsEcrits > 0) {
    EXPECT_TRUE(Osm.ends_with("  </node>\r\n"));
  }
}

const TRepere kBon = {.Site = "01", .Longitude = "2\xC2\xB0" "E", .Latitude = "48\xC2\xB0N"};

TRepere Avec(TRepere r, const std::string& Systeme1, const std::string& Systeme2 = "") {
  r.Longitude = r.Latitude = "";
  r.Systeme1 = Systeme1;
  r.Systeme2 = Systeme2;
  (Systeme1.empty() ? r.Est2 : r.Est1) = "600000";
  (Systeme1.empty() ? r.Nord2 : r.Nord1) = "200000";
  return r;
}

std::vector<TRepere> TrenteEtUn() {
  return std::vector<TRepere>(31, kBon);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ErreursReperes,
    ::testing::Values(
        TErreur{"NtfZoneFive", {kBon, Avec(kBon, "", kNtf + "5")}, "repere.csv:2: Projection inconnue : " + kNtf + "5", 1},
        TErreur{"UnknownFirstSystem", {Avec(kBon, "Syst\xC3\xA8me RGF93 - Projection LAMBERT - 94")},
                "repere.csv:1: Projection inconnue : Syst\xC3\xA8me RGF93 - Projection LAMBERT - 94", 0},
        TErreur{"UnknownSecondSystem", {Avec(kBon, "", "Syst\xC3\xA8me : MARTINIQUE")},
                "repere.csv:1: Projection inconnue : Syst\xC3\xA8me : MARTINIQUE", 0},
        TErreur{"UtmZoneOutsideTheLists", {Avec(kBon, kUtm + "23")},
                "repere.csv:1: Projection inconnue : Projection : UTM NORD FUSEAU 23", 0},
        TErreur{"EmptySecondSystem", {Avec(kBon, "", "")}, "repere.csv:1: Projection inconnue : ", 0},
        TErreur{"BadPageKind", {kBon, [] { TRepere r = kBon; r.Page = "fiche_site.asp?x"; return r; }()},
                "fiche-repere.csv:2: R\xE9gion inconnue", 1},
        TErreur{"MalformedEasting", {[] { TRepere r = Avec(kBon, kLambert93); r.Est1 = "652469,02,27"; return r; }()},
                "repere.csv:1: Easting de d\xE9part incorrecte, exemple 231500", 0},
        TErreur{"MalformedNorthing", {[] { TRepere r = Avec(kBon, "", kNtf + "1"); r.Nord2 = "2e"; return r; }()},
                "repere.csv:1: Northing de d\xE9part incorrecte, exemple 231500", 0},
        TErreur{"LatitudeWithoutUnit", {[] { TRepere r = kBon; r.Latitude = "48.5N"; return r; }()},
                "repere.csv:1: Latitude de d\xE9part incorrecte, exemple 2\xB0" "24'17.036''", 0},
        TErreur{"LongitudeWithoutUnit", {[] { TRepere r = kBon; r.Longitude = "2.5E"; return r; }()},
                "repere.csv:1: Longitude de d\xE9part incorrecte, exemple 2\xB0" "24'17.036''", 0},
        TErreur{"SitesOutOfOrder",
                {kBon, [] { TRepere r = kBon; r.Site = "02"; return r; }(), kBon},
                "repere.csv:3: Site 01 absent de fiche.csv, ou rep\xE8res dans un autre ordre que les sites", 2},
        TErreur{"UnknownSite", {[] { TRepere r = kBon; r.Site = "03"; r.Longitude = ""; r.Latitude = ""; return r; }()},
                "repere.csv:1: Site 03 absent de fiche.csv, ou rep\xE8res dans un autre ordre que les sites", 0},
        TErreur{"ThirtyFirstMark", TrenteEtUn(), "repere.csv:31: Plus de 30 rep\xE8res pour un m\xEAme site", 30}),
    [](const ::testing::TestParamInfo<TErreur>& Info) { return std::string(Info.param.Nom); });

TEST_F(Reperes, AnUnreadableGridIsSaidBeforeTheNtfMarksStop) {
  Sites({"1$01$A$x$$"});
  Marques({{.Site = "01", .Systeme2 = kNtf + "1", .Est2 = "601151.6215", .Nord2 = "128460.4072"}});
  Ecrire("gr3df97a.txt", "GR3D  002024 024 20370201\nnot a grid\n");
  Ecrire("reperes_ign.osm", kSortiePrecedente);
  const TExecution Execution = Executer();
  EXPECT_EQ(Execution.Statut, 1);
  EXPECT_EQ(Execution.Erreurs,
            "Attention : grille gr3df97a.txt illisible, les rep\xE8res NTF ne peuvent pas \xEAtre convertis\n"
            "repere.csv:1: Projection inconnue : " + kNtf + "1\n" + kSortieIncomplete);
  EXPECT_EQ(Lire("reperes_ign.osm"), kSortiePrecedente);
  EXPECT_EQ(Lire("reperes_ign.osm.partiel"), kEntete);
}

// A link to a device or a named pipe is no grid: the run neither reads it
// without end nor waits on it. (The run's standard input is a regular file
// here; the grid's own test shows a piped one refused.)
TEST_F(Reperes, AGridThatIsNotARegularFileIsUnreadable) {
  Sites({"1$01$A$x$$"});
  Marques({{.Site = "01", .Systeme2 = kNtf + "1", .Est2 = "601151.6215", .Nord2 = "128460.4072"}});
  const std::string Tube = (Dossier.Racine() / "tube").string();
  ASSERT_EQ(::mkfifo(Tube.c_str(), 0600), 0);
  for (const std::string& Cible : {std::string("/dev/zero"), Tube}) {
    fs::remove(Dossier.Racine() / "gr3df97a.txt");
    fs::create_symlink(Cible, Dossier.Racine() / "gr3df97a.txt");
    const TExecution Execution = Executer();
    EXPECT_EQ(Execution.Statut, 1) << Cible;
    EXPECT_EQ(Execution.Erreurs,
              "Attention : grille gr3df97a.txt illisible, les rep\xE8res NTF ne peuvent pas \xEAtre convertis\n"
              "repere.csv:1: Projection inconnue : " + kNtf + "1\n" + kSortieIncomplete);
  }
}


// A dropped 31st mark takes no slot: the site keeps its 30 members.
TEST_F(Reperes, ADroppedMarkBeyondThirtyIsNotAnError) {
  Sites({"1$01$A$x$$"});
  std::vector<TRepere> Liste = TrenteEtUn();
  Liste.back().Longitude = Liste.back().Latitude = "";
  Marques(Liste);
  const std::string Osm = Reussir();
  EXPECT_EQ(Positions(Osm).size(), 30u);
  EXPECT_NE(Osm.find("    <member type='node' ref='-30' />\r\n    <tag k='ref' v='01' />"), std::string::npos);
}

}  // namespace
