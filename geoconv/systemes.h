// The registry as geoconv fills and shows it: the definitions files given on
// the command line, and the list of every registered entry.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "runtime/erreurs.h"

class TCodesEpsg;
class TDonnees;
struct TGrilleNtf;
struct TSysteme;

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

// The longest line of a definitions file, as of a correction grid: a
// definition is a few hundred bytes, and a file that is no text (a device
// that never ends a line) must not take all memory.
constexpr size_t kLongueurDefinitionMax = size_t{1} << 16;

// A definitions file's line longer than kLongueurDefinitionMax: its file
// cannot be read past it.
class ELigneTropLongue : public EInOutError {
public:
  explicit ELigneTropLongue(int32_t Numero);
  int32_t Numero() const noexcept { return FNumero; }

private:
  int32_t FNumero;
};

// Reads a UTF-8 definitions file into Source.Lignes. Blank lines and lines
// whose first non-blank byte is "#" are skipped; a comment line that starts
// with "EPSG:NNNN" right above a definition gives it that code. Raises
// EInOutError when the file cannot be read (ELigneTropLongue at a line too
// long), Source holding the lines read before.
void LireDefinitions(const std::string& NomFichier, TSourceDefinitions& Source);

// Why a definitions file cannot be read, for the user (UTF-8): what could
// not be done to it and why ("impossible d'ouvrir FICHIER : fichier
// introuvable (Erreur E/S 2)"), or "FICHIER:LIGNE: message" at a line too
// long.
std::string MessageLecture(const std::string& NomFichier, const EInOutError& Erreur);

// Registers the lines of every source, in order, each with its code in
// Codes when given; a projection whose constants cannot be computed is
// refused. When Erreurs is given, each refused line of a file, and
// each code already given, appends "FICHIER:LIGNE: message\n" (UTF-8) to it
// (the built-in lines are not reported, nor the systems of a file on the
// NTF datum when the built-in one is refused: GrilleNtfIllisible says why).
// Returns the number of refused lines.
int RemplirRegistre(TDonnees& Registre, std::span<const TSourceDefinitions> Sources,
                    TCodesEpsg* Codes, std::string* Erreurs);

// What geoconv says of the systems a conversion uses (UTF-8, a line each):
// a datum whose grid file was not found converts with its mean parameters,
// said once per datum.
std::string AvertissementsGrilles(std::span<const TSysteme> Systemes);

// When the grid file of the NTF datum (Chemin, the one found) exists but
// cannot be read, the datum and every system on it are refused: the
// message that names the grid and why; empty otherwise.
std::string GrilleNtfIllisible(const TDonnees& Registre, const std::string& Chemin);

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
