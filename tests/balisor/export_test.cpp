// The export program run as a whole in a scratch directory.
#include <gtest/gtest.h>

#include <string>

#include "tests/balisor/dossier_test.h"

namespace {


class Export : public DossierTemporaire {
protected:
  void SetUp() override {
    DossierTemporaire::SetUp();
    Ecrire("corrections.txt", "");
    Ecrire("fiche.csv", "");
    Ecrire("repere.csv", "");
    Ecrire("fiche-repere.csv", "");
  }
  // A run that ends with an error: only the framed message, status 1.
  void AttendreErreur(const std::string& Message) {
    const TExecution Execution = Executer();
    EXPECT_EQ(Execution.Statut, 1);
    EXPECT_EQ(Execution.Sortie, "");
    EXPECT_EQ(Execution.Erreurs, Message + "\n");
  }
};

TEST_F(Export, WithoutMarksWritesTheFrameOnly) {
  Ecrire("fiche.csv", "1$0123456$Mairie$x$site RBF$a$b$c$Note$\n");
  const TExecution Execution = Executer("\n");
  EXPECT_EQ(Execution.Statut, 0);
  EXPECT_EQ(Execution.Sortie, kTermine);
  EXPECT_EQ(Execution.Erreurs, kAvertissementGrille);
  EXPECT_EQ(Lire("reperes_ign.osm"), kEntete + "</osm>\r\n");
  EXPECT_TRUE(XmlBienForme("reperes_ign.osm"));
}

TEST_F(Export, AnExistingOutputIsOverwritten) {
  Ecrire("reperes_ign.osm", std::string(10000, 'x'));
  EXPECT_EQ(Executer().Statut, 0);
  EXPECT_EQ(Lire("reperes_ign.osm"), kEntete + "</osm>\r\n");
}

TEST_F(Export, AMissingInputStopsTheRunBeforeAnyOutput) {
  fs::remove(Dossier.Racine() / "corrections.txt");
  AttendreErreur("corrections.txt: Erreur E/S 2");
  EXPECT_FALSE(Existe("reperes_ign.osm"));
  Ecrire("corrections.txt", "");
  fs::remove(Dossier.Racine() / "fiche.csv");
  AttendreErreur("fiche.csv: Erreur E/S 2");
  EXPECT_FALSE(Existe("reperes_ign.osm"));
}

TEST_F(Export, OutputErrorsNameTheOutputFile) {
  fs::create_directory(Dossier.Racine() / "reperes_ign.osm");
  AttendreErreur(kAvertissementGrille + "reperes_ign.osm: Erreur E/S 21");
  fs::remove(Dossier.Racine() / "reperes_ign.osm");
  // Every write fails on this device.
  fs::create_symlink("/dev/full", Dossier.Racine() / "reperes_ign.osm");
  AttendreErreur(kAvertissementGrille + "reperes_ign.osm: Erreur E/S 28");
}

TEST_F(Export, AnUnknownNetworkPointsAtItsLine) {
  // The prefix alone has no order to take; a trailing blank is another text.
  for (const char* Reseau : {"site RBF ", "site NTF d'ordre ", "NTF"}) {
    Ecrire("fiche.csv", "1$01$A$x$site NTF d'ordre 12$\n2$02$B$x$" + std::string(Reseau) + "$a$b$c$d$\n");
    AttendreErreur("fiche.csv:2: R\xE9seau inconnu");
    EXPECT_FALSE(Existe("reperes_ign.osm"));
  }
}

TEST_F(Export, TablesNeverOverflow) {
  std::string Lignes;
  for (int i = 0; i < 1001; ++i) Lignes += "xa" + std::to_string(i) + ":b\n";
  Ecrire("corrections.txt", Lignes);
  AttendreErreur("corrections.txt:1001: Trop de corrections : 1000 lignes au plus");
  EXPECT_FALSE(Existe("reperes_ign.osm"));

  Ecrire("corrections.txt", "");
  Lignes.clear();
  for (int i = 0; i < 100002; ++i) Lignes += "1$" + std::to_string(i) + "$Site$x$$\n";
  Ecrire("fiche.csv", Lignes);
  AttendreErreur("fiche.csv:100002: Trop de sites : 100001 lignes au plus");
  EXPECT_FALSE(Existe("reperes_ign.osm"));
}

TEST_F(Export, ACorrectionThatDoesNotEndStopsTheRun) {
  Ecrire("corrections.txt", "xba:ab\nxab:bbaa\n");
  Ecrire("fiche.csv", "1$01$ba$x$$\n2$02$aab$x$$\n");
  AttendreErreur("fiche.csv:2: Correction arr\xEAt\xE9" "e \xE0 une limite : celle de la ligne 2 de "
                 "corrections.txt a fait passer un texte au-del\xE0 de 1048624 octets");
  Ecrire("corrections.txt", "xab:a\nxb:cbc\n");
  AttendreErreur("corrections.txt:2: Correction refus\xE9" "e : son remplacement contient le texte "
                 "qu'elle remplace");
}

// A site name of 300000 letters, each of them replaced: long, but it ends.
TEST_F(Export, ACorrectionThatEndsRunsToItsEnd) {
  Ecrire("corrections.txt", ":Q:R\n");
  Ecrire("fiche.csv", "1$01$" + std::string(300000, 'Q') + "$x$$\n");
  const TExecution Execution = Executer();
  EXPECT_EQ(Execution.Statut, 0);
  EXPECT_EQ(Execution.Erreurs, kAvertissementGrille);
}

}  // namespace
