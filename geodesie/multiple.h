#pragma once

#include <cstdint>
#include <vector>

#include "geodesie/ancetre.h"

struct TGrilleFuseau;
struct TPolySegment;

// A multiple-zone projection: the forward transformation chooses the zone,
// the inverse is told it.
class TMultiple : public TAncetre {
public:
  virtual void Directe(double Phi, double Lambda, double& X, double& Y, int32_t& Fuseau) = 0;
  virtual void Inverse(int32_t Fuseau, double X, double Y, double& Phi, double& Lambda) = 0;

  // Drawing of zone grids and zone limits in WGS84 over a map area given by
  // its four corners (latitude, longitude, radians, WGS84). The caller sizes
  // its array with the count, then has it filled. A class that does not draw
  // keeps these: nothing to draw, nothing filled.
  virtual int32_t NbQuadrillage(double Phi1, double Lambda1, double Phi2, double Lambda2,
                                double Phi3, double Lambda3, double Phi4, double Lambda4);
  virtual void Quadrillage(double Phi1, double Lambda1, double Phi2, double Lambda2, double Phi3,
                           double Lambda3, double Phi4, double Lambda4,
                           std::vector<TGrilleFuseau>& Grilles, double Pas);
  virtual int32_t NbLimite(double Phi1, double Lambda1, double Phi2, double Lambda2, double Phi3,
                           double Lambda3, double Phi4, double Lambda4);
  virtual void Limite(double Phi1, double Lambda1, double Phi2, double Lambda2, double Phi3,
                      double Lambda3, double Phi4, double Lambda4,
                      std::vector<TPolySegment>& Lignes, double Distance);
};
