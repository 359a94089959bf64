// Correction grid files in their three layouts: the agency's ".txt" file
// (four header lines, numbered node lines), a header line followed by one
// node a line, and a header line followed by every node on one line. The
// grid is loaded through a datum definition that names it, interpolated at
// its nodes and around its rectangle, and used by the datum's changes.
//
// Input: the first line is the file's extension ("txt" chooses the agency's
// layout, any other the two others), the rest its content.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/commun.h"
#include "geodesie/datum.h"
#include "geodesie/donnee.h"
#include "geodesie/grille_ign.h"
#include "geodesie/outils.h"
#include "runtime/texte.h"

namespace {

// Nodes checked along each axis, from the south-west corner.
constexpr int32_t kNoeudsVerifies = 4;

std::string Extension(std::string_view Ligne) {
  std::string Propre;
  for (char c : Ligne.substr(0, 8))
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) Propre += c;
  return Propre;
}

// Sum of the magnitudes of the nodes around (i, j), itself included.
double Voisinage(const std::vector<double>& A, const TGrilleIgn& Grille, int32_t i, int32_t j) {
  double Somme = 0;
  for (int32_t u = std::max(i - 1, 0); u <= std::min(i + 1, Grille.NLon - 1); ++u)
    for (int32_t v = std::max(j - 1, 0); v <= std::min(j + 1, Grille.NLat - 1); ++v)
      Somme += std::fabs(A[static_cast<size_t>(u) * Grille.NLat + v]);
  return Somme;
}

// At a node the bilinear weights all go to that node: the value read for it
// comes back, whichever line of the file gave it.
void VerifierNoeuds(const TGrilleIgn& Grille) {
  const std::vector<double>* Composantes[3] = {&Grille.GrilleTx, &Grille.GrilleTy,
                                               &Grille.GrilleTz};
  for (int32_t i = 0; i < std::min(Grille.NLon - 1, kNoeudsVerifies); ++i)
    for (int32_t j = 0; j < std::min(Grille.NLat - 1, kNoeudsVerifies); ++j) {
      const double Lambda = Grille.LonMin + i * Grille.PasLon;
      const double Phi = Grille.LatMin + j * Grille.PasLat;
      double T[3];
      if (!Grille.Interpoler(Phi, Lambda, T[0], T[1], T[2])) continue;
      const size_t k = static_cast<size_t>(i) * Grille.NLat + j;
      for (int c = 0; c < 3; ++c) {
        const std::vector<double>& A = *Composantes[c];
        // The node's position is rounded: a trace of a neighbour may mix in.
        if (!(std::fabs(T[c] - A[k]) <= Voisinage(A, Grille, i, j) * 1e-9 + 1e-300))
          Echec(Formater("node (%d, %d) interpolates as %.17g instead of %.17g", i, j, T[c], A[k]));
      }
    }
}

void Interpoler(const TGrilleIgn& Grille) {
  const double Lon[] = {Grille.LonMin,        (Grille.LonMin + Grille.LonMax) / 2,
                        Grille.LonMax,        Grille.LonMax + Grille.PasLon / 2,
                        Grille.LonMin - 1e-9, NAN};
  const double Lat[] = {Grille.LatMin,        (Grille.LatMin + Grille.LatMax) / 2,
                        Grille.LatMax,        Grille.LatMin + Grille.PasLat * 0.999,
                        Grille.LatMax + 1e-9, NAN};
  double T1, T2, T3;
  for (double Lambda : Lon)
    for (double Phi : Lat) Grille.Interpoler(Phi, Lambda, T1, T2, T3);
}

// The datum's changes, through the pipeline, at points of the rectangle
// (the grid is indexed by WGS84 positions, which the datum's points are
// close to).
void Convertir(const TGrilleIgn& Grille, const std::string& Datum) {
  for (double f : {0.0, 0.37, 0.5, 1.0}) {
    const std::string Phi =
        Formater("%.12f\xB0", Grille.LatMin + f * (Grille.LatMax - Grille.LatMin));
    const std::string Lambda =
        Formater("%.12f\xB0", Grille.LonMin + f * (Grille.LonMax - Grille.LonMin));
    for (const auto& [Source, Destination] :
         {std::pair{Datum, std::string("WGS84")}, {"WGS84", Datum}}) {
      std::string Sortie1, Sortie2;
      ConvertirVerifie(Source, Destination, Phi, Lambda, 0, faDegres, Sortie1, Sortie2);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Octets, size_t Taille) {
  const std::string_view Entree = Texte(Octets, Taille);
  const size_t FinPremiere = std::min(Entree.find('\n'), Entree.size());
  const std::string Chemin =
      DossierTravail() + "grille." + Extension(Entree.substr(0, FinPremiere));
  EcrireFichier(Chemin, Entree.substr(std::min(FinPremiere + 1, Entree.size())));

  const TRegistreFrais Registre;
  Donnees->AjouterDefinition("Datum=\"Grille\" \"Grille essai\" \"GRS 80\" -168 -60 320 " + Chemin);
  if (Donnees->IndiceDatum("Grille") >= 0) {
    const TDatum& Datum = *Donnees->ListeDatums[Donnees->IndiceDatum("Grille")];
    if (Datum.Grille) {
      VerifierNoeuds(*Datum.Grille);
      Interpoler(*Datum.Grille);
      Convertir(*Datum.Grille, Datum.Code);
    }
  }
  return 0;
}
