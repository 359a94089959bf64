// The drawing operations of the multiple-zone Mercator: how many zone parts
// and limits an area gives and in which records, the grid's spacing, labels
// and clipping at the zone edges, the limits' sampling, and the caller's
// arrays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "geodesie/datum.h"
#include "geodesie/projections/mercator_multi.h"
#include "geodesie/relevement.h"
#include "tests/geodesie/systemes.h"

namespace {

// A map area by its four corners, in degrees: a rectangle from South to
// North and from West to East.
struct TZoneCarte {
  double Sud, Nord, Ouest, Est;
};

class Dessin : public ::testing::Test {
protected:
  Dessin() : Utm(UtmWgs84()) {}

  int32_t NbQuadrillage(const TZoneCarte& z) {
    return Utm->NbQuadrillage(Radians(z.Nord), Radians(z.Ouest), Radians(z.Nord), Radians(z.Est),
                              Radians(z.Sud), Radians(z.Est), Radians(z.Sud), Radians(z.Ouest));
  }
  int32_t NbLimite(const TZoneCarte& z) {
    return Utm->NbLimite(Radians(z.Nord), Radians(z.Ouest), Radians(z.Nord), Radians(z.Est),
                         Radians(z.Sud), Radians(z.Est), Radians(z.Sud), Radians(z.Ouest));
  }
  std::vector<TGrilleFuseau> Quadrillage(const TZoneCarte& z, double Pas, int32_t Taille = -1) {
    std::vector<TGrilleFuseau> Grilles(static_cast<size_t>(Taille < 0 ? NbQuadrillage(z) : Taille));
    Utm->Quadrillage(Radians(z.Nord), Radians(z.Ouest), Radians(z.Nord), Radians(z.Est),
                     Radians(z.Sud), Radians(z.Est), Radians(z.Sud), Radians(z.Ouest), Grilles, Pas);
    return Grilles;
  }
  std::vector<TPolySegment> Limite(const TZoneCarte& z, double Distance, int32_t Taille = -1) {
    std::vector<TPolySegment> Lignes(static_cast<size_t>(Taille < 0 ? NbLimite(z) : Taille));
    Utm->Limite(Radians(z.Nord), Radians(z.Ouest), Radians(z.Nord), Radians(z.Est),
                Radians(z.Sud), Radians(z.Est), Radians(z.Sud), Radians(z.Ouest), Lignes, Distance);
    return Lignes;
  }
  std::vector<int32_t> Fuseaux(const TZoneCarte& z) {
    return Utm->FuseauxQuadrillage(Radians(z.Nord), Radians(z.Ouest), Radians(z.Nord),
                                   Radians(z.Est), Radians(z.Sud), Radians(z.Est),
                                   Radians(z.Sud), Radians(z.Ouest));
  }
  std::vector<bool> Equateurs(const TZoneCarte& z) {
    return Utm->EquateursLimite(Radians(z.Nord), Radians(z.Ouest), Radians(z.Nord),
                                Radians(z.Est), Radians(z.Sud), Radians(z.Est), Radians(z.Sud),
                                Radians(z.Ouest));
  }
  // The area's longitude limits on the datum.
  void Longitudes(const TZoneCarte& z, double& LambdaMin, double& LambdaMax) {
    double PhiMin, PhiMax;
    EmpriseQuadrilatere(*Utm->Datum, Radians(z.Nord), Radians(z.Ouest), Radians(z.Nord),
                        Radians(z.Est), Radians(z.Sud), Radians(z.Est), Radians(z.Sud),
                        Radians(z.Ouest), PhiMin, PhiMax, LambdaMin, LambdaMax);
  }

