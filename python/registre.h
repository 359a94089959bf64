// The registry as the Python module keeps it: the library's registry, and
// the steps that filled it, so that a copy of it can be made anywhere (on
// the threads of an array conversion, in a Dask worker after pickling).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "geodesie/geodesie.h"

// What a registry was filled with beyond its built-in systems, in order.
struct TDefinitionRegistre {
  struct TAjout {
    bool Texte;          // a definitions text (several lines), else one line
    std::string Contenu; // UTF-8
    std::string Nom;     // the text's name in messages (a file's path)
    int32_t CodeEpsg;    // of a single line; 0 when none
  };
  bool Catalogue = true;
  std::vector<TAjout> Ajouts;

  // A registry filled by the same steps. The steps that were refused when
  // first taken are refused again, as they were: their errors are not
  // raised twice.
  geodesie::TRegistre Construire() const;
};

class TRegistrePython {
public:
  explicit TRegistrePython(bool Catalogue);
  explicit TRegistrePython(TDefinitionRegistre Definition);

  // One definition line (EPSG code 0: none), or a definitions text when it
  // holds several lines (codes then given by "# EPSG:NNNN" comment lines).
  void Ajouter(const std::string& Texte, int32_t CodeEpsg);
  // The content of a definitions file already read, Chemin naming it.
  void Charger(const std::string& Contenu, const std::string& Chemin);

  const TDefinitionRegistre& Definition() const { return FDefinition; }
  const geodesie::TRegistre& Registre() const { return FRegistre; }

private:
  TDefinitionRegistre FDefinition;
  geodesie::TRegistre FRegistre;
};
