// A family of transverse Mercator zones of equal width laid side by side
// around the globe, with one scale factor and false easting for all, and one
// false northing per hemisphere (the UTM system is one). The forward
// transformation chooses the zone from the longitude; each zone is an
// ordinary transverse Mercator created the first time it is used.
//
// It also draws, over a map area given by its four WGS84 corners, the
// kilometric grid of every zone part the area touches and the zone limits,
// as WGS84 polylines. Each drawing operation catches its own errors: a
// count is then 0, a fill keeps what it had filled.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "geodesie/dessin_fuseaux.h"
#include "geodesie/multiple.h"
#include "geodesie/type_quadri.h"
#include "geodesie/projections/transmercator.h"

class TMultipleMercator : public TParametres<TMultipleMercator, TMultiple> {
public:
  // Northern zones by zone number, southern ones by minus the zone number;
  // index 0 of the northern array stays empty, an empty entry is a zone not
  // used yet. The zones belong to this object.
  std::vector<std::unique_ptr<TTransverseMercator>> FuseauxNord;
  std::vector<std::unique_ptr<TTransverseMercator>> FuseauxSud;
  TAngle LandaFuseau0;   // central meridian of zone 1
  TAngle Pas;            // zone width; its sign is the direction zone numbers grow
  double k0 = 0;
  double X0 = 0;
  double Y0Nord = 0;
  double Y0Sud = 0;

  static constexpr TNature<TMultipleMercator> Type{"Transverse Mercator Multiple"};
  static constexpr TParamReel<TMultipleMercator> Reels[] = {
      {"k0", &TMultipleMercator::k0},
      {"X0", &TMultipleMercator::X0},
      {"Y0Nord", &TMultipleMercator::Y0Nord},
      {"Y0Sud", &TMultipleMercator::Y0Sud}};
  static constexpr TParamAngle<TMultipleMercator> Angles[] = {
      {"LandaFuseau0", &TMultipleMercator::LandaFuseau0}, {"Pas", &TMultipleMercator::Pas}};

  void Directe(double Phi, double Lambda, double& X, double& Y, int32_t& Fuseau) override;
  void Inverse(int32_t Fuseau, double X, double Y, double& Phi, double& Lambda) override;

  // Zone parts: one per zone the area touches, doubled when the area
  // straddles the equator (the northern parts first, west to east).
  int32_t NbQuadrillage(double Phi1, double Lambda1, double Phi2, double Lambda2, double Phi3,
                        double Lambda3, double Phi4, double Lambda4) override;
  // The grid of each part at the spacing Pas rounded to 1, 2 or 5 times a
  // power of ten; each line is cut at its zone's edges and labelled with
  // its value in kilometres. Grilles is sized by the caller.
  void Quadrillage(double Phi1, double Lambda1, double Phi2, double Lambda2, double Phi3,
                   double Lambda3, double Phi4, double Lambda4,
                   std::vector<TGrilleFuseau>& Grilles, double Pas) override;
  // The meridians between the zones and, where the area straddles it, the
  // equator, stretch by stretch.
  int32_t NbLimite(double Phi1, double Lambda1, double Phi2, double Lambda2, double Phi3,
                   double Lambda3, double Phi4, double Lambda4) override;
  // Each limit sampled every Distance metres along it. Lignes is sized by
  // the caller.
  void Limite(double Phi1, double Lambda1, double Phi2, double Lambda2, double Phi3,
              double Lambda3, double Phi4, double Lambda4, std::vector<TPolySegment>& Lignes,
              double Distance) override;

  // The same fills, giving the message of the error that stopped them.
  std::string QuadrillageVerifie(double Phi1, double Lambda1, double Phi2, double Lambda2,
                                 double Phi3, double Lambda3, double Phi4, double Lambda4,
                                 std::vector<TGrilleFuseau>& Grilles, double Pas) override;
  std::string LimiteVerifiee(double Phi1, double Lambda1, double Phi2, double Lambda2, double Phi3,
                             double Lambda3, double Phi4, double Lambda4,
                             std::vector<TPolySegment>& Lignes, double Distance) override;

  // The zone number of each grid record, and whether each limit record is
  // a stretch of the equator.
  std::vector<int32_t> FuseauxQuadrillage(double Phi1, double Lambda1, double Phi2,
                                          double Lambda2, double Phi3, double Lambda3,
                                          double Phi4, double Lambda4) override;
  std::vector<bool> EquateursLimite(double Phi1, double Lambda1, double Phi2, double Lambda2,
                                    double Phi3, double Lambda3, double Phi4,
                                    double Lambda4) override;

  // The projection of zone Fuseau (positive: northern, zero or negative:
  // southern), created with the current parameters on first use and kept:
  // later parameter writes do not reach it.
  TTransverseMercator& ProjectionFuseau(int32_t Fuseau) override;
  // 2π over the width of Pas, to the nearest integer; 0 beyond 32 bits.
  int32_t NombreFuseaux() const override;
  double LargeurFuseau() const override;

private:
  // The zone system as the drawing engine sees it.
  TSystemeFuseaux Systeme();
};
