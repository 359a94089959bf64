#include "geodesie/dessin_fuseaux.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "geodesie/arrondir.h"
#include "geodesie/datum.h"
#include "geodesie/ellipsoide.h"
#include "geodesie/multiple.h"
#include "geodesie/outils.h"
#include "geodesie/projection.h"
#include "geodesie/relevement.h"
#include "runtime/entiers.h"
#include "runtime/erreurs.h"
#include "runtime/flottants.h"
#include "runtime/texte.h"

namespace {

// The common start of the four drawing operations: the area's extent on the
// datum, and the zero-based indices m and M of its westmost and eastmost
// zones.
struct TEmpriseFuseaux {
  double PhiMin, PhiMax, LambdaMin, LambdaMax;
  double L0, P;   // central meridian of zone 1, zone width
  int32_t N;      // zones round the globe, as NombreFuseaux counts them
  int32_t m, M;
  bool ACheval;   // the area straddles the equator
};

TEmpriseFuseaux Emprise(const TSystemeFuseaux& Systeme, const TQuadrilatere& c) {
  EffacerFlottants();
  TEmpriseFuseaux E;
  EmpriseQuadrilatere(*Systeme.Multiple.Datum, c.Phi[0], c.Lambda[0], c.Phi[1], c.Lambda[1], c.Phi[2],
                      c.Lambda[2], c.Phi[3], c.Lambda[3], E.PhiMin, E.PhiMax, E.LambdaMin,
                      E.LambdaMax);
  E.L0 = Systeme.Landa0;
  E.P = Systeme.Pas;
  E.N = Systeme.Multiple.NombreFuseaux();
  E.m = PlancherEntier(Verifie((E.LambdaMin - E.L0) / E.P + 0.5));
  E.M = PlancherEntier(Verifie((E.LambdaMax - E.L0) / E.P + 0.5));
  // Zones numbered westward put the eastmost zone first: the indices are
  // taken in increasing order, so that such a system is drawn as one
  // numbered eastward is, and no count comes out negative.
  if (E.m > E.M) std::swap(E.m, E.M);
  E.ACheval = E.PhiMin * E.PhiMax < 0;
  return E;
}

// One zone part of the grid: its record, its zone (negative in the south),
// its longitude band and central meridian, its bottom and top latitudes.
struct TPartie {
  int64_t Indice;
  int32_t Fuseau;
  double LambdaW, LambdaE, LambdaC, PhiB, PhiT;
};

// The parts in the order of their records' filling: zone by zone in
// increasing zone number (from west to east when the numbers grow
// eastward), the northern part then the southern one; the southern records
// follow all the northern ones when the area straddles the equator.
template <class TTraiter>
void PourChaquePartie(const TEmpriseFuseaux& E, TTraiter&& Traiter) {
  const int32_t zmin = AdditionVerifiee(E.m, 1);
  const int32_t zmax = AdditionVerifiee(E.M, 1);
  const int64_t k = E.ACheval ? int64_t{zmax} - zmin + 1 : 0;
  // The area's own limits bound its westmost and eastmost zones; with zones
  // numbered westward the westmost is the highest number, and a zone's
  // western edge is the one half a width beyond its central meridian.
  const bool VersEst = E.P > 0;
  const int32_t zOuest = VersEst ? zmin : zmax, zEst = VersEst ? zmax : zmin;
  for (int64_t z = zmin; z <= zmax; ++z) {
    // The zones wrap by 60 whatever the width: the remainder of a division
    // truncated toward zero.
    const int32_t G =
        AdditionVerifiee(AdditionVerifiee(SoustractionVerifiee(static_cast<int32_t>(z), 1), 60) % 60, 1);
    const double Avant = E.L0 + (G - 1.5) * E.P, Apres = E.L0 + (G - 0.5) * E.P;
    const double LambdaW = G == zOuest ? E.LambdaMin : (VersEst ? Avant : Apres);
    const double LambdaE = G == zEst ? E.LambdaMax : (VersEst ? Apres : Avant);
    const double LambdaC = E.L0 + (G - 1) * E.P;
    if (E.PhiMax > 0)
      Traiter(TPartie{z - zmin, G, LambdaW, LambdaE, LambdaC, std::max(E.PhiMin, 0.0), E.PhiMax});
    if (E.PhiMin < 0)
      Traiter(TPartie{z - zmin + k, -G, LambdaW, LambdaE, LambdaC, E.PhiMin, std::min(E.PhiMax, 0.0)});
  }
}

// A point of a zone before and after its conversion to WGS84.
struct TPointZone {
  double Phi, Lambda;
};

class TRemplissagePartie {
public:
  TRemplissagePartie(const TSystemeFuseaux& Systeme, const TPartie& Partie, double Pas)
      : FDatum(*Systeme.Multiple.Datum),
        FZone(Systeme.Multiple.ProjectionFuseau(Partie.Fuseau)),
        FPartie(Partie),
        FPas(Pas) {}

