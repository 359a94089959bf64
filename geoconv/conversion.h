// The line-by-line conversion of geoconv: splitting an input line into its
// two coordinate texts and the copied columns, converting through the
// registry, and writing the output line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "geoconv/notation.h"
#include "geodesie/conversion.h"
#include "geodesie/donnee.h"
#include "geodesie/outils.h"

class TConvertisseurLignes {
public:
  // Source and Destination are registered short names (Windows-1252); the
  // conversion between them is prepared once, here, on the same-datum
  // shortcut. A geographic source reads a number without a unit as decimal
  // degrees. ZoneDestination, when given, is the zone of a multiple-zone
  // destination instead of the one it chooses, and for a geographic
  // destination 1 counts longitudes from the Paris meridian, as ZoneSource
  // does for the source.
  TConvertisseurLignes(TDonnees& Registre, const std::string& Source,
                       const std::string& Destination, int32_t ZoneSource, TNotation Notation,
                       std::optional<int32_t> ZoneDestination = std::nullopt);
  // A worker's converter is deleted as this class, with the registry its
  // own class keeps beside it.
  virtual ~TConvertisseurLignes() = default;

  // Appends the output line for one input line (given without its line feed;
  // a carriage return before it is kept as the output's line end; line 1 may
  // start with a byte order mark, which is dropped) to Sortie,
  // line end included. A line that cannot be converted appends "* *" (the
  // notation's separator between the stars) and the copied columns to
  // Sortie and "ligne N: message\n" to Erreurs, and gives false. Everything
  // appended is UTF-8.
  bool TraiterLigne(std::string_view Ligne, int64_t Numero, std::string& Sortie,
                    std::string& Erreurs);

  // The messages of the lines of the input file Nom start with "Nom:"
  // instead of "ligne ", as "FICHIER:LIGNE: message".
  void NommerEntree(const std::string& Nom) { FPrefixeMessages = Nom + ':'; }

  // The same for every line of a block of whole lines (each ends with a
  // line feed, but for the last line of the input), the first being line
  // PremierNumero. Gives true when every line was converted.
  bool TraiterBloc(std::string_view Bloc, int64_t PremierNumero, std::string& Sortie,
                   std::string& Erreurs);

  // A line too long to be read whole (more than LongueurMax bytes), given
  // by its line end: appends "* *" and that end to Sortie and
  // "ligne N: ligne de plus de LongueurMax octets\n" to Erreurs (the
  // messages' prefix and the separator as for any line); gives false.
  bool RefuserLigneTropLongue(int64_t Numero, size_t LongueurMax, std::string_view FinLigne,
                              std::string& Sortie, std::string& Erreurs) const;

private:
  // A line read, and converted when it holds coordinates, waiting to be
  // written: its copied text (the whole line, or the columns after the
  // coordinates), its end, and its values or the message of its failure.
  struct TLigneLue {
    enum { Copiee, Convertie, Echec } Etat = Echec;
    int64_t Numero = 0;
    std::string_view Texte;
    std::string_view FinLigne = "\n";
    double Valeur1 = 0, Valeur2 = 0;
    int32_t Zone = 0;
    std::string Message;
  };
  void Lire(std::string_view Ligne, int64_t Numero, TLigneLue& Lue);
  bool Ecrire(TLigneLue& Lue, std::string& Sortie, std::string& Erreurs);
  bool Convertir(std::string_view Texte1, std::string_view Texte2, TLigneLue& Lue);
  void AjouterResultat(const TLigneLue& Lue, std::string& Sortie) const;
  void AjouterColonnes(std::string& Sortie, std::string_view Reste) const;
  void AjouterEchec(int64_t Numero, const std::string& Message, std::string_view Colonnes,
                    std::string_view FinLigne, std::string& Sortie, std::string& Erreurs) const;

  TConversion FConversion;
  const TNotation FNotation;
  // Between the coordinates and before the zone.
  const std::string FSeparateur;
  // Kept from line to line so that their storage is reused.
  std::string FTexte1, FTexte2;
  std::string FPrefixeMessages = "ligne ";
};
