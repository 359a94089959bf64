/*
 * Converts UTF-8 text to Windows-1252, copying pure ASCII as it stands, and drops a leading UTF-8
 * byte order mark.
 */
#include "geoconv/frontiere.h"

#include "runtime/texte.h"

const std::string kTexteIntraduisible =
    "texte qui n'est pas de l'UTF-8 valide ou caractère absent de Windows-1252";

namespace {

bool EstAscii(std::string_view Texte) {
  for (const char c : Texte)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

}  // namespace

// Coordinates and most names are plain ASCII, the same bytes in both.
bool VersCp1252(std::string_view Utf8, std::string& Cp1252) {
  if (EstAscii(Utf8)) {
    Cp1252.assign(Utf8);
    return true;
  }
  return Utf8VersCp1252(std::string(Utf8), Cp1252);
}

std::string_view SansMarqueOrdre(std::string_view PremiereLigne) {
  constexpr std::string_view kMarque = "\xEF\xBB\xBF";
  // At most one mark goes, and the result still views the caller's bytes, so they must outlive it.
  if (PremiereLigne.starts_with(kMarque)) PremiereLigne.remove_prefix(kMarque.size());
  return PremiereLigne;
}
