// The driver of the reference tables (see references.h): every case of
// every table, converted by the library's prepared conversion between the
// table's systems and compared with its expected pair within its tolerance.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "geodesie/conversion.h"
#include "geodesie/definitions.h"
#include "geodesie/donnee.h"
#include "runtime/texte.h"
#include "tests/reference/references.h"

namespace {

constexpr double kDegre = std::numbers::pi / 180;

class ReferenceTable : public RegistreVide, public ::testing::WithParamInterface<std::string> {
protected:
  // The export's systems go in before the table's own definitions, which keep their written order.
  // The error is read after each one, so that a failure names the definition that caused it.
  static void Enregistrer(const TTableReference& Table) {
    if (Table.DefinitionsExport) EnregistrerDefinitionsExport(*Donnees);
    for (const std::string& Definition : Table.Definitions) {
      Donnees->AjouterDefinition(EnCp1252(Definition));
      EXPECT_EQ(Donnees->DerniereErreur(), "") << Definition;
    }
  }

  static void Verifier(const TCasReference& Cas) {
    TOptionsConversion Options;
    Options.ZoneSource = Cas.ZoneEntree;
    Options.RaccourciMemeDatum = Cas.Raccourci;
    TConversion Conversion(*Donnees, EnCp1252(Cas.Source), EnCp1252(Cas.Destination), Options);
    // A failed assertion leaves only this function; the test goes on with the table's next case.
    ASSERT_TRUE(Conversion.Connue());
    // A system with a datum is geographic: the tables give degrees and the conversion works in
    // radians, so 45 goes in as 0.785398. Projections stay in metres, with a factor of 1.
    const double Echelle = Conversion.Source().Datum ? kDegre : 1;
    // The result is brought back to the table's unit before the comparison, because the tolerance
    // is in that unit.
    const double Retour = Conversion.Destination().Datum ? 1 / kDegre : 1;
    double Sortie[2];
    int32_t Zone = 0;
    ASSERT_TRUE(Conversion.Convertir(Cas.Entree[0] * Echelle, Cas.Entree[1] * Echelle, Sortie[0],
                                     Sortie[1], Zone));
    for (int i = 0; i < 2; ++i) {
      if (Cas.Attendu[i]) {
        EXPECT_NEAR(Sortie[i] * Retour, *Cas.Attendu[i], Cas.Tolerance) << "value " << i + 1;
      }
    }
    if (Cas.ZoneAttendue) {
      EXPECT_EQ(Zone, *Cas.ZoneAttendue);
    }
  }

};

TEST_P(ReferenceTable, EveryPointAgreesWithinItsTolerance) {
  const TTableReference Table = LireTableReference(GetParam());
  // A table that yields no case would otherwise pass without checking anything.
  ASSERT_FALSE(Table.Cas.empty());
  Enregistrer(Table);
  for (const TCasReference& Cas : Table.Cas) {
    SCOPED_TRACE(Table.Nom + ".ref:" + std::to_string(Cas.Ligne) + ": " + Cas.Source + " > " +
                 Cas.Destination);
    Verifier(Cas);
  }
}

// Each table becomes a test bearing its name, so the name may hold only letters, digits and
// underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Tables, ReferenceTable, ::testing::ValuesIn(NomsTablesReference()),
                         [](const auto& Info) { return Info.param; });

}  // namespace
