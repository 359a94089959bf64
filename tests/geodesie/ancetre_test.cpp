/*
 * Checks the parameter model shared by the projection classes: four kinds of parameters (reals,
 * integers, angles, booleans), each reached by index and by name, and the reader that fills an
 * object from a definition line. A table of expected names drives the same rules over the
 * factory's classes, through one set of accessors per kind. Two small classes defined here then
 * make the order of fields, the callback after a write and inheritance visible. The rule running
 * through it is validity: a refused write clears Valide, while a refused read or a successful
 * write leaves it as it was.
 */
#include "geodesie/ancetre.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "geodesie/createur.h"
#include "geodesie/projection.h"
#include "projections_essai.h"
#include "runtime/texte.h"

namespace {

using essai::Message;

// The hex escape is the single Windows-1252 byte of è. Asking for a name out of range gives the
// reading message too.
const std::string kLecture = "Demande de param\xE8tre hors-limites";
const std::string kEcriture = "Ecriture de param\xE8tre hors-limites";

// Every class the factory knows, with its parameter names kind by kind.
// A new class joins with one line.
struct TClasseAttendue {
  std::string Type;   // as written here; turned into Windows-1252 bytes
  // The position of a name in its list is the index its accessors take. For UTM Fuseau, Fuseau is
  // integer 0 and Sud is boolean 0, while real 0 is already out of range.
  std::vector<std::string> Reels, Entiers, Angles, Booleens;
};

const std::vector<TClasseAttendue> kClasses = {
    {"Lambert Conique", {"n", "c", "X0", "Y0"}, {}, {"LandaC"}, {}},
    {"Lambert Conique Tangent", {"k0", "X0", "Y0"}, {}, {"Landa0", "Phi0"}, {}},
    {"Lambert Conique Sécant", {"X0", "Y0"}, {}, {"Landa0", "Phi0", "Phi1", "Phi2"}, {}},
    {"Lambert Conique Oblique", {"k0", "X0", "Y0"}, {}, {"LandaC", "PhiC", "Phi1", "AlphaC"}, {}},
    {"Transverse Mercator Brut", {"n", "X0", "Y0"}, {}, {"LandaC"}, {}},
    {"Transverse Mercator", {"k0", "X0", "Y0"}, {}, {"Landa0", "Phi0"}, {}},
    {"UTM Fuseau", {}, {"Fuseau"}, {}, {"Sud"}},
    {"MTM Fuseau", {}, {"Fuseau"}, {}, {"Sud"}},
    {"Gauss Rosenmund", {"X0", "Y0"}, {}, {"Landa0", "Phi0"}, {}},
    {"Gauss Laborde", {"n1", "n2", "c", "X0", "Y0"}, {}, {"LandaC"}, {}},
    {"Gauss Laborde Courbure", {"k0", "X0", "Y0"}, {}, {"Landa0", "Phi0"}, {}},
    {"Gauss Laborde Equatoriale", {"k0", "X0", "Y0"}, {}, {"Landa0", "Phi0"}, {}},
    {"Gauss Laborde Bitangente", {"k0", "X0", "Y0"}, {}, {"Landa0", "Phi0"}, {}},
    {"Gauss Laborde Oblique", {"k0", "X0", "Y0"}, {}, {"Landa0", "Phi0", "Theta0"}, {}},
    {"Hotine", {"k0", "X0", "Y0"}, {}, {"Landa0", "Phi0", "Theta0"}, {}},
    {"Hotine centré", {"k0", "X0", "Y0"}, {}, {"Landa0", "Phi0", "Theta0"}, {}},
    {"Stéréographique", {"n1", "n2", "c", "X0", "Y0"}, {}, {"LandaC", "PhiC"}, {}},
    {"Stéréographique Courbure", {"k0", "X0", "Y0"}, {}, {"Landa0", "Phi0"}, {}},
    {"Stéréographique Equatoriale", {"k0", "X0", "Y0"}, {}, {"Landa0", "Phi0"}, {}},
    {"Stéréographique Bitangente", {"k0", "X0", "Y0"}, {}, {"Landa0", "Phi0"}, {}},
    {"Stéréographique Polaire", {"k0", "X0", "Y0"}, {}, {"Landa0"}, {"Sud"}},
    {"New Zealand Map Grid", {"X0", "Y0"}, {}, {"Landa0", "Phi0"}, {}},
    {"Bonne", {"X0", "Y0"}, {}, {"Landa0", "Phi0"}, {}},
    {"Mercator sur sphère", {"X0", "Y0"}, {}, {"Landa0"}, {}},
    {"Projection Latitude/Longitude", {}, {}, {}, {}},
    {"Transverse Mercator Multiple", {"k0", "X0", "Y0Nord", "Y0Sud"}, {}, {"LandaFuseau0", "Pas"}, {}},
};

// A type unknown to the first factory gives an empty pointer there, which sends the request on to
// the multiple-zone factory.
std::unique_ptr<TAncetre> Creer(const std::string& Type) {
  if (auto Projection = CreerProjection(Type)) return Projection;
  return CreerMultiple(Type);
}

// The four kinds seen through one interface, so that each rule is checked
// once for all of them.
struct TGenre {
  const char* Nom;
  // A pointer to member, so that one loop can pick the matching list of names out of a
  // TClasseAttendue with the .* operator.
  std::vector<std::string> TClasseAttendue::*Noms;
  std::function<int32_t(TAncetre&)> Nombre;
  // The value read is dropped: the tests using it look only at the exception and at Valide.
  std::function<void(TAncetre&, int32_t)> Get;
  std::function<void(TAncetre&, int32_t)> Set;   // any value
  std::function<std::string(TAncetre&, int32_t)> NomDe;
};

// The angle setter writes 1 with a degree sign because a number without a unit would throw
// EConvertError, which would spoil the tests of writes in range.
const std::vector<TGenre> kGenres = {
    {"reel", &TClasseAttendue::Reels, [](TAncetre& O) { return O.NbReel(); },
     [](TAncetre& O, int32_t i) { O.GetReel(i); }, [](TAncetre& O, int32_t i) { O.SetReel(i, 1); },
     [](TAncetre& O, int32_t i) { return O.NomReel(i); }},
    {"entier", &TClasseAttendue::Entiers, [](TAncetre& O) { return O.NbEntier(); },
     [](TAncetre& O, int32_t i) { O.GetEntier(i); },
     [](TAncetre& O, int32_t i) { O.SetEntier(i, 1); },
     [](TAncetre& O, int32_t i) { return O.NomEntier(i); }},
    {"angle", &TClasseAttendue::Angles, [](TAncetre& O) { return O.NbAngle(); },
     [](TAncetre& O, int32_t i) { O.GetAngle(i); },
     [](TAncetre& O, int32_t i) { O.SetAngle(i, "1\xB0"); },
     [](TAncetre& O, int32_t i) { return O.NomAngle(i); }},
    {"booleen", &TClasseAttendue::Booleens, [](TAncetre& O) { return O.NbBooleen(); },
     [](TAncetre& O, int32_t i) { O.GetBooleen(i); },
     [](TAncetre& O, int32_t i) { O.SetBooleen(i, true); },
     [](TAncetre& O, int32_t i) { return O.NomBooleen(i); }},
};

class ParameterModel : public ::testing::Test {
protected:
  // A new object of the class, on a datum, made valid (constants computed).
  std::unique_ptr<TAncetre> Valide(const TClasseAttendue& Classe) {
    auto Objet = Creer(EnCp1252(Classe.Type));
    // The datum is set before validation because the constants computed there depend on its
    // ellipsoid. No parameter has been written at this point, and the tests below still expect the
    // object to be valid for every class in the table.
    Objet->Datum = Registre.Wgs84;
    Objet->SetValide(true);
    return Objet;
  }
  essai::TRegistreEssai Registre;
};

// Covers one direction, from the factories to the table. The other is covered by CountsAndNames,
// which creates each class of the table and compares its Nature.
TEST_F(ParameterModel, EveryFactoryClassIsInTheTable) {
  std::vector<std::string> Types;
  for (const auto& Classe : kClasses) Types.push_back(EnCp1252(Classe.Type));
  auto Connu = [&](std::string_view Type) {
    return std::find(Types.begin(), Types.end(), Type) != Types.end();
  };
  for (const auto& Relation : RelationsProj) EXPECT_TRUE(Connu(Relation.NomType)) << Relation.NomType;
  for (const auto& Relation : RelationsMulti) EXPECT_TRUE(Connu(Relation.NomType)) << Relation.NomType;
}

TEST_F(ParameterModel, CountsAndNames) {
  for (const auto& Classe : kClasses) {
    SCOPED_TRACE(Classe.Type);
    auto Objet = Creer(EnCp1252(Classe.Type));
    ASSERT_NE(Objet, nullptr);
    EXPECT_EQ(Objet->Nature(), EnCp1252(Classe.Type));
    for (const auto& Genre : kGenres) {
      SCOPED_TRACE(Genre.Nom);
      const auto& Noms = Classe.*Genre.Noms;
      // Fatal on purpose: with a wrong count, the loop below would ask for names out of range.
      ASSERT_EQ(Genre.Nombre(*Objet), static_cast<int32_t>(Noms.size()));
      for (size_t i = 0; i < Noms.size(); ++i)
        EXPECT_EQ(Genre.NomDe(*Objet, static_cast<int32_t>(i)), Noms[i]);
    }
  }
}

TEST_F(ParameterModel, ReadingOutOfRangeChangesNothing) {
  for (const auto& Classe : kClasses) {
    SCOPED_TRACE(Classe.Type);
    auto Objet = Valide(Classe);
    for (const auto& Genre : kGenres) {
      SCOPED_TRACE(Genre.Nom);
      const int32_t Nombre = Genre.Nombre(*Objet);
      // For a kind without parameters the indices tried are -1, 0 and 1, so an empty list has to
      // refuse index 0 as well.
      for (int32_t Indice : {-1, Nombre, Nombre + 1}) {
        EXPECT_EQ(Message<ERangeError>([&] { Genre.Get(*Objet, Indice); }), kLecture);
        EXPECT_EQ(Message<ERangeError>([&] { Genre.NomDe(*Objet, Indice); }), kLecture);
      }
      EXPECT_TRUE(Objet->Valide);
    }
  }
}

TEST_F(ParameterModel, WritingOutOfRangeInvalidates) {
  for (const auto& Classe : kClasses) {
    SCOPED_TRACE(Classe.Type);
    auto Objet = Valide(Classe);
    for (const auto& Genre : kGenres) {
      SCOPED_TRACE(Genre.Nom);
      for (int32_t Indice : {-1, Genre.Nombre(*Objet)}) {
        // The previous refused write has cleared Valide. Without setting it again, the check below
        // would pass from the second index on without proving anything.
        Objet->SetValide(true);
        EXPECT_EQ(Message<ERangeError>([&] { Genre.Set(*Objet, Indice); }), kEcriture);
        EXPECT_FALSE(Objet->Valide);
      }
    }
  }
}

TEST_F(ParameterModel, WritingInRangeKeepsValid) {
  for (const auto& Classe : kClasses) {
    SCOPED_TRACE(Classe.Type);
    // Both starting states are needed: from true, a write must not invalidate the object; from
    // false, it must not validate it.
    for (bool Etat : {false, true}) {
      auto Objet = Valide(Classe);
      Objet->SetValide(Etat);
      for (const auto& Genre : kGenres)
        for (int32_t i = 0; i < Genre.Nombre(*Objet); ++i) Genre.Set(*Objet, i);
      EXPECT_EQ(Objet->Valide, Etat);
    }
  }
}

// The values differ from one index to the next, so two parameters sharing storage or swapped would
// show. The angle texts include a bare 0, which is accepted without a unit, unlike the 45 of the
// next test. The degree escape is cut off from the 30 that follows because a hex escape would
// otherwise swallow those digits.
TEST_F(ParameterModel, ValuesReadBack) {
  // Texts in several notations; each reads back exactly as written.
  const std::vector<std::string> Textes = {"46\xB0" "30'", "2\xB0" "20'14.025''", "55g", "-3\xB0",
                                           "0"};
  for (const auto& Classe : kClasses) {
    SCOPED_TRACE(Classe.Type);
    auto Objet = Valide(Classe);
    const int32_t NbR = Objet->NbReel(), NbE = Objet->NbEntier();
    const int32_t NbA = Objet->NbAngle(), NbB = Objet->NbBooleen();
    // All written first, then all read: no write may disturb another parameter.
    for (int32_t i = 0; i < NbR; ++i) Objet->SetReel(i, 1234.5 + i);
    for (int32_t i = 0; i < NbE; ++i) Objet->SetEntier(i, 7 + i);
    for (int32_t i = 0; i < NbA; ++i) Objet->SetAngle(i, Textes[i % Textes.size()]);
    for (int32_t i = 0; i < NbB; ++i) Objet->SetBooleen(i, i % 2 == 0);
    for (int32_t i = 0; i < NbR; ++i) EXPECT_EQ(Objet->GetReel(i), 1234.5 + i);
    for (int32_t i = 0; i < NbE; ++i) EXPECT_EQ(Objet->GetEntier(i), 7 + i);
    for (int32_t i = 0; i < NbA; ++i) EXPECT_EQ(Objet->GetAngle(i), Textes[i % Textes.size()]);
    for (int32_t i = 0; i < NbB; ++i) EXPECT_EQ(Objet->GetBooleen(i), i % 2 == 0);
    // The opposite pattern is written as well: a class with a single boolean, such as UTM Fuseau,
    // would otherwise only be tested with true.
    for (int32_t i = 0; i < NbB; ++i) Objet->SetBooleen(i, i % 2 != 0);
    for (int32_t i = 0; i < NbB; ++i) EXPECT_EQ(Objet->GetBooleen(i), i % 2 != 0);
  }
}

// The text is kept even though its conversion throws, so the faulty value can still be read back
// after the failure.
TEST_F(ParameterModel, AnUnreadableAngleKeepsItsTextAndInvalidates) {
  for (const auto& Classe : kClasses) {
    SCOPED_TRACE(Classe.Type);
    auto Objet = Valide(Classe);
    for (int32_t i = 0; i < Objet->NbAngle(); ++i) {
      // Set again for each angle, since the failed write of the previous one has cleared it.
      Objet->SetValide(true);
      EXPECT_THROW(Objet->SetAngle(i, "45"), EConvertError);
      EXPECT_FALSE(Objet->Valide);
      EXPECT_EQ(Objet->GetAngle(i), "45");
    }
  }
}

// A class with parameters of every kind, to follow the reader field by field.
class TEssai : public TParametres<TEssai, TProjection> {
public:
  double a = 0, b = 0;
  int32_t i = 0;
  TAngle t;
  bool p = false, q = false, r = false;
  // Counts the calls to ApresEcriture, which lets the tests tell how many writes went through.
  int Ecritures = 0;

