#include "balisor/corrections.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "balisor/lecture.h"
#include "balisor/xml.h"
#include "runtime/erreurs.h"
#include "runtime/texte.h"
#include "tests/balisor/dossier_test.h"

namespace {

class Corrections_ : public DossierTemporaire {
protected:
  void Charger(const std::string& Contenu) {
    Ecrire("corrections.txt", Contenu);
    ChargerCorrections(Chemin("corrections.txt").c_str());
  }
  std::string Nettoyer(std::string Texte) {
    NettoyerTexte(Texte);
    return Texte;
  }
  // The message and the place an error of loading points at.
  std::string ErreurChargement(const std::string& Contenu) {
    Ecrire("corrections.txt", Contenu);
    // The error points at the file by this name.
    const std::string Nom = Chemin("corrections.txt");
    try {
      ChargerCorrections(Nom.c_str());
    } catch (const Exception& e) {
      return CadreSituation().substr(Chemin("").size()) + e.what();
    }
    return "(no error)";
  }
};

TEST_F(Corrections_, LoadingSplitsAtTheFirstColonAfterTheFirstByte) {
  Charger("Xabc:def\nX:a:b\r\n:x:y:z\n\nQ\n");
  ASSERT_EQ(NbCorrections, 6);
  const std::vector<std::pair<std::string, std::string>> Attendu = {
      {"abc", "def"}, {"", "a:b"}, {"x", "y:z"}, {"", ""}, {"", ""}, {"cass? \xAB" "e", "cass\xC3\xA9" "e"}};
  for (size_t i = 0; i < Attendu.size(); ++i) {
    EXPECT_EQ(Corrections[i].Avant, Attendu[i].first) << i;
    EXPECT_EQ(Corrections[i].Apres, Attendu[i].second) << i;
  }
}

struct TCas {
  const char* Table;  // contents of corrections.txt
  const char* Texte;
  const char* Attendu;
};

class NettoyerTexte_ : public Corrections_, public ::testing::WithParamInterface<TCas> {};

TEST_P(NettoyerTexte_, GivesTheTableThenXmlResult) {
  Charger(GetParam().Table);
  EXPECT_EQ(Nettoyer(GetParam().Texte), GetParam().Attendu);
  // The rule as it reads, which the tests hold the fast cleaning to, gives
  // the same.
  std::string Regle = GetParam().Texte;
  CorrigerSelonRegle({Corrections.data(), static_cast<size_t>(NbCorrections)}, Regle, LimitesTexte(Regle.size()));
  EchapperXml(Regle);
  EXPECT_EQ(Regle, GetParam().Attendu);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NettoyerTexte_,
    ::testing::Values(
        // The built-in entry alone.
        TCas{"", "borne cass? \xAB" "e au sol", "borne cass\xC3\xA9" "e au sol"},
        TCas{"Xabc:def", "xabcxabc", "xdefxdef"},
        // An empty text to find never matches.
        TCas{"X:a:b", "a:b", "a:b"},
        // XML: "&" first, then "'", so "&apos;" is not escaped again.
        TCas{"", "AT&T", "AT&amp;T"},
        TCas{"", "l'eau", "l&apos;eau"},
        TCas{"", "&amp;", "&amp;amp;"},
        TCas{"", "a'&'b", "a&apos;&amp;&apos;b"},
        TCas{"x+:&", "a+b", "a&amp;b"},
        TCas{"x_:'", "l_eau", "l&apos;eau"},
        // "<" is escaped too; ">" and the double quote pass.
        TCas{"", "<b>\"x\"", "&lt;b>\"x\""},
        // A replacement that forms a new occurrence, even one starting
        // before it, is replaced in its turn.
        TCas{"xab:b", "aaab", "b"},
        TCas{"xab:a", "aabb", "aa"},
        TCas{"xaa:b", "aaaa", "bb"},
        // Table order: a later entry sees the output of an earlier one, not
        // the reverse.
        TCas{"xa:b\nxb:c", "a", "c"},
        TCas{"xb:c\nxa:b", "a", "b"},
        // Texts to find brought in by a replacement: inside it, across its
        // ends, or by joining its neighbours when it is empty.
        TCas{"xz:Eglise\nxEglise:\xC3\x89glise", "z", "\xC3\x89glise"},
        TCas{"xq:E\nxEglise:\xC3\x89glise", "qglise", "\xC3\x89glise"},
        TCas{"xq:g\nxEglise:\xC3\x89glise", "Eqlise", "\xC3\x89glise"},
        TCas{"x-:\nxab:X", "a-b", "X"},
        TCas{"x-:\nxb:X", "a-b", "aX"},
        // Control bytes other than tab are dropped; broken UTF-8 becomes
        // U+FFFD once the table had its chance to mend it.
        TCas{"", "a\x01" "b\tc\rd\x7F", "ab\tcd\x7F"},
        TCas{"", "caf\xC3", "caf\xEF\xBF\xBD"},
        TCas{"", "\xE9t\xE9", "\xEF\xBF\xBDt\xEF\xBF\xBD"},
        TCas{"", "\xE2\x82x\xF0\x9F\x98", "\xEF\xBF\xBDx\xEF\xBF\xBD"},
        TCas{"", "\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        TCas{"", "\xC0\xAF\xEF\xBF\xBE", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        TCas{"", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
        TCas{"x\xE9:\xC3\xA9", "\xE9t\xE9", "\xC3\xA9t\xC3\xA9"}));

TEST_F(Corrections_, EveryEntryOfAFullTableIsTriedInOrder) {
  // 1000 entries chained: each one's replacement is the next one's text.
  std::string Table;
  for (int i = 0; i < 1000; ++i) Table += "x<" + std::to_string(i) + ">:<" + std::to_string(i + 1) + ">\n";
  Charger(Table);
  EXPECT_EQ(NbCorrections, 1001);
  EXPECT_EQ(Nettoyer("a<0>b<500>c"), "a&lt;1000>b&lt;1000>c");
}

TEST_F(Corrections_, LoadingErrorsNameTheLine) {
  std::string Pleine;
  for (int i = 0; i < 1000; ++i) Pleine += "xa" + std::to_string(i) + ":b\n";
  EXPECT_EQ(ErreurChargement(Pleine + "xlast:b\n"),
            "corrections.txt:1001: Trop de corrections : 1000 lignes au plus");
  EXPECT_EQ(ErreurChargement("xa:b\nxab:cabd\n"),
            "corrections.txt:2: Correction refus\xE9" "e : son remplacement contient le texte qu'elle remplace");
}

TEST_F(Corrections_, AThousandLinesFit) {
  std::string Pleine;
  for (int i = 0; i < 1000; ++i) Pleine += "xa" + std::to_string(i) + ":b\n";
  Charger(Pleine);
  EXPECT_EQ(NbCorrections, 1001);
}

TEST_F(Corrections_, AnEntryThatRecreatesItselfAroundItsReplacementEnds) {
  // "aab" -> "abbaa" -> "bbaabaa" -> ... never ends by itself.
  Charger("xc:d\nxab:bbaa\n");
  std::string Texte = "aab";
  try {
    NettoyerTexte(Texte);
    FAIL() << "no error";
  } catch (const Exception& e) {
    EXPECT_EQ(e.what(), EnCp1252("Correction arrêtée à une limite : celle de la ligne 2 de "
                                 "corrections.txt a fait passer un texte au-delà de 1048624 octets"));
  }
}

// The limits hold for the cleaning of the text by the whole table: entries
// that each make a text sixteen times longer stop at the limit of the text
// they started from, not at gigabytes.
TEST_F(Corrections_, EntriesThatEachMultiplyTheTextStopAtTheLimitOfTheFirstText) {
  std::string Table;
  for (char c = 'a'; c < 'h'; ++c) {
    (Table += ':') += c;
    Table.append(":").append(16, static_cast<char>(c + 1)) += '\n';
  }
  Charger(Table);
  std::string Texte = "a";
  try {
    NettoyerTexte(Texte);
    FAIL() << "no error, " << Texte.size() << " bytes";
  } catch (const Exception& e) {
    EXPECT_EQ(e.what(), EnCp1252("Correction arrêtée à une limite : celle de la ligne 6 de "
                                 "corrections.txt a fait passer un texte au-delà de 1048592 octets"));
  }
}

// However many replacements, and however long the text grows: an entry that
// ends is applied to the end.
TEST_F(Corrections_, AnEntryThatEndsIsAppliedHoweverLongItRuns) {
  const struct {
    std::string Table, Texte, Attendu;
  } Cas[] = {
      {":Q:R\n", std::string(300000, 'Q'), std::string(300000, 'R')},
      {":Q:" + std::string(5000, 'y') + "\n", std::string(20, 'Q'), std::string(100000, 'y')},
      {":Q:\n", std::string("a").append(300000, 'Q').append("b"), "ab"},
      // Each replacement forms the next occurrence just before it.
      {":ab:b\n", std::string(200000, 'a') + "b", "b"},
  };
  for (const auto& c : Cas) {
    Charger(c.Table);
    EXPECT_EQ(Nettoyer(c.Texte), c.Attendu) << c.Table.substr(0, 10);
  }
}

TEST(NettoyerNombre, DropsBlanksAndTheFirstComma) {
  const std::vector<std::pair<std::string, std::string>> Cas = {
      {"1 2,5", "12.5"}, {"1,2,3", "1.2,3"}, {" 45 ", "45"}, {"1\t2", "1\t2"}, {"", ""}};
  for (auto [Texte, Attendu] : Cas) {
    NettoyerNombre(Texte);
    EXPECT_EQ(Texte, Attendu);
  }
}

// Runs of ordinary bytes are taken eight at a time: every byte at every
// place of a long value must stop the run, or not, and be escaped, exactly
// as it is on its own.
TEST(AjouterEchappe, EveryByteAtEveryPlaceOfALongValueIsEscapedAsAlone) {
  for (int Octet = 0; Octet < 256; ++Octet) {
    const std::string Seul(1, static_cast<char>(Octet));
    std::string Attendu;
    AjouterEchappe(Attendu, Seul);
    const bool Ordinaire = Attendu == Seul && Octet >= 0x20 && Octet < 0x80;
    for (size_t Place = 0; Place < 20; ++Place) {
      std::string Texte(20, 'a');
      Texte[Place] = static_cast<char>(Octet);
      std::string Sortie;
      AjouterEchappe(Sortie, Texte);
      EXPECT_EQ(Sortie, Texte.substr(0, Place) + Attendu + Texte.substr(Place + 1)) << Octet << " " << Place;
      EXPECT_EQ(LongueurOrdinaire(Texte), Ordinaire ? Texte.size() : Place) << Octet << " " << Place;
    }
  }
}

TEST(EchapperXml, ValuesWrittenUncleanedKeepTheFileWellFormed) {
  const std::vector<std::pair<std::string, std::string>> Cas = {
      {"0123456", "0123456"}, {"A&B'C<D>", "A&amp;B&apos;C&lt;D>"}, {"\x1F\xFF", "\xEF\xBF\xBD"},
      {"m\xC3\xA8tre", "m\xC3\xA8tre"}};
  for (auto [Texte, Attendu] : Cas) {
    EchapperXml(Texte);
    EXPECT_EQ(Texte, Attendu);
  }
}

}  // namespace
