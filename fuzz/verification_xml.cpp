/*
 * Checks a text in two passes: first its bytes (UTF-8, XML characters, CR LF line ends), then its
 * tags, read from left to right by one small method per construct. The methods share FPosition,
 * the byte reached, and FPile, the names of the open elements. A reading method gives an empty
 * string when its construct is good and leaves FPosition just after it; otherwise its message,
 * with the place taken from FPosition, goes up unchanged to the caller. After the declaration
 * nothing but tags and blanks is accepted, so character data, comments and processing instructions
 * are refused.
 */
#include "fuzz/verification_xml.h"

#include <cstdint>
#include <vector>

namespace {

constexpr std::string_view kEntete = "<?xml version='1.0' encoding='UTF-8'?>\r\n";

class TVerificateurXml {
 public:
  explicit TVerificateurXml(std::string_view Texte) : FTexte(Texte) {}

  // Complet: the document must end with its root closed; otherwise only
  // its beginning was written, and open elements are allowed at the end.
  std::string Erreur(bool Complet) {
    // Compared byte for byte: a declaration with double quotes, or one ended by a bare line feed,
    // fails here.
    if (!FTexte.starts_with(kEntete)) return "no XML declaration";
    // This pass moves FPosition through the whole text, hence the reset on the next line.
    if (const std::string e = VerifierCaracteres(); !e.empty()) return e;
    FPosition = kEntete.size();
    bool Racine = false;
    for (;;) {
      while (FPosition < FTexte.size() && EstBlanc(FTexte[FPosition])) ++FPosition;
      if (FPosition == FTexte.size()) break;
      if (FTexte[FPosition] != '<') return Ici("text outside the tags");
      // The stack is empty again once the root has closed, so "<a/><b/>" stops at the "<" of b.
      if (Racine && FPile.empty()) return Ici("a second root element");
      if (const std::string e = LireBalise(); !e.empty()) return e;
      Racine = true;
    }
    // Without Complet, the declaration alone or "<a><b>" passes; a text cut inside a tag has
    // already failed in LireBalise.
    if (Complet && (!Racine || !FPile.empty())) return "elements left open at the end";
    return "";
  }

 private:
  static bool EstBlanc(char c) { return c == ' ' || c == '\r' || c == '\n' || c == '\t'; }
  static bool EstNom(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.' || c == ':';
  }
  static bool EstCaractereXml(char32_t c) {
    // Applied to raw characters and to character references alike, so "&#0;" is refused just as a
    // zero byte is.
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
  }

  std::string Ici(const char* Quoi) const {
    return std::string(Quoi) + " at byte " + std::to_string(FPosition);
  }

  // Strict UTF-8 (shortest forms, no surrogates), characters XML allows,
  // and every line feed after a carriage return and only there.
  std::string VerifierCaracteres() {
    const auto Octet = [&](size_t k) { return static_cast<uint8_t>(FTexte[k]); };
    for (size_t i = 0; i < FTexte.size();) {
      // Keeps the place that Ici reports on the first byte of the character being checked.
      FPosition = i;
      const uint8_t c = Octet(i);
      if (c == '\r' && (i + 1 == FTexte.size() || FTexte[i + 1] != '\n'))
        return Ici("a carriage return alone");
      if (c == '\n' && (i == 0 || FTexte[i - 1] != '\r')) return Ici("a line feed alone");
      // Continuation bytes that follow the lead byte c.
      const int Suite = c < 0x80                 ? 0
                        : c >= 0xC2 && c <= 0xDF ? 1
                        : c >= 0xE0 && c <= 0xEF ? 2
                        : c >= 0xF0 && c <= 0xF4 ? 3
                                                 : -1;
      // The negative case must be tested first: cast to size_t, -1 would wrap and the bound would
      // seem respected.
      if (Suite < 0 || i + static_cast<size_t>(Suite) >= FTexte.size())
        return Ici("a byte that is not UTF-8");
      // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for 1, 2 or 3
      // continuation bytes. C3 A9 gives 3, then 3 * 64 + 0x29 = 0xE9.
      char32_t Point = Suite == 0 ? c : c & (0x3F >> Suite);
      for (int k = 1; k <= Suite; ++k) {
        if ((Octet(i + k) & 0xC0) != 0x80) return Ici("a byte that is not UTF-8");
        Point = (Point << 6) | (Octet(i + k) & 0x3F);
      }
      constexpr char32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
      // Refuses a character written longer than it needs: E0 80 80 decodes to 0, below the 0x800
      // that three bytes start from.
      if (Point < kMinimum[Suite] || (Point >= 0xD800 && Point <= 0xDFFF))
        return Ici("a byte that is not UTF-8");
      if (!EstCaractereXml(Point)) return Ici("a character XML does not allow");
      i += static_cast<size_t>(Suite) + 1;
    }
    return "";
  }

  std::string LireNom(std::string& Nom) {
    const size_t Debut = FPosition;
    while (FPosition < FTexte.size() && EstNom(FTexte[FPosition])) ++FPosition;
    // Also the answer to "<!" and "<?", since neither character may be in a name.
    if (FPosition == Debut) return Ici("a name expected");
    Nom.assign(FTexte.substr(Debut, FPosition - Debut));
    return "";
  }

