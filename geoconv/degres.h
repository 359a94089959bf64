// Plain decimal degrees: users type "48.8566 2.3522", as every other
// converter reads them, where the library's angle reader wants a unit
// ("48.8566°"). geoconv reads a number without a unit as decimal degrees for
// a geographic system, in its input lines and on its command line.
#pragma once

#include <string>

// Appends the degree sign (Windows-1252) to a text that ends as a decimal
// number without a unit ends, with a digit or a point; leaves any other
// text as it is. Whether the text is a number is for the library to judge.
void CompleterDegres(std::string& Texte);
