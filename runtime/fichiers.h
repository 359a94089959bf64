// Text files with the run time's behaviour: a line ends with LF, optionally
// preceded by CR; written lines end with CR LF; any failure to open, read or
// write raises EInOutError "Erreur E/S %d" with the system's error number.
// Files close when their object goes away, on every path.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

class TFichierLecture {
public:
  // What may be opened: anything the system reads (a device, a pipe), or a
  // regular file only, for the data that must come from one; anything else
  // is then refused with EInOutError "Erreur E/S : %s n'est pas un fichier
  // ordinaire", without waiting on a pipe that has no writer.
  enum TGenre { fgTout, fgOrdinaire };

  explicit TFichierLecture(const std::string& Nom, TGenre Genre = fgTout);
  ~TFichierLecture();
  TFichierLecture(const TFichierLecture&) = delete;
  TFichierLecture& operator=(const TFichierLecture&) = delete;

  // True at the end of the file (no more line to read).
  bool Fin();
  // Reads the next line without its end; false (and an empty line) at the end.
  bool LireLigne(std::string& Ligne);
  // The same without a copy: the line stays in the file's buffer, and the
  // view holds until the next read or the closing.
  bool LireLigne(std::string_view& Ligne);
  // The same for lines known to be short: a line longer than LongueurMax
  // bytes is the run time's range error, raised before the buffer grows
  // much past it.
  bool LireLigne(std::string_view& Ligne, size_t LongueurMax);
  bool LireLigne(std::string& Ligne, size_t LongueurMax);
  void Fermer();

private:
  bool Remplir();
  // The line that ends at FinLigne (its CR dropped), the end and Saut more
  // bytes consumed.
  std::string_view Prendre(size_t FinLigne, size_t Saut);

  int FDescripteur = -1;
  // Bytes [FPosition, FFin) are read from the file and not yet returned;
  // the storage past FFin is room for the next read.
  std::string FTampon;
  size_t FPosition = 0;
  size_t FFin = 0;
  bool FFinFichier = false;
};

class TFichierEcriture {
public:
  static constexpr std::string_view kFinLigne = "\r\n";

  // Creates the file, or empties an existing one.
  explicit TFichierEcriture(const std::string& Nom);
  ~TFichierEcriture();
  TFichierEcriture(const TFichierEcriture&) = delete;
  TFichierEcriture& operator=(const TFichierEcriture&) = delete;

  // Writes the line followed by CR LF.
  void EcrireLigne(std::string_view Ligne);
  // A line built in place: append its pieces to LigneEnCours() (what is
  // already there must not change), then FinLigne() ends it with CR LF.
  std::string& LigneEnCours() { return FTampon; }
  void FinLigne();
  // Flushes and closes; raises on a failed write.
  void Fermer();

private:
  void Vider();

  int FDescripteur = -1;
  std::string FTampon;
};

// One read of at most Taille bytes (0 at the end), resumed when a signal
// interrupts it; raises EInOutError.
size_t LireDescripteur(int Descripteur, char* Tampon, size_t Taille);
// Writes the whole text, resumed when a signal interrupts a write; raises
// EInOutError.
void EcrireDescripteur(int Descripteur, std::string_view Texte);

// True when a file of that name exists.
bool FichierExiste(const std::string& Nom);

// Folder of the running program's own file, ending with "/".
std::string DossierProgramme();

// Reads one line from the standard input (the wait for Enter); returns at
// the end of the input too.
void AttendreLigneConsole();
