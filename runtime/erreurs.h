// Error classes of the run-time layer. Every error carries one message, in
// Windows-1252 bytes, returned unchanged by what().
#pragma once

#include <exception>
#include <string>

class Exception : public std::exception {
public:
  explicit Exception(std::string Message) : FMessage(std::move(Message)) {}
  const char* what() const noexcept override { return FMessage.c_str(); }
  const std::string& Message() const noexcept { return FMessage; }

private:
  std::string FMessage;
};

// Index out of range, wrong number of fields, out-of-range parameter.
class ERangeError : public Exception {
public:
  using Exception::Exception;
};

// Malformed text: numbers, angles, definitions.
class EConvertError : public Exception {
public:
  using Exception::Exception;
};

// The three floating-point failures.
class EMathError : public Exception {
public:
  using Exception::Exception;
};
class EInvalidOp : public EMathError {
public:
  using EMathError::EMathError;
};
class EZeroDivide : public EMathError {
public:
  using EMathError::EMathError;
};
class EOverflow : public EMathError {
public:
  using EMathError::EMathError;
};

class EIntOverflow : public Exception {
public:
  using Exception::Exception;
};

// What was being done to a file when an input/output error came.
enum TActionFichier { afOuvrir, afCreer, afLire, afEcrire, afEnregistrer, afRenommer };

class EInOutError : public Exception {
public:
  explicit EInOutError(int CodeErreur);
  // A failure that the system's error number does not say clearly: its
  // message, and its reason in words for Explication.
  EInOutError(int CodeErreur, std::string Message, std::string Raison = {});
  int CodeErreur() const noexcept { return FCode; }

  // Names the file, and what was being done to it (Destination: the new
  // name of a renaming). what() stays the run time's message.
  EInOutError& Sur(TActionFichier Action, const std::string& Fichier, const std::string& Destination = {});
  // Empty until Sur names it.
  const std::string& Fichier() const noexcept { return FFichier; }
  // The reason in words: the one given, or that of the error number.
  std::string Raison() const;
  // "impossible d'ouvrir ntf.txt : fichier introuvable (Erreur E/S 2)";
  // what() alone while no file is named.
  std::string Explication() const;

private:
  int FCode;
  std::string FRaison;
  std::string FFichier;
  std::string FAction;  // "d'ouvrir ntf.txt"
};

// The reason of a system error number in French words (Windows-1252), for
// the messages that name a file: "fichier introuvable" for ENOENT.
std::string RaisonErreur(int CodeErreur);

class EAssertionFailed : public Exception {
public:
  using Exception::Exception;
};

// The run time's own messages.
ERangeError ErreurEtendue();   // "Erreur de vérification d'étendue"
EIntOverflow ErreurDebordementEntier();   // "Débordement d'entier"
EInvalidOp ErreurOperationIncorrecte();   // "Opération en virgule flottante incorrecte"
EZeroDivide ErreurDivisionParZero();   // "Division par zéro en virgule flottante"
EOverflow ErreurDebordementFlottant();   // "Débordement en virgule flottante"

// Raises EAssertionFailed "%s (%s, ligne %d)" when Condition is false.
void Affirmer(bool Condition, const std::string& Texte, const char* Module, int Ligne);
