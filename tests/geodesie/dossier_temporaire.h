// A fresh folder per test, removed afterwards, for the fixtures a test writes.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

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
  ~TDossierTemporaire() { std::filesystem::remove_all(FChemin); }
  TDossierTemporaire(const TDossierTemporaire&) = delete;
  TDossierTemporaire& operator=(const TDossierTemporaire&) = delete;

  std::string Chemin(const std::string& Nom) const { return (FChemin / Nom).string(); }

  // Writes the bytes as they are and returns the file's path.
  std::string Ecrire(const std::string& Nom, const std::string& Contenu) const {
    std::ofstream(Chemin(Nom), std::ios::binary) << Contenu;
    return Chemin(Nom);
  }

private:
  std::filesystem::path FChemin;
};
