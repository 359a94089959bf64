#include "balisor/reperes.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "balisor/corrections.h"
#include "balisor/lecture.h"
#include "balisor/objets.h"
#include "balisor/sites.h"
#include "balisor/sortie.h"
#include "balisor/xml.h"
#include "geodesie/conversion.h"
#include "geodesie/datum.h"
#include "geodesie/definitions.h"
#include "geodesie/donnee.h"
#include "runtime/entiers.h"
#include "runtime/erreurs.h"
#include "runtime/texte.h"

namespace {

// System texts of the published lists, UTF-8.
constexpr std::string_view kLambert93 = "Syst\xC3\xA8me RGF93 - Projection LAMBERT - 93";
struct TFuseau {
  std::string_view Systeme;
  int32_t Zone;
};
constexpr TFuseau kFuseauxUtm[] = {{"Projection : UTM NORD FUSEAU 20", 20},
                                   {"Projection : UTM NORD FUSEAU 21", 21},
                                   {"Projection : UTM NORD FUSEAU 22", 22}};
constexpr std::string_view kLambertNtf = "Syst\xC3\xA8me NTF - Projection LAMBERT ";
constexpr std::string_view kSainteAnne =
    "Syst\xC3\xA8me : GUADELOUPE - STE ANNE Projection : UTM NORD FUSEAU 20";
// Its first projected pair is never used.
constexpr std::string_view kSiteSansPremierePaire = "7155101";
// Overseas sites whose link is in zone 22 whatever their longitude.
constexpr std::string_view kSitesFuseau22[] = {"9731101", "97353A"};

constexpr std::string_view kPageMetropole = "fiche_point.asp";
constexpr std::string_view kPageOutreMer = "fiche_point_OM.asp";
// The page is told by the start of the cleaned address.
constexpr size_t kDebutPage = std::max(kPageMetropole.size(), kPageOutreMer.size());

const std::string kWGS84 = "WGS84";
const std::string kSystemeLambert93 = "LT 93";
const std::string kSystemeUtm = "UTM";
const std::string kSystemeUtm22 = "UTM 22 N";
const std::string kSystemeSainteAnne = "Guadeloupe SA";

// Cuts a "%.3f" text at its point: whole metres, truncated toward zero.
std::string MetresEntiers(const std::string& Texte) { return Texte.substr(0, Texte.find('.')); }

// The degree sign arrives in UTF-8 (C2 B0); the angle reader wants the
// Windows-1252 byte B0.
void DegresEnCp1252(std::string& Texte) {
  size_t p = 0;
  while ((p = Texte.find("\xC2\xB0", p)) != std::string::npos) Texte.erase(p, 1);
}

// A hemisphere letter at the end: the letter goes, and a southern or western
// one makes the value negative.
void Hemisphere(std::string& Texte, char LettreNegative) {
  if (Texte.empty()) return;
  if (Texte.back() == LettreNegative) Texte.insert(Texte.begin(), '-');
  Texte.pop_back();
}

// One line on the standard error stream; the run goes on.
void Avertir(const char* Utf8) {
  const std::string Message = EnCp1252(Utf8) + "\n";
  std::fwrite(Message.data(), 1, Message.size(), stderr);
  std::fflush(stderr);
}

[[noreturn]] void ProjectionInconnue(std::string_view Systeme) {
  throw Exception(Formater("Projection inconnue : %s", std::string(Systeme).c_str()));
}

class TPasseReperes {
public:
  TPasseReperes(TFichiersReperes& Fichiers, const TRecepteurRepere& Recepteur)
      : FRecepteur(Recepteur), FReperes(Fichiers.Reperes), FFiches(Fichiers.Fiches) {}
  void Executer();

private:
  void LireRepere();
  void TrouverSite();
  void PaireGeographique();
  void PremierePaire();
  void SecondePaire();
  void LireFiche();
  void Convertir(TConversion& Conversion);
  void CoordonneesSite();
  void GarderLien();
  void ConvertirLienEnAttente();
  void ValeurNoeud();

  TConversion& ZoneNtf(char Chiffre);

  // A mark's pair to WGS84, or the site's WGS84 pair to its link's system,
  // every point through WGS84 geocentric coordinates.
  static TConversion VersWgs84(const std::string& Source, int32_t ZoneSource = 0) {
    TOptionsConversion Options;
    Options.ZoneSource = ZoneSource;
    return TConversion(*Donnees, Source, kWGS84, Options);
  }
  static TConversion DepuisWgs84(const std::string& Destination) {
    return TConversion(*Donnees, kWGS84, Destination);
  }

