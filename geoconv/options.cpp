/*
 * Turns the command line into a TOptionsGeoconv and derives the output notation from it.
 * AnalyserArguments walks the arguments once through TLecteurArguments, sending option values that
 * need checking to the Lire functions and gathering the remaining texts as names. What those names
 * mean is settled only after the loop, when it is known whether the command informs, draws or
 * converts. A refusal raises EErreurUsage, so a caller gets either a complete set of options or
 * none. NotationSortie is meant for options already parsed, since it checks nothing itself.
 */
#include "geoconv/options.h"

#include <cctype>
#include <utility>

#include "runtime/conversions.h"
#include "runtime/version.h"

namespace {

struct TNomFormat {
  const char* Nom;
  TFormatAngle Format;
};

// The word nombre is absent because it sets a flag as well as a format; LireFormat handles it
// before searching here. A format added here must also be named in the error message and the help
// text.
constexpr TNomFormat kFormats[] = {
    {"deg", faDegres}, {"dms", faDMS}, {"grades", faGrades}, {"dm", faDM}};

// The angle notation, or plain decimal degrees (nombre).
void LireFormat(const std::string& Texte, TOptionsGeoconv& Options) {
  // Assigned on every call, so the last --format wins: nombre followed by dms leaves the flag
  // false and the format faDMS.
  Options.Nombre = Texte == "nombre";
  if (Options.Nombre) {
    // Replaces the format of an earlier --format: after dms then nombre, a leftover faDMS would
    // make AnalyserArguments refuse --decimales.
    Options.Format = faDegres;
    return;
  }
  for (const TNomFormat& f : kFormats)
    if (Texte == f.Nom) {
      Options.Format = f.Format;
      return;
    }
  throw EErreurUsage("format inconnu : " + Texte + " (deg, dms, grades, dm ou nombre)");
}

int32_t LireDecimales(const std::string& Texte) {
  int32_t Decimales;
  // The order matters: front() needs a text that is not empty, and Decimales has no initial value,
  // so its range is tested only once the conversion has succeeded. Both bounds, 0 and
  // kDecimalesMax, are accepted.
  if (Texte.empty() || Texte.front() == ' ' || !EssayerTexteVersEntier(Texte, Decimales) ||
      Decimales < 0 || Decimales > kDecimalesMax)
    throw EErreurUsage("nombre de décimales incorrect : " + Texte + " (de 0 à " +
                       std::to_string(kDecimalesMax) + ")");
  return Decimales;
}

std::string LireSeparateur(const std::string& Texte) {
  // An empty separator would run the two coordinates together, and a line break would spread one
  // point over several lines. Other texts pass, including a blank, a tab or several characters.
  if (Texte.empty() || Texte.find_first_of("\r\n") != std::string::npos)
    throw EErreurUsage("séparateur incorrect : un texte non vide sur une ligne est attendu");
  return Texte;
}

int32_t LireZone(const std::string& Texte) {
  int32_t Zone;
  // No range is tested, as the valid zones depend on the system, which is not known here. Negative
  // numbers pass: they denote southern zones.
  if (Texte.empty() || Texte.front() == ' ' || !EssayerTexteVersEntier(Texte, Zone))
    throw EErreurUsage("zone incorrecte : " + Texte + " (un entier est attendu)");
  return Zone;
}

int32_t LireFils(const std::string& Texte) {
  int32_t Fils;
  // Zero is refused rather than taken as a default, because a Fils of 0 in the options already
  // means one thread per processor.
  if (Texte.empty() || Texte.front() == ' ' || !EssayerTexteVersEntier(Texte, Fils) || Fils < 1)
    throw EErreurUsage("nombre de fils incorrect : " + Texte + " (un entier positif est attendu)");
  return Fils;
}

// Splits "--option=valeur"; the value is taken from the next argument when
// there is no "=".
class TLecteurArguments {
public:
  // Keeps a reference, not a copy: the vector must outlive the reader and stay unchanged, as
  // Suivant also returns references into it.
  explicit TLecteurArguments(const std::vector<std::string>& Arguments) : FArguments(Arguments) {}

  bool Fin() const { return FIndice >= FArguments.size(); }
  // Checks no bound: Fin() must be false before the call.
  const std::string& Suivant() { return FArguments[FIndice++]; }

