// The coordinate systems of the published mark lists, as definition lines:
// one list, shared by the export program and the command-line converter.
#pragma once

#include <string>
#include <vector>

class TDonnees;

// The twelve definition lines, Windows-1252 bytes, in the order they must be
// registered (each line refers only to names defined before it).
const std::vector<std::string>& DefinitionsExport();

// Registers every line of DefinitionsExport() with AjouterDefinition. The
// registry must be the global Donnees: projections look their datum up there.
void EnregistrerDefinitionsExport(TDonnees& Registre);
