/*
 * Reads the command line and prints its help from one table, kOptions. LireOptions finds each
 * argument's row and calls its Lire, and Usage lists the same rows, so a new row is both accepted
 * and documented. Options read before a wrong argument stay set when LireOptions returns false.
 */
#include "balisor/options.h"

#include <algorithm>
#include <string_view>

#include "runtime/texte.h"
#include "runtime/version.h"

namespace {

// One option of the command line. An option that takes a value names it in
// Valeur (for the usage) and receives the next argument.
struct TOption {
  std::string_view Nom;
  const char* Valeur;
  // Receives a null Valeur when the option takes none.
  void (*Lire)(TOptionsExport& Options, const char* Valeur);
  const char* Aide;  // UTF-8
};

const TOption kOptions[] = {
    {"--existant", "FICHIER", [](TOptionsExport& o, const char* v) {
       o.MiseAJour = true;
       o.Existant = v;
     },
     "au lieu de l'export, met à jour ce qui est cartographié\n"
     "                      dans l'extrait OpenStreetMap FICHIER : écrit\n"
     "                      reperes_ign.osc et reperes_ign-rapport.tsv"},
    {"--help", nullptr, [](TOptionsExport& o, const char*) { o.Aide = true; }, "affiche cette aide"},
    {"--version", nullptr, [](TOptionsExport& o, const char*) { o.Version = true; },
     "affiche le nom et la version du programme"},
};

const TOption* Trouver(std::string_view Nom) {
  for (const TOption& Option : kOptions)
    if (Option.Nom == Nom) return &Option;
  return nullptr;
}

}  // namespace

bool LireOptions(std::span<char* const> Arguments, TOptionsExport& Options, std::string& Erreur) {
  for (size_t i = 0; i < Arguments.size(); ++i) {
    const TOption* Option = Trouver(Arguments[i]);
    if (Option == nullptr) {
      Erreur = std::string("argument inconnu : ") + Arguments[i];
      return false;
    }
    const char* Valeur = nullptr;
    if (Option->Valeur != nullptr) {
      // Only a missing argument is an error: in "--existant --help", "--help" is taken as the file
      // name.
      if (i + 1 == Arguments.size()) {
        Erreur = std::string(Option->Nom) + " attend " + Option->Valeur;
        return false;
      }
      // Steps over the value, which would otherwise be looked up as an option.
      Valeur = Arguments[++i];
    }
    Option->Lire(Options, Valeur);
  }
  return true;
}

std::string Usage() {
  std::string Texte =
      "usage : balisor [OPTION]...\n"
      "Exporte les repères géodésiques de corrections.txt, fiche.csv, repere.csv et\n"
      "fiche-repere.csv, lus dans le dossier courant, vers reperes_ign.osm.\n";
  for (const TOption& Option : kOptions) {
    std::string Forme = "  " + std::string(Option.Nom);
    if (Option.Valeur != nullptr) Forme += std::string(" ") + Option.Valeur;
    // Help starts at column 14, or two spaces after a longer form. "--help" is padded to 14, while
    // "--existant FICHIER" reaches 22, the indent written into its help's continuation lines.
    Forme.resize(std::max<size_t>(Forme.size() + 2, 14), ' ');
    Texte += Forme + Option.Aide + "\n";
  }
  // Converted last, as the table and the text are in UTF-8.
  return EnCp1252(Texte);
}

std::string TexteVersion() { return std::string("balisor ") + kVersionProjet + "\n"; }
