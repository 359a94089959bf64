/*
 * Writes a change as XML while its objects arrive: creations go straight to the output and
 * modifications to a scratch file, so that Creer and Modifier may be called in any order and each
 * section still comes out in one piece. Both format their objects through Ecrire. Terminer joins
 * the two and must be called once, after the last object.
 */
#include "balisor/osmchange.h"

#include <cstdio>

#include "balisor/xml.h"
#include "runtime/fichiers.h"

TOsmChange::TOsmChange(const std::string& Nom) : FNomModifications(Nom + ".modifications"), FSortie(Nom) {
  FSortie.Ecrire("<?xml version='1.0' encoding='UTF-8'?>");
  FSortie.Ecrire("<osmChange version='0.6' generator='balisor Tavernol'>");
}

// A mapper's text: escaped as the export escapes, except the line breaks
// and tabs, which a reader would otherwise turn into blanks, written as
// character references so that the value comes back as it was.
void TOsmChange::AjouterTexte(TSortie& Sortie, std::string_view Texte) {
  // Debut is where the run not yet written starts. "a\n\tb" gives a, the reference for the line
  // break, an empty run, the reference for the tab, then b from the call after the loop.
  size_t Debut = 0;
  for (size_t i = 0; i < Texte.size(); ++i) {
    const char c = Texte[i];
    if (c != '\n' && c != '\r' && c != '\t') continue;
    Sortie.AjouterValeur(Texte.substr(Debut, i - Debut));
    Sortie.Ajouter(c == '\n' ? "&#10;" : c == '\r' ? "&#13;" : "&#9;");
    Debut = i + 1;
  }
  Sortie.AjouterValeur(Texte.substr(Debut));
}

void TOsmChange::Ecrire(TSortie& Sortie, const TObjetChange& Objet) {
  Sortie.Ajouter(Objet.Relation ? "  <relation id='" : "  <node id='");
  Sortie.AjouterEntier(Objet.Id);
  if (Objet.Version > 0) {
    Sortie.Ajouter("' version='");
    Sortie.AjouterEntier(Objet.Version);
  }
  if (!Objet.Relation) {
    Sortie.Ajouter("' lat='");
    Sortie.Ajouter(Objet.Lat);
    Sortie.Ajouter("' lon='");
    Sortie.Ajouter(Objet.Lon);
  }
  Sortie.Ecrire("'>");
  for (const TMembreCarte& Membre : Objet.Membres) {
    Sortie.Ajouter("    <member type='");
    Sortie.Ajouter(Membre.Type == 'n' ? "node" : Membre.Type == 'w' ? "way" : "relation");
    Sortie.Ajouter("' ref='");
    Sortie.AjouterEntier(Membre.Ref);
    Sortie.Ajouter("' role='");
    AjouterTexte(Sortie, Membre.Role);
    Sortie.Ecrire("' />");
  }
  // Publies are escaped already: through AjouterTexte, an & in them would be escaped twice.
  Sortie.EcrireTags(Objet.Publies);
  for (const TTagCarte& Tag : Objet.Autres) {
    Sortie.Ajouter("    <tag k='");
    AjouterTexte(Sortie, Tag.Cle);
    Sortie.Ajouter("' v='");
    AjouterTexte(Sortie, Tag.Valeur);
    Sortie.Ecrire("' />");
  }
  Sortie.Ecrire(Objet.Relation ? "  </relation>" : "  </node>");
}

TOsmChange::~TOsmChange() {
  // A change given up leaves no scratch file.
  if (FModifications) {
    // Copied before reset() destroys the object that supplies it.
    const std::string Nom = FModifications->NomEnCours();
    FModifications.reset();
    std::remove(Nom.c_str());
  }
}

void TOsmChange::Creer(const TObjetChange& Objet) {
  if (!FCreations) FSortie.Ecrire("<create>");
  FCreations = true;
  Ecrire(FSortie, Objet);
}

void TOsmChange::Modifier(const TObjetChange& Objet) {
  // Opened at the first modification: without one there is neither a scratch file nor a modify
  // section.
  if (!FModifications) FModifications = std::make_unique<TSortie>(FNomModifications);
  Ecrire(*FModifications, Objet);
}

void TOsmChange::Terminer() {
  if (FCreations) FSortie.Ecrire("</create>");
  if (FModifications) {
    // Never validated: read back from where it was written.
    const std::string Nom = FModifications->NomEnCours();
    FModifications->Enregistrer();
    FSortie.Ecrire("<modify>");
    {
      // The block ends the reader's life before the file is removed below.
      TFichierLecture Modifications(Nom);
      std::string_view Ligne;
      while (Modifications.LireLigne(Ligne)) FSortie.Ecrire(Ligne);
    }
    // Left null, so that the destructor does not remove the file a second time.
    FModifications.reset();
    std::remove(Nom.c_str());
    FSortie.Ecrire("</modify>");
  }
  FSortie.Ecrire("</osmChange>");
}