  void Remplir(TGrilleFuseau& Grille) {
    const bool Nord = FPartie.Fuseau > 0;
    // The plane rectangle that holds the part: in the north the zone is
    // widest and lowest at its bottom latitude, highest at its top corners;
    // in the south the other way round.
    double Xmin, Xmax, Ymin, Ymax, Inutile;
    if (Nord) {
      Directe(FPartie.PhiB, FPartie.LambdaC, Inutile, Ymin);
      Ymax = std::max(Ordonnee(FPartie.PhiT, FPartie.LambdaW), Ordonnee(FPartie.PhiT, FPartie.LambdaE));
      Directe(FPartie.PhiB, FPartie.LambdaW, Xmin, Inutile);
      Directe(FPartie.PhiB, FPartie.LambdaE, Xmax, Inutile);
    } else {
      Directe(FPartie.PhiT, FPartie.LambdaC, Inutile, Ymax);
      Ymin = std::min(Ordonnee(FPartie.PhiB, FPartie.LambdaW), Ordonnee(FPartie.PhiB, FPartie.LambdaE));
      Directe(FPartie.PhiT, FPartie.LambdaW, Xmin, Inutile);
      Directe(FPartie.PhiT, FPartie.LambdaE, Xmax, Inutile);
    }
    const int32_t i0 = PlancherEntier(Verifie(Xmin / FPas));
    const int32_t i1 = AdditionVerifiee(PlancherEntier(Verifie(Xmax / FPas)), 1);
    const int32_t j0 = PlancherEntier(Verifie(Ymin / FPas));
    const int32_t j1 = AdditionVerifiee(PlancherEntier(Verifie(Ymax / FPas)), 1);
    Grille.Verticales.assign(Nombre(i0, i1), TPolySegment{});
    Grille.Horizontales.assign(Nombre(j0, j1), TPolySegment{});
    for (std::size_t i = 0; i < Grille.Verticales.size(); ++i) {
      const double X = static_cast<double>(int64_t{i0} + static_cast<int64_t>(i)) * FPas;
      Verticale(Grille.Verticales[i], X, j0, j1, Nord);
    }
    for (std::size_t i = 0; i < Grille.Horizontales.size(); ++i) {
      const double Y = static_cast<double>(int64_t{j0} + static_cast<int64_t>(i)) * FPas;
      Horizontale(Grille.Horizontales[i], Y, i0, i1);
    }
  }

private:
  static std::size_t Nombre(int32_t Premier, int32_t Dernier) {
    const int64_t n = int64_t{Dernier} - Premier + 1;
    if (n < 0) throw ErreurEtendue();
    return static_cast<std::size_t>(n);
  }

  void Directe(double Phi, double Lambda, double& X, double& Y) { FZone.Directe(Phi, Lambda, X, Y); }
  double Ordonnee(double Phi, double Lambda) {
    double X, Y;
    FZone.Directe(Phi, Lambda, X, Y);
    return Y;
  }

