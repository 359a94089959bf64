"""The Python module geodesie: the library interface's results to the bit
and geoconv's to its printed digits, over numbers, lists and numpy arrays of
any shape, dtype and strides; failed points; threads; pickling."""

import os
import pickle
import subprocess
import threading

import numpy as np
import pytest

import geodesie

REFERENCE = os.environ["REFERENCE_GEODESIE"]
GEOCONV = os.environ["GEOCONV"]

# (source, destination, zone_in, zone_out, domain of the first and second
# coordinates): every path of a conversion, the same datum without the
# geocentric pivot, NTF and the catalogue's datums through it, a zone
# chosen, given or imposed, longitudes from Paris.
CAS = [
    ("LT 93", "WGS84", None, None, (100e3, 1200e3, 6000e3, 7200e3)),
    ("WGS84", "LT 93", None, None, (41.0, 51.5, -5.5, 10.0)),
    ("LT 2", "WGS84", None, None, (50e3, 1200e3, 1600e3, 2700e3)),
    ("WGS84", "UTM", None, None, (-80.0, 84.0, -180.0, 180.0)),
    ("WGS84", "UTM", None, 30, (42.0, 51.0, -6.0, 6.0)),
    ("UTM", "WGS84", 20, None, (200e3, 800e3, 1500e3, 2000e3)),
    ("EPSG:4326", "EPSG:3949", None, None, (48.0, 50.0, 0.0, 6.0)),
    ("EPSG:2975", "EPSG:4326", None, None, (300e3, 380e3, 7630e3, 7700e3)),
    ("WGS84", "WGS84", None, 1, (41.0, 51.0, -5.0, 9.0)),
]


def points(domaine, nombre=400, graine=3):
    """Random points of a domain, and a few far outside (which a projection
    cannot invert)."""
    rng = np.random.default_rng(graine)
    a = rng.uniform(domaine[0], domaine[1], nombre)
    b = rng.uniform(domaine[2], domaine[3], nombre)
    a[::97] = 1e300
    b[::97] = 1e300
    return a, b


def lancer(programme, arguments, a, b, dossier):
    entree = "".join(f"{x!r} {y!r}\n" for x, y in zip(a, b))
    return subprocess.run([programme, *arguments], input=entree, capture_output=True,
                          text=True, cwd=dossier).stdout.splitlines()


def reference(cas, a, b, dossier):
    source, destination, zone_in, zone_out, _ = cas
    lignes = lancer(REFERENCE, [source, destination, str(zone_in or 0), str(zone_out or 0)],
                    a, b, dossier)
    valeurs = [ligne.split() for ligne in lignes]
    return (np.array([float.fromhex(v[0]) for v in valeurs]),
            np.array([float.fromhex(v[1]) for v in valeurs]),
            np.array([int(v[2]) for v in valeurs]))


def texte_geoconv(t, x, y, zone):
    """A point as geoconv writes it."""
    if np.isnan(x):
        return "* *"
    if t.genre_destination == "géographique":
        return f"{x:.8f}° {y:.8f}°"
    ligne = f"{x:.3f} {y:.3f}"
    return ligne + f" {zone}" if t.genre_destination == "multi-fuseaux" else ligne


def transformation(cas):
    source, destination, zone_in, zone_out, _ = cas
    return geodesie.Transformation(source, destination, zone_in=zone_in, zone_out=zone_out)


@pytest.mark.parametrize("cas", CAS, ids=lambda c: f"{c[0]}->{c[1]}")
def test_gives_the_interfaces_values_to_the_bit_and_geoconvs_lines(cas, tmp_path):
    t = transformation(cas)
    a, b = points(cas[4])
    resultat = t.transformer(a, b)
    x, y, zones = reference(cas, a, b, tmp_path)
    assert np.array_equal(resultat[0], x, equal_nan=True)
    assert np.array_equal(resultat[1], y, equal_nan=True)
    if t.genre_destination == "multi-fuseaux":
        assert np.array_equal(resultat[2], zones)
    if t.genre_source != "géographique":
        assert np.isnan(resultat[0][::97]).all()

    options = ["--zone-in", str(cas[2])] if cas[2] else []
    options += ["--zone-out", str(cas[3])] if cas[3] else []
    lignes = lancer(GEOCONV, options + [cas[0], cas[1]], a, b, tmp_path)
    zones_sortie = resultat[2] if len(resultat) == 3 else zones
    attendu = [texte_geoconv(t, *p) for p in zip(resultat[0], resultat[1], zones_sortie)]
    assert lignes == attendu


