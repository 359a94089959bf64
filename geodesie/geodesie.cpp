#include "geodesie/geodesie.h"

#include <cmath>
#include <limits>
#include <optional>
#include <span>
#include <utility>

#include "geodesie/catalogue.h"
#include "geodesie/conversion.h"
#include "geodesie/datum.h"
#include "geodesie/definitions.h"
#include "geodesie/donnee.h"
#include "geodesie/multiple.h"
#include "geodesie/outils.h"
#include "geodesie/projection.h"
#include "runtime/erreurs.h"
#include "runtime/flottants.h"
#include "runtime/frontiere.h"
#include "runtime/texte.h"

namespace geodesie {

struct TRegistre::TEtat {
  std::unique_ptr<TDonnees> Donnees = std::make_unique<TDonnees>();
  TCodesEpsg Codes = CodesIntegres();
  bool AvecCatalogue = false;
};

namespace {

// The thread's registry, reached once per call. Not inlined: taken inline
// in the array form, its address is reported null by GCC 12's null-pointer
// sanitizer, though the program reads and writes it as it should.
[[gnu::noinline]] std::unique_ptr<TDonnees>& RegistreDuFil() { return ::Donnees; }

// The library's readers find the datums a projection names in the
// thread's registry: the caller's registry is lent to it for the time of a
// call, and whatever the thread held before is given back on every way out.
class TRegistreActif {
public:
  explicit TRegistreActif(TRegistre::TEtat& Etat)
      : FEtat(Etat), FFil(RegistreDuFil()), FPrecedent(std::move(FFil)) {
    FFil = std::move(Etat.Donnees);
    // The caller's own long double arithmetic may have left flags that
    // the library's checks would only see later, on another unit's behalf.
    EffacerTousFlottants();
  }
  ~TRegistreActif() {
    FEtat.Donnees = std::move(FFil);
    FFil = std::move(FPrecedent);
  }
  TRegistreActif(const TRegistreActif&) = delete;
  TRegistreActif& operator=(const TRegistreActif&) = delete;

