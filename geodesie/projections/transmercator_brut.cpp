/*
 * Runs the agency's transverse Mercator series on the constants held here, which descendants write
 * through FixerPlan and FixerConstantes. Projecting needs Datum and its ellipsoid.
 */
#include "geodesie/projections/transmercator_brut.h"

#include "geodesie/datum.h"
#include "geodesie/ellipsoide.h"
#include "geodesie/ign.h"
#include "runtime/flottants.h"

void TTransverseMercatorBrut::Directe(double Phi, double Lambda, double& X, double& Y) {
  EffacerFlottants();
  MercatorTransverseDirecte(LandaC.Valeur, n, Xs, Ys, Datum->Ellipsoide->Excentricite, Lambda,
                            Phi, X, Y);
}

void TTransverseMercatorBrut::Inverse(double X, double Y, double& Phi, double& Lambda) {
  EffacerFlottants();
  MercatorTransverseInverse(LandaC.Valeur, n, Xs, Ys, Datum->Ellipsoide->Excentricite, X, Y,
                            Lambda, Phi);
}

void TTransverseMercatorBrut::FixerPlan(double nCalcule, double XsCalcule, double YsCalcule) {
  // The indices are positions in Reels (0 n, 1 X0, 2 Y0): reordering that table would misdirect
  // these writes. The qualified call bypasses a descendant's own SetReel.
  TTransverseMercatorBrut::SetReel(0, nCalcule);
  TTransverseMercatorBrut::SetReel(1, XsCalcule);
  TTransverseMercatorBrut::SetReel(2, YsCalcule);
}

void TTransverseMercatorBrut::FixerConstantes(const TConstantes& C) {
  FixerPlan(C.n, C.Xs, C.Ys);
  TTransverseMercatorBrut::SetAngle(0, C.TexteLandaC);
}
