// The lines that the drawing operations of a multiple-zone projection fill:
// polylines in WGS84 latitude and longitude (radians), and the kilometric
// grid of one zone part.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// One drawn line. Latitudes and Longitudes always have the same length.
struct TPolySegment {
  std::vector<double> Latitudes;
  std::vector<double> Longitudes;
  // A grid line's value in kilometres; the zone limits leave it as it was.
  std::string Libelle;

  std::size_t NbPoints() const { return Latitudes.size(); }
  // n points, all at (0, 0) until they are set.
  void Dimensionner(std::size_t n);
  void Fixer(std::size_t i, double Phi, double Lambda);
  // Keeps the points from Debut to Fin - 1, moved to the front.
  void Garder(std::size_t Debut, std::size_t Fin);
};

// The grid of one zone part: the lines of constant X in increasing X, the
// lines of constant Y in increasing Y.
struct TGrilleFuseau {
  std::vector<TPolySegment> Verticales;
  std::vector<TPolySegment> Horizontales;
};
