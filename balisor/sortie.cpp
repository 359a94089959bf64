/*
 * Builds output lines piece by piece: the methods append to FLigne, the buffer of the file that
 * FFichier holds, and FinLigne ends the line.
 */
#include "balisor/sortie.h"

#include <charconv>
#include <iterator>

#include "balisor/xml.h"

const std::string AdresseBase = "https://geodesie.ign.fr/";
const std::string AdresseNote =
    "https://wiki.openstreetmap.org/wiki/WikiProject_France/Rep\xC3\xA8res_G\xC3\xA9od\xC3\xA9siques"
    "#Permanence_des_rep.C3.A8res";

std::string NomProvisoire(const std::string& Nom) { return Nom + ".partiel"; }

// FLigne refers to a string reached through FFichier, so FFichier must stay declared first in the
// class.
TSortie::TSortie(const std::string& Nom)
    : FFichier(Nom, NomProvisoire(Nom)), FLigne(FFichier.Fichier().LigneEnCours()) {}

void TSortie::AjouterEntier(int64_t Valeur) {
  // The longest value, -9223372036854775808, takes 20 characters, so to_chars cannot run out of
  // room and its error code needs no test.
  char Chiffres[21];
  const auto Fin = std::to_chars(std::begin(Chiffres), std::end(Chiffres), Valeur).ptr;
  Ajouter(std::string_view(Chiffres, static_cast<size_t>(Fin - Chiffres)));
}

void TSortie::AjouterValeur(std::string_view Texte) { AjouterEchappe(FLigne, Texte); }

void TSortie::FinLigne() { FFichier.Fichier().FinLigne(); }

void TSortie::Ecrire(std::string_view Ligne) {
  Ajouter(Ligne);
  FinLigne();
}

void TSortie::EcrireTags(std::span<const TTag> Tags) {
  for (const TTag& Tag : Tags) {
    Ajouter("    <tag k='");
    Ajouter(Tag.Cle);
    Ajouter("' v='");
    Ajouter(Tag.Valeur);
    Ecrire("' />");
  }
}

