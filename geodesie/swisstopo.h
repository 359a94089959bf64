// The Gauss conformal sphere of an ellipsoid at a latitude of origin phi0:
// the sphere of radius R that osculates the ellipsoid there, onto which the
// ellipsoid maps conformally with longitudes scaled by the exponent alpha.
// Stateless functions of doubles: angles in radians, lengths in metres, e the
// first eccentricity. Each checks the floating-point flags before it returns.
#pragma once

// ln(tan(pi/4 + phi/2)), the isometric latitude on a sphere.
double LatitudeIsoSphere(double Phi);
// (alpha e/2) ln((1 + e sin phi)/(1 - e sin phi)): what the ellipsoid takes
// off alpha times the sphere's isometric latitude.
double TermeExcentricite(double e, double Alpha, double Phi);
// a sqrt(1 - e^2)/(1 - e^2 sin^2 phi0), the radius of mean curvature at phi0.
double RayonSphereGauss(double a, double e, double Phi0);
// sqrt(1 + e^2/(1 - e^2) cos^4 phi0).
double ExposantSphereGauss(double e, double Phi0);
