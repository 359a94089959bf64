#include "geoconv/programme.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <exception>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <system_error>
#include <vector>

#include "geodesie/catalogue.h"
#include "geoconv/conversion.h"
#include "geoconv/dessin.h"
#include "geoconv/flux.h"
#include "runtime/frontiere.h"
#include "geoconv/grille.h"
#include "geoconv/options.h"
#include "geoconv/raison.h"
#include "geoconv/systemes.h"
#include "geodesie/donnee.h"
#include "geodesie/multiple.h"
#include "runtime/erreurs.h"
#include "runtime/fichiers.h"
#include "runtime/texte.h"

namespace {

constexpr int kSucces = 0;
constexpr int kLigneEnEchec = 1;
constexpr int kCommandeIncorrecte = 2;

void EcrireErreurs(const std::string& Texte) { EcrireMessages(STDERR_FILENO, Texte); }

void Signaler(const std::string& Message) { EcrireErreurs("geoconv: " + Message + '\n'); }

// The registry of the thread that makes it, filled from the sources; freed
// on every way out, as the export does. Projections find their datum in the
// thread's registry.
class TRegistreProgramme {
public:
  explicit TRegistreProgramme(std::span<const TSourceDefinitions> Sources,
                              TCodesEpsg* Codes = nullptr, std::string* Erreurs = nullptr) {
    Donnees = std::make_unique<TDonnees>();
    RemplirRegistre(*Donnees, Sources, Codes, Erreurs);
  }
  ~TRegistreProgramme() { Donnees.reset(); }
  TRegistreProgramme(const TRegistreProgramme&) = delete;
  TRegistreProgramme& operator=(const TRegistreProgramme&) = delete;
  TDonnees& operator*() const { return *Donnees; }
};

// A worker's converter, with the registry it owns.
class TConvertisseurOuvrier : public TConvertisseurLignes {
public:
  TConvertisseurOuvrier(std::unique_ptr<TRegistreProgramme> Registre, const std::string& Source,
                        const std::string& Destination, const TOptionsGeoconv& Options)
      : TConvertisseurLignes(**Registre, Source, Destination, Options.ZoneSource,
                             NotationSortie(Options), Options.ZoneDestination),
        FRegistre(std::move(Registre)) {}

private:
  std::unique_ptr<TRegistreProgramme> FRegistre;
};

// An input of the conversion: a file opened for reading, or the standard
// input for "-"; closed with the object. A descriptor below 0 when the
// file cannot be opened, with the system's error number.
class TEntree {
public:
  explicit TEntree(const std::string& Nom)
      : FDescripteur(Nom == "-" ? STDIN_FILENO : ::open(Nom.c_str(), O_RDONLY | O_CLOEXEC)),
        FErreur(FDescripteur < 0 ? errno : 0),
        FPropre(Nom != "-") {}
  ~TEntree() {
    if (FPropre && FDescripteur >= 0) ::close(FDescripteur);
  }
  TEntree(const TEntree&) = delete;
  TEntree& operator=(const TEntree&) = delete;

