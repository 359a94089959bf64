#include "geoconv/programme.h"

#include <unistd.h>

#include <memory>

#include "geoconv/conversion.h"
#include "geoconv/dessin.h"
#include "geoconv/frontiere.h"
#include "geoconv/options.h"
#include "geoconv/systemes.h"
#include "geodesie/definitions.h"
#include "geodesie/donnee.h"
#include "runtime/erreurs.h"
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
  TRegistreProgramme() {
    Donnees = std::make_unique<TDonnees>();
    EnregistrerDefinitionsExport(*Donnees);
  }
  ~TRegistreProgramme() { Donnees.reset(); }
  TDonnees& operator*() const { return *Donnees; }
};

// The Windows-1252 short name of a system typed in UTF-8; false, with the
// message given, when it cannot be used.
bool NomSysteme(const TDonnees& Registre, const char* Role, const std::string& Utf8,
                std::string& Cp1252) {
  if (!VersCp1252(Utf8, Cp1252)) {
    Signaler(std::string("nom du système ") + Role + " : " + kTexteIntraduisible);
    return false;
  }
  if (!SystemeConnu(Registre, Cp1252)) {
    Signaler(std::string("système ") + Role + " inconnu : " + Utf8 +
             " (geoconv --list donne les systèmes connus)");
    return false;
  }
  return true;
}

int Executer(const TOptionsGeoconv& Options) {
  TRegistreProgramme Registre;
  for (const std::string& Fichier : Options.FichiersDefinitions) {
    std::string Erreurs;
    try {
      ChargerDefinitions(*Registre, Fichier, Erreurs);
    } catch (const EInOutError& e) {
      EcrireErreurs(Erreurs);
      Signaler(Fichier + ": " + EnUtf8(e.Message()));
      return kCommandeIncorrecte;
    }
    EcrireErreurs(Erreurs);
  }
  if (Options.Lister) {
    EcrireDescripteur(STDOUT_FILENO, ListerSystemes(*Registre));
    return kSucces;
  }
  if (Options.Dessin != TDessin::Aucun) {
    try {
      Dessiner(*Registre, Options, STDOUT_FILENO);
    } catch (const EErreurUsage& e) {
      Signaler(e.what());
      return kCommandeIncorrecte;
    }
    return kSucces;
  }
  std::string Source, Destination;
  if (!NomSysteme(*Registre, "source", Options.Source, Source) ||
      !NomSysteme(*Registre, "destination", Options.Destination, Destination))
    return kCommandeIncorrecte;
  TConvertisseurLignes Convertisseur(*Registre, Source, Destination, Options.ZoneSource,
                                     Options.Format);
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
