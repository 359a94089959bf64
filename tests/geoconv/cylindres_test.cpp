// The oblique cylinders reached as a user reaches them: definition lines
// in a file given to geoconv -d, conversions both ways from WGS84.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/geoconv/essai_geoconv.h"

namespace {

// Madagascar's Laborde grid, Alaska's zone 1 and Borneo's rectified skew
// orthomorphic grid, each on its datum, then lines that must be refused.
const char kDefinitions[] =
    "# Madagascar: Tananarive 1925 on Hayford 1924, the Laborde grid\n"
    "Datum=\"Tananarive\" \"Tananarive 1925\" \"Hayford 24\" -189 -242 -91\n"
    "Projection \"Gauss Laborde Oblique\"=\"Laborde\" \"Madagascar Laborde\" \"Tananarive\" "
    "0.9995 400000 800000 46°26'14.025'' -21g 21g\n"
    "Projection \"Hotine\"=\"Alaska 1\" \"Alaska zone 1\" \"WGS84\" 0.9999 5000000 -5000000 "
    "-133°40' 57° -36.86989764583333°\n"
    "Ellipsoide=\"Everest 67\" \"Everest 1830 (1967)\" 6377298.556 0.0814729809826527\n"
    "Datum=\"Timbalai\" \"Timbalai 1948\" \"Everest 67\" -679 669 -48\n"
    "Projection \"Hotine centré\"=\"RSO Borneo\" \"RSO Borneo\" \"Timbalai\" 0.99984 590476.87 "
    "442857.65 115° 4° 53°18'56.9537''\n"
    // Line 8 on.
    "Projection \"Gauss Laborde Oblique\"=\"Laborde 2\" \"Theta0 illisible\" \"Tananarive\" "
    "0.9995 400000 800000 46°26'14.025'' -21g 21\n"
    "Projection \"Hotine\"=\"Alaska 2\" \"un champ de moins\" \"WGS84\" 0.9999 5000000 -5000000 "
    "-133°40' 57°\n"
    "Projection \"Hotine centré\"=\"RSO 2\" \"datum inconnu\" \"timbalai\" 0.99984 590476.87 "
    "442857.65 115° 4° 53°18'56.9537''\n"
    "Projection \"Cylindrique oblique\"=\"C\" \"C\" \"WGS84\" 1 0 0 0° 0° 0°\n"
    "Projection \"Hotine centré\"=\"RSO 3\" \"Phi0 illisible\" \"Timbalai\" 0.99984 590476.87 "
    "442857.65 115° 4°° 53°18'56.9537''\n";

const char kRefus[] =
    "defs.txt:8: Erreur de conversion d'angle, unité inconnue\n"
    "defs.txt:9: Nombre incorrecte de paramètre lors de la lecture d'une projection\n"
    "defs.txt:10: Datum timbalai inconnu dans la projection RSO 2\n"
    "defs.txt:11: Projection Projection \"Cylindrique oblique\" inconnue\n"
    "defs.txt:12: '4°' n'est pas une valeur en virgule flottante correcte\n";

class GeoconvObliqueCylinders : public TEssaiGeoconv {
protected:
  GeoconvObliqueCylinders() : TEssaiGeoconv("defs.txt", kDefinitions) {}
};

// Independent references (tests/reference/cylindres_obliques.ref, the
// " WGS84" lines): the grid point of each WGS84 point, and the WGS84 point
// of that grid point as written there.
TEST_F(GeoconvObliqueCylinders, EachGridConvertsBothWays) {
  const struct {
    const char* Systeme;
    const char* Geographique;
    const char* Grille;
    const char* GrilleReference;
    const char* Retour;
  } kCas[] = {
      {"Laborde", "-18.9137° 47.5361°", "515738.490 798255.777", "515738.489531 798255.776773",
       "-18.91370000° 47.53610000°"},
      {"Alaska 1", "58.3019° -134.4197°", "774519.779 720322.483", "774519.778541 720322.482707",
       "58.30190000° -134.41970000°"},
      {"RSO Borneo", "5.9804° 116.0735°", "708320.903 662379.250", "708320.903226 662379.249936",
       "5.98040001° 116.07349998°"},
  };
  for (const auto& Cas : kCas) {
    SCOPED_TRACE(Cas.Systeme);
    const TExecution Aller =
        Convertir("WGS84", Cas.Systeme, std::string(Cas.Geographique) + " point\n");
    EXPECT_EQ(Aller.Statut, 0);
    EXPECT_EQ(Aller.Sortie, std::string(Cas.Grille) + " point\n");
    EXPECT_EQ(Aller.Erreurs, kRefus);
    const TExecution Retour =
        Convertir(Cas.Systeme, "WGS84", std::string(Cas.GrilleReference) + "\n");
    EXPECT_EQ(Retour.Statut, 0);
    EXPECT_EQ(Retour.Sortie, std::string(Cas.Retour) + "\n");
  }
}

// A refused definition registers nothing: the system it names is unknown.
TEST_F(GeoconvObliqueCylinders, ARefusedDefinitionRegistersNothing) {
  for (const char* Code : {"Laborde 2", "Alaska 2", "RSO 2", "C", "RSO 3"}) {
    const TExecution r = Convertir(Code, "WGS84", "400000 800000\n");
    EXPECT_EQ(r.Statut, 2);
    EXPECT_EQ(r.Sortie, "");
    EXPECT_EQ(r.Erreurs, std::string(kRefus) + "geoconv: système source inconnu : " + Code +
                             " (geoconv --list donne les systèmes connus)\n");
  }
}

}  // namespace
