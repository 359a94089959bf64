#include "geodesie/projections/mercator_multi.h"

#include <cmath>
#include <exception>
#include <numbers>
#include <string>

#include "geodesie/datum.h"
#include "geodesie/ellipsoide.h"
#include "geodesie/outils.h"
#include "runtime/entiers.h"
#include "runtime/erreurs.h"
#include "runtime/flottants.h"
#include "runtime/texte.h"

namespace {

// The zone choice runs in extended precision: a longitude on a zone edge then
// falls on the side the published zones put it (6 degrees east is still zone
// 31 of UTM, where doubles would say 32).
constexpr long double DeuxPi = 6.283185307179586477L;

// Beyond this many entries an array of zones would only exhaust memory: no
// zone system has a million zones, and the number comes from the caller.
constexpr int64_t FuseauxMaximum = int64_t{1} << 20;

// The central meridian of zone Fuseau: zone 1 and its southern counterpart -1
// lie on LandaFuseau0, zone 0 one step before -1.
double MeridienFuseau(double Landa0, double Pas, int32_t Fuseau) {
  const int64_t Rang = Fuseau > 0 ? int64_t{Fuseau} - 1 : -int64_t{Fuseau} - 1;
  return Verifie(ArrondiEtendu(Landa0 + static_cast<long double>(Rang) * Pas));
}

// The longitude's offset from the western edge of zone 1, counted in the
// direction of Pas and brought into [0, 2π].
long double DecalageDansLeTour(long double t) {
  // A longitude many turns away is first brought near the circle in one
  // exact step: repeated additions of 2π would never get there.
  if (!(std::fabs(t) <= 1024 * DeuxPi)) {
    t = std::fmod(t, DeuxPi);
    if (!std::isfinite(t)) ReporterFlottantsEtendus();
    VerifierFlottants();
  }
  while (t < 0) t += DeuxPi;
  while (t > DeuxPi) t -= DeuxPi;
  return t;
}

}  // namespace

TTransverseMercator& TMultipleMercator::ProjectionFuseau(int32_t Fuseau) {
  auto& Fuseaux = Fuseau > 0 ? FuseauxNord : FuseauxSud;
  const int64_t Indice = Fuseau > 0 ? int64_t{Fuseau} : -int64_t{Fuseau};
  if (Indice >= FuseauxMaximum) throw Exception(EnCp1252("Mémoire insuffisante"));
  if (static_cast<int64_t>(Fuseaux.size()) < Indice + 1)
    Fuseaux.resize(static_cast<std::size_t>(Indice + 1));
  auto& Entree = Fuseaux[static_cast<std::size_t>(Indice)];
  if (Entree) return *Entree;

  auto Zone = TTransverseMercator::Create();
  Zone->Datum = Datum;
  Zone->SetReel(0, k0);
  Zone->SetReel(1, X0);
  Zone->SetReel(2, Fuseau > 0 ? Y0Nord : Y0Sud);
  std::string Meridien;
  EffacerFlottants();
  if (Fuseau > 0)
    AngleVersDMS(MeridienFuseau(LandaFuseau0.Valeur, Pas.Valeur, Fuseau), Meridien);
  else
    AngleVersGrades(MeridienFuseau(LandaFuseau0.Valeur, Pas.Valeur, Fuseau), Meridien);
  Zone->SetAngle(0, Meridien);
  Zone->SetAngle(1, "0\xB0");
  // With Phi0 on the equator the zone's Ys is its false northing.
  Zone->SetValide(true);
  Entree = std::move(Zone);
  return *Entree;
}

void TMultipleMercator::Directe(double Phi, double Lambda, double& X, double& Y,
                                int32_t& Fuseau) {
  EffacerFlottants();
  const long double Largeur = Pas.Valeur;
  const long double Sens = Largeur > 0 ? 1 : (Largeur < 0 ? -1 : 0);
  const long double t =
      DecalageDansLeTour((Lambda - static_cast<long double>(LandaFuseau0.Valeur) + Largeur / 2) * Sens);
  // A zero width divides zero by zero here.
  const long double Numero = std::trunc(t / std::fabs(Largeur)) + 1;
  // Every failure above ends in a number that is not finite (a NaN compared
  // on the way raised the invalid operation).
  if (!std::isfinite(Numero)) ReporterFlottantsEtendus();
  VerifierFlottants();
  // A number beyond 32 bits (or none at all, for a NaN) is out of range.
  if (!(Numero <= INT32_MAX)) throw ErreurEtendue();
  Fuseau = static_cast<int32_t>(Numero);
  // The equator itself belongs to the northern zones.
  if (Phi < 0) Fuseau = -Fuseau;
  ProjectionFuseau(Fuseau).Directe(Phi, Lambda, X, Y);
}

void TMultipleMercator::Inverse(int32_t Fuseau, double X, double Y, double& Phi, double& Lambda) {
  ProjectionFuseau(Fuseau).Inverse(X, Y, Phi, Lambda);
}

