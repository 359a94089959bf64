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
  // the input. The block holds until the next call. A line longer than a
  // block is a block of its own; a last line without a line feed ends the
  // last block.
  bool Suivant(std::string_view& Bloc, int64_t& PremierNumero) {
    for (;;) {
      if (FDebut < FFin) {
        const char* const Debut = FTampon.data() + FDebut;
        const size_t Disponible = FFin - FDebut;
        const void* Saut = ::memrchr(Debut, '\n', std::min(Disponible, kBloc));
        if (Saut == nullptr && Disponible > kBloc)
          Saut = std::memchr(Debut + kBloc, '\n', Disponible - kBloc);
        if (Saut != nullptr) return Prendre(static_cast<const char*>(Saut) + 1 - Debut, Bloc, PremierNumero);
        if (FFinEntree) return Prendre(Disponible, Bloc, PremierNumero);
      } else if (FFinEntree) {
        return false;
      }
      Remplir();
    }
  }

private:
  bool Prendre(size_t Taille, std::string_view& Bloc, int64_t& PremierNumero) {
    Bloc = std::string_view(FTampon.data() + FDebut, Taille);
    FDebut += Taille;
    PremierNumero = FLignes + 1;
    FLignes += std::count(Bloc.begin(), Bloc.end(), '\n');
    // A last line without its line feed counts too.
    if (Bloc.back() != '\n') ++FLignes;
    return true;
  }

  void Remplir() {
    // The unread bytes move to the front; a line longer than the buffer
    // makes it grow.
    std::memmove(FTampon.data(), FTampon.data() + FDebut, FFin - FDebut);
    FFin -= FDebut;
    FDebut = 0;
    if (FFin == FTampon.size()) FTampon.resize(2 * FTampon.size());
    const size_t Lus = LireDescripteur(FDescripteur, FTampon.data() + FFin, FTampon.size() - FFin);
    FFin += Lus;
    FFinEntree = Lus == 0;
  }

  const int FDescripteur;
  std::vector<char> FTampon;
  size_t FDebut = 0;
  size_t FFin = 0;
  bool FFinEntree = false;
  int64_t FLignes = 0;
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

private:
  const int FSortie;
  const int FErreur;
  std::string FTexteSortie, FTexteErreurs;
};

// One block of input handed to a worker, and what it gave back.
struct TTache {
  std::string Entree;
  int64_t PremierNumero = 0;
  std::string Sortie;
  std::string Erreurs;
  bool Succes = true;
  bool Faite = false;
  std::exception_ptr Echec;
};

// Workers that take the blocks in turn. The blocks are slots of a ring,
// as many as can be in flight; the reader fills them in input order and
// the writer empties them in the same order.
class TAtelier {
public:
  TAtelier(const TFabriqueConvertisseur& Fabrique, int32_t Fils)
      : FFabrique(Fabrique), FFils(Fils), FTaches(std::min<size_t>(size_t{4} * Fils, kEnVol)) {}

  ~TAtelier() {
    {
      std::lock_guard Verrou(FMutex);
      FArret = true;
    }
    FTravail.notify_all();
    for (std::thread& t : FOuvriers) t.join();
  }

  size_t Capacite() const { return FTaches.size(); }

  void Confier(uint64_t Numero, std::string_view Bloc, int64_t PremierNumero) {
    TTache& Tache = FTaches[Numero % FTaches.size()];
    Tache.Entree.assign(Bloc);
    Tache.PremierNumero = PremierNumero;
    {
      std::lock_guard Verrou(FMutex);
      Tache.Faite = false;
      FAttente.push_back(&Tache);
      // A worker more while the blocks waiting outnumber those started.
      if (FAttente.size() > FLibres && static_cast<int32_t>(FOuvriers.size()) < FFils) Embaucher();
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
  // Called with the lock held.
  void Embaucher() {
    try {
      FOuvriers.emplace_back([this] { Travailler(); });
    } catch (const std::system_error&) {
      // No more threads to be had: those started carry on. Without any,
      // there is no way to convert.
      if (FOuvriers.empty()) throw;
    }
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
      Tache.Sortie.clear();
      Tache.Erreurs.clear();
      Tache.Echec = Echec;
      if (!Echec) {
        try {
          Tache.Succes = Convertisseur->TraiterBloc(Tache.Entree, Tache.PremierNumero,
                                                    Tache.Sortie, Tache.Erreurs);
        } catch (...) {
          Tache.Echec = std::current_exception();
        }
      }
      Verrou.lock();
      Tache.Faite = true;
      FFait.notify_one();
    }
  }

  const TFabriqueConvertisseur& FFabrique;
  const int32_t FFils;
  std::vector<TTache> FTaches;
  std::mutex FMutex;
  std::condition_variable FTravail;
  std::condition_variable FFait;
  std::deque<TTache*> FAttente;
  size_t FLibres = 0;
  bool FArret = false;
  std::vector<std::thread> FOuvriers;
};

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
  while (Lecteur.Suivant(Bloc, Numero)) {
    Succes &= Convertisseur.TraiterBloc(Bloc, Numero, Ecrivain.Sortie(), Ecrivain.Erreurs());
    Ecrivain.Avancer();
  }
  Ecrivain.Vider();
  return Succes;
}

bool ConvertirFluxEnParallele(const TFabriqueConvertisseur& Fabrique, int32_t Fils, int Entree,
                              int Sortie, int Erreur) {
  TLecteurBlocs Lecteur(Entree);
  TEcrivain Ecrivain(Sortie, Erreur);
  TAtelier Atelier(Fabrique, std::max(Fils, int32_t{1}));
  bool Succes = true;
  uint64_t Lus = 0, Ecrits = 0;
  bool FinEntree = false;
  for (;;) {
    // The ring is kept full: the workers always have blocks ahead.
    while (!FinEntree && Lus - Ecrits < Atelier.Capacite()) {
      std::string_view Bloc;
      int64_t Numero;
      if (!Lecteur.Suivant(Bloc, Numero)) {
        FinEntree = true;
        break;
      }
      Atelier.Confier(Lus++, Bloc, Numero);
    }
    if (Ecrits == Lus) break;
    const TTache& Tache = Atelier.Attendre(Ecrits++);
    Succes &= Tache.Succes;
    Ecrivain.Erreurs() += Tache.Erreurs;
    Ecrivain.Sortie() += Tache.Sortie;
    Ecrivain.Avancer();
  }
  Ecrivain.Vider();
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
