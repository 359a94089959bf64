// Reading definition lines: the byte stream, heads, lines and fields.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "geodesie/outils.h"

namespace {

using Champs = std::vector<std::string>;

// The stream's contract: a position always held between 0 and the size, and a read that reports
// failure instead of going past the end.
TEST(FluxMemoire, ReadsAndStepsBack) {
  TFluxMemoire Flux(std::string("ab"));
  char c = 'x';
  Flux.Reculer();   // never before the start
  EXPECT_EQ(Flux.Position(), 0);
  ASSERT_TRUE(Flux.LireOctet(c));
  EXPECT_EQ(c, 'a');
  ASSERT_TRUE(Flux.LireOctet(c));
  EXPECT_EQ(c, 'b');
  EXPECT_TRUE(Flux.Fin());
  // Reset so that the next check can show that a failed read leaves the caller's character
  // untouched.
  c = 'x';
  EXPECT_FALSE(Flux.LireOctet(c));
  EXPECT_EQ(c, 'x');
  // The failed read did not advance, so one step back from position 2 gives 'b' again.
  Flux.Reculer();
  ASSERT_TRUE(Flux.LireOctet(c));
  EXPECT_EQ(c, 'b');
  // Positions out of range are brought to the nearest end: -3 becomes 0, and 10 becomes 2, the
  // size of "ab".
  Flux.SetPosition(-3);
  EXPECT_EQ(Flux.Position(), 0);
  Flux.SetPosition(10);
  EXPECT_EQ(Flux.Position(), 2);
  EXPECT_TRUE(TFluxMemoire().Fin());
}

struct TCasLecture {
  const char* Nom;
  std::string Octets;
  std::string Attendu;
  // Counts the bytes consumed, terminator and trimmed blanks included, so it can exceed the length
  // of Attendu: "Ellipsoide =" takes 12 bytes for a head of 10.
  int64_t PositionApres;
};

// Each case read from a stream of its own: the text and where it leaves the stream.
template <size_t N>
void VerifierLectures(const TCasLecture (&Cas)[N], std::string (*Lire)(TFluxMemoire&)) {
  for (const auto& c : Cas) {
    TFluxMemoire Flux(c.Octets);
    EXPECT_EQ(Lire(Flux), c.Attendu) << c.Nom;
    EXPECT_EQ(Flux.Position(), c.PositionApres) << c.Nom;
  }
}

// Blanks and tabs are trimmed only just before the sign; leading ones and line ends stay in the
// head. Without a sign the whole stream is consumed.
TEST(LireEntete, ReadsTheHeadUpToTheEqualsSign) {
  const TCasLecture Cas[] = {
      {"blanc avant le signe", "Ellipsoide =\"x\"", "Ellipsoide", 12},
      {"blancs et tabulations avant le signe", "Datum \t \t=x", "Datum", 10},
      {"blanc en tete garde", " Ellipsoide=x", " Ellipsoide", 12},
      {"nom de type entre guillemets", "Projection \"Lambert Conique\" =\"LT 1\"",
       "Projection \"Lambert Conique\"", 30},
      {"pas de signe egal", "sans egal \t", "sans egal", 11},
      {"flux vide", "", "", 0},
      {"signe egal seul", "=x", "", 1},
      {"une fin de ligne fait partie de l'entete", "Datum\r\n=x", "Datum\r\n", 8},
  };
  VerifierLectures(Cas, LireEntete);
}

// The run of CR and LF after the text is swallowed whole: in "a\n\r\n\n\rb" five such bytes follow
// 'a', which leaves the stream at 6. A line end met first still gives one empty line.
TEST(LireLigne, ReadsUpToTheLineEndAndSkipsEmptyLines) {
  const TCasLecture Cas[] = {
      {"CR LF", "premiere\r\nseconde", "premiere", 10},
      {"LF seul", "a b\nc", "a b", 4},
      {"CR seul", "a\rc", "a", 2},
      {"lignes vides sautees", "a\n\r\n\n\rb", "a", 6},
      {"derniere ligne sans fin", "a b", "a b", 3},
      {"fin de ligne en fin de flux", "a\r\n", "a", 3},
      {"ligne vide en tete", "\r\nb", "", 2},
      {"flux vide", "", "", 0},
  };
  VerifierLectures(Cas, LireLigne);
}

TEST(LireLigne, TwoDefinitionsInARow) {
  TFluxMemoire Flux(std::string(
      "Ellipsoide=\"Clarke80\" \"Clarke 1880\" 6378249.2 0.0824832568\r\n"
      "Datum = \"ED50\"\r\n"));
  EXPECT_EQ(LireEntete(Flux), "Ellipsoide");
  EXPECT_EQ(LireLigne(Flux), "\"Clarke80\" \"Clarke 1880\" 6378249.2 0.0824832568");
  EXPECT_EQ(LireEntete(Flux), "Datum");
  // The head ends right after the sign, so the blank that follows it belongs to the line.
  EXPECT_EQ(LireLigne(Flux), " \"ED50\"");
  EXPECT_TRUE(Flux.Fin());
  // At the end both readers return an empty text, which an empty line gives too; only Fin() tells
  // them apart.
  EXPECT_EQ(LireEntete(Flux), "");
  EXPECT_EQ(LireLigne(Flux), "");
}

// A quote opens a field only where a field starts; inside a word it is an ordinary byte. One that
// is never closed gives an empty field, and the text after it is split as plain words.
TEST(DecouperChamps, SplitsAtBlanksAndQuotes) {
  const struct {
    const char* Nom;
    std::string Texte;
    Champs Attendu;
  } Cas[] = {
      {"blancs, guillemets et tabulation", "  \"a b\"\tx y", {"a b", "x", "y"}},
      {"guillemet jamais ferme", "x \"abc def", {"x", "", "abc", "def"}},
      {"champ vide entre guillemets", "\"\" x \"\"", {"", "x", ""}},
      {"texte vide", "", {}},
      {"seulement des separateurs", " \t  ", {}},
      {"guillemet dans un mot ordinaire", "a\"b c\"", {"a\"b", "c\""}},
      {"mot colle au guillemet fermant", "\"a\"b", {"a", "b"}},
      {"tout octet entre guillemets", "\"x=y\t z\xB0\"", {"x=y\t z\xB0"}},
      {"entete de projection", "Projection \"Lambert Conique\"", {"Projection", "Lambert Conique"}},
      {"entete sans blanc apres le mot", "Projection\"Lambert Conique\"",
       {"Projection\"Lambert", "Conique\""}},
      {"fins de ligne ordinaires", "a\r\nb c", {"a\r\nb", "c"}},
      {"definition d'ellipsoide", "\"Clarke80\" \"Clarke 1880\" 6378249.2 0.0824832568",
       {"Clarke80", "Clarke 1880", "6378249.2", "0.0824832568"}},
  };
  for (const auto& c : Cas) {
    // Starts with an old field to show that the call replaces the contents, even when the text
    // yields no field.
    Champs Resultat = {"ancien"};
    DecouperChamps(c.Texte, Resultat);
    EXPECT_EQ(Resultat, c.Attendu) << c.Nom;
  }
}

// Random bytes, drawn mostly from the bytes that steer the readers.
std::string OctetsAuHasard(std::mt19937& Hasard, size_t TailleMax) {
  static const char Speciaux[] = {' ', '\t', '"', '=', '\r', '\n', 'a', '\xB0', '\''};
  std::uniform_int_distribution<size_t> Taille(0, TailleMax);
  std::uniform_int_distribution<int> Octet(0, 255);
  // Both bounds are inclusive, hence the last index. The array is a list of characters with no
  // terminating zero to exclude.
  std::uniform_int_distribution<size_t> Special(0, sizeof Speciaux - 1);
  std::string s(Taille(Hasard), '\0');
  for (char& c : s)
    c = Octet(Hasard) < 160 ? Speciaux[Special(Hasard)] : static_cast<char>(Octet(Hasard));
  return s;
}

// The seed is fixed, so a failing sequence comes back on the next run.
TEST(RandomBytes, AreNeverReadPastTheEnd) {
  std::mt19937 Hasard(20261222);
  for (int Essai = 0; Essai < 3000; ++Essai) {
    const std::string Octets = OctetsAuHasard(Hasard, 64);
    TFluxMemoire Flux(Octets);
    int Tours = 0;
    while (!Flux.Fin()) {
      const int64_t Avant = Flux.Position();
      const std::string Entete = LireEntete(Flux);
      ASSERT_TRUE(Entete.empty() || (Entete.back() != ' ' && Entete.back() != '\t'));
      const std::string Ligne = LireLigne(Flux);
      ASSERT_EQ(Ligne.find_first_of("\r\n"), std::string::npos);
      // Measured over both reads together: a head without a sign takes the whole stream and leaves
      // nothing for the line.
      ASSERT_GT(Flux.Position(), Avant);
      ASSERT_LE(Flux.Position(), Flux.Taille());
      // A line read stops at the first byte of the next line.
      if (!Flux.Fin()) {
        const char Suivant = Octets[static_cast<size_t>(Flux.Position())];
        ASSERT_NE(Suivant, '\r');
        ASSERT_NE(Suivant, '\n');
      }
      // With at most 64 bytes and at least one consumed each turn, 100 turns cannot be reached.
      ASSERT_LT(++Tours, 100);
    }
  }
}

TEST(RandomBytes, GiveFieldsTakenFromTheText) {
  std::mt19937 Hasard(4021);
  // Shared by all the turns, so fields left from an earlier text would show up in the checks.
  Champs Resultat;
  for (int Essai = 0; Essai < 3000; ++Essai) {
    const std::string Texte = OctetsAuHasard(Hasard, 64);
    DecouperChamps(Texte, Resultat);
    // Each field costs at least one byte, even an empty one: a lone quote gives one field.
    ASSERT_LE(Resultat.size(), Texte.size());
    // A field must be a contiguous piece of the text; an empty one is found in any text and
    // passes.
    for (const auto& Champ : Resultat) ASSERT_NE(Texte.find(Champ), std::string::npos);
  }
}

}  // namespace