  std::unique_ptr<TMultipleMercator> Utm;
};

// Zone 31 spans 0° to 6° east, zone 32 6° to 12°.
const TZoneCarte kDansUneZone{45, 46, 2.5, 3.5};
const TZoneCarte kDansUneZoneEquateur{-0.5, 0.5, 2.5, 3.5};   // centred on the equator
const TZoneCarte kDansUneZoneEquateurDecale{-0.3, 0.7, 2.5, 3.5};
const TZoneCarte kDeuxZones{45, 46, 5.5, 6.5};
const TZoneCarte kDeuxZonesEquateur{-0.5, 0.6, 5.5, 6.5};
const TZoneCarte kDeuxZonesSud{-46, -45, 5.5, 6.5};
// Tall enough for lines of constant X to leave their zone toward the pole.
const TZoneCarte kDeuxZonesHautes{43.5, 47.5, 5.5, 6.5};
const TZoneCarte kDeuxZonesHautesSud{-47.5, -43.5, 5.5, 6.5};

}  // namespace

TEST_F(Dessin, PartsAndLimitsOfAnArea) {
  const struct {
    const char* Nom;
    TZoneCarte Zone;
    std::vector<int32_t> Fuseaux;
    std::vector<bool> Equateurs;
  } Cas[] = {
      {"one zone", kDansUneZone, {31}, {}},
      {"one zone on the equator", kDansUneZoneEquateur, {31, -31}, {true}},
      {"one zone across the equator", kDansUneZoneEquateurDecale, {31, -31}, {true}},
      {"two zones", kDeuxZones, {31, 32}, {false}},
      {"two zones in the south", kDeuxZonesSud, {-31, -32}, {false}},
      // The southern half of the meridian between the zones, its northern
      // half, then the equator zone by zone.
      {"two zones across the equator", kDeuxZonesEquateur, {31, 32, -31, -32},
       {false, false, true, true}},
  };
  for (const auto& c : Cas) {
    SCOPED_TRACE(c.Nom);
    EXPECT_EQ(NbQuadrillage(c.Zone), static_cast<int32_t>(c.Fuseaux.size()));
    EXPECT_EQ(Fuseaux(c.Zone), c.Fuseaux);
    EXPECT_EQ(NbLimite(c.Zone), static_cast<int32_t>(c.Equateurs.size()));
    EXPECT_EQ(Equateurs(c.Zone), c.Equateurs);
    for (const TGrilleFuseau& g : Quadrillage(c.Zone, 10000)) {
      EXPECT_FALSE(g.Verticales.empty());
      EXPECT_FALSE(g.Horizontales.empty());
    }
  }
}

TEST_F(Dessin, TheLimitsAcrossTheEquatorInTheirRecords) {
  const auto Lignes = Limite(kDeuxZonesEquateur, 5000);
  ASSERT_EQ(Lignes.size(), 4u);
  // Records 0 and 1: the meridian at 6°E, from the south to the equator,
  // then from the equator to the north.
  for (size_t r : {0u, 1u})
    for (double Lambda : Lignes[r].Longitudes) EXPECT_NEAR(Lambda, Radians(6), 1e-15) << r;
  EXPECT_LT(Lignes[0].Latitudes.front(), 0);
  EXPECT_NEAR(Lignes[0].Latitudes.back(), 0, 1e-15);
  EXPECT_NEAR(Lignes[1].Latitudes.front(), 0, 1e-15);
  EXPECT_GT(Lignes[1].Latitudes.back(), 0);
  // Records 2 and 3: the equator across the whole of zones 31 and 32.
  EXPECT_NEAR(Lignes[2].Longitudes.front(), 0, 1e-15);
  EXPECT_NEAR(Lignes[2].Longitudes.back(), Radians(6), 1e-15);
  EXPECT_NEAR(Lignes[3].Longitudes.front(), Radians(6), 1e-15);
  EXPECT_NEAR(Lignes[3].Longitudes.back(), Radians(12), 1e-15);
  // 6 degrees of the equator every 5 km, as the semi-major axis measures
  // them: 134 intervals, evenly spaced.
  ASSERT_EQ(Lignes[2].NbPoints(), 135u);
  for (size_t i = 0; i < Lignes[2].NbPoints(); ++i) {
    EXPECT_NEAR(Lignes[2].Latitudes[i], 0, 1e-15);
    EXPECT_NEAR(Lignes[2].Longitudes[i], Radians(6) * static_cast<double>(i) / 134, 1e-15);
  }
  for (const TPolySegment& l : Lignes) EXPECT_EQ(l.Libelle, "");
}