  static constexpr TNature<TEssai> Type{"Essai"};
  // Each table ties a name to a member, and its order fixes both the index and the order in which
  // a definition gives the values.
  static constexpr TParamReel<TEssai> Reels[] = {{"a", &TEssai::a}, {"b", &TEssai::b}};
  static constexpr TParamEntier<TEssai> Entiers[] = {{"i", &TEssai::i}};
  static constexpr TParamAngle<TEssai> Angles[] = {{"t", &TEssai::t}};
  static constexpr TParamBooleen<TEssai> Booleens[] = {
      {"p", &TEssai::p}, {"q", &TEssai::q}, {"r", &TEssai::r}};

  void ApresEcriture() { ++Ecritures; }
  // Left empty because these tests read and write parameters without converting a point.
  void Directe(double, double, double&, double&) override {}
  void Inverse(double, double, double&, double&) override {}
};

// Shows only its own list, and writes the inherited ones through the base.
class TEssaiDerive : public TParametres<TEssaiDerive, TEssai> {
public:
  double z = 0;
  static constexpr TNature<TEssaiDerive> Type{"Essai d\xE9riv\xE9"};
  static constexpr TParamReel<TEssaiDerive> Reels[] = {{"z", &TEssaiDerive::z}};
  // Index 1 is b in the base's list. The call has to be qualified: the derived list holds z alone,
  // so index 1 would be out of range there.
  void ApresEcriture() { TEssai::SetReel(1, 2 * z); }
};

class DefinitionReading : public ::testing::Test {
protected:
  essai::TRegistreEssai Registre;
};

// A definition gives code, name and datum, then reals, integers, angles and booleans. Quotes allow
// spaces in a field, an empty quoted field still counts as one, and what follows the end of the
// line is ignored.
TEST_F(DefinitionReading, FieldsInTheOrderOfTheKinds) {
  TEssai Objet;
  essai::Lire(Objet, "\"E 1\" \"Essai un\" \"NTF\" 1.5 -2e3 -7 46\xB0" "30' 1 0 \"\"\r\nsuite");
  EXPECT_EQ(Objet.Code, "E 1");
  EXPECT_EQ(Objet.Nom, "Essai un");
  EXPECT_EQ(Objet.Datum, Registre.Ntf);
  EXPECT_EQ(Objet.a, 1.5);
  EXPECT_EQ(Objet.b, -2000);
  EXPECT_EQ(Objet.i, -7);
  EXPECT_EQ(Objet.t.Texte, "46\xB0" "30'");
  // 30 minutes are half a degree, so the text is worth 46.5 degrees, stored in radians.
  EXPECT_DOUBLE_EQ(Objet.t.Valeur, 46.5 * 0.017453292519943295);
  EXPECT_TRUE(Objet.p);
  EXPECT_FALSE(Objet.q);
  EXPECT_FALSE(Objet.r);
  EXPECT_TRUE(Objet.Valide);
  // Two reals, one integer, one angle and three booleans make seven writes, so each field goes
  // through the same callback as a direct write.
  EXPECT_EQ(Objet.Ecritures, 7);
}

// The field is compared as text and not read as a number, so 01 and a 1 after a space are false.
// Other texts are false without an error.
TEST_F(DefinitionReading, OnlyOneIsTrue) {
  for (const char* Champ : {"0", "true", "\"\"", "11", "\" 1\"", "01"}) {
    TEssai Objet;
    essai::Lire(Objet, std::string("E NTF NTF 0 0 0 0\xB0 1 1 ") + Champ);
    EXPECT_FALSE(Objet.r) << Champ;
  }
}

// TEssai needs ten fields, three for the identity and seven for the parameters. The bodies give
// nine, eleven and none, and each is refused before even the code is stored.
TEST_F(DefinitionReading, TheFieldCountIsCheckedBeforeAnyParameter) {
  const std::string kNombre =
      "Nombre incorrecte de param\xE8tre lors de la lecture d'une projection";
  for (const char* Corps : {"E E NTF 1 2 3 4\xB0 1 1", "E E NTF 1 2 3 4\xB0 1 1 1 1", ""}) {
    TEssai Objet;
    EXPECT_EQ(Message<ERangeError>([&] { essai::Lire(Objet, Corps); }), kNombre) << Corps;
    EXPECT_EQ(Objet.Ecritures, 0);
    EXPECT_EQ(Objet.Code, "");
    EXPECT_EQ(Objet.Datum, nullptr);
  }
  // The same message for a multiple-zone projection.
  for (const auto& Relation : RelationsMulti) {
    auto Multiple = CreerMultiple(std::string(Relation.NomType));
    // Three fields are the identity alone. Transverse Mercator Multiple, with its six parameters,
    // would need nine.
    EXPECT_EQ(Message<ERangeError>([&] { essai::Lire(*Multiple, "M M WGS84"); }), kNombre);
  }
}

// Code and name are stored before the datum is looked up, and the message quotes the code. The
// lookup respects case, so ntf does not find NTF. The failure comes before the parameters, hence
// no write.
TEST_F(DefinitionReading, UnknownDatum) {
  TEssai Objet;
  EXPECT_EQ(Message<ERangeError>([&] { essai::Lire(Objet, "E1 Essai ntf 1 2 3 4\xB0 1 1 1"); }),
            "Datum ntf inconnu dans la projection E1");
  EXPECT_EQ(Objet.Code, "E1");
  EXPECT_EQ(Objet.Nom, "Essai");
  EXPECT_EQ(Objet.Datum, nullptr);
  EXPECT_EQ(Objet.Ecritures, 0);
  EXPECT_FALSE(Objet.Valide);
}

// Nothing prevents two datums from sharing a name. The second one is on another pointer, so the
// test can tell which was chosen.
TEST_F(DefinitionReading, TheFirstDatumOfTheName) {
  TDatum* Second = Registre.AjouterDatum("NTF", Registre.Grs80);
  TEssai Objet;
  essai::Lire(Objet, "E E NTF 0 0 0 0\xB0 1 1 1");
  EXPECT_EQ(Objet.Datum, Registre.Ntf);
  EXPECT_NE(Objet.Datum, Second);
}

TEST_F(DefinitionReading, WithoutARegistryTheDatumIsUnknown) {
  // Moving the global registry out leaves it null while the definition is read. It is put back at
  // the end, so the test leaves the global as it found it.
  auto Sauve = std::move(Donnees);
  TEssai Objet;
  EXPECT_EQ(Message<ERangeError>([&] { essai::Lire(Objet, "E E NTF 0 0 0 0\xB0 1 1 1"); }),
            "Datum NTF inconnu dans la projection E");
  Donnees = std::move(Sauve);
}

// Reading a definition lets the conversion error through with its own text, without adding the
// code or the field's name. The object stays invalid.
TEST_F(DefinitionReading, ConversionErrorsPassUnchanged) {
  struct {
    const char* Corps;
    std::string Message;
  } const kCas[] = {
      {"E E NTF 1,5 0 0 0\xB0 1 1 1", "'1,5' n'est pas une valeur en virgule flottante correcte"},
      {"E E NTF 1 0 2.5 0\xB0 1 1 1", "'2.5' n'est pas une valeur enti\xE8re correcte"},
  };
  for (const auto& Cas : kCas) {
    TEssai Objet;
    EXPECT_EQ(Message<EConvertError>([&] { essai::Lire(Objet, Cas.Corps); }), Cas.Message);
    EXPECT_FALSE(Objet.Valide);
  }
  TEssai Objet;
  // 45 has no unit. As with a direct SetAngle, the text is kept although the reading fails.
  EXPECT_THROW(essai::Lire(Objet, "E E NTF 1 0 2 45 1 1 1"), EConvertError);
  EXPECT_EQ(Objet.t.Texte, "45");
  EXPECT_FALSE(Objet.Valide);
}

// The callback runs once for each successful write. A bad index or an unreadable angle throws
// without reaching it, so the count stays at 4.
TEST(ParameterModelOfATestClass, CallbackAfterEachWriteInRange) {
  TEssai Objet;
  Objet.SetReel(1, 3);
  Objet.SetEntier(0, 3);
  Objet.SetAngle(0, "3g");
  Objet.SetBooleen(2, true);
  EXPECT_EQ(Objet.Ecritures, 4);
  EXPECT_THROW(Objet.SetReel(2, 3), ERangeError);
  EXPECT_THROW(Objet.SetAngle(0, "3"), EConvertError);
  EXPECT_THROW(Objet.SetBooleen(3, true), ERangeError);
  EXPECT_EQ(Objet.Ecritures, 4);
}

// The derived class declares a list of reals only, and its other kinds count 0 instead of showing
// those of TEssai.
TEST(ParameterModelOfATestClass, ADerivedClassShowsItsListAndWritesItsBasesOne) {
  TEssaiDerive Objet;
  EXPECT_EQ(Objet.NbReel(), 1);
  EXPECT_EQ(Objet.NbEntier(), 0);
  EXPECT_EQ(Objet.NbAngle(), 0);
  EXPECT_EQ(Objet.NbBooleen(), 0);
  EXPECT_EQ(Objet.Nature(), "Essai d\xE9riv\xE9");
  EXPECT_EQ(Message<ERangeError>([&] { Objet.GetReel(1); }), kLecture);
  // Writing z = 21 runs the derived callback, which stores 2 × 21 = 42 in the base's b.
  Objet.SetReel(0, 21);
  EXPECT_EQ(Objet.b, 42);
  // The base's write went through the base's own rappel, not the derived one.
  EXPECT_EQ(Objet.Ecritures, 1);
  // The qualified call uses the base's list, where index 1 is valid, although the same index was
  // refused above through the derived class.
  EXPECT_EQ(Objet.TEssai::GetReel(1), 42);
}

}  // namespace
