/*
 * Checks the paths and short names derived from a base's path, then the refusal of the other
 * edition's bases, with tables of cases run in loops. Both tests work on process-wide state: the
 * current edition and the global paths. The first expects the small-letter extensions of
 * Telvora2001 without choosing that edition, so it has to be current on entry. The second switches
 * editions and puts Telvora2001 back at its end.
 */
#include "base/chemins.h"

#include <gtest/gtest.h>

#include "base/base_file.h"
#include "base/ouverture.h"
#include "common/edition.h"
#include "common/message.h"
#include "testing/test_folder.h"
#include "testing/scripted_messages.h"

namespace {

struct CasChemin {
  const char* fichier;
  const char* journal;
  const char* exportation;
  const char* choisi;   // short name from the dialog or the recent bases
  const char* demande;  // short name from the command line or a drop
};

TEST(CheminsBase, CompanionFilesShareTheStemAndTheBaseIsTheFileItself) {
  // The rows cover a dot in a folder with an extension to replace, two dots in the name, capitals
  // kept in the stem, and a dotted folder before a name without extension.
  const CasChemin cas[] = {
      {"/b/Mes.Docs/famille.tv2", "/b/Mes.Docs/famille.log", "/b/Mes.Docs/famille.tvr", "famille", "famille"},
      {"/b/ma.famille.tv2", "/b/ma.famille.log", "/b/ma.famille.tvr", "ma", "ma.famille"},
      {"/b/FAMILLE.TV2", "/b/FAMILLE.log", "/b/FAMILLE.tvr", "FAMILLE", "FAMILLE"},
      {"/b.c/base", "/b.c/base.log", "/b.c/base.tvr", "base", "base"},
  };
  for (const CasChemin& c : cas) {
    SCOPED_TRACE(c.fichier);
    Deriver_Chemins(c.fichier);
    EXPECT_EQ(CheminBase, c.fichier);
    EXPECT_EQ(CheminJournal, c.journal);
    EXPECT_EQ(CheminExport, c.exportation);
    EXPECT_EQ(NomBase_Choisi(c.fichier), c.choisi);
    EXPECT_EQ(NomBase_Demande(c.fichier), c.demande);
  }
  // Still holds the path derived from the last row, so the GEDCOM extension is checked once.
  EXPECT_EQ(CheminGedcom, "/b.c/base.ged");
  CheminBase.clear();
  CheminJournal.clear();
}

// The earlier edition names its files with capitals; each edition refuses
// the other's base with a word on the exchange format, and nothing else.
TEST(CheminsBase, EachEditionNamesItsCompanionFilesAndRefusesOnlyTheOthersBase) {
  ASSERT_TRUE(Ouvrir_Catalogue(testing_support::TestCataloguePath()));
  Choisir_Edition(Edition::Telvora99);
  Deriver_Chemins("/b/ma.famille.tvd");
  EXPECT_EQ(CheminJournal, "/b/ma.famille.LOG");
  EXPECT_EQ(CheminExport, "/b/ma.famille.TVR");
  EXPECT_EQ(CheminGedcom, "/b/ma.famille.GED");
  EXPECT_EQ(Ouverture::Chemin_Journal("/b/FAMILLE.TVD"), "/b/FAMILLE.LOG");
  EXPECT_EQ(NomBase_Demande("/b/ma.famille.TvD"), "ma.famille");
  // ".tv2" is not the base extension of Telvora99, so nothing is cut and the whole name comes
  // back.
  EXPECT_EQ(NomBase_Demande("/b/ma.famille.tv2"), "ma.famille.tv2");
  // The filter is in small letters even in the edition whose companion files take capitals.
  EXPECT_EQ(Filtre_Bases(), "Généalogie (*.tvd) |*.tvd|");
  Choisir_Edition(Edition::Telvora2001);
  EXPECT_EQ(Filtre_Bases(), "Généalogie (*.tv2) |*.tv2|");
  EXPECT_EQ(Extension_Dialogue(), "tv2");

  struct Cas {
    Edition edition;
    const char* fichier;
    const char* autre;  // the edition named by the refusal, nullptr: not refused
  };
  const Cas cas[] = {
      {Edition::Telvora2001, "/b/famille.tvd", "Telvora 99"},
      {Edition::Telvora2001, "/b/FAMILLE.TVD", "Telvora 99"},
      {Edition::Telvora2001, "/b/famille.tv2", nullptr},
      {Edition::Telvora2001, "/b/famille.ged", nullptr},
      {Edition::Telvora99, "/b/famille.Tv2", "Telvora 2001"},
      {Edition::Telvora99, "/b/famille.tvd", nullptr},
      {Edition::Telvora99, "/b/famille.tvr", nullptr},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.fichier);
    Choisir_Edition(c.edition);
    // Made anew for each row, so the prompts counted below come from this call alone.
    testing_support::ScriptedMessages messages;
    if (c.autre) messages.ExpectMsgBox("M2875 ");
    EXPECT_EQ(Refuser_BaseAutreEdition(c.fichier), c.autre != nullptr);
    if (c.autre) {
      // Has to stop the test on a wrong count, since the next lines index the first prompt.
      ASSERT_EQ(messages.MsgBoxPrompts().size(), 1u);
      EXPECT_NE(messages.MsgBoxPrompts()[0].find(c.fichier), std::string::npos);
      EXPECT_NE(messages.MsgBoxPrompts()[0].find(c.autre), std::string::npos);
    } else {
      EXPECT_TRUE(messages.MsgBoxPrompts().empty());
    }
  }
  // The last row leaves Telvora99 current, which would change the extensions other tests get.
  Choisir_Edition(Edition::Telvora2001);
  CheminBase.clear();
  CheminJournal.clear();
}

}  // namespace
