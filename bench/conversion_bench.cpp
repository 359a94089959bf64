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

void Convertir(benchmark::State& Etat, const char* Source, const char* Destination,
               const std::string& Texte1, const std::string& Texte2, int32_t ZoneSource) {
  TRegistre Registre;
  std::string Sortie1, Sortie2;
  int32_t Zone = 0;
  for (auto _ : Etat) {
    Donnees->Convertir(Source, Destination, Texte1, Texte2, ZoneSource, Zone, Sortie1, Sortie2,
                       faDegres);
    benchmark::DoNotOptimize(Sortie1.data());
    benchmark::DoNotOptimize(Sortie2.data());
  }
}

void ConvertirPreparee(benchmark::State& Etat, const char* Source, const char* Destination,
                       const std::string& Texte1, const std::string& Texte2, int32_t ZoneSource) {
  TRegistre Registre;
  TOptionsConversion Options;
  Options.ZoneSource = ZoneSource;
  TConversion Conversion(*Donnees, Source, Destination, Options);
  std::string Sortie1, Sortie2;
  int32_t Zone = 0;
  for (auto _ : Etat) {
    Conversion.ConvertirTextes(Texte1, Texte2, faDegres, Sortie1, Sortie2, Zone);
    benchmark::DoNotOptimize(Sortie1.data());
    benchmark::DoNotOptimize(Sortie2.data());
  }
}

const std::string kDegre = "\xB0";

BENCHMARK_CAPTURE(Convertir, Wgs84VersWgs84, "WGS84", "WGS84", "48.85660000" + kDegre,
                  "2.35220000" + kDegre, 0);
BENCHMARK_CAPTURE(Convertir, Lambert93VersWgs84, "LT 93", "WGS84", "652469.02", "6862035.26", 0);
BENCHMARK_CAPTURE(Convertir, Lambert2VersWgs84, "LT 2", "WGS84", "601152.30", "428695.90", 0);
BENCHMARK_CAPTURE(Convertir, Utm20VersWgs84, "UTM", "WGS84", "654838.81", "1798797.02", 20);
BENCHMARK_CAPTURE(Convertir, GuadeloupeVersWgs84, "Guadeloupe SA", "WGS84", "655261.50",
                  "1799100.40", 0);
BENCHMARK_CAPTURE(Convertir, Wgs84VersLambert93, "WGS84", "LT 93", "48.85660000" + kDegre,
                  "2.35220000" + kDegre, 0);
BENCHMARK_CAPTURE(Convertir, Wgs84VersUtm, "WGS84", "UTM", "16.26500000" + kDegre,
                  "-61.55100000" + kDegre, 0);


BENCHMARK_CAPTURE(ConvertirPreparee, Wgs84VersWgs84, "WGS84", "WGS84", "48.85660000" + kDegre,
                  "2.35220000" + kDegre, 0);
BENCHMARK_CAPTURE(ConvertirPreparee, Lambert93VersWgs84, "LT 93", "WGS84", "652469.02", "6862035.26", 0);
BENCHMARK_CAPTURE(ConvertirPreparee, Lambert2VersWgs84, "LT 2", "WGS84", "601152.30", "428695.90", 0);
BENCHMARK_CAPTURE(ConvertirPreparee, Utm20VersWgs84, "UTM", "WGS84", "654838.81", "1798797.02", 20);
BENCHMARK_CAPTURE(ConvertirPreparee, GuadeloupeVersWgs84, "Guadeloupe SA", "WGS84", "655261.50",
                  "1799100.40", 0);
BENCHMARK_CAPTURE(ConvertirPreparee, Wgs84VersLambert93, "WGS84", "LT 93", "48.85660000" + kDegre,
                  "2.35220000" + kDegre, 0);
BENCHMARK_CAPTURE(ConvertirPreparee, Wgs84VersUtm, "WGS84", "UTM", "16.26500000" + kDegre,
                  "-61.55100000" + kDegre, 0);

}  // namespace
