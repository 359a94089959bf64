// Oblique stereographic projection of the ellipsoid in two steps: the
// ellipsoid mapped conformally onto a sphere (longitudes scaled by n1,
// isometric latitudes by n1 and shifted by c), then the sphere projected from
// the point opposite the centre (LandaC, PhiC on the sphere) onto the plane
// tangent at the centre, n2 being the sphere's radius times the scale. Given
// directly by those constants and the image (X0, Y0) of the centre; the forms
// given by a scale factor and an origin derive from it.
#pragma once

#include <optional>
#include <string>

#include "geodesie/datum.h"
#include "geodesie/ellipsoide.h"
#include "geodesie/ign.h"
#include "geodesie/projection.h"
#include "runtime/flottants.h"

class TStereographic : public TParametres<TStereographic, TProjection> {
public:
  double n1 = 0;
  double n2 = 0;
  double c = 0;
  TAngle LandaC;
  TAngle PhiC;
  double X0 = 0;
  double Y0 = 0;

  static constexpr TNature<TStereographic> Type{"St\xE9r\xE9ographique"};
  static constexpr TParamReel<TStereographic> Reels[] = {{"n1", &TStereographic::n1},
                                                         {"n2", &TStereographic::n2},
                                                         {"c", &TStereographic::c},
                                                         {"X0", &TStereographic::X0},
                                                         {"Y0", &TStereographic::Y0}};
  static constexpr TParamAngle<TStereographic> Angles[] = {{"LandaC", &TStereographic::LandaC},
                                                           {"PhiC", &TStereographic::PhiC}};

  void Directe(double Phi, double Lambda, double& X, double& Y) override;
  void Inverse(double X, double Y, double& Phi, double& Lambda) override;

  // Writes the whole sphere at once, the two angles last (their texts convert
  // again and may fail after the others are written).
  void DefinirParametres(const std::string& TexteLandaC, const std::string& TextePhiC,
                         double Valeurn1, double Valeurn2, double Valeurc, double ValeurX0,
                         double ValeurY0);

protected:
  // The computation of a derived class's sphere: on a valid object whose
  // datum has an ellipsoid, inside the guard that discards every error, with
  // the flags cleared. Calcul(a, e) computes and writes the constants.
  template <class TCalcul>
  void CalculerSphere(TCalcul&& Calcul) {
    if (!Valide || Datum == nullptr || Datum->Ellipsoide == nullptr) return;
    CalculProtege([&] {
      EffacerFlottants();
      Calcul(Datum->Ellipsoide->DemiGrandAxe, Datum->Ellipsoide->Excentricite);
    });
  }

private:
  // The turns of the point of tangency, prepared for the PhiC value they
  // carry and prepared again whenever PhiC has another.
  std::optional<TTangenceStereo> Tangence;

  const TTangenceStereo& TangenceAJour();
};
