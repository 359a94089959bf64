// The registry as geoconv fills and shows it: the definitions files given on
// the command line, and the list of every registered entry.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

class TCodesEpsg;
class TDonnees;
struct TGrilleNtf;

// One definition line of a source, as it will be registered.
struct TLigneDefinition {
  int32_t Numero = 0;      // in its file, from 1
  bool Lisible = true;     // false: the line could not cross to Windows-1252
  int32_t CodeEpsg = 0;    // announced by the comment line right above it; 0 when none
  std::string Definition;  // Windows-1252
};

// Definition lines registered in order: the export's systems, the
// catalogue, then each definitions file of the command line. Every registry
// of a run is filled from the same sources, read once, so that the threads
// convert with the same systems.
struct TSourceDefinitions {
  std::string Nom;   // the file's name as typed, for the messages; empty for the built-in lines
  std::vector<TLigneDefinition> Lignes;
};

// The export's systems; with Grille, the NTF datum takes that grid file
// (none when none was found) instead of looking for it in the working
// directory.
TSourceDefinitions SourceExport(const TGrilleNtf* Grille = nullptr);

// Reads a UTF-8 definitions file into Source.Lignes. Blank lines and lines
// whose first non-blank byte is "#" are skipped; a comment line that starts
// with "EPSG:NNNN" right above a definition gives it that code. Raises
// EInOutError when the file cannot be read, Source holding the lines read
// before.
void LireDefinitions(const std::string& NomFichier, TSourceDefinitions& Source);

// Registers the lines of every source, in order, each with its code in
// Codes when given. When Erreurs is given, each refused line of a file, and
// each code already given, appends "FICHIER:LIGNE: message\n" (UTF-8) to it
// (the built-in lines are not reported). Returns the number of refused lines.
int RemplirRegistre(TDonnees& Registre, std::span<const TSourceDefinitions> Sources,
                    TCodesEpsg* Codes, std::string* Erreurs);

// Reads a definitions file and registers its lines; Erreurs as above.
// Raises EInOutError when the file cannot be read, after registering the
// lines read before.
int ChargerDefinitions(TDonnees& Registre, const std::string& NomFichier, std::string& Erreurs,
                       TCodesEpsg* Codes = nullptr);

// One line per ellipsoid, datum, projection and multiple-zone projection, in
// registration order: kind, short name, long name, type name (projections
// only) and EPSG code ("EPSG:2154"), separated by tabs (UTF-8); a line ends
// after its last non-empty field.
std::string ListerSystemes(const TDonnees& Registre, const TCodesEpsg& Codes);

// Whether a short name (Windows-1252) names something Convertir can use.
bool SystemeConnu(const TDonnees& Registre, const std::string& Nom);
