#include "balisor/programme.h"

#include <cstdio>
#include <exception>
#include <string>

#include "balisor/corrections.h"
#include "balisor/lecture.h"
#include "balisor/reperes.h"
#include "balisor/sites.h"
#include "balisor/sortie.h"
#include "geodesie/donnee.h"
#include "runtime/fichiers.h"

namespace {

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

}  // namespace

int Executer() {
  Situation = {};
  try {
    Exporter();
  } catch (const std::exception& Erreur) {
    // The files are closed by now; the output keeps what was written.
    Donnees.reset();
    Ecrire(stderr, CadreSituation() + Erreur.what() + "\n");
    return 1;
  }
  Donnees.reset();
  Ecrire(stdout, "Termin\xE9\n");
  AttendreLigneConsole();
  return 0;
}
