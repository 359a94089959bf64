#include "geoconv/conversion.h"

#include <charconv>
#include <cmath>
#include <numbers>

#include "geoconv/degres.h"
#include "geoconv/frontiere.h"
#include "geoconv/systemes.h"
#include "geodesie/datum.h"
#include "geodesie/multiple.h"
#include "geodesie/projection.h"
#include "runtime/erreurs.h"
#include "runtime/flottants.h"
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

bool MemeDatumSansGrille(const TSysteme& Source, const TSysteme& Destination) {
  const TDatum* Datum = DatumDe(Source);
  return Datum != nullptr && Datum == DatumDe(Destination) && !Datum->Grille;
}

// The source's coordinates as latitude and longitude from Greenwich on its
// datum (a geographic source counts from Paris in zone 1); false when they
// are not within the poles and the antimeridian.
bool Geographiques(const TSysteme& Systeme, int32_t Zone, double Valeur1, double Valeur2,
                   double& Phi, double& Lambda) {
  if (Systeme.Datum) {
    Phi = Valeur1;
    Lambda = Zone == 1 ? Verifie(Valeur2 + MeridienParis) : Valeur2;
  } else if (Systeme.Projection) {
    Systeme.Projection->Inverse(Valeur1, Valeur2, Phi, Lambda);
  } else {
    Systeme.Multiple->Inverse(Zone, Valeur1, Valeur2, Phi, Lambda);
  }
  // Quiet comparisons: a NaN fails them without raising a flag.
  return std::islessequal(std::fabs(Phi), std::numbers::pi / 2) &&
         std::islessequal(std::fabs(Lambda), std::numbers::pi);
}

// A point of a geographic source lies within the poles and the
// antimeridian, its longitude counted from Greenwich, or from Paris in
// zone 1 and then shifted as the datum shifts it.
void VerifierGeographiques(int32_t Zone, double Phi, double Lambda) {
  // Quiet comparisons: they leave no flag for the conversion to find.
  if (!std::islessequal(std::fabs(Phi), std::numbers::pi / 2))
    throw EConvertError("Latitude de d\xE9part hors limites (de -90\xB0 \xE0 90\xB0)");
  if (Zone != 1 && !std::islessequal(std::fabs(Lambda), std::numbers::pi))
    throw EConvertError("Longitude de d\xE9part hors limites (de -180\xB0 \xE0 180\xB0)");
  if (Zone == 1 && !std::islessequal(std::fabs(Lambda + MeridienParis), std::numbers::pi))
    throw EConvertError(
        "Longitude de d\xE9part hors limites (de -182.33722916\xB0 \xE0 177.66277083\xB0 "
        "depuis Paris)");
}

// The destination's coordinates of a point given on the same datum; a
// geographic destination counts from Paris in zone 1, from Greenwich
// otherwise.
void Projeter(const TSysteme& Systeme, double Phi, double Lambda, double& Valeur1,
              double& Valeur2, int32_t& Zone) {
  if (Systeme.Datum) {
    Valeur1 = Phi;
    Valeur2 = Zone == 1 ? Verifie(Lambda - MeridienParis) : Lambda;
  } else if (Systeme.Projection) {
    Systeme.Projection->Directe(Phi, Lambda, Valeur1, Valeur2);
  } else {
    Systeme.Multiple->Directe(Phi, Lambda, Valeur1, Valeur2, Zone);
  }
}

}  // namespace

TConvertisseurLignes::TConvertisseurLignes(TDonnees& Registre, const std::string& Source,
                                           const std::string& Destination, int32_t ZoneSource,
                                           TNotation Notation,
                                           std::optional<int32_t> ZoneDestination)
    : FRegistre(Registre),
      FSource(Registre.Systeme(Source)),
      FDestination(Registre.Systeme(Destination)),
      FZoneSource(ZoneSource),
      FNotation(std::move(Notation)),
      FSeparateur(FNotation.Separateur.value_or(" ")),
      FZoneDestinationImposee(ZoneDestination.value_or(0)),
      FFuseauImpose(FuseauImpose(Registre, Destination, ZoneDestination)),
      FMemeDatum(MemeDatumSansGrille(FSource, FDestination)) {}

