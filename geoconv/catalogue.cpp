/*
 * Links the names users type to registered systems. TCodesEpsg holds the codes in two maps, one
 * for each direction, and a separate list of Paris-meridian systems; it starts from the built-in
 * table and is handed on to the loading of the catalogue. ResoudreSysteme brings both kinds of
 * name together, checking short names before codes and then the result against the registry.
 * LireCode is the one parser of "EPSG:" texts, shared by typed names, where nothing may follow the
 * code, and comment lines, where more text may.
 */
#include "geoconv/catalogue.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "geoconv/systemes.h"
#include "geodesie/definitions.h"
#include "geodesie/donnee.h"
#include "geodesie/outils.h"
#include "runtime/erreurs.h"
#include "runtime/texte.h"
#include "runtime/fichiers.h"

const char* const kNomCatalogue = "catalogue.txt";
const char* const kDossierDonnees = "../share/geoconv/";
const char* const kEnteteParis = "Datum Paris=";

namespace {

constexpr std::string_view kPrefixeEpsg = "EPSG:";

bool EstChiffre(char c) { return c >= '0' && c <= '9'; }

// The export's systems as the EPSG register knows them. Lambert-93 is
// registered on WGS84, which RGF93 matches within a metre; "UTM" chooses
// its zone and so has no single code.
struct TCodeIntegre {
  int32_t Code;
  const char* Nom;
};

// CodesIntegres does not look at the result of Ajouter: a code entered twice here would silently
// keep its first name.
constexpr TCodeIntegre kCodesIntegres[] = {
    {4326, "WGS84"},          {2154, "LT 93"},  {4275, "NTF"},      {27561, "LT 1"},
    {27562, "LT 2"},          {27563, "LT 3"},  {27564, "LT 4"},    {4622, "Ste-Anne"},
    {2970, "Guadeloupe SA"}, {32622, "UTM 22 N"},
};

bool PrefixeEpsg(std::string_view Texte) {
  if (Texte.size() < kPrefixeEpsg.size()) return false;
  // The text is put in capitals, not the prefix, so kPrefixeEpsg must itself stay in capitals. The
  // cast is needed because toupper is undefined for a negative char.
  for (size_t i = 0; i < kPrefixeEpsg.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(Texte[i])) != kPrefixeEpsg[i]) return false;
  return true;
}

// The code at the start of Texte ("EPSG:", in any case, and digits), and
// where it ends.
bool LireCode(std::string_view Texte, int32_t& Code, size_t& Fin) {
  if (!PrefixeEpsg(Texte)) return false;
  const char* const Debut = Texte.data() + kPrefixeEpsg.size();
  const char* const Limite = Texte.data() + Texte.size();
  // from_chars would accept a minus sign; asking for a digit first refuses "EPSG:-5".
  if (Debut == Limite || !EstChiffre(*Debut)) return false;
  const auto [Suite, Erreur] = std::from_chars(Debut, Limite, Code);
  // The error is tested before Code, which from_chars leaves unset when the number overflows. Zero
  // is refused because it means "no code" elsewhere.
  if (Erreur != std::errc() || Code <= 0) return false;
  // An offset from the start of Texte, prefix included: 9 for "EPSG:2154, Lambert-93".
  Fin = static_cast<size_t>(Suite - Texte.data());
  return true;
}

}  // namespace

bool TCodesEpsg::Ajouter(int32_t Code, const std::string& Nom) {
  if (!FNoms.emplace(Code, Nom).second) return false;
  // A name may have several codes, each leading to it, but emplace keeps the first as the one Code
  // gives back.
  FCodes.emplace(Nom, Code);
  return true;
}

const std::string* TCodesEpsg::Systeme(int32_t Code) const {
  const auto Trouve = FNoms.find(Code);
  // The pointer goes into the map: later additions leave it valid, assigning another TCodesEpsg to
  // this one does not.
  return Trouve == FNoms.end() ? nullptr : &Trouve->second;
}

int32_t TCodesEpsg::Code(const std::string& Nom) const {
  const auto Trouve = FCodes.find(Nom);
  return Trouve == FCodes.end() ? 0 : Trouve->second;
}

const TSystemeParis* TCodesEpsg::Paris(const std::string& Nom) const {
  // The pointer given back goes into a vector, so a later AjouterParis may invalidate it.
  for (const TSystemeParis& s : FParis)
    if (s.Nom == Nom) return &s;
  return nullptr;
}

TCodesEpsg CodesIntegres() {
  TCodesEpsg Codes;
  for (const TCodeIntegre& c : kCodesIntegres) Codes.Ajouter(c.Code, c.Nom);
  return Codes;
}

