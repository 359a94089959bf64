#!/usr/bin/python3
"""Draws GeoJSON line files written by geoconv --quadrillage and --limites
into a PNG picture, in longitude and latitude.

  scripts/dessiner-geojson.py SORTIE.png QUADRILLAGE.geojson [LIMITES.geojson] [--titre T]

Grid lines are coloured by zone (dashed in the southern parts) and the
lines of constant X labelled with their kilometres; zone limits are drawn in black.
Needs matplotlib (Debian: python3-matplotlib).
"""
import argparse
import json

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

# A few places to find one's way on a map without coastlines.
REPERES = {
    "Paris": (2.3522, 48.8566),
    "Brest": (-4.4861, 48.3904),
    "Marseille": (5.3698, 43.2965),
    "Strasbourg": (7.7521, 48.5734),
    "Bordeaux": (-0.5792, 44.8378),
    "Lille": (3.0573, 50.6292),
    "Ajaccio": (8.7386, 41.9192),
}


def lire(chemin):
    with open(chemin, encoding="utf-8") as f:
        return json.load(f)["features"]


def parties(f):
    """The lines of a feature: one, or those of a line cut at 180 degrees."""
    g = f["geometry"]
    lignes = g["coordinates"] if g["type"] == "MultiLineString" else [g["coordinates"]]
    return [tuple(zip(*ligne)) for ligne in lignes]


def main():
    p = argparse.ArgumentParser()
    p.add_argument("sortie")
    p.add_argument("quadrillage")
    p.add_argument("limites", nargs="?")
    p.add_argument("--titre", default="")
    a = p.parse_args()

    fig, ax = plt.subplots(figsize=(10, 9), dpi=100)
    couleurs = plt.rcParams["axes.prop_cycle"].by_key()["color"]
    zones = sorted({abs(f["properties"]["fuseau"]) for f in lire(a.quadrillage)})
    for f in lire(a.quadrillage):
        prop = f["properties"]
        morceaux = parties(f)
        couleur = couleurs[zones.index(abs(prop["fuseau"])) % len(couleurs)]
        style = "-" if prop["fuseau"] > 0 else "--"
        for xs, ys in morceaux:
            ax.plot(xs, ys, style, color=couleur, linewidth=0.7)
        xs, ys = morceaux[0] if prop["fuseau"] > 0 else morceaux[-1]
        if prop["ligne"] == "X":
            # Labelled at the end away from the pole, where no line is cut.
            nord = prop["fuseau"] > 0
            ax.annotate(prop["libelle"], (xs[0], ys[0]) if nord else (xs[-1], ys[-1]),
                        fontsize=6, color=couleur, ha="center", va="top" if nord else "bottom")
    if a.limites:
        for f in lire(a.limites):
            for xs, ys in parties(f):
                ax.plot(xs, ys, color="black", linewidth=1.6)
    for nom, (lon, lat) in REPERES.items():
        ax.plot(lon, lat, "o", color="black", markersize=3)
        ax.annotate(nom, (lon, lat), xytext=(3, 3), textcoords="offset points", fontsize=8)
    for z in zones:
        ax.plot([], [], color=couleurs[zones.index(z) % len(couleurs)], label=f"fuseau {z}")
    ax.legend(loc="upper left", bbox_to_anchor=(1.01, 1), fontsize=8)
    ax.set_xlabel("longitude (°)")
    ax.set_ylabel("latitude (°)")
    ax.set_title(a.titre)
    ax.grid(False)
    ax.set_aspect(1.45)
    fig.tight_layout()
    fig.savefig(a.sortie)


if __name__ == "__main__":
    main()
