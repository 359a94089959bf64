// Angle texts: the parser, the four formatters and their round trips.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>

#include "geodesie/outils.h"
#include "runtime/erreurs.h"
#include "runtime/texte.h"

namespace {

// Kept in long double so that the conversions in Rad round to double once, at the end.
constexpr long double kPi = 3.141592653589793238462643383279502884L;

// Degrees to radians for the expected values. The product is formed in long double, where a double
// argument is exact, and the cast is the single rounding to double.
double Rad(long double Degres) { return static_cast<double>(Degres * (kPi / 180)); }

// Returns the text by value for use inside expectations. A range or overflow error from the
// formatter passes straight through to the caller.
std::string Ecrit(TFormatAngle Format, double Angle) {
  std::string Texte;
  AngleVersTexte(Format, Angle, Texte);
  return Texte;
}

// "conversion: message" or "etendue: message", to compare kind and bytes at once.
std::string ErreurDe(const std::function<void()>& Action) {
  // Only these two kinds are turned into text; any other exception leaves the function and fails
  // the calling test. A call that returns normally yields "(aucune erreur)", so an error that was
  // expected but not raised shows up as a mismatch.
  try {
    Action();
  } catch (const EConvertError& e) {
    return std::string("conversion: ") + e.what();
  } catch (const ERangeError& e) {
    return std::string("etendue: ") + e.what();
  }
  return "(aucune erreur)";
}

// The degree sign is the single byte B0. The literals are split after it because a hexadecimal
// escape takes every hex digit that follows: "\xB020" would be one escape, not a degree sign and
// 20.
TEST(TexteVersAngle, ReadsEveryNotation) {
  // The sign covers the whole angle, so -2 degrees 20' is -(2 + 20/60), and "-0" degrees 30' is
  // -0.5 although its degree part alone is zero. Minutes may have decimals when no seconds follow.
  // A grad is 0.9 degree: 55g gives 49.5. A bare "0" is accepted without a unit.
  const struct {
    std::string Texte;
    long double Degres;
  } Cas[] = {
      {"2\xB0" "20'14.025''", 2 + 20 / 60.0L + 14.025L / 3600},
      {"-2\xB0" "20'14.025''", -(2 + 20 / 60.0L + 14.025L / 3600)},
      {"-0\xB0" "30'", -0.5L},
      {"46\xB0" "30'", 46.5L},
      {"46\xB0" "30.5'", 46 + 30.5L / 60},
      {"2\xB0" "00'30''", 2 + 30 / 3600.0L},
      {"400\xB0" "00'", 400},
      {"55g", 49.5L},
      {"46.85g", 46.85L * 0.9L},
      {"-33.5g", -33.5L * 0.9L},
      {"3\xB0", 3},
      {"-177\xB0", -177},
      {"1.5e1\xB0", 15},
      {"0", 0},
  };
  for (const auto& c : Cas) EXPECT_DOUBLE_EQ(TexteVersAngle(c.Texte), Rad(c.Degres)) << c.Texte;
}

TEST(TexteVersAngle, RefusesTextsWithTheirMessage) {
  // Errors are compared byte for byte, so expected messages with accents go through EnCp1252.
  const std::string Inconnue = EnCp1252("conversion: Erreur de conversion d'angle, unité inconnue");
  const std::string Degres =
      EnCp1252("conversion: Erreur de conversion d'angle, l'unité des degrés ° n'a pas été trouvée");
  const std::string Secondes = EnCp1252(
      "conversion: Erreur de conversion d'angle, l'unité des secondes '' n'a pas été trouvée");
  // This and the next string start with the closing quote of the rejected piece. A case supplies
  // the opening quote and the piece itself, as in "conversion: '2.5" + Entier.
  const std::string Entier = EnCp1252("' n'est pas une valeur entière correcte");
  const std::string Reel = "' n'est pas une valeur en virgule flottante correcte";
  // Degrees must be whole when minutes follow, and minutes must be whole when seconds follow; the
  // last part present is read as a real number. That is why 2.5 degrees 30' is refused with the
  // integer message, and 1,5 seconds with the floating-point one.
  const struct {
    std::string Texte;
    std::string Erreur;
  } Cas[] = {
      {"", "conversion: Erreur de conversion d'angle, texte vide"},
      {"10", Inconnue},
      {"45", Inconnue},
      {"00", Inconnue},
      {"-0", Inconnue},
      {"2\xB0" "20'14.025", Inconnue},
      {"0.5\xC2", Inconnue},
      {"2\xB0" "20'14.025'", Secondes},
      {"20'", Degres},
      {"'", Degres},
      {"-'", Degres},
      {"2.5\xB0" "30'", "conversion: '2.5" + Entier},
      {"\xB0" "30'", "conversion: '" + Entier},
      {"2\xB0x'10''", "conversion: 'x" + Entier},
      {"2\xB0'", "conversion: '" + Reel},
      {"2\xB0" "20'1,5''", "conversion: '1,5" + Reel},
      {"2\xB0" "20'''", "conversion: '" + Reel},
      // Nothing after the minutes: there is no last character to look at.
      {"2\xB0" "20''", EnCp1252("etendue: Erreur de vérification d'étendue")},
      {"abc\xB0", "conversion: 'abc" + Reel},
      {"nan\xB0", "conversion: 'nan" + Reel},
      {"g", "conversion: '" + Reel},
      // A degree sign in UTF-8 is two bytes: the first stays in the number.
      {"3\xC2\xB0", "conversion: '3\xC2" + Reel},
  };
  for (const auto& c : Cas)
    EXPECT_EQ(ErreurDe([&] { TexteVersAngle(c.Texte); }), c.Erreur) << c.Texte;
}

TEST(AngleVersTexte, WritesEveryNotation) {
  // As thousandths of a second, this is 2147483.647'', or 596 degrees 31'23.647''. As thousandths
  // of a minute it is 35791 degrees 23.647'.
  const long double Borne = 2147483647.0L;   // largest count of thousandths
  // Zero trailing parts are dropped and whole seconds or minutes lose their decimals. Rounding
  // acts on the total count before it is split, so 59 degrees 59'59.9996'' becomes 60 degrees, not
  // 59'60''. On ties, 1/256 degree is 14062.5 thousandths of a second and gives 14.062, while
  // 3/256 is 42187.5 and gives 42.188. An angle of -1e-9 degree counts as zero yet keeps its minus
  // sign; negative zero has none.
  const struct {
    long double Degres;
    TFormatAngle Format;
    std::string Attendu;
  } Cas[] = {
      {1.5, faDMS, "1\xB0" "30'"},
      {1.5, faDM, "1\xB0" "30'"},
      {1.5, faDegres, "1.50000000\xB0"},
      {1.5, faGrades, "1.66666667g"},
      {-1.5, faDMS, "-1\xB0" "30'"},
      {-1.5, faDM, "-1\xB0" "30'"},
      {-1.5, faDegres, "-1.50000000\xB0"},
      {-1.5, faGrades, "-1.66666667g"},
      {0, faDMS, "0\xB0"},
      {0, faDM, "0\xB0"},
      {0, faDegres, "0.00000000\xB0"},
      {-0.0L, faDMS, "0\xB0"},
      // The sign is decided before rounding.
      {-1e-9L, faDMS, "-0\xB0"},
      {-1e-9L, faDM, "-0\xB0"},
      {46, faDMS, "46\xB0"},
      {46.5L, faDMS, "46\xB0" "30'"},
      {2 + 20 / 60.0L + 14 / 3600.0L, faDMS, "2\xB0" "20'14''"},
      {14.025L / 3600, faDMS, "0\xB0" "00'14.025''"},
      {46 + 30.5L / 60, faDM, "46\xB0" "30.500'"},
      {-(3 + 0.25L / 60), faDM, "-3\xB0" "00.250'"},
      {400, faDMS, "400\xB0"},
      {400, faDegres, "400.00000000\xB0"},
      {49.5L, faGrades, "55.00000000g"},
      // Less than half a thousandth short of a minute or a degree: exact carries.
      {(60 - 0.0004L) / 3600, faDMS, "0\xB0" "01'"},
      {59 + 59 / 60.0L + 59.9996L / 3600, faDMS, "60\xB0"},
      {(60 - 0.0004L) / 60, faDM, "1\xB0"},
      // Exact ties of the count go to the even neighbour.
      {1 / 256.0L, faDMS, "0\xB0" "00'14.062''"},
      {3 / 256.0L, faDMS, "0\xB0" "00'42.188''"},
      {-3 / 256.0L, faDMS, "-0\xB0" "00'42.188''"},
      {1 / 64.0L, faDM, "0\xB0" "00.938'"},
      {3 / 64.0L, faDM, "0\xB0" "02.812'"},
      // Degrees a hair off a tie: the product is not rounded to a false tie
      // before it is rounded to the count.
      {1000000.5 / 3600000.0, faDMS, "0\xB0" "16'40.001''"},
      {1007919.5 / 3600000.0, faDMS, "0\xB0" "16'47.919''"},
      // The largest counts that fit 32 bits.
      {static_cast<double>(Borne / 3600000), faDMS, "596\xB0" "31'23.647''"},
      {static_cast<double>(-Borne / 3600000), faDMS, "-596\xB0" "31'23.647''"},
      {static_cast<double>(Borne / 60000), faDM, "35791\xB0" "23.647'"},
  };
  for (const auto& c : Cas)
    EXPECT_EQ(Ecrit(c.Format, Rad(c.Degres)), c.Attendu)
        << static_cast<double>(c.Degres) << " format " << int(c.Format);
}

// Comparing texts works because the error of the stored angle is far below half a thousandth, so
// rounding finds the same count again: 8414025 for the first text.
TEST(AngleVersTexte, ReadsItsTextBack) {
  const std::string Paris = "2\xB0" "20'14.025''";
  EXPECT_EQ(Ecrit(faDMS, TexteVersAngle(Paris)), Paris);
  const std::string Minutes = "46\xB0" "30.500'";
  EXPECT_EQ(Ecrit(faDM, TexteVersAngle(Minutes)), Minutes);
}

TEST(AngleVersTexte, BeyondThirtyTwoBitsIsARangeError) {
  const std::string Etendue = EnCp1252("etendue: Erreur de vérification d'étendue");
  const double Infini = std::numeric_limits<double>::infinity();
  const double NaN = std::numeric_limits<double>::quiet_NaN();
  for (TFormatAngle Format : {faDMS, faDM}) {
    const long double Milliemes = Format == faDMS ? 3600000 : 60000;
    // One count past the bound on each side. -2147483648 is refused too, although a signed 32-bit
    // integer could hold it: the accepted range is symmetric.
    for (double Angle : {Rad(2147483648.0L / Milliemes), Rad(-2147483648.0L / Milliemes),
                         Rad(1e12L), Infini, -Infini, NaN}) {
      // A recognisable starting value shows that a failed call leaves the caller's string
      // untouched.
      std::string Texte = "inchange";
      EXPECT_EQ(ErreurDe([&] { AngleVersTexte(Format, Angle, Texte); }), Etendue)
          << Angle << " format " << int(Format);
      EXPECT_EQ(Texte, "inchange");
    }
  }
}

// Degrees and grads are larger numbers than radians: near the largest double
// the product leaves the doubles, and "inf" is no text a reader takes.
TEST(AngleVersTexte, DecimalWritersRaiseTheOverflowRatherThanWriteInfinity) {
  const std::string Debordement = EnCp1252("Débordement en virgule flottante");
  const std::string Incorrecte = EnCp1252("Opération en virgule flottante incorrecte");
  const double Max = std::numeric_limits<double>::max();
  const double Infini = std::numeric_limits<double>::infinity();
  const struct {
    double Angle;
    // References to the two strings above, which must outlive the table.
    const std::string& Message;
  } Cas[] = {
      {TexteVersAngle("1.7976931348623157e308\xB0"), Debordement},
      {TexteVersAngle("-1.7976931348623157e308\xB0"), Debordement},
      {Max, Debordement},
      {Infini, Debordement},
      {-Infini, Debordement},
      {std::numeric_limits<double>::quiet_NaN(), Incorrecte},
  };
  for (TFormatAngle Format : {faDegres, faGrades})
    for (const auto& c : Cas) {
      std::string Texte = "inchange";
      // ErreurDe does not catch EMathError, hence the explicit try. ADD_FAILURE is needed for a
      // call that returns without writing, since the check on Texte would still pass.
      try {
        AngleVersTexte(Format, c.Angle, Texte);
        ADD_FAILURE() << "wrote " << Texte << " for " << c.Angle;
      } catch (const EMathError& e) {
        EXPECT_EQ(e.what(), c.Message) << c.Angle << " format " << int(Format);
      }
      EXPECT_EQ(Texte, "inchange");
    }
  // Below the bound the text reads back.
  const double Grand = TexteVersAngle("1e308\xB0");
  // 1e308 degrees is about 1.11e308 grads, still under the largest double near 1.8e308. Equality
  // is exact here, with no tolerance.
  for (TFormatAngle Format : {faDegres, faGrades})
    EXPECT_EQ(TexteVersAngle(Ecrit(Format, Grand)), Grand) << int(Format);
}

// A selector outside the four formats raises nothing and leaves the text as it was.
TEST(AngleVersTexte, AnUnknownSelectorWritesNothing) {
  std::string Texte = "avant";
  AngleVersTexte(static_cast<TFormatAngle>(4), 1.0, Texte);
  EXPECT_EQ(Texte, "avant");
  AngleVersTexte(static_cast<TFormatAngle>(255), 1.0, Texte);
  EXPECT_EQ(Texte, "avant");
}

// Every formatter's text reads back to the angle within half its last unit,
// and writes again to the same text.
TEST(AngleVersTexte, RoundTripsOverThousandsOfAngles) {
  const struct {
    TFormatAngle Format;
    // Half the last written digit, converted to degrees: 0.0005'' is divided by 3600, and half of
    // 1e-8 grad is multiplied by 0.9.
    long double DemiUnite;   // degrees
    long double Maximum;     // degrees
  } Formats[] = {
      {faDMS, 0.0005L / 3600, 2147483647.0L / 3600000},
      {faDM, 0.0005L / 60, 2147483647.0L / 60000},
      {faDegres, 0.5e-8L, 1e6L},
      {faGrades, 0.5e-8L * 0.9L, 1e6L},
  };
  // The fixed seed repeats the same angles on each run with a given standard library.
  std::mt19937_64 Hasard(31);
  for (const auto& f : Formats) {
    const double Maximum = static_cast<double>(f.Maximum);
    std::uniform_real_distribution<double> Partout(-Maximum, Maximum);
    std::uniform_real_distribution<double> Petit(-2, 2);
    std::uniform_int_distribution<int> Minute(-600, 600);
    // In degrees: 2e-7 is 0.72 thousandth of a second, so in faDMS the offsets fall on both sides
    // of the rounding point next to a whole minute.
    std::uniform_real_distribution<double> Decalage(-2e-7, 2e-7);
    for (int i = 0; i < 4000; ++i) {
      double Degres;
      // A quarter of the angles goes to each case. In the last one the offset, at most 2e-4
      // degree, is subtracted from the maximum so that the angle stays within the accepted range.
      switch (i % 4) {
        case 0: Degres = Partout(Hasard); break;
        case 1: Degres = Petit(Hasard); break;
        // Next to whole minutes, where carries happen.
        case 2: Degres = Minute(Hasard) / 60.0 + Decalage(Hasard); break;
        // Next to the 32-bit bound, on both sides of zero.
        default: Degres = (i % 8 == 3 ? 1 : -1) * (Maximum - std::abs(Decalage(Hasard)) * 1e3); break;
      }
      const double Angle = Rad(Degres);
      const std::string Texte = Ecrit(f.Format, Angle);
      const double Relu = TexteVersAngle(Texte);
      // Half a unit with a little slack, plus a few roundings of the double itself. The second
      // term matters for large angles: at 1e6 degrees it is about 1.6e-11 radian, against 8.7e-11
      // for half a unit of faDegres.
      const double Tolerance = Rad(f.DemiUnite) * (1 + 1e-6) + 4 * std::abs(Angle) * 0x1p-52;
      ASSERT_NEAR(Relu, Angle, Tolerance) << Texte << " format " << int(f.Format);
      ASSERT_EQ(Ecrit(f.Format, Relu), Texte) << " format " << int(f.Format);
    }
  }
}

TEST(TexteVersAngle, RandomBytesOnlyRaiseErrors) {
  // Bytes that mean something to the parser. They are drawn about 86% of the time, so that many
  // texts get beyond the first checks.
  static const char Utiles[] = {'\xB0', '\'', '-', '.', '0', '5', 'g', ' ', 'e', '+'};
  std::mt19937 Hasard(7);
  std::uniform_int_distribution<int> Taille(0, 12), Octet(0, 255);
  // The bounds are inclusive and the array has no terminating zero, so the last index is the size
  // minus one.
  std::uniform_int_distribution<size_t> Choix(0, sizeof Utiles - 1);
  for (int Essai = 0; Essai < 20000; ++Essai) {
    std::string Texte(static_cast<size_t>(Taille(Hasard)), '\0');
    for (char& c : Texte)
      c = Octet(Hasard) < 220 ? Utiles[Choix(Hasard)] : static_cast<char>(Octet(Hasard));
    try {
      const double Angle = TexteVersAngle(Texte);
      // A number too large for a double, such as 5e555 with a degree sign, has to end in one of
      // the two errors and not come back as infinity.
      ASSERT_TRUE(std::isfinite(Angle)) << Texte;
    } catch (const EConvertError&) {
    } catch (const ERangeError&) {
    }
  }
}

}  // namespace