TEST_F(Dessin, AStretchShorterThanHalfTheSamplingGetsItsTwoEnds) {
  // A hundred kilometres between samples: the northern halves of the
  // meridian, barely 20 km long, have no whole interval.
  const TZoneCarte Zone{-0.9, 0.1, 5.5, 6.5};
  const auto Lignes = Limite(Zone, 100000);
  ASSERT_EQ(Lignes.size(), 4u);
  ASSERT_EQ(Lignes[1].NbPoints(), 2u);
  EXPECT_NEAR(Lignes[1].Latitudes[0], 0, 1e-15);
  EXPECT_GT(Lignes[1].Latitudes[1], 0);
  // The records after it are filled.
  EXPECT_EQ(Lignes[2].NbPoints(), 8u);
  EXPECT_EQ(Lignes[3].NbPoints(), 8u);
}

TEST_F(Dessin, AWishOf1400MetresGivesAKilometreGrid) {
  const auto Grilles = Quadrillage(kDansUneZone, 1400);
  ASSERT_EQ(Grilles.size(), 1u);
  const auto& V = Grilles[0].Verticales;
  ASSERT_GT(V.size(), 100u);
  for (size_t i = 1; i < V.size(); ++i)
    EXPECT_EQ(std::stod(V[i].Libelle) - std::stod(V[i - 1].Libelle), 1) << V[i].Libelle;
  // The central meridian's line, and whole kilometres written as such.
  EXPECT_TRUE(std::any_of(V.begin(), V.end(), [](const TPolySegment& l) { return l.Libelle == "500"; }));
  for (const auto& l : Grilles[0].Horizontales) EXPECT_EQ(l.Libelle.find('.'), std::string::npos);
  // Points along a line are a kilometre apart too.
  const TPolySegment& Centrale = V[V.size() / 2];
  const double Pas = DistanceOrthodromique(Centrale.Latitudes[10], Centrale.Longitudes[10],
                                           Centrale.Latitudes[11], Centrale.Longitudes[11], 6367000);
  EXPECT_NEAR(Pas, 1000, 5);
}

