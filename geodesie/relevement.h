// The extent of a map area: the area given by its four corners is enclosed
// in a spherical cap (centred on the corners' mean, as wide as its farthest
// corner), and the cap's latitude and longitude limits are what a drawing
// over the area has to cover. Angles in radians, lengths in metres.
#pragma once

class TDatum;

// Great-circle distance between two points on a sphere of radius R.
double DistanceOrthodromique(double Phi1, double Lambda1, double Phi2, double Lambda2, double R);

// The limits of the cap of centre (PhiC, LambdaC) and radius d on a sphere
// of radius R. A cap that reaches a pole spans every longitude, -π to π,
// and stops at that pole.
void EmpriseCalotte(double PhiC, double LambdaC, double d, double R, double& PhiMin,
                    double& PhiMax, double& LambdaMin, double& LambdaMax);

// The limits, on Datum, of the cap around the four WGS84 corners.
void EmpriseQuadrilatere(const TDatum& Datum, double Phi1, double Lambda1, double Phi2,
                         double Lambda2, double Phi3, double Lambda3, double Phi4, double Lambda4,
                         double& PhiMin, double& PhiMax, double& LambdaMin, double& LambdaMax);
