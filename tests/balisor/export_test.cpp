// The export program run as a whole in a scratch directory.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "tests/balisor/dossier_test.h"

namespace {

// A mark on the WGS84 pair 48°N 2°E, its line number Numero.
std::string LigneRepere(int Numero, const std::string& Site = "01") {
  return std::to_string(Numero) + "$" + Site + "$A$$Rivet$$$$$2\xC2\xB0" "E$48\xC2\xB0N$" + std::string(13, '$') +
         "2010\n";
}
std::string LigneFiche(int Numero, const std::string& Site = "01") {
  return std::to_string(Numero) + "$" + Site + "$A$1$fiche_point.asp?num_site=" + Site + "&num_repere=A\n";
}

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

// A run that fails leaves the output of an earlier run as it was.
class ExportInterrompu : public Export {
protected:
  void SetUp() override {
    Export::SetUp();
    Ecrire("fiche.csv", "1$01$Mairie$x$$\n");
    Ecrire("repere.csv", LigneRepere(1));
    Ecrire("fiche-repere.csv", LigneFiche(1));
    Ecrire("reperes_ign.osm", kSortiePrecedente);
  }
  // Erreurs: the whole standard error stream; Partielle: whether the output
  // was begun, and is left under its provisional name.
  void Echouer(const std::string& Erreurs, bool Partielle) {
    const TExecution Execution = Executer();
    EXPECT_EQ(Execution.Statut, 1);
    EXPECT_EQ(Execution.Sortie, "");
    EXPECT_EQ(Execution.Erreurs, Erreurs);
    EXPECT_EQ(Lire("reperes_ign.osm"), kSortiePrecedente);
    EXPECT_EQ(Existe("reperes_ign.osm.partiel"), Partielle);
  }
  static std::string Avant(const std::string& Fichier) {
    return Fichier == "repere.csv" || Fichier == "fiche-repere.csv" ? kAvertissementGrille : "";
  }
  void Remplacer(const std::string& Fichier) const { fs::remove(Dossier.Racine() / Fichier); }

