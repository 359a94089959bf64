// The programs and the library's interface speak UTF-8; the library reads
// and writes Windows-1252. Texts from outside cross between the two here.
#pragma once

#include <string>
#include <string_view>

// The message for a text that cannot cross: not valid UTF-8, or a character
// that Windows-1252 lacks (UTF-8).
extern const std::string kTexteIntraduisible;

// UTF-8 to Windows-1252, strictly; false when the text cannot cross.
bool VersCp1252(std::string_view Utf8, std::string& Cp1252);

// Many editors put a byte order mark in front of a UTF-8 file: it is not
// part of the first line.
std::string_view SansMarqueOrdre(std::string_view PremiereLigne);