  // A joined value is returned even when empty, so "--grille=" yields an empty text and leaves the
  // next argument alone. Otherwise the next argument is consumed whatever it looks like:
  // "--zone-out -31" gives -31, and "--grille --list" names a file called --list.
  std::string Valeur(const std::string& Option, bool ValeurJointe, const std::string& Jointe) {
    if (ValeurJointe) return Jointe;
    if (Fin()) throw EErreurUsage("l'option " + Option + " attend une valeur");
    return Suivant();
  }

private:
  const std::vector<std::string>& FArguments;
  size_t FIndice = 0;
};

}  // namespace

TOptionsGeoconv AnalyserArguments(const std::vector<std::string>& Arguments) {
  TOptionsGeoconv Options;
  std::vector<std::string> Noms;
  TLecteurArguments Lecteur(Arguments);
  bool FinOptions = false;
  while (!Lecteur.Fin()) {
    const std::string& Argument = Lecteur.Suivant();
    // A negative number, such as a western longitude, is not an option.
    if (FinOptions || Argument.size() < 2 || Argument[0] != '-' ||
        std::isdigit(static_cast<unsigned char>(Argument[1])) || Argument[1] == '.') {
      // A lone "-" also lands here, being shorter than two characters, and can thus name the
      // standard input among the files. So do "-1.5" and "-.5", which lets drawing corners be
      // negative without a "--" before them.
      Noms.push_back(Argument);
      continue;
    }
    if (Argument == "--") {
      // From here on everything is a name, even "--list" or a second "--".
      FinOptions = true;
      continue;
    }
    // Only options with two dashes can carry a joined value, cut at the first "=":
    // "--separateur==" gives "=". With "-d=x" the whole text is taken as the option name, which
    // matches none.
    const size_t Egal = Argument.rfind("--", 0) == 0 ? Argument.find('=') : std::string::npos;
    const std::string Option = Argument.substr(0, Egal);
    const bool Jointe = Egal != std::string::npos;
    const std::string ValeurJointe = Jointe ? Argument.substr(Egal + 1) : std::string();
    if (Option == "-d" || Option == "--definitions") {
      // Repeats accumulate in the order given, whereas for the other options with a value the last
      // one replaces those before.
      Options.FichiersDefinitions.push_back(Lecteur.Valeur(Option, Jointe, ValeurJointe));
    } else if (Option == "--grille") {
      Options.Grille = Lecteur.Valeur(Option, Jointe, ValeurJointe);
      // An empty Grille means that the option was not given, so an empty name would otherwise be
      // ignored silently.
      if (Options.Grille.empty()) throw EErreurUsage("--grille attend un nom de fichier");
    } else if (Option == "--zone-in") {
      Options.ZoneSource = LireZone(Lecteur.Valeur(Option, Jointe, ValeurJointe));
    } else if (Option == "--zone-out") {
      Options.ZoneDestination = LireZone(Lecteur.Valeur(Option, Jointe, ValeurJointe));
    } else if (Option == "--format") {
      LireFormat(Lecteur.Valeur(Option, Jointe, ValeurJointe), Options);
    } else if (Option == "--decimales") {
      Options.Decimales = LireDecimales(Lecteur.Valeur(Option, Jointe, ValeurJointe));
    } else if (Option == "--separateur") {
      Options.Separateur = LireSeparateur(Lecteur.Valeur(Option, Jointe, ValeurJointe));
    } else if (Option == "-j" || Option == "--threads") {
      Options.Fils = LireFils(Lecteur.Valeur(Option, Jointe, ValeurJointe));
    } else if (Option == "--quadrillage" || Option == "--limites") {
      // Both drawings share Espacement, so the last of the two options sets the kind and the
      // spacing together. The spacing stays as typed, unchecked here.
      Options.Dessin = Option == "--quadrillage" ? TDessin::Quadrillage : TDessin::Limites;
      Options.Espacement = Lecteur.Valeur(Option, Jointe, ValeurJointe);
    } else if ((Option == "--list" || Option == "--help" || Option == "-h" ||
                Option == "--version") && !Jointe) {
      (Option == "--list" ? Options.Lister : Option == "--version" ? Options.Version : Options.Aide) =
          true;
    } else {
      // Also reached by "--list=x" and the like, since the options without a value refuse a joined
      // one.
      throw EErreurUsage("option inconnue : " + Argument);
    }
  }
  // Tested after the loop so that the order of the two options does not matter. It is the presence
  // of Decimales that counts, not its value: "--decimales 0" is refused with dms too.
  if (Options.Decimales && (Options.Format == faDMS || Options.Format == faDM))
    throw EErreurUsage("--decimales ne s'applique pas aux formats dms et dm");
  // Comes before the drawing and conversion cases, whose required names would otherwise be
  // demanded of a plain --help. These options therefore win over --quadrillage, but a wrong option
  // anywhere on the line has already raised its error.
  if (Options.Aide || Options.Lister || Options.Version) {
    if (!Noms.empty()) throw EErreurUsage("argument en trop : " + Noms.front());
    return Options;
  }
  if (Options.Dessin != TDessin::Aucun) {
    // One system and four corners of two texts make 1 + 4 × 2 = 9 names; Noms[9] is then the first
    // one in excess.
    if (Noms.size() < 9) throw EErreurUsage("SYSTEME et les quatre coins LAT LON sont attendus");
    if (Noms.size() > 9) throw EErreurUsage("argument en trop : " + Noms[9]);
    Options.Source = std::move(Noms[0]);
    // Takes the eight texts after the system, latitude then longitude of each corner; Destination
    // and Fichiers stay empty.
    Options.Coins.assign(Noms.begin() + 1, Noms.end());
    return Options;
  }
  if (Noms.size() < 2) throw EErreurUsage("SOURCE et DESTINATION sont attendus");
  Options.Source = std::move(Noms[0]);
  Options.Destination = std::move(Noms[1]);
  // With exactly two names the range is empty, and an empty Fichiers stands for the standard
  // input. The names are moved out, so Noms must not be read afterwards.
  Options.Fichiers.assign(std::make_move_iterator(Noms.begin() + 2),
                          std::make_move_iterator(Noms.end()));
  return Options;
}

