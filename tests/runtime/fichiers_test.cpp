#include "runtime/fichiers.h"

#include <gtest/gtest.h>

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

TEST_F(Fichiers, TellsWhetherAFileExists) {
  Ecrire("f.txt", "x");
  EXPECT_TRUE(FichierExiste(Chemin("f.txt")));
  EXPECT_FALSE(FichierExiste(Chemin("g.txt")));
  EXPECT_FALSE(FichierExiste(Dossier.Racine().string()));
  EXPECT_EQ(DossierProgramme().back(), '/');
}

}  // namespace
