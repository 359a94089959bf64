// The command line of geoconv: options, the two system names, and the usage
// text.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "geoconv/notation.h"
#include "geodesie/outils.h"

// What geoconv does instead of converting its input: draw a multiple-zone
// system's kilometric grid or its zone limits over a map area.
enum class TDessin : uint8_t { Aucun, Quadrillage, Limites };

struct TOptionsGeoconv {
  std::vector<std::string> FichiersDefinitions;   // in the order given
  std::string Grille;   // --grille, the NTF grid file; empty when not given
  int32_t ZoneSource = 0;
  std::optional<int32_t> ZoneDestination;   // --zone-out
  TFormatAngle Format = faDegres;
  // --format nombre, --decimales, --separateur.
  bool Nombre = false;
  std::optional<int32_t> Decimales;
  std::optional<std::string> Separateur;
  // Worker threads; 0: as many as the machine has processors.
  int32_t Fils = 0;
  bool Lister = false;
  bool Aide = false;
  bool Version = false;
  // UTF-8, as typed.
  std::string Source;
  std::string Destination;
  // The input files after the two systems, in order ("-": the standard
  // input); none: the standard input.
  std::vector<std::string> Fichiers;
  // A drawing: its spacing in metres as typed, the system in Source, and
  // the four corners, latitude then longitude of each (UTF-8, as typed).
  TDessin Dessin = TDessin::Aucun;
  std::string Espacement;
  std::vector<std::string> Coins;
};

// A command line that cannot be run; the message is UTF-8.
class EErreurUsage : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// The notation of the output that the options give.
TNotation NotationSortie(const TOptionsGeoconv& Options);

// Reads the arguments after the program name. Raises EErreurUsage.
TOptionsGeoconv AnalyserArguments(const std::vector<std::string>& Arguments);

// The text printed by --help (UTF-8, ends with a line feed).
const std::string& TexteAide();

// The text printed by --version: the program's name and version, as the
// build gives it (ends with a line feed).
std::string TexteVersionGeoconv();
