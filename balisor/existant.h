// What is already mapped: the survey points and the geodetic sites of an
// OpenStreetMap extract, kept with their ids, versions, positions, tags and
// members, and found by their ref.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// A position as OpenStreetMap stores it: 1e-7 degree units.
struct TPositionCarte {
  static constexpr int32_t kIndefinie = 2147483647;
  int32_t X = kIndefinie;  // longitude
  int32_t Y = kIndefinie;  // latitude
  bool Definie() const { return X != kIndefinie && Y != kIndefinie; }
  bool operator==(const TPositionCarte&) const = default;
};

// The same read from a decimal text ("48.85660000"), rounded to seven
// decimals as OpenStreetMap reads it; undefined when the text is not a
// coordinate.
int32_t CoordonneeCarte(std::string_view Texte);

// A tag of a mapped object; both texts as read (not escaped).
struct TTagCarte {
  std::string_view Cle;
  std::string_view Valeur;
};

struct TMembreCarte {
  char Type = 'n';  // 'n' node, 'w' way, 'r' relation
  int64_t Ref = 0;
  std::string_view Role;
};

// A tag as kept: a million survey points hold eight million of them.
struct TTagGarde {
  const char* Valeur;
  uint32_t Longueur;
  uint32_t Cle;  // index among the keys met
};

struct TObjetCarte {
  int64_t Id = 0;
  int32_t Version = 0;
  TPositionCarte Position;  // nodes only
  std::string_view Ref;
  const TTagGarde* Tags = nullptr;
  const TMembreCarte* Membres = nullptr;  // relations only
  uint32_t NbTags = 0;
  uint32_t NbMembres = 0;
  // Set once a published object of that ref is met.
  bool Publie = false;
};

// One kind of mapped object (survey points, or sites), found by ref. A ref
// held by two objects or more is in conflict: such objects are kept but not
// found.
class TObjetsCarte {
public:
  static constexpr int32_t kAbsent = -1;
  static constexpr int32_t kConflit = -2;

  // Never moved once added: the index points into it.
  std::deque<TObjetCarte> Objets;
  // Index in Objets of the only object with that ref, or kAbsent, or
  // kConflit.
  int32_t Chercher(std::string_view Ref) const;
  bool EnConflit(std::string_view Ref) const { return Chercher(Ref) == kConflit; }
  void Indexer();

private:
  // Open addressing on the refs' hashes: a slot holds an index in Objets
  // (or kConflit), kAbsent when free.
  std::vector<int32_t> FCases;
  std::vector<uint64_t> FEmpreintes;
  // The first object of the slot's ref, for the ref's text.
  std::vector<int32_t> FPremiers;
  uint64_t FMasque = 0;
};

class TCarte {
public:
  TObjetsCarte Reperes;
  TObjetsCarte Sites;
  // Survey points and sites whose ref is empty or cannot be the ref of a
  // published one: left alone, and counted.
  int64_t RefsIgnorees = 0;

  TTagCarte Tag(const TTagGarde& Tag) const { return {FCles[Tag.Cle], {Tag.Valeur, Tag.Longueur}}; }
  std::span<const TTagGarde> TagsDe(const TObjetCarte& Objet) const { return {Objet.Tags, Objet.NbTags}; }
  std::span<const TMembreCarte> MembresDe(const TObjetCarte& Objet) const { return {Objet.Membres, Objet.NbMembres}; }

  // Keeps a copy of Texte that holds as long as the map.
  std::string_view Garder(std::string_view Texte);
  // A key: one copy and one index for all the objects.
  uint32_t GarderCle(std::string_view Cle);
  // A value equal to the last one kept for the same key (or role) is shared.
  std::string_view GarderValeur(uint32_t Cle, std::string_view Valeur);
  // Room for Nombre tags or members of one object, which never moves.
  TTagGarde* PlaceTags(size_t Nombre) { return FTags.Place(Nombre); }
  TMembreCarte* PlaceMembres(size_t Nombre) { return FMembres.Place(Nombre); }

private:
  template <typename T>
  class TBlocs {
  public:
    T* Place(size_t Nombre);

  private:
    std::vector<std::unique_ptr<T[]>> FBlocs;
    size_t FLibres = 0;
    T* FSuite = nullptr;
  };

  TBlocs<char> FTextes;
  TBlocs<TTagGarde> FTags;
  TBlocs<TMembreCarte> FMembres;
  std::vector<std::string_view> FCles;
  std::unordered_map<std::string_view, uint32_t> FIndicesCles;
  // By key index (the roles last): the last value kept.
  std::vector<std::string_view> FDernieres;
};

// Reads the extract Nom (OpenStreetMap XML or PBF, plain or compressed).
// Only the nodes tagged man_made=survey_point and the relations tagged
// type=site and site=geodesic, with a ref, are kept. A file that cannot be
// read, is not OpenStreetMap data, is cut short, or holds changes or
// history rather than one state of the map, or keeps an object twice or a
// mapped one (positive id) without its version, raises an error: EInOutError
// naming the file for what the system refuses (missing, not permitted, a
// folder), Exception "Nom: reason" for the rest.
void LireCarte(const std::string& Nom, TCarte& Carte);
