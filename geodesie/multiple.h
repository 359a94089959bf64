#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "geodesie/ancetre.h"

class TProjection;
struct TGrilleFuseau;
struct TPolySegment;

// A multiple-zone projection: the forward transformation chooses the zone,
// the inverse is told it.
class TMultiple : public TAncetre {
public:
  virtual void Directe(double Phi, double Lambda, double& X, double& Y, int32_t& Fuseau) = 0;
  virtual void Inverse(int32_t Fuseau, double X, double Y, double& Phi, double& Lambda) = 0;

  // The single projection of zone Fuseau (positive in the north, zero or
  // negative in the south), made on first use and owned by this object: a
  // point can be carried into a zone other than the one Directe chooses.
  virtual TProjection& ProjectionFuseau(int32_t Fuseau) = 0;
  // How many zones go round the globe (60 for UTM), numbered 1 to that
  // number in the north and their negatives in the south; 0 when the zones
  // have no width, or too many to be counted in 32 bits. Raises nothing.
  virtual int32_t NombreFuseaux() const { return 0; }
  // The width of a zone, radians, positive; 0 for a class without zones.
  virtual double LargeurFuseau() const { return 0; }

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
  // The same fills for a caller that must not take a drawing left
  // unfinished for a whole one (an error stops a fill with a record sized
  // but not yet filled, or a line not yet cut at its zone's edges): the
  // message of the error that stopped the fill, or an empty text when it
  // ran to its end.
  virtual std::string QuadrillageVerifie(double Phi1, double Lambda1, double Phi2,
                                         double Lambda2, double Phi3, double Lambda3,
                                         double Phi4, double Lambda4,
                                         std::vector<TGrilleFuseau>& Grilles, double Pas);
  virtual std::string LimiteVerifiee(double Phi1, double Lambda1, double Phi2, double Lambda2,
                                     double Phi3, double Lambda3, double Phi4, double Lambda4,
                                     std::vector<TPolySegment>& Lignes, double Distance);
  // What each record of those fills holds, for a caller that labels them:
  // the zone number of each grid record (negative for a southern part), and
  // for each limit record whether it is a stretch of the equator rather
  // than a meridian. In record order; empty when nothing can be drawn.
  virtual std::vector<int32_t> FuseauxQuadrillage(double Phi1, double Lambda1, double Phi2,
                                                  double Lambda2, double Phi3, double Lambda3,
                                                  double Phi4, double Lambda4);
  virtual std::vector<bool> EquateursLimite(double Phi1, double Lambda1, double Phi2,
                                            double Lambda2, double Phi3, double Lambda3,
                                            double Phi4, double Lambda4);
};
