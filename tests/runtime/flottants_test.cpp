#include "runtime/flottants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "runtime/erreurs.h"

namespace {

// volatile keeps the compiler from folding the operations at build time.
volatile double Zero = 0.0;
volatile double Un = 1.0;
volatile double MoinsUn = -1.0;
volatile double Mille = 1000.0;

template <typename TErreur, typename TCalcul>
std::string MessageDe(TCalcul Calcul) {
  EffacerFlottants();
  try {
    volatile double r = Calcul();
    (void)r;
    VerifierFlottants();
  } catch (const TErreur& e) {
    return e.what();
  }
  return "(aucune erreur)";
}

TEST(Flottants, EachFailureGivesItsError) {
  EXPECT_EQ(MessageDe<EZeroDivide>([] { return Un / Zero; }),
            "Division par z\xE9ro en virgule flottante");
  EXPECT_EQ(MessageDe<EInvalidOp>([] { return Zero / Zero; }),
            "Op\xE9ration en virgule flottante incorrecte");
  EXPECT_EQ(MessageDe<EInvalidOp>([] { return std::sqrt(MoinsUn); }),
            "Op\xE9ration en virgule flottante incorrecte");
  EXPECT_EQ(MessageDe<EOverflow>([] { return std::exp(Mille); }),
            "D\xE9" "bordement en virgule flottante");
}

// Extended-precision arithmetic keeps its flags apart from that of doubles
// on some processors: a long double rounded to double hands them over to the
// checks when it fails, and clearing all flags clears them on both units.
TEST(Flottants, ExtendedPrecisionComputationsAreChecked) {
  volatile long double ZeroEtendu = 0.0L, Grand = 1e300L;
  EXPECT_EQ(MessageDe<EZeroDivide>([&] { return ArrondiEtendu(1.0L / ZeroEtendu); }),
            "Division par z\xE9ro en virgule flottante");
  EXPECT_EQ(MessageDe<EInvalidOp>([&] { return ArrondiEtendu(ZeroEtendu / ZeroEtendu); }),
            "Op\xE9ration en virgule flottante incorrecte");
  // Finite in extended precision, too large for a double.
  EXPECT_EQ(MessageDe<EOverflow>([&] { return ArrondiEtendu(Grand * Grand); }),
            "D\xE9" "bordement en virgule flottante");
  EXPECT_EQ(MessageDe<EOverflow>([&] { return ArrondiEtendu(Grand / 3); }), "(aucune erreur)");
  // A division by zero the caller's code left on the x87 unit: once every
  // flag is cleared, a later failure is reported as itself.
  volatile long double r = 1.0L / ZeroEtendu;
  (void)r;
  EffacerTousFlottants();
  EXPECT_EQ(MessageDe<EOverflow>([&] { return ArrondiEtendu(Grand * Grand); }),
            "D\xE9" "bordement en virgule flottante");
  ReporterFlottantsEtendus();
  EXPECT_NO_THROW(VerifierFlottants());
}

TEST(Flottants, UnderflowAndInexactAreIgnored) {
  EffacerFlottants();
  volatile double Petit = 1e-300;
  volatile double r = Petit * Petit / 3.0;
  (void)r;
  EXPECT_NO_THROW(VerifierFlottants());
}

TEST(Flottants, CheckingClearsTheFlags) {
  EffacerFlottants();
  volatile double r = Un / Zero;
  (void)r;
  EXPECT_THROW(VerifierFlottants(), EZeroDivide);
  EXPECT_NO_THROW(VerifierFlottants());
}

// The value handed to Verifie is computed before its check, even where the
// compiler could have deferred it to its first use: each failure is its
// own check's, and leaves nothing for the next.
TEST(Flottants, AValueIsComputedBeforeItsCheck) {
  EffacerFlottants();
  const double Un2 = Un, Zero2 = Zero;
  EXPECT_THROW(Verifie(Un2 / Zero2), EZeroDivide);
  EXPECT_THROW(Verifie(Zero2 / Zero2), EInvalidOp);
  EXPECT_THROW(Verifie(std::ldexp(Un2, 1000) * std::ldexp(Un2, 1000)), EOverflow);
  EXPECT_EQ(Verifie(Un2 / 4), 0.25);
  EXPECT_NO_THROW(VerifierFlottants());
}

TEST(Flottants, ANaNCannotKeepALoopRunning) {
  // A fixed-point loop whose stopping test a NaN would never satisfy: the
  // check inside the loop ends it at the first pass.
  EffacerFlottants();
  double x = Zero / Zero;
  int Passes = 0;
  EXPECT_THROW(
      {
        for (;;) {
          ++Passes;
          const double Suivant = std::cos(x) * Un;
          VerifierFlottants();
          if (std::fabs(Suivant - x) < 1e-11) break;
          x = Suivant;
        }
      },
      EInvalidOp);
  EXPECT_EQ(Passes, 1);
}

}  // namespace
