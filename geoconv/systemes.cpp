/*
 * Prepares what a registry is filled from and puts into words what a filled one holds or lacks.
 * The sources and the catalogue path come first; the grid messages and the list then read the
 * registry without changing it. Names kept in Windows-1252 pass through EnUtf8 on their way into a
 * message, while file paths are joined as they came.
 */
#include "geoconv/systemes.h"

#include <algorithm>
#include <cerrno>
#include <utility>

#include "geoconv/grille.h"
#include "geoconv/raison.h"
#include "geodesie/ancetre.h"
#include "geodesie/catalogue.h"
#include "geodesie/conversion.h"
#include "geodesie/datum.h"
#include "geodesie/definitions.h"
#include "geodesie/donnee.h"
#include "geodesie/ellipsoide.h"
#include "geodesie/grille_ign.h"
#include "geodesie/multiple.h"
#include "geodesie/outils.h"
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
  // An empty type still gets its tab when a code follows, so the code stays in the fifth column:
  // "Datum", short name, long name, nothing, "EPSG:n".
  if (!Type.empty() || Epsg != 0) Liste += '\t' + EnUtf8(Type);
  if (Epsg != 0) Liste += "\tEPSG:" + std::to_string(Epsg);
  Liste += '\n';
}

}  // namespace

TSourceDefinitions SourceExport(const TGrilleNtf* Grille) {
  TSourceDefinitions Source;
  // Lines are numbered from 1, the size being read before the line is added. With a grid, every
  // line goes through DefinitionNtf, not only that of the datum.
  for (const std::string& Ligne : DefinitionsExport())
    Source.Lignes.push_back({static_cast<int32_t>(Source.Lignes.size() + 1), true, 0,
                             Grille ? DefinitionNtf(Ligne, *Grille) : Ligne});
  return Source;
}

std::string MessageLecture(const std::string& NomFichier, const EInOutError& Erreur) {
  // Tested first, since the general wording below would lose the line number.
  if (const auto* Longue = dynamic_cast<const ELigneTropLongue*>(&Erreur))
    return NomFichier + ':' + std::to_string(Longue->Numero()) + ": " + EnUtf8(Erreur.Message());
  return ExpliquerErreur(Erreur.Fichier().empty() ? EInOutError(Erreur).Sur(afLire, NomFichier)
                                                  : Erreur);
}

std::string AvertissementsGrilles(std::span<const TSysteme> Systemes) {
  std::string Messages;
  std::vector<const TDatum*> Dits;
  for (const TSysteme& Systeme : Systemes) {
    const TDatum* Datum = DatumDe(Systeme);
    // Repeats are told by the datum's address: a source and a destination on the same object give
    // one message.
    if (Datum == nullptr || Datum->NomGrille.empty() || Datum->Grille ||
        std::find(Dits.begin(), Dits.end(), Datum) != Dits.end())
      continue;
    Dits.push_back(Datum);
    Messages += "geoconv: grille " + EnUtf8(Datum->NomGrille) + " absente, les points " +
                EnUtf8(Datum->Code) + " sont convertis avec " +
                (Datum->TroisParametres ? "la translation moyenne" : "la similitude moyenne") +
                " (quelques mètres d'écart)\n";
  }
  return Messages;
}

std::string GrilleNtfIllisible(const TDonnees& Registre, const std::string& Chemin) {
  // A registered datum ends the matter before the file is opened.
  if (Registre.IndiceDatum(kDatumNtf) >= 0 || Chemin.empty() || !FichierExiste(Chemin)) return "";
  std::string Raison;
  try {
    // The grid is read again only for the error it raises; the object is dropped at once.
    TGrilleIgn Grille(Chemin);
  } catch (const Exception& e) {
    Raison = RaisonEnClair(e);
  }
  return "geoconv: grille " + Chemin + " illisible, les systèmes NTF ne sont pas connus : " +
         Raison + '\n';
}

std::string ListerSystemes(const TDonnees& Registre, const TCodesEpsg& Codes) {
  std::string Liste;
  for (const auto& e : Registre.ListeEllipsoides)
    AjouterLigneListe(Liste, Codes, "Ellipsoide", e->Code, e->Nom, "");
  for (const auto& d : Registre.ListeDatums)
    AjouterLigneListe(Liste, Codes, "Datum", d->Code, d->Nom, "");
  // These entries come from the code table, not from the registry. Their type is turned into
  // Windows-1252 because AjouterLigneListe converts each text field back to UTF-8.
  for (const TSystemeParis& s : Codes.SystemesParis())
    AjouterLigneListe(Liste, Codes, "Datum", s.Nom, s.NomLong, EnCp1252("méridien de Paris"));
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
  // The first file found wins. From "/opt/g/" the candidates are "/opt/g/catalogue.txt", then
  // "/opt/g/../share/geoconv/catalogue.txt".
  for (const std::string& Chemin :
       {Dossier + kNomCatalogue, Dossier + kDossierDonnees + kNomCatalogue})
    if (FichierExiste(Chemin)) return Chemin;
  return "";
}

void EnregistrerSystemesGeoconv(TDonnees& Registre, const std::string& Chemin, TCodesEpsg* Codes,
                                std::string& Erreurs) {
  EnregistrerDefinitionsExport(Registre);
  // The assignment replaces whatever the table held, so it must come before the catalogue is
  // loaded, or the codes read there would be lost.
  if (Codes) *Codes = CodesIntegres();
  if (!Chemin.empty()) ChargerDefinitions(Registre, Chemin, Erreurs, Codes);
}
