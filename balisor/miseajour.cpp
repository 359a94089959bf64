/*
 * Sorts each published mark or site into created, modified, unchanged or in conflict. Trouver
 * looks up the mapped object, the comparisons gather the differences in FChangements, and Conclure
 * writes, counts and reports the outcome. Marks must come before sites, because Repere leaves in
 * FIds the ids that Site takes for its members. Terminer comes last, since it treats an object
 * whose Publie flag is still unset as unpublished. The buffers are shared from object to object,
 * so each must be cleared or refilled before it is used.
 */
#include "balisor/miseajour.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <unordered_map>

#include "balisor/osmchange.h"
#include "balisor/rapport.h"
#include "balisor/sites.h"
#include "balisor/xml.h"
#include "runtime/texte.h"

namespace {

const std::string kRepere = "rep\xC3\xA8re";
const std::string kSite = "site";

// Actions and reasons of the report, UTF-8.
constexpr std::string_view kCree = "cr\xC3\xA9\xC3\xA9";
constexpr std::string_view kModifie = "modifi\xC3\xA9";
constexpr std::string_view kNonPublie = "non publi\xC3\xA9";
constexpr std::string_view kConflit = "conflit";

// A missing key gives a view whose data() is null, which TagsEgaux tells apart from a tag present
// with an empty value.
std::string_view ValeurPubliee(std::span<const TTag> Tags, std::string_view Cle) {
  for (const TTag& Tag : Tags)
    if (Tag.Cle == Cle) return Tag.Valeur;
  return {};
}

const TTagCarte* TagCarte(std::span<const TTagCarte> Tags, std::string_view Cle) {
  for (const TTagCarte& Tag : Tags)
    if (Tag.Cle == Cle) return &Tag;
  return nullptr;
}

void AjouterChangement(std::string& Changements, std::string_view Texte, std::string_view Suite = {}) {
  if (!Changements.empty()) Changements += ", ";
  Changements += Texte;
  Changements += Suite;
}

// Distance in metres between two positions, on the sphere of the Earth's
// mean radius: enough to tell a mark moved by centimetres from one moved by
// kilometres.
double Distance(const TPositionCarte& A, const TPositionCarte& B) {
  constexpr double kRayon = 6371008.8;
  // X and Y count ten-millionths of a degree: a Y of 488500000 is 48.85 degrees.
  constexpr double kRadians = 1e-7 * 3.14159265358979323846 / 180;
  const double Phi1 = A.Y * kRadians, Phi2 = B.Y * kRadians;
  const double DPhi = Phi2 - Phi1, DLambda = (B.X - A.X) * kRadians;
  // Haversine formula, which stays accurate for tiny distances. Two points with the same X and a Y
  // differing by 10 are 0.000001 degree apart, reported as 0.11 m.
  const double h = std::sin(DPhi / 2) * std::sin(DPhi / 2) +
                   std::cos(Phi1) * std::cos(Phi2) * std::sin(DLambda / 2) * std::sin(DLambda / 2);
  // Rounding can push h just above 1, where asin would give NaN.
  return 2 * kRayon * std::asin(std::sqrt(std::min(1.0, h)));
}

// The id of a new site's relation, as the export numbers it: "-10" then the
// index on five digits at least.
int64_t IdRelation(int32_t Indice) {
  // Index 42 gives "1000042" and so -1000042; index 123456 outgrows the padding and gives
  // -10123456. EcrireRelationExport writes the same digits.
  const std::string Texte = Formater("10%.5d", Indice);
  int64_t Id = 0;
  std::from_chars(Texte.data(), Texte.data() + Texte.size(), Id);
  return -Id;
}

}  // namespace

