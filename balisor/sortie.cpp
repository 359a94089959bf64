#include "balisor/sortie.h"

#include <charconv>
#include <iterator>

#include "balisor/xml.h"

const std::string AdresseBase = "https://geodesie.ign.fr/";
const std::string AdresseNote =
    "https://wiki.openstreetmap.org/wiki/WikiProject_France/Rep\xC3\xA8res_G\xC3\xA9od\xC3\xA9siques"
    "#Permanence_des_rep.C3.A8res";

const std::string LigneSource =
    "    <tag k='source' v='\xC2\xA9IGN 2010 dans le cadre de la cartographie r\xC3\xA9glementaire' />";

std::string NomProvisoire(const std::string& Nom) { return Nom + ".partiel"; }

TSortie::TSortie(const std::string& Nom)
    : FFichier(Nom, NomProvisoire(Nom)), FLigne(FFichier.Fichier().LigneEnCours()) {}

void TSortie::AjouterEntier(int32_t Valeur) {
  char Chiffres[12];
  const auto Fin = std::to_chars(std::begin(Chiffres), std::end(Chiffres), Valeur).ptr;
  Ajouter(std::string_view(Chiffres, static_cast<size_t>(Fin - Chiffres)));
}

void TSortie::AjouterValeur(std::string_view Texte) { AjouterEchappe(FLigne, Texte); }

void TSortie::FinLigne() { FFichier.Fichier().FinLigne(); }

void TSortie::Ecrire(std::string_view Ligne) {
  Ajouter(Ligne);
  FinLigne();
}

std::string TSortie::Joindre(std::initializer_list<std::string_view> Lignes) {
  std::string Texte;
  for (std::string_view Ligne : Lignes) {
    if (!Texte.empty()) Texte += TFichierEcriture::kFinLigne;
    Texte += Ligne;
  }
  return Texte;
}

void TSortie::OuvrirTag(std::string_view Cle) {
  Ajouter("    <tag k='");
  Ajouter(Cle);
  Ajouter("' v='");
}

void TSortie::EcrireTag(std::string_view Cle, std::string_view Valeur) {
  OuvrirTag(Cle);
  Ajouter(Valeur);
  FermerTag();
}

void TSortie::EcrireTagEchappe(std::string_view Cle, std::string_view Valeur) {
  OuvrirTag(Cle);
  AjouterValeur(Valeur);
  FermerTag();
}

