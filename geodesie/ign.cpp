#include "geodesie/ign.h"

#include <cmath>
#include <numbers>

#include "geodesie/complexes.h"
#include "geodesie/swisstopo.h"
#include "runtime/erreurs.h"
#include "runtime/flottants.h"

namespace {

constexpr double kPi = std::numbers::pi;

// Both latitude iterations stop when two successive values agree to this.
constexpr double kTolerance = 1e-11;

// A few passes are enough for any point within the ellipsoid's domain; an
// iteration still moving after this many is fed something outside it
// (an eccentricity near 1, a point near the centre of the earth) and ends as
// the invalid operation it is.
constexpr int kPassesMax = 100;

// The build keeps the rounding mode dynamic, so that a division of two
// constants written in an expression is made at run time, point after
// point; a series' rational coefficients are divided once, here, with the
// same result in the rounding to nearest the program always runs in.
consteval double Fraction(double Numerateur, double Denominateur) {
  return Numerateur / Denominateur;
}

[[noreturn]] void NonConvergence() {
  throw ErreurOperationIncorrecte();
}

// e^2, e^4, e^6, e^8, each product rounded to double before use.
struct TPuissancesE {
  double e2, e4, e6, e8;
  explicit TPuissancesE(double e)
      : e2(e * e), e4(e2 * e2), e6(e4 * e2), e8(e4 * e4) {}
};

// Leading coefficient shared by the meridian arc and both transverse
// Mercator series: the rectifying radius for a semi-major axis of 1.
double CoefficientRectifiant(const TPuissancesE& p) {
  return 1.0 - p.e2 / 4.0 - 3.0 * p.e4 / 64.0 - 5.0 * p.e6 / 256.0 - 175.0 * p.e8 / 16384.0;
}

// sqrt(1 - e^2 sin^2 phi), the denominator of the prime-vertical radius.
double RacineW(double Phi, double e) {
  const double s = e * std::sin(Phi);
  return std::sqrt(1.0 - s * s);
}

// Fixed-point iteration of a latitude, carried on a variable v that stands
// for it (the latitude itself, its tangent, or the tangent of half its
// co-latitude's complement): Pas gives the next value, Ecart the difference
// between the two latitudes that two values stand for. Stops as soon as two
// successive latitudes agree within the tolerance and returns the last
// value.
// Every pass looks at the value it made: one that is no longer finite
// carries the failure that produced it, and the flags then say which (a NaN
// that came in raises none: that is the invalid operation too), so that
// nothing can keep the loop going. The flags themselves are read once the
// loop is done, reading them at every pass would stall it for nothing: by
// the caller, once the value has served where nothing can raise another
// flag (a last arctangent), or at once.
template <typename TPas, typename TEcart>
double IterationLatitude(double Depart, TPas Pas, TEcart Ecart) {
  double v = Depart;
  for (int Passe = 0; Passe < kPassesMax; ++Passe) {
    const double Suivante = Pas(v);
    if (!std::isfinite(Suivante)) {
      VerifierFlottants();
      NonConvergence();
    }
    if (std::fabs(Ecart(v, Suivante)) < kTolerance) return Suivante;
    v = Suivante;
  }
  VerifierFlottants();
  NonConvergence();
}

double Difference(double Phi, double Suivante) { return Phi - Suivante; }

// Difference between the angles atan(t1) and atan(t0) without taking either
// arctangent: atan((t1 - t0)/(1 + t0 t1)), and at the scale of the
// tolerance an arctangent is its argument.
double EcartArctangentes(double t0, double t1) { return (t1 - t0) / (1.0 + t0 * t1); }

// Beyond this a tangent's square could overflow: the points concerned
// (latitudes within 1e-100 of a pole) take the iteration on the angle.
constexpr double kTangenteMax = 1e100;

// sin(2 atan(u) - pi/2) = (u^2 - 1)/(u^2 + 1), written in 1/u above 1 so
// that no square overflows.
double SinusDepuisDemiAngle(double u) {
  if (u <= 1.0) {
    const double u2 = u * u;
    return (u2 - 1.0) / (u2 + 1.0);
  }
  const double t = 1.0 / u;
  const double t2 = t * t;
  return (1.0 - t2) / (1.0 + t2);
}

// Below this eccentricity (every ellipsoid of the earth lies near 0.08) the
// latitude from the isometric latitude starts from a series and takes its
// ellipsoid's factor from polynomials; beyond it, from the sphere's latitude
// and the power.
constexpr double kExcentriciteSerie = 0.1;

// atanh(t)/t for |t| <= 0.1, from z = t^2: 1 + z/3 + z^2/5 + ... + z^7/15.
double AtanhSurT(double z) {
  const double z2 = z * z, z4 = z2 * z2;
  return (1.0 + z * Fraction(1, 3)) + z2 * (Fraction(1, 5) + z * Fraction(1, 7)) +
         z4 * ((Fraction(1, 9) + z * Fraction(1, 11)) + z2 * (Fraction(1, 13) + z * Fraction(1, 15)));
}

// The ellipsoid's term of the isometric latitude inversion at a latitude of
// sine SinusPhi: ((1 + e sin phi)/(1 - e sin phi))^(e/2), that is
// exp(e atanh(e sin phi)). With |e sin phi| <= 0.1 both series converge fast
// enough to be summed in full: the area hyperbolic tangent's to the 15th
// power leaves out less than 6e-18 of it, the exponential's to the 6th
// power, of an argument below 0.0101, less than 3e-18; each is summed in
// Estrin's order (pairs, then pairs of pairs), which keeps the passes short.
double FacteurConforme(double SinusPhi, double e) {
  const double t = e * SinusPhi;
  if (!(std::fabs(e) <= kExcentriciteSerie)) return std::pow((1.0 + t) / (1.0 - t), e / 2.0);
  // exp(g) = 1 + g (1 + g/2 + g^2/6 + ... + g^5/720).
  const double g = e * t * AtanhSurT(t * t), g2 = g * g, g4 = g2 * g2;
  const double Exp = (1.0 + g * Fraction(1, 2)) + g2 * (Fraction(1, 6) + g * Fraction(1, 24)) +
                     g4 * (Fraction(1, 120) + g * Fraction(1, 720));
  return 1.0 + g * Exp;
}

// The geodetic latitude from the conformal latitude chi, the sphere's
// latitude 2 atan(exp L) - pi/2, by the series in e^2
//   phi = chi + C1 sin 2chi + C2 sin 4chi + C3 sin 6chi + C4 sin 8chi + C5 sin 10chi,
// to e^10 (tests/reference/serie_latitude_conforme.py derives it): for
// e <= 0.1 it misses the fixed point of the iteration by less than 2e-13
// radian (about 1e-14 for GRS 80), so that the first pass from it
// already moves the latitude by less than the tolerance. Given and returned
// as tangents of the half angle, u0 = exp L = tan(pi/4 + chi/2) and
// tan(pi/4 + phi/2).
double TangenteDepartSerie(double u0, double e) {
  const double e2 = e * e;
  const double C1 =
      e2 * (Fraction(1, 2) +
            e2 * (Fraction(5, 24) +
                  e2 * (Fraction(1, 12) + e2 * (Fraction(13, 360) + e2 * Fraction(3, 160)))));
  const double e4 = e2 * e2;
  const double C2 =
      e4 * (Fraction(7, 48) +
            e2 * (Fraction(29, 240) + e2 * (Fraction(811, 11520) + e2 * Fraction(81, 2240))));
  const double e6 = e4 * e2;
  const double C3 = e6 * (Fraction(7, 120) + e2 * (Fraction(81, 1120) + e2 * Fraction(3029, 53760)));
  const double e8 = e4 * e4;
  const double C4 = e8 * (Fraction(4279, 161280) + e2 * Fraction(883, 20160));
  const double C5 = e8 * e2 * Fraction(2087, 161280);
  // sin chi and cos chi from the half angle's tangent, then the double
  // angle's, and Clenshaw's sum of the sines of its multiples.
  const double w = u0 * u0, Inverse = 1.0 / (1.0 + w);
  const double SinChi = (w - 1.0) * Inverse, CosChi = 2.0 * u0 * Inverse;
  const double Sin2 = 2.0 * SinChi * CosChi, DeuxCos2 = 2.0 - 4.0 * SinChi * SinChi;
  const double b5 = C5, b4 = C4 + DeuxCos2 * b5, b3 = C3 + DeuxCos2 * b4 - b5;
  const double b2 = C2 + DeuxCos2 * b3 - b4, b1 = C1 + DeuxCos2 * b2 - b3;
  // tan(pi/4 + chi/2 + delta/2) from tan(delta/2), |delta| < 0.006.
  const double h = b1 * Sin2 / 2.0, h2 = h * h;
  const double Tau = h * (1.0 + h2 * (Fraction(1, 3) + h2 * Fraction(2, 15)));
  return (u0 + Tau) / (1.0 - u0 * Tau);
}

// Adds to Somme, one after the other, the four harmonic terms of a
// transverse Mercator series: Coef[k] * sin(2(k+1) z).
TComplexe AjouterHarmoniques(TComplexe Somme, TComplexe z, const double (&Coef)[4]) {
  for (int k = 0; k < 4; ++k)
    Somme = CplxAdd(Somme, CplxMulReel(CplxSin(CplxMulReel(z, 2.0 * (k + 1))), Coef[k]));
  return Somme;
}

}  // namespace

