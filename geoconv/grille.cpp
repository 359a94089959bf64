#include "geoconv/grille.h"

#include <cstdlib>
#include <filesystem>

#include "geoconv/raison.h"
#include "geoconv/systemes.h"
#include "geodesie/datum.h"
#include "geodesie/donnee.h"
#include "geodesie/grille_ign.h"
#include "runtime/erreurs.h"
#include "runtime/fichiers.h"
#include "runtime/texte.h"

const char* const kNomGrilleNtf = "gr3df97a.txt";
const char* const kVariableGrille = "GEOCONV_GRILLE";

TGrilleNtf ChercherGrilleNtf(const std::string& Option, const std::string& DossierProgramme) {
  if (!Option.empty()) return {TGrilleNtf::Option, Option};
  const char* Variable = std::getenv(kVariableGrille);
  if (Variable != nullptr && *Variable != '\0') return {TGrilleNtf::Environnement, Variable};
  if (FichierExiste(kNomGrilleNtf)) return {TGrilleNtf::DossierCourant, kNomGrilleNtf};
  const std::string Donnees =
      std::filesystem::path(DossierProgramme + kDossierDonnees + kNomGrilleNtf)
          .lexically_normal()
          .string();
  if (FichierExiste(Donnees)) return {TGrilleNtf::DossierDonnees, Donnees};
  return {};
}

namespace {

// Whether a file name can be a field of a definition line: quoted, it
// keeps its blanks, but a quote would end it and a line break the line.
// The name comes from the user or the environment: what it holds must not
// change the definition.
bool ChampEcrivable(const std::string& Chemin) {
  return Chemin.find_first_of("\"\r\n") == std::string::npos;
}

}  // namespace

std::string DefinitionNtf(const std::string& Ligne, const TGrilleNtf& Grille) {
  const std::string Champ = std::string(" ") + kNomGrilleNtf;
  if (!Ligne.ends_with(Champ)) return Ligne;
  // None found: the line as it is, whose grid is then missing and said so.
  if (Grille.Chemin.empty()) return Ligne;
  std::string Definition = Ligne.substr(0, Ligne.size() - Champ.size()) + ' ';
  // A name that cannot be a field gives no grid, and EchecGrille says why.
  if (!ChampEcrivable(Grille.Chemin)) return Definition + '*';
  return Definition + '"' + Grille.Chemin + '"';
}

std::string EchecGrille(const TDonnees& Registre, const TGrilleNtf& Grille) {
  if (!Grille.Imposee()) return "";
  const TDatum* Ntf = Registre.PremierDatum("NTF");
  if (Ntf != nullptr && Ntf->Grille) return "";
  std::string Raison;
  if (!ChampEcrivable(Grille.Chemin)) {
    Raison = "nom de fichier contenant un guillemet ou un saut de ligne";
  } else {
    // The registry keeps no message of the built-in lines: the grid is read
    // once more for it.
    try {
      TGrilleIgn Lue(Grille.Chemin);
      Raison = "grille refusée";
    } catch (const Exception& e) {
      Raison = RaisonEnClair(e);
    }
  }
  const char* Origine = Grille.Origine == TGrilleNtf::Option ? "--grille" : kVariableGrille;
  return "grille " + Grille.Chemin + " (" + Origine + ") : " + Raison;
}

std::string LigneListeGrille(const TDonnees& Registre, const TGrilleNtf& Grille) {
  const TDatum* Ntf = Registre.PremierDatum("NTF");
  std::string Ligne = "Grille\tNTF\t";
  if (Grille.Chemin.empty())
    Ligne += "aucune : translation moyenne (-168, -60, 320)";
  else if (Ntf == nullptr || !Ntf->Grille)
    Ligne += Grille.Chemin + " illisible : pas de système NTF";
  else
    Ligne += Grille.Chemin;
  return Ligne + '\n';
}
