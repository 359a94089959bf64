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


def lignes_tableau():
    lignes = ["| EPSG | short name | long name | kind |", "|---|---|---|---|"]
    code = None
    for ligne in CATALOGUE.read_text(encoding="utf-8").splitlines():
        m = re.match(r"\s*#\s*EPSG:(\d+)\b", ligne)
        if m:
            code = m.group(1)
            continue
        titre = re.match(r"##\s*(.*)", ligne)
        if titre:
            lignes.append(f"| | **{titre.group(1)}** | | |")
        elif ligne.strip() and not ligne.lstrip().startswith("#"):
            tete, corps = ligne.split("=", 1)
            valeurs = champs(corps)
            genre = champs(tete)
            nature = genre[1] if len(genre) > 1 else "datum (latitude, longitude)"
            if genre[0] != "Ellipsoide":
                lignes.append(f"| {code or ''} | `{valeurs[0]}` | {valeurs[1]} | {nature} |")
        code = None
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
