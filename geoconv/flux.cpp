#include "geoconv/flux.h"

#include <pthread.h>
#include <sched.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "geoconv/conversion.h"
#include "runtime/erreurs.h"
#include "runtime/fichiers.h"

namespace {

// Reads in pieces that stay in the processor's cache while they are split.
// A block of lines is the unit of work: small enough for the workers to
// share the end of the input evenly, large enough for handing it over to
// cost nothing beside its conversion. The fuzz build cuts small pieces, so
// that its short inputs make several blocks and cross their ends.
#ifdef BALISOR_BLOC_FICHIER
constexpr size_t kLecture = BALISOR_BLOC_FICHIER;
constexpr size_t kBloc = BALISOR_BLOC_FICHIER / 4;
#else
constexpr size_t kLecture = size_t{256} << 10;
constexpr size_t kBloc = size_t{32} << 10;
#endif
// The longest line converted: a longer one (a device that never ends a
// line, a file that is no text) fails whole, without being kept.
#ifdef BALISOR_BLOC_FICHIER
constexpr size_t kLigneMax = 4 * BALISOR_BLOC_FICHIER;
#else
constexpr size_t kLigneMax = size_t{16} << 20;
#endif
// Blocks in flight: four per worker keep them all busy, within a bound
// that leaves no worker idle up to a few hundred.
constexpr size_t kEnVol = 1024;
// Output is written in large pieces.
constexpr size_t kEcriture = size_t{1} << 20;

// Cuts the input into blocks of whole lines, numbering them.
class TLecteurBlocs {
public:
  explicit TLecteurBlocs(int Descripteur) : FDescripteur(Descripteur), FTampon(kLecture) {}

  // The next block and the number of its first line; false at the end of
  // the input, or where reading it failed. The block holds until the next
  // call. A line longer than a block is a block of its own; a last line
  // without a line feed ends the last block. A line longer than kLigneMax
  // is not kept: it is a block of its own holding its line end only, and
  // TropLongue() tells it.
  bool Suivant(std::string_view& Bloc, int64_t& PremierNumero) {
    FTropLongue = false;
    for (;;) {
      if (FDebut < FFin) {
        const char* const Debut = FTampon.data() + FDebut;
        const size_t Disponible = FFin - FDebut;
        // The bytes scanned before the last read hold no line feed.
        const size_t Vus = std::min(FSansSaut, Disponible);
        const void* Saut = nullptr;
        if (Vus < kBloc)
          Saut = ::memrchr(Debut + Vus, '\n', std::min(Disponible, kBloc) - Vus);
        if (Saut == nullptr && Disponible > kBloc) {
          const size_t Depuis = std::max(Vus, kBloc);
          Saut = std::memchr(Debut + Depuis, '\n', Disponible - Depuis);
          if (Saut != nullptr && LongueurLigne(static_cast<const char*>(Saut)) > kLigneMax)
            return SauterLigne(static_cast<const char*>(Saut), Bloc, PremierNumero);
        }
        if (Saut != nullptr) return Prendre(static_cast<const char*>(Saut) + 1 - Debut, Bloc, PremierNumero);
        FSansSaut = Disponible;
        if (LongueurLigne(FTampon.data() + FFin) > kLigneMax) return SauterLigne(nullptr, Bloc, PremierNumero);
        if (FFinEntree) return Prendre(Disponible, Bloc, PremierNumero);
      } else if (FFinEntree) {
        return false;
      }
      Remplir();
    }
  }

  bool TropLongue() const { return FTropLongue; }

  // Raises the failure that ended the input, if one did.
  void VerifierLecture() const {
    if (FEchec) throw EErreurEntree(*FEchec);
  }

private:
  bool Prendre(size_t Taille, std::string_view& Bloc, int64_t& PremierNumero) {
    Bloc = std::string_view(FTampon.data() + FDebut, Taille);
    FDebut += Taille;
    FSansSaut = 0;
    PremierNumero = FLignes + 1;
    FLignes += std::count(Bloc.begin(), Bloc.end(), '\n');
    // A last line without its line feed counts too.
    if (Bloc.back() != '\n') ++FLignes;
    return true;
  }

  // The length of the line that starts the unread bytes and ends at Fin
  // (its line feed, or the end of what was read), a carriage return before
  // it left out.
  size_t LongueurLigne(const char* Fin) const {
    const char* const Debut = FTampon.data() + FDebut;
    return static_cast<size_t>(Fin - Debut) - (Fin > Debut && Fin[-1] == '\r' ? 1 : 0);
  }

