/*
 * Reads an OpenStreetMap extract into a TCarte, keeping survey points and geodesic sites that
 * carry a usable ref. TLectureCarte checks the file, streams its nodes and relations, copies the
 * selected ones into the map's own storage, then rejects repeated ids and builds the two ref
 * indexes. Texts, tags and members live in blocks that do not move, so the kept objects can point
 * into them after the reader's buffers are gone. Lookups by ref give results only once Indexer has
 * run.
 */
#include "balisor/existant.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cstring>
#include <functional>
#include <osmium/io/any_input.hpp>
#include <osmium/osm/location.hpp>
#include <string>
#include <vector>

#include "runtime/erreurs.h"
#include "runtime/texte.h"

// The whole text has to be a coordinate: "48.85660000" gives 488566000, while "48.8x" stops at the
// x and gives kIndefinie, as does a text the parser rejects.
int32_t CoordonneeCarte(std::string_view Texte) {
  // The reader of the map's files, so that a position compares as it will
  // read back from the change written.
  const std::string Copie(Texte);
  // The parser needs a terminating zero, which a string_view does not promise; it moves Debut past
  // what it has read.
  const char* Debut = Copie.c_str();
  try {
    const int32_t Valeur = osmium::detail::string_to_location_coordinate(&Debut);
    if (*Debut == '\0') return Valeur;
  } catch (const osmium::invalid_location&) {
  }
  return TPositionCarte::kIndefinie;
}

namespace {

uint64_t Empreinte(std::string_view Ref) { return std::hash<std::string_view>{}(Ref); }

}  // namespace

// Linear probing from the hash's slot. A free slot ends the search, and Indexer leaves at least
// half of them free, so the loop terminates. Before the first Indexer the table is empty and the
// answer is kAbsent.
int32_t TObjetsCarte::Chercher(std::string_view Ref) const {
  if (FCases.empty()) return kAbsent;
  const uint64_t h = Empreinte(Ref);
  for (uint64_t k = h & FMasque;; k = (k + 1) & FMasque) {
    const int32_t i = FCases[k];
    if (i == kAbsent) return kAbsent;
    // The hash spares most text comparisons, but equal hashes still need the text. A slot in
    // conflict no longer holds an index, hence FPremiers.
    if (FEmpreintes[k] == h && Objets[static_cast<size_t>(i == kConflit ? FPremiers[k] : i)].Ref == Ref) return i;
  }
}

// Rebuilds the table from scratch; objects added afterwards are not found until it runs again. The
// size is a power of two so that a mask replaces the modulo: 100 objects need 200 slots and get
// 256.
void TObjetsCarte::Indexer() {
  // At most half full, so that a probe stays short.
  size_t Taille = 16;
  while (Taille < 2 * Objets.size()) Taille *= 2;
  FCases.assign(Taille, kAbsent);
  FEmpreintes.assign(Taille, 0);
  FPremiers.assign(Taille, 0);
  FMasque = Taille - 1;
  for (size_t i = 0; i < Objets.size(); ++i) {
    const std::string_view Ref = Objets[i].Ref;
    const uint64_t h = Empreinte(Ref);
    for (uint64_t k = h & FMasque;; k = (k + 1) & FMasque) {
      int32_t& Case = FCases[k];
      if (Case == kAbsent) {
        Case = static_cast<int32_t>(i);
        FEmpreintes[k] = h;
        FPremiers[k] = static_cast<int32_t>(i);
        break;
      }
      // The comparison goes through FPremiers, so a third object with the same ref still lands on
      // this slot instead of taking a free one.
      if (FEmpreintes[k] == h && Objets[static_cast<size_t>(FPremiers[k])].Ref == Ref) {
        Case = kConflit;
        break;
      }
    }
  }
}

