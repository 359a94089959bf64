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

// A block of lines is the unit of work, read straight into the buffer of
// the worker that converts it: small enough for the workers to share the
// end of the input evenly, large enough for handing it over and writing
// its output in one call to cost nothing beside its conversion. The fuzz
// build cuts small blocks, so that its short inputs make several blocks
// and cross their ends.
#ifdef BALISOR_BLOC_FICHIER
constexpr size_t kBloc = BALISOR_BLOC_FICHIER / 4;
#else
constexpr size_t kBloc = size_t{64} << 10;
#endif
// The longest line converted: a longer one (a device that never ends a
// line, a file that is no text) fails whole, without being kept.
#ifdef BALISOR_BLOC_FICHIER
constexpr size_t kLigneMax = 4 * BALISOR_BLOC_FICHIER;
#else
constexpr size_t kLigneMax = size_t{16} << 20;
#endif
// The largest buffer: a line of kLigneMax bytes and its CR LF.
constexpr size_t kTamponMax = kLigneMax + 2;
// Blocks in flight: four per worker keep them all busy, within a bound
// that leaves no worker idle up to a few hundred.
constexpr size_t kEnVol = 1024;

// The lines of a block as the reader gives it: its line feeds, and a last
// line without one; a line too long is one line.
int64_t LignesDuBloc(std::string_view Bloc, bool TropLongue) {
  if (TropLongue) return 1;
  return std::count(Bloc.begin(), Bloc.end(), '\n') + (Bloc.back() != '\n' ? 1 : 0);
}

// Cuts the input into blocks of whole lines, each read into the buffer its
// caller gives. The bytes read past a block's last line feed start the
// next block.
class TLecteurBlocs {
public:
  explicit TLecteurBlocs(int Descripteur) : FDescripteur(Descripteur) {}

  // Reads the next block into Tampon, grown as needed; false at the end of
  // the input, or where reading it failed. A line longer than a block
  // makes a block of its own; a last line without a line feed ends the
  // last block. A line longer than kLigneMax is not kept: it is a block of
  // its own holding its line end only (not in Tampon), and TropLongue()
  // tells it.
  bool Suivant(std::vector<char>& Tampon, std::string_view& Bloc) {
    FTropLongue = false;
    size_t Taille = FReste.size() + kBloc;
    if (Tampon.size() < Taille) Tampon.resize(Taille);
    std::memcpy(Tampon.data(), FReste.data(), FReste.size());
    size_t Rempli = FReste.size();
    FReste.clear();
    // The bytes before SansSaut hold no line feed.
    size_t SansSaut = 0;
    for (;;) {
      Rempli += Remplir(Tampon.data() + Rempli, Taille - Rempli);
      const char* const Debut = Tampon.data();
      const char* const Dernier =
          static_cast<const char*>(::memrchr(Debut + SansSaut, '\n', Rempli - SansSaut));
      if (Dernier != nullptr) {
        // Only the first line can be longer than the longest kept: the
        // others came whole in the last read, which is not that long.
        if (Rempli > kLigneMax) {
          const char* const Premier = static_cast<const char*>(std::memchr(Debut, '\n', Rempli));
          if (LongueurLigne(Debut, Premier) > kLigneMax)
            return SauterLigne(Tampon, Premier, Rempli, Bloc);
        }
        const size_t Lignes = static_cast<size_t>(Dernier + 1 - Debut);
        FReste.assign(Dernier + 1, Rempli - Lignes);
        Bloc = std::string_view(Debut, Lignes);
        return true;
      }
      if (LongueurLigne(Debut, Debut + Rempli) > kLigneMax)
        return SauterLigne(Tampon, nullptr, Rempli, Bloc);
      if (FFinEntree) {
        if (Rempli == 0) return false;
        Bloc = std::string_view(Debut, Rempli);
        return true;
      }
      // The buffer is full of a line not ended: it grows, up to the
      // longest line kept.
      SansSaut = Rempli;
      Taille = std::min(2 * Taille, kTamponMax);
      if (Tampon.size() < Taille) Tampon.resize(Taille);
    }
  }

