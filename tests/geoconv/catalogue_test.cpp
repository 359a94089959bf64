#include "geodesie/catalogue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "geoconv/systemes.h"
#include "geodesie/datum.h"
#include "geodesie/donnee.h"
#include "geodesie/multiple.h"
#include "geodesie/projection.h"
#include "tests/geodesie/systemes.h"

namespace {

// One point of tests/data/catalogue_epsg.txt (see its header).
struct TReference {
  int32_t Code;
  bool Projection;
  int32_t Autre;
  double Phi, Lambda;   // degrees
  double Valeur1, Valeur2;
  double Tolerance;     // metres
  int Ligne;
};

std::vector<TReference> LireReferences() {
  std::ifstream Fichier(DONNEES_TESTS "/catalogue_epsg.txt");
  std::vector<TReference> References;
  std::string Ligne;
  int Numero = 0;
  while (std::getline(Fichier, Ligne)) {
    ++Numero;
    if (Ligne.empty() || Ligne[0] == '#') continue;
    std::istringstream Champs(Ligne);
    std::vector<std::string> c;
    for (std::string Champ; std::getline(Champs, Champ, ';');) c.push_back(Champ);
    if (c.size() != 8) {
      ADD_FAILURE() << "catalogue_epsg.txt:" << Numero << ": " << Ligne;
      continue;
    }
    References.push_back({std::stoi(c[0]), c[1] == "projection", std::stoi(c[2]), std::stod(c[3]),
                          std::stod(c[4]), std::stod(c[5]), std::stod(c[6]), std::stod(c[7]),
                          Numero});
  }
  return References;
}

// Distance on the ground between two nearby points, radians in, metres out.
double Ecart(double Phi1, double Lambda1, double Phi2, double Lambda2) {
  constexpr double R = 6378137.0;
  return std::hypot((Phi1 - Phi2) * R, (Lambda1 - Lambda2) * R * std::cos(Phi1));
}

// The registry as geoconv builds it, from the catalogue of the source tree.
class Catalogue : public ::testing::Test {
protected:
  void SetUp() override {
    Donnees = std::make_unique<TDonnees>();
    EnregistrerSystemesGeoconv(*Donnees, CATALOGUE_GEOCONV, &Codes, Erreurs);
  }
  void TearDown() override { Donnees.reset(); }

  // The registered system a code names, in zone 1 for a system that counts
  // its longitudes from the Paris meridian.
  struct TNomme {
    std::string Nom = "?";
    int32_t Zone = 0;
  };

  TNomme Nom(int32_t Code) const {
    TNomme Nomme;
    if (const std::string* n = Codes.Systeme(Code)) {
      const TSystemeParis* Paris = Codes.Paris(*n);
      Nomme = {Paris ? Paris->Datum : *n, Paris ? 1 : 0};
    }
    return Nomme;
  }

  // Geographic (radians) or plane values of a point, from one system to
  // another through the registry.
  static void Convertir(const TNomme& Source, const TNomme& Destination, double v1, double v2,
                        double& r1, double& r2) {
    double X, Y, Z;
    int32_t Zone = Destination.Zone;
    r1 = r2 = NAN;
    try {
      ASSERT_TRUE(Donnees->SystemeVersWGS84(Source.Nom, Source.Zone, v1, v2, X, Y, Z))
          << Source.Nom;
      ASSERT_TRUE(Donnees->WGS84VersSysteme(Destination.Nom, Zone, X, Y, Z, r1, r2))
          << Destination.Nom;
    } catch (const std::exception& e) {
      ADD_FAILURE() << Source.Nom << " to " << Destination.Nom << ": " << e.what();
    }
  }

