/*
 * Converts points into one chosen zone of a transverse Mercator multiple-zone system. The source
 * text is first brought to WGS84 X, Y, Z; the system's datum turns these into latitude and
 * longitude, the zone's projection into easting and northing, and the notation into text. The
 * number of zones round the globe comes from the system's step angle.
 */
#include "geoconv/fuseau.h"

#include <cmath>
#include <numbers>

#include "geoconv/notation.h"
#include "geodesie/datum.h"
#include "geodesie/donnee.h"
#include "geodesie/projections/mercator_multi.h"

// The library's only multiple-zone class is the transverse Mercator one.
TFuseauImpose::TFuseauImpose(TMultiple& Multiple, int32_t Fuseau)
    : FMultiple(dynamic_cast<TMultipleMercator&>(Multiple)), FFuseau(Fuseau) {}

bool TFuseauImpose::Convertir(const TSysteme& Source, const std::string& Texte1, const std::string& Texte2,
                              int32_t ZoneSource, const TNotation& Notation,
                              std::string& Sortie1, std::string& Sortie2) const {
  // Comes before the text is read, so anything raised in making the zone's projection takes
  // precedence over a false for coordinates that do not convert.
  Preparer();
  double X, Y, Z;
  if (!TexteVersWGS84(Source, Texte1, Texte2, ZoneSource, X, Y, Z)) return false;
  DepuisWGS84(X, Y, Z, Notation, Sortie1, Sortie2);
  return true;
}

void TFuseauImpose::Preparer() const { FMultiple.ProjectionFuseau(FFuseau); }

void TFuseauImpose::DepuisWGS84(double X, double Y, double Z, const TNotation& Notation,
                                std::string& Sortie1, std::string& Sortie2) const {
  // Made once, then kept by the projection.
  TTransverseMercator& Projection = FMultiple.ProjectionFuseau(FFuseau);
  double Phi, Lambda, Easting, Northing;
  FMultiple.Datum->DepuisWGS84(false, X, Y, Z, Phi, Lambda);
  Projection.Directe(Phi, Lambda, Easting, Northing);
  EcrireValeurs(TSysteme{.Multiple = &FMultiple}, Notation, Easting, Northing, Sortie1, Sortie2);
}

int32_t NombreFuseaux(const TMultiple& Multiple) {
  // Quiet comparison first: no floating-point flag is left for the
  // library's checks to take for an error of their own.
  constexpr double kTour = 2 * std::numbers::pi;
  const double Pas = std::fabs(dynamic_cast<const TMultipleMercator&>(Multiple).Pas.Valeur);
  // A NaN, zero or tiny step gives 0, which also keeps the quotient within a million. A step of
  // pi/30 (6 degrees) gives 60, the rounding absorbing a quotient such as 59.9999.
  if (!std::isgreaterequal(Pas, kTour / 1e6)) return 0;
  return static_cast<int32_t>(std::nearbyint(kTour / Pas));
}

std::optional<TFuseauImpose> FuseauImpose(TDonnees& Registre, const std::string& Destination,
                                          std::optional<int32_t> Zone) {
  const int32_t i = Registre.IndiceMultiple(Destination);
  if (!Zone || i == -1) return std::nullopt;
  return std::optional<TFuseauImpose>(std::in_place, *Registre.ListeMultiples[i], *Zone);
}
