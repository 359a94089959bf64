#include "geodesie/grille_ign.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <typeinfo>
#include <vector>

#include "runtime/erreurs.h"
#include "runtime/texte.h"
#include "tests/commun/dossier_temporaire.h"

namespace {

const std::string GrilleParis = GRILLE_PARIS;

// ---------------------------------------------------------------- fields

TEST(ExtraireChamp, CutsTheFieldsAndLeavesTheRest) {
  std::string Ligne = "   12  3.5\tx ";
  EXPECT_EQ(ExtraireChamp(Ligne, ' '), "12");
  EXPECT_EQ(Ligne, " 3.5\tx ");
  EXPECT_EQ(ExtraireChamp(Ligne, ' '), "3.5\tx");
  EXPECT_EQ(Ligne, "");

  std::string Tabs = "\t\ta\t\tb";
  EXPECT_EQ(ExtraireChamp(Tabs, '\t'), "a");
  EXPECT_EQ(ExtraireChamp(Tabs, '\t'), "b");
  EXPECT_EQ(Tabs, "");
}

TEST(ExtraireChamp, AnEmptyOrBlankLineIsARangeError) {
  for (std::string Ligne : {std::string(), std::string("   ")}) {
    try {
      ExtraireChamp(Ligne, ' ');
      ADD_FAILURE() << "'" << Ligne << "'";
    } catch (const ERangeError& e) {
      EXPECT_EQ(e.Message(), ErreurEtendue().Message());
    }
  }
}

// ---------------------------------------------------------------- real data

// The six bounds in the order of the header.
void VerifierEntete(const TGrilleIgn& G, const std::vector<double>& Attendu) {
  const std::vector<double> Lu = {G.LonMin, G.LonMax, G.LatMin, G.LatMax, G.PasLon, G.PasLat};
  EXPECT_EQ(Lu, Attendu);
}

TEST(GrilleIgn, ReadsTheParisExtractInLayoutA) {
  const TGrilleIgn G(GrilleParis);
  VerifierEntete(G, {2.2, 2.5, 48.5, 49.0, 0.1, 0.1});
  EXPECT_EQ(G.NLon, 4);
  EXPECT_EQ(G.NLat, 6);
  ASSERT_EQ(G.GrilleTx.size(), 24u);
  EXPECT_TRUE(G.NoeudManquant.empty());
  // Latitude varies fastest: node 7 is 2.3 E, 48.6 N; node 23 the NE corner.
  EXPECT_EQ(G.GrilleTx[7], -168.239);
  EXPECT_EQ(G.GrilleTy[7], -58.808);
  EXPECT_EQ(G.GrilleTz[7], 320.168);
  EXPECT_EQ(G.GrilleTx[23], -168.316);
  EXPECT_EQ(G.GrilleTz[23], 320.219);
}

struct TCasInterpolation {
  const char* Nom;
  double Phi, Lambda;
  bool Reponse;
  double T1, T2, T3;
};

class ParisGridInterpolation : public ::testing::TestWithParam<TCasInterpolation> {};

TEST_P(ParisGridInterpolation, AnswersOrSaysThePointIsOutside) {
  static const TGrilleIgn G(GrilleParis);
  const auto& Cas = GetParam();
  double T1 = 0, T2 = 0, T3 = 0;
  ASSERT_EQ(G.Interpoler(Cas.Phi, Cas.Lambda, T1, T2, T3), Cas.Reponse);
  if (!Cas.Reponse) return;
  EXPECT_NEAR(T1, Cas.T1, 1e-9);
  EXPECT_NEAR(T2, Cas.T2, 1e-9);
  EXPECT_NEAR(T3, Cas.T3, 1e-9);
}

const double NaN = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    GrilleIgn, ParisGridInterpolation,
    ::testing::Values(
        TCasInterpolation{"SouthWestCorner", 48.5, 2.2, true, -168.255, -58.877, 320.187},
        TCasInterpolation{"Node", 48.6, 2.3, true, -168.239, -58.808, 320.168},
        // Centre of the cell 2.2-2.3 E, 48.7-48.8 N: the mean of its corners.
        TCasInterpolation{"CellCentre", 48.75, 2.25, true,
                          (-168.273 - 168.260 - 168.322 - 168.303) / 4,
                          (-58.819 - 58.762 - 58.768 - 58.694) / 4,
                          (320.200 + 320.184 + 320.240 + 320.219) / 4},
        // A quarter of the way east and three quarters north in the same cell.
        TCasInterpolation{"WeightedInsideTheCell", 48.775, 2.225, true,
                          0.75 * 0.25 * -168.273 + 0.25 * 0.25 * -168.260 +
                              0.75 * 0.75 * -168.322 + 0.25 * 0.75 * -168.303,
                          0.75 * 0.25 * -58.819 + 0.25 * 0.25 * -58.762 +
                              0.75 * 0.75 * -58.768 + 0.25 * 0.75 * -58.694,
                          0.75 * 0.25 * 320.200 + 0.25 * 0.25 * 320.184 +
                              0.75 * 0.75 * 320.240 + 0.25 * 0.75 * 320.219},
        // The northern edge is interpolated along the edge...
        TCasInterpolation{"NorthEdge", 49.0, 2.25, true, (-168.392 - 168.358) / 2,
                          (-58.666 - 58.616) / 2, (320.296 + 320.262) / 2},
        // ...except in the eastmost cell, where the diagonal node's flat
        // index is the end of the arrays, although its weight is zero.
        TCasInterpolation{"NorthEdgeLastCell", 49.0, 2.45, false, 0, 0, 0},
        // In binary, (2.5 - 2.2) / 0.1 falls just short of 3: the eastern
        // edge of this grid is read from the last cell, with the weights of
        // its eastern column (an exact eastern edge is outside, see below).
        TCasInterpolation{"EastEdgeRounded", 48.75, 2.5, true, (-168.165 - 168.204) / 2,
                          (-58.678 - 58.594) / 2, (320.094 + 320.125) / 2},
        TCasInterpolation{"SouthEastCornerRounded", 48.5, 2.5, true, -168.100, -58.860, 320.045},
        TCasInterpolation{"NorthEastCorner", 49.0, 2.5, false, 0, 0, 0},
        TCasInterpolation{"BelowLatMin", 48.5 - 1e-12, 2.3, false, 0, 0, 0},
        TCasInterpolation{"ToTheNorth", 49.0 + 1e-12, 2.3, false, 0, 0, 0},
        TCasInterpolation{"ToTheWest", 48.7, 2.2 - 1e-12, false, 0, 0, 0},
        TCasInterpolation{"LatitudeNaN", NaN, 2.3, false, 0, 0, 0},
        TCasInterpolation{"LongitudeNaN", 48.7, NaN, false, 0, 0, 0}),
    [](const auto& Info) { return std::string(Info.param.Nom); });