int32_t TMultipleMercator::NombreFuseaux() const {
  // Quiet comparisons first: no floating-point flag is left for the
  // library's checks to take for an error of their own.
  constexpr double kTour = 2 * std::numbers::pi;
  const double Largeur = LargeurFuseau();
  if (!std::isgreaterequal(Largeur, kTour / INT32_MAX)) return 0;
  // To the nearest, ties to even.
  const double Nombre = std::nearbyint(kTour / Largeur);
  return Nombre <= INT32_MAX ? static_cast<int32_t>(Nombre) : 0;
}

double TMultipleMercator::LargeurFuseau() const { return std::fabs(Pas.Valeur); }

// ---------------------------------------------------------------------------
// Drawing: zone grids and zone limits, each operation guarding the engine

namespace {

TQuadrilatere Coins(double Phi1, double Lambda1, double Phi2, double Lambda2, double Phi3,
             double Lambda3, double Phi4, double Lambda4) {
  return {{Phi1, Phi2, Phi3, Phi4}, {Lambda1, Lambda2, Lambda3, Lambda4}};
}

// The message of the error that stopped a fill; empty when it ran to its end.
template <class TRemplir>
std::string ErreurRemplissage(TRemplir&& Remplir) {
  try {
    Remplir();
    return {};
  } catch (const std::exception& e) {
    return e.what();
  }
}

}  // namespace

TSystemeFuseaux TMultipleMercator::Systeme() {
  return {*this, LandaFuseau0.Valeur, Pas.Valeur};
}

int32_t TMultipleMercator::NbQuadrillage(double Phi1, double Lambda1, double Phi2, double Lambda2,
                                         double Phi3, double Lambda3, double Phi4,
                                         double Lambda4) {
  try {
    return NombreParties(Systeme(),
                         Coins(Phi1, Lambda1, Phi2, Lambda2, Phi3, Lambda3, Phi4, Lambda4));
  } catch (...) {
    return 0;
  }
}

void TMultipleMercator::Quadrillage(double Phi1, double Lambda1, double Phi2, double Lambda2,
                                    double Phi3, double Lambda3, double Phi4, double Lambda4,
                                    std::vector<TGrilleFuseau>& Grilles, double Pas) {
  try {
    RemplirQuadrillage(Systeme(), Coins(Phi1, Lambda1, Phi2, Lambda2, Phi3, Lambda3, Phi4, Lambda4),
                       Grilles, Pas);
  } catch (...) {
  }
}

std::string TMultipleMercator::QuadrillageVerifie(double Phi1, double Lambda1, double Phi2,
                                                  double Lambda2, double Phi3, double Lambda3,
                                                  double Phi4, double Lambda4,
                                                  std::vector<TGrilleFuseau>& Grilles, double Pas) {
  return ErreurRemplissage([&] {
    RemplirQuadrillage(Systeme(), Coins(Phi1, Lambda1, Phi2, Lambda2, Phi3, Lambda3, Phi4, Lambda4),
                       Grilles, Pas);
  });
}

int32_t TMultipleMercator::NbLimite(double Phi1, double Lambda1, double Phi2, double Lambda2,
                                    double Phi3, double Lambda3, double Phi4, double Lambda4) {
  try {
    return NombreLimites(Systeme(),
                         Coins(Phi1, Lambda1, Phi2, Lambda2, Phi3, Lambda3, Phi4, Lambda4));
  } catch (...) {
    return 0;
  }
}

void TMultipleMercator::Limite(double Phi1, double Lambda1, double Phi2, double Lambda2,
                               double Phi3, double Lambda3, double Phi4, double Lambda4,
                               std::vector<TPolySegment>& Lignes, double Distance) {
  try {
    RemplirLimites(Systeme(), Coins(Phi1, Lambda1, Phi2, Lambda2, Phi3, Lambda3, Phi4, Lambda4), Lignes,
                  Distance);
  } catch (...) {
  }
}

std::string TMultipleMercator::LimiteVerifiee(double Phi1, double Lambda1, double Phi2,
                                              double Lambda2, double Phi3, double Lambda3,
                                              double Phi4, double Lambda4,
                                              std::vector<TPolySegment>& Lignes, double Distance) {
  return ErreurRemplissage([&] {
    RemplirLimites(Systeme(), Coins(Phi1, Lambda1, Phi2, Lambda2, Phi3, Lambda3, Phi4, Lambda4), Lignes,
                  Distance);
  });
}

std::vector<int32_t> TMultipleMercator::FuseauxQuadrillage(double Phi1, double Lambda1,
                                                           double Phi2, double Lambda2,
                                                           double Phi3, double Lambda3,
                                                           double Phi4, double Lambda4) {
  try {
    return FuseauxDesParties(Systeme(),
                             Coins(Phi1, Lambda1, Phi2, Lambda2, Phi3, Lambda3, Phi4, Lambda4));
  } catch (...) {
    return {};
  }
}

std::vector<bool> TMultipleMercator::EquateursLimite(double Phi1, double Lambda1, double Phi2,
                                                     double Lambda2, double Phi3, double Lambda3,
                                                     double Phi4, double Lambda4) {
  try {
    return EquateursDesLimites(Systeme(),
                               Coins(Phi1, Lambda1, Phi2, Lambda2, Phi3, Lambda3, Phi4, Lambda4));
  } catch (...) {
    return {};
  }
}