  bool TropLongue() const { return FTropLongue; }

  // Raises the failure that ended the input, if one did.
  void VerifierLecture() const {
    if (FEchec) throw EErreurEntree(*FEchec);
  }

private:
  // The length of the line from Debut to Fin (its line feed, or the end of
  // what was read), a carriage return before Fin left out.
  static size_t LongueurLigne(const char* Debut, const char* Fin) {
    return static_cast<size_t>(Fin - Debut) - (Fin > Debut && Fin[-1] == '\r' ? 1 : 0);
  }

  // Drops the line that starts Tampon's Rempli bytes, up to its line feed
  // Saut (read on to it when not yet read, a block at a time), and gives
  // its line end as its block.
  bool SauterLigne(std::vector<char>& Tampon, const char* Saut, size_t Rempli,
                   std::string_view& Bloc) {
    while (Saut == nullptr && !FFinEntree) {
      // What was read of the line is dropped before reading on, but for
      // its last byte, which may be the carriage return of its line end.
      Tampon[0] = Tampon[Rempli - 1];
      const size_t Lus = Lire(Tampon.data() + 1, std::min(Tampon.size() - 1, kBloc));
      Rempli = 1 + Lus;
      FFinEntree = Lus == 0;
      Saut = static_cast<const char*>(std::memchr(Tampon.data() + 1, '\n', Lus));
    }
    const char* const Fin = Saut != nullptr ? Saut : Tampon.data() + Rempli;
    Bloc = Fin[-1] == '\r' ? "\r\n" : "\n";
    if (Saut != nullptr) FReste.assign(Saut + 1, static_cast<const char*>(Tampon.data() + Rempli));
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

  // Reads until the Taille bytes are filled or the input ends; gives the
  // bytes read.
  size_t Remplir(char* Tampon, size_t Taille) {
    size_t Rempli = 0;
    while (Rempli < Taille && !FFinEntree) {
      const size_t Lus = Lire(Tampon + Rempli, Taille - Rempli);
      Rempli += Lus;
      FFinEntree = Lus == 0;
    }
    return Rempli;
  }

  const int FDescripteur;
  // The bytes read past the last block's line feed.
  std::string FReste;
  bool FFinEntree = false;
  bool FTropLongue = false;
  std::optional<EInOutError> FEchec;
};

// Writes each block's output as it comes, straight from where it was made,
// its messages before it. The output does not depend on the error stream:
// when that one fails, its messages are lost and the lines still go out.
class TEcrivain {
public:
  TEcrivain(int Sortie, int Erreur) : FSortie(Sortie), FErreur(Erreur) {}

  // A message of the run, written with the next block's.
  void Signaler(const std::string& Message) { FMessages += Message; }

  void Ecrire(std::string_view Erreurs, std::string_view Sortie) {
    if (!Erreurs.empty()) FMessages += Erreurs;
    EcrireMessagesEnAttente();
    EcrireDescripteur(FSortie, Sortie);
  }

  // When the conversion of a block fails: the lines it converted before
  // still go out.
  void EcrireApresEchec(std::string_view Erreurs, std::string_view Sortie) {
    try {
      Ecrire(Erreurs, Sortie);
    } catch (const EInOutError&) {
      // The failure that stopped the pass is the one reported.
    }
  }

