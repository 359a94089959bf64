#include "geodesie/geodesie.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <span>
#include <utility>

#include "geodesie/catalogue.h"
#include "geodesie/datum.h"
#include "geodesie/definitions.h"
#include "geodesie/domaine.h"
#include "geodesie/donnee.h"
#include "geodesie/multiple.h"
#include "geodesie/outils.h"
#include "geodesie/projection.h"
#include "geodesie/projections/mercator_multi.h"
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

TDatum* DatumDe(const TSysteme& Systeme) {
  if (Systeme.Datum) return Systeme.Datum;
  if (Systeme.Projection) return Systeme.Projection->Datum;
  if (Systeme.Multiple) return Systeme.Multiple->Datum;
  return nullptr;
}

TGenreSysteme Genre(const TSysteme& Systeme) {
  if (Systeme.Datum) return TGenreSysteme::Geographique;
  return Systeme.Multiple ? TGenreSysteme::MultiFuseaux : TGenreSysteme::Projete;
}

// The zones round the globe of a multiple-zone system (60 for UTM); 0 for
// one whose zones have no width.
int32_t NombreFuseaux(TMultiple& Multiple) {
  constexpr double kTour = 2 * std::numbers::pi;
  const double Pas = std::fabs(dynamic_cast<TMultipleMercator&>(Multiple).Pas.Valeur);
  if (!std::isgreaterequal(Pas, kTour / 1e6)) return 0;
  return static_cast<int32_t>(std::nearbyint(kTour / Pas));
}

std::string MessageZone(const std::string& Nom, int32_t Zone, int32_t Nombre) {
  return "fuseau " + std::to_string(Zone) + " inconnu de " + Nom + " (de 1 à " +
         std::to_string(Nombre) + ", négatif au sud)";
}

bool ZoneExiste(int32_t Zone, int32_t Nombre) {
  return Zone != 0 && Zone >= -Nombre && Zone <= Nombre;
}

// Latitude and longitude from Greenwich on the source's datum (a
// geographic source counts from Paris in zone 1); false when they lie
// beyond the poles or the antimeridian, which the way through geocentric
// coordinates would bring back changed.
bool Geographiques(const TSysteme& Systeme, int32_t Zone, double Valeur1, double Valeur2,
                   double& Phi, double& Lambda) {
  if (Systeme.Datum) {
    Phi = Valeur1;
    Lambda = Zone == 1 ? Verifie(Valeur2 + MeridienParis) : Valeur2;
  } else if (Systeme.Projection) {
    Systeme.Projection->Inverse(Valeur1, Valeur2, Phi, Lambda);
  } else {
    Systeme.Multiple->Inverse(Zone, Valeur1, Valeur2, Phi, Lambda);
  }
  // Quiet comparisons: a NaN fails them without raising a flag.
  return std::islessequal(std::fabs(Phi), std::numbers::pi / 2) &&
         std::islessequal(std::fabs(Lambda), std::numbers::pi);
}

// The destination's values of a point on the same datum.
void Projeter(const TSysteme& Systeme, double Phi, double Lambda, double& Valeur1,
              double& Valeur2, int32_t& Zone) {
  if (Systeme.Datum) {
    Valeur1 = Phi;
    Valeur2 = Zone == 1 ? Verifie(Lambda - MeridienParis) : Lambda;
  } else if (Systeme.Projection) {
    Systeme.Projection->Directe(Phi, Lambda, Valeur1, Valeur2);
  } else {
    Systeme.Multiple->Directe(Phi, Lambda, Valeur1, Valeur2, Zone);
  }
}

}  // namespace

struct TConversion::TEtat {
  TRegistre::TEtat& Registre;
  TSysteme Source, Destination;
  std::string NomSource;   // UTF-8, for the messages
  int32_t ZoneSource, ZoneDestination;
  int32_t FuseauxSource = 0;
  // The zone of a multiple-zone destination that every point is put in.
  TTransverseMercator* FuseauImpose = nullptr;
  // Both systems on the same datum, without a grid: the way through WGS84
  // geocentric coordinates and back could only add rounding.
  bool MemeDatum = false;

  // One point, in radians and metres; raises the library's errors.
  void Convertir(double Valeur1, double Valeur2, int32_t Zone, double& Sortie1, double& Sortie2,
                 int32_t& ZoneSortie);
  // One point in the caller's units.
  TPoint ConvertirPoint(double Premier, double Second, int32_t Zone);
};

