#include "geodesie/projections/lambert.h"

#include "geodesie/datum.h"
#include "geodesie/ellipsoide.h"
#include "geodesie/ign.h"

void TLambert::Directe(double Phi, double Lambda, double& X, double& Y) {
  EffacerFlottants();
  LambertDirecte(Lambda, Phi, n, c, Excentricite(), LandaC.Valeur, X0, Y0, X, Y);
}

void TLambert::Inverse(double X, double Y, double& Phi, double& Lambda) {
  EffacerFlottants();
  LambertInverse(X, Y, n, c, Excentricite(), LandaC.Valeur, X0, Y0, Lambda, Phi);
}

bool TLambert::AEllipsoide() const { return Datum->Ellipsoide != nullptr; }
double TLambert::DemiGrandAxe() const { return Datum->Ellipsoide->DemiGrandAxe; }
double TLambert::Excentricite() const { return Datum->Ellipsoide->Excentricite; }

void TLambert::FixerCone(double nCone, double cCone, double Xs, double Ys,
                         const std::string& TexteLandaC) {
  TLambert::SetReel(0, nCone);
  TLambert::SetReel(1, cCone);
  TLambert::SetReel(2, Xs);
  TLambert::SetReel(3, Ys);
  TLambert::SetAngle(0, TexteLandaC);
}
