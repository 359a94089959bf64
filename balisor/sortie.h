// The output file "reperes_ign.osm": lines built piece by piece straight
// into the file's buffer, each written with CR LF. It is written under
// "reperes_ign.osm.partiel" and takes its name only once complete, so that a
// run that fails or is stopped leaves the output of an earlier run whole.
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

// The name the output is written under until it is complete.
std::string NomProvisoire(const std::string& Nom);

class TSortie {
public:
  // Creates NomProvisoire(Nom) anew; Nom is not touched before Valider.
  explicit TSortie(const std::string& Nom);

  // The line being built goes straight into the file's buffer: append its
  // pieces, then FinLigne(). Nothing between may fail.
  void Ajouter(std::string_view Texte) { FLigne += Texte; }
  void AjouterEntier(int64_t Valeur);
  // Texte escaped for an XML attribute.
  void AjouterValeur(std::string_view Texte);
  void FinLigne();
  // A whole line.
  void Ecrire(std::string_view Ligne);
  // "    <tag k='Cle' v='Valeur' />" for each tag, its value as it is.
  void EcrireTags(std::span<const TTag> Tags);
  // The output complete: on the disk under its own name.
  void Valider() { FFichier.Valider(); }
  // Everything written so far on the disk, the file still provisional: a
  // scratch file, to read back and remove.
  void Enregistrer() { FFichier.Fichier().Enregistrer(); }
  // True until Valider has given the file its name.
  bool Provisoire() const { return !FFichier.Valide(); }
  const std::string& Nom() const { return FFichier.NomFinal(); }
  const std::string& NomEnCours() const { return FFichier.NomProvisoire(); }

private:
  TFichierRemplacant FFichier;
  std::string& FLigne;
};
