// Gauss-Laborde given by a scale factor k0 at an origin (Landa0, Phi0) and
// plane offsets: each descendant chooses its sphere and computes from these
// and the ellipsoid the constants of the raw projection it derives from. All
// three show this class's parameters; a write on a valid object recomputes
// the sphere at once.
#pragma once

#include "geodesie/datum.h"
#include "geodesie/ellipsoide.h"
#include "geodesie/projections/laborde.h"
#include "runtime/flottants.h"

class TLaborde_reel : public TLaborde {
public:
  using TListeParametres = TLaborde_reel;

  TAngle Landa0;
  TAngle Phi0;
  double k0 = 0;
  double X0 = 0;   // separate from the sphere's offsets, which derive from them
  double Y0 = 0;

  static constexpr TParamReel<TLaborde_reel> Reels[] = {
      {"k0", &TLaborde_reel::k0}, {"X0", &TLaborde_reel::X0}, {"Y0", &TLaborde_reel::Y0}};
  static constexpr TParamAngle<TLaborde_reel> Angles[] = {{"Landa0", &TLaborde_reel::Landa0},
                                                          {"Phi0", &TLaborde_reel::Phi0}};

  // The root's, then the sphere.
  void SetValide(bool Valeur) override;
  static constexpr const char* Critiques[] = {"Phi0"};
  void ApresEcriture() { CalculeConstantes(); }
  // The sphere's constants from the own parameters and the ellipsoid; errors
  // are discarded.
  virtual void CalculeConstantes() = 0;

protected:
  // The computation of a descendant's sphere, inside the guard that discards
  // every error, once the datum has an ellipsoid: Sphere(a, e, phi0) gives
  // n1, n2, c and the Y of the sphere's equator, phi0 being the Phi0 text
  // converted again. The result is written with DefinirParametres.
  template <class TSphere>
  void CalculerSphere(TSphere&& Sphere) {
    if (Datum == nullptr || Datum->Ellipsoide == nullptr) return;
    CalculProtege([&] {
      const double Phi = TexteVersAngle(Phi0.Texte);
      EffacerFlottants();
      double Valeurn1, Valeurn2, Valeurc, Ys;
      Sphere(Datum->Ellipsoide->DemiGrandAxe, Datum->Ellipsoide->Excentricite, Phi, Valeurn1,
             Valeurn2, Valeurc, Ys);
      DefinirParametres(Landa0.Texte, Valeurn1, Valeurn2, Valeurc, TLaborde_reel::X0, Ys);
    });
  }
};
