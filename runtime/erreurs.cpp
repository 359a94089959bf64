/*
 * Words the run time's errors in French, accented letters being single bytes (E9 for é). An
 * input/output error starts from a code; Sur may then add the action and the file, from which
 * Explication makes a full sentence with the reason and the code. The arithmetic and range errors
 * are returned for the caller to throw, whereas Affirmer throws by itself.
 */
#include "runtime/erreurs.h"

#include <cerrno>

#include "runtime/texte.h"

namespace {

std::string MessageCode(int CodeErreur) { return Formater("Erreur E/S %d", CodeErreur); }

}  // namespace

EInOutError::EInOutError(int CodeErreur) : Exception(MessageCode(CodeErreur)), FCode(CodeErreur) {}

// A Raison that is not empty takes the place of the system code's text in Raison() and
// Explication().
EInOutError::EInOutError(int CodeErreur, std::string Message, std::string Raison)
    : Exception(std::move(Message)), FCode(CodeErreur), FRaison(std::move(Raison)) {}

// Returns the object itself, so that the call can be chained on an error being built or caught.
EInOutError& EInOutError::Sur(TActionFichier Action, const std::string& Fichier,
                              const std::string& Destination) {
  // Indexed by Action, so the entries must follow the order of TActionFichier. Literals are cut
  // after some accents because a hexadecimal escape would also take in a following letter from a
  // to f.
  static const char* const kActions[] = {"d'ouvrir ", "de cr\xE9" "er ", "de lire ", "d'\xE9" "crire ",
                                         "d'enregistrer sur le disque ", "de renommer "};
  FFichier = Fichier;
  FAction = kActions[Action] + Fichier;
  if (Action == afRenommer) FAction += " en " + Destination;
  return *this;
}

std::string EInOutError::Raison() const { return FRaison.empty() ? RaisonErreur(FCode) : FRaison; }

std::string EInOutError::Explication() const {
  // Without a call to Sur there is no action to tell, and the plain message is given. Otherwise
  // ENOENT on opening a.txt reads "impossible d'ouvrir a.txt : fichier introuvable (Erreur E/S
  // 2)".
  if (FAction.empty()) return what();
  return "impossible " + FAction + " : " + Raison() + " (" + MessageCode(FCode) + ")";
}

std::string RaisonErreur(int CodeErreur) {
  struct TRaison {
    int Code;
    const char* Texte;
  };
  // Searched from the top, the first match winning. A new text needs the same single-byte accents
  // as the others.
  static const TRaison kRaisons[] = {
      {ENOENT, "fichier introuvable"},
      {EACCES, "permission refus\xE9" "e"},
      {EPERM, "op\xE9ration non permise"},
      {EISDIR, "c'est un dossier"},
      {ENOTDIR, "un \xE9l\xE9ment du chemin n'est pas un dossier"},
      {ELOOP, "trop de liens symboliques"},
      {ENAMETOOLONG, "nom trop long"},
      {ENOSPC, "plus de place sur le p\xE9riph\xE9rique"},
      {EDQUOT, "quota de disque d\xE9pass\xE9"},
      {EFBIG, "fichier trop gros"},
      {EROFS, "syst\xE8me de fichiers en lecture seule"},
      {EMFILE, "trop de fichiers ouverts par le programme"},
      {ENFILE, "trop de fichiers ouverts sur le syst\xE8me"},
      {EIO, "erreur mat\xE9rielle d'entr\xE9" "e-sortie"},
      {EEXIST, "le fichier existe d\xE9j\xE0"},
      {EBUSY, "fichier ou p\xE9riph\xE9rique occup\xE9"},
      {ETXTBSY, "fichier ex\xE9" "cutable en cours d'utilisation"},
      {EXDEV, "pas sur le m\xEAme syst\xE8me de fichiers"},
      {ENXIO, "p\xE9riph\xE9rique ou adresse introuvable"},
      {ENODEV, "p\xE9riph\xE9rique introuvable"},
      {EBADF, "fichier ferm\xE9"},
      {EINVAL, "op\xE9ration impossible sur ce fichier"},
      {EPIPE, "tube ferm\xE9 par le programme qui le lisait"},
      {ENOMEM, "m\xE9moire insuffisante"},
      {EAGAIN, "ressource momentan\xE9ment indisponible"},
  };
  for (const TRaison& r : kRaisons)
    if (r.Code == CodeErreur) return r.Texte;
  // A code outside the table still gives a reason, by its number.
  return Formater("erreur syst\xE8me %d", CodeErreur);
}

ERangeError ErreurEtendue() {
  return ERangeError("Erreur de v\xE9rification d'\xE9tendue");
}

EIntOverflow ErreurDebordementEntier() {
  return EIntOverflow("D\xE9" "bordement d'entier");
}

EInvalidOp ErreurOperationIncorrecte() {
  return EInvalidOp("Op\xE9ration en virgule flottante incorrecte");
}

EZeroDivide ErreurDivisionParZero() {
  return EZeroDivide("Division par z\xE9ro en virgule flottante");
}

EOverflow ErreurDebordementFlottant() {
  return EOverflow("D\xE9" "bordement en virgule flottante");
}

// Texte is passed as an argument, not as the format, so a percent sign in it is printed as it
// stands.
void Affirmer(bool Condition, const std::string& Texte, const char* Module, int Ligne) {
  if (!Condition)
    throw EAssertionFailed(Formater("%s (%s, ligne %d)", Texte.c_str(), Module, Ligne));
}
