#!/usr/bin/python3
"""Converts a partitioned CSV data set of points with Dask: each partition
(one per file) goes through geodesie.Transformation on a worker, and the
converted partitions are written as CSV files of their own.

    examples/dask_conversion.py ENTREE SORTIE [--source "LT 93"] [--destination WGS84]
        [--colonnes x y] [--noms latitude longitude] [--workers 2 | --scheduler ADRESSE]

ENTREE: the input files (a glob such as "points/*.csv"), each with a header
line naming its columns; SORTIE: the folder of the output files
(part-0.csv, part-1.csv, ...), which hold the input columns and the two
converted ones (and "zone" for a multiple-zone destination). Without
--scheduler, a local cluster of --workers processes is started.

The transformation is handed to map_partitions as it is: Dask pickles it
and each worker rebuilds it from its definition (systems, zones, registry).
"""

import argparse

import dask.dataframe as dd
import distributed
import numpy as np


def convertir_partition(partition, transformation, colonnes, noms):
    """One partition (a pandas DataFrame) with its converted columns added."""
    resultat = transformation.transformer(partition[colonnes[0]].to_numpy(np.float64),
                                          partition[colonnes[1]].to_numpy(np.float64))
    partition = partition.copy()
    partition[noms[0]] = resultat[0]
    partition[noms[1]] = resultat[1]
    if len(resultat) == 3:
        partition["zone"] = resultat[2]
    return partition


def convertir(entree, sortie, transformation, colonnes=("x", "y"), noms=("latitude", "longitude")):
    """Reads the files of ENTREE, converts them, writes SORTIE/part-*.csv;
    on the current Dask client when there is one."""
    # Numbers read back to the doubles they were written from (pandas' fast
    # reader may be a unit of the last place off).
    points = dd.read_csv(entree, dtype={colonnes[0]: np.float64, colonnes[1]: np.float64},
                         float_precision="round_trip")
    modele = convertir_partition(points._meta, transformation, list(colonnes), list(noms))
    convertis = points.map_partitions(convertir_partition, transformation, list(colonnes),
                                      list(noms), meta=modele)
    return convertis.to_csv(f"{sortie}/part-*.csv", index=False)


def main():
    import geodesie

    parametres = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parametres.add_argument("entree")
    parametres.add_argument("sortie")
    parametres.add_argument("--source", default="LT 93")
    parametres.add_argument("--destination", default="WGS84")
    parametres.add_argument("--colonnes", nargs=2, default=["x", "y"])
    parametres.add_argument("--noms", nargs=2, default=["latitude", "longitude"])
    parametres.add_argument("--workers", type=int, default=2)
    parametres.add_argument("--scheduler")
    arguments = parametres.parse_args()

    transformation = geodesie.Transformation(arguments.source, arguments.destination)
    if arguments.scheduler:
        client = distributed.Client(arguments.scheduler)
        cluster = None
    else:
        cluster = distributed.LocalCluster(n_workers=arguments.workers, threads_per_worker=1,
                                           processes=True, dashboard_address=None)
        client = distributed.Client(cluster)
    with client:
        fichiers = convertir(arguments.entree, arguments.sortie, transformation,
                             arguments.colonnes, arguments.noms)
    if cluster:
        cluster.close()
    print(f"{len(fichiers)} fichiers écrits dans {arguments.sortie}")


if __name__ == "__main__":
    main()
