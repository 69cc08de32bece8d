/*
 * Runs the Integrate command on a base of two persons, merging into it the same exchange file that
 * the base came from, so that a merge adds two persons. The fixture prepares the program folder,
 * loads the main window and imports the file; the test then scripts the dialogs and checks the
 * counters, the saved state and the calls to the duplicate search.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "base/base_file.h"
#include "base/chemins.h"
#include "base/keywords.h"
#include "base/record_layer.h"
#include "base/settings_general.h"
#include "base/testing_base.h"
#include "common/message.h"
#include "platform/files.h"
#include "platform/jobs.h"
#include "testing/scripted_messages.h"
#include "ui/main/entrees_fenetres.h"
#include "ui/main/mdi_form1.h"
#include "ui/main/r_affich.h"

namespace {

using testing_support::WriteFile;

// The main window with a base of two persons imported from an exchange file.
class CommandeIntegrer : public ::testing::Test {
 protected:
  CommandeIntegrer() {
    if (const char* v = std::getenv("TELVORA_PROGRAM_DIR")) ancienDossier_ = v;
    const std::string catalogue = testing_support::FrenchCataloguePath();
    setenv("TELVORA_PROGRAM_DIR", vb::OsPath(base_.dossier.Path()).c_str(), 1);
    vb::FileCopy(catalogue, Fichier("Français.mes"));
    CheminBase.clear();
    CheminJournal.clear();
    NomBase.clear();
    SaisieEnCours = 0;
    LigneCommande.clear();
    messages_.AllowAnyMsgBox(vb::vbNo);
    fenetre_ = std::make_unique<MDIForm1>();
    fenetre_->Load();
    DossierTravail = base_.dossier.Path();
    // The surnames are marked with |, the keyword whose index the command requires before it
    // offers the duplicate search.
    WriteFile(Fichier("famille.tvr"),
              "[Telvora Version 2001.0]\r\n[PARAMETRES]\r\n1\r\n0\r\n[FIN PARAMETRES]\r\n[INDIVIDUS]\r\n"
              " 1 \r\nMartin;Jean;;;\r\nH\r\n1850\r\n\r\n 0 \r\n 0 \r\n|MARTIN\r\n#\r\n#\r\n{Mariages}\r\n1\r\n#\r\n"
              " 2 \r\nDurand;Marie;;;\r\nF\r\n1855\r\n\r\n 0 \r\n 0 \r\n|DURAND\r\n#\r\n#\r\n{Mariages}\r\n1\r\n#\r\n"
              "[FIN INDIVIDUS]\r\n[MARIAGES]\r\n 1 \r\n 2 \r\n1875\r\n\r\n#\r\n[FIN MARIAGES]\r\n[FIN]\r\n");
    // Importing is the last step: it needs the loaded window, and it leaves famille open as the
    // base to merge into.
    fenetre_->FichierDemande = Fichier("famille.tvr");
    fenetre_->Mnu("MnuImporter").Click();
  }
  ~CommandeIntegrer() override {
    // The hook is a global and may still refer to a list local to the test, which is gone by now.
    Ouvrir_FusionUnions = nullptr;
    if (vb::Jobs().Visible()) vb::Jobs().End();
    fenetre_.reset();
    SetBaseNotifications(nullptr);
    FichierBase().Close();
    BaseOuverte.clear();
    CheminBase.clear();
    Fermer_Catalogue();
    if (ancienDossier_.empty()) unsetenv("TELVORA_PROGRAM_DIR");
    else setenv("TELVORA_PROGRAM_DIR", ancienDossier_.c_str(), 1);
  }
  std::string Fichier(const std::string& nom) const { return base_.dossier.File(nom); }

  testing_support::BaseDeTest base_;
  testing_support::ScriptedMessages messages_;
  std::unique_ptr<MDIForm1> fenetre_;
  std::string ancienDossier_;
};

TEST_F(CommandeIntegrer, TheFileIsMergedSavedAndTheDuplicateSearchOffered) {
  MDIForm1& f = *fenetre_;
  ASSERT_EQ(BaseOuverte, "1");
  ASSERT_EQ(NumeroMaxPersonne, 2);
  EXPECT_TRUE(f.Mnu("MnuIntégrerTelvora").Enabled());
  std::vector<std::pair<int32_t, int32_t>> offres;
  // The command asks its question only when this hook is set; here it records the range of new
  // unions instead of opening a window.
  Ouvrir_FusionUnions = [&](int32_t premiere, int32_t derniere) { offres.emplace_back(premiere, derniere); };
  messages_.ExpectOpenFile(Fichier("famille.tvr"));
  messages_.ExpectMsgBox(Lire_Message(980), vb::vbYes);
  f.Mnu("MnuIntégrerTelvora").Click();
  EXPECT_TRUE(messages_.AllUsed());
  EXPECT_EQ(messages_.LastFileRequest().title, Lire_Message(541));
  EXPECT_EQ(messages_.LastFileRequest().filter, "Export Telvora (*.tvr) |*.tvr|");
  EXPECT_TRUE(messages_.LastFileRequest().fileMustExist);
  EXPECT_EQ(NomFichier, Fichier("famille.tvr"));
  EXPECT_EQ(NumeroMaxPersonne, 4);
  EXPECT_EQ(NumeroMaxMariage, 2);
  // The merged persons 1 and 2 become 3 and 4 and their marriage becomes number 2, hence the wife
  // 4 and the range 2 to 2.
  EXPECT_EQ(Lire_Epouse(2), 4);
  EXPECT_EQ(offres, (std::vector<std::pair<int32_t, int32_t>>{{2, 2}}));
  EXPECT_FALSE(f.CdrExecution.Visible());
  // Saved: no journal is left to replay.
  EXPECT_FALSE(vb::FileExists(Fichier("famille.log")));

  // Without the duplicate window, nothing is asked; a cancelled dialog does nothing.
  Ouvrir_FusionUnions = nullptr;
  // With the hook empty the question is skipped, but the merge still runs: four persons become
  // six.
  messages_.ExpectOpenFile(Fichier("famille.tvr"));
  f.Mnu("MnuIntégrerTelvora").Click();
  EXPECT_EQ(NumeroMaxPersonne, 6);
  messages_.ExpectOpenFile("");
  f.Mnu("MnuIntégrerTelvora").Click();
  EXPECT_EQ(NumeroMaxPersonne, 6);
  EXPECT_TRUE(messages_.AllUsed());
  // One prompt in the whole test: the question of the first merge.
  EXPECT_EQ(messages_.MsgBoxPrompts().size(), 1u);
}

}  // namespace
