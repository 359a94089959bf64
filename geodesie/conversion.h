// A conversion between two systems of the registry, prepared once and used
// for many points: the two systems looked up, their zones, the Paris
// meridian of a geographic system and the way the points take.
//
// A system is a datum (geographic coordinates: latitude and longitude), a
// single projection or a multiple-zone projection (easting and northing in
// one of its zones). A point goes from the source to WGS84 geocentric
// coordinates and on to the destination, as the registry converts; the
// same-datum shortcut, when asked for, skips the geocentric coordinates
// where both systems share a datum without a correction grid.
//
// This unit is the one place where a conversion asks which kind of system
// it works with.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "geodesie/donnee.h"
#include "geodesie/outils.h"

// A geographic system's zone 1 counts its longitudes from the Paris meridian;
// any other zone from Greenwich.
bool MeridienDeParis(const TSysteme& Systeme, int32_t Zone);

// The datum a system works on: its own, or its projection's; none for an
// unknown system.
TDatum* DatumDe(const TSysteme& Systeme);

struct TOptionsConversion {
  // The source's zone: for a multiple-zone source the zone of its plane
  // coordinates, for a geographic one 1 for longitudes from Paris; a single
  // projection has no zone.
  int32_t ZoneSource = 0;
  // The destination's zone, when it is imposed: a multiple-zone destination
  // writes every point in that zone instead of the one it would choose from
  // the point's longitude; a geographic one counts from Paris in zone 1.
  std::optional<int32_t> ZoneDestination;
  // When both systems lie on one datum without a correction grid, a point
  // goes straight from one to the other on that datum: the way through the
  // geocentric coordinates and back could only add rounding. A point whose
  // source angles lie beyond a pole or the antimeridian (or come out of an
  // inverse as NaN) still takes the whole way, which brings them back into
  // range. Not taken into an imposed zone of a multiple-zone destination.
  bool RaccourciMemeDatum = false;
  // A point of a geographic source beyond the poles or the antimeridian
  // (its longitude counted from Greenwich, or from Paris in zone 1 and then
  // shifted as the datum shifts it) is refused with an EConvertError,
  // "Latitude de départ hors limites (de -90° à 90°)" or the longitude's
  // like message, instead of being brought back into range by the way
  // through the geocentric coordinates.
  bool LimitesGeographiques = false;
};

class TConversion {
public:
  // The systems as already looked up, or by their short names in Registre;
  // an unknown name gives a conversion that converts nothing (Connue false).
  // The systems stay the registry's: a conversion must not outlive it, and
  // is used on the registry's thread (its zone projections are made on
  // first use).
  TConversion(const TSysteme& Source, const TSysteme& Destination,
              const TOptionsConversion& Options = {});
  TConversion(const TDonnees& Registre, const std::string& Source, const std::string& Destination,
              const TOptionsConversion& Options = {});

  const TSysteme& Source() const { return FSource; }
  const TSysteme& Destination() const { return FDestination; }
  bool Connue() const { return FSource.Connu() && FDestination.Connu(); }
  // Whether the destination gives a zone with its coordinates.
  bool DestinationAFuseaux() const { return FDestination.Multiple != nullptr; }

  // One point in doubles, as the library counts: radians for latitude and
  // longitude (first, second) of a geographic system, metres for easting and
  // northing (first, second) of a projected one. Writes the destination's
  // pair and its zone: the zone chosen or imposed for a multiple-zone
  // destination, the imposed zone or 0 otherwise. False, with nothing
  // written, when a system is unknown; the errors of the projections and
  // datums go to the caller.
  bool Convertir(double Valeur1, double Valeur2, double& Sortie1, double& Sortie2,
                 int32_t& Zone);

  // One point as the texts of the source (Windows-1252): angle texts for a
  // geographic source, decimal metres otherwise, read as the registry reads
  // them (malformed texts raise its four messages, before an unknown system
  // is noticed). Writes the destination's texts, angles in Format for a
  // geographic destination and "%.3f" metres otherwise, reusing their
  // storage, and its zone as above. False, the texts untouched, when a
  // system is unknown. An imposed zone's projection is made before the
  // texts are read: a zone that cannot be made is reported first.
  bool ConvertirTextes(const std::string& Texte1, const std::string& Texte2, TFormatAngle Format,
                       std::string& Sortie1, std::string& Sortie2, int32_t& Zone);
  // The same, the destination's pair given in doubles as Convertir gives
  // it, for a caller that writes them in a notation of its own.
  bool ConvertirTextesEnValeurs(std::string_view Texte1, std::string_view Texte2,
                                double& Sortie1, double& Sortie2, int32_t& Zone);

private:
  bool ConvertirLus(double Valeur1, double Valeur2, double& Sortie1, double& Sortie2,
                    int32_t& Zone);

  const TSysteme FSource;
  const TSysteme FDestination;
  const int32_t FZoneSource;
  const std::optional<int32_t> FZoneDestination;
  // A multiple-zone destination whose zone is imposed.
  const bool FImposee;
  const bool FRaccourci;
  const bool FLimites;
  // Resolved once: the source counts from Paris, both systems are known,
  // the zone a destination starts from.
  const bool FParisSource;
  const bool FConnue;
  const int32_t FZoneInitiale;
};

// The two halves of the registry's pipeline, for a system already looked
// up: a system's pair to WGS84 geocentric coordinates, and back; false, with
// nothing written, for an unknown system. A multiple-zone destination writes
// the zone it chose into Zone.
bool SystemeVersPivot(const TSysteme& Systeme, int32_t Zone, double Valeur1, double Valeur2,
                      double& X, double& Y, double& Z);
bool PivotVersSysteme(const TSysteme& Systeme, int32_t& Zone, double X, double Y, double Z,
                      double& Valeur1, double& Valeur2);

// Reads the two coordinate texts of a system: angle texts for a datum,
// decimal metres otherwise (an unknown system too). Raises EConvertError
// with the message of the first malformed text.
void LireCoordonnees(const TSysteme& Systeme, std::string_view Texte1, std::string_view Texte2,
                     double& Valeur1, double& Valeur2);
// Reads the texts of a point of the system, then goes to WGS84 geocentric
// coordinates, as TDonnees::TexteVersWGS84 does for a name; false when the
// system is unknown.
bool TexteVersWGS84(const TSysteme& Systeme, const std::string& Texte1, const std::string& Texte2,
                    int32_t Zone, double& X, double& Y, double& Z);
// Writes a system's coordinates: angles in the notation given for a datum,
// "%.3f" metres for a projection.
void EcrireCoordonnees(const TSysteme& Systeme, TFormatAngle Format, double Valeur1,
                       double Valeur2, std::string& Texte1, std::string& Texte2);