bool LireNomEpsg(std::string_view Texte, int32_t& Code) {
  size_t Fin;
  // Fin is set only when LireCode succeeds, so the order of the two tests matters.
  return LireCode(Texte, Code, Fin) && Fin == Texte.size();
}

int32_t CodeAnnonce(std::string_view Ligne) {
  const size_t Diese = Ligne.find_first_not_of(" \t");
  if (Diese == std::string_view::npos || Ligne[Diese] != '#') return 0;
  Ligne.remove_prefix(Diese + 1);
  // With nothing but blanks after the "#", the search gives npos; min turns that into the whole
  // length, as remove_prefix may not go beyond the view.
  Ligne.remove_prefix(std::min(Ligne.size(), Ligne.find_first_not_of(" \t")));
  int32_t Code;
  size_t Fin;
  if (!LireCode(Ligne, Code, Fin)) return 0;
  // "EPSG:2154, Lambert-93" announces 2154; "EPSG:2154a" nothing.
  if (Fin < Ligne.size() && std::isalnum(static_cast<unsigned char>(Ligne[Fin]))) return 0;
  return Code;
}

// Systeme is written after all the checks, so a refused line leaves it as it was. Codes is not
// changed: the caller adds the system with AjouterParis.
bool LireSystemeParis(const TDonnees& Registre, const TCodesEpsg& Codes, const std::string& Ligne,
                      TSystemeParis& Systeme) {
  if (!Ligne.starts_with(kEnteteParis)) return false;
  std::vector<std::string> Champs;
  DecouperChamps(Ligne.substr(std::string_view(kEnteteParis).size()), Champs);
  if (Champs.size() != 3)
    throw EConvertError(EnCp1252("Datum Paris : trois champs sont attendus (nom court, nom, datum)"));
  // The datum must be registered before this line is read.
  if (Registre.IndiceDatum(Champs[2]) == -1)
    throw EConvertError(EnCp1252("Datum Paris : datum inconnu ") + Champs[2]);
  // A name belongs either to the registry or to the Paris systems; ResoudreSysteme looks among the
  // latter first and would hide an entry of the same name.
  if (SystemeConnu(Registre, Champs[0]) || Codes.Paris(Champs[0]) != nullptr)
    throw EConvertError(Champs[0] + EnCp1252(" est déjà utilisé"));
  Systeme = {Champs[0], Champs[1], Champs[2]};
  return true;
}

bool ResoudreSysteme(const TDonnees& Registre, const TCodesEpsg& Codes, const std::string& Nom,
                     std::string& NomCourt, bool* Paris) {
  // A short name comes first: a system that a file names "EPSG:..." keeps
  // that name.
  const std::string* Systeme = &Nom;
  int32_t Code;
  if (!SystemeConnu(Registre, Nom) && Codes.Paris(Nom) == nullptr) {
    // Systeme now points to the name inside Codes, which may in turn be that of a Paris system,
    // hence the lookup that follows for both paths.
    if (!LireNomEpsg(Nom, Code) || (Systeme = Codes.Systeme(Code)) == nullptr) return false;
  }
  if (const TSystemeParis* s = Codes.Paris(*Systeme)) {
    if (Paris == nullptr) return false;
    *Paris = true;
    NomCourt = s->Datum;
    return true;
  }
  // A code may be known while its system is not registered: "EPSG:4275" gives "NTF", which is
  // refused if Registre lacks it.
  if (!SystemeConnu(Registre, *Systeme)) return false;
  if (Paris != nullptr) *Paris = false;
  NomCourt = *Systeme;
  return true;
}

std::string CheminCatalogue(const std::string& Dossier) {
  // The folder is joined as it is, so its final "/" matters: "/opt/bin/" gives
  // "/opt/bin/catalogue.txt", then "/opt/bin/../share/geoconv/catalogue.txt".
  for (const std::string& Chemin :
       {Dossier + kNomCatalogue, Dossier + kDossierDonnees + kNomCatalogue})
    if (FichierExiste(Chemin)) return Chemin;
  return "";
}

void EnregistrerSystemesGeoconv(TDonnees& Registre, const std::string& Chemin, TCodesEpsg* Codes,
                                std::string& Erreurs) {
  EnregistrerDefinitionsExport(Registre);
  // Replaces whatever Codes held, so it must come before the catalogue is loaded with the same
  // Codes.
  if (Codes) *Codes = CodesIntegres();
  if (!Chemin.empty()) ChargerDefinitions(Registre, Chemin, Erreurs, Codes);
}
