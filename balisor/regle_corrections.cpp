/*
 * Applies the correction table to one text by repeated search and replacement. A single counter
 * follows the whole table and throws once a limit is passed, which ends the loop of an entry that
 * recreates itself; the text then stays partly corrected.
 */
#include "balisor/regle_corrections.h"

#include "runtime/erreurs.h"
#include "runtime/texte.h"

namespace {

constexpr size_t kTailleMax = size_t{1} << 20;
constexpr int64_t kRemplacementsMax = int64_t{1} << 24;
constexpr size_t kFacteurLimites = 16;

[[noreturn]] void ErreurLimite(const TCorrection& Correction, const std::string& Limite) {
  throw Exception(EnCp1252(Formater("Correction arrêtée à une limite : celle de la ligne %d de "
                                    "corrections.txt a fait ",
                                    Correction.LigneFichier)) +
                  Limite);
}

}  // namespace

TLimites LimitesTexte(size_t Taille) {
  // For 100 bytes: 1048576 + 1600 = 1050176 bytes, and 16777216 + 1600 = 16778816 replacements.
  return {kTailleMax + kFacteurLimites * Taille, kRemplacementsMax + static_cast<int64_t>(kFacteurLimites * Taille)};
}

void TCompteurRemplacements::Compter(const TCorrection& Correction, size_t Taille) {
  if (++FRemplacements > FLimites.RemplacementsMax)
    ErreurLimite(Correction, Formater("plus de %lld remplacements dans un texte",
                                      static_cast<long long>(FLimites.RemplacementsMax)));
  if (Taille > FLimites.TailleMax)
    ErreurLimite(Correction, EnCp1252(Formater("passer un texte au-delà de %zu octets", FLimites.TailleMax)));
}

void CorrigerSelonRegle(std::span<const TCorrection> Table, std::string& Texte, const TLimites& Limites) {
  TCompteurRemplacements Compteur(Limites);
  for (const TCorrection& Correction : Table) {
    // An empty text is found at 0 every time, which would loop until a limit.
    if (Correction.Avant.empty()) continue;
    // Searching again from the start catches what a replacement forms with the text before it:
    // "ab" into "b" turns "aab" into "ab", then into "b".
    for (size_t p; (p = Texte.find(Correction.Avant)) != std::string::npos;) {
      Texte.replace(p, Correction.Avant.size(), Correction.Apres);
      Compteur.Compter(Correction, Texte.size());
    }
  }
}
