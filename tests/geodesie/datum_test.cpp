/*
 * Checks how a datum is read from a definition text, how its translation grid is found and loaded,
 * and how it converts positions to and from WGS84. A text goes through a memory stream into
 * LireDefinition, with a registry that must already hold the ellipsoid it names; the tests then
 * look at the fields or run VersWGS84 and DepuisWGS84. The datum points at the registry's
 * ellipsoid without owning it, so the registry has to outlive it. Results are held against round
 * trips, the same formulas written out, and fixed reference values. Grid tests read the same datum
 * with a grid and with "*", so that a difference comes from the grid alone.
 */
#include "geodesie/datum.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <bit>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <numbers>
#include <string>
#include <typeinfo>
#include <utility>

#include "geodesie/donnee.h"
#include "geodesie/ellipsoide.h"
#include "geodesie/ign.h"
#include "geodesie/outils.h"
#include "runtime/erreurs.h"
#include "runtime/fichiers.h"
#include "runtime/texte.h"
#include "tests/commun/dossier_temporaire.h"

namespace {

namespace fs = std::filesystem;

// Must name a readable grid file: the tests both load it and copy it elsewhere. Several of them
// append it to a definition without quotes, so the path must hold no space, or it would count as
// two fields.
const std::string GrilleParis = GRILLE_PARIS;
constexpr double Pi = std::numbers::pi;
constexpr double Degre = Pi / 180;

// Six fields: code, name, ellipsoid code, then Tx, Ty and Tz. The quotes keep a text with spaces
// in a single field.
const std::string CorpsWGS84 = "\"WGS84\" \"World Geodesic System\" \"GRS 80\" 0 0 0";
// Ten fields: the six of the short form, then Rx, Ry, Rz and Echelle in that order.
const std::string CorpsSteAnne =
    "\"Ste-Anne\" \"Guadeloupe (Ste-Anne)\" \"Hayford 24\" -472.29 -5.63 -304.12 0.4362 "
    "-0.8374 0.2563 1.8984";
// Stops after the sixth field so that a test can append a grid field or leave it out. The literal
// is cut after \xE7 because a hex escape takes all the hex digits that follow, and the "a" of
// "aise" is one.
const std::string DebutNtf =
    "\"NTF\" \"Nouvelle Triangulation Fran\xE7" "aise\" \"Clarke80\" -168 -60 320";

// A registry holding the ellipsoids the datums below name (the built-in
// GRS 80 is added only if the registry did not register it itself).
class Datum : public ::testing::Test {
protected:
  // GRS 80 goes first: whether the registry brought it or it is added here, it stays at index 0,
  // where ReadsAThreeParameterDatum expects it.
  void SetUp() override {
    Ajouter("GRS 80", A_GRS80, E_GRS80);
    Ajouter("Clarke80", 6378249.2, 0.0824832568);
    Ajouter("Hayford 24", 6378388, 0.0819918900);
  }

  // Reads one definition and hands the datum to the caller; what LireDefinition throws goes
  // through, and the datum is then lost. Registre is const here, so reading a datum does not
  // register it.
  std::unique_ptr<TDatum> Lire(const std::string& Corps) const {
    auto D = std::make_unique<TDatum>();
    TFluxMemoire Flux(Corps);
    D->LireDefinition(Flux, Registre);
    return D;
  }

