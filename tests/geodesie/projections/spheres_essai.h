// The registry of the conformal-sphere projection tests: the essai datums and
// "Bessel" on the Bessel 1841 ellipsoid, and a reader of definition bodies
// written in UTF-8.
#pragma once

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "geodesie/projection.h"
#include "runtime/texte.h"
#include "tests/geodesie/projections_essai.h"

namespace essai {

constexpr double kDegre = std::numbers::pi / 180;

class TRegistreSpheres : public TRegistreEssai {
public:
  TRegistreSpheres() {
    Bessel = AjouterDatum("Bessel", Ajouter(Ellipsoide("Bessel 1841", aBessel, eBessel)));
    Hayford = AjouterDatum("Hayford", Ajouter(Ellipsoide("Hayford", aHayford, eHayford)));
  }
  TDatum* Bessel;
  TDatum* Hayford;
};

// A new object of TClasse read from a definition body given in UTF-8.
template <class TClasse>
std::unique_ptr<TClasse> LireUtf8(const std::string& Corps) {
  auto Objet = std::make_unique<TClasse>();
  Lire(*Objet, EnCp1252(Corps));
  return Objet;
}

// The worst difference, in radians, between points of a grid around
// (Phi0, Landa0) and their images brought back by Inverse. The poles, where
// no longitude comes back, are left out.
inline double PireRetour(TProjection& Projection, double Phi0, double Landa0, double Rayon,
                         double Pas) {
  double Pire = 0;
  for (double dPhi = -Rayon; dPhi <= Rayon; dPhi += Pas)
    for (double dLambda = -Rayon; dLambda <= Rayon; dLambda += Pas) {
      const double Phi = (Phi0 + dPhi) * kDegre, Lambda = (Landa0 + dLambda) * kDegre;
      if (std::fabs(Phi) > std::numbers::pi / 2 - 1e-9) continue;
      double X, Y, Phi2, Lambda2;
      Projection.Directe(Phi, Lambda, X, Y);
      Projection.Inverse(X, Y, Phi2, Lambda2);
      Pire = std::max({Pire, std::fabs(Phi2 - Phi), std::fabs(std::remainder(Lambda2 - Lambda,
                                                                              2 * std::numbers::pi))});
    }
  return Pire;
}

}  // namespace essai