  // The line's points in the zone, before conversion, and the same points
  // converted to WGS84 into Ligne.
  std::vector<TPointZone> Echantillonner(TPolySegment& Ligne, std::size_t n, double X0, double Y0,
                                         double dX, double dY) {
    std::vector<TPointZone> Points(n);
    Ligne.Dimensionner(n);
    for (std::size_t j = 0; j < n; ++j) {
      const double Rang = static_cast<double>(j);
      FZone.Inverse(X0 + Rang * dX, Y0 + Rang * dY, Points[j].Phi, Points[j].Lambda);
      Convertir(Ligne, j, Points[j].Phi, Points[j].Lambda);
    }
    return Points;
  }

  void Convertir(TPolySegment& Ligne, std::size_t i, double Phi, double Lambda) {
    double Phi84, Lambda84;
    FDatum.VersWGS84Geo(Phi, Lambda, Phi84, Lambda84);
    Ligne.Fixer(i, Phi84, Lambda84);
  }

  // Puts at i the point where the segment from the inside point a to the
  // outside point b crosses the zone's edge, interpolated in latitude and
  // longitude: it lies on the edge exactly.
  void Croisement(TPolySegment& Ligne, std::size_t i, const TPointZone& a, const TPointZone& b) {
    const double Limite = b.Lambda > FPartie.LambdaE ? FPartie.LambdaE : FPartie.LambdaW;
    const double r = Verifie((Limite - a.Lambda) / (b.Lambda - a.Lambda));
    Convertir(Ligne, i, Verifie(a.Phi + (b.Phi - a.Phi) * r), Limite);
  }

  bool Dedans(const TPointZone& p) const {
    return p.Lambda >= FPartie.LambdaW && p.Lambda <= FPartie.LambdaE;
  }

  // A line of constant X from the bottom of the part to its top. The zone's
  // edges converge toward the pole: in the north a line leaves the zone at
  // its top, in the south at its bottom, and is cut there.
  void Verticale(TPolySegment& Ligne, double X, int32_t j0, int32_t j1, bool Nord) {
    Ligne.Libelle = Formater("%g", X / 1000);
    const std::size_t J = Nombre(j0, j1) - 1;
    const auto Points = Echantillonner(Ligne, J + 1, X, static_cast<double>(j0) * FPas, 0, FPas);
    if (Nord) {
      std::size_t q = J + 1;
      for (std::size_t j = J + 1; j-- > 0;)
        if (Dedans(Points[j])) {
          q = j;
          break;
        }
      if (q > J) return Ligne.Dimensionner(0);
      if (q < J) {
        Croisement(Ligne, q + 1, Points[q], Points[q + 1]);
        Ligne.Garder(0, q + 2);
      }
    } else {
      std::size_t q = J + 1;
      for (std::size_t j = 0; j <= J; ++j)
        if (Dedans(Points[j])) {
          q = j;
          break;
        }
      if (q > J) return Ligne.Dimensionner(0);
      if (q > 0) {
        Croisement(Ligne, q - 1, Points[q], Points[q - 1]);
        Ligne.Garder(q - 1, J + 1);
      }
    }
  }

  // A line of constant Y from west to east, cut first at the eastern edge,
  // then at the western one; the same in both hemispheres.
  void Horizontale(TPolySegment& Ligne, double Y, int32_t i0, int32_t i1) {
    Ligne.Libelle = Formater("%g", Y / 1000);
    const std::size_t I = Nombre(i0, i1) - 1;
    const auto Points = Echantillonner(Ligne, I + 1, static_cast<double>(i0) * FPas, Y, FPas, 0);
    // The last point west of the band, the last not east of it; -1 for none.
    int64_t w = -1, e = -1;
    for (std::size_t j = 0; j <= I; ++j) {
      if (Points[j].Lambda < FPartie.LambdaW) w = static_cast<int64_t>(j);
      if (Points[j].Lambda <= FPartie.LambdaE) e = static_cast<int64_t>(j);
    }
    if (e == -1) return Ligne.Dimensionner(0);
    const auto ue = static_cast<std::size_t>(e);
    if (ue < I) {
      Croisement(Ligne, ue + 1, Points[ue], Points[ue + 1]);
      Ligne.Garder(0, ue + 2);
    }
    if (w == static_cast<int64_t>(I)) return Ligne.Dimensionner(0);
    if (w >= 0) {
      const auto uw = static_cast<std::size_t>(w);
      Croisement(Ligne, uw, Points[uw + 1], Points[uw]);
      Ligne.Garder(uw, Ligne.NbPoints());
    }
  }

