// The geodetic sites read from "fiche.csv", and the OSM relation that
// gathers the marks of each site.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TSortie;
struct TRelationSite;

constexpr int32_t kCapaciteSites = 100001;
constexpr int32_t kCapaciteReperes = 30;

struct TSite {
  std::string NomSite;  // cleaned
  std::string Numero;   // as read: the key marks find their site by
  std::string Note;     // cleaned
  std::string Reseau;   // "NTF-" and the order, "RBF", or empty
  int32_t NbReperes = 0;
  // Node numbers of the members, slots 1 to NbReperes (see Repere).
  std::array<int32_t, kCapaciteReperes> Reperes{};
  std::string XSite;  // whole metres of the site link
  std::string YSite;
  bool OutreMer = false;  // overseas page for the site link

  int32_t Repere(int32_t Slot) const { return Reperes[Slot - 1]; }
  // Takes the next slot; a site holds 30 marks at most.
  void AjouterRepere(int32_t Noeud);
};

// Site i of the file (from 0) is Sites[i]; there are NbSites of them, 100001
// at most.
extern std::vector<TSite> Sites;
extern int32_t NbSites;

void LireSites(const char* NomFichier = "fiche.csv");

// The relation of every site with at least one member, in file order.
void ParcourirRelations(const std::function<void(const TRelationSite&)>& Action);

// The export's relations: one per site with at least one member.
void EcrireRelations(TSortie& Sortie);
