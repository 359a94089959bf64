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

// A mark's pair to WGS84, or the site's WGS84 pair to its link's system,
// every point through WGS84 geocentric coordinates.
TConversion VersWgs84(const std::string& Source, int32_t ZoneSource = 0) {
  TOptionsConversion Options;
  Options.ZoneSource = ZoneSource;
  return TConversion(*Donnees, Source, kWGS84, Options);
}
TConversion DepuisWgs84(const std::string& Destination) { return TConversion(*Donnees, kWGS84, Destination); }

// Every conversion of the pass: Texte1 and Texte2 into Sortie1 and Sortie2,
// in decimal degrees or metres. A system that is not registered stops the
// run naming Nom.
void ConvertirPaire(TConversion& Conversion, const std::string& Texte1, const std::string& Texte2,
                    std::string& Sortie1, std::string& Sortie2, std::string_view Nom) {
  int32_t ZoneDestination = 0;
  if (!Conversion.ConvertirTextes(Texte1, Texte2, faDegres, Sortie1, Sortie2, ZoneDestination))
    ProjectionInconnue(Nom);
}

// A coordinate pair of a mark's line, as the line gives it.
struct TPaire {
  std::string_view Systeme;  // the text that names its system; none for the geographic pair
  std::string_view Texte1;   // latitude, or easting
  std::string_view Texte2;   // longitude, or northing
};

// Which of a line's three pairs a mark is converted from: the geographic
// one, else the first projected one, else the second.
enum class TGenrePaire { Aucune, Geographique, Premiere, Seconde };

// The fields of a line of "repere.csv" that the export uses, as views into
// the line: they hold until the next line of that file is read.
struct TRepere {
  std::string_view SiteRepere;
  std::string_view Designation;
  std::string_view Description;
  std::string_view Complement;
  std::string_view Altitude;
  // The first usable pair of the line.
  TGenrePaire Genre = TGenrePaire::Aucune;
  TPaire Paire;
};

// The mark's pair is the first usable one of its line, one whose first
// text is not empty.
void Retenir(TRepere& Repere, const TPaire& Paire, TGenrePaire Genre) {
  if (Repere.Genre != TGenrePaire::Aucune || Paire.Texte1.empty()) return;
  Repere.Genre = Genre;
  Repere.Paire = Paire;
}

// A projected pair: Avant fields ignored, its system, Entre fields ignored,
// its easting and northing.
TPaire LirePaireProjetee(TLigne& Ligne, int32_t Avant, int32_t Entre) {
  TPaire Paire;
  PasserChamps(Ligne, Avant);
  ChampSuivant(Ligne, Paire.Systeme);
  PasserChamps(Ligne, Entre);
  ChampSuivant(Ligne, Paire.Texte1);
  ChampSuivant(Ligne, Paire.Texte2);
  return Paire;
}

// The fields of a projected pair are taken only when the mark has no pair
// yet.
TRepere LireRepere(TLigne& Ligne) {
  TRepere r;
  PasserChamps(Ligne, 1);
  ChampSuivant(Ligne, r.SiteRepere);
  ChampSuivant(Ligne, r.Designation);
  ChampSuivant(Ligne, r.Description);
  PasserChamps(Ligne, 1);
  ChampSuivant(Ligne, r.Complement);
  PasserChamps(Ligne, 3);
  TPaire Geographique;
  ChampSuivant(Ligne, Geographique.Texte2);
  ChampSuivant(Ligne, Geographique.Texte1);
  Retenir(r, Geographique, TGenrePaire::Geographique);
  if (r.Genre != TGenrePaire::Aucune) {
    PasserChamps(Ligne, 7);
  } else {
    const TPaire Premiere = LirePaireProjetee(Ligne, 2, 2);
    if (r.SiteRepere != kSiteSansPremierePaire) Retenir(r, Premiere, TGenrePaire::Premiere);
  }
  ChampSuivant(Ligne, r.Altitude);
  if (r.Genre == TGenrePaire::Aucune) Retenir(r, LirePaireProjetee(Ligne, 1, 1), TGenrePaire::Seconde);
  return r;
}

