/*
 * Converts arrays of points of any shape and strides by cutting the flat order of the points into
 * one slice per thread, then merging the slices' reports. The constructor builds replica 0, which
 * serves single points and the first slice; an array call adds the replicas it lacks before
 * starting its threads. A slice is read in place when its inputs are contiguous and aligned, else
 * copied through small blocks. Both conversion calls hold FVerrou while they use FRepliques.
 */
#include "python/transformation.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <exception>
#include <thread>
#include <utility>

using geodesie::TBilan;
using geodesie::TConversion;
using geodesie::TRegistre;

struct TTransformation::TReplique {
  // Must stay declared before Conversion: members are built in this order, and Conversion is built
  // from this registry.
  TRegistre Registre;
  TConversion Conversion;

  TReplique(const TTransformation& t, TRegistre r)
      : Registre(std::move(r)),
        Conversion(Registre, t.FSource, t.FDestination, t.FZoneSource, t.FZoneDestination) {}
};

namespace {

// Walks an array's elements in the order of the points from a given one,
// giving each element's offset in bytes.
class TParcours {
public:
  TParcours(const std::vector<std::size_t>& Forme, const std::vector<std::ptrdiff_t>& Pas,
            std::size_t Debut)
      : FForme(Forme), FPas(Pas), FIndices(Forme.size()) {
    // Splits Debut into one index per axis, the last axis first: in shape {2, 3}, point 4 gives 4
    // % 3 = 1, then 1 % 2 = 1. No axis may have length 0 here; an array call without points
    // returns before reaching this.
    for (std::size_t k = Forme.size(); k-- > 0;) {
      FIndices[k] = Debut % Forme[k];
      Debut /= Forme[k];
      FDecalage += static_cast<std::ptrdiff_t>(FIndices[k]) * Pas[k];
    }
  }
  std::ptrdiff_t Decalage() const { return FDecalage; }
  void Avancer() {
    // Works like an odometer: an axis that reaches its length takes back its whole extent, returns
    // to 0 and carries to the axis before it.
    for (std::size_t k = FForme.size(); k-- > 0;) {
      FDecalage += FPas[k];
      if (++FIndices[k] < FForme[k]) return;
      FDecalage -= static_cast<std::ptrdiff_t>(FIndices[k]) * FPas[k];
      FIndices[k] = 0;
    }
  }

private:
  // Held by reference: the shape and strides must outlive the walk.
  const std::vector<std::size_t>& FForme;
  const std::vector<std::ptrdiff_t>& FPas;
  std::vector<std::size_t> FIndices;
  std::ptrdiff_t FDecalage = 0;
};

// Whether an array's elements follow one another in the order of the
// points, each aligned: then the library reads them in place.
bool Contigu(const std::vector<std::size_t>& Forme, const TVue& Vue, std::size_t Taille) {
  if (reinterpret_cast<std::uintptr_t>(Vue.Debut) % Taille != 0) return false;
  std::ptrdiff_t Attendu = static_cast<std::ptrdiff_t>(Taille);
  for (std::size_t k = Forme.size(); k-- > 0;) {
    // An axis of length 1 is never stepped along, so its stride does not matter. Doubles of shape
    // {2, 1, 3} need 8 on the last axis and 24 on the first.
    if (Forme[k] != 1 && Vue.Pas[k] != Attendu) return false;
    Attendu *= static_cast<std::ptrdiff_t>(Forme[k]);
  }
  return true;
}

// A plain narrowing would turn 4294967297 into zone 1; clamping gives 2147483647 instead.
int32_t ZoneBornee(int64_t Zone) {
  return static_cast<int32_t>(std::clamp<int64_t>(Zone, INT32_MIN, INT32_MAX));
}

// Parts must come in the order of the points, since the first one with a failure sets PremierEchec
// and Message. Debut turns a part's index into the total's: failure 5 of the block at 1024 becomes
// 1029.
void Fusionner(TBilan& Total, const TBilan& Partie, std::size_t Debut) {
  if (Partie.Echecs == 0) return;
  if (Total.Echecs == 0) {
    Total.PremierEchec = Debut + Partie.PremierEchec;
    Total.Message = Partie.Message;
  }
  Total.Echecs += Partie.Echecs;
}

// The points [Debut, Fin) of a call, by one conversion: read in place when
// the inputs allow, else gathered a block at a time (copied byte by byte,
// so that an unaligned array is read right), never copied whole.
TBilan ConvertirTranche(TConversion& Conversion, const std::vector<std::size_t>& Forme,
                        const TVue& Premiers, const TVue& Seconds, const TVue* ZonesSource,
                        const TSorties& Sorties, std::size_t Debut, std::size_t Fin) {
  TBilan Bilan;
  Bilan.PremierEchec = Fin - Debut;
  auto Sortie = [&](std::size_t i) {
    return TSorties{Sorties.Premiers + i, Sorties.Seconds + i,
                    Sorties.Zones ? Sorties.Zones + i : nullptr};
  };
  // Zones per point rule this path out: they arrive as int64 and the conversion takes int32, so
  // they have to be copied.
  if (!ZonesSource && Contigu(Forme, Premiers, sizeof(double)) &&
      Contigu(Forme, Seconds, sizeof(double))) {
    const auto* p = reinterpret_cast<const double*>(Premiers.Debut);
    const auto* s = reinterpret_cast<const double*>(Seconds.Debut);
    const TSorties o = Sortie(Debut);
    return Conversion.Convertir(p + Debut, s + Debut, Fin - Debut, o.Premiers, o.Seconds, o.Zones);
  }
  constexpr std::size_t kBloc = 1024;
  std::array<double, kBloc> p, s;
  std::array<int32_t, kBloc> z;
  TParcours Parcours1(Forme, Premiers.Pas, Debut), Parcours2(Forme, Seconds.Pas, Debut);
  std::unique_ptr<TParcours> Parcours3;
  if (ZonesSource) Parcours3 = std::make_unique<TParcours>(Forme, ZonesSource->Pas, Debut);
  for (std::size_t i = Debut; i < Fin; i += kBloc) {
    const std::size_t n = std::min(kBloc, Fin - i);
    for (std::size_t j = 0; j < n; ++j) {
      std::memcpy(&p[j], Premiers.Debut + Parcours1.Decalage(), sizeof(double));
      std::memcpy(&s[j], Seconds.Debut + Parcours2.Decalage(), sizeof(double));
      Parcours1.Avancer();
      Parcours2.Avancer();
      if (Parcours3) {
        int64_t Zone;
        std::memcpy(&Zone, ZonesSource->Debut + Parcours3->Decalage(), sizeof Zone);
        z[j] = ZoneBornee(Zone);
        Parcours3->Avancer();
      }
    }
    const TSorties o = Sortie(i);
    Fusionner(Bilan,
              Conversion.Convertir(p.data(), s.data(), n, o.Premiers, o.Seconds, o.Zones,
                                   Parcours3 ? z.data() : nullptr),
              i - Debut);
  }
  if (Bilan.Echecs == 0) Bilan.PremierEchec = Fin - Debut;
  return Bilan;
}

}  // namespace

