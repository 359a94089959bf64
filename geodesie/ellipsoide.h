// A named reference ellipsoid: semi-major axis and first eccentricity.
#pragma once

#include <string>

class TFluxMemoire;

class TEllipsoide {
public:
  std::string Code;
  std::string Nom;
  double DemiGrandAxe = 0;
  double Excentricite = 0;

  // Reads the body of an "Ellipsoide=" line (the head is already consumed).
  void LireDefinition(TFluxMemoire& Flux);
  double DemiPetitAxe() const;
};
