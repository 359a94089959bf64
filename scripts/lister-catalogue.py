#!/usr/bin/env python3
"""Writes the list of geoconv's catalogue (geoconv/catalogue.txt) into the
README, between the lines "<!-- catalogue -->" and "<!-- /catalogue -->":
one table row per system, with its EPSG code, short name, long name and kind.

    scripts/lister-catalogue.py            # rewrites README.md
    scripts/lister-catalogue.py --verifier # fails when README.md is stale
"""

import re
import sys
from pathlib import Path

RACINE = Path(__file__).resolve().parents[1]
CATALOGUE = RACINE / "geoconv" / "catalogue.txt"
README = RACINE / "README.md"
DEBUT, FIN = "<!-- catalogue -->", "<!-- /catalogue -->"


def champs(texte):
    """Fields as the registry splits them: blanks separate, quotes group."""
    return [a or b for a, b in re.findall(r'"([^"]*)"|(\S+)', texte)]


# A run of more than this many systems whose codes follow each other (a
# code given elsewhere may leave a gap) and whose names differ only by
# their numbers (the UTM zones of a hemisphere) is written as one row.
SERIE = 12


def forme(texte):
    return re.sub(r"\d+", "#", texte)


def entrees():
    """(code or None, short name, long name, kind) for each system, and
    (None, title, None, None) for each section title."""
    code = None
    for ligne in CATALOGUE.read_text(encoding="utf-8").splitlines():
        m = re.match(r"\s*#\s*EPSG:(\d+)\b", ligne)
        if m:
            code = int(m.group(1))
            continue
        titre = re.match(r"##\s*(.*)", ligne)
        if titre:
            yield None, titre.group(1), None, None
        elif ligne.strip() and not ligne.lstrip().startswith("#"):
            tete, corps = ligne.split("=", 1)
            valeurs = champs(corps)
            genre = champs(tete)
            if genre == ["Datum", "Paris"]:
                nature = "datum (latitude, longitude from the Paris meridian)"
            else:
                nature = genre[1] if len(genre) > 1 else "datum (latitude, longitude)"
            if genre[0] != "Ellipsoide":
                yield code, valeurs[0], valeurs[1], nature
        code = None


def series(liste):
    """Consecutive systems of one shape gathered: lists of entries."""
    groupes = []
    for e in liste:
        g = groupes[-1] if groupes else None
        if (g and e[0] is not None and g[-1][0] is not None and e[0] in (g[-1][0] + 1, g[-1][0] + 2)
                and forme(e[1]) == forme(g[-1][1]) and forme(e[2]) == forme(g[-1][2])
                and e[3] == g[-1][3]):
            g.append(e)
        else:
            groupes.append([e])
    return groupes


def lignes_tableau():
    lignes = ["| EPSG | short name | long name | kind |", "|---|---|---|---|"]
    for groupe in series(entrees()):
        if len(groupe) > SERIE:
            premier, dernier = groupe[0], groupe[-1]
            codes = {e[0] for e in groupe}
            trous = [str(c) for c in range(premier[0], dernier[0]) if c not in codes]
            sauf = f" but {', '.join(trous)}" if trous else ""
            lignes.append(f"| {premier[0]}–{dernier[0]}{sauf} | `{premier[1]}` … `{dernier[1]}` "
                          f"| {premier[2]} … {dernier[2]} | {premier[3]} |")
            continue
        for code, nom, nom_long, nature in groupe:
            if nature is None:
                lignes.append(f"| | **{nom}** | | |")
            else:
                lignes.append(f"| {code or ''} | `{nom}` | {nom_long} | {nature} |")
    return lignes


def main():
    texte = README.read_text(encoding="utf-8")
    debut, fin = texte.index(DEBUT) + len(DEBUT), texte.index(FIN)
    nouveau = texte[:debut] + "\n" + "\n".join(lignes_tableau()) + "\n" + texte[fin:]
    if "--verifier" in sys.argv[1:]:
        if nouveau != texte:
            sys.exit("README.md: the catalogue's list is stale; run scripts/lister-catalogue.py")
        return
    README.write_text(nouveau, encoding="utf-8")


if __name__ == "__main__":
    main()
