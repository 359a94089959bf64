#include "geoconv/systemes.h"

#include <utility>

#include "geodesie/ancetre.h"
#include "geodesie/catalogue.h"
#include "geodesie/datum.h"
#include "geodesie/definitions.h"
#include "geodesie/donnee.h"
#include "geodesie/ellipsoide.h"
#include "geodesie/multiple.h"
#include "geodesie/projection.h"
#include "runtime/erreurs.h"
#include "runtime/fichiers.h"
#include "runtime/frontiere.h"
#include "runtime/texte.h"

namespace {

void AjouterLigneListe(std::string& Liste, const TCodesEpsg& Codes, const char* Nature,
                       const std::string& Code, const std::string& Nom, const std::string& Type) {
  Liste += Nature;
  Liste += '\t' + EnUtf8(Code) + '\t' + EnUtf8(Nom);
  const int32_t Epsg = Codes.Code(Code);
  if (!Type.empty() || Epsg != 0) Liste += '\t' + EnUtf8(Type);
  if (Epsg != 0) Liste += "\tEPSG:" + std::to_string(Epsg);
  Liste += '\n';
}

}  // namespace

std::string ListerSystemes(const TDonnees& Registre, const TCodesEpsg& Codes) {
  std::string Liste;
  for (const auto& e : Registre.ListeEllipsoides)
    AjouterLigneListe(Liste, Codes, "Ellipsoide", e->Code, e->Nom, "");
  for (const auto& d : Registre.ListeDatums)
    AjouterLigneListe(Liste, Codes, "Datum", d->Code, d->Nom, "");
  for (const auto& p : Registre.ListeProjections)
    AjouterLigneListe(Liste, Codes, "Projection", p->Code, p->Nom, p->Nature());
  for (const auto& m : Registre.ListeMultiples)
    AjouterLigneListe(Liste, Codes, "Multiple", m->Code, m->Nom, m->Nature());
  return Liste;
}

bool SystemeConnu(const TDonnees& Registre, const std::string& Nom) {
  return Registre.Systeme(Nom).Connu();
}

const char* const kNomCatalogue = "catalogue.txt";
const char* const kDossierDonnees = "../share/geoconv/";

std::string CheminCatalogue(const std::string& Dossier) {
  for (const std::string& Chemin :
       {Dossier + kNomCatalogue, Dossier + kDossierDonnees + kNomCatalogue})
    if (FichierExiste(Chemin)) return Chemin;
  return "";
}

void EnregistrerSystemesGeoconv(TDonnees& Registre, const std::string& Chemin, TCodesEpsg* Codes,
                                std::string& Erreurs) {
  EnregistrerDefinitionsExport(Registre);
  if (Codes) *Codes = CodesIntegres();
  if (!Chemin.empty()) ChargerDefinitions(Registre, Chemin, Erreurs, Codes);
}
