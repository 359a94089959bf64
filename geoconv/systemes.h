// The registry as geoconv fills and shows it: the definitions files given on
// the command line, and the list of every registered entry.
#pragma once

#include <string>

class TCodesEpsg;
class TDonnees;

// Registers every definition line of a UTF-8 file, in order. Blank lines and
// lines whose first non-blank byte is "#" are skipped; a comment line that
// starts with "EPSG:NNNN" right above a definition gives it that code, in
// Codes when given. Each refused line, and each code already given,
// appends "FICHIER:LIGNE: message\n" (UTF-8) to Erreurs; returns the number
// of refused lines. Raises EInOutError when the file cannot be read.
int ChargerDefinitions(TDonnees& Registre, const std::string& NomFichier, std::string& Erreurs,
                       TCodesEpsg* Codes = nullptr);

// One line per ellipsoid, datum, projection and multiple-zone projection, in
// registration order: kind, short name, long name, type name (projections
// only) and EPSG code ("EPSG:2154"), separated by tabs (UTF-8); a line ends
// after its last non-empty field.
std::string ListerSystemes(const TDonnees& Registre, const TCodesEpsg& Codes);

// Whether a short name (Windows-1252) names something Convertir can use.
bool SystemeConnu(const TDonnees& Registre, const std::string& Nom);
