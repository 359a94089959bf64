// Attribute values of the output file. Every value is written between
// apostrophes, so the file stays well-formed XML whatever the input holds.
#pragma once

#include <string>
#include <string_view>

// Appends Texte to Sortie as an XML attribute value: "&" becomes "&amp;",
// "'" becomes "&apos;", "<" becomes "&lt;"; control bytes other than tab are
// dropped; a byte sequence that is not valid UTF-8 (or a character that XML
// does not allow) becomes U+FFFD. Valid text without those characters is
// copied byte for byte.
void AjouterEchappe(std::string& Sortie, std::string_view Texte);

// How many bytes at the start of Texte escaping copies as they are.
size_t LongueurOrdinaire(std::string_view Texte);

// The same, in place.
void EchapperXml(std::string& Texte);

// The text an XML reader gets from a value escaped as above: "&amp;",
// "&apos;" and "&lt;" give back their character.
std::string DecoderXml(std::string_view Echappe);
// Whether Echappe reads as Brut, without building the text.
bool EgalDecode(std::string_view Echappe, std::string_view Brut);
