#include "balisor/lecture.h"

#include <string>

TSituation Situation;

void TLigne::Affecter(std::string_view Texte) {
  FPropre.assign(Texte);
  FReste = FPropre;
}

void TLigne::Lire(TFichierLecture& Fichier) { Fichier.LireLigne(FReste); }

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
