// Reference points computed independently of our code, against PROJ and
// the agency, in one table format that the driver (tables_test.cpp) runs
// and that other tests read; and a registry holding the export's systems
// for the tests that compare with them.
//
// A table is a text file tests/reference/<name>.ref (UTF-8), written by the
// script of the same name beside it. One line each:
//
//   # a comment; blank lines are skipped
//   definitions export            the export's twelve systems (NTF with its
//                                 mean translation: no grid is found)
//   definition LINE               a definition line the cases need, in order
//   raccourci                     the cases that follow convert straight on
//                                 their shared datum (a projection alone on
//                                 its ellipsoid) instead of through WGS84
//   pivot                         the cases that follow go through WGS84
//                                 again, as they do from the table's start
//   SOURCE > DESTINATION ; INPUT ; EXPECTED ; TOLERANCE
//
// A case: the short names of the two systems (the direction of the
// conversion), the source's pair, the destination's expected pair and the
// tolerance on each of its two values. A pair is latitude and longitude in
// decimal degrees for a geographic system, easting and northing in metres
// for a projection, followed by the zone for a multiple-zone system. An
// expected value "*" is not checked (the longitude at a pole). The
// tolerance is in the destination's unit: metres or degrees.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct TCasReference {
  int Ligne;
  std::string Source, Destination;
  double Entree[2];
  std::string TexteEntree[2];   // as written in the table
  int32_t ZoneEntree = 0;
  std::optional<double> Attendu[2];
  std::optional<int32_t> ZoneAttendue;
  double Tolerance;
  bool Raccourci;
};

struct TTableReference {
  std::string Nom;
  bool DefinitionsExport = false;
  std::vector<std::string> Definitions;   // UTF-8
  std::vector<TCasReference> Cas;
};

// The table tests/reference/<Nom>.ref; a malformed line is a test failure
// naming it, and is skipped.
TTableReference LireTableReference(const std::string& Nom);
// The names of every table of tests/reference/, in name order.
std::vector<std::string> NomsTablesReference();

// A point of the export's systems, both ways (the table "export"): from
// WGS84 to the system, and the system's pair as written back to WGS84.
struct TReference {
  std::string Systeme;
  int32_t Zone;
  double Latitude84;   // degrees
  double Longitude84;  // degrees, Greenwich
  // Easting and northing in metres, or latitude and longitude in degrees
  // on the datum for a geographic system.
  double Premiere;
  double Seconde;
  // The two values as written in the table (texts for Convertir).
  std::string TextePremiere;
  std::string TexteSeconde;
  // That pair, as written, taken back to WGS84 (degrees): the expected
  // result of the way back.
  double LatitudeRetour;
  double LongitudeRetour;
};

// Every point of the table "export", in order.
const std::vector<TReference>& References();

// Gives the test an empty global registry `Donnees` (its built-in entries
// only), in an empty working directory: a datum that looks for the NTF grid
// file there does not find it.
class RegistreVide : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

private:
  std::filesystem::path FDossierInitial;
  std::filesystem::path FDossier;
};

// The same registry with the export's twelve definitions: NTF converts with
// its mean translation.
class RegistreExport : public RegistreVide {
protected:
  void SetUp() override;
};