  void EcrireMessagesEnAttente() {
    if (FMessages.empty()) return;
    EcrireMessages(FErreur, FMessages);
    FMessages.clear();
  }

private:
  const int FSortie;
  const int FErreur;
  std::string FMessages;
};

// A block as the reader gave it: whole lines, or a line too long.
bool TraiterBlocLu(TConvertisseurLignes& Convertisseur, std::string_view Bloc,
                   int64_t PremierNumero, bool TropLongue, std::string& Sortie,
                   std::string& Erreurs) {
  if (TropLongue)
    return Convertisseur.RefuserLigneTropLongue(PremierNumero, kLigneMax, Bloc, Sortie, Erreurs);
  return Convertisseur.TraiterBloc(Bloc, PremierNumero, Sortie, Erreurs);
}

// One block of input, read into the buffer of its slot, and what its
// worker gave back.
struct TTache {
  std::vector<char> Tampon;
  std::string_view Entree;
  uint64_t Numero = 0;  // of the block, from 0
  bool TropLongue = false;  // Entree is then the line end of a line not kept
  int64_t Lignes = -1;  // not yet counted
  int64_t Premier = 0;  // the number of its first line, once known
  std::string Sortie;
  std::string Erreurs;
  bool Succes = true;
  bool Faite = false;
  std::exception_ptr Echec;
};

// Workers that take the blocks in turn. The blocks are slots of a ring,
// as many as can be in flight; the reader fills them in input order and
// the writer empties them in the same order. Each worker counts the lines
// of its block; the number of a block's first line is known once those
// before it are counted. A worker that does not know it yet converts its
// block all the same, the number of a line only showing in its message
// (and line 1, the first block's, being the one that may start with a
// byte order mark): it converts the block again with the right number
// when a line failed.
// When the system refuses a thread, those started carry on; without any,
// the calling thread converts each block as it hands it over, with its
// own converter.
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
    FNumerote.notify_all();
    for (std::thread& t : FOuvriers) t.join();
  }

  size_t Capacite() const { return FTaches.size(); }

  // The threads converting, once the system has refused one more; 0 while
  // it has refused none.
  int32_t FilsObtenus() const { return FRefus ? std::max<int32_t>(FOuvriers.size(), 1) : 0; }

  // The slot of block Numero, free, for the reader to fill.
  TTache& Ouvrir(uint64_t Numero) {
    TTache& Tache = FTaches[Numero % FTaches.size()];
    Tache.Numero = Numero;
    Tache.Lignes = -1;
    Tache.Echec = nullptr;
    return Tache;
  }

  // Hands the block filled over to the workers.
  void Confier(TTache& Tache) {
    std::unique_lock Verrou(FMutex);
    // A worker more while the blocks waiting outnumber those idle; it is
    // started without the lock, which the others need meanwhile (only this
    // thread starts them).
    if (FAttente.size() + 1 > FLibres && static_cast<int32_t>(FOuvriers.size()) < FFils) {
      Verrou.unlock();
      Embaucher();
      Verrou.lock();
    }
    Tache.Faite = false;
    ++FConfiees;
    if (FOuvriers.empty()) {
      // The blocks before are counted: the number is known.
      TraiterTache(FAppelant, Tache, Numeroter(Tache, Verrou));
      Tache.Faite = true;
      return;
    }
    FAttente.push_back(&Tache);
    Verrou.unlock();
    FTravail.notify_one();
  }

  // Waits for the block and gives it; rethrows what stopped its worker.
  TTache& Attendre(uint64_t Numero) {
    TTache& Tache = FTaches[Numero % FTaches.size()];
    std::unique_lock Verrou(FMutex);
    FAttendu = Numero;
    FFait.wait(Verrou, [&] { return Tache.Faite; });
    if (Tache.Echec) std::rethrow_exception(Tache.Echec);
    return Tache;
  }