  // Drops the line that starts the unread bytes, up to its line feed Saut
  // (read on to it when not yet read), and gives its line end as its block.
  bool SauterLigne(const char* Saut, std::string_view& Bloc, int64_t& PremierNumero) {
    while (Saut == nullptr && !FFinEntree) {
      // What was read of the line is dropped before reading on.
      const char Dernier = FTampon[FFin - 1];
      FTampon[0] = Dernier;
      FDebut = 0;
      FFin = 1;
      const size_t Lus = Lire(FTampon.data() + 1, FTampon.size() - 1);
      FFin += Lus;
      FFinEntree = Lus == 0;
      Saut = static_cast<const char*>(std::memchr(FTampon.data() + 1, '\n', Lus));
    }
    const char* const Fin = Saut != nullptr ? Saut : FTampon.data() + FFin;
    Bloc = Fin[-1] == '\r' ? "\r\n" : "\n";
    FDebut = Saut != nullptr ? static_cast<size_t>(Saut + 1 - FTampon.data()) : FFin;
    FSansSaut = 0;
    PremierNumero = ++FLignes;
    FTropLongue = true;
    return true;
  }

  // One read; a failure ends the input there, what was read before being
  // converted, and is kept for VerifierLecture.
  size_t Lire(char* Tampon, size_t Taille) {
    try {
      return LireDescripteur(FDescripteur, Tampon, Taille);
    } catch (const EInOutError& e) {
      FEchec = e;
      return 0;
    }
  }

  void Remplir() {
    // The unread bytes move to the front; a line longer than the buffer
    // makes it grow, up to the longest line kept.
    if (FDebut > 0) std::memmove(FTampon.data(), FTampon.data() + FDebut, FFin - FDebut);
    FFin -= FDebut;
    FDebut = 0;
    if (FFin == FTampon.size()) FTampon.resize(std::min(2 * FTampon.size(), kLigneMax + kLecture));
    const size_t Lus = Lire(FTampon.data() + FFin, FTampon.size() - FFin);
    FFin += Lus;
    FFinEntree = Lus == 0;
  }

  const int FDescripteur;
  std::vector<char> FTampon;
  size_t FDebut = 0;
  size_t FFin = 0;
  // The unread bytes known to hold no line feed, from FDebut.
  size_t FSansSaut = 0;
  bool FFinEntree = false;
  bool FTropLongue = false;
  int64_t FLignes = 0;
  std::optional<EInOutError> FEchec;
};

// The output and the line messages, gathered and written in large pieces,
// each block's messages before its lines. The output does not depend on
// the error stream: when that one fails, its messages are lost and the
// lines still go out.
class TEcrivain {
public:
  TEcrivain(int Sortie, int Erreur) : FSortie(Sortie), FErreur(Erreur) {
    FTexteSortie.reserve(kEcriture + kEcriture / 4);
  }

  std::string& Sortie() { return FTexteSortie; }
  std::string& Erreurs() { return FTexteErreurs; }

  // After a block: writes when enough is gathered.
  void Avancer() {
    if (FTexteSortie.size() >= kEcriture) Vider();
  }

  void Vider() {
    if (!FTexteErreurs.empty()) {
      EcrireMessages(FErreur, FTexteErreurs);
      FTexteErreurs.clear();
    }
    EcrireDescripteur(FSortie, FTexteSortie);
    FTexteSortie.clear();
  }

