// A geodetic datum: an ellipsoid and the change to WGS84 geocentric
// coordinates (three- or seven-parameter similarity, or a correction grid
// where it covers the point).
#pragma once

#include <memory>
#include <string>

#include "geodesie/grille_ign.h"

class TEllipsoide;
class TFluxMemoire;
class TDonnees;

// Longitude of the Paris meridian east of Greenwich, radians; set at start.
extern const double MeridienParis;

class TDatum {
public:
  TEllipsoide* Ellipsoide = nullptr;
  double Tx = 0;
  double Ty = 0;
  double Tz = 0;
  bool TroisParametres = true;
  double Rx = 0;   // seconds of arc
  double Ry = 0;
  double Rz = 0;
  double Echelle = 0;   // parts per million
  std::string Code;
  std::string Nom;
  std::string NomGrille;
  std::unique_ptr<TGrilleIgn> Grille;

  virtual ~TDatum() = default;

  // Reads the body of a "Datum=" line; the registry is the one that reads it.
  void LireDefinition(TFluxMemoire& Flux, const TDonnees& Registre);
  void ChargerGrille(const std::string& NomFichier);

  void VersWGS84(bool Paris, double Phi, double Lambda, double& X, double& Y, double& Z) const;
  void DepuisWGS84(bool Paris, double X, double Y, double Z, double& Phi, double& Lambda) const;
  void VersWGS84Geo(double Phi, double Lambda, double& Phi84, double& Lambda84) const;
  void DepuisWGS84Geo(double Phi84, double Lambda84, double& Phi, double& Lambda) const;
};
