#!/usr/bin/env python3
"""Writes a large, realistic input set for the export into a folder:
fiche.csv, repere.csv, fiche-repere.csv, two correction tables
(corrections-typique.txt with a handful of entries, corrections-pleine.txt
with the full 1000) and gr3df97a.txt, an NTF correction grid over the whole
of mainland France and Corsica with the agency's layout and 0.1 degree step.

The files follow the published layouts field for field: "$"-separated UTF-8,
French decimal commas and blanks between thousands in the numbers, latitude
and longitude in degrees, minutes and seconds with a hemisphere letter, and
the marks grouped by site in the order of the sites. The mix of coordinate
systems and page kinds is that of the real lists: mostly mainland marks in
Lambert-93 or WGS84, the old NTF Lambert zones, and overseas marks in UTM 20,
21 and 22 (Guadeloupe Sainte-Anne among them), plus marks without any pair.

    python3 bench/generer_donnees.py DOSSIER [--sites 100000] [--reperes 1000000]

The output depends only on the arguments (fixed seed).
"""

import argparse
import os
import random

# Texts of the coordinate systems exactly as the lists print them.
SYS_L93 = "Système RGF93 - Projection LAMBERT - 93"
SYS_UTM = "Projection : UTM NORD FUSEAU %d"
SYS_NTF = "Système NTF - Projection LAMBERT %d"
SYS_STE_ANNE = "Système : GUADELOUPE - STE ANNE Projection : UTM NORD FUSEAU 20"

MOTS_LIEUX = ["Église", "Mairie", "Château d'eau", "Pont", "Calvaire", "Croix",
              "Borne", "Chapelle", "Moulin", "Phare", "Gare", "Écluse", "Clocher",
              "Réservoir", "Puits", "Lavoir", "Tour", "Barrage", "Cimetière"]
MOTS_NOMS = ["Saint-Martin", "les Essarts", "la Forêt", "Beaumont", "Villeneuve",
             "Montagne", "l'Étang", "Bois-Guillaume", "Rivière-Salée", "Le Gosier",
             "Kourou", "Sinnamary", "Pointe-à-Pitre", "Marie-Galante", "Noé"]
DESCRIPTIONS = [
    "Repère scellé dans le mur côté rue, à 0,80 m du sol",
    "Borne en granit au pied du poteau & du panneau",
    "Rivet sur la marche de l'entrée principale",
    "Tête de boulon dans le soubassement de l'édifice",
    "Console cassée à l'angle nord-est",
    "Plaque en fonte, à droite de la porte",
    "Repère de nivellement sur la culée du pont",
    "Cheville en laiton au sommet de la borne",
    "",
]
COMPLEMENTS = ["", "", "", "Accès par le chemin communal", "Visible depuis la route",
               "Point détruit en partie", "Demander l'autorisation au propriétaire"]
NOTES = ["", "", "Site visité en 2008", "Accès difficile l'hiver", "Voir aussi le site voisin"]


def nombre_fr(valeur, decimales):
    """A number as the lists print it: blanks between thousands, decimal comma."""
    texte = f"{abs(valeur):,.{decimales}f}".replace(",", " ").replace(".", ",")
    return ("-" if valeur < 0 else "") + texte


def dms(valeur, positif, negatif):
    """Degrees, minutes and seconds with four decimals and a hemisphere letter."""
    lettre = positif if valeur >= 0 else negatif
    valeur = abs(valeur)
    degres = int(valeur)
    minutes = int((valeur - degres) * 60)
    secondes = (valeur - degres - minutes / 60) * 3600
    if secondes >= 59.99995:
        secondes = 59.9999
    return f"{degres}°{minutes:02d}'{nombre_fr(secondes, 4)}''{lettre}"


class Site:
    def __init__(self, numero, outre_mer, genre):
        self.numero = numero
        self.outre_mer = outre_mer
        self.genre = genre   # which coordinates its marks carry
        self.centre = None   # the pairs of its first mark, which the others surround


# Kinds of marks, with their shares among the mainland and the overseas sites.
GENRES_METRO = [("l93", 50), ("geo", 20), ("ntf1", 6), ("ntf2", 10), ("ntf3", 6),
                ("ntf4", 2), ("aucun", 6)]
GENRES_OM = [("utm20", 30), ("utm21", 8), ("utm22", 25), ("steanne", 20), ("geo_om", 12),
             ("aucun", 5)]


def tirer(alea, table):
    total = sum(p for _, p in table)
    r = alea.uniform(0, total)
    for nom, poids in table:
        r -= poids
        if r <= 0:
            return nom
    return table[-1][0]


