#include "runtime/fichiers.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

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

TFichierLecture::TFichierLecture(const std::string& Nom, TGenre Genre) {
  // Opening a named pipe waits for a writer, unless it does not block; the
  // flag is dropped again once the file is known to be regular.
  const int NonBloquant = Genre == fgOrdinaire ? O_NONBLOCK : 0;
  FDescripteur = ::open(Nom.c_str(), O_RDONLY | O_CLOEXEC | NonBloquant);
  if (FDescripteur < 0) throw EInOutError(errno);
  struct stat Etat;
  if (::fstat(FDescripteur, &Etat) != 0) Etat.st_mode = 0;
  if (S_ISDIR(Etat.st_mode)) {
    FermerDescripteur(FDescripteur);
    throw EInOutError(EISDIR);
  }
  if (Genre == fgOrdinaire) {
    if (!S_ISREG(Etat.st_mode)) {
      FermerDescripteur(FDescripteur);
      throw EInOutError(EINVAL, "Erreur E/S : " + Nom + " n'est pas un fichier ordinaire");
    }
    ::fcntl(FDescripteur, F_SETFL, ::fcntl(FDescripteur, F_GETFL) & ~O_NONBLOCK);
  }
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
  const size_t Lus = LireDescripteur(FDescripteur, FTampon.data() + FFin, FTampon.size() - FFin);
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

TFichierEcriture::TFichierEcriture(const std::string& Nom) {
  FDescripteur = ::open(Nom.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (FDescripteur < 0) throw EInOutError(errno);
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
    throw EInOutError(Code);
  }
  FTampon.clear();
}

void TFichierEcriture::EcrireLigne(std::string_view Ligne) {
  FTampon += Ligne;
  FinLigne();
}

void TFichierEcriture::FinLigne() {
  if (FDescripteur < 0) throw EInOutError(EBADF);
  FTampon += kFinLigne;
  if (FTampon.size() >= kEcriture) Vider();
}

void TFichierEcriture::Fermer() {
  if (FDescripteur < 0) return;
  Vider();
  const int Descripteur = FDescripteur;
  FDescripteur = -1;
  if (::close(Descripteur) != 0) throw EInOutError(errno);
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
