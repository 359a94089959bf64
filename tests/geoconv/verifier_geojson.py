#!/usr/bin/env python3
"""Runs geoconv --quadrillage and --limites over a few areas, parses their
output with Python's JSON parser and checks it as GeoJSON (RFC 7946): a
FeatureCollection of LineString features (MultiLineString where a line is
cut at 180 degrees) with [longitude, latitude] positions, no line jumping
across the antimeridian, and the properties geoconv gives each kind of line.

  verifier_geojson.py GEOCONV
"""
import json
import subprocess
import sys

FRANCE = ["51.1°", "-5.2°", "51.1°", "9.6°", "41.3°", "9.6°", "41.3°", "-5.2°"]
EQUATEUR = ["0.6°", "5.5°", "0.6°", "6.5°", "-0.5°", "6.5°", "-0.5°", "5.5°"]
ANTIMERIDIEN = ["1", "175", "1", "-175", "-20", "-175", "-20", "175"]
UNE_ZONE = ["46°", "2.5°", "46°", "3.5°", "45°", "3.5°", "45°", "2.5°"]

erreurs = []


def refuser(constante):
    raise ValueError("not JSON: " + constante)


def lancer(geoconv, arguments):
    r = subprocess.run([geoconv] + arguments, capture_output=True)
    if r.returncode != 0 or r.stderr:
        erreurs.append(f"{arguments}: status {r.returncode}, {r.stderr!r}")
        return None
    # Strict: UTF-8, no NaN or Infinity.
    return json.loads(r.stdout.decode("utf-8"), parse_constant=refuser)


def position(p, ou):
    if not (isinstance(p, list) and len(p) == 2 and
            all(isinstance(v, (int, float)) and not isinstance(v, bool) for v in p)):
        erreurs.append(f"{ou}: position {p!r}")
        return
    lon, lat = p
    if not (-180 <= lon <= 180 and -90 <= lat <= 90):
        erreurs.append(f"{ou}: [longitude, latitude] out of range: {p!r}")


def antimeridien(partie, ou):
    """No line jumps across the map: it is cut at 180 degrees (RFC 7946 3.1.9)."""
    for a, b in zip(partie, partie[1:]):
        if isinstance(a, list) and isinstance(b, list) and abs(b[0] - a[0]) > 180:
            erreurs.append(f"{ou}: {a!r} then {b!r} across the antimeridian")
            return


def collection(doc, proprietes, ou):
    if not isinstance(doc, dict) or set(doc) != {"type", "features"} or \
            doc["type"] != "FeatureCollection" or not isinstance(doc["features"], list):
        erreurs.append(f"{ou}: not a FeatureCollection")
        return []
    for i, f in enumerate(doc["features"]):
        ici = f"{ou} feature {i}"
        if not isinstance(f, dict) or set(f) != {"type", "properties", "geometry"} or \
                f["type"] != "Feature":
            erreurs.append(f"{ici}: not a Feature")
            continue
        g = f["geometry"]
        if not isinstance(g, dict) or set(g) != {"type", "coordinates"} or \
                g["type"] not in ("LineString", "MultiLineString") or \
                not isinstance(g["coordinates"], list):
            erreurs.append(f"{ici}: not a LineString or a MultiLineString")
            continue
        parties = g["coordinates"] if g["type"] == "MultiLineString" else [g["coordinates"]]
        if g["type"] == "MultiLineString" and len(parties) < 2:
            erreurs.append(f"{ici}: a MultiLineString of one line")
        for partie in parties:
            if not isinstance(partie, list) or len(partie) < 2:
                erreurs.append(f"{ici}: a line of fewer than two positions")
                continue
            for p in partie:
                position(p, ici)
            antimeridien(partie, ici)
        proprietes(f["properties"], ici)
    return doc["features"]


def grille(p, ou):
    if not isinstance(p, dict) or list(p) != ["fuseau", "ligne", "libelle"] or \
            not isinstance(p["fuseau"], int) or p["fuseau"] == 0 or \
            p["ligne"] not in ("X", "Y") or not isinstance(p["libelle"], str):
        erreurs.append(f"{ou}: grid properties {p!r}")
        return
    try:
        float(p["libelle"])
    except ValueError:
        erreurs.append(f"{ou}: label {p['libelle']!r} is not kilometres")


def limite(p, ou):
    if p not in ({"limite": "meridien"}, {"limite": "equateur"}):
        erreurs.append(f"{ou}: limit properties {p!r}")


def espacements(features, pas_km, ou):
    """Lines of constant X of one zone part follow each other by the spacing."""
    precedent = {}
    for f in features:
        p = f["properties"]
        if p["ligne"] != "X":
            continue
        x = float(p["libelle"])
        if p["fuseau"] in precedent and abs(x - precedent[p["fuseau"]] - pas_km) > 1e-9:
            erreurs.append(f"{ou}: zone {p['fuseau']}: {precedent[p['fuseau']]} then {x}")
        precedent[p["fuseau"]] = x


def main():
    geoconv = sys.argv[1]
    cas_grille = [("France", FRANCE, "100000", 100), ("equator", EQUATEUR, "1400", 1)]
    for nom, coins, pas, pas_km in cas_grille:
        doc = lancer(geoconv, ["--quadrillage", pas, "UTM"] + coins)
        if doc is not None:
            f = collection(doc, grille, nom)
            espacements(f, pas_km, nom)
            fuseaux = sorted({x["properties"]["fuseau"] for x in f})
            attendus = {"France": [29, 30, 31, 32, 33], "equator": [-32, -31, 31, 32]}[nom]
            if fuseaux != attendus:
                erreurs.append(f"{nom}: zones {fuseaux}")
    for nom, coins, sortes in [("France", FRANCE, ["meridien"] * 4),
                               ("equator", EQUATEUR, ["meridien", "meridien", "equateur", "equateur"])]:
        doc = lancer(geoconv, ["--limites", "10000", "UTM"] + coins)
        if doc is not None:
            f = collection(doc, limite, nom + " limits")
            if [x["properties"]["limite"] for x in f] != sortes:
                erreurs.append(f"{nom} limits: {[x['properties'] for x in f]}")
    # Across 180 degrees, UTM's zones 60 and 1 meet on the antimeridian.
    for option in ("--quadrillage", "--limites"):
        doc = lancer(geoconv, [option, "100000", "UTM"] + ANTIMERIDIEN)
        if doc is not None:
            f = collection(doc, grille if option == "--quadrillage" else limite,
                           "antimeridian " + option)
            if not f:
                erreurs.append(f"antimeridian {option}: nothing drawn")
    vide = lancer(geoconv, ["--limites", "10000", "UTM"] + UNE_ZONE)
    if vide != {"type": "FeatureCollection", "features": []}:
        erreurs.append(f"one zone limits: {vide!r}")
    for e in erreurs:
        print(e, file=sys.stderr)
    return 1 if erreurs else 0


if __name__ == "__main__":
    sys.exit(main())
