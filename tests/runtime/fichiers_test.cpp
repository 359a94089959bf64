#include "runtime/fichiers.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <vector>

#include "runtime/erreurs.h"
#include "tests/commun/dossier_temporaire.h"

namespace {

namespace fs = std::filesystem;

class Fichiers : public ::testing::Test {
protected:
  std::string Chemin(const std::string& Nom) const { return Dossier.Chemin(Nom); }
  void Ecrire(const std::string& Nom, const std::string& Contenu) const { Dossier.Ecrire(Nom, Contenu); }
  std::string Lire(const std::string& Nom) const { return Dossier.Lire(Nom); }
  std::vector<std::string> Lignes(const std::string& Nom) const {
    TFichierLecture f(Chemin(Nom));
    std::vector<std::string> Resultat;
    std::string Ligne;
    while (!f.Fin()) {
      EXPECT_TRUE(f.LireLigne(Ligne));
      Resultat.push_back(Ligne);
    }
    EXPECT_FALSE(f.LireLigne(Ligne));
    return Resultat;
  }

  const TDossierTemporaire Dossier;
};

using V = std::vector<std::string>;

TEST_F(Fichiers, ReadsEveryLineEnd) {
  const struct {
    std::string Contenu;
    V Attendu;
  } Cas[] = {
      {"", V{}},
      {"a\nb\n", V{"a", "b"}},
      {"a\r\nb\r\n", V{"a", "b"}},
      {"a\nb", V{"a", "b"}},
      {"a\r\n\r\nb", V{"a", "", "b"}},
      {"a\rb\n", V{"a\rb"}},   // a lone CR belongs to the line
      {"\n", V{""}},
      {"x\r", V{"x"}},
  };
  for (const auto& c : Cas) {
    Ecrire("f.txt", c.Contenu);
    EXPECT_EQ(Lignes("f.txt"), c.Attendu) << c.Contenu;
  }
}

TEST_F(Fichiers, ReadsALongLineOverSeveralBlocks) {
  const std::string Longue(3000000, 'x');  // some blocks of the reader
  Ecrire("f.txt", "debut\n" + Longue + "\r\nfin");
  EXPECT_EQ(Lignes("f.txt"), (V{"debut", Longue, "fin"}));
}

TEST_F(Fichiers, WritesCrLf) {
  {
    TFichierEcriture f(Chemin("s.txt"));
    f.EcrireLigne("un");
    f.EcrireLigne("");
    f.EcrireLigne("trois");
    f.Fermer();
  }
  EXPECT_EQ(Lire("s.txt"), "un\r\n\r\ntrois\r\n");
}

TEST_F(Fichiers, AnAbandonedFileKeepsWhatWasWritten) {
  {
    TFichierEcriture f(Chemin("s.txt"));
    f.EcrireLigne("<osm>");
  }
  EXPECT_EQ(Lire("s.txt"), "<osm>\r\n");
}

TEST_F(Fichiers, InputOutputErrors) {
  try {
    TFichierLecture f(Chemin("absent.txt"));
    ADD_FAILURE();
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.CodeErreur(), ENOENT);
    EXPECT_STREQ(e.what(), "Erreur E/S 2");
  }
  EXPECT_THROW(TFichierEcriture f(Chemin("absent/s.txt")), EInOutError);
  EXPECT_THROW(TFichierLecture f(Dossier.Racine().string()), EInOutError);
  if (fs::exists("/dev/full")) {
    TFichierEcriture f("/dev/full");
    f.EcrireLigne("x");
    try {
      f.Fermer();
      ADD_FAILURE();
    } catch (const EInOutError& e) {
      EXPECT_EQ(e.CodeErreur(), ENOSPC);
    }
  }
}

// The message that the programs show names the file and says why in words;
// what() stays the run time's own.
TEST_F(Fichiers, ErrorsNameTheFileAndSayWhy) {
  const auto Explication = [](auto&& Action) {
    try {
      Action();
    } catch (const EInOutError& e) {
      return e.Explication() + " | " + e.what();
    }
    return std::string("no error");
  };
  const std::string Absent = Chemin("absent.txt");
  EXPECT_EQ(Explication([&] { TFichierLecture f(Absent); }),
            "impossible d'ouvrir " + Absent + " : fichier introuvable (Erreur E/S 2) | Erreur E/S 2");
  const std::string Dossier_ = Dossier.Racine().string();
  EXPECT_EQ(Explication([&] { TFichierLecture f(Dossier_); }),
            "impossible d'ouvrir " + Dossier_ + " : c'est un dossier (Erreur E/S 21) | Erreur E/S 21");
  fs::create_symlink("boucle", Chemin("boucle"));
  EXPECT_EQ(Explication([&] { TFichierLecture f(Chemin("boucle")); }),
            "impossible d'ouvrir " + Chemin("boucle") + " : trop de liens symboliques (Erreur E/S 40) | Erreur E/S 40");
  const std::string SansDossier = Chemin("absent/s.txt");
  EXPECT_EQ(Explication([&] { TFichierEcriture f(SansDossier); }),
            "impossible de cr\xE9" "er " + SansDossier + " : fichier introuvable (Erreur E/S 2) | Erreur E/S 2");
  if (fs::exists("/dev/full")) {
    EXPECT_EQ(Explication([&] {
                TFichierEcriture f("/dev/full");
                f.EcrireLigne("x");
                f.Fermer();
              }),
              "impossible d'\xE9" "crire /dev/full : plus de place sur le p\xE9riph\xE9rique (Erreur E/S 28) | "
              "Erreur E/S 28");
  }
  // Without a file named, the run time's message alone; a number without
  // words of its own still says what it is.
  EXPECT_EQ(EInOutError(EIO).Explication(), "Erreur E/S 5");
  EXPECT_EQ(EInOutError(99999).Sur(afLire, "f").Explication(),
            "impossible de lire f : erreur syst\xE8me 99999 (Erreur E/S 99999)");
}

