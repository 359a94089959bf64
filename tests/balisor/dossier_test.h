// A temporary working directory for one test, with its files, and the run
// of the built export program inside it.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

inline std::string LireFichier(const fs::path& Chemin) {
  std::ifstream f(Chemin, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

inline void EcrireFichier(const fs::path& Chemin, const std::string& Contenu) {
  std::ofstream(Chemin, std::ios::binary) << Contenu;
}

// What every run writes first, on success, and when the NTF grid is missing.
inline const std::string kEntete =
    "<?xml version='1.0' encoding='UTF-8'?>\r\n"
    "<osm version='0.6' generator='balisor Tavernol'>\r\n";
inline const std::string kTermine = "Termin\xE9\n";
inline const std::string kAvertissementGrille =
    "Attention : grille gr3df97a.txt absente, les rep\xE8res NTF sont convertis avec la translation "
    "moyenne (quelques m\xE8tres d'\xE9" "cart)\n";

struct TExecution {
  int Statut = -1;
  std::string Sortie;   // standard output
  std::string Erreurs;  // standard error
};

class DossierTemporaire : public ::testing::Test {
protected:
  void SetUp() override {
    const auto* Test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string Nom = std::string(Test->test_suite_name()) + "_" + Test->name();
    for (char& c : Nom)
      if (c == '/') c = '_';
    Dossier = fs::temp_directory_path() / ("balisor_" + std::to_string(::getpid()) + "_" + Nom);
    fs::remove_all(Dossier);
    fs::create_directories(Dossier);
  }
  void TearDown() override {
    if (!HasFailure()) fs::remove_all(Dossier);
  }

  std::string Chemin(const std::string& Nom) const { return (Dossier / Nom).string(); }
  void Ecrire(const std::string& Nom, const std::string& Contenu) const { EcrireFichier(Dossier / Nom, Contenu); }
  std::string Lire(const std::string& Nom) const { return LireFichier(Dossier / Nom); }
  bool Existe(const std::string& Nom) const { return fs::exists(Dossier / Nom); }

  // Runs the program in the directory; Entree is its standard input.
  TExecution Executer(const std::string& Entree = "") const {
    Ecrire(".entree", Entree);
    const std::string Commande = "cd '" + Dossier.string() + "' && '" BALISOR_EXE
                                 "' <.entree >.sortie 2>.erreurs";
    TExecution Resultat;
    const int Brut = std::system(Commande.c_str());
    Resultat.Statut = WIFEXITED(Brut) ? WEXITSTATUS(Brut) : -1;
    Resultat.Sortie = Lire(".sortie");
    Resultat.Erreurs = Lire(".erreurs");
    return Resultat;
  }

  // True when xmllint finds the file well-formed.
  bool XmlBienForme(const std::string& Nom) const {
    const std::string Commande = "xmllint --noout '" + Chemin(Nom) + "' 2>/dev/null";
    return std::system(Commande.c_str()) == 0;
  }

  fs::path Dossier;
};
