/*
 * Takes one input line apart by peeling fields off its front, and records where the run is for
 * error messages. TLecteur::LireLigne updates Situation, then has TLigne::Lire point FReste at the
 * next line; Extraire and Sauter shorten that view. The ChampSuivant and PasserChamps forms
 * without a line argument work on the shared Ligne, so it must be filled before they are called.
 */
#include "balisor/lecture.h"

#include <bit>
#include <string>

#include "runtime/erreurs.h"
#include "runtime/texte.h"

TSituation Situation;
TLigne Ligne;
char Separateur = '$';

void TLigne::Affecter(std::string_view Texte) {
  FPropre.assign(Texte);
  // FReste looks into FPropre, so views of fields taken earlier end with the next Affecter.
  FReste = FPropre;
}

void TLigne::Lire(TFichierLecture& Fichier) {
  try {
    Fichier.LireLigne(FReste, kLongueurLigneMax);
  } catch (const ERangeError&) {
    throw Exception(Formater("ligne trop longue : plus de %zu octets", kLongueurLigneMax));
  }
}

void TLigne::Sauter(char Separateur, int32_t Nombre) {
  size_t Apres = 0;  // just past the last separator passed
  size_t i = 0;
#if defined(__SSE2__)
  // The three loops share i, Nombre and Apres: each takes over where the wider one could no longer
  // fill a block.
  for (; Nombre > 0 && i + 16 <= FReste.size(); i += 16) {
    unsigned Bits = Egaux16(FReste, i, Separateur);
    if (Bits == 0) continue;
    const int Trouves = Nombre16(Bits);
    if (Trouves < Nombre) {
      Nombre -= Trouves;
      Apres = i + static_cast<size_t>(31 - std::countl_zero(Bits)) + 1;
      continue;
    }
    // Clears the lowest Nombre - 1 bits, so the lowest one left is the separator wanted. With
    // "a$b$c$" at i = 0 and Nombre = 2, bits 1, 3 and 5 are set; bit 1 goes, and Apres becomes 4,
    // the start of "c".
    for (int32_t k = 1; k < Nombre; ++k) Bits &= Bits - 1;
    Apres = i + static_cast<size_t>(std::countr_zero(Bits)) + 1;
    Nombre = 0;
  }
#endif
  for (; Nombre > 0 && i + 8 <= FReste.size(); i += 8) {
    uint64_t Bits = octets::Egaux(octets::Mot(FReste.data() + i), Separateur);
    if (Bits == 0) continue;
    if (octets::Nombre(Bits) < Nombre) {
      Nombre -= octets::Nombre(Bits);
      Apres = i + octets::Dernier(Bits) + 1;
      continue;
    }
    for (int32_t k = 1; k < Nombre; ++k) Bits &= Bits - 1;
    Apres = i + octets::Premier(Bits) + 1;
    Nombre = 0;
  }
  for (; Nombre > 0 && i < FReste.size(); ++i) {
    if (FReste[i] == Separateur) {
      Apres = i + 1;
      --Nombre;
    }
  }
  // Apres is still 0 when no separator was met or Nombre was not positive, which leaves the line
  // whole.
  FReste.remove_prefix(Apres);
}

std::string CadreSituation() {
  if (Situation.Fichier == nullptr) return std::string();
  std::string Cadre = Situation.Fichier;
  if (Situation.Ligne > 0) {
    Cadre += ':';
    Cadre += std::to_string(Situation.Ligne);
  }
  Cadre += ": ";
  return Cadre;
}

namespace {

// An error while opening points at the file itself.
const char* Annoncer(const char* Nom) {
  Situation = {Nom, 0};
  return Nom;
}

}  // namespace

// Annoncer runs while the argument is evaluated, so Situation names the file before opening it can
// fail. Only the pointer is kept: Nom must outlive the reader.
TLecteur::TLecteur(const char* Nom) : FNom(Nom), FFichier(Annoncer(Nom), TFichierLecture::fgFlux) {}

bool TLecteur::LireLigne(TLigne& Ligne) {
  Situation = {FNom, FNumero};
  if (FFichier.Fin()) return false;
  ++FNumero;
  // Set before the read, so that a line that is too long is reported under its own number.
  Situation.Ligne = FNumero;
  Ligne.Lire(FFichier);
  return true;
}

void TLecteur::Situer() const { Situation = {FNom, FNumero}; }

std::string ChampSuivant() {
  std::string Champ;
  Ligne.Extraire(Separateur, Champ);
  return Champ;
}

void ChampSuivant(std::string& Champ) { Ligne.Extraire(Separateur, Champ); }

void ChampSuivant(std::string_view& Champ) { ChampSuivant(Ligne, Champ); }

void PasserChamps(int32_t Nombre) { PasserChamps(Ligne, Nombre); }

void ChampSuivant(TLigne& Ligne, std::string_view& Champ) { Ligne.Extraire(Separateur, Champ); }
