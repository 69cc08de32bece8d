#include "ui/reports/sortie_liste.h"

#include <gtest/gtest.h>

#include <functional>

#include <string>
#include <vector>

#include "base/chemins.h"
#include "base/persons_test_support.h"
#include "base/settings_general.h"
#include "common/message.h"
#include "common/print_surface.h"
#include "common/report_options.h"
#include "platform/draw/printer.h"
#include "platform/draw/recorder_surface.h"
#include "platform/files.h"
#include "platform/jobs.h"
#include "platform/paths.h"
#include "platform/runtime.h"
#include "platform/ui/form.h"
#include "platform/ui/form_ways.h"
#include "reports/html_rtf/r_html.h"
#include "reports/html_rtf/r_rtf.h"
#include "reports/print/r1fiche.h"
#include "testing/recording_desktop.h"
#include "testing/scripted_messages.h"
#include "testing/test_folder.h"
#include "ui/documents/affichage_web.h"
#include "ui/reports/frm_printer1.h"

namespace {

using testing_support::ReadFile;
using testing_support::WriteFile;

// The dispatch with writers that record where they wrote: a work folder, the
// base name "Famille", the options window answered by `format` (its
// OptFormat index, -1 cancels) and the web viewer recorded.
class SortieListeTest : public persons_test::BaseTest {
 protected:
  void SetUp() override {
    BaseTest::SetUp();
    vb::SetStandInPrinters({{"Bureau", vb::vbPRORPortrait, vb::vbPRPSA4}});
    ancienDossier_ = DossierTravail;
    ancienNom_ = NomBase;
    DossierTravail = dossier.Path();
    NomBase = "Famille";
    // A bare form takes the place of FrmOLE, and the navigation only records the path it is given:
    // a test sees which page would be shown without loading it. With viewerMarche_ false it throws
    // instead, which the output has to turn into message 701.
    vb::RegisterForm("FrmOLE", [] { return new vb::Form("FrmOLE"); });
    Voies_Web().NaviguerFichier = [this](vb::Form&, const std::string& chemin) {
      if (!viewerMarche_) throw vb::RuntimeError(5, "navigation");
      montres_.push_back(chemin);
    };
    sortie_.preReglages = [this](FrmPrinter1& f) {
      ++preReglages_;
      f.Chx_Evt.SetCaption("Fiches");
    };
    sortie_.EcrireRtf = [this] {
      appels_.push_back("rtf " + CheminSortie);
      WriteFile(CheminSortie, "{\\rtf1 }");
    };
    sortie_.EcrireHtml = [this] {
      appels_.push_back("htm " + CheminSortie);
      // The page holds the number of writer calls so far: the first run writes 1, the second 2.
      // Reading the file back therefore tells a replaced page from one left over or appended to.
      Htm88().Print("<HTML>" + std::to_string(appels_.size()) + "</HTML>");
    };
    sortie_.Imprimer = [this] { appels_.push_back("imprimante"); };
  }
  // The form is unloaded and collected while its registration and navigation hook still stand. A
  // frame or print job left by a failed test is ended before the printers are taken away, and the
  // output globals go back to zero so that the next test does not start from this one's format or
  // stop flag.
  void TearDown() override {
    if (vb::Form* ole = vb::FindForm("FrmOLE")) ole->Unload();
    vb::CollectUnloaded();
    Voies_Web().NaviguerFichier = nullptr;
    vb::UnregisterForm("FrmOLE");
    if (vb::Jobs().Visible()) vb::Jobs().End();
    vb::Printer().EndDoc();
    vb::SetStandInPrinters({});
    DossierTravail = ancienDossier_;
    NomBase = ancienNom_;
    SortieRtf = SortieHtml = ModeSite = 0;
    CheminSortie.clear();
    DemandeArret = false;
    BaseTest::TearDown();
  }

  // The output, the options window validated on `format` (-1: cancelled).
  void Sortir(int format) {
    // The hook runs when the options window is shown, so the caption check inside it also proves
    // that the presets came before the showing. Its call count feeds fenetres_: an output refused
    // earlier adds nothing.
    vb::ModalHook hook("FrmPrinter1", [format](vb::Form& f) {
      auto& options = static_cast<FrmPrinter1&>(f);
      EXPECT_EQ(options.Chx_Evt.Caption(), "Fiches") << "the caller's presets show";
      if (format < 0) return options.MnuAnnuler.Choose();
      options.OptFormat(format).SetValue(true);
      options.MnuValider.Choose();
    });
    Sortie_Liste(sortie_);
    fenetres_ += hook.Calls();
  }