TNotation NotationSortie(const TOptionsGeoconv& Options) {
  // Decimales and Separateur are copied as optionals: when absent they stay so, and the defaults
  // are chosen at writing time.
  TNotation Notation(Options.Format);
  Notation.Nombre = Options.Nombre;
  Notation.Decimales = Options.Decimales;
  Notation.Separateur = Options.Separateur;
  return Notation;
}

std::string TexteVersionGeoconv() { return std::string("geoconv ") + kVersionProjet + '\n'; }

// Built on the first call and kept, so the returned reference stays valid for later use. The
// decimals quoted in the text (at most 15, by default 8 and 3) are typed by hand and must follow
// kDecimalesMax and AjouterValeur.
const std::string& TexteAide() {
  static const std::string Texte =
      "Usage : geoconv [options] SOURCE DESTINATION [FICHIER...]\n"
      "        geoconv [-d FICHIER]... [--grille FICHIER] --list\n"
      "        geoconv [-d FICHIER]... --quadrillage S SYSTEME LAT1 LON1 ... LAT4 LON4\n"
      "        geoconv [-d FICHIER]... --limites D SYSTEME LAT1 LON1 ... LAT4 LON4\n"
      "        geoconv --version | --help\n"
      "\n"
      "Lit des couples de coordonnées, un par ligne, dans le système SOURCE, et\n"
      "écrit sur la sortie standard les mêmes points dans le système DESTINATION.\n"
      "Les FICHIERs sont convertis l'un après l'autre ; - ou aucun fichier : l'entrée\n"
      "standard. SOURCE et DESTINATION sont des noms courts de systèmes (par\n"
      "exemple \"LT 93\", \"WGS84\", \"UTM\", \"CC49\") ou des codes EPSG (EPSG:2154,\n"
      "epsg:2154) : --list les donne tous.\n"
      "\n"
      "Chaque ligne porte deux textes séparés par des blancs ou des tabulations :\n"
      "latitude et longitude pour un système géographique (45.5, 45.5°,\n"
      "2°20'14.025'', 52g ; un nombre sans unité est en degrés décimaux),\n"
      "easting et northing en mètres pour une projection. Les colonnes\n"
      "suivantes sont recopiées telles quelles. Les lignes vides et celles qui\n"
      "commencent par # sont recopiées. Quand DESTINATION est un système à\n"
      "plusieurs fuseaux, le fuseau choisi (ou imposé par --zone-out) est écrit\n"
      "après les deux coordonnées.\n"
      "\n"
      "Options :\n"
      "  -d, --definitions FICHIER  ajoute les définitions de FICHIER (UTF-8, une\n"
      "                             par ligne, # pour un commentaire) ; répétable\n"
      "  --grille FICHIER           grille de correction de NTF (gr3df97a.txt) ; à\n"
      "                             défaut, celle que nomme GEOCONV_GRILLE, puis\n"
      "                             gr3df97a.txt du dossier courant, puis du\n"
      "                             dossier de données share/geoconv\n"
      "  --zone-in N                fuseau de la source à plusieurs fuseaux\n"
      "                             (obligatoire, négatif au sud) ; pour une\n"
      "                             source géographique, 1 compte les\n"
      "                             longitudes depuis le méridien de Paris\n"
      "  --zone-out N               fuseau imposé à la destination à plusieurs\n"
      "                             fuseaux (négatif au sud) au lieu du fuseau\n"
      "                             choisi ; pour une destination géographique,\n"
      "                             1 écrit les longitudes depuis Paris\n"
      "  --format F                 notation des angles écrits : deg (défaut),\n"
      "                             dms, grades, dm, ou nombre (degrés décimaux\n"
      "                             sans unité)\n"
      "  --decimales N              décimales de chaque coordonnée écrite, de 0 à\n"
      "                             15 (défaut : 8 pour les angles, 3 pour les\n"
      "                             mètres ; pas avec dms ni dm)\n"
      "  --separateur TEXTE         écrit entre les deux coordonnées, avant le\n"
      "                             fuseau et avant les colonnes recopiées (défaut :\n"
      "                             un blanc)\n"
      "  -j, --threads N            convertit sur N fils (défaut : un par\n"
      "                             processeur) ; la sortie est la même\n"
      "  --quadrillage S            écrit en GeoJSON le quadrillage kilométrique du\n"
      "                             système à plusieurs fuseaux SYSTEME sur la zone\n"
      "                             des quatre coins WGS84, au pas S (mètres) arrondi\n"
      "                             à 1, 2 ou 5 fois une puissance de dix\n"
      "  --limites D                écrit en GeoJSON les limites de ses fuseaux sur\n"
      "                             cette zone, un point tous les D mètres\n"
      "  --list                     liste les systèmes connus et la grille de NTF\n"
      "                             utilisée, et s'arrête\n"
      "  --version                  affiche le nom et la version du programme\n"
      "  -h, --help                 affiche cette aide et s'arrête\n"
      "\n"
      "Code de sortie : 0 si toutes les lignes ont été converties, 1 si une ligne\n"
      "au moins a échoué (message « ligne N: ... », ou « FICHIER:N: ... », sur\n"
      "l'erreur standard, sortie « * * »), 2 si la commande est incorrecte, un\n"
      "système inconnu ou un fichier illisible.\n"
      "\n"
      "Les systèmes viennent des définitions intégrées, puis du catalogue installé\n"
      "avec le programme (catalogue.txt), puis des fichiers -d.\n"
      "\n"
      "Exemples :\n"
      "  echo \"700000 6600000\" | geoconv \"LT 93\" WGS84\n"
      "  echo \"48.8566 2.3522\" | geoconv EPSG:4326 EPSG:3949\n"
      "  geoconv \"LT 93\" WGS84 points.txt - autres.txt > wgs84.txt\n"
      "  geoconv --format nombre --separateur , \"LT 93\" WGS84 points.txt > points.csv\n"
      "  echo \"700000 6600000\" | geoconv --decimales 10 \"LT 93\" WGS84\n"
      "  echo \"601099.218 2428688.180\" | geoconv --grille ~/ign/gr3df97a.txt EPSG:27572 WGS84\n"
      "  geoconv --grille ~/ign/gr3df97a.txt --list | tail -1\n"
      "  echo \"54.22222222g 0g\" | geoconv EPSG:4807 WGS84\n"
      "  geoconv --version\n";
  return Texte;
}
