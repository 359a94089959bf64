// The report of an update: one tab-separated line per mark or site that the
// change creates or modifies, or that it leaves alone although it differs
// (no longer published, or its ref held by several mapped objects).
#pragma once

#include <cstdint>
#include <string_view>

#include "balisor/sortie.h"

class TRapport {
public:
  // Nom is written under its provisional name until Sortie().Valider().
  explicit TRapport(const std::string& Nom);
  // Genre "repère" or "site"; Id 0 for an object not mapped yet; Changements
  // what differs, or why it is left.
  void Ligne(std::string_view Genre, std::string_view Ref, int64_t Id, std::string_view Action,
             std::string_view Changements);
  TSortie& Sortie() { return FSortie; }

private:
  void AjouterChamp(std::string_view Texte);
  TSortie FSortie;
};
