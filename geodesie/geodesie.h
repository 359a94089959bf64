// The geodesy library for other programs: a registry of coordinate systems
// that the caller owns, and conversions between two of its systems,
// prepared once and applied to one point or to arrays of points.
//
// Everything here speaks doubles and UTF-8: latitudes and longitudes in
// decimal degrees (latitude first, longitude counted east), eastings and
// northings in metres (easting first); names, definition lines and error
// messages in UTF-8. Nothing of the library's own Windows-1252 texts or of
// its thread-local registry shows through.
//
// Threads: a registry and the conversions made from it are used by one
// thread at a time (conversions keep caches in the projections they use).
// Two registries are independent: two threads, each with its own, convert
// at the same time. A call touches no state beyond its registry, so a
// wrapper may let other threads of its own run during it.
//
// Results: those of geoconv on the same points, to the bit (the same
// conversion, the same shortcut between two systems of one datum).
// Accuracy, measured against PROJ's proj_trans_generic with EPSG:2154 and
// EPSG:4326 on a million points over mainland France: Lambert-93 to WGS84
// within 7e-12 degree, WGS84 to Lambert-93 within 5e-7 m. The catalogue's
// projections agree with PROJ within a millimetre and its datum changes
// within the published accuracy of each transformation (0.1 m for Reunion
// 1947, the largest); NTF without the agency's grid file (gr3df97a.txt in
// the working folder or beside the program) takes the mean translation,
// a few metres off.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>
#if __cplusplus >= 202002L && __has_include(<span>)
#include <span>
#endif

namespace geodesie {

// Every error of this interface: a system or a zone that cannot be used, a
// definition refused, a file that cannot be read, a point that cannot be
// converted. what() is the library's message, in UTF-8 (French, as the
// library writes them: "Opération en virgule flottante incorrecte").
class TErreurGeodesie : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// The kind of a system, which says its coordinates' units and order.
enum class TGenreSysteme {
  Geographique,   // latitude, longitude in degrees
  Projete,        // easting, northing in metres
  MultiFuseaux,   // easting, northing in metres in a numbered zone (UTM)
};

// A system a conversion can use: its short name and long name (UTF-8), its
// kind and its EPSG code (0 when it has none).
struct TDescriptionSysteme {
  std::string NomCourt;
  std::string Nom;
  TGenreSysteme Genre;
  int32_t CodeEpsg;
};

// The registry of ellipsoids, datums and projections a caller converts
// with. A new one knows the built-in systems: the GRS 80 ellipsoid, the
// WGS84 datum and the twelve systems of the agency's mark lists (short
// names "LT 93" for Lambert-93, "NTF", "LT 1" to "LT 4", "UTM" with the zone
// chosen from the longitude, "UTM 22 N", "Ste-Anne", "Guadeloupe SA"), each
// with its EPSG code where it has one (EPSG:4326, EPSG:2154, ...).
class TRegistre {
public:
  TRegistre();
  ~TRegistre();
  TRegistre(TRegistre&&) noexcept;
  TRegistre& operator=(TRegistre&&) noexcept;
  TRegistre(const TRegistre&) = delete;
  TRegistre& operator=(const TRegistre&) = delete;

  // Adds the systems of the catalogue built into the library (the datums
  // and projections in use in France and its overseas territories, with
  // their EPSG codes: "RGF93", "CC42" to "CC50", the UTM zones of each
  // territory...). A second call adds nothing. Raises TErreurGeodesie as
  // AjouterDefinitions does when a line is refused (a short name or a code
  // that the caller gave before), the other lines being registered.
  void AjouterCatalogue();

  // Adds one definition line in the registry's syntax (UTF-8), for example
  // Projection "UTM Fuseau"="UTM 31 N" "UTM zone 31 Nord" "WGS84" 31 0
  // and gives it the EPSG code CodeEpsg when not 0. Raises TErreurGeodesie
  // with the library's reason when the line is refused (unknown type or
  // datum, malformed number, short name already used, code already given);
  // the registry is then as before.
  void AjouterDefinition(std::string_view Ligne, int32_t CodeEpsg = 0);

  // Adds every definition of a definitions text, as geoconv's -d reads a
  // file: one definition a line (LF or CR LF), blank lines and lines
  // starting with "#" skipped, a comment line "# EPSG:NNNN ..." right above
  // a definition giving it that code. Nom names the text in the messages.
  // The lines that can be registered are; when any is refused, raises
  // TErreurGeodesie listing each as "NOM:LINE: reason", one a line.
  void AjouterDefinitions(std::string_view Texte, std::string_view Nom = "definitions");
  // The same for a file (UTF-8, an optional byte order mark); also raises
  // TErreurGeodesie, after registering the lines read, when the file
  // cannot be read ("FILE: reason"), or holds a line longer than 64 KiB
  // ("FILE:LINE: reason").
  void AjouterFichier(const std::string& Chemin);

