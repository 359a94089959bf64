// The command line of geoconv: options, the two system names, and the usage
// text.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "geodesie/outils.h"

struct TOptionsGeoconv {
  std::vector<std::string> FichiersDefinitions;   // in the order given
  int32_t ZoneSource = 0;
  std::optional<int32_t> ZoneDestination;   // --zone-out
  TFormatAngle Format = faDegres;
  bool Lister = false;
  bool Aide = false;
  // UTF-8, as typed.
  std::string Source;
  std::string Destination;
};

// A command line that cannot be run; the message is UTF-8.
class EErreurUsage : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Reads the arguments after the program name. Raises EErreurUsage.
TOptionsGeoconv AnalyserArguments(const std::vector<std::string>& Arguments);

// The text printed by --help (UTF-8, ends with a line feed).
const std::string& TexteAide();