double LatitudeIsometrique(double Phi, double e) {
  // tan(pi/4 + phi/2), written as (1 + sin phi)/cos phi in the north and
  // cos phi/(1 - sin phi) in the south, so that no sum cancels: formed
  // directly, the angle is exactly 0 at the south pole (pi/2 as a double)
  // and the logarithm fails there while the north pole gives a finite
  // value. This way both poles are finite and symmetric, and the equator
  // gives exactly 0.
  const double Sinus = std::sin(Phi), Cosinus = std::cos(Phi);
  const double Tangente = Phi >= 0.0 ? (1.0 + Sinus) / Cosinus : Cosinus / (1.0 - Sinus);
  // On a sphere the ellipsoid's factor is exactly 1 (the conformal spheres
  // take this way at every point).
  if (e == 0.0) return Verifie(std::log(Tangente));
  const double s = e * Sinus;
  // The ellipsoid's term ln(((1 - s)/(1 + s))^(e/2)) is -e atanh(s): below
  // kExcentriciteSerie, where |s| <= 0.1, its series, without the power.
  if (std::fabs(e) <= kExcentriciteSerie)
    return Verifie(std::log(Tangente) - e * s * AtanhSurT(s * s));
  return Verifie(std::log(Tangente * std::pow((1.0 - s) / (1.0 + s), e / 2.0)));
}

