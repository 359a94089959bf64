// The systems geoconv knows beyond the export's twelve: the catalogue of
// definitions installed with the program, and the EPSG codes by which users
// name systems ("EPSG:2154" for "LT 93").
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

class TDonnees;

// The codes given to registered entries, each code to one entry.
class TCodesEpsg {
public:
  // Gives Code to the short name Nom (Windows-1252); false, and nothing
  // changes, when the code is already given.
  bool Ajouter(int32_t Code, const std::string& Nom);
  // The short name the code was given to; nullptr when none.
  const std::string* Systeme(int32_t Code) const;
  // The code of a short name; 0 when it has none.
  int32_t Code(const std::string& Nom) const;

private:
  std::map<int32_t, std::string> FNoms;
  std::map<std::string, int32_t> FCodes;
};

// The codes of the systems the export registers.
TCodesEpsg CodesIntegres();

// Whether Texte is "EPSG:" followed by a code (decimal digits only), and
// which code.
bool LireNomEpsg(std::string_view Texte, int32_t& Code);

// The code announced by a comment line of a definitions file that starts
// with "EPSG:NNNN" (after the "#" and blanks); 0 for any other line.
int32_t CodeAnnonce(std::string_view Ligne);

// Nom (Windows-1252) as a registered system: a short name as it is, or
// "EPSG:NNNN" as the short name its code was given to; false when neither.
bool ResoudreSysteme(const TDonnees& Registre, const TCodesEpsg& Codes, const std::string& Nom,
                     std::string& NomCourt);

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
