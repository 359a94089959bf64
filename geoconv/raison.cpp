#include "geoconv/raison.h"

#include "runtime/erreurs.h"
#include "runtime/texte.h"

std::string ExpliquerErreur(const Exception& Erreur) { return EnUtf8(Erreur.Message()); }
