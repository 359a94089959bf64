/*
 * Sizes, fills and trims a line's two coordinate arrays, changing both alike.
 */
#include "geodesie/type_quadri.h"

void TPolySegment::Dimensionner(std::size_t n) {
  Latitudes.assign(n, 0.0);
  Longitudes.assign(n, 0.0);
}

void TPolySegment::Fixer(std::size_t i, double Phi, double Lambda) {
  Latitudes.at(i) = Phi;
  Longitudes.at(i) = Lambda;
}

void TPolySegment::Garder(std::size_t Debut, std::size_t Fin) {
  // The tail goes first, since erasing the front would shift the position Fin. Needs Debut <= Fin
  // <= NbPoints().
  Latitudes.erase(Latitudes.begin() + static_cast<std::ptrdiff_t>(Fin), Latitudes.end());
  Latitudes.erase(Latitudes.begin(), Latitudes.begin() + static_cast<std::ptrdiff_t>(Debut));
  Longitudes.erase(Longitudes.begin() + static_cast<std::ptrdiff_t>(Fin), Longitudes.end());
  Longitudes.erase(Longitudes.begin(), Longitudes.begin() + static_cast<std::ptrdiff_t>(Debut));
}
