/*
 * Checks the factories that turn a type name into a new projection or multiple-projection object.
 * The names come from the tables RelationsProj and RelationsMulti, and each object must give back,
 * through Nature, the name it was made from. An unknown name yields a null pointer rather than an
 * exception. Accented names are written in UTF-8 here and go through EnCp1252 to match the tables'
 * bytes.
 */
#include "geodesie/createur.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/texte.h"

namespace {

// The library's projection types, in the order of the factory's table.
const char* const kOrdreDesTypes[] = {
    "Lambert Conique", "Lambert Conique Tangent", "Lambert Conique Sécant",
    "Lambert Conique Oblique", "Transverse Mercator Brut", "Transverse Mercator", "UTM Fuseau",
    "MTM Fuseau", "Gauss Rosenmund", "Gauss Laborde", "Gauss Laborde Courbure",
    "Gauss Laborde Equatoriale", "Gauss Laborde Bitangente", "Gauss Laborde Oblique", "Hotine",
    "Hotine centré", "Stéréographique", "Stéréographique Courbure",
    "Stéréographique Equatoriale", "Stéréographique Bitangente", "Stéréographique Polaire",
    "New Zealand Map Grid", "Bonne", "Mercator sur sphère", "Projection Latitude/Longitude"};

TEST(Createur, TableInTheOrderOfTheTypes) {
  size_t Suivant = 0;
  for (const auto& Relation : RelationsProj) {
    // Suivant only moves forward, so the table may leave out types, but a misplaced, repeated or
    // unknown name runs it to the end and fails the assertion below.
    while (Suivant < std::size(kOrdreDesTypes) && EnCp1252(kOrdreDesTypes[Suivant]) != Relation.NomType)
      ++Suivant;
    ASSERT_LT(Suivant, std::size(kOrdreDesTypes)) << "hors de l'ordre : " << Relation.NomType;
    ++Suivant;
  }
}

TEST(Createur, EachTypeGivesANewObjectOfItsClass) {
  for (const auto& Relation : RelationsProj) {
    auto Objet = CreerProjection(std::string(Relation.NomType));
    ASSERT_NE(Objet, nullptr) << Relation.NomType;
    EXPECT_EQ(Objet->Nature(), Relation.NomType);
    EXPECT_FALSE(Objet->Valide);
    EXPECT_EQ(Objet->Code, "");
    EXPECT_EQ(Objet->Nom, "");
    EXPECT_EQ(Objet->Datum, nullptr);
    // The two factories share no names: each refuses what the other creates.
    EXPECT_EQ(CreerMultiple(std::string(Relation.NomType)), nullptr);
  }
  for (const auto& Relation : RelationsMulti) {
    auto Objet = CreerMultiple(std::string(Relation.NomType));
    ASSERT_NE(Objet, nullptr) << Relation.NomType;
    EXPECT_EQ(Objet->Nature(), Relation.NomType);
    EXPECT_FALSE(Objet->Valide);
    EXPECT_EQ(CreerProjection(std::string(Relation.NomType)), nullptr);
  }
}

TEST(Createur, NamesAreComparedByteForByte) {
  // Converted, the é is the single byte E9; the UTF-8 spelling in the list below has C3 A9 and is
  // refused.
  EXPECT_NE(CreerProjection(EnCp1252("Lambert Conique Sécant")), nullptr);
  const std::vector<std::string> kInconnus = {
      "Lambert conique",          // letter case
      "Lambert Conique Sécant",   // the same name in UTF-8
      "Lambert Conique ",         // a trailing blank
      "Lambert",
      "Cylindrique oblique",      // an intermediate class, not creatable
      "Transverse Mercator Multiple",
      "",
  };
  for (const auto& Nom : kInconnus) EXPECT_EQ(CreerProjection(Nom), nullptr) << Nom;
  EXPECT_EQ(CreerMultiple("transverse Mercator Multiple"), nullptr);
}

}  // namespace
