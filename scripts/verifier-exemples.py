#!/usr/bin/env python3
"""Runs the examples of geoconv's options in the README (the sh block between
the lines "<!-- exemples-options -->" and "<!-- /exemples-options -->") and
fails when one prints something else than what the README shows.

    scripts/verifier-exemples.py GEOCONV

In the block, a command (its lines ending with "|" or "\\" continue it) is
followed by the lines it prints, each written "# " and the line; a comment
after a blank line describes the next command. The commands run through
bash, one after the other, in a fresh folder holding the repository's
examples/, with build/release/geoconv standing for GEOCONV.
"""

import os
import subprocess
import sys
import tempfile
from pathlib import Path

RACINE = Path(__file__).resolve().parents[1]
README = RACINE / "README.md"
DEBUT, FIN = "<!-- exemples-options -->", "<!-- /exemples-options -->"


def exemples():
    """(command, expected output) in the README's order."""
    texte = README.read_text(encoding="utf-8")
    bloc = texte[texte.index(DEBUT) + len(DEBUT):texte.index(FIN)].splitlines()
    bloc = [l for l in bloc if not l.startswith("```")]
    resultat, commande, attendu, suite = [], None, [], False
    for ligne in bloc + [""]:
        if commande is not None and suite:
            commande += "\n" + ligne
        elif commande is not None and ligne.startswith("# "):
            attendu.append(ligne[2:])
            continue
        elif ligne.strip() and not ligne.startswith("#"):
            if commande is not None:
                resultat.append((commande, attendu))
            commande, attendu = ligne, []
        elif commande is not None:
            resultat.append((commande, attendu))
            commande, attendu = None, []
        suite = commande is not None and commande.rstrip().endswith(("|", "\\"))
    return resultat


def main():
    geoconv = os.path.abspath(sys.argv[1])
    environnement = {k: v for k, v in os.environ.items() if k != "GEOCONV_GRILLE"}
    echecs = 0
    with tempfile.TemporaryDirectory() as dossier:
        os.symlink(RACINE / "examples", Path(dossier) / "examples")
        liste = exemples()
        if not liste:
            sys.exit("README.md: no example between " + DEBUT + " and " + FIN)
        for commande, attendu in liste:
            sortie = subprocess.run(["bash", "-c", commande.replace("build/release/geoconv", geoconv)],
                                    cwd=dossier, env=environnement, capture_output=True,
                                    text=True).stdout
            voulu = "".join(l + "\n" for l in attendu)
            if sortie != voulu:
                echecs += 1
                print(f"README.md example:\n{commande}\nprints:\n{sortie}expected:\n{voulu}")
    sys.exit(1 if echecs else 0)


if __name__ == "__main__":
    main()
