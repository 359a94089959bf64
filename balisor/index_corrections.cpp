#include "balisor/index_corrections.h"

#include <algorithm>
#include <bit>

#include "balisor/lecture.h"
#include "runtime/erreurs.h"

namespace {

uint64_t BitPaire(uint32_t Paire) { return uint64_t{1} << ((Paire * 2654435761u) >> 26); }

// How often a byte turns up in the French texts of the lists, roughly, in
// thousandths; for the second byte of an accented letter, how often that
// letter does. An entry is filed under its least frequent pair, so that few
// texts hold the key of an entry they do not contain.
int Frequence(uint8_t c) {
  static const std::array<uint8_t, 26> kMinuscules = {  // a to z
      76, 9, 33, 37, 147, 11, 9, 7, 75, 5, 1, 55, 30, 71, 54, 30, 14, 66, 79, 72, 63, 16, 1, 4, 1, 1};
  if (c >= 'a' && c <= 'z') return kMinuscules[c - 'a'];
  if (c == ' ') return 180;
  if (c >= 'A' && c <= 'Z') return 4;
  if (c >= '0' && c <= '9') return 10;
  if (c == 0xC3) return 30;  // first byte of every accented letter
  if (c == 0xA9) return 19;  // é
  if (c == 0xA0 || c == 0xA8) return 4;  // à, è
  if (c >= 0x80) return 1;
  return 8;  // punctuation
}

// Of a pair, in millionths.
int FrequencePaire(uint8_t a, uint8_t b) {
  // An accented letter: as frequent as the letter itself.
  if (a == 0xC3 && b >= 0x80 && b < 0xC0) return Frequence(b) * 1000;
  return Frequence(a) * Frequence(b);
}

uint32_t Paire(std::string_view Texte, size_t k) {
  return (static_cast<uint32_t>(static_cast<uint8_t>(Texte[k])) << 8) |
         static_cast<uint8_t>(Texte[k + 1]);
}

// Key of an entry: a pair (0 to 65535), a single byte (65536 + byte), or -1
// for an empty text, which is never found.
int32_t Cle(const std::string& Avant) {
  if (Avant.empty()) return -1;
  if (Avant.size() == 1) return 65536 + static_cast<uint8_t>(Avant[0]);
  size_t Meilleure = 0;
  int Score = 1 << 30;
  for (size_t k = 0; k + 1 < Avant.size(); ++k) {
    const int s = FrequencePaire(static_cast<uint8_t>(Avant[k]), static_cast<uint8_t>(Avant[k + 1]));
    if (s < Score) {
      Score = s;
      Meilleure = k;
    }
  }
  return static_cast<int32_t>(Paire(Avant, Meilleure));
}

void Classer(const std::vector<int32_t>& Cles, int32_t Base, std::vector<uint32_t>& Debut,
             std::vector<int16_t>& Entrees) {
  const int32_t Taille = static_cast<int32_t>(Debut.size()) - 1;
  std::fill(Debut.begin(), Debut.end(), 0);
  for (int32_t c : Cles)
    if (c >= Base && c < Base + Taille) ++Debut[c - Base + 1];
  for (int32_t k = 0; k < Taille; ++k) Debut[k + 1] += Debut[k];
  Entrees.assign(Debut[Taille], 0);
  std::vector<uint32_t> Place(Debut.begin(), Debut.end() - 1);
  for (size_t i = 0; i < Cles.size(); ++i) {
    const int32_t c = Cles[i];
    if (c >= Base && c < Base + Taille) Entrees[Place[c - Base]++] = static_cast<int16_t>(i);
  }
}

template <size_t N>
void Ajouter(std::array<uint64_t, N>& Ensemble, int32_t i) {
  Ensemble[i >> 6] |= uint64_t{1} << (i & 63);
}

uint64_t Paires(const std::string& Texte, size_t Debut, size_t Fin) {
  uint64_t Ensemble = 0;
  for (size_t k = Debut; k + 1 < Fin; ++k) Ensemble |= BitPaire(Paire(Texte, k));
  return Ensemble;
}

}  // namespace

template <typename F>
void TIndexCorrections::PourPaire(uint32_t p, F&& Action) const {
  if ((FPaireUtile[p >> 6] & (uint64_t{1} << (p & 63))) == 0) return;
  for (uint32_t k = FDebutPaire[p]; k < FDebutPaire[p + 1]; ++k) Action(FParPaire[k]);
}

