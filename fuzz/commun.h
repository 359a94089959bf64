// What the fuzz targets share: the cutting of an input into the files or
// streams it stands for, a working folder of their own, and the checks on
// the texts the library writes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "geodesie/outils.h"

// The sections of an input, separated by lines holding only "%%": at most
// Nombre of them, the last one taking the rest of the input (separators
// included), missing ones empty.
std::vector<std::string_view> Sections(std::string_view Entree, size_t Nombre);
// The fuzzer's input as a text.
inline std::string_view Texte(const uint8_t* Octets, size_t Taille) {
  return {reinterpret_cast<const char*>(Octets), Taille};
}

// The lines of a section, each without its line feed.
std::vector<std::string_view> Lignes(std::string_view Section);

// A folder made for this process under TMPDIR (or /tmp), with a copy of the
// example NTF grid as gr3df97a.txt, removed when the process exits; its
// path ends with "/".
const std::string& DossierTravail();

// For the scope of the object, the working directory is DossierTravail(),
// where the relative grid names of the definitions are looked up and where
// the export reads and writes its files.
class TDansDossierTravail {
 public:
  TDansDossierTravail();
  ~TDansDossierTravail();
  TDansDossierTravail(const TDansDossierTravail&) = delete;
  TDansDossierTravail& operator=(const TDansDossierTravail&) = delete;

 private:
  int FPrecedent;
};

// The program's single registry, fresh for the scope of the object: the
// projections look their datum up in it.
class TRegistreFrais {
public:
  TRegistreFrais();
  ~TRegistreFrais();
  TRegistreFrais(const TRegistreFrais&) = delete;
  TRegistreFrais& operator=(const TRegistreFrais&) = delete;
};

void EcrireFichier(const std::string& Chemin, std::string_view Contenu);
// The whole file; empty when it does not exist.
std::string LireFichier(const std::string& Chemin);

// A number or angle text that the library wrote: neither "nan" nor "inf",
// in any case, is a number it may give.
bool TexteFini(std::string_view Texte);

// One conversion of the registry's pipeline, from system Source to system
// Destination: true when it converted, which must give two numbers (the run
// stops otherwise); the library's own errors are a refusal.
bool ConvertirVerifie(const std::string& Source, const std::string& Destination,
                      const std::string& Texte1, const std::string& Texte2, int32_t Zone,
                      TFormatAngle Format, std::string& Sortie1, std::string& Sortie2);

// Stops the run on a broken expectation: the message goes where the
// sanitizers report, and the fuzzer keeps the input that led here.
[[noreturn]] void Echec(const std::string& Message);