  static constexpr const char* kEntrees[] = {"corrections.txt", "fiche.csv", "repere.csv", "fiche-repere.csv"};
};

// Every input is opened, and the mark files checked, before the output is
// begun: one that cannot be read stops the run with nothing written.
TEST_F(ExportInterrompu, AnInputThatCannotBeOpenedStopsTheRunBeforeAnyOutput) {
  const std::string Tube = "tube";
  ASSERT_EQ(::mkfifo(Chemin(Tube).c_str(), 0600), 0);
  const struct {
    const char* Panne;
    void (*Preparer)(const fs::path& Fichier, const std::string& Tube);
    std::string Raison;
  } Pannes[] = {
      {"missing", [](const fs::path&, const std::string&) {}, "fichier introuvable (Erreur E/S 2)"},
      {"folder", [](const fs::path& f, const std::string&) { fs::create_directory(f); },
       "c'est un dossier (Erreur E/S 21)"},
      {"link loop", [](const fs::path& f, const std::string&) { fs::create_symlink(f.filename(), f); },
       "trop de liens symboliques (Erreur E/S 40)"},
      // A named pipe that nothing writes into would wait for ever.
      {"pipe", [](const fs::path& f, const std::string& t) { fs::create_symlink(t, f); },
       "tube nomm\xE9 dans lequel aucun programme n'\xE9" "crit (Erreur E/S 6)"},
  };
  for (const char* Fichier : kEntrees) {
    for (const auto& Panne : Pannes) {
      SCOPED_TRACE(std::string(Fichier) + ", " + Panne.Panne);
      const std::string Contenu = Lire(Fichier);
      Remplacer(Fichier);
      Panne.Preparer(Dossier.Racine() / Fichier, Tube);
      Echouer(Avant(Fichier) + "impossible d'ouvrir " + Fichier + " : " + Panne.Raison + "\n", false);
      fs::remove_all(Dossier.Racine() / Fichier);
      Ecrire(Fichier, Contenu);
    }
  }
}

TEST_F(ExportInterrompu, AnUnreadableInputStopsTheRunBeforeAnyOutput) {
  if (::geteuid() == 0) GTEST_SKIP() << "run as root: every file can be read, whatever its permissions";
  for (const char* Fichier : kEntrees) {
    SCOPED_TRACE(Fichier);
    fs::permissions(Dossier.Racine() / Fichier, fs::perms::none);
    Echouer(Avant(Fichier) + "impossible d'ouvrir " + std::string(Fichier) +
                " : permission refus\xE9" "e (Erreur E/S 13)\n",
            false);
    fs::permissions(Dossier.Racine() / Fichier, fs::perms::owner_read | fs::perms::owner_write);
  }
}

// An input that never ends its line, as a device does, is refused at a
// megabyte instead of taking all memory.
TEST_F(ExportInterrompu, AnEndlessLineIsThatLinesError) {
  for (const char* Fichier : kEntrees) {
    SCOPED_TRACE(Fichier);
    const std::string Contenu = Lire(Fichier);
    Remplacer(Fichier);
    fs::create_symlink("/dev/zero", Dossier.Racine() / Fichier);
    const bool Partielle = !Avant(Fichier).empty();
    Echouer(Avant(Fichier) + Fichier + ":1: ligne trop longue : plus de 1048576 octets\n" +
                (Partielle ? kSortieIncomplete : ""),
            Partielle);
    if (Partielle) {
      EXPECT_EQ(Lire("reperes_ign.osm.partiel"), kEntete);
    }
    Remplacer(Fichier);
    Remplacer("reperes_ign.osm.partiel");
    Ecrire(Fichier, Contenu);
  }
  // A line of exactly the bound is read.
  Ecrire("fiche.csv", "1$01$" + std::string(1048576 - 5, 'M') + "\n");
  EXPECT_EQ(Executer().Statut, 0);
}

// The output under its provisional name is made anew: a link there is
// removed, not written through.
TEST_F(ExportInterrompu, TheOutputIsNeverWrittenThroughALink) {
  Ecrire("victime", "intacte");
  fs::create_symlink("victime", Dossier.Racine() / "reperes_ign.osm.partiel");
  fs::remove(Dossier.Racine() / "reperes_ign.osm");
  fs::create_symlink("victime", Dossier.Racine() / "reperes_ign.osm");
  EXPECT_EQ(Executer().Statut, 0);
  EXPECT_EQ(Lire("victime"), "intacte");
  EXPECT_FALSE(fs::is_symlink(Dossier.Racine() / "reperes_ign.osm"));
  EXPECT_TRUE(Lire("reperes_ign.osm").ends_with("</osm>\r\n"));
  EXPECT_FALSE(Existe("reperes_ign.osm.partiel"));
}

TEST_F(ExportInterrompu, AnOutputThatCannotTakeItsNameStaysProvisional) {
  fs::remove(Dossier.Racine() / "reperes_ign.osm");
  fs::create_directory(Dossier.Racine() / "reperes_ign.osm");
  const TExecution Execution = Executer();
  EXPECT_EQ(Execution.Statut, 1);
  EXPECT_EQ(Execution.Erreurs, kAvertissementGrille +
                                   "impossible de renommer reperes_ign.osm.partiel en reperes_ign.osm : c'est un "
                                   "dossier (Erreur E/S 21)\n" + kSortieIncomplete);
  EXPECT_TRUE(Lire("reperes_ign.osm.partiel").ends_with("</osm>\r\n"));
  // A provisional name that cannot be made.
  fs::remove(Dossier.Racine() / "reperes_ign.osm");
  Ecrire("reperes_ign.osm", kSortiePrecedente);
  fs::remove(Dossier.Racine() / "reperes_ign.osm.partiel");
  fs::create_directories(Dossier.Racine() / "reperes_ign.osm.partiel" / "x");
  Echouer(kAvertissementGrille + "impossible de cr\xE9" "er reperes_ign.osm.partiel : c'est un dossier (Erreur E/S 21)\n",
          true);
}

// Enough marks for several blocks of the output, thirty a site; returns
// the lines of "repere.csv" (written there unless told otherwise).
std::string BeaucoupDeReperes(const TDossierTemporaire& Dossier, int Nombre, bool AvecReperes = true) {
  std::string Sites, Reperes, Fiches;
  for (int i = 0; i < (Nombre + 29) / 30; ++i) Sites += "1$" + std::to_string(i) + "$Mairie$x$$\n";
  for (int i = 1; i <= Nombre; ++i) {
    Reperes += LigneRepere(i, std::to_string((i - 1) / 30));
    Fiches += LigneFiche(i, std::to_string((i - 1) / 30));
  }
  Dossier.Ecrire("fiche.csv", Sites);
  if (AvecReperes) Dossier.Ecrire("repere.csv", Reperes);
  Dossier.Ecrire("fiche-repere.csv", Fiches);
  return Reperes;
}

// A file system that fills up, or a file size limit, mid-output.
TEST_F(ExportInterrompu, AFullDiskLeavesTheEarlierOutputWhole) {
  BeaucoupDeReperes(Dossier, 300);
  // The size limit of the shell's ulimit, in blocks of 512 bytes; the
  // signal it would raise is ignored, so that the write fails instead.
  const TExecution Limite = ::Executer(Dossier, "/bin/sh", {"-c", "trap '' XFSZ; ulimit -f 64; exec " BALISOR_EXE}, "");
  EXPECT_EQ(Limite.Statut, 1);
  EXPECT_EQ(Limite.Erreurs, kAvertissementGrille +
                                "impossible d'\xE9" "crire reperes_ign.osm.partiel : fichier trop gros (Erreur E/S 27)\n" +
                                kSortieIncomplete);
  EXPECT_EQ(Lire("reperes_ign.osm"), kSortiePrecedente);

  // The output's folder on a file system of 64 KiB, the inputs beside it.
  const fs::path Petit = Dossier.Racine() / "petit";
  fs::create_directory(Petit);
  const std::string Monter = "mount -t tmpfs -o size=64k tmpfs '" + Petit.string() + "' 2>/dev/null";
  if (std::system(Monter.c_str()) != 0) GTEST_SKIP() << "no small tmpfs can be mounted here (needs root)";
  struct TDemontage {
    std::string Dossier;
    ~TDemontage() { std::system(("umount '" + Dossier + "'").c_str()); }
  } Demontage{Petit.string()};
  for (const char* Fichier : kEntrees) fs::create_symlink(Dossier.Racine() / Fichier, Petit / Fichier);
  std::ofstream(Petit / "reperes_ign.osm", std::ios::binary) << kSortiePrecedente;
  const std::string Commande = "cd '" + Petit.string() + "' && exec " BALISOR_EXE " </dev/null 2>erreurs >/dev/null";
  std::system(Commande.c_str());
  std::ifstream Flux(Petit / "erreurs", std::ios::binary);
  const std::string Erreurs((std::istreambuf_iterator<char>(Flux)), std::istreambuf_iterator<char>());
  EXPECT_EQ(Erreurs, kAvertissementGrille +
                         "impossible d'\xE9" "crire reperes_ign.osm.partiel : plus de place sur le p\xE9riph\xE9rique "
                         "(Erreur E/S 28)\n" + kSortieIncomplete);
  std::ifstream Sortie(Petit / "reperes_ign.osm", std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(Sortie)), std::istreambuf_iterator<char>()), kSortiePrecedente);
}

