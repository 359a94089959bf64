/*
 * Makes projection objects from their type names by searching two constant tables, one for single
 * projections and one for multiple-zone ones. Each row pairs the name a class declares in its Type
 * with a function that creates an object of that class, so a row cannot drift from the class it
 * stands for. The two public functions run the same search, each over its own table, and a class
 * without a row cannot be created by name.
 */
#include "geodesie/createur.h"

#include <array>

#include "geodesie/projections/bonne.h"
#include "geodesie/projections/hotine.h"
#include "geodesie/projections/hotine_centre.h"
#include "geodesie/projections/laborde.h"
#include "geodesie/projections/laborde_bitan.h"
#include "geodesie/projections/laborde_courbure.h"
#include "geodesie/projections/laborde_equatoriale.h"
#include "geodesie/projections/laborde_oblic.h"
#include "geodesie/projections/lambert.h"
#include "geodesie/projections/lambert_oblic.h"
#include "geodesie/projections/lambert_sec.h"
#include "geodesie/projections/lambert_tan.h"
#include "geodesie/projections/mercator_multi.h"
#include "geodesie/projections/mercator_sphere.h"
#include "geodesie/projections/mtm.h"
#include "geodesie/projections/newzealand.h"
#include "geodesie/projections/rosenmund.h"
#include "geodesie/projections/stereo_bitan.h"
#include "geodesie/projections/stereo_courbure.h"
#include "geodesie/projections/stereo_equatoriale.h"
#include "geodesie/projections/stereo_polaire.h"
#include "geodesie/projections/stereographic.h"
#include "geodesie/projections/transmercator.h"
#include "geodesie/projections/transmercator_brut.h"
#include "geodesie/projections/utm.h"
#include "geodesie/projlatlong.h"

namespace {

// Gives every class a creator with the same signature: the result of Create becomes a pointer to
// the root class, so that the function's address fits the table's pointer type.
template <class TRacine, class TClasse>
std::unique_ptr<TRacine> Instancier() {
  return TClasse::Create();
}

// Being evaluated for a constexpr table, this needs a Type.Texte that is itself a compile-time
// constant.
template <class TClasse>
constexpr TRelationProj Projection() {
  return {TClasse::Type.Texte, &Instancier<TProjection, TClasse>};
}

template <class TClasse>
constexpr TRelationMulti Multiple() {
  return {TClasse::Type.Texte, &Instancier<TMultiple, TClasse>};
}

// In the order of the library's list of projection types.
constexpr auto kRelationsProj = std::to_array<TRelationProj>({
    Projection<TLambert>(),
    Projection<TLambert_tan>(),
    Projection<TLambert_sec>(),
    Projection<TLambert_oblic>(),
    Projection<TTransverseMercatorBrut>(),
    Projection<TTransverseMercator>(),
    Projection<TUTM>(),
    Projection<Tmtm>(),
    Projection<TRosenmund>(),
    Projection<TLaborde>(),
    Projection<TLaborde_courbure>(),
    Projection<TLaborde_equatoriale>(),
    Projection<TLaborde_bitan>(),
    Projection<TLabordeOblic>(),
    Projection<THotine>(),
    Projection<THotineCentre>(),
    Projection<TStereographic>(),
    Projection<TStereo_courbure>(),
    Projection<TStereo_equatoriale>(),
    Projection<TStereo_bitan>(),
    Projection<TStereo_polaire>(),
    Projection<TNewZealand>(),
    Projection<TBonne>(),
    Projection<TMercator_sphere>(),
    Projection<TProj_LatLonj>(),
});

constexpr auto kRelationsMulti = std::to_array<TRelationMulti>({
    Multiple<TMultipleMercator>(),
});

template <class TRacine, class TRelation>
std::unique_ptr<TRacine> Creer(std::span<const TRelation> Relations, const std::string& NomType) {
  std::unique_ptr<TRacine> Resultat;
  // The search does not stop at a match: were two rows to bear the same name, both objects would
  // be made, and the later would replace and destroy the earlier.
  for (const TRelation& Relation : Relations)
    if (Relation.NomType == NomType) Resultat = Relation.Classe();
  return Resultat;
}

}  // namespace

// Constant initialization lets the static initializers of other units use the tables, whatever
// order they run in.
constinit const std::span<const TRelationProj> RelationsProj(kRelationsProj);
constinit const std::span<const TRelationMulti> RelationsMulti(kRelationsMulti);

std::unique_ptr<TProjection> CreerProjection(const std::string& NomType) {
  // Only the root is named; the row type is deduced, which works because the argument is already a
  // span and not the array.
  return Creer<TProjection>(RelationsProj, NomType);
}

std::unique_ptr<TMultiple> CreerMultiple(const std::string& NomType) {
  return Creer<TMultiple>(RelationsMulti, NomType);
}
