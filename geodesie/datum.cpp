#include "geodesie/datum.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "geodesie/donnee.h"
#include "geodesie/ellipsoide.h"
#include "geodesie/ign.h"
#include "geodesie/outils.h"
#include "runtime/conversions.h"
#include "runtime/erreurs.h"
#include "runtime/fichiers.h"
#include "runtime/flottants.h"
#include "runtime/texte.h"

// 2 degrees 20 minutes 14.025 seconds east of Greenwich, the degree sign
// being the Windows-1252 byte B0. Our number conversions always read ".",
// so the angle text needs nothing else set up before it is read.
const double MeridienParis = TexteVersAngle("2\xB0" "20'14.025''");

namespace {

// The agency's grid of the NTF datum, looked for next to the program when
// the definition names none.
const char* const GrilleNtf = "gr3df97a.txt";

// Rotations are kept in seconds of arc, the scale in parts per million.
double SecondesVersRadians(double r) { return r / 180 / 60 / 60 * std::numbers::pi; }
double PpmVersNombre(double Echelle) { return Echelle / 1000000; }

double RadiansVersDegres(double Angle) { return Angle * 180 / std::numbers::pi; }

// The pivot's ellipsoid, its geocentric terms made once.
const TGeocentrique& GeocentriqueGRS80() {
  static const TGeocentrique Termes(A_GRS80, E_GRS80);
  return Termes;
}

void VersGeographiqueGRS80(double X, double Y, double Z, double& Lambda, double& Phi) {
  CartesienVersGeographique(X, Y, Z, GeocentriqueGRS80(), Lambda, Phi);
}

// On a datum's own ellipsoid, which is most often the pivot's.
void VersGeographiqueSur(const TEllipsoide& Ellipsoide, double X, double Y, double Z,
                         double& Lambda, double& Phi) {
  if (Ellipsoide.DemiGrandAxe == A_GRS80 && Ellipsoide.Excentricite == E_GRS80)
    VersGeographiqueGRS80(X, Y, Z, Lambda, Phi);
  else
    CartesienVersGeographique(X, Y, Z, Ellipsoide.DemiGrandAxe, Ellipsoide.Excentricite, Lambda,
                              Phi);
}

// Whether the translation of a three-parameter datum, which has no grid,
// leaves these geocentric coordinates as they are: it is zero and they are
// finite and not zero, so that adding and taking away zeros (of either
// sign) gives each one back, and raises no flag.
bool TranslationNeutre(const TDatum& Datum, double X, double Y, double Z) {
  const auto Ordinaire = [](double v) { return std::isfinite(v) && v != 0; };
  return Datum.TroisParametres && !Datum.Grille && Datum.Tx == 0 && Datum.Ty == 0 &&
         Datum.Tz == 0 && Ordinaire(X) && Ordinaire(Y) && Ordinaire(Z);
}

bool NombreDeChampsValide(size_t n) { return n == 6 || n == 7 || n == 10 || n == 11; }

}  // namespace

void TDatum::LireDefinition(TFluxMemoire& Flux, const TDonnees& Registre) {
  std::vector<std::string> Champs;
  DecouperChamps(LireLigne(Flux), Champs);
  const size_t n = Champs.size();
  if (!NombreDeChampsValide(n))
    throw ERangeError("Nombre incorrecte de param\xE8" "tre lors de la lecture d'un datum");
  Code = Champs[0];
  Nom = Champs[1];
  TEllipsoide* Trouve = Registre.PremierEllipsoide(Champs[2]);
  if (Trouve == nullptr)
    throw ERangeError(Formater("Ellipso\xEF" "de %s inconnu dans le datum %s", Champs[2].c_str(),
                               Champs[0].c_str()));
  Ellipsoide = Trouve;
  Tx = TexteVersReel(Champs[3]);
  Ty = TexteVersReel(Champs[4]);
  Tz = TexteVersReel(Champs[5]);
  TroisParametres = n < 8;
  if (!TroisParametres) {
    Rx = TexteVersReel(Champs[6]);
    Ry = TexteVersReel(Champs[7]);
    Rz = TexteVersReel(Champs[8]);
    Echelle = TexteVersReel(Champs[9]);
  }
  // The grid field, when there is one, is the last: 7th or 11th.
  if (n == 7 || n == 11) {
    if (Champs[n - 1] != "*") ChargerGrille(Champs[n - 1]);
  } else if (Code == "NTF") {
    const std::string Chemin = DossierProgramme() + GrilleNtf;
    if (FichierExiste(Chemin)) ChargerGrille(Chemin);
  }
}

