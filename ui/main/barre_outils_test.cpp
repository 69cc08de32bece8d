/*
 * Checks the toolbar functions on real ImageList and Toolbar controls. Before a test the fixture
 * opens the test catalogue of messages, fills the image list from it and gives that list to the
 * toolbar. The tests then build the buttons from various settings, compare keys, images and tool
 * tips, and look up the menu item of a key. One test loads a second catalogue over the filled
 * list.
 */
#include "ui/main/barre_outils.h"

#include <gtest/gtest.h>

#include <QIcon>

#include <string>
#include <vector>

#include "common/message.h"
#include "platform/ui/common_controls.h"
#include "platform/ui/form.h"
#include "testing/catalogue_builder.h"
#include "testing/test_folder.h"

namespace {

class BarreOutils : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Ouvrir_Catalogue(testing_support::TestCataloguePath()));
    Reinitialiser_Messages();
    // The messages must be open before this call, because the Tags take their texts here and
    // Construire later uses the Tags as tool tips.
    barre::Charger_Catalogue(images_);
    barre_.SetImageList(&images_);
  }
  void TearDown() override { Fermer_Catalogue(); }

  // Each button as its key, "|" for a separator.
  std::vector<std::string> Boutons(const std::string& icones) {
    barre::Construire(barre_, images_, icones);
    std::vector<std::string> out;
    for (int i = 1; i <= barre_.Count(); ++i) {
      const vb::Button& b = barre_.Buttons(i);
      out.push_back(b.Style() == vb::tbrSeparator ? "|" : b.Key());
    }
    return out;
  }

  testing_support::TestFolder dossier_;
  vb::Form form_{"MDIForm1"};
  vb::ImageList images_{form_, "ImageList1"};
  vb::Toolbar barre_{form_, "Toolbar1"};
};

using Liste = std::vector<std::string>;

// An empty piece between commas counts as 0, so "10,,5" gives Ouvrir in the middle, while a
// trailing comma adds no button. In the last case 36, -1 and 99999 are dropped, 8 repeats 6, the
// second 2 repeats the first, and both 99 stay as separators.
TEST_F(BarreOutils, TheSettingChoosesTheButtonsAfterTheHistoryDropDown) {
  const struct {
    const char* icones;
    Liste boutons;
  } cas[] = {
      {"", {"Historique"}},
      {"1,99,2", {"Historique", "Fermer", "|", "Enregistrer"}},
      {"3,", {"Historique", "Imprimer"}},
      {"0", {"Historique", "Ouvrir"}},
      {"7", {"Historique"}},
      {"6", {"Historique", "Couple"}},
      {"8", {"Historique", "Couple"}},
      {"10,,5", {"Historique", "Quitter", "Ouvrir", "Importer"}},
      {"33,34,35", {"Historique", "De Cujus 1", "De Cujus 2", "Réorganiser"}},
      // A hand-edited setting: out of range, repeated (6 and 8 are one entry).
      {"36,-1,99999,2,6,8,2,99,99", {"Historique", "Enregistrer", "Couple", "|", "|"}},
  };
  for (const auto& c : cas) EXPECT_EQ(Boutons(c.icones), c.boutons) << c.icones;
}

TEST_F(BarreOutils, ButtonsTakeTheirImageAndToolTipFromTheCatalogue) {
  Boutons("0,11,31");
  ASSERT_EQ(barre_.Count(), 4);
  EXPECT_EQ(barre_.Buttons(1).Style(), vb::tbrDropdown);
  EXPECT_EQ(barre_.Buttons(1).ToolTipText(), "M1071 &1 &2");
  // Button 1 is the drop-down, so the setting starts at button 2; its 0 gives image 2, while 11
  // and 31 give the images of the same number.
  const struct {
    int bouton, image;
    const char* texte;
  } attendus[] = {{2, 2, "M63 &1 &2"}, {3, 11, "M74 &1 &2"}, {4, 31, "M58 &1 &2"}};
  for (const auto& a : attendus) {
    EXPECT_EQ(barre_.Buttons(a.bouton).Image(), a.image);
    EXPECT_EQ(barre_.Buttons(a.bouton).ToolTipText(), a.texte);
    EXPECT_TRUE(barre_.Buttons(a.bouton).Caption().empty());
  }
  EXPECT_EQ(barre_.Buttons("Mise à jour").Index(), 3);
  EXPECT_EQ(barre_.Buttons("Recherche événement").Index(), 4);
}

TEST_F(BarreOutils, EveryEntryHasItsPictureAndAReloadOnlyReplacesTheTexts) {
  ASSERT_EQ(images_.Count(), barre::kNombreIcones);
  for (int i = 1; i <= barre::kNombreIcones; ++i) {
    EXPECT_EQ(images_.Key(i), barre::Cle_Icone(i));
    EXPECT_FALSE(images_.Picture(i).isNull()) << images_.Key(i);
  }
  // This catalogue has message 64 alone: image 3 gets its text, and image 2, whose message is
  // absent, ends with an empty Tag instead of the old text.
  testing_support::WriteCatalogue(dossier_.File("english.mes"), {{64, "Close"}});
  ASSERT_TRUE(Ouvrir_Catalogue(dossier_.File("english.mes")));
  Reinitialiser_Messages();
  barre::Charger_Catalogue(images_);
  EXPECT_EQ(images_.Count(), barre::kNombreIcones);
  EXPECT_EQ(images_.Tag(3), "Close");
  EXPECT_EQ(images_.Tag(2), "");
}

// The lower-case "recherche" finds nothing, so keys are matched with their case.
TEST_F(BarreOutils, EachKeyRunsItsMenuItem) {
  const std::pair<const char*, const char*> cas[] = {
      {"Historique", ""},          {"Recherche", "MnuRechTexte"}, {"Couple", "MnuRechCouple"},
      {"Fusion", "CmdFusionFiches"}, {"De Cujus 2", "MnuAller1_2"}, {"Gauche", "MnuGauche"},
      {"", ""},                    {"recherche", ""},
  };
  for (const auto& [cle, menu] : cas) EXPECT_EQ(barre::Menu_DuBouton(cle), menu) << cle;
}

}  // namespace
