/*
 * Passes the arguments after the program name to ExecuterGeoconv, returning its result.
 */
#include <string>
#include <vector>

#include "geoconv/programme.h"

int main(int argc, char** argv) {
  return ExecuterGeoconv(std::vector<std::string>(argv + 1, argv + argc));
}
