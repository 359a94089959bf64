#include "geoconv/systemes.h"

#include "geoconv/frontiere.h"
#include "geodesie/ancetre.h"
#include "geodesie/datum.h"
#include "geodesie/definitions.h"
#include "geodesie/donnee.h"
#include "geodesie/ellipsoide.h"
#include "geodesie/multiple.h"
#include "geodesie/projection.h"
#include "runtime/fichiers.h"
#include "runtime/texte.h"

namespace {

size_t NombreEntrees(const TDonnees& Registre) {
  return Registre.ListeEllipsoides.size() + Registre.ListeDatums.size() +
         Registre.ListeProjections.size() + Registre.ListeMultiples.size();
}

bool LigneSansDefinition(const std::string& Ligne) {
  const size_t Premier = Ligne.find_first_not_of(" \t");
  return Premier == std::string::npos || Ligne[Premier] == '#';
}

std::string MessageRefus(const TDonnees& Registre) {
  const std::string& Message = Registre.DerniereErreur();
  return Message.empty() ? std::string("définition refusée") : EnUtf8(Message);
}

void AjouterLigneListe(std::string& Liste, const char* Nature, const std::string& Code,
                       const std::string& Nom, const std::string& Type) {
  Liste += Nature;
  Liste += '\t' + EnUtf8(Code) + '\t' + EnUtf8(Nom);
  if (!Type.empty()) Liste += '\t' + EnUtf8(Type);
  Liste += '\n';
}

}  // namespace

TSourceDefinitions SourceExport() {
  TSourceDefinitions Source;
  for (const std::string& Ligne : DefinitionsExport())
    Source.Lignes.push_back({static_cast<int32_t>(Source.Lignes.size() + 1), true, Ligne});
  return Source;
}

void LireDefinitions(const std::string& NomFichier, TSourceDefinitions& Source) {
  Source.Nom = NomFichier;
  TFichierLecture Fichier(NomFichier);
  int32_t Numero = 0;
  std::string Ligne;
  while (Fichier.LireLigne(Ligne)) {
    ++Numero;
    if (Numero == 1) Ligne = SansMarqueOrdre(Ligne);
    if (LigneSansDefinition(Ligne)) continue;
    TLigneDefinition Lue{Numero, true, {}};
    Lue.Lisible = VersCp1252(Ligne, Lue.Definition);
    Source.Lignes.push_back(std::move(Lue));
  }
}

int RemplirRegistre(TDonnees& Registre, std::span<const TSourceDefinitions> Sources,
                    std::string* Erreurs) {
  int Refus = 0;
  for (const TSourceDefinitions& Source : Sources) {
    for (const TLigneDefinition& Ligne : Source.Lignes) {
      std::string Message;
      if (!Ligne.Lisible) {
        Message = kTexteIntraduisible;
      } else {
        const size_t Avant = NombreEntrees(Registre);
        Registre.AjouterDefinition(Ligne.Definition);
        if (NombreEntrees(Registre) == Avant) Message = MessageRefus(Registre);
      }
      if (Message.empty()) continue;
      ++Refus;
      if (Erreurs != nullptr && !Source.Nom.empty())
        *Erreurs += Source.Nom + ':' + std::to_string(Ligne.Numero) + ": " + Message + '\n';
    }
  }
  return Refus;
}

std::string ListerSystemes(const TDonnees& Registre) {
  std::string Liste;
  for (const auto& e : Registre.ListeEllipsoides) AjouterLigneListe(Liste, "Ellipsoide", e->Code, e->Nom, "");
  for (const auto& d : Registre.ListeDatums) AjouterLigneListe(Liste, "Datum", d->Code, d->Nom, "");
  for (const auto& p : Registre.ListeProjections)
    AjouterLigneListe(Liste, "Projection", p->Code, p->Nom, p->Nature());
  for (const auto& m : Registre.ListeMultiples)
    AjouterLigneListe(Liste, "Multiple", m->Code, m->Nom, m->Nature());
  return Liste;
}

bool SystemeConnu(const TDonnees& Registre, const std::string& Nom) {
  return Registre.IndiceDatum(Nom) != -1 || Registre.IndiceProjection(Nom) != -1 ||
         Registre.IndiceMultiple(Nom) != -1;
}
