// A multiple-zone destination whose zone the user imposes (--zone-out)
// instead of letting the projection choose it from each point's longitude:
// points just across a zone edge, or a whole survey kept in one zone.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

class TDonnees;
class TMultiple;
class TMultipleMercator;
struct TNotation;
struct TSysteme;

class TFuseauImpose {
public:
  // Zone Fuseau of Multiple, numbered as the projection numbers its zones
  // (negative for a southern zone).
  TFuseauImpose(TMultiple& Multiple, int32_t Fuseau);

  // Converts the texts of a point of the system Source as the registry's
  // Convertir does, into easting and northing in the zone, written in the
  // notation; false when
  // Source is not a registered system. A zone the projection cannot make
  // raises the library's error for each point, as an imposed source zone
  // does.
  bool Convertir(const TSysteme& Source, const std::string& Texte1,
                 const std::string& Texte2, int32_t ZoneSource, const TNotation& Notation,
                 std::string& Sortie1, std::string& Sortie2) const;
  // Makes the zone's projection, which the multiple-zone projection keeps;
  // raises the library's error when the zone cannot be made. Convertir
  // makes it before reading the texts.
  void Preparer() const;
  // Easting and northing in the zone of a point given in WGS84 geocentric
  // coordinates, written in the notation as Convertir writes them.
  void DepuisWGS84(double X, double Y, double Z, const TNotation& Notation, std::string& Sortie1,
                   std::string& Sortie2) const;

private:
  TMultipleMercator& FMultiple;
  const int32_t FFuseau;
};

// The number of zones of Multiple round the globe (60 for UTM); 0 for a
// system whose zones have no width.
int32_t NombreFuseaux(const TMultiple& Multiple);

// The imposed zone of Destination: none when no zone is given or when
// Destination is not a multiple-zone projection of the registry.
std::optional<TFuseauImpose> FuseauImpose(TDonnees& Registre, const std::string& Destination,
                                          std::optional<int32_t> Zone);
