// Reading the '$'-separated input files line by line, and where the run is:
// the file and line that an error met now comes from.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/fichiers.h"

// The input line being taken apart. Fields are peeled off its front; what is
// left after the last separator is the line's last field.
class TLigne {
public:
  // The line keeps its own copy of Texte.
  void Affecter(std::string_view Texte);
  // The line stays in the file's buffer: it and the fields taken from it as
  // views hold until the next read of that file.
  void Lire(TFichierLecture& Fichier);
  // What is left of the line.
  std::string_view Reste() const { return FReste; }
  // The text before the first separator into Champ, and drops it and the
  // separator from the line; false, an empty Champ and the line unchanged
  // when no separator is left.
  bool Extraire(char Separateur, std::string& Champ);
  bool Extraire(char Separateur, std::string_view& Champ);
  // The same without keeping the field.
  bool Sauter(char Separateur);

private:
  std::string FPropre;
  std::string_view FReste;
};

// File and line (from 1; 0 for the file as a whole) the run is working on;
// an empty name when it is not reading any input.
struct TSituation {
  const char* Fichier = nullptr;
  int32_t Ligne = 0;
};
extern TSituation Situation;

// "fiche.csv:12: " or "fiche.csv: ", or nothing.
std::string CadreSituation();

// An input file of the working directory, read line by line into a TLigne,
// with its name and line number kept in Situation.
class TLecteur {
public:
  explicit TLecteur(const char* Nom);
  bool LireLigne(TLigne& Ligne);
  int32_t NumeroLigne() const { return FNumero; }
  // Makes this file's current line the one errors point at.
  void Situer() const;
  void Fermer() { FFichier.Fermer(); }

private:
  const char* FNom;
  int32_t FNumero = 0;
  TFichierLecture FFichier;
};