TTransformation::TTransformation(std::shared_ptr<const TDefinitionRegistre> Registre,
                                 std::string Source, std::string Destination, int32_t ZoneSource,
                                 int32_t ZoneDestination)
    : FRegistre(std::move(Registre)),
      FSource(std::move(Source)),
      FDestination(std::move(Destination)),
      FZoneSource(ZoneSource),
      FZoneDestination(ZoneDestination) {
  // Replique reads the fields initialised above. Building replica 0 here also lets the
  // single-point call use front() without a check.
  const TConversion& Premiere = Replique(0).Conversion;
  FGenreSource = Premiere.GenreSource();
  FGenreDestination = Premiere.GenreDestination();
}

// Defined here, where TReplique is complete, as unique_ptr needs in order to delete it.
TTransformation::~TTransformation() = default;

TTransformation::TReplique& TTransformation::Replique(std::size_t Indice) {
  // Growing the vector moves the pointers but not the replicas, so references already given stay
  // valid.
  while (FRepliques.size() <= Indice)
    FRepliques.push_back(std::make_unique<TReplique>(
        *this, FRegistre ? FRegistre->Construire() : TDefinitionRegistre().Construire()));
  return *FRepliques[Indice];
}

geodesie::TPoint TTransformation::Convertir(double Premier, double Second, int32_t ZoneSource) {
  std::lock_guard Verrou(FVerrou);
  return FRepliques.front()->Conversion.Convertir(Premier, Second, ZoneSource);
}

TBilan TTransformation::Convertir(const std::vector<std::size_t>& Forme, const TVue& Premiers,
                                  const TVue& Seconds, const TVue* ZonesSource,
                                  const TSorties& Sorties, std::size_t Fils) {
  std::size_t Nombre = 1;
  // An empty shape leaves 1, a single point; an axis of length 0 gives 0 and the call ends without
  // the lock.
  for (std::size_t n : Forme) Nombre *= n;
  TBilan Total;
  Total.PremierEchec = Nombre;
  if (Nombre == 0) return Total;
  std::lock_guard Verrou(FVerrou);
  // No more threads than points, so no slice is empty.
  Fils = std::max<std::size_t>(1, std::min(Fils, Nombre));
  // All built before any thread starts: the slices read FRepliques without locking, and it must
  // not grow meanwhile.
  for (std::size_t k = 0; k < Fils; ++k) Replique(k);
  std::vector<TBilan> Bilans(Fils);
  std::vector<std::exception_ptr> Erreurs(Fils);
  auto Tranche = [&](std::size_t k) {
    // Neighbouring slices share their bound, so no point is lost or done twice: 10 points on 3
    // threads give [0, 3), [3, 6) and [6, 10).
    const std::size_t Debut = Nombre * k / Fils, Fin = Nombre * (k + 1) / Fils;
    try {
      Bilans[k] = ConvertirTranche(FRepliques[k]->Conversion, Forme, Premiers, Seconds,
                                   ZonesSource, Sorties, Debut, Fin);
    } catch (...) {
      // An exception leaving a thread's function would end the program, so it is kept for the
      // calling thread.
      Erreurs[k] = std::current_exception();
    }
  };
  // Declared after what the slices use: if starting a thread throws, those already running are
  // joined before Bilans and Erreurs go.
  std::vector<std::jthread> Autres;
  for (std::size_t k = 1; k < Fils; ++k) Autres.emplace_back(Tranche, k);
  Tranche(0);
  // Destroying a jthread joins it; Bilans and Erreurs may be read only after this.
  Autres.clear();
  for (std::size_t k = 0; k < Fils; ++k) {
    // With several errors, the one of the earliest slice is raised. Outputs already written stay
    // written.
    if (Erreurs[k]) std::rethrow_exception(Erreurs[k]);
    Fusionner(Total, Bilans[k], Nombre * k / Fils);
  }
  return Total;
}
