#include "geodesie/projections/transmercator_brut.h"

#include "geodesie/datum.h"
#include "geodesie/ellipsoide.h"
#include "geodesie/ign.h"
#include "runtime/flottants.h"

void TTransverseMercatorBrut::SetValide(bool Valeur) {
  TAncetre::SetValide(Valeur);
  CalculeConstantes();
}

void TTransverseMercatorBrut::Directe(double Phi, double Lambda, double& X, double& Y) {
  EffacerFlottants();
  MercatorTransverseDirecte(LandaC.Valeur, n, X0, Y0, Datum->Ellipsoide->Excentricite, Lambda,
                            Phi, X, Y);
}

void TTransverseMercatorBrut::Inverse(double X, double Y, double& Phi, double& Lambda) {
  EffacerFlottants();
  MercatorTransverseInverse(LandaC.Valeur, n, X0, Y0, Datum->Ellipsoide->Excentricite, X, Y,
                            Lambda, Phi);
}

void TTransverseMercatorBrut::FixerConstantes(double nCalcule, double Xs, double Ys,
                                              const std::string& TexteLandaC) {
  TTransverseMercatorBrut::SetReel(0, nCalcule);
  TTransverseMercatorBrut::SetReel(1, Xs);
  TTransverseMercatorBrut::SetReel(2, Ys);
  TTransverseMercatorBrut::SetAngle(0, TexteLandaC);
}

bool TTransverseMercatorBrut::PeutCalculer() const {
  return Valide && Datum != nullptr && Datum->Ellipsoide != nullptr;
}

void TTransverseMercatorBrut::CalculeZone(double k0, double Xs, int32_t Fuseau, bool Sud,
                                          std::string (*TexteMeridien)(int32_t Fuseau)) {
  if (!PeutCalculer()) return;
  CalculProtege([&] {
    EffacerFlottants();
    TTransverseMercatorBrut::SetReel(0, Datum->Ellipsoide->DemiGrandAxe * k0);
    TTransverseMercatorBrut::SetReel(1, Xs);
    TTransverseMercatorBrut::SetReel(2, Sud ? 10000000.0 : 0.0);
    // An extreme zone number overflows here: the meridian keeps its value.
    TTransverseMercatorBrut::SetAngle(0, TexteMeridien(Fuseau));
  });
}
