// The registry's store: its four owning lists, their lookups by short name
// and the order in which they are destroyed. The lists are filled here
// directly with the smallest stand-ins; the built-in entries the registry
// creates for itself are left alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "geodesie/datum.h"
#include "geodesie/donnee.h"
#include "geodesie/ellipsoide.h"
#include "geodesie/multiple.h"
#include "geodesie/projection.h"

namespace {

std::vector<std::string> Journal;

// Every destructor reads what its object refers to: destroying a list before
// the objects that point into it is then a use after free, which the
// sanitizer build reports.
class TDatumTemoin : public TDatum {
public:
  ~TDatumTemoin() override { Journal.push_back("datum " + Code + " sur " + Ellipsoide->Code); }
};

template <typename TBase>
class TSansParametres : public TBase {
public:
  int32_t NbReel() const override { return 0; }
  double GetReel(int32_t) const override { return 0; }
  void SetReel(int32_t, double) override {}
  std::string NomReel(int32_t) const override { return ""; }
  int32_t NbEntier() const override { return 0; }
  int32_t GetEntier(int32_t) const override { return 0; }
  void SetEntier(int32_t, int32_t) override {}
  std::string NomEntier(int32_t) const override { return ""; }
  int32_t NbAngle() const override { return 0; }
  std::string GetAngle(int32_t) const override { return ""; }
  void SetAngle(int32_t, const std::string&) override {}
  std::string NomAngle(int32_t) const override { return ""; }
  int32_t NbBooleen() const override { return 0; }
  bool GetBooleen(int32_t) const override { return false; }
  void SetBooleen(int32_t, bool) override {}
  std::string NomBooleen(int32_t) const override { return ""; }
  std::string Nature() const override { return "Temoin"; }

protected:
  void Noter(const char* Genre) const {
    Journal.push_back(std::string(Genre) + " " + this->Code + " sur " + this->Datum->Code);
  }
};

class TProjectionTemoin : public TSansParametres<TProjection> {
public:
  ~TProjectionTemoin() override { Noter("projection"); }
  void Directe(double, double, double&, double&) override {}
  void Inverse(double, double, double&, double&) override {}
};

class TMultipleTemoin : public TSansParametres<TMultiple> {
public:
  ~TMultipleTemoin() override { Noter("multiple"); }
  void Directe(double, double, double&, double&, int32_t&) override {}
  void Inverse(int32_t, double, double, double&, double&) override {}
  TProjection& ProjectionFuseau(int32_t) override { throw std::logic_error("sans fuseaux"); }
};

TEllipsoide* AjouterEllipsoide(TDonnees& Registre, const std::string& Code) {
  auto Ellipsoide = std::make_unique<TEllipsoide>();
  Ellipsoide->Code = Code;
  return Registre.ListeEllipsoides.emplace_back(std::move(Ellipsoide)).get();
}

TDatum* AjouterDatum(TDonnees& Registre, const std::string& Code, TEllipsoide* Ellipsoide) {
  auto Datum = std::make_unique<TDatumTemoin>();
  Datum->Code = Code;
  Datum->Ellipsoide = Ellipsoide;
  return Registre.ListeDatums.emplace_back(std::move(Datum)).get();
}

template <typename TTemoin, typename TListe>
void AjouterProjection(TListe& Liste, const std::string& Code, TDatum* Datum) {
  auto Projection = std::make_unique<TTemoin>();
  Projection->Code = Code;
  Projection->Datum = Datum;
  Liste.push_back(std::move(Projection));
}

class RegistryLists : public ::testing::Test {
protected:
  void SetUp() override {
    Journal.clear();
    Registre = std::make_unique<TDonnees>();
    // Indices count from whatever the registry held when it was created.
    BaseDatums = static_cast<int32_t>(Registre->ListeDatums.size());
    BaseProjections = static_cast<int32_t>(Registre->ListeProjections.size());
    BaseMultiples = static_cast<int32_t>(Registre->ListeMultiples.size());
    TEllipsoide* Clarke = AjouterEllipsoide(*Registre, "Clarke80");
    TDatum* Ntf = AjouterDatum(*Registre, "NTF", Clarke);
    AjouterDatum(*Registre, "ED50", AjouterEllipsoide(*Registre, "Hayford 24"));
    AjouterProjection<TProjectionTemoin>(Registre->ListeProjections, "LT 1", Ntf);
    AjouterProjection<TProjectionTemoin>(Registre->ListeProjections, "LT 2", Ntf);
    AjouterProjection<TMultipleTemoin>(Registre->ListeMultiples, "UTM ED50",
                                       Registre->ListeDatums.back().get());
  }

