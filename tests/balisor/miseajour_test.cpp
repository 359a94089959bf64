// The update against what is mapped, run as a whole: an extract made from
// the export of the example data, edited as mappers edit, then a changed
// publication; the change applied with osmium and checked.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <osmium/io/any_input.hpp>
#include <string>
#include <vector>

#include "tests/balisor/dossier_test.h"

namespace {

struct TObjetLu {
  char Type = 'n';
  int64_t Id = 0;
  int32_t Version = 0;
  int32_t X = 0;
  int32_t Y = 0;
  std::map<std::string, std::string> Tags;
  std::vector<int64_t> Membres;
  bool operator==(const TObjetLu&) const = default;
};

// Every node and relation of an OSM file, read with libosmium.
std::vector<TObjetLu> LireOsm(const std::string& Chemin) {
  std::vector<TObjetLu> Objets;
  osmium::io::Reader Lecteur(Chemin, osmium::osm_entity_bits::node | osmium::osm_entity_bits::relation);
  while (osmium::memory::Buffer Bloc = Lecteur.read()) {
    for (const osmium::OSMObject& Objet : Bloc.select<osmium::OSMObject>()) {
      TObjetLu& Lu = Objets.emplace_back();
      Lu.Type = osmium::item_type_to_char(Objet.type());
      Lu.Id = Objet.id();
      Lu.Version = static_cast<int32_t>(Objet.version());
      for (const osmium::Tag& Tag : Objet.tags()) Lu.Tags[Tag.key()] = Tag.value();
      if (Lu.Type == 'n') {
        Lu.X = static_cast<const osmium::Node&>(Objet).location().x();
        Lu.Y = static_cast<const osmium::Node&>(Objet).location().y();
      } else {
        for (const auto& Membre : static_cast<const osmium::Relation&>(Objet).members())
          Lu.Membres.push_back(Membre.ref());
      }
    }
  }
  Lecteur.close();
  return Objets;
}

std::vector<const TObjetLu*> ParRef(const std::vector<TObjetLu>& Objets, char Type, const std::string& Ref) {
  std::vector<const TObjetLu*> Trouves;
  for (const TObjetLu& Objet : Objets) {
    const auto Tag = Objet.Tags.find("ref");
    if (Objet.Type == Type && Tag != Objet.Tags.end() && Tag->second == Ref) Trouves.push_back(&Objet);
  }
  return Trouves;
}

const TObjetLu* ParId(const std::vector<TObjetLu>& Objets, char Type, int64_t Id) {
  for (const TObjetLu& Objet : Objets)
    if (Objet.Type == Type && Objet.Id == Id) return &Objet;
  return nullptr;
}

// The keys the publication owns.
const std::vector<std::string> kClesRepere = {"man_made", "ref", "description", "ele", "source", "url", "note"};
const std::vector<std::string> kClesSite = {"ref",  "name", "note", "network", "type", "site", "url", "source"};

std::map<std::string, std::string> Possedes(const TObjetLu& Objet) {
  const std::vector<std::string>& Cles = Objet.Type == 'n' ? kClesRepere : kClesSite;
  std::map<std::string, std::string> Tags;
  for (const auto& [Cle, Valeur] : Objet.Tags)
    if (std::find(Cles.begin(), Cles.end(), Cle) != Cles.end()) Tags[Cle] = Valeur;
  return Tags;
}

int Commande(const std::string& Texte) { return std::system((Texte + " >/dev/null 2>&1").c_str()); }

const std::string kChangeVide =
    "<?xml version='1.0' encoding='UTF-8'?>\r\n<osmChange version='0.6' generator='balisor Tavernol'>\r\n"
    "</osmChange>\r\n";

class MiseAJour : public DossierTemporaire {
protected:
  void SetUp() override {
    for (const char* Nom : {"corrections.txt", "fiche.csv", "repere.csv", "fiche-repere.csv", "gr3df97a.txt"})
      fs::copy_file(fs::path(EXEMPLES) / Nom, Dossier.Racine() / Nom);
  }

  TExecution Lancer(const std::vector<std::string>& Arguments) const {
    return ::Executer(Dossier, BALISOR_EXE, Arguments, "");
  }

