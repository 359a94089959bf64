#!/usr/bin/env python3
"""Reference values for every system geoconv knows by an EPSG code: the
systems the export registers and those of geoconv's catalogue.

Computed with PROJ (Debian package proj-bin) from the EPSG register in its
database, independently of our geodesy code and of our definition lines:
only the list of codes, and for each projection the code of the datum it is
defined on, are read from the catalogue.

    tests/reference/catalogue_epsg.py > tests/data/catalogue_epsg.txt

The tests only read the committed output: they never need PROJ.
"""

import json
import re
import subprocess
import sys
from pathlib import Path

RACINE = Path(__file__).resolve().parents[2]
CATALOGUE = RACINE / "geoconv" / "catalogue.txt"

# The export's built-in systems: code, short name, and for a projection the
# short name of its datum.
INTEGRES = [
    (4326, "WGS84", None),
    (2154, "LT 93", "WGS84"),
    (4275, "NTF", None),
    (27561, "LT 1", "NTF"),
    (27562, "LT 2", "NTF"),
    (27563, "LT 3", "NTF"),
    (27564, "LT 4", "NTF"),
    (4622, "Ste-Anne", None),
    (2970, "Guadeloupe SA", "Ste-Anne"),
    (32622, "UTM 22 N", "WGS84"),
]

# For each geographic system, the published transformation its datum line
# applies (EPSG operation codes). Where the register's best way to WGS 84
# goes through the modern datum of the territory, the transformation to
# that datum is used and that datum taken as WGS 84 (its own transformation
# to WGS 84 is null). NTF: the mean translation, as geoconv applies it
# without the IGN grid file.
TRANSFORMATIONS = {
    4326: None,
    4171: 1671,   # RGF93 v1 to WGS 84 (1)
    4275: 1193,   # NTF to WGS 84 (1)
    4622: 1905,   # Guadeloupe 1948 to WGS 84 (2)
    5489: 5501,   # RGAF09 to WGS 84 (1)
    4625: 1910,   # Martinique 1938 to WGS 84 (2)
    4624: 4840,   # RGFG95 to WGS 84 (2)
    4623: 1908,   # CSG67 to RGFG95 (1)
    4627: 1912,   # RGR92 to WGS 84 (1)
    4626: 1926,   # Reunion 1947 to RGR92 (1)
    4470: 4476,   # RGM04 to WGS 84 (1)
    4632: 5888,   # Combani 1950 to RGM04 (1)
    4463: 4477,   # RGSPM06 to WGS 84 (1)
    4638: 8270,   # Saint Pierre et Miquelon 1950 to WGS 84 (2)
    4687: 8828,   # RGPF to WGS 84 (1)
    4628: 1924,   # Tahiti 52 to WGS 84 (1)
    4749: 15880,  # RGNC91-93 to WGS 84 (1)
    4258: 1149,   # ETRS89 to WGS 84 (1)
    4807: 1763,   # NTF (Paris) to NTF (1): the meridian alone
}

# Geographic systems whose longitudes count from the Paris meridian
# ("Datum Paris" lines); their transformation takes grads.
MERIDIEN_PARIS = 2.33722916666667  # degrees east of Greenwich, 2°20'14.025''

TOLERANCE_PROJECTION = 0.001  # metres


def executer(commande, entree=""):
    return subprocess.run(commande, input=entree, capture_output=True, text=True,
                          check=True).stdout


def projjson(*arguments):
    return json.loads(executer(["projinfo", "-o", "PROJJSON", "-q", *arguments]))


def champs(texte):
    """The fields of a definition body: blanks separate, quotes group."""
    return [a or b for a, b in re.findall(r'"([^"]*)"|(\S+)', texte)]


def entrees_catalogue():
    """(code, short name, datum short name or None) for each coded line."""
    entrees = []
    code = None
    for ligne in CATALOGUE.read_text(encoding="utf-8").splitlines():
        m = re.match(r"\s*#\s*EPSG:(\d+)\b", ligne)
        if m:
            code = int(m.group(1))
            continue
        if ligne.strip() and not ligne.lstrip().startswith("#") and code is not None:
            tete, corps = ligne.split("=", 1)
            valeurs = champs(corps)
            datum = valeurs[2] if tete.startswith(("Projection", "Multiple")) else None
            entrees.append((code, valeurs[0], datum, tete.startswith("Datum Paris")))
        code = None
    return entrees