  std::unique_ptr<TDonnees> Registre;
  int32_t BaseDatums = 0;
  int32_t BaseProjections = 0;
  int32_t BaseMultiples = 0;
};

TEST_F(RegistryLists, EachSearchLooksInItsOwnList) {
  EXPECT_EQ(Registre->IndiceDatum("NTF"), BaseDatums);
  EXPECT_EQ(Registre->IndiceDatum("ED50"), BaseDatums + 1);
  EXPECT_EQ(Registre->IndiceProjection("LT 1"), BaseProjections);
  EXPECT_EQ(Registre->IndiceProjection("LT 2"), BaseProjections + 1);
  EXPECT_EQ(Registre->IndiceMultiple("UTM ED50"), BaseMultiples);
  // Another kind's name, or an ellipsoid's, is not found.
  EXPECT_EQ(Registre->IndiceProjection("NTF"), -1);
  EXPECT_EQ(Registre->IndiceMultiple("LT 1"), -1);
  EXPECT_EQ(Registre->IndiceDatum("UTM ED50"), -1);
  EXPECT_EQ(Registre->IndiceDatum("Clarke80"), -1);
}

TEST_F(RegistryLists, TheWholeNameIsComparedByteForByte) {
  for (const char* Nom : {"ntf", "Ntf", "NTF ", " NTF", "NT", "NTFX", ""})
    EXPECT_EQ(Registre->IndiceDatum(Nom), -1) << '"' << Nom << '"';
  EXPECT_EQ(Registre->IndiceProjection("lt 1"), -1);
  EXPECT_EQ(Registre->IndiceMultiple("UTM"), -1);
}

TEST_F(RegistryLists, SearchStartsFromTheLastEntry) {
  // Names are unique in a registry filled from definitions; filled by hand,
  // a repeated name shows which end the search starts from.
  AjouterDatum(*Registre, "NTF", Registre->ListeEllipsoides.back().get());
  EXPECT_EQ(Registre->IndiceDatum("NTF"), BaseDatums + 2);
  AjouterProjection<TProjectionTemoin>(Registre->ListeProjections, "LT 1",
                                       Registre->ListeDatums.back().get());
  EXPECT_EQ(Registre->IndiceProjection("LT 1"), BaseProjections + 2);
  AjouterProjection<TMultipleTemoin>(Registre->ListeMultiples, "UTM ED50",
                                     Registre->ListeDatums.back().get());
  EXPECT_EQ(Registre->IndiceMultiple("UTM ED50"), BaseMultiples + 1);
}

TEST_F(RegistryLists, DestroysWhatRefersBeforeWhatIsReferred) {
  Registre.reset();
  // Ellipsoids go last: the datums' destructors still read theirs. The order
  // inside one list is not part of the rule.
  std::vector<std::string> Genres;
  for (const auto& Ligne : Journal) Genres.push_back(Ligne.substr(0, Ligne.find(' ')));
  EXPECT_EQ(Genres, (std::vector<std::string>{"multiple", "projection", "projection", "datum",
                                              "datum"}));
  std::vector<std::string> Detruits = Journal;
  std::sort(Detruits.begin(), Detruits.end());
  EXPECT_EQ(Detruits, (std::vector<std::string>{
                          "datum ED50 sur Hayford 24", "datum NTF sur Clarke80",
                          "multiple UTM ED50 sur ED50", "projection LT 1 sur NTF",
                          "projection LT 2 sur NTF"}));
}

}  // namespace