def paire(alea, genre):
    """(geographic pair, first projected pair, second projected pair) of one
    mark, drawn anywhere in the area of its kind. Each pair is None or
    (system text, first text, second text)."""
    if genre == "geo":
        lat, lon = alea.uniform(42.5, 51.0), alea.uniform(-4.5, 7.8)
        return (dms(lat, "N", "S"), dms(lon, "E", "O")), None, None
    if genre == "geo_om":
        # Réunion and Mayotte: southern latitudes, the multiple-zone system
        # chooses zones -40 and -38.
        if alea.random() < 0.7:
            lat, lon = alea.uniform(-21.35, -20.9), alea.uniform(55.2, 55.8)
        else:
            lat, lon = alea.uniform(-13.0, -12.6), alea.uniform(45.0, 45.3)
        return (dms(lat, "N", "S"), dms(lon, "E", "O")), None, None
    if genre == "l93":
        x, y = alea.uniform(150000, 1150000), alea.uniform(6150000, 7050000)
        return None, (SYS_L93, nombre_fr(x, 2), nombre_fr(y, 2)), None
    if genre.startswith("utm"):
        zone = int(genre[3:])
        x, y = {20: (alea.uniform(630000, 720000), alea.uniform(1600000, 1830000)),
                21: (alea.uniform(790000, 830000), alea.uniform(420000, 640000)),
                22: (alea.uniform(170000, 500000), alea.uniform(240000, 640000))}[zone]
        return None, (SYS_UTM % zone, nombre_fr(x, 2), nombre_fr(y, 2)), None
    if genre.startswith("ntf"):
        zone = int(genre[3:])
        if zone == 4:
            x, y = alea.uniform(540000, 610000), alea.uniform(120000, 260000)
        else:
            x, y = alea.uniform(80000, 1050000), alea.uniform(60000, 330000)
        return None, None, (SYS_NTF % zone, nombre_fr(x, 2), nombre_fr(y, 2))
    if genre == "steanne":
        x, y = alea.uniform(630000, 700000), alea.uniform(1760000, 1830000)
        return None, None, (SYS_STE_ANNE, nombre_fr(x, 2), nombre_fr(y, 2))
    return None, None, None


def nom_site(alea):
    return f"{alea.choice(MOTS_LIEUX)} de {alea.choice(MOTS_NOMS)}"


def sites_et_nombres(alea, nb_sites, nb_reperes):
    """The sites in file order and the number of marks of each (at most 25,
    so that no site reaches the 30 slots of the table)."""
    sites = []
    for i in range(nb_sites):
        outre_mer = alea.random() < 0.08
        if outre_mer:
            numero = f"97{alea.choice('1234')}{i:05d}"
        else:
            numero = f"{1 + i % 95:02d}{i:05d}"
        genre = tirer(alea, GENRES_OM if outre_mer else GENRES_METRO)
        sites.append(Site(numero, outre_mer, genre))
    # The two overseas sites that the export links in UTM 22, and the site
    # whose first projected pair is never used.
    sites[1].numero, sites[1].outre_mer, sites[1].genre = "9731101", True, "utm22"
    sites[2].numero, sites[2].outre_mer, sites[2].genre = "97353A", True, "utm22"
    sites[3].numero, sites[3].outre_mer, sites[3].genre = "7155101", False, "l93"
    nombres = [1] * nb_sites
    reste = nb_reperes - nb_sites
    while reste > 0:
        i = alea.randrange(nb_sites)
        if nombres[i] < 25:
            nombres[i] += 1
            reste -= 1
    return sites, nombres


def ecrire_fiches(dossier, alea, sites):
    with open(os.path.join(dossier, "fiche.csv"), "w", encoding="utf-8", newline="\r\n") as f:
        for i, site in enumerate(sites):
            if site.genre.startswith("ntf"):
                reseau = f"site NTF d'ordre {alea.choice('12345')}"
            elif alea.random() < 0.3:
                reseau = "site RBF"
            else:
                reseau = ""
            champs = [str(i + 1), site.numero, nom_site(alea), "", reseau,
                      "", "", "", alea.choice(NOTES), ""]
            f.write("$".join(champs) + "\n")


def voisin(alea, texte, ecart):
    """A coordinate text of the lists moved by up to ecart units of its last place."""
    if texte.endswith(("N", "S", "E", "O")):
        # Seconds of arc: move the seconds only, within the minute.
        tete, secondes = texte[:-1].split("'")[:2]
        valeur = min(59.9999, max(0.0, float(secondes.replace(",", ".")) + alea.uniform(-ecart, ecart)))
        return f"{tete}'{nombre_fr(valeur, 4)}''{texte[-1]}"
    valeur = float(texte.replace(" ", "").replace(",", ".")) + alea.uniform(-ecart, ecart) * 100
    return nombre_fr(valeur, 2)


def pres_du_centre(alea, site):
    """The marks of a site lie within a few hundred metres of each other."""
    if site.centre is None:
        site.centre = paire(alea, site.genre)
        return site.centre
    geo, premiere, seconde = site.centre
    bouger = lambda p: p and (p[0],) + tuple(voisin(alea, t, 5) for t in p[1:])
    if geo:
        geo = tuple(voisin(alea, t, 5) for t in geo)
    return geo, bouger(premiere), bouger(seconde)


