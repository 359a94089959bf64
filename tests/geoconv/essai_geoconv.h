// geoconv run as a user runs it: the built program in a folder of its own
// (without the NTF grid, so the Lambert zones use the mean translation),
// given with -d the definitions file of its suite when the suite has one;
// and the check of a conversion's exit status and streams.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/commun/dossier_temporaire.h"

// Lines converted from one system to another and what geoconv answers.
struct TCasConversion {
  const char* Source;
  const char* Destination;
  const char* Entree;
  const char* Sortie;
  const char* Erreurs = "";
};

class TEssaiGeoconv : public ::testing::Test {
protected:
  TEssaiGeoconv() = default;
  // Every run of Lancer reads Definitions, written in the folder as Fichier.
  TEssaiGeoconv(const std::string& Fichier, const std::string& Definitions)
      : FDefinitions{"-d", Fichier} {
    Dossier.Ecrire(Fichier, Definitions);
  }

  // geoconv with the suite's definitions and Arguments, Entree as its
  // standard input.
  TExecution Lancer(const std::vector<std::string>& Arguments, const std::string& Entree = "") const {
    std::vector<std::string> Tous = FDefinitions;
    Tous.insert(Tous.end(), Arguments.begin(), Arguments.end());
    return LancerSansDefinitions(Tous, Entree);
  }
  TExecution LancerSansDefinitions(const std::vector<std::string>& Arguments,
                                   const std::string& Entree = "") const {
    return Executer(Dossier, GEOCONV_EXE, Arguments, Entree);
  }
  TExecution Convertir(const std::string& Source, const std::string& Destination,
                       const std::string& Entree) const {
    return Lancer({Source, Destination}, Entree);
  }

  // Converts the case's lines: the exit status, the output and the errors.
  void Verifier(const TCasConversion& Cas, int Statut = 0) const {
    SCOPED_TRACE(std::string(Cas.Source) + " -> " + Cas.Destination);
    const TExecution r = Convertir(Cas.Source, Cas.Destination, Cas.Entree);
    EXPECT_EQ(r.Statut, Statut);
    EXPECT_EQ(r.Sortie, Cas.Sortie);
    EXPECT_EQ(r.Erreurs, Cas.Erreurs);
  }

  const TDossierTemporaire Dossier;

private:
  const std::vector<std::string> FDefinitions;
};
