// The projection factory: from the type name of a "Projection" or "Multiple"
// definition to a new, empty object of the class that bears it.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "geodesie/multiple.h"
#include "geodesie/projection.h"

// A class reference: creates a new object of the class, not valid, without
// code, name or datum.
using TClasseProjection = std::unique_ptr<TProjection> (*)();
using TClasseMultiple = std::unique_ptr<TMultiple> (*)();

struct TRelationProj {
  std::string_view NomType;   // Windows-1252 bytes, the class's Nature
  TClasseProjection Classe;
};

struct TRelationMulti {
  std::string_view NomType;
  TClasseMultiple Classe;
};

extern const std::span<const TRelationProj> RelationsProj;
extern const std::span<const TRelationMulti> RelationsMulti;

// A new object of the class whose type name is exactly NomType (byte for
// byte), owned by the caller; none when no class bears that name.
std::unique_ptr<TProjection> CreerProjection(const std::string& NomType);
std::unique_ptr<TMultiple> CreerMultiple(const std::string& NomType);
