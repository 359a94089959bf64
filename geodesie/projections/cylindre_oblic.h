// Oblique conformal cylinders: the central line is a great circle of a
// conformal sphere through an origin point (Landa0, Phi0), leaving it with
// the azimuth Theta0, and the scale on it at the origin is k0. TCylindreOblic
// holds the parameters that every projection of the family shares; it has no
// transformation of its own. The projections derive from TCylindreConcret,
// which shows the same parameter list under their own type name and keeps
// the constants they derive from it between calls.
#pragma once

#include "geodesie/projection.h"

// The family's parameter list, for the class TClasse that shows it.
template <class TClasse>
struct TTablesCylindre {
  static constexpr TParamReel<TClasse> Reels[] = {
      {"k0", &TClasse::k0}, {"X0", &TClasse::X0}, {"Y0", &TClasse::Y0}};
  static constexpr TParamAngle<TClasse> Angles[] = {
      {"Landa0", &TClasse::Landa0}, {"Phi0", &TClasse::Phi0}, {"Theta0", &TClasse::Theta0}};
};

class TCylindreOblic : public TParametres<TCylindreOblic, TProjection> {
public:
  TAngle Landa0;
  TAngle Phi0;
  TAngle Theta0;   // azimuth of the central line at the origin
  double k0 = 0;
  double X0 = 0;   // false easting and northing
  double Y0 = 0;

  static constexpr TNature<TCylindreOblic> Type{"Cylindrique oblique"};
  static constexpr auto& Reels = TTablesCylindre<TCylindreOblic>::Reels;
  static constexpr auto& Angles = TTablesCylindre<TCylindreOblic>::Angles;

protected:
  // The datum's ellipsoid.
  double DemiGrandAxe() const;
  double Excentricite() const;
};

// A projection of the family; it declares the family's tables as its own
// (static constexpr auto& Reels = TTablesCylindre<TClasse>::Reels, and the
// same for Angles). Its derived constants are prepared on first use and
// kept until a parameter is written or the datum's ellipsoid no longer has
// the semi-major axis and eccentricity they were prepared for.
template <class TClasse>
class TCylindreConcret : public TParametres<TClasse, TCylindreOblic> {
public:
  double ExcentriciteConstantes = 1.0;
  double DemiGrandAxeConstantes = 1.0;
  bool ConstantesPretes = false;

  // Every write in range that succeeds makes the constants stale; a write
  // that fails leaves the parameter's value, and so the constants, as they were.
  void ApresEcriture() { ConstantesPretes = false; }

protected:
  // Calcul(a, e) derives the constants, unless they are ready for the
  // ellipsoid (exact comparisons). When it fails they stay not ready, and
  // the next call prepares again.
  template <class TCalcul>
  void Preparer(TCalcul&& Calcul) {
    const double a = this->DemiGrandAxe();
    const double e = this->Excentricite();
    if (ConstantesPretes && ExcentriciteConstantes == e && DemiGrandAxeConstantes == a) return;
    ConstantesPretes = false;
    Calcul(a, e);
    ExcentriciteConstantes = e;
    DemiGrandAxeConstantes = a;
    ConstantesPretes = true;
  }
};

// α, the exponent of the conformal mapping onto the sphere of mean
// curvature at latitude Phi0 (B in the Hotine projections).
double ExposantSphere(double e, double Phi0);

// The latitude from the conformal latitude χ by its series in e²:
// φ = χ + sin χ cos χ (K1 + K2 cos²χ + K3 cos⁴χ + K4 cos⁶χ).
struct TSerieConforme {
  double K1 = 0, K2 = 0, K3 = 0, K4 = 0;
};
TSerieConforme SerieConforme(double e);
double LatitudeDepuisConforme(const TSerieConforme& Serie, double Chi);

// −1, 0 or +1.
inline double Signe(double x) { return x > 0 ? 1.0 : x < 0 ? -1.0 : 0.0; }

// D of the Hotine projections, B·√(1 − e²) / (cos φ0 · √(1 − e²·sin²φ0)):
// never below 1, and 1 for an origin on the equator.
double RapportHotine(double e, double B, double Phi0);
