// Root of every projection and multiple-zone projection: identity, datum,
// validity flag, and the typed parameter model (reals, integers, angles kept
// as text and radians, booleans) through which one reader fills any class
// from its definition line.
//
// A concrete class declares its parameters once, as public static tables of
// (name, field) pairs, and derives through TParametres, which gives it the
// sixteen parameter operations, Nature and Create:
//
//   class TLambert_tan : public TParametres<TLambert_tan, TLambert> {
//   public:
//     TAngle Landa0;
//     double k0 = 0;
//     static constexpr TNature<TLambert_tan> Type{"Lambert Conique Tangent"};
//     static constexpr TParamReel<TLambert_tan> Reels[] = {{"k0", &TLambert_tan::k0}};
//     static constexpr TParamAngle<TLambert_tan> Angles[] = {{"Landa0", &TLambert_tan::Landa0}};
//   };
//
// The tables are `Reels`, `Entiers`, `Angles` and `Booleens`; a kind without a
// table has no parameter (a table inherited from a base class does not count:
// a class shows only its own list). A parameter's index is its position in
// its table, which is also its position in the definition line. The tables,
// `Type` and `ApresEcriture` are public. `ApresEcriture`, when a class has
// one, runs after every in-range write of any kind; unlike the tables it is
// inherited by derived classes that do not declare their own.
//
// Derived constants. A class whose working constants follow from its
// parameters and the datum's ellipsoid (a Lambert cone from k0 and Phi0, a
// conformal sphere from its origin) states them once, publicly:
//
//     // When they are computed: on a valid object only, or at every write
//     // and every SetValide whatever the flag.
//     static constexpr TRecalcul Recalcul = TRecalcul::SiValide;
//     // The parameters whose values can make the computation fail, named
//     // in ErreurConstantes.
//     static constexpr const char* Critiques[] = {"Phi0"};
//     // The constants, a pure function of the parameters and of the
//     // ellipsoid's a and e; it raises when they cannot be computed.
//     TCone ConstantesDerivees(double a, double e) const;
//     // Writes them where the transformations read them (a base class's
//     // own fields); may raise too, as the texts it writes convert again.
//     void FixerConstantes(const TCone& Cone);
//
// TParametres then computes them after every in-range write and on every
// call of SetValide, following Recalcul, and only once the datum has an
// ellipsoid; it clears the floating-point flags first and runs both steps
// in the one guard, CalculProtege, that discards any error and keeps it in
// ErreurConstantes. All four are inherited like ApresEcriture, so that an
// intermediate class can declare the rule and the writing and each
// descendant its own computation.
//
// An intermediate class whose descendants all show its lists, and none of
// their own, says so with `using TListeParametres = TIntermediaire;` and
// derives from its base without TParametres (it has no type name); each
// descendant derives through TParametres<TDescendant, TIntermediaire> and
// inherits the declaration.
#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "geodesie/outils.h"
#include "runtime/erreurs.h"
#include "runtime/flottants.h"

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
  // Stores the flag, then computes the derived constants of a class that
  // has some (see CalculeConstantes).
  virtual void SetValide(bool Valeur) {
    Valide = Valeur;
    CalculeConstantes();
  }
  // Computes the derived constants from the parameters and the ellipsoid,
  // by the class's rule, discarding any error; nothing in a class without
  // derived constants.
  virtual void CalculeConstantes() {}

  // Fills the object from the rest of a "Projection" or "Multiple" line.
  void LireDefinition(TFluxMemoire& Flux);

  // Called after every write of a parameter whose index is in range, through
  // the class that owns the written list (never virtually). Classes whose
  // derived constants follow their parameters hide it with their own.
  void ApresEcriture() {}

  // Why the last computation of the derived constants failed: the
  // parameters whose values can make it fail, with those values, and the
  // error it met (Windows-1252), for example "constantes incalculables avec
  // Phi1 = 44°, Phi2 = 44° (Opération en virgule flottante incorrecte)";
  // empty when it succeeded or when none ran. The error itself stays
  // discarded: the object keeps the constants it had.
  const std::string& ErreurConstantes() const { return FErreurConstantes; }

  // The text of the parameter of that name, as its Get operation gives it
  // ("%.15g" for a real); empty when the class has none of that name.
  std::string TexteParametre(const std::string& NomParametre) const;

protected:
  // The semi-major axis and eccentricity of the datum's ellipsoid; false,
  // with nothing written, when there is no datum or it has no ellipsoid.
  bool AxesDuDatum(double& a, double& e) const;

  // The names of the parameters whose values can make the computation of
  // the derived constants fail: a class declares them in a public table
  // `static constexpr const char* Critiques[]`, which TParametres shows
  // here (inherited, unlike the parameter tables).
  virtual std::span<const char* const> ParametresCritiques() const { return {}; }

  // The guard of a computation of derived constants: any error it raises is
  // discarded and the validity flag keeps the value it had before, whatever
  // the writes inside did to it. The error is kept in ErreurConstantes.
  template <class TCalcul>
  void CalculProtege(TCalcul&& Calcul) noexcept {
    const bool ValideAvant = Valide;
    FErreurConstantes.clear();
    try {
      Calcul();
    } catch (const std::exception& Erreur) {
      Valide = ValideAvant;
      GarderErreurConstantes(Erreur.what());
    } catch (...) {
      Valide = ValideAvant;
      GarderErreurConstantes("");
    }
  }

