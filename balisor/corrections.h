// The text tools of the export: the correction table read from
// "corrections.txt", and the cleaning of free texts and numbers.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "balisor/regle_corrections.h"

// 1000 lines of the file and the built-in entry.
constexpr int32_t kCapaciteCorrections = 1001;
extern std::array<TCorrection, kCapaciteCorrections> Corrections;
extern int32_t NbCorrections;

// Fills the table from the file (one correction a line: first byte ignored,
// then "avant:apres"), then appends the built-in entry that mends a broken
// "cassée". A file of more than 1000 lines, or an entry whose replacement
// holds the text it replaces, stops the run naming the line.
void ChargerCorrections(const char* NomFichier = "corrections.txt");

// Applies the corrections in table order, each until its text no longer
// occurs (the rule of balisor/regle_corrections.h, made fast by
// balisor/index_corrections.h), then escapes the text for an XML attribute
// (see balisor/xml.h).
void NettoyerTexte(std::string& Texte);
// The same from a field of the line (or any text outside Resultat).
void NettoyerTexte(std::string_view Texte, std::string& Resultat);
// The same for a text that hardly ever comes twice, such as the address of a
// mark's sheet: the result is not kept for a next time.
void NettoyerTexteUnique(std::string& Texte);

// True when no entry of the table occurs in Texte: cleaning it then only
// escapes it.
bool SansCorrection(std::string_view Texte);

// Blanks out, then the first decimal comma becomes a point.
void NettoyerNombre(std::string& Texte);
void NettoyerNombre(std::string_view Texte, std::string& Resultat);