bool TConvertisseurLignes::Convertir(std::string_view Texte1, std::string_view Texte2) {
  if (!VersCp1252(Texte1, FTexte1) || !VersCp1252(Texte2, FTexte2)) throw EErreurTexte();
  // The zone goes in as 0 unless imposed: Greenwich longitudes for a
  // geographic destination; a multiple-zone destination writes back the zone
  // it chose.
  FZoneDestination = FZoneDestinationImposee;
  if (FSource.Datum) return ConvertirGeographiques();
  if (FFuseauImpose)
    return FFuseauImpose->Convertir(FSource, FTexte1, FTexte2, FZoneSource, FNotation, FSortie1,
                                    FSortie2);
  if (FMemeDatum) {
    double Valeur1, Valeur2;
    LireCoordonnees(FSource, FTexte1, FTexte2, Valeur1, Valeur2);
    // Reading numbers may leave flags set.
    EffacerFlottants();
    if (ConvertirSansPivot(Valeur1, Valeur2)) return true;
  }
  if (!FNotation.Bibliotheque()) {
    double X, Y, Z;
    return TexteVersWGS84(FSource, FTexte1, FTexte2, FZoneSource, X, Y, Z) && DepuisPivot(X, Y, Z);
  }
  return FRegistre.Convertir(FSource, FDestination, FTexte1, FTexte2, FZoneSource,
                             FZoneDestination, FSortie1, FSortie2, FNotation.Format);
}

// From WGS84 geocentric coordinates to the destination, written in the
// notation: the library's texts, or the values of the same way written as
// geoconv writes them.
bool TConvertisseurLignes::DepuisPivot(double X, double Y, double Z) {
  if (FNotation.Bibliotheque())
    return WGS84VersTexte(FDestination, FZoneDestination, X, Y, Z, FNotation.Format, FSortie1,
                          FSortie2);
  TDatum* Datum = DatumDe(FDestination);
  if (Datum == nullptr) return false;
  double Phi, Lambda, Valeur1, Valeur2;
  Datum->DepuisWGS84(false, X, Y, Z, Phi, Lambda);
  Projeter(FDestination, Phi, Lambda, Valeur1, Valeur2, FZoneDestination);
  EcrireValeurs(FDestination, FNotation, Valeur1, Valeur2, FSortie1, FSortie2);
  return true;
}

// A geographic source's point, read once and refused beyond the poles or
// the antimeridian, then taken to the destination as the registry's
// pipeline takes it.
bool TConvertisseurLignes::ConvertirGeographiques() {
  if (FFuseauImpose) FFuseauImpose->Preparer();
  CompleterDegres(FTexte1);
  CompleterDegres(FTexte2);
  double Phi, Lambda;
  LireCoordonnees(FSource, FTexte1, FTexte2, Phi, Lambda);
  // Reading numbers may leave flags set.
  EffacerFlottants();
  VerifierGeographiques(FZoneSource, Phi, Lambda);
  if (!FFuseauImpose && FMemeDatum && ConvertirSansPivot(Phi, Lambda)) return true;
  double X, Y, Z;
  FSource.Datum->VersWGS84(FZoneSource == 1, Phi, Lambda, X, Y, Z);
  if (!FFuseauImpose) return DepuisPivot(X, Y, Z);
  FFuseauImpose->DepuisWGS84(X, Y, Z, FNotation, FSortie1, FSortie2);
  return true;
}

// Latitude and longitude on the shared datum, straight from the source to
// the destination. Only for a point whose angles the geocentric coordinates
// would give back: a latitude beyond a pole or a longitude beyond the
// antimeridian comes back changed from them, and such a point (or a failed
// inverse) takes the whole way.
bool TConvertisseurLignes::ConvertirSansPivot(double Valeur1, double Valeur2) {
  double Phi, Lambda;
  if (!Geographiques(FSource, FZoneSource, Valeur1, Valeur2, Phi, Lambda)) return false;
  Projeter(FDestination, Phi, Lambda, Valeur1, Valeur2, FZoneDestination);
  EcrireValeurs(FDestination, FNotation, Valeur1, Valeur2, FSortie1, FSortie2);
  return true;
}

void TConvertisseurLignes::AjouterResultat(std::string& Sortie) const {
  AjouterEnUtf8(Sortie, FSortie1);
  Sortie += FSeparateur;
  AjouterEnUtf8(Sortie, FSortie2);
  if (FDestination.Multiple) {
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
