#include "geoconv/programme.h"

#include <unistd.h>

#include <array>
#include <exception>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <system_error>
#include <vector>

#include "geoconv/conversion.h"
#include "geoconv/dessin.h"
#include "geoconv/flux.h"
#include "geoconv/fuseau.h"
#include "geoconv/options.h"
#include "geoconv/systemes.h"
#include "geodesie/catalogue.h"
#include "geodesie/donnee.h"
#include "runtime/erreurs.h"
#include "runtime/fichiers.h"
#include "runtime/frontiere.h"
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
      : TConvertisseurLignes(**Registre, Source, Destination, Options.ZoneSource, Options.Format,
                             Options.ZoneDestination),
        FRegistre(std::move(Registre)) {}

private:
  std::unique_ptr<TRegistreProgramme> FRegistre;
};

// The Windows-1252 short name of a system typed in UTF-8, as a short name
// or an EPSG code; false, with the message given, when it cannot be used.
bool NomSysteme(const TDonnees& Registre, const TCodesEpsg& Codes, const char* Role,
                const std::string& Utf8, std::string& NomCourt) {
  std::string Cp1252;
  if (!VersCp1252(Utf8, Cp1252)) {
    Signaler(std::string("nom du système ") + Role + " : " + kTexteIntraduisible);
    return false;
  }
  if (!ResoudreSysteme(Registre, Codes, Cp1252, NomCourt)) {
    Signaler(std::string("système ") + Role + " inconnu : " + Utf8 +
             " (geoconv --list donne les systèmes connus)");
    return false;
  }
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
  const int32_t Nombre = NombreFuseaux(*Registre.ListeMultiples[static_cast<std::size_t>(i)]);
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
bool LireSources(const TOptionsGeoconv& Options, std::vector<TSourceDefinitions>& Sources,
                 std::string& Echec) {
  Sources.push_back(SourceExport());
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
  const bool Lues = LireSources(Options, Sources, Echec);
  TCodesEpsg Codes = CodesIntegres();
  TRegistreProgramme Registre(Sources, &Codes, &Erreurs);
  EcrireErreurs(GrilleNtfIllisible(*Registre) + Erreurs);
  if (!Lues) {
    Signaler(Echec);
    return kCommandeIncorrecte;
  }
  if (Options.Lister) {
    EcrireDescripteur(STDOUT_FILENO, ListerSystemes(*Registre, Codes));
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
  if (!NomSysteme(*Registre, Codes, "source", Options.Source, Source) ||
      !NomSysteme(*Registre, Codes, "destination", Options.Destination, Destination))
    return kCommandeIncorrecte;
  // A source zone of 0 is the default, none given.
  const std::optional<int32_t> ZoneSource =
      Options.ZoneSource != 0 ? std::optional<int32_t>(Options.ZoneSource) : std::nullopt;
  if (!ZoneValide(*Registre, Source, ZoneSource, true, "--zone-in") ||
      !ZoneValide(*Registre, Destination, Options.ZoneDestination, false, "--zone-out"))
    return kCommandeIncorrecte;
  const std::array<TSysteme, 2> Systemes{(*Registre).Systeme(Source), (*Registre).Systeme(Destination)};
  EcrireErreurs(AvertissementsGrilles(Systemes));
  const int32_t Fils = Options.Fils > 0 ? Options.Fils : NombreDeProcesseurs();
  TConvertisseurLignes Convertisseur(*Registre, Source, Destination, Options.ZoneSource,
                                     Options.Format, Options.ZoneDestination);
  Commencee = true;
  bool Succes;
  if (Fils == 1) {
    Succes = ConvertirFlux(Convertisseur, STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO);
  } else {
    const TFabriqueConvertisseur Fabrique = [&]() -> std::unique_ptr<TConvertisseurLignes> {
      return std::make_unique<TConvertisseurOuvrier>(std::make_unique<TRegistreProgramme>(Sources),
                                                     Source, Destination, Options);
    };
    Succes = ConvertirFluxEnParallele(Convertisseur, Fabrique, Fils, STDIN_FILENO, STDOUT_FILENO,
                                      STDERR_FILENO);
  }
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
    if (Options.Aide) {
      EcrireDescripteur(STDOUT_FILENO, TexteAide());
      return kSucces;
    }
    return Executer(Options, Commencee);
  } catch (const Exception& e) {
    // An input or output failure on the standard streams.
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
