#include "geodesie/ellipsoide.h"

#include <cmath>
#include <vector>

#include "geodesie/outils.h"
#include "runtime/conversions.h"
#include "runtime/erreurs.h"
#include "runtime/flottants.h"

void TEllipsoide::LireDefinition(TFluxMemoire& Flux) {
  std::vector<std::string> Champs;
  DecouperChamps(LireLigne(Flux), Champs);
  if (Champs.size() != 4)
    throw ERangeError("Nombre incorrecte de param\xE8tre lors de la lecture d'un ellipso\xEF" "de");
  // Each field is stored as soon as it is read: a bad number leaves the
  // fields before it changed, and the registry drops the object anyway.
  Code = Champs[0];
  Nom = Champs[1];
  DemiGrandAxe = TexteVersReel(Champs[2]);
  Excentricite = TexteVersReel(Champs[3]);
}

double TEllipsoide::DemiPetitAxe() const {
  // b = a·√(1 − e²); an eccentricity above 1 has no real minor axis.
  const long double e = Excentricite;
  return Verifie(ArrondiEtendu(DemiGrandAxe * std::sqrt(1 - e * e)));
}
