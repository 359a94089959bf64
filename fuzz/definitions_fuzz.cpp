// A stream of definition lines into a fresh registry, then every system it
// registered is driven: each projection's Directe and Inverse on points of
// the whole sphere and plane, and the conversion pipeline to and from WGS84
// and to the next system. Every projection class the factory knows, today's
// and those added later, is reached through its type name.
//
// Input: the definition lines (Windows-1252), then optionally a line "%%"
// and coordinate lines "TEXT1 TEXT2 [ZONE]" fed to the pipeline as they
// are, and to Directe and Inverse as numbers where they read as such.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "fuzz/commun.h"
#include "geodesie/ancetre.h"
#include "geodesie/datum.h"
#include "geodesie/donnee.h"
#include "geodesie/multiple.h"
#include "geodesie/outils.h"
#include "geodesie/projection.h"
#include "runtime/conversions.h"
#include "runtime/erreurs.h"

namespace {

constexpr double kPi = std::numbers::pi;

// Enough to reach every class and every kind of failure while keeping an
// input fast: the systems registered last, and the first coordinate lines.
constexpr size_t kSystemesMax = 24;
constexpr size_t kLignesPointsMax = 8;
constexpr size_t kPointsParSysteme = 5;

struct TPoint {
  double a, b;
};

// Latitude, longitude in radians: origins, poles, the antimeridian, a point
// beyond the pole and beyond a turn, and the places the lists use.
constexpr TPoint kGeographiques[] = {
    {0, 0},      {0.85, 0.04}, {-0.8, -1.0},  {kPi / 2, 0.3}, {-kPi / 2, 0}, {0.3, kPi},
    {0.1, -kPi}, {1.2, 2.5},   {0.28, -1.07}, {1e-9, -1e-9},  {0.5, 7.0},    {1.7, 0.1},
};

// Easting, northing in metres.
constexpr TPoint kPlanes[] = {
    {0, 0},      {700000, 6600000}, {600000, 200000}, {500000, 0},  {652000, 6862000},
    {-1e7, 1e7}, {1e7, -1e7},       {2e7, 2e7},       {1e-3, 1e-3}, {1e15, -1e15},
};

// The same places as texts, as a user types them.
const char* const kTextesGeographiques[][2] = {
    {"48.8566\xB0", "2.3522\xB0"},
    {"-33\xB0"
     "52'",
     "151\xB0"
     "12'30.5''"},
    {"90\xB0", "0"},
    {"52g", "-200g"},
    {"16.265\xB0", "-61.551\xB0"},
};
const char* const kTextesPlans[][2] = {
    {"652469.0227", "6862035.2594"},
    {"600000", "200000"},
    {"654838.814", "1798797.021"},
    {"-1e6", "5e7"},
};
constexpr int32_t kZones[] = {0, 1, 20, -22, 31, 61};

struct TLignePoint {
  std::string Texte1, Texte2;
  int32_t Zone = 0;
};

std::vector<TLignePoint> LirePoints(std::string_view Section) {
  std::vector<TLignePoint> Points;
  for (std::string_view Ligne : Lignes(Section)) {
    if (Points.size() == kLignesPointsMax) break;
    std::vector<std::string> Champs;
    DecouperChamps(std::string(Ligne), Champs);
    if (Champs.size() < 2) continue;
    TLignePoint Point{Champs[0], Champs[1]};
    if (Champs.size() > 2)
      std::from_chars(Champs[2].data(), Champs[2].data() + Champs[2].size(), Point.Zone);
    Points.push_back(std::move(Point));
  }
  return Points;
}

// Each coordinate line as numbers, where both texts read as numbers or as
// angles.
void AjouterNombres(const std::vector<TLignePoint>& Lignes, std::vector<TPoint>& Geographiques,
                    std::vector<TPoint>& Planes) {
  for (const TLignePoint& Ligne : Lignes) {
    TPoint p;
    if (EssayerTexteVersReel(Ligne.Texte1, p.a) && EssayerTexteVersReel(Ligne.Texte2, p.b))
      Planes.push_back(p);
    try {
      Geographiques.push_back({TexteVersAngle(Ligne.Texte1), TexteVersAngle(Ligne.Texte2)});
    } catch (const Exception&) {
    }
  }
}

// The library's own errors are expected on any input; anything else, a
// standard-library exception included, escapes and is reported.
template <typename F>
void Essayer(F&& Action) {
  try {
    Action();
  } catch (const Exception&) {
  }
}

bool Fini(const TPoint& p) { return std::isfinite(p.a) && std::isfinite(p.b); }

void VerifierSortie(const char* Operation, const TAncetre& Objet, double u, double v) {
  if (!std::isfinite(u) || !std::isfinite(v))
    Echec(std::string(Operation) + " of " + Objet.Code + " (" + Objet.Nature() +
          ") gave a value that is not a number, without an error");
}

// Reading a parameter beyond its list is a range error, never a read
// outside the tables.
void VerifierParametres(TAncetre& Objet) {
  const auto Hors = [&](int32_t Nombre, auto&& Lire) {
    for (int32_t i : {-1, Nombre, INT32_MAX}) {
      try {
        Lire(i);
      } catch (const ERangeError&) {
        continue;
      }
      Echec("parameter " + std::to_string(i) + " of " + Objet.Code + " was read out of range");
    }
    for (int32_t i = 0; i < Nombre; ++i) Lire(i);
  };
  Hors(Objet.NbReel(), [&](int32_t i) { Objet.GetReel(i), Objet.NomReel(i); });
  Hors(Objet.NbEntier(), [&](int32_t i) { Objet.GetEntier(i), Objet.NomEntier(i); });
  Hors(Objet.NbAngle(), [&](int32_t i) { Objet.GetAngle(i), Objet.NomAngle(i); });
  Hors(Objet.NbBooleen(), [&](int32_t i) { Objet.GetBooleen(i), Objet.NomBooleen(i); });
}

// Directe, then Inverse of what it gave; Inverse of plane points.
void Piloter(TProjection& Projection, const std::vector<TPoint>& Geographiques,
             const std::vector<TPoint>& Planes) {
  for (const TPoint& p : Geographiques)
    Essayer([&] {
      double X, Y, Phi, Lambda;
      Projection.Directe(p.a, p.b, X, Y);
      if (Fini(p)) VerifierSortie("Directe", Projection, X, Y);
      Projection.Inverse(X, Y, Phi, Lambda);
      VerifierSortie("Inverse", Projection, Phi, Lambda);
    });
  for (const TPoint& p : Planes)
    Essayer([&] {
      double Phi, Lambda;
      Projection.Inverse(p.a, p.b, Phi, Lambda);
      if (Fini(p)) VerifierSortie("Inverse", Projection, Phi, Lambda);
    });
}

// The same with the zone the forward transformation chose, and with zones
// given for the plane points.
void Piloter(TMultiple& Multiple, const std::vector<TPoint>& Geographiques,
             const std::vector<TPoint>& Planes, size_t Rang) {
  for (const TPoint& p : Geographiques)
    Essayer([&] {
      double X, Y, Phi, Lambda;
      int32_t Zone = 0;
      Multiple.Directe(p.a, p.b, X, Y, Zone);
      if (Fini(p)) VerifierSortie("Directe", Multiple, X, Y);
      Multiple.Inverse(Zone, X, Y, Phi, Lambda);
      VerifierSortie("Inverse", Multiple, Phi, Lambda);
    });
  for (size_t k = 0; k < Planes.size(); ++k)
    Essayer([&] {
      const TPoint& p = Planes[k];
      double Phi, Lambda;
      Multiple.Inverse(kZones[(Rang + k) % std::size(kZones)], p.a, p.b, Phi, Lambda);
      if (Fini(p)) VerifierSortie("Inverse", Multiple, Phi, Lambda);
    });
}

struct TSysteme {
  std::string Code;
  bool Geographique;  // a datum: latitude and longitude texts
};

// Each system from WGS84 and back, and to the next system with what came
// from WGS84; the coordinate lines of the input both ways.
void PiloterPipeline(const std::vector<TSysteme>& Systemes,
                     const std::vector<TLignePoint>& Lignes) {
  uint8_t Format = 0;
  const auto Suivant = [&] { return static_cast<TFormatAngle>(Format++ % 4); };
  std::string Sortie1, Sortie2, Retour1, Retour2;
  for (size_t s = 0; s < Systemes.size(); ++s) {
    const TSysteme& Systeme = Systemes[s];
    const std::string& Prochain = Systemes[(s + 1) % Systemes.size()].Code;
    for (size_t k = 0; k < 2; ++k) {
      const auto& Geographique =
          kTextesGeographiques[(2 * s + k) % std::size(kTextesGeographiques)];
      if (ConvertirVerifie("WGS84", Systeme.Code, Geographique[0], Geographique[1], 0, Suivant(),
                           Sortie1, Sortie2))
        ConvertirVerifie(Systeme.Code, Prochain, Sortie1, Sortie2, 0, Suivant(), Retour1, Retour2);
    }
    const auto& Plan = kTextesPlans[s % std::size(kTextesPlans)];
    const auto& Texte =
        Systeme.Geographique ? kTextesGeographiques[s % std::size(kTextesGeographiques)] : Plan;
    ConvertirVerifie(Systeme.Code, "WGS84", Texte[0], Texte[1], static_cast<int32_t>(s % 2) * 20,
                     Suivant(), Sortie1, Sortie2);
    for (const TLignePoint& Ligne : Lignes) {
      ConvertirVerifie(Systeme.Code, "WGS84", Ligne.Texte1, Ligne.Texte2, Ligne.Zone, Suivant(),
                       Sortie1, Sortie2);
      ConvertirVerifie("WGS84", Systeme.Code, Ligne.Texte1, Ligne.Texte2, Ligne.Zone, Suivant(),
                       Sortie1, Sortie2);
    }
  }
}

template <typename TListe>
auto Derniers(TListe& Liste) {
  const size_t Debut = Liste.size() > kSystemesMax ? Liste.size() - kSystemesMax : 0;
  return std::span(Liste).subspan(Debut);
}

void Executer(std::string_view Definitions, std::string_view SectionPoints) {
  const TRegistreFrais Registre;
  TFluxMemoire Flux{std::string(Definitions)};
  while (!Flux.Fin()) {
    const int64_t Avant = Flux.Position();
    Donnees->LireDonnee(Flux);
    if (Flux.Position() <= Avant) Echec("a definition read nothing of the stream");
  }

  const std::vector<TLignePoint> LignesPoints = LirePoints(SectionPoints);
  std::vector<TPoint> GeographiquesLus, PlanesLus;
  AjouterNombres(LignesPoints, GeographiquesLus, PlanesLus);
  // A few of the fixed points, and all those of the input.
  const auto Points = [&](const auto& Fixes, const std::vector<TPoint>& Lus, size_t Rang) {
    std::vector<TPoint> Choisis;
    for (size_t k = 0; k < kPointsParSysteme; ++k)
      Choisis.push_back(Fixes[(Rang * kPointsParSysteme + k) % std::size(Fixes)]);
    Choisis.insert(Choisis.end(), Lus.begin(), Lus.end());
    return Choisis;
  };

  std::vector<TSysteme> Systemes;
  for (const auto& Datum : Derniers(Donnees->ListeDatums)) Systemes.push_back({Datum->Code, true});
  for (auto& Projection : Derniers(Donnees->ListeProjections)) {
    const size_t Rang = Systemes.size();
    VerifierParametres(*Projection);
    Piloter(*Projection, Points(kGeographiques, GeographiquesLus, Rang),
            Points(kPlanes, PlanesLus, Rang));
    Systemes.push_back({Projection->Code, false});
  }
  for (auto& Multiple : Derniers(Donnees->ListeMultiples)) {
    const size_t Rang = Systemes.size();
    VerifierParametres(*Multiple);
    Piloter(*Multiple, Points(kGeographiques, GeographiquesLus, Rang),
            Points(kPlanes, PlanesLus, Rang), Rang);
    Systemes.push_back({Multiple->Code, false});
  }
  PiloterPipeline(Systemes, LignesPoints);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Octets, size_t Taille) {
  const std::vector<std::string_view> Parties = Sections(Texte(Octets, Taille), 2);
  // Relative grid names are looked up in the working folder, which holds
  // the NTF grid of the examples.
  TDansDossierTravail Dossier;
  Executer(Parties[0], Parties[1]);
  return 0;
}