  TDonnees Registre;

private:
  void Ajouter(const std::string& Code, double a, double e) {
    // A code already present is kept as it is, so the list holds it once and lookups by code have
    // one answer.
    for (const auto& E : Registre.ListeEllipsoides)
      if (E->Code == Code) return;
    auto E = std::make_unique<TEllipsoide>();
    E->Code = E->Nom = Code;
    E->DemiGrandAxe = a;
    E->Excentricite = e;
    Registre.ListeEllipsoides.push_back(std::move(E));
  }
};

// Distance on the ground between two positions a hair apart, metres.
double Ecart(double Phi1, double Lambda1, double Phi2, double Lambda2) {
  // Treats the gap as flat: the latitude difference times the radius, and the longitude difference
  // first shrunk by the cosine of the latitude. 1e-9 radian of latitude is about 6 mm. Longitudes
  // are not wrapped, so both must lie on the same side of the 180 degree meridian.
  return A_GRS80 * std::hypot(Phi1 - Phi2, (Lambda1 - Lambda2) * std::cos(Phi1));
}

// Runs a test with another working directory, and comes back.
class TDansDossier {
public:
  // The old directory is saved in the initialiser list, before the body changes it.
  explicit TDansDossier(const fs::path& Dossier) : FAncien(fs::current_path()) {
    fs::current_path(Dossier);
  }
  // Being in a destructor, the return also happens when an ASSERT or an exception leaves the test
  // early. The working directory belongs to the whole process, so later tests would otherwise
  // inherit this one.
  ~TDansDossier() { fs::current_path(FAncien); }

private:
  fs::path FAncien;
};

// ---------------------------------------------------------------- module start

TEST(MeridienParis, IsTwoDegreesTwentyMinutesFourteenSeconds) {
  // The sum is about 2.3372292 degrees, or 0.0408 radian. Doubles of that size are some 7e-18
  // apart, so the tolerance leaves room for about 14 steps of rounding.
  EXPECT_NEAR(MeridienParis, (2 + 20 / 60.0 + 14.025 / 3600) * Degre, 1e-16);
}

// ---------------------------------------------------------------- reading

TEST_F(Datum, ReadsAThreeParameterDatum) {
  const auto D = Lire(CorpsWGS84);
  EXPECT_EQ(D->Code, "WGS84");
  EXPECT_EQ(D->Nom, "World Geodesic System");
  // The same address, not just an equal ellipsoid: the datum refers to the registry's own object.
  EXPECT_EQ(D->Ellipsoide, Registre.ListeEllipsoides[0].get());
  EXPECT_TRUE(D->TroisParametres);
  EXPECT_EQ(D->Tx, 0);
  EXPECT_FALSE(D->Grille);
  EXPECT_EQ(D->NomGrille, "");
}

TEST_F(Datum, ReadsASevenParameterDatum) {
  const auto D = Lire(CorpsSteAnne);
  EXPECT_EQ(D->Ellipsoide->Code, "Hayford 24");
  EXPECT_FALSE(D->TroisParametres);
  // Exact comparison is meant here: reading the decimal text must give the same double as the
  // compiler's literal.
  EXPECT_EQ(D->Tx, -472.29);
  EXPECT_EQ(D->Ty, -5.63);
  EXPECT_EQ(D->Tz, -304.12);
  EXPECT_EQ(D->Rx, 0.4362);
  EXPECT_EQ(D->Ry, -0.8374);
  EXPECT_EQ(D->Rz, 0.2563);
  EXPECT_EQ(D->Echelle, 1.8984);
  EXPECT_FALSE(D->Grille);
}

TEST_F(Datum, LoadsTheGridNamedInTheSeventhOrEleventhField) {
  // Six fields plus this one make the grid the seventh.
  const auto Ntf = Lire(DebutNtf + " \"" + GrilleParis + "\"");
  ASSERT_TRUE(Ntf->Grille);
  EXPECT_EQ(Ntf->NomGrille, GrilleParis);
  EXPECT_EQ(Ntf->Grille->GrilleTx.size(), 24u);
  // Ten fields plus this one make it the eleventh; the name is accepted without quotes too.
  const auto SeptGrille = Lire(CorpsSteAnne + " " + GrilleParis);
  EXPECT_FALSE(SeptGrille->TroisParametres);
  EXPECT_TRUE(SeptGrille->Grille);
}

TEST_F(Datum, AStarGivesNoGrid) {
  // For NTF the star differs from a missing field: without the field, the grid in the program's
  // directory would be tried.
  for (const auto& Corps : {DebutNtf + " *", CorpsSteAnne + " *"}) {
    const auto D = Lire(Corps);
    EXPECT_FALSE(D->Grille) << Corps;
    EXPECT_EQ(D->NomGrille, "") << Corps;
  }
}

TEST_F(Datum, ARelativeGridNameIsLookedUpInTheWorkingDirectory) {
  const TDossierTemporaire Dossier;
  // Declared after Dossier, hence destroyed before it: the old working directory is back by the
  // time Dossier's destructor runs.
  const TDansDossier Ici(Dossier.Chemin(""));
  // No such file here: silently no grid, and the program's folder is not
  // searched for it.
  const auto SansFichier = Lire(DebutNtf + " gr3df97a.txt");
  EXPECT_FALSE(SansFichier->Grille);
  // The name asked for is kept although no file answered to it.
  EXPECT_EQ(SansFichier->NomGrille, "gr3df97a.txt");
  // The relative target lands in the working directory, so the very text that gave no grid above
  // now gives one.
  fs::copy_file(GrilleParis, "gr3df97a.txt");
  EXPECT_TRUE(Lire(DebutNtf + " gr3df97a.txt")->Grille);
}

TEST_F(Datum, NtfWithoutGridFieldTakesTheOneInTheProgramDirectory) {
  // The file name is appended directly, so DossierProgramme() has to end with a separator.
  const std::string Chemin = DossierProgramme() + "gr3df97a.txt";
  // A grid already put next to the program is used and left in place;
  // otherwise the extract is put there for the time of the test.
  struct TCopie {
    const std::string& Chemin;
    bool Faite = false;
    // Runs on each way out of the test, and removes the file only if the test put it there.
    ~TCopie() {
      if (Faite) fs::remove(Chemin);
    }
  } Copie{Chemin};
  if (!FichierExiste(Chemin)) {
    // With no file next to the program, NTF is still read without an exception, just without a
    // grid.
    EXPECT_FALSE(Lire(DebutNtf)->Grille);
    fs::copy_file(GrilleParis, Chemin);
    // Set after the copy has succeeded, so that a copy that throws does not lead to a removal.
    Copie.Faite = true;
  }
  const auto Ntf = Lire(DebutNtf);
  // "NTF2" begins with NTF, which shows that the whole code is compared and not its start.
  const auto Autre = Lire("\"NTF2\" \"Autre\" \"Clarke80\" -168 -60 320");
  EXPECT_TRUE(Ntf->Grille);
  EXPECT_EQ(Ntf->NomGrille, Chemin);
  // Only the datum coded NTF looks for it.
  EXPECT_FALSE(Autre->Grille);
}

TEST_F(Datum, LoadingTheSameGridNameAgainIsIgnored) {
  TDatum D;
  // A missing file is no error: the name is recorded and the datum stays without a grid.
  D.ChargerGrille("absente.txt");
  EXPECT_EQ(D.NomGrille, "absente.txt");
  D.ChargerGrille(GrilleParis);
  ASSERT_TRUE(D.Grille);
  const TGrilleIgn* Premiere = D.Grille.get();
  D.ChargerGrille(GrilleParis);
  // The same address shows that the grid object was kept and not replaced by a fresh load.
  EXPECT_EQ(D.Grille.get(), Premiere);
  // A different name drops the grid held so far, even when the new file does not exist.
  D.ChargerGrille("absente.txt");
  EXPECT_FALSE(D.Grille);
}

TEST_F(Datum, AnUnreadableGridStopsTheReadingWithoutGrid) {
  const TDossierTemporaire Dossier;
  const std::string Cassee = Dossier.Ecrire("cassee.txt", "t\nGR3D1 0 1 10 12 1\n");
  TDatum D;
  // The datum is declared outside and read directly, not through Lire, so that its state can be
  // examined after the exception.
  TFluxMemoire Flux(DebutNtf + " " + Cassee);
  try {
    D.LireDefinition(Flux, Registre);
    ADD_FAILURE() << "broken grid accepted";
  } catch (const ERangeError& e) {
    EXPECT_EQ(e.Message(), ErreurEtendue().Message());
  }
  EXPECT_FALSE(D.Grille);
  // The grid comes last in the definition, so by the time it fails its name and the numbers before
  // it, such as Tz, are already stored.
  EXPECT_EQ(D.NomGrille, Cassee);
  EXPECT_EQ(D.Tz, 320);
}

// One refused definition. Nom becomes part of the test's name, so it must be unique and made of
// letters, digits or underscores; Type is the exact class expected.
struct TCasDefinition {
  const char* Nom;
  std::string Corps;
  const std::type_info* Type;
  std::string Message;
};

const std::string NombreIncorrect =
    "Nombre incorrecte de param\xE8" "tre lors de la lecture d'un datum";

// Deriving from Datum gives each case the same ellipsoids as the other tests, so a refusal comes
// from the text and not from an empty registry.
class WrongDefinitions : public Datum, public ::testing::WithParamInterface<TCasDefinition> {};

TEST_P(WrongDefinitions, AreRefusedWithTheirMessage) {
  const auto& Cas = GetParam();
  TDatum D;
  TFluxMemoire Flux(Cas.Corps);
  try {
    D.LireDefinition(Flux, Registre);
    ADD_FAILURE() << "accepted";
  } catch (const Exception& e) {
    // The catch by reference keeps the type of the object thrown, and typeid then compares it
    // exactly: a class derived from the expected one would fail the test.
    EXPECT_EQ(typeid(e), *Cas.Type) << typeid(e).name();
    EXPECT_EQ(e.Message(), Cas.Message);
  }
}

// Six or ten fields are valid, and one more when a grid is named; the count cases therefore use 0,
// 5, 8, 9 and 12. "Clarke 80" and "grs 80" miss their ellipsoids by a space and by case.
INSTANTIATE_TEST_SUITE_P(
    Datum, WrongDefinitions,
    ::testing::Values(
        TCasDefinition{"Empty", "", &typeid(ERangeError), NombreIncorrect},
        TCasDefinition{"FiveFields", "\"A\" \"B\" \"GRS 80\" 0 0", &typeid(ERangeError),
                       NombreIncorrect},
        TCasDefinition{"EightFields", "\"A\" \"B\" \"GRS 80\" 0 0 0 1 2", &typeid(ERangeError),
                       NombreIncorrect},
        TCasDefinition{"NineFields", "\"A\" \"B\" \"GRS 80\" 0 0 0 1 2 3",
                       &typeid(ERangeError), NombreIncorrect},
        TCasDefinition{"TwelveFields", CorpsSteAnne + " g.txt x", &typeid(ERangeError),
                       NombreIncorrect},
        TCasDefinition{"UnknownEllipsoid",
                       "\"NTF\" \"Nouvelle Triangulation\" \"Clarke 80\" -168 -60 320 *",
                       &typeid(ERangeError),
                       "Ellipso\xEF" "de Clarke 80 inconnu dans le datum NTF"},
        TCasDefinition{"EllipsoidInLowerCase", "\"X\" \"Y\" \"grs 80\" 0 0 0",
                       &typeid(ERangeError), "Ellipso\xEF" "de grs 80 inconnu dans le datum X"},
        TCasDefinition{"NonNumericTranslation", "\"X\" \"Y\" \"GRS 80\" 0 1,5 0",
                       &typeid(EConvertError),
                       "'1,5' n'est pas une valeur en virgule flottante correcte"},
        TCasDefinition{"NonNumericScale", "\"X\" \"Y\" \"GRS 80\" 0 0 0 1 2 3 ppm",
                       &typeid(EConvertError),
                       "'ppm' n'est pas une valeur en virgule flottante correcte"}),
    [](const auto& Info) { return std::string(Info.param.Nom); });

TEST_F(Datum, AFailureLeavesTheFieldsAlreadyRead) {
  TDatum D;
  TFluxMemoire Flux("\"X\" \"Y\" \"GRS 80\" 1 2 z");
  // The sixth field is not a number. Ellipsoid, Tx and Ty are stored as they are reached, so they
  // keep their new values when Tz fails.
  EXPECT_THROW(D.LireDefinition(Flux, Registre), EConvertError);
  EXPECT_EQ(D.Code, "X");
  EXPECT_EQ(D.Ellipsoide->Code, "GRS 80");
  EXPECT_EQ(D.Tx, 1);
  EXPECT_EQ(D.Ty, 2);
}

// ---------------------------------------------------------------- conversions

struct TPoint {
  double Phi, Lambda;   // degrees
};
// Covers both hemispheres, the zero of both angles, and a point close to the pole and to the 180
// degree meridian, where the longitude is hardest to recover.
const TPoint Points[] = {{48.8566, 2.3522}, {16.265, -61.551}, {-33.9, 151.2},
                         {0, 0},            {89.5, -179.9},    {-60, 100}};

TEST_F(Datum, RoundTripWgs84AndSevenParameters) {
  for (const auto& Corps : {CorpsWGS84, CorpsSteAnne}) {
    const auto D = Lire(Corps);
    for (const auto& P : Points) {
      double X, Y, Z, Phi, Lambda;
      // The first argument false means that longitudes count from Greenwich; true would count them
      // from Paris.
      D->VersWGS84(false, P.Phi * Degre, P.Lambda * Degre, X, Y, Z);
      D->DepuisWGS84(false, X, Y, Z, Phi, Lambda);
      // 1e-11 radian is about 0.06 mm on the ground.
      EXPECT_NEAR(Phi, P.Phi * Degre, 1e-11) << D->Code << " " << P.Phi;
      EXPECT_NEAR(Lambda, P.Lambda * Degre, 1e-11) << D->Code << " " << P.Lambda;
    }
  }
}

TEST_F(Datum, Wgs84GeoReturnsItsInput) {
  const auto D = Lire(CorpsWGS84);
  for (const auto& P : Points) {
    double Phi, Lambda;
    D->VersWGS84Geo(P.Phi * Degre, P.Lambda * Degre, Phi, Lambda);
    EXPECT_NEAR(Phi, P.Phi * Degre, 1e-11);
    EXPECT_NEAR(Lambda, P.Lambda * Degre, 1e-11);
    // Starts again from the original position and not from the result above, so errors in the two
    // directions cannot cancel out.
    D->DepuisWGS84Geo(P.Phi * Degre, P.Lambda * Degre, Phi, Lambda);
    EXPECT_NEAR(Phi, P.Phi * Degre, 1e-11);
    EXPECT_NEAR(Lambda, P.Lambda * Degre, 1e-11);
  }
}

// On a datum of zero translation the way back from geocentric coordinates
// gives the very bits of its similarity written out, on the axes' planes
// too, where a zero's sign decides the longitude (180 or -180 degrees);
// and a point that cannot be converted still fails as before.
TEST_F(Datum, AZeroTranslationGivesTheBitsOfItsSimilarity) {
  // The second datum writes two of its translations as -0, to bring signed zeros into the sums as
  // well.
  const std::string Corps[] = {CorpsWGS84,
                               "\"Zeros\" \"Zéros signés\" \"GRS 80\" -0 0 -0"};
  const double Valeurs[] = {4.2e6, -4.2e6, 1.7e5, -3.1e4, 0.0, -0.0};
  for (const std::string& C : Corps) {
    const auto D = Lire(C);
    for (const double X : Valeurs)
      for (const double Y : Valeurs)
        for (const double Z : {4.7e6, -4.7e6, 0.0, -0.0}) {
          // The comparison holds for -0.0 too, so all points on the polar axis are skipped; that
          // leaves 144 - 16 = 128 positions for each datum.
          if (X == 0 && Y == 0) continue;
          double Phi, Lambda, Phi2, Lambda2, X2, Y2, Z2;
          D->DepuisWGS84(false, X, Y, Z, Phi, Lambda);
          SimilitudeInverseApprochee(D->Tx, D->Ty, D->Tz, 0, 0, 0, 0, X, Y, Z, X2, Y2, Z2);
          // Longitude comes out before latitude here, the reverse of DepuisWGS84.
          CartesienVersGeographique(X2, Y2, Z2, A_GRS80, E_GRS80, Lambda2, Phi2);
          // Compared as integers because 0.0 == -0.0 holds for doubles and would hide a wrong
          // sign.
          EXPECT_EQ(std::bit_cast<uint64_t>(Phi), std::bit_cast<uint64_t>(Phi2)) << X << Y << Z;
          EXPECT_EQ(std::bit_cast<uint64_t>(Lambda), std::bit_cast<uint64_t>(Lambda2))
              << X << " " << Y << " " << Z;
        }
    double Phi, Lambda;
    // Each failure has its own type: a point on the axis is a division by zero, an infinite
    // coordinate an invalid operation.
    EXPECT_THROW(D->DepuisWGS84(false, 0.0, -0.0, 4.7e6, Phi, Lambda), EZeroDivide);
    EXPECT_THROW(D->DepuisWGS84(false, INFINITY, 1.0, 1.0, Phi, Lambda), EInvalidOp);
  }
}

// Values computed independently with cs2cs (see tests/reference/export.ref):
// a WGS84 position, the same point on the datum (NTF with its mean
// translation only), and the way back from that point at height 0 on the
// datum, which differs from the start by the height the way there dropped.
TEST_F(Datum, AgreesWithTheReferenceValues) {
  // Kept in a named string because the rows below hold a reference to it.
  const std::string Ntf = DebutNtf + " *";
  const struct {
    const std::string& Corps;
    double Phi84, Lambda84, Phi, Lambda, PhiRetour, LambdaRetour;   // degrees
  } Cas[] = {
      {Ntf, 48.8566, 2.3522, 48.8566692601, 2.3529229633, 48.8566000005, 2.3522000049},
      {Ntf, 43.2965, 5.3698, 43.2964763163, 5.3703423809, 43.2964999998, 5.3698000036},
      {Ntf, 42.6975, 9.45, 42.6974464164, 9.4503856633, 42.6974999997, 9.4500000024},
      {CorpsSteAnne, 16.265, -61.551, 16.2675198235, -61.5470854140, 16.2649999839,
       -61.5510000248},
      {CorpsSteAnne, 15.87, -61.27, 15.8725223544, -61.2661051967, 15.8699999838,
       -61.2700000247},
  };
  for (const auto& R : Cas) {
    const auto D = Lire(R.Corps);
    double Phi, Lambda;
    D->DepuisWGS84Geo(R.Phi84 * Degre, R.Lambda84 * Degre, Phi, Lambda);
    // 1e-9 degree is a tenth of a millimetre.
    EXPECT_NEAR(Phi / Degre, R.Phi, 1e-9) << D->Code << " " << R.Phi84;
    EXPECT_NEAR(Lambda / Degre, R.Lambda, 1e-9) << D->Code << " " << R.Lambda84;
    // Starts from the reference position, not from the one just computed, so an error on the way
    // there does not spread to the way back.
    D->VersWGS84Geo(R.Phi * Degre, R.Lambda * Degre, Phi, Lambda);
    EXPECT_NEAR(Phi / Degre, R.PhiRetour, 1e-9) << D->Code;
    EXPECT_NEAR(Lambda / Degre, R.LambdaRetour, 1e-9) << D->Code;
  }
}

TEST_F(Datum, RoundTripThroughTheGridToTheMillimetre) {
  const auto Ntf = Lire(DebutNtf + " " + GrilleParis);
  // 0.0625 is exact in binary, so 49.0 itself is reached and nine latitudes are tried.
  for (double PhiD = 48.5; PhiD <= 49.0; PhiD += 0.0625)
    for (double LambdaD = 2.2; LambdaD < 2.5; LambdaD += 0.0375) {
      double X, Y, Z, Phi, Lambda;
      Ntf->VersWGS84(false, PhiD * Degre, LambdaD * Degre, X, Y, Z);
      Ntf->DepuisWGS84(false, X, Y, Z, Phi, Lambda);
      EXPECT_LT(Ecart(Phi, Lambda, PhiD * Degre, LambdaD * Degre), 1e-3)
          << PhiD << " " << LambdaD;
    }
}

TEST_F(Datum, TheGridReplacesTheMeanParameters) {
  const auto AvecGrille = Lire(DebutNtf + " " + GrilleParis);
  const auto SansGrille = Lire(DebutNtf + " *");
  // At a node, given in WGS84, the reverse change takes that node's
  // translation: 2.3 E, 48.6 N in the extract.
  double X, Y, Z;
  // Longitude is the first argument here, then latitude.
  GeographiqueVersCartesien(2.3 * Degre, 48.6 * Degre, 0, A_GRS80, E_GRS80, X, Y, Z);
  double Phi, Lambda, PhiAttendu, LambdaAttendu, h;
  AvecGrille->DepuisWGS84(false, X, Y, Z, Phi, Lambda);
  // Coming from WGS84 the node's translation (-168.239, -58.808, 320.168) is subtracted, hence the
  // opposite signs. It differs from the mean (-168, -60, 320) by 0.239, 1.192 and 0.168, about 1.2
  // m in all, which is why the shift below must lie between 0.1 and 3 m.
  CartesienVersGeographique(X + 168.239, Y + 58.808, Z - 320.168, 6378249.2, 0.0824832568,
                            LambdaAttendu, PhiAttendu, h);
  EXPECT_LT(Ecart(Phi, Lambda, PhiAttendu, LambdaAttendu), 1e-6);
  // The grid moves the point by a fraction of a metre to a couple of metres
  // from the mean translation.
  double PhiMoyen, LambdaMoyen;
  SansGrille->DepuisWGS84(false, X, Y, Z, PhiMoyen, LambdaMoyen);
  const double Deplacement = Ecart(Phi, Lambda, PhiMoyen, LambdaMoyen);
  EXPECT_GT(Deplacement, 0.1);
  EXPECT_LT(Deplacement, 3);
}

TEST_F(Datum, OutsideTheGridTheMeanParameters) {
  const auto AvecGrille = Lire(DebutNtf + " " + GrilleParis);
  const auto SansGrille = Lire(DebutNtf + " *");
  const double Phi0 = 45 * Degre, Lambda0 = 5 * Degre;
  double X1, Y1, Z1, X2, Y2, Z2;
  AvecGrille->VersWGS84(false, Phi0, Lambda0, X1, Y1, Z1);
  SansGrille->VersWGS84(false, Phi0, Lambda0, X2, Y2, Z2);
  // Exact equality: off the grid the same mean translation is applied to the same input, so not
  // even rounding may differ.
  EXPECT_EQ(X1, X2);
  EXPECT_EQ(Y1, Y2);
  EXPECT_EQ(Z1, Z2);
  double Phi1, Lambda1, Phi2, Lambda2;
  AvecGrille->DepuisWGS84(false, X1, Y1, Z1, Phi1, Lambda1);
  SansGrille->DepuisWGS84(false, X1, Y1, Z1, Phi2, Lambda2);
  EXPECT_EQ(Phi1, Phi2);
  EXPECT_EQ(Lambda1, Lambda2);
}

// A grid with a hole: where a missing node would weigh, the datum converts
// as outside the grid, with its mean translation, both ways; elsewhere the
// grid applies.
TEST_F(Datum, AGridCellTouchingAMissingNodeIsOutside) {
  // The pieces are joined by the compiler, so DONNEES_TESTS has to be a string literal.
  const auto Trouee = Lire(DebutNtf + " " DONNEES_TESTS "/noeud_manquant.txt");
  const auto SansGrille = Lire(DebutNtf + " *");
  ASSERT_TRUE(Trouee->Grille);
  // Goes to WGS84 and back and returns all five numbers, so that one comparison covers both
  // directions.
  const auto Changer = [](const TDatum& D, double PhiD, double LambdaD) {
    std::array<double, 5> r;
    D.VersWGS84(false, PhiD * Degre, LambdaD * Degre, r[0], r[1], r[2]);
    D.DepuisWGS84(false, r[0], r[1], r[2], r[3], r[4]);
    return r;
  };
  for (const auto& [PhiD, LambdaD] : {std::pair{10.5, 0.5}, {11.5, 1.5}, {11.0, 1.0}})
    EXPECT_EQ(Changer(*Trouee, PhiD, LambdaD), Changer(*SansGrille, PhiD, LambdaD))
        << PhiD << " " << LambdaD;
  const auto Grille = Changer(*Trouee, 11.5, 2.5);
  const auto Moyenne = Changer(*SansGrille, 11.5, 2.5);
  // First the grid must really be in use, more than a metre away from the mean translation; then
  // its round trip must close to a millimetre.
  EXPECT_GT(std::hypot(Grille[0] - Moyenne[0], Grille[1] - Moyenne[1], Grille[2] - Moyenne[2]), 1);
  EXPECT_LT(Ecart(Grille[3], Grille[4], 11.5 * Degre, 2.5 * Degre), 1e-3);
}

TEST_F(Datum, LongitudesFromParis) {
  const auto Ntf = Lire(DebutNtf + " " + GrilleParis);
  const double Phi = 48.8 * Degre;
  double X1, Y1, Z1, X2, Y2, Z2;
  // Longitude 0 counted from Paris is MeridienParis counted from Greenwich, so both calls must
  // give identical coordinates.
  Ntf->VersWGS84(true, Phi, 0, X1, Y1, Z1);
  Ntf->VersWGS84(false, Phi, MeridienParis, X2, Y2, Z2);
  EXPECT_EQ(X1, X2);
  EXPECT_EQ(Y1, Y2);
  EXPECT_EQ(Z1, Z2);
  double PhiP, LambdaP, PhiG, LambdaG;
  Ntf->DepuisWGS84(true, X1, Y1, Z1, PhiP, LambdaP);
  Ntf->DepuisWGS84(false, X1, Y1, Z1, PhiG, LambdaG);
  EXPECT_EQ(PhiP, PhiG);
  // The longitude from Paris is exactly the Greenwich one less the meridian, with no other
  // rounding in between.
  EXPECT_EQ(LambdaP, LambdaG - MeridienParis);
  EXPECT_NEAR(LambdaP, 0, 1e-9);
}

TEST_F(Datum, ClearTheFlagsThenLetErrorsThrough) {
  const auto D = Lire(CorpsSteAnne);
  double X, Y, Z, Phi, Lambda;
  // Flags raised before the call must not be taken for an error of the conversion itself.
  std::feraiseexcept(FE_INVALID | FE_DIVBYZERO);
  EXPECT_NO_THROW(D->VersWGS84(false, 0.3, -1, X, Y, Z));
  std::feraiseexcept(FE_OVERFLOW);
  EXPECT_NO_THROW(D->DepuisWGS84(false, X, Y, Z, Phi, Lambda));
  // A geocentric point on the polar axis has no longitude.
  const auto W = Lire(CorpsWGS84);
  // Clearing old flags must not silence new ones: an error that arises inside the call still
  // throws.
  EXPECT_THROW(W->DepuisWGS84(false, 0, 0, 6356752, Phi, Lambda), EZeroDivide);
}

}  // namespace
