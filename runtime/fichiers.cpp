#include "runtime/fichiers.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <utility>

#include "runtime/erreurs.h"

namespace {

// The export reads and writes hundreds of megabytes. It reads a quarter of
// a megabyte a system call, which its lines are taken from while it stays
// in the processor's cache, and writes a megabyte a call. The fuzz build
// uses small blocks, so that its short inputs cross block ends as the large
// files do.
#ifdef BALISOR_BLOC_FICHIER
constexpr size_t kLecture = BALISOR_BLOC_FICHIER;
constexpr size_t kEcriture = BALISOR_BLOC_FICHIER;
#else
constexpr size_t kLecture = size_t{1} << 18;
constexpr size_t kEcriture = size_t{1} << 20;
#endif

// The fuzz build's files are thrown away at once: asking the system to put
// them on the disk would take most of the time of a run.
#ifdef BALISOR_SANS_SYNCHRONISATION
constexpr bool kSynchroniser = false;
#else
constexpr bool kSynchroniser = true;
#endif

int Synchroniser(int Descripteur) { return kSynchroniser ? ::fsync(Descripteur) : 0; }

void FermerDescripteur(int& Descripteur) {
  if (Descripteur >= 0) ::close(Descripteur);
  Descripteur = -1;
}

// Writes Texte whole, resuming after a signal: the number of bytes written,
// short of the whole when a write failed, with its error number in Code.
size_t EcrireTout(int Descripteur, std::string_view Texte, int& Code) {
  size_t Ecrits = 0;
  while (Ecrits < Texte.size()) {
    const ssize_t n = ::write(Descripteur, Texte.data() + Ecrits, Texte.size() - Ecrits);
    if (n < 0) {
      if (errno == EINTR) continue;
      Code = errno;
      break;
    }
    Ecrits += static_cast<size_t>(n);
  }
  return Ecrits;
}

}  // namespace

TFichierLecture::TFichierLecture(const std::string& Nom, TGenre Genre) : FNom(Nom) {
  try {
    Ouvrir(Genre);
  } catch (EInOutError& Erreur) {
    FermerDescripteur(FDescripteur);
    Erreur.Sur(afOuvrir, Nom);
    throw;
  }
}

void TFichierLecture::Ouvrir(TGenre Genre) {
  // Opening a named pipe waits for a writer, unless it does not block; the
  // flag is dropped again once the file is known to be one to read.
  const int NonBloquant = Genre != fgTout ? O_NONBLOCK : 0;
  FDescripteur = ::open(FNom.c_str(), O_RDONLY | O_CLOEXEC | NonBloquant);
  if (FDescripteur < 0) throw EInOutError(errno);
  struct stat Etat;
  if (::fstat(FDescripteur, &Etat) != 0) Etat.st_mode = 0;
  if (S_ISDIR(Etat.st_mode)) throw EInOutError(EISDIR);
  if (Genre == fgOrdinaire && !S_ISREG(Etat.st_mode))
    throw EInOutError(EINVAL, "Erreur E/S : " + FNom + " n'est pas un fichier ordinaire",
                      "ce n'est pas un fichier ordinaire");
  if (Genre == fgFlux && S_ISFIFO(Etat.st_mode)) VerifierEcrivain();
  if (NonBloquant != 0) ::fcntl(FDescripteur, F_SETFL, ::fcntl(FDescripteur, F_GETFL) & ~O_NONBLOCK);
}

// A pipe that does not block reads as ended while no program holds it open
// for writing, and as empty for now while one does: the first bytes read, if
// any, are the file's first.
void TFichierLecture::VerifierEcrivain() {
  FTampon.resize(kLecture);
  ssize_t Lus;
  do {
    Lus = ::read(FDescripteur, FTampon.data(), FTampon.size());
  } while (Lus < 0 && errno == EINTR);
  if (Lus == 0)
    throw EInOutError(ENXIO, "Erreur E/S : aucun programme n'\xE9" "crit dans le tube " + FNom,
                      "tube nomm\xE9 dans lequel aucun programme n'\xE9" "crit");
  if (Lus < 0 && errno != EAGAIN && errno != EWOULDBLOCK) throw EInOutError(errno);
  FFin = Lus > 0 ? static_cast<size_t>(Lus) : 0;
}

