#include "geoconv/degres.h"

#include "runtime/conversions.h"

void CompleterDegres(std::string& Texte) {
  // Every unit the library reads is a sign after the number: a text that
  // ends with a digit or a point has none.
  if (Texte.empty()) return;
  const char Dernier = Texte.back();
  if (!((Dernier >= '0' && Dernier <= '9') || Dernier == '.')) return;
  double Valeur;
  if (EssayerTexteVersReel(Texte, Valeur)) Texte += '\xB0';
}
