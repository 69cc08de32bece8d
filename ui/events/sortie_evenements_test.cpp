// The list outputs of the event window, the event list and the event search,
// driven from their buttons with the options window answered as the user
// would.
#include "ui/events/sortie_evenements.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "base/chemins.h"
#include "base/events.h"
#include "base/orders.h"
#include "base/person_lists.h"
#include "base/persons_test_support.h"
#include "base/ranks.h"
#include "base/settings_base.h"
#include "base/settings_general.h"
#include "common/html_entities.h"
#include "common/message.h"
#include "common/print_surface.h"
#include "common/report_options.h"
#include "platform/draw/printer.h"
#include "platform/draw/recorder_surface.h"
#include "platform/files.h"
#include "platform/jobs.h"
#include "platform/runtime.h"
#include "platform/ui/form.h"
#include "platform/ui/form_ways.h"
#include "testing/scripted_messages.h"
#include "testing/test_folder.h"
#include "testing/textes_coupes.h"
#include "ui/events/fenetres_evenements.h"
#include "ui/events/frm_desevt.h"
#include "ui/events/frm_lst_evt.h"
#include "ui/events/frm_rech_evt.h"
#include "ui/main/mdi_form1.h"
#include "ui/reports/frm_printer1.h"

using testing_support::ScriptedMessages;

namespace {

class Principale : public MDIForm1 {
 public:
  // Left empty so that showing the main window does not run the loading code of MDIForm1.
  void Form_Load() override {}
};

// What the options window showed when it came up.
struct Prereglages {
  // The starting values are the opposite of what the tests expect: a window that never came up
  // leaves true and -1 here, which fails the checks for a hidden box and ticked ones.
  bool conjointVisible = true;
  std::string legendeEvt;
  int evt = -1, doc = -1;
};

// Gives each test three persons and three events, and presses the real print buttons through
// Presser. The folder, base name and output options are globals, so SetUp saves the first two and
// TearDown puts everything back for the next test.
class SortieEvenementsTest : public persons_test::BaseTest {
 protected:
  std::string Catalogue() const override { return testing_support::FrenchCataloguePath(); }
  void SetUp() override {
    BaseTest::SetUp();
    // One declared A4 portrait printer, so that the results do not depend on the printers of the
    // machine.
    vb::SetStandInPrinters({{"Bureau", vb::vbPRORPortrait, vb::vbPRPSA4}});
    Enregistrer_FenetresEvenements();
    principale_.Show();
    ancienDossier_ = DossierTravail;
    ancienNom_ = NomBase;
    DossierTravail = dossier.Path();
    // The output proposes file names built from this one, such as Essai.rtf.
    NomBase = "Essai";
    // Jean and Marie at Jean's birth; Paul alone at his.
    jean_ = Personne("MARTIN;Jean;;;", "H");
    marie_ = Personne("DURAND;Marie;;;", "F");
    paul_ = Personne("MARTIN;Paul;;;", "H");
    // The dates fix the order the tests count on: Jean's birth is row 0, his baptism row 1 and
    // Paul's birth row 2.
    naissance_ = Evt(vb::DayNumber(1850, 6, 15), "BIRT", "Lyon", "de Jean", {jean_, marie_});
    bapteme_ = Evt(vb::DayNumber(1850, 6, 20), "BAPM", "Lyon", "au temple", {jean_});
    autre_ = Evt(vb::DayNumber(1852, 3, 1), "BIRT", "Lyon", "de Paul", {paul_});
  }
  void TearDown() override {
    // Several windows can share a name, as when a test opens a new event and then a stored one, so
    // each name is looked up until none is left.
    for (const char* nom : {"FrmDesEvt", "FrmLstEvt", "FrmRechEvt", "FrmPrinter1"})
      while (vb::Form* f = vb::FindForm(nom)) f->Unload();
    vb::CollectUnloaded();
    // Unloading the main window asks for confirmation; the answer has to be queued before the
    // call.
    messages_.ExpectMsgBox("quitter", vb::vbYes);
    principale_.Unload();
    // A test that stopped halfway may leave a job running.
    if (vb::Jobs().Visible()) vb::Jobs().End();
    vb::Printer().EndDoc();
    vb::SetStandInPrinters({});
    DossierTravail = ancienDossier_;
    NomBase = ancienNom_;
    SortieRtf = SortieHtml = ModeSite = 0;
    FichesEvenements = FichesDocuments = FichesConjoints = 0;
    CheminSortie.clear();
    DemandeArret = false;
    BaseTest::TearDown();
  }

