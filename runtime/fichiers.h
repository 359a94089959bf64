// Text files with the run time's behaviour: a line ends with LF, optionally
// preceded by CR; written lines end with CR LF; any failure to open, read or
// write raises EInOutError "Erreur E/S %d" with the system's error number,
// naming the file and what was being done to it (EInOutError::Explication).
// Files close when their object goes away, on every path.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

class TFichierLecture {
public:
  // What may be opened: anything the system reads (a device, a pipe); or a
  // regular file only, for the data that must come from one, anything else
  // being refused with EInOutError "Erreur E/S : %s n'est pas un fichier
  // ordinaire", without waiting on a pipe that has no writer; or anything
  // the system reads, but a named pipe that no program writes into is
  // refused at once instead of waited on.
  enum TGenre { fgTout, fgOrdinaire, fgFlux };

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
  void Ouvrir(TGenre Genre);
  void VerifierEcrivain();
  bool Remplir();
  // The line that ends at FinLigne (its CR dropped), the end and Saut more
  // bytes consumed.
  std::string_view Prendre(size_t FinLigne, size_t Saut);

  std::string FNom;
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

  // How the file is made: created, or an existing one emptied (through a
  // link, as the system opens it); or created anew, whatever had that name
  // (a file, a link) being removed first, never followed.
  enum TCreation { fcVider, fcNouveau };

  explicit TFichierEcriture(const std::string& Nom, TCreation Creation = fcVider);
  ~TFichierEcriture();
  TFichierEcriture(const TFichierEcriture&) = delete;
  TFichierEcriture& operator=(const TFichierEcriture&) = delete;

  // Writes the line followed by CR LF.
  void EcrireLigne(std::string_view Ligne);
  // A line built in place: append its pieces to LigneEnCours() (what is
  // already there must not change), then FinLigne() ends it with CR LF.
  std::string& LigneEnCours() { return FTampon; }
  void FinLigne();
  // Writes what is buffered and has the system put the file on its disk.
  void Enregistrer();
  // Flushes and closes; raises on a failed write.
  void Fermer();
  const std::string& Nom() const { return FNom; }

private:
  void Vider();

  std::string FNom;
  int FDescripteur = -1;
  std::string FTampon;
};

// A file that takes the place of another only once it is whole. It is
// written under NomProvisoire, which must be in the same folder as NomFinal
// (a renaming within a file system is atomic) and is created anew, never
// through a link (see fcNouveau). Valider puts it on the disk, closes it and
// renames it over NomFinal; until then NomFinal is left as it was. Left
// without Valider (Abandonner, or the object going away on an error's way),
// it is closed and what was written stays under NomProvisoire, for a look.
class TFichierRemplacant {
public:
  TFichierRemplacant(std::string NomFinal, std::string NomProvisoire);
  ~TFichierRemplacant() { Abandonner(); }
  TFichierRemplacant(const TFichierRemplacant&) = delete;
  TFichierRemplacant& operator=(const TFichierRemplacant&) = delete;

  // Where the lines are written until Valider.
  TFichierEcriture& Fichier() { return FFichier; }
  // Raises EInOutError when the file cannot be written whole, put on the
  // disk or renamed: NomFinal is then unchanged. Once renamed, the folder
  // too is put on the disk, so that the new name survives a crash.
  void Valider();
  // Closes the file under NomProvisoire, for good; nothing is raised, the
  // error that led here being the one to report.
  void Abandonner() noexcept;
  // True once the file has taken NomFinal.
  bool Valide() const { return FValide; }
  const std::string& NomFinal() const { return FNomFinal; }
  const std::string& NomProvisoire() const { return FNomProvisoire; }

private:
  std::string FNomFinal;
  std::string FNomProvisoire;
  TFichierEcriture FFichier;
  bool FValide = false;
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