TFichierLecture::~TFichierLecture() { FermerDescripteur(FDescripteur); }

void TFichierLecture::Fermer() {
  FermerDescripteur(FDescripteur);
  FTampon.clear();
  FPosition = 0;
  FFin = 0;
  FFinFichier = true;
}

bool TFichierLecture::Remplir() {
  if (FFinFichier || FDescripteur < 0) return false;
  // The unread bytes move to the front; the buffer grows only when a line
  // leaves less than half a block of room.
  const size_t Restants = FFin - FPosition;
  if (FPosition > 0) std::memmove(FTampon.data(), FTampon.data() + FPosition, Restants);
  FPosition = 0;
  FFin = Restants;
  if (FTampon.size() - FFin < kLecture / 2) FTampon.resize(FFin + kLecture);
  size_t Lus;
  try {
    Lus = LireDescripteur(FDescripteur, FTampon.data() + FFin, FTampon.size() - FFin);
  } catch (EInOutError& Erreur) {
    Erreur.Sur(afLire, FNom);
    throw;
  }
  FFin += Lus;
  if (Lus == 0) FFinFichier = true;
  return Lus > 0;
}

bool TFichierLecture::Fin() {
  while (FPosition >= FFin)
    if (!Remplir()) return true;
  return false;
}

std::string_view TFichierLecture::Prendre(size_t FinLigne, size_t Saut) {
  size_t Longueur = FinLigne - FPosition;
  if (Longueur > 0 && FTampon[FinLigne - 1] == '\r') --Longueur;
  const std::string_view Ligne = std::string_view(FTampon).substr(FPosition, Longueur);
  FPosition = FinLigne + Saut;
  return Ligne;
}

bool TFichierLecture::LireLigne(std::string_view& Ligne) { return LireLigne(Ligne, SIZE_MAX); }

bool TFichierLecture::LireLigne(std::string_view& Ligne, size_t LongueurMax) {
  Ligne = {};
  if (Fin()) return false;
  size_t Recherche = FPosition;
  for (;;) {
    const void* Trouve = std::memchr(FTampon.data() + Recherche, '\n', FFin - Recherche);
    if (Trouve != nullptr) {
      Ligne = Prendre(static_cast<const char*>(Trouve) - FTampon.data(), 1);
      break;
    }
    const size_t DejaVus = FFin - FPosition;
    // The line holds at least these bytes, but a last CR may yet end it.
    const size_t AuMoins = DejaVus - (FTampon[FFin - 1] == '\r' ? 1 : 0);
    if (AuMoins > LongueurMax) throw ErreurEtendue();
    if (!Remplir()) {
      // Last line, without a line feed.
      Ligne = Prendre(FFin, 0);
      break;
    }
    // The unread bytes now start the buffer.
    Recherche = DejaVus;
  }
  if (Ligne.size() > LongueurMax) throw ErreurEtendue();
  return true;
}

bool TFichierLecture::LireLigne(std::string& Ligne) { return LireLigne(Ligne, SIZE_MAX); }

bool TFichierLecture::LireLigne(std::string& Ligne, size_t LongueurMax) {
  std::string_view Vue;
  const bool Lue = LireLigne(Vue, LongueurMax);
  Ligne.assign(Vue);
  return Lue;
}

TFichierEcriture::TFichierEcriture(const std::string& Nom, TCreation Creation) : FNom(Nom) {
  int Options = O_WRONLY | O_CREAT | O_CLOEXEC;
  if (Creation == fcNouveau) {
    // unlink takes a link away, not what it points to; a name that comes
    // back in between is refused by O_EXCL, which follows no link either.
    if (::unlink(Nom.c_str()) != 0 && errno != ENOENT) throw EInOutError(errno).Sur(afCreer, Nom);
    Options |= O_EXCL | O_NOFOLLOW;
  } else {
    Options |= O_TRUNC;
  }
  FDescripteur = ::open(Nom.c_str(), Options, 0666);
  if (FDescripteur < 0) throw EInOutError(errno).Sur(afCreer, Nom);
  FTampon.reserve(kEcriture + 4096);
}