// The address of a mark's sheet page, as its node's link takes it: most
// need no correction, and are escaped straight from the line of
// "fiche-repere.csv" into the output; the others are cleaned (and so
// escaped) into storage of the pass. Either way the start of the address
// reads as that of the cleaned one, to tell the page by.
struct TFiche {
  std::string_view Page;
  bool Nettoyee = false;
};

// A site keeps the link coordinates of its last mark with coordinates, and
// the marks of a site come together: the link is converted once, for that
// last mark, when the next site gets a mark or the pass ends.
class TLienSite {
public:
  // A mark of Site is about to be written, its link converted by Conversion
  // (to the system named Nom): a link still waiting for another site is
  // converted first.
  void Annoncer(TSite& Site, TConversion& Conversion, const std::string& Nom) {
    if (&Site != FSite) Convertir();
    FSite = &Site;
    FConversion = &Conversion;
    FNom = &Nom;
  }
  // The mark's WGS84 latitude and longitude once its node is written: the
  // site's link pair until another mark of the site replaces it. Exchanged,
  // not copied, as the next mark writes its pair again.
  void Garder(std::string& Lat, std::string& Lon) {
    FLat.swap(Lat);
    FLon.swap(Lon);
  }
  // The link waiting, if any, into its site's XSite and YSite.
  void Convertir();

private:
  TSite* FSite = nullptr;
  TConversion* FConversion = nullptr;
  const std::string* FNom = nullptr;
  std::string FLat;
  std::string FLon;
  std::string FX;
  std::string FY;
};

void TLienSite::Convertir() {
  if (FSite == nullptr) return;
  FLat.push_back('\xB0');
  FLon.push_back('\xB0');
  ConvertirPaire(*FConversion, FLat, FLon, FX, FY, *FNom);
  FSite->XSite = MetresEntiers(FX);
  FSite->YSite = MetresEntiers(FY);
  FSite = nullptr;
}

class TPasseReperes {
public:
  TPasseReperes(TFichiersReperes& Fichiers, const TRecepteurRepere& Recepteur)
      : FRecepteur(Recepteur), FReperes(Fichiers.Reperes), FFiches(Fichiers.Fiches) {}
  void Executer();

private:
  TSite& TrouverSite(std::string_view Numero);
  bool Positionner(const TRepere& Repere);
  void ConvertirGeographique(const TPaire& Paire);
  void ConvertirPremiere(const TPaire& Paire);
  void ConvertirSeconde(const TPaire& Paire);
  void Convertir(const TPaire& Paire, TConversion& Conversion);
  TConversion& ZoneNtf(char Chiffre);
  TFiche LireFiche();
  void AnnoncerLien(TSite& Site, std::string_view SiteRepere, const TFiche& Fiche);
  void ValeurNoeud(const TRepere& Repere, const TFiche& Fiche);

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
  TLigne FLigneRepere;
  TLigne FLigneFiche;
  TLienSite FLien;

  int32_t NumeroNoeud = 0;
  int32_t SiteCourant = 0;
  // The storage the pass reuses from mark to mark: the pair being converted
  // and the WGS84 latitude and longitude it gives; a cleaned sheet address;
  // the node handed on, and its tag values that are not the fields as they
  // are.
  std::string FCoord1;
  std::string FCoord2;
  std::string FLat;
  std::string FLon;
  std::string FPageFiche;
  TNoeudRepere FNoeud;
  std::string FRef;
  std::string FDescription;
  std::string FComplement;
  std::string FEle;
  std::string FUrl;
};