double LatitudeDepuisIsometrique(double L, double e) {
  // phi(i+1) = 2 atan(((1 + e sin phi(i))/(1 - e sin phi(i)))^(e/2) exp L) - pi/2
  // carried on u = tan(pi/4 + phi/2), the argument of the arctangent: its
  // sine of latitude and its differences need no trigonometry, and a single
  // arctangent ends the computation. The iteration starts from the sphere's
  // latitude phi(0) = 2 atan(exp L) - pi/2, or below kExcentriciteSerie from
  // the series, which is within a pass of the fixed point.
  const double ExpL = std::exp(L);
  const auto LatitudeSphere = [&] { return Verifie(2.0 * std::atan(ExpL) - kPi / 2.0); };
  // On a sphere the first pass already repeats the start.
  if (e == 0.0) return LatitudeSphere();
  if (!(ExpL < kTangenteMax && ExpL > Fraction(1, kTangenteMax))) {
    return Verifie(IterationLatitude(
        LatitudeSphere(),
        [&](double Phi) {
          return 2.0 * std::atan(FacteurConforme(std::sin(Phi), e) * ExpL) - kPi / 2.0;
        },
        Difference));
  }
  const double Depart = std::fabs(e) <= kExcentriciteSerie ? TangenteDepartSerie(ExpL, e) : ExpL;
  const double u = IterationLatitude(
      Depart, [&](double u) { return FacteurConforme(SinusDepuisDemiAngle(u), e) * ExpL; },
      [](double u0, double u1) { return 2.0 * EcartArctangentes(u0, u1); });
  // The loop's flags are read after the arctangent of its finite value,
  // which raises none of its own.
  return Verifie(2.0 * std::atan(u) - kPi / 2.0);
}

double GrandeNormale(double Phi, double a, double e) { return Verifie(a / RacineW(Phi, e)); }

void GeographiqueVersCartesien(double Lambda, double Phi, double h, double a, double e,
                               double& X, double& Y, double& Z) {
  const double N = GrandeNormale(Phi, a, e);
  X = (N + h) * std::cos(Phi) * std::cos(Lambda);
  Y = (N + h) * std::cos(Phi) * std::sin(Lambda);
  Z = (N * (1.0 - e * e) + h) * std::sin(Phi);
  VerifierFlottants();
}

