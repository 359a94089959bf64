/*
 * Checks how the site table is written out as relations, and how many marks one site accepts. The
 * first test fills the shared Sites and NbSites by hand, has EcrireRelations write them through a
 * TSortie, and compares the whole file byte for byte. The second needs no file and works on a
 * single TSite.
 */
#include "balisor/sites.h"

#include <gtest/gtest.h>

#include "balisor/sortie.h"
#include "runtime/erreurs.h"
#include "tests/balisor/dossier_test.h"

namespace {

class Relations : public DossierTemporaire {};

TEST_F(Relations, OneRelationPerSiteWithMembersInFileOrder) {
  Sites.assign(3, TSite{});
  NbSites = 3;
  TSite& Premier = Sites[0];
  Premier.Numero = "0123456";
  // The name is given already escaped and comes out unchanged, whereas Numero and Reseau are
  // escaped on writing, as the third site shows.
  Premier.NomSite = "Mairie &amp; &lt;";
  Premier.Note = "Sur le mur";
  Premier.Reseau = "NTF-3";
  Premier.AjouterRepere(1);
  Premier.AjouterRepere(2);
  Premier.XSite = "652418";
  Premier.YSite = "6862047";
  // Sites[1] has no member: no relation, and the next id is unchanged.
  TSite& Troisieme = Sites[2];
  Troisieme.Numero = "97A'<&";
  Troisieme.Reseau = "NTF-'";
  Troisieme.AjouterRepere(3);
  Troisieme.XSite = "-12";
  Troisieme.YSite = "1800321";
  // Selects the fiche_geodesie_OM.asp page in the site's link.
  Troisieme.OutreMer = true;
  {
    // The block destroys Sortie before the file is read back.
    TSortie Sortie(Chemin("reperes_ign.osm"));
    EcrireRelations(Sortie);
    Sortie.Valider();
  }
  const std::string Source =
      "    <tag k='source' v='\xC2\xA9IGN 2010 dans le cadre de la cartographie r\xC3\xA9glementaire' />\r\n";
  // Ids follow the table index: 0 gives -1000000, 2 gives -1000002. The third site's empty name
  // and note yield no tag.
  EXPECT_EQ(Lire("reperes_ign.osm"),
            "  <relation id='-1000000'>\r\n"
            "    <member type='node' ref='-1' />\r\n"
            "    <member type='node' ref='-2' />\r\n"
            "    <tag k='ref' v='0123456' />\r\n"
            "    <tag k='name' v='Mairie &amp; &lt;' />\r\n"
            "    <tag k='note' v='Sur le mur' />\r\n"
            "    <tag k='network' v='NTF-3' />\r\n"
            "    <tag k='type' v='site' />\r\n"
            "    <tag k='site' v='geodesic' />\r\n"
            "    <tag k='url' v='" + AdresseBase +
                "fiche_geodesie.asp?num_site=0123456&amp;X=652418&amp;Y=6862047' />\r\n" +
                Source +
                "  </relation>\r\n"
                "  <relation id='-1000002'>\r\n"
                "    <member type='node' ref='-3' />\r\n"
                "    <tag k='ref' v='97A&apos;&lt;&amp;' />\r\n"
                "    <tag k='network' v='NTF-&apos;' />\r\n"
                "    <tag k='type' v='site' />\r\n"
                "    <tag k='site' v='geodesic' />\r\n"
                "    <tag k='url' v='" + AdresseBase +
                "fiche_geodesie_OM.asp?num_site=97A&apos;&lt;&amp;&amp;X=-12&amp;Y=1800321' />\r\n" +
                Source + "  </relation>\r\n");
}

TEST(Site, HoldsThirtyMarksAtMost) {
  TSite Site;
  for (int32_t k = 1; k <= kCapaciteReperes; ++k) Site.AjouterRepere(100 + k);
  // Ranks count from 1, so the thirtieth mark is 100 + 30.
  EXPECT_EQ(Site.Repere(30), 130);
  EXPECT_THROW(Site.AjouterRepere(131), Exception);
  EXPECT_EQ(Site.NbReperes, 30);
}

}  // namespace
