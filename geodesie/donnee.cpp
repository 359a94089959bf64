#include "geodesie/donnee.h"

#include <array>
#include <exception>
#include <memory>
#include <unordered_map>

#include "geodesie/conversion.h"
#include "geodesie/createur.h"
#include "geodesie/datum.h"
#include "geodesie/ellipsoide.h"
#include "geodesie/multiple.h"
#include "geodesie/projection.h"
#include "runtime/conversions.h"
#include "runtime/erreurs.h"
#include "runtime/flottants.h"
#include "runtime/texte.h"

thread_local std::unique_ptr<TDonnees> Donnees;

namespace {

// Messages of the refused definitions, Windows-1252; "%s" is the head or
// the name.
constexpr const char* kDefinitionProjection = "D\xE9" "finission de projection '%s' incorrecte";
constexpr const char* kDefinitionMultiple = "D\xE9" "finission de Multiple '%s' incorrecte";
constexpr const char* kNatureQuotee = "Donn\xE9" "e '%s' de nature inconnue";
constexpr const char* kNature = "Donn\xE9" "e %s de nature inconnue";
constexpr const char* kProjectionInconnue = "Projection %s inconnue";
constexpr const char* kMultipleInconnue = "Multiple %s inconnue";
constexpr const char* kDejaUtilise = "%s est d\xE9" "j\xE0 utilis\xE9";

// Puts Nom in place of the "%s" of Modele. The name is copied as bytes, so
// a "%" or a zero byte in a definition's head reaches the message intact.
std::string Remplir(const char* Modele, const std::string& Nom) {
  std::string Texte(Modele);
  const size_t Marque = Texte.find("%s");
  return Texte.replace(Marque, 2, Nom);
}

// A failure on a path where the body of the line was not read yet: consume
// it, so that the next definition of the stream starts at its own line.
[[noreturn]] void Refuser(TFluxMemoire& Flux, const char* Modele, const std::string& Entete) {
  LireLigne(Flux);
  throw EConvertError(Remplir(Modele, Entete));
}

// Wording and factory of one of the two kinds whose head names a type.
template <typename T, typename FCreer>
struct TGenreProjete {
  const char* Mot;
  const char* MessageDefinition;
  const char* MessageInconnue;
  FCreer Creer;
};

// Reads a "Projection" or "Multiple" definition whose head is Entete: checks
// the head, creates the object of the type it names and lets it read its
// body. The object is freed on any failure.
template <typename T, typename FCreer>
std::unique_ptr<T> LireProjete(TFluxMemoire& Flux, const std::string& Entete,
                               const TGenreProjete<T, FCreer>& Genre) {
  std::vector<std::string> Champs;
  DecouperChamps(Entete, Champs);
  if (Champs.size() != 2) Refuser(Flux, Genre.MessageDefinition, Entete);
  if (Champs[0] != Genre.Mot) Refuser(Flux, kNatureQuotee, Entete);
  std::unique_ptr<T> Objet(Genre.Creer(Champs[1]));
  if (!Objet) Refuser(Flux, Genre.MessageInconnue, Entete);
  Objet->LireDefinition(Flux);
  return Objet;
}

bool DepuisPivotEnTextes(const TSysteme& Systeme, int32_t& Zone, double X, double Y, double Z,
                         TFormatAngle Format, std::string& Texte1, std::string& Texte2) {
  double Valeur1, Valeur2;
  // An unknown destination leaves the texts as they were.
  if (!PivotVersSysteme(Systeme, Zone, X, Y, Z, Valeur1, Valeur2)) return false;
  EcrireCoordonnees(Systeme, Format, Valeur1, Valeur2, Texte1, Texte2);
  return true;
}

}  // namespace

// Where each short name sits in the four lists: its first and last index in
// each, -1 where it is absent. Names are unique in a registry filled from
// definitions, so first and last differ only in lists filled by hand; each
// lookup keeps the end it always took.
struct TIndexNoms {
  enum TGenre : size_t { gEllipsoide, gDatum, gProjection, gMultiple, kNbGenres };
  struct TPlaces {
    std::array<int32_t, kNbGenres> Premiere{-1, -1, -1, -1};
    std::array<int32_t, kNbGenres> Derniere{-1, -1, -1, -1};
  };

  std::unordered_map<std::string, TPlaces> Places;
  // How many entries of each list are in Places.
  std::array<size_t, kNbGenres> Vus{};