TFichierEcriture::~TFichierEcriture() {
  // What was written so far stays in the file, even when the run failed.
  if (FDescripteur >= 0) {
    try {
      Vider();
    } catch (...) {
      // The error that got us here is the one reported.
    }
  }
  FermerDescripteur(FDescripteur);
}

void TFichierEcriture::Vider() {
  int Code = 0;
  const size_t Ecrits = EcrireTout(FDescripteur, FTampon, Code);
  if (Ecrits < FTampon.size()) {
    FTampon.erase(0, Ecrits);
    throw EInOutError(Code).Sur(afEcrire, FNom);
  }
  FTampon.clear();
}

void TFichierEcriture::EcrireLigne(std::string_view Ligne) {
  FTampon += Ligne;
  FinLigne();
}

void TFichierEcriture::FinLigne() {
  if (FDescripteur < 0) throw EInOutError(EBADF).Sur(afEcrire, FNom);
  FTampon += kFinLigne;
  if (FTampon.size() >= kEcriture) Vider();
}

void TFichierEcriture::Fermer() {
  if (FDescripteur < 0) return;
  Vider();
  const int Descripteur = FDescripteur;
  FDescripteur = -1;
  if (::close(Descripteur) != 0) throw EInOutError(errno).Sur(afEcrire, FNom);
}

void TFichierEcriture::Enregistrer() {
  if (FDescripteur < 0) throw EInOutError(EBADF).Sur(afEnregistrer, FNom);
  Vider();
  if (Synchroniser(FDescripteur) != 0) throw EInOutError(errno).Sur(afEnregistrer, FNom);
}

TFichierRemplacant::TFichierRemplacant(std::string NomFinal, std::string NomProvisoire)
    : FNomFinal(std::move(NomFinal)),
      FNomProvisoire(std::move(NomProvisoire)),
      FFichier(FNomProvisoire, TFichierEcriture::fcNouveau) {}

void TFichierRemplacant::Valider() {
  FFichier.Enregistrer();
  FFichier.Fermer();
  if (::rename(FNomProvisoire.c_str(), FNomFinal.c_str()) != 0)
    throw EInOutError(errno).Sur(afRenommer, FNomProvisoire, FNomFinal);
  FValide = true;
  const size_t Barre = FNomFinal.rfind('/');
  const std::string Dossier = Barre == std::string::npos ? "." : Barre == 0 ? "/" : FNomFinal.substr(0, Barre);
  int Descripteur = ::open(Dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Some file systems cannot put a folder on their disk, and say so.
  const bool Enregistre = Descripteur >= 0 && (Synchroniser(Descripteur) == 0 || errno == EINVAL);
  const int Code = errno;
  FermerDescripteur(Descripteur);
  if (!Enregistre) throw EInOutError(Code).Sur(afEnregistrer, Dossier);
}

void TFichierRemplacant::Abandonner() noexcept {
  if (FValide) return;
  try {
    FFichier.Fermer();
  } catch (...) {
    // The file stays as far as it could be written.
  }
}

size_t LireDescripteur(int Descripteur, char* Tampon, size_t Taille) {
  ssize_t Lus;
  do {
    Lus = ::read(Descripteur, Tampon, Taille);
  } while (Lus < 0 && errno == EINTR);
  if (Lus < 0) throw EInOutError(errno);
  return static_cast<size_t>(Lus);
}

void EcrireDescripteur(int Descripteur, std::string_view Texte) {
  int Code = 0;
  if (EcrireTout(Descripteur, Texte, Code) < Texte.size()) throw EInOutError(Code);
}

bool FichierExiste(const std::string& Nom) {
  struct stat Etat;
  return ::stat(Nom.c_str(), &Etat) == 0 && !S_ISDIR(Etat.st_mode);
}

std::string DossierProgramme() {
  char Chemin[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", Chemin, sizeof Chemin - 1);
  if (n <= 0) return "./";
  std::string Resultat(Chemin, static_cast<size_t>(n));
  const size_t Barre = Resultat.rfind('/');
  return Barre == std::string::npos ? "./" : Resultat.substr(0, Barre + 1);
}

void AttendreLigneConsole() {
  int c;
  do {
    c = std::fgetc(stdin);
  } while (c != EOF && c != '\n');
}
