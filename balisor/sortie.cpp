#include "balisor/sortie.h"

#include <charconv>
#include <iterator>

#include "balisor/lecture.h"
#include "balisor/xml.h"
#include "runtime/erreurs.h"

const std::string AdresseBase = "https://geodesie.ign.fr/";
const std::string AdresseNote =
    "https://wiki.openstreetmap.org/wiki/WikiProject_France/Rep\xC3\xA8res_G\xC3\xA9od\xC3\xA9siques"
    "#Permanence_des_rep.C3.A8res";

namespace {

// An input/output error met by Action points at the file Nom.
template <typename F>
auto SurFichier(const char* Nom, F&& Action) {
  try {
    return Action();
  } catch (const EInOutError&) {
    Situation = {Nom, 0};
    throw;
  }
}

}  // namespace

TSortie::TSortie(const char* Nom)
    : FNom(Nom), FFichier(SurFichier(Nom, [&] { return TFichierEcriture(Nom); })) {}

void TSortie::AjouterEntier(int64_t Valeur) {
  char Chiffres[21];
  const auto Fin = std::to_chars(std::begin(Chiffres), std::end(Chiffres), Valeur).ptr;
  Ajouter(std::string_view(Chiffres, static_cast<size_t>(Fin - Chiffres)));
}

void TSortie::AjouterValeur(std::string_view Texte) { AjouterEchappe(FFichier.LigneEnCours(), Texte); }

void TSortie::FinLigne() {
  SurFichier(FNom, [&] { FFichier.FinLigne(); });
}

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

void TSortie::Fermer() {
  SurFichier(FNom, [&] { FFichier.Fermer(); });
}