  int32_t Personne(const std::string& identite, const std::string& sexe) {
    const int32_t p = Personne_Essai(identite, sexe);
    Placer_TriPersonnes(NbPersonnesTriees, p);
    return p;
  }
  // Creates an event under the next free number, places it in the event order and links its
  // participants. Each participant gets the role CHIL, whatever the type of the event.
  static int32_t Evt(int32_t jour, const std::string& type, const std::string& lieu, const std::string& libelle,
                     const std::vector<int32_t>& participants) {
    const int32_t e = ++NumeroMaxEvenement;
    Ecrire_EnteteEvenement(e, Construire_EnteteEvenement(jour, 0, 0, 0, 0));
    // Place, label and type, separated by NULs: "Lyon", "de Jean", "BIRT". The NUL is added as a
    // character, since a string literal would end at it and add nothing.
    Ecrire_TexteEvenement(e, lieu + '\0' + libelle + '\0' + type);
    Inserer_Evenement(e);
    for (int32_t p : participants) {
      // A link is kept on both sides, in the event's list of participants and in the person's list
      // of events; both have to be written.
      Maj_LiensEvenement(e, p, "A");
      Maj_EvenementsPersonne(p, e, "CHIL", "A");
    }
    return e;
  }

  // Presses `bouton` with the options window answered by `reponse`; what
  // the window showed is kept in vu_.
  int Presser(vb::CommandButton& bouton, const std::function<void(FrmPrinter1&)>& reponse) {
    // The hook answers the modal window, which would otherwise wait for a user, and lives only for
    // this press. The returned count is 0 when the button refused before opening the window.
    vb::ModalHook hook("FrmPrinter1", [&](vb::Form& f) {
      auto& o = static_cast<FrmPrinter1&>(f);
      // Read before `reponse` runs, because the answer may change the boxes.
      vu_ = {o.Chx_Conjoint.Visible(), o.Chx_Evt.Caption(), o.Chx_Evt.Value(), o.Chx_Doc.Value()};
      // Every caption too long for its control is reported as a failure of its own.
      for (const std::string& coupe : testing_support::Textes_Coupes(o)) ADD_FAILURE() << coupe;
      reponse(o);
    });
    EXPECT_TRUE(bouton.Enabled());
    bouton.Click();
    return hook.Calls();
  }
  // Builds the answer that picks an output and confirms: 0 prints, 1 writes RTF, 2 writes HTML.
  static std::function<void(FrmPrinter1&)> Format(int format) {
    return [format](FrmPrinter1& f) {
      f.OptFormat(format).SetValue(true);
      f.MnuValider.Choose();
    };
  }
  // The texts printed, in order.
  static std::vector<std::string> Textes(const vb::RecorderSurface& page) {
    std::vector<std::string> t;
    // Searching backwards from position 0 can match only at the start, so this keeps the log lines
    // beginning with "text ".
    for (const std::string& l : page.Log())
      if (l.rfind("text ", 0) == 0) t.push_back(l);
    return t;
  }
  // Gives the index of the first text containing `cherche`, or the size of the list when there is
  // none. Below the size therefore means found, and equal to it means absent.
  static size_t Premier(const std::vector<std::string>& textes, const std::string& cherche) {
    for (size_t i = 0; i < textes.size(); ++i)
      if (textes[i].find(cherche) != std::string::npos) return i;
    return textes.size();
  }

  Principale principale_;
  ScriptedMessages messages_;
  Prereglages vu_;
  int32_t jean_ = 0, marie_ = 0, paul_ = 0, naissance_ = 0, bapteme_ = 0, autre_ = 0;

