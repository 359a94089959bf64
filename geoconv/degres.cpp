#include "geoconv/degres.h"

void CompleterDegres(std::string& Texte) {
  // Every unit the library reads is a sign after the number: a text that
  // ends with a digit or a point has none. The number itself is read once,
  // by the library: a text that is not one fails there with the sign as
  // without it, and "0", the one angle without a unit the library takes,
  // is the same angle with it.
  if (Texte.empty()) return;
  const char Dernier = Texte.back();
  if ((Dernier >= '0' && Dernier <= '9') || Dernier == '.') Texte += '\xB0';
}
