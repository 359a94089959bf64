// Plain decimal degrees: users type "48.8566 2.3522", as every other
// converter reads them, where the library's angle reader wants a unit
// ("48.8566°"). geoconv reads a number without a unit as decimal degrees for
// a geographic system, in its input lines and on its command line.
#pragma once

#include <string>

// Appends the degree sign (Windows-1252) to a text that is a decimal number
// without a unit; leaves any other text, a malformed one included, as it is
// for the library to judge.
void CompleterDegres(std::string& Texte);
