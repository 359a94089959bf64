#include "tests/reference/references.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

#include "geodesie/definitions.h"
#include "geodesie/donnee.h"
#include "runtime/conversions.h"

namespace {

std::vector<std::string> Decouper(const std::string& Ligne) {
  std::vector<std::string> Champs;
  std::stringstream Flux(Ligne);
  std::string Champ;
  while (std::getline(Flux, Champ, ';')) Champs.push_back(Champ);
  return Champs;
}

std::vector<TReference> Charger() {
  std::ifstream Fichier(std::string(DONNEES_TESTS) + "/references_proj.txt");
  EXPECT_TRUE(Fichier.good()) << "references_proj.txt not found";
  std::vector<TReference> Resultat;
  std::string Ligne;
  while (std::getline(Fichier, Ligne)) {
    if (Ligne.empty() || Ligne[0] == '#') continue;
    const std::vector<std::string> c = Decouper(Ligne);
    EXPECT_EQ(c.size(), 8u) << Ligne;
    if (c.size() != 8) continue;
    Resultat.push_back({c[0], TexteVersEntier(c[1]), TexteVersReel(c[2]), TexteVersReel(c[3]),
                        TexteVersReel(c[4]), TexteVersReel(c[5]), c[4], c[5],
                        TexteVersReel(c[6]), TexteVersReel(c[7])});
  }
  return Resultat;
}

}  // namespace

const std::vector<TReference>& References() {
  static const std::vector<TReference> Lignes = Charger();
  return Lignes;
}

void RegistreExport::SetUp() {
  FDossierInitial = std::filesystem::current_path();
  FDossier = std::filesystem::temp_directory_path() /
             ("registre_export_" + std::to_string(::getpid()));
  std::filesystem::create_directories(FDossier);
  std::filesystem::current_path(FDossier);
  Donnees = std::make_unique<TDonnees>();
  EnregistrerDefinitionsExport(*Donnees);
}

void RegistreExport::TearDown() {
  Donnees.reset();
  std::filesystem::current_path(FDossierInitial);
  std::filesystem::remove_all(FDossier);
}