private:
  void GarderErreurConstantes(const char* Message) noexcept;

  std::string FErreurConstantes;
};

// When a class's derived constants are computed: only while the object is
// valid, or at every write and every SetValide whatever the flag.
enum class TRecalcul { SiValide, Toujours };

// An angle parameter: the text as it was written, which is what reads back,
// and its value in radians.
struct TAngle {
  std::string Texte;
  double Valeur = 0;
};

// One entry of a parameter table: its name and the field it lives in.
template <class TClasse, class TValeur>
struct TParametre {
  const char* Nom;
  TValeur TClasse::*Champ;
};
template <class TClasse> using TParamReel = TParametre<TClasse, double>;
template <class TClasse> using TParamEntier = TParametre<TClasse, int32_t>;
template <class TClasse> using TParamAngle = TParametre<TClasse, TAngle>;
template <class TClasse> using TParamBooleen = TParametre<TClasse, bool>;

// The type name of a class, under which the factory knows it (Windows-1252
// bytes). Tied to its class so that a class cannot silently show the type
// name of its base.
template <class TClasse>
struct TNature {
  std::string_view Texte;
};

// "Demande de paramètre hors-limites": a Get or a Nom out of range.
[[noreturn]] inline void ErreurLectureParametre() {
  throw ERangeError("Demande de param\xE8tre hors-limites");
}
// "Ecriture de paramètre hors-limites": the object stops being valid first.
[[noreturn]] inline void ErreurEcritureParametre(TAncetre& Objet) {
  Objet.Valide = false;
  throw ERangeError("Ecriture de param\xE8tre hors-limites");
}

namespace parametres_detail {

// The class whose tables TClasse shows: its own, or those of the
// intermediate class it descends from. Looked up only once TClasse is
// complete (in the bodies of the operations), where its inherited
// declarations are visible.
template <class TClasse>
struct TListe {
  using Type = TClasse;
};
template <class TClasse>
  requires requires { typename TClasse::TListeParametres; }
struct TListe<TClasse> {
  using Type = typename TClasse::TListeParametres;
};

// A table counts only when it was declared for the class itself.
template <class TClasse, class TValeur, class TTableau>
constexpr std::span<const TParametre<TClasse, TValeur>> Propre(const TTableau& Tableau) {
  using TEntree = std::remove_cvref_t<decltype(Tableau[0])>;
  if constexpr (std::is_same_v<TEntree, TParametre<TClasse, TValeur>>)
    return Tableau;
  else
    return {};
}

template <class TTable>
const auto& Entree(TTable Table, int32_t Indice) {
  if (Indice < 0 || static_cast<std::size_t>(Indice) >= Table.size()) ErreurLectureParametre();
  return Table[static_cast<std::size_t>(Indice)];
}

template <class TTable>
const auto& EntreeEcrite(TTable Table, int32_t Indice, TAncetre& Objet) {
  if (Indice < 0 || static_cast<std::size_t>(Indice) >= Table.size())
    ErreurEcritureParametre(Objet);
  return Table[static_cast<std::size_t>(Indice)];
}

}  // namespace parametres_detail

// The sixteen parameter operations, Nature and Create of TClasse, from the
// tables it declares. TBase is the class TClasse derives from (TProjection,
// TMultiple or another projection class). A derived class writes the
// constants it inherits through its base's own operations with a qualified,
// non-virtual call (TLambert::SetReel(0, n)), which uses the base's tables,
// the base's ApresEcriture and the base's derived constants (none, for the
// raw projections that such classes derive from).
template <class TClasse, class TBase>
class TParametres : public TBase {
public:
  using TBase::TBase;

  // The creation entry reachable through the class: a new object, not valid.
  static std::unique_ptr<TClasse> Create() { return std::make_unique<TClasse>(); }

  std::string Nature() const override {
    static_assert(std::is_same_v<decltype(TClasse::Type), const TNature<TClasse>>,
                  "the class declares its own type name: static constexpr TNature<TClasse> Type");
    return std::string(TClasse::Type.Texte);
  }

  int32_t NbReel() const override { return Nombre(TableReels()); }
  double GetReel(int32_t Indice) const override { return Lire(TableReels(), Indice); }
  void SetReel(int32_t Indice, double Valeur) override { Ecrire(TableReels(), Indice, Valeur); }
  std::string NomReel(int32_t Indice) const override { return NomDe(TableReels(), Indice); }

