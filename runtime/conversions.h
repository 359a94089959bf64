// Text to number, with "." as decimal separator whatever the locale.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Decimal integer: optional leading blanks, optional sign, digits. Anything
// else (a fraction, hexadecimal, trailing text, a value outside 32 bits)
// raises EConvertError "'%s' n'est pas une valeur entière correcte".
int32_t TexteVersEntier(const std::string& Texte);

// Decimal number: optional blanks around it, optional sign, digits with an
// optional "." fraction, optional exponent. "inf", "nan", hexadecimal forms,
// a decimal comma or an overflowing value raise EConvertError
// "'%s' n'est pas une valeur en virgule flottante correcte".
double TexteVersReel(std::string_view Texte);

// Same grammars, without raising: false when the text is not a number.
bool EssayerTexteVersEntier(const std::string& Texte, int32_t& Valeur);
bool EssayerTexteVersReel(std::string_view Texte, double& Valeur);
