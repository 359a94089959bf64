#include "balisor/corrections.h"

#include <algorithm>
#include <bit>
#include <string_view>
#include <utility>
#include <vector>

#include "balisor/lecture.h"
#include "balisor/xml.h"
#include "runtime/erreurs.h"
#include "runtime/texte.h"

std::array<TCorrection, kCapaciteCorrections> Corrections;
int32_t NbCorrections = 0;

namespace {

// Some entries recreate their own text next to their replacement for ever
// ("ab" into "bbaa" on "aab"), and whether one does cannot be told in
// general: the cleaning of one text stops at limits far above any real
// list, a million bytes of text and sixteen million replacements, each
// raised by sixteen times the text it started from. They hold for the whole
// table, not for each entry: entries that each multiply the text by sixteen
// would otherwise reach gigabytes within ten lines.
constexpr size_t kTailleMax = size_t{1} << 20;
constexpr int64_t kRemplacementsMax = int64_t{1} << 24;
constexpr size_t kFacteurLimites = 16;

struct TLimites {
  size_t TailleMax;
  int64_t RemplacementsMax;
  int64_t Remplacements = 0;

  explicit TLimites(size_t TailleDepart)
      : TailleMax(kTailleMax + kFacteurLimites * TailleDepart),
        RemplacementsMax(kRemplacementsMax + static_cast<int64_t>(kFacteurLimites * TailleDepart)) {}
};

// A text rarely holds more than a few of the table's entries. Each entry is
// filed under one key that its text cannot occur without: a pair of adjacent
// bytes of it (the least common-looking one), or its only byte. Cleaning a
// text then tries only the entries whose key is in the text, or was brought
// in by a replacement, and still in table order.
constexpr int kMots = (kCapaciteCorrections + 63) / 64;
using TEnsemble = std::array<uint64_t, kMots>;

// The pairs of adjacent bytes a text holds, hashed into the 64 bits of one
// word. An entry is searched for only when every pair of its text is in it.
using TPaires = uint64_t;

uint64_t BitPaire(uint32_t Paire) { return uint64_t{1} << ((Paire * 2654435761u) >> 26); }

struct TIndex {
  std::vector<uint32_t> DebutPaire = std::vector<uint32_t>(65537, 0);
  // One bit per pair that files at least one entry: most pairs of a text
  // file none, and this small set answers without touching DebutPaire.
  std::array<uint64_t, 1024> PaireUtile{};
  // The bytes that start such a pair: most bytes of a text start none.
  std::array<bool, 256> PremierOctetUtile{};
  std::vector<int16_t> ParPaire;
  std::vector<uint32_t> DebutOctet = std::vector<uint32_t>(257, 0);
  std::vector<int16_t> ParOctet;
  // For each entry: the entries whose key lies inside its replacement.
  std::vector<TEnsemble> Apportes;
  // Words of a TEnsemble in use.
  int Mots = 0;
  // For each entry: the hashed pairs of its text.
  std::vector<TPaires> PairesAvant;
  // For each entry: its text and its replacement, in reverse order.
  std::vector<std::string> AvantRenverse;
  std::vector<std::string> ApresRenverse;
};
TIndex Index;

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

template <typename F>
void PourPaire(uint32_t p, F&& Action) {
  if ((Index.PaireUtile[p >> 6] & (uint64_t{1} << (p & 63))) == 0) return;
  for (uint32_t k = Index.DebutPaire[p]; k < Index.DebutPaire[p + 1]; ++k) Action(Index.ParPaire[k]);
}

template <typename F>
void PourOctet(uint8_t c, F&& Action) {
  for (uint32_t k = Index.DebutOctet[c]; k < Index.DebutOctet[c + 1]; ++k) Action(Index.ParOctet[k]);
}

void Ajouter(TEnsemble& Ensemble, int32_t i) { Ensemble[i >> 6] |= uint64_t{1} << (i & 63); }

TPaires Paires(const std::string& Texte, size_t Debut, size_t Fin) {
  TPaires Ensemble = 0;
  for (size_t k = Debut; k + 1 < Fin; ++k) Ensemble |= BitPaire(Paire(Texte, k));
  return Ensemble;
}

// Every entry whose key may occur in Texte; returns the pairs Texte holds,
// gathered in the same pass.
template <typename F>
TPaires PourCandidats(std::string_view Texte, F&& Action) {
  if (Index.ParOctet.size() > 0)
    for (char c : Texte) PourOctet(static_cast<uint8_t>(c), Action);
  TPaires Presentes = 0;
  for (size_t k = 0; k + 1 < Texte.size(); ++k) {
    const uint32_t p = Paire(Texte, k);
    Presentes |= BitPaire(p);
    PourPaire(p, Action);
  }
  return Presentes;
}

void Indexer() {
  std::vector<int32_t> Cles(NbCorrections);
  for (int32_t i = 0; i < NbCorrections; ++i) Cles[i] = Cle(Corrections[i].Avant);
  Classer(Cles, 0, Index.DebutPaire, Index.ParPaire);
  Index.PaireUtile.fill(0);
  Index.PremierOctetUtile.fill(false);
  for (uint32_t p = 0; p < 65536; ++p) {
    if (Index.DebutPaire[p + 1] == Index.DebutPaire[p]) continue;
    Index.PaireUtile[p >> 6] |= uint64_t{1} << (p & 63);
    Index.PremierOctetUtile[p >> 8] = true;
  }
  Classer(Cles, 65536, Index.DebutOctet, Index.ParOctet);
  Index.Mots = (NbCorrections + 63) / 64;
  Index.Apportes.assign(NbCorrections, TEnsemble{});
  Index.PairesAvant.assign(NbCorrections, 0);
  Index.AvantRenverse.resize(NbCorrections);
  Index.ApresRenverse.resize(NbCorrections);
  for (int32_t i = 0; i < NbCorrections; ++i) {
    const std::string& Avant = Corrections[i].Avant;
    PourCandidats(Corrections[i].Apres, [&](int32_t j) { Ajouter(Index.Apportes[i], j); });
    Index.PairesAvant[i] = Paires(Avant, 0, Avant.size());
    Index.AvantRenverse[i].assign(Avant.rbegin(), Avant.rend());
    Index.ApresRenverse[i].assign(Corrections[i].Apres.rbegin(), Corrections[i].Apres.rend());
  }
}

// Adds to Candidats the entries after i of Source.
void AjouterApres(TEnsemble& Candidats, const TEnsemble& Source, int32_t i) {
  const int Mot = i >> 6;
  const int Bit = i & 63;
  if (Bit < 63) Candidats[Mot] |= Source[Mot] & (~uint64_t{0} << (Bit + 1));
  for (int k = Mot + 1; k < Index.Mots; ++k) Candidats[k] |= Source[k];
}

[[noreturn]] void ErreurLimite(const TCorrection& Correction, const std::string& Limite) {
  throw Exception(EnCp1252(Formater("Correction arrêtée à une limite : celle de la ligne %d de "
                                    "corrections.txt a fait ",
                                    Correction.LigneFichier)) +
                  Limite);
}

// Entry i on Texte, until its text no longer occurs; the entries after i
// that the replacements may have brought in join Candidats.
//
// The text is worked on around a cursor: the bytes before it, and those
// from it on in reverse order, so that a replacement, and the step back
// from which the next occurrence is looked for, cost the length of the
// entry's texts whatever the length of the text.
void Appliquer(int32_t i, std::string& Texte, TEnsemble& Candidats, TPaires& Presentes,
               TLimites& Limites) {
  if ((Index.PairesAvant[i] & ~Presentes) != 0) return;
  const TCorrection& Correction = Corrections[i];
  const std::string& Avant = Correction.Avant;
  const std::string& Apres = Correction.Apres;
  if (Avant.empty()) return;
  const size_t p = Texte.find(Avant);
  if (p == std::string::npos) return;
  const auto Noter = [&](int32_t j) {
    if (j > i) Ajouter(Candidats, j);
  };
  const std::string& AvantRenverse = Index.AvantRenverse[i];
  const std::string& ApresRenverse = Index.ApresRenverse[i];
  // Kept from one call to the next: most texts are short, and their storage
  // is reused.
  static std::string Gauche, Droite, Voisinage;
  Gauche.assign(Texte, 0, p);
  Droite.assign(Texte.rbegin(), Texte.rend() - static_cast<std::ptrdiff_t>(p));
  for (;;) {
    // The cursor is on an occurrence.
    Droite.resize(Droite.size() - Avant.size());
    Droite += ApresRenverse;
    if (++Limites.Remplacements > Limites.RemplacementsMax)
      ErreurLimite(Correction, Formater("plus de %lld remplacements dans un texte",
                                        static_cast<long long>(Limites.RemplacementsMax)));
    if (Gauche.size() + Droite.size() > Limites.TailleMax)
      ErreurLimite(Correction,
                   EnCp1252(Formater("passer un texte au-delà de %zu octets", Limites.TailleMax)));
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
  AjouterApres(Candidats, Index.Apportes[i], i);
}

void AppliquerCorrections(std::string& Texte) {
  TEnsemble Candidats;
  std::fill_n(Candidats.begin(), Index.Mots, 0);
  bool UnCandidat = false;
  TPaires Presentes = PourCandidats(Texte, [&](int32_t j) {
    Ajouter(Candidats, j);
    UnCandidat = true;
  });
  if (!UnCandidat) return;
  TLimites Limites(Texte.size());
  for (int Mot = 0; Mot < Index.Mots; ++Mot) {
    while (Candidats[Mot] != 0) {
      const int Bit = std::countr_zero(Candidats[Mot]);
      Candidats[Mot] &= Candidats[Mot] - 1;
      Appliquer(Mot * 64 + Bit, Texte, Candidats, Presentes, Limites);
    }
  }
}

// A text's slot in the cache below, from its bytes taken eight at a time:
// a slot shared by two texts only costs a cleaning, since an entry is used
// for the very text it holds.
size_t Empreinte(std::string_view Texte) {
  constexpr uint64_t kMelange = 0x9E3779B97F4A7C15;
  uint64_t h = Texte.size() * kMelange;
  size_t i = 0;
  for (; i + 8 <= Texte.size(); i += 8) h = std::rotl((h ^ octets::Mot(Texte.data() + i)) * kMelange, 29);
  uint64_t Fin = 0;
  for (size_t k = 0; i + k < Texte.size(); ++k) Fin |= uint64_t{static_cast<uint8_t>(Texte[i + k])} << (8 * k);
  h = (h ^ Fin) * kMelange;
  return static_cast<size_t>(h ^ (h >> 32));
}

// The descriptions and remarks of the lists repeat a great deal: the result
// of cleaning a short text is kept, one entry per hash slot, and a text met
// again is copied from there. The slots are emptied whenever the table is
// loaded.
class TCacheNettoyage {
public:
  void Vider() { FEntrees.assign(kEntrees, TEntree{}); }
  // Texte, a view that must not point into Resultat, cleaned into Resultat.
  template <typename F>
  void Nettoyer(std::string_view Texte, std::string& Resultat, F&& Calcul) {
    if (Texte.size() > kLongueurMax) {
      Resultat.assign(Texte);
      Calcul(Resultat);
      return;
    }
    TEntree& Entree = FEntrees[Empreinte(Texte) % kEntrees];
    if (Entree.Valide && Entree.Avant == Texte) {
      Resultat.assign(Entree.Apres);
      return;
    }
    Entree.Valide = false;
    Entree.Avant.assign(Texte);
    Resultat.assign(Texte);
    Calcul(Resultat);
    Entree.Apres.assign(Resultat);
    Entree.Valide = true;
  }

private:
  static constexpr size_t kEntrees = 1024;
  static constexpr size_t kLongueurMax = 200;
  struct TEntree {
    bool Valide = false;
    std::string Avant;
    std::string Apres;
  };
  std::vector<TEntree> FEntrees = std::vector<TEntree>(kEntrees);
};
TCacheNettoyage Cache;

}  // namespace

void ChargerCorrections(const char* NomFichier) {
  NbCorrections = 0;
  {
    TLecteur Fichier(NomFichier);
    TLigne Texte;
    while (Fichier.LireLigne(Texte)) {
      if (NbCorrections == kCapaciteCorrections - 1)
        throw Exception(EnCp1252("Trop de corrections : 1000 lignes au plus"));
      const std::string_view Reste = Texte.Reste().substr(Texte.Reste().empty() ? 0 : 1);
      const size_t DeuxPoints = Reste.find(':');
      TCorrection& Correction = Corrections[NbCorrections];
      Correction.Avant.assign(DeuxPoints == std::string_view::npos ? std::string_view() : Reste.substr(0, DeuxPoints));
      Correction.Apres.assign(DeuxPoints == std::string_view::npos ? Reste : Reste.substr(DeuxPoints + 1));
      Correction.LigneFichier = Fichier.NumeroLigne();
      // Such an entry would be replaced within its own replacement forever.
      if (!Correction.Avant.empty() && Correction.Apres.find(Correction.Avant) != std::string::npos)
        throw Exception(EnCp1252("Correction refusée : son remplacement contient le texte qu'elle remplace"));
      ++NbCorrections;
    }
  }
  Situation = {};
  Corrections[NbCorrections] = {"cass\x3F\x20\xAB" "e", "cass\xC3\xA9" "e", 0};
  ++NbCorrections;
  Indexer();
  Cache.Vider();
}

bool SansCorrection(std::string_view Texte) {
  // Only an entry whose text occurs changes anything: the others are never
  // applied, and bring nothing in. An entry occurs only where its key does.
  bool Aucune = true;
  const auto Essayer = [&](int32_t i) {
    Aucune = Aucune && Texte.find(Corrections[i].Avant) == std::string_view::npos;
  };
  if (Index.ParOctet.size() > 0)
    for (char c : Texte) PourOctet(static_cast<uint8_t>(c), Essayer);
  for (size_t k = 0; Aucune && k + 1 < Texte.size(); ++k)
    if (Index.PremierOctetUtile[static_cast<uint8_t>(Texte[k])]) PourPaire(Paire(Texte, k), Essayer);
  return Aucune;
}

void NettoyerTexteUnique(std::string& Texte) {
  AppliquerCorrections(Texte);
  EchapperXml(Texte);
}

void NettoyerTexte(std::string_view Texte, std::string& Resultat) {
  Cache.Nettoyer(Texte, Resultat, NettoyerTexteUnique);
}

void NettoyerTexte(std::string& Texte) {
  const std::string Brut = std::move(Texte);
  NettoyerTexte(Brut, Texte);
}

void NettoyerNombre(std::string_view Texte, std::string& Resultat) {
  // One pass: the text is copied without its blanks, the first comma
  // becoming a point on the way.
  Resultat.resize(Texte.size());
  char* const Debut = Resultat.data();
  char* p = Debut;
  size_t i = 0;
  for (; i < Texte.size(); ++i) {
    const char c = Texte[i];
    if (c == ',') {
      *p++ = '.';
      ++i;
      break;
    }
    if (c != ' ') *p++ = c;
  }
  for (; i < Texte.size(); ++i)
    if (Texte[i] != ' ') *p++ = Texte[i];
  Resultat.resize(static_cast<size_t>(p - Debut));
}

void NettoyerNombre(std::string& Texte) {
  const std::string Brut = std::move(Texte);
  NettoyerNombre(Brut, Texte);
}