  // Entries are only ever appended, by the registry or, in tests and tools,
  // straight into its public lists: the index takes in what was appended
  // since the last lookup. A list that shrank was emptied behind the
  // registry's back, and the index starts again.
  void Suivre(const TDonnees& Registre) {
    const std::array<size_t, kNbGenres> Tailles{
        Registre.ListeEllipsoides.size(), Registre.ListeDatums.size(),
        Registre.ListeProjections.size(), Registre.ListeMultiples.size()};
    if (Tailles == Vus) [[likely]]
      return;
    for (size_t g = 0; g < kNbGenres; ++g)
      if (Tailles[g] < Vus[g]) *this = TIndexNoms();
    Ajouter(Registre.ListeEllipsoides, gEllipsoide);
    Ajouter(Registre.ListeDatums, gDatum);
    Ajouter(Registre.ListeProjections, gProjection);
    Ajouter(Registre.ListeMultiples, gMultiple);
  }

  template <typename TListe>
  void Ajouter(const TListe& Liste, TGenre Genre) {
    for (size_t i = Vus[Genre]; i < Liste.size(); ++i) {
      TPlaces& p = Places[Liste[i]->Code];
      if (p.Premiere[Genre] < 0) p.Premiere[Genre] = static_cast<int32_t>(i);
      p.Derniere[Genre] = static_cast<int32_t>(i);
    }
    Vus[Genre] = Liste.size();
  }

  const TPlaces* Chercher(const std::string& Nom) const {
    const auto Trouve = Places.find(Nom);
    return Trouve == Places.end() ? nullptr : &Trouve->second;
  }

  int32_t Derniere(const std::string& Nom, TGenre Genre) const {
    const TPlaces* p = Chercher(Nom);
    return p ? p->Derniere[Genre] : -1;
  }

  template <typename TListe>
  auto Premier(const TListe& Liste, const std::string& Nom, TGenre Genre) const {
    const TPlaces* p = Chercher(Nom);
    return p && p->Premiere[Genre] >= 0 ? Liste[p->Premiere[Genre]].get() : nullptr;
  }
};

// The lookups are const, the index a cache of the lists that they bring up
// to date.
const TIndexNoms& TDonnees::Index() const {
  FIndex->Suivre(*this);
  return *FIndex;
}

TDonnees::TDonnees() : FIndex(std::make_unique<TIndexNoms>()) {
  AjouterDefinition(Formater("Ellipsoide=\"GRS 80\" \"GRS 80\" %.15g %.15g", A_GRS80, E_GRS80));
  AjouterDefinition("Datum=\"WGS84\" \"World Geodesic System\" \"GRS 80\" 0 0 0");
}

TDonnees::~TDonnees() {
  // Nothing is destroyed before the objects that refer to it.
  ListeMultiples.clear();
  ListeProjections.clear();
  ListeDatums.clear();
  ListeEllipsoides.clear();
}

int32_t TDonnees::IndiceDatum(const std::string& Nom) const {
  return Index().Derniere(Nom, TIndexNoms::gDatum);
}

int32_t TDonnees::IndiceProjection(const std::string& Nom) const {
  return Index().Derniere(Nom, TIndexNoms::gProjection);
}

int32_t TDonnees::IndiceMultiple(const std::string& Nom) const {
  return Index().Derniere(Nom, TIndexNoms::gMultiple);
}

TSysteme TDonnees::Systeme(const std::string& Nom) const {
  TSysteme Systeme;
  const TIndexNoms::TPlaces* p = Index().Chercher(Nom);
  if (!p) return Systeme;
  if (const int32_t i = p->Derniere[TIndexNoms::gDatum]; i >= 0)
    Systeme.Datum = ListeDatums[i].get();
  else if (const int32_t j = p->Derniere[TIndexNoms::gProjection]; j >= 0)
    Systeme.Projection = ListeProjections[j].get();
  else if (const int32_t k = p->Derniere[TIndexNoms::gMultiple]; k >= 0)
    Systeme.Multiple = ListeMultiples[k].get();
  return Systeme;
}

TEllipsoide* TDonnees::PremierEllipsoide(const std::string& Nom) const {
  return Index().Premier(ListeEllipsoides, Nom, TIndexNoms::gEllipsoide);
}

TDatum* TDonnees::PremierDatum(const std::string& Nom) const {
  return Index().Premier(ListeDatums, Nom, TIndexNoms::gDatum);
}

void TDonnees::AjouterDefinition(const std::string& Definition) {
  TFluxMemoire Flux(Definition);
  LireDonnee(Flux);
}

