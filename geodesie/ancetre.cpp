/*
 * Reads and shows parameters through the virtual operations alone, so it needs no knowledge of the
 * concrete class. The datum is looked up in the current registry, which must therefore hold it
 * before the line is read.
 */
#include "geodesie/ancetre.h"

#include <vector>

#include "geodesie/datum.h"
#include "geodesie/donnee.h"
#include "geodesie/ellipsoide.h"
#include "runtime/conversions.h"
#include "runtime/texte.h"

namespace {

// The first datum of the registry with that short name, from the first
// registered; none when there is no registry.
TDatum* ChercherDatum(const std::string& CodeDatum) {
  return Donnees ? Donnees->PremierDatum(CodeDatum) : nullptr;
}

}  // namespace

void TAncetre::LireDefinition(TFluxMemoire& Flux) {
  std::vector<std::string> Champs;
  // An error anywhere below leaves the object invalid. Under TRecalcul::SiValide it also holds
  // back the constants until all parameters are in.
  SetValide(false);
  DecouperChamps(LireLigne(Flux), Champs);

  // Short name, long name and datum, then the parameters kind by kind.
  const int64_t NbR = NbReel();
  const int64_t NbE = NbEntier();
  const int64_t NbA = NbAngle();
  const int64_t NbB = NbBooleen();
  // Checked before any field is used: one real and one angle need exactly 5 fields, the parameters
  // being at 3 and 4.
  if (NbR + NbE + NbA + NbB + 3 != static_cast<int64_t>(Champs.size()))
    throw ERangeError("Nombre incorrecte de param\xE8tre lors de la lecture d'une projection");
  Code = Champs[0];
  Nom = Champs[1];
  TDatum* Trouve = ChercherDatum(Champs[2]);
  if (Trouve == nullptr)
    throw ERangeError("Datum " + Champs[2] + " inconnu dans la projection " + Champs[0]);
  Datum = Trouve;

  // Fields are taken in a fixed order of kinds, each starting where the previous one stopped. A
  // boolean is true only for "1".
  std::size_t Champ = 3;
  for (int32_t i = 0; i < NbR; ++i) SetReel(i, TexteVersReel(Champs[Champ++]));
  for (int32_t i = 0; i < NbE; ++i) SetEntier(i, TexteVersEntier(Champs[Champ++]));
  for (int32_t i = 0; i < NbA; ++i) SetAngle(i, Champs[Champ++]);
  for (int32_t i = 0; i < NbB; ++i) SetBooleen(i, Champs[Champ++] == "1");
  // Computes the derived constants from the complete set. If that fails, CalculProtege keeps the
  // flag true and the reason goes to ErreurConstantes.
  SetValide(true);
}

bool TAncetre::AxesDuDatum(double& a, double& e) const {
  if (Datum == nullptr || Datum->Ellipsoide == nullptr) return false;
  a = Datum->Ellipsoide->DemiGrandAxe;
  e = Datum->Ellipsoide->Excentricite;
  return true;
}

std::string TAncetre::TexteParametre(const std::string& NomParametre) const {
  // Angles are searched first, so they win over another kind with the same name.
  for (int32_t i = 0; i < NbAngle(); ++i)
    if (NomAngle(i) == NomParametre) return GetAngle(i);
  for (int32_t i = 0; i < NbReel(); ++i)
    if (NomReel(i) == NomParametre) return Formater("%.15g", GetReel(i));
  for (int32_t i = 0; i < NbEntier(); ++i)
    if (NomEntier(i) == NomParametre) return Formater("%d", GetEntier(i));
  for (int32_t i = 0; i < NbBooleen(); ++i)
    if (NomBooleen(i) == NomParametre) return GetBooleen(i) ? "1" : "0";
  return "";
}

void TAncetre::GarderErreurConstantes(const char* Message) noexcept {
  try {
    std::string Texte = "constantes incalculables";
    const auto Noms = ParametresCritiques();
    for (std::size_t i = 0; i < Noms.size(); ++i) {
      Texte += i == 0 ? " avec " : ", ";
      Texte += Noms[i];
      Texte += " = ";
      Texte += TexteParametre(Noms[i]);
    }
    if (*Message != '\0') Texte += std::string(" (") + Message + ')';
    // Stored only once complete: if building the text fails, the member stays empty, as
    // CalculProtege left it.
    FErreurConstantes = std::move(Texte);
  } catch (...) {
    // Without memory for its message the error is discarded all the same.
  }
}