// ---------------------------------------------------------------- layouts

// A 2 x 3 grid, longitude 0 and 1, latitude 10, 11 and 12, every node with
// its own translations.
struct TNoeud {
  int i, j;
  double Tx, Ty, Tz;
};
const std::vector<TNoeud> Noeuds = {
    {0, 0, -100, 50, 300},      {0, 1, -101, 50.1, 301},    {0, 2, -102, 50.2, 302},
    {1, 0, -110, 51, 310.5},    {1, 1, -111, 51.1, 311.5},  {1, 2, -112.25, 51.2, 312.5},
};

std::string Nombre(double x) { return Formater("%.15g", x); }

// One data line per node, in reverse order to show that lines are placed by
// their coordinates; Numero adds the leading node number.
std::string LignesNoeuds(bool Numero, char Sep) {
  std::string Texte;
  for (auto n = Noeuds.rbegin(); n != Noeuds.rend(); ++n) {
    const std::string s(1, Sep);
    if (Numero) Texte += "0000" + std::to_string(n->i * 3 + n->j) + s + s;
    Texte += Nombre(n->i) + s + Nombre(10 + n->j) + s + Nombre(n->Tx) + s + Nombre(n->Ty) + s +
             Nombre(n->Tz) + s + "01" + s + "2316\n";
  }
  return Texte;
}

