#include "geoconv/dessin.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "geoconv/degres.h"
#include "geoconv/flux.h"
#include "geoconv/geojson.h"
#include "geoconv/options.h"
#include "geodesie/arrondir.h"
#include "geodesie/catalogue.h"
#include "geodesie/datum.h"
#include "geodesie/donnee.h"
#include "geodesie/ellipsoide.h"
#include "geodesie/multiple.h"
#include "geodesie/outils.h"
#include "geodesie/relevement.h"
#include "geodesie/type_quadri.h"
#include "runtime/conversions.h"
#include "runtime/fichiers.h"
#include "runtime/flottants.h"
#include "runtime/frontiere.h"
#include "runtime/texte.h"

namespace {

// Beyond this many points the lines would take gigabytes to hold and to
// write: a spacing that small is a slip, not a map.
constexpr double kPointsMax = 2e7;

// The text is written out in pieces of about this size.
constexpr std::size_t kBloc = std::size_t{1} << 20;

// The four corners, latitude and longitude of each, in radians.
struct TCoins {
  double Valeurs[8];
};

// A short name or an EPSG code, as for a conversion.
TMultiple& Systeme(TDonnees& Registre, const TCodesEpsg& Codes, const std::string& Utf8) {
  std::string Texte, Nom;
  if (!VersCp1252(Utf8, Texte)) throw EErreurUsage("nom du système : " + kTexteIntraduisible);
  if (!ResoudreSysteme(Registre, Codes, Texte, Nom)) Nom = Texte;
  const int32_t Indice = Registre.IndiceMultiple(Nom);
  if (Indice < 0)
    throw EErreurUsage("pas un système à plusieurs fuseaux : " + Utf8 +
                       " (geoconv --list donne les systèmes connus)");
  return *Registre.ListeMultiples[static_cast<std::size_t>(Indice)];
}

double LireEspacement(const std::string& Texte) {
  double Valeur;
  if (!EssayerTexteVersReel(Texte, Valeur) || !(Valeur > 0))
    throw EErreurUsage("espacement incorrect : " + Texte +
                       " (un nombre de mètres positif est attendu)");
  return Valeur;
}

// Angle texts as in the input lines of a geographic system, a number
// without a unit in decimal degrees; a latitude lies within the poles.
TCoins LireCoins(const std::vector<std::string>& Textes) {
  TCoins Coins;
  for (std::size_t i = 0; i < 8; ++i) {
    std::string Texte;
    bool Lu = VersCp1252(Textes[i], Texte);
    if (Lu) {
      CompleterDegres(Texte);
      try {
        Coins.Valeurs[i] = TexteVersAngle(Texte);
      } catch (const Exception&) {
        Lu = false;
      }
    }
    if (Lu && i % 2 == 0) Lu = std::fabs(Coins.Valeurs[i]) <= TexteVersAngle("90\xB0");
    if (!Lu)
      throw EErreurUsage(std::string(i % 2 == 0 ? "latitude" : "longitude") +
                         " de coin incorrecte : " + Textes[i] +
                         " (un angle est attendu, par exemple 45.5, 45.5° ou 2°20'14.025'')");
  }
  return Coins;
}

// A rough count of the points the drawing would hold, from the area's
// extent: the lines across its width and height times their samples.
double PointsEstimes(const TMultiple& Multiple, const TCoins& c, TDessin Dessin,
                     double Espacement, int32_t Enregistrements) {
  double PhiMin, PhiMax, LambdaMin, LambdaMax;
  try {
    EffacerFlottants();
    EmpriseQuadrilatere(*Multiple.Datum, c.Valeurs[0], c.Valeurs[1], c.Valeurs[2], c.Valeurs[3],
                        c.Valeurs[4], c.Valeurs[5], c.Valeurs[6], c.Valeurs[7], PhiMin, PhiMax,
                        LambdaMin, LambdaMax);
    const double a = Multiple.Datum->Ellipsoide->DemiGrandAxe;
    const double Hauteur = a * (PhiMax - PhiMin), Largeur = a * (LambdaMax - LambdaMin);
    if (Dessin == TDessin::Limites) {
      const double Longueur = std::max(Hauteur, a * Multiple.LargeurFuseau());
      return Enregistrements * (Longueur / Espacement + 2);
    }
    const double s = ArrondiPas(Espacement);
    return 2 * (Largeur / s + 2.0 * Enregistrements) * (Hauteur / s + 3);
  } catch (...) {
    // The library draws nothing over such an area.
    return 0;
  }
}

// The library stopped a fill at an error: what it filled is not the
// drawing asked for, and a line it was making may hold points not yet set.
void VerifierRemplissage(const std::string& Erreur) {
  if (!Erreur.empty())
    throw EErreurUsage("le dessin s'est arrêté sur une erreur : " + EnUtf8(Erreur));
}

// A grid wider than a zone is no grid: at most one line of constant X in
// each zone, and lines far beyond any zone, where the projection breaks
// down. The zone's width is measured along the equator.
void VerifierEspacement(const TMultiple& Multiple, const std::string& Nom,
                        double Espacement) {
  const double Largeur = Multiple.Datum->Ellipsoide->DemiGrandAxe * Multiple.LargeurFuseau();
  double s;
  try {
    EffacerFlottants();
    s = ArrondiPas(Espacement);
  } catch (const Exception&) {
    return;
  }
  // Zones of no width draw nothing at all.
  if (Largeur > 0 && s > Largeur)
    throw EErreurUsage("espacement trop grand : une grille de " + Formater("%.0f", s) +
                       " m est plus large qu'un fuseau de " + Nom + " (" +
                       Formater("%.0f", Largeur) + " m sur l'équateur)");
}

class TEcriture {
public:
  explicit TEcriture(int Descripteur) : FDescripteur(Descripteur) {}

