// The report button of the ancestor and descendant lists, driven through the
// print options window as the user answers it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/display_names.h"
#include "common/message.h"
#include "common/print_surface.h"
#include "common/report_options.h"
#include "genealogy/asc_desc.h"
#include "genealogy/asc_desc_test_support.h"
#include "platform/draw/recorder_surface.h"
#include "platform/files.h"
#include "platform/jobs.h"
#include "platform/paths.h"
#include "platform/runtime.h"
#include "platform/ui/form.h"
#include "platform/ui/form_ways.h"
#include "testing/recording_desktop.h"
#include "testing/scripted_messages.h"
#include "testing/test_folder.h"
#include "ui/documents/affichage_web.h"
#include "ui/genealogy/frm_asc_desc.h"
#include "ui/main/entrees_fenetres.h"
#include "base/settings_base.h"
#include "ui/reports/frm_printer1.h"

namespace {

using testing_support::ReadFile;

// Drives the report button of the ancestor and descendant lists, from opening the window to the
// file, page or printed sheet it leaves. Ouvrir puts a root and a recalculation flag in shared
// globals before bringing the window forward; Imprimer then clicks the button and answers the
// options window through a hook. Answers to later dialogs must be queued in messages_ beforehand,
// since the click runs the whole output before it returns. Paths sent to the page viewer land in
// montres_, documents handed to the desktop in bureau_. ProprietaireAscDesc records which list was
// computed last, so SetUp clears it with the other globals.
class SortieAscDesc : public asc_desc_test::Famille {
 protected:
  void SetUp() override {
    Famille::SetUp();
    Enregistrer_FenetresAscDesc();
    RacineAscendants = RacineDescendants = PersonneAffichee = 0;
    RecalculAscendants = RecalculDescendants = false;
    ProprietaireAscDesc = 0;
    vb::RegisterForm("FrmOLE", [] { return new vb::Form("FrmOLE"); });
    // The replaced viewer records the path instead of showing the page. The closure holds this
    // fixture, so TearDown has to take it out before the fixture dies.
    Voies_Web().NaviguerFichier = [this](vb::Form&, const std::string& chemin) { montres_.push_back(chemin); };
    // Émile, his father Paul, his grandfather Jean; Paul's other son Louis
    // and Louis's son Zacharie.
    grandPere_ = Personne("Martin", "Jean", "H", "1840");
    pere_ = Personne("Martin", "Paul", "H", "1870");
    racine_ = Personne("Martin", "Émile", "H", "1900");
    frere_ = Personne("Martin", "Louis", "H", "1902");
    Parents(pere_, grandPere_, 0);
    Parents(racine_, pere_, 0);
    Parents(frere_, pere_, 0);
    neveu_ = Personne("Martin", "Zacharie", "H", "1930");
    Parents(neveu_, frere_, 0);
  }
  void TearDown() override {
    // The search is repeated after each Unload, which covers several open windows of one name; it
    // ends because an unloaded window is no longer found.
    for (const char* nom : {"FrmAscendants", "FrmDescendants", "FrmOLE"})
      while (vb::Form* f = vb::FindForm(nom)) f->Unload();
    vb::CollectUnloaded();
    Voies_Web().NaviguerFichier = nullptr;
    vb::UnregisterForm("FrmOLE");
    // The cancelling test leaves its long job running; left open here, it would make a later
    // test's outputs answer with 503.
    if (vb::Jobs().Visible()) vb::Jobs().End();
    SortieRtf = SortieHtml = ModeSite = 0;
    CheminSortie.clear();
    Famille::TearDown();
  }
  static FrmListeAscDesc& Ouvrir(bool ascendants, int32_t racine) {
    (ascendants ? RacineAscendants : RacineDescendants) = racine;
    (ascendants ? RecalculAscendants : RecalculDescendants) = true;
    // The cast is unchecked: it holds as long as both names create windows derived from
    // FrmListeAscDesc.
    return *static_cast<FrmListeAscDesc*>(vb::BringForward(ascendants ? "FrmAscendants" : "FrmDescendants"));
  }
  // The report button, the options window validated on `format` (its
  // OptFormat index: 0 printer, 1 RTF, 2 a page, 3 a site; -1 cancels).
  int Imprimer(FrmListeAscDesc& f, int format) {
    // The hook must exist before the click, because the modal window is answered from inside it.
    // Its call count tells whether the window opened: 0 when the report was refused earlier, 1
    // when it was shown once.
    vb::ModalHook hook("FrmPrinter1", [format](vb::Form& w) {
      auto& options = static_cast<FrmPrinter1&>(w);
      if (format < 0) return options.MnuAnnuler.Choose();
      options.OptFormat(format).SetValue(true);
      options.MnuValider.Choose();
    });
    f.CmdImpression.SetValue(true);
    return hook.Calls();
  }
  // The first 20 bytes of the prompt that offers to show the result; the tests leave the rest of
  // its text free.
  static std::string Question() { return Lire_Message(569).substr(0, 20); }