const std::string EnteteA =
    "GR3D  000006 006 20370201\nGR3D1  0.0 1.0 10.0 12.0 1.0 1.0\nGR3D2 "
    "INTERPOLATION BILINEAIRE\nGR3D3 PREC CM 01:5 02:10\n";

std::string LigneUnique(char Sep) {
  std::string Texte;
  for (const auto& n : Noeuds) {
    const std::string s(1, Sep);
    Texte += Nombre(n.Tx) + s + Nombre(n.Ty) + s + s + Nombre(n.Tz) + s + "1" + s;
  }
  return Texte;
}

struct TCasDisposition {
  const char* Nom;
  const char* Fichier;
  std::string Contenu;
};

class GridLayouts : public ::testing::TestWithParam<TCasDisposition> {};

TEST_P(GridLayouts, ReadTheSameGrid) {
  const TDossierTemporaire Dossier;
  const TGrilleIgn G(Dossier.Ecrire(GetParam().Fichier, GetParam().Contenu));
  VerifierEntete(G, {0, 1, 10, 12, 1, 1});
  ASSERT_EQ(G.GrilleTx.size(), Noeuds.size());
  for (const auto& n : Noeuds) {
    const size_t k = n.i * 3 + n.j;
    EXPECT_EQ(G.GrilleTx[k], n.Tx) << k;
    EXPECT_EQ(G.GrilleTy[k], n.Ty) << k;
    EXPECT_EQ(G.GrilleTz[k], n.Tz) << k;
  }
  EXPECT_TRUE(G.NoeudManquant.empty());
}

INSTANTIATE_TEST_SUITE_P(
    GrilleIgn, GridLayouts,
    ::testing::Values(
        TCasDisposition{"A", "grille.txt", EnteteA + LignesNoeuds(true, ' ')},
        TCasDisposition{"AUpperCase", "GRILLE.TXT", EnteteA + LignesNoeuds(true, ' ')},
        TCasDisposition{"ATabs", "grille.Txt", EnteteA + LignesNoeuds(true, '\t')},
        TCasDisposition{"AEmptyLinesAndCrLf", "grille.txt",
                        EnteteA + "\n" + LignesNoeuds(true, ' ') + "\r\n\n"},
        TCasDisposition{"B", "grille.gr3", "0 1 10 12 1 1\n" + LigneUnique(' ')},
        TCasDisposition{"BTabsAndTrailingBlanks", "grille", "0 1 10 12 1 1  \n" +
                                                                    LigneUnique('\t')},
        TCasDisposition{"C", "grille.dat",
                        "0 1 10 12 1 1 INTERPOLATION\n" + LignesNoeuds(false, ' ') + "\n"},
        TCasDisposition{"CTabs", "grille.txt.gr",
                        "0 1 10 12 1 1 x\n" + LignesNoeuds(false, '\t')}),
    [](const auto& Info) { return std::string(Info.param.Nom); });

TEST(GrilleIgn, NodesArePlacedByRoundingToEvenAndTheLastLineWins) {
  const TDossierTemporaire Dossier;
  const TGrilleIgn G(Dossier.Ecrire("grille.dat",
                                    "0 1 10 12 1 1 C\n"
                                    "0.4 10.5 1 1 1 01\n"     // half a row: to row 0 (even)
                                    "1 11.5 2 2 2 01\n"       // half a row: to row 2 (even)
                                    "0.6 11 3 3 3 01\n"       // to column 1
                                    "1.0 11 4 4 4 01\n"));    // same node again: wins
  EXPECT_EQ(G.GrilleTx, (std::vector<double>{1, 0, 0, 0, 4, 2}));
  EXPECT_EQ(G.GrilleTz, (std::vector<double>{1, 0, 0, 0, 4, 2}));
  EXPECT_EQ(G.NoeudManquant, (std::vector<bool>{false, true, true, true, false, false}));
}

