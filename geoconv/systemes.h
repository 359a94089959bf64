// The registry as geoconv fills and shows it: its built-in systems and
// where its catalogue lies, what it says of the grids, and the list of
// every registered entry.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "geodesie/catalogue.h"
#include "runtime/erreurs.h"

class TCodesEpsg;
class TDonnees;
struct TGrilleNtf;
struct TSysteme;

// The export's systems; with Grille, the NTF datum takes that grid file
// (none when none was found) instead of looking for it in the working
// directory.
TSourceDefinitions SourceExport(const TGrilleNtf* Grille = nullptr);

// Why a definitions file cannot be read, for the user (UTF-8): what could
// not be done to it and why ("impossible d'ouvrir FICHIER : fichier
// introuvable (Erreur E/S 2)"), or "FICHIER:LIGNE: message" at a line too
// long.
std::string MessageLecture(const std::string& NomFichier, const EInOutError& Erreur);

// What geoconv says of the systems a conversion uses (UTF-8, a line each):
// a datum whose grid file was not found converts with its mean parameters,
// said once per datum.
std::string AvertissementsGrilles(std::span<const TSysteme> Systemes);

// When the grid file of the NTF datum (Chemin, the one found) exists but
// cannot be read, the datum and every system on it are refused: the
// message that names the grid and why; empty otherwise.
std::string GrilleNtfIllisible(const TDonnees& Registre, const std::string& Chemin);

// One line per ellipsoid, datum, projection and multiple-zone projection, in
// registration order: kind, short name, long name, type name (projections
// only) and EPSG code ("EPSG:2154"), separated by tabs (UTF-8); a line ends
// after its last non-empty field.
std::string ListerSystemes(const TDonnees& Registre, const TCodesEpsg& Codes);

// Whether a short name (Windows-1252) names something Convertir can use.
bool SystemeConnu(const TDonnees& Registre, const std::string& Nom);

// The file name of the catalogue, and where it is looked for: beside the
// program, then in the data folder of an installed program.
extern const char* const kNomCatalogue;
extern const char* const kDossierDonnees;   // relative to the program's folder

// The catalogue's path for a program in Dossier (ending with "/"); empty
// when it is in neither place.
std::string CheminCatalogue(const std::string& Dossier);

// Fills a registry that holds only its two built-in entries with the
// systems every geoconv run starts from: the export's twelve definitions,
// then the catalogue at Chemin (nothing more when Chemin is empty), each
// definition with its code when Codes is given. (geoconv itself reads the
// same files once into sources, see geodesie/catalogue.h, and fills the registry of
// each of its threads from them.)
// Refused catalogue lines are reported in Erreurs as for a definitions file.
// Raises EInOutError when the catalogue cannot be read.
void EnregistrerSystemesGeoconv(TDonnees& Registre, const std::string& Chemin, TCodesEpsg* Codes,
                                std::string& Erreurs);