namespace {

// The ellipsoid's terms of the geocentric inverse, each made where it is
// used, from a and e, point after point: for an ellipsoid of any
// parameters, whose terms may fail (an eccentricity of 1 or more, a zero
// axis) at the very step they always failed at.
struct TTermesALaDemande {
  double DemiGrandAxe, Excentricite;
  double a() const { return DemiGrandAxe; }
  double e() const { return Excentricite; }
  double Ae2() const { return a() * (e() * e()); }
  double QuartA2() const { return a() * a() / 4.0; }
  double UnMoinsE2() const { return 1.0 - e() * e(); }
  double ASurB() const { return a() / B(); }
  double E2B() const { return e() * e() / UnMoinsE2() * B(); }
  double E2A() const { return e() * e() * a(); }

private:
  double B() const { return a() * std::sqrt(UnMoinsE2()); }
};

// The same terms made once (TGeocentrique): the same values.
struct TTermesPrepares {
  const TGeocentrique& K;
  double a() const { return K.a; }
  double e() const { return K.e; }
  double Ae2() const { return K.Ae2; }
  double QuartA2() const { return K.QuartA2; }
  double UnMoinsE2() const { return K.UnMoinsE2; }
  double ASurB() const { return K.ASurB; }
  double E2B() const { return K.E2B; }
  double E2A() const { return K.E2A; }
};

// Bowring's tangent of the latitude of a geocentric point, from its
// parametric latitude u, tan u = (Z/R)(a/b):
//   tan phi = (Z + e'^2 b sin^3 u)/(R - e^2 a cos^3 u),
// within the tolerance of the latitude for points near the ellipsoid, so
// that the iteration's first pass already agrees with it (from the
// geocentric start it took up to four).
// Called beyond half the semi-major axis from the centre, where cos u is at
// most R/rho and the denominator stays above R (1 - 2 e^2): with R > 0 and
// |Z/R| below kTangenteMax, nothing can fail.
template <typename TTermes>
double TangenteBowring(double ZsurR, double R, double Z, const TTermes& T) {
  const double Tu = ZsurR * T.ASurB();
  // cos^3 u, and sin^3 u = tan^3 u cos^3 u.
  const double Cos = 1.0 / std::sqrt(1.0 + Tu * Tu), Cos3 = Cos * Cos * Cos;
  return (Z + T.E2B() * (Tu * Tu * Tu) * Cos3) / (R - T.E2A() * Cos3);
}

// CartesienVersGeographique, the height computed only when Hauteur is
// given: a datum change keeps latitude and longitude alone, and the height
// costs two more square roots. Leaving it out changes nothing else, and
// raises no flag less: from the finite values that reach it, it cannot fail.
template <typename TTermes>
void VersGeographique(double X, double Y, double Z, const TTermes& T, double& Lambda,
                      double& Phi, double* Hauteur) {
  const double a = T.a(), e = T.e();
  const double ae2 = T.Ae2();
  const double R2 = X * X + Y * Y;
  const double R = std::sqrt(R2);
  // On the polar axis this is the division by zero that stops the
  // computation: the longitude is undefined there.
  const double ZsurR = Verifie(Z / R);
  Lambda = std::atan2(Y, X);
  // phi(i+1) = atan((Z/R)/(1 - a e^2 cos phi(i)/(R sqrt(1 - e^2 sin^2 phi(i))))),
  // carried on t = tan phi, for which cos phi/sqrt(1 - e^2 sin^2 phi) is
  // 1/sqrt(1 + (1 - e^2) t^2): a pass costs one square root, and a single
  // arctangent ends the computation.
  const double Rho2 = R2 + Z * Z;
  const double TangenteDepart = Verifie(ZsurR / (1.0 - ae2 / std::sqrt(Rho2)));
  if (std::fabs(TangenteDepart) < kTangenteMax) {
    const double UnMoinsE2 = T.UnMoinsE2();
    const double t = Verifie(IterationLatitude(
        Rho2 > T.QuartA2() ? TangenteBowring(ZsurR, R, Z, T) : TangenteDepart,
        [&](double t) {
          const double S = std::sqrt(1.0 + UnMoinsE2 * t * t);
          return Z * S / (R * S - ae2);
        },
        EcartArctangentes));
    Phi = std::atan(t);
    // h = R/cos phi - a/sqrt(1 - e^2 sin^2 phi), in the same tangent.
    if (Hauteur) {
      const double Secante = std::sqrt(1.0 + t * t);
      *Hauteur = Secante * (R - a / std::sqrt(1.0 + UnMoinsE2 * t * t));
    }
  } else {
    Phi = Verifie(IterationLatitude(
        std::atan(TangenteDepart),
        [&](double Latitude) {
          return std::atan(ZsurR / (1.0 - ae2 * std::cos(Latitude) / (R * RacineW(Latitude, e))));
        },
        Difference));
    if (Hauteur) *Hauteur = R / std::cos(Phi) - a / RacineW(Phi, e);
  }
  VerifierFlottants();
}

}  // namespace

TGeocentrique::TGeocentrique(double a, double e) : a(a), e(e) {
  const TTermesALaDemande T{a, e};
  Ae2 = T.Ae2();
  QuartA2 = T.QuartA2();
  UnMoinsE2 = T.UnMoinsE2();
  ASurB = T.ASurB();
  E2B = T.E2B();
  E2A = T.E2A();
}

void CartesienVersGeographique(double X, double Y, double Z, double a, double e,
                               double& Lambda, double& Phi, double& h) {
  VersGeographique(X, Y, Z, TTermesALaDemande{a, e}, Lambda, Phi, &h);
}

void CartesienVersGeographique(double X, double Y, double Z, double a, double e,
                               double& Lambda, double& Phi) {
  VersGeographique(X, Y, Z, TTermesALaDemande{a, e}, Lambda, Phi, nullptr);
}

void CartesienVersGeographique(double X, double Y, double Z, const TGeocentrique& Ellipsoide,
                               double& Lambda, double& Phi) {
  VersGeographique(X, Y, Z, TTermesPrepares{Ellipsoide}, Lambda, Phi, nullptr);
}

