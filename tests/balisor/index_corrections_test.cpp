// The indexed cleaning against the rule as it reads: the same text, or the
// same limit reached with the same message, on many tables and texts.
#include "balisor/index_corrections.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "balisor/regle_corrections.h"
#include "runtime/erreurs.h"

namespace {

// The text cleaned, or the message of the limit it reached.
template <typename F>
std::string Resultat(std::string Texte, F&& Corriger) {
  try {
    Corriger(Texte);
    return "= " + Texte;
  } catch (const Exception& e) {
    return std::string("! ") + e.what();
  }
}

struct TComparaison {
  std::vector<TCorrection> Table;
  TIndexCorrections Index;

  void Indexer() {
    for (size_t i = 0; i < Table.size(); ++i) Table[i].LigneFichier = static_cast<int32_t>(i + 1);
    Index.Indexer(Table);
  }
  // Whether both give the same on Texte; an arrest at a limit counts in
  // Arrets.
  void Comparer(const std::string& Texte, const TLimites& Limites, int& Arrets) {
    const std::string Attendu =
        Resultat(Texte, [&](std::string& t) { CorrigerSelonRegle(Table, t, Limites); });
    EXPECT_EQ(Resultat(Texte, [&](std::string& t) { Index.Corriger(t, Limites); }), Attendu)
        << Decrire() << "text " << Texte;
    if (Attendu[0] == '!') ++Arrets;
    const bool Aucune = std::none_of(Table.begin(), Table.end(), [&](const TCorrection& c) {
      return !c.Avant.empty() && Texte.find(c.Avant) != std::string::npos;
    });
    EXPECT_EQ(Index.SansCorrection(Texte), Aucune) << Decrire() << "text " << Texte;
  }
  std::string Decrire() const {
    std::string d;
    for (const TCorrection& c : Table) d += c.Avant + ":" + c.Apres + "\n";
    return d;
  }
};

// Tables and texts over a few bytes, an accented letter's two among them,
// so that replacements keep forming new occurrences across their ends,
// bring in the texts of later entries, and some recreate their own text
// without end: those must stop at the same limit, on the same entry. Empty
// texts to find and single bytes are keys of their own.
TEST(IndexCorrections, GivesWhatTheRuleGivesOnRandomTablesAndTexts) {
  std::mt19937 Alea(20100315);
  const auto Mot = [&](int Min, int Max) {
    std::string m(std::uniform_int_distribution<int>(Min, Max)(Alea), 'a');
    for (char& c : m) c = "abca\xC3\xA9"[Alea() % 6];
    return m;
  };
  const TLimites Limites{60, 200};
  int Arrets = 0;
  for (int Table = 0; Table < 300; ++Table) {
    TComparaison Cas;
    const int Taille = std::uniform_int_distribution<int>(1, 14)(Alea);
    for (int i = 0; i < Taille; ++i) Cas.Table.push_back({Mot(0, 3), Mot(0, 5)});
    Cas.Indexer();
    for (int Essai = 0; Essai < 40; ++Essai) Cas.Comparer(Mot(0, 16), Limites, Arrets);
  }
  // Both kinds of outcome were compared.
  EXPECT_GT(Arrets, 100);
  EXPECT_LT(Arrets, 300 * 40 / 2);
}

// A table as the lists need, more than 64 entries so that the sets of
// candidates take several words, on texts made of its own words, with the
// run's limits.
TEST(IndexCorrections, GivesWhatTheRuleGivesOnATableOfWords) {
  const std::vector<std::string> Mots = {"Eglise", "St ", "cass? \xAB" "e", "borne", "rivet", "NGF",
                                         "\xC3\xA9glise", "mur", " ", "'", "&", "z"};
  TComparaison Cas;
  for (int i = 0; i < 90; ++i) {
    // None recreates itself: the rule would take its time to reach the
    // run's limits.
    TCorrection Entree{Mots[(i * 7) % Mots.size()], Mots[(i * 5 + 3) % Mots.size()]};
    Entree.Avant += static_cast<char>('0' + i % 7);
    Entree.Apres += static_cast<char>('0' + i % 3);
    if (Entree.Apres.find(Entree.Avant) == std::string::npos) Cas.Table.push_back(Entree);
  }
  Cas.Table.push_back({"z", "Eglise0"});
  Cas.Indexer();
  std::mt19937 Alea(1998);
  int Arrets = 0;
  for (int Essai = 0; Essai < 2000; ++Essai) {
    std::string Texte;
    for (int k = Alea() % 8; k > 0; --k) {
      Texte += Mots[Alea() % Mots.size()];
      Texte += static_cast<char>('0' + Alea() % 7);
    }
    Cas.Comparer(Texte, LimitesTexte(Texte.size()), Arrets);
  }
}

}  // namespace
