// The agency's geodetic algorithms: stateless routines on doubles. Units
// throughout: angles in radians (longitudes from Greenwich, positive east;
// latitudes positive north), lengths in metres, a the semi-major axis in
// metres, e the first eccentricity (dimensionless). Arguments passed by
// value are inputs; those passed by reference (double&) are outputs, in the
// order of their names. Each
// routine checks the floating-point flags before it returns (and inside its
// iterations) and raises the run time's error for an invalid operation, a
// division by zero or an overflow; it does not clear the flags first.
//
// The accuracy sentences were measured: against the agency's published
// test values where the tests hold them (tests/geodesie/ign_test.cpp),
// against values computed at 40 digits, and against PROJ's cs2cs on 20 000
// random points of each area named (the largest differences seen; a
// micrometre is the sixth decimal that cs2cs wrote).
#pragma once

// The isometric latitude L of latitude Phi: ln(tan(π/4 + Phi/2) ·
// ((1 − e·sin Phi)/(1 + e·sin Phi))^(e/2)), dimensionless; finite at the
// poles. Within 2e-15 of the agency's test values.
double LatitudeIsometrique(double Phi, double e);
// The latitude (radians) whose isometric latitude is L, by the agency's
// fixed-point iteration to 1e-11 radian (in one step when e is 0); raises an
// invalid operation when it does not converge. Within 2e-14 radian of the
// agency's test values; LatitudeIsometrique and back closes to 7e-14 radian
// up to 88.8 degrees north and south.
double LatitudeDepuisIsometrique(double L, double e);
// The great normal N = a / √(1 − e²·sin²Phi) at latitude Phi, metres: the
// radius of curvature in the prime vertical. Within 1e-9 metre of the same
// formula in extended precision on GRS 80.
double GrandeNormale(double Phi, double a, double e);
// Geographic coordinates (Lambda, Phi, ellipsoidal height h in metres) to
// geocentric X, Y, Z (outputs, metres) on the ellipsoid (a, e). Within 1e-9
// metre of the agency's test values.
void GeographiqueVersCartesien(double Lambda, double Phi, double h, double a, double e,
                               double& X, double& Y, double& Z);
// Geocentric X, Y, Z (metres) to Lambda, Phi (outputs, radians) and the
// ellipsoidal height h (output, metres), the latitude iterated to 1e-11
// radian; on the polar axis (X = Y = 0) a division by zero. Within 2e-14
// radian and 5e-5 metre of the agency's test values, and of the geographic
// point it came from over the whole globe between −100 m and 5000 m.
void CartesienVersGeographique(double X, double Y, double Z, double a, double e,
                               double& Lambda, double& Phi, double& h);
// The same without the height, for a change of datum: the same Lambda and
// Phi, the same errors.
void CartesienVersGeographique(double X, double Y, double Z, double a, double e,
                               double& Lambda, double& Phi);
// The terms of the geocentric inverse on the ellipsoid (a, e), made once for
// the many points converted on it: for a > 0 and 0 <= e < 1, where none of
// them can fail.
struct TGeocentrique {
  TGeocentrique(double a, double e);
  double a, e;
  double Ae2, QuartA2, UnMoinsE2, ASurB, E2B, E2A;
};
// The same as the form above on the ellipsoid of these terms: the same bits.
void CartesienVersGeographique(double X, double Y, double Z, const TGeocentrique& Ellipsoide,
                               double& Lambda, double& Phi);
// The seven-parameter similarity from geocentric X, Y, Z (inputs, metres)
// to X2, Y2, Z2 (outputs): translations Tx, Ty, Tz in metres, D the scale
// correction as a fraction (1e-6 for one part per million), rotations Rx,
// Ry, Rz in radians, in the small-angle form (rows (1 + D, −Rz, Ry), (Rz,
// 1 + D, −Rx), (−Ry, Rx, 1 + D)); its exact inverse below takes the result
// back within 1e-9 metre.
void Similitude(double Tx, double Ty, double Tz, double D, double Rx, double Ry, double Rz,
                double X, double Y, double Z, double& X2, double& Y2, double& Z2);