void Similitude(double Tx, double Ty, double Tz, double D, double Rx, double Ry, double Rz,
                double X, double Y, double Z, double& X2, double& Y2, double& Z2) {
  const double k = 1.0 + D;
  X2 = k * X + Tx + Ry * Z - Rz * Y;
  Y2 = k * Y + Ty + Rz * X - Rx * Z;
  Z2 = k * Z + Tz + Rx * Y - Ry * X;
  VerifierFlottants();
}

void SimilitudeInverseApprochee(double Tx, double Ty, double Tz, double D, double Rx, double Ry,
                                double Rz, double X2, double Y2, double Z2,
                                double& X, double& Y, double& Z) {
  const double u = X2 - Tx, v = Y2 - Ty, w = Z2 - Tz;
  const double k = 1.0 - D;
  X = k * u - Ry * w + Rz * v;
  Y = k * v - Rz * u + Rx * w;
  Z = k * w - Rx * v + Ry * u;
  VerifierFlottants();
}

void SimilitudeInverse(double Tx, double Ty, double Tz, double D, double Rx, double Ry, double Rz,
                       double X2, double Y2, double Z2, double& X, double& Y, double& Z) {
  const double u = X2 - Tx, v = Y2 - Ty, w = Z2 - Tz;
  const double k = 1.0 + D;
  const double k2 = k * k;
  const double Delta = k * (k2 + Rx * Rx + Ry * Ry + Rz * Rz);
  X = ((k2 + Rx * Rx) * u + (k * Rz + Rx * Ry) * v + (Rx * Rz - k * Ry) * w) / Delta;
  Y = ((k2 + Ry * Ry) * v + (Rx * Ry - k * Rz) * u + (k * Rx + Ry * Rz) * w) / Delta;
  Z = ((k2 + Rz * Rz) * w + (k * Ry + Rx * Rz) * u + (Ry * Rz - k * Rx) * v) / Delta;
  VerifierFlottants();
}

void LambertDirecte(double Lambda, double Phi, double n, double c, double e, double LambdaC,
                    double Xs, double Ys, double& X, double& Y) {
  // Checked before the sine and cosine multiply it: an overflowing radius
  // times sin(gamma) = 0 would report the overflow as an invalid operation.
  const double R = Verifie(c * std::exp(-n * LatitudeIsometrique(Phi, e)));
  const double Gamma = n * (Lambda - LambdaC);
  X = Xs + R * std::sin(Gamma);
  Y = Ys - R * std::cos(Gamma);
  VerifierFlottants();
}

void LambertInverse(double X, double Y, double n, double c, double e, double LambdaC, double Xs,
                    double Ys, double& Lambda, double& Phi) {
  const double dX = X - Xs;
  // The radius carries the sign of the cone: a cone of the southern
  // hemisphere (n and c negative) has its points at negative radii, and
  // ln(R/c) must see a positive ratio.
  const double R = std::copysign(std::sqrt(dX * dX + (Y - Ys) * (Y - Ys)), n);
  // The plain arctangent of the cone's angle: at the apex it is 0/0, the
  // invalid operation, which must stop the computation before ln(0) below
  // adds a division by zero; on the apex's parallel it is a division by zero.
  const double Gamma = Verifie(std::atan(dX / (Ys - Y)));
  Lambda = LambdaC + Gamma / n;
  // The latitude's last step checks the flags, those of the steps before
  // it too: they stay raised until cleared.
  Phi = LatitudeDepuisIsometrique(-std::log(R / c) / n, e);
}

void ConstantesLambertTangent(double a, double e, double Phi0, double k0, double Y0,
                              double& n, double& c, double& Ys) {
  // Radius of the standard parallel's circle on the cone.
  const double R0 = k0 * GrandeNormale(Phi0, a, e) / std::tan(Phi0);
  n = std::sin(Phi0);
  c = R0 * std::exp(n * LatitudeIsometrique(Phi0, e));
  Ys = Y0 + R0;
  VerifierFlottants();
}

void ConstantesLambertSecant(double a, double e, double Phi0, double PhiA, double PhiB, double Y0,
                             double& n, double& c, double& Ys) {
  const double RA = GrandeNormale(PhiA, a, e) * std::cos(PhiA);
  const double RB = GrandeNormale(PhiB, a, e) * std::cos(PhiB);
  const double LA = LatitudeIsometrique(PhiA, e);
  // Equal standard parallels make this 0/0: no cone passes through them.
  n = Verifie(std::log(RB / RA) / (LA - LatitudeIsometrique(PhiB, e)));
  c = RA / n * std::exp(n * LA);
  if (std::fabs(Phi0 - kPi / 2.0) < kTolerance)
    Ys = Y0;  // origin at the pole: the apex itself
  else
    Ys = Y0 + c * std::exp(-n * LatitudeIsometrique(Phi0, e));
  VerifierFlottants();
}

