#include "geodesie/conversion.h"

#include <cmath>
#include <numbers>

#include "geodesie/datum.h"
#include "geodesie/multiple.h"
#include "geodesie/projection.h"
#include "runtime/conversions.h"
#include "runtime/erreurs.h"
#include "runtime/flottants.h"
#include "runtime/texte.h"

namespace {

// Messages of malformed source coordinates.
constexpr const char* kLatitude =
    "Latitude de d\xE9" "part incorrecte, exemple 2\xB0" "24'17.036''";
constexpr const char* kLongitude =
    "Longitude de d\xE9" "part incorrecte, exemple 2\xB0" "24'17.036''";
constexpr const char* kEasting = "Easting de d\xE9" "part incorrecte, exemple 231500";
constexpr const char* kNorthing = "Northing de d\xE9" "part incorrecte, exemple 231500";

// Geographic coordinates are angle texts; plane ones decimal numbers. Any
// failure of the reading gives way to the pipeline's own message.
double LireAngle(std::string_view Texte, const char* Message) {
  try {
    return TexteVersAngle(Texte);
  } catch (...) {
    throw EConvertError(Message);
  }
}

double LireMetres(std::string_view Texte, const char* Message) {
  double Valeur;
  if (!EssayerTexteVersReel(Texte, Valeur)) throw EConvertError(Message);
  return Valeur;
}

// "%.3f" in the "C" locale: fixed, three decimals, no grouping; reuses the
// text's storage.
void EcrireMetres(double Valeur, std::string& Texte) { FormaterFixe(Valeur, 3, Texte); }

void EcrireAngle(TFormatAngle Format, double Angle, std::string& Texte) {
  // A selector that names no notation leaves the text empty.
  Texte.clear();
  AngleVersTexte(Format, Angle, Texte);
}

bool MemeDatumSansGrille(const TSysteme& Source, const TSysteme& Destination) {
  const TDatum* Datum = DatumDe(Source);
  return Datum != nullptr && Datum == DatumDe(Destination) && !Datum->Grille;
}

// The source's coordinates as latitude and longitude from Greenwich on its
// datum; false when they are not within the poles and the antimeridian.
// Called with the flags clear.
bool Geographiques(const TSysteme& Systeme, int32_t Zone, double Valeur1, double Valeur2,
                   double& Phi, double& Lambda) {
  if (Systeme.Datum) {
    Phi = Valeur1;
    Lambda = MeridienDeParis(Systeme, Zone) ? Verifie(Valeur2 + MeridienParis) : Valeur2;
  } else if (Systeme.Projection) {
    Systeme.Projection->InverseDrapeauxEffaces(Valeur1, Valeur2, Phi, Lambda);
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
void VerifierGeographiques(bool Paris, double Phi, double Lambda) {
  // Quiet comparisons: they leave no flag for the conversion to find.
  if (!std::islessequal(std::fabs(Phi), std::numbers::pi / 2))
    throw EConvertError("Latitude de d\xE9part hors limites (de -90\xB0 \xE0 90\xB0)");
  if (!Paris && !std::islessequal(std::fabs(Lambda), std::numbers::pi))
    throw EConvertError("Longitude de d\xE9part hors limites (de -180\xB0 \xE0 180\xB0)");
  if (Paris && !std::islessequal(std::fabs(Lambda + MeridienParis), std::numbers::pi))
    throw EConvertError(
        "Longitude de d\xE9part hors limites (de -182.33722916\xB0 \xE0 177.66277083\xB0 "
        "depuis Paris)");
}

// The destination's coordinates of a point given on its own datum;
// Effaces when the flags are known to be clear.
void Projeter(const TSysteme& Systeme, bool Effaces, double Phi, double Lambda, double& Valeur1,
              double& Valeur2, int32_t& Zone) {
  if (Systeme.Datum) {
    Valeur1 = Phi;
    Valeur2 = MeridienDeParis(Systeme, Zone) ? Verifie(Lambda - MeridienParis) : Lambda;
  } else if (Systeme.Projection) {
    if (Effaces)
      Systeme.Projection->DirecteDrapeauxEffaces(Phi, Lambda, Valeur1, Valeur2);
    else
      Systeme.Projection->Directe(Phi, Lambda, Valeur1, Valeur2);
  } else {
    Systeme.Multiple->Directe(Phi, Lambda, Valeur1, Valeur2, Zone);
  }
}

// Pivot: WGS84 geocentric coordinates. Datums take the Paris flag from the
// zone; projections always work with longitudes from Greenwich. Effaces
// when the flags are known to be clear.
inline bool VersPivot(const TSysteme& Systeme, bool Effaces, int32_t Zone, double Valeur1,
                      double Valeur2, double& X, double& Y, double& Z) {
  double Phi, Lambda;
  if (Systeme.Datum) {
    Systeme.Datum->VersWGS84(MeridienDeParis(Systeme, Zone), Valeur1, Valeur2, X, Y, Z);
  } else if (Systeme.Projection) {
    if (Effaces)
      Systeme.Projection->InverseDrapeauxEffaces(Valeur1, Valeur2, Phi, Lambda);
    else
      Systeme.Projection->Inverse(Valeur1, Valeur2, Phi, Lambda);
    Systeme.Projection->Datum->VersWGS84(false, Phi, Lambda, X, Y, Z);
  } else if (Systeme.Multiple) {
    Systeme.Multiple->Inverse(Zone, Valeur1, Valeur2, Phi, Lambda);
    Systeme.Multiple->Datum->VersWGS84(false, Phi, Lambda, X, Y, Z);
  } else {
    return false;
  }
  return true;
}

inline bool DepuisPivot(const TSysteme& Systeme, int32_t& Zone, double X, double Y, double Z,
                      double& Valeur1, double& Valeur2) {
  double Phi, Lambda;
  if (Systeme.Datum) {
    Systeme.Datum->DepuisWGS84(MeridienDeParis(Systeme, Zone), X, Y, Z, Valeur1, Valeur2);
  } else if (Systeme.Projection) {
    Systeme.Projection->Datum->DepuisWGS84(false, X, Y, Z, Phi, Lambda);
    Systeme.Projection->Directe(Phi, Lambda, Valeur1, Valeur2);
  } else if (Systeme.Multiple) {
    Systeme.Multiple->Datum->DepuisWGS84(false, X, Y, Z, Phi, Lambda);
    Systeme.Multiple->Directe(Phi, Lambda, Valeur1, Valeur2, Zone);
  } else {
    return false;
  }
  return true;
}

}  // namespace

bool MeridienDeParis(const TSysteme& Systeme, int32_t Zone) {
  return Systeme.Datum != nullptr && Zone == 1;
}

TDatum* DatumDe(const TSysteme& Systeme) {
  if (Systeme.Datum) return Systeme.Datum;
  if (Systeme.Projection) return Systeme.Projection->Datum;
  if (Systeme.Multiple) return Systeme.Multiple->Datum;
  return nullptr;
}

bool SystemeVersPivot(const TSysteme& Systeme, int32_t Zone, double Valeur1, double Valeur2,
                      double& X, double& Y, double& Z) {
  return VersPivot(Systeme, false, Zone, Valeur1, Valeur2, X, Y, Z);
}

bool PivotVersSysteme(const TSysteme& Systeme, int32_t& Zone, double X, double Y, double Z,
                      double& Valeur1, double& Valeur2) {
  return DepuisPivot(Systeme, Zone, X, Y, Z, Valeur1, Valeur2);
}

void LireCoordonnees(const TSysteme& Systeme, std::string_view Texte1, std::string_view Texte2,
                     double& Valeur1, double& Valeur2) {
  if (Systeme.Datum) {
    Valeur1 = LireAngle(Texte1, kLatitude);
    Valeur2 = LireAngle(Texte2, kLongitude);
  } else {
    // Read even when the name is unknown: a malformed text is reported
    // before the unknown system.
    Valeur1 = LireMetres(Texte1, kEasting);
    Valeur2 = LireMetres(Texte2, kNorthing);
  }
}

void EcrireCoordonnees(const TSysteme& Systeme, TFormatAngle Format, double Valeur1,
                       double Valeur2, std::string& Texte1, std::string& Texte2) {
  if (Systeme.Datum) {
    EcrireAngle(Format, Valeur1, Texte1);
    EcrireAngle(Format, Valeur2, Texte2);
  } else {
    EcrireMetres(Valeur1, Texte1);
    EcrireMetres(Valeur2, Texte2);
  }
}

bool TexteVersWGS84(const TSysteme& Systeme, const std::string& Texte1, const std::string& Texte2,
                    int32_t Zone, double& X, double& Y, double& Z) {
  double Valeur1, Valeur2;
  LireCoordonnees(Systeme, Texte1, Texte2, Valeur1, Valeur2);
  // Reading numbers may leave flags set.
  EffacerFlottants();
  return VersPivot(Systeme, true, Zone, Valeur1, Valeur2, X, Y, Z);
}

TConversion::TConversion(const TSysteme& Source, const TSysteme& Destination,
                         const TOptionsConversion& Options)
    : FSource(Source),
      FDestination(Destination),
      FZoneSource(Options.ZoneSource),
      FZoneDestination(Options.ZoneDestination),
      FImposee(Destination.Multiple != nullptr && Options.ZoneDestination.has_value()),
      FRaccourci(Options.RaccourciMemeDatum && !FImposee &&
                 MemeDatumSansGrille(Source, Destination)),
      FLimites(Options.LimitesGeographiques && Source.Datum != nullptr),
      FParisSource(MeridienDeParis(Source, Options.ZoneSource)),
      FConnue(Connue()),
      FZoneInitiale(Options.ZoneDestination.value_or(0)) {}

TConversion::TConversion(const TDonnees& Registre, const std::string& Source,
                         const std::string& Destination, const TOptionsConversion& Options)
    : TConversion(Registre.Systeme(Source), Registre.Systeme(Destination), Options) {}

bool TConversion::Convertir(double Valeur1, double Valeur2, double& Sortie1, double& Sortie2,
                            int32_t& Zone) {
  // The caller's computations may have left flags set.
  EffacerFlottants();
  return ConvertirLus(Valeur1, Valeur2, Sortie1, Sortie2, Zone);
}

bool TConversion::ConvertirTextes(const std::string& Texte1, const std::string& Texte2,
                                  TFormatAngle Format, std::string& Sortie1, std::string& Sortie2,
                                  int32_t& Zone) {
  double Resultat1, Resultat2;
  if (!ConvertirTextesEnValeurs(Texte1, Texte2, Resultat1, Resultat2, Zone)) return false;
  EcrireCoordonnees(FDestination, Format, Resultat1, Resultat2, Sortie1, Sortie2);
  return true;
}

bool TConversion::ConvertirTextesEnValeurs(std::string_view Texte1, std::string_view Texte2,
                                           double& Sortie1, double& Sortie2, int32_t& Zone) {
  if (FImposee) FDestination.Multiple->ProjectionFuseau(*FZoneDestination);
  double Valeur1, Valeur2;
  LireCoordonnees(FSource, Texte1, Texte2, Valeur1, Valeur2);
  // Reading numbers may leave flags set.
  EffacerFlottants();
  return ConvertirLus(Valeur1, Valeur2, Sortie1, Sortie2, Zone);
}

// The flags are clear: the values were just read, or the caller cleared
// them.
bool TConversion::ConvertirLus(double Valeur1, double Valeur2, double& Sortie1, double& Sortie2,
                               int32_t& Zone) {
  if (!FConnue) return false;
  if (FLimites) VerifierGeographiques(FParisSource, Valeur1, Valeur2);
  // The zone goes in as imposed, or 0: Greenwich longitudes for a
  // geographic destination; a multiple-zone destination writes back the
  // zone it chooses.
  Zone = FZoneInitiale;
  if (FRaccourci) {
    // Latitude and longitude on the shared datum, straight from the source
    // to the destination. Only for a point whose angles the geocentric
    // coordinates would give back: a latitude beyond a pole or a longitude
    // beyond the antimeridian comes back changed from them, and such a
    // point (or a failed inverse) takes the whole way.
    double Phi, Lambda;
    if (Geographiques(FSource, FZoneSource, Valeur1, Valeur2, Phi, Lambda)) {
      // Angles of a datum are either checked or copied on the way: the
      // flags are still clear. A projection's inverse may leave some set.
      Projeter(FDestination, FSource.Datum != nullptr, Phi, Lambda, Sortie1, Sortie2, Zone);
      return true;
    }
    // The failed shortcut may have raised flags of its own.
    EffacerFlottants();
  }
  double X, Y, Z;
  VersPivot(FSource, true, FZoneSource, Valeur1, Valeur2, X, Y, Z);
  if (!FImposee) return DepuisPivot(FDestination, Zone, X, Y, Z, Sortie1, Sortie2);
  // The zone's projection is made on first use, then kept by the
  // multiple-zone projection.
  TMultiple& Multiple = *FDestination.Multiple;
  TProjection& Fuseau = Multiple.ProjectionFuseau(Zone);
  double Phi, Lambda;
  Multiple.Datum->DepuisWGS84(false, X, Y, Z, Phi, Lambda);
  Fuseau.Directe(Phi, Lambda, Sortie1, Sortie2);
  return true;
}