  const TDatum& FDatum;
  TProjection& FZone;
  const TPartie FPartie;
  const double FPas;
};

// One zone limit: a meridian between two latitudes, or the equator between
// two longitudes.
struct TSegmentLimite {
  int64_t Indice;
  bool Equateur;
  double Fixe;   // the meridian's longitude; 0 for the equator
  double Debut, Fin;
};

// The number of zones around the globe; a system whose zones cannot be
// counted in 32 bits draws nothing.
int32_t FuseauxDuTour(const TEmpriseFuseaux& E) {
  if (E.N == 0) throw ErreurEtendue();
  return E.N;
}

bool TousLesFuseaux(const TEmpriseFuseaux& E) {
  return int64_t{E.M} - E.m + 1 == FuseauxDuTour(E);
}

int32_t CompterLimites(const TEmpriseFuseaux& E) {
  const int32_t Facteur = E.ACheval ? 3 : 1;
  if (TousLesFuseaux(E)) return MultiplicationVerifiee(FuseauxDuTour(E), Facteur);
  const int32_t Meridiens = SoustractionVerifiee(E.M, E.m);
  return E.ACheval ? AdditionVerifiee(MultiplicationVerifiee(Meridiens, 3), 1) : Meridiens;
}

// A stretch of the equator between two zone edges, drawn from west to east
// whichever way the zones are numbered.
TSegmentLimite SegmentEquateur(int64_t Indice, double Bord1, double Bord2) {
  return {Indice, true, 0, std::min(Bord1, Bord2), std::max(Bord1, Bord2)};
}

// The limits in the order of their records. When the area goes round the
// globe every zone's meridian before it in the numbering is drawn, north
// half first; otherwise the meridians between its zones, south half first,
// then the equator zone by zone.
template <class TTraiter>
void PourChaqueSegment(const TEmpriseFuseaux& E, TTraiter&& Traiter) {
  const auto Meridien = [&](double Decalage) { return E.L0 + Decalage * E.P; };
  if (TousLesFuseaux(E)) {
    const int64_t N = FuseauxDuTour(E);
    for (int64_t i = 0; i < N; ++i) {
      const double Bord = Meridien(static_cast<double>(i) - 0.5);
      if (E.ACheval) {
        Traiter(TSegmentLimite{3 * i, false, Bord, 0, E.PhiMax});
        Traiter(TSegmentLimite{3 * i + 1, false, Bord, E.PhiMin, 0});
        Traiter(SegmentEquateur(3 * i + 2, Bord, Meridien(static_cast<double>(i) + 0.5)));
      } else {
        Traiter(TSegmentLimite{i, false, Bord, E.PhiMin, E.PhiMax});
      }
    }
    return;
  }
  for (int64_t A = E.m; A < E.M; ++A) {
    const double Bord = Meridien(static_cast<double>(A) + 0.5);
    if (E.ACheval) {
      Traiter(TSegmentLimite{2 * (A - E.m), false, Bord, E.PhiMin, 0});
      Traiter(TSegmentLimite{2 * (A - E.m) + 1, false, Bord, 0, E.PhiMax});
    } else {
      Traiter(TSegmentLimite{A - E.m, false, Bord, E.PhiMin, E.PhiMax});
    }
  }
  if (!E.ACheval) return;
  for (int64_t C = E.m; C <= E.M; ++C)
    Traiter(SegmentEquateur(2 * (int64_t{E.M} - E.m) + (C - E.m), Meridien(static_cast<double>(C) - 0.5),
                     Meridien(static_cast<double>(C) + 0.5)));
}

// Points every Distance metres or so from Debut to Fin, both ends included.
void EchantillonnerLimite(const TDatum& Datum, const TSegmentLimite& Segment, double Distance,
                    TPolySegment& Ligne) {
  const double Etendue = Segment.Fin - Segment.Debut;
  const double n = ArrondiPair(Verifie(Etendue * Datum.Ellipsoide->DemiGrandAxe / Distance));
  if (!(n >= -1 && n < INT32_MAX)) throw ErreurEtendue();
  // A stretch shorter than half the distance still gets its two ends.
  const double Intervalles = n == 0 ? 1 : n;
  const auto NbPoints = static_cast<std::size_t>(Intervalles + 1);
  Ligne.Dimensionner(NbPoints);
  for (std::size_t i = 0; i < NbPoints; ++i) {
    const double Valeur = Segment.Debut + Etendue * static_cast<double>(i) / Intervalles;
    double Phi84, Lambda84;
    if (Segment.Equateur)
      Datum.VersWGS84Geo(0, Valeur, Phi84, Lambda84);
    else
      Datum.VersWGS84Geo(Valeur, Segment.Fixe, Phi84, Lambda84);
    Ligne.Fixer(i, Phi84, Lambda84);
  }
}

// The caller's record at Indice; beyond its array, the run time's range
// error.
template <class TTableau>
std::size_t Rang(const TTableau& Tableau, int64_t Indice) {
  VerifierIndice(Indice, static_cast<int64_t>(Tableau.size()));
  return static_cast<std::size_t>(Indice);
}

int32_t CompterParties(const TEmpriseFuseaux& E) {
  const int32_t Zones = AdditionVerifiee(SoustractionVerifiee(E.M, E.m), 1);
  return E.ACheval ? MultiplicationVerifiee(Zones, 2) : Zones;
}

}  // namespace

