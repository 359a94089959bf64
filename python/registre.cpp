#include "python/registre.h"

#include <utility>

using geodesie::TErreurGeodesie;
using geodesie::TRegistre;

namespace {

void Appliquer(TRegistre& Registre, const TDefinitionRegistre::TAjout& Ajout) {
  if (Ajout.Texte)
    Registre.AjouterDefinitions(Ajout.Contenu, Ajout.Nom);
  else
    Registre.AjouterDefinition(Ajout.Contenu, Ajout.CodeEpsg);
}

}  // namespace

TRegistre TDefinitionRegistre::Construire() const {
  TRegistre Registre;
  if (Catalogue) Registre.AjouterCatalogue();
  for (const TAjout& Ajout : Ajouts) {
    try {
      Appliquer(Registre, Ajout);
    } catch (const TErreurGeodesie&) {
      // Said to the caller when the step was first taken.
    }
  }
  return Registre;
}

TRegistrePython::TRegistrePython(bool Catalogue) {
  FDefinition.Catalogue = Catalogue;
  if (Catalogue) FRegistre.AjouterCatalogue();
}

TRegistrePython::TRegistrePython(TDefinitionRegistre Definition)
    : FDefinition(std::move(Definition)), FRegistre(FDefinition.Construire()) {}

void TRegistrePython::Ajouter(const std::string& Texte, int32_t CodeEpsg) {
  const bool Plusieurs = Texte.find('\n') != std::string::npos;
  if (Plusieurs && CodeEpsg != 0)
    throw TErreurGeodesie("un code EPSG se donne à une seule ligne de définition");
  TDefinitionRegistre::TAjout Ajout{Plusieurs, Texte, "texte", CodeEpsg};
  if (!Plusieurs) {
    // A line refused leaves the registry as it was: nothing to keep.
    Appliquer(FRegistre, Ajout);
    FDefinition.Ajouts.push_back(std::move(Ajout));
    return;
  }
  // A text registers the lines it can before saying which were refused.
  FDefinition.Ajouts.push_back(Ajout);
  Appliquer(FRegistre, Ajout);
}

void TRegistrePython::Charger(const std::string& Contenu, const std::string& Chemin) {
  TDefinitionRegistre::TAjout Ajout{true, Contenu, Chemin, 0};
  FDefinition.Ajouts.push_back(Ajout);
  Appliquer(FRegistre, Ajout);
}