void CoefficientsArcMeridien(double e, double& C1, double& C2, double& C3, double& C4,
                             double& C5) {
  const TPuissancesE p(e);
  C1 = CoefficientRectifiant(p);
  C2 = -3.0 * p.e2 / 8.0 - 3.0 * p.e4 / 32.0 - 45.0 * p.e6 / 1024.0 - 105.0 * p.e8 / 4096.0;
  C3 = 15.0 * p.e4 / 256.0 + 45.0 * p.e6 / 1024.0 + 525.0 * p.e8 / 16384.0;
  C4 = -35.0 * p.e6 / 3072.0 - 175.0 * p.e8 / 12288.0;
  C5 = 315.0 * p.e8 / 131072.0;
  VerifierFlottants();
}

double ArcMeridien(double Phi, double e) {
  double C[5];
  CoefficientsArcMeridien(e, C[0], C[1], C[2], C[3], C[4]);
  double Beta = C[0] * Phi;
  for (int k = 1; k <= 4; ++k) Beta += C[k] * std::sin(2.0 * k * Phi);
  return Verifie(Beta);
}

void ConstantesMercatorTransverse(double a, double e, double k0, double Phi0, double Y0,
                                  double& n, double& Ys) {
  n = k0 * a;
  Ys = Y0 - n * ArcMeridien(Phi0, e);
  VerifierFlottants();
}

void CoefficientsMercatorDirecte(double e, double& C1, double& C2, double& C3, double& C4,
                                 double& C5) {
  const TPuissancesE p(e);
  C1 = CoefficientRectifiant(p);
  C2 = p.e2 / 8.0 - p.e4 / 96.0 - 9.0 * p.e6 / 1024.0 - 901.0 * p.e8 / 184320.0;
  C3 = 13.0 * p.e4 / 768.0 + 17.0 * p.e6 / 5120.0 - 311.0 * p.e8 / 737280.0;
  C4 = 61.0 * p.e6 / 15360.0 + 899.0 * p.e8 / 430080.0;
  C5 = 49561.0 * p.e8 / 41287680.0;
  VerifierFlottants();
}

void CoefficientsMercatorInverse(double e, double& C1, double& C2, double& C3, double& C4,
                                 double& C5) {
  const TPuissancesE p(e);
  C1 = CoefficientRectifiant(p);
  C2 = p.e2 / 8.0 + p.e4 / 48.0 + 7.0 * p.e6 / 2048.0 + p.e8 / 61440.0;
  C3 = p.e4 / 768.0 + 3.0 * p.e6 / 1280.0 + 559.0 * p.e8 / 368640.0;
  C4 = 17.0 * p.e6 / 30720.0 + 283.0 * p.e8 / 430080.0;
  C5 = 4397.0 * p.e8 / 41287680.0;
  VerifierFlottants();
}

void MercatorTransverseDirecte(double LambdaC, double n, double Xs, double Ys, double e,
                               double Lambda, double Phi, double& X, double& Y) {
  double C1, C[4];
  CoefficientsMercatorDirecte(e, C1, C[0], C[1], C[2], C[3]);
  // The point on the conformal sphere, seen in the transverse aspect whose
  // equator is the central meridian: P its latitude in that aspect, Q its
  // distance along the central meridian.
  const double L = LatitudeIsometrique(Phi, e);
  const double dLambda = Lambda - LambdaC;
  const double P = Verifie(std::asin(std::sin(dLambda) / CosinusHyperbolique(L)));
  const double Q = Verifie(std::atan(SinusHyperbolique(L) / std::cos(dLambda)));
  const TComplexe z{Q, LatitudeIsometrique(P, 0.0)};
  // Then the conformal series from the sphere to the ellipsoid, scaled by n.
  for (double& Ck : C) Ck *= n;
  const TComplexe Z = AjouterHarmoniques(CplxMulReel(z, n * C1), z, C);
  X = Xs + Z.Im;
  Y = Ys + Z.Re;
  VerifierFlottants();
}

void MercatorTransverseInverse(double LambdaC, double n, double Xs, double Ys, double e, double X,
                               double Y, double& Lambda, double& Phi) {
  double C1, C[4];
  CoefficientsMercatorInverse(e, C1, C[0], C[1], C[2], C[3]);
  const double Echelle = n * C1;
  const TComplexe z{Verifie((Y - Ys) / Echelle), Verifie((X - Xs) / Echelle)};
  for (double& Ck : C) Ck = -Ck;
  const TComplexe zPrime = AjouterHarmoniques(z, z, C);
  const double Q = zPrime.Re;
  const double L = zPrime.Im;
  Lambda = Verifie(LambdaC + std::atan(SinusHyperbolique(L) / std::cos(Q)));
  const double P = Verifie(std::asin(std::sin(Q) / CosinusHyperbolique(L)));
  Phi = LatitudeDepuisIsometrique(LatitudeIsometrique(P, 0.0), e);
}