  void Ajouter(const TPolySegment& Ligne, std::initializer_list<TProprieteJson> Proprietes) {
    FCollection.Ajouter(Ligne, Proprietes);
    if (FCollection.Texte().size() >= kBloc) {
      EcrireDescripteur(FDescripteur, FCollection.Texte());
      FCollection.Vider();
    }
  }
  void Terminer() { EcrireDescripteur(FDescripteur, FCollection.Terminer()); }

private:
  const int FDescripteur;
  TCollectionGeoJson FCollection;
};

// Nothing to draw, where the library's count is 0, is an empty drawing.
void Quadrillage(TMultiple& M, const TCoins& c, double Espacement, int32_t Nombre,
                 TEcriture& Ecriture) {
  if (Nombre <= 0) return;
  const double* v = c.Valeurs;
  const std::vector<int32_t> Fuseaux = M.FuseauxQuadrillage(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
  std::vector<TGrilleFuseau> Grilles(static_cast<std::size_t>(Nombre));
  VerifierRemplissage(
      M.QuadrillageVerifie(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], Grilles, Espacement));
  for (std::size_t r = 0; r < Grilles.size() && r < Fuseaux.size(); ++r) {
    const std::string Fuseau = EntierJson(Fuseaux[r]);
    for (const TPolySegment& Ligne : Grilles[r].Verticales)
      Ecriture.Ajouter(Ligne, {{"fuseau", Fuseau}, {"ligne", "\"X\""}, {"libelle", ChaineJson(EnUtf8(Ligne.Libelle))}});
    for (const TPolySegment& Ligne : Grilles[r].Horizontales)
      Ecriture.Ajouter(Ligne, {{"fuseau", Fuseau}, {"ligne", "\"Y\""}, {"libelle", ChaineJson(EnUtf8(Ligne.Libelle))}});
  }
}

void Limites(TMultiple& M, const TCoins& c, double Distance, int32_t Nombre,
             TEcriture& Ecriture) {
  if (Nombre <= 0) return;
  const double* v = c.Valeurs;
  const std::vector<bool> Equateurs = M.EquateursLimite(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
  std::vector<TPolySegment> Lignes(static_cast<std::size_t>(Nombre));
  VerifierRemplissage(M.LimiteVerifiee(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], Lignes, Distance));
  for (std::size_t r = 0; r < Lignes.size() && r < Equateurs.size(); ++r)
    Ecriture.Ajouter(Lignes[r], {{"limite", Equateurs[r] ? "\"equateur\"" : "\"meridien\""}});
}

}  // namespace

void Dessiner(TDonnees& Registre, const TCodesEpsg& Codes, const TOptionsGeoconv& Options,
              int Descripteur) {
  TMultiple& Multiple = Systeme(Registre, Codes, Options.Source);
  const double Espacement = LireEspacement(Options.Espacement);
  const TCoins Coins = LireCoins(Options.Coins);
  const double* v = Coins.Valeurs;
  const bool Grille = Options.Dessin == TDessin::Quadrillage;
  if (Grille) VerifierEspacement(Multiple, Options.Source, Espacement);
  const int32_t Nombre = Grille ? Multiple.NbQuadrillage(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7])
                                : Multiple.NbLimite(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
  if (!(PointsEstimes(Multiple, Coins, Options.Dessin, Espacement, Nombre) <= kPointsMax))
    throw EErreurUsage("espacement trop petit pour cette zone : le dessin aurait plus de " +
                       std::to_string(static_cast<long long>(kPointsMax)) + " points");
  TEcriture Ecriture(Descripteur);
  if (Grille)
    Quadrillage(Multiple, Coins, Espacement, Nombre, Ecriture);
  else
    Limites(Multiple, Coins, Espacement, Nombre, Ecriture);
  Ecriture.Terminer();
}
