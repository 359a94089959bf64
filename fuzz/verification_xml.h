// The well-formedness check of the XML files the programs write: UTF-8 XML
// characters only, lines ending with CR LF, elements properly nested, and
// attribute values holding no "<", no stray "&" and no quote of their own.
#pragma once

#include <string>
#include <string_view>

// Empty when Texte is well-formed, otherwise what is wrong and where.
// Complet: the document must end with its root closed; otherwise only its
// beginning was written, and open elements are allowed at the end.
std::string ErreurXml(std::string_view Texte, bool Complet);