void TPasseReperes::Executer() {
  while (FReperes.LireLigne(FLigneRepere)) {
    NumeroNoeud = AdditionVerifiee(NumeroNoeud, 1);
    const TRepere Repere = LireRepere(FLigneRepere);
    TSite& Site = TrouverSite(Repere.SiteRepere);
    NettoyerTexte(Repere.Description, FDescription);
    NettoyerTexte(Repere.Complement, FComplement);
    const bool AvecCoordonnees = Positionner(Repere);
    // A mark without coordinates gives its node number back.
    if (!AvecCoordonnees) --NumeroNoeud;
    const TFiche Fiche = LireFiche();
    if (!AvecCoordonnees) continue;
    AnnoncerLien(Site, Repere.SiteRepere, Fiche);
    FReperes.Situer();
    Site.AjouterRepere(NumeroNoeud);
    ValeurNoeud(Repere, Fiche);
    Situation = {};
    FRecepteur(FNoeud);
    FLien.Garder(FLat, FLon);
  }
  FLien.Convertir();
  FFiches.Fermer();
  FReperes.Fermer();
  Situation = {};
}

// The marks come grouped by site, in the order of "fiche.csv": the search
// only goes forward.
TSite& TPasseReperes::TrouverSite(std::string_view Numero) {
  while (SiteCourant < NbSites && Sites[SiteCourant].Numero != Numero) ++SiteCourant;
  if (SiteCourant == NbSites)
    throw Exception(Formater(
        EnCp1252("Site %s absent de fiche.csv, ou repères dans un autre ordre que les sites").c_str(),
        std::string(Numero).c_str()));
  return Sites[SiteCourant];
}

// The mark's pair into FLat and FLon; false when it has none.
bool TPasseReperes::Positionner(const TRepere& Repere) {
  switch (Repere.Genre) {
    case TGenrePaire::Geographique:
      ConvertirGeographique(Repere.Paire);
      return true;
    case TGenrePaire::Premiere:
      ConvertirPremiere(Repere.Paire);
      return true;
    case TGenrePaire::Seconde:
      ConvertirSeconde(Repere.Paire);
      return true;
    case TGenrePaire::Aucune:
      break;
  }
  return false;
}

void TPasseReperes::ConvertirGeographique(const TPaire& Paire) {
  NettoyerNombre(Paire.Texte1, FCoord1);
  Hemisphere(FCoord1, 'S');
  NettoyerNombre(Paire.Texte2, FCoord2);
  Hemisphere(FCoord2, 'O');
  DegresEnCp1252(FCoord1);
  DegresEnCp1252(FCoord2);
  Convertir({kWGS84, Paire.Texte1, Paire.Texte2}, FDepuisWgs84);
}

void TPasseReperes::ConvertirPremiere(const TPaire& Paire) {
  NettoyerNombre(Paire.Texte1, FCoord1);
  NettoyerNombre(Paire.Texte2, FCoord2);
  if (Paire.Systeme == kLambert93) {
    Convertir(Paire, FDepuisLambert93);
    return;
  }
  for (size_t i = 0; i < std::size(kFuseauxUtm); ++i) {
    if (Paire.Systeme == kFuseauxUtm[i].Systeme) {
      Convertir(Paire, FDepuisUtm[i]);
      return;
    }
  }
  ProjectionInconnue(Paire.Systeme);
}

void TPasseReperes::ConvertirSeconde(const TPaire& Paire) {
  NettoyerNombre(Paire.Texte1, FCoord1);
  NettoyerNombre(Paire.Texte2, FCoord2);
  const std::string_view Systeme = Paire.Systeme;
  if (!Systeme.empty() && Systeme.substr(0, Systeme.size() - 1) == kLambertNtf)
    Convertir(Paire, ZoneNtf(Systeme.back()));
  else if (Systeme == kSainteAnne)
    Convertir(Paire, FDepuisSainteAnne);
  else
    ProjectionInconnue(Systeme);
}

