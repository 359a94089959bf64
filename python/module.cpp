// The Python module geodesie: the library's registry and prepared
// conversions over numpy arrays, in the habits of pyproj's Transformer.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "geodesie/geodesie.h"
#include "python/registre.h"
#include "python/transformation.h"

namespace py = pybind11;
using geodesie::TErreurGeodesie;
using geodesie::TGenreSysteme;

namespace {

using TTableau = py::array_t<double, py::array::forcecast>;
using TTableauZones = py::array_t<int64_t, py::array::forcecast>;

// These names are part of the Python interface: systemes, genre_source and genre_destination
// return them, so changing one breaks callers that compare it. pybind11 decodes them as UTF-8.
const char* NomGenre(TGenreSysteme Genre) {
  switch (Genre) {
    case TGenreSysteme::Geographique: return "géographique";
    case TGenreSysteme::Projete: return "projeté";
    case TGenreSysteme::MultiFuseaux: return "multi-fuseaux";
  }
  // Reached when the value is none of the three enumerators handled above.
  return "";
}

// ---------------------------------------------------------------------------
// Pickling: a registry by the steps that filled it, a transformation by its
// registry's steps, its two systems and its zones.

py::tuple EtatRegistre(const TDefinitionRegistre& Definition) {
  // DefinitionRegistre reads these tuples back by position, so both functions have to change
  // together. The content travels as bytes because a Python str would require valid UTF-8.
  py::list Ajouts;
  for (const auto& a : Definition.Ajouts)
    Ajouts.append(py::make_tuple(a.Texte, py::bytes(a.Contenu), a.Nom, a.CodeEpsg));
  return py::make_tuple(Definition.Catalogue, Ajouts);
}

TDefinitionRegistre DefinitionRegistre(const py::tuple& Etat) {
  // The size is tested before the entries are indexed; a wrong one surfaces in Python as
  // RuntimeError.
  if (Etat.size() != 2) throw std::runtime_error("état de registre incorrect");
  TDefinitionRegistre Definition;
  Definition.Catalogue = Etat[0].cast<bool>();
  for (py::handle a : Etat[1].cast<py::list>()) {
    const auto t = a.cast<py::tuple>();
    // Appending in list order restores the additions in the sequence in which they were saved.
    Definition.Ajouts.push_back({t[0].cast<bool>(), t[1].cast<std::string>(),
                                 t[2].cast<std::string>(), t[3].cast<int32_t>()});
  }
  return Definition;
}

// Zone 0 means "none given" on the C++ side and None in Python; NouvelleTransformation makes the
// reverse change with value_or(0).
py::object ZoneOuRien(int32_t Zone) { return Zone == 0 ? py::object(py::none()) : py::object(py::int_(Zone)); }

// ---------------------------------------------------------------------------
// Arrays

TTableau EnTableau(const py::object& Valeurs, const char* Nom) {
  // Lists, numbers and arrays of other numeric types are converted to doubles. On failure ensure
  // clears Python's own error and returns an empty handle, so the test below can raise one that
  // names the argument.
  auto Tableau = TTableau::ensure(Valeurs);
  if (!Tableau) throw py::type_error(std::string(Nom) + " : des nombres sont attendus");
  return Tableau;
}

std::vector<std::size_t> Forme(const py::array& Tableau) {
  // Pointers do not convert to std::size_t, so the braces pick the constructor from an iterator
  // range: one entry per axis, and an empty vector for a plain number.
  return {Tableau.shape(), Tableau.shape() + Tableau.ndim()};
}

// Follows Python's tuple notation, including the comma of a single entry: {5} gives "(5,)", {2, 3}
// gives "(2, 3)" and an empty shape "()".
std::string TexteForme(const std::vector<std::size_t>& Forme) {
  std::string Texte = "(";
  for (std::size_t k = 0; k < Forme.size(); ++k)
    Texte += (k ? ", " : "") + std::to_string(Forme[k]);
  return Texte + (Forme.size() == 1 ? ",)" : ")");
}

// Borrows the array's memory, so the array has to outlive the view. The address is a char pointer
// because numpy strides count bytes; they may skip elements or be negative, as in a reversed
// slice.
TVue Vue(const py::array& Tableau) {
  return {static_cast<const char*>(Tableau.data()),
          {Tableau.strides(), Tableau.strides() + Tableau.ndim()}};
}

// The index of the i-th point in an array of that shape, as numpy writes it.
std::string Indice(const std::vector<std::size_t>& Forme, std::size_t i) {
  if (Forme.size() == 1) return std::to_string(i);
  std::vector<std::size_t> Indices(Forme.size());
  // Peels off the last axis first, the one that varies fastest. With shape (2, 3) and i = 5: 5 % 3
  // = 2 leaves 1, then 1 % 2 = 1, giving "(1, 2)". Testing k before decrementing it lets the
  // unsigned counter stop at 0.
  for (std::size_t k = Forme.size(); k-- > 0;) {
    Indices[k] = i % Forme[k];
    i /= Forme[k];
  }
  return TexteForme(Indices);
}

// Turns the option into a flag and refuses other spellings, so that a typing mistake does not
// silently select the NaN behaviour.
bool Lever(const std::string& Erreurs) {
  if (Erreurs != "nan" && Erreurs != "lever")
    throw py::value_error("erreurs : \"nan\" ou \"lever\", pas \"" + Erreurs + "\"");
  return Erreurs == "lever";
}

py::tuple Resultat(TGenreSysteme Destination, py::object Premiers, py::object Seconds,
                   py::object Zones) {
  // The tuple has three entries for a multiple-zone destination and two otherwise; in the second
  // case the Zones argument is dropped, whatever the caller passed.
  if (Destination == TGenreSysteme::MultiFuseaux)
    return py::make_tuple(std::move(Premiers), std::move(Seconds), std::move(Zones));
  return py::make_tuple(std::move(Premiers), std::move(Seconds));
}

// The path for plain numbers: one conversion, with Python floats and an int zone in the result
// instead of arrays.
py::tuple TransformerPoint(TTransformation& t, double Premier, double Second, int32_t Zone,
                           bool Leve) {
  geodesie::TPoint Point;
  try {
    Point = t.Convertir(Premier, Second, Zone);
  } catch (const TErreurGeodesie&) {
    // Handles conversion errors alone; other exceptions go through in both modes. Without Leve the
    // failed point takes the NaN coordinates and zone 0 that array results also use.
    if (Leve) throw;
    Point = {NAN, NAN, 0};
  }
  return Resultat(t.GenreDestination(), py::float_(Point.Premier), py::float_(Point.Second),
                  py::int_(Point.Zone));
}

py::tuple Transformer(TTransformation& t, const py::object& a, const py::object& b,
                      const py::object& Zones, const std::string& Erreurs, long Fils) {
  // The options are checked before the arrays are converted, so a bad one is reported without that
  // cost.
  const bool Leve = Lever(Erreurs);
  // Each thread has its registry: a bound, so that a mistyped count does not
  // build a registry for each point.
  constexpr long kFilsMax = 1024;
  if (Fils < 1 || Fils > kFilsMax)
    throw py::value_error("threads : de 1 à " + std::to_string(kFilsMax));
  const TTableau Premiers = EnTableau(a, "a"), Seconds = EnTableau(b, "b");
  const std::vector<std::size_t> F = Forme(Premiers);
  // Shapes have to be equal, with no numpy broadcasting: a number paired with an array of three
  // points is refused as () against (3,).
  if (Forme(Seconds) != F)
    throw py::value_error("a et b de formes différentes : " + TexteForme(F) + " et " +
                          TexteForme(Forme(Seconds)));
  const bool Multiple = t.GenreSource() == TGenreSysteme::MultiFuseaux;
  std::optional<TTableauZones> ZonesPoints;
  int32_t Zone = t.ZoneSource();
  if (!Zones.is_none()) {
    // Zones given for a source that has none are an error rather than being ignored.
    if (!Multiple)
      throw py::value_error("zones : la source " + t.Source() + " n'a pas de fuseaux");
    ZonesPoints = TTableauZones::ensure(Zones);
    // The optional is engaged at this point even if the conversion failed; the inner handle is
    // what tells, hence the dereference.
    if (!*ZonesPoints) throw py::type_error("zones : des entiers sont attendus");
    if (ZonesPoints->ndim() == 0) {
      // Clamps before narrowing, because a bare cast would wrap 4294967297 to the plausible zone
      // 1; here it becomes 2147483647.
      Zone = static_cast<int32_t>(std::clamp<int64_t>(*ZonesPoints->data(), INT32_MIN, INT32_MAX));
      ZonesPoints.reset();
    } else if (Forme(*ZonesPoints) != F) {
      // One shape F serves the coordinates and the zones alike, so a zone array of another shape
      // could be read out of step or past its end.
      throw py::value_error("zones de forme " + TexteForme(Forme(*ZonesPoints)) +
                            ", les points " + TexteForme(F));
    }
  } else if (Multiple && Zone == 0) {
    // With neither zone_in nor zones, no point could be located, so the call is refused as a
    // whole, even when erreurs is "nan".
    throw py::value_error("la source " + t.Source() +
                          " a des fuseaux : zone_in, ou zones pour chaque point");
  }
  // An empty shape means that a and b are plain numbers. This comes after the zone checks so that
  // they apply to numbers too.
  if (F.empty()) return TransformerPoint(t, *Premiers.data(), *Seconds.data(), Zone, Leve);

  // New arrays in numpy's default row-major order: the result keeps the shape of the input but not
  // its strides, which is why TSorties can do with bare pointers.
  py::array_t<double> SortiePremiers(F), SortieSeconds(F);
  const bool AvecZones = t.GenreDestination() == TGenreSysteme::MultiFuseaux;
  py::object SortieZones = py::none();
  int32_t* Zs = nullptr;
  if (AvecZones) {
    py::array_t<int32_t> z(F);
    // Taken before the move below, which hands over the reference to the array and leaves its
    // buffer where it is, so Zs stays valid.
    Zs = z.mutable_data();
    SortieZones = std::move(z);
  }
  // Zs is null unless the destination has zones.
  const TSorties Sorties{SortiePremiers.mutable_data(), SortieSeconds.mutable_data(), Zs};
  const TVue v1 = Vue(Premiers), v2 = Vue(Seconds);
  std::optional<TVue> v3;
  // This view covers int64_t elements, while v1 and v2 cover doubles; TVue is built from an
  // address and strides alone and does not record the difference.
  if (ZonesPoints) v3 = Vue(*ZonesPoints);
  geodesie::TBilan Bilan;
  {
    // Other Python threads can run during the conversion. Nothing in this block may touch a Python
    // object, so the addresses and strides were taken beforehand; the arrays held by this function
    // keep the buffers alive.
    py::gil_scoped_release SansVerrou;
    Bilan = t.Convertir(F, v1, v2, v3 ? &*v3 : nullptr, Sorties, static_cast<std::size_t>(Fils));
  }
  // Raised after the whole array has been processed and the lock taken back. The first failure is
  // named by its index and the total is added when there are several; the output arrays are
  // discarded.
  if (Leve && Bilan.Echecs > 0)
    throw TErreurGeodesie("point " + Indice(F, Bilan.PremierEchec) + " : " + Bilan.Message +
                          (Bilan.Echecs > 1 ? " (" + std::to_string(Bilan.Echecs) +
                                                  " points non convertis)"
                                            : ""));
  return Resultat(t.GenreDestination(), std::move(SortiePremiers), std::move(SortieSeconds),
                  std::move(SortieZones));
}

std::unique_ptr<TTransformation> NouvelleTransformation(
    std::shared_ptr<const TDefinitionRegistre> Registre, std::string Source,
    std::string Destination, std::optional<int32_t> ZoneSource,
    std::optional<int32_t> ZoneDestination) {
  // Filling a registry with the catalogue reads some hundred lines.
  py::gil_scoped_release SansVerrou;
  // Python's constructor and unpickling both come through here. The arguments are already C++
  // values, as they must be with the lock released. An absent zone becomes 0, so passing 0 and
  // passing None are equivalent.
  return std::make_unique<TTransformation>(std::move(Registre), std::move(Source),
                                           std::move(Destination), ZoneSource.value_or(0),
                                           ZoneDestination.value_or(0));
}

void Charger(TRegistrePython& Registre, const py::object& Fichier) {
  // os.fspath accepts a str or a path object and raises TypeError for something like a number.
  const std::string Chemin = py::str(py::module_::import("os").attr("fspath")(Fichier));
  // Reading through pathlib lets a missing or unreadable file raise Python's usual OSError
  // subclasses. The bytes are copied into the string undecoded.
  std::string Contenu =
      py::module_::import("pathlib").attr("Path")(Chemin).attr("read_bytes")().cast<std::string>();
  // A byte order mark, which some editors put before UTF-8 text.
  if (Contenu.starts_with("\xEF\xBB\xBF")) Contenu.erase(0, 3);
  Registre.Charger(Contenu, Chemin);
}

py::list Systemes(const TRegistrePython& Registre) {
  py::list Liste;
  // An EPSG code of 0 means that the system has none and is shown as None.
  for (const auto& s : Registre.Registre().Systemes())
    Liste.append(py::make_tuple(s.NomCourt, s.Nom, NomGenre(s.Genre),
                                s.CodeEpsg ? py::int_(s.CodeEpsg) : py::object(py::none())));
  return Liste;
}

}  // namespace

