// The marks and sites as OpenStreetMap objects: their position and tags as
// the output writes them, built once and written by whichever output takes
// them (the export's file, or the change against what is already mapped).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

struct TSite;

// A tag: its key, and its value escaped for an XML attribute between
// apostrophes, exactly as the output holds it.
struct TTag {
  std::string_view Cle;
  std::string_view Valeur;
};

// The tags of an object in the order they are written; at most N.
template <size_t N>
class TTags {
public:
  void Vider() { FNombre = 0; }
  void Ajouter(std::string_view Cle, std::string_view Valeur) { FListe[FNombre++] = {Cle, Valeur}; }
  std::span<const TTag> Liste() const { return {FListe.data(), FNombre}; }

private:
  std::array<TTag, N> FListe{};
  size_t FNombre = 0;
};

// The keys the publication owns, in the order the export writes them: a
// mapped object keeps every other key as its mappers left it.
inline constexpr std::array<std::string_view, 7> kClesRepere = {"man_made", "ref",    "description", "ele",
                                                                "source",   "url",    "note"};
inline constexpr std::array<std::string_view, 8> kClesSite = {"ref",  "name", "note", "network",
                                                              "type", "site", "url",  "source"};

// The fixed values of the source tag (nodes and relations) and of the note
// tag of every node.
extern const std::string ValeurSource;
extern const std::string ValeurNoteRepere;

// A mark's node. The views point into the marks pass's own storage and hold
// until the next mark.
struct TNoeudRepere {
  // The node's number in the export: its id there is -Numero.
  int32_t Numero = 0;
  // WGS84 latitude and longitude in decimal degrees, eight decimals.
  std::string_view Lat;
  std::string_view Lon;
  TTags<kClesRepere.size()> Tags;
};

// A site's relation: its members are the nodes of Site's marks, numbered as
// in the export.
struct TRelationSite {
  // The site's index in "fiche.csv": its id in the export is -10 followed
  // by the index on five digits at least.
  int32_t Indice = 0;
  const TSite* Site = nullptr;
  TTags<kClesSite.size()> Tags;
};

class TSortie;

// The export's own lines: a new node (id -Numero) with its tags, and a new
// relation with its members and tags.
void EcrireNoeudExport(TSortie& Sortie, const TNoeudRepere& Noeud);
void EcrireRelationExport(TSortie& Sortie, const TRelationSite& Relation);
