/*
 * Cuts fuzz inputs into pieces, gives the process a temporary folder and a fresh global registry,
 * and checks the texts that conversions write. The folder is made on first request and reused for
 * the rest of the run, while scope objects enter and leave it or install and drop the registry. A
 * broken expectation ends in Echec, which aborts so that the fuzzer sees a crash.
 */
#include "fuzz/commun.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "geodesie/donnee.h"
#include "runtime/erreurs.h"

namespace {

constexpr std::string_view kSeparateur = "%%";

// The error stream as it was when the process started: the fuzzer may close
// descriptor 2 (-close_fd_mask) to silence what the programs print.
const int kErreurs = ::dup(STDERR_FILENO);

std::string CreerDossier() {
  const char* Racine = std::getenv("TMPDIR");
  // An empty TMPDIR counts as unset. mkdtemp replaces the X's in place, so Modele then holds the
  // real path.
  std::string Modele = std::string(Racine && *Racine ? Racine : "/tmp") + "/balisor-fuzz-XXXXXX";
  if (::mkdtemp(Modele.data()) == nullptr) Echec("no working folder under " + Modele);
  const std::string Dossier = Modele + "/";
  std::filesystem::copy_file(GRILLE_EXEMPLE, Dossier + "gr3df97a.txt");
  return Dossier;
}

}  // namespace

// The views point into Entree, which must outlive them. With Nombre 2, "a\n%%\nb" gives "a\n" and
// "b": a section keeps the line feed before its separator.
std::vector<std::string_view> Sections(std::string_view Entree, size_t Nombre) {
  std::vector<std::string_view> Resultat;
  size_t Debut = 0;
  size_t Ligne = 0;
  while (Resultat.size() + 1 < Nombre && Ligne <= Entree.size()) {
    size_t Fin = Entree.find('\n', Ligne);
    if (Fin == std::string_view::npos) Fin = Entree.size();
    if (Entree.substr(Ligne, Fin - Ligne) == kSeparateur) {
      Resultat.push_back(Entree.substr(Debut, Ligne - Debut));
      Debut = Fin + 1;
    }
    Ligne = Fin + 1;
  }
  // A separator ending the input without a line feed leaves Debut one past the size, where substr
  // would throw.
  Resultat.push_back(Debut < Entree.size() ? Entree.substr(Debut) : std::string_view());
  Resultat.resize(Nombre);
  return Resultat;
}

// Blank lines are kept, but a final line feed adds none: "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string_view> Lignes(std::string_view Section) {
  std::vector<std::string_view> Resultat;
  while (!Section.empty()) {
    const size_t Fin = Section.find('\n');
    Resultat.push_back(Section.substr(0, Fin));
    Section.remove_prefix(Fin == std::string_view::npos ? Section.size() : Fin + 1);
  }
  return Resultat;
}

const std::string& DossierTravail() {
  static const std::string Dossier = CreerDossier();
  static const bool Nettoyage = [] {
    // Registered once Dossier is built, the handler runs before that string is destroyed and can
    // still read it.
    std::atexit([] {
      std::error_code Ignore;
      std::filesystem::remove_all(Dossier, Ignore);
    });
    return true;
  }();
  (void)Nettoyage;
  return Dossier;
}

TDansDossierTravail::TDansDossierTravail()
    : FPrecedent(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
  if (FPrecedent < 0 || ::chdir(DossierTravail().c_str()) != 0)
    Echec("cannot enter " + DossierTravail());
}

TDansDossierTravail::~TDansDossierTravail() {
  if (::fchdir(FPrecedent) != 0) Echec("cannot leave " + DossierTravail());
  ::close(FPrecedent);
}

// Scopes must not nest: the inner one replaces the outer registry and leaves Donnees null when it
// ends.
TRegistreFrais::TRegistreFrais() { Donnees = std::make_unique<TDonnees>(); }

TRegistreFrais::~TRegistreFrais() { Donnees.reset(); }

void EcrireFichier(const std::string& Chemin, std::string_view Contenu) {
  std::ofstream Fichier(Chemin, std::ios::binary | std::ios::trunc);
  Fichier.write(Contenu.data(), static_cast<std::streamsize>(Contenu.size()));
  // A failed open or write leaves the stream in error, so this one test covers both.
  if (!Fichier.flush()) Echec("cannot write " + Chemin);
}

std::string LireFichier(const std::string& Chemin) {
  std::ifstream Fichier(Chemin, std::ios::binary);
  std::ostringstream Contenu;
  Contenu << Fichier.rdbuf();
  return Contenu.str();
}

bool TexteFini(std::string_view Texte) {
  // Setting bit 0x20 lowers ASCII letters, so "NaN" and "INF" match too.
  const auto Minuscule = [](char c) { return static_cast<char>(c | 0x20); };
  for (size_t i = 0; i + 3 <= Texte.size(); ++i) {
    const char a = Minuscule(Texte[i]), b = Minuscule(Texte[i + 1]), c = Minuscule(Texte[i + 2]);
    if ((a == 'n' && b == 'a' && c == 'n') || (a == 'i' && b == 'n' && c == 'f')) return false;
  }
  return true;
}

// Needs a live registry in Donnees. Exceptions outside the Exception family pass through to the
// fuzzer.
bool ConvertirVerifie(const std::string& Source, const std::string& Destination,
                      const std::string& Texte1, const std::string& Texte2, int32_t Zone,
                      TFormatAngle Format, std::string& Sortie1, std::string& Sortie2) {
  bool Converti = false;
  try {
    int32_t ZoneDestination = 0;
    Converti = Donnees->Convertir(Source, Destination, Texte1, Texte2, Zone, ZoneDestination,
                                  Sortie1, Sortie2, Format);
  } catch (const Exception&) {
    return false;
  }
  if (Converti && (!TexteFini(Sortie1) || !TexteFini(Sortie2)))
    Echec("'" + Texte1 + "' '" + Texte2 + "' from " + Source + " to " + Destination + " gave '" +
          Sortie1 + "' '" + Sortie2 + "'");
  return Converti;
}

void Echec(const std::string& Message) {
  const std::string Ligne = "==balisor fuzz== " + Message + "\n";
  const int Flux = kErreurs >= 0 ? kErreurs : STDERR_FILENO;
  // Written straight to the descriptor, as abort need not flush buffered streams.
  [[maybe_unused]] const ssize_t Ecrits = ::write(Flux, Ligne.data(), Ligne.size());
  std::abort();
}