TConversion& TPasseReperes::ZoneNtf(char Chiffre) {
  if (Chiffre >= '1' && Chiffre <= '4') return FDepuisZonesNtf[Chiffre - '1'];
  FDepuisAutreZoneNtf.emplace(VersWgs84(std::string("LT ") + Chiffre));
  return *FDepuisAutreZoneNtf;
}

// The cleaned pair of Paire to WGS84 latitude and longitude in decimal
// degrees, without the degree sign, longitudes from Greenwich.
void TPasseReperes::Convertir(const TPaire& Paire, TConversion& Conversion) {
  ConvertirPaire(Conversion, FCoord1, FCoord2, FLat, FLon, Paire.Systeme);
  // The texts end with the degree sign, which the node does not take.
  if (!FLat.empty()) FLat.pop_back();
  if (!FLon.empty()) FLon.pop_back();
}

TFiche TPasseReperes::LireFiche() {
  if (!FFiches.LireLigne(FLigneFiche)) {
    // The sheets ran out before the marks: an empty sheet, and errors point
    // at the mark.
    FLigneFiche.Affecter("");
    FReperes.Situer();
  }
  PasserChamps(FLigneFiche, 4);
  const std::string_view Page = FLigneFiche.Reste();
  // Escaping copies the start as it is: the page reads the same before.
  const std::string_view Debut = Page.substr(0, kDebutPage);
  if (LongueurOrdinaire(Debut) == Debut.size() && SansCorrection(Page)) return {Page, false};
  FPageFiche.assign(Page);
  NettoyerTexteUnique(FPageFiche);
  return {FPageFiche, true};
}

// The page the site's link goes to, and the system of its plane
// coordinates.
void TPasseReperes::AnnoncerLien(TSite& Site, std::string_view SiteRepere, const TFiche& Fiche) {
  if (Fiche.Page.starts_with(kPageMetropole)) {
    Site.OutreMer = false;
    FLien.Annoncer(Site, FVersLambert93, kSystemeLambert93);
  } else if (Fiche.Page.starts_with(kPageOutreMer)) {
    const bool Fuseau22 = std::ranges::find(kSitesFuseau22, SiteRepere) != std::end(kSitesFuseau22);
    Site.OutreMer = true;
    FLien.Annoncer(Site, Fuseau22 ? FVersUtm22 : FVersUtm, Fuseau22 ? kSystemeUtm22 : kSystemeUtm);
  } else {
    throw Exception("R\xE9gion inconnue");
  }
}

void TPasseReperes::ValeurNoeud(const TRepere& Repere, const TFiche& Fiche) {
  FNoeud.Numero = NumeroNoeud;
  FNoeud.Lat = FLat;
  FNoeud.Lon = FLon;
  auto& Tags = FNoeud.Tags;
  Tags.Vider();
  Tags.Ajouter("man_made", "survey_point");
  FRef.clear();
  AjouterEchappe(FRef, Repere.SiteRepere);
  FRef += " - ";
  AjouterEchappe(FRef, Repere.Designation);
  Tags.Ajouter("ref", FRef);
  // The remark follows the description after a blank, in the same tag.
  if (!FComplement.empty()) {
    FDescription += ' ';
    FDescription += FComplement;
  }
  if (!FDescription.empty()) Tags.Ajouter("description", FDescription);
  if (!Repere.Altitude.empty()) {
    FEle.clear();
    AjouterEchappe(FEle, Repere.Altitude);
    // Escaping neither adds nor removes a comma: the first one of the
    // escaped text is that of the field.
    const size_t Virgule = FEle.find(',');
    if (Virgule != std::string::npos) FEle[Virgule] = '.';
    Tags.Ajouter("ele", FEle);
  }
  Tags.Ajouter("source", ValeurSource);
  FUrl = AdresseBase;
  if (Fiche.Nettoyee)
    FUrl += Fiche.Page;
  else
    AjouterEchappe(FUrl, Fiche.Page);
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
