// The interface for callers: a registry they own, conversions in degrees
// and metres that give geoconv's results, errors in UTF-8.
#include "geodesie/geodesie.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "geodesie/donnee.h"
#include "geodesie/outils.h"
#include "tests/geoconv/essai_geoconv.h"

namespace {

using geodesie::TBilan;
using geodesie::TConversion;
using geodesie::TErreurGeodesie;
using geodesie::TPoint;
using geodesie::TRegistre;

// A rectangle of source coordinates (degrees or metres) that a case draws
// its points from.
struct TDomaine {
  double Min1, Max1, Min2, Max2;
};

struct TCasGeoconv {
  const char* Source;
  const char* Destination;
  int32_t ZoneSource;
  int32_t ZoneDestination;
  TDomaine Domaine;
};

// geoconv reads the shortest text of a double back to the same double.
std::string Texte(double Valeur) {
  char Tampon[32];
  std::snprintf(Tampon, sizeof Tampon, "%.17g", Valeur);
  return Tampon;
}

// A point as geoconv writes it: angles with eight decimals and the degree
// sign, metres with three, the zone of a multiple-zone destination.
std::string Ligne(const TConversion& Conversion, const TPoint& Point) {
  if (std::isnan(Point.Premier)) return "* *";
  char Tampon[96];
  if (Conversion.GenreDestination() == geodesie::TGenreSysteme::Geographique)
    std::snprintf(Tampon, sizeof Tampon, "%.8f\xC2\xB0 %.8f\xC2\xB0", Point.Premier, Point.Second);
  else
    std::snprintf(Tampon, sizeof Tampon, "%.3f %.3f", Point.Premier, Point.Second);
  std::string Resultat = Tampon;
  if (Conversion.GenreDestination() == geodesie::TGenreSysteme::MultiFuseaux)
    Resultat += ' ' + std::to_string(Point.Zone);
  return Resultat;
}

// The lines of two texts that differ, the first few of them shown.
std::string Differences(const std::string& Obtenu, const std::string& Attendu) {
  std::istringstream a(Obtenu), b(Attendu);
  std::string la, lb, Rapport;
  int n = 0, Differentes = 0;
  for (;;) {
    const bool fa = !std::getline(a, la), fb = !std::getline(b, lb);
    if (fa && fb) break;
    ++n;
    if (fa != fb || la != lb) {
      if (++Differentes <= 3) Rapport += "line " + std::to_string(n) + ": " + la + " | " + lb + "\n";
    }
  }
  return Differentes == 0 ? "" : std::to_string(Differentes) + " lines differ\n" + Rapport;
}

class InterfaceGeoconv : public TEssaiGeoconv {};

// Every path of geoconv: the same datum without the geocentric pivot
// (Lambert-93 and WGS84), the pivot (NTF, the catalogue's old datums), a
// zone chosen, given or imposed, longitudes from Paris (a zone, or the
// catalogue's NTF (Paris)). Random points, a
// few far outside, so that a difference in the last bit shows as one in
// the printed digits on some of them, and failures must agree too.
TEST_F(InterfaceGeoconv, GivesGeoconvsResultsOnEveryPoint) {
  const TCasGeoconv Cas[] = {
      {"EPSG:2154", "EPSG:4326", 0, 0, {100000, 1250000, 6000000, 7150000}},
      {"WGS84", "LT 93", 0, 0, {41, 51.5, -5.5, 10}},
      {"LT 2", "WGS84", 0, 0, {0, 1200000, 1600000, 2750000}},
      {"WGS84", "LT 1", 0, 0, {47, 51, -5, 8}},
      {"WGS84", "UTM", 0, 0, {-80, 84, -180, 180}},
      {"UTM", "WGS84", 31, 0, {166000, 834000, 0, 9300000}},
      {"UTM", "LT 93", 31, 0, {300000, 800000, 4600000, 5700000}},
      {"WGS84", "UTM", 0, 32, {42, 51, -2, 12}},
      {"WGS84", "LT 93", 1, 0, {42, 51, -7, 7}},
      {"LT 93", "WGS84", 0, 1, {100000, 1250000, 6000000, 7150000}},
      {"EPSG:4171", "EPSG:3944", 0, 0, {42, 46, -2, 9}},
      {"EPSG:4626", "EPSG:2975", 0, 0, {-21.5, -20.8, 55.1, 55.9}},
      {"EPSG:2973", "EPSG:5490", 0, 0, {600000, 780000, 1580000, 1660000}},
      {"EPSG:4807", "LT 93", 0, 0, {42, 51, -6, 7}},
      {"LT 2", "NTF Paris", 0, 0, {0, 1200000, 1600000, 2750000}},
  };
  TRegistre Registre;
  Registre.AjouterCatalogue();
  std::mt19937_64 Hasard(20260101);
  for (const TCasGeoconv& c : Cas) {
    SCOPED_TRACE(std::string(c.Source) + " -> " + c.Destination);
    TConversion Conversion(Registre, c.Source, c.Destination, c.ZoneSource, c.ZoneDestination);
    std::uniform_real_distribution<double> Premier(c.Domaine.Min1, c.Domaine.Max1);
    std::uniform_real_distribution<double> Second(c.Domaine.Min2, c.Domaine.Max2);
    std::vector<double> Premiers, Seconds;
    for (int i = 0; i < 400; ++i) {
      Premiers.push_back(Premier(Hasard));
      Seconds.push_back(Second(Hasard));
    }
    // Beyond a pole, and a point no projection reaches.
    Premiers.insert(Premiers.end(), {95, 1e300});
    Seconds.insert(Seconds.end(), {2, 1e300});

    std::string Entree, Attendu;
    size_t Echecs = 0;
    for (size_t i = 0; i < Premiers.size(); ++i) {
      Entree += Texte(Premiers[i]) + ' ' + Texte(Seconds[i]) + '\n';
      std::string Resultat = "* *";
      try {
        Resultat = Ligne(Conversion, Conversion.Convertir(Premiers[i], Seconds[i]));
      } catch (const TErreurGeodesie&) {
        ++Echecs;
      }
      Attendu += Resultat + '\n';
    }
    std::vector<std::string> Arguments{c.Source, c.Destination, "-j", "1"};
    if (c.ZoneSource != 0) Arguments.insert(Arguments.end(), {"--zone-in", std::to_string(c.ZoneSource)});
    if (c.ZoneDestination != 0)
      Arguments.insert(Arguments.end(), {"--zone-out", std::to_string(c.ZoneDestination)});
    const TExecution r = LancerSansDefinitions(Arguments, Entree);
    EXPECT_EQ(Differences(r.Sortie, Attendu), "");

    // The array form gives the one-point form's results, bit for bit.
    std::vector<double> Sortie1(Premiers.size()), Sortie2(Premiers.size());
    std::vector<int32_t> Zones(Premiers.size());
    const TBilan Bilan = Conversion.Convertir(Premiers, Seconds, Sortie1, Sortie2, Zones);
    std::string Tableau;
    for (size_t i = 0; i < Premiers.size(); ++i)
      Tableau += Ligne(Conversion, {Sortie1[i], Sortie2[i], Zones[i]}) + '\n';
    EXPECT_EQ(Differences(Tableau, Attendu), "");
    EXPECT_EQ(Bilan.Echecs, Echecs);
  }
}

// The interface takes degrees as doubles where geoconv reads their text:
// the angle must be the same to the bit, or no result could be.
TEST(Interface, DegreesAreTheAngleReadersDegrees) {
  std::mt19937_64 Hasard(7);
  std::uniform_real_distribution<double> Degres(-400, 400);
  for (int i = 0; i < 100000; ++i) {
    const double d = Degres(Hasard);
    ASSERT_EQ(DegresEnAngle(d), TexteVersAngle(Texte(d) + "\xB0")) << Texte(d);
  }
}

// geoconv's errors with their reasons: an unknown system, a refused
// definition, a zone that the system lacks; in UTF-8.
TEST(Interface, ErrorsCarryTheLibrarysMessageInUtf8) {
  TRegistre Registre;
  const auto Message = [](auto Action) {
    try {
      Action();
    } catch (const TErreurGeodesie& e) {
      return std::string(e.what());
    }
    return std::string("(rien)");
  };
  EXPECT_EQ(Message([&] { TConversion(Registre, "EPSG:3944", "WGS84"); }),
            "système inconnu : EPSG:3944");
  EXPECT_EQ(Message([&] { TConversion(Registre, "UTM", "WGS84", 61); }),
            "fuseau 61 inconnu de UTM (de 1 à 60, négatif au sud)");
  EXPECT_EQ(Message([&] { TConversion(Registre, "WGS84", "UTM", 0, -61); }),
            "fuseau -61 inconnu de UTM (de 1 à 60, négatif au sud)");
  EXPECT_EQ(Message([&] { TConversion(Registre, "UTM", "WGS84").Convertir(500000, 0); }),
            "fuseau 0 inconnu de UTM (de 1 à 60, négatif au sud)");
  EXPECT_EQ(Message([&] {
              Registre.AjouterDefinition(
                  R"(Projection "Lambert Conique Tangent"="L" "L" "WGS84" 1 0 0 2° 46)");
            }),
            "Erreur de conversion d'angle, unité inconnue");
  EXPECT_EQ(Message([&] { Registre.AjouterDefinition(R"(Datum="LT 93" "x" "GRS 80" 0 0 0)"); }),
            "LT 93 est déjà utilisé");
  EXPECT_EQ(Message([&] {
              Registre.AjouterDefinition(R"(Datum="Autre" "x" "GRS 80" 0 0 0)", 2154);
            }),
            "EPSG:2154 est déjà utilisé");
  EXPECT_EQ(Message([&] { TConversion(Registre, "Autre", "WGS84"); }), "système inconnu : Autre");
  EXPECT_EQ(Message([&] {
              Registre.AjouterDefinition("Datum=\"A\" \"A\" \"GRS 80\" 0 0 0\nDatum=\"B\" \"B\" \"GRS 80\" 0 0 0");
            }),
            "une définition tient sur une ligne");
  EXPECT_EQ(Message([&] { TConversion(Registre, "LT 93", "WGS84").Convertir(NAN, 0); }),
            "coordonnée de départ qui n'est pas un nombre fini");
  EXPECT_EQ(Message([&] { TConversion(Registre, "WGS84", "LT 93").Convertir(95, 2); }),
            "Latitude de départ hors limites (de -90° à 90°)");
  EXPECT_EQ(Message([&] { Registre.AjouterFichier("absent.txt"); }), "absent.txt: Erreur E/S 2");
}

// A definitions text registers what it can and names each refused line.
TEST(Interface, DefinitionsTextsGiveCodesAndNameTheirRefusedLines) {
  TRegistre Registre;
  const std::string Texte =
      "# EPSG:999031\n"
      "Projection \"UTM Fuseau\"=\"UTM 31 N\" \"UTM zone 31 Nord\" \"WGS84\" 31 0\r\n"
      "\n"
      "Projection \"Sans Type\"=\"X\" \"X\" \"WGS84\" 0\n";
  try {
    Registre.AjouterDefinitions(Texte, "mes-systemes.txt");
    ADD_FAILURE() << "the line without a type was not refused";
  } catch (const TErreurGeodesie& e) {
    EXPECT_EQ(std::string(e.what()),
              "mes-systemes.txt:4: Projection Projection \"Sans Type\" inconnue");
  }
  EXPECT_EQ(Registre.NomCourt("EPSG:999031"), "UTM 31 N");
  TConversion Utm(Registre, "EPSG:4326", "EPSG:999031");
  const TPoint p = Utm.Convertir(45, 3);
  // cs2cs EPSG:4326 EPSG:32631 (the same zone): 500000.00 4982950.40.
  EXPECT_NEAR(p.Premier, 500000.0, 1e-3);
  EXPECT_NEAR(p.Second, 4982950.40, 1e-2);
  // The catalogue, once, and the names of its systems in UTF-8.
  Registre.AjouterCatalogue();
  Registre.AjouterCatalogue();
  EXPECT_EQ(Registre.NomCourt("EPSG:4626"), "Piton des Neiges");
}

// The systems listed are those a conversion takes, with their kinds and
// codes, names in UTF-8; the catalogue and added lines follow.
TEST(Interface, RegistriesListTheirSystemsWithKindsAndCodes) {
  using geodesie::TGenreSysteme;
  TRegistre Registre;
  auto Trouver = [&](const std::string& Nom) {
    for (const auto& s : Registre.Systemes())
      if (s.NomCourt == Nom) return s;
    ADD_FAILURE() << Nom << " is not listed";
    return geodesie::TDescriptionSysteme{};
  };
  EXPECT_EQ(Registre.Systemes().front().NomCourt, "WGS84");
  EXPECT_EQ(Trouver("WGS84").CodeEpsg, 4326);
  EXPECT_EQ(Trouver("LT 93").Genre, TGenreSysteme::Projete);
  EXPECT_EQ(Trouver("LT 93").CodeEpsg, 2154);
  EXPECT_EQ(Trouver("UTM").Genre, TGenreSysteme::MultiFuseaux);
  EXPECT_EQ(Trouver("NTF").Genre, TGenreSysteme::Geographique);
  for (const auto& s : Registre.Systemes()) EXPECT_NE(s.NomCourt, "GRS 80");
  const std::size_t Integres = Registre.Systemes().size();
  Registre.AjouterCatalogue();
  Registre.AjouterDefinition(
      "Projection \"UTM Fuseau\"=\"Zone é\" \"UTM zone 31 Nord é\" \"WGS84\" 31 0", 990001);
  const auto Tous = Registre.Systemes();
  EXPECT_GT(Tous.size(), Integres + 1);
  EXPECT_EQ(Trouver("Zone é").Nom, "UTM zone 31 Nord é");
  EXPECT_EQ(Trouver("Zone é").CodeEpsg, 990001);
  EXPECT_EQ(Trouver("Piton des Neiges").CodeEpsg, 4626);
}

// A failed point of an array is NaN in place, counted, and the first one
// is named with its message; zones come in and go out per point.
TEST(Interface, ArraysReportTheirFailedPointsAndCarryZones) {
  TRegistre Registre;
  TConversion VersUtm(Registre, "WGS84", "UTM");
  const std::vector<double> Latitudes{45, INFINITY, -33, NAN};
  const std::vector<double> Longitudes{3, 3, 151, 0};
  std::vector<double> X(4), Y(4);
  std::vector<int32_t> Zones(4, 99);
  const TBilan Bilan = VersUtm.Convertir(Latitudes, Longitudes, X, Y, Zones);
  EXPECT_EQ(Bilan.Echecs, 2u);
  EXPECT_EQ(Bilan.PremierEchec, 1u);
  EXPECT_FALSE(Bilan.Message.empty());
  EXPECT_TRUE(std::isnan(X[1]) && std::isnan(Y[1]) && std::isnan(X[3]) && std::isnan(Y[3]));
  EXPECT_EQ(Zones, (std::vector<int32_t>{31, 0, -56, 0}));

  TConversion DepuisUtm(Registre, "UTM", "WGS84");
  std::vector<double> Lat(4), Lon(4);
  const std::vector<int32_t> ZonesSource{31, 31, -56, 31};
  const TBilan Retour = DepuisUtm.Convertir(X.data(), Y.data(), 4, Lat.data(), Lon.data(),
                                            nullptr, ZonesSource.data());
  EXPECT_EQ(Retour.Echecs, 2u);
  EXPECT_NEAR(Lat[0], 45, 1e-9);
  EXPECT_NEAR(Lon[2], 151, 1e-9);

  // In place, and the lengths checked before anything is converted.
  std::vector<double> a{45}, b{3};
  EXPECT_EQ(VersUtm.Convertir(a, b, a, b).Echecs, 0u);
  EXPECT_NEAR(a[0], 500000, 1e-3);
  std::vector<double> Court(1);
  EXPECT_THROW(VersUtm.Convertir(Latitudes, Longitudes, Court, Court), TErreurGeodesie);
}

// Two registries with a system of the same name and different parameters,
// each filled and used on its own thread at the same time, give what each
// gives alone; the thread's own registry comes back after every call.
TEST(Interface, RegistriesOnTwoThreadsWorkAtOnce) {
  const auto Convertir = [](const char* FauxEst) {
    TRegistre Registre;
    Registre.AjouterDefinition(std::string(R"(Projection "Lambert Conique Sécant"="Mien" "Mien" "WGS84" )") +
                               FauxEst + " 6600000 3° 46°30' 44° 49°");
    TConversion Conversion(Registre, "WGS84", "Mien");
    std::vector<double> Eastings;
    for (int i = 0; i < 20000; ++i) Eastings.push_back(Conversion.Convertir(46, 3 + i * 1e-5).Premier);
    return Eastings;
  };
  const std::vector<double> Seul1 = Convertir("700000"), Seul2 = Convertir("800000");
  ASSERT_NE(Seul1, Seul2);
  const auto Travailler = [&](const char* FauxEst, std::vector<double>& Resultat, bool& Rendu) {
    Donnees = std::make_unique<TDonnees>();
    const TDonnees* Propre = Donnees.get();
    Resultat = Convertir(FauxEst);
    Rendu = Donnees.get() == Propre;
    Donnees.reset();
  };
  std::vector<double> r1, r2;
  bool Rendu1 = false, Rendu2 = false;
  std::thread t1(Travailler, "700000", std::ref(r1), std::ref(Rendu1));
  std::thread t2(Travailler, "800000", std::ref(r2), std::ref(Rendu2));
  t1.join();
  t2.join();
  EXPECT_EQ(r1, Seul1);
  EXPECT_EQ(r2, Seul2);
  EXPECT_TRUE(Rendu1 && Rendu2);
  EXPECT_EQ(Donnees, nullptr);
}

}  // namespace
