// The export's command line: it takes no argument, and refuses one it does
// not know before it reads or writes anything.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/version.h"
#include "tests/balisor/dossier_test.h"

namespace {

class Options : public DossierTemporaire {};

TEST_F(Options, AnUnknownArgumentIsRefusedBeforeAnything) {
  // Inputs that would make a good run: none of them is even opened.
  for (const char* Nom : {"corrections.txt", "fiche.csv", "repere.csv", "fiche-repere.csv"}) Ecrire(Nom, "");
  const std::vector<std::vector<std::string>> Cas = {
      {"--aide"}, {"-h"}, {"repere.csv"}, {"--help=1"}, {"-"}, {""}, {"--version", "x"}, {"--help", "--verbose"}};
  for (const auto& Arguments : Cas) {
    SCOPED_TRACE(Arguments.back());
    const TExecution Execution = Executer("", Arguments);
    EXPECT_EQ(Execution.Statut, 2);
    EXPECT_EQ(Execution.Sortie, "");
    const std::string Inconnu = Arguments.size() == 1 ? Arguments[0] : Arguments[1];
    EXPECT_TRUE(Execution.Erreurs.starts_with("balisor : argument inconnu : " + Inconnu + "\nusage : balisor "))
        << Execution.Erreurs;
    EXPECT_FALSE(Existe("reperes_ign.osm"));
    EXPECT_FALSE(Existe("reperes_ign.osm.partiel"));
  }
}

// In an empty folder: neither option reads or writes a file.
TEST_F(Options, HelpAndVersionAnswerOnTheStandardOutput) {
  const TExecution Aide = Executer("", {"--help"});
  EXPECT_EQ(Aide.Statut, 0);
  EXPECT_EQ(Aide.Erreurs, "");
  EXPECT_TRUE(Aide.Sortie.starts_with("usage : balisor [OPTION]...\n")) << Aide.Sortie;
  for (const char* Option : {"\n  --help ", "\n  --version "})
    EXPECT_NE(Aide.Sortie.find(Option), std::string::npos) << Option;
  const TExecution Version = Executer("", {"--version"});
  EXPECT_EQ(Version.Statut, 0);
  EXPECT_EQ(Version.Erreurs, "");
  EXPECT_EQ(Version.Sortie, std::string("balisor ") + kVersionProjet + "\n");
  EXPECT_FALSE(std::string(kVersionProjet).empty());
  EXPECT_FALSE(Existe("reperes_ign.osm"));
  EXPECT_FALSE(Existe("reperes_ign.osm.partiel"));
}

}  // namespace