// Each genre refers to its own part of FBilan, so what is counted through Genre.Bilan is what
// Bilan() returns. Nom points into kRepere or kSite, which last as long as the program.
TMiseAJour::TMiseAJour(TCarte& Carte, TOsmChange& Change, TRapport& Rapport)
    : FCarte(Carte),
      FChange(Change),
      FRapport(Rapport),
      FReperes{kRepere.c_str(), Carte.Reperes, kClesRepere, FBilan.Reperes, {}, {}},
      FSites{kSite.c_str(), Carte.Sites, kClesSite, FBilan.Sites, {}, {}} {}

// The current FChangements goes into the report line, so callers set or clear it first.
void TMiseAJour::Signaler(const TGenre& Genre, std::string_view Ref, int64_t Id, std::string_view Action) {
  FRapport.Ligne(Genre.Nom, Ref, Id, Action, FChangements);
}

TObjetCarte* TMiseAJour::Trouver(TGenre& Genre, const std::string& Ref, bool& Nouveau) {
  Nouveau = false;
  const int32_t i = Genre.Carte.Chercher(Ref);
  if (i == TObjetsCarte::kConflit) {
    // Reported with the mapped objects that hold the ref.
    Genre.PubliesEnConflit.insert(Ref);
    return nullptr;
  }
  // The publication itself holds the ref twice: the first one is the
  // object, the next ones are left out.
  const bool Double = i == TObjetsCarte::kAbsent ? !Genre.Crees.insert(Ref).second : Genre.Carte.Objets[i].Publie;
  // A ref the map lacks is a duplicate when Crees already holds it; a mapped one, when its object
  // is already flagged Publie.
  if (Double) {
    ++Genre.Bilan.Conflits;
    FChangements = "ref publi\xC3\xA9" "e plusieurs fois, seule la premi\xC3\xA8re est prise";
    Signaler(Genre, Ref, i == TObjetsCarte::kAbsent ? 0 : Genre.Carte.Objets[i].Id, kConflit);
    return nullptr;
  }
  if (i == TObjetsCarte::kAbsent) {
    Nouveau = true;
    return nullptr;
  }
  TObjetCarte& Objet = Genre.Carte.Objets[i];
  // Set whatever Conclure decides later: it keeps the object out of the unpublished list and
  // exposes a second publication of the ref.
  Objet.Publie = true;
  return &Objet;
}

bool TMiseAJour::TagsEgaux(const TGenre& Genre, std::span<const TTag> Publies, const TObjetCarte& Objet) {
  FTagsObjet.clear();
  for (const TTagGarde& Tag : FCarte.TagsDe(Objet)) FTagsObjet.push_back(FCarte.Tag(Tag));
  // Taken once FTagsObjet is full, as push_back may move its storage.
  const std::span<const TTagCarte> Tags = FTagsObjet;
  bool Egaux = true;
  for (std::string_view Cle : Genre.Cles) {
    const std::string_view Publiee = ValeurPubliee(Publies, Cle);
    const TTagCarte* Carte = TagCarte(Tags, Cle);
    if (Publiee.data() == nullptr && Carte == nullptr) continue;
    // The published value is escaped for XML, so a plain == would not do.
    if (Publiee.data() != nullptr && Carte != nullptr && EgalDecode(Publiee, Carte->Valeur)) continue;
    // The loop goes on so that each differing key is listed. A mark published without "ele", with
    // another "source" and with a "url" the map lacks gives "-ele, source, +url".
    Egaux = false;
    // "+key" is a key the map lacks, "-key" one the publication lacks.
    AjouterChangement(FChangements, Carte == nullptr ? "+" : Publiee.data() == nullptr ? "-" : "", Cle);
  }
  // Rebuilt even when the owned tags are equal, because a moved mark or a site with new members
  // still needs its other tags written.
  FAutres.clear();
  for (const TTagCarte& Tag : Tags)
    if (std::ranges::find(Genre.Cles, Tag.Cle) == Genre.Cles.end()) FAutres.push_back(Tag);
  return Egaux;
}

