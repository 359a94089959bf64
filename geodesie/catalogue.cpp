#include "geodesie/catalogue.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <utility>

#include "geodesie/ancetre.h"
#include "geodesie/datum.h"
#include "geodesie/definitions.h"
#include "geodesie/donnee.h"
#include "geodesie/ellipsoide.h"
#include "geodesie/multiple.h"
#include "geodesie/outils.h"
#include "geodesie/projection.h"
#include "runtime/erreurs.h"
#include "runtime/fichiers.h"
#include "runtime/frontiere.h"
#include "runtime/texte.h"

const char* const kDatumNtf = "NTF";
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

constexpr TCodeIntegre kCodesIntegres[] = {
    {4326, "WGS84"},          {2154, "LT 93"},  {4275, "NTF"},      {27561, "LT 1"},
    {27562, "LT 2"},          {27563, "LT 3"},  {27564, "LT 4"},    {4622, "Ste-Anne"},
    {2970, "Guadeloupe SA"}, {32622, "UTM 22 N"},
};

bool PrefixeEpsg(std::string_view Texte) {
  if (Texte.size() < kPrefixeEpsg.size()) return false;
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
  if (Debut == Limite || !EstChiffre(*Debut)) return false;
  const auto [Suite, Erreur] = std::from_chars(Debut, Limite, Code);
  if (Erreur != std::errc() || Code <= 0) return false;
  Fin = static_cast<size_t>(Suite - Texte.data());
  return true;
}

}  // namespace

bool TCodesEpsg::Ajouter(int32_t Code, const std::string& Nom) {
  if (!FNoms.emplace(Code, Nom).second) return false;
  FCodes.emplace(Nom, Code);
  return true;
}

const std::string* TCodesEpsg::Systeme(int32_t Code) const {
  const auto Trouve = FNoms.find(Code);
  return Trouve == FNoms.end() ? nullptr : &Trouve->second;
}

int32_t TCodesEpsg::Code(const std::string& Nom) const {
  const auto Trouve = FCodes.find(Nom);
  return Trouve == FCodes.end() ? 0 : Trouve->second;
}

const TSystemeParis* TCodesEpsg::Paris(const std::string& Nom) const {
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
  return LireCode(Texte, Code, Fin) && Fin == Texte.size();
}

int32_t CodeAnnonce(std::string_view Ligne) {
  const size_t Diese = Ligne.find_first_not_of(" \t");
  if (Diese == std::string_view::npos || Ligne[Diese] != '#') return 0;
  Ligne.remove_prefix(Diese + 1);
  Ligne.remove_prefix(std::min(Ligne.size(), Ligne.find_first_not_of(" \t")));
  int32_t Code;
  size_t Fin;
  if (!LireCode(Ligne, Code, Fin)) return 0;
  // "EPSG:2154, Lambert-93" announces 2154; "EPSG:2154a" nothing.
  if (Fin < Ligne.size() && std::isalnum(static_cast<unsigned char>(Ligne[Fin]))) return 0;
  return Code;
}

bool LireSystemeParis(const TDonnees& Registre, const TCodesEpsg& Codes, const std::string& Ligne,
                      TSystemeParis& Systeme) {
  if (!Ligne.starts_with(kEnteteParis)) return false;
  std::vector<std::string> Champs;
  DecouperChamps(Ligne.substr(std::string_view(kEnteteParis).size()), Champs);
  if (Champs.size() != 3)
    throw EConvertError(EnCp1252("Datum Paris : trois champs sont attendus (nom court, nom, datum)"));
  if (Registre.IndiceDatum(Champs[2]) == -1)
    throw EConvertError(EnCp1252("Datum Paris : datum inconnu ") + Champs[2]);
  if (Registre.Systeme(Champs[0]).Connu() || Codes.Paris(Champs[0]) != nullptr)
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
  if (!Registre.Systeme(Nom).Connu() && Codes.Paris(Nom) == nullptr) {
    if (!LireNomEpsg(Nom, Code) || (Systeme = Codes.Systeme(Code)) == nullptr) return false;
  }
  if (const TSystemeParis* s = Codes.Paris(*Systeme)) {
    if (Paris == nullptr) return false;
    *Paris = true;
    NomCourt = s->Datum;
    return true;
  }
  if (!Registre.Systeme(*Systeme).Connu()) return false;
  if (Paris != nullptr) *Paris = false;
  NomCourt = *Systeme;
  return true;
}

