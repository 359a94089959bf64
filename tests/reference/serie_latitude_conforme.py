#!/usr/bin/env python3
"""The series of the geodetic latitude phi in the conformal latitude chi,
phi = chi + sum over j of e^(2j) d_j(chi), with which LatitudeDepuisIsometrique
(geodesie/ign.cpp) starts its iteration: prints, for each power of e^2, the
coefficients of sin 2chi, sin 4chi, ... in d_j, as exact fractions.

  tests/reference/serie_latitude_conforme.py [ORDRE]   (default 5: to e^10)

phi is the fixed point of the isometric latitude's inversion,
atanh(sin phi) = atanh(sin chi) + e atanh(e sin phi), whose right-hand side
is atanh(sin chi) + sum over k of e^(2k) sin^(2k-1)(phi)/(2k-1). Both sides
are expanded in powers of phi - chi and of e^2 (sympy) and solved order by
order; each d_j is a sum of sines of even multiples of chi up to 2j chi,
whose coefficients come out of an exact trapezoidal sum at 80 digits
(mpmath; the unsimplified d_j lose some 25 of them to cancellation) and are
recognised as fractions. A few minutes. The first four orders are the
classical ones (e^2/2 + 5e^4/24 + e^6/12 + 13e^8/360 for sin 2chi, ...).
"""
import sys
from fractions import Fraction

import mpmath as mp
import sympy as sp

mp.mp.dps = 80


def main():
    ordre = int(sys.argv[1]) if len(sys.argv) > 1 else 5
    chi, eps, d = sp.symbols("chi epsilon delta")
    inconnues = sp.symbols(f"d1:{ordre + 1}")
    delta = sum(eps ** (j + 1) * inconnues[j] for j in range(ordre))

    def taylor(f, debut):
        return sum(sp.diff(f, d, m).subs(d, 0) / sp.factorial(m) * d ** m
                   for m in range(debut, ordre + 1))

    gauche = taylor(sp.atanh(sp.sin(chi + d)) - sp.atanh(sp.sin(chi)), 1)
    droite = taylor(sum(eps ** k * sp.sin(chi + d) ** (2 * k - 1) / (2 * k - 1)
                        for k in range(1, ordre + 1)), 0)
    equation = sp.expand(sp.series(sp.expand((gauche - droite).subs(d, delta)), eps, 0,
                                   ordre + 1).removeO())
    solution = {}
    for j in range(1, ordre + 1):
        dj = sp.solve(equation.coeff(eps, j).subs(solution), inconnues[j - 1])[0]
        solution[inconnues[j - 1]] = dj
        f = sp.lambdify(chi, dj, "mpmath")
        # Exact for trigonometric polynomials of degree below the number of
        # points; the offset keeps clear of the poles of the intermediate
        # secants.
        n = 61
        points = [(m + mp.mpf(1) / 3) * mp.pi / n for m in range(n)]
        termes = []
        for k in range(1, j + 1):
            c = 2 * mp.fsum(f(x) * mp.sin(2 * k * x) for x in points) / n
            fraction = Fraction(mp.nstr(c, 70)).limit_denominator(10 ** 15)
            assert abs(c - mp.mpf(fraction.numerator) / fraction.denominator) < mp.mpf(10) ** -40
            termes.append(f"{fraction} sin {2 * k}chi")
        print(f"e^{2 * j}: " + " + ".join(termes))


if __name__ == "__main__":
    main()