def test_numbers_give_numbers_and_the_zone_of_a_multiple_zone_destination():
    x, y = geodesie.Transformation("LT 93", "WGS84").transformer(700000, 6600000)
    assert isinstance(x, float) and isinstance(y, float)
    assert (round(x, 8), round(y, 8)) == (46.5, 3.0)
    assert geodesie.Transformation("WGS84", "UTM").transformer(16.0, -61.5)[2] == 20
    utm = geodesie.Transformation("UTM", "WGS84")
    x, y = utm.transformer(660503.012, 1769514.58, zones=20)
    assert (round(x, 6), round(y, 6)) == (16.0, -61.5)
    # Each point in its own zone, from an array of any integer dtype.
    e, n = np.array([[660503.012, 5e5], [5e5, 5e5]]), np.array([[1769514.58, 4982950.4]] * 2)
    zones = np.array([[20, 31], [-31, 0]], dtype=np.int16)
    for fils in (1, 3):
        px, py = utm.transformer(e, n, zones=zones, threads=fils)
        for i, j in np.ndindex(2, 2):
            if zones[i, j] == 0:
                assert np.isnan(px[i, j])
            else:
                assert (px[i, j], py[i, j]) == utm.transformer(e[i, j], n[i, j], zones=zones[i, j])
    assert px[1, 0] < -74


def test_every_shape_dtype_and_layout_gives_the_values_of_a_plain_array():
    t = geodesie.Transformation("WGS84", "LT 93")
    a, b = points(CAS[1][4], 24)
    x, y = t.transformer(a, b)
    grille_a, grille_b = a.reshape(2, 3, 4), b.reshape(2, 3, 4)
    gx, gy = t.transformer(grille_a, grille_b)
    assert gx.shape == (2, 3, 4) and gx.dtype == np.float64
    assert np.array_equal(gx.ravel(), x, equal_nan=True)
    assert np.array_equal(gy.ravel(), y, equal_nan=True)

    # Transposed, Fortran-ordered, strided, reversed, byte-swapped, unaligned.
    large = np.zeros((2, 3, 8))
    large[:, :, ::2] = grille_a
    octets = np.zeros(24 * 8 + 1, dtype=np.uint8)
    decale = np.frombuffer(octets.data, dtype=np.float64, count=24, offset=1)
    decale[:] = b
    vues = [
        (grille_a.transpose(2, 0, 1), grille_b.transpose(2, 0, 1)),
        (np.asfortranarray(grille_a), np.asfortranarray(grille_b)),
        (large[:, :, ::2], grille_b),
        (a[::-1], b[::-1]),
        (a.astype(">f8"), b),
        (a, decale),
    ]
    for va, vb in vues:
        vx, vy = t.transformer(va, vb)
        ex, ey = t.transformer(np.ascontiguousarray(va), np.ascontiguousarray(vb))
        assert vx.shape == np.shape(va)
        assert np.array_equal(vx, ex, equal_nan=True) and np.array_equal(vy, ey, equal_nan=True)
    assert np.array_equal(t.transformer(a[::-1], b[::-1])[0], x[::-1], equal_nan=True)

    # Lists, integers and float32 are read as doubles.
    lx, _ = t.transformer([45, 46], [3, 4])
    assert isinstance(lx, np.ndarray)
    assert np.array_equal(lx, t.transformer(np.array([45.0, 46.0]), np.array([3.0, 4.0]))[0])
    f32 = np.array([45.5, 46.25], dtype=np.float32)
    assert np.array_equal(t.transformer(f32, f32)[0], t.transformer([45.5, 46.25], [45.5, 46.25])[0])
    vide = t.transformer(np.empty((0, 3)), np.empty((0, 3)))
    assert vide[0].shape == (0, 3)


def test_failed_points_are_nan_in_place_or_raise_naming_the_first():
    t = geodesie.Transformation("WGS84", "UTM")
    x, y, zones = t.transformer([45, np.nan, 16, np.inf], [3, 3, -61.5, 0])
    assert np.isnan(x[[1, 3]]).all() and np.isnan(y[[1, 3]]).all()
    assert list(zones) == [31, 0, 20, 0]
    with pytest.raises(geodesie.ErreurGeodesie,
                       match=r"^point 1 : coordonnée de départ qui n'est pas un nombre fini "
                             r"\(2 points non convertis\)$"):
        t.transformer([45, np.nan, 16, np.inf], [3, 3, -61.5, 0], erreurs="lever")
    with pytest.raises(ValueError, match=r"^point \(1, 0\) : Débordement en virgule flottante$"):
        geodesie.Transformation("LT 93", "WGS84").transformer(
            [[7e5], [1e300]], [[66e5], [1e300]], erreurs="lever")
    assert np.isnan(geodesie.Transformation("LT 93", "WGS84").transformer(1e300, 1e300)[0])
    with pytest.raises(ValueError, match="^Débordement en virgule flottante$"):
        geodesie.Transformation("LT 93", "WGS84").transformer(1e300, 1e300, erreurs="lever")


