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

bool TConvertisseurLignes::Convertir(std::string_view Texte1, std::string_view Texte2,
                                     TLigneLue& Lue) {
  const bool Geographique = FConversion.Source().Datum != nullptr;
  // Metres in ASCII are the same bytes in Windows-1252: read where they are.
  if (!Geographique && LongueurAscii(Texte1) == Texte1.size() &&
      LongueurAscii(Texte2) == Texte2.size())
    return FConversion.ConvertirTextesEnValeurs(Texte1, Texte2, Lue.Valeur1, Lue.Valeur2,
                                                Lue.Zone);
  if (!VersCp1252(Texte1, FTexte1) || !VersCp1252(Texte2, FTexte2)) throw EErreurTexte();
  if (Geographique) {
    CompleterDegres(FTexte1);
    CompleterDegres(FTexte2);
  }
  // A plain number of a geographic source, its degree sign added, is read
  // once, by the conversion.
  return FConversion.ConvertirTextesEnValeurs(FTexte1, FTexte2, Lue.Valeur1, Lue.Valeur2,
                                              Lue.Zone);
}

void TConvertisseurLignes::AjouterResultat(const TLigneLue& Lue, std::string& Sortie) const {
  AjouterValeur(FConversion.Destination(), FNotation, Lue.Valeur1, Sortie);
  Sortie += FSeparateur;
  AjouterValeur(FConversion.Destination(), FNotation, Lue.Valeur2, Sortie);
  if (FConversion.DestinationAFuseaux()) {
    Sortie += FSeparateur;
    AjouterEntier(Sortie, Lue.Zone);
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
  // Each line is written once the next one is converted: the processor
  // makes the text of the one while it waits on the long computations of
  // the other.
  bool Succes = true;
  int64_t Numero = PremierNumero;
  TLigneLue Lues[2];
  TLigneLue* Attente = nullptr;
  while (!Bloc.empty()) {
    const size_t Saut = Bloc.find('\n');
    const size_t Fin = Saut == std::string_view::npos ? Bloc.size() : Saut;
    TLigneLue& Lue = Lues[Attente == &Lues[0] ? 1 : 0];
    try {
      Lire(Bloc.substr(0, Fin), Numero++, Lue);
    } catch (...) {
      // What stops the block leaves the line before it written.
      if (Attente) Ecrire(*Attente, Sortie, Erreurs);
      throw;
    }
    if (Attente) Succes &= Ecrire(*Attente, Sortie, Erreurs);
    Attente = &Lue;
    Bloc.remove_prefix(Fin == Bloc.size() ? Fin : Fin + 1);
  }
  if (Attente) Succes &= Ecrire(*Attente, Sortie, Erreurs);
  return Succes;
}

bool TConvertisseurLignes::TraiterLigne(std::string_view Ligne, int64_t Numero,
                                        std::string& Sortie, std::string& Erreurs) {
  TLigneLue Lue;
  Lire(Ligne, Numero, Lue);
  return Ecrire(Lue, Sortie, Erreurs);
}

void TConvertisseurLignes::Lire(std::string_view Ligne, int64_t Numero, TLigneLue& Lue) {
  if (Numero == 1) Ligne = SansMarqueOrdre(Ligne);
  const bool RetourChariot = !Ligne.empty() && Ligne.back() == '\r';
  if (RetourChariot) Ligne.remove_suffix(1);
  Lue.Numero = Numero;
  Lue.FinLigne = RetourChariot ? "\r\n" : "\n";
  Lue.Message.clear();

  const size_t Debut1 = SauterBlancs(Ligne, 0);
  if (Debut1 == Ligne.size() || Ligne.front() == '#') {
    Lue.Etat = TLigneLue::Copiee;
    Lue.Texte = Ligne;
    return;
  }
  const size_t Fin1 = PremierBlanc(Ligne, Debut1);
  const size_t Debut2 = SauterBlancs(Ligne, Fin1);
  const size_t Fin2 = PremierBlanc(Ligne, Debut2);
  Lue.Texte = Ligne.substr(Fin2);
  Lue.Etat = TLigneLue::Echec;
  try {
    if (Convertir(Ligne.substr(Debut1, Fin1 - Debut1), Ligne.substr(Debut2, Fin2 - Debut2), Lue))
      Lue.Etat = TLigneLue::Convertie;
    else
      Lue.Message = "système inconnu";
  } catch (const EErreurTexte&) {
    Lue.Message = kTexteIntraduisible;
  } catch (const Exception& e) {
    AjouterEnUtf8(Lue.Message, e.Message());
  }
}

bool TConvertisseurLignes::Ecrire(TLigneLue& Lue, std::string& Sortie, std::string& Erreurs) {
  if (Lue.Etat == TLigneLue::Copiee) {
    Sortie += Lue.Texte;
    Sortie += Lue.FinLigne;
    return true;
  }
  if (Lue.Etat == TLigneLue::Convertie) {
    // A value that cannot be written fails its line: what was written of
    // it is taken back.
    const size_t Longueur = Sortie.size();
    try {
      AjouterResultat(Lue, Sortie);
      AjouterColonnes(Sortie, Lue.Texte);
      Sortie += Lue.FinLigne;
      return true;
    } catch (const Exception& e) {
      Sortie.resize(Longueur);
      AjouterEnUtf8(Lue.Message, e.Message());
    }
  }
  AjouterEchec(Lue.Numero, Lue.Message, Lue.Texte, Lue.FinLigne, Sortie, Erreurs);
  return false;
}

bool TConvertisseurLignes::RefuserLigneTropLongue(int64_t Numero, size_t LongueurMax,
                                                  std::string_view FinLigne, std::string& Sortie,
                                                  std::string& Erreurs) const {
  AjouterEchec(Numero, "ligne de plus de " + std::to_string(LongueurMax) + " octets", {}, FinLigne,
               Sortie, Erreurs);
  return false;
}
