// The update against what is mapped, on a fuzzed extract: the example
// publication (the four lists of examples/ and the NTF grid) in a folder of
// its own, and the input as carte.osm, run as "balisor --existant carte.osm".
// Outputs of an earlier update are in the folder at every run.
//
// A run that succeeds must leave a complete, well-formed osmChange that
// libosmium reads back, whose new objects (negative ids, no version) come
// before the modified ones (positive ids and versions), each object once and
// every negative member one of the new nodes; a report whose lines all have
// the header's fields; counts that agree with both; no provisional or
// scratch file. A run that fails must say why on one line naming the
// extract, leave the earlier outputs as they were and begin no output: with
// the example publication, only the extract can be wrong.
//
// Input: the extract, OpenStreetMap XML.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <osmium/io/any_input.hpp>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "balisor/programme.h"
#include "fuzz/commun.h"
#include "fuzz/verification_xml.h"

namespace {

constexpr const char* kListes[] = {"corrections.txt", "fiche.csv", "repere.csv", "fiche-repere.csv"};
const std::string kChange = "reperes_ign.osc";
const std::string kRapport = "reperes_ign-rapport.tsv";
const std::string kAncien = "ancien\r\n";
constexpr std::string_view kFin = "</osmChange>\r\n";
constexpr std::string_view kEnteteRapport = "genre\tref\tid\taction\tchangements\r\n";

// The example publication, once in the working folder.
const bool kPublication = [] {
  for (const char* Nom : kListes)
    std::filesystem::copy_file(std::string(EXEMPLES) + "/" + Nom, DossierTravail() + Nom,
                               std::filesystem::copy_options::overwrite_existing);
  return std::freopen("/dev/null", "r", stdin) != nullptr;
}();

// What the program writes on a standard stream during the run, kept in
// memory: the stream is swapped for the run only, the sanitizers' reports
// (on the descriptor) still get through.
class TCapture {
 public:
  explicit TCapture(std::FILE*& Flux) : FFlux(Flux), FPrecedent(Flux) {
    FFlux = ::open_memstream(&FTexte, &FTaille);
    if (FFlux == nullptr) Echec("no memory stream");
  }
  ~TCapture() {
    Rendre();
    std::free(FTexte);
  }
  TCapture(const TCapture&) = delete;
  TCapture& operator=(const TCapture&) = delete;
  std::string Texte() {
    Rendre();
    return std::string(FTexte, FTaille);
  }