TEST_F(Dessin, EveryGridLineEndsOnTheZoneEdgeItCrosses) {
  // The band of each part: the area's own limits at its outer ends, the
  // zone edges between its zones.
  for (const TZoneCarte& Zone :
       {kDeuxZones, kDeuxZonesSud, kDeuxZonesEquateur, kDeuxZonesHautes, kDeuxZonesHautesSud}) {
    double LambdaMin, LambdaMax;
    Longitudes(Zone, LambdaMin, LambdaMax);
    const auto Grilles = Quadrillage(Zone, 10000);
    const auto Numeros = Fuseaux(Zone);
    ASSERT_EQ(Grilles.size(), Numeros.size());
    int SurLeBord = 0;
    for (size_t r = 0; r < Grilles.size(); ++r) {
      SCOPED_TRACE(Numeros[r]);
      const bool Ouest31 = std::abs(Numeros[r]) == 31;
      const double Ouest = Ouest31 ? LambdaMin : Radians(6);
      const double Est = Ouest31 ? Radians(6) : LambdaMax;
      TTransverseMercator& Projection = Utm->ProjectionFuseau(Numeros[r]);
      // The first and last lines of each kind give the sampled rectangle:
      // an end that is not on an edge is one of its sides, where the line
      // was never cut.
      const auto Valeur = [](const std::vector<TPolySegment>& Lignes, bool Derniere) {
        return std::stod((Derniere ? Lignes.back() : Lignes.front()).Libelle) * 1000;
      };
      const auto Verifier = [&](const TPolySegment& l, bool Derniere, bool Verticale) {
        const double Phi = Derniere ? l.Latitudes.back() : l.Latitudes.front();
        const double Lambda = Derniere ? l.Longitudes.back() : l.Longitudes.front();
        // Back on the datum's longitude (WGS84 itself here, to rounding).
        EXPECT_GE(Lambda, Ouest - 1e-14) << l.Libelle;
        EXPECT_LE(Lambda, Est + 1e-14) << l.Libelle;
        if (std::fabs(Lambda - Ouest) < 1e-14 || std::fabs(Lambda - Est) < 1e-14) {
          ++SurLeBord;
          return;
        }
        double X, Y;
        Projection.Directe(Phi, Lambda, X, Y);
        const auto& Autres = Verticale ? Grilles[r].Horizontales : Grilles[r].Verticales;
        EXPECT_NEAR(Verticale ? Y : X, Valeur(Autres, Derniere), 1e-3)
            << (Verticale ? "X " : "Y ") << l.Libelle << (Derniere ? " last" : " first");
      };
      for (const TPolySegment& l : Grilles[r].Verticales) {
        if (l.NbPoints() == 0) continue;
        Verifier(l, false, true);
        Verifier(l, true, true);
      }
      for (const TPolySegment& l : Grilles[r].Horizontales) {
        if (l.NbPoints() == 0) continue;
        Verifier(l, false, false);
        Verifier(l, true, false);
      }
    }
    EXPECT_GT(SurLeBord, 20);
  }
}

TEST_F(Dessin, AShortArrayStopsTheFillAtItsEnd) {
  const auto Entieres = Quadrillage(kDeuxZones, 10000);
  const auto Courtes = Quadrillage(kDeuxZones, 10000, 1);
  ASSERT_EQ(Courtes.size(), 1u);
  ASSERT_EQ(Courtes[0].Verticales.size(), Entieres[0].Verticales.size());
  for (size_t i = 0; i < Courtes[0].Verticales.size(); ++i)
    EXPECT_EQ(Courtes[0].Verticales[i].Latitudes, Entieres[0].Verticales[i].Latitudes);

  const auto Limites = Limite(kDeuxZonesEquateur, 5000);
  const auto LimitesCourtes = Limite(kDeuxZonesEquateur, 5000, 3);
  ASSERT_EQ(LimitesCourtes.size(), 3u);
  for (size_t r = 0; r < 3; ++r) EXPECT_EQ(LimitesCourtes[r].Longitudes, Limites[r].Longitudes);
}

TEST_F(Dessin, WhatCannotBeDrawnIsLeftEmpty) {
  // A spacing that does not round, and a sampling distance of nothing.
  for (double Pas : {0.0, -1000.0})
    for (const TGrilleFuseau& g : Quadrillage(kDansUneZone, Pas)) EXPECT_TRUE(g.Verticales.empty());
  for (const TPolySegment& l : Limite(kDeuxZones, 0)) EXPECT_EQ(l.NbPoints(), 0u);
  // Zones of no width.
  Utm->SetAngle(1, "0\xB0");
  EXPECT_EQ(NbQuadrillage(kDansUneZone), 0);
  EXPECT_EQ(NbLimite(kDeuxZones), 0);
  EXPECT_TRUE(Fuseaux(kDansUneZone).empty());
}

TEST_F(Dessin, AnAreaRoundTheGlobeDrawsEveryZoneLimit) {
  // A cap past the pole spans every longitude.
  const TZoneCarte Polaire{80, 89, -90, 90};
  EXPECT_EQ(NbLimite(Polaire), 60);
  const auto Lignes = Limite(Polaire, 100000);
  ASSERT_EQ(Lignes.size(), 60u);
  EXPECT_NEAR(Lignes[0].Longitudes[0], Radians(-180), 1e-15);
  EXPECT_NEAR(Lignes[59].Longitudes[0], Radians(174), 1e-15);
  EXPECT_NEAR(Lignes[0].Latitudes.back(), Radians(90), 1e-15);
}