namespace {

// The sizes of the four lists: the entry a definition adds is the last of
// the list that grew.
struct TTailles {
  size_t Ellipsoides, Datums, Projections, Multiples;

  explicit TTailles(const TDonnees& Registre)
      : Ellipsoides(Registre.ListeEllipsoides.size()),
        Datums(Registre.ListeDatums.size()),
        Projections(Registre.ListeProjections.size()),
        Multiples(Registre.ListeMultiples.size()) {}
};

// The short name of the entry registered since Avant; nullptr when none.
const std::string* NouvelleEntree(const TDonnees& Registre, const TTailles& Avant) {
  const TTailles Apres(Registre);
  if (Apres.Ellipsoides > Avant.Ellipsoides) return &Registre.ListeEllipsoides.back()->Code;
  if (Apres.Datums > Avant.Datums) return &Registre.ListeDatums.back()->Code;
  if (Apres.Projections > Avant.Projections) return &Registre.ListeProjections.back()->Code;
  if (Apres.Multiples > Avant.Multiples) return &Registre.ListeMultiples.back()->Code;
  return nullptr;
}

// The datum a projection, multiple-zone or Paris-meridian definition
// names: its third field after the "=" of its head; empty for any other
// line.
std::string DatumNomme(const std::string& Definition) {
  const size_t Egal = Definition.find('=');
  if (Egal == std::string::npos ||
      !(Definition.starts_with("Projection") || Definition.starts_with("Multiple") ||
        Definition.starts_with(kEnteteParis)))
    return "";
  std::vector<std::string> Champs;
  DecouperChamps(Definition.substr(Egal + 1), Champs);
  return Champs.size() > 2 ? Champs[2] : "";
}

bool LigneSansDefinition(std::string_view Ligne) {
  const size_t Premier = Ligne.find_first_not_of(" \t");
  return Premier == std::string::npos || Ligne[Premier] == '#';
}

std::string MessageRefus(const TDonnees& Registre) {
  const std::string& Message = Registre.DerniereErreur();
  return Message.empty() ? std::string("définition refusée") : EnUtf8(Message);
}

// One line of a definitions file, the Numero-th; CodeEnAttente carries the
// code a comment line announces to the line right below it.
void AjouterLigneLue(TSourceDefinitions& Source, int32_t Numero, std::string_view Ligne,
                     int32_t& CodeEnAttente) {
  if (Numero == 1) Ligne = SansMarqueOrdre(Ligne);
  const int32_t CodeAnnonceAuDessus = std::exchange(CodeEnAttente, CodeAnnonce(Ligne));
  if (LigneSansDefinition(Ligne)) return;
  TLigneDefinition Lue{Numero, true, CodeAnnonceAuDessus, {}};
  Lue.Lisible = VersCp1252(Ligne, Lue.Definition);
  Source.Lignes.push_back(std::move(Lue));
}

}  // namespace

ELigneTropLongue::ELigneTropLongue(int32_t Numero)
    : EInOutError(EFBIG, "ligne de plus de " + std::to_string(kLongueurDefinitionMax) + " octets"),
      FNumero(Numero) {}

