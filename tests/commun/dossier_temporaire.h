// A fresh folder per test, removed afterwards (kept when the test failed,
// to look at), for the fixtures a test writes and the programs it runs.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

class TDossierTemporaire {
public:
  TDossierTemporaire() {
    const auto* Test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string Nom = std::string(Test->test_suite_name()) + "_" + Test->name();
    for (char& c : Nom)
      if (c == '/') c = '_';
    FChemin = std::filesystem::temp_directory_path() /
              ("balisor_" + std::to_string(::getpid()) + "_" + Nom);
    std::filesystem::remove_all(FChemin);
    std::filesystem::create_directories(FChemin);
  }
  ~TDossierTemporaire() {
    if (!::testing::Test::HasFailure()) std::filesystem::remove_all(FChemin);
  }
  TDossierTemporaire(const TDossierTemporaire&) = delete;
  TDossierTemporaire& operator=(const TDossierTemporaire&) = delete;

  const std::filesystem::path& Racine() const { return FChemin; }
  std::string Chemin(const std::string& Nom) const { return (FChemin / Nom).string(); }
  bool Existe(const std::string& Nom) const { return std::filesystem::exists(FChemin / Nom); }

  // Writes the bytes as they are and returns the file's path.
  std::string Ecrire(const std::string& Nom, const std::string& Contenu) const {
    std::ofstream(Chemin(Nom), std::ios::binary) << Contenu;
    return Chemin(Nom);
  }

  std::string Lire(const std::string& Nom) const {
    std::ifstream f(Chemin(Nom), std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }

private:
  std::filesystem::path FChemin;
};

struct TExecution {
  int Statut = -1;
  std::string Sortie;   // standard output
  std::string Erreurs;  // standard error
};

// Runs Programme with Arguments in the folder, Entree as its standard input;
// no shell is involved. The standard error goes to FichierErreurs when one
// is given (a device, say), or to the open descriptor DescripteurErreurs
// (a pipe, say), and is then not read back.
inline TExecution Executer(const TDossierTemporaire& Dossier, const std::string& Programme,
                           const std::vector<std::string>& Arguments, const std::string& Entree,
                           const std::string& FichierErreurs = "", int DescripteurErreurs = -1) {
  Dossier.Ecrire(".entree", Entree);
  posix_spawn_file_actions_t Actions;
  posix_spawn_file_actions_init(&Actions);
  posix_spawn_file_actions_addopen(&Actions, 0, Dossier.Chemin(".entree").c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&Actions, 1, Dossier.Chemin(".sortie").c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const bool Lus = FichierErreurs.empty() && DescripteurErreurs < 0;
  const std::string Erreurs = FichierErreurs.empty() ? Dossier.Chemin(".erreurs") : FichierErreurs;
  if (DescripteurErreurs >= 0)
    posix_spawn_file_actions_adddup2(&Actions, DescripteurErreurs, 2);
  else
    posix_spawn_file_actions_addopen(&Actions, 2, Erreurs.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addchdir_np(&Actions, Dossier.Racine().c_str());
  std::vector<std::string> Ligne{Programme};
  Ligne.insert(Ligne.end(), Arguments.begin(), Arguments.end());
  std::vector<char*> Argv;
  for (std::string& a : Ligne) Argv.push_back(a.data());
  Argv.push_back(nullptr);
  TExecution Resultat;
  pid_t Pid;
  if (posix_spawn(&Pid, Programme.c_str(), &Actions, nullptr, Argv.data(), environ) == 0) {
    int Etat = 0;
    waitpid(Pid, &Etat, 0);
    Resultat.Statut = WIFEXITED(Etat) ? WEXITSTATUS(Etat) : -1;
  }
  posix_spawn_file_actions_destroy(&Actions);
  Resultat.Sortie = Dossier.Lire(".sortie");
  if (Lus) Resultat.Erreurs = Dossier.Lire(".erreurs");
  return Resultat;
}
