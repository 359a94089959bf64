"""The Dask example on a local cluster of two worker processes: the
converted partitions are those of a direct conversion, to the bit."""

import os
import subprocess
import sys

import numpy as np
import pandas as pd

import geodesie

EXEMPLE = os.path.join(os.environ["EXEMPLES"], "dask_conversion.py")


def test_the_example_converts_each_partition_on_the_workers_as_directly(tmp_path):
    entree = tmp_path / "points"
    entree.mkdir()
    rng = np.random.default_rng(7)
    parties = []
    for k in range(4):
        partie = pd.DataFrame({"id": np.arange(k * 2500, (k + 1) * 2500),
                               "x": rng.uniform(100e3, 1200e3, 2500),
                               "y": rng.uniform(6000e3, 7200e3, 2500)})
        partie.loc[partie.index[::500], ["x", "y"]] = 1e300
        partie.to_csv(entree / f"points-{k}.csv", index=False, float_format="%.17g")
        parties.append(partie)
    sortie = tmp_path / "convertis"
    # The workers find the module as the test does, on its PYTHONPATH.
    execution = subprocess.run(
        [sys.executable, EXEMPLE, str(entree / "*.csv"), str(sortie), "--source", "EPSG:2154",
         "--destination", "EPSG:4326", "--workers", "2"],
        capture_output=True, text=True, timeout=120)
    assert execution.returncode == 0, execution.stderr
    assert execution.stdout == f"4 fichiers écrits dans {sortie}\n"

    obtenu = pd.concat([pd.read_csv(sortie / f"part-{k}.csv", float_precision="round_trip")
                        for k in range(4)])
    points = pd.concat(parties)
    latitude, longitude = geodesie.Transformation("LT 93", "WGS84").transformer(
        points["x"].to_numpy(), points["y"].to_numpy())
    assert list(obtenu.columns) == ["id", "x", "y", "latitude", "longitude"]
    assert np.array_equal(obtenu["id"].to_numpy(), points["id"].to_numpy())
    assert np.array_equal(obtenu["latitude"].to_numpy(), latitude, equal_nan=True)
    assert np.array_equal(obtenu["longitude"].to_numpy(), longitude, equal_nan=True)
    assert np.isnan(latitude[::500]).all()
