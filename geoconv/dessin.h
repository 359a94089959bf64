// geoconv's drawings: the kilometric grid or the zone limits of a
// multiple-zone system over a map area, written as GeoJSON.
#pragma once

class TCodesEpsg;
class TDonnees;
struct TOptionsGeoconv;

// Writes to the descriptor the drawing that Options asks for (its system,
// by its short name or a code of Codes, its spacing and corners): one
// feature per drawn line, in the library's order; an area where the
// library draws nothing gives an empty collection. Raises EErreurUsage
// (UTF-8 message) when the system is not a multiple-zone one, when the
// spacing or a corner cannot be read, when the drawing would be too large
// to make or its grid wider than a zone, or when the library stopped the
// drawing at an error (nothing is written then); EInOutError when writing
// fails.
void Dessiner(TDonnees& Registre, const TCodesEpsg& Codes, const TOptionsGeoconv& Options,
              int Descripteur);