// A named pipe that no program writes into is refused at once; one that a
// program writes into is read as a stream, its first bytes included.
TEST_F(Fichiers, AStreamIsReadOnlyWhileAProgramWritesIntoIt) {
  const std::string Tube = Chemin("tube");
  ASSERT_EQ(::mkfifo(Tube.c_str(), 0600), 0);
  try {
    TFichierLecture f(Tube, TFichierLecture::fgFlux);
    ADD_FAILURE();
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.Explication(), "impossible d'ouvrir " + Tube + " : tube nomm\xE9 dans lequel aucun programme "
                               "n'\xE9" "crit (Erreur E/S 6)");
  }
  // Read and write at once: this descriptor is the writer, and opening it
  // does not wait for a reader.
  const int Ecrivain = ::open(Tube.c_str(), O_RDWR);
  ASSERT_GE(Ecrivain, 0);
  ASSERT_EQ(::write(Ecrivain, "a\nb\n", 4), 4);
  TFichierLecture f(Tube, TFichierLecture::fgFlux);
  ::close(Ecrivain);
  std::string Ligne;
  EXPECT_TRUE(f.LireLigne(Ligne));
  EXPECT_EQ(Ligne, "a");
  EXPECT_TRUE(f.LireLigne(Ligne));
  EXPECT_EQ(Ligne, "b");
  EXPECT_FALSE(f.LireLigne(Ligne));
}

// The final file keeps what it held until the new one is validated, and
// the new one is never written through a link.
TEST_F(Fichiers, AReplacingFileTakesItsNameOnlyWhenValidated) {
  Ecrire("final.txt", "ancien");
  Ecrire("victime.txt", "intacte");
  fs::create_symlink(Chemin("victime.txt"), Chemin("final.txt.tmp"));
  {
    TFichierRemplacant f(Chemin("final.txt"), Chemin("final.txt.tmp"));
    f.Fichier().EcrireLigne("nouveau");
    EXPECT_EQ(Lire("final.txt"), "ancien");
    EXPECT_FALSE(fs::is_symlink(Chemin("final.txt.tmp")));
    f.Valider();
    EXPECT_TRUE(f.Valide());
  }
  EXPECT_EQ(Lire("final.txt"), "nouveau\r\n");
  EXPECT_FALSE(fs::exists(Chemin("final.txt.tmp")));
  EXPECT_EQ(Lire("victime.txt"), "intacte");
  // A final name that is a link: the link is replaced, not what it points to.
  fs::remove(Chemin("final.txt"));
  fs::create_symlink(Chemin("victime.txt"), Chemin("final.txt"));
  {
    TFichierRemplacant f(Chemin("final.txt"), Chemin("final.txt.tmp"));
    f.Fichier().EcrireLigne("par-dessus");
    f.Valider();
  }
  EXPECT_FALSE(fs::is_symlink(Chemin("final.txt")));
  EXPECT_EQ(Lire("final.txt"), "par-dessus\r\n");
  EXPECT_EQ(Lire("victime.txt"), "intacte");
}

TEST_F(Fichiers, AnAbandonedReplacingFileLeavesTheFinalOneAlone) {
  Ecrire("final.txt", "ancien");
  {
    TFichierRemplacant f(Chemin("final.txt"), Chemin("final.txt.tmp"));
    f.Fichier().EcrireLigne("commence");
  }
  EXPECT_EQ(Lire("final.txt"), "ancien");
  EXPECT_EQ(Lire("final.txt.tmp"), "commence\r\n");
  // A final name that cannot be replaced: the error says so, and the new
  // file stays under its provisional name.
  fs::remove(Chemin("final.txt"));
  fs::create_directory(Chemin("final.txt"));
  TFichierRemplacant f(Chemin("final.txt"), Chemin("final.txt.tmp"));
  f.Fichier().EcrireLigne("fini");
  try {
    f.Valider();
    ADD_FAILURE();
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.Explication(), "impossible de renommer " + Chemin("final.txt.tmp") + " en " + Chemin("final.txt") +
                                   " : c'est un dossier (Erreur E/S 21)");
  }
  EXPECT_FALSE(f.Valide());
  EXPECT_TRUE(fs::is_directory(Chemin("final.txt")));
  EXPECT_EQ(Lire("final.txt.tmp"), "fini\r\n");
}

TEST_F(Fichiers, TellsWhetherAFileExists) {
  Ecrire("f.txt", "x");
  EXPECT_TRUE(FichierExiste(Chemin("f.txt")));
  EXPECT_FALSE(FichierExiste(Chemin("g.txt")));
  EXPECT_FALSE(FichierExiste(Dossier.Racine().string()));
  EXPECT_EQ(DossierProgramme().back(), '/');
}

}  // namespace