  TCodesEpsg Codes;
  std::string Erreurs;
};

TEST_F(Catalogue, EveryLineRegistersAndEverySystemHasItsOwnCode) {
  EXPECT_EQ(Erreurs, "");
  for (const auto& d : Donnees->ListeDatums) EXPECT_NE(Codes.Code(d->Code), 0) << d->Code;
  for (const auto& p : Donnees->ListeProjections) EXPECT_NE(Codes.Code(p->Code), 0) << p->Code;
  ASSERT_EQ(Codes.SystemesParis().size(), 1u);
  EXPECT_EQ(Codes.Code(Codes.SystemesParis()[0].Nom), 4807);
}

// The catalogue and its reference values cannot drift apart: a system added,
// removed or recoded without its values fails here.
TEST_F(Catalogue, EveryCodedSystemHasReferenceValuesAndNoOther) {
  std::set<int32_t> Attendus, Presents;
  for (const TReference& r : LireReferences()) Presents.insert(r.Code);
  const auto Noter = [&](const auto& Liste) {
    for (const auto& Entree : Liste)
      if (const int32_t Code = Codes.Code(Entree->Code)) Attendus.insert(Code);
  };
  Noter(Donnees->ListeDatums);
  Noter(Donnees->ListeProjections);
  Noter(Donnees->ListeMultiples);
  for (const TSystemeParis& s : Codes.SystemesParis()) Attendus.insert(Codes.Code(s.Nom));
  EXPECT_EQ(Presents, Attendus);
}

// Each projection alone, from its own geographic system, within a
// millimetre both ways; each datum change within the accuracy the register
// gives the published transformation, both ways.
TEST_F(Catalogue, EverySystemAgreesWithTheRegister) {
  const std::vector<TReference> References = LireReferences();
  ASSERT_FALSE(References.empty());
  for (const TReference& r : References) {
    SCOPED_TRACE("catalogue_epsg.txt:" + std::to_string(r.Ligne) + ": EPSG:" +
                 std::to_string(r.Code));
    const TNomme Systeme = Nom(r.Code);
    const TNomme Autre = Nom(r.Autre);
    const double Phi = Radians(r.Phi), Lambda = Radians(r.Lambda);
    double a, b, Phi2, Lambda2;
    if (r.Projection) {
      Convertir(Autre, Systeme, Phi, Lambda, a, b);
      EXPECT_LE(std::hypot(a - r.Valeur1, b - r.Valeur2), r.Tolerance) << a << ' ' << b;
      Convertir(Systeme, Autre, r.Valeur1, r.Valeur2, Phi2, Lambda2);
      EXPECT_LE(Ecart(Phi, Lambda, Phi2, Lambda2), r.Tolerance);
    } else {
      Convertir(Systeme, Autre, Phi, Lambda, a, b);
      EXPECT_LE(Ecart(Radians(r.Valeur1), Radians(r.Valeur2), a, b), r.Tolerance);
      Convertir(Autre, Systeme, Radians(r.Valeur1), Radians(r.Valeur2), Phi2, Lambda2);
      EXPECT_LE(Ecart(Phi, Lambda, Phi2, Lambda2), r.Tolerance);
    }
  }
}

TEST(CodesEpsg, EpsgInAnyCaseThenDigitsNamesACode) {
  const struct {
    const char* Texte;
    int32_t Code;   // 0: not a code
  } Cas[] = {{"EPSG:2154", 2154}, {"EPSG:02154", 2154}, {"EPSG:", 0},     {"EPSG:2154 ", 0},
             {"EPSG:-1", 0},      {"EPSG:+1", 0},       {"epsg:2154", 2154}, {"Epsg:2154", 2154},
             {"EPSG:99999999999", 0}, {"EPSG2154", 0},  {"EPSG 2154", 0},    {"2154", 0}};
  for (const auto& c : Cas) {
    int32_t Code = 0;
    EXPECT_EQ(LireNomEpsg(c.Texte, Code), c.Code != 0) << c.Texte;
    if (c.Code != 0) {
      EXPECT_EQ(Code, c.Code);
    }
  }
}

TEST(CodesEpsg, ACommentAnnouncesTheCodeItStartsWith) {
  const struct {
    const char* Ligne;
    int32_t Code;
  } Cas[] = {{"# EPSG:3949, RGF93 v1 / CC49", 3949},
             {"#EPSG:3949", 3949},
             {"  #\tEPSG:4171; null", 4171},
             {"# see EPSG:3949", 0},
             {"# EPSG:3949a", 0},
             {"EPSG:3949", 0},
             {"", 0}};
  for (const auto& c : Cas) EXPECT_EQ(CodeAnnonce(c.Ligne), c.Code) << c.Ligne;
}

}  // namespace
