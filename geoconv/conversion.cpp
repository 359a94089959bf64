#include "geoconv/conversion.h"

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <utility>
#include <vector>

#include "geoconv/degres.h"
#include "geoconv/frontiere.h"
#include "geodesie/donnee.h"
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

void Ecrire(int Descripteur, std::string& Texte) {
  EcrireDescripteur(Descripteur, Texte);
  Texte.clear();
}

class EErreurTexte {};

}  // namespace

void EcrireDescripteur(int Descripteur, std::string_view Texte) {
  size_t Fait = 0;
  while (Fait < Texte.size()) {
    const ssize_t n = ::write(Descripteur, Texte.data() + Fait, Texte.size() - Fait);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw EInOutError(errno);
    }
    Fait += static_cast<size_t>(n);
  }
}

TConvertisseurLignes::TConvertisseurLignes(TDonnees& Registre, std::string Source,
                                           std::string Destination, int32_t ZoneSource,
                                           TFormatAngle Format,
                                           std::optional<int32_t> ZoneDestination)
    : FRegistre(Registre),
      FSource(std::move(Source)),
      FDestination(std::move(Destination)),
      FZoneSource(ZoneSource),
      FFormat(Format),
      FDestinationMultiple(Registre.IndiceMultiple(FDestination) != -1),
      FSourceGeographique(Registre.IndiceDatum(FSource) != -1),
      FZoneDestinationImposee(ZoneDestination.value_or(0)),
      FFuseauImpose(FuseauImpose(Registre, FDestination, ZoneDestination)) {}

bool TConvertisseurLignes::Convertir(std::string_view Texte1, std::string_view Texte2) {
  if (!VersCp1252(Texte1, FTexte1) || !VersCp1252(Texte2, FTexte2)) throw EErreurTexte();
  if (FSourceGeographique) {
    CompleterDegres(FTexte1);
    CompleterDegres(FTexte2);
  }
  // The zone goes in as 0 unless imposed: Greenwich longitudes for a
  // geographic destination; a multiple-zone destination writes back the zone
  // it chose.
  FZoneDestination = FZoneDestinationImposee;
  if (FFuseauImpose)
    return FFuseauImpose->Convertir(FRegistre, FSource, FTexte1, FTexte2, FZoneSource, FSortie1,
                                    FSortie2);
  return FRegistre.Convertir(FSource, FDestination, FTexte1, FTexte2, FZoneSource,
                             FZoneDestination, FSortie1, FSortie2, FFormat);
}

void TConvertisseurLignes::AjouterResultat(std::string& Sortie) const {
  AjouterEnUtf8(Sortie, FSortie1);
  Sortie += ' ';
  AjouterEnUtf8(Sortie, FSortie2);
  if (FDestinationMultiple) {
    Sortie += ' ';
    AjouterEntier(Sortie, FZoneDestination);
  }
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
      Sortie += Reste;
      Sortie += FinLigne;
      return true;
    }
    Message = "système inconnu";
  } catch (const EErreurTexte&) {
    Message = kTexteIntraduisible;
  } catch (const Exception& e) {
    AjouterEnUtf8(Message, e.Message());
  }
  Erreurs += "ligne ";
  AjouterEntier(Erreurs, Numero);
  Erreurs += ": " + Message + '\n';
  Sortie += "* *";
  Sortie += Reste;
  Sortie += FinLigne;
  return false;
}

bool ConvertirFlux(TConvertisseurLignes& Convertisseur, int Entree, int Sortie, int Erreur) {
  constexpr size_t kBloc = size_t{1} << 20;
  constexpr size_t kSeuilEcriture = size_t{1} << 16;
  std::vector<char> Tampon(kBloc);
  size_t Plein = 0;
  std::string TexteSortie, TexteErreurs;
  TexteSortie.reserve(2 * kSeuilEcriture);
  int64_t Numero = 0;
  bool Succes = true;
  const auto Traiter = [&](std::string_view Ligne) {
    Succes &= Convertisseur.TraiterLigne(Ligne, ++Numero, TexteSortie, TexteErreurs);
    if (TexteSortie.size() >= kSeuilEcriture) {
      Ecrire(Erreur, TexteErreurs);
      Ecrire(Sortie, TexteSortie);
    }
  };
  for (;;) {
    // A line longer than the buffer makes it grow.
    if (Plein == Tampon.size()) Tampon.resize(2 * Tampon.size());
    const ssize_t Lus = ::read(Entree, Tampon.data() + Plein, Tampon.size() - Plein);
    if (Lus < 0) {
      if (errno == EINTR) continue;
      throw EInOutError(errno);
    }
    const size_t Ancien = Plein;
    Plein += static_cast<size_t>(Lus);
    size_t Debut = 0;
    // Only the new bytes can hold a line feed not seen yet.
    size_t Recherche = Ancien;
    while (const void* Saut = std::memchr(Tampon.data() + Recherche, '\n', Plein - Recherche)) {
      const size_t Position = static_cast<const char*>(Saut) - Tampon.data();
      Traiter(std::string_view(Tampon.data() + Debut, Position - Debut));
      Debut = Recherche = Position + 1;
    }
    if (Lus == 0) {
      // A last line without its line feed still gets one.
      if (Debut < Plein) Traiter(std::string_view(Tampon.data() + Debut, Plein - Debut));
      break;
    }
    std::memmove(Tampon.data(), Tampon.data() + Debut, Plein - Debut);
    Plein -= Debut;
  }
  Ecrire(Erreur, TexteErreurs);
  Ecrire(Sortie, TexteSortie);
  return Succes;
}
