// GeoJSON (RFC 7946) text of drawn lines: a FeatureCollection of LineString
// features with their properties (MultiLineString for a line cut at the
// antimeridian), coordinates [longitude, latitude] in decimal degrees on
// WGS84, rounded to seven decimals.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

struct TPolySegment;

// A property of a feature: its name and its value as a JSON text.
struct TProprieteJson {
  std::string_view Nom;
  std::string Valeur;
};

// A JSON string of a UTF-8 text, quotes included.
std::string ChaineJson(std::string_view Utf8);
std::string EntierJson(long long Valeur);

class TCollectionGeoJson {
public:
  // One feature a line, the collection's head and tail on lines of their
  // own.
  TCollectionGeoJson();

  // Appends the line as a feature with these properties, in this order: a
  // LineString, or a MultiLineString of its parts when it crosses the
  // antimeridian; a line without points is left out.
  void Ajouter(const TPolySegment& Ligne, std::initializer_list<TProprieteJson> Proprietes);

  // The text made since the last Vider, for the caller to write out before
  // emptying it; the collection goes on after it, in the same storage.
  const std::string& Texte() const { return FTexte; }
  void Vider() { FTexte.clear(); }
  // The rest of the collection, ending with a line feed.
  std::string Terminer();

private:
  std::string FTexte;
  bool FPremiere = true;
};
