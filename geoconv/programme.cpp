#include "geoconv/programme.h"

#include <unistd.h>

#include <memory>

#include "geoconv/conversion.h"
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

void EcrireTout(int Descripteur, const std::string& Texte) {
  size_t Fait = 0;
  while (Fait < Texte.size()) {
    const ssize_t n = ::write(Descripteur, Texte.data() + Fait, Texte.size() - Fait);
    if (n <= 0) return;
    Fait += static_cast<size_t>(n);
  }
}

void Signaler(const std::string& Message) { EcrireTout(STDERR_FILENO, "geoconv: " + Message + '\n'); }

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

// The Windows-1252 short name of a system typed in UTF-8, or an empty text
// with the message already given.
bool NomSysteme(const TDonnees& Registre, const char* Role, const std::string& Utf8,
                std::string& Cp1252) {
  if (!Utf8VersCp1252(Utf8, Cp1252)) {
    Signaler(std::string("nom de système ") + Role +
             " qui n'est pas de l'UTF-8 valide ou contient un caractère absent de "
             "Windows-1252 : " + Utf8);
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
      EcrireTout(STDERR_FILENO, Erreurs);
      Signaler(Fichier + ": " + EnUtf8(e.Message()));
      return kCommandeIncorrecte;
    }
    EcrireTout(STDERR_FILENO, Erreurs);
  }
  if (Options.Lister) {
    EcrireTout(STDOUT_FILENO, ListerSystemes(*Registre));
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
  if (Options.Aide) {
    EcrireTout(STDOUT_FILENO, TexteAide());
    return kSucces;
  }
  try {
    return Executer(Options);
  } catch (const Exception& e) {
    // An input or output failure on the standard streams.
    Signaler(EnUtf8(e.Message()));
    return kLigneEnEchec;
  }
}
