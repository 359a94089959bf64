#include "balisor/programme.h"

#include <cstdio>
#include <exception>
#include <string>

#include "balisor/corrections.h"
#include "balisor/lecture.h"
#include "balisor/options.h"
#include "balisor/reperes.h"
#include "balisor/sites.h"
#include "balisor/sortie.h"
#include "geodesie/donnee.h"
#include "runtime/erreurs.h"
#include "runtime/fichiers.h"
#include "runtime/texte.h"

namespace {

const std::string kNomSortie = "reperes_ign.osm";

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
    if (Sortie.Provisoire())
      Interrompue = EnCp1252("sortie incomplète : " + Sortie.Nom() + " n'a pas été modifié, ce qui a été écrit est dans " +
                             Sortie.NomEnCours() + "\n");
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

int ExecuterExport() {
  Situation = {};
  std::string Interrompue;
  try {
    Exporter(Interrompue);
  } catch (const std::exception& Erreur) {
    // The files are closed by now; the output of an earlier run is as it was.
    Donnees.reset();
    Ecrire(stderr, Message(Erreur) + "\n" + Interrompue);
    return 1;
  }
  Donnees.reset();
  Ecrire(stdout, "Termin\xE9\n");
  AttendreLigneConsole();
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
  return ExecuterExport();
}
