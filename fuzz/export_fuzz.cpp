// The export as a whole on four fuzzed input files, in a folder of its own
// that holds the example NTF grid. A run that succeeds must leave a
// complete, well-formed OpenStreetMap file under its name and nothing under
// the provisional one; a run that fails must leave no file under the final
// name, and under the provisional one only well-formed complete lines and no
// closing tag.
//
// Input: corrections.txt, fiche.csv, repere.csv and fiche-repere.csv in this
// order, separated by lines "%%".
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "balisor/programme.h"
#include "fuzz/commun.h"
#include "fuzz/verification_xml.h"

namespace {

constexpr const char* kFichiers[] = {"corrections.txt", "fiche.csv", "repere.csv",
                                     "fiche-repere.csv"};
constexpr std::string_view kFin = "</osm>\r\n";

// The program prints "Terminé" and then waits for a line: it gets an empty
// input, and its output goes nowhere.
const bool kConsole =
    std::freopen("/dev/null", "r", stdin) && std::freopen("/dev/null", "w", stdout);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Octets, size_t Taille) {
  if (!kConsole) Echec("no empty console for the program");
  const std::vector<std::string_view> Parties = Sections(Texte(Octets, Taille), 4);
  TDansDossierTravail Dossier;
  for (size_t i = 0; i < 4; ++i) EcrireFichier(kFichiers[i], Parties[i]);
  ::unlink("reperes_ign.osm");
  ::unlink("reperes_ign.osm.partiel");

  const int Statut = Executer();
  const bool Finale = ::access("reperes_ign.osm", F_OK) == 0;
  const bool Provisoire = ::access("reperes_ign.osm.partiel", F_OK) == 0;
  if (Finale == (Statut != 0)) Echec("exit status " + std::to_string(Statut) + " with a final output: " + (Finale ? "yes" : "no"));
  if (Statut == 0 && Provisoire) Echec("a successful export left its provisional file");
  const std::string Sortie = LireFichier(Statut == 0 ? "reperes_ign.osm" : "reperes_ign.osm.partiel");
  if (Statut == 0) {
    if (!Sortie.ends_with(kFin)) Echec("a successful export without its closing tag");
    if (const std::string e = ErreurXml(Sortie, true); !e.empty())
      Echec("a successful export is not well-formed: " + e);
  } else {
    if (Statut != 1) Echec("exit status " + std::to_string(Statut));
    if (Sortie.ends_with(kFin)) Echec("a failed export with its closing tag");
    const size_t FinLignes = Sortie.rfind("\r\n");
    const std::string_view Ecrit(Sortie.data(), FinLignes == std::string::npos ? 0 : FinLignes + 2);
    if (!Ecrit.empty())
      if (const std::string e = ErreurXml(Ecrit, false); !e.empty())
        Echec("the lines a failed export wrote are not well-formed: " + e);
  }
  return 0;
}
