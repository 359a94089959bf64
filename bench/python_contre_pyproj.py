#!/usr/bin/python3
"""The Python module geodesie against pyproj on the same points in the same
run: Lambert-93 to WGS84 and back, numpy arrays of a million points,
geodesie on one thread and on every core, pyproj's Transformer (EPSG:2154,
EPSG:4326) on one. Prints the best of a few runs of each, taking turns so
that all meet the same load, the throughput ratios, the largest gap between
the two, the machine's load before and after, and each one's peak memory
beyond its input arrays, measured in a fresh process.

    PYTHONPATH=build/release/python bench/python_contre_pyproj.py [POINTS]
"""

import os
import subprocess
import sys
import time

import numpy as np

ESSAIS = 5


def charge():
    with open("/proc/loadavg") as f:
        return " ".join(f.read().split()[:3])


def points(n):
    """Lambert-93 points over mainland France, and the same points in WGS84."""
    import pyproj
    rng = np.random.default_rng(20101)
    x = rng.uniform(100e3, 1200e3, n)
    y = rng.uniform(6050e3, 7100e3, n)
    lat, lon = pyproj.Transformer.from_crs("EPSG:2154", "EPSG:4326").transform(x, y)
    return x, y, lat, lon


def convertisseurs(sens, fils):
    """The three ways to convert of a direction, each a function of (a, b)."""
    import geodesie
    import pyproj
    if sens == "aller":
        codes, systemes = ("EPSG:2154", "EPSG:4326"), ("LT 93", "WGS84")
    else:
        codes, systemes = ("EPSG:4326", "EPSG:2154"), ("WGS84", "LT 93")
    p = pyproj.Transformer.from_crs(*codes)
    g = geodesie.Transformation(*systemes)
    return {
        "geodesie, 1 thread": lambda a, b: g.transformer(a, b),
        f"geodesie, {fils} threads": lambda a, b: g.transformer(a, b, threads=fils),
        "pyproj": lambda a, b: p.transform(a, b),
    }


def memoire_kio(champ):
    with open("/proc/self/status") as f:
        for ligne in f:
            if ligne.startswith(champ + ":"):
                return int(ligne.split()[1])
    raise RuntimeError(champ)


def mesurer_memoire(n, sens, nom, fils, pas):
    """In this fresh process: the peak resident memory of one conversion
    beyond what the inputs already hold, in MiB."""
    x, y, lat, lon = points(n * pas)
    a, b = (x, y) if sens == "aller" else (lat, lon)
    a, b = a[::pas], b[::pas]
    convertir = convertisseurs(sens, fils)[nom]
    convertir(a[:1000], b[:1000])
    avant = memoire_kio("VmRSS")
    # Resets the high-water mark of the resident memory to the current.
    with open("/proc/self/clear_refs", "w") as f:
        f.write("5")
    resultat = convertir(a, b)
    pic = memoire_kio("VmHWM")
    del resultat
    print((pic - avant) / 1024)


def memoire(n, sens, nom, fils, pas=1):
    sortie = subprocess.run([sys.executable, __file__, "--memoire", str(n), sens, nom,
                             str(fils), str(pas)], capture_output=True, text=True, check=True)
    return float(sortie.stdout)


def main():
    n = int(sys.argv[1]) if len(sys.argv) > 1 else 1000000
    fils = os.cpu_count()
    print(f"{n} points, {fils} processors, load before {charge()}")
    x, y, lat, lon = points(n)
    for sens, entree, titre in (("aller", (x, y), "Lambert-93 to WGS84"),
                                ("retour", (lat, lon), "WGS84 to Lambert-93")):
        facons = convertisseurs(sens, fils)
        meilleurs = {nom: float("inf") for nom in facons}
        resultats = {}
        for _ in range(ESSAIS):
            for nom, convertir in facons.items():
                debut = time.perf_counter()
                resultats[nom] = convertir(*entree)
                meilleurs[nom] = min(meilleurs[nom], time.perf_counter() - debut)
        reference = resultats["pyproj"]
        print(f"\n{titre}:")
        for nom, duree in meilleurs.items():
            r = resultats[nom]
            ecart = max(float(np.nanmax(np.abs(r[0] - reference[0]))),
                        float(np.nanmax(np.abs(r[1] - reference[1]))))
            identique = ""
            if nom.startswith("geodesie") and nom != "geodesie, 1 thread":
                un = resultats["geodesie, 1 thread"]
                identique = ", same bits as 1 thread" if all(
                    np.array_equal(u, v, equal_nan=True) for u, v in zip(un, r)) else ", DIFFERS"
            print(f"  {nom:22s} {duree:7.3f} s  {meilleurs['pyproj'] / duree:5.2f} x pyproj"
                  f"  largest gap to pyproj {ecart:.1e}{identique}")
    print(f"\nload after {charge()}")

    sorties = 2 * n * 8 / 2**20
    print(f"\npeak memory of one Lambert-93 to WGS84 conversion beyond its inputs "
          f"(outputs: {sorties:.1f} MiB):")
    for nom, f, pas in (("geodesie, 1 thread", 1, 1), (f"geodesie, {fils} threads", fils, 1),
                        (f"geodesie, {fils} threads", fils, 2), ("pyproj", 1, 1)):
        libelle = nom + (", strided inputs" if pas > 1 else "")
        print(f"  {libelle:40s} {memoire(n, 'aller', nom, f, pas):6.1f} MiB")


if __name__ == "__main__":
    if len(sys.argv) > 1 and sys.argv[1] == "--memoire":
        mesurer_memoire(int(sys.argv[2]), sys.argv[3], sys.argv[4], int(sys.argv[5]),
                        int(sys.argv[6]))
    else:
        main()