 private:
  std::string ancienDossier_, ancienNom_;
};

TEST_F(SortieEvenementsTest, TheListPrintsTheSelectedEventThenItsParticipantsSheetsInTheChosenFont) {
  auto& f = dynamic_cast<FrmLstEvt&>(*vb::BringForward("FrmLstEvt"));
  ASSERT_EQ(f.LstEvt.Rows(), 3);
  f.LstEvt.SetRow(0);
  f.LstEvt.SetCol(3);
  vb::RecorderSurface page;
  // Printing goes to the recorder for as long as this object lives.
  SurfaceImpressionRemplacee remplacee(page);
  std::string police;
  EXPECT_EQ(Presser(f.CmdImprimer,
                    [&](FrmPrinter1& o) {
                      // Picks the last font offered, to have a definite choice to look for. With
                      // no fonts listed, `police` may stay empty and the font check below is
                      // skipped.
                      if (o.LDPolice.ListCount() > 0) o.LDPolice.SetListIndex(o.LDPolice.ListCount() - 1);
                      police = o.LDPolice.Text();
                      Format(0)(o);
                    }),
            1);
  EXPECT_FALSE(vu_.conjointVisible);
  EXPECT_EQ(vu_.legendeEvt, Lire_Message(1115));
  EXPECT_EQ(vu_.evt, vb::vbChecked);
  EXPECT_EQ(vu_.doc, vb::vbChecked);
  const std::vector<std::string> textes = Textes(page);
  const size_t evenement = Premier(textes, "de Jean");
  const size_t jean = Premier(textes, "Jean MARTIN"), marie = Premier(textes, "Marie DURAND");
  ASSERT_LT(evenement, textes.size());
  EXPECT_LT(jean, textes.size());
  EXPECT_LT(marie, textes.size());
  // Comparing with the earlier of the two sheets proves the event precedes both, whichever
  // participant comes first.
  EXPECT_LT(evenement, std::min(jean, marie)) << "the event, then its participants";
  EXPECT_EQ(Premier(textes, "de Paul"), textes.size()) << "only the selected event";
  EXPECT_EQ(Premier(textes, "Paul MARTIN"), textes.size());
  if (!police.empty()) {
    // The slash closes the font name in the log, so a longer name that merely begins the same way
    // does not match.
    EXPECT_NE(textes[evenement].find("font=" + police + "/"), std::string::npos) << textes[evenement];
  }
  EXPECT_EQ(page.Log().back(), "enddoc");
  EXPECT_FALSE(vb::Jobs().Visible());
}

// Covers two refusals, both made before the options window opens, hence the 0 calls. The base is
// emptied by deleting the event of rank 1 until none remains.
TEST_F(SortieEvenementsTest, TheListSaysWhyItWritesNothingWithoutASelectedEventAndAnswers503DuringAJob) {
  while (NombreEvenements > 0) Supprimer_Evenement(Evenement_Trie(1));
  auto& f = dynamic_cast<FrmLstEvt&>(*vb::BringForward("FrmLstEvt"));
  ASSERT_EQ(f.LstEvt.Rows(), 0);
  messages_.ExpectMsgBox(Lire_Message(558));
  EXPECT_EQ(Presser(f.CmdImprimer, Format(0)), 0);
  EXPECT_TRUE(messages_.AllUsed());
  const int32_t e = Evt(vb::DayNumber(1900, 1, 1), "DEAT", "Paris", "", {});
  // Activating the window reloads its list, which now shows the event added while it was open.
  f.Form_Activate();
  ASSERT_EQ(f.LstEvt.Rows(), 1);
  vb::Jobs().Begin("Importation");
  messages_.ExpectMsgBox(Lire_Message(503));
  EXPECT_EQ(Presser(f.CmdImprimer, Format(0)), 0);
  vb::Jobs().End();
  EXPECT_NE(e, 0);
}

TEST_F(SortieEvenementsTest, TheEventWindowWritesItsEventAsRtfInTheLayoutsFontAndSaysWhyNothingIsWrittenForAnUnsavedOne) {
  // The event window takes its font from PoliceNiveau at the index TypePresentation, so entry 2 is
  // given a font that can be recognised in the document.
  TypePresentation = 2;
  const std::string avant = PoliceNiveau[2];
  PoliceNiveau[2] = "Courier New";
  auto* nouvelle = dynamic_cast<FrmDesEvt*>(Nouvelle_FenetreEvenement(0));
  ASSERT_NE(nouvelle, nullptr);
  messages_.ExpectMsgBox(Lire_Message(2892));
  EXPECT_EQ(Presser(nouvelle->CmdImprimer, Format(1)), 0) << "an event never saved writes nothing";
  EXPECT_TRUE(messages_.AllUsed()) << "and says why";

  auto* f = dynamic_cast<FrmDesEvt*>(Afficher_FenetreEvenement(naissance_));
  ASSERT_NE(f, nullptr);
  const std::string rtf = dossier.File("evenement.rtf");
  // Queued in the order they are asked: the file to save, then the message naming the written
  // file, answered No.
  messages_.ExpectSaveFile(rtf).ExpectMsgBox(Remplacer_Param1(Lire_Message(569), rtf), vb::vbNo);
  EXPECT_EQ(Presser(f->CmdImprimer, Format(1)), 1);
  // Restored as soon as the document is written, ahead of the checks.
  PoliceNiveau[2] = avant;
  EXPECT_FALSE(vu_.conjointVisible);
  EXPECT_EQ(vu_.legendeEvt, Lire_Message(745));
  EXPECT_EQ(vu_.evt, vb::vbChecked);
  EXPECT_EQ(vu_.doc, vb::vbChecked);
  EXPECT_EQ(messages_.LastFileRequest().title, Lire_Message(567));
  EXPECT_EQ(messages_.LastDialogStart(), (vb::FileDialogStart{dossier.Path(), "Essai.rtf"}));
  const std::string document = testing_support::ReadFile(rtf);
  EXPECT_NE(document.find("Courier New"), std::string::npos);
  EXPECT_NE(document.find("de Jean"), std::string::npos);
  EXPECT_NE(document.find("Marie"), std::string::npos);
  EXPECT_EQ(document.find("de Paul"), std::string::npos);
  // Takes the text from its last character that is not a line end. Only a closing brace followed
  // by a single CR LF passes, so a document cut short fails.
  EXPECT_EQ(document.substr(document.find_last_not_of("\r\n")), "}\r\n") << "the document is complete";
}

// A base may keep a layout the font table has no entry for (one of another
// version): the event is written all the same, in the writer's own font.
TEST_F(SortieEvenementsTest, AStoredLayoutOutsideTheFontTableStillWritesTheEvent) {
  const int16_t avant = TypePresentation;
  // The assignment stands in for a value read from such a base; the previous one is put back after
  // the output.
  TypePresentation = 7;
  auto* f = dynamic_cast<FrmDesEvt*>(Afficher_FenetreEvenement(naissance_));
  ASSERT_NE(f, nullptr);
  const std::string rtf = dossier.File("evenement.rtf");
  messages_.ExpectSaveFile(rtf).ExpectMsgBox(Remplacer_Param1(Lire_Message(569), rtf), vb::vbNo);
  EXPECT_EQ(Presser(f->CmdImprimer, Format(1)), 1);
  TypePresentation = avant;
  const std::string document = testing_support::ReadFile(rtf);
  EXPECT_NE(document.find("de Jean"), std::string::npos);
  EXPECT_EQ(document.substr(document.find_last_not_of("\r\n")), "}\r\n") << "the document is complete";
}

TEST_F(SortieEvenementsTest, TheSearchHandsEveryRowInGridOrderAndItsButtonFollowsTheList) {
  auto& f = dynamic_cast<FrmRechEvt&>(*vb::BringForward("FrmRechEvt"));
  EXPECT_FALSE(f.CmdImprimer.Enabled());
  // A search that finds nothing still enables it.
  f.CboLieu.SetText("NANTES");
  f.C_Recherche_Click();
  EXPECT_EQ(f.Grid1.Rows(), 0);
  EXPECT_TRUE(f.CmdImprimer.Enabled());
  // The events were stored with "Lyon", so finding all three also shows that case is ignored.
  f.CboLieu.SetText("LYON");
  f.C_Recherche_Click();
  ASSERT_EQ(f.Grid1.Rows(), 3);
  // The middle row set aside: the first and the last, in that order.
  f.Grid1.SetRow(1);
  f.CmdEcarter_Click();
  // Set on purpose, to check below that the output brings it back to 0.
  ModeSite = 1;
  messages_.ExpectSaveFile(dossier.Path() + "/Essai.htm").ExpectMsgBox(Remplacer_Param1(Lire_Message(569), dossier.Path() + "/Essai.htm"), vb::vbNo);
  EXPECT_EQ(Presser(f.CmdImprimer,
                    [](FrmPrinter1& o) {
                      // Without the participants' sheets, Jean's own sheet cannot bring his
                      // baptism into the page and upset the check on the row set aside.
                      o.Chx_Evt.SetValue(vb::vbUnchecked);
                      Format(2)(o);
                    }),
            1);
  EXPECT_EQ(vu_.legendeEvt, Lire_Message(1115));
  EXPECT_FALSE(vu_.conjointVisible);
  EXPECT_EQ(ModeSite, 0);
  const std::string page = testing_support::ReadFile(dossier.Path() + "/Essai.htm");
  const size_t jean = page.find("de Jean"), paul = page.find("de Paul");
  ASSERT_NE(jean, std::string::npos);
  ASSERT_NE(paul, std::string::npos);
  EXPECT_LT(jean, paul);
  EXPECT_EQ(page.find("au temple"), std::string::npos) << "the row set aside";
  // The title is compared in its converted form, as the page holds it, not as the message
  // catalogue does.
  EXPECT_NE(page.find(Cnvt_HtmlPage(Lire_Message(643))), std::string::npos);
  EXPECT_TRUE(vb::FileExists(dossier.File("Telvora.css")));
  // Setting the last rows aside disables it.
  f.CmdEcarter_Click();
  f.CmdEcarter_Click();
  EXPECT_EQ(f.Grid1.Rows(), 0);
  // An empty grid alone does not disable the button: after the search for NANTES it had no rows
  // either, yet the button was enabled.
  EXPECT_FALSE(f.CmdImprimer.Enabled());
}

}  // namespace