def points(code):
    """Two points of the system's area of use: its centre, and a point a
    quarter of the way from its south-west corner."""
    d = projjson(f"EPSG:{code}")
    b = d["bbox"] if "bbox" in d else d["usages"][0]["bbox"]
    s, w, n, e = (b["south_latitude"], b["west_longitude"], b["north_latitude"],
                  b["east_longitude"])
    if e < w:
        e += 360
    def lon(x):
        return x - 360 if x > 180 else x
    return [(round((s + n) / 2, 8), round(lon((w + e) / 2), 8)),
            (round(s + (n - s) / 4, 8), round(lon(w + (e - w) / 4), 8))]


def ligne(code, nature, autre, phi, lam, v1, v2, tolerance):
    return f"{code};{nature};{autre};{phi:.8f};{lam:.8f};{v1};{v2};{tolerance:g}"


def lignes_projection(code, geo):
    d = projjson(f"EPSG:{code}")
    axes = [a["direction"] for a in d["coordinate_system"]["axis"]]
    resultat = []
    for phi, lam in points(code):
        sortie = executer(["cs2cs", "-f", "%.6f", f"EPSG:{geo}", f"EPSG:{code}"],
                          f"{phi:.8f} {lam:.8f}\n").split()
        x, y = float(sortie[0]), float(sortie[1])
        if axes[0] == "north":
            x, y = y, x
        resultat.append(ligne(code, "projection", geo, phi, lam, f"{x:.4f}", f"{y:.4f}",
                              TOLERANCE_PROJECTION))
    return resultat


def lignes_datum(code, paris=False):
    operation = TRANSFORMATIONS[code]
    resultat = []
    # A point of a Paris system is written with its own longitude; its
    # transformation reads grads.
    decalage = MERIDIEN_PARIS if paris else 0
    unite = 200 / 180 if paris else 1
    if operation is None:
        cible, precision, pipeline = code, 0.001, None
    else:
        d = projjson("-k", "operation", f"EPSG:{operation}")
        cible, precision = d["target_crs"]["id"]["code"], d["accuracy"]
        pipeline = executer(["projinfo", "-k", "operation", f"EPSG:{operation}", "-o", "PROJ",
                             "-q", "--single-line"]).strip()
    for phi, lam in points(code):
        lam = round(lam - decalage, 8)
        if pipeline is None:
            phi2, lam2 = phi, lam
        else:
            sortie = executer(["cct", "-d", "12", *pipeline.split()],
                              f"{phi * unite:.10f} {lam * unite:.10f} 0 0\n").split()
            phi2, lam2 = float(sortie[0]), float(sortie[1])
        resultat.append(ligne(code, "datum", cible, phi, lam, f"{phi2:.10f}", f"{lam2:.10f}",
                              max(float(precision), 0.001)))
    return resultat


def main():
    entrees = [(*e, False) for e in INTEGRES] + entrees_catalogue()
    codes = {nom: code for code, nom, _, _ in entrees}
    print("""\
# Reference values for the systems geoconv names by EPSG code (the export's
# built-in systems, then those of geoconv/catalogue.txt), computed with PROJ
# from the EPSG register by tests/reference/catalogue_epsg.py.
#
# One point per line, fields separated by ";":
#   1  the EPSG code of the system
#   2  "projection" or "datum"
#   3  projection: the code of the geographic system it is defined on;
#      datum: the code of the geographic system the published
#      transformation of the datum leads to (WGS 84, or the territory's
#      modern datum, itself WGS 84 within a metre)
#   4  latitude, decimal degrees (for a projection on the system of field 3,
#      for a datum on its own)
#   5  longitude from Greenwich (from Paris for a system that counts from
#      the Paris meridian, such as 4807), decimal degrees
#   6  projection: easting in metres (cs2cs); datum: the latitude on the
#      system of field 3 (cct, the published transformation)
#   7  projection: northing in metres; datum: the longitude
#   8  tolerance in metres: a millimetre for a projection, the accuracy the
#      register gives the transformation for a datum (at least a millimetre)
# Lines starting with "#" are comments.""")
    for code, nom, datum, paris in entrees:
        if datum is None:
            lignes = lignes_datum(code, paris)
        else:
            lignes = lignes_projection(code, codes[datum])
        print(f"# {nom}")
        for l in lignes:
            print(l)


if __name__ == "__main__":
    sys.exit(main())
