// A Lambert-93 point (the Pantheon, Paris) to WGS84 and back.
#include <geodesie/geodesie.h>

#include <cstdio>

// The registry is declared before the two conversions, so it outlives them both.
int main() {
  try {
    geodesie::TRegistre Registre;
    geodesie::TConversion VersWgs84(Registre, "EPSG:2154", "EPSG:4326");
    geodesie::TConversion VersLambert93(Registre, "WGS84", "LT 93");
    const geodesie::TPoint Point = VersWgs84.Convertir(651942.89, 6861250.35);
    // The latitude and longitude go in as they came out, so the last line printed should come
    // close to 651942.89 and 6861250.35.
    const geodesie::TPoint Retour = VersLambert93.Convertir(Point.Premier, Point.Second);
    std::printf("latitude %.8f longitude %.8f\n", Point.Premier, Point.Second);
    std::printf("easting %.3f northing %.3f\n", Retour.Premier, Retour.Second);
  } catch (const geodesie::TErreurGeodesie& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
}