  // The short name of a system given by its short name or as "EPSG:NNNN"
  // (a short name first: a system named "EPSG:..." keeps that name); a
  // Paris-meridian system of the catalogue ("NTF Paris", EPSG:4807) gives
  // its datum. Raises TErreurGeodesie when it names no datum or projection
  // of the registry.
  std::string NomCourt(std::string_view Nom) const;

  // Every system a conversion can use, in registration order: the datums,
  // then the projections, then the multiple-zone projections (ellipsoids,
  // which convert nothing, are left out).
  std::vector<TDescriptionSysteme> Systemes() const;

  struct TEtat;

private:
  friend class TConversion;
  std::unique_ptr<TEtat> FEtat;
};

// One converted point: first and second coordinates in the destination's
// order and units, and the zone: for a multiple-zone destination the zone
// of the point (positive north, negative south), otherwise the destination
// zone the conversion was made with.
struct TPoint {
  double Premier;
  double Second;
  int32_t Zone;
};

// What an array conversion met: the number of points that could not be
// converted (their outputs are NaN, their zone 0), the index of the first
// of them and its message (UTF-8); Echecs 0, PremierEchec Nombre and an
// empty message when every point was converted.
struct TBilan {
  std::size_t Echecs = 0;
  std::size_t PremierEchec = 0;
  std::string Message;
};

// A conversion from one system of a registry to another, the systems
// looked up and checked once. It refers to the registry, which must outlive
// it; both are used by one thread at a time.
class TConversion {
public:
  // Source and Destination: short names or "EPSG:NNNN" (UTF-8); a
  // Paris-meridian system ("NTF Paris") is its datum in zone 1, which the
  // zone given for it may only repeat.
  // ZoneSource: for a multiple-zone source, the zone of its points (1 to
  // the zone count, negative in the south; required, unless each point
  // gives its own: 0 then); for a geographic source, 1 counts the longitudes from
  // the Paris meridian, anything else from Greenwich; unused otherwise.
  // ZoneDestination: for a multiple-zone destination, the zone every point
  // is put in, 0 to let each point's longitude choose it; for a geographic
  // destination, 1 for longitudes from Paris; unused otherwise.
  // Raises TErreurGeodesie for a name the registry does not know or a zone
  // the system does not have.
  TConversion(TRegistre& Registre, std::string_view Source, std::string_view Destination,
              int32_t ZoneSource = 0, int32_t ZoneDestination = 0);
  ~TConversion();
  TConversion(TConversion&&) noexcept;
  TConversion& operator=(TConversion&&) noexcept;
  TConversion(const TConversion&) = delete;
  TConversion& operator=(const TConversion&) = delete;

  TGenreSysteme GenreSource() const;
  TGenreSysteme GenreDestination() const;

  // One point: Premier, Second in the source's order and units (latitude
  // and longitude in degrees, or easting and northing in metres). Raises
  // TErreurGeodesie with the library's message when it cannot be converted
  // (a point the projection cannot reach, a coordinate that is not a finite
  // number). The second form gives the point's own zone for a
  // multiple-zone source.
  TPoint Convertir(double Premier, double Second);
  TPoint Convertir(double Premier, double Second, int32_t ZoneSource);

  // Nombre points, Premiers[i] and Seconds[i] (inputs), into
  // PremiersSortie[i] and SecondsSortie[i] (outputs; they may be the input
  // arrays, for a conversion in place). ZonesSortie (output, may be null)
  // receives each point's zone as TPoint::Zone; ZonesSource (input, may be
  // null) gives each point its source zone instead of the conversion's. A
  // point that cannot be converted gets NaN in both outputs and zone 0, and
  // is counted in the result; the others are converted as by the one-point
  // form, bit for bit. Raises nothing for a point.
  TBilan Convertir(const double* Premiers, const double* Seconds, std::size_t Nombre,
                   double* PremiersSortie, double* SecondsSortie, int32_t* ZonesSortie = nullptr,
                   const int32_t* ZonesSource = nullptr);
#if __cplusplus >= 202002L && __has_include(<span>)
  // The same over spans; the outputs (and ZonesSource, ZonesSortie when not
  // empty) must be as long as the inputs, or TErreurGeodesie is raised
  // before anything is converted.
  TBilan Convertir(std::span<const double> Premiers, std::span<const double> Seconds,
                   std::span<double> PremiersSortie, std::span<double> SecondsSortie,
                   std::span<int32_t> ZonesSortie = {}, std::span<const int32_t> ZonesSource = {});
#endif

  struct TEtat;

private:
  std::unique_ptr<TEtat> FEtat;
};

}  // namespace geodesie
