// The library interface's own results, for the Python module's tests:
//   reference_geodesie SOURCE DESTINATION ZONE_IN ZONE_OUT < points
// reads "first second" lines and writes each point's converted values as
// hexadecimal floats (exact) and its zone, "nan nan 0" for a point that
// cannot be converted. The catalogue's systems are known.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>

#include "geodesie/geodesie.h"

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "reference_geodesie SOURCE DESTINATION ZONE_IN ZONE_OUT\n";
    return 2;
  }
  try {
    geodesie::TRegistre Registre;
    Registre.AjouterCatalogue();
    geodesie::TConversion Conversion(Registre, argv[1], argv[2], std::atoi(argv[3]),
                                     std::atoi(argv[4]));
    double Premier, Second;
    while (std::cin >> Premier >> Second) {
      try {
        const geodesie::TPoint p = Conversion.Convertir(Premier, Second);
        std::printf("%a %a %d\n", p.Premier, p.Second, p.Zone);
      } catch (const geodesie::TErreurGeodesie&) {
        std::printf("nan nan 0\n");
      }
    }
  } catch (const std::exception& e) {
    std::cerr << e.what() << '\n';
    return 1;
  }
  return 0;
}
