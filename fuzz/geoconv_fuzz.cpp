// geoconv as its command line asks, after a fuzzed definitions file on top
// of the systems it starts from (the export's and its catalogue's): the
// conversion of a whole input stream, a drawing, or the list. Every input
// line gives one output line; a converted line starts with two numbers, a
// refused one with "* *" and a message on the error stream; a drawing holds
// only numbers.
//
// Input: the definitions file (UTF-8), a line "%%", the command line's
// arguments separated by tabs (system names as short names or "EPSG:NNNN",
// the options of geoconv, --format nombre, --decimales and --separateur
// among them; a -d names the fuzzed file, --grille is read and left aside,
// the files after the systems name the standard input), then the standard
// input.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "fuzz/commun.h"
#include "geodesie/catalogue.h"
#include "geoconv/conversion.h"
#include "geoconv/dessin.h"
#include "geoconv/flux.h"
#include "runtime/frontiere.h"
#include "geoconv/options.h"
#include "geoconv/systemes.h"
#include "geodesie/donnee.h"
#include "runtime/conversions.h"
#include "runtime/erreurs.h"
#include "runtime/fichiers.h"

namespace {

// A file in memory standing for one of the program's standard streams.
class TFluxMemoireFichier {
 public:
  explicit TFluxMemoireFichier(std::string_view Contenu = {})
      : FDescripteur(::memfd_create("flux", MFD_CLOEXEC)) {
    if (FDescripteur < 0) Echec("memfd_create failed");
    EcrireDescripteur(FDescripteur, Contenu);
    ::lseek(FDescripteur, 0, SEEK_SET);
  }
  ~TFluxMemoireFichier() { ::close(FDescripteur); }
  TFluxMemoireFichier(const TFluxMemoireFichier&) = delete;
  TFluxMemoireFichier& operator=(const TFluxMemoireFichier&) = delete;

  int Descripteur() const { return FDescripteur; }
  std::string Contenu() const {
    std::string Texte(static_cast<size_t>(::lseek(FDescripteur, 0, SEEK_END)), '\0');
    if (::pread(FDescripteur, Texte.data(), Texte.size(), 0) != static_cast<ssize_t>(Texte.size()))
      Echec("cannot read back a stream");
    return Texte;
  }