  // An "&" in a value: one of the five entities or a character reference.
  std::string LireReference() {
    // The search may run past the closing quote to a later ";". The name then holds that quote,
    // matches no entity and no digit, and is refused below.
    const size_t Fin = FTexte.find(';', FPosition);
    if (Fin == std::string_view::npos) return Ici("an unfinished reference");
    const std::string_view Nom = FTexte.substr(FPosition + 1, Fin - FPosition - 1);
    if (Nom == "amp" || Nom == "lt" || Nom == "gt" || Nom == "apos" || Nom == "quot") {
      FPosition = Fin + 1;
      return "";
    }
    if (Nom.size() < 2 || Nom[0] != '#') return Ici("an unknown entity");
    // Only a small "x" marks hexadecimal; "&#X41;" is read as decimal and fails on its "X".
    const bool Hexa = Nom[1] == 'x';
    const std::string_view Chiffres = Nom.substr(Hexa ? 2 : 1);
    // Eight digits at most keep Point from overflowing 32 bits: the largest values are 0xFFFFFFFF
    // and 99999999. "&#x;" leaves no digits and is refused.
    if (Chiffres.empty() || Chiffres.size() > 8) return Ici("a bad character reference");
    char32_t Point = 0;
    for (char c : Chiffres) {
      const int v = c >= '0' && c <= '9'           ? c - '0'
                    : Hexa && c >= 'a' && c <= 'f' ? c - 'a' + 10
                    : Hexa && c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                   : -1;
      if (v < 0) return Ici("a bad character reference");
      Point = Point * (Hexa ? 16 : 10) + static_cast<char32_t>(v);
    }
    if (!EstCaractereXml(Point)) return Ici("a reference to a character XML does not allow");
    FPosition = Fin + 1;
    return "";
  }

  std::string LireValeur() {
    if (FPosition == FTexte.size() || (FTexte[FPosition] != '\'' && FTexte[FPosition] != '"'))
      return Ici("a quoted value expected");
    // The value ends at the same kind of quote as it began with; the other kind may stand inside
    // it.
    const char Guillemet = FTexte[FPosition++];
    while (FPosition < FTexte.size() && FTexte[FPosition] != Guillemet) {
      if (FTexte[FPosition] == '<') return Ici("a '<' inside a value");
      if (FTexte[FPosition] == '&') {
        if (const std::string e = LireReference(); !e.empty()) return e;
        // LireReference has already moved past the ";", so the step below must be skipped.
        continue;
      }
      ++FPosition;
    }
    if (FPosition == FTexte.size()) return Ici("an unclosed value");
    ++FPosition;
    return "";
  }

  std::string LireBalise() {
    // Erreur calls this with FPosition on a "<", which is passed here.
    ++FPosition;
    std::string Nom;
    if (FPosition < FTexte.size() && FTexte[FPosition] == '/') {
      ++FPosition;
      if (const std::string e = LireNom(Nom); !e.empty()) return e;
      while (FPosition < FTexte.size() && EstBlanc(FTexte[FPosition])) ++FPosition;
      if (FPosition == FTexte.size() || FTexte[FPosition] != '>') return Ici("an unclosed end tag");
      ++FPosition;
      // An end tag must name the innermost open element: "<a><b></a>" fails because b is on top of
      // the stack.
      if (FPile.empty() || FPile.back() != Nom) return Ici("an end tag that closes nothing open");
      FPile.pop_back();
      return "";
    }
    if (const std::string e = LireNom(Nom); !e.empty()) return e;
    std::vector<std::string> Attributs;
    for (;;) {
      const size_t AvantBlancs = FPosition;
      while (FPosition < FTexte.size() && EstBlanc(FTexte[FPosition])) ++FPosition;
      // FPosition is at most the text's size, where substr gives an empty view instead of
      // throwing, so the end of the text needs no test of its own.
      if (FTexte.substr(FPosition, 2) == "/>") {
        // An element closed in its own tag is not pushed; as the root, it leaves the stack empty
        // and the document complete.
        FPosition += 2;
        return "";
      }
      if (FTexte.substr(FPosition, 1) == ">") {
        ++FPosition;
        FPile.push_back(Nom);
        return "";
      }
      // Blanks are optional before ">" and "/>" but required before an attribute: "<a b='1'c='2'>"
      // stops at c.
      if (FPosition == AvantBlancs) return Ici("attributes not separated");
      std::string Attribut;
      if (const std::string e = LireNom(Attribut); !e.empty()) return e;
      for (const std::string& Autre : Attributs)
        if (Autre == Attribut) return Ici("an attribute given twice");
      Attributs.push_back(Attribut);
      // The "=" must touch the name, and the quote must touch the "=": blanks around it are
      // refused.
      if (FTexte.substr(FPosition, 1) != "=") return Ici("an attribute without '='");
      ++FPosition;
      if (const std::string e = LireValeur(); !e.empty()) return e;
    }
  }

  // A view, not a copy: the caller's text must outlive this object.
  std::string_view FTexte;
  size_t FPosition = 0;
  // Not cleared by Erreur, which therefore expects a new object for each check.
  std::vector<std::string> FPile;
};

}  // namespace

std::string ErreurXml(std::string_view Texte, bool Complet) { return TVerificateurXml(Texte).Erreur(Complet); }
