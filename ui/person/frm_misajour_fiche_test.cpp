/*
 * Presses panel 7 of the person window and checks what comes out: a message, an RTF document, an
 * HTML page or site, or a printed sheet. Printers, message boxes, file dialogs, desktop and web
 * viewer are replaced by scripted or recording ones. A test queues the answers it expects before
 * the press, because the options window and the dialogs run inside that click. Where nothing may
 * be written, the work folder is compared with the listing taken at the end of SetUp. The work
 * folder, base name and output choices are globals, which TearDown puts back or clears.
 */
#include <gtest/gtest.h>

#include <QTabBar>

#include <string>
#include <vector>

#include "base/chemins.h"
#include "base/settings_general.h"
#include "common/print_surface.h"
#include "common/report_options.h"
#include "platform/draw/printer.h"
#include "platform/draw/recorder_surface.h"
#include "platform/files.h"
#include "platform/jobs.h"
#include "platform/runtime.h"
#include "platform/ui/form_ways.h"
#include "testing/recording_desktop.h"
#include "testing/scripted_messages.h"
#include "ui/documents/affichage_web.h"
#include "ui/person/fiche_test_support.h"
#include "ui/reports/frm_printer1.h"

namespace {

using testing_support::ReadFile;

// The person window on Jean MARTIN (with a note, so that its notes tab is
// marked), the work folder the test's own, the base "Famille"; panel 7
// pressed with the options window answered by `format` (its OptFormat
// index, -1 cancels).
class FicheSortie : public fiche_test::FicheTest {
 protected:
  void SetUp() override {
    FicheTest::SetUp();
    vb::SetStandInPrinters({{"Bureau", vb::vbPRORPortrait, vb::vbPRPSA4}, {"Fichier PDF", vb::vbPRORPortrait, vb::vbPRPSA4}});
    // Both globals are kept before they are changed, so that TearDown can give the next test the
    // folder and base name it would have had.
    ancienDossier_ = DossierTravail;
    ancienNom_ = NomBase;
    DossierTravail = dossier.Path();
    NomBase = "Famille";
    vb::RegisterForm("FrmOLE", [] { return new vb::Form("FrmOLE"); });
    Voies_Web().NaviguerFichier = [this](vb::Form&, const std::string& chemin) {
      if (!viewerMarche_) throw vb::RuntimeError(5, "navigation");
      montres_.push_back(chemin);
    };
    martin_ = Creer("MARTIN", "H", "1850");
    Ecrire_TextePersonne(martin_, "\r\nNotes de Jean\r\n");
    // Listed last, once the person and the note are stored, so that files made by those writes
    // don't count as output.
    base_ = Fichiers();
  }
  void TearDown() override {
    if (vb::Form* ole = vb::FindForm("FrmOLE")) ole->Unload();
    vb::CollectUnloaded();
    // The function holds a pointer to this fixture and must be gone before the fixture is.
    Voies_Web().NaviguerFichier = nullptr;
    vb::UnregisterForm("FrmOLE");
    // A test may leave a job running, as the one on message 503 does; it would block the output of
    // the next test.
    if (vb::Jobs().Visible()) vb::Jobs().End();
    vb::Printer().EndDoc();
    vb::SetStandInPrinters({});
    DossierTravail = ancienDossier_;
    NomBase = ancienNom_;
    // The choices made in the options window stay in these globals after it closes.
    SortieRtf = SortieHtml = ModeSite = 0;
    CheminSortie.clear();
    // The main window asks before it closes.
    messages_.AllowAnyMsgBox(vb::vbYes);
    FicheTest::TearDown();
  }
  // Panel 7 of the window on Jean MARTIN, its notes tab unmarked first;
  // `options` runs on the options window before it is validated.
  void Imprimer(int format, const std::function<void(FrmPrinter1&)>& options = {}) {
    FrmMisajour& f = Fiche(martin_);
    // The note has already marked this tab. With the icon taken off first, an icon found after the
    // click shows that the click marked the tabs again.
    f.SSTab1.SetTabPicture(1, QIcon());
    // The hook acts while the options window is shown modally, inside StatusBar1_PanelClick; it
    // must exist before the click and has to close the window by one of its two menus.
    vb::ModalHook hook("FrmPrinter1", [&](vb::Form& o) {
      auto& p = static_cast<FrmPrinter1&>(o);
      if (format < 0) return p.MnuAnnuler.Choose();
      p.OptFormat(format).SetValue(true);
      if (options) options(p);
      p.MnuValider.Choose();
    });
    f.StatusBar1_PanelClick(7);
    // Added up over the calls, so a test that prints several times checks the total.
    fenetres_ += hook.Calls();
    notesMarquees_ = !f.SSTab1.widget()->findChild<QTabBar*>()->tabIcon(1).isNull();
  }
  // Every file of the work folder (the base among them), subfolders aside.
  std::vector<std::string> Fichiers() const {
    // Dir with a pattern starts a listing and without one continues it, so no other Dir search may
    // come between two turns. Names stay in the order Dir gives them, and tests compare them in
    // that order.
    std::vector<std::string> noms;
    for (std::string n = vb::Dir(dossier.File("*")); !n.empty(); n = vb::Dir()) noms.push_back(n);
    return noms;
  }

