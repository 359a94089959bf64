// What makes the correction rule of balisor/regle_corrections.h fast on a
// table of a thousand entries and a million texts: an index that tries on
// a text only the entries that may occur in it, and a cache of the texts
// already cleaned.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "balisor/regle_corrections.h"

// A text rarely holds more than a few of the table's entries. Each entry is
// filed under one key that its text cannot occur without: a pair of adjacent
// bytes of it (the least common-looking one), or its only byte. Cleaning a
// text then tries only the entries whose key is in the text, or was brought
// in by a replacement, and still in table order.
class TIndexCorrections {
public:
  // At most this many entries.
  static constexpr int32_t kEntreesMax = 1024;

  // Files the entries of Table, which is kept by reference: it must stay as
  // it is while the index is used, until the next call.
  void Indexer(std::span<const TCorrection> Table);
  // The table's rule on Texte: the same text, and the same limits, as
  // CorrigerSelonRegle.
  void Corriger(std::string& Texte, const TLimites& Limites) const;
  // True when no entry of the table occurs in Texte: the rule then leaves
  // it as it is.
  bool SansCorrection(std::string_view Texte) const;

private:
  // A set of entries, one bit each.
  static constexpr int kMots = kEntreesMax / 64;
  using TEnsemble = std::array<uint64_t, kMots>;
  // The pairs of adjacent bytes a text holds, hashed into the 64 bits of
  // one word. An entry is searched for only when every pair of its text is
  // in it.
  using TPaires = uint64_t;

  template <typename F>
  void PourPaire(uint32_t Paire, F&& Action) const;
  template <typename F>
  void PourOctet(uint8_t Octet, F&& Action) const;
  template <typename F>
  TPaires PourCandidats(std::string_view Texte, F&& Action) const;
  void AjouterApres(TEnsemble& Candidats, const TEnsemble& Source, int32_t i) const;
  void Appliquer(int32_t i, std::string& Texte, TEnsemble& Candidats, TPaires& Presentes,
                 TCompteurRemplacements& Compteur) const;

  std::span<const TCorrection> FTable;
  std::vector<uint32_t> FDebutPaire = std::vector<uint32_t>(65537, 0);
  // One bit per pair that files at least one entry: most pairs of a text
  // file none, and this small set answers without touching FDebutPaire.
  std::array<uint64_t, 1024> FPaireUtile{};
  // The bytes that start such a pair: most bytes of a text start none.
  std::array<bool, 256> FPremierOctetUtile{};
  std::vector<int16_t> FParPaire;
  std::vector<uint32_t> FDebutOctet = std::vector<uint32_t>(257, 0);
  std::vector<int16_t> FParOctet;
  // For each entry: the entries whose key lies inside its replacement.
  std::vector<TEnsemble> FApportes;
  // Words of a TEnsemble in use.
  int FMots = 0;
  // For each entry: the hashed pairs of its text.
  std::vector<TPaires> FPairesAvant;
  // For each entry: its text and its replacement, in reverse order.
  std::vector<std::string> FAvantRenverse;
  std::vector<std::string> FApresRenverse;
};

// The descriptions and remarks of the lists repeat a great deal: the result
// of cleaning a short text is kept, one entry per hash slot, and a text met
// again is copied from there. Emptied whenever the table changes.
class TCacheNettoyage {
public:
  void Vider() { FEntrees.assign(kEntrees, TEntree{}); }
  // Texte, a view that must not point into Resultat, cleaned into Resultat
  // by Calcul(std::string&).
  template <typename F>
  void Nettoyer(std::string_view Texte, std::string& Resultat, F&& Calcul);

private:
  static constexpr size_t kEntrees = 1024;
  static constexpr size_t kLongueurMax = 200;
  struct TEntree {
    bool Valide = false;
    std::string Avant;
    std::string Apres;
  };
  // A text's slot, from its bytes taken eight at a time: a slot shared by
  // two texts only costs a cleaning, since an entry is used for the very
  // text it holds.
  static size_t Empreinte(std::string_view Texte);

  std::vector<TEntree> FEntrees = std::vector<TEntree>(kEntrees);
};

template <typename F>
void TCacheNettoyage::Nettoyer(std::string_view Texte, std::string& Resultat, F&& Calcul) {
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
