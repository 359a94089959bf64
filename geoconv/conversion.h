// The line-by-line conversion of geoconv: splitting an input line into its
// two coordinate texts and the copied columns, converting through the
// registry, and writing the output line; and the block-wise pass over a
// whole input stream.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "geoconv/fuseau.h"
#include "geodesie/outils.h"

class TDonnees;

class TConvertisseurLignes {
public:
  // Source and Destination are registered short names (Windows-1252). A
  // geographic source reads a number without a unit as decimal degrees.
  // ZoneDestination, when given, is the zone of a multiple-zone destination
  // instead of the one it chooses, and for a geographic destination 1 counts
  // longitudes from the Paris meridian, as ZoneSource does for the source.
  TConvertisseurLignes(TDonnees& Registre, std::string Source, std::string Destination,
                       int32_t ZoneSource, TFormatAngle Format,
                       std::optional<int32_t> ZoneDestination = std::nullopt);

  // Appends the output line for one input line (given without its line feed;
  // a carriage return before it is kept as the output's line end; line 1 may
  // start with a byte order mark, which is dropped) to Sortie,
  // line end included. A line that cannot be converted appends "* *" and
  // the copied columns to Sortie and "ligne N: message\n" to Erreurs, and
  // gives false. Everything appended is UTF-8.
  bool TraiterLigne(std::string_view Ligne, int64_t Numero, std::string& Sortie,
                    std::string& Erreurs);

private:
  bool Convertir(std::string_view Texte1, std::string_view Texte2);
  void AjouterResultat(std::string& Sortie) const;

  TDonnees& FRegistre;
  const std::string FSource;
  const std::string FDestination;
  const int32_t FZoneSource;
  const TFormatAngle FFormat;
  const bool FDestinationMultiple;
  const bool FSourceGeographique;
  const int32_t FZoneDestinationImposee;
  const std::optional<TFuseauImpose> FFuseauImpose;
  // Kept from line to line so that their storage is reused.
  std::string FTexte1, FTexte2, FSortie1, FSortie2;
  int32_t FZoneDestination = 0;
};

// Writes the whole text to a file descriptor; raises EInOutError.
void EcrireDescripteur(int Descripteur, std::string_view Texte);

// Converts every line of the input descriptor to the output descriptor,
// reading and writing in large blocks; the line messages go to the error
// descriptor. Gives true when every line was converted. Raises EInOutError
// when reading or writing fails.
bool ConvertirFlux(TConvertisseurLignes& Convertisseur, int Entree, int Sortie, int Erreur);