void TConversion::TEtat::Convertir(double Valeur1, double Valeur2, int32_t Zone, double& Sortie1,
                                   double& Sortie2, int32_t& ZoneSortie) {
  ZoneSortie = ZoneDestination;
  double X, Y, Z, Phi, Lambda;
  if (FuseauImpose) {
    SystemeVersWGS84(Source, Zone, Valeur1, Valeur2, X, Y, Z);
    Destination.Multiple->Datum->DepuisWGS84(false, X, Y, Z, Phi, Lambda);
    FuseauImpose->Directe(Phi, Lambda, Sortie1, Sortie2);
    return;
  }
  if (MemeDatum && Geographiques(Source, Zone, Valeur1, Valeur2, Phi, Lambda)) {
    Projeter(Destination, Phi, Lambda, Sortie1, Sortie2, ZoneSortie);
    return;
  }
  // A shortcut declined may leave flags that its way raised.
  if (MemeDatum) EffacerFlottants();
  SystemeVersWGS84(Source, Zone, Valeur1, Valeur2, X, Y, Z);
  WGS84VersSysteme(Destination, ZoneSortie, X, Y, Z, Sortie1, Sortie2);
}

TPoint TConversion::TEtat::ConvertirPoint(double Premier, double Second, int32_t Zone) {
  if (!std::isfinite(Premier) || !std::isfinite(Second))
    Refuser("coordonnée de départ qui n'est pas un nombre fini");
  if (Source.Multiple && !ZoneExiste(Zone, FuseauxSource))
    Refuser(MessageZone(NomSource, Zone, FuseauxSource));
  const bool Degres = Source.Datum != nullptr;
  double Valeur1 = Degres ? DegresEnAngle(Premier) : Premier;
  double Valeur2 = Degres ? DegresEnAngle(Second) : Second;
  TPoint Point;
  try {
    // A mistyped point is refused, not folded back onto the globe.
    if (Degres) VerifierGeographiques(Zone, Valeur1, Valeur2);
    // The caller's own arithmetic may have left flags set.
    EffacerFlottants();
    Convertir(Valeur1, Valeur2, Zone, Valeur1, Valeur2, Point.Zone);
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

TConversion::TConversion(TRegistre& Registre, std::string_view Source,
                         std::string_view Destination, int32_t ZoneSource,
                         int32_t ZoneDestination)
    : FEtat(new TEtat{*Registre.FEtat, {}, {}, std::string(Source), ZoneSource, ZoneDestination}) {
  TDonnees& Donnees = *Registre.FEtat->Donnees;
  bool Paris;
  FEtat->Source = Donnees.Systeme(Resoudre(*Registre.FEtat, Source, Paris));
  ZoneSource = FEtat->ZoneSource = ZoneDuCote(Paris, ZoneSource, Source);
  FEtat->Destination = Donnees.Systeme(Resoudre(*Registre.FEtat, Destination, Paris));
  ZoneDestination = FEtat->ZoneDestination = ZoneDuCote(Paris, ZoneDestination, Destination);
  if (FEtat->Source.Multiple) {
    FEtat->FuseauxSource = NombreFuseaux(*FEtat->Source.Multiple);
    // 0: each point gives its zone.
    if (ZoneSource != 0 && !ZoneExiste(ZoneSource, FEtat->FuseauxSource))
      Refuser(MessageZone(FEtat->NomSource, ZoneSource, FEtat->FuseauxSource));
  }
  if (TMultiple* Multiple = FEtat->Destination.Multiple; Multiple && ZoneDestination != 0) {
    const int32_t Nombre = NombreFuseaux(*Multiple);
    if (!ZoneExiste(ZoneDestination, Nombre))
      Refuser(MessageZone(std::string(Destination), ZoneDestination, Nombre));
    try {
      FEtat->FuseauImpose = &dynamic_cast<TMultipleMercator&>(*Multiple).ProjectionFuseau(ZoneDestination);
    } catch (const Exception& e) {
      Refuser(EnUtf8(e.Message()));
    }
  }
  const TDatum* Datum = DatumDe(FEtat->Source);
  FEtat->MemeDatum = Datum == DatumDe(FEtat->Destination) && !Datum->Grille;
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
