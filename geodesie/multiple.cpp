/*
 * Default drawing methods for a projection that draws nothing: counts, fills and labels agree on
 * zero records, so a class that overrides one should override its companions too.
 */
#include "geodesie/multiple.h"

int32_t TMultiple::NbQuadrillage(double, double, double, double, double, double, double, double) {
  return 0;
}

// Grilles is not cleared: records already in it stay.
void TMultiple::Quadrillage(double, double, double, double, double, double, double, double,
                            std::vector<TGrilleFuseau>&, double) {}

int32_t TMultiple::NbLimite(double, double, double, double, double, double, double, double) {
  return 0;
}

void TMultiple::Limite(double, double, double, double, double, double, double, double,
                       std::vector<TPolySegment>&, double) {}

std::string TMultiple::QuadrillageVerifie(double, double, double, double, double, double, double,
                                          double, std::vector<TGrilleFuseau>&, double) {
  // Quadrillage is not called here, so a class overriding only that fill would still report
  // success, whatever error stopped it.
  return {};
}

std::string TMultiple::LimiteVerifiee(double, double, double, double, double, double, double,
                                      double, std::vector<TPolySegment>&, double) {
  return {};
}

std::vector<int32_t> TMultiple::FuseauxQuadrillage(double, double, double, double, double, double,
                                                   double, double) {
  return {};
}

std::vector<bool> TMultiple::EquateursLimite(double, double, double, double, double, double,
                                             double, double) {
  // Zero entries, to match the 0 of NbLimite.
  return {};
}