  TDonnees& Registre() const { return *FFil; }

private:
  TRegistre::TEtat& FEtat;
  std::unique_ptr<TDonnees>& FFil;
  std::unique_ptr<TDonnees> FPrecedent;
};

[[noreturn]] void Refuser(const std::string& MessageUtf8) { throw TErreurGeodesie(MessageUtf8); }

std::string VersLibrairie(std::string_view Utf8) {
  std::string Cp1252;
  if (!VersCp1252(Utf8, Cp1252)) Refuser(std::string(Utf8) + " : " + kTexteIntraduisible);
  return Cp1252;
}

void Remplir(TRegistre::TEtat& Etat, const TSourceDefinitions& Source) {
  std::string Erreurs;
  {
    TRegistreActif Actif(Etat);
    RemplirRegistre(Actif.Registre(), std::span(&Source, 1), &Etat.Codes, &Erreurs);
  }
  if (!Erreurs.empty()) {
    Erreurs.pop_back();
    Refuser(Erreurs);
  }
}

// The datum or projection a name designates (UTF-8: a short name or
// "EPSG:NNNN"), Windows-1252; Paris tells a Paris-meridian system, which is
// its datum with longitudes from Paris.
std::string Resoudre(const TRegistre::TEtat& Etat, std::string_view Nom, bool& Paris) {
  std::string Resolu;
  if (!ResoudreSysteme(*Etat.Donnees, Etat.Codes, VersLibrairie(Nom), Resolu, &Paris))
    Refuser("système inconnu : " + std::string(Nom));
  return Resolu;
}

// The zone of one side of a conversion: a Paris-meridian system is its
// datum in zone 1, which a zone given cannot contradict.
int32_t ZoneDuCote(bool Paris, int32_t Zone, std::string_view Nom) {
  if (!Paris) return Zone;
  if (Zone != 0 && Zone != 1)
    Refuser("zone " + std::to_string(Zone) + " : " + std::string(Nom) +
            " compte les longitudes depuis le méridien de Paris");
  return 1;
}

}  // namespace

TRegistre::TRegistre() : FEtat(std::make_unique<TEtat>()) {
  TRegistreActif Actif(*FEtat);
  EnregistrerDefinitionsExport(Actif.Registre());
}

TRegistre::~TRegistre() = default;
TRegistre::TRegistre(TRegistre&&) noexcept = default;
TRegistre& TRegistre::operator=(TRegistre&&) noexcept = default;

void TRegistre::AjouterCatalogue() {
  if (FEtat->AvecCatalogue) return;
  TSourceDefinitions Source;
  LireTexteDefinitions("catalogue.txt", TexteCatalogue(), Source);
  FEtat->AvecCatalogue = true;
  Remplir(*FEtat, Source);
}

void TRegistre::AjouterDefinition(std::string_view Ligne, int32_t CodeEpsg) {
  const std::string Code = "EPSG:" + std::to_string(CodeEpsg);
  if (CodeEpsg < 0) Refuser(Code + " : code incorrect");
  // A code already given refuses the whole line, which registers nothing.
  if (CodeEpsg != 0 && FEtat->Codes.Systeme(CodeEpsg)) Refuser(Code + " est déjà utilisé");
  // The registry would read the first line and drop the others unseen.
  if (Ligne.find_first_of("\r\n") != std::string_view::npos)
    Refuser("une définition tient sur une ligne");
  TSourceDefinitions Source;
  Source.Lignes.push_back({1, true, CodeEpsg, VersLibrairie(Ligne)});
  TRegistreActif Actif(*FEtat);
  TDonnees& Donnees = Actif.Registre();
  if (RemplirRegistre(Donnees, std::span(&Source, 1), &FEtat->Codes, nullptr) != 0)
    Refuser(Donnees.DerniereErreur().empty() ? std::string("définition refusée")
                                             : EnUtf8(Donnees.DerniereErreur()));
}

void TRegistre::AjouterDefinitions(std::string_view Texte, std::string_view Nom) {
  TSourceDefinitions Source;
  LireTexteDefinitions(std::string(Nom), Texte, Source);
  Remplir(*FEtat, Source);
}

void TRegistre::AjouterFichier(const std::string& Chemin) {
  TSourceDefinitions Source;
  try {
    LireDefinitions(Chemin, Source);
  } catch (const EInOutError& e) {
    try {
      Remplir(*FEtat, Source);
    } catch (const TErreurGeodesie&) {
      // The file's own failure is the one to report.
    }
    const auto* Longue = dynamic_cast<const ELigneTropLongue*>(&e);
    Refuser(Chemin + (Longue ? ':' + std::to_string(Longue->Numero()) : "") + ": " +
            EnUtf8(e.Message()));
  }
  Remplir(*FEtat, Source);
}

std::string TRegistre::NomCourt(std::string_view Nom) const {
  bool Paris;
  return EnUtf8(Resoudre(*FEtat, Nom, Paris));
}

std::vector<TDescriptionSysteme> TRegistre::Systemes() const {
  const TDonnees& Donnees = *FEtat->Donnees;
  std::vector<TDescriptionSysteme> Liste;
  auto Ajouter = [&](const std::string& Code, const std::string& Nom, TGenreSysteme Genre) {
    Liste.push_back({EnUtf8(Code), EnUtf8(Nom), Genre, FEtat->Codes.Code(Code)});
  };
  for (const auto& d : Donnees.ListeDatums) Ajouter(d->Code, d->Nom, TGenreSysteme::Geographique);
  for (const auto& p : Donnees.ListeProjections) Ajouter(p->Code, p->Nom, TGenreSysteme::Projete);
  for (const auto& m : Donnees.ListeMultiples) Ajouter(m->Code, m->Nom, TGenreSysteme::MultiFuseaux);
  return Liste;
}

// ---------------------------------------------------------------------------
// The prepared conversion

namespace {

TGenreSysteme Genre(const TSysteme& Systeme) {
  if (Systeme.Datum) return TGenreSysteme::Geographique;
  return Systeme.Multiple ? TGenreSysteme::MultiFuseaux : TGenreSysteme::Projete;
}

// A zone of a multiple-zone system: 1 to its number in the north, their
// negatives in the south; Zone is refused with Nom's message otherwise.
void VerifierZone(const TMultiple& Multiple, const std::string& Nom, int32_t Zone) {
  const int32_t Nombre = Multiple.NombreFuseaux();
  if (Zone == 0 || Zone < -Nombre || Zone > Nombre)
    Refuser("fuseau " + std::to_string(Zone) + " inconnu de " + Nom + " (de 1 à " +
            std::to_string(Nombre) + ", négatif au sud)");
}

}  // namespace

// The library's prepared conversion, with geoconv's options: the zones,
// the shortcut between two systems of one datum, and geographic points
// refused beyond the poles and the antimeridian.
struct TConversion::TEtat {
  TRegistre::TEtat& Registre;
  const TSysteme Source, Destination;
  const std::string NomSource;   // UTF-8, for the messages
  const int32_t ZoneSource;
  const std::optional<int32_t> ZoneDestination;
  ::TConversion Preparee;

