// One zone of a standard transverse Mercator zone system, known by its
// number alone and a hemisphere switch: the scale on the central meridian
// and the false easting are the system's, the false northing is 10000 km in
// the southern hemisphere and none in the northern one, and the central
// meridian follows from the zone number. Any zone number is accepted. TClasse
// gives the system: static constexpr double Echelle and FauxEst, and static
// std::string TexteMeridien(int32_t Fuseau), the central meridian's text
// (its arithmetic checked: an extreme zone number overflows).
#pragma once

#include <cstdint>
#include <string>

#include "geodesie/projections/transmercator_brut.h"

template <class TClasse>
class TZoneMercator : public TParametres<TClasse, TTransverseMercatorBrut> {
public:
  int32_t Fuseau = 0;
  bool Sud = false;

  static constexpr TParamEntier<TClasse> Entiers[] = {{"Fuseau", &TClasse::Fuseau}};
  static constexpr TParamBooleen<TClasse> Booleens[] = {{"Sud", &TClasse::Sud}};

  // A change of zone or hemisphere on a valid object takes effect at once.
  struct TConstantesZone {
    double n, Xs, Ys;
    int32_t Fuseau;   // the central meridian's, written last
  };
  static constexpr const char* Critiques[] = {"Fuseau"};
  TConstantesZone ConstantesDerivees(double a, double) const {
    return {a * TClasse::Echelle, TClasse::FauxEst, Sud ? 10000000.0 : 0.0, Fuseau};
  }
  // The plane constants, then the meridian: when the zone arithmetic
  // overflows, n, Xs and Ys are written and the meridian keeps its value.
  void FixerConstantes(const TConstantesZone& C) {
    this->FixerPlan(C.n, C.Xs, C.Ys);
    this->TTransverseMercatorBrut::SetAngle(0, TClasse::TexteMeridien(C.Fuseau));
  }
};
