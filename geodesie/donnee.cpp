#include "geodesie/donnee.h"

#include "geodesie/datum.h"
#include "geodesie/ellipsoide.h"
#include "geodesie/multiple.h"
#include "geodesie/projection.h"

std::unique_ptr<TDonnees> Donnees;

namespace {

template <typename TListe>
int32_t IndiceDans(const TListe& Liste, const std::string& Nom) {
  for (int32_t i = static_cast<int32_t>(Liste.size()) - 1; i >= 0; --i)
    if (Liste[i]->Code == Nom) return i;
  return -1;
}

}  // namespace

TDonnees::TDonnees() {}

TDonnees::~TDonnees() {
  // Nothing is destroyed before the objects that refer to it.
  ListeMultiples.clear();
  ListeProjections.clear();
  ListeDatums.clear();
  ListeEllipsoides.clear();
}

int32_t TDonnees::IndiceDatum(const std::string& Nom) const { return IndiceDans(ListeDatums, Nom); }

int32_t TDonnees::IndiceProjection(const std::string& Nom) const {
  return IndiceDans(ListeProjections, Nom);
}

int32_t TDonnees::IndiceMultiple(const std::string& Nom) const {
  return IndiceDans(ListeMultiples, Nom);
}
