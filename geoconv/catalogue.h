// The systems geoconv knows beyond the export's twelve: the catalogue of
// definitions installed with the program, and the EPSG codes by which users
// name systems ("EPSG:2154" for "LT 93").
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class TDonnees;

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
// same files once into sources, see systemes.h, and fills the registry of
// each of its threads from them.)
// Refused catalogue lines are reported in Erreurs as for a definitions file.
// Raises EInOutError when the catalogue cannot be read.
void EnregistrerSystemesGeoconv(TDonnees& Registre, const std::string& Chemin, TCodesEpsg* Codes,
                                std::string& Erreurs);
