// Hand-built ellipsoids and datums for the projection tests, a registry
// that holds them in place of the program's while a test runs, and the
// round trip of a projection over a domain.
#pragma once

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "geodesie/ancetre.h"
#include "geodesie/datum.h"
#include "geodesie/donnee.h"
#include "geodesie/ellipsoide.h"
#include "geodesie/outils.h"
#include "geodesie/projection.h"

namespace essai {

// The ellipsoids of the hand-built registries and of the formulas they are
// checked against: semi-major axis (metres) and eccentricity.
inline constexpr double aGRS = 6378137.0, eGRS = 0.08181919106;        // GRS 80
inline constexpr double aHayford = 6378388.0, eHayford = 0.0819918900;  // Hayford 1924
inline constexpr double aBessel = 6377397.155, eBessel = 0.0816968312225;  // Bessel 1841

inline std::unique_ptr<TEllipsoide> Ellipsoide(const std::string& Code, double a, double e) {
  auto Resultat = std::make_unique<TEllipsoide>();
  Resultat->Code = Code;
  Resultat->Nom = Code;
  Resultat->DemiGrandAxe = a;
  Resultat->Excentricite = e;
  return Resultat;
}

inline std::unique_ptr<TDatum> Datum(const std::string& Code, TEllipsoide* Ellipsoide) {
  auto Resultat = std::make_unique<TDatum>();
  Resultat->Code = Code;
  Resultat->Nom = Code;
  Resultat->Ellipsoide = Ellipsoide;
  return Resultat;
}

// Installs an empty registry in place of the program's, and puts back the
// previous one.
class TRegistreVide {
public:
  TRegistreVide() : FPrecedent(std::move(Donnees)) { Donnees = std::make_unique<TDonnees>(); }
  ~TRegistreVide() { Donnees = std::move(FPrecedent); }
  TRegistreVide(const TRegistreVide&) = delete;
  TRegistreVide& operator=(const TRegistreVide&) = delete;

private:
  std::unique_ptr<TDonnees> FPrecedent;
};

// Installs a registry holding "GRS 80" / "WGS84" and "Clarke80" / "NTF"
// (hand-built, translations left at zero), and puts back the previous one.
class TRegistreEssai : public TRegistreVide {
public:
  TRegistreEssai() {
    Grs80 = Ajouter(Ellipsoide("GRS 80 essai", aGRS, eGRS));
    Clarke80 = Ajouter(Ellipsoide("Clarke80 essai", 6378249.2, 0.0824832568));
    AjouterDatum("WGS84", Grs80);
    AjouterDatum("NTF", Clarke80);
    Wgs84 = Premier("WGS84");
    Ntf = Premier("NTF");
  }
  TEllipsoide* Ajouter(std::unique_ptr<TEllipsoide> Nouveau) {
    Donnees->ListeEllipsoides.push_back(std::move(Nouveau));
    return Donnees->ListeEllipsoides.back().get();
  }
  // Appended as is, without the registry's uniqueness check.
  TDatum* AjouterDatum(const std::string& Code, TEllipsoide* Sur) {
    Donnees->ListeDatums.push_back(Datum(Code, Sur));
    return Donnees->ListeDatums.back().get();
  }

  // The datum that a definition naming Code refers to.
  static TDatum* Premier(const std::string& Code) {
    for (const auto& Datum : Donnees->ListeDatums)
      if (Datum->Code == Code) return Datum.get();
    return nullptr;
  }

  TEllipsoide* Grs80;
  TEllipsoide* Clarke80;
  // A built-in "WGS84" of the registry, when there is one, comes first.
  TDatum* Wgs84;
  TDatum* Ntf;
};

// Reads the body of a definition line (the text after "=") into Objet.
inline void Lire(TAncetre& Objet, const std::string& Corps) {
  TFluxMemoire Flux(Corps);
  Objet.LireDefinition(Flux);
}

// The worst difference, in radians, between the points of a grid over the
// domain (degrees, Pas apart from the lower bounds up to the upper ones) and
// their images brought back by Inverse.
inline double PireRetourSurDomaine(TProjection& Projection, double PhiMin, double PhiMax,
                                   double LambdaMin, double LambdaMax, double Pas) {
  constexpr double Degre = std::numbers::pi / 180;
  double Pire = 0;
  for (double Phi = PhiMin; Phi <= PhiMax; Phi += Pas)
    for (double Lambda = LambdaMin; Lambda <= LambdaMax; Lambda += Pas) {
      double X, Y, Phi2, Lambda2;
      Projection.Directe(Phi * Degre, Lambda * Degre, X, Y);
      Projection.Inverse(X, Y, Phi2, Lambda2);
      Pire = std::max({Pire, std::fabs(Phi2 - Phi * Degre), std::fabs(Lambda2 - Lambda * Degre)});
    }
  return Pire;
}

// The message of the error that Action raises, of class TErreur.
template <class TErreur, class TAction>
std::string Message(TAction&& Action) {
  try {
    Action();
  } catch (const TErreur& Erreur) {
    return Erreur.what();
  }
  return "(aucune erreur)";
}

}  // namespace essai
