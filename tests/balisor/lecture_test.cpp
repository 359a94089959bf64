#include "balisor/lecture.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

TEST(ChampSuivant, PeelsFieldsOffTheFront) {
  Ligne.Affecter("a$$b$c");
  EXPECT_EQ(ChampSuivant(), "a");
  EXPECT_EQ(ChampSuivant(), "");
  EXPECT_EQ(ChampSuivant(), "b");
  EXPECT_EQ(Ligne.Reste(), "c");
  EXPECT_EQ(ChampSuivant(), "");
  EXPECT_EQ(Ligne.Reste(), "c");
  // The separator is a variable.
  Separateur = ';';
  Ligne.Affecter("x;y$z");
  EXPECT_EQ(ChampSuivant(), "x");
  EXPECT_EQ(Ligne.Reste(), "y$z");
  Separateur = '$';
}

// Long fields are searched eight bytes at a time: a separator at every
// place of a word, and bytes that differ from it only in their high bit
// (0xA4) or are all ones, must split exactly where the separator is.
TEST(ChampSuivant, FindsTheSeparatorAtEveryPlaceOfALongLine) {
  for (size_t Longueur = 0; Longueur < 20; ++Longueur) {
    const std::string Champ = std::string(Longueur, '\xA4') + "\xFF";
    Ligne.Affecter(Champ + "$" + Champ + "$\xC3\xA9");
    EXPECT_EQ(ChampSuivant(), Champ);
    EXPECT_EQ(ChampSuivant(), Champ);
    EXPECT_EQ(ChampSuivant(), "");
    EXPECT_EQ(Ligne.Reste(), "\xC3\xA9");
  }
}

// Several fields are skipped a word at a time: the rest must be where as
// many single steps leave it, runs of separators longer than a word, lines
// with fewer separators than asked and a separator ending a word included.
TEST(PasserChamps, EndsWhereAsManySingleStepsEnd) {
  std::mt19937 Alea(1910);
  for (int Essai = 0; Essai < 2000; ++Essai) {
    std::string Texte(Alea() % 40, 'a');
    for (char& c : Texte) c = "$$$a\xA4"[Alea() % 5];
    const int32_t Nombre = static_cast<int32_t>(Alea() % 12);
    Ligne.Affecter(Texte);
    for (int32_t k = 0; k < Nombre; ++k) ChampSuivant();
    const std::string Attendu(Ligne.Reste());
    Ligne.Affecter(Texte);
    PasserChamps(Nombre);
    EXPECT_EQ(Ligne.Reste(), Attendu) << Texte << " " << Nombre;
  }
}

}  // namespace