  int Descripteur() const { return FDescripteur; }
  int Erreur() const { return FErreur; }

private:
  const int FDescripteur;
  const int FErreur;
  const bool FPropre;
};

// The Windows-1252 short name of a system typed in UTF-8, as a short name
// or an EPSG code; false, with the message given, when it cannot be used.
// A Paris-meridian system is its datum in zone 1, which a zone given by
// Option cannot contradict.
bool NomSysteme(const TDonnees& Registre, const TCodesEpsg& Codes, const char* Role,
                const std::string& Utf8, std::string& NomCourt, const std::string& Option,
                std::optional<int32_t>& Zone) {
  std::string Cp1252;
  if (!VersCp1252(Utf8, Cp1252)) {
    Signaler(std::string("nom du système ") + Role + " : " + kTexteIntraduisible);
    return false;
  }
  bool Paris = false;
  if (!ResoudreSysteme(Registre, Codes, Cp1252, NomCourt, &Paris)) {
    Signaler(std::string("système ") + Role + " inconnu : " + Utf8 +
             " (geoconv --list donne les systèmes connus)");
    return false;
  }
  if (!Paris) return true;
  if (Zone && *Zone != 1) {
    Signaler(Option + " " + std::to_string(*Zone) + " : " + Utf8 +
             " compte les longitudes depuis le méridien de Paris");
    return false;
  }
  Zone = 1;
  return true;
}

// The zone of a multiple-zone system given by Option (Systeme a registered
// short name) is one of its zones: 1 to their number, negative in the south;
// a source needs one, since a plane point does not tell its zone. False,
// with the message given, when it is not so.
bool ZoneValide(const TDonnees& Registre, const std::string& Systeme,
                const std::optional<int32_t>& Zone, bool Exigee, const std::string& Option) {
  const int32_t i = Registre.IndiceMultiple(Systeme);
  if (i == -1 || (!Zone && !Exigee)) return true;
  const int32_t Nombre = Registre.ListeMultiples[static_cast<std::size_t>(i)]->NombreFuseaux();
  if (Zone && *Zone != 0 && *Zone >= -Nombre && *Zone <= Nombre) return true;
  const std::string Zones = " (de 1 à " + std::to_string(Nombre) + ", négatif au sud)";
  const std::string Nom = EnUtf8(Systeme);
  Signaler(Zone ? Option + " " + std::to_string(*Zone) + " : fuseau inconnu de " + Nom + Zones
                : Option + " est attendu pour " + Nom + Zones);
  return false;
}

// Reads one definitions file (the catalogue or a -d file) into a source of
// its own; on a file that cannot be read, its message, the lines before it
// being kept in the source.
bool LireSource(const std::string& Fichier, std::vector<TSourceDefinitions>& Sources,
                std::string& Echec) {
  Sources.emplace_back();
  try {
    LireDefinitions(Fichier, Sources.back());
  } catch (const EInOutError& e) {
    Echec = MessageLecture(Fichier, e);
    return false;
  }
  return true;
}

// The export's systems, the catalogue, then the definitions files in order;
// false, with Echec, at the first file that cannot be read.
bool LireSources(const TOptionsGeoconv& Options, const TGrilleNtf& Grille,
                 std::vector<TSourceDefinitions>& Sources, std::string& Echec) {
  Sources.push_back(SourceExport(&Grille));
  const std::string Catalogue = CheminCatalogue(DossierProgramme());
  if (Catalogue.empty())
    Signaler(std::string("catalogue des systèmes introuvable (") + kNomCatalogue +
             " à côté du programme ou dans " + kDossierDonnees +
             ") : seuls les systèmes intégrés sont connus");
  else if (!LireSource(Catalogue, Sources, Echec))
    return false;
  for (const std::string& Fichier : Options.FichiersDefinitions)
    if (!LireSource(Fichier, Sources, Echec)) return false;
  return true;
}

// Commencee turns true when the first input line may have been converted.
int Executer(const TOptionsGeoconv& Options, bool& Commencee) {
  std::vector<TSourceDefinitions> Sources;
  std::string Echec, Erreurs;
  const TGrilleNtf Grille = ChercherGrilleNtf(Options.Grille, DossierProgramme());
  const bool Lues = LireSources(Options, Grille, Sources, Echec);
  TCodesEpsg Codes = CodesIntegres();
  TRegistreProgramme Registre(Sources, &Codes, &Erreurs);
  // A grid the user names must be the one in use; without it, the lines
  // that need NTF are refused, which says nothing more.
  if (const std::string Raison = EchecGrille(*Registre, Grille); !Raison.empty()) {
    Signaler(Raison);
    return kCommandeIncorrecte;
  }
  EcrireErreurs(GrilleNtfIllisible(*Registre, Grille.Chemin) + Erreurs);
  if (!Lues) {
    Signaler(Echec);
    return kCommandeIncorrecte;
  }
  if (Options.Lister) {
    EcrireDescripteur(STDOUT_FILENO,
                      ListerSystemes(*Registre, Codes) + LigneListeGrille(*Registre, Grille));
    return kSucces;
  }
  if (Options.Dessin != TDessin::Aucun) {
    try {
      Dessiner(*Registre, Codes, Options, STDOUT_FILENO);
    } catch (const EErreurUsage& e) {
      Signaler(e.what());
      return kCommandeIncorrecte;
    }
    return kSucces;
  }
  std::string Source, Destination;
  TOptionsGeoconv Reglees = Options;
  // A source zone of 0 is the default, none given.
  std::optional<int32_t> ZoneSource =
      Options.ZoneSource != 0 ? std::optional<int32_t>(Options.ZoneSource) : std::nullopt;
  if (!NomSysteme(*Registre, Codes, "source", Options.Source, Source, "--zone-in", ZoneSource) ||
      !NomSysteme(*Registre, Codes, "destination", Options.Destination, Destination, "--zone-out",
                  Reglees.ZoneDestination))
    return kCommandeIncorrecte;
  Reglees.ZoneSource = ZoneSource.value_or(0);
  if (!ZoneValide(*Registre, Source, ZoneSource, true, "--zone-in") ||
      !ZoneValide(*Registre, Destination, Reglees.ZoneDestination, false, "--zone-out"))
    return kCommandeIncorrecte;
  const std::array<TSysteme, 2> Systemes{(*Registre).Systeme(Source), (*Registre).Systeme(Destination)};
  EcrireErreurs(AvertissementsGrilles(Systemes));
  const int32_t Fils = Options.Fils > 0 ? Options.Fils : NombreDeProcesseurs();
  TConvertisseurLignes Convertisseur(*Registre, Source, Destination, Reglees.ZoneSource,
                                     NotationSortie(Reglees), Reglees.ZoneDestination);
  Commencee = true;
  // Each input in turn onto the standard output; one that cannot be read
  // is said, and the others are still converted.
  bool Succes = true, Illisible = false;
  const bool Nommees = !Options.Fichiers.empty();
  for (const std::string& Nom : Nommees ? Options.Fichiers : std::vector<std::string>{"-"}) {
    const TEntree Entree(Nom);
    if (Entree.Descripteur() < 0) {
      Signaler(ExpliquerErreur(EInOutError(Entree.Erreur()).Sur(afOuvrir, Nom)));
      Illisible = true;
      continue;
    }
    if (Nommees) Convertisseur.NommerEntree(Nom);
    try {
      if (Fils == 1) {
        Succes &= ConvertirFlux(Convertisseur, Entree.Descripteur(), STDOUT_FILENO, STDERR_FILENO);
      } else {
        const TFabriqueConvertisseur Fabrique = [&]() -> std::unique_ptr<TConvertisseurLignes> {
          auto Ouvrier = std::make_unique<TConvertisseurOuvrier>(
              std::make_unique<TRegistreProgramme>(Sources), Source, Destination, Reglees);
          if (Nommees) Ouvrier->NommerEntree(Nom);
          return Ouvrier;
        };
        Succes &= ConvertirFluxEnParallele(Convertisseur, Fabrique, Fils, Entree.Descripteur(),
                                           STDOUT_FILENO, STDERR_FILENO);
      }
    } catch (const EErreurEntree& e) {
      Signaler(ExpliquerErreur(
          EInOutError(e).Sur(afLire, Nom == "-" ? std::string("l'entrée standard") : Nom)));
      Illisible = true;
    }
  }
  if (Illisible) return kCommandeIncorrecte;
  return Succes ? kSucces : kLigneEnEchec;
}

}  // namespace

