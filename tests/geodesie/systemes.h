// Ellipsoids and datums for the projection tests, without the registry: a
// datum that carries its own ellipsoid, and the two the tests use most.
#pragma once

#include <numbers>

#include "geodesie/datum.h"
#include "geodesie/ellipsoide.h"

struct TEllipsoideEtDatum {
  TEllipsoide Ellipsoide;
  TDatum Datum;

  TEllipsoideEtDatum(double a, double e) {
    Ellipsoide.DemiGrandAxe = a;
    Ellipsoide.Excentricite = e;
    Datum.Ellipsoide = &Ellipsoide;
  }
  TEllipsoideEtDatum(const TEllipsoideEtDatum&) = delete;
  TEllipsoideEtDatum& operator=(const TEllipsoideEtDatum&) = delete;
};

// GRS 80, the ellipsoid of the WGS84 datum.
inline TEllipsoideEtDatum& Wgs84() {
  static TEllipsoideEtDatum Systeme(6378137.0, 0.08181919106);
  return Systeme;
}

// International (Hayford 1924), the ellipsoid of the Guadeloupe Sainte-Anne datum.
inline TEllipsoideEtDatum& Hayford() {
  static TEllipsoideEtDatum Systeme(6378388.0, 0.0819918900);
  return Systeme;
}

inline double Radians(double Degres) { return Degres * (std::numbers::pi / 180); }
inline double Degres(double Radians) { return Radians * (180 / std::numbers::pi); }
