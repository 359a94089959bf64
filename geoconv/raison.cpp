#include "geoconv/raison.h"

#include "runtime/erreurs.h"
#include "runtime/texte.h"

std::string ExpliquerErreur(const Exception& Erreur) {
  const auto* ES = dynamic_cast<const EInOutError*>(&Erreur);
  if (ES == nullptr) return EnUtf8(Erreur.Message());
  // The run time's words are Windows-1252; the file's name is the user's
  // bytes, UTF-8 on the command line, and crosses unchanged.
  const std::string Texte = ES->Explication();
  const std::string& Fichier = ES->Fichier();
  const size_t i = Fichier.empty() ? std::string::npos : Texte.find(Fichier);
  if (i == std::string::npos) return EnUtf8(Texte);
  return EnUtf8(Texte.substr(0, i)) + Fichier + EnUtf8(Texte.substr(i + Fichier.size()));
}

std::string RaisonEnClair(const Exception& Erreur) {
  const auto* ES = dynamic_cast<const EInOutError*>(&Erreur);
  if (ES == nullptr) return EnUtf8(Erreur.Message());
  // The code as the explanation of a named file writes it.
  return EnUtf8(ES->Raison() + " (" + EInOutError(ES->CodeErreur()).Message() + ")");
}
