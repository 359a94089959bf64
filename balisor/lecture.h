// Reading the '$'-separated input files line by line and taking the fields
// off each line, and where the run is: the file and line that an error met
// now comes from.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "runtime/fichiers.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The longest input line: far above any line of the published lists, and
// a bound on what an input that never ends its line (a device, say) takes.
constexpr size_t kLongueurLigneMax = size_t{1} << 20;

// The input line being taken apart. Fields are peeled off its front; what is
// left after the last separator is the line's last field.
class TLigne {
public:
  // The line keeps its own copy of Texte.
  void Affecter(std::string_view Texte);
  // The line stays in the file's buffer: it and the fields taken from it as
  // views hold until the next read of that file. A line longer than
  // kLongueurLigneMax is an error, raised before it is all read.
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
  // Nombre fields at once, the separators counted a word at a time. With
  // fewer separators left, the rest starts after the last of them.
  void Sauter(char Separateur, int32_t Nombre);

private:
  std::string FPropre;
  std::string_view FReste;
};

// Separators are looked for eight bytes at a time, without a call into the
// library: fields are short and most of them empty.
namespace octets {

constexpr uint64_t kUns = 0x0101010101010101;

// Eight bytes in file order, the first one lowest.
inline uint64_t Mot(const char* p) {
  uint64_t Valeur;
  std::memcpy(&Valeur, p, 8);
  if constexpr (std::endian::native == std::endian::big) Valeur = __builtin_bswap64(Valeur);
  return Valeur;
}

// The high bit of each byte of Valeur that equals Octet, and only those
// (no carry runs from one byte into the next).
inline uint64_t Egaux(uint64_t Valeur, char Octet) {
  constexpr uint64_t kBas = 0x7F7F7F7F7F7F7F7F;
  const uint64_t Difference = Valeur ^ (kUns * static_cast<uint8_t>(Octet));
  return ~(((Difference & kBas) + kBas) | Difference | kBas);
}

// Index of the byte of the lowest, or highest, bit of Bits (not zero).
inline size_t Premier(uint64_t Bits) { return static_cast<size_t>(std::countr_zero(Bits) / 8); }
inline size_t Dernier(uint64_t Bits) { return static_cast<size_t>((63 - std::countl_zero(Bits)) / 8); }

// How many high bits Bits holds, when it holds no other: one multiplication
// adds up the bytes.
inline int Nombre(uint64_t Bits) { return static_cast<int>(((Bits >> 7) * kUns) >> 56); }

}  // namespace octets

#if defined(__SSE2__)
// Sixteen bytes at a time where the processor compares them so: one bit per
// byte of Texte at i (16 bytes at least) that equals Octet.
inline unsigned Egaux16(std::string_view Texte, size_t i, char Octet) {
  const __m128i Octets = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Texte.data() + i));
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(Octets, _mm_set1_epi8(Octet))));
}

// How many bits a 16-bit mask holds, without the library's call (the
// processor's own count is not part of the base instruction set).
inline int Nombre16(unsigned Bits) {
  Bits = Bits - ((Bits >> 1) & 0x5555);
  Bits = (Bits & 0x3333) + ((Bits >> 2) & 0x3333);
  Bits = (Bits + (Bits >> 4)) & 0x0F0F;
  return static_cast<int>((Bits + (Bits >> 8)) & 0x1F);
}
#endif

// Position of the first Separateur in Texte, or npos.
inline size_t ChercherSeparateur(std::string_view Texte, char Separateur) {
  size_t i = 0;
#if defined(__SSE2__)
  for (; i + 16 <= Texte.size(); i += 16) {
    const unsigned Bits = Egaux16(Texte, i, Separateur);
    if (Bits != 0) return i + static_cast<size_t>(std::countr_zero(Bits));
  }
#endif
  for (; i + 8 <= Texte.size(); i += 8) {
    const uint64_t Bits = octets::Egaux(octets::Mot(Texte.data() + i), Separateur);
    if (Bits != 0) return i + octets::Premier(Bits);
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
// with its name and line number kept in Situation. It is opened at once: a
// regular file, or a stream (a device, a pipe that a program writes into).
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

// The current input line of every reader, and the field separator.
extern TLigne Ligne;
extern char Separateur;

// The next field of Ligne (empty when no separator is left, the line then
// unchanged). The second form reuses the caller's buffer; the third is a
// view into the line (see TLigne::Lire for how long it holds).
std::string ChampSuivant();
void ChampSuivant(std::string& Champ);
void ChampSuivant(std::string_view& Champ);
// Skips that many fields.
void PasserChamps(int32_t Nombre);

// The same on a reader's own line. The field is not taken inline: a reader
// takes a score of fields, and one copy of the search serves them all.
void ChampSuivant(TLigne& Ligne, std::string_view& Champ);
inline void PasserChamps(TLigne& Ligne, int32_t Nombre) { Ligne.Sauter(Separateur, Nombre); }
