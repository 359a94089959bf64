/*
 * Projects in three stages: ellipsoid to Gauss sphere, sphere to turned sphere, turned sphere to
 * plane, with Inverse undoing them in reverse order. Both directions start from SphereAJour, which
 * supplies the constants and recomputes them only when the ellipsoid or the origin latitude has
 * changed. Only the last stage of Inverse, from sphere latitude back to ellipsoid latitude, has to
 * iterate.
 */
#include "geodesie/projections/rosenmund.h"

#include <cmath>
#include <numbers>

#include "geodesie/datum.h"
#include "geodesie/ellipsoide.h"
#include "geodesie/swisstopo.h"
#include "runtime/erreurs.h"
#include "runtime/flottants.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTolerance = 1e-11;
// The latitude iteration contracts by about e^2 a pass and needs five; one
// still moving after this many was fed something it cannot converge on.
constexpr int kPassesMax = 100;

}  // namespace

const TRosenmund::TSphere& TRosenmund::SphereAJour() {
  const double a = Datum->Ellipsoide->DemiGrandAxe;
  const double e = Datum->Ellipsoide->Excentricite;
  const double Phi = Phi0.Valeur;
  // Exact comparison is intended: the smallest change in an input must rebuild the sphere.
  // Calculee keeps the initial zeros from passing for a computed result.
  if (Sphere.Calculee && Sphere.a == a && Sphere.e == e && Sphere.Phi0 == Phi) return Sphere;
  // Built in a local and copied at the end, so an error on the way leaves the previous sphere and
  // its key intact.
  TSphere Nouvelle;
  Nouvelle.R = RayonSphereGauss(a, e, Phi);
  Nouvelle.Alpha = ExposantSphereGauss(e, Phi);
  Nouvelle.b0 = Verifie(std::asin(std::sin(Phi) / Nouvelle.Alpha));
  Nouvelle.SinB0 = std::sin(Nouvelle.b0);
  Nouvelle.CosB0 = std::cos(Nouvelle.b0);
  // K makes the origin land on b0: in Directe, Phi = Phi0 cancels the Alpha and eccentricity terms
  // and leaves S as the isometric latitude of b0. With l = 0, LBarre and BBarre are then 0 and the
  // result is (X0, Y0).
  Nouvelle.K = LatitudeIsoSphere(Nouvelle.b0) - Nouvelle.Alpha * LatitudeIsoSphere(Phi) +
               TermeExcentricite(e, Nouvelle.Alpha, Phi);
  Nouvelle.a = a;
  Nouvelle.e = e;
  Nouvelle.Phi0 = Phi;
  Nouvelle.Calculee = true;
  Sphere = Nouvelle;
  return Sphere;
}

void TRosenmund::Directe(double Phi, double Lambda, double& X, double& Y) {
  EffacerFlottants();
  const TSphere& s = SphereAJour();
  const double e = Datum->Ellipsoide->Excentricite;
  // The point on the sphere (b, l), then on the sphere turned about the
  // east-west axis through the origin (bBarre, lBarre).
  const double S = -s.Alpha * LatitudeIsoSphere(-Phi) - TermeExcentricite(e, s.Alpha, Phi) + s.K;
  const double b = 2.0 * (std::atan(std::exp(S)) - kPi / 4.0);
  const double l = s.Alpha * (Lambda - Landa0.Valeur);
  const double CosL = std::cos(l);
  // Numerator and denominator are both divided by cos b, hence tan b here.
  const double LBarre =
      Verifie(std::atan(std::sin(l) / (std::tan(b) * s.SinB0 + s.CosB0 * CosL)));
  const double SinBBarre = s.CosB0 * std::sin(b) - s.SinB0 * std::cos(b) * CosL;
  const double BBarre = Verifie(std::asin(SinBBarre));
  const double SinB = std::sin(BBarre);
  X = X0 + s.R * LBarre;
  // Half the logarithm of this ratio is the isometric latitude of BBarre, which Inverse undoes
  // with the arctangent of an exponential.
  Y = Y0 + s.R / 2.0 * std::log((1.0 + SinB) / (1.0 - SinB));
  VerifierFlottants();
}

void TRosenmund::Inverse(double X, double Y, double& Phi, double& Lambda) {
  EffacerFlottants();
  const TSphere& s = SphereAJour();
  const double e = Datum->Ellipsoide->Excentricite;
  const double LBarre = Verifie((X - X0) / s.R);
  const double BBarre = Verifie(2.0 * (std::atan(std::exp((Y - Y0) / s.R)) - kPi / 4.0));
  const double CosLBarre = std::cos(LBarre);
  const double b =
      Verifie(std::asin(s.CosB0 * std::sin(BBarre) + s.SinB0 * std::cos(BBarre) * CosLBarre));
  const double l =
      Verifie(std::atan(std::sin(LBarre) / (s.CosB0 * CosLBarre - s.SinB0 * std::tan(BBarre))));
  // Written before the iteration, so if that fails Lambda has changed and Phi has not.
  Lambda = Landa0.Valeur + l / s.Alpha;
  // The latitude whose sphere image is b, by fixed point from b itself.
  const double Isometrique = (LatitudeIsoSphere(b) - s.K) / s.Alpha;
  double Courante = b;
  for (int Passe = 0; Passe < kPassesMax; ++Passe) {
    // The eccentricity term depends on the latitude sought, so each pass evaluates it at the
    // current estimate.
    const double S = Isometrique + e * LatitudeIsoSphere(std::asin(e * std::sin(Courante)));
    const double Suivante = 2.0 * std::atan(std::exp(S)) - kPi / 2.0;
    VerifierFlottants();
    // In radians: 1e-11 is about 0.06 mm on the ground.
    if (std::fabs(Courante - Suivante) < kTolerance) {
      Phi = Suivante;
      return;
    }
    Courante = Suivante;
  }
  throw ErreurOperationIncorrecte();
}