def ligne_repere(alea, site, lettre):
    geo, premiere, seconde = pres_du_centre(alea, site)
    champs = [""] * 26
    champs[0] = "R"
    champs[1] = site.numero
    champs[2] = lettre
    champs[3] = alea.choice(DESCRIPTIONS)
    champs[5] = alea.choice(COMPLEMENTS)
    if geo:
        champs[10], champs[9] = geo   # field 10 longitude, field 11 latitude
    if site.numero == "7155101":
        # Its first pair is ignored: the second one carries the mark.
        champs[13], champs[16], champs[17] = SYS_L93, "1 000,00", "1 000,00"
        seconde = (SYS_NTF % 2, nombre_fr(alea.uniform(500000, 700000), 2),
                   nombre_fr(alea.uniform(100000, 300000), 2))
    elif premiere:
        champs[13], champs[16], champs[17] = premiere
    if seconde:
        champs[20], champs[22], champs[23] = seconde
    champs[18] = f"{alea.uniform(-2, 1500):.2f}".replace(".", ",") if alea.random() < 0.8 else ""
    return "$".join(champs)


def ecrire_reperes(dossier, alea, sites, nombres):
    lettres = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
    with open(os.path.join(dossier, "repere.csv"), "w", encoding="utf-8", newline="\r\n") as r, \
         open(os.path.join(dossier, "fiche-repere.csv"), "w", encoding="utf-8",
              newline="\r\n") as p:
        for site, nombre in zip(sites, nombres):
            page = "fiche_point_OM.asp" if site.outre_mer else "fiche_point.asp"
            for k in range(nombre):
                lettre = lettres[k]
                r.write(ligne_repere(alea, site, lettre) + "\n")
                p.write(f"F${site.numero}${lettre}$1${page}?num_site={site.numero}"
                        f"&num_repere={lettre}&type=I\n")


def ecrire_corrections(dossier, alea):
    typiques = ["Eglise:Église", "Ecluse:Écluse", "chateau:château", "Chateau:Château",
                "cote:côté", "a l'angle:à l'angle", "Pointe-a-Pitre:Pointe-à-Pitre",
                "  : ", "borne IGN:borne de l'IGN", "nord est:nord-est"]
    with open(os.path.join(dossier, "corrections-typique.txt"), "w", encoding="utf-8") as f:
        for entree in typiques:
            f.write("#" + entree + "\n")
    # A full table: the typical entries, then words that the texts hold in
    # part, then entries that never match, up to the 1000 lines the table takes.
    pleines = list(typiques)
    for mot in MOTS_LIEUX + MOTS_NOMS:
        pleines.append(f"{mot} x:{mot} X")
    while len(pleines) < 1000:
        mot = "".join(alea.choice("abcdefghijklmnopqrstuvwxyzéè") for _ in range(alea.randint(4, 12)))
        pleines.append(f"{mot}:{mot.upper()}")
    with open(os.path.join(dossier, "corrections-pleine.txt"), "w", encoding="utf-8") as f:
        for entree in pleines:
            f.write("#" + entree + "\n")


def ecrire_grille(dossier, alea):
    """An NTF grid over -5.5..10 E, 41..52 N with smooth translations."""
    lon_min, lon_max, lat_min, lat_max, pas = -5.5, 10.0, 41.0, 52.0, 0.1
    n_lon = round((lon_max - lon_min) / pas) + 1
    n_lat = round((lat_max - lat_min) / pas) + 1
    with open(os.path.join(dossier, "gr3df97a.txt"), "w", encoding="ascii", newline="\r\n") as f:
        f.write("GR3D  002024 024 20370201\n")
        f.write(f"GR3D1  {lon_min:8.4f} {lon_max:8.4f} {lat_min:8.4f} {lat_max:8.4f}"
                f"    .1000    .1000\n")
        f.write("GR3D2 INTERPOLATION BILINEAIRE\n")
        f.write("GR3D3 PREC CM 01:5 02:10 03:20 04:50 99>100\n")
        for i in range(n_lon):
            for j in range(n_lat):
                lon, lat = lon_min + i * pas, lat_min + j * pas
                tx = -168.0 + 0.4 * (lat - 46) / 6 + 0.3 * (lon - 2) / 8
                ty = -60.0 + 0.5 * (lon - 2) / 8 - 0.2 * (lat - 46) / 6
                tz = 320.0 + 0.3 * (lat - 46) / 6
                f.write(f"00002 {lon:14.9f} {lat:14.9f} {tx:9.3f} {ty:9.3f} {tz:9.3f}  01   2316\n")


def main():
    parametres = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parametres.add_argument("dossier")
    parametres.add_argument("--sites", type=int, default=100000)
    parametres.add_argument("--reperes", type=int, default=1000000)
    args = parametres.parse_args()
    if not 4 <= args.sites <= 100000 or args.reperes < args.sites or args.reperes > 25 * args.sites:
        parametres.error("between 4 and 100000 sites, and 1 to 25 marks per site")
    os.makedirs(args.dossier, exist_ok=True)
    alea = random.Random(20100101)
    sites, nombres = sites_et_nombres(alea, args.sites, args.reperes)
    ecrire_fiches(args.dossier, alea, sites)
    ecrire_reperes(args.dossier, alea, sites, nombres)
    ecrire_corrections(args.dossier, alea)
    ecrire_grille(args.dossier, alea)


if __name__ == "__main__":
    main()
