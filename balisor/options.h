// The export's command line. The export itself takes no argument: it works
// in its current directory. Options ask for the update against what is
// mapped instead, or for the program's usage or version.
#pragma once

#include <span>
#include <string>

struct TOptionsExport {
  bool Aide = false;
  bool Version = false;
  // The update against the extract Existant of what is mapped.
  bool MiseAJour = false;
  std::string Existant;
};

// Reads the arguments that follow the program's name into Options; false,
// with Erreur saying why, on an argument it does not know (nothing is read
// or written then).
bool LireOptions(std::span<char* const> Arguments, TOptionsExport& Options, std::string& Erreur);

// What the program does and its options, Windows-1252, each line ending
// with a line break.
std::string Usage();

// "balisor 1.0.0" and a line break.
std::string TexteVersion();