void LabordeDirecte(double Lambda, double Phi, double e, double LambdaC, double n1, double n2,
                    double Xs, double Ys, double c, double& X, double& Y) {
  const double Gamma = n1 * (Lambda - LambdaC);
  const double Ls = n1 * LatitudeIsometrique(Phi, e) + c;
  double ChLs, ShLs;
  CosinusSinusHyperboliques(Ls, ChLs, ShLs);
  // The sphere point in the transverse aspect whose equator is the central
  // meridian: P its latitude there, then the Mercator of that aspect.
  const double P = Verifie(std::asin(std::sin(Gamma) / ChLs));
  X = Xs + n2 * LatitudeIsometrique(P, 0.0);
  Y = Ys + n2 * std::atan(ShLs / std::cos(Gamma));
  VerifierFlottants();
}

void LabordeInverse(double X, double Y, double e, double LambdaC, double n1, double n2, double Xs,
                    double Ys, double c, double& Lambda, double& Phi) {
  const double u = Verifie((X - Xs) / n2);
  const double v = Verifie((Y - Ys) / n2);
  double ChU, ShU;
  CosinusSinusHyperboliques(u, ChU, ShU);
  const double Gamma = Verifie(std::atan(ShU / std::cos(v)));
  const double Ls = LatitudeIsometrique(Verifie(std::asin(std::sin(v) / ChU)), 0.0);
  Lambda = LambdaC + Gamma / n1;
  Phi = LatitudeDepuisIsometrique(Verifie((Ls - c) / n1), e);
}

namespace {

// The unit-sphere routines without their check of the flags, for the
// stereographic kernels, which read the flags once they are done. Given
// finite values they raise none; what a non-finite one raises (the invalid
// operation) stays raised for that reading.
void VersCartesien(double Lambda, double Phi, double& x, double& y, double& z) {
  const double CosPhi = std::cos(Phi);
  x = CosPhi * std::cos(Lambda);
  y = CosPhi * std::sin(Lambda);
  z = std::sin(Phi);
}

void VersSphere(double x, double y, double z, double& Lambda, double& Phi) {
  const double Rho = std::sqrt(x * x + y * y);
  if (Rho < kTolerance) {
    // On the axis: the longitude has no value, the latitude is the pole's
    // (or 0 for the null vector).
    Lambda = 0.0;
    Phi = z > 0.0 ? kPi / 2.0 : z < 0.0 ? -kPi / 2.0 : 0.0;
  } else {
    Lambda = x + Rho == 0.0 ? kPi : 2.0 * std::atan(y / (x + Rho));
    Phi = std::atan(z / Rho);
  }
}

// The turn by an angle about the second axis, given its cosine and sine.
void Tourner(double x, double y, double z, double CosTheta, double SinTheta, double& x2,
             double& y2, double& z2) {
  x2 = x * CosTheta - z * SinTheta;
  y2 = y;
  z2 = z * CosTheta + x * SinTheta;
}

}  // namespace

TTangenceStereo::TTangenceStereo(double PhiC)
    : PhiC(PhiC),
      CosAller(std::cos(kPi / 2.0 - PhiC)),
      SinAller(std::sin(kPi / 2.0 - PhiC)),
      CosRetour(std::cos(PhiC - kPi / 2.0)),
      SinRetour(std::sin(PhiC - kPi / 2.0)) {
  VerifierFlottants();
}

void StereographiqueDirecte(double LambdaC, double PhiC, double c, double n1, double n2, double Xs,
                            double Ys, double e, double Lambda, double Phi, double& X, double& Y) {
  StereographiqueDirecte(TTangenceStereo(PhiC), LambdaC, c, n1, n2, Xs, Ys, e, Lambda, Phi, X, Y);
}

void StereographiqueInverse(double LambdaC, double PhiC, double c, double n1, double n2, double Xs,
                            double Ys, double e, double X, double Y, double& Lambda, double& Phi) {
  StereographiqueInverse(TTangenceStereo(PhiC), LambdaC, c, n1, n2, Xs, Ys, e, X, Y, Lambda, Phi);
}

