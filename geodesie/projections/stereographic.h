// Oblique stereographic projection of the ellipsoid in two steps: the
// ellipsoid mapped conformally onto a sphere (longitudes scaled by n1,
// isometric latitudes by n1 and shifted by c), then the sphere projected from
// the point opposite the centre (LandaC, PhiC on the sphere) onto the plane
// tangent at the centre, n2 being the sphere's radius times the scale. Given
// directly by those constants and the image (Xs, Ys) of the centre; the forms
// given by a scale factor and an origin derive from it.
#pragma once

#include <optional>
#include <string>

#include "geodesie/projections/sphere_conforme.h"

class TStereographic : public TParametres<TStereographic, TProjectionSphere> {
public:
  TAngle PhiC;

  static constexpr TNature<TStereographic> Type{"St\xE9r\xE9ographique"};
  static constexpr TParamReel<TStereographic> Reels[] = {{"n1", &TStereographic::n1},
                                                         {"n2", &TStereographic::n2},
                                                         {"c", &TStereographic::c},
                                                         {"X0", &TStereographic::Xs},
                                                         {"Y0", &TStereographic::Ys}};
  static constexpr TParamAngle<TStereographic> Angles[] = {{"LandaC", &TStereographic::LandaC},
                                                           {"PhiC", &TStereographic::PhiC}};

  void Directe(double Phi, double Lambda, double& X, double& Y) override;
  void Inverse(double X, double Y, double& Phi, double& Lambda) override;

  // Writes the whole sphere at once, the two angles last (their texts convert
  // again and may fail after the others are written).
  void DefinirParametres(const std::string& TexteLandaC, const std::string& TextePhiC,
                         const TSphereConforme& Valeurs, double ValeurXs, double ValeurYs);

  // What a derived class computes from parameters of its own: the sphere
  // and its centre's latitude as a text, written with DefinirParametres;
  // when PhiCExacte holds, the centre is then taken at that full precision,
  // which the text's rounding would not keep.
  struct TConstantes {
    TSphereConforme Valeurs;
    std::string TextePhiC;
    std::optional<double> PhiCExacte;
  };
  // Derived constants follow the parameters on a valid object only.
  static constexpr TRecalcul Recalcul = TRecalcul::SiValide;

protected:
  // The sphere written with the derived class's origin meridian and the
  // image (X0, Y0) of the centre.
  void FixerCentre(const TConstantes& C, const std::string& TexteLandaC, double ValeurXs,
                   double ValeurYs);

private:
  // The turns of the point of tangency, prepared for the PhiC value they
  // carry and prepared again whenever PhiC has another.
  std::optional<TTangenceStereo> Tangence;

  const TTangenceStereo& TangenceAJour();
};
