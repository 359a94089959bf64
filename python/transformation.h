// A conversion as the Python module offers it: prepared once from a
// registry's definition, applied to arrays of any shape and strides, on one
// thread or split over several, each with its own copy of the registry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "geodesie/geodesie.h"
#include "python/registre.h"

// An array of the caller's: its first element and the distance in bytes
// from one element to the next along each axis (the shape is the call's).
struct TVue {
  const char* Debut = nullptr;
  std::vector<std::ptrdiff_t> Pas;
};

// Outputs of an array conversion: contiguous, in the order of the points
// (the last axis varying fastest).
struct TSorties {
  double* Premiers;
  double* Seconds;
  int32_t* Zones;   // may be null
};

class TTransformation {
public:
  // Registre: the definition of the registry to convert with (null: the
  // built-in systems and the catalogue). Zones as TConversion takes them.
  // Raises geodesie::TErreurGeodesie for a system or zone refused.
  TTransformation(std::shared_ptr<const TDefinitionRegistre> Registre, std::string Source,
                  std::string Destination, int32_t ZoneSource, int32_t ZoneDestination);
  ~TTransformation();

  const std::shared_ptr<const TDefinitionRegistre>& Registre() const { return FRegistre; }
  const std::string& Source() const { return FSource; }
  const std::string& Destination() const { return FDestination; }
  int32_t ZoneSource() const { return FZoneSource; }
  int32_t ZoneDestination() const { return FZoneDestination; }
  geodesie::TGenreSysteme GenreSource() const { return FGenreSource; }
  geodesie::TGenreSysteme GenreDestination() const { return FGenreDestination; }

  // One point; raises geodesie::TErreurGeodesie when it cannot be converted.
  geodesie::TPoint Convertir(double Premier, double Second, int32_t ZoneSource);

  // The points of two arrays of shape Forme (ZonesSource, of int64 values,
  // when not null, gives each point its source zone), on Fils threads
  // (at least 1); as TConversion's array form, whose results it gives to
  // the bit whatever the number of threads. Takes no lock of the caller's:
  // a wrapper may let its other threads run meanwhile.
  geodesie::TBilan Convertir(const std::vector<std::size_t>& Forme, const TVue& Premiers,
                             const TVue& Seconds, const TVue* ZonesSource, const TSorties& Sorties,
                             std::size_t Fils);

private:
  struct TReplique;
  std::shared_ptr<const TDefinitionRegistre> FRegistre;
  std::string FSource, FDestination;
  int32_t FZoneSource, FZoneDestination;
  // Kept apart from the conversions, which another thread may be using.
  geodesie::TGenreSysteme FGenreSource, FGenreDestination;
  // One registry and conversion per thread, the first made at once (it
  // checks the systems), the others when an array is first split.
  std::vector<std::unique_ptr<TReplique>> FRepliques;
  // The conversions keep caches: one call at a time.
  std::mutex FVerrou;

  TReplique& Replique(std::size_t Indice);
};
