// One zone of the Modified Transverse Mercator system, known by its number
// alone: 3 degrees wide, central meridians on half degrees west of Greenwich
// (−(3·zone + 49.5) degrees), scale 0.9999, false easting 304800 m, and a
// false northing of 10000 km for the southern-hemisphere variant.
#pragma once

#include "geodesie/projections/zone_mercator.h"

class Tmtm : public TZoneMercator<Tmtm> {
public:
  static constexpr TNature<Tmtm> Type{"MTM Fuseau"};
  static constexpr double Echelle = 0.9999;
  static constexpr double FauxEst = 304800;
  static std::string TexteMeridien(int32_t Zone);
};