namespace {

// A drawn line's points, in record order, for comparing two drawings.
void ComparerLignes(const TPolySegment& a, const TPolySegment& b) {
  EXPECT_EQ(a.Libelle, b.Libelle);
  ASSERT_EQ(a.NbPoints(), b.NbPoints()) << a.Libelle;
  for (size_t i = 0; i < a.NbPoints(); ++i) {
    EXPECT_NEAR(a.Latitudes[i], b.Latitudes[i], 1e-12) << a.Libelle << " " << i;
    EXPECT_NEAR(a.Longitudes[i], b.Longitudes[i], 1e-12) << a.Libelle << " " << i;
  }
}

// The limits as a set: meridians then equator stretches, west to east.
std::vector<const TPolySegment*> Ranger(const std::vector<TPolySegment>& Lignes,
                                        const std::vector<bool>& Equateurs) {
  std::vector<const TPolySegment*> Rangees;
  for (const TPolySegment& l : Lignes) Rangees.push_back(&l);
  const auto Cle = [&](const TPolySegment* l) {
    const bool Eq = Equateurs[static_cast<size_t>(l - Lignes.data())];
    return std::make_tuple(Eq, l->Longitudes.front(), l->Latitudes.front());
  };
  std::sort(Rangees.begin(), Rangees.end(),
            [&](const TPolySegment* a, const TPolySegment* b) { return Cle(a) < Cle(b); });
  return Rangees;
}

}  // namespace