  SortieListe sortie_;
  testing_support::ScriptedMessages messages_;
  testing_support::RecordingDesktop bureau_;
  // Writer calls with their target, and pages shown, both in the order they happened.
  std::vector<std::string> appels_, montres_;
  int preReglages_ = 0, fenetres_ = 0;
  bool viewerMarche_ = true;

 private:
  std::string ancienDossier_, ancienNom_;
};

TEST_F(SortieListeTest, ALongJobAnswers503AndShowsNoOptionsWindow) {
  vb::Jobs().Begin("Importation");
  messages_.ExpectMsgBox("M503");
  Sortir(1);
  EXPECT_EQ(fenetres_, 0);
  EXPECT_EQ(preReglages_, 0);
  EXPECT_TRUE(appels_.empty());
  EXPECT_TRUE(vb::Jobs().Visible()) << "the job goes on";
}

// The flag is cleared on each lap so that finding it set proves this cancel set it, not the one
// before.
TEST_F(SortieListeTest, CancellingTheOptionsOrTheFileDialogWritesAndAsksNothing) {
  for (int fois = 0; fois < 4; ++fois) {
    DemandeArret = false;
    Sortir(-1);
    EXPECT_TRUE(DemandeArret);
  }
  // RTF and the single page: the dialog cancelled.
  for (int format : {1, 2}) {
    // An empty path is the dialog's cancel. messageAbandon is still 0 here, so no message is
    // scripted.
    messages_.ExpectSaveFile("");
    Sortir(format);
  }
  // Four cancelled options windows plus one for each of the two formats.
  EXPECT_EQ(fenetres_, 6);
  EXPECT_TRUE(appels_.empty());
  // The style sheet must wait for the choice of a file: a cancelled page leaves none behind.
  EXPECT_FALSE(vb::FileExists(dossier.File("Telvora.css")));
  // A caller whose window says so tells the user.
  sortie_.messageAbandon = 701;
  messages_.ExpectSaveFile("").ExpectMsgBox("M701");
  Sortir(1);
  EXPECT_TRUE(appels_.empty());
}

TEST_F(SortieListeTest, TheRtfFileIsChosenInTheSaveDialogAndOfferedOnlyWhereTheCallerSaysSo) {
  const std::string rtf = dossier.File("liste.rtf");
  // The writer offers it itself.
  messages_.ExpectSaveFile(rtf);
  Sortir(1);
  EXPECT_EQ(appels_, std::vector<std::string>{"rtf " + rtf});
  const vb::FileDialogRequest& demande = messages_.LastFileRequest();
  EXPECT_EQ(demande.title, Lire_Message(567));
  EXPECT_EQ(demande.filter, "Rich Text Format (*.rtf) |*.rtf|");
  // The proposed name is NomBase with the extension, in the work folder: "Famille" gives
  // "Famille.rtf".
  EXPECT_EQ(messages_.LastDialogStart(), (vb::FileDialogStart{dossier.Path(), "Famille.rtf"}));
  EXPECT_TRUE(demande.overwritePrompt);
  EXPECT_TRUE(bureau_.opened.empty());
  // The dispatch offers it: Yes opens it, No leaves it, a failing opener
  // names it.
  sortie_.offrirRtf = true;
  messages_.ExpectSaveFile(rtf).ExpectMsgBox("M569", vb::vbYes);
  Sortir(1);
  messages_.ExpectSaveFile(rtf).ExpectMsgBox("M569", vb::vbNo);
  Sortir(1);
  bureau_.succeeds = false;
  messages_.ExpectSaveFile(rtf).ExpectMsgBox("M569 " + rtf, vb::vbYes).ExpectMsgBox("M576 " + rtf);
  Sortir(1);
  // Three offers but two openings: the first Yes and the Yes whose opening fails are both
  // recorded, the No is not. The writer itself ran four times, counting the output without an
  // offer.
  EXPECT_EQ(bureau_.opened, (std::vector<std::string>{rtf, rtf}));
  EXPECT_EQ(appels_.size(), 4u);
}

// No save dialog is scripted: the folder comes from DossierTravail and NomBase alone. On the
// second lap the page must hold 2 and nothing of the first, which shows that the existing
// index.htm is replaced.
TEST_F(SortieListeTest, TheSiteGoesToTheBaseFolderWithoutDialogAndASecondRunOverwritesIt) {
  const std::string site = dossier.Path() + "/Famille/";
  for (int fois = 1; fois <= 2; ++fois) {
    messages_.ExpectMsgBox("M569", vb::vbYes);
    Sortir(3);
    EXPECT_EQ(ReadFile(site + "index.htm"), "<HTML>" + std::to_string(fois) + "</HTML>\r\n");
  }
  EXPECT_EQ(appels_, (std::vector<std::string>{"htm " + site + "index.htm", "htm " + site + "index.htm"}));
  EXPECT_TRUE(vb::FileExists(site + "Telvora.css"));
  EXPECT_FALSE(Htm88().IsOpen());
  EXPECT_EQ(montres_, (std::vector<std::string>{site + "index.htm", site + "index.htm"}));
  // The site choice outlives the output; TearDown is what resets it.
  EXPECT_EQ(ModeSite, 1);
}

// The page goes to a subfolder so that the two possible places of the style sheet differ: it must
// be beside the page and not in the work folder, where the dialog opened.
TEST_F(SortieListeTest, ASinglePageGetsItsOwnStyleSheetAndNoLeavesItWrittenAndClosed) {
  vb::MkDir(dossier.File("ailleurs"));
  const std::string page = dossier.File("ailleurs/liste.htm");
  messages_.ExpectSaveFile(page).ExpectMsgBox("M569", vb::vbNo);
  Sortir(2);
  EXPECT_EQ(messages_.LastFileRequest().title, Lire_Message(568));
  EXPECT_EQ(messages_.LastFileRequest().filter, "HTML (*.htm) |*.htm|");
  EXPECT_EQ(messages_.LastDialogStart(), (vb::FileDialogStart{dossier.Path(), "Famille.htm"}));
  EXPECT_FALSE(Htm88().IsOpen());
  EXPECT_EQ(ReadFile(page), "<HTML>1</HTML>\r\n");
  EXPECT_TRUE(vb::FileExists(dossier.File("ailleurs/Telvora.css")));
  EXPECT_FALSE(vb::FileExists(dossier.File("Telvora.css")));
  EXPECT_TRUE(montres_.empty());
  // A viewer that fails: 701; the page is complete.
  viewerMarche_ = false;
  messages_.ExpectSaveFile(page).ExpectMsgBox("M569", vb::vbYes).ExpectMsgBox("M701");
  Sortir(2);
  // The page was closed before the viewer was tried, so its failure costs nothing of the content.
  EXPECT_EQ(ReadFile(page), "<HTML>2</HTML>\r\n");
  // A caller that makes no offer, and one that wants no style sheet.
  sortie_.offrirHtml = false;
  sortie_.feuilleStylePage = false;
  // The earlier outputs left this sheet; without removing it, its absence below would prove
  // nothing.
  vb::Kill(dossier.File("ailleurs/Telvora.css"));
  messages_.ExpectSaveFile(page);
  Sortir(2);
  EXPECT_FALSE(vb::FileExists(dossier.File("ailleurs/Telvora.css")));
  EXPECT_EQ(appels_.size(), 3u);
}

// A caller with nothing to write gets its message in place of the options
// window, whatever output was chosen last: no writer runs, no file is asked.
TEST_F(SortieListeTest, ACallerWithNothingToWriteGetsItsMessageAndNothingElse) {
  sortie_.messageSansContenu = 2891;
  for (int format : {0, 1, 2, 3}) {
    messages_.ExpectMsgBox("M2891");
    Sortir(format);
    // Checked on each lap, so that a format that forgets the message is caught under its own
    // number.
    EXPECT_TRUE(messages_.AllUsed());
  }
  EXPECT_EQ(fenetres_, 0);
  EXPECT_EQ(preReglages_, 0);
  EXPECT_TRUE(appels_.empty());
  EXPECT_TRUE(vb::DirList(vb::JoinPath(dossier.Path(), "*.htm")).empty());
}

// A writer that opens its own page and leaves none: the page is neither said
// to be written nor offered.
TEST_F(SortieListeTest, AWriterThatLeavesNoPageIsNotOffered) {
  sortie_.pageParEcrivain = true;
  // The writer creates no file, and question 569 is not scripted: the output has to notice the
  // missing page by itself.
  sortie_.EcrireHtml = [this] { appels_.push_back("htm"); };
  messages_.ExpectSaveFile(dossier.File("liste.htm"));
  Sortir(2);
  EXPECT_EQ(appels_, std::vector<std::string>{"htm"});
  EXPECT_TRUE(messages_.AllUsed());
  EXPECT_TRUE(montres_.empty());
}

// The folder does not exist, so opening the page fails before the writer is reached, hence the
// empty appels_.
TEST_F(SortieListeTest, APageThatCannotBeWrittenIsReportedAndNothingOffered) {
  const std::string page = dossier.File("absent/liste.htm");
  messages_.ExpectSaveFile(page).ExpectMsgBox("M2950");
  Sortir(2);
  EXPECT_TRUE(appels_.empty());
  EXPECT_FALSE(Htm88().IsOpen());
}

// A document that cannot be written whole (a full disk, a folder gone) is
// said, with its file and the cause, and never offered; the frame goes.
TEST_F(SortieListeTest, ADocumentThatCannotBeWrittenIsReportedAndNothingOffered) {
  sortie_.offrirRtf = true;
  const std::string rtf = dossier.File("liste.rtf");
  // The two cases fail at different moments: the first while the text is written, the second at
  // the opening itself.
  struct Cas {
    const char* nom;
    std::string chemin;
    std::function<void()> ecrire;
  } const cas[] = {
      {"full disk", rtf,
       [] {
         vb::Job cadre("Écriture");
         Rtf88().Open(CheminSortie);
         // Set after the opening, so that it succeeds and the writing fails: 200 lines of 80
         // characters make 16000, far over the 2000 allowed.
         testing_support::FileSizeLimit plein(2000);
         RTF_EnteteDocument("Arial");
         for (int i = 0; i < 200; ++i) Rtf88().Print(std::string(80, 'x'));
         RTF_FinDocument();
       }},
      {"no folder", dossier.File("absent/liste.rtf"), [] { Rtf88().Open(CheminSortie); }},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    sortie_.EcrireRtf = c.ecrire;
    messages_.ExpectSaveFile(c.chemin).ExpectMsgBox("M2604 " + c.chemin);
    Sortir(1);
    EXPECT_TRUE(messages_.AllUsed());
    EXPECT_FALSE(vb::Jobs().Visible());
    EXPECT_FALSE(Rtf88().IsOpen());
    EXPECT_TRUE(bureau_.opened.empty());
  }
}

// The writer returns with its frame still shown and a stop requested, so hiding it falls to the
// output. Both offers are on, yet no question is scripted. The second output must still reach its
// writer: the first one's stop does not carry over.
TEST_F(SortieListeTest, AStoppedWriterHidesTheFrameAndOffersNothing) {
  sortie_.offrirRtf = true;
  sortie_.EcrireRtf = sortie_.EcrireHtml = [this] {
    appels_.push_back("arrêté");
    vb::Jobs().Begin("Écriture");
    vb::Jobs().RequestStop();
  };
  messages_.ExpectSaveFile(dossier.File("a.rtf"));
  Sortir(1);
  EXPECT_FALSE(vb::Jobs().Visible());
  messages_.ExpectSaveFile(dossier.File("a.htm"));
  Sortir(2);
  EXPECT_FALSE(vb::Jobs().Visible());
  EXPECT_EQ(appels_.size(), 2u);
}

TEST_F(SortieListeTest, APrintedListEndsItsJobAfterTheWriter) {
  vb::RecorderSurface page;
  // Sends the printed page to the recorder, whose log then shows how the job ended.
  SurfaceImpressionRemplacee remplacee(page);
  // The writer leaves both the document and the frame open; ending them is left to the output.
  sortie_.Imprimer = [this] {
    appels_.push_back("imprimante");
    Impression_EntetePage("Liste");
    vb::Jobs().Begin("Impression");
  };
  Sortir(0);
  EXPECT_EQ(appels_, std::vector<std::string>{"imprimante"});
  EXPECT_FALSE(Impression_EnCours());
  EXPECT_FALSE(vb::Jobs().Visible());
  // An assertion that stops the test, since back() on an empty log would be undefined.
  ASSERT_FALSE(page.Log().empty());
  EXPECT_EQ(page.Log().back(), "enddoc");
}

}  // namespace