// Stopped by a signal halfway, the run leaves the earlier output as it was.
// The marks come through a named pipe that this test keeps open: the run
// has written some of its output and waits for more when it is stopped.
TEST_F(ExportInterrompu, AKillMidExportLeavesTheEarlierOutputWhole) {
  const std::string Reperes = BeaucoupDeReperes(Dossier, 6000, false);
  Remplacer("repere.csv");
  ASSERT_EQ(::mkfifo(Chemin("repere.csv").c_str(), 0600), 0);
  for (const int Signal : {SIGKILL, SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(Signal);
    Remplacer("reperes_ign.osm.partiel");
    // Read and write: opening does not wait for a reader. Not blocking, so
    // that a run that ended early does not hold this test.
    const int Tube = ::open(Chemin("repere.csv").c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(Tube, 0);
    posix_spawn_file_actions_t Actions;
    posix_spawn_file_actions_init(&Actions);
    posix_spawn_file_actions_addopen(&Actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&Actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&Actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&Actions, Tube);
    posix_spawn_file_actions_addchdir_np(&Actions, Dossier.Racine().c_str());
    char Nom[] = "balisor";
    char* Argv[] = {Nom, nullptr};
    pid_t Pid;
    ASSERT_EQ(posix_spawn(&Pid, BALISOR_EXE, &Actions, nullptr, Argv, environ), 0);
    posix_spawn_file_actions_destroy(&Actions);
    // All the marks, then a megabyte of output, which is one block written.
    const auto Limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    const auto Attendre = [&] { std::this_thread::sleep_for(std::chrono::milliseconds(1)); };
    int Etat = 0;
    size_t Ecrits = 0;
    while (Ecrits < Reperes.size() && ::waitpid(Pid, &Etat, WNOHANG) == 0 && std::chrono::steady_clock::now() < Limite) {
      const ssize_t n = ::write(Tube, Reperes.data() + Ecrits, Reperes.size() - Ecrits);
      if (n > 0) Ecrits += static_cast<size_t>(n);
      else Attendre();
    }
    std::error_code Code;
    while (fs::file_size(Dossier.Racine() / "reperes_ign.osm.partiel", Code) < (1u << 20) &&
           std::chrono::steady_clock::now() < Limite)
      Attendre();
    ::kill(Pid, Signal);
    ::waitpid(Pid, &Etat, 0);
    ::close(Tube);
    EXPECT_TRUE(WIFSIGNALED(Etat) && WTERMSIG(Etat) == Signal);
    EXPECT_GE(fs::file_size(Dossier.Racine() / "reperes_ign.osm.partiel", Code), 1u << 20);
    EXPECT_EQ(Lire("reperes_ign.osm"), kSortiePrecedente);
  }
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
