// Datums for the projection tests that need no registry: each carries its
// own ellipsoid.
#pragma once

#include <memory>
#include <numbers>
#include <string>

#include "geodesie/projections/mercator_multi.h"

#include "tests/geodesie/projections_essai.h"

struct TEllipsoideEtDatum {
  std::unique_ptr<TEllipsoide> Ellipsoide;
  std::unique_ptr<TDatum> Datum;

  TEllipsoideEtDatum(double a, double e)
      : Ellipsoide(essai::Ellipsoide("essai", a, e)),
        Datum(essai::Datum("essai", Ellipsoide.get())) {}
};

// GRS 80, the ellipsoid of the WGS84 datum.
inline TEllipsoideEtDatum& Wgs84() {
  static TEllipsoideEtDatum Systeme(essai::aGRS, essai::eGRS);
  return Systeme;
}

// International (Hayford 1924), the ellipsoid of the Guadeloupe Sainte-Anne datum.
inline TEllipsoideEtDatum& Hayford() {
  static TEllipsoideEtDatum Systeme(essai::aHayford, essai::eHayford);
  return Systeme;
}

inline double Radians(double Degres) { return Degres * (std::numbers::pi / 180); }
inline double Degres(double Radians) { return Radians * (180 / std::numbers::pi); }

// The UTM system on WGS84 as the export registers it, or with another first
// central meridian and zone width.
inline std::unique_ptr<TMultipleMercator> UtmWgs84(const std::string& Landa0 = "-177\xB0",
                                                   const std::string& Pas = "6\xB0") {
  auto P = TMultipleMercator::Create();
  P->Datum = Wgs84().Datum.get();
  P->SetReel(0, 0.9996);
  P->SetReel(1, 500000);
  P->SetReel(2, 0);
  P->SetReel(3, 10000000);
  P->SetAngle(0, Landa0);
  P->SetAngle(1, Pas);
  P->SetValide(true);
  return P;
}
