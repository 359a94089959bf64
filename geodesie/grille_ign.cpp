#include "geodesie/grille_ign.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include "runtime/conversions.h"
#include "runtime/entiers.h"
#include "runtime/erreurs.h"
#include "runtime/fichiers.h"
#include "runtime/flottants.h"

namespace {

// Largest grid we agree to hold: three arrays of doubles, about 200 MB. The
// agency's grid of France has under twenty thousand nodes and a world grid
// at a tenth of a degree under seven million; a header asking for more is
// broken, and must not make us allocate gigabytes.
constexpr int64_t NoeudsMax = int64_t{1} << 23;

// Grid lines are short: a header or a node line of the agency's grid holds
// under a hundred bytes. A longer line is broken, and is not read to its end
// (a file without line ends would otherwise be held whole). The single line
// of layout B holds the whole grid: its bound follows the node count.
constexpr size_t kLongueurLigneMax = 1 << 16;
constexpr size_t kOctetsParNoeudMax = 4 * 64;

// The field cutter on a view that advances over the line, so that reading
// the hundred thousand fields of a single-line grid stays linear.
std::string_view CouperChamp(std::string_view& Reste, char Separateur) {
  const size_t Debut = Reste.find_first_not_of(Separateur);
  if (Debut == std::string_view::npos) throw ErreurEtendue();
  Reste.remove_prefix(Debut);
  const size_t Fin = Reste.find(Separateur);
  const std::string_view Champ = Reste.substr(0, Fin);
  Reste.remove_prefix(Fin == std::string_view::npos ? Reste.size() : Fin + 1);
  return Champ;
}

double LireReel(std::string_view& Reste, char Separateur) {
  return TexteVersReel(std::string(CouperChamp(Reste, Separateur)));
}

bool EstExtensionTxt(const std::string& NomFichier) {
  const size_t Barre = NomFichier.find_last_of('/');
  const size_t Point = NomFichier.find_last_of('.');
  if (Point == std::string::npos || (Barre != std::string::npos && Point < Barre)) return false;
  std::string Extension = NomFichier.substr(Point);
  for (char& c : Extension)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return Extension == ".TXT";
}

char SeparateurDonnees(const std::string& Ligne) {
  return Ligne.find(' ') != std::string::npos ? ' ' : '\t';
}

// Number of nodes along one axis: the span over the step, rounded to
// nearest (ties to even), plus the first node.
int32_t NombreNoeuds(double Min, double Max, double Pas) {
  EffacerFlottants();
  const double Intervalles = Verifie((Max - Min) / Pas);
  const double Arrondi = ArrondiPair(Intervalles);
  // Beyond this the 64-bit count itself would overflow.
  if (!(std::fabs(Arrondi) < 0x1p62)) throw ErreurDebordementEntier();
  const int32_t Nombre = VersEntier32(static_cast<int64_t>(Arrondi) + 1);
  // An empty or reversed rectangle holds no node.
  if (Nombre < 1) throw ErreurEtendue();
  return Nombre;
}

// Index of the node nearest to a coordinate along one axis; a coordinate off
// the rectangle (or not a number) is a range error.
int32_t IndiceNoeud(double Valeur, double Min, double Pas, int32_t Nombre) {
  const double Rang = ArrondiPair((Valeur - Min) / Pas);
  if (!(Rang >= 0 && Rang < Nombre)) throw ErreurEtendue();
  return static_cast<int32_t>(Rang);
}

class TLecteurGrille {
public:
  TLecteurGrille(TGrilleIgn& Grille, const std::string& NomFichier)
      : FGrille(Grille), FFichier(NomFichier, TFichierLecture::fgOrdinaire) {}

  void Lire(bool DispositionA) {
    std::string Ligne;
    if (DispositionA) {
      LireLigneBornee(Ligne, kLongueurLigneMax);
      LireLigneBornee(Ligne, kLongueurLigneMax);
      std::string_view Reste(Ligne);
      CouperChamp(Reste, ' ');   // the header's label
      LireEntete(Reste);
      LireLigneBornee(Ligne, kLongueurLigneMax);
      LireLigneBornee(Ligne, kLongueurLigneMax);
      Allouer();
      LireNoeuds(true);
      return;
    }
    LireLigneBornee(Ligne, kLongueurLigneMax);
    std::string_view Reste(Ligne);
    LireEntete(Reste);
    Allouer();
    // A header holding only its six bounds announces the single-line layout.
    if (Reste.find_first_not_of(' ') == std::string_view::npos)
      LireLigneUnique();
    else
      LireNoeuds(false);
  }

private:
  // The next line, at most LongueurMax bytes long; a longer one is refused
  // with its number, before it is read to its end.
  bool LireLigneBornee(std::string& Ligne, size_t LongueurMax) {
    ++FNumero;
    try {
      return FFichier.LireLigne(Ligne, LongueurMax);
    } catch (const ERangeError&) {
      throw ERangeError("ligne " + std::to_string(FNumero) + " de plus de " +
                        std::to_string(LongueurMax) + " octets");
    }
  }

  void LireEntete(std::string_view& Reste) {
    FGrille.LonMin = LireReel(Reste, ' ');
    FGrille.LonMax = LireReel(Reste, ' ');
    FGrille.LatMin = LireReel(Reste, ' ');
    FGrille.LatMax = LireReel(Reste, ' ');
    FGrille.PasLon = LireReel(Reste, ' ');
    FGrille.PasLat = LireReel(Reste, ' ');
  }

