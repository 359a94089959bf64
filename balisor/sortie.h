// The output file "reperes_ign.osm": lines built piece by piece straight
// into the file's buffer, each written with CR LF.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "balisor/objets.h"
#include "runtime/fichiers.h"

// The two web addresses written into the output.
// Base of the agency's geodesy pages (sheets of sites and marks).
extern const std::string AdresseBase;
// The mapping project's wiki page on French geodetic marks, at its section
// on why marks must stay where they are.
extern const std::string AdresseNote;

class TSortie {
public:
  explicit TSortie(const char* Nom);

  // The line being built goes straight into the file's buffer: append its
  // pieces, then FinLigne(). Nothing between may fail.
  void Ajouter(std::string_view Texte) { FFichier.LigneEnCours() += Texte; }
  void AjouterEntier(int64_t Valeur);
  // Texte escaped for an XML attribute.
  void AjouterValeur(std::string_view Texte);
  void FinLigne();
  // A whole line.
  void Ecrire(std::string_view Ligne);
  // "    <tag k='Cle' v='Valeur' />" for each tag, its value as it is.
  void EcrireTags(std::span<const TTag> Tags);
  void Fermer();

private:
  const char* FNom;
  TFichierEcriture FFichier;
};
