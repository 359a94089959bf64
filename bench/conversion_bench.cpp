// The conversions of the marks pass: every published system to WGS84
// latitude and longitude, then the site link to Lambert-93 or UTM. Two
// calls per mark; the registry holds the export's definitions, NTF with
// its mean translation (no grid file in the working directory). Each
// through the registry by the systems' names, and prepared once, as the
// marks pass and geoconv convert.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "geodesie/conversion.h"
#include "geodesie/definitions.h"
#include "geodesie/donnee.h"

namespace {

struct TRegistre {
  TRegistre() {
    Donnees = std::make_unique<TDonnees>();
    EnregistrerDefinitionsExport(*Donnees);
  }
  ~TRegistre() { Donnees.reset(); }
};

const std::string kDegre = "\xB0";

struct TCas {
  const char* Nom;
  const char* Source;
  const char* Destination;
  std::string Texte1, Texte2;
  int32_t ZoneSource;
};

const TCas kCas[] = {
    {"Wgs84VersWgs84", "WGS84", "WGS84", "48.85660000" + kDegre, "2.35220000" + kDegre, 0},
    {"Lambert93VersWgs84", "LT 93", "WGS84", "652469.02", "6862035.26", 0},
    {"Lambert2VersWgs84", "LT 2", "WGS84", "601152.30", "428695.90", 0},
    {"Utm20VersWgs84", "UTM", "WGS84", "654838.81", "1798797.02", 20},
    {"GuadeloupeVersWgs84", "Guadeloupe SA", "WGS84", "655261.50", "1799100.40", 0},
    {"Wgs84VersLambert93", "WGS84", "LT 93", "48.85660000" + kDegre, "2.35220000" + kDegre, 0},
    {"Wgs84VersUtm", "WGS84", "UTM", "16.26500000" + kDegre, "-61.55100000" + kDegre, 0},
};

void Convertir(benchmark::State& Etat, const TCas& Cas) {
  TRegistre Registre;
  std::string Sortie1, Sortie2;
  int32_t Zone = 0;
  for (auto _ : Etat) {
    Donnees->Convertir(Cas.Source, Cas.Destination, Cas.Texte1, Cas.Texte2, Cas.ZoneSource, Zone,
                       Sortie1, Sortie2, faDegres);
    benchmark::DoNotOptimize(Sortie1.data());
    benchmark::DoNotOptimize(Sortie2.data());
  }
}

void ConvertirPreparee(benchmark::State& Etat, const TCas& Cas) {
  TRegistre Registre;
  TOptionsConversion Options;
  Options.ZoneSource = Cas.ZoneSource;
  TConversion Conversion(*Donnees, Cas.Source, Cas.Destination, Options);
  std::string Sortie1, Sortie2;
  int32_t Zone = 0;
  for (auto _ : Etat) {
    Conversion.ConvertirTextes(Cas.Texte1, Cas.Texte2, faDegres, Sortie1, Sortie2, Zone);
    benchmark::DoNotOptimize(Sortie1.data());
    benchmark::DoNotOptimize(Sortie2.data());
  }
}

const bool kEnregistres = [] {
  for (const TCas& Cas : kCas) {
    benchmark::RegisterBenchmark((std::string("Convertir/") + Cas.Nom).c_str(),
                                 [&Cas](benchmark::State& Etat) { Convertir(Etat, Cas); });
    benchmark::RegisterBenchmark((std::string("ConvertirPreparee/") + Cas.Nom).c_str(),
                                 [&Cas](benchmark::State& Etat) { ConvertirPreparee(Etat, Cas); });
  }
  return true;
}();

}  // namespace