// Hands out consecutive elements from the current block and opens a new one when they do not fit,
// leaving the old remainder unused. With 60000 of 65536 taken, a request for 6000 opens a block
// and leaves 59536 in it. Growing FBlocs moves the owning pointers, not the arrays, so earlier
// results stay valid.
template <typename T>
T* TCarte::TBlocs<T>::Place(size_t Nombre) {
  if (Nombre == 0) return nullptr;
  if (Nombre > FLibres) {
    constexpr size_t kBloc = size_t{1} << 16;
    const size_t Taille = std::max(kBloc, Nombre);
    FBlocs.push_back(std::make_unique_for_overwrite<T[]>(Taille));
    FSuite = FBlocs.back().get();
    FLibres = Taille;
  }
  T* const Place = FSuite;
  FSuite += Nombre;
  FLibres -= Nombre;
  return Place;
}

std::string_view TCarte::Garder(std::string_view Texte) {
  if (Texte.empty()) return {};
  char* const Copie = FTextes.Place(Texte.size());
  std::memcpy(Copie, Texte.data(), Texte.size());
  return {Copie, Texte.size()};
}

// Index 0 is reserved, so the first key gets 1. FCles and FDernieres grow together, since one
// index serves both.
uint32_t TCarte::GarderCle(std::string_view Cle) {
  if (FCles.empty()) {
    // Index 0 is the roles' own.
    FCles.emplace_back();
    FDernieres.emplace_back();
  }
  const auto Trouvee = FIndicesCles.find(Cle);
  if (Trouvee != FIndicesCles.end()) return Trouvee->second;
  const uint32_t Indice = static_cast<uint32_t>(FCles.size());
  FCles.push_back(Garder(Cle));
  FDernieres.emplace_back();
  // The map's key is a view of the kept copy; the caller's text may vanish with the reader's
  // buffer.
  FIndicesCles.emplace(FCles.back(), Indice);
  return Indice;
}

std::string_view TCarte::GarderValeur(uint32_t Cle, std::string_view Valeur) {
  // The source, the note and the fixed tags are the same on most objects,
  // which follow each other in the file.
  if (FDernieres.empty()) GarderCle({});
  std::string_view& Derniere = FDernieres[Cle];
  // Only the latest value is compared: A, A, B, A stores A twice. Derniere stays valid here
  // because Garder does not touch FDernieres.
  if (Derniere != Valeur) Derniere = Garder(Valeur);
  return Derniere;
}

namespace {

// A ref the publication may hold: "SITE - DESIGNATION" for a mark, the
// site's number for a site; blanks alone are no ref.
bool RefLisible(std::string_view Ref, bool Repere) {
  if (Ref.find_first_not_of(' ') == std::string_view::npos) return false;
  // For a mark, "A - 1" passes and "A-1" does not: the blanks around the dash count.
  return !Repere || Ref.find(" - ") != std::string_view::npos;
}

// Roles share their last value as the values of a key do.
constexpr uint32_t kRole = 0;

bool Tague(const osmium::TagList& Tags, const char* Cle, const char* Valeur) {
  const char* Lue = Tags.get_value_by_key(Cle);
  return Lue != nullptr && std::strcmp(Lue, Valeur) == 0;
}

class TLectureCarte {
public:
  TLectureCarte(const std::string& Nom, TCarte& Carte) : FNom(Nom), FCarte(Carte) {}
  void Executer();

private:
  [[noreturn]] void Refuser(const std::string& Raison) const;
  std::string Raison(const std::exception& Erreur) const;
  void VerifierFichier() const;
  void VerifierVersion(const osmium::OSMObject& Objet) const;
  void VerifierUnicite(const TObjetsCarte& Genre, const char* Type) const;
  void Garder(const osmium::OSMObject& Objet, TObjetsCarte& Genre, bool Repere);
  void Lire();

