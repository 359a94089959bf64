#include "geoconv/conversion.h"

#include <charconv>

#include "geoconv/degres.h"
#include "runtime/frontiere.h"
#include "runtime/erreurs.h"
#include "runtime/texte.h"

namespace {

bool EstBlanc(char c) { return c == ' ' || c == '\t'; }

size_t SauterBlancs(std::string_view Texte, size_t i) {
  while (i < Texte.size() && EstBlanc(Texte[i])) ++i;
  return i;
}

size_t FinMot(std::string_view Texte, size_t i) {
  while (i < Texte.size() && !EstBlanc(Texte[i])) ++i;
  return i;
}

void AjouterEntier(std::string& Sortie, int64_t Valeur) {
  char Tampon[24];
  const auto Resultat = std::to_chars(Tampon, Tampon + sizeof Tampon, Valeur);
  Sortie.append(Tampon, Resultat.ptr);
}

class EErreurTexte {};

// The user's zones; straight on one datum without a grid, where the way
// through WGS84 geocentric coordinates and back could only add rounding;
// and a geographic point beyond the poles or the antimeridian refused
// rather than brought back into range.
TOptionsConversion OptionsGeoconv(int32_t ZoneSource, std::optional<int32_t> ZoneDestination) {
  TOptionsConversion Options;
  Options.ZoneSource = ZoneSource;
  Options.ZoneDestination = ZoneDestination;
  Options.RaccourciMemeDatum = true;
  Options.LimitesGeographiques = true;
  return Options;
}

}  // namespace

TConvertisseurLignes::TConvertisseurLignes(TDonnees& Registre, const std::string& Source,
                                           const std::string& Destination, int32_t ZoneSource,
                                           TNotation Notation,
                                           std::optional<int32_t> ZoneDestination)
    : FConversion(Registre, Source, Destination, OptionsGeoconv(ZoneSource, ZoneDestination)),
      FNotation(std::move(Notation)),
      FSeparateur(FNotation.Separateur.value_or(" ")) {}

bool TConvertisseurLignes::Convertir(std::string_view Texte1, std::string_view Texte2) {
  if (!VersCp1252(Texte1, FTexte1) || !VersCp1252(Texte2, FTexte2)) throw EErreurTexte();
  if (FConversion.Source().Datum) {
    CompleterDegres(FTexte1);
    CompleterDegres(FTexte2);
  }
  // A plain number of a geographic source, its degree sign added, is read
  // once, by the conversion.
  double Valeur1, Valeur2;
  if (!FConversion.ConvertirTextesEnValeurs(FTexte1, FTexte2, Valeur1, Valeur2, FZoneDestination))
    return false;
  EcrireValeurs(FConversion.Destination(), FNotation, Valeur1, Valeur2, FSortie1, FSortie2);
  return true;
}

void TConvertisseurLignes::AjouterResultat(std::string& Sortie) const {
  AjouterEnUtf8(Sortie, FSortie1);
  Sortie += FSeparateur;
  AjouterEnUtf8(Sortie, FSortie2);
  if (FConversion.DestinationAFuseaux()) {
    Sortie += FSeparateur;
    AjouterEntier(Sortie, FZoneDestination);
  }
}

// A line that cannot be converted: "* *" (the separator between the
// stars), its copied columns and its end, and its message.
void TConvertisseurLignes::AjouterEchec(int64_t Numero, const std::string& Message,
                                        std::string_view Colonnes, std::string_view FinLigne,
                                        std::string& Sortie, std::string& Erreurs) const {
  Erreurs += FPrefixeMessages;
  AjouterEntier(Erreurs, Numero);
  Erreurs += ": " + Message + '\n';
  Sortie += '*';
  Sortie += FSeparateur;
  Sortie += '*';
  AjouterColonnes(Sortie, Colonnes);
  Sortie += FinLigne;
}

// The copied columns after their own blanks, or after the separator given
// in place of those blanks.
void TConvertisseurLignes::AjouterColonnes(std::string& Sortie, std::string_view Reste) const {
  if (!FNotation.Separateur) {
    Sortie += Reste;
    return;
  }
  Reste.remove_prefix(SauterBlancs(Reste, 0));
  if (Reste.empty()) return;
  Sortie += FSeparateur;
  Sortie += Reste;
}

bool TConvertisseurLignes::TraiterBloc(std::string_view Bloc, int64_t PremierNumero,
                                       std::string& Sortie, std::string& Erreurs) {
  bool Succes = true;
  int64_t Numero = PremierNumero;
  while (!Bloc.empty()) {
    const size_t Saut = Bloc.find('\n');
    const size_t Fin = Saut == std::string_view::npos ? Bloc.size() : Saut;
    Succes &= TraiterLigne(Bloc.substr(0, Fin), Numero++, Sortie, Erreurs);
    Bloc.remove_prefix(Fin == Bloc.size() ? Fin : Fin + 1);
  }
  return Succes;
}

bool TConvertisseurLignes::TraiterLigne(std::string_view Ligne, int64_t Numero,
                                        std::string& Sortie, std::string& Erreurs) {
  if (Numero == 1) Ligne = SansMarqueOrdre(Ligne);
  const bool RetourChariot = !Ligne.empty() && Ligne.back() == '\r';
  if (RetourChariot) Ligne.remove_suffix(1);
  const char* const FinLigne = RetourChariot ? "\r\n" : "\n";

  const size_t Debut1 = SauterBlancs(Ligne, 0);
  if (Debut1 == Ligne.size() || Ligne.front() == '#') {
    Sortie += Ligne;
    Sortie += FinLigne;
    return true;
  }
  const size_t Fin1 = FinMot(Ligne, Debut1);
  const size_t Debut2 = SauterBlancs(Ligne, Fin1);
  const size_t Fin2 = FinMot(Ligne, Debut2);
  const std::string_view Reste = Ligne.substr(Fin2);

  std::string Message;
  try {
    if (Convertir(Ligne.substr(Debut1, Fin1 - Debut1), Ligne.substr(Debut2, Fin2 - Debut2))) {
      AjouterResultat(Sortie);
      AjouterColonnes(Sortie, Reste);
      Sortie += FinLigne;
      return true;
    }
    Message = "système inconnu";
  } catch (const EErreurTexte&) {
    Message = kTexteIntraduisible;
  } catch (const Exception& e) {
    AjouterEnUtf8(Message, e.Message());
  }
  AjouterEchec(Numero, Message, Reste, FinLigne, Sortie, Erreurs);
  return false;
}

bool TConvertisseurLignes::RefuserLigneTropLongue(int64_t Numero, size_t LongueurMax,
                                                  std::string_view FinLigne, std::string& Sortie,
                                                  std::string& Erreurs) const {
  AjouterEchec(Numero, "ligne de plus de " + std::to_string(LongueurMax) + " octets", {}, FinLigne,
               Sortie, Erreurs);
  return false;
}
