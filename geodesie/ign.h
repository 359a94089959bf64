// The agency's geodetic algorithms: stateless routines on doubles, angles in
// radians, lengths in metres, a the semi-major axis, e the first
// eccentricity. Several results come back through output arguments, in the
// order of their names. Each routine checks the floating-point flags before
// it returns (and inside its iterations); it does not clear them first.
#pragma once

double LatitudeIsometrique(double Phi, double e);
double LatitudeDepuisIsometrique(double L, double e);
double GrandeNormale(double Phi, double a, double e);
void GeographiqueVersCartesien(double Lambda, double Phi, double h, double a, double e,
                               double& X, double& Y, double& Z);
void CartesienVersGeographique(double X, double Y, double Z, double a, double e,
                               double& Lambda, double& Phi, double& h);
void Similitude(double Tx, double Ty, double Tz, double D, double Rx, double Ry, double Rz,
                double X, double Y, double Z, double& X2, double& Y2, double& Z2);
void SimilitudeInverseApprochee(double Tx, double Ty, double Tz, double D, double Rx, double Ry,
                                double Rz, double X2, double Y2, double Z2,
                                double& X, double& Y, double& Z);
void SimilitudeInverse(double Tx, double Ty, double Tz, double D, double Rx, double Ry, double Rz,
                       double X2, double Y2, double Z2, double& X, double& Y, double& Z);
void LambertDirecte(double Lambda, double Phi, double n, double c, double e, double LambdaC,
                    double Xs, double Ys, double& X, double& Y);
void LambertInverse(double X, double Y, double n, double c, double e, double LambdaC, double Xs,
                    double Ys, double& Lambda, double& Phi);
void ConstantesLambertTangent(double a, double e, double Phi0, double k0, double Y0,
                              double& n, double& c, double& Ys);
void ConstantesLambertSecant(double a, double e, double Phi0, double PhiA, double PhiB, double Y0,
                             double& n, double& c, double& Ys);
void CoefficientsArcMeridien(double e, double& C1, double& C2, double& C3, double& C4, double& C5);
double ArcMeridien(double Phi, double e);
void ConstantesMercatorTransverse(double a, double e, double k0, double Phi0, double Y0,
                                  double& n, double& Ys);
void CoefficientsMercatorDirecte(double e, double& C1, double& C2, double& C3, double& C4,
                                 double& C5);
void CoefficientsMercatorInverse(double e, double& C1, double& C2, double& C3, double& C4,
                                 double& C5);
void MercatorTransverseDirecte(double LambdaC, double n, double Xs, double Ys, double e,
                               double Lambda, double Phi, double& X, double& Y);
void MercatorTransverseInverse(double LambdaC, double n, double Xs, double Ys, double e, double X,
                               double Y, double& Lambda, double& Phi);

// Double projections through a conformal sphere: the ellipsoid onto the
// sphere by sphere longitude = n1 (lambda - LambdaC) and sphere isometric
// latitude = n1 L(phi, e) + c, then the sphere onto the plane, n2 being the
// sphere's radius times the scale factor. Gauss-Laborde is the transverse
// Mercator of the sphere about the central meridian, (Xs, Ys) the image of
// the central meridian on the sphere's equator.
//
// The constants of such a sphere, which the Gauss-Laborde and stereographic
// projections share.
struct TSphereConforme {
  double n1 = 0;   // exponent of the mapping (dimensionless)
  double n2 = 0;   // the sphere's radius times the scale factor, metres
  double c = 0;    // constant of the isometric latitude (dimensionless)
};
void LabordeDirecte(double Lambda, double Phi, double e, double LambdaC, double n1, double n2,
                    double Xs, double Ys, double c, double& X, double& Y);
void LabordeInverse(double X, double Y, double e, double LambdaC, double n1, double n2, double Xs,
                    double Ys, double c, double& Lambda, double& Phi);
// The oblique stereographic projection of the sphere, tangent at the sphere
// latitude PhiC on the central meridian, whose image is (Xs, Ys).
void StereographiqueDirecte(double LambdaC, double PhiC, double c, double n1, double n2, double Xs,
                            double Ys, double e, double Lambda, double Phi, double& X, double& Y);
void StereographiqueInverse(double LambdaC, double PhiC, double c, double n1, double n2, double Xs,
                            double Ys, double e, double X, double Y, double& Lambda, double& Phi);
// The same, with the turns about the second axis that bring the point of
// tangency to the pole (by pi/2 - PhiC) and back (by PhiC - pi/2) prepared
// once for a sphere: their cosines and sines depend on PhiC alone, and the
// results are those of the routines above to the bit.
struct TTangenceStereo {
  double PhiC;
  double CosAller, SinAller;
  double CosRetour, SinRetour;
  explicit TTangenceStereo(double PhiC);
};
void StereographiqueDirecte(const TTangenceStereo& Tangence, double LambdaC, double c, double n1,
                            double n2, double Xs, double Ys, double e, double Lambda, double Phi,
                            double& X, double& Y);
void StereographiqueInverse(const TTangenceStereo& Tangence, double LambdaC, double c, double n1,
                            double n2, double Xs, double Ys, double e, double X, double Y,
                            double& Lambda, double& Phi);

// The constants of the three spheres at an origin latitude Phi0 with scale
// k0. The bitangent sphere (n1 = 1) touches the ellipsoid along the parallel
// Phi0, whose latitude it keeps.
void ConstantesSphereBitangente(double a, double e, double Phi0, double k0, double& n2, double& c);
// The Gauss sphere of mean curvature at Phi0, on which the origin lies at the
// latitude PhiS0 = asin(sin Phi0 / n1).
void ConstantesStereoCourbure(double a, double e, double Phi0, double k0, double& n1, double& n2,
                              double& c, double& PhiS0);
// The same sphere for Gauss-Laborde, with the Y of its equator Ys put so that
// the origin maps to the northing Y0.
void ConstantesLabordeCourbure(double a, double e, double Phi0, double k0, double Y0, double& n1,
                               double& c, double& n2, double& Ys);
// The equatorial sphere (n1 = 1, c = 0): latitudes become conformal
// latitudes, and the radius keeps the scale k0 along the parallel Phi0, whose
// image is the sphere latitude PhiS0.
void ConstantesStereoEquatoriale(double a, double e, double Phi0, double k0, double& n2,
                                 double& PhiS0);
double RayonLabordeEquatoriale(double a, double e, double Phi0, double k0);

// The unit sphere: a direction to its vector and back, and the rotation of a
// vector by Theta about the second axis.
void SphereVersCartesien(double Lambda, double Phi, double& x, double& y, double& z);
void CartesienVersSphere(double x, double y, double z, double& Lambda, double& Phi);
void RotationAxeY(double x, double y, double z, double Theta, double& x2, double& y2, double& z2);
