#include "geoconv/geojson.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

#include "geodesie/outils.h"
#include "geodesie/type_quadri.h"

namespace {

// Seven decimals of a degree are about a centimetre on the ground, finer
// than any drawn line needs.
constexpr int kDecimales = 7;

// A position [longitude, latitude] in degrees, as it is written.
struct TPosition {
  double Longitude, Latitude;
};

// The degrees rounded to the decimals written: the text, without trailing
// zeros (nor a point left bare, nor the sign of a rounded zero), and the
// value it reads back as, on which the line is cut.
struct TNombre {
  char Texte[32];
  std::size_t Longueur;
};

TNombre Ecrire(double Degres) {
  TNombre n;
  const auto r = std::to_chars(n.Texte, n.Texte + sizeof n.Texte, Degres, std::chars_format::fixed,
                               kDecimales);
  if (r.ec != std::errc()) {
    // Too many digits before the point for a degree anyway: no decimal to
    // drop from the shortest form.
    n.Longueur = static_cast<std::size_t>(std::to_chars(n.Texte, n.Texte + sizeof n.Texte, Degres).ptr - n.Texte);
    return n;
  }
  char* Fin = r.ptr;
  while (Fin[-1] == '0') --Fin;
  if (Fin[-1] == '.') --Fin;
  n.Longueur = static_cast<std::size_t>(Fin - n.Texte);
  if (n.Longueur == 2 && n.Texte[0] == '-' && n.Texte[1] == '0') {
    n.Texte[0] = '0';
    n.Longueur = 1;
  }
  return n;
}

double Arrondi(double Degres) {
  const TNombre n = Ecrire(Degres);
  double Valeur = 0;
  std::from_chars(n.Texte, n.Texte + n.Longueur, Valeur);
  return Valeur;
}

void AjouterNombre(std::string& Texte, double Degres) {
  const TNombre n = Ecrire(Degres);
  Texte.append(n.Texte, n.Longueur);
}

// The line's positions, cut where it crosses the antimeridian (RFC 7946
// 3.1.9) so that no part jumps across the map: where two neighbours lie
// more than half a turn apart, the part ends on the antimeridian at the
// latitude interpolated between them and the next one starts there on the
// other side. A position exactly on the antimeridian takes the sign of the
// position before it (or, first on its line, after it).
std::vector<std::vector<TPosition>> Parties(const TPolySegment& Ligne) {
  const std::size_t n = Ligne.NbPoints();
  std::vector<TPosition> Points(n);
  for (std::size_t i = 0; i < n; ++i)
    Points[i] = {Arrondi(AngleEnDegres(Ligne.Longitudes[i])), Arrondi(AngleEnDegres(Ligne.Latitudes[i]))};
  for (std::size_t i = 0; i < n; ++i) {
    if (std::fabs(Points[i].Longitude) != 180) continue;
    const TPosition* Voisin = i > 0 ? &Points[i - 1] : nullptr;
    for (std::size_t j = i + 1; Voisin == nullptr && j < n; ++j)
      if (std::fabs(Points[j].Longitude) != 180) Voisin = &Points[j];
    if (Voisin != nullptr) Points[i].Longitude = std::copysign(180.0, Voisin->Longitude);
  }
  std::vector<std::vector<TPosition>> Resultat(1);
  for (std::size_t i = 0; i < n; ++i) {
    if (i > 0 && std::fabs(Points[i].Longitude - Points[i - 1].Longitude) > 180) {
      const TPosition& a = Points[i - 1];
      const TPosition& b = Points[i];
      const double Cote = a.Longitude > 0 ? 180 : -180;
      // b's longitude taken on a's side of the antimeridian.
      const double LongitudeB = b.Longitude + 2 * Cote;
      const double r = (Cote - a.Longitude) / (LongitudeB - a.Longitude);
      const double Latitude = Arrondi(a.Latitude + (b.Latitude - a.Latitude) * r);
      if (a.Longitude != Cote) Resultat.back().push_back({Cote, Latitude});
      Resultat.emplace_back();
      Resultat.back().push_back({-Cote, Latitude});
    }
    Resultat.back().push_back(Points[i]);
  }
  return Resultat;
}

void AjouterPositions(std::string& Texte, const std::vector<TPosition>& Positions) {
  Texte += '[';
  for (std::size_t i = 0; i < Positions.size(); ++i) {
    Texte += i == 0 ? "[" : ",[";
    AjouterNombre(Texte, Positions[i].Longitude);
    Texte += ',';
    AjouterNombre(Texte, Positions[i].Latitude);
    Texte += ']';
  }
  Texte += ']';
}

}  // namespace

std::string ChaineJson(std::string_view Utf8) {
  std::string Texte = "\"";
  for (const char c : Utf8) {
    if (c == '"' || c == '\\') {
      Texte += '\\';
      Texte += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char Echappement[8];
      std::snprintf(Echappement, sizeof Echappement, "\\u%04x", static_cast<unsigned>(c));
      Texte += Echappement;
    } else {
      Texte += c;
    }
  }
  return Texte + '"';
}

std::string EntierJson(long long Valeur) { return std::to_string(Valeur); }

TCollectionGeoJson::TCollectionGeoJson() : FTexte("{\"type\":\"FeatureCollection\",\"features\":[") {}

void TCollectionGeoJson::Ajouter(const TPolySegment& Ligne,
                                 std::initializer_list<TProprieteJson> Proprietes) {
  if (Ligne.NbPoints() == 0) return;
  FTexte += FPremiere ? "\n" : ",\n";
  FPremiere = false;
  FTexte += "{\"type\":\"Feature\",\"properties\":{";
  bool PremierePropriete = true;
  for (const TProprieteJson& p : Proprietes) {
    if (!PremierePropriete) FTexte += ',';
    PremierePropriete = false;
    FTexte += ChaineJson(p.Nom);
    FTexte += ':';
    FTexte += p.Valeur;
  }
  const auto Morceaux = Parties(Ligne);
  if (Morceaux.size() == 1) {
    FTexte += "},\"geometry\":{\"type\":\"LineString\",\"coordinates\":";
    AjouterPositions(FTexte, Morceaux[0]);
  } else {
    FTexte += "},\"geometry\":{\"type\":\"MultiLineString\",\"coordinates\":[";
    for (std::size_t i = 0; i < Morceaux.size(); ++i) {
      if (i > 0) FTexte += ',';
      AjouterPositions(FTexte, Morceaux[i]);
    }
    FTexte += ']';
  }
  FTexte += "}}";
}

std::string TCollectionGeoJson::Terminer() {
  FTexte += FPremiere ? "]}\n" : "\n]}\n";
  return std::move(FTexte);
}
