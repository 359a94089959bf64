/*
 * Runs both directions on the stored cone and the datum's current eccentricity, and lets derived
 * classes store a cone they computed.
 */
#include "geodesie/projections/lambert.h"

#include "geodesie/datum.h"
#include "geodesie/ellipsoide.h"
#include "geodesie/ign.h"

void TLambert::Directe(double Phi, double Lambda, double& X, double& Y) {
  EffacerFlottants();
  LambertDirecte(Lambda, Phi, n, c, Datum->Ellipsoide->Excentricite, LandaC.Valeur, Xs, Ys, X, Y);
}

void TLambert::Inverse(double X, double Y, double& Phi, double& Lambda) {
  EffacerFlottants();
  LambertInverse(X, Y, n, c, Datum->Ellipsoide->Excentricite, LandaC.Valeur, Xs, Ys, Lambda, Phi);
}

void TLambert::FixerConstantes(const TCone& Cone) {
  // Indices follow the order of this class's Reels; the qualified call keeps to that table, since
  // index 0 in TLambert_tan's own is k0.
  TLambert::SetReel(0, Cone.n);
  TLambert::SetReel(1, Cone.c);
  TLambert::SetReel(2, Cone.Xs);
  TLambert::SetReel(3, Cone.Ys);
  TLambert::SetAngle(0, Cone.TexteLandaC);
}
