// The marks pass: every line of "repere.csv" with its sheet line of
// "fiche-repere.csv", converted to WGS84 and written as an OSM node.
#pragma once

#include <functional>

#include "balisor/lecture.h"

class TSortie;
struct TNoeudRepere;

// The two mark files, read in step; opened together, before the output is
// made, so that a file that cannot be read stops the run before it writes.
struct TFichiersReperes {
  TLecteur Reperes{"repere.csv"};
  TLecteur Fiches{"fiche-repere.csv"};
};

// Registers the coordinate systems of the mark lists in the registry, which
// must exist. Warns once on the standard error stream when the NTF datum
// found no correction grid.
void EnregistrerSystemes();

// Reads the marks, attaches each one to its site and hands its node on.
using TRecepteurRepere = std::function<void(const TNoeudRepere&)>;
void LireReperes(TFichiersReperes& Fichiers, const TRecepteurRepere& Recepteur);

// The export's nodes.
void LireReperes(TFichiersReperes& Fichiers, TSortie& Sortie);