  const std::string& FNom;
  TCarte& FCarte;
  // Nodes and relations received so far, kept or not; Raison uses it to tell a damaged file from
  // one that was never map data.
  int64_t FLus = 0;
};

void TLectureCarte::Refuser(const std::string& Raison) const { throw Exception(FNom + ": " + Raison); }

// The reasons the system gives, said as for every file, before the reader
// opens it.
void TLectureCarte::VerifierFichier() const {
  // O_NONBLOCK keeps the open from waiting for a writer when the name is a pipe.
  const int Descripteur = ::open(FNom.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (Descripteur < 0) throw EInOutError(errno).Sur(afOuvrir, FNom);
  // Opening a folder for reading succeeds on Linux, so it has to be detected separately.
  struct stat Etat;
  const bool Dossier = ::fstat(Descripteur, &Etat) == 0 && S_ISDIR(Etat.st_mode);
  ::close(Descripteur);
  if (Dossier) throw EInOutError(EISDIR).Sur(afOuvrir, FNom);
}

// A modification names the version it changes. An object with a negative
// id is not on the map yet (a change applied to the extract but not
// uploaded holds its new objects so) and has none.
void TLectureCarte::VerifierVersion(const osmium::OSMObject& Objet) const {
  if (Objet.id() > 0 && Objet.version() == 0)
    Refuser(std::string(osmium::item_type_to_name(Objet.type())) + " " + std::to_string(Objet.id()) +
            EnCp1252(" sans version : un extrait de la carte porte la version de chaque objet"));
}

// One state of the map holds each object once: a change that modified one
// twice would be refused whole when uploaded.
void TLectureCarte::VerifierUnicite(const TObjetsCarte& Genre, const char* Type) const {
  // Sorting a copy of the ids brings equal ones side by side and leaves the objects in file order.
  // Only kept objects are compared.
  std::vector<int64_t> Ids;
  Ids.reserve(Genre.Objets.size());
  for (const TObjetCarte& Objet : Genre.Objets) Ids.push_back(Objet.Id);
  std::ranges::sort(Ids);
  const auto Double = std::ranges::adjacent_find(Ids);
  if (Double != Ids.end())
    Refuser(std::string(Type) + " " + std::to_string(*Double) +
            EnCp1252(" présent deux fois : un extrait de la carte tient chaque objet une fois"));
}

// Copies one selected object into the map. Objects without a ref are dropped silently, those with
// an unusable one are counted, and the version is checked only for those that remain.
void TLectureCarte::Garder(const osmium::OSMObject& Objet, TObjetsCarte& Genre, bool Repere) {
  const char* Ref = Objet.tags().get_value_by_key("ref");
  if (Ref == nullptr) return;
  if (!RefLisible(Ref, Repere)) {
    ++FCarte.RefsIgnorees;
    return;
  }
  VerifierVersion(Objet);
  TObjetCarte& Garde = Genre.Objets.emplace_back();
  Garde.Id = Objet.id();
  Garde.Version = static_cast<int32_t>(Objet.version());
  // Room for the whole set is taken at once, because TagsDe reads the tags as one contiguous run.
  TTagGarde* Tag = FCarte.PlaceTags(Objet.tags().size());
  Garde.Tags = Tag;
  for (const osmium::Tag& Lu : Objet.tags()) {
    const uint32_t Cle = FCarte.GarderCle(Lu.key());
    const std::string_view Valeur = FCarte.GarderValeur(Cle, Lu.value());
    // Ref views the map's copy, not the reader's buffer, which does not outlive the reading loop.
    if (std::strcmp(Lu.key(), "ref") == 0) Garde.Ref = Valeur;
    *Tag++ = {Valeur.data(), static_cast<uint32_t>(Valeur.size()), Cle};
  }
  Garde.NbTags = static_cast<uint32_t>(Objet.tags().size());
  // Nodes leave here, so the cast to a relation below relies on Lire passing nothing but nodes and
  // relations. A node without a location keeps kIndefinie.
  if (Objet.type() == osmium::item_type::node) {
    const osmium::Location Position = static_cast<const osmium::Node&>(Objet).location();
    if (Position.is_defined()) Garde.Position = {Position.x(), Position.y()};
    return;
  }
  const osmium::RelationMemberList& Membres = static_cast<const osmium::Relation&>(Objet).members();
  TMembreCarte* Membre = FCarte.PlaceMembres(Membres.size());
  Garde.Membres = Membre;
  for (const osmium::RelationMember& Lu : Membres)
    *Membre++ = {osmium::item_type_to_char(Lu.type()), Lu.ref(), FCarte.GarderValeur(kRole, Lu.role())};
  Garde.NbMembres = static_cast<uint32_t>(Membres.size());
}

void TLectureCarte::Lire() {
  const osmium::io::File Fichier(FNom);
  if (Fichier.format() == osmium::io::file_format::unknown)
    Refuser(EnCp1252("format inconnu : extrait .osm, .osm.pbf, .osm.gz ou .osm.bz2 attendu"));
  const std::string Changements =
      EnCp1252("fichier de modifications (.osc) ou historique : un extrait de la carte est attendu");
  // Tested twice: here from what the file name announces, and below from the header the file
  // really holds.
  if (Fichier.has_multiple_object_versions()) Refuser(Changements);
  osmium::io::Reader Lecteur(Fichier, osmium::osm_entity_bits::node | osmium::osm_entity_bits::relation);
  if (Lecteur.header().has_multiple_object_versions()) Refuser(Changements);
  while (osmium::memory::Buffer Bloc = Lecteur.read()) {
    for (const osmium::OSMObject& Objet : Bloc.select<osmium::OSMObject>()) {
      ++FLus;
      // A deleted object is not part of the map's present state.
      if (!Objet.visible()) continue;
      const osmium::TagList& Tags = Objet.tags();
      if (Objet.type() == osmium::item_type::node) {
        if (Tague(Tags, "man_made", "survey_point")) Garder(Objet, FCarte.Reperes, true);
      } else if (Tague(Tags, "type", "site") && Tague(Tags, "site", "geodesic")) {
        Garder(Objet, FCarte.Sites, false);
      }
    }
  }
  // Closed explicitly so that a late reading error is thrown; the reader's destructor would
  // swallow it.
  Lecteur.close();
}

// Runs the steps in order: system errors first, then the reading, the unique ids and the indexes.
// Errors raised through Refuser already name the file and pass unchanged, a lack of memory is not
// blamed on the file, and other standard exceptions are reworded by Raison.
void TLectureCarte::Executer() {
  VerifierFichier();
  try {
    Lire();
  } catch (const Exception&) {
    throw;
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception& Erreur) {
    Refuser(Raison(Erreur));
  }
  // Nodes and relations are numbered separately, so the same id in both is no duplicate.
  VerifierUnicite(FCarte.Reperes, "node");
  VerifierUnicite(FCarte.Sites, "relation");
  FCarte.Reperes.Indexer();
  FCarte.Sites.Indexer();
}

// What the reader's error says of the file.
std::string TLectureCarte::Raison(const std::exception& Erreur) const {
  const std::string Detail = Erreur.what();
  if (dynamic_cast<const osmium::gzip_error*>(&Erreur) != nullptr ||
      dynamic_cast<const osmium::bzip2_error*>(&Erreur) != nullptr)
    return EnCp1252("compression abîmée ou fichier tronqué : ") + Detail;
  const bool Contenu = dynamic_cast<const osmium::xml_error*>(&Erreur) != nullptr ||
                       dynamic_cast<const osmium::pbf_error*>(&Erreur) != nullptr ||
                       dynamic_cast<const osmium::opl_error*>(&Erreur) != nullptr ||
                       dynamic_cast<const osmium::o5m_error*>(&Erreur) != nullptr ||
                       dynamic_cast<const osmium::format_version_error*>(&Erreur) != nullptr ||
                       dynamic_cast<const osmium::invalid_location*>(&Erreur) != nullptr;
  if (!Contenu) return EnCp1252("illisible : ") + Detail;
  // The data stops in the middle of an object, or after some were read.
  const bool Coupe = FLus > 0 || Detail.find("EOF") != std::string::npos ||
                     Detail.find("unclosed token") != std::string::npos;
  // A parse error after 500 objects reports a cut or damaged file; the same error before any
  // object, without a sign of a premature end, reports data that is not OpenStreetMap's.
  return EnCp1252(Coupe ? "fichier tronqué ou abîmé : " : "pas des données OpenStreetMap : ") + Detail;
}

}  // namespace

// Fills Carte in place: after an error it may hold objects that were read but not indexed.
void LireCarte(const std::string& Nom, TCarte& Carte) { TLectureCarte(Nom, Carte).Executer(); }
