// For the projections whose parameters are X0, Y0, Landa0 and, where they
// have one, a latitude: building them from their texts, their reference
// points computed independently (tests/reference/nzmg_bonne_mercator.sh),
// and the round trip over a domain.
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

struct TReference {
  const char* Genre;     // "nzmg", "bonne" or "merc"
  double a;
  const char* Landa0;    // decimal degrees
  const char* Phi0;
  double X0, Y0;
  double Phi, Lambda;    // degrees
  double X, Y;           // metres
};

inline constexpr TReference kReferences[] = {
#include "tests/reference/nzmg_bonne_mercator.inc"
};

inline std::string EnDegres(const char* Texte) { return std::string(Texte) + "\xB0"; }

// Every reference point of the kind: within a millimetre in the plane, and
// within 1e-8 degree back from the plane coordinates given. The eccentricity
// plays no part in these projections: each is tried with two.
template <class TClasse>
void VerifierReferences(const std::string& Genre) {
  int Points = 0;
  for (const TReference& R : kReferences) {
    if (Genre != R.Genre) continue;
    for (double e : {0.0, essai::eGRS}) {
      TEllipsoideEtDatum Systeme(R.a, e);
      auto P = Projection<TClasse>(*Systeme.Datum, R.X0, R.Y0, EnDegres(R.Landa0),
                                   EnDegres(R.Phi0));
      SCOPED_TRACE(::testing::Message() << R.Genre << " " << R.Landa0 << " " << R.Phi0 << " "
                                        << R.Phi << " " << R.Lambda);
      double X, Y, Phi, Lambda;
      P->Directe(Radians(R.Phi), Radians(R.Lambda), X, Y);
      EXPECT_NEAR(X, R.X, 1e-3);
      EXPECT_NEAR(Y, R.Y, 1e-3);
      P->Inverse(R.X, R.Y, Phi, Lambda);
      EXPECT_NEAR(Degres(Phi), R.Phi, 1e-8);
      // At a pole every longitude is the same point.
      if (std::fabs(R.Phi) != 90) {
        EXPECT_NEAR(Degres(Lambda), R.Lambda, 1e-8);
      }
    }
    ++Points;
  }
  EXPECT_GT(Points, 0) << Genre;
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