void TMiseAJour::Repere(const TNoeudRepere& Noeud) {
  if (FIds.size() <= static_cast<size_t>(Noeud.Numero)) FIds.resize(static_cast<size_t>(Noeud.Numero) + 1);
  // The reference holds because FIds is not resized again before the method returns.
  int64_t& Id = FIds[static_cast<size_t>(Noeud.Numero)];
  // Stays 0 if Trouver finds a conflict, and Site then passes over this mark.
  Id = 0;
  const std::string Ref = DecoderXml(ValeurPubliee(Noeud.Tags.Liste(), "ref"));
  bool Nouveau;
  TObjetCarte* Objet = Trouver(FReperes, Ref, Nouveau);
  // Must follow Trouver, which may leave its duplicate message here.
  FChangements.clear();
  TObjetChange Change{false, 0, 0, Noeud.Lat, Noeud.Lon, Noeud.Tags.Liste(), {}, {}};
  if (Nouveau) {
    // Mark 12 is created as -12, and a site that lists it takes -12 as the member's id.
    Id = Change.Id = -int64_t{Noeud.Numero};
    Conclure(FReperes, Ref, nullptr, false, Change);
    return;
  }
  if (Objet == nullptr) return;
  // A mark not on the map yet is no member a site may gain.
  Id = Objet->Id > 0 ? Objet->Id : 0;
  // Longitude is X and latitude is Y, as Distance expects.
  const TPositionCarte Publiee{CoordonneeCarte(Noeud.Lon), CoordonneeCarte(Noeud.Lat)};
  const bool MemePosition = Publiee == Objet->Position;
  if (!MemePosition) {
    if (Objet->Position.Definie() && Publiee.Definie())
      AjouterChangement(FChangements, Formater("position %.2f m", Distance(Objet->Position, Publiee)));
    else
      AjouterChangement(FChangements, "position");
  }
  // TagsEgaux stands first so that it runs even when the position differs: it fills FAutres and
  // completes FChangements.
  const bool Egal = TagsEgaux(FReperes, Noeud.Tags.Liste(), *Objet) && MemePosition;
  Conclure(FReperes, Ref, Objet, Egal, Change);
}

bool TMiseAJour::SurLaCarte(const TObjetCarte& Objet) const {
  if (Objet.Id <= 0) return false;
  // An object without members passes on its id alone.
  return std::ranges::none_of(FCarte.MembresDe(Objet), [](const TMembreCarte& Membre) { return Membre.Ref <= 0; });
}

void TMiseAJour::Conclure(TGenre& Genre, const std::string& Ref, const TObjetCarte* Objet, bool Egal,
                          TObjetChange& Change) {
  if (Objet == nullptr) {
    FChange.Creer(Change);
    ++Genre.Bilan.Crees;
    Signaler(Genre, Ref, 0, kCree);
    return;
  }
  // Tested before SurLaCarte, so an unchanged object with a negative id counts as unchanged and
  // not as a conflict.
  if (Egal) {
    ++Genre.Bilan.Inchanges;
    return;
  }
  if (!SurLaCarte(*Objet)) {
    ++Genre.Bilan.Conflits;
    FChangements.insert(0, "pas encore sur la carte (id n\xC3\xA9gatif) : ");
    Signaler(Genre, Ref, Objet->Id, kConflit);
    return;
  }
  // An OpenStreetMap modification replaces the whole object and names the version it starts from.
  // Without FAutres, filled by the TagsEgaux call for this same object, the mappers' own tags
  // would be lost.
  Change.Id = Objet->Id;
  Change.Version = Objet->Version;
  Change.Autres = FAutres;
  FChange.Modifier(Change);
  ++Genre.Bilan.Modifies;
  Signaler(Genre, Ref, Objet->Id, kModifie);
}

