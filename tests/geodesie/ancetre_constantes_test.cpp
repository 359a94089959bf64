// Constants that cannot be computed: the error is discarded, as the
// definitions read by the export need, but kept with the parameters at
// fault, and a registry that is asked to refuses the definition with it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "geodesie/ancetre.h"
#include "geodesie/donnee.h"
#include "geodesie/projection.h"
#include "runtime/texte.h"

namespace {

class IncalculableConstants : public ::testing::Test {
protected:
  void SetUp() override { Donnees = std::make_unique<TDonnees>(); }
  void TearDown() override { Donnees.reset(); }

  static const TProjection* Projection(const std::string& Code) {
    const int32_t i = Donnees->IndiceProjection(Code);
    return i < 0 ? nullptr : Donnees->ListeProjections[static_cast<std::size_t>(i)].get();
  }
};

const struct {
  const char* Definition;   // UTF-8
  const char* Erreur;       // UTF-8; empty for constants that can be computed
} kCas[] = {
    {"Projection \"Lambert Conique Tangent\"=\"P\" \"p\" \"WGS84\" 0.99 600000 200000 2° 0°",
     "constantes incalculables avec Phi0 = 0° (Division par zéro en virgule flottante)"},
    {"Projection \"Lambert Conique Sécant\"=\"P\" \"p\" \"WGS84\" 700000 6600000 3° 46°30' 44° 44°",
     "constantes incalculables avec Phi1 = 44°, Phi2 = 44° (Opération en virgule flottante "
     "incorrecte)"},
    {"Projection \"Lambert Conique Sécant\"=\"P\" \"p\" \"WGS84\" 700000 6600000 3° 0° 44° -44°",
     "constantes incalculables avec Phi1 = 44°, Phi2 = -44° (Division par zéro en virgule "
     "flottante)"},
    {"Projection \"UTM Fuseau\"=\"P\" \"p\" \"WGS84\" 2147483647 0",
     "constantes incalculables avec Fuseau = 2147483647 (Débordement d'entier)"},
    {"Projection \"Gauss Laborde Equatoriale\"=\"P\" \"p\" \"WGS84\" 1 0 0 3° 90°",
     "constantes incalculables avec Phi0 = 90° (Division par zéro en virgule flottante)"},
    {"Projection \"Lambert Conique Sécant\"=\"P\" \"p\" \"WGS84\" 700000 6600000 3° 46°30' 44° 49°",
     ""},
    {"Projection \"Gauss Laborde Equatoriale\"=\"P\" \"p\" \"WGS84\" 1 0 0 3° 45°", ""},
};

TEST_F(IncalculableConstants, AreRegisteredWithTheirReasonKept) {
  for (const auto& c : kCas) {
    Donnees = std::make_unique<TDonnees>();
    Donnees->AjouterDefinition(EnCp1252(c.Definition));
    const TProjection* P = Projection("P");
    ASSERT_NE(P, nullptr) << c.Definition;
    EXPECT_TRUE(P->Valide);
    EXPECT_EQ(P->ErreurConstantes(), EnCp1252(c.Erreur)) << c.Definition;
  }
}

TEST_F(IncalculableConstants, AreRefusedWithTheirReasonWhenTheRegistryIsAsked) {
  for (const auto& c : kCas) {
    Donnees = std::make_unique<TDonnees>();
    Donnees->RefuserConstantesIncalculables = true;
    Donnees->AjouterDefinition(EnCp1252(c.Definition));
    const bool Refusee = *c.Erreur != '\0';
    EXPECT_EQ(Projection("P") == nullptr, Refusee) << c.Definition;
    EXPECT_EQ(Donnees->DerniereErreur(), Refusee ? EnCp1252(std::string("P : ") + c.Erreur) : "");
  }
}

// Only the last computation's error is kept: a later write that makes the
// constants computable again clears it.
TEST_F(IncalculableConstants, AWriteThatMendsTheParameterClearsTheReason) {
  Donnees->AjouterDefinition(EnCp1252(kCas[0].Definition));
  TProjection& P = *Donnees->ListeProjections.back();
  ASSERT_FALSE(P.ErreurConstantes().empty());
  P.SetAngle(1, EnCp1252("46°"));
  EXPECT_EQ(P.ErreurConstantes(), "");
  EXPECT_EQ(P.TexteParametre("Phi0"), EnCp1252("46°"));
  EXPECT_EQ(P.TexteParametre("k0"), "0.99");
  EXPECT_EQ(P.TexteParametre("Inconnu"), "");
}

}  // namespace
