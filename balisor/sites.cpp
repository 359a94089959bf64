/*
 * Loads the site table from a CSV file and turns the sites that have members into OSM relations.
 * LireSites comes first and fills Sites and NbSites; AjouterRepere then attaches node numbers to a
 * site, and ParcourirRelations builds the relation of each site that received some. It refills one
 * relation object for each site, so an action must finish with it before returning.
 * EcrireRelations is that walk with the output as its action.
 */
#include "balisor/sites.h"

#include <string_view>

#include "balisor/corrections.h"
#include "balisor/lecture.h"
#include "balisor/objets.h"
#include "balisor/sortie.h"
#include "balisor/xml.h"
#include "runtime/erreurs.h"
#include "runtime/texte.h"

std::vector<TSite> Sites;
int32_t NbSites = 0;

namespace {

// "site NTF d'ordre 3" gives NTF-3 (one byte only after the prefix), "site
// RBF" gives RBF.
std::string Reseau(const std::string& Texte) {
  constexpr std::string_view kOrdre = "site NTF d'ordre ";
  // The size test is strict: a text that stops right after the prefix has no order to take and
  // ends in the exception, like an unknown network.
  if (Texte.size() > kOrdre.size() && Texte.starts_with(kOrdre)) return "NTF-" + Texte.substr(kOrdre.size(), 1);
  if (Texte == "site RBF") return "RBF";
  if (Texte.empty()) return std::string();
  throw Exception("R\xE9seau inconnu");
}

// The relation's tag values that are not the site's fields as they are:
// kept between sites, as their storage is reused.
struct TValeursSite {
  std::string Ref;
  std::string Reseau;
  std::string Url;
};

void ValeurRelation(int32_t i, const TSite& Site, TValeursSite& Valeurs, TRelationSite& Relation) {
  Relation.Indice = i;
  Relation.Site = &Site;
  auto& Tags = Relation.Tags;
  Tags.Vider();
  if (!Site.Numero.empty()) {
    // AjouterEchappe appends, so without this the previous site's number would stay in front.
    Valeurs.Ref.clear();
    AjouterEchappe(Valeurs.Ref, Site.Numero);
    Tags.Ajouter("ref", Valeurs.Ref);
  }
  if (!Site.NomSite.empty()) Tags.Ajouter("name", Site.NomSite);
  if (!Site.Note.empty()) Tags.Ajouter("note", Site.Note);
  if (!Site.Reseau.empty()) {
    Valeurs.Reseau.clear();
    AjouterEchappe(Valeurs.Reseau, Site.Reseau);
    Tags.Ajouter("network", Valeurs.Reseau);
  }
  Tags.Ajouter("type", "site");
  Tags.Ajouter("site", "geodesic");
  std::string& Url = Valeurs.Url;
  Url = AdresseBase;
  Url += Site.OutreMer ? "fiche_geodesie_OM.asp?num_site=" : "fiche_geodesie.asp?num_site=";
  AjouterEchappe(Url, Site.Numero);
  // Put in already escaped, since TSortie::EcrireTags writes values unchanged.
  Url += "&amp;X=";
  Url += Site.XSite;
  Url += "&amp;Y=";
  Url += Site.YSite;
  Tags.Ajouter("url", Url);
  Tags.Ajouter("source", ValeurSource);
}

}  // namespace

void TSite::AjouterRepere(int32_t Noeud) {
  // Tested before the write, so a 31st mark throws and leaves the site unchanged. The first mark
  // goes to index 0, which Repere(1) reads.
  if (NbReperes == kCapaciteReperes) throw Exception(EnCp1252("Plus de 30 repères pour un même site"));
  Reperes[NbReperes++] = Noeud;
}

void LireSites(const char* NomFichier) {
  Sites.clear();
  // Filled in place: moving 100000 records each time the table grows costs
  // more than the room it saves, as pages never touched are not used.
  Sites.reserve(kCapaciteSites);
  NbSites = 0;
  {
    TLecteur Fichier(NomFichier);
    std::string TexteReseau;
    while (Fichier.LireLigne(Ligne)) {
      if (NbSites == kCapaciteSites) throw Exception("Trop de sites : 100001 lignes au plus");
      ++NbSites;
      TSite& Site = Sites.emplace_back();
      // Fields are consumed from left to right, so the order of these calls selects the columns:
      // number 2, name 3, network 5, note 9.
      PasserChamps(1);
      ChampSuivant(Site.Numero);
      ChampSuivant(Site.NomSite);
      NettoyerTexte(Site.NomSite);
      PasserChamps(1);
      ChampSuivant(TexteReseau);
      Site.Reseau = Reseau(TexteReseau);
      PasserChamps(3);
      ChampSuivant(Site.Note);
      NettoyerTexte(Site.Note);
    }
  }
  Situation = {};
}

void ParcourirRelations(const std::function<void(const TRelationSite&)>& Action) {
  TValeursSite Valeurs;
  TRelationSite Relation;
  for (int32_t i = 0; i < NbSites; ++i) {
    if (Sites[i].NbReperes == 0) continue;
    ValeurRelation(i, Sites[i], Valeurs, Relation);
    Action(Relation);
  }
}

void EcrireRelations(TSortie& Sortie) {
  ParcourirRelations([&](const TRelationSite& Relation) { EcrireRelationExport(Sortie, Relation); });
}
