// Reading the '$'-separated input files line by line, and where the run is:
// the file and line that an error met now comes from.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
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
  // Inline: the readers take a score of fields a line.
  bool Extraire(char Separateur, std::string_view& Champ);
  bool Extraire(char Separateur, std::string& Champ);
  // The same without keeping the field.
  bool Sauter(char Separateur);

private:
  std::string FPropre;
  std::string_view FReste;
};

// Position of the first Separateur in Texte, or npos. Fields are short and
// most of them empty: eight bytes are tested at once, without a call into
// the library.
inline size_t ChercherSeparateur(std::string_view Texte, char Separateur) {
  constexpr uint64_t kUns = 0x0101010101010101;
  constexpr uint64_t kBas = 0x7F7F7F7F7F7F7F7F;
  const uint64_t Motif = kUns * static_cast<uint8_t>(Separateur);
  size_t i = 0;
  for (; i + 8 <= Texte.size(); i += 8) {
    uint64_t Mot;
    std::memcpy(&Mot, Texte.data() + i, 8);
    Mot ^= Motif;  // a zero byte where the separator is
    // The high bit of each byte that is zero, exactly (no carry between bytes).
    const uint64_t Nuls = ~(((Mot & kBas) + kBas) | Mot | kBas);
    if (Nuls != 0) {
      const int Bit = std::endian::native == std::endian::little ? std::countr_zero(Nuls) : std::countl_zero(Nuls);
      return i + static_cast<size_t>(Bit / 8);
    }
  }
  for (; i < Texte.size(); ++i)
    if (Texte[i] == Separateur) return i;
  return std::string_view::npos;
}

inline bool TLigne::Extraire(char Separateur, std::string_view& Champ) {
  const size_t Fin = ChercherSeparateur(FReste, Separateur);
  if (Fin == std::string_view::npos) {
    Champ = {};
    return false;
  }
  Champ = FReste.substr(0, Fin);
  FReste.remove_prefix(Fin + 1);
  return true;
}

inline bool TLigne::Extraire(char Separateur, std::string& Champ) {
  std::string_view Vue;
  const bool Trouve = Extraire(Separateur, Vue);
  Champ.assign(Vue);
  return Trouve;
}

inline bool TLigne::Sauter(char Separateur) {
  std::string_view Champ;
  return Extraire(Separateur, Champ);
}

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
