// A temporary working directory for one test, with its files, and the run
// of the built export program inside it.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "tests/commun/dossier_temporaire.h"

namespace fs = std::filesystem;

// What every run writes first, on success, and when the NTF grid is missing.
inline const std::string kEntete =
    "<?xml version='1.0' encoding='UTF-8'?>\r\n"
    "<osm version='0.6' generator='balisor Tavernol'>\r\n";
inline const std::string kTermine = "Termin\xE9\n";
inline const std::string kAvertissementGrille =
    "Attention : grille gr3df97a.txt absente, les rep\xE8res NTF sont convertis avec la translation "
    "moyenne (quelques m\xE8tres d'\xE9" "cart)\n";
// The line that follows the error of a run stopped once it began its output.
inline const std::string kSortieIncomplete =
    "sortie incompl\xE8te : reperes_ign.osm n'a pas \xE9t\xE9 modifi\xE9, ce qui a \xE9t\xE9 \xE9" "crit est "
    "dans reperes_ign.osm.partiel\n";
// What a complete earlier run left, that a failed one must leave as it was.
inline const std::string kSortiePrecedente =
    kEntete + "  <node id='-1' lat='48.00000000' lon='2.00000000'>\r\n  </node>\r\n</osm>\r\n";

class DossierTemporaire : public ::testing::Test {
protected:
  std::string Chemin(const std::string& Nom) const { return Dossier.Chemin(Nom); }
  void Ecrire(const std::string& Nom, const std::string& Contenu) const { Dossier.Ecrire(Nom, Contenu); }
  std::string Lire(const std::string& Nom) const { return Dossier.Lire(Nom); }
  bool Existe(const std::string& Nom) const { return Dossier.Existe(Nom); }

  // Runs the program in the directory; Entree is its standard input.
  TExecution Executer(const std::string& Entree = "", const std::vector<std::string>& Arguments = {}) const {
    return ::Executer(Dossier, BALISOR_EXE, Arguments, Entree);
  }

  // True when xmllint finds the file well-formed.
  bool XmlBienForme(const std::string& Nom) const {
    const std::string Commande = "xmllint --noout '" + Chemin(Nom) + "' 2>/dev/null";
    return std::system(Commande.c_str()) == 0;
  }

  const TDossierTemporaire Dossier;
};
