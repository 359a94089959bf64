// Why an error happened, in words a user reads: for a file that cannot be
// opened, read or written, what could not be done to which file, the
// system's reason, then the run time's code.
#pragma once

#include <string>

class Exception;

// The error's message in UTF-8. An input or output error that names its
// file says what could not be done to it ("impossible d'ouvrir ntf.txt :
// fichier introuvable (Erreur E/S 2)"), the file's name kept as typed (UTF-8);
// any other error gives its own message.
std::string ExpliquerErreur(const Exception& Erreur);

// The same without the file, for a message that names it in front: the
// reason in words and the run time's code in brackets ("fichier
// introuvable (Erreur E/S 2)"), or the error's own message.
std::string RaisonEnClair(const Exception& Erreur);