  int32_t NbEntier() const override { return Nombre(TableEntiers()); }
  int32_t GetEntier(int32_t Indice) const override { return Lire(TableEntiers(), Indice); }
  void SetEntier(int32_t Indice, int32_t Valeur) override { Ecrire(TableEntiers(), Indice, Valeur); }
  std::string NomEntier(int32_t Indice) const override { return NomDe(TableEntiers(), Indice); }

  int32_t NbAngle() const override { return Nombre(TableAngles()); }
  std::string GetAngle(int32_t Indice) const override { return Lire(TableAngles(), Indice).Texte; }
  void SetAngle(int32_t Indice, const std::string& Texte) override {
    TAngle& Angle = Moi().*parametres_detail::EntreeEcrite(TableAngles(), Indice, *this).Champ;
    // The text is kept even when it does not convert: it is what reads back.
    Angle.Texte = Texte;
    try {
      Angle.Valeur = TexteVersAngle(Texte);
    } catch (...) {
      this->Valide = false;
      throw;
    }
    Moi().ApresEcriture();
    Recalculer();
  }
  std::string NomAngle(int32_t Indice) const override { return NomDe(TableAngles(), Indice); }

  int32_t NbBooleen() const override { return Nombre(TableBooleens()); }
  bool GetBooleen(int32_t Indice) const override { return Lire(TableBooleens(), Indice); }
  void SetBooleen(int32_t Indice, bool Valeur) override { Ecrire(TableBooleens(), Indice, Valeur); }
  std::string NomBooleen(int32_t Indice) const override { return NomDe(TableBooleens(), Indice); }

  void CalculeConstantes() override { Recalculer(); }

protected:
  std::span<const char* const> ParametresCritiques() const override {
    using TListe = typename parametres_detail::TListe<TClasse>::Type;
    if constexpr (requires { TListe::Critiques; })
      return TListe::Critiques;
    else
      return TBase::ParametresCritiques();
  }

private:
  TClasse& Moi() { return static_cast<TClasse&>(*this); }
  const TClasse& Moi() const { return static_cast<const TClasse&>(*this); }

  // The derived constants of TClasse itself, if it has some: called after
  // each write through this class's operations, and virtually from
  // SetValide. A derived class's qualified write into its base's fields
  // runs the base's, so never its own computation again.
  void Recalculer() {
    if constexpr (requires(const TClasse& Objet, double a) { Objet.ConstantesDerivees(a, a); }) {
      static_assert(std::is_same_v<decltype(TClasse::Recalcul), const TRecalcul>,
                    "a class with derived constants states when they are computed");
      if (TClasse::Recalcul == TRecalcul::SiValide && !this->Valide) return;
      double a, e;
      if (!this->AxesDuDatum(a, e)) return;
      this->CalculProtege([&] {
        EffacerFlottants();
        Moi().FixerConstantes(Moi().ConstantesDerivees(a, e));
      });
    }
  }

  static constexpr auto TableReels() {
    using TListe = typename parametres_detail::TListe<TClasse>::Type;
    if constexpr (requires { TListe::Reels; })
      return parametres_detail::Propre<TListe, double>(TListe::Reels);
    else
      return std::span<const TParametre<TListe, double>>();
  }
  static constexpr auto TableEntiers() {
    using TListe = typename parametres_detail::TListe<TClasse>::Type;
    if constexpr (requires { TListe::Entiers; })
      return parametres_detail::Propre<TListe, int32_t>(TListe::Entiers);
    else
      return std::span<const TParametre<TListe, int32_t>>();
  }
  static constexpr auto TableAngles() {
    using TListe = typename parametres_detail::TListe<TClasse>::Type;
    if constexpr (requires { TListe::Angles; })
      return parametres_detail::Propre<TListe, TAngle>(TListe::Angles);
    else
      return std::span<const TParametre<TListe, TAngle>>();
  }
  static constexpr auto TableBooleens() {
    using TListe = typename parametres_detail::TListe<TClasse>::Type;
    if constexpr (requires { TListe::Booleens; })
      return parametres_detail::Propre<TListe, bool>(TListe::Booleens);
    else
      return std::span<const TParametre<TListe, bool>>();
  }

  template <class TTable>
  static int32_t Nombre(TTable Table) {
    return static_cast<int32_t>(Table.size());
  }
  template <class TTable>
  const auto& Lire(TTable Table, int32_t Indice) const {
    return Moi().*parametres_detail::Entree(Table, Indice).Champ;
  }
  template <class TTable>
  static std::string NomDe(TTable Table, int32_t Indice) {
    return parametres_detail::Entree(Table, Indice).Nom;
  }
  template <class TTable, class TValeur>
  void Ecrire(TTable Table, int32_t Indice, TValeur Valeur) {
    Moi().*parametres_detail::EntreeEcrite(Table, Indice, *this).Champ = Valeur;
    Moi().ApresEcriture();
    Recalculer();
  }
};