  // Replaces the one occurrence of Avant in the file.
  void Remplacer(const std::string& Nom, const std::string& Avant, const std::string& Apres) {
    std::string Texte = Lire(Nom);
    const size_t p = Texte.find(Avant);
    ASSERT_NE(p, std::string::npos) << Avant;
    Texte.replace(p, Avant.size(), Apres);
    Ecrire(Nom, Texte);
  }

  // The export of the example data as if it had been uploaded long ago:
  // positive ids, versions.
  std::string CarteImportee() {
    EXPECT_EQ(Lancer({}).Statut, 0);
    std::string Osm = Lire("reperes_ign.osm");
    fs::remove(Dossier.Racine() / "reperes_ign.osm");
    std::string Carte;
    for (size_t p = 0; p < Osm.size();) {
      const size_t Id = Osm.find(" id='-", p), Ref = Osm.find(" ref='-", p);
      const size_t q = std::min(Id, Ref);
      if (q == std::string::npos) {
        Carte += Osm.substr(p);
        break;
      }
      const size_t Fin = Osm.find('\'', q + 6);
      Carte += Osm.substr(p, q - p) + (q == Id ? " id='" : " ref='") + Osm.substr(q + 6 + (q == Ref), Fin - q - 6 - (q == Ref));
      Carte += q == Id ? "' version='3" : "";
      p = Fin;
    }
    return Carte;
  }
};

// The node of the mark Ref in an OSM text, its lines whole.
std::string Noeud(const std::string& Osm, const std::string& Ref) {
  const size_t Tag = Osm.find("<tag k='ref' v='" + Ref + "' />");
  const size_t Debut = Osm.rfind("  <node ", Tag);
  const size_t Fin = Osm.find("  </node>\r\n", Tag) + 11;
  return Osm.substr(Debut, Fin - Debut);
}

std::string Remplace(std::string Texte, const std::string& Avant, const std::string& Apres) {
  const size_t p = Texte.find(Avant);
  EXPECT_NE(p, std::string::npos) << Avant;
  if (p != std::string::npos) Texte.replace(p, Avant.size(), Apres);
  return Texte;
}

TEST_F(MiseAJour, BringsTheMapToThePublicationAndKeepsWhatMappersAdded) {
  // What mappers did since the import.
  std::string Carte = CarteImportee();
  const std::string A = Noeud(Carte, "7510301 - A");
  Carte = Remplace(Carte, A,
                   Remplace(A, "  </node>", "    <tag k='survey_point:structure' v='wall' />\r\n"
                                            "    <tag k='check_date' v='2021-05-04' />\r\n  </node>"));
  const std::string Fleche = Noeud(Carte, "3306301 - A");
  Carte = Remplace(Carte, Fleche, Remplace(Fleche, "lat='44.8", "lat='44.9"));
  const std::string C = Noeud(Carte, "7510301 - C");
  const std::string IdC = C.substr(C.find("id='") + 4, C.find('\'', C.find("id='") + 4) - C.find("id='") - 4);
  Carte = Remplace(Remplace(Carte, C, ""), "    <member type='node' ref='" + IdC + "' />\r\n", "");
  Carte = Remplace(Carte, "v='Statue de la Vierge' />",
                   "v='Statue' />\r\n    <tag k='inscription' v='IGN&#10;NIVELLEMENT' />");
  Carte = Remplace(Carte, "  <relation ",
                   "  <node id='900' version='1' lat='50.6' lon='3.06'>\r\n"
                   "    <tag k='man_made' v='survey_point' />\r\n"
                   "    <tag k='ref' v='5935001 - A' />\r\n"
                   "  </node>\r\n"
                   "  <node id='901' version='1' lat='50.6' lon='3.07'>\r\n"
                   "    <tag k='man_made' v='survey_point' />\r\n"
                   "    <tag k='ref' v='5935001A' />\r\n"
                   "  </node>\r\n"
                   "  <node id='950' version='2' lat='50.6' lon='3.08'>\r\n"
                   "    <tag k='amenity' v='bench' />\r\n"
                   "  </node>\r\n"
                   "  <relation ");
  Ecrire("carte.osm", Carte);
  ASSERT_EQ(Commande("osmium cat -O -o '" + Chemin("carte.osm.pbf") + "' '" + Chemin("carte.osm") + "'"), 0);

  // What the agency published since: a new mark, a new site with its mark,
  // a moved mark, a changed text, a mark removed.
  Remplacer("repere.csv", "6$1305502$A",
            "19$9204801$B$Borne neuve$Rep\xC3\xA8re$$$$$$$$$Syst\xC3\xA8me RGF93 - Projection LAMBERT - 93$$$"
            "652000,0$6856000,0$70,0$$$$$$2024-01-01\n6$1305502$A");
  Remplacer("fiche-repere.csv", "6$1305502$A",
            "19$9204801$B$1$fiche_point.asp?num_site=9204801&num_repere=B\n6$1305502$A");
  Remplacer("repere.csv", Lire("repere.csv").substr(Lire("repere.csv").find("18$9750201$A")), "");
  Remplacer("fiche-repere.csv", "18$9750201$A$1$fiche_point_OM.asp?num_site=9750201&num_repere=A\n", "");
  Ecrire("fiche.csv", Lire("fiche.csv") + "14$9999901$Nouvelle borne$PARIS$site RBF$75$IGN$2024$$\n");
  Ecrire("repere.csv", Lire("repere.csv") +
                           "20$9999901$A$Borne$Rep\xC3\xA8re$$$$$$$$$Syst\xC3\xA8me RGF93 - Projection LAMBERT - 93$$$"
                           "653000,0$6860000,0$40,0$$$$$$2024-01-01\n");
  Ecrire("fiche-repere.csv", Lire("fiche-repere.csv") + "20$9999901$A$1$fiche_point.asp?num_site=9999901&num_repere=A\n");
  Remplacer("repere.csv", "892390.2216", "892400.2216");
  Remplacer("repere.csv", "$Lanterne du phare$", "$Lanterne du phare & sa tour$");
  Remplacer("repere.csv", "$2B03301$A$Tour$", "$2B03301$A$$");
  // Unrelated to what is mapped: the change writes over what an earlier
  // update left.
  Ecrire("reperes_ign.osc", "ancien");

  const TExecution Execution = Lancer({"--existant", "carte.osm.pbf"});
  EXPECT_EQ(Execution.Statut, 0);
  EXPECT_EQ(Execution.Erreurs, "");
  EXPECT_EQ(Execution.Sortie,
            "Rep\xE8res : cr\xE9\xE9s 3, modifi\xE9s 5, inchang\xE9s 9, non publi\xE9s 1, en conflit 1\n"
            "Sites : cr\xE9\xE9s 1, modifi\xE9s 3, inchang\xE9s 9, non publi\xE9s 1, en conflit 0\n"
            "Objets de la carte ignor\xE9s (ref vide ou illisible) : 1\n");
  // The mark moved by its mappers is put back; the new mark of 9204801 is
  // its last one, which gives the site's link, and the moved mark of
  // 1305502 moves that site's link too.
  EXPECT_EQ(Lire("reperes_ign-rapport.tsv"),
            "genre\tref\tid\taction\tchangements\r\n"
            "rep\xC3\xA8re\t7510301 - C\t\tcr\xC3\xA9\xC3\xA9\t\r\n"
            "rep\xC3\xA8re\t9204801 - B\t\tcr\xC3\xA9\xC3\xA9\t\r\n"
            "rep\xC3\xA8re\t1305502 - A\t5\tmodifi\xC3\xA9\tdescription\r\n"
            "rep\xC3\xA8re\t1305502 - B\t6\tmodifi\xC3\xA9\tposition 9.97 m\r\n"
            "rep\xC3\xA8re\t2901901 - A\t8\tmodifi\xC3\xA9\tdescription\r\n"
            "rep\xC3\xA8re\t2B03301 - A\t9\tmodifi\xC3\xA9\t-description\r\n"
            "rep\xC3\xA8re\t3306301 - A\t10\tmodifi\xC3\xA9\tposition 11119.51 m\r\n"
            "rep\xC3\xA8re\t9999901 - A\t\tcr\xC3\xA9\xC3\xA9\t\r\n"
            "site\t7510301\t1000000\tmodifi\xC3\xA9\tmembres +1\r\n"
            "site\t9204801\t1000001\tmodifi\xC3\xA9\tmembres +1, url\r\n"
            "site\t1305502\t1000002\tmodifi\xC3\xA9\turl\r\n"
            "site\t9999901\t\tcr\xC3\xA9\xC3\xA9\t\r\n"
            "rep\xC3\xA8re\t5935001 - A\t7\tconflit\tref port\xC3\xA9" "e par 2 objets, publi\xC3\xA9" "e\r\n"
            "rep\xC3\xA8re\t5935001 - A\t900\tconflit\tref port\xC3\xA9" "e par 2 objets, publi\xC3\xA9" "e\r\n"
            "rep\xC3\xA8re\t9750201 - A\t17\tnon publi\xC3\xA9\t\r\n"
            "site\t9750201\t1000012\tnon publi\xC3\xA9\t\r\n");
  EXPECT_TRUE(XmlBienForme("reperes_ign.osc"));

  ASSERT_EQ(Commande("osmium apply-changes -O -o '" + Chemin("applique.osm") + "' '" + Chemin("carte.osm.pbf") +
                     "' '" + Chemin("reperes_ign.osc") + "'"),
            0);
  EXPECT_EQ(Commande("osmium check-refs -r '" + Chemin("applique.osm") + "'"), 0);

  // The export of the new publication says what must be on the map.
  ASSERT_EQ(Lancer({}).Statut, 0);
  const std::vector<TObjetLu> Publies = LireOsm(Chemin("reperes_ign.osm"));
  const std::vector<TObjetLu> Avant = LireOsm(Chemin("carte.osm.pbf"));
  const std::vector<TObjetLu> Apres = LireOsm(Chemin("applique.osm"));
  for (const TObjetLu& Publie : Publies) {
    const std::string Ref = Publie.Tags.at("ref");
    const std::vector<const TObjetLu*> Cartes = ParRef(Apres, Publie.Type, Ref);
    if (Ref == "5935001 - A") {
      // In conflict: both left as they were.
      ASSERT_EQ(Cartes.size(), 2u);
      for (const TObjetLu* Objet : Cartes) EXPECT_EQ(*Objet, *ParId(Avant, 'n', Objet->Id));
      continue;
    }
    ASSERT_EQ(Cartes.size(), 1u) << Ref;
    const TObjetLu& Objet = *Cartes[0];
    EXPECT_EQ(Possedes(Objet), Publie.Tags) << Ref;
    if (Publie.Type == 'n') {
      EXPECT_EQ(Objet.X, Publie.X) << Ref;
      EXPECT_EQ(Objet.Y, Publie.Y) << Ref;
      continue;
    }
    // Every published member is in the site, as its mapped node.
    for (int64_t Membre : Publie.Membres) {
      const std::string RefMembre = ParId(Publies, 'n', Membre)->Tags.at("ref");
      if (RefMembre == "5935001 - A") continue;
      const int64_t IdCarte = ParRef(Apres, 'n', RefMembre)[0]->Id;
      EXPECT_NE(std::find(Objet.Membres.begin(), Objet.Membres.end(), IdCarte), Objet.Membres.end()) << RefMembre;
    }
  }
  // Nothing deleted, the mappers' tags kept.
  for (const TObjetLu& Objet : Avant) EXPECT_NE(ParId(Apres, Objet.Type, Objet.Id), nullptr) << Objet.Id;
  EXPECT_EQ(ParRef(Apres, 'n', "7510301 - A")[0]->Tags.at("survey_point:structure"), "wall");
  EXPECT_EQ(ParRef(Apres, 'n', "7510301 - A")[0]->Tags.at("check_date"), "2021-05-04");
  EXPECT_EQ(ParRef(Apres, 'n', "1305502 - A")[0]->Tags.at("inscription"), "IGN\nNIVELLEMENT");
  EXPECT_EQ(*ParRef(Apres, 'n', "9750201 - A")[0], *ParRef(Avant, 'n', "9750201 - A")[0]);

  // Once applied, the map is the publication: nothing more to change.
  const TExecution Encore = Lancer({"--existant", "applique.osm"});
  EXPECT_EQ(Encore.Statut, 0);
  EXPECT_EQ(Encore.Sortie,
            "Rep\xE8res : cr\xE9\xE9s 0, modifi\xE9s 0, inchang\xE9s 17, non publi\xE9s 1, en conflit 1\n"
            "Sites : cr\xE9\xE9s 0, modifi\xE9s 0, inchang\xE9s 13, non publi\xE9s 1, en conflit 0\n"
            "Objets de la carte ignor\xE9s (ref vide ou illisible) : 1\n");
  EXPECT_EQ(Lire("reperes_ign.osc"), kChangeVide);
}

// Whatever is wrong with the extract, the run stops before writing
// anything: the outputs of an earlier update stay as they were.
TEST_F(MiseAJour, AnExtractThatCannotBeReadIsNamedWithTheReason) {
  const std::string Osm = CarteImportee();
  Ecrire("carte.osm", Osm);
  ASSERT_EQ(Commande("osmium cat -O -o '" + Chemin("carte.osm.pbf") + "' '" + Chemin("carte.osm") + "'"), 0);
  const std::string Pbf = Lire("carte.osm.pbf");
  Ecrire("coupe.osm.pbf", Pbf.substr(0, Pbf.size() / 2));
  Ecrire("coupe.osm", Osm.substr(0, Osm.size() / 2));
  Ecrire("texte.osm", "bonjour\n");
  Ecrire("modifs.osc", Osm);
  Ecrire("modifs.osm", "<?xml version='1.0'?>\n<osmChange version='0.6'><modify>"
                       "<node id='1' version='1' lat='1' lon='2'/></modify></osmChange>\n");
  Ecrire("carte.txt", Osm);
  Ecrire("illisible.osm", Osm);
  ::chmod(Chemin("illisible.osm").c_str(), 0);
  fs::create_directory(Dossier.Racine() / "dossier.osm");
  Ecrire("reperes_ign.osc", "ancien");
  Ecrire("reperes_ign-rapport.tsv", "ancien");
  const std::string kChangements =
      ": fichier de modifications (.osc) ou historique : un extrait de la carte est attendu";
  struct TCas {
    std::string Fichier;
    std::string Message;  // after the file's name
  };
  const std::vector<TCas> Cas = {
      {"absent.osm", " : fichier introuvable (Erreur E/S 2)\n"},
      {"dossier.osm", " : c'est un dossier (Erreur E/S 21)\n"},
      {"illisible.osm", " : permission refus\xE9" "e (Erreur E/S 13)\n"},
      {"texte.osm", ": pas des donn\xE9" "es OpenStreetMap : XML parsing error at line 1, column 0: syntax error\n"},
      {"coupe.osm.pbf", ": fichier tronqu\xE9 ou ab\xEEm\xE9 : PBF error: "},
      {"coupe.osm", ": fichier tronqu\xE9 ou ab\xEEm\xE9 : XML parsing error"},
      {"modifs.osc", kChangements + "\n"},
      {"modifs.osm", kChangements + "\n"},
      {"carte.txt", ": format inconnu : extrait .osm, .osm.pbf, .osm.gz ou .osm.bz2 attendu\n"},
  };
  for (const TCas& c : Cas) {
    // Permissions do not hold the superuser back.
    if (c.Fichier == "illisible.osm" && ::geteuid() == 0) continue;
    const TExecution Execution = Lancer({"--existant", c.Fichier});
    EXPECT_EQ(Execution.Statut, 1) << c.Fichier;
    EXPECT_EQ(Execution.Sortie, "") << c.Fichier;
    // What the system refuses is said as for every file.
    const std::string Nomme = c.Message.starts_with(" : ") ? "impossible d'ouvrir " + c.Fichier : c.Fichier;
    EXPECT_TRUE(Execution.Erreurs.starts_with(Nomme + c.Message)) << Execution.Erreurs;
    EXPECT_EQ(Lire("reperes_ign.osc"), "ancien");
    EXPECT_EQ(Lire("reperes_ign-rapport.tsv"), "ancien");
  }
  for (const auto& Entree : fs::directory_iterator(Dossier.Racine()))
    EXPECT_FALSE(Entree.path().string().ends_with(".partiel")) << Entree.path();
}

// A small extract: one mark of the example and its site, as mapped.
const std::string kCartePetite =
    "<?xml version='1.0' encoding='UTF-8'?>\n<osm version='0.6'>\n"
    "  <node id='1' version='2' lat='48.8566' lon='2.3522'>\n"
    "    <tag k='man_made' v='survey_point' />\n    <tag k='ref' v='7510301 - A' />\n  </node>\n"
    "  <relation id='10' version='4'>\n    <member type='node' ref='1' role='' />\n"
    "    <tag k='ref' v='7510301' />\n    <tag k='type' v='site' />\n    <tag k='site' v='geodesic' />\n"
    "  </relation>\n</osm>\n";

// A change modifies an object by its id and version: an extract whose marks
// or sites lack their versions, or hold an id twice, cannot be updated, and
// is refused before anything is written.
TEST_F(MiseAJour, AnExtractWithoutVersionsOrWithAnObjectTwiceIsRefused) {
  Ecrire("carte.osm", kCartePetite);
  ASSERT_EQ(Lancer({"--existant", "carte.osm"}).Statut, 0);
  EXPECT_NE(Lire("reperes_ign.osc").find("<node id='1' version='2' "), std::string::npos);
  EXPECT_NE(Lire("reperes_ign.osc").find("<relation id='10' version='4'>"), std::string::npos);

  const std::string kSansVersion = " sans version : un extrait de la carte porte la version de chaque objet\n";
  struct TCas {
    std::string Avant, Apres, Message;  // Message after "carte.osm: "
  };
  const std::vector<TCas> Cas = {
      {"<node id='1' version='2' ", "<node id='1' ", "node 1" + kSansVersion},
      {"<relation id='10' version='4'>", "<relation id='10' version='0'>", "relation 10" + kSansVersion},
      {"  <relation ",
       "  <node id='1' version='3' lat='48.8566' lon='2.3522'>\n    <tag k='man_made' v='survey_point' />\n"
       "    <tag k='ref' v='7510301 - B' />\n  </node>\n  <relation ",
       "node 1 pr\xE9sent deux fois : un extrait de la carte tient chaque objet une fois\n"},
  };
  for (const TCas& c : Cas) {
    Ecrire("carte.osm", Remplace(kCartePetite, c.Avant, c.Apres));
    Ecrire("reperes_ign.osc", "ancien");
    Ecrire("reperes_ign-rapport.tsv", "ancien");
    const TExecution Execution = Lancer({"--existant", "carte.osm"});
    EXPECT_EQ(Execution.Statut, 1) << c.Message;
    EXPECT_EQ(Execution.Sortie, "");
    EXPECT_EQ(Execution.Erreurs, "carte.osm: " + c.Message);
    EXPECT_EQ(Lire("reperes_ign.osc"), "ancien");
    EXPECT_EQ(Lire("reperes_ign-rapport.tsv"), "ancien");
    EXPECT_FALSE(Existe("reperes_ign.osc.partiel"));
  }
}

// A change applied to the extract and not uploaded leaves its new objects
// under negative ids, which in a change stand for the objects it creates:
// such an object, or a site with such a member, is compared but never
// modified; it is reported as a conflict, and the change names no negative
// id it does not create.
TEST_F(MiseAJour, AnObjectNotOnTheMapYetIsReportedNotModified) {
  const std::string Attente = "pas encore sur la carte (id n\xC3\xA9gatif) : ";
  Ecrire("carte.osm", Remplace(Remplace(kCartePetite, "<node id='1' ", "<node id='-1' "), "ref='1' ", "ref='-1' "));
  const TExecution Execution = Lancer({"--existant", "carte.osm"});
  EXPECT_EQ(Execution.Statut, 0) << Execution.Erreurs;
  EXPECT_EQ(Execution.Sortie.substr(0, Execution.Sortie.find('\n', Execution.Sortie.find('\n') + 1) + 1),
            "Rep\xE8res : cr\xE9\xE9s 16, modifi\xE9s 0, inchang\xE9s 0, non publi\xE9s 0, en conflit 1\n"
            "Sites : cr\xE9\xE9s 12, modifi\xE9s 0, inchang\xE9s 0, non publi\xE9s 0, en conflit 1\n");
  const std::string Rapport = Lire("reperes_ign-rapport.tsv");
  EXPECT_NE(Rapport.find("rep\xC3\xA8re\t7510301 - A\t-1\tconflit\t" + Attente + "+description, +ele, +source, +url, "
                         "+note\r\n"),
            std::string::npos)
      << Rapport;
  EXPECT_NE(Rapport.find("site\t7510301\t10\tconflit\t" + Attente + "membres +2, +name"), std::string::npos) << Rapport;
  const std::string Change = Lire("reperes_ign.osc");
  EXPECT_EQ(Change.find("<modify>"), std::string::npos);
  EXPECT_EQ(Change.find("<node id='-1' "), std::string::npos);
  EXPECT_EQ(Change.find("ref='-1' "), std::string::npos);
}

// The lists' own errors end the update as they end the export, and an
// error met on the way leaves the outputs of an earlier update whole.
TEST_F(MiseAJour, AnErrorOfTheListsLeavesEarlierOutputsAlone) {
  // The first mark is to modify: the modify section is begun when the
  // sixth stops the run.
  Ecrire("carte.osm", Remplace(CarteImportee(), "v='Rivet'", "v='Rivet scell\xC3\xA9'"));
  Ecrire("reperes_ign.osc", "ancien");
  Ecrire("reperes_ign-rapport.tsv", "ancien");
  Remplacer("repere.csv", "Projection LAMBERT 3", "Projection LAMBERT 7");
  TExecution Execution = Lancer({"--existant", "carte.osm"});
  EXPECT_EQ(Execution.Statut, 1);
  EXPECT_EQ(Execution.Sortie, "");
  const auto Incomplete = [](const std::string& Nom) {
    return "sortie incompl\xE8te : " + Nom + " n'a pas \xE9t\xE9 modifi\xE9, ce qui a \xE9t\xE9 \xE9" "crit est dans " +
           Nom + ".partiel\n";
  };
  EXPECT_EQ(Execution.Erreurs, "repere.csv:6: Projection inconnue : Syst\xC3\xA8me NTF - Projection LAMBERT 7\n" +
                                   Incomplete("reperes_ign.osc") + Incomplete("reperes_ign-rapport.tsv"));
  EXPECT_EQ(Lire("reperes_ign.osc"), "ancien");
  EXPECT_EQ(Lire("reperes_ign-rapport.tsv"), "ancien");
  EXPECT_FALSE(Existe("reperes_ign.osc.modifications.partiel"));
  fs::remove(Dossier.Racine() / "fiche.csv");
  Execution = Lancer({"--existant", "carte.osm"});
  EXPECT_EQ(Execution.Statut, 1);
  EXPECT_EQ(Execution.Erreurs, "impossible d'ouvrir fiche.csv : fichier introuvable (Erreur E/S 2)\n");
  EXPECT_EQ(Lire("reperes_ign.osc"), "ancien");
}

TEST_F(MiseAJour, AWrongCommandIsRefusedWithTheUsage) {
  for (const std::vector<std::string>& Arguments :
       std::vector<std::vector<std::string>>{{"--existant"}, {"--inconnu"}, {"carte.osm"}, {"--existant", "a", "b"}}) {
    const TExecution Execution = Lancer(Arguments);
    EXPECT_EQ(Execution.Statut, 2);
    EXPECT_EQ(Execution.Sortie, "");
    EXPECT_TRUE(Execution.Erreurs.starts_with("balisor : ")) << Execution.Erreurs;
    EXPECT_NE(Execution.Erreurs.find("\nusage : balisor [OPTION]...\n"), std::string::npos);
  }
  EXPECT_FALSE(Existe("reperes_ign.osm"));
  EXPECT_FALSE(Existe("reperes_ign.osc"));
}

}  // namespace
