// geoconv within the limits of the machine and of its input: lines that
// never end, a system that refuses threads or memory. Each run is a process
// of its own, given the limits as a user's shell would (ulimit).
#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/commun/dossier_temporaire.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
// The sanitizers reserve terabytes of address space and stop the process
// themselves when memory runs out: a memory limit cannot be tested there,
// and a bound on the memory in use stands for it, which the sanitizer's
// own watch enforces by stopping the run.
constexpr bool kLimiteMemoirePossible = false;
#else
constexpr bool kLimiteMemoirePossible = true;
#endif

// What a run is given: a bound on its address space, a bound on the
// processes (threads included) of its user, where its standard input
// comes from.
struct TLimites {
  rlim_t Memoire = RLIM_INFINITY;
  bool SansFils = false;
  const char* Entree = nullptr;  // a file of the folder; empty input when none
  // Or the input written through a pipe of one page, which gives it a page
  // a read.
  const std::string* Tube = nullptr;
};

struct TResultat {
  int Statut = -1;     // the exit status; -1 when a signal ended the run
  std::string Sortie;
  std::string Erreurs;
  double Processeur = 0;  // seconds of processor time taken
};

// Writes the text to the pipe, then closes it; the reader may stop early.
void EcrireTube(int Tube, const std::string& Texte) {
  size_t Fait = 0;
  while (Fait < Texte.size()) {
    const ssize_t n = ::write(Tube, Texte.data() + Fait, Texte.size() - Fait);
    if (n <= 0) break;
    Fait += static_cast<size_t>(n);
  }
  ::close(Tube);
}

// No thread for its user: the limit on processes counts the user's own, so
// that a limit of one refuses every thread. The super-user passes such
// limits: the run takes the unprivileged user's identity first, which must
// be able to run the program and read its catalogue.
bool RefuserLesFils(const char* Catalogue) {
  if (::geteuid() == 0 &&
      (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0 ||
       ::access(GEOCONV_EXE, X_OK) != 0 || ::access(Catalogue, R_OK) != 0))
    return false;
  const rlimit Un{1, 1};
  return ::setrlimit(RLIMIT_NPROC, &Un) == 0;
}

