/*
 * Checks the registry of ellipsoids, datums, projections and multiples: what a new one holds,
 * which definition lines it accepts or refuses, and how it converts texts between named systems.
 * The object under test is the global Donnees, of which each thread has its own, and the Registry
 * fixture makes a fresh one for each test. Definitions go in as Windows-1252 text, through
 * AjouterDefinition or from a stream through LireDonnee, and the outcome is read back from
 * DerniereErreur and the four lists. Order counts, since a definition can refer only to an
 * ellipsoid or datum registered before it. The conversion tests work on a registry already filled
 * with the export's definitions.
 */
#include "geodesie/donnee.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <string>
#include <thread>
#include <vector>

#include "geodesie/datum.h"
#include "geodesie/definitions.h"
#include "geodesie/ellipsoide.h"
#include "geodesie/multiple.h"
#include "geodesie/outils.h"
#include "geodesie/projection.h"
#include "runtime/conversions.h"
#include "runtime/erreurs.h"
#include "runtime/texte.h"
#include "tests/commun/locale_virgule.h"
#include "tests/reference/references.h"

namespace {

// Projections look their datum up in the global registry: the tests work on
// it.
class Registry : public ::testing::Test {
protected:
  // A new registry for each test, so names taken in one test are free in the next and the last
  // error starts empty.
  void SetUp() override { Donnees = std::make_unique<TDonnees>(); }
  void TearDown() override { Donnees.reset(); }

