#include "geodesie/definitions.h"

#include "geodesie/donnee.h"
#include "runtime/texte.h"

namespace {

// Written as they read; turned into Windows-1252 bytes once.
const char* const kLignesUtf8[] = {
    // RGF93 coincides with WGS84 at the accuracy of the marks: Lambert-93
    // is defined on the registry's built-in WGS84 datum.
    R"~(Projection "Lambert Conique Sécant"="LT 93" "Lambert-93" "WGS84" 700000 6600000 3° 46°30' 44° 49°)~",
    R"~(Ellipsoide="Clarke80" "Clarke 1880" 6378249.2 0.0824832568)~",
    // NTF: mean translation to WGS84, refined by the agency's grid where
    // the grid file is found.
    R"~(Datum="NTF" "Nouvelle Triangulation Française" "Clarke80" -168 -60 320 gr3df97a.txt)~",
    // The four NTF zones: tangent cones on the Paris meridian, their
    // parallels given in grads.
    R"~(Projection "Lambert Conique Tangent"="LT 1" "Lambert I" "NTF" 0.99987734 600000 200000 2°20'14.025'' 55g)~",
    R"~(Projection "Lambert Conique Tangent"="LT 2" "Lambert II" "NTF" 0.99987742 600000 200000 2°20'14.025'' 52g)~",
    R"~(Projection "Lambert Conique Tangent"="LT 3" "Lambert III" "NTF" 0.9998775 600000 200000 2°20'14.025'' 49g)~",
    R"~(Projection "Lambert Conique Tangent"="LT 4" "Lambert IV" "NTF" 0.99994471 234.358 185861.369 2°20'14.025'' 46.85g)~",
    // UTM on WGS84, the zone chosen from the longitude.
    R"~(Multiple "Transverse Mercator Multiple"="UTM" "Universal Transverse Mercator" "WGS84" 0.9996 500000 0 10000000 -177° 6°)~",
    R"~(Ellipsoide="Hayford 24" "International Hayford 1924" 6378388 0.0819918900)~",
    // Guadeloupe: seven-parameter similarity to WGS84.
    R"~(Datum="Ste-Anne" "Guadeloupe (Ste-Anne)" "Hayford 24" -472.29 -5.63 -304.12 0.4362 -0.8374 0.2563 1.8984)~",
    R"~(Projection "UTM Fuseau"="Guadeloupe SA" "UTM20 Guadeloupe (Ste-Anne)" "Ste-Anne" 20 0)~",
    // Zone 22 on WGS84 whatever the longitude of the point.
    R"~(Projection "UTM Fuseau"="UTM 22 N" "Zone Utm 22 Nord" "WGS84" 22 0)~",
};

}  // namespace

const std::vector<std::string>& DefinitionsExport() {
  static const std::vector<std::string> Lignes = [] {
    std::vector<std::string> Resultat;
    for (const char* Ligne : kLignesUtf8) Resultat.push_back(EnCp1252(Ligne));
    return Resultat;
  }();
  return Lignes;
}

void EnregistrerDefinitionsExport(TDonnees& Registre) {
  for (const std::string& Ligne : DefinitionsExport()) Registre.AjouterDefinition(Ligne);
}
