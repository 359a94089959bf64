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

// The line's positions, in degrees as they are written.
std::vector<TPosition> Positions(const TPolySegment& Ligne) {
  std::vector<TPosition> Points(Ligne.NbPoints());
  for (std::size_t i = 0; i < Points.size(); ++i)
    Points[i] = {Arrondi(AngleEnDegres(Ligne.Longitudes[i])), Arrondi(AngleEnDegres(Ligne.Latitudes[i]))};
  return Points;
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
  FTexte += "},\"geometry\":{\"type\":\"LineString\",\"coordinates\":";
  AjouterPositions(FTexte, Positions(Ligne));
  FTexte += "}}";
}

std::string TCollectionGeoJson::Terminer() {
  FTexte += FPremiere ? "]}\n" : "\n]}\n";
  return std::move(FTexte);
}