def test_refusals_raise_value_errors_with_the_librarys_message():
    refus = [
        (lambda: geodesie.Transformation("EPSG:9999", "WGS84"), "système inconnu : EPSG:9999"),
        (lambda: geodesie.Transformation("WGS84", "Système é"), "système inconnu : Système é"),
        (lambda: geodesie.Transformation("WGS84", "UTM", zone_out=61),
         r"fuseau 61 inconnu de UTM \(de 1 à 60, négatif au sud\)"),
        (lambda: geodesie.Transformation("UTM", "WGS84").transformer(1, 2),
         "la source UTM a des fuseaux : zone_in, ou zones pour chaque point"),
        (lambda: geodesie.Transformation("LT 93", "WGS84").transformer([1, 2], [1, 2, 3]),
         r"a et b de formes différentes : \(2,\) et \(3,\)"),
        (lambda: geodesie.Transformation("LT 93", "WGS84").transformer(1, 2, erreurs="oui"),
         'erreurs : "nan" ou "lever", pas "oui"'),
        (lambda: geodesie.Transformation("LT 93", "WGS84").transformer(1, 2, threads=0),
         "threads : de 1 à 1024"),
        (lambda: geodesie.Transformation("LT 93", "WGS84").transformer([1], [2], threads=1025),
         "threads : de 1 à 1024"),
        (lambda: geodesie.Registre().ajouter('Projection "Sans Type"="X" "X" "WGS84" 0'),
         'Projection Projection "Sans Type" inconnue'),
    ]
    for appel, message in refus:
        with pytest.raises(ValueError, match=f"^{message}$"):
            appel()
    with pytest.raises(TypeError):
        geodesie.Transformation("LT 93", "WGS84").transformer(["a"], ["b"])


def test_threads_give_the_values_of_one_thread():
    t = geodesie.Transformation("LT 2", "WGS84")
    a, b = points(CAS[2][4], 100003)
    un = t.transformer(a, b)
    for fils in (2, 7, 64):
        plusieurs = t.transformer(a, b, threads=fils)
        assert all(np.array_equal(u, p, equal_nan=True) for u, p in zip(un, plusieurs))
    strides = t.transformer(a[::2], b[::2], threads=5)
    assert np.array_equal(strides[0], un[0][::2], equal_nan=True)
    # The first failure in the last thread's share is still the first named.
    a[:90000], b[:90000] = 7e5, 18e5
    for fils in (1, 6):
        with pytest.raises(ValueError, match=r"^point 90016 : .*\(103 points non convertis\)$"):
            t.transformer(a, b, threads=fils, erreurs="lever")
    a, b = points(CAS[2][4], 100003)
    # Python threads sharing one transformation take their turns.
    resultats = [None] * 4

    def convertir(k):
        resultats[k] = t.transformer(a, b, threads=2)

    fils = [threading.Thread(target=convertir, args=(k,)) for k in range(4)]
    for f in fils:
        f.start()
    for f in fils:
        f.join()
    assert all(np.array_equal(r[0], un[0], equal_nan=True) for r in resultats)


def test_registries_list_add_and_load_definitions(tmp_path):
    registre = geodesie.Registre()
    systemes = {s[0]: s for s in registre.systemes()}
    assert systemes["LT 93"] == ("LT 93", systemes["LT 93"][1], "projeté", 2154)
    assert systemes["UTM"][2] == "multi-fuseaux"
    assert systemes["WGS84"][2:] == ("géographique", 4326)
    assert "CC49" in systemes
    assert "CC49" not in {s[0] for s in geodesie.Registre(catalogue=False).systemes()}

    registre.ajouter('Projection "UTM Fuseau"="Fuseau é" "UTM zone 31 Nord" "WGS84" 31 0',
                     epsg=990001)
    fichier = tmp_path / "systemes.txt"
    fichier.write_bytes("\ufeff# EPSG:990002\n"
                        'Projection "UTM Fuseau"="Fuseau 32" "UTM zone 32" "WGS84" 32 0\n'
                        .encode())
    registre.charger(fichier)
    noms = {s[0]: s[3] for s in registre.systemes()}
    assert noms["Fuseau é"] == 990001 and noms["Fuseau 32"] == 990002
    x, _ = geodesie.Transformation("WGS84", "EPSG:990002", registre=registre).transformer(45, 9)
    assert round(x, 3) == 500000.0
    with pytest.raises(FileNotFoundError):
        registre.charger(tmp_path / "absent.txt")


def test_pickled_objects_are_rebuilt_from_their_definitions(tmp_path):
    registre = geodesie.Registre(catalogue=False)
    registre.ajouter('Projection "UTM Fuseau"="Fuseau 31" "UTM zone 31" "WGS84" 31 0')
    fichier = tmp_path / "systemes.txt"
    fichier.write_text('# EPSG:990003\n'
                       'Projection "UTM Fuseau"="Fuseau 32" "UTM zone 32" "WGS84" 32 0\n')
    registre.charger(fichier)
    t = geodesie.Transformation("EPSG:990003", "Fuseau 31", registre=registre)
    fichier.unlink()
    copie = pickle.loads(pickle.dumps(t))
    assert (copie.source, copie.destination, copie.zone_in, copie.zone_out) == \
        ("EPSG:990003", "Fuseau 31", None, None)
    a, b = np.array([[500000.0, 400000.0]]), np.array([[5e6, 4e6]])
    assert all(np.array_equal(u, v) for u, v in zip(t.transformer(a, b), copie.transformer(a, b)))
    autre = pickle.loads(pickle.dumps(registre))
    assert autre.systemes() == registre.systemes()
    utm = pickle.loads(pickle.dumps(geodesie.Transformation("UTM", "WGS84", zone_in=-20)))
    assert utm.zone_in == -20 and utm.genre_source == "multi-fuseaux"
