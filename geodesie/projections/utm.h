// One zone of the Universal Transverse Mercator system, known by its number
// alone: 6 degrees wide, scale 0.9996 on the central meridian (6·zone − 183
// degrees), false easting 500 km, and a false northing of 10000 km for the
// southern-hemisphere variant.
#pragma once

#include "geodesie/projections/zone_mercator.h"

class TUTM : public TZoneMercator<TUTM> {
public:
  static constexpr TNature<TUTM> Type{"UTM Fuseau"};
  static constexpr double Echelle = 0.9996;
  static constexpr double FauxEst = 500000;
  static std::string TexteMeridien(int32_t Zone);
};