  const TRecepteurRepere& FRecepteur;
  // The conversions of the lists, prepared once for the whole pass.
  TConversion FDepuisWgs84 = VersWgs84(kWGS84);
  TConversion FDepuisLambert93 = VersWgs84(kSystemeLambert93);
  TConversion FDepuisUtm[std::size(kFuseauxUtm)] = {VersWgs84(kSystemeUtm, kFuseauxUtm[0].Zone),
                                                    VersWgs84(kSystemeUtm, kFuseauxUtm[1].Zone),
                                                    VersWgs84(kSystemeUtm, kFuseauxUtm[2].Zone)};
  TConversion FDepuisSainteAnne = VersWgs84(kSystemeSainteAnne);
  TConversion FDepuisZonesNtf[4] = {VersWgs84("LT 1"), VersWgs84("LT 2"), VersWgs84("LT 3"),
                                    VersWgs84("LT 4")};
  std::optional<TConversion> FDepuisAutreZoneNtf;
  TConversion FVersLambert93 = DepuisWgs84(kSystemeLambert93);
  TConversion FVersUtm = DepuisWgs84(kSystemeUtm);
  TConversion FVersUtm22 = DepuisWgs84(kSystemeUtm22);
  TLecteur& FReperes;
  TLecteur& FFiches;
  TSite* FSite = nullptr;

