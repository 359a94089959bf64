// The registry of ellipsoids, datums, projections and multiple-zone
// projections, filled from one-line definitions, and the conversion of a
// pair of coordinate texts between two named systems through WGS84.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "geodesie/outils.h"

class TAncetre;
class TEllipsoide;
class TDatum;
class TProjection;
class TMultiple;
struct TIndexNoms;

// GRS 80, also the WGS84 ellipsoid of the datum changes.
constexpr double A_GRS80 = 6378137.0;
constexpr double E_GRS80 = 0.08181919106;

// The system a short name designates, looked up once: at most one member
// is set, since short names are unique; none when the name is unknown.
struct TSysteme {
  TDatum* Datum = nullptr;
  TProjection* Projection = nullptr;
  TMultiple* Multiple = nullptr;

  bool Connu() const { return Datum || Projection || Multiple; }
};

class TDonnees {
public:
  std::vector<std::unique_ptr<TEllipsoide>> ListeEllipsoides;
  std::vector<std::unique_ptr<TDatum>> ListeDatums;
  std::vector<std::unique_ptr<TProjection>> ListeProjections;
  std::vector<std::unique_ptr<TMultiple>> ListeMultiples;

  // The store, then the built-in "GRS 80" ellipsoid and "WGS84" datum.
  TDonnees();
  // Multiples, projections, datums, then ellipsoids.
  ~TDonnees();
  TDonnees(const TDonnees&) = delete;
  TDonnees& operator=(const TDonnees&) = delete;

  // Index of the entry with that short name, searching from the last; -1.
  int32_t IndiceDatum(const std::string& Nom) const;
  int32_t IndiceProjection(const std::string& Nom) const;
  int32_t IndiceMultiple(const std::string& Nom) const;
  // The system a short name designates, in one lookup for the three kinds
  // a conversion goes through: the last datum of that name, else the last
  // projection, else the last multiple. Looked up once, to convert with
  // many times.
  using TSysteme = ::TSysteme;
  TSysteme Systeme(const std::string& Nom) const;
  // The first entry registered with that short name, as the readers of
  // datums and projections take what they name; none when there is none.
  TEllipsoide* PremierEllipsoide(const std::string& Nom) const;
  TDatum* PremierDatum(const std::string& Nom) const;

  // Registers one definition, or nothing; never raises.
  void AjouterDefinition(const std::string& Definition);
  void LireDonnee(TFluxMemoire& Flux);
  void VerifierUnicite(const std::string& Nom) const;
  // Raises the reason why Objet's constants cannot be computed, when the
  // registry refuses such objects.
  void VerifierConstantes(const TAncetre& Objet) const;

  // Why the last definition read by LireDonnee or AjouterDefinition was
  // refused; empty when it was registered. For the callers that report it.
  const std::string& DerniereErreur() const { return FDerniereErreur; }

  // A projection whose derived constants cannot be computed is registered
  // all the same, and converts with the constants it had (zero for a new
  // one). A program may refuse it instead, with the reason, which then
  // names the parameters at fault: "CODE : constantes incalculables avec
  // Phi0 = 0° (...)" (see TAncetre::ErreurConstantes).
  bool RefuserConstantesIncalculables = false;

  bool Convertir(const std::string& Source, const std::string& Destination,
                 const std::string& Texte1, const std::string& Texte2, int32_t ZoneSource,
                 int32_t& ZoneDestination, std::string& Sortie1, std::string& Sortie2,
                 TFormatAngle Format);
  // (A conversion used for many points is prepared once: TConversion.)
  bool TexteVersWGS84(const std::string& Systeme, const std::string& Texte1,
                      const std::string& Texte2, int32_t Zone, double& X, double& Y, double& Z);
  bool SystemeVersWGS84(const std::string& Systeme, int32_t Zone, double Valeur1, double Valeur2,
                        double& X, double& Y, double& Z);
  bool WGS84VersSysteme(const std::string& Systeme, int32_t& Zone, double X, double Y, double Z,
                        double& Valeur1, double& Valeur2);
  bool WGS84VersTexte(const std::string& Systeme, int32_t& Zone, double X, double Y, double Z,
                      TFormatAngle Format, std::string& Texte1, std::string& Texte2);

private:
  std::string FDerniereErreur;
  // Where each short name sits in the four lists, brought up to date with
  // the lists before each lookup: every definition checks its name over
  // all of them, and walking them made registering quadratic.
  std::unique_ptr<TIndexNoms> FIndex;
  const TIndexNoms& Index() const;
};

// The program's registry; empty before it is created and after. One per
// thread: a program that converts on several threads gives each its own,
// filled from the same definitions, and the projections read on a thread
// find their datum in that thread's registry.
extern thread_local std::unique_ptr<TDonnees> Donnees;