int ExecuterGeoconv(const std::vector<std::string>& Arguments) {
  bool Commencee = false;
  try {
    TOptionsGeoconv Options;
    try {
      Options = AnalyserArguments(Arguments);
    } catch (const EErreurUsage& e) {
      Signaler(std::string(e.what()) + "\nEssayez « geoconv --help ».");
      return kCommandeIncorrecte;
    }
    if (Options.Aide || Options.Version) {
      EcrireDescripteur(STDOUT_FILENO, Options.Aide ? TexteAide() : TexteVersionGeoconv());
      return kSucces;
    }
    return Executer(Options, Commencee);
  } catch (const EInOutError& e) {
    // Writing the standard output failed: the inputs are read and said
    // where they fail.
    Signaler(ExpliquerErreur(e.Fichier().empty()
                                 ? EInOutError(e).Sur(afEcrire, "sur la sortie standard")
                                 : e));
    return kLigneEnEchec;
  } catch (const Exception& e) {
    Signaler(EnUtf8(e.Message()));
    return kLigneEnEchec;
  } catch (const std::bad_alloc&) {
    // Said without taking memory.
    EcrireMessages(STDERR_FILENO, "geoconv: mémoire insuffisante\n");
  } catch (const std::system_error& e) {
    Signaler(std::string("erreur du système : ") + e.what());
  } catch (const std::exception& e) {
    Signaler(std::string("erreur interne : ") + e.what());
  }
  // Lines may have been converted before: the run failed on its way.
  return Commencee ? kLigneEnEchec : kCommandeIncorrecte;
}
