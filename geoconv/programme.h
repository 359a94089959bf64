// The geoconv program: command line, registry, conversion of the standard
// input to the standard output.
#pragma once

#include <string>
#include <vector>

// Runs geoconv with the arguments that follow the program name, on the
// process's standard streams; gives the exit status: 0 when every line was
// converted, 1 when a line failed, 2 when nothing could be converted
// (command line, unknown system, unreadable definitions file).
int ExecuterGeoconv(const std::vector<std::string>& Arguments);