 private:
  int FDescripteur;
};

// The command line: its arguments separated by tabs, a carriage return at
// its end dropped. A -d option names the fuzzed file whatever it gives.
std::vector<std::string> Arguments(std::string_view Ligne) {
  if (Ligne.ends_with('\r')) Ligne.remove_suffix(1);
  std::vector<std::string> Champs;
  for (;;) {
    const size_t Tab = Ligne.find('\t');
    Champs.emplace_back(Ligne.substr(0, Tab));
    if (Tab == std::string_view::npos) return Champs;
    Ligne.remove_prefix(Tab + 1);
  }
}

// The definitions file's messages: one "FILE:LINE: message" per refused
// line, and one per code given twice.
void VerifierRefus(const std::string& Chemin, const std::string& Erreurs, int Refus) {
  const std::vector<std::string_view> Messages = Lignes(Erreurs);
  if (static_cast<int>(Messages.size()) < Refus || (!Erreurs.empty() && !Erreurs.ends_with('\n')))
    Echec(std::to_string(Refus) + " refused definitions, messages:\n" + Erreurs);
  for (std::string_view Message : Messages)
    if (!Message.starts_with(Chemin + ":"))
      Echec("a definition message without its file: " + std::string(Message));
}

// The first two fields of a converted line: cut by the separator the
// options give, by blanks otherwise.
std::vector<std::string> DeuxChamps(std::string_view Ligne, const TOptionsGeoconv& Options) {
  std::vector<std::string> Mots;
  if (!Options.Separateur) {
    DecouperChamps(std::string(Ligne), Mots);
    return Mots;
  }
  const std::string& Separateur = *Options.Separateur;
  for (int i = 0; i < 2 && !Ligne.empty(); ++i) {
    const size_t Fin = Ligne.find(Separateur);
    Mots.emplace_back(Ligne.substr(0, Fin));
    Ligne.remove_prefix(Fin == std::string_view::npos ? Ligne.size() : Fin + Separateur.size());
  }
  return Mots;
}

void VerifierSortie(std::string_view Entree, const std::string& Sortie, const std::string& Erreurs,
                    bool Succes, const TOptionsGeoconv& Options, const std::string& Prefixe) {
  const std::vector<std::string_view> Lues = Lignes(Entree);
  const std::vector<std::string_view> Ecrites = Lignes(Sortie);
  if (Lues.size() != Ecrites.size() || (!Sortie.empty() && !Sortie.ends_with('\n')))
    Echec(std::to_string(Lues.size()) + " input lines gave " + std::to_string(Ecrites.size()) +
          " output lines");
  const std::string Refus = "*" + Options.Separateur.value_or(" ") + "*";
  for (size_t i = 0; i < Ecrites.size(); ++i) {
    const std::string_view Ecrite = Ecrites[i];
    if (Ecrite == Lues[i] || Ecrite.starts_with(Refus) || (i == 0 && Lues[0].ends_with(Ecrite)))
      continue;
    // Two numbers and the copied columns.
    const std::vector<std::string> Mots = DeuxChamps(Ecrite, Options);
    if (Mots.size() < 2 || !TexteFini(Mots[0]) || !TexteFini(Mots[1]))
      Echec("line " + std::to_string(i + 1) + " converted as '" + std::string(Ecrite) + "'");
  }
  if (Succes != Erreurs.empty()) Echec("every line converted, yet messages:\n" + Erreurs);
  for (std::string_view Message : Lignes(Erreurs))
    if (!Message.starts_with(Prefixe))
      Echec("a line message without its line: " + std::string(Message));
}

// The sources every run's registries are filled from, as geoconv reads
// them: the export's systems, the catalogue geoconv installs, then the
// definitions file.
std::vector<TSourceDefinitions> Sources(std::string_view Definitions) {
  std::vector<TSourceDefinitions> Sources{SourceExport(), {}, {}};
  LireDefinitions(CATALOGUE, Sources[1]);
  const std::string Chemin = DossierTravail() + "definitions.txt";
  EcrireFichier(Chemin, Definitions);
  LireDefinitions(Chemin, Sources[2]);
  return Sources;
}

// The calling thread's registry, filled from the sources with their codes;
// the catalogue goes in whole, the definitions file's refused lines each
// have their message.
void Remplir(std::span<const TSourceDefinitions> Sources, TCodesEpsg& Codes) {
  Codes = CodesIntegres();
  std::string Erreurs;
  const int Refus = RemplirRegistre(*Donnees, Sources, &Codes, &Erreurs);
  if (Erreurs.starts_with(std::string(CATALOGUE) + ":"))
    Echec("the catalogue is refused:\n" + Erreurs);
  VerifierRefus(Sources.back().Nom, Erreurs, Refus);
}

// Below these spacings (grid lines, points along the limits) a drawing over
// a large area holds millions of points: right, but too slow for a fuzzer.
constexpr double kPasQuadrillageMin = 1e5;
constexpr double kPasLimitesMin = 1e4;

// A drawing is a GeoJSON text: no number in it may be "nan" or "inf".
void Dessin(const TOptionsGeoconv& Options, const TCodesEpsg& Codes) {
  double Espacement;
  const double Minimum =
      Options.Dessin == TDessin::Quadrillage ? kPasQuadrillageMin : kPasLimitesMin;
  if (EssayerTexteVersReel(Options.Espacement, Espacement) && Espacement < Minimum) return;
  TFluxMemoireFichier Sortie;
  try {
    Dessiner(*Donnees, Codes, Options, Sortie.Descripteur());
  } catch (const EErreurUsage&) {
    return;
  }
  const std::string Texte = Sortie.Contenu();
  if (!TexteFini(Texte)) Echec("a drawing that is not GeoJSON:\n" + Texte.substr(0, 2000));
}

// A worker's converter, with the registry it made on its thread.
class TConvertisseurOuvrier : public TConvertisseurLignes {
 public:
  TConvertisseurOuvrier(std::unique_ptr<TRegistreFrais> Registre, const std::string& Source,
                        const std::string& Destination, const TOptionsGeoconv& Options)
      : TConvertisseurLignes(*Donnees, Source, Destination, Options.ZoneSource,
                             NotationSortie(Options), Options.ZoneDestination),
        FRegistre(std::move(Registre)) {
    // Messages that name their file, as when files are given.
    if (!Options.Fichiers.empty()) NommerEntree(Options.Fichiers.front());
  }