  int32_t grandPere_ = 0, pere_ = 0, racine_ = 0, frere_ = 0, neveu_ = 0;
  testing_support::ScriptedMessages messages_;
  testing_support::RecordingDesktop bureau_;
  std::vector<std::string> montres_;
};

TEST_F(SortieAscDesc, TheRtfReportOfEachListGoesWhereTheDialogSaysAndKeepsTheReportPerson) {
  FrmListeAscDesc& asc = Ouvrir(true, racine_);
  ASSERT_TRUE(asc.CmdImpression.Enabled());
  // A person other than the window's root: the document must still be about Émile, and the global
  // must still hold Louis afterwards.
  PersonneRapport = frere_;
  const std::string rtf = dossier.File("liste.rtf");
  messages_.ExpectSaveFile(rtf).ExpectMsgBox(Question(), vb::vbNo);
  EXPECT_EQ(Imprimer(asc, 1), 1);
  EXPECT_EQ(messages_.LastDialogStart(), (vb::FileDialogStart{dossier.Path(), "Essai.RTF"}));
  EXPECT_EQ(messages_.LastFileRequest().title, Lire_Message(567));
  EXPECT_EQ(messages_.LastFileRequest().filter, "Rich Text Format (*.rtf) |*.rtf|");
  EXPECT_EQ(PersonneRapport, frere_) << "the report chooser's person is given back";
  const std::string document = ReadFile(rtf);
  EXPECT_NE(document.find("Martin"), std::string::npos);
  // RTF writes a non-ASCII letter as a hexadecimal byte; C9 is É in Windows-1252.
  EXPECT_NE(document.find("\\'C9mile"), std::string::npos) << "the window's root, not the report person";
  EXPECT_NE(document.find("Jean"), std::string::npos);
  EXPECT_EQ(document.find("Zacharie"), std::string::npos);

  FrmListeAscDesc& desc = Ouvrir(false, pere_);
  messages_.ExpectSaveFile(rtf).ExpectMsgBox(Question(), vb::vbYes);
  Imprimer(desc, 1);
  EXPECT_EQ(messages_.LastDialogStart(), (vb::FileDialogStart{dossier.Path(), "Essai.rtf"}));
  EXPECT_EQ(bureau_.opened, (std::vector<std::string>{rtf}));
  // The same path is written twice. Zacharie was absent from the ancestors' document, so finding
  // him proves that the file was replaced by Paul's descendants (Paul, Louis, Zacharie).
  EXPECT_NE(ReadFile(rtf).find("Zacharie"), std::string::npos);
  EXPECT_EQ(PersonneRapport, frere_);
}

// A list opened for no person (the person window on a person being created)
// lists nobody: each output says so, without the options window, a file
// dialog or a file.
TEST_F(SortieAscDesc, AListForNoPersonSaysThereIsNothingToWriteAndAsksNothing) {
  // A listing taken before the clicks, so that a file of whatever name left by a refused output
  // shows up as a difference.
  const std::vector<std::string> avant = vb::DirList(vb::JoinPath(dossier.Path(), "*"));
  for (bool ascendants : {true, false}) {
    FrmListeAscDesc& f = Ouvrir(ascendants, 0);
    for (int format : {0, 1, 2, 3}) {
      SCOPED_TRACE(testing::Message() << ascendants << " " << format);
      messages_.ExpectMsgBox(Lire_Message(2891));
      EXPECT_EQ(Imprimer(f, format), 0);
      // Checked inside the loop, so that a missing message fails under its own list and format
      // instead of being used up by the next pass.
      EXPECT_TRUE(messages_.AllUsed());
      EXPECT_EQ(vb::DirList(vb::JoinPath(dossier.Path(), "*")), avant);
      EXPECT_FALSE(vb::Jobs().Visible());
    }
  }
}

TEST_F(SortieAscDesc, CancellingTheOptionsOrTheDialogEndsSilently) {
  FrmListeAscDesc& asc = Ouvrir(true, racine_);
  EXPECT_EQ(Imprimer(asc, -1), 1);
  for (int format : {1, 2}) {
    // An empty path stands for a cancelled save dialog.
    messages_.ExpectSaveFile("");
    Imprimer(asc, format);
  }
  EXPECT_TRUE(messages_.MsgBoxPrompts().empty());
  // Format 2 also writes a style sheet; its absence shows that no file is made before a path is
  // chosen.
  EXPECT_FALSE(vb::FileExists(dossier.File("Telvora.css")));
  // A long job: 503 and no options window.
  vb::Jobs().Begin("Importation");
  messages_.ExpectMsgBox(Lire_Message(503));
  EXPECT_EQ(Imprimer(asc, 1), 0);
  EXPECT_TRUE(vb::Jobs().Visible());
}

TEST_F(SortieAscDesc, AReportAfterTheOtherListRanComputesThisListFirst) {
  FrmListeAscDesc& asc = Ouvrir(true, racine_);
  Ouvrir(false, grandPere_);
  // The precondition of the test: the second window has taken over the shared result, so the first
  // can no longer write from it as it stands.
  ASSERT_EQ(ProprietaireAscDesc, kProprietaireDescendants);
  const std::string page = dossier.File("asc.htm");
  messages_.ExpectSaveFile(page).ExpectMsgBox(Question(), vb::vbNo);
  Imprimer(asc, 2);
  EXPECT_EQ(ProprietaireAscDesc, kProprietaireAscendants);
  EXPECT_EQ(messages_.LastFileRequest().title, Lire_Message(568));
  EXPECT_EQ(messages_.LastDialogStart(), (vb::FileDialogStart{dossier.Path(), "Essai.htm"}));
  const std::string html = ReadFile(page);
  EXPECT_NE(html.find("&Eacute;mile"), std::string::npos);
  // Émile descends from Jean too, so his name alone would not tell the lists apart. Zacharie is in
  // Jean's descendants but is no ancestor of Émile: his absence proves the recomputation.
  EXPECT_EQ(html.find("Zacharie"), std::string::npos);
  EXPECT_TRUE(vb::FileExists(dossier.File("Telvora.css")));
}

TEST_F(SortieAscDesc, ASinglePageElsewhereGetsItsStyleSheetThereAndASiteGoesToTheBaseFolder) {
  FrmListeAscDesc& desc = Ouvrir(false, grandPere_);
  vb::MkDir(dossier.File("ailleurs"));
  const std::string page = dossier.File("ailleurs/desc.htm");
  messages_.ExpectSaveFile(page).ExpectMsgBox(Question(), vb::vbYes);
  Imprimer(desc, 2);
  EXPECT_EQ(messages_.LastFileRequest().title, Lire_Message(568));
  EXPECT_TRUE(vb::FileExists(dossier.File("ailleurs/Telvora.css")));
  // The style sheet follows the page's folder, not the work folder.
  EXPECT_FALSE(vb::FileExists(dossier.File("Telvora.css")));
  EXPECT_NE(ReadFile(page).find("Zacharie"), std::string::npos);
  EXPECT_EQ(montres_, (std::vector<std::string>{page}));

  // The site: no dialog, the base's folder in the work folder, its index shown.
  const std::string site = dossier.File("Essai") + "/";
  // No save dialog is queued: the site's folder comes from the base's name, here Essai.
  messages_.ExpectMsgBox(Question(), vb::vbYes);
  Imprimer(desc, 3);
  EXPECT_TRUE(vb::FileExists(site + "index.htm"));
  EXPECT_TRUE(vb::FileExists(site + "Telvora.css"));
  EXPECT_EQ(montres_.back(), site + "index.htm");
  EXPECT_NE(ReadFile(site + "index.htm").find("Martin"), std::string::npos);
  // A viewer that cannot show it: 701.
  Voies_Web().NaviguerFichier = [](vb::Form&, const std::string&) { throw vb::RuntimeError(5, "navigation"); };
  // The two boxes come in this order: the user first accepts to see the site, then the viewer
  // throws and 701 reports it.
  messages_.ExpectMsgBox(Question(), vb::vbYes).ExpectMsgBox(Lire_Message(701));
  Imprimer(desc, 3);
}

TEST_F(SortieAscDesc, ThePrintedReportCoversTheRootsGenerationsAndEndsTheJob) {
  FrmListeAscDesc& asc = Ouvrir(false, grandPere_);
  // Two generations: Jean and Paul, whose sheet names his sons, not his
  // grandson Zacharie.
  for (int k = 0; k < 3; ++k) asc.UpDown1.PressDown();
  // The level count limits the report: Jean is generation 1, Paul 2, Louis 3 and Zacharie 4.
  ASSERT_EQ(asc.TxNiveaux.Caption(), "2");
  vb::RecorderSurface feuille;
  // Declared after the recorder, so it is destroyed first, while the surface it refers to still
  // exists.
  const SurfaceImpressionRemplacee remplacee(feuille);
  PersonneRapport = 0;
  Imprimer(asc, 0);
  std::string textes;
  for (const std::string& l : feuille.Log())
    if (l.rfind("text ", 0) == 0) textes += l + "\n";
  EXPECT_NE(textes.find("Paul"), std::string::npos) << textes;
  // Louis is beyond the two generations, but is still named as a son on Paul's sheet.
  EXPECT_NE(textes.find("Louis"), std::string::npos);
  EXPECT_EQ(textes.find("Zacharie"), std::string::npos);
  // The last recorded action must be the end of the document, with nothing drawn after it.
  EXPECT_EQ(feuille.Log().back(), "enddoc");
  EXPECT_EQ(PersonneRapport, 0);
  EXPECT_FALSE(vb::Jobs().Visible());
}

}  // namespace
