/*
 * Loads an ordered table of text replacements, applies it to free texts and normalises numbers.
 * Loading fills Corrections, then indexes it and empties the cache; cleaning looks in the cache
 * first, then runs the index and the XML escaping. The index refers to Corrections in place, so a
 * changed table has to be indexed again and the cache emptied before the next text.
 */
#include "balisor/corrections.h"

#include <string_view>
#include <utility>

#include "balisor/index_corrections.h"
#include "balisor/lecture.h"
#include "balisor/xml.h"
#include "runtime/erreurs.h"
#include "runtime/texte.h"

std::array<TCorrection, kCapaciteCorrections> Corrections;
int32_t NbCorrections = 0;

namespace {

TIndexCorrections Index;
TCacheNettoyage Cache;

}  // namespace

void ChargerCorrections(const char* NomFichier) {
  NbCorrections = 0;
  {
    TLecteur Fichier(NomFichier);
    TLigne Texte;
    while (Fichier.LireLigne(Texte)) {
      // One slot is held back for the built-in entry: of 1001 slots, lines fill 1000 and the next
      // one is refused.
      if (NbCorrections == kCapaciteCorrections - 1)
        throw Exception(EnCp1252("Trop de corrections : 1000 lignes au plus"));
      const std::string_view Reste = Texte.Reste().substr(Texte.Reste().empty() ? 0 : 1);
      const size_t DeuxPoints = Reste.find(':');
      TCorrection& Correction = Corrections[NbCorrections];
      // Only the first colon splits: "xab:cd:e" gives "ab" and "cd:e". Without a colon Avant is
      // empty, and the index never matches an empty text.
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
  Index.Indexer({Corrections.data(), static_cast<size_t>(NbCorrections)});
  Cache.Vider();
}

bool SansCorrection(std::string_view Texte) { return Index.SansCorrection(Texte); }

// Corrections look for raw characters, so they run before the escaping rewrites some of them.
void NettoyerTexteUnique(std::string& Texte) {
  Index.Corriger(Texte, LimitesTexte(Texte.size()));
  EchapperXml(Texte);
}

void NettoyerTexte(std::string_view Texte, std::string& Resultat) {
  Cache.Nettoyer(Texte, Resultat, NettoyerTexteUnique);
}

void NettoyerTexte(std::string& Texte) {
  // Moved out first, so that the view being read does not point into the string being written.
  const std::string Brut = std::move(Texte);
  NettoyerTexte(Brut, Texte);
}

// "1 234,5" becomes "1234.5"; later commas stay, so "1,2,3" becomes "1.2,3".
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
