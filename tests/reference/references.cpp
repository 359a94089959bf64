/*
 * Turns the reference tables into cases and points for the tests, and prepares the registry they
 * run against. LireTableReference walks a table, carrying the current conversion mode from line to
 * line, and hands each case to LireCas, which splits and converts its fields. Charger then joins
 * the cases of one table two by two, and References keeps the result for the whole run. The
 * fixtures replace two things shared by the process, the working directory and the global
 * registry, so TearDown must put the directory back.
 */
#include "tests/reference/references.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "geodesie/definitions.h"
#include "geodesie/donnee.h"
#include "runtime/conversions.h"

namespace {

const std::string kDossier = REFERENCES_TESTS;

// The carriage return counts as a blank, so a table with CRLF line ends reads the same.
std::string SansBlancs(const std::string& Texte) {
  const auto Debut = Texte.find_first_not_of(" \t\r");
  if (Debut == std::string::npos) return "";
  return Texte.substr(Debut, Texte.find_last_not_of(" \t\r") - Debut + 1);
}

// An empty field between two separators is kept, but a separator at the very end adds none: "a;b;"
// gives two fields.
std::vector<std::string> Decouper(const std::string& Texte, char Separateur) {
  std::vector<std::string> Champs;
  std::stringstream Flux(Texte);
  std::string Champ;
  while (std::getline(Flux, Champ, Separateur)) Champs.push_back(SansBlancs(Champ));
  return Champs;
}

std::vector<std::string> Mots(const std::string& Texte) {
  std::vector<std::string> Resultat;
  std::stringstream Flux(Texte);
  for (std::string Mot; Flux >> Mot;) Resultat.push_back(Mot);
  return Resultat;
}

// "SOURCE > DESTINATION ; INPUT ; EXPECTED ; TOLERANCE"; false when the line
// is not one.
bool LireCas(const std::string& Ligne, TCasReference& Cas) {
  const auto Champs = Decouper(Ligne, ';');
  if (Champs.size() != 4) return false;
  const auto Systemes = Decouper(Champs[0], '>');
  if (Systemes.size() != 2 || Systemes[0].empty() || Systemes[1].empty()) return false;
  Cas.Source = Systemes[0];
  Cas.Destination = Systemes[1];
  const auto Entree = Mots(Champs[1]);
  const auto Attendu = Mots(Champs[2]);
  if (Entree.size() < 2 || Entree.size() > 3 || Attendu.size() < 2 || Attendu.size() > 3)
    return false;
  // The conversions throw on a malformed number, which the caller treats like a false result. A
  // "*" leaves the expected value unset, so it is not compared.
  for (int i = 0; i < 2; ++i) {
    Cas.TexteEntree[i] = Entree[static_cast<std::size_t>(i)];
    Cas.Entree[i] = TexteVersReel(Entree[static_cast<std::size_t>(i)]);
    const std::string& Valeur = Attendu[static_cast<std::size_t>(i)];
    if (Valeur != "*") Cas.Attendu[i] = TexteVersReel(Valeur);
  }
  if (Entree.size() == 3) Cas.ZoneEntree = TexteVersEntier(Entree[2]);
  if (Attendu.size() == 3) Cas.ZoneAttendue = TexteVersEntier(Attendu[2]);
  Cas.Tolerance = TexteVersReel(Champs[3]);
  return true;
}

}  // namespace

TTableReference LireTableReference(const std::string& Nom) {
  TTableReference Table;
  Table.Nom = Nom;
  std::ifstream Fichier(kDossier + "/" + Nom + ".ref");
  EXPECT_TRUE(Fichier.good()) << Nom << ".ref not found";
  bool Raccourci = false;
  int Numero = 0;
  for (std::string Ligne; std::getline(Fichier, Ligne);) {
    // Comments and blank lines count too, so that a failure message points to the right place in
    // the table.
    ++Numero;
    const std::string Texte = SansBlancs(Ligne);
    if (Texte.empty() || Texte[0] == '#') continue;
    if (Texte == "definitions export") {
      Table.DefinitionsExport = true;
    } else if (Texte.rfind("definition ", 0) == 0) {
      // 11 is the length of "definition " with its space.
      Table.Definitions.push_back(Texte.substr(11));
    } else if (Texte == "raccourci" || Texte == "pivot") {
      Raccourci = Texte == "raccourci";
    } else {
      TCasReference Cas{};
      Cas.Ligne = Numero;
      Cas.Raccourci = Raccourci;
      bool Lu = false;
      // An exception leaves Lu false. Reading goes on after a bad line, so one run reports all of
      // them.
      try {
        Lu = LireCas(Texte, Cas);
      } catch (const std::exception&) {
      }
      if (Lu)
        Table.Cas.push_back(Cas);
      else
        ADD_FAILURE() << Nom << ".ref:" << Numero << ": " << Ligne;
    }
  }
  return Table;
}

std::vector<std::string> NomsTablesReference() {
  std::vector<std::string> Noms;
  for (const auto& Entree : std::filesystem::directory_iterator(kDossier))
    if (Entree.path().extension() == ".ref") Noms.push_back(Entree.path().stem().string());
  // The directory iterator gives no particular order; sorting keeps the order of the tests stable.
  std::sort(Noms.begin(), Noms.end());
  return Noms;
}

namespace {

// The table "export" gives each point as its way there from WGS84 followed
// by its way back.
std::vector<TReference> Charger() {
  const TTableReference Table = LireTableReference("export");
  std::vector<TReference> Resultat;
  // Cases 0 and 1 make the first point, 2 and 3 the second; a last case with no partner is left
  // out.
  for (std::size_t i = 0; i + 1 < Table.Cas.size(); i += 2) {
    const TCasReference& Aller = Table.Cas[i];
    const TCasReference& Retour = Table.Cas[i + 1];
    EXPECT_TRUE(Aller.Source == "WGS84" && Retour.Source == Aller.Destination &&
                Retour.Destination == "WGS84")
        << "export.ref:" << Aller.Ligne;
    // The system's pair and zone come from the input of the way back, since that is the pair its
    // expected result was computed from.
    Resultat.push_back({Aller.Destination, Retour.ZoneEntree, Aller.Entree[0], Aller.Entree[1],
                        Retour.Entree[0], Retour.Entree[1], Retour.TexteEntree[0],
                        Retour.TexteEntree[1], Retour.Attendu[0].value_or(0),
                        Retour.Attendu[1].value_or(0)});
  }
  return Resultat;
}

}  // namespace

const std::vector<TReference>& References() {
  // The table is read at the first call, so a malformed line in it fails the test that makes that
  // call.
  static const std::vector<TReference> Lignes = Charger();
  return Lignes;
}

void RegistreVide::SetUp() {
  FDossierInitial = std::filesystem::current_path();
  // The process number keeps test programs running at the same time out of each other's directory.
  FDossier = std::filesystem::temp_directory_path() /
             ("registre_vide_" + std::to_string(::getpid()));
  std::filesystem::create_directories(FDossier);
  std::filesystem::current_path(FDossier);
  Donnees = std::make_unique<TDonnees>();
}

void RegistreVide::TearDown() {
  // The registry goes first, then the process leaves the directory before it is removed.
  Donnees.reset();
  std::filesystem::current_path(FDossierInitial);
  std::filesystem::remove_all(FDossier);
}

void RegistreExport::SetUp() {
  // The base class creates the registry that the definitions are added to, so it must run first.
  RegistreVide::SetUp();
  EnregistrerDefinitionsExport(*Donnees);
}