TEST(GrilleIgn, TheExactEastEdgeIsOutside) {
  const TDossierTemporaire Dossier;
  const TGrilleIgn G(Dossier.Ecrire("g.dat", "0 1 10 12 1 1 C\n" + LignesNoeuds(false, ' ')));
  double T1 = 0, T2 = 0, T3 = 0;
  EXPECT_FALSE(G.Interpoler(11, 1, T1, T2, T3));
  EXPECT_FALSE(G.Interpoler(10, 1, T1, T2, T3));
  ASSERT_TRUE(G.Interpoler(11, 0.5, T1, T2, T3));
  EXPECT_EQ(T1, (-101 - 111) / 2.0);
  EXPECT_EQ(T3, (301 + 311.5) / 2.0);
}

// A 4 x 3 grid, longitude 0 to 3, latitude 10 to 12, whose node 1 E, 11 N
// is missing: the four cells around it are outside, the others answer as
// the complete grid does. The complete grid is the fixture with that node.
TEST(GrilleIgn, ACellTouchingAMissingNodeIsOutside) {
  const std::string Fixture = DONNEES_TESTS "/noeud_manquant.txt";
  const TGrilleIgn Trouee(Fixture);
  ASSERT_EQ(Trouee.NoeudManquant.size(), 12u);
  EXPECT_EQ(std::count(Trouee.NoeudManquant.begin(), Trouee.NoeudManquant.end(), true), 1);
  EXPECT_TRUE(Trouee.NoeudManquant[1 * 3 + 1]);
  const TDossierTemporaire Dossier;
  std::ifstream Lu(Fixture, std::ios::binary);
  const std::string Texte{std::istreambuf_iterator<char>(Lu), std::istreambuf_iterator<char>()};
  const TGrilleIgn Complete(Dossier.Ecrire(
      "complete.txt", Texte + "00005    1.000000000   11.000000000  -167.250   -60.250   319.750  01   2316\n"));
  ASSERT_TRUE(Complete.NoeudManquant.empty());

  const struct {
    double Phi, Lambda;
    bool Reponse;
  } Cas[] = {
      // Inside each of the four cells, on the missing node, and on the
      // sides that end at it.
      {10.5, 0.5, false}, {11.5, 0.5, false}, {10.25, 1.75, false}, {11.5, 1.5, false},
      {11, 1, false}, {11, 0.5, false}, {10.5, 1, false},
      // The cells that do not touch it.
      {10.5, 2.5, true}, {11.75, 2.25, true}, {11, 2.5, true},
      // The outer sides and corners of the four cells, where the missing
      // node weighs nothing, and the grid's northern edge.
      {10, 0.5, true}, {10, 1, true}, {12, 1.5, true}, {11.5, 2, true}, {11, 2, true},
      {11.5, 0, true}, {10, 0, true}};
  for (const auto& c : Cas) {
    double T1 = 0, T2 = 0, T3 = 0, C1 = 0, C2 = 0, C3 = 0;
    ASSERT_TRUE(Complete.Interpoler(c.Phi, c.Lambda, C1, C2, C3)) << c.Phi << " " << c.Lambda;
    ASSERT_EQ(Trouee.Interpoler(c.Phi, c.Lambda, T1, T2, T3), c.Reponse) << c.Phi << " " << c.Lambda;
    if (!c.Reponse) continue;
    EXPECT_EQ(T1, C1) << c.Phi << " " << c.Lambda;
    EXPECT_EQ(T2, C2) << c.Phi << " " << c.Lambda;
    EXPECT_EQ(T3, C3) << c.Phi << " " << c.Lambda;
  }
}

// ---------------------------------------------------------------- broken grids

struct TCasCasse {
  const char* Nom;
  const char* Fichier;
  std::string Contenu;
  const std::type_info* Type;
  std::string Message;
};