  // When the pass fails: the lines converted before still go out, unless
  // writing them is what failed.
  void ViderApresEchec() {
    try {
      Vider();
    } catch (const EInOutError&) {
      // The failure that stopped the pass is the one reported.
    }
  }

private:
  const int FSortie;
  const int FErreur;
  std::string FTexteSortie, FTexteErreurs;
};

// One block of input handed to a worker, and what it gave back.
struct TTache {
  std::string Entree;
  int64_t PremierNumero = 0;
  bool TropLongue = false;  // Entree is then the line end of a line not kept
  std::string Sortie;
  std::string Erreurs;
  bool Succes = true;
  bool Faite = false;
  std::exception_ptr Echec;
};

// A block as the reader gave it: whole lines, or a line too long.
bool TraiterBlocLu(TConvertisseurLignes& Convertisseur, std::string_view Bloc,
                   int64_t PremierNumero, bool TropLongue, std::string& Sortie,
                   std::string& Erreurs) {
  if (TropLongue)
    return Convertisseur.RefuserLigneTropLongue(PremierNumero, kLigneMax, Bloc, Sortie, Erreurs);
  return Convertisseur.TraiterBloc(Bloc, PremierNumero, Sortie, Erreurs);
}

// Converts a block on the thread that calls it; what stops it is kept for
// the writer, as the block's own result.
void TraiterTache(TConvertisseurLignes& Convertisseur, TTache& Tache) {
  Tache.Sortie.clear();
  Tache.Erreurs.clear();
  try {
    Tache.Succes = TraiterBlocLu(Convertisseur, Tache.Entree, Tache.PremierNumero,
                                 Tache.TropLongue, Tache.Sortie, Tache.Erreurs);
  } catch (...) {
    Tache.Echec = std::current_exception();
  }
}

// Workers that take the blocks in turn. The blocks are slots of a ring,
// as many as can be in flight; the reader fills them in input order and
// the writer empties them in the same order. When the system refuses a
// thread, those started carry on; without any, the calling thread
// converts each block as it hands it over, with its own converter.
class TAtelier {
public:
  TAtelier(TConvertisseurLignes& Appelant, const TFabriqueConvertisseur& Fabrique, int32_t Fils)
      : FAppelant(Appelant),
        FFabrique(Fabrique),
        FFils(Fils),
        FTaches(std::min<size_t>(size_t{4} * Fils, kEnVol)) {}

  ~TAtelier() {
    {
      std::lock_guard Verrou(FMutex);
      FArret = true;
    }
    FTravail.notify_all();
    for (std::thread& t : FOuvriers) t.join();
  }

  size_t Capacite() const { return FTaches.size(); }

  // The threads converting, once the system has refused one more; 0 while
  // it has refused none.
  int32_t FilsObtenus() const { return FRefus ? std::max<int32_t>(FOuvriers.size(), 1) : 0; }

  void Confier(uint64_t Numero, std::string_view Bloc, int64_t PremierNumero, bool TropLongue) {
    TTache& Tache = FTaches[Numero % FTaches.size()];
    Tache.Entree.assign(Bloc);
    Tache.PremierNumero = PremierNumero;
    Tache.TropLongue = TropLongue;
    Tache.Echec = nullptr;
    {
      std::lock_guard Verrou(FMutex);
      Tache.Faite = false;
      // A worker more while the blocks waiting outnumber those started.
      if (FAttente.size() + 1 > FLibres && static_cast<int32_t>(FOuvriers.size()) < FFils)
        Embaucher();
      if (FOuvriers.empty()) {
        TraiterTache(FAppelant, Tache);
        Tache.Faite = true;
        return;
      }
      FAttente.push_back(&Tache);
    }
    FTravail.notify_one();
  }

  // Waits for the block and gives it; rethrows what stopped its worker.
  TTache& Attendre(uint64_t Numero) {
    TTache& Tache = FTaches[Numero % FTaches.size()];
    std::unique_lock Verrou(FMutex);
    FFait.wait(Verrou, [&] { return Tache.Faite; });
    if (Tache.Echec) std::rethrow_exception(Tache.Echec);
    return Tache;
  }

private:
  // Called with the lock held. A thread refused is not asked for again.
  void Embaucher() {
    try {
      FOuvriers.emplace_back([this] { Travailler(); });
    } catch (const std::system_error&) {
      Refuser();
    } catch (const std::bad_alloc&) {
      Refuser();
    }
  }

  void Refuser() {
    FRefus = true;
    FFils = static_cast<int32_t>(FOuvriers.size());
  }

  void Travailler() {
    std::unique_ptr<TConvertisseurLignes> Convertisseur;
    std::exception_ptr Echec;
    try {
      Convertisseur = FFabrique();
    } catch (...) {
      Echec = std::current_exception();
    }
    std::unique_lock Verrou(FMutex);
    for (;;) {
      ++FLibres;
      FTravail.wait(Verrou, [&] { return FArret || !FAttente.empty(); });
      --FLibres;
      // Stopped before the end: the blocks still waiting are not wanted.
      if (FArret || FAttente.empty()) return;
      TTache& Tache = *FAttente.front();
      FAttente.pop_front();
      Verrou.unlock();
      if (Echec) {
        Tache.Echec = Echec;
      } else {
        TraiterTache(*Convertisseur, Tache);
      }
      Verrou.lock();
      Tache.Faite = true;
      FFait.notify_one();
    }
  }

