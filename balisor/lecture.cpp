#include "balisor/lecture.h"

#include <string>

TSituation Situation;

void TLigne::Affecter(std::string_view Texte) {
  FTexte.assign(Texte);
  FDebut = 0;
}

void TLigne::Lire(TFichierLecture& Fichier) {
  Fichier.LireLigne(FTexte);
  FDebut = 0;
}

namespace {

// Fields are short and most of them empty: a plain scan costs less than a
// call to the library's search.
size_t Chercher(const std::string& Texte, size_t Debut, char Separateur) {
  for (size_t i = Debut; i < Texte.size(); ++i)
    if (Texte[i] == Separateur) return i;
  return std::string::npos;
}

}  // namespace

bool TLigne::Extraire(char Separateur, std::string& Champ) {
  const size_t Fin = Chercher(FTexte, FDebut, Separateur);
  if (Fin == std::string::npos) {
    Champ.clear();
    return false;
  }
  Champ.assign(FTexte, FDebut, Fin - FDebut);
  FDebut = Fin + 1;
  return true;
}

bool TLigne::Sauter(char Separateur) {
  const size_t Fin = Chercher(FTexte, FDebut, Separateur);
  if (Fin == std::string::npos) return false;
  FDebut = Fin + 1;
  return true;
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
