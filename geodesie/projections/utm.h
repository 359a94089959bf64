// One zone of the Universal Transverse Mercator system, known by its number
// alone: 6 degrees wide, scale 0.9996 on the central meridian (6·zone − 183
// degrees), false easting 500 km, and a false northing of 10000 km for the
// southern-hemisphere variant.
#pragma once

#include <cstdint>

#include "geodesie/projections/transmercator_brut.h"

class TUTM : public TParametres<TUTM, TTransverseMercatorBrut> {
public:
  int32_t Fuseau = 0;
  bool Sud = false;

  static constexpr TNature<TUTM> Type{"UTM Fuseau"};
  static constexpr TParamEntier<TUTM> Entiers[] = {{"Fuseau", &TUTM::Fuseau}};
  static constexpr TParamBooleen<TUTM> Booleens[] = {{"Sud", &TUTM::Sud}};

  // A change of zone or hemisphere on a valid object takes effect at once.
  static constexpr const char* Critiques[] = {"Fuseau"};
  void ApresEcriture() { CalculeConstantes(); }
  // Any zone number is accepted; errors (an overflow of the zone arithmetic
  // for an extreme number) are discarded.
  void CalculeConstantes() override;
};
