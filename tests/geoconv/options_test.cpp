/*
 * Checks how AnalyserArguments turns a command line, given without the program name, into a
 * TOptionsGeoconv, with no conversion run. Options may stand between the positional arguments,
 * which are taken in order: source, destination, then input files, or one system and eight corner
 * values for a drawing. NotationSortie then derives the output notation from the parsed options. A
 * wrong command throws EErreurUsage, and its text is compared in full.
 */
#include "geoconv/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Arguments = std::vector<std::string>;

// A value may be the next argument or follow an equals sign. Each definitions option, short or
// long, adds its file in command order instead of replacing the one before. The -20 after
// --zone-in is taken as its value although it starts with a dash.
TEST(OptionsGeoconv, ReadsOptionsAndNamesInAnyOrder) {
  const TOptionsGeoconv o = AnalyserArguments(
      {"-d", "a.txt", "LT 93", "--zone-in", "-20", "--definitions=b.txt", "--format", "dms",
       "WGS84", "--definitions", "c.txt", "--zone-out=0"});
  EXPECT_EQ(o.FichiersDefinitions, (Arguments{"a.txt", "b.txt", "c.txt"}));
  EXPECT_EQ(o.ZoneSource, -20);
  EXPECT_EQ(o.ZoneDestination, 0);
  EXPECT_EQ(o.Format, faDMS);
  EXPECT_EQ(o.Source, "LT 93");
  EXPECT_EQ(o.Destination, "WGS84");
  EXPECT_FALSE(o.Lister);
  EXPECT_FALSE(o.Aide);
}

TEST(OptionsGeoconv, DefaultsAndFormats) {
  const TOptionsGeoconv o = AnalyserArguments({"WGS84", "UTM"});
  EXPECT_EQ(o.ZoneSource, 0);
  // No destination zone is kept distinct from a given zone 0, as with --zone-out=0 above, whereas
  // the source zone simply starts at 0.
  EXPECT_FALSE(o.ZoneDestination.has_value());
  EXPECT_EQ(o.Format, faDegres);
  EXPECT_TRUE(o.FichiersDefinitions.empty());
  const struct {
    const char* Nom;
    TFormatAngle Format;
  } Formats[] = {{"deg", faDegres}, {"dms", faDMS}, {"grades", faGrades}, {"dm", faDM}};
  for (const auto& f : Formats)
    EXPECT_EQ(AnalyserArguments({"--format=" + std::string(f.Nom), "A", "B"}).Format, f.Format);
  EXPECT_FALSE(o.Nombre);
  EXPECT_FALSE(o.Decimales.has_value());
  EXPECT_FALSE(o.Separateur.has_value());
}

// The format nombre sets a flag and brings Format back to faDegres, so the earlier grades leaves
// no trace.
TEST(OptionsGeoconv, PlainNumbersDecimalsAndSeparator) {
  const TOptionsGeoconv o = AnalyserArguments(
      {"--format", "grades", "--format=nombre", "--decimales", "15", "--separateur", ",", "A", "B"});
  EXPECT_TRUE(o.Nombre);
  EXPECT_EQ(o.Format, faDegres);
  EXPECT_EQ(o.Decimales, 15);
  EXPECT_EQ(o.Separateur, ",");
  const TNotation n = NotationSortie(o);
  EXPECT_TRUE(n.Nombre && n.Decimales == 15 && n.Separateur == "," && !n.Bibliotheque());
  // 0 and 15 are the two accepted ends of the range for decimals. A separator may be a tab or
  // several characters, spaces included.
  EXPECT_EQ(AnalyserArguments({"--decimales=0", "--separateur=\t", "A", "B"}).Decimales, 0);
  EXPECT_EQ(AnalyserArguments({"--separateur", " ; ", "A", "B"}).Separateur, " ; ");
  // A later format replaces plain numbers.
  EXPECT_FALSE(AnalyserArguments({"--format=nombre", "--format=deg", "A", "B"}).Nombre);
}

// 0 means that no count was given. It cannot be confused with a user's choice, since -j 0 is
// refused below.
TEST(OptionsGeoconv, ThreadsDefaultToTheMachineAndAreGivenByEitherName) {
  EXPECT_EQ(AnalyserArguments({"A", "B"}).Fils, 0);
  EXPECT_EQ(AnalyserArguments({"-j", "1", "A", "B"}).Fils, 1);
  EXPECT_EQ(AnalyserArguments({"A", "--threads", "16", "B"}).Fils, 16);
  EXPECT_EQ(AnalyserArguments({"--threads=3", "A", "B"}).Fils, 3);
}

// Names beyond the first two are input files, even with an option between them. A lone dash is
// kept as a file name, and so is -y because it follows the double dash.
TEST(OptionsGeoconv, InputFilesFollowTheSystems) {
  EXPECT_TRUE(AnalyserArguments({"A", "B"}).Fichiers.empty());
  const TOptionsGeoconv o = AnalyserArguments({"A", "B", "x.txt", "-j", "2", "-", "--", "-y"});
  EXPECT_EQ(o.Fichiers, (Arguments{"x.txt", "-", "-y"}));
  EXPECT_EQ(o.Fils, 2);
}

