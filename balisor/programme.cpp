#include "balisor/programme.h"

#include <cstdio>
#include <exception>
#include <string>

#include "balisor/corrections.h"
#include "balisor/existant.h"
#include "balisor/lecture.h"
#include "balisor/miseajour.h"
#include "balisor/objets.h"
#include "balisor/osmchange.h"
#include "balisor/rapport.h"
#include "balisor/reperes.h"
#include "balisor/sites.h"
#include "balisor/sortie.h"
#include "geodesie/donnee.h"
#include "runtime/fichiers.h"
#include "runtime/texte.h"

namespace {

constexpr const char* kChange = "reperes_ign.osc";
constexpr const char* kRapport = "reperes_ign-rapport.tsv";

void Exporter() {
  ChargerCorrections();
  LireSites();
  Donnees = std::make_unique<TDonnees>();
  EnregistrerSystemes();
  TSortie Sortie("reperes_ign.osm");
  Sortie.Ecrire("<?xml version='1.0' encoding='UTF-8'?>");
  Sortie.Ecrire("<osm version='0.6' generator='balisor Tavernol'>");
  LireReperes(Sortie);
  EcrireRelations(Sortie);
  Sortie.Ecrire("</osm>");
  Sortie.Fermer();
}

void Ecrire(std::FILE* Flux, const std::string& Texte) {
  std::fwrite(Texte.data(), 1, Texte.size(), Flux);
  std::fflush(Flux);
}

// The run's work in the working directory, its error ending the run with
// status 1.
template <typename F>
bool Essayer(F&& Travail) {
  Situation = {};
  try {
    Travail();
  } catch (const std::exception& Erreur) {
    // The files are closed by now; the output keeps what was written.
    Donnees.reset();
    Ecrire(stderr, CadreSituation() + Erreur.what() + "\n");
    return false;
  }
  Donnees.reset();
  return true;
}

void MettreAJour(const std::string& Extrait, TCarte& Carte, TBilan& Bilan) {
  ChargerCorrections();
  LireSites();
  LireCarte(Extrait, Carte);
  Donnees = std::make_unique<TDonnees>();
  EnregistrerSystemes();
  TOsmChange Change(kChange, "reperes_ign.osc.modifications");
  TRapport Rapport(kRapport);
  TMiseAJour MiseAJour(Carte, Change, Rapport);
  LireReperes([&](const TNoeudRepere& Noeud) { MiseAJour.Repere(Noeud); });
  ParcourirRelations([&](const TRelationSite& Relation) { MiseAJour.Site(Relation); });
  MiseAJour.Terminer();
  Change.Terminer();
  Rapport.Terminer();
  Bilan = MiseAJour.Bilan();
}

std::string LigneBilan(const char* Genre, const TBilanGenre& Bilan) {
  return Formater(EnCp1252("%s : créés %lld, modifiés %lld, inchangés %lld, non publiés %lld, en conflit %lld\n").c_str(),
                  EnCp1252(Genre).c_str(), static_cast<long long>(Bilan.Crees), static_cast<long long>(Bilan.Modifies),
                  static_cast<long long>(Bilan.Inchanges), static_cast<long long>(Bilan.NonPublies),
                  static_cast<long long>(Bilan.Conflits));
}

}  // namespace

int Executer() {
  if (!Essayer(Exporter)) return 1;
  Ecrire(stdout, "Termin\xE9\n");
  AttendreLigneConsole();
  return 0;
}

int ExecuterMiseAJour(const std::string& Extrait) {
  TCarte Carte;
  TBilan Bilan;
  if (!Essayer([&] { MettreAJour(Extrait, Carte, Bilan); })) return 1;
  Ecrire(stdout, LigneBilan("Repères", Bilan.Reperes) + LigneBilan("Sites", Bilan.Sites) +
                     Formater(EnCp1252("Objets de la carte ignorés (ref vide ou illisible) : %lld\n").c_str(),
                              static_cast<long long>(Carte.RefsIgnorees)));
  return 0;
}
