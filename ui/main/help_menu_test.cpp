#include "ui/main/help_menu.h"

#include <gtest/gtest.h>

#include "base/settings_general.h"
#include "platform/files.h"
#include "testing/scripted_messages.h"
#include "testing/test_folder.h"

namespace {

class MenuAide : public ::testing::Test {
 protected:
  MenuAide() : ancien_(FichierAide), ouvrir_(Aide::OuvrirDocument) {
    Aide::OuvrirDocument = [this](const std::string& chemin) { ouverts_.push_back(chemin); };
  }
  ~MenuAide() override {
    FichierAide = ancien_;
    Aide::OuvrirDocument = ouvrir_;
  }
  testing_support::TestFolder dossier_;
  std::vector<std::string> ouverts_;

 private:
  std::string ancien_;
  std::function<void(const std::string&)> ouvrir_;
};

TEST_F(MenuAide, IndexOpensAnExistingHelpFileOnly) {
  FichierAide = dossier_.File("Aide.chm");
  Aide::HelpMenu_Click(1);
  EXPECT_TRUE(ouverts_.empty());
  vb::AtomicReplace(FichierAide, "aide");
  Aide::HelpMenu_Click(1);
  EXPECT_EQ(ouverts_, std::vector<std::string>{FichierAide});
}

TEST_F(MenuAide, ChoosingStartsOnTheCurrentFileAndKeepsItWhenCancelled) {
  FichierAide = dossier_.File("Aide.chm");
  testing_support::ScriptedMessages messages;
  messages.ExpectOpenFile("");
  Aide::HelpMenu_Click(8);
  EXPECT_EQ(messages.LastFileRequest().fileName, dossier_.File("Aide.chm"));
  EXPECT_TRUE(messages.LastFileRequest().fileMustExist);
  EXPECT_EQ(FichierAide, dossier_.File("Aide.chm"));
  messages.ExpectOpenFile(dossier_.File("Autre.chm"));
  Aide::HelpMenu_Click(8);
  EXPECT_EQ(FichierAide, dossier_.File("Autre.chm"));
}

}  // namespace