  TConvertisseurLignes& FAppelant;
  const TFabriqueConvertisseur& FFabrique;
  int32_t FFils;
  bool FRefus = false;
  std::vector<TTache> FTaches;
  std::mutex FMutex;
  std::condition_variable FTravail;
  std::condition_variable FFait;
  std::deque<TTache*> FAttente;
  size_t FLibres = 0;
  bool FArret = false;
  std::vector<std::thread> FOuvriers;
};

// Said once, when the system refuses a thread: how many convert, out of
// those asked for.
std::string MessageFilsRefuses(int32_t Obtenus, int32_t Demandes) {
  return "geoconv: " + std::to_string(Obtenus) + (Obtenus > 1 ? " fils" : " fil") +
         " de conversion sur " + std::to_string(Demandes) +
         " demandés : le système refuse les autres\n";
}

}  // namespace

void EcrireMessages(int Descripteur, std::string_view Texte) {
  // Writing to a pipe that nobody reads raises the broken-pipe signal,
  // which would end the run: it is held back on this thread while the
  // messages are written, and taken off when the write raised it.
  sigset_t Tube, Avant;
  sigemptyset(&Tube);
  sigaddset(&Tube, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &Tube, &Avant);
  try {
    EcrireDescripteur(Descripteur, Texte);
  } catch (const EInOutError&) {
    sigset_t EnAttente;
    if (!sigismember(&Avant, SIGPIPE) && sigpending(&EnAttente) == 0 &&
        sigismember(&EnAttente, SIGPIPE)) {
      const timespec Aussitot{};
      sigtimedwait(&Tube, nullptr, &Aussitot);
    }
  }
  pthread_sigmask(SIG_SETMASK, &Avant, nullptr);
}

bool ConvertirFlux(TConvertisseurLignes& Convertisseur, int Entree, int Sortie, int Erreur) {
  TLecteurBlocs Lecteur(Entree);
  TEcrivain Ecrivain(Sortie, Erreur);
  bool Succes = true;
  std::string_view Bloc;
  int64_t Numero;
  try {
    while (Lecteur.Suivant(Bloc, Numero)) {
      Succes &= TraiterBlocLu(Convertisseur, Bloc, Numero, Lecteur.TropLongue(), Ecrivain.Sortie(),
                              Ecrivain.Erreurs());
      Ecrivain.Avancer();
    }
  } catch (...) {
    Ecrivain.ViderApresEchec();
    throw;
  }
  Ecrivain.Vider();
  Lecteur.VerifierLecture();
  return Succes;
}

bool ConvertirFluxEnParallele(TConvertisseurLignes& Appelant, const TFabriqueConvertisseur& Fabrique,
                              int32_t Fils, int Entree, int Sortie, int Erreur) {
  TLecteurBlocs Lecteur(Entree);
  TEcrivain Ecrivain(Sortie, Erreur);
  Fils = std::max(Fils, int32_t{1});
  TAtelier Atelier(Appelant, Fabrique, Fils);
  bool Signale = false;
  bool Succes = true;
  uint64_t Lus = 0, Ecrits = 0;
  bool FinEntree = false;
  try {
    for (;;) {
      // The ring is kept full: the workers always have blocks ahead.
      while (!FinEntree && Lus - Ecrits < Atelier.Capacite()) {
        std::string_view Bloc;
        int64_t Numero;
        if (!Lecteur.Suivant(Bloc, Numero)) {
          FinEntree = true;
          break;
        }
        Atelier.Confier(Lus++, Bloc, Numero, Lecteur.TropLongue());
        if (!Signale && Atelier.FilsObtenus() > 0) {
          Ecrivain.Erreurs() += MessageFilsRefuses(Atelier.FilsObtenus(), Fils);
          Signale = true;
        }
      }
      if (Ecrits == Lus) break;
      const TTache& Tache = Atelier.Attendre(Ecrits++);
      Succes &= Tache.Succes;
      Ecrivain.Erreurs() += Tache.Erreurs;
      Ecrivain.Sortie() += Tache.Sortie;
      Ecrivain.Avancer();
    }
  } catch (...) {
    Ecrivain.ViderApresEchec();
    throw;
  }
  Ecrivain.Vider();
  Lecteur.VerifierLecture();
  return Succes;
}

int32_t NombreDeProcesseurs() {
  cpu_set_t Ensemble;
  if (::sched_getaffinity(0, sizeof Ensemble, &Ensemble) == 0) {
    const int n = CPU_COUNT(&Ensemble);
    if (n > 0) return n;
  }
  const unsigned n = std::thread::hardware_concurrency();
  return n > 0 ? static_cast<int32_t>(n) : 1;
}