// The same zones numbered westward from 177°E: UTM zone u is zone 61 - u
// there. Such a system is drawn zone for zone as UTM is, its records in
// increasing zone number, over one, two or three zones, north of the
// equator or across it.
TEST_F(Dessin, ZonesNumberedWestwardAreDrawnAsEastwardOnes) {
  auto Ouest = UtmWgs84("177\xB0", "-6\xB0");
  const struct {
    const char* Nom;
    TZoneCarte Zone;
    std::vector<int32_t> FuseauxUtm;
  } Cas[] = {
      {"one zone", kDansUneZone, {31}},
      {"two zones", kDeuxZones, {31, 32}},
      {"three zones", {44.5, 46, 4.5, 13.5}, {31, 32, 33}},
      {"one zone across the equator", kDansUneZoneEquateurDecale, {31, -31}},
      {"two zones across the equator", kDeuxZonesEquateur, {31, 32, -31, -32}},
      {"three zones across the equator", {-0.5, 0.6, 4.5, 13.5}, {31, 32, 33, -31, -32, -33}},
  };
  for (const auto& c : Cas) {
    SCOPED_TRACE(c.Nom);
    const TZoneCarte& z = c.Zone;
    const double v[8] = {Radians(z.Nord), Radians(z.Ouest), Radians(z.Nord), Radians(z.Est),
                         Radians(z.Sud),  Radians(z.Est),   Radians(z.Sud),  Radians(z.Ouest)};
    // The westward numbers, in increasing order, north then south.
    std::vector<int32_t> Attendus;
    for (int32_t u : c.FuseauxUtm) Attendus.push_back(u > 0 ? 61 - u : -(61 + u));
    const size_t Zones = c.FuseauxUtm.size() / (z.Sud < 0 ? 2 : 1);
    for (size_t h = 0; h < c.FuseauxUtm.size(); h += Zones)
      std::reverse(Attendus.begin() + static_cast<std::ptrdiff_t>(h),
                   Attendus.begin() + static_cast<std::ptrdiff_t>(h + Zones));
    ASSERT_EQ(Fuseaux(z), c.FuseauxUtm);
    EXPECT_EQ(Ouest->FuseauxQuadrillage(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]), Attendus);
    const int32_t NbParties = Ouest->NbQuadrillage(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
    ASSERT_EQ(NbParties, NbQuadrillage(z));

    const auto Est = Quadrillage(z, 20000);
    std::vector<TGrilleFuseau> Grilles(static_cast<size_t>(NbParties));
    Ouest->Quadrillage(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], Grilles, 20000);
    for (size_t r = 0; r < Grilles.size(); ++r) {
      const int32_t k = Attendus[r];
      const int32_t u = k > 0 ? 61 - k : -(61 + k);
      const size_t re = static_cast<size_t>(
          std::find(c.FuseauxUtm.begin(), c.FuseauxUtm.end(), u) - c.FuseauxUtm.begin());
      SCOPED_TRACE(k);
      ASSERT_FALSE(Grilles[r].Verticales.empty());
      ASSERT_EQ(Grilles[r].Verticales.size(), Est[re].Verticales.size());
      ASSERT_EQ(Grilles[r].Horizontales.size(), Est[re].Horizontales.size());
      for (size_t i = 0; i < Grilles[r].Verticales.size(); ++i)
        ComparerLignes(Grilles[r].Verticales[i], Est[re].Verticales[i]);
      for (size_t i = 0; i < Grilles[r].Horizontales.size(); ++i)
        ComparerLignes(Grilles[r].Horizontales[i], Est[re].Horizontales[i]);
    }

    const int32_t NbLimites = Ouest->NbLimite(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
    ASSERT_EQ(NbLimites, NbLimite(z));
    std::vector<TPolySegment> Limites(static_cast<size_t>(NbLimites));
    Ouest->Limite(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], Limites, 20000);
    const auto LimitesEst = Limite(z, 20000);
    const auto a = Ranger(Limites, Ouest->EquateursLimite(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]));
    const auto b = Ranger(LimitesEst, Equateurs(z));
    for (size_t i = 0; i < a.size(); ++i) {
      EXPECT_GT(a[i]->NbPoints(), 1u) << i;
      ComparerLignes(*a[i], *b[i]);
    }
  }
}

// The checked fills fill as the guarded ones do, and say what stopped them.
TEST_F(Dessin, TheCheckedFillsGiveTheErrorThatStoppedThem) {
  const TZoneCarte& z = kDeuxZones;
  const double v[8] = {Radians(z.Nord), Radians(z.Ouest), Radians(z.Nord), Radians(z.Est),
                       Radians(z.Sud),  Radians(z.Est),   Radians(z.Sud),  Radians(z.Ouest)};
  std::vector<TGrilleFuseau> Grilles(2);
  EXPECT_EQ(Utm->QuadrillageVerifie(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], Grilles, 10000), "");
  const auto Gardees = Quadrillage(z, 10000);
  ASSERT_EQ(Grilles[1].Horizontales.size(), Gardees[1].Horizontales.size());
  EXPECT_EQ(Grilles[1].Horizontales.back().Longitudes, Gardees[1].Horizontales.back().Longitudes);
  std::vector<TPolySegment> Lignes(1);
  EXPECT_EQ(Utm->LimiteVerifiee(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], Lignes, 5000), "");
  EXPECT_EQ(Lignes[0].Latitudes, Limite(z, 5000)[0].Latitudes);

  // An array too short, a grid line far beyond the zone (the vertical at
  // 50000 km does not exist), a sampling distance of nothing.
  std::vector<TGrilleFuseau> Courtes(1);
  EXPECT_EQ(Utm->QuadrillageVerifie(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], Courtes, 10000),
            "Erreur de v\xE9rification d'\xE9tendue");
  EXPECT_NE(Utm->QuadrillageVerifie(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], Grilles, 5e7), "");
  EXPECT_NE(Utm->LimiteVerifiee(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], Lignes, 0), "");
}