void LireDefinitions(const std::string& NomFichier, TSourceDefinitions& Source) {
  Source.Nom = NomFichier;
  TFichierLecture Fichier(NomFichier);
  int32_t Numero = 0;
  std::string Ligne;
  int32_t CodeEnAttente = 0;
  for (;;) {
    try {
      if (!Fichier.LireLigne(Ligne, kLongueurDefinitionMax)) break;
    } catch (const ERangeError&) {
      throw ELigneTropLongue(Numero + 1);
    }
    AjouterLigneLue(Source, ++Numero, Ligne, CodeEnAttente);
  }
}

void LireTexteDefinitions(const std::string& Nom, std::string_view Texte,
                          TSourceDefinitions& Source) {
  Source.Nom = Nom;
  int32_t Numero = 0;
  int32_t CodeEnAttente = 0;
  // Lines end with LF, optionally preceded by CR, as in a file.
  while (!Texte.empty()) {
    const size_t Saut = std::min(Texte.find('\n'), Texte.size());
    std::string_view Ligne = Texte.substr(0, Saut);
    if (Ligne.ends_with('\r')) Ligne.remove_suffix(1);
    AjouterLigneLue(Source, ++Numero, Ligne, CodeEnAttente);
    Texte.remove_prefix(std::min(Saut + 1, Texte.size()));
  }
}

int RemplirRegistre(TDonnees& Registre, std::span<const TSourceDefinitions> Sources,
                    TCodesEpsg* Codes, std::string* Erreurs) {
  // A projection whose constants cannot be computed would convert every
  // point to nonsense: it is refused, with the parameters at fault.
  Registre.RefuserConstantesIncalculables = true;
  int Refus = 0;
  // Once the built-in lines are in: whether the NTF datum is missing.
  bool SansNtf = false;
  for (const TSourceDefinitions& Source : Sources) {
    for (const TLigneDefinition& Ligne : Source.Lignes) {
      const auto Signaler = [&](const std::string& Message) {
        // The systems on a missing NTF datum are said once, with its grid.
        if (Erreurs != nullptr && !Source.Nom.empty() &&
            !(SansNtf && DatumNomme(Ligne.Definition) == kDatumNtf))
          *Erreurs += Source.Nom + ':' + std::to_string(Ligne.Numero) + ": " + Message + '\n';
      };
      std::string Message;
      const std::string* Entree = nullptr;
      TSystemeParis Paris;
      if (!Ligne.Lisible) {
        Message = kTexteIntraduisible;
      } else if (Ligne.Definition.starts_with(kEnteteParis)) {
        // Only names: the registries of the threads need none of them.
        if (Codes == nullptr) continue;
        try {
          LireSystemeParis(Registre, *Codes, Ligne.Definition, Paris);
          Codes->AjouterParis(Paris);
          Entree = &Codes->SystemesParis().back().Nom;
        } catch (const Exception& e) {
          Message = EnUtf8(e.Message());
        }
      } else {
        const TTailles Avant(Registre);
        Registre.AjouterDefinition(Ligne.Definition);
        Entree = NouvelleEntree(Registre, Avant);
        if (Entree == nullptr) Message = MessageRefus(Registre);
      }
      if (!Message.empty()) {
        Signaler(Message);
        ++Refus;
      } else if (Codes && Ligne.CodeEpsg != 0 && !Codes->Ajouter(Ligne.CodeEpsg, *Entree)) {
        Signaler("EPSG:" + std::to_string(Ligne.CodeEpsg) + " est déjà utilisé");
      }
    }
    if (Source.Nom.empty()) SansNtf = Registre.IndiceDatum(kDatumNtf) < 0;
  }
  return Refus;
}

int ChargerDefinitions(TDonnees& Registre, const std::string& NomFichier, std::string& Erreurs,
                       TCodesEpsg* Codes) {
  TSourceDefinitions Source;
  try {
    LireDefinitions(NomFichier, Source);
  } catch (const EInOutError&) {
    RemplirRegistre(Registre, std::span(&Source, 1), Codes, &Erreurs);
    throw;
  }
  return RemplirRegistre(Registre, std::span(&Source, 1), Codes, &Erreurs);
}