 private:
  std::unique_ptr<TRegistreFrais> FRegistre;
};

// More workers than this only make the input slower to fuzz.
constexpr int32_t kFilsMax = 3;

// The lines of the standard input, between two systems named as short names
// or EPSG codes (a Paris-meridian system being its datum in zone 1), on one
// thread; with -j N (N > 1) on several too, which must give the same output
// and messages. When files are given, the standard input stands for the
// first, whose name the messages carry.
void Convertir(TOptionsGeoconv Options, std::span<const TSourceDefinitions> Sources,
               const TCodesEpsg& Codes, std::string_view Entree) {
  std::string Source, Destination, Cp1252;
  bool ParisSource = false, ParisDestination = false;
  if (!VersCp1252(Options.Source, Cp1252) ||
      !ResoudreSysteme(*Donnees, Codes, Cp1252, Source, &ParisSource) ||
      !VersCp1252(Options.Destination, Cp1252) ||
      !ResoudreSysteme(*Donnees, Codes, Cp1252, Destination, &ParisDestination))
    return;
  if (ParisSource) Options.ZoneSource = 1;
  if (ParisDestination) Options.ZoneDestination = 1;
  TConvertisseurLignes Convertisseur(*Donnees, Source, Destination, Options.ZoneSource,
                                     NotationSortie(Options), Options.ZoneDestination);
  const std::string Prefixe =
      Options.Fichiers.empty() ? std::string("ligne ") : Options.Fichiers.front() + ":";
  if (!Options.Fichiers.empty()) Convertisseur.NommerEntree(Options.Fichiers.front());
  TFluxMemoireFichier FluxEntree(Entree), FluxSortie, FluxErreurs;
  const bool Succes = ConvertirFlux(Convertisseur, FluxEntree.Descripteur(),
                                    FluxSortie.Descripteur(), FluxErreurs.Descripteur());
  const std::string Sortie = FluxSortie.Contenu(), Erreurs = FluxErreurs.Contenu();
  VerifierSortie(Entree, Sortie, Erreurs, Succes, Options, Prefixe);
  if (Options.Fils < 2) return;

  const TFabriqueConvertisseur Fabrique = [&]() -> std::unique_ptr<TConvertisseurLignes> {
    auto Registre = std::make_unique<TRegistreFrais>();
    TCodesEpsg CodesOuvrier;
    Remplir(Sources, CodesOuvrier);
    return std::make_unique<TConvertisseurOuvrier>(std::move(Registre), Source, Destination,
                                                   Options);
  };
  TFluxMemoireFichier EntreeFils(Entree), SortieFils, ErreursFils;
  const bool SuccesFils =
      ConvertirFluxEnParallele(Convertisseur, Fabrique, std::min(Options.Fils, kFilsMax),
                               EntreeFils.Descripteur(), SortieFils.Descripteur(),
                               ErreursFils.Descripteur());
  if (SuccesFils != Succes || SortieFils.Contenu() != Sortie || ErreursFils.Contenu() != Erreurs)
    Echec("on " + std::to_string(Options.Fils) + " threads the output or the messages differ:\n" +
          SortieFils.Contenu() + ErreursFils.Contenu() + "\non one thread:\n" + Sortie + Erreurs);
}

// The command line as geoconv reads it, then what it asks for.
void Executer(std::string_view Definitions, std::string_view Commande) {
  const size_t FinCommande = std::min(Commande.find('\n'), Commande.size());
  TOptionsGeoconv Options;
  try {
    Options = AnalyserArguments(Arguments(Commande.substr(0, FinCommande)));
  } catch (const EErreurUsage&) {
    return;
  }
  if (Options.Aide || Options.Version) return;
  std::vector<TSourceDefinitions> Lues;
  try {
    Lues = Sources(Definitions);
  } catch (const ELigneTropLongue&) {
    // geoconv stops there, the file being unreadable.
    return;
  }
  TCodesEpsg Codes;
  Remplir(Lues, Codes);
  if (Options.Lister) {
    ListerSystemes(*Donnees, Codes);
  } else if (Options.Dessin != TDessin::Aucun) {
    Dessin(Options, Codes);
  } else {
    Convertir(Options, Lues, Codes, Commande.substr(std::min(FinCommande + 1, Commande.size())));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Octets, size_t Taille) {
  // The NTF systems find the grid in the working folder, as geoconv does.
  TDansDossierTravail Dossier;
  const TRegistreFrais Registre;
  const std::vector<std::string_view> Parties = Sections(Texte(Octets, Taille), 2);
  Executer(Parties[0], Parties[1]);
  return 0;
}
