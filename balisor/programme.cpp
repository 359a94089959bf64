#include "balisor/programme.h"

#include <cstdio>
#include <exception>
#include <string>

#include "balisor/corrections.h"
#include "balisor/existant.h"
#include "balisor/lecture.h"
#include "balisor/miseajour.h"
#include "balisor/objets.h"
#include "balisor/options.h"
#include "balisor/osmchange.h"
#include "balisor/rapport.h"
#include "balisor/reperes.h"
#include "balisor/sites.h"
#include "balisor/sortie.h"
#include "geodesie/donnee.h"
#include "runtime/erreurs.h"
#include "runtime/fichiers.h"
#include "runtime/texte.h"

namespace {

const std::string kNomSortie = "reperes_ign.osm";
const std::string kNomChange = "reperes_ign.osc";
const std::string kNomRapport = "reperes_ign-rapport.tsv";

// The line that says where what was written stays, for an output begun
// but not complete.
std::string Incomplete(const TSortie& Sortie) {
  if (!Sortie.Provisoire()) return std::string();
  return EnCp1252("sortie incomplète : " + Sortie.Nom() + " n'a pas été modifié, ce qui a été écrit est dans " +
                  Sortie.NomEnCours() + "\n");
}

// Interrompue: set, when the run fails once the output was begun, to the
// line that says where what was written stays.
void Exporter(std::string& Interrompue) {
  ChargerCorrections();
  LireSites();
  Donnees = std::make_unique<TDonnees>();
  EnregistrerSystemes();
  TFichiersReperes Reperes;
  Situation = {};
  TSortie Sortie(kNomSortie);
  try {
    Sortie.Ecrire("<?xml version='1.0' encoding='UTF-8'?>");
    Sortie.Ecrire("<osm version='0.6' generator='balisor Tavernol'>");
    LireReperes(Reperes, Sortie);
    EcrireRelations(Sortie);
    Sortie.Ecrire("</osm>");
    Sortie.Valider();
  } catch (...) {
    Interrompue = Incomplete(Sortie);
    throw;
  }
}

// The update against the mapped extract Extrait: its change and report,
// each taking its name once both are written whole.
void MettreAJour(const std::string& Extrait, TCarte& Carte, TBilan& Bilan, std::string& Interrompue) {
  ChargerCorrections();
  LireSites();
  LireCarte(Extrait, Carte);
  Donnees = std::make_unique<TDonnees>();
  EnregistrerSystemes();
  TFichiersReperes Reperes;
  Situation = {};
  TOsmChange Change(kNomChange);
  TRapport Rapport(kNomRapport);
  try {
    TMiseAJour MiseAJour(Carte, Change, Rapport);
    LireReperes(Reperes, [&](const TNoeudRepere& Noeud) { MiseAJour.Repere(Noeud); });
    ParcourirRelations([&](const TRelationSite& Relation) { MiseAJour.Site(Relation); });
    MiseAJour.Terminer();
    Change.Terminer();
    Change.Sortie().Valider();
    Rapport.Sortie().Valider();
    Bilan = MiseAJour.Bilan();
  } catch (...) {
    Interrompue = Incomplete(Change.Sortie()) + Incomplete(Rapport.Sortie());
    throw;
  }
}

void Ecrire(std::FILE* Flux, const std::string& Texte) {
  std::fwrite(Texte.data(), 1, Texte.size(), Flux);
  std::fflush(Flux);
}

// An error on a file names it and says why; any other is framed with the
// input file and line the run was at.
std::string Message(const std::exception& Erreur) {
  const auto* Fichier = dynamic_cast<const EInOutError*>(&Erreur);
  if (Fichier != nullptr && !Fichier->Fichier().empty()) return Fichier->Explication();
  return CadreSituation() + Erreur.what();
}

// Runs Travail(Interrompue); an error ends the run with its message, and
// status 1.
template <typename F>
bool Essayer(F&& Travail) {
  Situation = {};
  std::string Interrompue;
  try {
    Travail(Interrompue);
  } catch (const std::exception& Erreur) {
    // The files are closed by now; the outputs of an earlier run are as
    // they were.
    Donnees.reset();
    Ecrire(stderr, Message(Erreur) + "\n" + Interrompue);
    return false;
  }
  Donnees.reset();
  return true;
}

int ExecuterExport() {
  if (!Essayer(Exporter)) return 1;
  Ecrire(stdout, "Termin\xE9\n");
  AttendreLigneConsole();
  return 0;
}

std::string LigneBilan(const char* Genre, const TBilanGenre& Bilan) {
  return Formater(EnCp1252("%s : créés %lld, modifiés %lld, inchangés %lld, non publiés %lld, en conflit %lld\n").c_str(),
                  EnCp1252(Genre).c_str(), static_cast<long long>(Bilan.Crees), static_cast<long long>(Bilan.Modifies),
                  static_cast<long long>(Bilan.Inchanges), static_cast<long long>(Bilan.NonPublies),
                  static_cast<long long>(Bilan.Conflits));
}

// For scripts: the counts, and no wait.
int ExecuterMiseAJour(const std::string& Extrait) {
  TCarte Carte;
  TBilan Bilan;
  if (!Essayer([&](std::string& Interrompue) { MettreAJour(Extrait, Carte, Bilan, Interrompue); })) return 1;
  Ecrire(stdout, LigneBilan("Repères", Bilan.Reperes) + LigneBilan("Sites", Bilan.Sites) +
                     Formater(EnCp1252("Objets de la carte ignorés (ref vide ou illisible) : %lld\n").c_str(),
                              static_cast<long long>(Carte.RefsIgnorees)));
  return 0;
}

}  // namespace

int Executer(std::span<char* const> Arguments) {
  TOptionsExport Options;
  std::string Erreur;
  if (!LireOptions(Arguments, Options, Erreur)) {
    Ecrire(stderr, "balisor : " + Erreur + "\n" + Usage());
    return 2;
  }
  if (Options.Aide) {
    Ecrire(stdout, Usage());
    return 0;
  }
  if (Options.Version) {
    Ecrire(stdout, TexteVersion());
    return 0;
  }
  if (Options.MiseAJour) return ExecuterMiseAJour(Options.Existant);
  return ExecuterExport();
}