void TMiseAJour::Site(const TRelationSite& Relation) {
  const std::string_view RefPubliee = ValeurPubliee(Relation.Tags.Liste(), "ref");
  const std::string Ref = DecoderXml(RefPubliee);
  // A site without a number cannot be found again on the map: creating it
  // would make it anew at every update.
  if (Ref.find_first_not_of(' ') == std::string::npos) return;
  bool Nouveau;
  TObjetCarte* Objet = Trouver(FSites, Ref, Nouveau);
  // Null without Nouveau is a conflict that Trouver has already recorded.
  if (!Nouveau && Objet == nullptr) return;
  FChangements.clear();
  FMembres.clear();
  if (Objet != nullptr) {
    const auto Membres = FCarte.MembresDe(*Objet);
    FMembres.assign(Membres.begin(), Membres.end());
  }
  // The mapped site gains the published marks it lacks, after its own
  // members.
  FMembresCarte.clear();
  for (const TMembreCarte& Membre : FMembres)
    if (Membre.Type == 'n') FMembresCarte.push_back(Membre.Ref);
  // binary_search needs sorted ids; FMembres itself keeps the mapped order. Only nodes are listed,
  // since ways and relations have ids of their own that may equal a node's.
  std::ranges::sort(FMembresCarte);
  int64_t Ajoutes = 0;
  for (int32_t k = 1; k <= Relation.Site->NbReperes; ++k) {
    const int64_t Id = FIds[static_cast<size_t>(Relation.Site->Repere(k))];
    // With mapped nodes 7 and 9 and published ids 9, 0 and -12, 9 is already there, 0 is skipped
    // and -12 is added. Node 7 stays although it is not published.
    if (Id == 0 || std::ranges::binary_search(FMembresCarte, Id)) continue;
    FMembres.push_back({'n', Id, {}});
    ++Ajoutes;
  }
  // Built once FMembres is complete, as the additions above may move its storage.
  TObjetChange Change{true, 0, 0, {}, {}, Relation.Tags.Liste(), {}, FMembres};
  if (Nouveau) {
    Change.Id = IdRelation(Relation.Indice);
    Conclure(FSites, Ref, nullptr, false, Change);
    return;
  }
  if (Ajoutes > 0) AjouterChangement(FChangements, Formater("membres +%lld", static_cast<long long>(Ajoutes)));
  // As for marks, TagsEgaux must run even when members were added.
  const bool Egal = TagsEgaux(FSites, Relation.Tags.Liste(), *Objet) && Ajoutes == 0;
  Conclure(FSites, Ref, Objet, Egal, Change);
}

void TMiseAJour::TerminerGenre(TGenre& Genre) {
  std::unordered_map<std::string_view, int64_t> Conflits;
  for (const TObjetCarte& Objet : Genre.Carte.Objets)
    if (Genre.Carte.EnConflit(Objet.Ref)) ++Conflits[Objet.Ref];
  // Counts refs, while the loop below reports objects: three objects holding one ref add 1 here
  // and give three report lines.
  Genre.Bilan.Conflits += static_cast<int64_t>(Conflits.size());
  for (const TObjetCarte& Objet : Genre.Carte.Objets) {
    const auto Conflit = Conflits.find(Objet.Ref);
    if (Conflit == Conflits.end()) continue;
    const bool Publiee = Genre.PubliesEnConflit.contains(std::string(Objet.Ref));
    FChangements = Formater("ref port\xC3\xA9" "e par %lld objets, %s", static_cast<long long>(Conflit->second),
                            Publiee ? "publi\xC3\xA9" "e" : "non publi\xC3\xA9" "e");
    Signaler(Genre, Objet.Ref, Objet.Id, kConflit);
  }
  // Otherwise the last conflict's text would appear on the unpublished lines.
  FChangements.clear();
  for (const TObjetCarte& Objet : Genre.Carte.Objets) {
    // Trouver never flags an object in conflict as Publie, so without the second test it would be
    // reported twice.
    if (Objet.Publie || Conflits.contains(Objet.Ref)) continue;
    ++Genre.Bilan.NonPublies;
    Signaler(Genre, Objet.Ref, Objet.Id, kNonPublie);
  }
}

void TMiseAJour::Terminer() {
  TerminerGenre(FReperes);
  TerminerGenre(FSites);
}