private:
  // A thread refused is not asked for again.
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

  // Counts the lines of the block and gives the number of its first line,
  // or 0 while a block before it is not counted; called with the lock held
  // (it counts without it). A block's slot is not reused before it is
  // numbered: it is written once it and those before are converted, so
  // counted.
  int64_t Numeroter(TTache& Tache, std::unique_lock<std::mutex>& Verrou) {
    Verrou.unlock();
    const int64_t Lignes = LignesDuBloc(Tache.Entree, Tache.TropLongue);
    Verrou.lock();
    Tache.Lignes = Lignes;
    const uint64_t Avant = FNumerotees;
    while (FNumerotees < FConfiees) {
      TTache& Suivante = FTaches[FNumerotees % FTaches.size()];
      if (Suivante.Lignes < 0) break;
      Suivante.Premier = FProchainNumero;
      FProchainNumero += Suivante.Lignes;
      ++FNumerotees;
    }
    if (FNumerotees > Avant) FNumerote.notify_all();
    return Tache.Numero < FNumerotees ? Tache.Premier : 0;
  }

  // The number of the block's first line, once the blocks before are
  // counted; called with the lock held.
  int64_t AttendreNumero(const TTache& Tache, std::unique_lock<std::mutex>& Verrou) {
    FNumerote.wait(Verrou, [&] { return FArret || Tache.Numero < FNumerotees; });
    return Tache.Premier;
  }

  // Converts a block on the thread that calls it; what stops it is kept
  // for the writer, as the block's own result.
  static void TraiterTache(TConvertisseurLignes& Convertisseur, TTache& Tache, int64_t Premier) {
    Tache.Sortie.clear();
    Tache.Erreurs.clear();
    try {
      // An output line is seldom much longer than its input line.
      Tache.Sortie.reserve(Tache.Entree.size() + Tache.Entree.size() / 2);
      Tache.Succes = TraiterBlocLu(Convertisseur, Tache.Entree, Premier, Tache.TropLongue,
                                   Tache.Sortie, Tache.Erreurs);
    } catch (...) {
      Tache.Echec = std::current_exception();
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
      // Counted even when it fails, for the numbers of the blocks after.
      int64_t Premier = Numeroter(Tache, Verrou);
      Verrou.unlock();
      if (Echec) {
        Tache.Echec = Echec;
      } else {
        TraiterTache(*Convertisseur, Tache, Premier);
        if (Premier == 0 && !Tache.Echec && !Tache.Erreurs.empty()) {
          Verrou.lock();
          Premier = AttendreNumero(Tache, Verrou);
          if (FArret) return;
          Verrou.unlock();
          TraiterTache(*Convertisseur, Tache, Premier);
        }
      }
      Verrou.lock();
      Tache.Faite = true;
      if (Tache.Numero == FAttendu) FFait.notify_one();
    }
  }

  TConvertisseurLignes& FAppelant;
  const TFabriqueConvertisseur& FFabrique;
  int32_t FFils;
  bool FRefus = false;
  std::vector<TTache> FTaches;
  std::mutex FMutex;
  std::condition_variable FTravail;
  std::condition_variable FNumerote;
  std::condition_variable FFait;
  std::deque<TTache*> FAttente;
  size_t FLibres = 0;
  // The blocks handed over, those numbered, and the number of the first
  // line after them.
  uint64_t FConfiees = 0;
  uint64_t FNumerotees = 0;
  int64_t FProchainNumero = 1;
  uint64_t FAttendu = 0;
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
  std::vector<char> Tampon;
  std::string TexteSortie, TexteErreurs;
  bool Succes = true;
  std::string_view Bloc;
  int64_t Numero = 1;
  while (Lecteur.Suivant(Tampon, Bloc)) {
    TexteSortie.clear();
    TexteErreurs.clear();
    try {
      Succes &= TraiterBlocLu(Convertisseur, Bloc, Numero, Lecteur.TropLongue(), TexteSortie,
                              TexteErreurs);
    } catch (...) {
      Ecrivain.EcrireApresEchec(TexteErreurs, TexteSortie);
      throw;
    }
    Numero += LignesDuBloc(Bloc, Lecteur.TropLongue());
    Ecrivain.Ecrire(TexteErreurs, TexteSortie);
  }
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
        TTache& Tache = Atelier.Ouvrir(Lus);
        if (!Lecteur.Suivant(Tache.Tampon, Tache.Entree)) {
          FinEntree = true;
          break;
        }
        Tache.TropLongue = Lecteur.TropLongue();
        Atelier.Confier(Tache);
        ++Lus;
        if (!Signale && Atelier.FilsObtenus() > 0) {
          Ecrivain.Signaler(MessageFilsRefuses(Atelier.FilsObtenus(), Fils));
          Signale = true;
        }
      }
      if (Ecrits == Lus) break;
      const TTache& Tache = Atelier.Attendre(Ecrits++);
      Succes &= Tache.Succes;
      Ecrivain.Ecrire(Tache.Erreurs, Tache.Sortie);
    }
  } catch (...) {
    Ecrivain.EcrireMessagesEnAttente();
    throw;
  }
  Ecrivain.EcrireMessagesEnAttente();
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
