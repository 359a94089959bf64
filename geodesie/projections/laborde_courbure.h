// Gauss-Laborde on the Gauss sphere of mean curvature at the origin: the
// origin (Landa0, Phi0) maps to (X0, Y0). The sphere is computed only on a
// valid object.
#pragma once

#include "geodesie/projections/laborde_reel.h"

class TLaborde_courbure : public TParametres<TLaborde_courbure, TLaborde_reel> {
public:
  static constexpr TNature<TLaborde_courbure> Type{"Gauss Laborde Courbure"};

  static constexpr TRecalcul Recalcul = TRecalcul::SiValide;
  TConstantes ConstantesDerivees(double a, double e) const;
};