template <typename F>
void TIndexCorrections::PourOctet(uint8_t c, F&& Action) const {
  for (uint32_t k = FDebutOctet[c]; k < FDebutOctet[c + 1]; ++k) Action(FParOctet[k]);
}

// Every entry whose key may occur in Texte; returns the pairs Texte holds,
// gathered in the same pass.
template <typename F>
TIndexCorrections::TPaires TIndexCorrections::PourCandidats(std::string_view Texte, F&& Action) const {
  if (FParOctet.size() > 0)
    for (char c : Texte) PourOctet(static_cast<uint8_t>(c), Action);
  TPaires Presentes = 0;
  for (size_t k = 0; k + 1 < Texte.size(); ++k) {
    const uint32_t p = Paire(Texte, k);
    Presentes |= BitPaire(p);
    PourPaire(p, Action);
  }
  return Presentes;
}

void TIndexCorrections::Indexer(std::span<const TCorrection> Table) {
  if (Table.size() > kEntreesMax) throw ErreurEtendue();
  FTable = Table;
  const int32_t Nombre = static_cast<int32_t>(Table.size());
  std::vector<int32_t> Cles(Nombre);
  for (int32_t i = 0; i < Nombre; ++i) Cles[i] = Cle(Table[i].Avant);
  Classer(Cles, 0, FDebutPaire, FParPaire);
  FPaireUtile.fill(0);
  FPremierOctetUtile.fill(false);
  for (uint32_t p = 0; p < 65536; ++p) {
    if (FDebutPaire[p + 1] == FDebutPaire[p]) continue;
    FPaireUtile[p >> 6] |= uint64_t{1} << (p & 63);
    FPremierOctetUtile[p >> 8] = true;
  }
  Classer(Cles, 65536, FDebutOctet, FParOctet);
  FMots = (Nombre + 63) / 64;
  FApportes.assign(Nombre, TEnsemble{});
  FPairesAvant.assign(Nombre, 0);
  FAvantRenverse.resize(Nombre);
  FApresRenverse.resize(Nombre);
  for (int32_t i = 0; i < Nombre; ++i) {
    const std::string& Avant = Table[i].Avant;
    PourCandidats(Table[i].Apres, [&](int32_t j) { Ajouter(FApportes[i], j); });
    FPairesAvant[i] = Paires(Avant, 0, Avant.size());
    FAvantRenverse[i].assign(Avant.rbegin(), Avant.rend());
    FApresRenverse[i].assign(Table[i].Apres.rbegin(), Table[i].Apres.rend());
  }
}

// Adds to Candidats the entries after i of Source.
void TIndexCorrections::AjouterApres(TEnsemble& Candidats, const TEnsemble& Source, int32_t i) const {
  const int Mot = i >> 6;
  const int Bit = i & 63;
  if (Bit < 63) Candidats[Mot] |= Source[Mot] & (~uint64_t{0} << (Bit + 1));
  for (int k = Mot + 1; k < FMots; ++k) Candidats[k] |= Source[k];
}

