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