  testing_support::ScriptedMessages messages_;
  testing_support::RecordingDesktop bureau_;
  // Paths given to the web viewer, in order of display.
  std::vector<std::string> montres_;
  std::vector<std::string> base_;  // the files before any output
  int32_t martin_ = 0;
  int fenetres_ = 0;
  bool viewerMarche_ = true, notesMarquees_ = false;

 private:
  std::string ancienDossier_, ancienNom_;
};

TEST_F(FicheSortie, ALongJobAnswers503AndOpensNoWindow) {
  vb::Jobs().Begin("Importation");
  messages_.ExpectMsgBox("M503");
  Imprimer(1);
  EXPECT_EQ(fenetres_, 0);
  // The refusal must leave the running job alone: it belongs to someone else.
  EXPECT_TRUE(vb::Jobs().Visible());
  EXPECT_EQ(Fichiers(), base_);
}

// A person being created has no record yet: each output says there is
// nothing to write, without the options window, a file dialog or a file.
TEST_F(FicheSortie, APersonNotYetSavedSaysThereIsNothingToWriteAndAsksNothing) {
  FrmMisajour& f = Fiche(0);
  ASSERT_EQ(PersonneCourante, 0);
  // The OptFormat indexes are 0 for the printer, 1 for RTF, 2 for a single page and 3 for the
  // site.
  for (int format : {0, 1, 2, 3}) {
    SCOPED_TRACE(format);
    // Imprimer would open the window on Jean MARTIN, hence a hook of its own. It validates the
    // window if one opens, so a wrong opening is counted below instead of leaving the test
    // waiting.
    vb::ModalHook hook("FrmPrinter1", [format](vb::Form& o) {
      auto& p = static_cast<FrmPrinter1&>(o);
      p.OptFormat(format).SetValue(true);
      p.MnuValider.Choose();
    });
    messages_.ExpectMsgBox("M2891");
    f.StatusBar1_PanelClick(7);
    EXPECT_EQ(hook.Calls(), 0);
    EXPECT_TRUE(messages_.AllUsed());
    EXPECT_EQ(Fichiers(), base_);
    // Fichiers leaves subfolders aside, so the site's folder needs its own check.
    EXPECT_FALSE(vb::FileExists(dossier.File("Famille/index.htm")));
    EXPECT_FALSE(vb::Jobs().Visible());
  }
}

TEST_F(FicheSortie, CancellingTheOptionsOrTheDialogWritesNothingAndSaysNothing) {
  Imprimer(-1);
  EXPECT_EQ(Fichiers(), base_);
  // RTF and the single page, the dialog cancelled: no file, the marks back.
  for (int format : {1, 2}) {
    messages_.ExpectSaveFile("");
    Imprimer(format);
    EXPECT_TRUE(notesMarquees_) << format;
    EXPECT_EQ(Fichiers(), base_) << format;
  }
  // One window for the cancelled options and one for each of the two formats: 1 + 2 = 3.
  EXPECT_EQ(fenetres_, 3);
  EXPECT_EQ(messages_.MsgBoxPrompts(), std::vector<std::string>{});
}

TEST_F(FicheSortie, TheRtfSheetOfThePersonShownInTheChosenFont) {
  const std::string rtf = dossier.File("fiche.rtf");
  // Message 569 comes once the document is written; Yes hands it to the desktop, which records it
  // in bureau_.opened.
  messages_.ExpectSaveFile(rtf).ExpectMsgBox("M569", vb::vbYes);
  std::string police;
  Imprimer(1, [&](FrmPrinter1& o) {
    o.LDPolice.AddItem("Police d'essai");
    // The added font is taken to be the last of the list, at ListCount - 1, and its text is read
    // back for the check on the document.
    o.LDPolice.SetListIndex(o.LDPolice.ListCount() - 1);
    police = o.LDPolice.Text();
  });
  EXPECT_EQ(messages_.LastFileRequest().title, "M567 &1 &2");
  EXPECT_EQ(messages_.LastFileRequest().filter, "Rich Text Format (*.rtf) |*.rtf|");
  EXPECT_EQ(messages_.LastDialogStart(), (vb::FileDialogStart{dossier.Path(), "Famille.rtf"}));
  EXPECT_TRUE(messages_.LastFileRequest().overwritePrompt);
  const std::string texte = ReadFile(rtf);
  EXPECT_NE(texte.find("MARTIN"), std::string::npos);
  ASSERT_FALSE(police.empty());
  // The chosen name must reach font 0 of the RTF font table. This holds because the writer's
  // lambda reads the global NomPolice when it runs, after the options window, and not when it is
  // built.
  EXPECT_NE(texte.find("{\\f0\\froman " + police + ";}"), std::string::npos);
  // The last brace closes the RTF group: a document cut short would fail here.
  EXPECT_EQ(texte.substr(texte.size() - 3), "}\r\n");
  EXPECT_EQ(bureau_.opened, std::vector<std::string>{rtf});
  EXPECT_TRUE(notesMarquees_);
}

TEST_F(FicheSortie, ASinglePageLeavesThePageAndItsStyleSheetInItsFolder) {
  vb::MkDir(dossier.File("pages"));
  const std::string page = dossier.File("pages/jean.htm");
  messages_.ExpectSaveFile(page).ExpectMsgBox("M569", vb::vbNo);
  Imprimer(2);
  EXPECT_EQ(messages_.LastFileRequest().title, "M568 &1 &2");
  EXPECT_EQ(messages_.LastFileRequest().filter, "HTML (*.htm) |*.htm");
  EXPECT_EQ(messages_.LastDialogStart(), (vb::FileDialogStart{dossier.Path(), "Famille.htm"}));
  EXPECT_NE(ReadFile(page).find("MARTIN"), std::string::npos);
  EXPECT_TRUE(vb::FileExists(dossier.File("pages/Telvora.css")));
  EXPECT_TRUE(montres_.empty()) << "No leaves the web viewer untouched";
  EXPECT_EQ(vb::FindForm("FrmOLE"), nullptr);
  EXPECT_TRUE(notesMarquees_);

  // The style sheet is written again at every output; a viewer that cannot
  // show the page gives 701.
  vb::Kill(dossier.File("pages/Telvora.css"));
  // From here the viewer throws, so the Yes to message 569 leads to message 701, while the page
  // and its style sheet are still written.
  viewerMarche_ = false;
  messages_.ExpectSaveFile(page).ExpectMsgBox("M569", vb::vbYes).ExpectMsgBox("M701");
  Imprimer(2);
  EXPECT_TRUE(vb::FileExists(dossier.File("pages/Telvora.css")));
}

TEST_F(FicheSortie, APageWhoseStyleSheetCannotBeWrittenIsNotWritten) {
  // The folder "absent" is never made, so the style sheet has nowhere to go. The page is then
  // given up without a message, and the tabs are still marked again.
  const std::string page = dossier.File("absent/jean.htm");
  messages_.ExpectSaveFile(page);
  Imprimer(2);
  EXPECT_FALSE(vb::FileExists(page));
  EXPECT_EQ(messages_.MsgBoxPrompts(), std::vector<std::string>{});
  EXPECT_TRUE(notesMarquees_);
}

TEST_F(FicheSortie, TheSiteGoesToTheBaseFolderWithoutDialog) {
  messages_.ExpectMsgBox("M569", vb::vbYes);
  Imprimer(3);
  // The site's folder is the work folder followed by the base name, which is why no dialog is
  // needed.
  const std::string site = dossier.Path() + "/Famille/";
  EXPECT_TRUE(vb::FileExists(site + "Telvora.css"));
  EXPECT_TRUE(vb::FileExists(site + "index.htm"));
  EXPECT_TRUE(vb::FileExists(site + "i" + std::to_string(martin_) + ".htm"));
  // The viewer is given homepage.htm, not the index.htm checked above.
  EXPECT_EQ(montres_, std::vector<std::string>{site + "homepage.htm"});
  for (const testing_support::Asked& a : messages_.asked())
    EXPECT_NE(a.kind, testing_support::Asked::Kind::SaveFile) << "no dialog";
  // A second run over the existing folder.
  messages_.ExpectMsgBox("M569", vb::vbNo);
  Imprimer(3);
  EXPECT_TRUE(vb::FileExists(site + "index.htm"));
}

TEST_F(FicheSortie, ThePrinterPrintsTheSheetOnTheChosenPrinterThenRestoresTheCurrentOne) {
  vb::SetPrinter({"Bureau", vb::vbPRORPortrait, vb::vbPRPSA4});
  vb::RecorderSurface page;
  SurfaceImpressionRemplacee remplacee(page);
  std::vector<std::string> pendant;
  // The pump runs while the job is under way, so it catches the name of the printer in use during
  // printing, before the former one comes back.
  vb::Jobs().SetEventPump([&] { pendant.push_back(vb::Printer().DeviceName()); });
  Imprimer(0, [&](FrmPrinter1& o) {
    for (int i = 0; i < o.CboImprimante.ListCount(); ++i)
      if (o.CboImprimante.List(i) == "Fichier PDF") o.CboImprimante.SetListIndex(i);
  });
  // The pump refers to the local list pendant and must be removed before the test ends.
  vb::Jobs().SetEventPump(nullptr);
  // Stops here when the pump never ran, since front() on an empty list is undefined.
  ASSERT_FALSE(pendant.empty());
  EXPECT_EQ(pendant.front(), "Fichier PDF") << "printed on the printer chosen";
  bool nom = false;
  for (const std::string& l : page.Log()) nom = nom || l.find("MARTIN") != std::string::npos;
  EXPECT_TRUE(nom) << "the sheet of the person shown";
  ASSERT_FALSE(page.Log().empty());
  EXPECT_EQ(page.Log().back(), "enddoc");
  EXPECT_EQ(vb::Printer().DeviceName(), "Bureau") << "the printer current at load is current again";
  EXPECT_FALSE(vb::Jobs().Visible());
  EXPECT_TRUE(notesMarquees_);
}

}  // namespace
