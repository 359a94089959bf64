// The rule of the correction table, as plainly as it reads: each entry in
// table order, replaced at its first occurrence from the start of the text
// until it no longer occurs, within limits that stop an entry recreating
// itself. The export cleans its texts with the index of
// balisor/index_corrections.h, which must give the same texts and stop at
// the same limits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

struct TCorrection {
  std::string Avant;  // text to find; an empty one is never found
  std::string Apres;  // its replacement
  int32_t LigneFichier = 0;  // line of "corrections.txt"; 0 for the built-in entry
};

// How far the cleaning of one text by the whole table may go.
struct TLimites {
  size_t TailleMax;
  int64_t RemplacementsMax;
};

// The limits of the cleaning of a text of Taille bytes. Some entries
// recreate their own text next to their replacement for ever ("ab" into
// "bbaa" on "aab"), and whether one does cannot be told in general: the
// cleaning of one text stops at limits far above any real list, a million
// bytes of text and sixteen million replacements, each raised by sixteen
// times the text it started from. They hold for the whole table, not for
// each entry: entries that each multiply the text by sixteen would
// otherwise reach gigabytes within ten lines.
TLimites LimitesTexte(size_t Taille);

// The replacements made in one text, against its limits.
class TCompteurRemplacements {
public:
  explicit TCompteurRemplacements(const TLimites& Limites) : FLimites(Limites) {}
  // One replacement by Correction, which left the text Taille bytes long.
  // Past a limit, the error that names the entry's line and the limit.
  void Compter(const TCorrection& Correction, size_t Taille);

private:
  TLimites FLimites;
  int64_t FRemplacements = 0;
};

// Table on Texte by the rule itself: one search from the start of the text
// for every replacement.
void CorrigerSelonRegle(std::span<const TCorrection> Table, std::string& Texte, const TLimites& Limites);
