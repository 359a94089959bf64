/*
 * Writes a header line, then one line of five tab-separated columns per call to Ligne. Ref and
 * Changements pass through AjouterChamp; Genre and Action are written as given, so callers must
 * keep tabs and line breaks out of them.
 */
#include "balisor/rapport.h"

TRapport::TRapport(const std::string& Nom) : FSortie(Nom) {
  FSortie.Ecrire("genre\tref\tid\taction\tchangements");
}

// A field holds no tab nor line break: those of a mapped text become blanks.
void TRapport::AjouterChamp(std::string_view Texte) {
  size_t Debut = 0;
  for (size_t i = 0; i < Texte.size(); ++i) {
    if (Texte[i] != '\t' && Texte[i] != '\n' && Texte[i] != '\r') continue;
    FSortie.Ajouter(Texte.substr(Debut, i - Debut));
    FSortie.Ajouter(" ");
    Debut = i + 1;
  }
  FSortie.Ajouter(Texte.substr(Debut));
}

void TRapport::Ligne(std::string_view Genre, std::string_view Ref, int64_t Id, std::string_view Action,
                     std::string_view Changements) {
  FSortie.Ajouter(Genre);
  FSortie.Ajouter("\t");
  AjouterChamp(Ref);
  FSortie.Ajouter("\t");
  // Id 0 leaves the column empty, with its tabs still written.
  if (Id != 0) FSortie.AjouterEntier(Id);
  FSortie.Ajouter("\t");
  FSortie.Ajouter(Action);
  FSortie.Ajouter("\t");
  AjouterChamp(Changements);
  FSortie.FinLigne();
}