void StereographiqueDirecte(const TTangenceStereo& Tangence, double LambdaC, double c, double n1,
                            double n2, double Xs, double Ys, double e, double Lambda, double Phi,
                            double& X, double& Y) {
  const double Gamma = n1 * (Lambda - LambdaC);
  const double PhiS = LatitudeDepuisIsometrique(n1 * LatitudeIsometrique(Phi, e) + c, 0.0);
  double x, y, z, x2, y2, z2;
  VersCartesien(Gamma, PhiS, x, y, z);
  // The point of tangency comes to the pole (0, 0, 1), the central meridian
  // south of it onto the first axis: the plane is seen from the pole.
  Tourner(x, y, z, Tangence.CosAller, Tangence.SinAller, x2, y2, z2);
  X = Xs + 2.0 * n2 * y2 / (1.0 + z2);
  Y = Ys - 2.0 * n2 * x2 / (1.0 + z2);
  VerifierFlottants();
}

void StereographiqueInverse(const TTangenceStereo& Tangence, double LambdaC, double c, double n1,
                            double n2, double Xs, double Ys, double e, double X, double Y,
                            double& Lambda, double& Phi) {
  const double dX = X - Xs;
  const double dY = Ys - Y;
  const double Rho = std::sqrt(dX * dX + dY * dY);
  // The direction from the centre, by the half-angle form of atan2(dX, dY):
  // none at the centre itself, and the half-turn where the form divides by
  // zero (straight up the central meridian).
  double Azimut = 0.0;
  if (Rho >= kTolerance) Azimut = dY + Rho == 0.0 ? kPi : 2.0 * std::atan(dX / (dY + Rho));
  const double Psi = Verifie(kPi / 2.0 - 2.0 * std::atan(Rho / n2 / 2.0));
  double x, y, z, x2, y2, z2, LambdaS, PhiS;
  VersCartesien(Azimut, Psi, x, y, z);
  Tourner(x, y, z, Tangence.CosRetour, Tangence.SinRetour, x2, y2, z2);
  VersSphere(x2, y2, z2, LambdaS, PhiS);
  Lambda = Verifie(LambdaC + LambdaS / n1);
  Phi = LatitudeDepuisIsometrique(Verifie((LatitudeIsometrique(PhiS, 0.0) - c) / n1), e);
}

void ConstantesSphereBitangente(double a, double e, double Phi0, double k0, double& n2, double& c) {
  n2 = k0 * a / RacineW(Phi0, e);
  c = LatitudeIsometrique(Phi0, 0.0) - LatitudeIsometrique(Phi0, e);
  VerifierFlottants();
}

void ConstantesStereoCourbure(double a, double e, double Phi0, double k0, double& n1, double& n2,
                              double& c, double& PhiS0) {
  const double S = std::sin(Phi0);
  const double e2 = e * e;
  n1 = ExposantSphereGauss(e, Phi0);
  PhiS0 = Verifie(std::asin(S / n1));
  c = LatitudeIsometrique(PhiS0, 0.0) - n1 * LatitudeIsometrique(Phi0, e);
  n2 = k0 * a * std::sqrt(1.0 - e2) / (1.0 - e2 * S * S);
  VerifierFlottants();
}

void ConstantesLabordeCourbure(double a, double e, double Phi0, double k0, double Y0, double& n1,
                               double& c, double& n2, double& Ys) {
  double PhiS0;
  ConstantesStereoCourbure(a, e, Phi0, k0, n1, n2, c, PhiS0);
  Ys = Y0 - n2 * PhiS0;
  VerifierFlottants();
}

void ConstantesStereoEquatoriale(double a, double e, double Phi0, double k0, double& n2,
                                 double& PhiS0) {
  PhiS0 = LatitudeDepuisIsometrique(LatitudeIsometrique(Phi0, e), 0.0);
  // At a pole the sphere touches the ellipsoid at a point: it has no radius.
  // The pole's latitude comes back as the double nearest pi/2, whose cosine
  // (6e-17) would pass for a radius and give a plausible but wrong sphere;
  // its true cosine is 0, and the radius divides by it.
  const double CosPhiS0 = std::fabs(PhiS0) == kPi / 2.0 ? 0.0 : std::cos(PhiS0);
  n2 = Verifie(k0 * a * std::cos(Phi0) / (RacineW(Phi0, e) * CosPhiS0));
}

double RayonLabordeEquatoriale(double a, double e, double Phi0, double k0) {
  double n2, PhiS0;
  ConstantesStereoEquatoriale(a, e, Phi0, k0, n2, PhiS0);
  return n2;
}

void SphereVersCartesien(double Lambda, double Phi, double& x, double& y, double& z) {
  VersCartesien(Lambda, Phi, x, y, z);
  VerifierFlottants();
}

void CartesienVersSphere(double x, double y, double z, double& Lambda, double& Phi) {
  VersSphere(x, y, z, Lambda, Phi);
  VerifierFlottants();
}

void RotationAxeY(double x, double y, double z, double Theta, double& x2, double& y2, double& z2) {
  Tourner(x, y, z, std::cos(Theta), std::sin(Theta), x2, y2, z2);
  VerifierFlottants();
}
