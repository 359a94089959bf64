/*
 * Writes marks and sites as the XML nodes and relations of the export. A relation refers to its
 * marks by the same negated numbers that the nodes carry as ids, so both must use one numbering.
 * Tag values are expected already escaped.
 */
#include "balisor/objets.h"

#include "balisor/sites.h"
#include "balisor/sortie.h"
#include "runtime/texte.h"

const std::string ValeurSource = "\xC2\xA9IGN 2010 dans le cadre de la cartographie r\xC3\xA9glementaire";
const std::string ValeurNoteRepere =
    "Ne pas d\xC3\xA9placer ce point, cf. - Do not move this node, see - " + AdresseNote;

void EcrireNoeudExport(TSortie& Sortie, const TNoeudRepere& Noeud) {
  Sortie.Ajouter("  <node id='-");
  Sortie.AjouterEntier(Noeud.Numero);
  Sortie.Ajouter("' lat='");
  Sortie.Ajouter(Noeud.Lat);
  Sortie.Ajouter("' lon='");
  Sortie.Ajouter(Noeud.Lon);
  Sortie.Ecrire("'>");
  Sortie.EcrireTags(Noeud.Tags.Liste());
  Sortie.Ecrire("  </node>");
}

void EcrireRelationExport(TSortie& Sortie, const TRelationSite& Relation) {
  // Five digits is a minimum: index 7 gives -1000007, index 123456 gives -10123456.
  Sortie.Ecrire(Formater("  <relation id='-10%.5d'>", Relation.Indice));
  // A million members: formatted without printf.
  for (int32_t k = 1; k <= Relation.Site->NbReperes; ++k) {
    Sortie.Ajouter("    <member type='node' ref='-");
    // Marks of a site are numbered from 1, hence the loop's bounds.
    Sortie.AjouterEntier(Relation.Site->Repere(k));
    Sortie.Ecrire("' />");
  }
  Sortie.EcrireTags(Relation.Tags.Liste());
  Sortie.Ecrire("  </relation>");
}