  void Allouer() {
    FGrille.NLon = NombreNoeuds(FGrille.LonMin, FGrille.LonMax, FGrille.PasLon);
    FGrille.NLat = NombreNoeuds(FGrille.LatMin, FGrille.LatMax, FGrille.PasLat);
    const int32_t Total = MultiplicationVerifiee(FGrille.NLon, FGrille.NLat);
    if (Total > NoeudsMax) throw ErreurEtendue();
    FGrille.GrilleTx.assign(Total, 0.0);
    FGrille.GrilleTy.assign(Total, 0.0);
    FGrille.GrilleTz.assign(Total, 0.0);
  }

  // One node per line: [node number,] longitude, latitude, Tx, Ty, Tz and a
  // precision code; empty lines are skipped and later lines win. The nodes
  // no line gave are noted.
  void LireNoeuds(bool NumeroEnTete) {
    std::string Ligne;
    char Separateur = 0;
    std::vector<bool> Donne(FGrille.GrilleTx.size(), false);
    size_t NbDonnes = 0;
    while (LireLigneBornee(Ligne, kLongueurLigneMax)) {
      if (Ligne.empty()) continue;
      if (Separateur == 0) Separateur = SeparateurDonnees(Ligne);
      std::string_view Reste(Ligne);
      if (NumeroEnTete) CouperChamp(Reste, Separateur);
      const double Longitude = LireReel(Reste, Separateur);
      const double Latitude = LireReel(Reste, Separateur);
      const double Tx = LireReel(Reste, Separateur);
      const double Ty = LireReel(Reste, Separateur);
      const double Tz = LireReel(Reste, Separateur);
      CouperChamp(Reste, Separateur);
      const int32_t i = IndiceNoeud(Longitude, FGrille.LonMin, FGrille.PasLon, FGrille.NLon);
      const int32_t j = IndiceNoeud(Latitude, FGrille.LatMin, FGrille.PasLat, FGrille.NLat);
      const size_t k = static_cast<size_t>(i) * FGrille.NLat + j;
      FGrille.GrilleTx[k] = Tx;
      FGrille.GrilleTy[k] = Ty;
      FGrille.GrilleTz[k] = Tz;
      if (!Donne[k]) {
        Donne[k] = true;
        ++NbDonnes;
      }
    }
    if (NbDonnes == Donne.size()) return;
    Donne.flip();
    FGrille.NoeudManquant = std::move(Donne);
  }

  // Every node on one line, in storage order: Tx, Ty, Tz and a precision code.
  void LireLigneUnique() {
    std::string Ligne;
    LireLigneBornee(Ligne, kLongueurLigneMax + FGrille.GrilleTx.size() * kOctetsParNoeudMax);
    const char Separateur = SeparateurDonnees(Ligne);
    std::string_view Reste(Ligne);
    for (size_t k = 0; k < FGrille.GrilleTx.size(); ++k) {
      FGrille.GrilleTx[k] = LireReel(Reste, Separateur);
      FGrille.GrilleTy[k] = LireReel(Reste, Separateur);
      FGrille.GrilleTz[k] = LireReel(Reste, Separateur);
      CouperChamp(Reste, Separateur);
    }
  }

  TGrilleIgn& FGrille;
  TFichierLecture FFichier;
  int64_t FNumero = 0;
};

}  // namespace

std::string ExtraireChamp(std::string& Ligne, char Separateur) {
  std::string_view Reste(Ligne);
  std::string Champ(CouperChamp(Reste, Separateur));
  Ligne.erase(0, Ligne.size() - Reste.size());
  return Champ;
}

TGrilleIgn::TGrilleIgn(const std::string& NomFichier) {
  TLecteurGrille(*this, NomFichier).Lire(EstExtensionTxt(NomFichier));
}

bool TGrilleIgn::Interpoler(double Phi, double Lambda, double& T1, double& T2, double& T3) const {
  // Written so that a NaN falls outside too.
  if (!(Lambda >= LonMin && Lambda <= LonMax && Phi >= LatMin && Phi <= LatMax)) return false;
  const double x = (Lambda - LonMin) / PasLon;
  const double y = (Phi - LatMin) / PasLat;
  const int64_t i = static_cast<int64_t>(x);
  const int64_t j = static_cast<int64_t>(y);
  const double fx = x - static_cast<double>(i);
  const double fy = y - static_cast<double>(j);
  // Flat indices: the node, the next column east, the next row north and
  // the diagonal. Past the end of the arrays (the eastern edge, or an index
  // beyond 32 bits) the point is outside.
  const int64_t k00 = i * NLat + j;
  const int64_t k10 = k00 + NLat;
  const int64_t k01 = k00 + 1;
  const int64_t k11 = k00 + NLat + 1;
  const int64_t Taille = static_cast<int64_t>(GrilleTx.size());
  if (k00 < 0 || k11 >= Taille || k11 > std::numeric_limits<int32_t>::max()) return false;
  const double w00 = (1 - fx) * (1 - fy);
  const double w10 = fx * (1 - fy);
  const double w01 = (1 - fx) * fy;
  const double w11 = fx * fy;
  // A missing node has no translation to weigh: wherever it would weigh,
  // in the four cells around it, the point is outside.
  if (!NoeudManquant.empty()) {
    const auto Manque = [&](int64_t k, double w) { return w != 0 && NoeudManquant[k]; };
    if (Manque(k00, w00) || Manque(k10, w10) || Manque(k01, w01) || Manque(k11, w11))
      return false;
  }
  auto Combiner = [&](const std::vector<double>& A) {
    return w00 * A[k00] + w10 * A[k10] + w01 * A[k01] + w11 * A[k11];
  };
  T1 = Combiner(GrilleTx);
  T2 = Combiner(GrilleTy);
  T3 = Combiner(GrilleTz);
  return true;
}
