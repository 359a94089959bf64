// One zone of the Modified Transverse Mercator system, known by its number
// alone: 3 degrees wide, central meridians on half degrees west of Greenwich
// (−(3·zone + 49.5) degrees), scale 0.9999, false easting 304800 m, and a
// false northing of 10000 km for the southern-hemisphere variant.
#pragma once

#include <cstdint>

#include "geodesie/projections/transmercator_brut.h"

class Tmtm : public TParametres<Tmtm, TTransverseMercatorBrut> {
public:
  int32_t Fuseau = 0;
  bool Sud = false;

  static constexpr TNature<Tmtm> Type{"MTM Fuseau"};
  static constexpr TParamEntier<Tmtm> Entiers[] = {{"Fuseau", &Tmtm::Fuseau}};
  static constexpr TParamBooleen<Tmtm> Booleens[] = {{"Sud", &Tmtm::Sud}};

  // A change of zone or hemisphere on a valid object takes effect at once.
  static constexpr const char* Critiques[] = {"Fuseau"};
  void ApresEcriture() { CalculeConstantes(); }
  // Any zone number is accepted; errors (an overflow of the zone arithmetic
  // for an extreme number) are discarded.
  void CalculeConstantes() override;
};
