// Root of every projection and multiple-zone projection: identity, datum,
// validity flag, and the typed parameter model (reals, integers, angles kept
// as text and radians, booleans) through which one reader fills any class
// from its definition line.
#pragma once

#include <cstdint>
#include <string>

class TDatum;
class TFluxMemoire;

class TAncetre {
public:
  TDatum* Datum = nullptr;
  std::string Code;
  std::string Nom;
  bool Valide = false;

  virtual ~TAncetre() = default;

  virtual int32_t NbReel() const = 0;
  virtual double GetReel(int32_t Indice) const = 0;
  virtual void SetReel(int32_t Indice, double Valeur) = 0;
  virtual std::string NomReel(int32_t Indice) const = 0;
  virtual int32_t NbEntier() const = 0;
  virtual int32_t GetEntier(int32_t Indice) const = 0;
  virtual void SetEntier(int32_t Indice, int32_t Valeur) = 0;
  virtual std::string NomEntier(int32_t Indice) const = 0;
  virtual int32_t NbAngle() const = 0;
  virtual std::string GetAngle(int32_t Indice) const = 0;
  virtual void SetAngle(int32_t Indice, const std::string& Texte) = 0;
  virtual std::string NomAngle(int32_t Indice) const = 0;
  virtual int32_t NbBooleen() const = 0;
  virtual bool GetBooleen(int32_t Indice) const = 0;
  virtual void SetBooleen(int32_t Indice, bool Valeur) = 0;
  virtual std::string NomBooleen(int32_t Indice) const = 0;
  virtual std::string Nature() const = 0;
  virtual void SetValide(bool Valeur) { Valide = Valeur; }

  // Fills the object from the rest of a "Projection" or "Multiple" line.
  void LireDefinition(TFluxMemoire& Flux);
};
