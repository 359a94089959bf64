#!/usr/bin/env python3
"""Turns an export (reperes_ign.osm) into an extract of the map as it would
be long after the import: positive ids and versions, and the edits mappers
make. Every 50th mark gains tags of its own (check_date, a structure), every
200th is moved about 11 m north, every 500th has its description rewritten,
every 1000th is deleted (and left out of its site). Written as OSM XML on the
standard output; osmium turns it into PBF.

    python3 bench/carte_importee.py reperes_ign.osm [--reperes N] [--autres M] > carte.osm

--reperes N keeps only the first N marks (and the sites of those, with the
members kept); --autres M adds M unrelated nodes after the marks (one in ten
tagged as a street lamp), as a whole-country extract holds.
"""

import argparse
import re
import sys

ID = re.compile(r" id='-(\d+)'")
REF = re.compile(r" ref='-(\d+)'")
LAT = re.compile(r"lat='(-?\d+\.\d+)'")


def main():
    p = argparse.ArgumentParser()
    p.add_argument("export")
    p.add_argument("--reperes", type=int, default=0)
    p.add_argument("--autres", type=int, default=0)
    a = p.parse_args()
    sortie = sys.stdout
    gardes = set()
    autres_ecrits = False
    with open(a.export, encoding="utf-8", newline="") as f:
        noeud = []
        relation = []
        for ligne in f:
            ligne = ligne.rstrip("\r\n")
            if ligne.startswith("  <node "):
                noeud = [ligne]
                continue
            if noeud:
                noeud.append(ligne)
                if ligne != "  </node>":
                    continue
                n = int(ID.search(noeud[0]).group(1))
                bloc, noeud = noeud, []
                if (a.reperes and n > a.reperes) or n % 1000 == 0:
                    continue
                gardes.add(n)
                tete = ID.sub(lambda m: " id='%s' version='%d'" % (m.group(1), 1 + n % 4), bloc[0])
                if n % 200 == 0:
                    tete = LAT.sub(lambda m: "lat='%.7f'" % (float(m.group(1)) + 0.0001), tete)
                corps = bloc[1:-1]
                if n % 500 == 0:
                    corps = [re.sub(r"k='description' v='[^']*'", "k='description' v='Repère revu sur place'", t)
                             for t in corps]
                if n % 50 == 0:
                    corps += ["    <tag k='check_date' v='2021-06-01' />",
                              "    <tag k='survey_point:structure' v='medium' />"]
                sortie.write("\n".join([tete] + corps + ["  </node>"]) + "\n")
                continue
            if ligne.startswith("  <relation "):
                if not autres_ecrits:
                    ecrire_autres(sortie, a.autres)
                    autres_ecrits = True
                relation = [ligne]
                continue
            if relation:
                relation.append(ligne)
                if ligne != "  </relation>":
                    continue
                membres = [int(REF.search(t).group(1)) for t in relation if "<member " in t]
                bloc, relation = relation, []
                if not any(m in gardes for m in membres):
                    continue
                lignes = [ID.sub(lambda m: " id='%s' version='2'" % m.group(1), bloc[0])]
                for t in bloc[1:]:
                    if "<member " in t:
                        m = int(REF.search(t).group(1))
                        if m not in gardes:
                            continue
                        t = REF.sub(" ref='%d'" % m, t)
                    lignes.append(t)
                sortie.write("\n".join(lignes) + "\n")
                continue
            if ligne == "</osm>" and not autres_ecrits:
                ecrire_autres(sortie, a.autres)
                autres_ecrits = True
            sortie.write(ligne + "\n")


def ecrire_autres(sortie, nombre):
    for i in range(nombre):
        lat = 42.0 + (i * 7919 % 900000) / 100000.0
        lon = -4.5 + (i * 104729 % 1300000) / 100000.0
        if i % 10 == 0:
            sortie.write("  <node id='%d' version='1' lat='%.7f' lon='%.7f'>\n"
                         "    <tag k='highway' v='street_lamp' />\n  </node>\n" % (100000000 + i, lat, lon))
        else:
            sortie.write("  <node id='%d' version='1' lat='%.7f' lon='%.7f' />\n" % (100000000 + i, lat, lon))


if __name__ == "__main__":
    main()