  TEtat(TRegistre::TEtat& Registre_, const TSysteme& Source_, const TSysteme& Destination_,
        std::string_view Nom, int32_t ZoneSource_, int32_t ZoneDestination_)
      : Registre(Registre_),
        Source(Source_),
        Destination(Destination_),
        NomSource(Nom),
        ZoneSource(ZoneSource_),
        ZoneDestination(ZoneDestination_ != 0 ? std::optional<int32_t>(ZoneDestination_)
                                               : std::nullopt),
        Preparee(Source, Destination, Options(ZoneSource)) {}

  ::TOptionsConversion Options(int32_t Zone) const {
    return {.ZoneSource = Zone,
            .ZoneDestination = ZoneDestination,
            .RaccourciMemeDatum = true,
            .LimitesGeographiques = true};
  }

  // One point in the caller's units, in the source zone Zone.
  TPoint ConvertirPoint(double Premier, double Second, int32_t Zone);
};

TPoint TConversion::TEtat::ConvertirPoint(double Premier, double Second, int32_t Zone) {
  if (!std::isfinite(Premier) || !std::isfinite(Second))
    Refuser("coordonnée de départ qui n'est pas un nombre fini");
  if (Source.Multiple) VerifierZone(*Source.Multiple, NomSource, Zone);
  const bool Degres = Source.Datum != nullptr;
  double Valeur1 = Degres ? DegresEnAngle(Premier) : Premier;
  double Valeur2 = Degres ? DegresEnAngle(Second) : Second;
  TPoint Point;
  try {
    // A point's own zone takes a conversion of its own, as cheap to make.
    if (Zone == ZoneSource)
      Preparee.Convertir(Valeur1, Valeur2, Valeur1, Valeur2, Point.Zone);
    else
      ::TConversion(Source, Destination, Options(Zone))
          .Convertir(Valeur1, Valeur2, Valeur1, Valeur2, Point.Zone);
    if (Destination.Datum) {
      Valeur1 = AngleEnDegres(Valeur1);
      Valeur2 = AngleEnDegres(Valeur2);
    }
    // A value too large for degrees is the overflow of the product, as the
    // library's writer of angles says.
    if (std::isinf(Valeur1) || std::isinf(Valeur2)) throw ErreurDebordementFlottant();
    if (std::isnan(Valeur1) || std::isnan(Valeur2)) throw ErreurOperationIncorrecte();
  } catch (const Exception& e) {
    EffacerFlottants();
    Refuser(EnUtf8(e.Message()));
  }
  Point.Premier = Valeur1;
  Point.Second = Valeur2;
  return Point;
}

namespace {

// One side of a conversion: its system, and its zone.
struct TCote {
  TSysteme Systeme;
  int32_t Zone;
};

TCote Cote(const TRegistre::TEtat& Etat, std::string_view Nom, int32_t Zone) {
  bool Paris;
  const TSysteme Systeme = Etat.Donnees->Systeme(Resoudre(Etat, Nom, Paris));
  return {Systeme, ZoneDuCote(Paris, Zone, Nom)};
}

}  // namespace

TConversion::TConversion(TRegistre& Registre, std::string_view Source,
                         std::string_view Destination, int32_t ZoneSource,
                         int32_t ZoneDestination) {
  const TCote De = Cote(*Registre.FEtat, Source, ZoneSource);
  const TCote Vers = Cote(*Registre.FEtat, Destination, ZoneDestination);
  FEtat = std::make_unique<TEtat>(*Registre.FEtat, De.Systeme, Vers.Systeme, Source, De.Zone,
                                  Vers.Zone);
  // 0: each point gives its zone.
  if (const TMultiple* Multiple = De.Systeme.Multiple; Multiple && De.Zone != 0)
    VerifierZone(*Multiple, FEtat->NomSource, De.Zone);
  if (TMultiple* Multiple = Vers.Systeme.Multiple; Multiple && Vers.Zone != 0) {
    VerifierZone(*Multiple, std::string(Destination), Vers.Zone);
    // The zone's projection, made now and kept by the multiple-zone
    // projection: a zone it cannot make is refused here, not at each point.
    try {
      Multiple->ProjectionFuseau(Vers.Zone);
    } catch (const Exception& e) {
      Refuser(EnUtf8(e.Message()));
    }
  }
}

TConversion::~TConversion() = default;
TConversion::TConversion(TConversion&&) noexcept = default;
TConversion& TConversion::operator=(TConversion&&) noexcept = default;

TGenreSysteme TConversion::GenreSource() const { return Genre(FEtat->Source); }
TGenreSysteme TConversion::GenreDestination() const { return Genre(FEtat->Destination); }

TPoint TConversion::Convertir(double Premier, double Second) {
  return Convertir(Premier, Second, FEtat->ZoneSource);
}

TPoint TConversion::Convertir(double Premier, double Second, int32_t ZoneSource) {
  TRegistreActif Actif(FEtat->Registre);
  return FEtat->ConvertirPoint(Premier, Second, ZoneSource);
}

TBilan TConversion::Convertir(const double* Premiers, const double* Seconds, std::size_t Nombre,
                              double* PremiersSortie, double* SecondsSortie, int32_t* ZonesSortie,
                              const int32_t* ZonesSource) {
  TRegistreActif Actif(FEtat->Registre);
  TBilan Bilan;
  Bilan.PremierEchec = Nombre;
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  for (std::size_t i = 0; i < Nombre; ++i) {
    const int32_t Zone = ZonesSource ? ZonesSource[i] : FEtat->ZoneSource;
    TPoint Point;
    try {
      Point = FEtat->ConvertirPoint(Premiers[i], Seconds[i], Zone);
    } catch (const TErreurGeodesie& e) {
      if (Bilan.Echecs++ == 0) {
        Bilan.PremierEchec = i;
        Bilan.Message = e.what();
      }
      Point = {kNaN, kNaN, 0};
    }
    PremiersSortie[i] = Point.Premier;
    SecondsSortie[i] = Point.Second;
    if (ZonesSortie) ZonesSortie[i] = Point.Zone;
  }
  return Bilan;
}

TBilan TConversion::Convertir(std::span<const double> Premiers, std::span<const double> Seconds,
                              std::span<double> PremiersSortie, std::span<double> SecondsSortie,
                              std::span<int32_t> ZonesSortie,
                              std::span<const int32_t> ZonesSource) {
  const std::size_t n = Premiers.size();
  if (Seconds.size() != n || PremiersSortie.size() != n || SecondsSortie.size() != n ||
      (!ZonesSortie.empty() && ZonesSortie.size() != n) ||
      (!ZonesSource.empty() && ZonesSource.size() != n))
    Refuser("tableaux de longueurs différentes");
  return Convertir(Premiers.data(), Seconds.data(), n, PremiersSortie.data(), SecondsSortie.data(),
                   ZonesSortie.empty() ? nullptr : ZonesSortie.data(),
                   ZonesSource.empty() ? nullptr : ZonesSource.data());
}

}  // namespace geodesie
