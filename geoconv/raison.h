// Why an error happened, in words a user reads: for a file that cannot be
// opened, read or written, the system's reason before the run time's code.
#pragma once

#include <string>

class Exception;

// The error's message in UTF-8; for an input or output error, the reason
// in French words followed by the run time's message in brackets
// ("fichier introuvable (Erreur E/S 2)").
std::string ExpliquerErreur(const Exception& Erreur);