// Its first-order inverse, X2, Y2, Z2 back to X, Y, Z (outputs), with the
// same parameters: exact for a translation alone; with the Sainte-Anne
// parameters it misses the point it inverts by 0.15 mm, with rotations of
// 3 seconds and a scale of 8 ppm by 1.8 mm.
void SimilitudeInverseApprochee(double Tx, double Ty, double Tz, double D, double Rx, double Ry,
                                double Rz, double X2, double Y2, double Z2,
                                double& X, double& Y, double& Z);
// Its exact inverse, the 3×3 system solved in closed form: back within
// 1e-9 metre of the point for the same parameters.
void SimilitudeInverse(double Tx, double Ty, double Tz, double D, double Rx, double Ry, double Rz,
                       double X2, double Y2, double Z2, double& X, double& Y, double& Z);
// Lambert conformal conic, direct: (Lambda, Phi) to X, Y (outputs, metres)
// on the cone of exponent n, radius constant c (metres), central meridian
// LambdaC, apex at (Xs, Ys), on an ellipsoid of eccentricity e. Within 1e-9
// metre of the agency's test value, and within a micrometre of cs2cs over
// France for Lambert-93 and a tangent NTF zone.
void LambertDirecte(double Lambda, double Phi, double n, double c, double e, double LambdaC,
                    double Xs, double Ys, double& X, double& Y);
// Its inverse, X, Y (metres) to Lambda, Phi (outputs), the latitude iterated
// to 1e-11 radian; at the apex an invalid operation. Gives cs2cs's
// Lambert-93 points over France back within 1e-12 degree.
void LambertInverse(double X, double Y, double n, double c, double e, double LambdaC, double Xs,
                    double Ys, double& Lambda, double& Phi);
// The cone tangent to the parallel Phi0 with scale k0 there and false
// northing Y0 (metres) on it: n = sin Phi0, c (metres) and the apex's Ys
// (metres), outputs. Within 1e-8 metre and 1e-15 of the agency's values for
// zone II of the NTF.
void ConstantesLambertTangent(double a, double e, double Phi0, double k0, double Y0,
                              double& n, double& c, double& Ys);
// The cone secant to the parallels PhiA and PhiB (in either order), false
// northing Y0 on the origin parallel Phi0: n, c (metres) and the apex's Ys
// (metres), outputs; when Phi0 is the pole Ys is Y0. PhiA = PhiB is an
// invalid operation. Within 1e-8 metre and 5e-16 of the agency's values for
// Lambert-93.
void ConstantesLambertSecant(double a, double e, double Phi0, double PhiA, double PhiB, double Y0,
                             double& n, double& c, double& Ys);
// The five coefficients of the meridian arc series in e (outputs,
// dimensionless; the agency's series to e⁸).
void CoefficientsArcMeridien(double e, double& C1, double& C2, double& C3, double& C4, double& C5);
// The meridian arc from the equator to latitude Phi divided by a
// (dimensionless; times a, metres). Within a micrometre of the arc
// integrated at 40 digits on GRS 80, up to the pole.
double ArcMeridien(double Phi, double e);
// The transverse Mercator's constants from the scale k0 on the central
// meridian and the false northing Y0 (metres) at latitude Phi0: n = k0·a
// (metres) and Ys (metres), the Y of the equator, outputs; Ys within a
// micrometre, as the meridian arc.
void ConstantesMercatorTransverse(double a, double e, double k0, double Phi0, double Y0,
                                  double& n, double& Ys);
// The five coefficients of the direct and of the inverse series of the
// transverse Mercator in e (outputs, dimensionless; to e⁸).
void CoefficientsMercatorDirecte(double e, double& C1, double& C2, double& C3, double& C4,
                                 double& C5);
void CoefficientsMercatorInverse(double e, double& C1, double& C2, double& C3, double& C4,
                                 double& C5);
// Transverse Mercator, direct: (Lambda, Phi) to X, Y (outputs, metres), with
// central meridian LambdaC, n = k0·a (metres) and the image (Xs, Ys) of the
// central meridian on the equator, by the agency's complex series. Within
// a micrometre of the sixth-order series at 40 digits, and of cs2cs within
// 6 degrees of the central meridian between 80° S and 80° N.
void MercatorTransverseDirecte(double LambdaC, double n, double Xs, double Ys, double e,
                               double Lambda, double Phi, double& X, double& Y);
