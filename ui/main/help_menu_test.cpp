/*
 * Checks the two indices of the "?" menu that do something, 1 to open the help file and 8 to
 * choose another, with recorders standing in for the desktop and the dialogs. Both work on the
 * global FichierAide, which the fixture saves and puts back.
 */
#include "ui/main/help_menu.h"

#include <gtest/gtest.h>

#include "base/settings_general.h"
#include "common/message.h"
#include "platform/files.h"
#include "testing/recording_desktop.h"
#include "testing/scripted_messages.h"
#include "testing/test_folder.h"

namespace {

class MenuAide : public ::testing::Test {
 protected:
  MenuAide() : ancien_(FichierAide) { Ouvrir_Catalogue(testing_support::FrenchCataloguePath()); }
  ~MenuAide() override {
    Fermer_Catalogue();
    FichierAide = ancien_;
  }
  testing_support::TestFolder dossier_;
  testing_support::RecordingDesktop bureau_;

 private:
  std::string ancien_;
};

TEST_F(MenuAide, IndexOpensAnExistingHelpFileOnly) {
  FichierAide = dossier_.File("Aide.chm");
  {
    // A missing file is said, named.
    testing_support::ScriptedMessages messages;
    // The expectation lives in this inner block, so it is over before the second click, which
    // should open the file.
    messages.ExpectMsgBox("introuvable");
    Aide::HelpMenu_Click(1);
    EXPECT_NE(messages.MsgBoxPrompts().at(0).find("Aide.chm"), std::string::npos);
  }
  EXPECT_TRUE(bureau_.opened.empty());
  // Creates the file under the same path, so the same click now takes the other branch.
  vb::AtomicReplace(FichierAide, "aide");
  Aide::HelpMenu_Click(1);
  EXPECT_EQ(bureau_.opened, std::vector<std::string>{FichierAide});
}

TEST_F(MenuAide, ChoosingStartsOnTheCurrentFileAndKeepsItWhenCancelled) {
  FichierAide = dossier_.File("Aide.chm");
  testing_support::ScriptedMessages messages;
  // An empty answer is a cancelled dialog, and HelpMenu_Click then leaves FichierAide alone.
  messages.ExpectOpenFile("");
  Aide::HelpMenu_Click(8);
  EXPECT_EQ(messages.LastFileRequest().fileName, dossier_.File("Aide.chm"));
  EXPECT_TRUE(messages.LastFileRequest().fileMustExist);
  // The title and the filter read as words, with no access key.
  EXPECT_EQ(messages.LastFileRequest().title, "Fichier d'aide");
  EXPECT_EQ(messages.LastFileRequest().filter, "Fichier d'aide (*.chm) |*.chm|");
  EXPECT_EQ(FichierAide, dossier_.File("Aide.chm"));
  messages.ExpectOpenFile(dossier_.File("Autre.chm"));
  Aide::HelpMenu_Click(8);
  EXPECT_EQ(FichierAide, dossier_.File("Autre.chm"));
}

}  // namespace