// Entry i on Texte, until its text no longer occurs; the entries after i
// that the replacements may have brought in join Candidats.
//
// The text is worked on around a cursor: the bytes before it, and those
// from it on in reverse order, so that a replacement, and the step back
// from which the next occurrence is looked for, cost the length of the
// entry's texts whatever the length of the text.
void TIndexCorrections::Appliquer(int32_t i, std::string& Texte, TEnsemble& Candidats, TPaires& Presentes,
                                  TCompteurRemplacements& Compteur) const {
  if ((FPairesAvant[i] & ~Presentes) != 0) return;
  const TCorrection& Correction = FTable[i];
  const std::string& Avant = Correction.Avant;
  const std::string& Apres = Correction.Apres;
  if (Avant.empty()) return;
  const size_t p = Texte.find(Avant);
  if (p == std::string::npos) return;
  const auto Noter = [&](int32_t j) {
    if (j > i) Ajouter(Candidats, j);
  };
  const std::string& AvantRenverse = FAvantRenverse[i];
  const std::string& ApresRenverse = FApresRenverse[i];
  // Kept from one call to the next: most texts are short, and their storage
  // is reused.
  static std::string Gauche, Droite, Voisinage;
  Gauche.assign(Texte, 0, p);
  Droite.assign(Texte.rbegin(), Texte.rend() - static_cast<std::ptrdiff_t>(p));
  for (;;) {
    // The cursor is on an occurrence.
    Droite.resize(Droite.size() - Avant.size());
    Droite += ApresRenverse;
    Compteur.Compter(Correction, Gauche.size() + Droite.size());
    // The replacement with the byte on each side of it: the pairs formed
    // across its ends, and those it brings.
    Voisinage.clear();
    if (!Gauche.empty()) Voisinage += Gauche.back();
    Voisinage += Apres;
    if (Droite.size() > Apres.size()) Voisinage += Droite[Droite.size() - Apres.size() - 1];
    const size_t Debut = Gauche.empty() ? 0 : 1;
    if (Debut == 1 && Voisinage.size() > 1) PourPaire(Paire(Voisinage, 0), Noter);
    if (!Apres.empty() && Voisinage.size() > Debut + Apres.size())
      PourPaire(Paire(Voisinage, Debut + Apres.size() - 1), Noter);
    Presentes |= Paires(Voisinage, 0, Voisinage.size());
    // The text before the cursor held no occurrence: a new one can only
    // start at most Avant's length less one byte before it.
    const size_t Recul = std::min(Avant.size() - 1, Gauche.size());
    Droite.append(Gauche.rbegin(), Gauche.rbegin() + static_cast<std::ptrdiff_t>(Recul));
    Gauche.resize(Gauche.size() - Recul);
    // The nearest occurrence ahead is the last one of the reversed rest.
    const size_t q = Droite.rfind(AvantRenverse);
    if (q == std::string::npos) break;
    const size_t Passes = Droite.size() - q - Avant.size();
    Gauche.append(Droite.rbegin(), Droite.rbegin() + static_cast<std::ptrdiff_t>(Passes));
    Droite.resize(Droite.size() - Passes);
  }
  Texte.assign(Gauche);
  Texte.append(Droite.rbegin(), Droite.rend());
  AjouterApres(Candidats, FApportes[i], i);
}

void TIndexCorrections::Corriger(std::string& Texte, const TLimites& Limites) const {
  TEnsemble Candidats;
  std::fill_n(Candidats.begin(), FMots, 0);
  bool UnCandidat = false;
  TPaires Presentes = PourCandidats(Texte, [&](int32_t j) {
    Ajouter(Candidats, j);
    UnCandidat = true;
  });
  if (!UnCandidat) return;
  TCompteurRemplacements Compteur(Limites);
  for (int Mot = 0; Mot < FMots; ++Mot) {
    while (Candidats[Mot] != 0) {
      const int Bit = std::countr_zero(Candidats[Mot]);
      Candidats[Mot] &= Candidats[Mot] - 1;
      Appliquer(Mot * 64 + Bit, Texte, Candidats, Presentes, Compteur);
    }
  }
}

bool TIndexCorrections::SansCorrection(std::string_view Texte) const {
  // Only an entry whose text occurs changes anything: the others are never
  // applied, and bring nothing in. An entry occurs only where its key does.
  bool Aucune = true;
  const auto Essayer = [&](int32_t i) { Aucune = Aucune && Texte.find(FTable[i].Avant) == std::string_view::npos; };
  if (FParOctet.size() > 0)
    for (char c : Texte) PourOctet(static_cast<uint8_t>(c), Essayer);
  for (size_t k = 0; Aucune && k + 1 < Texte.size(); ++k)
    if (FPremierOctetUtile[static_cast<uint8_t>(Texte[k])]) PourPaire(Paire(Texte, k), Essayer);
  return Aucune;
}

size_t TCacheNettoyage::Empreinte(std::string_view Texte) {
  constexpr uint64_t kMelange = 0x9E3779B97F4A7C15;
  uint64_t h = Texte.size() * kMelange;
  size_t i = 0;
  for (; i + 8 <= Texte.size(); i += 8) h = std::rotl((h ^ octets::Mot(Texte.data() + i)) * kMelange, 29);
  uint64_t Fin = 0;
  for (size_t k = 0; i + k < Texte.size(); ++k) Fin |= uint64_t{static_cast<uint8_t>(Texte[i + k])} << (8 * k);
  h = (h ^ Fin) * kMelange;
  return static_cast<size_t>(h ^ (h >> 32));
}
