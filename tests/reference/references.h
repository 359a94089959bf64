// Reference values computed independently of our code (see calculer.sh and
// the header of tests/data/references_proj.txt), and a registry holding the
// export's systems for the tests that compare with them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct TReference {
  std::string Systeme;
  int32_t Zone;
  double Latitude84;   // degrees
  double Longitude84;  // degrees, Greenwich
  // Easting and northing in metres, or latitude and longitude in degrees
  // on the datum for a geographic system.
  double Premiere;
  double Seconde;
  // The two values as written in the file (texts for Convertir).
  std::string TextePremiere;
  std::string TexteSeconde;
  // That pair, as written, taken back to WGS84 (degrees): the expected
  // result of the way back.
  double LatitudeRetour;
  double LongitudeRetour;
};

// Every line of tests/data/references_proj.txt, in order.
const std::vector<TReference>& References();

// Gives the test the global registry `Donnees` with the export's twelve
// definitions, read in an empty working directory: the NTF grid file is not
// found, so NTF converts with its mean translation.
class RegistreExport : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

private:
  std::filesystem::path FDossierInitial;
  std::filesystem::path FDossier;
};
