#include "balisor/sites.h"

#include <string_view>

#include "balisor/corrections.h"
#include "balisor/sortie.h"
#include "runtime/erreurs.h"
#include "runtime/texte.h"

std::vector<TSite> Sites;
int32_t NbSites = 0;

namespace {

// "site NTF d'ordre 3" gives NTF-3 (one byte only after the prefix), "site
// RBF" gives RBF.
std::string Reseau(const std::string& Texte) {
  constexpr std::string_view kOrdre = "site NTF d'ordre ";
  if (Texte.size() > kOrdre.size() && Texte.starts_with(kOrdre)) return "NTF-" + Texte.substr(kOrdre.size(), 1);
  if (Texte == "site RBF") return "RBF";
  if (Texte.empty()) return std::string();
  throw Exception("R\xE9seau inconnu");
}

void EcrireRelation(TSortie& Sortie, int32_t i, const TSite& Site) {
  Sortie.Ecrire(Formater("  <relation id='-10%.5d'>", i));
  // A million members: formatted without printf.
  for (int32_t k = 1; k <= Site.NbReperes; ++k) {
    Sortie.Ajouter("    <member type='node' ref='-");
    Sortie.AjouterEntier(Site.Repere(k));
    Sortie.Ecrire("' />");
  }
  if (!Site.Numero.empty()) Sortie.EcrireTagEchappe("ref", Site.Numero);
  if (!Site.NomSite.empty()) Sortie.EcrireTag("name", Site.NomSite);
  if (!Site.Note.empty()) Sortie.EcrireTag("note", Site.Note);
  if (!Site.Reseau.empty()) Sortie.EcrireTagEchappe("network", Site.Reseau);
  Sortie.EcrireTag("type", "site");
  Sortie.EcrireTag("site", "geodesic");
  Sortie.OuvrirTag("url");
  Sortie.Ajouter(AdresseBase);
  Sortie.Ajouter(Site.OutreMer ? "fiche_geodesie_OM.asp?num_site=" : "fiche_geodesie.asp?num_site=");
  Sortie.AjouterValeur(Site.Numero);
  Sortie.Ajouter("&amp;X=");
  Sortie.Ajouter(Site.XSite);
  Sortie.Ajouter("&amp;Y=");
  Sortie.Ajouter(Site.YSite);
  Sortie.FermerTag();
  Sortie.Ecrire(LigneSource);
  Sortie.Ecrire("  </relation>");
}

}  // namespace

void TSite::AjouterRepere(int32_t Noeud) {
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

void EcrireRelations(TSortie& Sortie) {
  for (int32_t i = 0; i < NbSites; ++i)
    if (Sites[i].NbReperes > 0) EcrireRelation(Sortie, i, Sites[i]);
}
