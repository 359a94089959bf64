// Where geoconv finds the IGN correction grid of the NTF datum: users keep
// it where their other tools look, not only in the folder they run from.
#pragma once

#include <string>

class TDonnees;

// The grid's file name, as the agency publishes it.
extern const char* const kNomGrilleNtf;
// The environment variable that names the grid file.
extern const char* const kVariableGrille;

// The grid file in use and how it was found.
struct TGrilleNtf {
  enum TOrigine { Aucune, Option, Environnement, DossierCourant, DossierDonnees };
  TOrigine Origine = Aucune;
  std::string Chemin;   // empty when none

  // Named by the user, whose file must then be read.
  bool Imposee() const { return Origine == Option || Origine == Environnement; }
};

// Looks for the grid in this order: the file given by --grille (Option, when
// not empty), the file the environment variable names (when set and not
// empty), gr3df97a.txt in the working directory, then in the data folder of
// the program in DossierProgramme (ending with "/"). A file named by the
// user is taken whether it exists or not; the others when they exist.
TGrilleNtf ChercherGrilleNtf(const std::string& Option, const std::string& DossierProgramme);

// The NTF definition line of the export (Windows-1252) with its grid field
// set to the grid found; unchanged when none was (its grid is then missing
// from the working directory too).
std::string DefinitionNtf(const std::string& Ligne, const TGrilleNtf& Grille);

// Why a grid named by the user is not in use in Registre (UTF-8); empty
// when it is.
std::string EchecGrille(const TDonnees& Registre, const TGrilleNtf& Grille);

// The line of --list that says which grid file is in use in Registre, or
// that none is (UTF-8, ends with a line feed).
std::string LigneListeGrille(const TDonnees& Registre, const TGrilleNtf& Grille);