// Its inverse, X, Y (metres) to Lambda, Phi (outputs), the latitude iterated
// to 1e-11 radian. Within 4e-13 radian of the 40-digit values; a direct
// and inverse pass closes to 3e-13 radian within 9 degrees of the meridian,
// and cs2cs's points come back within 2e-11 degree.
void MercatorTransverseInverse(double LambdaC, double n, double Xs, double Ys, double e, double X,
                               double Y, double& Lambda, double& Phi);

// Double projections through a conformal sphere: the ellipsoid onto the
// sphere by sphere longitude = n1 (lambda - LambdaC) and sphere isometric
// latitude = n1 L(phi, e) + c, then the sphere onto the plane, n2 being the
// sphere's radius times the scale factor (metres).
//
// The constants of such a sphere, which the Gauss-Laborde and stereographic
// projections share.
struct TSphereConforme {
  double n1 = 0;   // exponent of the mapping (dimensionless)
  double n2 = 0;   // the sphere's radius times the scale factor, metres
  double c = 0;    // constant of the isometric latitude (dimensionless)
};
// Gauss-Laborde, the transverse Mercator of the sphere about the central
// meridian: (Lambda, Phi) to X, Y (outputs, metres), (Xs, Ys) the image of
// the central meridian on the sphere's equator. On the sphere of curvature
// of Réunion's grid, within a micrometre of cs2cs (gstmerc) over the island.
void LabordeDirecte(double Lambda, double Phi, double e, double LambdaC, double n1, double n2,
                    double Xs, double Ys, double c, double& X, double& Y);
// Its inverse, X, Y (metres) to Lambda, Phi (outputs), the latitude iterated
// to 1e-11 radian: cs2cs's points over Réunion come back within 1e-12
// degree.
void LabordeInverse(double X, double Y, double e, double LambdaC, double n1, double n2, double Xs,
                    double Ys, double c, double& Lambda, double& Phi);
// The oblique stereographic projection of the sphere, tangent at the sphere
// latitude PhiC on the central meridian, whose image is (Xs, Ys): (Lambda,
// Phi) to X, Y (outputs, metres), and back (outputs Lambda, Phi, the
// latitude iterated to 1e-11 radian). On the sphere of curvature of the
// Dutch grid within a micrometre of cs2cs (sterea) over the Netherlands,
// and on the polar sphere of UPS within a micrometre north of 84° N and
// south of 80° S; the way back within 1e-12 degree (RD), 2e-10 degree of
// longitude near the pole (UPS).
void StereographiqueDirecte(double LambdaC, double PhiC, double c, double n1, double n2, double Xs,
                            double Ys, double e, double Lambda, double Phi, double& X, double& Y);
void StereographiqueInverse(double LambdaC, double PhiC, double c, double n1, double n2, double Xs,
                            double Ys, double e, double X, double Y, double& Lambda, double& Phi);
// The same, with the turns about the second axis that bring the point of
// tangency to the pole (by pi/2 - PhiC) and back (by PhiC - pi/2) prepared
// once for a sphere: their cosines and sines depend on PhiC alone (input,
// radians), and the results are those of the routines above to the bit.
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
// k0 (inputs); the outputs are n1 and c (dimensionless), n2 (metres), and
// the origin's latitude PhiS0 on the sphere (radians) or the Y of the
// sphere's equator Ys (metres). Closed forms: the projections built on them
// agree with cs2cs as said above. The bitangent sphere (n1 = 1) touches the
// ellipsoid along the parallel Phi0, whose latitude it keeps.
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
// The radius n2 (metres) of that sphere for Gauss-Laborde; at the poles a
// division by zero.
double RayonLabordeEquatoriale(double a, double e, double Phi0, double k0);

// The unit sphere: a direction (Lambda, Phi, radians) to its vector x, y, z
// and back, and the rotation of a vector by Theta (radians) about the second
// axis; outputs by reference. A direction to its vector and back closes to
// 1e-14 radian over the sphere, a rotation and its opposite to 3e-16.
void SphereVersCartesien(double Lambda, double Phi, double& x, double& y, double& z);
void CartesienVersSphere(double x, double y, double z, double& Lambda, double& Phi);
void RotationAxeY(double x, double y, double z, double Theta, double& x2, double& y2, double& z2);