// The name given here has to match the extension's file name, or Python finds no initialisation
// function on import.
PYBIND11_MODULE(geodesie, m) {
  m.doc() =
      "Conversions of coordinates between the systems of the geodesie library: latitudes and "
      "longitudes in decimal degrees (latitude first), eastings and northings in metres, over "
      "numbers, lists or numpy arrays.";
  // Deriving from ValueError lets one except ValueError clause catch both refused conversions and
  // the argument errors raised above.
  py::register_exception<TErreurGeodesie>(m, "ErreurGeodesie", PyExc_ValueError);

  py::class_<TRegistrePython, std::shared_ptr<TRegistrePython>>(m, "Registre",
      "The coordinate systems to convert with: the built-in ones, the catalogue's (unless "
      "catalogue=False) and the definition lines added.")
      .def(py::init<bool>(), py::arg("catalogue") = true)
      .def("ajouter",
           [](TRegistrePython& r, const std::string& Texte, std::optional<int32_t> Epsg) {
             // A missing code is passed on as 0, the value that Systemes shows as None.
             r.Ajouter(Texte, Epsg.value_or(0));
           },
           py::arg("texte"), py::arg("epsg") = py::none(),
           "Adds one definition line (with its EPSG code if given), or a definitions text of "
           "several lines as a file holds them. Raises ErreurGeodesie naming what was refused.")
      .def("charger", &Charger, py::arg("fichier"),
           "Adds the definitions of a file (UTF-8, '# EPSG:NNNN' comment lines giving codes).")
      .def("systemes", &Systemes,
           "The systems a Transformation takes: (short name, long name, kind, EPSG code or "
           "None), kind 'géographique', 'projeté' or 'multi-fuseaux'.")
      .def(py::pickle([](const TRegistrePython& r) { return EtatRegistre(r.Definition()); },
                      [](const py::tuple& Etat) {
                        // The Python tuple is read in full while the lock is held; building the
                        // registry afterwards needs C++ data alone.
                        TDefinitionRegistre Definition = DefinitionRegistre(Etat);
                        py::gil_scoped_release SansVerrou;
                        return std::make_shared<TRegistrePython>(std::move(Definition));
                      }));

  py::class_<TTransformation>(m, "Transformation",
      "A conversion from one system to another, by short name or 'EPSG:NNNN', prepared once. "
      "zone_in: the zone of a multiple-zone source's points (or 1 for longitudes from Paris "
      "in a geographic source); zone_out: the zone every point is put in for a multiple-zone "
      "destination (or 1 for longitudes from Paris in a geographic one).")
      .def(py::init([](const std::string& Source, const std::string& Destination,
                       const std::shared_ptr<TRegistrePython>& Registre,
                       std::optional<int32_t> ZoneSource, std::optional<int32_t> ZoneDestination) {
             std::shared_ptr<const TDefinitionRegistre> Definition;
             // Copies the definition, so lines added to the Registre later do not reach a
             // transformation already made. With registre=None the pointer stays null.
             if (Registre) Definition = std::make_shared<TDefinitionRegistre>(Registre->Definition());
             return NouvelleTransformation(std::move(Definition), Source, Destination, ZoneSource,
                                           ZoneDestination);
           }),
           py::arg("source"), py::arg("destination"), py::arg("registre") = nullptr,
           py::arg("zone_in") = py::none(), py::arg("zone_out") = py::none())
      .def("transformer", &Transformer, py::arg("a"), py::arg("b"), py::arg("zones") = py::none(),
           py::arg("erreurs") = "nan", py::arg("threads") = 1,
           "Converts points: a, b numbers, lists or arrays of one shape (latitude and longitude "
           "in degrees, or easting and northing in metres). Returns (a, b) in the destination, "
           "and the zones for a multiple-zone destination; arrays of the same shape, or numbers "
           "for numbers. zones: each point's zone for a multiple-zone source. A point that "
           "cannot be converted gives NaN (zone 0); erreurs='lever' raises ErreurGeodesie "
           "naming the first. threads: the number of threads an array is split over (1 to "
           "1024).")
      .def_property_readonly("source", &TTransformation::Source)
      .def_property_readonly("destination", &TTransformation::Destination)
      .def_property_readonly("zone_in", [](const TTransformation& t) { return ZoneOuRien(t.ZoneSource()); })
      .def_property_readonly("zone_out", [](const TTransformation& t) { return ZoneOuRien(t.ZoneDestination()); })
      .def_property_readonly("genre_source", [](const TTransformation& t) { return NomGenre(t.GenreSource()); })
      .def_property_readonly("genre_destination", [](const TTransformation& t) { return NomGenre(t.GenreDestination()); })
      .def("__repr__",
           [](const TTransformation& t) {
             // Python's own repr quotes and escapes both names, giving for example
             // Transformation('A', 'B').
             return py::str("Transformation({!r}, {!r})").format(t.Source(), t.Destination());
           })
      .def(py::pickle(
          [](const TTransformation& t) {
            // Five entries, read back by position below. A transformation made without a registry
            // stores None there, which restores the null pointer rather than an empty definition.
            return py::make_tuple(t.Registre() ? py::object(EtatRegistre(*t.Registre())) : py::none(),
                                  t.Source(), t.Destination(), ZoneOuRien(t.ZoneSource()),
                                  ZoneOuRien(t.ZoneDestination()));
          },
          [](const py::tuple& Etat) {
            if (Etat.size() != 5) throw std::runtime_error("état de transformation incorrect");
            std::shared_ptr<const TDefinitionRegistre> Definition;
            if (!Etat[0].is_none())
              Definition = std::make_shared<TDefinitionRegistre>(DefinitionRegistre(Etat[0].cast<py::tuple>()));
            // The object is prepared anew instead of being restored from saved internals. None for
            // a zone converts to an empty optional and then to 0, which undoes ZoneOuRien.
            return NouvelleTransformation(std::move(Definition), Etat[1].cast<std::string>(),
                                          Etat[2].cast<std::string>(),
                                          Etat[3].cast<std::optional<int32_t>>(),
                                          Etat[4].cast<std::optional<int32_t>>());
          }));
}
