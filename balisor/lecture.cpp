#include "balisor/lecture.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

TSituation Situation;

void TLigne::Affecter(std::string_view Texte) {
  FPropre.assign(Texte);
  FReste = FPropre;
}

void TLigne::Lire(TFichierLecture& Fichier) { Fichier.LireLigne(FReste); }

namespace {

// Position of the first Separateur in Texte, or npos. Fields are short and
// most of them empty: eight bytes are tested at once, without a call into
// the library.
size_t Chercher(std::string_view Texte, char Separateur) {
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

}  // namespace

bool TLigne::Extraire(char Separateur, std::string_view& Champ) {
  const size_t Fin = Chercher(FReste, Separateur);
  if (Fin == std::string_view::npos) {
    Champ = {};
    return false;
  }
  Champ = FReste.substr(0, Fin);
  FReste.remove_prefix(Fin + 1);
  return true;
}

bool TLigne::Extraire(char Separateur, std::string& Champ) {
  std::string_view Vue;
  const bool Trouve = Extraire(Separateur, Vue);
  Champ.assign(Vue);
  return Trouve;
}

bool TLigne::Sauter(char Separateur) {
  std::string_view Champ;
  return Extraire(Separateur, Champ);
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

TLecteur::TLecteur(const char* Nom) : FNom(Nom), FFichier(Annoncer(Nom)) {}

bool TLecteur::LireLigne(TLigne& Ligne) {
  Situation = {FNom, FNumero};
  if (FFichier.Fin()) return false;
  ++FNumero;
  Situation.Ligne = FNumero;
  Ligne.Lire(FFichier);
  return true;
}

void TLecteur::Situer() const { Situation = {FNom, FNumero}; }
