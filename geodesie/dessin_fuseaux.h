// The drawing engine of the multiple-zone projections whose zones are of
// equal width side by side around the globe (the transverse Mercator zone
// systems): over a map area given by its four WGS84 corners, the kilometric
// grid of every zone part the area touches and the zone limits, as WGS84
// polylines. Angles in radians, lengths in metres.
//
// Every operation raises the error that stops it, where it occurs: a fill
// may then have sized or filled part of the caller's records. The drawing
// operations of the projection guard them.
#pragma once

#include <cstdint>
#include <vector>

#include "geodesie/type_quadri.h"

class TMultiple;

// What the drawing needs of a zone system: the multiple-zone projection (its
// datum, its count of zones round the globe, the projection of each zone)
// and where its zones lie.
struct TSystemeFuseaux {
  TMultiple& Multiple;
  double Landa0;   // central meridian of zone 1
  double Pas;      // zone width; its sign is the direction zone numbers grow
};

// The map area: latitude and longitude of each of its four corners.
struct TQuadrilatere {
  double Phi[4];
  double Lambda[4];
};

// Zone parts: one per zone the area touches, doubled when the area
// straddles the equator (the northern parts first, in increasing zone
// number). Their count, the grid of each at the spacing Pas rounded to 1, 2
// or 5 times a power of ten into the caller's sized records (each line cut
// at its zone's edges and labelled with its value in kilometres), and the
// zone number of each record (negative for a southern part).
int32_t NombreParties(const TSystemeFuseaux& Systeme, const TQuadrilatere& Coins);
void RemplirQuadrillage(const TSystemeFuseaux& Systeme, const TQuadrilatere& Coins,
                        std::vector<TGrilleFuseau>& Grilles, double Pas);
std::vector<int32_t> FuseauxDesParties(const TSystemeFuseaux& Systeme, const TQuadrilatere& Coins);

// Zone limits: the meridians between the zones and, where the area
// straddles it, the equator, stretch by stretch. Their count, each sampled
// every Distance metres along it into the caller's sized records, and for
// each record whether it is a stretch of the equator.
int32_t NombreLimites(const TSystemeFuseaux& Systeme, const TQuadrilatere& Coins);
void RemplirLimites(const TSystemeFuseaux& Systeme, const TQuadrilatere& Coins,
                    std::vector<TPolySegment>& Lignes, double Distance);
std::vector<bool> EquateursDesLimites(const TSystemeFuseaux& Systeme, const TQuadrilatere& Coins);
