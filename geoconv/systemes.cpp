#include "geoconv/systemes.h"

#include "geoconv/frontiere.h"
#include "geodesie/ancetre.h"
#include "geodesie/datum.h"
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

int ChargerDefinitions(TDonnees& Registre, const std::string& NomFichier, std::string& Erreurs) {
  TFichierLecture Fichier(NomFichier);
  int Refus = 0;
  int Numero = 0;
  std::string Ligne;
  while (Fichier.LireLigne(Ligne)) {
    ++Numero;
    if (Numero == 1) Ligne = SansMarqueOrdre(Ligne);
    if (LigneSansDefinition(Ligne)) continue;
    std::string Definition;
    std::string Message;
    if (!VersCp1252(Ligne, Definition)) {
      Message = kTexteIntraduisible;
    } else {
      const size_t Avant = NombreEntrees(Registre);
      Registre.AjouterDefinition(Definition);
      if (NombreEntrees(Registre) == Avant) Message = MessageRefus(Registre);
    }
    if (!Message.empty()) {
      Erreurs += NomFichier + ':' + std::to_string(Numero) + ": " + Message + '\n';
      ++Refus;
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
