// For the projections whose parameters are X0, Y0, Landa0 and, where they
// have one, a latitude: building them from their texts, and the round trip
// over a domain. Their reference points computed independently are the
// table tests/reference/nzmg_bonne_mercator.ref.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "geodesie/projection.h"
#include "tests/geodesie/systemes.h"

namespace plan_essai {

// A valid projection of class TClasse on Datum: X0 and Y0, then the angle
// texts in the order of its angle parameters (a class with a single angle
// ignores Phi0).
template <class TClasse>
std::unique_ptr<TClasse> Projection(TDatum& Datum, double X0, double Y0, const std::string& Landa0,
                                    const std::string& Phi0 = "0") {
  auto P = TClasse::Create();
  P->Datum = &Datum;
  P->SetReel(0, X0);
  P->SetReel(1, Y0);
  P->SetAngle(0, Landa0);
  if (P->NbAngle() > 1) P->SetAngle(1, Phi0);
  P->SetValide(true);
  return P;
}

// Inverse(Directe(p)) within Tolerance radians for p on a grid of the
// domain (degrees, bounds included).
inline void VerifierAllerRetour(TProjection& P, double PhiMin, double PhiMax, double LambdaMin,
                                double LambdaMax, int Pas, double Tolerance = 1e-9) {
  for (int i = 0; i <= Pas; ++i) {
    for (int j = 0; j <= Pas; ++j) {
      const double PhiDeg = PhiMin + (PhiMax - PhiMin) * i / Pas;
      const double LambdaDeg = LambdaMin + (LambdaMax - LambdaMin) * j / Pas;
      double X, Y, Phi, Lambda;
      P.Directe(Radians(PhiDeg), Radians(LambdaDeg), X, Y);
      P.Inverse(X, Y, Phi, Lambda);
      ASSERT_NEAR(Phi, Radians(PhiDeg), Tolerance) << PhiDeg << " " << LambdaDeg;
      ASSERT_NEAR(Lambda, Radians(LambdaDeg), Tolerance) << PhiDeg << " " << LambdaDeg;
    }
  }
}

}  // namespace plan_essai