TEST(OptionsGeoconv, ADoubleDashEndsTheOptions) {
  const TOptionsGeoconv o = AnalyserArguments({"--", "-x", "--list"});
  EXPECT_EQ(o.Source, "-x");
  EXPECT_EQ(o.Destination, "--list");
  EXPECT_FALSE(o.Lister);
}

// These commands are accepted without the two systems that an empty command line is refused for.
TEST(OptionsGeoconv, ListAndHelpWithoutSystems) {
  EXPECT_TRUE(AnalyserArguments({"-d", "x", "--list"}).Lister);
  EXPECT_TRUE(AnalyserArguments({"-h"}).Aide);
  EXPECT_TRUE(AnalyserArguments({"--help"}).Aide);
}

TEST(OptionsGeoconv, RefusesWrongCommands) {
  // The messages quote the refused value, so the empty one of --zone-in= leaves two spaces in a
  // row. The pair dms or dm with --decimales is refused in both orders, so the check cannot depend
  // on which comes first. 99999999999 is an integer but does not fit in 32 bits.
  const struct {
    Arguments Args;
    const char* Message;
  } Cas[] = {
      {{}, "SOURCE et DESTINATION sont attendus"},
      {{"WGS84"}, "SOURCE et DESTINATION sont attendus"},
      {{"--list", "A"}, "argument en trop : A"},
      {{"--zone", "A", "B"}, "option inconnue : --zone"},
      {{"--list=1"}, "option inconnue : --list=1"},
      {{"A", "B", "-d"}, "l'option -d attend une valeur"},
      {{"--zone-in", "2.5", "A", "B"}, "zone incorrecte : 2.5 (un entier est attendu)"},
      {{"--zone-in=", "A", "B"}, "zone incorrecte :  (un entier est attendu)"},
      {{"--zone-out", "N", "A", "B"}, "zone incorrecte : N (un entier est attendu)"},
      {{"--zone-in", "99999999999", "A", "B"},
       "zone incorrecte : 99999999999 (un entier est attendu)"},
      {{"--format", "DEG", "A", "B"}, "format inconnu : DEG (deg, dms, grades, dm ou nombre)"},
      {{"-j", "0", "A", "B"}, "nombre de fils incorrect : 0 (un entier positif est attendu)"},
      {{"--threads=-2", "A", "B"}, "nombre de fils incorrect : -2 (un entier positif est attendu)"},
      {{"-j", "x", "A", "B"}, "nombre de fils incorrect : x (un entier positif est attendu)"},
      {{"A", "B", "-j"}, "l'option -j attend une valeur"},
      {{"--decimales", "16", "A", "B"}, "nombre de décimales incorrect : 16 (de 0 à 15)"},
      {{"--decimales=-1", "A", "B"}, "nombre de décimales incorrect : -1 (de 0 à 15)"},
      {{"--decimales", "2.5", "A", "B"}, "nombre de décimales incorrect : 2.5 (de 0 à 15)"},
      {{"--format", "dms", "--decimales", "2", "A", "B"},
       "--decimales ne s'applique pas aux formats dms et dm"},
      {{"--decimales", "2", "--format=dm", "A", "B"},
       "--decimales ne s'applique pas aux formats dms et dm"},
      {{"--separateur=", "A", "B"},
       "séparateur incorrect : un texte non vide sur une ligne est attendu"},
      {{"--separateur", "a\nb", "A", "B"},
       "séparateur incorrect : un texte non vide sur une ligne est attendu"},
      {{"A", "B", "--separateur"}, "l'option --separateur attend une valeur"},
      {{"--grille=", "A", "B"}, "--grille attend un nom de fichier"},
  };
  for (const auto& c : Cas) {
    try {
      AnalyserArguments(c.Args);
      // Reached only when nothing was thrown. The failure is recorded without leaving the loop, so
      // the remaining cases still run.
      ADD_FAILURE() << c.Message;
    } catch (const EErreurUsage& e) {
      EXPECT_STREQ(e.what(), c.Message);
    }
  }
}

}  // namespace

TEST(OptionsGeoconv, ADrawingTakesASystemAndFourCornersWithWesternLongitudes) {
  // Corner values such as -5.2° start with a dash, yet are taken as positional arguments and not
  // as options. The spacing is kept as text.
  const TOptionsGeoconv o = AnalyserArguments({"--quadrillage", "1000", "-d", "f.txt", "UTM",
                                               "51°", "-5.2°", "51°", "9.6°", "-41.3°", "9.6°",
                                               "41.3°", ".5°"});
  EXPECT_EQ(o.Dessin, TDessin::Quadrillage);
  EXPECT_EQ(o.Espacement, "1000");
  EXPECT_EQ(o.Source, "UTM");
  EXPECT_EQ(o.Coins, (Arguments{"51°", "-5.2°", "51°", "9.6°", "-41.3°", "9.6°", "41.3°", ".5°"}));
  EXPECT_EQ(o.FichiersDefinitions, Arguments{"f.txt"});
  EXPECT_EQ(AnalyserArguments({"--limites=50", "U", "1", "2", "3", "4", "5", "6", "7", "8"}).Dessin,
            TDessin::Limites);
  // A negative number is a name in a conversion too, with or without a
  // digit before its point.
  EXPECT_EQ(AnalyserArguments({"-5", "B"}).Source, "-5");
  EXPECT_EQ(AnalyserArguments({"A", "-.5"}).Destination, "-.5");
}
