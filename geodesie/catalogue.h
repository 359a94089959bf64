// The EPSG codes by which users name systems ("EPSG:2154" for "LT 93"),
// and the definitions files that give them: UTF-8 lines in the registry's
// syntax, each definition under an optional comment that announces its
// code, as the catalogue of the systems in use in France is written.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/erreurs.h"

class TDonnees;

// The export's NTF datum.
extern const char* const kDatumNtf;

// A geographic system that geoconv adds over a registered datum: the same
// latitudes, the longitudes counted from the Paris meridian (NTF (Paris),
// whose maps and lists give them so). Declared by a line
// Datum Paris="SHORT NAME" "LONG NAME" "DATUM" of a definitions file.
struct TSystemeParis {
  std::string Nom, NomLong, Datum;   // Windows-1252
};

// The codes given to registered entries, each code to one entry, and the
// Paris-meridian systems, which are not entries of the registry.
class TCodesEpsg {
public:
  // Gives Code to the short name Nom (Windows-1252); false, and nothing
  // changes, when the code is already given.
  bool Ajouter(int32_t Code, const std::string& Nom);
  // The short name the code was given to; nullptr when none.
  const std::string* Systeme(int32_t Code) const;
  // The code of a short name; 0 when it has none.
  int32_t Code(const std::string& Nom) const;

  void AjouterParis(TSystemeParis Systeme) { FParis.push_back(std::move(Systeme)); }
  // The Paris-meridian system of that short name; nullptr when none.
  const TSystemeParis* Paris(const std::string& Nom) const;
  const std::vector<TSystemeParis>& SystemesParis() const { return FParis; }

private:
  std::map<int32_t, std::string> FNoms;
  std::map<std::string, int32_t> FCodes;
  std::vector<TSystemeParis> FParis;
};

// The head of the definition line of a Paris-meridian system.
extern const char* const kEnteteParis;

// Reads the line of a Paris-meridian system (Windows-1252) into Systeme:
// false when Ligne is not one; raises EConvertError, with its message, when
// it is one that cannot be used in Registre (a wrong field count, a datum
// that is not registered, a short name already in use).
bool LireSystemeParis(const TDonnees& Registre, const TCodesEpsg& Codes, const std::string& Ligne,
                      TSystemeParis& Systeme);

// The codes of the systems the export registers.
TCodesEpsg CodesIntegres();

// Whether Texte is "EPSG:" (in any case) followed by a code (decimal digits
// only), and which code.
bool LireNomEpsg(std::string_view Texte, int32_t& Code);

// The code announced by a comment line of a definitions file that starts
// with "EPSG:NNNN" (after the "#" and blanks); 0 for any other line.
int32_t CodeAnnonce(std::string_view Ligne);

// Nom (Windows-1252) as a registered system: a short name as it is, or
// "EPSG:NNNN" as the short name its code was given to; false when neither.
// A Paris-meridian system (by its name or its code) gives its datum, with
// *Paris set true, when Paris is given, and false otherwise.
bool ResoudreSysteme(const TDonnees& Registre, const TCodesEpsg& Codes, const std::string& Nom,
                     std::string& NomCourt, bool* Paris = nullptr);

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

// The same for the lines of a text held in memory; Nom stands for the
// file's name in the messages.
void LireTexteDefinitions(const std::string& Nom, std::string_view Texte,
                          TSourceDefinitions& Source);

// The text of the catalogue of the systems in use in France and its
// overseas territories (UTF-8, the file geoconv installs beside it), built
// into the library.
std::string_view TexteCatalogue();

// Registers the lines of every source, in order, each with its code in
// Codes when given; a projection whose constants cannot be computed is
// refused. When Erreurs is given, each refused line of a file, and
// each code already given, appends "FICHIER:LIGNE: message\n" (UTF-8) to it
// (the built-in lines are not reported, nor the systems of a file on the
// NTF datum when the built-in one is refused: geoconv says why, once).
// Returns the number of refused lines.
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
