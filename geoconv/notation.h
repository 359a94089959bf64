// How geoconv writes the coordinates of its output: in the library's
// notations, or as the plain decimal numbers that spreadsheets and GIS
// loaders read, with as many decimals as the user asks for.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "geodesie/outils.h"

struct TSysteme;

struct TNotation {
  TNotation(TFormatAngle FormatAngles = faDegres) : Format(FormatAngles) {}

  // The notation of the angles, when they are not plain numbers.
  TFormatAngle Format;
  // Angles in decimal degrees without a unit.
  bool Nombre = false;
  // Decimals of every coordinate written; none: 8 for angles in degrees or
  // grads, 3 for metres. Not for the sexagesimal notations.
  std::optional<int32_t> Decimales;
  // Written between the two coordinates, before the zone and before the
  // copied columns, in place of the blanks there; none: a blank between the
  // coordinates and the zone, the copied columns after their own blanks.
  std::optional<std::string> Separateur;

  // Whether the coordinates are written as the library writes them.
  bool Bibliotheque() const { return !Nombre && !Decimales; }
};

// The bounds of the number of decimals.
constexpr int32_t kDecimalesMax = 15;

// Appends a coordinate of a system in the notation, in UTF-8: an angle for
// a datum, metres for a projection. Raises the library's errors for a value
// that cannot be written (a NaN, an infinity), having appended nothing.
void AjouterValeur(const TSysteme& Systeme, const TNotation& Notation, double Valeur,
                   std::string& Sortie);
