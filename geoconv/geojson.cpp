#include "geoconv/geojson.h"

#include <charconv>
#include <cstdio>

#include "geodesie/outils.h"
#include "geodesie/type_quadri.h"

namespace {

// The shortest decimal text that reads back as the same double.
void AjouterNombre(std::string& Texte, double Valeur) {
  char Tampon[32];
  const auto Resultat = std::to_chars(Tampon, Tampon + sizeof Tampon, Valeur);
  Texte.append(Tampon, Resultat.ptr);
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
  FTexte += "},\"geometry\":{\"type\":\"LineString\",\"coordinates\":[";
  for (std::size_t i = 0; i < Ligne.NbPoints(); ++i) {
    FTexte += i == 0 ? "[" : ",[";
    AjouterNombre(FTexte, AngleEnDegres(Ligne.Longitudes[i]));
    FTexte += ',';
    AjouterNombre(FTexte, AngleEnDegres(Ligne.Latitudes[i]));
    FTexte += ']';
  }
  FTexte += "]}}";
}

std::string TCollectionGeoJson::Terminer() {
  FTexte += FPremiere ? "]}\n" : "\n]}\n";
  return std::move(FTexte);
}