// geoconv with Arguments in the folder, under the limits. Only calls that
// are safe after fork run in the child.
TResultat Lancer(const TDossierTemporaire& Dossier, const std::vector<std::string>& Arguments,
                 const TLimites& Limites) {
  std::vector<std::string> Ligne{GEOCONV_EXE};
  Ligne.insert(Ligne.end(), Arguments.begin(), Arguments.end());
  std::vector<char*> Argv;
  for (std::string& a : Ligne) Argv.push_back(a.data());
  Argv.push_back(nullptr);
  // Threads refused, the sanitizers' leak check (a thread of its own) cannot run.
  std::string Asan = "ASAN_OPTIONS=";
  if (Limites.SansFils) Asan += "detect_leaks=0:";
  const bool Memoire = Limites.Memoire != RLIM_INFINITY;
  if (!kLimiteMemoirePossible && Memoire)
    Asan += "hard_rss_limit_mb=" + std::to_string(Limites.Memoire >> 20) + ":";
  std::vector<char*> Env;
  for (char** e = environ; *e != nullptr; ++e)
    if (std::string_view(*e).rfind("ASAN_OPTIONS=", 0) != 0) Env.push_back(*e);
  if (Asan.back() == ':') Env.push_back(Asan.data());
  Env.push_back(nullptr);
  const std::string Entree = Limites.Entree ? Dossier.Chemin(Limites.Entree) : "/dev/null";
  const std::string Sortie = Dossier.Chemin(".sortie"), Erreurs = Dossier.Chemin(".erreurs");
  const std::string Racine = Dossier.Racine().string();
  const std::string Catalogue =
      (std::filesystem::path(GEOCONV_EXE).parent_path() / "catalogue.txt").string();
  // Readable by the unprivileged user too.
  std::filesystem::permissions(Dossier.Racine(), std::filesystem::perms::all);
  int Tube[2] = {-1, -1};
  if (Limites.Tube) {
    if (::pipe2(Tube, O_CLOEXEC) != 0 || ::fcntl(Tube[1], F_SETPIPE_SZ, 4096) < 0) return {};
  }

  const pid_t Pid = ::fork();
  if (Pid == 0) {
    const int e = Limites.Tube ? Tube[0] : ::open(Entree.c_str(), O_RDONLY);
    const int s = ::open(Sortie.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    const int r = ::open(Erreurs.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (e < 0 || s < 0 || r < 0 || ::dup2(e, 0) < 0 || ::dup2(s, 1) < 0 || ::dup2(r, 2) < 0 ||
        ::chdir(Racine.c_str()) != 0)
      ::_exit(120);
    const rlimit Espace{Limites.Memoire, Limites.Memoire};
    if (kLimiteMemoirePossible && ::setrlimit(RLIMIT_AS, &Espace) != 0) ::_exit(121);
    if (Limites.SansFils && !RefuserLesFils(Catalogue.c_str())) ::_exit(122);
    ::execve(Argv[0], Argv.data(), Env.data());
    ::_exit(123);
  }
  if (Limites.Tube) {
    ::close(Tube[0]);
    // A reader that stops early must not end the test.
    const auto Avant = ::signal(SIGPIPE, SIG_IGN);
    if (Pid > 0) EcrireTube(Tube[1], *Limites.Tube);
    ::signal(SIGPIPE, Avant);
  }
  TResultat Resultat;
  int Etat = 0;
  rusage Usage{};
  if (Pid > 0 && ::wait4(Pid, &Etat, 0, &Usage) == Pid && WIFEXITED(Etat))
    Resultat.Statut = WEXITSTATUS(Etat);
  const auto Secondes = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  Resultat.Processeur = Secondes(Usage.ru_utime) + Secondes(Usage.ru_stime);
  Resultat.Sortie = Dossier.Lire(".sortie");
  Resultat.Erreurs = Dossier.Lire(".erreurs");
  return Resultat;
}

class GeoconvLimits : public ::testing::Test {
protected:
  const TDossierTemporaire Dossier;
};

// A definitions file whose line never ends (a device) or goes past the
// bound is refused at that line, with its position, before it takes the
// memory it would need. The limit makes a regression fail instead of
// taking the machine's memory.
TEST_F(GeoconvLimits, ADefinitionLineIsBounded) {
  Dossier.Ecrire("longue.txt", "# une ligne de trop\n"
                               "Ellipsoide=\"E\" \"E\" 6378137 0.08\n" +
                                   std::string(65537, 'x') + "\n");
  Dossier.Ecrire("juste.txt", "Ellipsoide=\"E\" \"E\" 6378137 0.08 " + std::string(65000, ' ') + "\n");
  Dossier.Ecrire("point.txt", "46.5 3\n");
  const rlim_t Memoire = rlim_t{256} << 20;
  const struct {
    const char* Fichier;
    int Statut;
    const char* Erreurs;
  } Cas[] = {
      {"/dev/zero", 2, "geoconv: /dev/zero:1: ligne de plus de 65536 octets\n"},
      {"longue.txt", 2, "geoconv: longue.txt:3: ligne de plus de 65536 octets\n"},
      {"juste.txt", 0, ""},
  };
  for (const auto& c : Cas) {
    const TResultat r = Lancer(Dossier, {"-d", c.Fichier, "WGS84", "LT 93"}, {Memoire, false, "point.txt"});
    EXPECT_EQ(r.Statut, c.Statut) << c.Fichier;
    EXPECT_EQ(r.Erreurs, c.Erreurs);
    EXPECT_EQ(r.Sortie, c.Statut == 0 ? "700000.000 6600000.000\n" : "");
  }
}

// The points of the thread tests, enough for many blocks.
std::string Points(int64_t n) {
  std::string Texte;
  for (int64_t i = 0; i < n; ++i)
    Texte += std::to_string(100000 + (i * 7919) % 1100000) + " " +
             std::to_string(6100000 + (i * 104729) % 1000000) + " " + std::to_string(i) + "\n";
  return Texte;
}

// A system that refuses every thread: the calling thread converts, the
// output is the one-thread output, and it is said once.
TEST_F(GeoconvLimits, ThreadsRefusedLeaveTheCallingThreadConverting) {
  Dossier.Ecrire("points.txt", Points(200000));
  const TResultat Seul = Lancer(Dossier, {"-j", "1", "LT 93", "WGS84"}, {.Entree = "points.txt"});
  ASSERT_EQ(Seul.Statut, 0);
  ASSERT_EQ(Seul.Erreurs, "");
  const TResultat r = Lancer(Dossier, {"-j", "8", "LT 93", "WGS84"},
                             {.SansFils = true, .Entree = "points.txt"});
  if (r.Statut == 122) GTEST_SKIP() << "no way to refuse threads to the test's processes";
  EXPECT_EQ(r.Statut, 0);
  EXPECT_EQ(r.Erreurs,
            "geoconv: 1 fil de conversion sur 8 demandés : le système refuse les autres\n");
  EXPECT_TRUE(r.Sortie == Seul.Sortie);
}

// Short of memory, geoconv stops with a message and status 1, the lines
// converted before written out, whatever the limit and the threads.
TEST_F(GeoconvLimits, OutOfMemoryIsAMessageAndAStatus) {
  if (!kLimiteMemoirePossible) GTEST_SKIP() << "a memory limit cannot be tested under sanitizers";
  Dossier.Ecrire("long.txt", "46.5 3 a\n46.5 3 " + std::string(12000000, 'x') + "\n46.5 3 b\n");
  const std::string Attendu =
      "700000.000 6600000.000 a\n700000.000 6600000.000 " + std::string(12000000, 'x') + "\n" +
      "700000.000 6600000.000 b\n";
  int Manques = 0;
  for (const rlim_t Mio : {16, 24, 32, 48, 64, 128}) {
    for (const char* Fils : {"1", "4"}) {
      const TResultat r =
          Lancer(Dossier, {"-j", Fils, "WGS84", "LT 93"}, {Mio << 20, false, "long.txt"});
      SCOPED_TRACE(std::to_string(Mio) + " MiB, -j " + Fils);
      ASSERT_TRUE(r.Statut == 0 || r.Statut == 1) << r.Statut << r.Erreurs;
      EXPECT_EQ(Attendu.rfind(r.Sortie, 0), 0u);
      if (r.Statut == 0) {
        EXPECT_TRUE(r.Sortie == Attendu);
        continue;
      }
      ++Manques;
      EXPECT_TRUE(r.Erreurs.ends_with("geoconv: mémoire insuffisante\n")) << r.Erreurs;
    }
  }
  // The smallest limits leave too little for the long line.
  EXPECT_GE(Manques, 2);
}

// Short of memory before any line is read (a definitions file too large
// to hold), nothing was converted: status 2.
TEST_F(GeoconvLimits, OutOfMemoryBeforeTheConversionIsAWrongCommand) {
  if (!kLimiteMemoirePossible) GTEST_SKIP() << "a memory limit cannot be tested under sanitizers";
  std::string Definitions;
  for (int i = 0; i < 100000; ++i)
    Definitions += "Ellipsoide=\"E" + std::to_string(i) + "\" \"" + std::string(250, 'x') +
                   "\" 6378137 0.08\n";
  Dossier.Ecrire("grand.txt", Definitions);
  Dossier.Ecrire("point.txt", "46.5 3\n");
  const TResultat r = Lancer(Dossier, {"-j", "1", "-d", "grand.txt", "WGS84", "LT 93"},
                             {rlim_t{32} << 20, false, "point.txt"});
  EXPECT_EQ(r.Statut, 2);
  EXPECT_EQ(r.Sortie, "");
  EXPECT_EQ(r.Erreurs, "geoconv: mémoire insuffisante\n");
}

// An input line is at most 16 MiB long, its line end left out: a longer
// one fails whole, without being kept, and the next lines are converted,
// from a file or a pipe, on one thread or several.
TEST_F(GeoconvLimits, AnInputLineIsBounded) {
  constexpr size_t kMax = size_t{16} << 20;
  const std::string Juste = "46.5 3 " + std::string(kMax - 7, 'x');
  const std::string Trop(kMax + 1, 'y');
  const std::string Entree = "46.5 3 a\n" + Juste + "\n" + Juste + "\r\n" + Trop + "\r\n" +
                             "46.5 3 b\n" + Trop + "\n46.5 3 c\n" + Trop;
  const std::string Colonne = "700000.000 6600000.000 " + std::string(kMax - 7, 'x');
  const std::string Attendu = "700000.000 6600000.000 a\n" + Colonne + "\n" + Colonne + "\r\n" +
                              "* *\r\n700000.000 6600000.000 b\n* *\n" +
                              "700000.000 6600000.000 c\n* *\n";
  const std::string Messages =
      "ligne 4: ligne de plus de 16777216 octets\n"
      "ligne 6: ligne de plus de 16777216 octets\n"
      "ligne 8: ligne de plus de 16777216 octets\n";
  Dossier.Ecrire("longues.txt", Entree);
  for (const char* Fils : {"1", "3"}) {
    for (const bool Tube : {false, true}) {
      SCOPED_TRACE(std::string("-j ") + Fils + (Tube ? ", pipe" : ", file"));
      const TResultat r = Lancer(Dossier, {"-j", Fils, "WGS84", "LT 93"},
                                 Tube ? TLimites{.Tube = &Entree} : TLimites{.Entree = "longues.txt"});
      EXPECT_EQ(r.Statut, 1);
      EXPECT_TRUE(r.Sortie == Attendu);
      EXPECT_EQ(r.Erreurs, Messages);
    }
  }
}

// A long line that comes through a pipe, a page a read, is scanned once:
// sixteen times longer, it takes at most about sixteen times the time (over
// forty times when every read scanned it again from its start).
TEST_F(GeoconvLimits, ALongLineFromAPipeTakesLinearTime) {
  const auto Temps = [&](size_t Longueur) {
    const std::string Colonne(Longueur, 'x');
    const std::string Entree = "46.5 3 a\n46.5 3 " + Colonne + "\n46.5 3 b";
    double Meilleur = 1e9;
    for (int Essai = 0; Essai < 3; ++Essai) {
      const TResultat r = Lancer(Dossier, {"-j", "1", "WGS84", "LT 93"}, {.Tube = &Entree});
      EXPECT_EQ(r.Statut, 0);
      EXPECT_TRUE(r.Sortie == "700000.000 6600000.000 a\n700000.000 6600000.000 " + Colonne +
                                  "\n700000.000 6600000.000 b\n");
      Meilleur = std::min(Meilleur, r.Processeur);
    }
    return Meilleur;
  };
  const double Court = Temps(1000000), Long = Temps(16000000);
  EXPECT_LT(Long, 25 * Court) << "1 MB: " << Court << " s, 16 MB: " << Long << " s";
}

}  // namespace
