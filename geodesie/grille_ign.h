// Regular latitude-longitude grid of geocentric translations (the agency's
// NTF correction grid), read from a text file and interpolated bilinearly.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TGrilleIgn {
public:
  double LatMin = 0;
  double PasLat = 0;
  double PasLon = 0;
  double LonMax = 0;
  double LonMin = 0;
  double LatMax = 0;
  std::vector<double> GrilleTx;
  std::vector<double> GrilleTy;
  std::vector<double> GrilleTz;
  // Node counts derived from the header; node (i, j) is at i * NLat + j.
  int32_t NLon = 0;
  int32_t NLat = 0;
  // The nodes that no line of the file gave, by the same index; empty when
  // every node was given. Their translations stay 0, which is no
  // translation: the cells around such a node are outside the grid.
  std::vector<bool> NoeudManquant;

  // Reads the whole grid; raises on any failure (no partial grid).
  explicit TGrilleIgn(const std::string& NomFichier);

  // Phi, Lambda in degrees; false outside the grid.
  bool Interpoler(double Phi, double Lambda, double& T1, double& T2, double& T3) const;
};

// Cuts the next field off Ligne (leading separators skipped); raises the
// range error when nothing is left.
std::string ExtraireChamp(std::string& Ligne, char Separateur);
