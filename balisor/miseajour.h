// The update of what is mapped from the publication: each published mark
// and site matched by its ref with the mapped object of that ref, and the
// difference written as creations and modifications, never deletions.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "balisor/existant.h"
#include "balisor/objets.h"

class TOsmChange;
struct TObjetChange;
class TRapport;

struct TBilanGenre {
  int64_t Crees = 0;
  int64_t Modifies = 0;
  int64_t Inchanges = 0;
  int64_t NonPublies = 0;
  // Refs held by several mapped objects, or published more than once;
  // mapped objects to modify that are not on the map yet.
  int64_t Conflits = 0;
};

struct TBilan {
  TBilanGenre Reperes;
  TBilanGenre Sites;
};

class TMiseAJour {
public:
  TMiseAJour(TCarte& Carte, TOsmChange& Change, TRapport& Rapport);
  // In the export's order: every mark, then every site (whose members are
  // its marks, met before).
  void Repere(const TNoeudRepere& Noeud);
  void Site(const TRelationSite& Relation);
  // Reports the mapped objects that were not published, and those in
  // conflict.
  void Terminer();
  const TBilan& Bilan() const { return FBilan; }

private:
  // One kind of object: its mapped objects, its owned keys, its counts.
  struct TGenre {
    const char* Nom;
    TObjetsCarte& Carte;
    std::span<const std::string_view> Cles;
    TBilanGenre& Bilan;
    std::unordered_set<std::string> PubliesEnConflit;
    std::unordered_set<std::string> Crees;
  };
  // The mapped object that the published one with that ref updates, or
  // null when it is new (Nouveau) or in conflict (reported).
  TObjetCarte* Trouver(TGenre& Genre, const std::string& Ref, bool& Nouveau);
  // Compares the owned tags; lists the keys that differ in FChangements
  // and keeps the mapped object's other tags in FAutres.
  bool TagsEgaux(const TGenre& Genre, std::span<const TTag> Publies, const TObjetCarte& Objet);
  // Whether a change may modify the mapped object: a negative id in a
  // change stands for an object it creates, so neither an object that is
  // not on the map yet (negative id, as a change applied to the extract
  // leaves its new objects) nor a site with such members can be named.
  bool SurLaCarte(const TObjetCarte& Objet) const;
  // Writes the object as the comparison found it: new (no mapped object),
  // unchanged, or to modify; counts and reports it.
  void Conclure(TGenre& Genre, const std::string& Ref, const TObjetCarte* Objet, bool Egal, TObjetChange& Change);
  void Signaler(const TGenre& Genre, std::string_view Ref, int64_t Id, std::string_view Action);
  void TerminerGenre(TGenre& Genre);

  TCarte& FCarte;
  TOsmChange& FChange;
  TRapport& FRapport;
  TBilan FBilan;
  TGenre FReperes;
  TGenre FSites;
  // The id that each published mark has in the change (by its number in
  // the export), 0 for one in conflict.
  std::vector<int64_t> FIds;
  // Reused from object to object.
  std::string FChangements;
  std::vector<TTagCarte> FTagsObjet;
  std::vector<TTagCarte> FAutres;
  std::vector<TMembreCarte> FMembres;
  std::vector<int64_t> FMembresCarte;
};