const std::string Etendue = "Erreur de v\xE9rification d'\xE9tendue";
const std::string Debordement = "D\xE9" "bordement d'entier";

std::string NonReel(const char* Texte) {
  return Formater("'%s' n'est pas une valeur en virgule flottante correcte", Texte);
}

class BrokenGrids : public ::testing::TestWithParam<TCasCasse> {};

TEST_P(BrokenGrids, AreRefusedWithTheRunTimeError) {
  const TDossierTemporaire Dossier;
  const auto& Cas = GetParam();
  const std::string Nom =
      Cas.Contenu.empty() && Cas.Fichier[0] == '!' ? Dossier.Chemin(Cas.Fichier + 1)
                                                   : Dossier.Ecrire(Cas.Fichier, Cas.Contenu);
  try {
    TGrilleIgn G(Nom);
    ADD_FAILURE() << "grid created";
  } catch (const Exception& e) {
    EXPECT_EQ(typeid(e), *Cas.Type) << typeid(e).name();
    EXPECT_EQ(e.Message(), Cas.Message);
  }
}

std::string A(const std::string& Donnees) { return EnteteA + Donnees; }

// A device or a named pipe would be read without end, or waited on for
// ever: only a regular file is read, whatever link leads to it.
TEST(GrilleIgn, OnlyARegularFileIsRead) {
  const TDossierTemporaire Dossier;
  const std::string Tube = Dossier.Chemin("tube.txt");
  ASSERT_EQ(::mkfifo(Tube.c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", Dossier.Chemin("gr3df97a.txt"));
  std::filesystem::create_symlink(Tube, Dossier.Chemin("vers_tube.gr"));
  std::filesystem::create_symlink(GrilleParis, Dossier.Chemin("paris.txt"));
  // The standard input as a program reading a pipe has it, and the test's
  // own unless it was given a regular file.
  int Bouts[2];
  ASSERT_EQ(::pipe(Bouts), 0);
  std::vector<std::string> Noms = {"/dev/zero", Tube, Dossier.Chemin("gr3df97a.txt"),
                                   Dossier.Chemin("vers_tube.gr"),
                                   "/dev/fd/" + std::to_string(Bouts[0])};
  if (!std::filesystem::is_regular_file("/dev/stdin")) Noms.push_back("/dev/stdin");
  for (const std::string& Nom : Noms) {
    try {
      TGrilleIgn G(Nom);
      ADD_FAILURE() << Nom << " read as a grid";
    } catch (const EInOutError& e) {
      EXPECT_EQ(e.Message(), "Erreur E/S : " + Nom + " n'est pas un fichier ordinaire");
    }
  }
  ::close(Bouts[0]);
  ::close(Bouts[1]);
  // A link to a regular file is read.
  EXPECT_EQ(TGrilleIgn(Dossier.Chemin("paris.txt")).GrilleTx.size(),
            TGrilleIgn(GrilleParis).GrilleTx.size());
}

// The single-line layout holds the whole grid on its line: the bound on a
// line's length follows the grid's size.
TEST(GrilleIgn, TheSingleLineOfALargeGridIsRead) {
  const TDossierTemporaire Dossier;
  std::string Texte = "0 99 0 99 1 1\n";
  for (int k = 0; k < 100 * 100; ++k) Texte += Formater("%d.25 -%d.5 %d 01 ", k, k, 2 * k);
  ASSERT_GT(Texte.size(), 200000u);
  const TGrilleIgn G(Dossier.Ecrire("g.gr", Texte));
  ASSERT_EQ(G.GrilleTx.size(), 10000u);
  EXPECT_EQ(G.GrilleTx[9999], 9999.25);
  EXPECT_EQ(G.GrilleTy[9999], -9999.5);
  EXPECT_EQ(G.GrilleTz[9999], 19998);
}

INSTANTIATE_TEST_SUITE_P(
    GrilleIgn, BrokenGrids,
    ::testing::Values(
        TCasCasse{"MissingFile", "!absent.txt", "", &typeid(EInOutError), "Erreur E/S 2"},
        TCasCasse{"EmptyFile", "vide.txt", "", &typeid(ERangeError), Etendue},
        TCasCasse{"IncompleteHeader", "g.txt", "t\nGR3D1 0 1 10 12 1\n", &typeid(ERangeError),
                  Etendue},
        TCasCasse{"NonNumericHeader", "g.txt", "t\nGR3D1 0 1 10 12 1 1,0\n",
                  &typeid(EConvertError), NonReel("1,0")},
        TCasCasse{"NoFieldAfterTz", "g.txt", A("00001 0 10 -100 50 300\n"),
                  &typeid(ERangeError), Etendue},
        TCasCasse{"BlankLine", "g.txt", A("00001 0 10 -100 50 300 01\n   \n"),
                  &typeid(ERangeError), Etendue},
        TCasCasse{"NonNumericData", "g.txt", A("00001 0 10 -100 5O 300 01\n"),
                  &typeid(EConvertError), NonReel("5O")},
        TCasCasse{"NodeToTheWest", "g.txt", A("00001 -1 10 -100 50 300 01\n"),
                  &typeid(ERangeError), Etendue},
        // One row north of the rectangle: its flat index would fall on the
        // next column's first node; it is refused instead.
        TCasCasse{"NodeToTheNorth", "g.txt", A("00001 0 13 -100 50 300 01\n"),
                  &typeid(ERangeError), Etendue},
        TCasCasse{"NodeToTheEast", "g.dat", "0 1 10 12 1 1 C\n2 10 -100 50 300 01\n",
                  &typeid(ERangeError), Etendue},
        TCasCasse{"SingleLineMissing", "g.gr", "0 1 10 12 1 1\n", &typeid(ERangeError),
                  Etendue},
        TCasCasse{"SingleLineIncomplete", "g.gr",
                  "0 1 10 12 1 1\n" + LigneUnique(' ').substr(0, 60), &typeid(ERangeError),
                  Etendue},
        TCasCasse{"ColumnCountBeyond32Bits", "g.gr", "0 3e9 10 12 1 1\n",
                  &typeid(EIntOverflow), Debordement},
        TCasCasse{"ColumnCountBeyond64Bits", "g.gr", "0 1e300 10 12 1 1\n",
                  &typeid(EIntOverflow), Debordement},
        TCasCasse{"NodeCountBeyond32Bits", "g.gr", "0 65536 0 65536 1 1\n",
                  &typeid(EIntOverflow), Debordement},
        // Fits 32 bits, but three arrays of 800 MB each: refused before
        // anything is allocated.
        TCasCasse{"HugeGrid", "g.gr", "0 999 0 999 0.1 0.1\n", &typeid(ERangeError),
                  Etendue},
        TCasCasse{"ReversedRectangle", "g.gr", "1 0 10 12 1 1\n", &typeid(ERangeError),
                  Etendue},
        // Grid lines are short: a line far longer is not read to its end.
        TCasCasse{"HeaderLineBeyondTheBound", "g.gr", std::string(3 << 20, '1'),
                  &typeid(ERangeError), "ligne 1 de plus de 65536 octets"},
        TCasCasse{"DataLineBeyondTheBound", "g.txt",
                  A("00001 0 10 -100 50 300 01" + std::string(1 << 17, ' ') + "x\n"),
                  &typeid(ERangeError), "ligne 5 de plus de 65536 octets"},
        TCasCasse{"ZeroStep", "g.gr", "0 1 10 12 0 1\n", &typeid(EZeroDivide),
                  "Division par z\xE9ro en virgule flottante"},
        TCasCasse{"ZeroStepOnAPoint", "g.gr", "0 0 10 12 0 1\n", &typeid(EInvalidOp),
                  "Op\xE9ration en virgule flottante incorrecte"}),
    [](const auto& Info) { return std::string(Info.param.Nom); });

}  // namespace