  int32_t NumeroNoeud = 0;
  int32_t SiteCourant = 0;
  // Views into the line of "repere.csv", which stays in place until the
  // next mark is read.
  std::string_view SiteRepere;
  std::string_view Designation;
  // Fields on their way into the strings below.
  std::string_view Champ1;
  std::string_view Champ2;
  std::string Description;
  std::string Complement;
  std::string Coord1;
  std::string Coord2;
  std::string_view Systeme;
  std::string Altitude;
  bool AvecCoordonnees = false;
  // The sheet's address: most need no correction, and are escaped straight
  // from the line of "fiche-repere.csv" into the output; the others are
  // cleaned into PageFiche. Fiche is the address as the start of the
  // cleaned one reads, to tell its page.
  std::string_view Fiche;
  bool FicheNettoyee = false;
  std::string PageFiche;
  // Outputs of the conversions.
  std::string Sortie1;
  std::string Sortie2;
  // A site keeps the link coordinates of its last mark with coordinates, and
  // the marks of a site come together: the link is converted once, for that
  // last mark, when the next site gets a mark or the pass ends.
  TSite* FSiteLien = nullptr;
  const std::string* FDestinationLien = nullptr;
  TConversion* FConversionLien = nullptr;
  std::string FLien1;
  std::string FLien2;
  // The node handed on, and the storage of its tag values that are not the
  // fields as they are.
  TNoeudRepere FNoeud;
  std::string FRef;
  std::string FDescription;
  std::string FEle;
  std::string FUrl;
};

void TPasseReperes::Executer() {
  while (FReperes.LireLigne(Ligne)) {
    NumeroNoeud = AdditionVerifiee(NumeroNoeud, 1);
    LireRepere();
    LireFiche();
    if (!AvecCoordonnees) continue;
    CoordonneesSite();
    FReperes.Situer();
    FSite->AjouterRepere(NumeroNoeud);
    ValeurNoeud();
    Situation = {};
    FRecepteur(FNoeud);
    GarderLien();
  }
  ConvertirLienEnAttente();
  FFiches.Fermer();
  FReperes.Fermer();
  Situation = {};
}

void TPasseReperes::LireRepere() {
  PasserChamps(1);
  ChampSuivant(SiteRepere);
  TrouverSite();
  ChampSuivant(Designation);
  ChampSuivant(Champ1);
  NettoyerTexte(Champ1, Description);
  PasserChamps(1);
  ChampSuivant(Champ1);
  NettoyerTexte(Champ1, Complement);
  PasserChamps(3);
  ChampSuivant(Champ2);
  ChampSuivant(Champ1);
  PaireGeographique();
  PasserChamps(2);
  ChampSuivant(Systeme);
  PasserChamps(2);
  PremierePaire();
  ChampSuivant(Altitude);
  if (!AvecCoordonnees) SecondePaire();
  // A mark without coordinates gives its node number back.
  if (!AvecCoordonnees) --NumeroNoeud;
}

// The marks come grouped by site, in the order of "fiche.csv": the search
// only goes forward.
void TPasseReperes::TrouverSite() {
  while (SiteCourant < NbSites && Sites[SiteCourant].Numero != SiteRepere) ++SiteCourant;
  if (SiteCourant == NbSites)
    throw Exception(Formater(
        EnCp1252("Site %s absent de fiche.csv, ou repères dans un autre ordre que les sites").c_str(),
        std::string(SiteRepere).c_str()));
  FSite = &Sites[SiteCourant];
}

void TPasseReperes::PaireGeographique() {
  AvecCoordonnees = !Champ1.empty();
  if (!AvecCoordonnees) return;
  NettoyerNombre(Champ1, Coord1);
  Hemisphere(Coord1, 'S');
  NettoyerNombre(Champ2, Coord2);
  Hemisphere(Coord2, 'O');
  DegresEnCp1252(Coord1);
  DegresEnCp1252(Coord2);
  Convertir(FDepuisWgs84);
}

void TPasseReperes::PremierePaire() {
  if (AvecCoordonnees) {
    PasserChamps(2);
    return;
  }
  ChampSuivant(Champ1);
  ChampSuivant(Champ2);
  AvecCoordonnees = !Champ1.empty() && SiteRepere != kSiteSansPremierePaire;
  if (!AvecCoordonnees) return;
  NettoyerNombre(Champ1, Coord1);
  NettoyerNombre(Champ2, Coord2);
  if (Systeme == kLambert93) {
    Convertir(FDepuisLambert93);
  } else {
    for (size_t i = 0; i < std::size(kFuseauxUtm); ++i) {
      if (Systeme == kFuseauxUtm[i].Systeme) {
        Convertir(FDepuisUtm[i]);
        return;
      }
    }
    ProjectionInconnue(Systeme);
  }
}

void TPasseReperes::SecondePaire() {
  PasserChamps(1);
  ChampSuivant(Systeme);
  PasserChamps(1);
  ChampSuivant(Champ1);
  ChampSuivant(Champ2);
  AvecCoordonnees = !Champ1.empty();
  if (!AvecCoordonnees) return;
  NettoyerNombre(Champ1, Coord1);
  NettoyerNombre(Champ2, Coord2);
  if (!Systeme.empty() && Systeme.substr(0, Systeme.size() - 1) == kLambertNtf)
    Convertir(ZoneNtf(Systeme.back()));
  else if (Systeme == kSainteAnne)
    Convertir(FDepuisSainteAnne);
  else
    ProjectionInconnue(Systeme);
}

void TPasseReperes::LireFiche() {
  if (!FFiches.LireLigne(Ligne)) {
    // The sheets ran out before the marks: an empty sheet, and errors point
    // at the mark.
    Ligne.Affecter("");
    FReperes.Situer();
  }
  PasserChamps(4);
  Fiche = Ligne.Reste();
  // Escaping copies the start as it is: the page reads the same before.
  const std::string_view Debut = Fiche.substr(0, kDebutPage);
  FicheNettoyee = LongueurOrdinaire(Debut) < Debut.size() || !SansCorrection(Fiche);
  if (!FicheNettoyee) return;
  PageFiche.assign(Fiche);
  NettoyerTexteUnique(PageFiche);
  Fiche = PageFiche;
}

// To WGS84 latitude and longitude in decimal degrees, without the degree
// sign, longitudes from Greenwich.
TConversion& TPasseReperes::ZoneNtf(char Chiffre) {
  if (Chiffre >= '1' && Chiffre <= '4') return FDepuisZonesNtf[Chiffre - '1'];
  FDepuisAutreZoneNtf.emplace(VersWgs84(std::string("LT ") + Chiffre));
  return *FDepuisAutreZoneNtf;
}

void TPasseReperes::Convertir(TConversion& Conversion) {
  int32_t ZoneDestination;
  if (!Conversion.ConvertirTextes(Coord1, Coord2, faDegres, Sortie1, Sortie2, ZoneDestination))
    ProjectionInconnue(Systeme);
  // The texts end with the degree sign, which the node does not take. The
  // outputs are exchanged rather than copied: the next conversion writes
  // them again.
  if (!Sortie1.empty()) Sortie1.pop_back();
  if (!Sortie2.empty()) Sortie2.pop_back();
  Coord1.swap(Sortie1);
  Coord2.swap(Sortie2);
}

// The plane coordinates of the site's link, and which page it links to.
void TPasseReperes::CoordonneesSite() {
  const std::string* Destination;
  TConversion* Conversion;
  if (Fiche.starts_with(kPageMetropole)) {
    Destination = &kSystemeLambert93;
    Conversion = &FVersLambert93;
    FSite->OutreMer = false;
  } else if (Fiche.starts_with(kPageOutreMer)) {
    const bool Fuseau22 = std::ranges::find(kSitesFuseau22, SiteRepere) != std::end(kSitesFuseau22);
    Destination = Fuseau22 ? &kSystemeUtm22 : &kSystemeUtm;
    Conversion = Fuseau22 ? &FVersUtm22 : &FVersUtm;
    FSite->OutreMer = true;
  } else {
    throw Exception("R\xE9gion inconnue");
  }
  if (FSite != FSiteLien) ConvertirLienEnAttente();
  FSiteLien = FSite;
  FDestinationLien = Destination;
  FConversionLien = Conversion;
}

// Once its node is written, the mark's WGS84 pair is the site's link pair
// until another mark of the site replaces it: exchanged, not copied, as the
// next mark reads its pair again.
void TPasseReperes::GarderLien() {
  FLien1.swap(Coord1);
  FLien2.swap(Coord2);
}

void TPasseReperes::ConvertirLienEnAttente() {
  if (FSiteLien == nullptr) return;
  int32_t Zone = 0;
  FLien1.push_back('\xB0');
  FLien2.push_back('\xB0');
  if (!FConversionLien->ConvertirTextes(FLien1, FLien2, faDegres, Sortie1, Sortie2, Zone))
    ProjectionInconnue(*FDestinationLien);
  FSiteLien->XSite = MetresEntiers(Sortie1);
  FSiteLien->YSite = MetresEntiers(Sortie2);
  FSiteLien = nullptr;
}

void TPasseReperes::ValeurNoeud() {
  FNoeud.Numero = NumeroNoeud;
  FNoeud.Lat = Coord1;
  FNoeud.Lon = Coord2;
  auto& Tags = FNoeud.Tags;
  Tags.Vider();
  Tags.Ajouter("man_made", "survey_point");
  FRef.clear();
  AjouterEchappe(FRef, SiteRepere);
  FRef += " - ";
  AjouterEchappe(FRef, Designation);
  Tags.Ajouter("ref", FRef);
  // The remark follows the description after a blank, in the same tag.
  if (!Description.empty() || !Complement.empty()) {
    FDescription = Description;
    if (!Complement.empty()) {
      FDescription += ' ';
      FDescription += Complement;
    }
    Tags.Ajouter("description", FDescription);
  }
  if (!Altitude.empty()) {
    const size_t Virgule = Altitude.find(',');
    if (Virgule != std::string::npos) Altitude[Virgule] = '.';
    FEle.clear();
    AjouterEchappe(FEle, Altitude);
    Tags.Ajouter("ele", FEle);
  }
  Tags.Ajouter("source", ValeurSource);
  FUrl = AdresseBase;
  if (FicheNettoyee)
    FUrl += PageFiche;
  else
    AjouterEchappe(FUrl, Fiche);
  Tags.Ajouter("url", FUrl);
  Tags.Ajouter("note", ValeurNoteRepere);
}

}  // namespace

void EnregistrerSystemes() {
  EnregistrerDefinitionsExport(*Donnees);
  // Without its grid NTF falls back on its mean translation; a grid file
  // that cannot be read makes the whole datum, and the four zones, refused.
  const int32_t Ntf = Donnees->IndiceDatum("NTF");
  if (Ntf < 0)
    Avertir("Attention : grille gr3df97a.txt illisible, les repères NTF ne peuvent pas être convertis");
  else if (Donnees->ListeDatums[Ntf]->Grille == nullptr)
    Avertir("Attention : grille gr3df97a.txt absente, les repères NTF sont convertis avec la "
            "translation moyenne (quelques mètres d'écart)");
}

void LireReperes(TFichiersReperes& Fichiers, const TRecepteurRepere& Recepteur) {
  TPasseReperes(Fichiers, Recepteur).Executer();
}

void LireReperes(TFichiersReperes& Fichiers, TSortie& Sortie) {
  LireReperes(Fichiers, [&](const TNoeudRepere& Noeud) { EcrireNoeudExport(Sortie, Noeud); });
}