 private:
  void Rendre() {
    if (FFlux == FPrecedent) return;
    std::fclose(FFlux);
    FFlux = FPrecedent;
  }
  std::FILE*& FFlux;
  std::FILE* const FPrecedent;
  char* FTexte = nullptr;
  size_t FTaille = 0;
};

struct TComptes {
  long long Crees = 0, Modifies = 0, Inchanges = 0, NonPublies = 0, Conflits = 0;
};

// The two lines of counts the update prints (Windows-1252), summed.
TComptes LireComptes(const std::string& Sortie) {
  TComptes Total;
  size_t Debut = 0;
  for (const char* Genre : {"Rep\xE8res", "Sites"}) {
    TComptes c;
    const std::string Modele =
        std::string(Genre) + " : cr\xE9\xE9s %lld, modifi\xE9s %lld, inchang\xE9s %lld, non publi\xE9s %lld, en conflit %lld\n%n";
    int Lus = 0;
    if (std::sscanf(Sortie.c_str() + Debut, Modele.c_str(), &c.Crees, &c.Modifies, &c.Inchanges, &c.NonPublies,
                    &c.Conflits, &Lus) != 5 || Lus == 0)
      Echec("a successful update printed: " + Sortie);
    Debut += static_cast<size_t>(Lus);
    Total.Crees += c.Crees;
    Total.Modifies += c.Modifies;
    Total.Inchanges += c.Inchanges;
    Total.NonPublies += c.NonPublies;
    Total.Conflits += c.Conflits;
  }
  if (Sortie.find("Objets de la carte ignor\xE9s (ref vide ou illisible) : ", Debut) != Debut)
    Echec("a successful update printed: " + Sortie);
  return Total;
}

// The report: its header, then lines of as many fields, each ending with
// CR LF; the actions counted.
void VerifierRapport(const std::string& Rapport, const TComptes& Comptes) {
  if (!Rapport.starts_with(kEnteteRapport)) Echec("a report without its header");
  if (!Rapport.ends_with("\r\n")) Echec("a report whose last line is cut");
  TComptes Actions;
  for (std::string_view Ligne : Lignes(std::string_view(Rapport).substr(kEnteteRapport.size()))) {
    if (!Ligne.ends_with('\r') || Ligne.substr(0, Ligne.size() - 1).find('\r') != std::string_view::npos)
      Echec("a report line not ended by CR LF: " + std::string(Ligne));
    Ligne.remove_suffix(1);
    std::vector<std::string_view> Champs;
    for (size_t Debut = 0;;) {
      const size_t Fin = Ligne.find('\t', Debut);
      Champs.push_back(Ligne.substr(Debut, Fin == std::string_view::npos ? std::string_view::npos : Fin - Debut));
      if (Fin == std::string_view::npos) break;
      Debut = Fin + 1;
    }
    if (Champs.size() != 5) Echec("a report line of " + std::to_string(Champs.size()) + " fields: " + std::string(Ligne));
    const std::string_view Action = Champs[3];
    if (Action == "cr\xC3\xA9\xC3\xA9")
      ++Actions.Crees;
    else if (Action == "modifi\xC3\xA9")
      ++Actions.Modifies;
    else if (Action == "non publi\xC3\xA9")
      ++Actions.NonPublies;
    else if (Action != "conflit")
      Echec("a report line of action " + std::string(Action));
  }
  if (Actions.Crees != Comptes.Crees || Actions.Modifies != Comptes.Modifies ||
      Actions.NonPublies != Comptes.NonPublies)
    Echec("the report's lines disagree with the counts printed");
}

// The change read back by libosmium: new objects first, then the modified
// ones, each once, negative members all new nodes.
void VerifierChange(const TComptes& Comptes) {
  std::set<std::pair<char, int64_t>> Vus;
  std::vector<int64_t> MembresNouveaux;
  long long Crees = 0, Modifies = 0;
  try {
    osmium::io::Reader Lecteur(kChange);
    while (osmium::memory::Buffer Bloc = Lecteur.read()) {
      for (const osmium::OSMObject& Objet : Bloc.select<osmium::OSMObject>()) {
        const char Type = osmium::item_type_to_char(Objet.type());
        const std::string Nom = std::string(1, Type) + std::to_string(Objet.id());
        if (!Vus.insert({Type, Objet.id()}).second) Echec("the change holds " + Nom + " twice");
        if (Objet.id() < 0) {
          if (Modifies > 0) Echec("new object " + Nom + " after the modified ones");
          if (Objet.version() != 0) Echec("new object " + Nom + " with a version");
          ++Crees;
        } else {
          if (Objet.id() == 0) Echec("an object of id 0 in the change");
          if (Objet.version() == 0) Echec("modified object " + Nom + " without its version");
          ++Modifies;
        }
        if (Objet.type() == osmium::item_type::relation)
          for (const osmium::RelationMember& Membre : static_cast<const osmium::Relation&>(Objet).members())
            if (Membre.ref() < 0) {
              if (Membre.type() != osmium::item_type::node) Echec("a new member that is not a node in " + Nom);
              MembresNouveaux.push_back(Membre.ref());
            }
      }
    }
    Lecteur.close();
  } catch (const std::exception& Erreur) {
    Echec(std::string("the change does not read back: ") + Erreur.what());
  }
  for (const int64_t Membre : MembresNouveaux)
    if (!Vus.contains({'n', Membre})) Echec("member n" + std::to_string(Membre) + " is not in the change");
  if (Crees != Comptes.Crees || Modifies != Comptes.Modifies)
    Echec("the change's objects disagree with the counts printed");
}

bool Existe(const std::string& Nom) { return ::access(Nom.c_str(), F_OK) == 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Octets, size_t Taille) {
  if (!kPublication) Echec("no empty console for the program");
  TDansDossierTravail Dossier;
  EcrireFichier("carte.osm", Texte(Octets, Taille));
  EcrireFichier(kChange, kAncien);
  EcrireFichier(kRapport, kAncien);
  for (const std::string& Nom : {kChange + ".partiel", kRapport + ".partiel", kChange + ".modifications.partiel"})
    ::unlink(Nom.c_str());

  std::string Arguments[] = {"--existant", "carte.osm"};
  char* const Ligne[] = {Arguments[0].data(), Arguments[1].data()};
  int Statut;
  std::string Sortie, Erreurs;
  {
    TCapture CaptureSortie(stdout);
    TCapture CaptureErreurs(stderr);
    Statut = Executer(Ligne);
    Sortie = CaptureSortie.Texte();
    Erreurs = CaptureErreurs.Texte();
  }

  if (Existe(kChange + ".modifications.partiel")) Echec("the scratch file of the modify section is left");
  const std::string Change = LireFichier(kChange);
  const std::string Rapport = LireFichier(kRapport);
  if (Statut != 0) {
    if (Statut != 1) Echec("exit status " + std::to_string(Statut));
    if (Change != kAncien || Rapport != kAncien) Echec("a failed update changed an earlier output");
    if (Existe(kChange + ".partiel") || Existe(kRapport + ".partiel"))
      Echec("a failed update had begun its outputs: " + Erreurs);
    if (!Erreurs.starts_with("carte.osm: ") || !Erreurs.ends_with("\n") ||
        Erreurs.find('\n') + 1 != Erreurs.size())
      Echec("a failed update says: " + Erreurs);
    if (!Sortie.empty()) Echec("a failed update printed: " + Sortie);
    return 0;
  }
  if (!Erreurs.empty()) Echec("a successful update says: " + Erreurs);
  if (Existe(kChange + ".partiel") || Existe(kRapport + ".partiel"))
    Echec("a successful update left a provisional file");
  if (!Change.ends_with(kFin)) Echec("a successful update without its closing tag");
  if (const std::string e = ErreurXml(Change, true); !e.empty()) Echec("the change is not well-formed: " + e);
  const TComptes Comptes = LireComptes(Sortie);
  VerifierRapport(Rapport, Comptes);
  VerifierChange(Comptes);
  return 0;
}