  // Counts entries over the four lists. A new registry gives 2, so a total still at 2 shows that
  // nothing was added, whatever the kind.
  static size_t Taille() {
    return Donnees->ListeEllipsoides.size() + Donnees->ListeDatums.size() +
           Donnees->ListeProjections.size() + Donnees->ListeMultiples.size();
  }
};

// The tests rely on the order of DefinitionsExport(): 0 is LT 93, 1 the ellipsoid Clarke80, 3 is
// LT 1, 4 is LT 2 and 7 the multiple UTM.
const std::string kLambert93 = DefinitionsExport()[0];
const std::string kUtm = DefinitionsExport()[7];

// The two built-in entries take index 0 of their lists. The first datum a test adds therefore has
// index 1, while the first projection or multiple has index 0.
TEST_F(Registry, ANewRegistryHoldsOnlyGrs80AndWgs84) {
  ASSERT_EQ(Donnees->ListeEllipsoides.size(), 1u);
  const TEllipsoide& Grs80 = *Donnees->ListeEllipsoides[0];
  EXPECT_EQ(Grs80.Code, "GRS 80");
  EXPECT_EQ(Grs80.Nom, "GRS 80");
  EXPECT_EQ(Grs80.DemiGrandAxe, 6378137.0);
  EXPECT_EQ(Grs80.Excentricite, 0.08181919106);

  ASSERT_EQ(Donnees->ListeDatums.size(), 1u);
  const TDatum& Wgs84 = *Donnees->ListeDatums[0];
  EXPECT_EQ(Wgs84.Code, "WGS84");
  EXPECT_EQ(Wgs84.Nom, "World Geodesic System");
  // Compares addresses: the datum points at the ellipsoid held by the same registry.
  EXPECT_EQ(Wgs84.Ellipsoide, &Grs80);
  EXPECT_EQ(Wgs84.Tx, 0.0);
  EXPECT_EQ(Wgs84.Ty, 0.0);
  EXPECT_EQ(Wgs84.Tz, 0.0);
  EXPECT_TRUE(Wgs84.TroisParametres);

  EXPECT_TRUE(Donnees->ListeProjections.empty());
  EXPECT_TRUE(Donnees->ListeMultiples.empty());
  EXPECT_EQ(Donnees->DerniereErreur(), "");
}

TEST_F(Registry, RegistersEveryKind) {
  // The blank before the equals sign is accepted as part of a valid line.
  Donnees->AjouterDefinition(EnCp1252("Ellipsoide =\"Clarke80\" \"Clarke 1880\" 6378249.2 0.0824832568"));
  // Has to follow the ellipsoid it names. The star stops a datum coded NTF from looking for a grid
  // next to the program.
  Donnees->AjouterDefinition("Datum=\"NTF\" \"N\" \"Clarke80\" -168 -60 320 *");
  Donnees->AjouterDefinition(kLambert93);
  Donnees->AjouterDefinition(kUtm);
  EXPECT_EQ(Donnees->DerniereErreur(), "");
  ASSERT_EQ(Donnees->ListeEllipsoides.size(), 2u);
  EXPECT_EQ(Donnees->ListeEllipsoides[1]->Code, "Clarke80");
  EXPECT_EQ(Donnees->IndiceDatum("NTF"), 1);
  EXPECT_EQ(Donnees->ListeDatums[1]->Ellipsoide, Donnees->ListeEllipsoides[1].get());
  EXPECT_EQ(Donnees->IndiceProjection("LT 93"), 0);
  // LT 93 names WGS84, so it points at the built-in datum at index 0.
  EXPECT_EQ(Donnees->ListeProjections[0]->Datum, Donnees->ListeDatums[0].get());
  EXPECT_TRUE(Donnees->ListeProjections[0]->Valide);
  EXPECT_EQ(Donnees->IndiceMultiple("UTM"), 0);
}

struct TRefus {
  const char* Definition;  // UTF-8, turned into Windows-1252
  const char* Message;     // UTF-8, idem
};

// Every way a definition can fail: nothing is registered, nothing reaches
// the caller, and the message says why.
const TRefus kRefus[] = {
    {"", "Donnée  de nature inconnue"},
    {"Ellipsoide", "Nombre incorrecte de paramètre lors de la lecture d'un ellipsoïde"},
    {" Ellipsoide=\"E\" \"E\" 1 0", "Donnée  Ellipsoide de nature inconnue"},
    {"ellipsoide=\"E\" \"E\" 1 0", "Donnée ellipsoide de nature inconnue"},
    {"Ellipsoide=\"E\" \"E\" 1", "Nombre incorrecte de paramètre lors de la lecture d'un ellipsoïde"},
    {"Ellipsoide=\"E\" \"E\" 6378249,2 0", "'6378249,2' n'est pas une valeur en virgule flottante correcte"},
    {"Ellipsoide=\"WGS84\" \"E\" 1 0", "WGS84 est déjà utilisé"},
    {"Ellipsoide=\"GRS 80\" \"E\" 1 0", "GRS 80 est déjà utilisé"},
    {"Datum=\"D\" \"D\" \"GRS 80\" 0 0 0 0 0", "Nombre incorrecte de paramètre lors de la lecture d'un datum"},
    {"Datum=\"D\" \"D\" \"Clarke 80\" 0 0 0", "Ellipsoïde Clarke 80 inconnu dans le datum D"},
    {"Datum=\"D\" \"D\" \"GRS 80\" 0 x 0", "'x' n'est pas une valeur en virgule flottante correcte"},
    {"Datum=\"GRS 80\" \"D\" \"GRS 80\" 0 0 0", "GRS 80 est déjà utilisé"},
    {"Projection=\"P\" \"P\" \"WGS84\" 0", "Définission de projection 'Projection' incorrecte"},
    {"Projection \"Lambert\" \"Conique\"=\"P\"", "Définission de projection 'Projection \"Lambert\" \"Conique\"' incorrecte"},
    {"Projections \"Lambert Conique\"=\"P\"", "Donnée 'Projections \"Lambert Conique\"' de nature inconnue"},
    {"Projection\"Lambert Conique\"=\"P\"", "Donnée 'Projection\"Lambert Conique\"' de nature inconnue"},
    {"Projection \"Lambert\"=\"P\" \"P\" \"WGS84\" 0", "Projection Projection \"Lambert\" inconnue"},
    {"Projection \"Lambert conique\"=\"P\"", "Projection Projection \"Lambert conique\" inconnue"},
    {"Projection \"Transverse Mercator Multiple\"=\"P\"", "Projection Projection \"Transverse Mercator Multiple\" inconnue"},
    {"Projection \"Lambert Conique Sécant\"=\"LT 93\" \"L\" \"WGS84\" 700000 6600000 3° 46°30' 44°",
     "Nombre incorrecte de paramètre lors de la lecture d'une projection"},
    {"Projection \"Lambert Conique Sécant\"=\"LT 93\" \"L\" \"wgs84\" 700000 6600000 3° 46°30' 44° 49°",
     "Datum wgs84 inconnu dans la projection LT 93"},
    {"Projection \"Lambert Conique Sécant\"=\"LT 93\" \"L\" \"WGS84\" 700000 6600000,5 3° 46°30' 44° 49°",
     "'6600000,5' n'est pas une valeur en virgule flottante correcte"},
    {"Projection \"Lambert Conique Sécant\"=\"LT 93\" \"L\" \"WGS84\" 700000 6600000 3° 46°30 44° 49°",
     "Erreur de conversion d'angle, unité inconnue"},
    {"Projection \"Lambert Conique Sécant\"=\"WGS84\" \"L\" \"WGS84\" 700000 6600000 3° 46°30' 44° 49°",
     "WGS84 est déjà utilisé"},
    {"Multiple=\"UTM\"", "Définission de Multiple 'Multiple' incorrecte"},
    {"Multiples \"Transverse Mercator Multiple\"=\"UTM\"", "Donnée 'Multiples \"Transverse Mercator Multiple\"' de nature inconnue"},
    {"Multiple \"UTM Fuseau\"=\"UTM\" \"U\" \"WGS84\" 31 0", "Multiple Multiple \"UTM Fuseau\" inconnue"},
    {"Multiple \"Transverse Mercator Multiple\"=\"UTM\" \"U\" \"WGS84\" 0.9996 500000 0 10000000 -177°",
     "Nombre incorrecte de paramètre lors de la lecture d'une projection"},
    {"Multiple \"Transverse Mercator Multiple\"=\"GRS 80\" \"U\" \"WGS84\" 0.9996 500000 0 10000000 -177° 6°",
     "GRS 80 est déjà utilisé"},
};

TEST_F(Registry, ARefusedDefinitionChangesNothing) {
  // All refusals run against the same registry, which is why the table can reuse the names E, D
  // and P: none of them is ever taken. An entry that slipped in would also spoil the count for the
  // cases after it.
  for (const TRefus& Refus : kRefus) {
    const std::string Definition = EnCp1252(Refus.Definition);
    SCOPED_TRACE(Refus.Definition);
    // The error is caught inside the registry; callers learn of it from DerniereErreur alone.
    EXPECT_NO_THROW(Donnees->AjouterDefinition(Definition));
    // Still just the two built-in entries.
    EXPECT_EQ(Taille(), 2u);
    EXPECT_EQ(Donnees->DerniereErreur(), EnCp1252(Refus.Message));
  }
  // A definition that is registered clears the message.
  Donnees->AjouterDefinition(kLambert93);
  EXPECT_EQ(Donnees->DerniereErreur(), "");
}

TEST_F(Registry, ANameCanServeOnlyOnce) {
  Donnees->AjouterDefinition(kLambert93);
  // Kept to show that the refused second definition leaves the first object in place and does not
  // rebuild it.
  const TProjection* Premiere = Donnees->ListeProjections[0].get();
  Donnees->AjouterDefinition(kLambert93);
  EXPECT_EQ(Donnees->DerniereErreur(), EnCp1252("LT 93 est déjà utilisé"));
  ASSERT_EQ(Donnees->ListeProjections.size(), 1u);
  EXPECT_EQ(Donnees->ListeProjections[0].get(), Premiere);
  // Unique over the four lists: a multiple may not take a projection's name.
  Donnees->AjouterDefinition(EnCp1252(
      "Multiple \"Transverse Mercator Multiple\"=\"LT 93\" \"U\" \"WGS84\" 0.9996 500000 0 10000000 -177° 6°"));
  EXPECT_TRUE(Donnees->ListeMultiples.empty());
  EXPECT_EQ(Donnees->DerniereErreur(), EnCp1252("LT 93 est déjà utilisé"));
}

TEST_F(Registry, ADatumDefinedAfterTheProjection) {
  const std::string Lambert1 = DefinitionsExport()[3];
  // Well formed, but its datum is not there yet, so it is refused.
  Donnees->AjouterDefinition(Lambert1);
  EXPECT_EQ(Donnees->DerniereErreur(), "Datum NTF inconnu dans la projection LT 1");
  // The ellipsoid comes before the datum that names it, or the datum would be refused too.
  Donnees->AjouterDefinition(DefinitionsExport()[1]);
  Donnees->AjouterDefinition(EnCp1252("Datum=\"NTF\" \"N\" \"Clarke80\" -168 -60 320 *"));
  // A refused definition is not kept waiting: registering its datum later does not bring it back,
  // and it has to be submitted again.
  EXPECT_EQ(Donnees->IndiceProjection("LT 1"), -1);
  Donnees->AjouterDefinition(Lambert1);
  EXPECT_EQ(Donnees->IndiceProjection("LT 1"), 0);
  // A datum whose ellipsoid was refused is refused in turn.
  Donnees->AjouterDefinition("Ellipsoide=\"E\" \"E\" x 0");
  Donnees->AjouterDefinition("Datum=\"D\" \"D\" \"E\" 0 0 0");
  EXPECT_EQ(Donnees->IndiceDatum("D"), -1);
}

// Several definitions in one stream: each refused one is consumed to the
// end of its own line, so the next one is read from its start.
TEST_F(Registry, ADefinitionStreamResumesAfterEachLine) {
  const std::string Lignes[] = {
      "Ellipsoide=\"A\" \"A\" 1 0",
      "Ellipsoide=\"B\" \"B\" 1",
      "Inconnu=\"C\" \"C\" 1 0",
      "Projection \"Lambert\"=\"P\" \"P\" \"WGS84\" 0",
      "Projection=\"P\"",
      "Projections \"Lambert Conique\"=\"P\"",
      "Multiple \"Inconnue\"=\"M\"",
      EnCp1252("Projection \"Lambert Conique Sécant\"=\"P\" \"L\" \"Z\" 0 0 3° 46°30' 44° 49°"),
      EnCp1252("Projection \"Lambert Conique Sécant\"=\"P\" \"L\" \"WGS84\" 0 0 3° 46°30 44° 49°"),
      "Datum=\"D\" \"D\" \"A\" 0 0 0",
      "Datum=\"D\" \"D\" \"Z\" 0 0 0",
      "Ellipsoide=\"A\" \"A\" 1 0",
      // No "=" on this line: it is refused alone.
      "Ellipsoide \"F\" \"F\" 1 0",
      "Ellipsoide=\"G\" \"G\" 2 0",
  };
  std::string Texte;
  std::vector<int64_t> Debuts;
  for (const std::string& Ligne : Lignes) {
    // Offsets are in bytes and include the line ends: the first line has 22 characters plus
    // "\r\n", so the second starts at 24. The accented lines are already in Windows-1252, one byte
    // to a character.
    Debuts.push_back(static_cast<int64_t>(Texte.size()));
    Texte += Ligne + "\r\n";
  }
  TFluxMemoire Flux(Texte);
  for (size_t i = 0; i < std::size(Lignes); ++i) {
    SCOPED_TRACE(Lignes[i]);
    // Checked before each read, with ASSERT, because once a line has been consumed too far or not
    // far enough all later reads would start in the wrong place.
    ASSERT_EQ(Flux.Position(), Debuts[i]);
    Donnees->LireDonnee(Flux);
  }
  EXPECT_TRUE(Flux.Fin());
  // GRS 80, A and G. The second definition of A is refused because the name is taken.
  ASSERT_EQ(Donnees->ListeEllipsoides.size(), 3u);
  EXPECT_EQ(Donnees->ListeEllipsoides[1]->Code, "A");
  EXPECT_EQ(Donnees->ListeEllipsoides[2]->Code, "G");
  // WGS84 and D, which could be read because A was registered earlier in the same stream.
  ASSERT_EQ(Donnees->ListeDatums.size(), 2u);
  EXPECT_EQ(Donnees->ListeDatums[1]->Code, "D");
  EXPECT_TRUE(Donnees->ListeProjections.empty());
  EXPECT_TRUE(Donnees->ListeMultiples.empty());
}

// Each thread has its registry: a projection read on a thread finds its
// datum in that thread's registry only, and the other threads' registries
// are left as they were.
TEST_F(Registry, EachThreadReadsItsProjectionsInItsOwnRegistry) {
  const std::string Ntf = "Datum=\"NTF\" \"NTF\" \"GRS 80\" -168 -60 320";
  const std::string Lambert2 = DefinitionsExport()[4];
  Donnees->AjouterDefinition(Ntf);
  // A value the registry cannot give here, so that finding 0 afterwards proves the thread wrote
  // it.
  size_t ProjectionsAutreFil = 99;
  std::string Refus;
  std::thread Autre([&] {
    // A new thread starts without a registry and has to create its own before adding definitions.
    EXPECT_EQ(Donnees, nullptr);
    Donnees = std::make_unique<TDonnees>();
    Donnees->AjouterDefinition(Lambert2);
    // Copied out while the thread runs, since its registry is not the one the main thread sees
    // under the same name.
    Refus = Donnees->DerniereErreur();
    ProjectionsAutreFil = Donnees->ListeProjections.size();
  });
  // Joining before the checks makes the thread's writes visible here and keeps the captured
  // variables alive long enough.
  Autre.join();
  EXPECT_EQ(ProjectionsAutreFil, 0u);
  EXPECT_EQ(Refus, "Datum NTF inconnu dans la projection LT 2");
  Donnees->AjouterDefinition(Lambert2);
  ASSERT_EQ(Donnees->ListeProjections.size(), 1u);
  // Index 1 is NTF, after the built-in WGS84: the projection is tied to the datum of this thread's
  // registry.
  EXPECT_EQ(Donnees->ListeProjections[0]->Datum, Donnees->ListeDatums[1].get());
}

TEST_F(Registry, ALineWithoutEqualsSignDoesNotEatTheNext) {
  // The first line ends with a bare "\n" and the last with the end of the stream; both must close
  // a definition.
  TFluxMemoire Flux("Ellipsoide \"F\" \"F\" 1 0\nEllipsoide=\"G\" \"G\" 2 0");
  Donnees->LireDonnee(Flux);
  EXPECT_EQ(Donnees->DerniereErreur(),
            EnCp1252("Donnée Ellipsoide \"F\" \"F\" 1 0 de nature inconnue"));
  Donnees->LireDonnee(Flux);
  EXPECT_EQ(Donnees->DerniereErreur(), "");
  EXPECT_EQ(Donnees->ListeEllipsoides.back()->Code, "G");
}

// A program that links the library may set a locale with a decimal comma:
// the built-in lines and every number text stay those of the point.
TEST_F(Registry, ARegistryCreatedUnderADecimalCommaLocaleHoldsItsBuiltIns) {
  if (!LocaleVirgule()) GTEST_SKIP() << "no decimal-comma locale (package locales)";
  const TEnLocale Virgule(LocaleVirgule());
  // Replaces the registry made in SetUp, so that the built-in entries are read while the comma
  // locale is in force.
  Donnees = std::make_unique<TDonnees>();
  ASSERT_EQ(Taille(), 2u);
  // A reader that followed the locale would stop at the point and find 0.
  EXPECT_EQ(Donnees->ListeEllipsoides[0]->Excentricite, E_GRS80);
  Donnees->AjouterDefinition(kLambert93);
  EXPECT_EQ(Donnees->DerniereErreur(), "");
  int32_t Zone = 0;
  std::string Est, Nord;
  // 46.5 degrees north and 3 degrees east is the origin of LT 93, so the result is the pair of
  // offsets in its definition, 700000 and 6600000.
  ASSERT_TRUE(Donnees->Convertir("WGS84", "LT 93", "46.5\xB0", "3\xB0", 0, Zone, Est, Nord,
                                 faDegres));
  EXPECT_EQ(Est + " " + Nord, "700000.000 6600000.000");
  std::string Latitude, Longitude;
  ASSERT_TRUE(Donnees->Convertir("LT 93", "WGS84", "700000.0", "6600000.0", 0, Zone, Latitude,
                                 Longitude, faDMS));
  // Cut after \xB0 because the "3" that follows is a hex digit and would join the escape.
  EXPECT_EQ(Latitude + " " + Longitude, "46\xB0" "30' 3\xB0");
}

// Tens of thousands of names: each kind is found by its own lookup, a
// definition finds what it names, and a name still serves only once over the
// four lists, whether the entry came from a definition or was appended to a
// list directly.
TEST_F(Registry, ManyNamesAreCheckedAndFoundAsAFewAre) {
  constexpr int N = 20000;
  const std::string Projection = EnCp1252(
      "Projection \"Lambert Conique Sécant\"=\"P%d\" \"L\" \"D%d\" 700000 6600000 3° 46°30' 44° 49°");
  const std::string Multiple = EnCp1252(
      "Multiple \"Transverse Mercator Multiple\"=\"M%d\" \"U\" \"D%d\" 0.9996 500000 0 10000000 -177° 6°");
  // Adds N definitions from one model: the first %d takes i, and each function passed in Nombres
  // supplies the next one. Datum 0 with Inverse thus reads D0 on E19999.
  const auto Ajouter = [](const std::string& Modele, auto... Nombres) {
    for (int i = 0; i < N; ++i) {
      Donnees->AjouterDefinition(Formater(Modele.c_str(), i, Nombres(i)...));
      // ASSERT needs a function returning void, which this lambda is; it leaves the lambda at the
      // first refusal instead of reporting thousands.
      ASSERT_EQ(Donnees->DerniereErreur(), "") << Modele << ' ' << i;
    }
  };
  // Pairs each entry with one from the other end of the list, so a link made by position instead
  // of by name would show.
  const auto Inverse = [](int i) { return N - 1 - i; };
  Ajouter("Ellipsoide=\"E%d\" \"E\" 6378137 0.08");
  Ajouter("Datum=\"D%d\" \"D\" \"E%d\" 0 0 0", Inverse);
  Ajouter(Projection, Inverse);
  Ajouter(Multiple, [](int i) { return i; });
  // 2 + 4 * 20000 = 80002 entries.
  ASSERT_EQ(Taille(), 2u + 4 * N);
  for (const int i : {0, 1, N / 2, N - 1}) {
    // WGS84 holds index 0, which moves each datum up by one; projections and multiples start at 0.
    EXPECT_EQ(Donnees->IndiceDatum("D" + std::to_string(i)), 1 + i);
    EXPECT_EQ(Donnees->IndiceProjection("P" + std::to_string(i)), i);
    EXPECT_EQ(Donnees->IndiceMultiple("M" + std::to_string(i)), i);
    // Datum i names ellipsoid N - 1 - i, which sits one place further because of GRS 80, hence
    // index N - i. For i = 0 that is E19999 at index 20000. Projections and their datums follow
    // the same count.
    EXPECT_EQ(Donnees->ListeDatums[1 + i]->Ellipsoide, Donnees->ListeEllipsoides[N - i].get());
    EXPECT_EQ(Donnees->ListeProjections[i]->Datum, Donnees->ListeDatums[N - i].get());
  }
  // The names exist, but in another list: uniqueness spans the four lists while each lookup stays
  // within one.
  EXPECT_EQ(Donnees->IndiceDatum("E7"), -1);
  EXPECT_EQ(Donnees->IndiceProjection("D7"), -1);
  EXPECT_EQ(Donnees->IndiceMultiple("P7"), -1);

  const std::string Nombre = std::to_string(N);
  const TRefus Refus[] = {
      {"Datum=\"E7\" \"D\" \"E1\" 0 0 0", "E7 est déjà utilisé"},
      {"Ellipsoide=\"M19999\" \"E\" 1 0", "M19999 est déjà utilisé"},
      {"Datum=\"X\" \"D\" \"D3\" 0 0 0", "Ellipsoïde D3 inconnu dans le datum X"},
      {"Projection \"Lambert Conique Sécant\"=\"X\" \"L\" \"P3\" 0 0 3° 46°30' 44° 49°",
       "Datum P3 inconnu dans la projection X"},
      {"Multiple \"Transverse Mercator Multiple\"=\"P0\" \"U\" \"D0\" 0.9996 500000 0 10000000 -177° 6°",
       "P0 est déjà utilisé"},
  };
  // Covers a name taken by another kind of entry, and a reference to an existing name of the wrong
  // kind.
  for (const TRefus& r : Refus) {
    Donnees->AjouterDefinition(EnCp1252(r.Definition));
    EXPECT_EQ(Donnees->DerniereErreur(), EnCp1252(r.Message)) << r.Definition;
  }
  EXPECT_EQ(Taille(), 2u + 4 * N);

  // Appended by hand, behind the registry: found, and its name taken.
  auto AFaitMain = std::make_unique<TDatum>();
  AFaitMain->Code = "Z";
  AFaitMain->Ellipsoide = Donnees->ListeEllipsoides[0].get();
  // Goes straight into the list, past the reading and its check of names, so the registry has to
  // notice the entry by itself.
  Donnees->ListeDatums.push_back(std::move(AFaitMain));
  // After WGS84 and the N datums, so index 20001.
  EXPECT_EQ(Donnees->IndiceDatum("Z"), 1 + N);
  // The name must count as taken even though no definition introduced it, and even for another
  // kind of entry.
  Donnees->AjouterDefinition("Ellipsoide=\"Z\" \"E\" 1 0");
  EXPECT_EQ(Donnees->DerniereErreur(), EnCp1252("Z est déjà utilisé"));
}

// ---------------------------------------------------------------------------
// Conversions between named systems.

class Conversion : public RegistreExport {
protected:
  // Converts and returns the two output texts, or "false" when Convertir
  // refused the names.
  static std::vector<std::string> Convertir(const std::string& Source,
                                            const std::string& Destination,
                                            const std::string& Texte1, const std::string& Texte2,
                                            int32_t ZoneSource = 0,
                                            TFormatAngle Format = faDegres) {
    int32_t Zone = 0;
    // The question marks would show up in the result if Convertir accepted the names without
    // writing its outputs. A refusal gives a single element, which cannot equal a pair of texts.
    std::string Sortie1 = "?", Sortie2 = "?";
    if (!Donnees->Convertir(Source, Destination, Texte1, Texte2, ZoneSource, Zone, Sortie1,
                            Sortie2, Format))
      return {"false"};
    return {Sortie1, Sortie2};
  }
};

const std::string kDegre = "\xB0";

TEST_F(Conversion, Wgs84ToWgs84) {
  using V = std::vector<std::string>;
  // Decimal degrees are written with eight decimals.
  EXPECT_EQ(Convertir("WGS84", "WGS84", "45" + kDegre, "2" + kDegre),
            (V{"45.00000000" + kDegre, "2.00000000" + kDegre}));
  // Zone 1: the longitude is counted from the Paris meridian, on the way
  // in and on the way out.
  EXPECT_EQ(Convertir("WGS84", "WGS84", "45" + kDegre, "2" + kDegre, 1),
            (V{"45.00000000" + kDegre, "4.33722917" + kDegre}));
  // In this notation minutes and seconds that are zero are left out.
  EXPECT_EQ(Convertir("WGS84", "WGS84", "45" + kDegre, "0" + kDegre, 0, faDMS),
            (V{"45" + kDegre, "0" + kDegre}));
  // A selector that names no notation gives empty texts.
  EXPECT_EQ(Convertir("WGS84", "WGS84", "45" + kDegre, "2" + kDegre, 0, TFormatAngle(4)),
            (V{"", ""}));
}

TEST_F(Conversion, ParisOnTheDestination) {
  // For a datum the destination zone is read, not chosen: 1 asks for longitudes from Paris and
  // comes back unchanged. 2.33722917 less the meridian's 2.3372291667 is about 3e-9, which rounds
  // to zero at eight decimals.
  int32_t Zone = 1;
  std::string Latitude, Longitude;
  ASSERT_TRUE(Donnees->Convertir("WGS84", "WGS84", "45" + kDegre, "2.33722917" + kDegre, 0, Zone,
                                 Latitude, Longitude, faDegres));
  EXPECT_EQ(Longitude, "0.00000000" + kDegre);
  EXPECT_EQ(Zone, 1);
}

TEST_F(Conversion, PlaneCoordinatesRoundTrip) {
  using V = std::vector<std::string>;
  // Three decimals, a leading minus, no grouping, through the pivot and back.
  EXPECT_EQ(Convertir("LT 93", "LT 93", "-1234.5", "6600000"), (V{"-1234.500", "6600000.000"}));
  // Blanks around a number and an exponent are accepted: 6.6e6 is 6600000.
  EXPECT_EQ(Convertir("LT 93", "LT 93", " 700000 ", "6.6e6"), (V{"700000.000", "6600000.000"}));
  // The zone is no Paris flag for a projection: its longitudes are always
  // counted from Greenwich.
  EXPECT_EQ(Convertir("LT 93", "WGS84", "700000", "6600000", 1),
            (V{"46.50000000" + kDegre, "3.00000000" + kDegre}));
}

TEST_F(Conversion, MalformedTexts) {
  struct TCas {
    const char* Source;
    std::string Texte1, Texte2;
    // Points into the strings declared below, which must stay unchanged while the table is in use.
    const char* Message;
  };
  const std::string kLatitude = "Latitude de départ incorrecte, exemple 2°24'17.036''";
  const std::string kLongitude = "Longitude de départ incorrecte, exemple 2°24'17.036''";
  const std::string kEasting = "Easting de départ incorrecte, exemple 231500";
  const std::string kNorthing = "Northing de départ incorrecte, exemple 231500";
  // The rows with an unknown system and a bad number expect the number's error, so the texts are
  // examined before the name is refused. Angles need their unit: "2.5" and "45" alone are
  // rejected.
  const TCas Cas[] = {
      {"LT 93", "231500,5", "6600000", kEasting.c_str()},
      {"LT 93", "", "6600000", kEasting.c_str()},
      {"LT 93", "231500", "2" + kDegre, kNorthing.c_str()},
      {"UTM", "inf", "0", kEasting.c_str()},
      {"Inconnu", "x", "0", kEasting.c_str()},
      {"Inconnu", "0", "0x10", kNorthing.c_str()},
      {"WGS84", "45" + kDegre, "2.5", kLongitude.c_str()},
      {"WGS84", "", "2" + kDegre, kLatitude.c_str()},
      {"WGS84", "45", "2" + kDegre, kLatitude.c_str()},
      {"NTF", "45" + kDegre, "2" + kDegre + "20.5.5'", kLongitude.c_str()},
      {"WGS84", "45" + kDegre, "2" + kDegre + "20''", kLongitude.c_str()},
  };
  for (const TCas& c : Cas) {
    SCOPED_TRACE(std::string(c.Source) + " " + c.Texte1 + " " + c.Texte2);
    try {
      // The result is ignored, as a malformed text must end in an exception and not in a refusal
      // by return value.
      Convertir(c.Source, "WGS84", c.Texte1, c.Texte2);
      ADD_FAILURE() << "no error";
    } catch (const EConvertError& Erreur) {
      EXPECT_EQ(Erreur.Message(), EnCp1252(c.Message));
    }
  }
}

TEST_F(Conversion, AnUnknownNameGivesFalse) {
  // Values no conversion here would produce, so the checks below show that a refusal leaves the
  // outputs untouched.
  int32_t Zone = 77;
  std::string Sortie1 = "a", Sortie2 = "b";
  EXPECT_FALSE(Donnees->Convertir("Inconnu", "WGS84", "1", "2", 0, Zone, Sortie1, Sortie2,
                                  faDegres));
  EXPECT_FALSE(Donnees->Convertir("WGS84", "Inconnu", "45" + kDegre, "2" + kDegre, 0, Zone,
                                  Sortie1, Sortie2, faDegres));
  // Names are whole and case-sensitive.
  EXPECT_FALSE(Donnees->Convertir("lt 93", "WGS84", "1", "2", 0, Zone, Sortie1, Sortie2,
                                  faDegres));
  EXPECT_EQ(Zone, 77);
  EXPECT_EQ(Sortie1, "a");
  EXPECT_EQ(Sortie2, "b");
  double X = 1, Y = 2, Z = 3, V1 = 4, V2 = 5;
  // "LT" begins several registered names but is none of them.
  EXPECT_FALSE(Donnees->SystemeVersWGS84("LT", 0, 0, 0, X, Y, Z));
  EXPECT_FALSE(Donnees->WGS84VersSysteme("LT", Zone, 6378137, 0, 0, V1, V2));
  // 1 + 2 + 3 + 4 + 5 = 15: one sum checks that the five outputs kept their values.
  EXPECT_EQ(X + Y + Z + V1 + V2, 15.0);
}

TEST_F(Conversion, TheChosenZoneIsReturned) {
  int32_t Zone = 0;
  std::string Easting, Northing;
  ASSERT_TRUE(Donnees->Convertir("WGS84", "UTM", "16" + kDegre, "-61" + kDegre, 0, Zone, Easting,
                                 Northing, faDegres));
  // UTM zone 20 is centred on -177 + 19 * 6 = -63 degrees and runs from -66 to -60, so -61 falls
  // in it.
  EXPECT_EQ(Zone, 20);
  // A single projection leaves the zone alone.
  Zone = 5;
  ASSERT_TRUE(Donnees->Convertir("WGS84", "UTM 22 N", "5" + kDegre, "-61" + kDegre, 0, Zone,
                                 Easting, Northing, faDegres));
  EXPECT_EQ(Zone, 5);
}

// Flags left set by earlier work (or by parsing) do not make the conversion
// fail.
TEST_F(Conversion, EarlierFlagsAreCleared) {
  std::feraiseexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
  EXPECT_EQ(Convertir("WGS84", "LT 93", "46" + kDegre + "30'", "3" + kDegre),
            (std::vector<std::string>{"700000.000", "6600000.000"}));
}

// ---------------------------------------------------------------------------
// The export's Lambert systems.

TEST_F(Conversion, EveryDefinitionOfTheExportIsRegistered) {
  // Asks just for presence, so the order of the datums and projections in the export is free.
  for (const char* Nom : {"WGS84", "NTF", "Ste-Anne"}) EXPECT_GE(Donnees->IndiceDatum(Nom), 0) << Nom;
  for (const char* Nom : {"LT 93", "LT 1", "LT 2", "LT 3", "LT 4", "Guadeloupe SA", "UTM 22 N"})
    EXPECT_GE(Donnees->IndiceProjection(Nom), 0) << Nom;
  EXPECT_EQ(Donnees->IndiceMultiple("UTM"), 0);
  // Together with the names above, these sizes show that the lists hold nothing else.
  EXPECT_EQ(Donnees->ListeEllipsoides.size(), 3u);
  EXPECT_EQ(Donnees->ListeDatums.size(), 3u);
  EXPECT_EQ(Donnees->ListeProjections.size(), 7u);
}

TEST_F(Conversion, Lambert93AtItsOrigin) {
  double X, Y, Z, Easting, Northing;
  int32_t Zone = 0;
  // Takes the two halves of a conversion separately: text to geocentric WGS84 coordinates, then
  // those to the target system.
  ASSERT_TRUE(Donnees->TexteVersWGS84("WGS84", "46" + kDegre + "30'", "3" + kDegre, 0, X, Y, Z));
  ASSERT_TRUE(Donnees->WGS84VersSysteme("LT 93", Zone, X, Y, Z, Easting, Northing));
  EXPECT_NEAR(Easting, 700000, 1e-3);
  EXPECT_NEAR(Northing, 6600000, 1e-3);
}

TEST_F(Conversion, NtfZonesAtTheirOrigins) {
  // A zone's code, its latitude of origin as text, and the plane coordinates expected there.
  struct TCas {
    const char* Code;
    const char* Phi0;
    double X0, Y0;
  };
  // The latitudes are in grades, 400 to the circle: 55g is 49.5 degrees.
  const TCas Cas[] = {{"LT 1", "55g", 600000, 200000},
                      {"LT 2", "52g", 600000, 200000},
                      {"LT 3", "49g", 600000, 200000},
                      {"LT 4", "46.85g", 234.358, 185861.369}};
  for (const TCas& c : Cas) {
    SCOPED_TRACE(c.Code);
    const int32_t i = Donnees->IndiceProjection(c.Code);
    // Stops here when the code is missing, since the -1 returned would otherwise be used as an
    // index.
    ASSERT_GE(i, 0);
    double X, Y;
    // Calls the projection directly, with no change of datum: latitude and longitude are already
    // on NTF, and Paris is given by its longitude from Greenwich.
    Donnees->ListeProjections[i]->Directe(TexteVersAngle(c.Phi0), MeridienParis, X, Y);
    EXPECT_NEAR(X, c.X0, 1e-3);
    EXPECT_NEAR(Y, c.Y0, 1e-3);
  }
}

}  // namespace
