/*
 * Clicks the main window's MnuHTML item on a small base imported from a GEDCOM file, then checks
 * the pages on disk, the message boxes and the path handed to the viewer. The fixture's
 * constructor opens the base and puts a recording lambda in Voir_FichierWeb, so no real viewer is
 * needed. Tests that act in the middle of a run do so through the event pump of the shared job
 * object. The destructor removes these hooks and puts the globals back, because they outlive each
 * fixture.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "base/base_file.h"
#include "base/chemins.h"
#include "base/ouverture.h"
#include "base/settings_general.h"
#include "base/testing_base.h"
#include "common/message.h"
#include "common/report_options.h"
#include "platform/files.h"
#include "platform/jobs.h"
#include "reports/html_rtf/r_html.h"
#include "testing/scripted_messages.h"
#include "ui/main/mdi_form1.h"
#include "ui/main/r_affich.h"
#include "ui/main/sorties_web.h"

namespace {

using testing_support::ReadFile;
using testing_support::WriteFile;

class CommandeSiteHtml : public ::testing::Test {
 protected:
  CommandeSiteHtml() {
    // Copied before setenv, which may invalidate the pointer getenv returned. An unset variable
    // leaves ancienDossier_ empty, and the destructor then unsets it again.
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
    // A base of two persons, open.
    WriteFile(Fichier("famille.ged"),
              "0 @I1@ INDI\r\n1 NAME Hélène /Lefèvre/\r\n1 SEX F\r\n1 FAMS @F1@\r\n0 @I2@ INDI\r\n1 NAME Paul /Martin/\r\n"
              "1 SEX M\r\n1 FAMS @F1@\r\n0 @F1@ FAM\r\n1 HUSB @I2@\r\n1 WIFE @I1@\r\n1 MARR\r\n2 DATE 1875\r\n0 TRLR\r\n");
    fenetre_->FichierDemande = Fichier("famille.ged");
    // With the surname index.
    messages_.ExpectMsgBox(Lire_Message(817), vb::vbYes);
    fenetre_->Mnu("MnuImporter").Click();
    Voir_FichierWeb = [this](const std::string& chemin) {
      vus_.push_back(chemin);
      return montrable_;
    };
  }
  ~CommandeSiteHtml() override {
    Voir_FichierWeb = nullptr;
    // The pump and the clock can hold references to locals of a test body that has already ended,
    // so both go before the job or the window is touched.
    vb::Jobs().SetEventPump(nullptr);
    vb::Jobs().SetClock(nullptr);
    DemandeArret = false;
    if (vb::Jobs().Visible()) vb::Jobs().End();
    ModeSite = 0;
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
  void Cliquer() { fenetre_->Mnu("MnuHTML").Click(); }
  std::vector<std::string> Boites() const { return messages_.MsgBoxPrompts(); }

  testing_support::BaseDeTest base_;
  testing_support::ScriptedMessages messages_;
  std::unique_ptr<MDIForm1> fenetre_;
  std::string ancienDossier_;
  std::vector<std::string> vus_;
  // The answer of the recording viewer; false leads the command to message 701.
  bool montrable_ = true;
};

TEST_F(CommandeSiteHtml, TheSiteIsWrittenThenShownOnYes) {
  ASSERT_EQ(BaseOuverte, "1");
  ASSERT_TRUE(fenetre_->Mnu("MnuHTML").Enabled());
  const std::string accueil = Fichier("famille/homepage.htm");
  // The whole command runs inside Click, so the answer must be queued beforehand.
  messages_.ExpectMsgBox(Remplacer_Param1(Lire_Message(569), accueil), vb::vbYes);
  Cliquer();
  EXPECT_EQ(vus_, std::vector<std::string>{accueil});
  // Titled with the base's name, not with the folder it has on this computer.
  EXPECT_NE(ReadFile(accueil).find("<TITLE>" + NomBase + "</TITLE>"), std::string::npos);
  EXPECT_EQ(ReadFile(accueil).find(base_.dossier.Path()), std::string::npos);
  EXPECT_TRUE(vb::FileExists(Fichier("famille/k1.htm")));
  EXPECT_TRUE(vb::FileExists(Fichier("famille/i1.htm")));
  EXPECT_TRUE(vb::FileExists(Fichier("famille/index.htm")));
  EXPECT_EQ(ModeSite, 3);
  EXPECT_FALSE(vb::Jobs().Visible());
}

TEST_F(CommandeSiteHtml, NoShowsNothingAndAViewerThatFailsGivesTheMessage) {
  const std::string question = Remplacer_Param1(Lire_Message(569), Fichier("famille/homepage.htm"));
  messages_.ExpectMsgBox(question, vb::vbNo);
  Cliquer();
  EXPECT_TRUE(vus_.empty());
  montrable_ = false;
  messages_.ExpectMsgBox(question, vb::vbYes);
  messages_.ExpectMsgBox(Lire_Message(701));
  Cliquer();
  // The single entry comes from the second run: the lambda records the path before it answers
  // false.
  EXPECT_EQ(vus_.size(), 1u);
}

TEST_F(CommandeSiteHtml, TheFrameIsShownFromTheStartAndOtherCommandsAreRefused) {
  // While the job yields, in the keyword pages and in the record pages.
  int64_t horloge = 0;
  vb::Jobs().SetClock([&] { return horloge += 100; });
  std::vector<std::string> vus;
  vb::Jobs().SetEventPump([&] {
    // The pump may turn with no job shown; a click then would start a site instead of being
    // refused.
    if (!vb::Jobs().Visible()) return;
    const std::string etape = Htm88().IsOpen() ? "mots" : "fiches";
    if (std::find(vus.begin(), vus.end(), etape) != vus.end()) return;
    // Noted before the click, so that a pump turn nested inside it finds the step already there
    // and does not click again.
    vus.push_back(etape);
    Cliquer();
  });
  // The import in the constructor has already shown boxes, so the count starts from here.
  const size_t avant = Boites().size();
  Cliquer();
  EXPECT_EQ(vus, (std::vector<std::string>{"mots", "fiches"}));
  const auto b = Boites();
  // At least two, since the finished run may add its own question after the two refusals.
  ASSERT_GE(b.size(), avant + 2);
  EXPECT_EQ(b[avant], Lire_Message(503));
  EXPECT_EQ(b[avant + 1], Lire_Message(503));
  // The first run went on to its end.
  EXPECT_TRUE(vb::FileExists(Fichier("famille/homepage.htm")));
}

TEST_F(CommandeSiteHtml, AStopWritesNoHomePageAndAsksNothing) {
  vb::Jobs().SetEventPump([] {
    if (vb::Jobs().Visible()) vb::Jobs().RequestStop();
  });
  const size_t avant = Boites().size();
  Cliquer();
  // No new box means that a stopped run skips question 569 as well.
  EXPECT_EQ(Boites().size(), avant);
  EXPECT_FALSE(vb::FileExists(Fichier("famille/homepage.htm")));
  EXPECT_TRUE(vus_.empty());
  EXPECT_FALSE(vb::Jobs().Visible());
}

}  // namespace
