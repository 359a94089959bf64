// The change to the map as an osmChange 0.6 file: the objects to create,
// then those to modify, each section written only when it holds objects.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "balisor/existant.h"
#include "balisor/objets.h"
#include "balisor/sortie.h"

// An object of the change. A new one has a negative id and no version.
struct TObjetChange {
  bool Relation = false;
  int64_t Id = 0;
  int32_t Version = 0;
  // Nodes: WGS84 latitude and longitude in decimal degrees.
  std::string_view Lat;
  std::string_view Lon;
  // The publication's tags, escaped as the export writes them, then the
  // mappers' own, as read.
  std::span<const TTag> Publies;
  std::span<const TTagCarte> Autres;
  // Relations: the members, roles as read.
  std::span<const TMembreCarte> Membres;
};

class TOsmChange {
public:
  // Nom is the file written (under its provisional name until validated);
  // the modify section waits in a scratch file beside it until the end.
  explicit TOsmChange(const std::string& Nom);
  ~TOsmChange();
  TOsmChange(const TOsmChange&) = delete;
  TOsmChange& operator=(const TOsmChange&) = delete;
  void Creer(const TObjetChange& Objet);
  void Modifier(const TObjetChange& Objet);
  // Closes the create section, appends the modify section and ends the
  // file, which then only waits for Sortie().Valider().
  void Terminer();
  TSortie& Sortie() { return FSortie; }

private:
  void Ecrire(TSortie& Sortie, const TObjetChange& Objet);
  void AjouterTexte(TSortie& Sortie, std::string_view Texte);

  const std::string FNomModifications;
  TSortie FSortie;
  std::unique_ptr<TSortie> FModifications;
  bool FCreations = false;
};
