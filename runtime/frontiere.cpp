#include "runtime/frontiere.h"

#include "runtime/texte.h"

const std::string kTexteIntraduisible =
    "texte qui n'est pas de l'UTF-8 valide ou caractère absent de Windows-1252";

// Coordinates and most names are plain ASCII, the same bytes in both, and
// the other character of an angle is the degree sign: runs of ASCII are
// copied whole and the sign goes straight to its byte; any other character
// takes the strict decoder with the rest of the text.
bool VersCp1252(std::string_view Utf8, std::string& Cp1252) {
  size_t i = LongueurAscii(Utf8);
  Cp1252.assign(Utf8.substr(0, i));
  while (i < Utf8.size()) {
    if (Utf8.substr(i, 2) != "\xC2\xB0") {
      std::string Reste;
      if (!Utf8VersCp1252(std::string(Utf8.substr(i)), Reste)) return false;
      Cp1252 += Reste;
      return true;
    }
    Cp1252 += '\xB0';
    i += 2;
    const size_t Debut = i;
    i += LongueurAscii(Utf8.substr(i));
    Cp1252.append(Utf8.substr(Debut, i - Debut));
  }
  return true;
}

std::string_view SansMarqueOrdre(std::string_view PremiereLigne) {
  constexpr std::string_view kMarque = "\xEF\xBB\xBF";
  if (PremiereLigne.starts_with(kMarque)) PremiereLigne.remove_prefix(kMarque.size());
  return PremiereLigne;
}