int32_t NombreParties(const TSystemeFuseaux& Systeme, const TQuadrilatere& Coins) {
  return CompterParties(Emprise(Systeme, Coins));
}

void RemplirQuadrillage(const TSystemeFuseaux& Systeme, const TQuadrilatere& Coins,
                        std::vector<TGrilleFuseau>& Grilles, double Pas) {
  EffacerFlottants();
  const double s = ArrondiPas(Pas);
  const TEmpriseFuseaux E = Emprise(Systeme, Coins);
  PourChaquePartie(E, [&](const TPartie& Partie) {
    TGrilleFuseau& Grille = Grilles[Rang(Grilles, Partie.Indice)];
    TRemplissagePartie(Systeme, Partie, s).Remplir(Grille);
  });
}

std::vector<int32_t> FuseauxDesParties(const TSystemeFuseaux& Systeme, const TQuadrilatere& Coins) {
  const TEmpriseFuseaux E = Emprise(Systeme, Coins);
  std::vector<int32_t> Fuseaux(static_cast<std::size_t>(CompterParties(E)));
  PourChaquePartie(E, [&](const TPartie& Partie) {
    Fuseaux[Rang(Fuseaux, Partie.Indice)] = Partie.Fuseau;
  });
  return Fuseaux;
}

int32_t NombreLimites(const TSystemeFuseaux& Systeme, const TQuadrilatere& Coins) {
  return CompterLimites(Emprise(Systeme, Coins));
}

void RemplirLimites(const TSystemeFuseaux& Systeme, const TQuadrilatere& Coins,
                    std::vector<TPolySegment>& Lignes, double Distance) {
  const TEmpriseFuseaux E = Emprise(Systeme, Coins);
  PourChaqueSegment(E, [&](const TSegmentLimite& Segment) {
    EchantillonnerLimite(*Systeme.Multiple.Datum, Segment, Distance,
                         Lignes[Rang(Lignes, Segment.Indice)]);
  });
}

std::vector<bool> EquateursDesLimites(const TSystemeFuseaux& Systeme, const TQuadrilatere& Coins) {
  const TEmpriseFuseaux E = Emprise(Systeme, Coins);
  std::vector<bool> Equateurs(static_cast<std::size_t>(CompterLimites(E)));
  PourChaqueSegment(E, [&](const TSegmentLimite& Segment) {
    Equateurs[Rang(Equateurs, Segment.Indice)] = Segment.Equateur;
  });
  return Equateurs;
}