void TDatum::ChargerGrille(const std::string& NomFichier) {
  if (NomFichier == NomGrille) return;
  Grille.reset();
  NomGrille = NomFichier;
  // A relative name is looked up from the working directory.
  if (FichierExiste(NomFichier)) Grille = std::make_unique<TGrilleIgn>(NomFichier);
}

void TDatum::VersWGS84(bool Paris, double Phi, double Lambda, double& X, double& Y,
                       double& Z) const {
  EffacerFlottants();
  const double a = Ellipsoide->DemiGrandAxe;
  const double e = Ellipsoide->Excentricite;
  if (Paris) Lambda = Verifie(Lambda + MeridienParis);
  GeographiqueVersCartesien(Lambda, Phi, 0, a, e, X, Y, Z);
  if (TroisParametres)
    Similitude(Tx, Ty, Tz, 0, 0, 0, 0, X, Y, Z, X, Y, Z);
  else
    Similitude(Tx, Ty, Tz, PpmVersNombre(Echelle), SecondesVersRadians(Rx),
               SecondesVersRadians(Ry), SecondesVersRadians(Rz), X, Y, Z, X, Y, Z);
  if (!Grille) return;
  // The grid is indexed by WGS84 positions: find the point's approximate
  // one with the mean parameters, then replace them by the grid's local
  // translation.
  double Lambda84, Phi84;
  VersGeographiqueGRS80(X, Y, Z, Lambda84, Phi84);
  double T1, T2, T3;
  if (!Grille->Interpoler(RadiansVersDegres(Phi84), RadiansVersDegres(Lambda84), T1, T2, T3))
    return;
  GeographiqueVersCartesien(Lambda, Phi, 0, a, e, X, Y, Z);
  Similitude(T1, T2, T3, 0, 0, 0, 0, X, Y, Z, X, Y, Z);
}

void TDatum::DepuisWGS84(bool Paris, double X, double Y, double Z, double& Phi,
                         double& Lambda) const {
  EffacerFlottants();
  bool ParGrille = false;
  if (Grille) {
    // Here the point's own WGS84 position indexes the grid.
    double Lambda84, Phi84;
    VersGeographiqueGRS80(X, Y, Z, Lambda84, Phi84);
    double T1, T2, T3;
    ParGrille =
        Grille->Interpoler(RadiansVersDegres(Phi84), RadiansVersDegres(Lambda84), T1, T2, T3);
    if (ParGrille) SimilitudeInverseApprochee(T1, T2, T3, 0, 0, 0, 0, X, Y, Z, X, Y, Z);
  }
  // The flags were just cleared: on the pivot's own datum there is nothing
  // to compute and nothing to check.
  if (!ParGrille && !TranslationNeutre(*this, X, Y, Z)) {
    if (TroisParametres)
      SimilitudeInverseApprochee(Tx, Ty, Tz, 0, 0, 0, 0, X, Y, Z, X, Y, Z);
    else
      SimilitudeInverse(Tx, Ty, Tz, PpmVersNombre(Echelle), SecondesVersRadians(Rx),
                        SecondesVersRadians(Ry), SecondesVersRadians(Rz), X, Y, Z, X, Y, Z);
  }
  VersGeographiqueSur(*Ellipsoide, X, Y, Z, Lambda, Phi);
  if (Paris) Lambda = Verifie(Lambda - MeridienParis);
}

void TDatum::VersWGS84Geo(double Phi, double Lambda, double& Phi84, double& Lambda84) const {
  double X, Y, Z;
  VersWGS84(false, Phi, Lambda, X, Y, Z);
  VersGeographiqueGRS80(X, Y, Z, Lambda84, Phi84);
}

void TDatum::DepuisWGS84Geo(double Phi84, double Lambda84, double& Phi, double& Lambda) const {
  EffacerFlottants();
  double X, Y, Z;
  GeographiqueVersCartesien(Lambda84, Phi84, 0, A_GRS80, E_GRS80, X, Y, Z);
  DepuisWGS84(false, X, Y, Z, Phi, Lambda);
}
