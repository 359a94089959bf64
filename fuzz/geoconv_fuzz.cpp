// geoconv's conversion of a whole input stream, after a fuzzed definitions
// file on top of the export's systems. Every input line gives one output
// line; a converted line starts with two numbers, a refused one with "* *"
// and a message on the error stream.
//
// Input: the definitions file (UTF-8), a line "%%", a line "SOURCE<tab>
// DESTINATION[<tab>ZONE[<tab>FORMAT]]" with the names as typed on the
// command line and the format one of deg, dms, grades, dm, then the
// standard input.
#include <sys/mman.h>
#include <unistd.h>

#include <charconv>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/commun.h"
#include "geoconv/conversion.h"
#include "geoconv/frontiere.h"
#include "geoconv/systemes.h"
#include "geodesie/definitions.h"
#include "geodesie/donnee.h"
#include "runtime/erreurs.h"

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

struct TCommande {
  std::string Source, Destination;
  int32_t Zone = 0;
  TFormatAngle Format = faDegres;
};

TCommande LireCommande(std::string_view Ligne) {
  std::vector<std::string> Champs;
  while (Champs.size() < 4) {
    const size_t Tab = Ligne.find('\t');
    Champs.emplace_back(Ligne.substr(0, Tab));
    if (Tab == std::string_view::npos) break;
    Ligne.remove_prefix(Tab + 1);
  }
  Champs.resize(4);
  TCommande Commande{Champs[0], Champs[1]};
  std::from_chars(Champs[2].data(), Champs[2].data() + Champs[2].size(), Commande.Zone);
  const char* const kFormats[] = {"deg", "dms", "grades", "dm"};
  for (uint8_t f = 0; f < 4; ++f)
    if (Champs[3] == kFormats[f]) Commande.Format = static_cast<TFormatAngle>(f);
  return Commande;
}

// The definitions file's messages: one "FILE:LINE: message" per refused line.
void VerifierRefus(const std::string& Chemin, const std::string& Erreurs, int Refus) {
  const std::vector<std::string_view> Messages = Lignes(Erreurs);
  if (static_cast<int>(Messages.size()) != Refus || (!Erreurs.empty() && !Erreurs.ends_with('\n')))
    Echec(std::to_string(Refus) + " refused definitions, messages:\n" + Erreurs);
  for (std::string_view Message : Messages)
    if (!Message.starts_with(Chemin + ":"))
      Echec("a definition message without its file: " + std::string(Message));
}

void VerifierSortie(std::string_view Entree, const std::string& Sortie, const std::string& Erreurs,
                    bool Succes) {
  const std::vector<std::string_view> Lues = Lignes(Entree);
  const std::vector<std::string_view> Ecrites = Lignes(Sortie);
  if (Lues.size() != Ecrites.size() || (!Sortie.empty() && !Sortie.ends_with('\n')))
    Echec(std::to_string(Lues.size()) + " input lines gave " + std::to_string(Ecrites.size()) +
          " output lines");
  for (size_t i = 0; i < Ecrites.size(); ++i) {
    const std::string_view Ecrite = Ecrites[i];
    if (Ecrite == Lues[i] || Ecrite.starts_with("* *") || (i == 0 && Lues[0].ends_with(Ecrite)))
      continue;
    // Two numbers and the copied columns.
    std::vector<std::string> Mots;
    DecouperChamps(std::string(Ecrite), Mots);
    if (Mots.size() < 2 || !TexteFini(Mots[0]) || !TexteFini(Mots[1]))
      Echec("line " + std::to_string(i + 1) + " converted as '" + std::string(Ecrite) + "'");
  }
  if (Succes != Erreurs.empty()) Echec("every line converted, yet messages:\n" + Erreurs);
  for (std::string_view Message : Lignes(Erreurs))
    if (!Message.starts_with("ligne "))
      Echec("a line message without its line: " + std::string(Message));
}

// The export's systems, then the definitions file.
void ChargerSystemes(std::string_view Definitions) {
  EnregistrerDefinitionsExport(*Donnees);
  const std::string Chemin = DossierTravail() + "definitions.txt";
  EcrireFichier(Chemin, Definitions);
  std::string Erreurs;
  VerifierRefus(Chemin, Erreurs, ChargerDefinitions(*Donnees, Chemin, Erreurs));
}

// The command line, then the standard input, when the command names two
// systems the registry knows.
void Convertir(std::string_view Conversion) {
  const size_t FinCommande = std::min(Conversion.find('\n'), Conversion.size());
  const TCommande Commande = LireCommande(Conversion.substr(0, FinCommande));
  const std::string_view Entree = Conversion.substr(std::min(FinCommande + 1, Conversion.size()));
  std::string Source, Destination;
  if (!VersCp1252(Commande.Source, Source) || !VersCp1252(Commande.Destination, Destination) ||
      !SystemeConnu(*Donnees, Source) || !SystemeConnu(*Donnees, Destination))
    return;
  TConvertisseurLignes Convertisseur(*Donnees, Source, Destination, Commande.Zone, Commande.Format);
  TFluxMemoireFichier FluxEntree(Entree), FluxSortie, FluxErreurs;
  const bool Succes = ConvertirFlux(Convertisseur, FluxEntree.Descripteur(),
                                    FluxSortie.Descripteur(), FluxErreurs.Descripteur());
  VerifierSortie(Entree, FluxSortie.Contenu(), FluxErreurs.Contenu(), Succes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Octets, size_t Taille) {
  // The NTF systems find the grid in the working folder, as geoconv does.
  TDansDossierTravail Dossier;
  const TRegistreFrais Registre;
  const std::vector<std::string_view> Parties = Sections(Texte(Octets, Taille), 2);
  ChargerSystemes(Parties[0]);
  Convertir(Parties[1]);
  return 0;
}
