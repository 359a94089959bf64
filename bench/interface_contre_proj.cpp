// The callers' array form against PROJ's proj_trans_generic, on the same
// points, one thread, in the same run: Lambert-93 to WGS84 and back, with
// geoconv -j 1 on the same points as text beside them. Prints the best of
// a few runs of each, the throughput ratios, how far the two libraries
// agree, and the machine's load before and after.
//
//   interface_contre_proj [POINTS] [GEOCONV]
#include <proj.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "geodesie/geodesie.h"

extern char** environ;

namespace {

constexpr int kEssais = 5;
constexpr int kEssaisGeoconv = 3;

std::string Charge() {
  std::ifstream f("/proc/loadavg");
  std::string a, b, c;
  f >> a >> b >> c;
  return a + " " + b + " " + c;
}

// The best time of Essais runs of Travail, Preparer run before each one
// outside the clock.
double Meilleur(int Essais, const std::function<void()>& Preparer,
                const std::function<void()>& Travail) {
  double Meilleure = 1e300;
  for (int k = 0; k < Essais; ++k) {
    Preparer();
    const auto Debut = std::chrono::steady_clock::now();
    Travail();
    const std::chrono::duration<double> Duree = std::chrono::steady_clock::now() - Debut;
    Meilleure = std::min(Meilleure, Duree.count());
  }
  return Meilleure;
}

// Points spread over mainland France, rounded as their texts for geoconv
// are (Format), so that every program reads the same doubles.
void Generer(std::size_t n, double a0, double a1, double b0, double b1, const char* Format,
             std::vector<double>& a, std::vector<double>& b, std::string& Texte) {
  std::mt19937_64 Hasard(20101);
  std::uniform_real_distribution<double> Da(a0, a1), Db(b0, b1);
  a.resize(n);
  b.resize(n);
  char Tampon[64];
  for (std::size_t i = 0; i < n; ++i) {
    std::snprintf(Tampon, sizeof Tampon, Format, Da(Hasard), Db(Hasard));
    Texte += Tampon;
    char* Fin;
    a[i] = std::strtod(Tampon, &Fin);
    b[i] = std::strtod(Fin, nullptr);
  }
}

// geoconv -j 1 SOURCE DESTINATION, the file as its input, its output thrown away.
double Geoconv(const std::string& Programme, const std::string& Entree, const char* Source,
               const char* Destination) {
  if (Programme.empty()) return 0;
  return Meilleur(kEssaisGeoconv, [] {}, [&] {
    posix_spawn_file_actions_t Actions;
    posix_spawn_file_actions_init(&Actions);
    posix_spawn_file_actions_addopen(&Actions, 0, Entree.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&Actions, 1, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> Arguments{Programme, "-j", "1", Source, Destination};
    std::vector<char*> Pointeurs;
    for (auto& s : Arguments) Pointeurs.push_back(s.data());
    Pointeurs.push_back(nullptr);
    pid_t Pid;
    if (posix_spawn(&Pid, Programme.c_str(), &Actions, nullptr, Pointeurs.data(), environ) != 0) {
      std::perror("posix_spawn");
      std::exit(1);
    }
    int Statut;
    waitpid(Pid, &Statut, 0);
    posix_spawn_file_actions_destroy(&Actions);
  });
}

struct TSens {
  const char* Nom;
  const char* Source;       // ours
  const char* Destination;
  const char* EpsgSource;   // PROJ's
  const char* EpsgDestination;
  const char* Format;       // of the points' texts
  double a0, a1, b0, b1;
  const char* Unite;        // of the agreement
};

bool Mesurer(PJ_CONTEXT* Contexte, geodesie::TRegistre& Registre, const TSens& s, std::size_t n,
             const std::string& ProgrammeGeoconv) {
  std::vector<double> a, b;
  std::string Texte;
  Generer(n, s.a0, s.a1, s.b0, s.b1, s.Format, a, b, Texte);
  const std::string Fichier = "/tmp/interface_contre_proj_" + std::to_string(getpid()) + ".txt";
  std::ofstream(Fichier) << Texte;

  geodesie::TConversion Conversion(Registre, s.Source, s.Destination);
  std::vector<double> Sortie1(n), Sortie2(n);
  geodesie::TBilan Bilan;
  const double Nous = Meilleur(kEssais, [] {}, [&] {
    Bilan = Conversion.Convertir(a.data(), b.data(), n, Sortie1.data(), Sortie2.data());
  });

  PJ* P = proj_create_crs_to_crs(Contexte, s.EpsgSource, s.EpsgDestination, nullptr);
  if (P == nullptr) {
    std::fprintf(stderr, "PROJ: %s -> %s refused\n", s.EpsgSource, s.EpsgDestination);
    return false;
  }
  std::vector<double> x, y;
  const double Proj = Meilleur(kEssais, [&] { x = a; y = b; }, [&] {
    proj_trans_generic(P, PJ_FWD, x.data(), sizeof(double), n, y.data(), sizeof(double), n,
                       nullptr, 0, 0, nullptr, 0, 0);
  });
  proj_destroy(P);

  const double Texte1 = Geoconv(ProgrammeGeoconv, Fichier, s.Source, s.Destination);
  std::remove(Fichier.c_str());

  double Ecart = 0;
  for (std::size_t i = 0; i < n; ++i)
    Ecart = std::max({Ecart, std::fabs(Sortie1[i] - x[i]), std::fabs(Sortie2[i] - y[i])});
  std::printf("%s (%zu points)\n", s.Nom, n);
  std::printf("  geodesie, tableaux       %7.3f s  rapport a proj_trans_generic %5.2f\n", Nous,
              Proj / Nous);
  std::printf("  proj_trans_generic       %7.3f s\n", Proj);
  if (Texte1 > 0)
    std::printf("  geoconv -j 1             %7.3f s  (geodesie %.1f fois plus rapide)\n", Texte1,
                Texte1 / Nous);
  std::printf("  echecs %zu, plus grand ecart a PROJ %.3g %s\n", Bilan.Echecs, Ecart, s.Unite);
  return Bilan.Echecs == 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::size_t n = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1000000;
#ifdef GEOCONV_EXE
  std::string Geoconv = GEOCONV_EXE;
#else
  std::string Geoconv;
#endif
  if (argc > 2) Geoconv = argv[2];
  std::printf("machine : %ld processeurs, PROJ %s\n", sysconf(_SC_NPROCESSORS_ONLN),
              proj_info().release);
  std::printf("charge  : %s (avant)\n\n", Charge().c_str());

  PJ_CONTEXT* Contexte = proj_context_create();
  geodesie::TRegistre Registre;
  // EPSG:4326 takes latitude first, as the library does.
  const TSens Sens[] = {
      {"Lambert-93 -> WGS84", "LT 93", "WGS84", "EPSG:2154", "EPSG:4326", "%.3f %.3f\n", 100000,
       1250000, 6050000, 7120000, "degre"},
      {"WGS84 -> Lambert-93", "WGS84", "LT 93", "EPSG:4326", "EPSG:2154", "%.8f %.8f\n", 42.3,
       51.1, -4.8, 8.2, "m"},
  };
  bool Succes = true;
  for (const TSens& s : Sens) Succes &= Mesurer(Contexte, Registre, s, n, Geoconv);
  proj_context_destroy(Contexte);
  std::printf("\ncharge  : %s (apres)\n", Charge().c_str());
  return Succes ? 0 : 1;
}
