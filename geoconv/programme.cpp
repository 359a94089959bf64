#include "geoconv/programme.h"

#include <unistd.h>

#include <functional>
#include <memory>
#include <optional>

#include "geoconv/catalogue.h"
#include "geoconv/conversion.h"
#include "geoconv/dessin.h"
#include "geoconv/frontiere.h"
#include "geoconv/fuseau.h"
#include "geoconv/options.h"
#include "geoconv/systemes.h"
#include "geodesie/donnee.h"
#include "runtime/erreurs.h"
#include "runtime/fichiers.h"
#include "runtime/texte.h"

namespace {

constexpr int kSucces = 0;
constexpr int kLigneEnEchec = 1;
constexpr int kCommandeIncorrecte = 2;

// Messages: nothing more can be done when the error stream itself fails.
void EcrireErreurs(const std::string& Texte) {
  try {
    EcrireDescripteur(STDERR_FILENO, Texte);
  } catch (const EInOutError&) {
  }
}

void Signaler(const std::string& Message) { EcrireErreurs("geoconv: " + Message + '\n'); }

// Frees the registry on every way out, as the export does.
class TRegistreProgramme {
public:
  TRegistreProgramme() { Donnees = std::make_unique<TDonnees>(); }
  ~TRegistreProgramme() { Donnees.reset(); }
  TDonnees& operator*() const { return *Donnees; }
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

// Reads one definitions file (the catalogue or a -d file) and reports its
// refused lines; false, reported, when it cannot be read.
bool Charger(const std::string& Fichier, const std::function<void(std::string&)>& Lire) {
  std::string Erreurs;
  try {
    Lire(Erreurs);
  } catch (const EInOutError& e) {
    EcrireErreurs(Erreurs);
    Signaler(Fichier + ": " + EnUtf8(e.Message()));
    return false;
  }
  EcrireErreurs(Erreurs);
  return true;
}

int Executer(const TOptionsGeoconv& Options) {
  TRegistreProgramme Registre;
  TCodesEpsg Codes;
  const std::string Catalogue = CheminCatalogue(DossierProgramme());
  if (Catalogue.empty())
    Signaler(std::string("catalogue des systèmes introuvable (") + kNomCatalogue +
             " à côté du programme ou dans " + kDossierDonnees +
             ") : seuls les systèmes intégrés sont connus");
  if (!Charger(Catalogue, [&](std::string& Erreurs) {
        EnregistrerSystemesGeoconv(*Registre, Catalogue, &Codes, Erreurs);
      }))
    return kCommandeIncorrecte;
  for (const std::string& Fichier : Options.FichiersDefinitions)
    if (!Charger(Fichier, [&](std::string& Erreurs) {
          ChargerDefinitions(*Registre, Fichier, Erreurs, &Codes);
        }))
      return kCommandeIncorrecte;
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
  TConvertisseurLignes Convertisseur(*Registre, Source, Destination, Options.ZoneSource,
                                     Options.Format, Options.ZoneDestination);
  return ConvertirFlux(Convertisseur, STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO)
             ? kSucces
             : kLigneEnEchec;
}

}  // namespace

int ExecuterGeoconv(const std::vector<std::string>& Arguments) {
  TOptionsGeoconv Options;
  try {
    Options = AnalyserArguments(Arguments);
  } catch (const EErreurUsage& e) {
    Signaler(std::string(e.what()) + "\nEssayez « geoconv --help ».");
    return kCommandeIncorrecte;
  }
  try {
    if (Options.Aide) {
      EcrireDescripteur(STDOUT_FILENO, TexteAide());
      return kSucces;
    }
    return Executer(Options);
  } catch (const Exception& e) {
    // An input or output failure on the standard streams.
    Signaler(EnUtf8(e.Message()));
    return kLigneEnEchec;
  }
}
