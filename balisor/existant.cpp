#include "balisor/existant.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <osmium/io/any_input.hpp>
#include <osmium/osm/location.hpp>
#include <string>

#include "runtime/erreurs.h"
#include "runtime/texte.h"

int32_t CoordonneeCarte(std::string_view Texte) {
  // The reader of the map's files, so that a position compares as it will
  // read back from the change written.
  const std::string Copie(Texte);
  const char* Debut = Copie.c_str();
  try {
    const int32_t Valeur = osmium::detail::string_to_location_coordinate(&Debut);
    if (*Debut == '\0') return Valeur;
  } catch (const osmium::invalid_location&) {
  }
  return TPositionCarte::kIndefinie;
}

int32_t TObjetsCarte::Chercher(std::string_view Ref) const {
  const auto Trouve = FParRef.find(Ref);
  return Trouve == FParRef.end() ? kAbsent : Trouve->second;
}

void TObjetsCarte::Indexer() {
  FParRef.clear();
  FParRef.reserve(Objets.size());
  for (size_t i = 0; i < Objets.size(); ++i) {
    const auto [Place, Nouveau] = FParRef.try_emplace(Objets[i].Ref, static_cast<int32_t>(i));
    if (!Nouveau) Place->second = kConflit;
  }
}

std::string_view TCarte::Garder(std::string_view Texte) {
  if (Texte.empty()) return {};
  constexpr size_t kBloc = size_t{1} << 22;
  if (Texte.size() > FLibre) {
    const size_t Taille = std::max(kBloc, Texte.size());
    FBlocs.push_back(std::make_unique<char[]>(Taille));
    FSuite = FBlocs.back().get();
    FLibre = Taille;
  }
  char* const Copie = FSuite;
  std::memcpy(Copie, Texte.data(), Texte.size());
  FSuite += Texte.size();
  FLibre -= Texte.size();
  return {Copie, Texte.size()};
}

std::string_view TCarte::GarderCle(std::string_view Cle) {
  const auto Trouvee = FCles.find(Cle);
  if (Trouvee != FCles.end()) return Trouvee->second;
  const std::string_view Copie = Garder(Cle);
  FCles.emplace(Copie, Copie);
  return Copie;
}

std::string_view TCarte::GarderValeur(std::string_view Cle, std::string_view Valeur) {
  // The source, the note and the fixed tags are the same on most objects,
  // which follow each other in the file.
  std::string_view& Derniere = FDernieres[Cle];
  if (Derniere != Valeur) Derniere = Garder(Valeur);
  return Derniere;
}

namespace {

// A ref the publication may hold: "SITE - DESIGNATION" for a mark, the
// site's number for a site; blanks alone are no ref.
bool RefLisible(std::string_view Ref, bool Repere) {
  if (Ref.find_first_not_of(' ') == std::string_view::npos) return false;
  return !Repere || Ref.find(" - ") != std::string_view::npos;
}

// Roles share their last value as the values of a key do.
constexpr std::string_view kRole = "\x01role";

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
  void Garder(const osmium::OSMObject& Objet, TObjetsCarte& Genre, bool Repere);
  void Lire();

  const std::string& FNom;
  TCarte& FCarte;
  int64_t FLus = 0;
};

void TLectureCarte::Refuser(const std::string& Raison) const { throw Exception(FNom + ": " + Raison); }

// The reasons the system gives best before the reader opens the file.
void TLectureCarte::VerifierFichier() const {
  const int Descripteur = ::open(FNom.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (Descripteur < 0) {
    const int Code = errno;
    if (Code == ENOENT) Refuser(EnCp1252("fichier absent"));
    if (Code == EACCES) Refuser(EnCp1252("lecture non permise"));
    Refuser(Formater(EnCp1252("ouverture impossible (erreur %d : %s)").c_str(), Code, std::strerror(Code)));
  }
  struct stat Etat;
  const bool Dossier = ::fstat(Descripteur, &Etat) == 0 && S_ISDIR(Etat.st_mode);
  ::close(Descripteur);
  if (Dossier) Refuser(EnCp1252("c'est un dossier, pas un extrait de la carte"));
}

void TLectureCarte::Garder(const osmium::OSMObject& Objet, TObjetsCarte& Genre, bool Repere) {
  const char* Ref = Objet.tags().get_value_by_key("ref");
  if (Ref == nullptr) return;
  if (!RefLisible(Ref, Repere)) {
    ++FCarte.RefsIgnorees;
    return;
  }
  TObjetCarte& Garde = Genre.Objets.emplace_back();
  Garde.Id = Objet.id();
  Garde.Version = static_cast<int32_t>(Objet.version());
  Garde.PremierTag = static_cast<uint32_t>(FCarte.Tags.size());
  for (const osmium::Tag& Tag : Objet.tags()) {
    const std::string_view Cle = FCarte.GarderCle(Tag.key());
    const std::string_view Valeur = FCarte.GarderValeur(Cle, Tag.value());
    if (Cle == "ref") Garde.Ref = Valeur;
    FCarte.Tags.push_back({Cle, Valeur});
  }
  Garde.NbTags = static_cast<uint32_t>(FCarte.Tags.size()) - Garde.PremierTag;
  if (Objet.type() == osmium::item_type::node) {
    const osmium::Location Position = static_cast<const osmium::Node&>(Objet).location();
    if (Position.is_defined()) Garde.Position = {Position.x(), Position.y()};
    return;
  }
  Garde.PremierMembre = static_cast<uint32_t>(FCarte.Membres.size());
  for (const osmium::RelationMember& Membre : static_cast<const osmium::Relation&>(Objet).members()) {
    const char Type = osmium::item_type_to_char(Membre.type());
    FCarte.Membres.push_back({Type, Membre.ref(), FCarte.GarderValeur(kRole, Membre.role())});
  }
  Garde.NbMembres = static_cast<uint32_t>(FCarte.Membres.size()) - Garde.PremierMembre;
}

void TLectureCarte::Lire() {
  const osmium::io::File Fichier(FNom);
  if (Fichier.format() == osmium::io::file_format::unknown)
    Refuser(EnCp1252("format inconnu : extrait .osm, .osm.pbf, .osm.gz ou .osm.bz2 attendu"));
  const std::string Changements =
      EnCp1252("fichier de modifications (.osc) ou historique : un extrait de la carte est attendu");
  if (Fichier.has_multiple_object_versions()) Refuser(Changements);
  osmium::io::Reader Lecteur(Fichier, osmium::osm_entity_bits::node | osmium::osm_entity_bits::relation);
  if (Lecteur.header().has_multiple_object_versions()) Refuser(Changements);
  while (osmium::memory::Buffer Bloc = Lecteur.read()) {
    for (const osmium::OSMObject& Objet : Bloc.select<osmium::OSMObject>()) {
      ++FLus;
      if (!Objet.visible()) continue;
      const osmium::TagList& Tags = Objet.tags();
      if (Objet.type() == osmium::item_type::node) {
        if (Tague(Tags, "man_made", "survey_point")) Garder(Objet, FCarte.Reperes, true);
      } else if (Tague(Tags, "type", "site") && Tague(Tags, "site", "geodesic")) {
        Garder(Objet, FCarte.Sites, false);
      }
    }
  }
  Lecteur.close();
}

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
  return EnCp1252(Coupe ? "fichier tronqué ou abîmé : " : "pas des données OpenStreetMap : ") + Detail;
}

}  // namespace

void LireCarte(const std::string& Nom, TCarte& Carte) { TLectureCarte(Nom, Carte).Executer(); }