void TDonnees::LireDonnee(TFluxMemoire& Flux) {
  static const TGenreProjete<TProjection, decltype(&CreerProjection)> kProjection{
      "Projection", kDefinitionProjection, kProjectionInconnue, CreerProjection};
  static const TGenreProjete<TMultiple, decltype(&CreerMultiple)> kMultiple{
      "Multiple", kDefinitionMultiple, kMultipleInconnue, CreerMultiple};
  FDerniereErreur.clear();
  const int64_t Debut = Flux.Position();
  try {
    std::string Entete = LireEntete(Flux);
    if (Entete.find_first_of("\r\n") != std::string::npos) {
      // No "=" on the line: the head ran on into the next line, which must
      // stay for the next definition. Only this line is refused.
      Flux.SetPosition(Debut);
      throw EConvertError(Remplir(kNature, LireLigne(Flux)));
    }
    if (Entete == "Ellipsoide") {
      auto Ellipsoide = std::make_unique<TEllipsoide>();
      Ellipsoide->LireDefinition(Flux);
      VerifierUnicite(Ellipsoide->Code);
      ListeEllipsoides.push_back(std::move(Ellipsoide));
    } else if (Entete == "Datum") {
      auto Datum = std::make_unique<TDatum>();
      Datum->LireDefinition(Flux, *this);
      VerifierUnicite(Datum->Code);
      ListeDatums.push_back(std::move(Datum));
    } else if (Entete.starts_with("Projection")) {
      auto Projection = LireProjete(Flux, Entete, kProjection);
      VerifierConstantes(*Projection);
      VerifierUnicite(Projection->Code);
      ListeProjections.push_back(std::move(Projection));
    } else if (Entete.starts_with("Multiple")) {
      auto Multiple = LireProjete(Flux, Entete, kMultiple);
      VerifierConstantes(*Multiple);
      VerifierUnicite(Multiple->Code);
      ListeMultiples.push_back(std::move(Multiple));
    } else {
      Refuser(Flux, kNature, Entete);
    }
  } catch (const std::exception& Erreur) {
    // A bad definition registers nothing and stops nobody; the message is
    // kept for the callers that report it.
    FDerniereErreur = Erreur.what();
  }
}

void TDonnees::VerifierConstantes(const TAncetre& Objet) const {
  if (RefuserConstantesIncalculables && !Objet.ErreurConstantes().empty())
    throw EConvertError(Objet.Code + " : " + Objet.ErreurConstantes());
}

void TDonnees::VerifierUnicite(const std::string& Nom) const {
  // Over the four lists: a name of any kind is taken for every kind.
  if (Index().Chercher(Nom)) throw EConvertError(Remplir(kDejaUtilise, Nom));
}

bool TDonnees::Convertir(const std::string& Source, const std::string& Destination,
                         const std::string& Texte1, const std::string& Texte2, int32_t ZoneSource,
                         int32_t& ZoneDestination, std::string& Sortie1, std::string& Sortie2,
                         TFormatAngle Format) {
  double X, Y, Z;
  if (!::TexteVersWGS84(Systeme(Source), Texte1, Texte2, ZoneSource, X, Y, Z)) return false;
  // The way to the pivot checked the flags at its last step: no need to
  // clear them again (clearing costs more than the rest of a step).
  return DepuisPivotEnTextes(Systeme(Destination), ZoneDestination, X, Y, Z, Format, Sortie1,
                             Sortie2);
}

bool TDonnees::TexteVersWGS84(const std::string& Systeme, const std::string& Texte1,
                              const std::string& Texte2, int32_t Zone, double& X, double& Y,
                              double& Z) {
  return ::TexteVersWGS84(this->Systeme(Systeme), Texte1, Texte2, Zone, X, Y, Z);
}

bool TDonnees::SystemeVersWGS84(const std::string& Systeme, int32_t Zone, double Valeur1,
                                double Valeur2, double& X, double& Y, double& Z) {
  EffacerFlottants();
  return SystemeVersPivot(this->Systeme(Systeme), Zone, Valeur1, Valeur2, X, Y, Z);
}

bool TDonnees::WGS84VersSysteme(const std::string& Systeme, int32_t& Zone, double X, double Y,
                                double Z, double& Valeur1, double& Valeur2) {
  EffacerFlottants();
  return PivotVersSysteme(this->Systeme(Systeme), Zone, X, Y, Z, Valeur1, Valeur2);
}

bool TDonnees::WGS84VersTexte(const std::string& Systeme, int32_t& Zone, double X, double Y,
                              double Z, TFormatAngle Format, std::string& Texte1,
                              std::string& Texte2) {
  EffacerFlottants();
  return DepuisPivotEnTextes(this->Systeme(Systeme), Zone, X, Y, Z, Format, Texte1, Texte2);
}
