#include "geoconv/systemes.h"

#include <algorithm>
#include <cerrno>
#include <utility>

#include "geoconv/catalogue.h"
#include "geoconv/frontiere.h"
#include "geoconv/grille.h"
#include "geoconv/raison.h"
#include "geodesie/ancetre.h"
#include "geodesie/conversion.h"
#include "geodesie/datum.h"
#include "geodesie/definitions.h"
#include "geodesie/donnee.h"
#include "geodesie/ellipsoide.h"
#include "geodesie/grille_ign.h"
#include "geodesie/multiple.h"
#include "geodesie/outils.h"
#include "geodesie/projection.h"
#include "runtime/erreurs.h"
#include "runtime/fichiers.h"
#include "runtime/texte.h"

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

// The export's NTF datum.
constexpr const char* kDatumNtf = "NTF";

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

bool LigneSansDefinition(const std::string& Ligne) {
  const size_t Premier = Ligne.find_first_not_of(" \t");
  return Premier == std::string::npos || Ligne[Premier] == '#';
}

std::string MessageRefus(const TDonnees& Registre) {
  const std::string& Message = Registre.DerniereErreur();
  return Message.empty() ? std::string("définition refusée") : EnUtf8(Message);
}

void AjouterLigneListe(std::string& Liste, const TCodesEpsg& Codes, const char* Nature,
                       const std::string& Code, const std::string& Nom, const std::string& Type) {
  Liste += Nature;
  Liste += '\t' + EnUtf8(Code) + '\t' + EnUtf8(Nom);
  const int32_t Epsg = Codes.Code(Code);
  if (!Type.empty() || Epsg != 0) Liste += '\t' + EnUtf8(Type);
  if (Epsg != 0) Liste += "\tEPSG:" + std::to_string(Epsg);
  Liste += '\n';
}

}  // namespace

ELigneTropLongue::ELigneTropLongue(int32_t Numero)
    : EInOutError(EFBIG, "ligne de plus de " + std::to_string(kLongueurDefinitionMax) + " octets"),
      FNumero(Numero) {}

TSourceDefinitions SourceExport(const TGrilleNtf* Grille) {
  TSourceDefinitions Source;
  for (const std::string& Ligne : DefinitionsExport())
    Source.Lignes.push_back({static_cast<int32_t>(Source.Lignes.size() + 1), true, 0,
                             Grille ? DefinitionNtf(Ligne, *Grille) : Ligne});
  return Source;
}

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
    ++Numero;
    if (Numero == 1) Ligne = SansMarqueOrdre(Ligne);
    // Only the line right above a definition gives it a code.
    const int32_t CodeAnnonceAuDessus = std::exchange(CodeEnAttente, CodeAnnonce(Ligne));
    if (LigneSansDefinition(Ligne)) continue;
    TLigneDefinition Lue{Numero, true, CodeAnnonceAuDessus, {}};
    Lue.Lisible = VersCp1252(Ligne, Lue.Definition);
    Source.Lignes.push_back(std::move(Lue));
  }
}

std::string MessageLecture(const std::string& NomFichier, const EInOutError& Erreur) {
  if (const auto* Longue = dynamic_cast<const ELigneTropLongue*>(&Erreur))
    return NomFichier + ':' + std::to_string(Longue->Numero()) + ": " + EnUtf8(Erreur.Message());
  return ExpliquerErreur(Erreur.Fichier().empty() ? EInOutError(Erreur).Sur(afLire, NomFichier)
                                                  : Erreur);
}

int RemplirRegistre(TDonnees& Registre, std::span<const TSourceDefinitions> Sources,
                    TCodesEpsg* Codes, std::string* Erreurs) {
  // A projection whose constants cannot be computed would convert every
  // point to nonsense: geoconv refuses it, and says which parameters.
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

std::string AvertissementsGrilles(std::span<const TSysteme> Systemes) {
  std::string Messages;
  std::vector<const TDatum*> Dits;
  for (const TSysteme& Systeme : Systemes) {
    const TDatum* Datum = DatumDe(Systeme);
    if (Datum == nullptr || Datum->NomGrille.empty() || Datum->Grille ||
        std::find(Dits.begin(), Dits.end(), Datum) != Dits.end())
      continue;
    Dits.push_back(Datum);
    Messages += "geoconv: grille " + EnUtf8(Datum->NomGrille) + " absente, les points " +
                EnUtf8(Datum->Code) + " sont convertis avec " +
                (Datum->TroisParametres ? "la translation moyenne" : "la similitude moyenne") +
                " (quelques mètres d'écart)\n";
  }
  return Messages;
}

std::string GrilleNtfIllisible(const TDonnees& Registre, const std::string& Chemin) {
  if (Registre.IndiceDatum(kDatumNtf) >= 0 || Chemin.empty() || !FichierExiste(Chemin)) return "";
  std::string Raison;
  try {
    TGrilleIgn Grille(Chemin);
  } catch (const Exception& e) {
    Raison = RaisonEnClair(e);
  }
  return "geoconv: grille " + Chemin + " illisible, les systèmes NTF ne sont pas connus : " +
         Raison + '\n';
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

std::string ListerSystemes(const TDonnees& Registre, const TCodesEpsg& Codes) {
  std::string Liste;
  for (const auto& e : Registre.ListeEllipsoides)
    AjouterLigneListe(Liste, Codes, "Ellipsoide", e->Code, e->Nom, "");
  for (const auto& d : Registre.ListeDatums)
    AjouterLigneListe(Liste, Codes, "Datum", d->Code, d->Nom, "");
  for (const TSystemeParis& s : Codes.SystemesParis())
    AjouterLigneListe(Liste, Codes, "Datum", s.Nom, s.NomLong, EnCp1252("méridien de Paris"));
  for (const auto& p : Registre.ListeProjections)
    AjouterLigneListe(Liste, Codes, "Projection", p->Code, p->Nom, p->Nature());
  for (const auto& m : Registre.ListeMultiples)
    AjouterLigneListe(Liste, Codes, "Multiple", m->Code, m->Nom, m->Nature());
  return Liste;
}

bool SystemeConnu(const TDonnees& Registre, const std::string& Nom) {
  return Registre.Systeme(Nom).Connu();
}
