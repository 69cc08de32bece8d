/*
 * Drives the report window as a user would: opens it with the main window's Print command, sets
 * controls, sends clicks, drags and keys, then checks captions, visible frames, global choices,
 * written files and messages. ImpressionTest supplies a base of 60 persons, a main window and one
 * printer; CommandeRapport builds on it with recording report writers, two printers and a work
 * folder. Answers to dialogs are queued in messages_ before the action that raises them, because a
 * click runs its whole report before returning. The choices travel through globals such as
 * PersonneRapport, CheminSortie and DossierTravail, so the teardown code resets them for the next
 * test.
 */
#include "ui/reports/frm_impression.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMouseEvent>

#include <functional>
#include <string>
#include <vector>

#include "base/display_names.h"
#include "base/chemins.h"
#include "base/marriages.h"
#include "base/record_layer.h"
#include "charts/r_graphe.h"
#include "genealogy/asc_desc.h"
#include "platform/files.h"
#include "platform/jobs.h"
#include "platform/paths.h"
#include "platform/runtime.h"
#include "reports/html_rtf/htm_rapports.h"
#include "reports/html_rtf/r_html.h"
#include "reports/html_rtf/rtf_rapports.h"
#include "reports/voies_rapports.h"
#include "testing/recording_desktop.h"
#include "testing/rtf_checks.h"
#include "testing/test_folder.h"
#include "ui/documents/affichage_web.h"
#include "base/persons_test_support.h"
#include "base/ranks.h"
#include "base/settings_base.h"
#include "base/settings_general.h"
#include "common/printer_choice.h"
#include "common/report_options.h"
#include "platform/draw/printer.h"
#include "platform/ui/form_ways.h"
#include "platform/ui/menu.h"
#include "testing/html_checks.h"
#include "testing/scripted_messages.h"
#include "ui/main/entrees_fenetres.h"
#include "ui/main/frm_debut.h"
#include "ui/main/mdi_form1.h"
#include "ui/texts/traduire_feuille.h"

using R_GRAPHE::ConjointRacine;
using R_GRAPHE::RacineGraphe;
using testing_support::ScriptedMessages;

namespace {

// The main window without its start-up.
class Principale : public MDIForm1 {
 public:
  // Left empty so that showing the window in SetUp skips the base class's load; SetUp then makes
  // its own call to Appliquer_EtatMenus(true).
  void Form_Load() override {}
};

// Fixture for the window itself. Tests reach the window through Imprimer() and describe its
// visible frames as a string from Cadres(), so a change of layout shows as one differing digit.
class ImpressionTest : public persons_test::BaseTest {
 protected:
  // The order matters: the printer, the registration, the persons and the globals are in place
  // before the main window is shown and its menus are set, since opening the report window reads
  // them.
  void SetUp() override {
    BaseTest::SetUp();
    // The window's printer list and its first choice come from here, so the tests expect "Bureau"
    // in portrait and do not depend on the printers of the machine.
    vb::SetStandInPrinters({{"Bureau", vb::vbPRORPortrait, vb::vbPRPSA4}});
    Enregistrer_FenetreImpression();
    // An empty form under the chooser's name; the chooser test attaches a ModalHook to that name
    // to play the user's choice.
    vb::RegisterForm("FrmNom", [] { return new vb::Form("FrmNom"); });
    // The tests count on the numbers 1 to 60: 57 is the person displayed, 8 and 12 are others to
    // switch to, and 61 is just past the end.
    for (int i = 1; i <= 60; ++i) Ecrire_Identite(Nouvelle_Personne(), "MARTIN;Personne " + std::to_string(i) + ";;;");
    // Person 9 has a record but gets rank 0, as a deleted person would: 57 gives 57, while 0, 9
    // and 61 give 0.
    RangDansOrdre = [](int32_t n) { return n >= 1 && n <= NumeroMaxPersonne && n != kSupprimee ? n : 0; };
    PersonneAffichee = 57;
    // Cleared so that a report person of 57 after opening can only have come from the displayed
    // person.
    PersonneRapport = PersonneChoisie = 0;
    principale_.Show();
    principale_.Appliquer_EtatMenus(true);
    // The hook keeps a pointer to this fixture and writes into aide_, so TearDown removes it
    // before anything else.
    vb::SetHelpLineHook([this](const std::string& t) { aide_ = t; });
  }
  // Undoes SetUp from the inside out: the report window goes before the main window that holds it,
  // and the forms are unregistered only once both are unloaded.
  void TearDown() override {
    vb::SetHelpLineHook(nullptr);
    // Looked up by name because a test may already have closed the window, as the Escape test does
    // with its first one.
    if (vb::Form* f = vb::FindForm("FrmImpression")) f->Unload();
    vb::CollectUnloaded();
    // Unloading the main window asks message 2978; the Yes is queued first so that the unload goes
    // through.
    messages_.ExpectMsgBox("M2978", vb::vbYes);
    principale_.Unload();
    vb::UnregisterForm("FrmNom");
    vb::UnregisterForm("FrmImpression");
    // Ends any document still open on the printer before the list of printers is emptied under it.
    vb::Printer().EndDoc();
    vb::SetStandInPrinters({});
    ImprimanteChoisie = {};
    // The rank rule goes back to the plain range test, so person 9 no longer counts as deleted
    // after this fixture.
    RangDansOrdre = [](int32_t n) { return n >= 1 && n <= NumeroMaxPersonne ? n : 0; };
    PersonneAffichee = PersonneRapport = PersonneChoisie = 0;
    BaseTest::TearDown();
  }
  // Fichier > Imprimer, as the user picks it.
  FrmImpression& Imprimer() {
    // The window is found by name and not built here, so each test passes through the registration
    // and the menu command. If it is already open, the same instance comes back with its choices.
    principale_.Mnu("MnuImprimer").Click();
    auto* f = dynamic_cast<FrmImpression*>(vb::FindForm("FrmImpression"));
    EXPECT_NE(f, nullptr);
    return *f;
  }
  // The help line after the mouse moved over the control.
  std::string Survoler(vb::Control& c) {
    // sendEvent delivers the move before it returns, so aide_ is already up to date. A control
    // without a help line leaves the previous text there, which the help line test relies on.
    QMouseEvent e(QEvent::MouseMove, QPointF(1, 1), QPointF(1, 1), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(c.widget(), &e);
    return aide_;
  }
  // Only the tag is filled, as it is what tells the band what is dragged: a bare number such as
  // "8" is a person, while "I12" and "E3" are other things.
  static vb::DragSource Glisse(const std::string& tag) {
    vb::DragSource s;
    s.Tag = tag;
    return s;
  }
  // The frames of the right column and the two panels shown, in that order:
  // Cdr(5), Cdr(7), Cdr(6), Cdr(2), Cdr(3), Cdr(4), PnlType(0), PnlType(1).
  static std::string Cadres(const FrmImpression& f) {
    // Example: the mixed chart gives "10110010", that is Cdr(5), Cdr(6), Cdr(2) and PnlType(0)
    // shown, and Cdr(7), Cdr(3), Cdr(4) and PnlType(1) hidden.
    std::string v;
    for (int i : {5, 7, 6, 2, 3, 4}) v += f.Cdr(i).Visible() ? '1' : '0';
    for (int i : {0, 1}) v += f.PnlType(i).Visible() ? '1' : '0';
    return v;
  }
  // A static constant, so the rank lambda in SetUp can use it without capturing the fixture.
  static constexpr int32_t kSupprimee = 9;

  Principale principale_;
  ScriptedMessages messages_;
  std::string aide_;
};

// Checks the state a first opening must give before any click. Later tests start from these
// values, for instance 5 ancestor and 3 descendant generations, so a change of a default here
// shifts their expected numbers too.
TEST_F(ImpressionTest, OpensOnThePersonOfTheFamilyChartWithTheChartFamilyAndItsDesignValues) {
  ASSERT_TRUE(principale_.Mnu("MnuImprimer").Enabled());
  FrmImpression& f = Imprimer();
  EXPECT_TRUE(textes::Verifier_Table(f).empty());
  EXPECT_TRUE(f.MDIChild());
  EXPECT_TRUE(f.Visible());
  // Message texts in these tests read as M, the message number and two placeholders, so comparing
  // the text checks which message was used, here 142.
  EXPECT_EQ(f.Caption(), "M142 &1 &2");
  EXPECT_EQ(PersonneRapport, 57);
  EXPECT_EQ(f.E_Pers.Caption(), Nom_DatesVie(57));
  EXPECT_TRUE(f.KeyPreview());
  EXPECT_TRUE(f.MnuImprimer.Enabled());
  // The chart family with the mixed chart.
  EXPECT_TRUE(f.OptTypeImp(0).Value());
  EXPECT_TRUE(f.OptImpression(0).Value());
  EXPECT_EQ(Cadres(f), "10110010");
  // The kind inside the other two families is their design one.
  EXPECT_TRUE(f.OptImpression(1).Value());
  EXPECT_TRUE(f.OptImpression(8).Value());
  EXPECT_TRUE(f.OptTri(0).Value());
  EXPECT_EQ(f.ChkFormat.Value(), vb::vbUnchecked);
  EXPECT_EQ(f.ChkImplexe.Value(), vb::vbChecked);
  EXPECT_EQ(f.Chx_Date.Value(), vb::vbChecked);
  EXPECT_TRUE(f.Chx_Fiche(1).Value());
  EXPECT_TRUE(f.OptType(0).Value());
  EXPECT_TRUE(f.PnlChrono(0).Value());
  EXPECT_EQ(f.TxNbAsc.Caption(), "5");
  EXPECT_EQ(f.TxNbDesc.Caption(), "3");
  EXPECT_EQ(f.TxMaxPolice.Caption(), "9");
  EXPECT_EQ(f.TxtGenPage.Text(), "5");
  EXPECT_EQ(f.TxHorizon.Text(), "99");
  EXPECT_EQ(f.TxVertical.Text(), "99");
  // The marks are single bytes in the program's one-byte text encoding. Typed as UTF-8 characters
  // they would take several bytes each and no longer match.
  EXPECT_EQ(f.TxtAbnaiss.Text(), "\xBA");
  EXPECT_EQ(f.TxtAbMariage.Text(), "\xD7");
  EXPECT_EQ(f.TxtAbDécès.Text(), "\x86");
  // The arrows of the person button and of the orientations.
  EXPECT_EQ(f.CmdPers.FontName(), "Wingdings");
  EXPECT_EQ(f.CmdPers.Caption(), "\xF2");
  // The index in this list is the index in PnlChrono, which is also the orientation number handed
  // to the chart. The characters are arrows only in Wingdings, so the font is checked along with
  // the caption.
  const char* fleches[] = {"\xF0", "\xEF", "\xF2", "\xF1"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(f.PnlChrono(i).FontName(), "Wingdings");
    EXPECT_EQ(f.PnlChrono(i).Caption(), fleches[i]);
  }
  // The printer panel: the current printer, the fonts.
  EXPECT_EQ(f.CboImprimante.Text(), "Bureau");
  EXPECT_EQ(f.CboOrientation.Text(), "Portrait");
  // Opening the window already records the current printer as the chosen one, without any pick in
  // the list.
  EXPECT_EQ(ImprimanteChoisie.DeviceName, "Bureau");
  EXPECT_GT(f.LDPolice.ListCount(), 0);
  EXPECT_EQ(f.LDPolice.Text(), NomPolice);
}

// The command must not load the window again: the typed 7, the sheets family and person 57 all
// survive, even though person 12 is displayed by the time of the second command.
TEST_F(ImpressionTest, ASecondPrintCommandBringsTheOpenWindowForwardWithItsChoices) {
  FrmImpression& f = Imprimer();
  f.TxHorizon.SetText("7");
  f.OptTypeImp(1).SetValue(true);
  PersonneAffichee = 12;
  principale_.Mnu("MnuImprimer").Click();
  EXPECT_EQ(vb::FindForm("FrmImpression"), &f);
  EXPECT_EQ(principale_.ActiveChild(), &f);
  EXPECT_EQ(f.TxHorizon.Text(), "7");
  EXPECT_TRUE(f.OptTypeImp(1).Value());
  EXPECT_EQ(PersonneRapport, 57);
}

// Runs each kind in a window of its own, because some kinds leave panels or the detailed box as
// the previous kind set them, and one shared window would make the results depend on the order of
// the table.
TEST_F(ImpressionTest, EachKindShowsItsFramesWithItsCaptionAndProposals) {
  struct Cas {
    int kind;
    const char* cadres;  // as Cadres() gives them
    const char* legende;  // of Cdr(7), "" when left as it was
    // The proposals the kind writes into TxGener, TxNiveaux and TxtGenPage, in that order; "-"
    // means the kind leaves that control alone.
    const char* generations, *niveaux, *parTableau;
    int detaille;
  };
  // Reading the last row: kind 10 shows Cdr(7), Cdr(6) and PnlType(0), captions Cdr(7) with
  // message 584, proposes 4 generations and 4 per table, and ticks the detailed box.
  const Cas cas[] = {
      {0, "10110010", "", "-", "-", "-", 0},
      {7, "10110010", "", "-", "-", "-", 0},
      {4, "01110010", "M583 &1 &2", "5", "-", "-", 0},
      {5, "01110010", "M584 &1 &2", "5", "-", "-", 0},
      {1, "00000101", "", "-", "-", "-", 0},
      {6, "00000101", "", "-", "-", "-", 0},
      {2, "00001101", "", "-", "5", "-", 0},
      {3, "00001101", "", "-", "3", "-", 0},
      // The two panels are left as the kind before (the mixed chart) set them.
      {8, "01100010", "M583 &1 &2", "5", "-", "-", 1},
      {10, "01100010", "M584 &1 &2", "4", "-", "4", 1},
  };
  for (const Cas& c : cas) {
    FrmImpression& f = Imprimer();
    // Values the kind must replace, or leave.
    f.Cdr(7).SetCaption("avant");
    // A dash is a value no kind proposes, so finding it after the switch proves the control was
    // not written.
    f.TxGener.SetCaption("-");
    f.TxNiveaux.SetCaption("-");
    f.TxtGenPage.SetText("-");
    // Picked by the user; the kinds selected at design are picked again.
    if (f.OptImpression(c.kind).Value()) f.OptImpression_Click(c.kind);
    else f.OptImpression(c.kind).SetValue(true);
    EXPECT_EQ(Cadres(f), c.cadres) << c.kind;
    EXPECT_EQ(f.Cdr(7).Caption(), *c.legende ? c.legende : "avant") << c.kind;
    EXPECT_EQ(f.TxGener.Caption(), c.generations) << c.kind;
    EXPECT_EQ(f.TxNiveaux.Caption(), c.niveaux) << c.kind;
    EXPECT_EQ(f.TxtGenPage.Text(), c.parTableau) << c.kind;
    EXPECT_EQ(f.ChkDonnées.Value(), c.detaille) << c.kind;
    // The ticked box shows the symbols in place of the other box content.
    EXPECT_EQ(f.Panel3D(4).Visible(), c.detaille == 1) << c.kind;
    EXPECT_EQ(f.Panel3D(0).Visible(), c.detaille == 0) << c.kind;
    // Unloading and collecting makes the next Imprimer() open a new window with its design values,
    // not return this one.
    f.Unload();
    vb::CollectUnloaded();
  }
  // 9 and the numbers outside the array change nothing.
  FrmImpression& f = Imprimer();
  // 9 is the gap in the option array, 11 lies past its end and -1 before its start. The window is
  // new, so the unchanged state is that of the mixed chart.
  for (int kind : {9, 11, -1}) {
    f.OptImpression_Click(kind);
    EXPECT_EQ(Cadres(f), "10110010") << kind;
  }
}

// A kind's proposals are written on each switch and the user's value is not remembered, whereas
// the detailed box, once a table kind ticks it, stays ticked.
TEST_F(ImpressionTest, TheProposalsReplaceWhatTheUserSetAndATableKindLeavesTheDetailedBoxTicked) {
  FrmImpression& f = Imprimer();
  f.OptImpression(2).SetValue(true);
  EXPECT_EQ(f.TxNiveaux.Caption(), "5");
  // Two presses take 5 to 7. Going to kind 3 and back then gives 5 again, which shows that the 7
  // was dropped and not saved with its kind.
  f.UDNiveaux.PressUp();
  f.UDNiveaux.PressUp();
  EXPECT_EQ(f.TxNiveaux.Caption(), "7");
  f.OptImpression(3).SetValue(true);
  EXPECT_EQ(f.TxNiveaux.Caption(), "3");
  f.OptImpression(2).SetValue(true);
  EXPECT_EQ(f.TxNiveaux.Caption(), "5");

  // The ancestor chart, then the descendant chart: the same frame, another caption.
  f.OptImpression(4).SetValue(true);
  // Takes the generations from 5 to 4, so the 5 expected after the next switch must have been
  // written by the descendant chart.
  f.UDGener.PressDown();
  f.OptImpression(5).SetValue(true);
  EXPECT_TRUE(f.Cdr(7).Visible());
  EXPECT_EQ(f.Cdr(7).Caption(), "M584 &1 &2");
  EXPECT_EQ(f.TxGener.Caption(), "5");

  // The ancestor tables leave the generations per table as they were.
  f.TxtGenPage.SetText("2");
  // Choosing the table family runs its first kind, 8, which leaves the typed 2. Kind 10 would have
  // replaced it with 4.
  f.OptTypeImp(2).SetValue(true);
  EXPECT_EQ(f.TxtGenPage.Text(), "2");
  EXPECT_EQ(f.ChkDonnées.Value(), vb::vbChecked);
  f.OptTypeImp(0).SetValue(true);
  EXPECT_EQ(f.ChkDonnées.Value(), vb::vbChecked);
  EXPECT_TRUE(f.Panel3D(4).Visible());
  EXPECT_FALSE(f.Panel3D(0).Visible());
}

// The switch runs the first kind's handler without selecting that kind's option, so the visible
// frames and the selected option may disagree until the user picks a kind.
TEST_F(ImpressionTest, TheFamilySwitchRunsTheFamilysFirstKindAndKeepsTheSelectionInsideTheFrame) {
  FrmImpression& f = Imprimer();
  f.OptTypeImp(1).SetValue(true);
  f.OptImpression(2).SetValue(true);
  EXPECT_EQ(Cadres(f), "00001101");
  f.OptTypeImp(0).SetValue(true);
  EXPECT_EQ(Cadres(f), "10110010");
  f.OptTypeImp(1).SetValue(true);
  // The frames of the family sheet, while the ancestor sheets stay selected.
  EXPECT_EQ(Cadres(f), "00000101");
  EXPECT_TRUE(f.OptImpression(2).Value());
  EXPECT_FALSE(f.OptImpression(1).Value());
  // The chosen family's frame is in front of the two others.
  const auto enfants = f.Panel3D(1).widget()->children();
  // Qt keeps sibling widgets in stacking order, and raising one moves it to the end of the
  // parent's children; a higher index therefore means further in front.
  auto rang = [&](const vb::Frame& c) { return enfants.indexOf(c.widget()); };
  EXPECT_GT(rang(f.CdrFiches), rang(f.CdrGraphe));
  EXPECT_GT(rang(f.CdrFiches), rang(f.CdrTableau));
  f.OptTypeImp(2).SetValue(true);
  // The children are read again because enfants is a copy taken before this switch changed the
  // order.
  EXPECT_GT(f.Panel3D(1).widget()->children().indexOf(f.CdrTableau.widget()),
            f.Panel3D(1).widget()->children().indexOf(f.CdrFiches.widget()));
  // Cdr(7) and Cdr(6) belong to the ancestor tables. PnlType(1) is still shown because the sheets
  // had it on and a table kind does not touch the two panels.
  EXPECT_EQ(Cadres(f), "01100001");
  // Another index does nothing.
  f.OptTypeImp_Click(3);
  EXPECT_EQ(Cadres(f), "01100001");
}

TEST_F(ImpressionTest, BoxContentAndSheetContentShowTheirSubFrames) {
  FrmImpression& f = Imprimer();
  EXPECT_FALSE(f.Cdr(0).Visible());
  f.ChxAutre.SetValue(vb::vbChecked);
  EXPECT_TRUE(f.Cdr(0).Visible());
  f.ChxAutre.SetValue(vb::vbUnchecked);
  EXPECT_FALSE(f.Cdr(0).Visible());
  f.ChkDonnées.SetValue(vb::vbChecked);
  EXPECT_TRUE(f.Panel3D(4).Visible());
  EXPECT_FALSE(f.Panel3D(0).Visible());
  f.ChkDonnées.SetValue(vb::vbUnchecked);
  EXPECT_FALSE(f.Panel3D(4).Visible());
  EXPECT_TRUE(f.Panel3D(0).Visible());

  EXPECT_FALSE(f.Cdr(1).Visible());
  // Starts with 2 because 1 is selected from the start and choosing it again would raise no click.
  // Returning to 2 in the middle makes both 0 and 1 hide a frame that was really shown.
  const std::pair<int, bool> cas[] = {{2, true}, {0, false}, {2, true}, {1, false}};
  for (const auto& [fiche, donnees] : cas) {
    f.Chx_Fiche(fiche).SetValue(true);
    EXPECT_EQ(f.Cdr(1).Visible(), donnees) << fiche;
  }
}

// PersonneChoisie carries the exchange in both directions: the window puts the present report
// person there before the chooser opens and reads the answer back afterwards, 0 standing for a
// cancel.
TEST_F(ImpressionTest, TheChooserSetsTheReportPersonAndCancellingItChangesNothing) {
  FrmImpression& f = Imprimer();
  int32_t preset = -1;
  int32_t choix = 8;
  // The hook runs when the chooser is shown modally. It notes the preset, leaves the answer and
  // hides the form, which ends the modal wait. It captures choix by reference, so the second click
  // answers 0.
  vb::ModalHook chooser("FrmNom", [&](vb::Form& nom) {
    preset = PersonneChoisie;
    PersonneChoisie = choix;
    nom.Hide();
  });
  f.CmdPers.Click();
  EXPECT_EQ(preset, 57);
  EXPECT_EQ(PersonneRapport, 8);
  EXPECT_EQ(f.E_Pers.Caption(), Nom_DatesVie(8));
  choix = 0;
  f.CmdPers.Click();
  // The second opening is preset with 8, the person just chosen, and no longer with the one
  // displayed in the main window.
  EXPECT_EQ(preset, 8);
  EXPECT_EQ(PersonneRapport, 8);
  EXPECT_EQ(f.E_Pers.Caption(), Nom_DatesVie(8));
}

// The band is dark only while a person is over it. Both leaving and dropping must give back the
// light grey, as a drop is not followed by a leave.
TEST_F(ImpressionTest, APersonDraggedOnTheBandDarkensItAndADropMakesItTheReportPerson) {
  FrmImpression& f = Imprimer();
  const int32_t avant = f.Panel3D1.BackColor();
  // A document or an event leaves the band as it is.
  for (const char* tag : {"I12", "E3"}) {
    f.Panel3D1.DragOver(Glisse(tag), 0, 0, vb::vbEnter);
    EXPECT_EQ(f.Panel3D1.BackColor(), avant) << tag;
    f.Panel3D1.DragDrop(Glisse(tag), 0, 0);
    EXPECT_EQ(PersonneRapport, 57) << tag;
  }
  f.Panel3D1.DragOver(Glisse("8"), 0, 0, vb::vbEnter);
  EXPECT_EQ(f.Panel3D1.BackColor(), 0);
  f.Panel3D1.DragOver(Glisse("8"), 0, 0, vb::vbOver);
  EXPECT_EQ(f.Panel3D1.BackColor(), 0);
  f.Panel3D1.DragOver(Glisse("8"), 0, 0, vb::vbLeave);
  EXPECT_EQ(f.Panel3D1.BackColor(), 0xC0C0C0);
  f.Panel3D1.DragOver(Glisse("8"), 0, 0, vb::vbEnter);
  f.Panel3D1.DragDrop(Glisse("8"), 0, 0);
  // This colour comes from the drop alone: the drag entered the band again just before and no
  // leave was sent.
  EXPECT_EQ(f.Panel3D1.BackColor(), 0xC0C0C0);
  EXPECT_EQ(PersonneRapport, 8);
  EXPECT_EQ(f.E_Pers.Caption(), Nom_DatesVie(8));
  // Nobody of the base: nothing changes.
  for (const std::string& tag : std::vector<std::string>{"0", std::to_string(kSupprimee), "61", "abc", ""}) {
    f.Panel3D1.DragDrop(Glisse(tag), 0, 0);
    EXPECT_EQ(PersonneRapport, 8) << tag;
    EXPECT_EQ(f.E_Pers.Caption(), Nom_DatesVie(8)) << tag;
  }
}

// The check runs when the box loses the focus, not on each key, so each case sets the text and
// then calls LostFocus by hand.
TEST_F(ImpressionTest, ALeftSheetCountIsCheckedEmptyGivesOneAndZeroIsRefusedWithItsTextKept) {
  FrmImpression& f = Imprimer();
  struct Cas {
    const char* tape;
    const char* reste;
    bool message;
  };
  // An empty box silently becomes "1". "0" and "abc" raise message 586 and keep their text for the
  // user to correct. "12" and "99" pass unchanged.
  const Cas cas[] = {{"", "1", false}, {"0", "0", true}, {"abc", "abc", true}, {"12", "12", false}, {"99", "99", false}};
  for (vb::TextBox* boite : {&f.TxVertical, &f.TxHorizon}) {
    for (const Cas& c : cas) {
      boite->SetText(c.tape);
      if (c.message) messages_.ExpectMsgBox("M586", vb::vbOK);
      boite->LostFocus();
      EXPECT_EQ(boite->Text(), c.reste) << boite->Name() << " " << c.tape;
    }
  }
  // Only an OK button, and the program's own title.
  ASSERT_FALSE(messages_.asked().empty());
  EXPECT_EQ(messages_.asked().back().buttons, vb::vbOKOnly);
  // Entering a box selects its whole text.
  f.TxHorizon.SetText("42");
  f.TxHorizon.GotFocus();
  EXPECT_EQ(f.TxHorizon.SelStart(), 0);
  // The typed "42" has two characters, so a selection from 0 with length 2 covers it whole and the
  // next key replaces it.
  EXPECT_EQ(f.TxHorizon.SelLength(), 2);
}

// Entry 0 is the spouses and entry k is definition k, so an index in the list doubles as the
// number of the definition. The report command test later picks the spouses through index 0.
TEST_F(ImpressionTest, TheKeywordListHoldsTheSpousesThenEachDefinitionWithoutItsMarker) {
  const std::pair<const char*, const char*> definitions[] = {{"$", "Profession"}, {"~", "Parrain"}, {"@", "Surnom"}};
  int16_t n = 0;
  for (const auto& [marqueur, libelle] : definitions) {
    std::string texte = libelle;
    // Definitions are numbered from 1, hence the increment before the call. Each is stored with
    // its marker and its label apart, and the list must show the label only.
    Ecrire_Indice(++n, marqueur, texte, 0);
  }
  NombreMotsCles = n;
  FrmImpression& f = Imprimer();
  ASSERT_EQ(f.LstMClé.ListCount(), 4);
  EXPECT_EQ(f.LstMClé.List(0), "M579 &1 &2");
  EXPECT_EQ(f.LstMClé.List(1), "Profession");
  EXPECT_EQ(f.LstMClé.List(2), "Parrain");
  EXPECT_EQ(f.LstMClé.List(3), "Surnom");
  f.Unload();
  vb::CollectUnloaded();
  // The three definitions are still written, but with the count at 0 a newly opened window lists
  // the spouses alone. This also puts the global back for later tests.
  NombreMotsCles = 0;
  EXPECT_EQ(Imprimer().LstMClé.ListCount(), 1);
}

TEST_F(ImpressionTest, HelpLinesOfTheControlsAndTheDescendantCountWrittenByItsArrows) {
  FrmImpression& f = Imprimer();
  const std::pair<vb::Control*, int> cas[] = {
      {&f.ChkDonnées, 1161}, {&f.ChkFormat, 1134}, {&f.ChkImplexe, 1163},      {&f.Chx_Conjoint, 1135},
      {&f.Chx_Date, 1136},   {&f.Chx_Evt, 1162},   {&f.Chx_Fiche(2), 1139},    {&f.ChxAutre, 1140},
      {&f.ChxContRapport(7), 1141}, {&f.CmdPers, 1142}, {&f.E_Pers, 1143},     {&f.LstMClé, 1144},
      {&f.MnuImprimer, 1145}, {&f.OptImpression(0), 1146}, {&f.OptImpression(7), 1153}, {&f.OptTri(3), 1154},
      {&f.TxGener, 1155},    {&f.TxNbAsc, 1155},   {&f.TxHorizon, 1156},       {&f.TxMaxPolice, 1157},
      {&f.TxNiveaux, 1158},  {&f.TxVertical, 1159},
  };
  for (const auto& [controle, message] : cas)
    EXPECT_EQ(Survoler(*controle), Lire_Message(message)) << controle->Name() << " " << controle->Index();
  // Controls without a line leave the one before.
  for (vb::Control* c : {static_cast<vb::Control*>(&f.OptImpression(10)), static_cast<vb::Control*>(&f.OptImpression(8)),
                         static_cast<vb::Control*>(&f.TxNbDesc), static_cast<vb::Control*>(&f.Chx_Doc)})
    EXPECT_EQ(Survoler(*c), Lire_Message(1159)) << c->Name();
  f.UDNbDesc.PressUp();
  EXPECT_EQ(aide_, Lire_Message(1155));
  EXPECT_EQ(f.TxNbDesc.Caption(), "4");
  // The preview box reads its caption when the line is shown.
  f.ChkFormat.SetCaption("Format RTF");
  EXPECT_EQ(Survoler(f.ChkFormat), Lire_Message(1133));
}

// Each pair of arrows must stop at its limits without wrapping round, and must write the number
// into its own label or box.
TEST_F(ImpressionTest, TheUpDownsKeepToTheirRanges) {
  FrmImpression& f = Imprimer();
  struct Cas {
    vb::UpDown* fleches;
    vb::Control* nombre;
    const char* mini;
    const char* maxi;
  };
  const Cas cas[] = {{&f.UDMaxPolice, &f.TxMaxPolice, "5", "20"}, {&f.UDNbAsc, &f.TxNbAsc, "1", "30"},
                     {&f.UDNbDesc, &f.TxNbDesc, "1", "30"},       {&f.UDGener, &f.TxGener, "1", "30"},
                     {&f.UDNiveaux, &f.TxNiveaux, "1", "30"},     {&f.UpDown1, &f.TxtGenPage, "1", "10"}};
  for (const Cas& c : cas) {
    // Forty presses exceed the widest range, 1 to 30, from any starting value. The font size, for
    // example, goes from 9 to 20 in eleven presses and the others must change nothing.
    for (int i = 0; i < 40; ++i) c.fleches->PressUp();
    EXPECT_EQ(c.nombre->Text(), c.maxi) << c.fleches->Name();
    for (int i = 0; i < 40; ++i) c.fleches->PressDown();
    EXPECT_EQ(c.nombre->Text(), c.mini) << c.fleches->Name();
  }
}

TEST_F(ImpressionTest, EscapeClosesTheWindowAndEnterRunsTheReport) {
  FrmImpression& f = Imprimer();
  // The chart goes to the stand-in printer, which asks for its file.
  messages_.ExpectSaveFile("");
  // The handler takes the key by reference and sets it to 0 once it has acted on it, so a variable
  // is needed here to see that Enter was consumed.
  int enter = 13;
  f.Form_KeyPress(enter);
  EXPECT_EQ(enter, 0);
  // The empty file name cancelled the chart, and the window must still be there afterwards.
  EXPECT_NE(vb::FindForm("FrmImpression"), nullptr);
  int escape = 27;
  f.Form_KeyPress(escape);
  // From here the first window is gone, so f must not be used any more; the second opening is held
  // in g.
  EXPECT_EQ(vb::FindForm("FrmImpression"), nullptr);
  vb::CollectUnloaded();
  // Opened again, it starts from its design and the displayed person.
  PersonneAffichee = 12;
  FrmImpression& g = Imprimer();
  EXPECT_EQ(PersonneRapport, 12);
  EXPECT_EQ(g.TxHorizon.Text(), "99");
}

// The size is fixed on the MDI frame around the window, so the test resizes that frame and expects
// it to keep its size.
TEST_F(ImpressionTest, TheWindowCannotBeResizedAndHoldsItsFramesWhole) {
  FrmImpression& f = Imprimer();
  auto* cadre = qobject_cast<QMdiSubWindow*>(f.window()->parentWidget());
  ASSERT_NE(cadre, nullptr);
  const QSize taille = cadre->size();
  cadre->resize(taille + QSize(300, 200));
  EXPECT_EQ(cadre->size(), taille);
  EXPECT_FALSE(cadre->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(cadre->windowFlags() & Qt::WindowMaximizeButtonHint);
  // Every frame of the window lies inside its inner area.
  for (vb::Control* c : f.Controls()) {
    // A control inside a frame has its position relative to that frame, so only those placed
    // directly on the window can be compared with the window's inner size.
    if (c->Container()) continue;
    EXPECT_LE(c->Left() + c->Width(), f.ScaleWidth()) << c->Name() << " " << c->Index();
    EXPECT_LE(c->Top() + c->Height(), f.ScaleHeight()) << c->Name() << " " << c->Index();
  }
}

}  // namespace

// ---- the report command ------------------------------------------------------------

// The report command with stand-ins for the back-ends of other modules: each
// records its call and CheminSortie (and ModeSite); a work folder and the
// base name "Famille"; the printers A and B.
class CommandeRapport : public ImpressionTest {
 protected:
  // Runs the base SetUp first, then replaces its printer by A and B. A is the current one, so a
  // report that ends up on B shows that the choice in the panel was followed.
  void SetUp() override {
    ImpressionTest::SetUp();
    vb::SetStandInPrinters({{"A", vb::vbPRORPortrait, vb::vbPRPSA4}, {"B", vb::vbPRORLandscape, vb::vbPRPSA4}});
    ancienDossier_ = DossierTravail;
    ancienNom_ = NomBase;
    DossierTravail = dossier.Path();
    NomBase = "Famille";
    VoiesRapports& v = Voies_Rapports();
    // Notes CheminSortie at the moment of the call, which proves that the command had prepared the
    // output path before it called the writer.
    const auto noter = [this](const std::string& nom) { appels_.push_back(nom + " " + CheminSortie); };
    v.RTF_Famille = [=](const int32_t& p, const std::string&) { noter("RTF_Famille " + std::to_string(p)); };
    v.HTM_Famille = [=](const int32_t&) {
      noter("HTM_Famille " + std::to_string(ModeSite));
      // A site's writer leaves its home page there.
      if (ModeSite == 1) CheminSortie = Dossier_Site() + "homepage.htm";
      // The file must exist for the result to be offered. The RTF writer above leaves none, and
      // the tests that use it accordingly expect no message 569.
      testing_support::WriteFile(CheminSortie, "<html></html>");
    };
    // Records the person, the generations, the generations per table, the data item and
    // MarqueDonnee, so one string shows how the command read the controls.
    v.HTM_TableauAscendants = [=](const int32_t& p, const int16_t& g, const int16_t& t, const int16_t& m) {
      noter("HTM_TableauAscendants " + std::to_string(p) + " " + std::to_string(g) + " " + std::to_string(t) + " " +
            std::to_string(m) + " " + MarqueDonnee);
      testing_support::WriteFile(CheminSortie, "<html></html>");
    };
  }
  // The writers are cleared first because they hold a pointer to this fixture, and the navigation
  // hook because a test makes it refer to a local list. The base TearDown comes last, once the
  // saved folder and name are back.
  void TearDown() override {
    Voies_Rapports() = {};
    Voies_Web().NaviguerFichier = nullptr;
    vb::UnregisterForm("FrmOLE");
    DossierTravail = ancienDossier_;
    NomBase = ancienNom_;
    FichesConjoints = 0;
    ModeSite = 0;
    CheminSortie.clear();
    ImpressionTest::TearDown();
  }
  // Picks by text so that the tests do not depend on the order of the list; a missing entry is
  // reported as a failure instead of leaving the old choice unnoticed.
  static void Choisir(vb::ComboBox& liste, const std::string& texte) {
    for (int i = 0; i < liste.ListCount(); ++i)
      if (liste.List(i) == texte) return liste.SetListIndex(i);
    ADD_FAILURE() << "no entry " << texte;
  }
  // A union of h and f, at the end of both union lists.
  static int32_t Unir(int32_t h, int32_t f) {
    // The link is stored both ways: the union names its two spouses, and each spouse's own list
    // receives the union.
    const int32_t m = Nouveau_Mariage();
    Ecrire_Epoux(m, h);
    Ecrire_Epouse(m, f);
    Maj_UnionsPersonne(h, m, "A");
    Maj_UnionsPersonne(f, m, "A");
    return m;
  }
  // The chart of the report window printed to a PDF file, as the printer's
  // file question is answered.
  void Tracer(FrmImpression& f, const std::string& pdf) {
    // The answer must be queued first, since the click prints the chart and asks for the file
    // before it returns.
    messages_.ExpectSaveFile(pdf);
    f.MnuImprimer.Click();
  }

  std::vector<std::string> appels_;
  std::string ancienDossier_, ancienNom_;
};

TEST_F(CommandeRapport, TheCoupleChartAsksForTheUnionOnlyWhenThePersonHasSeveral) {
  const int32_t h = 1, femmes[] = {2, 3, 4};
  Ecrire_Sexe(h, "H");
  const std::string pdf = dossier.File("couple.pdf");
  struct Cas {
    int unions;
    std::vector<int> reponses;  // to the questions, in order
    int32_t epouse;             // of the chart drawn, 0 none
  };
  // One union: no question and wife 2. Three unions answered No then Yes: the second wife, 3.
  // Three times No: no spouse is chosen, no file is asked for and nothing is drawn.
  const Cas cas[] = {{1, {}, 2}, {3, {vb::vbNo, vb::vbYes}, 3}, {3, {vb::vbNo, vb::vbNo, vb::vbNo}, 0}};
  FrmImpression& f = Imprimer();
  PersonneRapport = h;
  f.OptImpression(7).SetValue(true);
  int faites = 0;
  for (const Cas& c : cas) {
    // faites runs on across the cases, so the second case adds only the two missing unions and the
    // third adds none.
    for (; faites < c.unions; ++faites) Unir(h, femmes[faites]);
    // Cleared before each run so that a root left by the previous chart cannot pass for a new one.
    RacineGraphe = ConjointRacine = 0;
    // The questions follow the order in which the unions were made, and each names the wife
    // concerned, so answer k belongs to femmes[k].
    for (size_t k = 0; k < c.reponses.size(); ++k) messages_.ExpectMsgBox("M942 " + Nom_Personne(femmes[k]), c.reponses[k]);
    if (c.epouse) messages_.ExpectSaveFile(pdf);
    f.MnuImprimer.Click();
    EXPECT_EQ(ConjointRacine, c.epouse) << c.unions;
    EXPECT_EQ(RacineGraphe, c.epouse ? h : 0);
    EXPECT_EQ(vb::FileExists(pdf), c.epouse != 0);
    // Removed so that the next case finds the file only if its own run wrote it.
    if (vb::FileExists(pdf)) vb::Kill(pdf);
  }
  EXPECT_TRUE(GrapheCouple);
  // Without a union: message 941 and nothing drawn.
  PersonneRapport = 5;
  messages_.ExpectMsgBox("M941");
  f.MnuImprimer.Click();
  EXPECT_EQ(ConjointRacine, 0);
}

TEST_F(CommandeRapport, ALongJobRefusesTheCommandAfterTheUnionQuestionsAndEnterRunsIt) {
  Ecrire_Sexe(1, "H");
  Unir(1, 2);
  Unir(1, 3);
  FrmImpression& f = Imprimer();
  PersonneRapport = 1;
  f.OptImpression(7).SetValue(true);
  // Opens a job that stays running during the command, which must then refuse with message 503
  // instead of starting a second one.
  vb::Jobs().Begin("travail");
  // The order of these two is part of the test: the union question comes first and the refusal
  // only after it has been answered.
  messages_.ExpectMsgBox("M942", vb::vbYes).ExpectMsgBox("M503");
  int entree = 13;
  f.Form_KeyPress(entree);
  EXPECT_EQ(entree, 0);
  vb::Jobs().End();
  EXPECT_TRUE(f.MnuImprimer.Enabled());
}

TEST_F(CommandeRapport, TheDataItemMustBePickedAndTheSpousesOnlyGoWithChartsThatHaveDescendants) {
  FrmImpression& f = Imprimer();
  ASSERT_TRUE(f.OptTypeImp(2).Enabled());
  f.ChxAutre.SetValue(vb::vbChecked);
  // Nothing is selected in the list although its box is ticked, which the command refuses with
  // message 580 before asking for a file.
  f.LstMClé.SetListIndex(-1);
  messages_.ExpectMsgBox("M580");
  f.MnuImprimer.Click();
  // The spouses with the ancestor chart: refused.
  f.LstMClé.SetListIndex(0);
  f.OptImpression(4).SetValue(true);
  messages_.ExpectMsgBox("M581");
  f.MnuImprimer.Click();
  // A table reads the chart frame's kind: refused under 4, accepted under 0.
  f.OptTypeImp(2).SetValue(true);
  messages_.ExpectMsgBox("M581");
  f.MnuImprimer.Click();
  EXPECT_TRUE(appels_.empty());
  f.OptImpression(0).SetValue(true);
  f.OptTypeImp(2).SetValue(true);
  // Typed after the kinds are picked, because switching to the ancestor tables would write its own
  // proposal of 5 over it.
  f.TxGener.SetCaption("4");
  f.TxtGenPage.SetText("3,5");
  const std::string page = dossier.File("tableau.htm");
  messages_.ExpectSaveFile(page).ExpectMsgBox("M569", vb::vbNo);
  f.MnuImprimer.Click();
  // Traced through: person 57, 4 generations from TxGener, 3 per table because "3,5" is read up to
  // the comma, data item 0 for the spouses, then MarqueDonnee and the picked path. The refused
  // attempts left no entry.
  EXPECT_EQ(appels_, std::vector<std::string>{"HTM_TableauAscendants 57 4 3 0 # " + page});
  EXPECT_EQ(ModeSite, 0);
  EXPECT_TRUE(vb::FileExists(dossier.File("Telvora.css")));
  EXPECT_EQ(messages_.LastFileRequest().title, "M568 &1 &2");
  EXPECT_EQ(messages_.LastFileRequest().filter, "HTML (*.htm) |*.htm|");
}

TEST_F(CommandeRapport, AnRtfSheetReportWritesThePickedFileWithoutStyleSheetAndACancelEndsSilently) {
  FrmImpression& f = Imprimer();
  f.OptTypeImp(1).SetValue(true);
  ASSERT_TRUE(f.OptType(1).Enabled());
  f.OptType(1).SetValue(true);
  const std::string rtf = dossier.File("fiche.rtf");
  messages_.ExpectSaveFile(rtf);
  f.MnuImprimer.Click();
  EXPECT_EQ(appels_, std::vector<std::string>{"RTF_Famille 57 " + rtf});
  const vb::FileDialogRequest& d = messages_.LastFileRequest();
  EXPECT_EQ(d.title, "M567 &1 &2");
  EXPECT_EQ(d.filter, "Rich Text Format (*.rtf) |*.rtf|");
  // The dialog starts in the work folder and proposes the name of the base with the extension of
  // the output; the HTML page test expects the same rule with .htm.
  EXPECT_EQ(messages_.LastDialogStart(), (vb::FileDialogStart{dossier.Path(), "Famille.rtf"}));
  EXPECT_TRUE(d.overwritePrompt);
  EXPECT_FALSE(vb::FileExists(dossier.File("Telvora.css")));
  messages_.ExpectSaveFile("");
  f.MnuImprimer.Click();
  // Still one call: the empty answer ended the command before the writer was reached, without a
  // message.
  EXPECT_EQ(appels_.size(), 1u);
}

TEST_F(CommandeRapport, AnHtmlPageReplacesTheStyleSheetBesideItAndASiteMakesOrReusesItsFolder) {
  FrmImpression& f = Imprimer();
  f.OptTypeImp(1).SetValue(true);
  f.OptType(2).SetValue(true);
  // A style sheet already lies beside the page, with known content, so the test can tell a
  // replaced file from one that was left alone.
  testing_support::WriteFile(dossier.File("Telvora.css"), "ancienne");
  const std::string page = dossier.File("famille.htm");
  messages_.ExpectSaveFile(page).ExpectMsgBox("M569", vb::vbNo);
  f.MnuImprimer.Click();
  EXPECT_EQ(appels_, std::vector<std::string>{"HTM_Famille 0 " + page});
  EXPECT_NE(testing_support::ReadFile(dossier.File("Telvora.css")), "ancienne");
  EXPECT_EQ(messages_.LastDialogStart(), (vb::FileDialogStart{dossier.Path(), "Famille.htm"}));
  // The site: twice, the second time in the folder made the first; Yes shows
  // the home page the writer left.
  std::vector<std::string> montres;
  vb::RegisterForm("FrmOLE", [] { return new vb::Form("FrmOLE"); });
  Voies_Web().NaviguerFichier = [&](vb::Form&, const std::string& chemin) { montres.push_back(chemin); };
  f.OptType(3).SetValue(true);
  const std::string site = dossier.Path() + "/Famille/";
  for (int fois = 0; fois < 2; ++fois) {
    // No file question is queued: the site goes to a folder made from the work folder and the name
    // of the base, so only the offer to show it remains.
    messages_.ExpectMsgBox("M569", vb::vbYes);
    f.MnuImprimer.Click();
  }
  EXPECT_EQ(appels_.size(), 3u);
  EXPECT_EQ(appels_[1], "HTM_Famille 1 " + site + "index.htm");
  EXPECT_EQ(appels_[2], appels_[1]);
  EXPECT_TRUE(vb::FileExists(site + "Telvora.css"));
  // The writer was given index.htm and changed CheminSortie to the home page. The viewer receives
  // the changed path, so the command must read CheminSortie after the writer returns, not keep the
  // earlier one.
  EXPECT_EQ(montres, (std::vector<std::string>{site + "homepage.htm", site + "homepage.htm"}));
  // A viewer that cannot navigate: message 701.
  Voies_Web().NaviguerFichier = [](vb::Form&, const std::string&) { throw vb::RuntimeError(5, "navigation"); };
  // The exception thrown by the viewer must end as message 701 and not leave the click handler.
  messages_.ExpectMsgBox("M569", vb::vbYes).ExpectMsgBox("M701");
  f.MnuImprimer.Click();
  if (vb::Form* ole = vb::FindForm("FrmOLE")) ole->Unload();
}

// With no person to report on (none shown when the window opened, as in a
// base without persons, or one deleted since it was chosen), every report and
// output says so and stops: no file is asked for, none is written, nothing is
// offered. Once a person is chosen, the report is written.
TEST_F(CommandeRapport, WithoutAPersonEveryReportSaysSoAndAsksForNoFile) {
  // The real writers replace the recording ones, so a report that went ahead for nobody would
  // leave real files in the folder.
  Installer_VoiesRtf();
  Installer_RapportsHtml();
  PersonneAffichee = 0;
  FrmImpression& f = Imprimer();
  ASSERT_EQ(PersonneRapport, 0);
  struct Rapport {
    int famille, genre;
    int sortie;  // of a sheet report; -1 for charts and tables
  };
  std::vector<Rapport> rapports = {{0, 0, -1}, {0, 7, -1}, {0, 4, -1}, {0, 5, -1}, {2, 8, -1}, {2, 10, -1}};
  // Four kinds of sheet by four outputs make 16 combinations; with the six charts and tables that
  // is 22 reports, each tried for nobody and for deleted person 9.
  for (int genre : {6, 1, 2, 3})
    for (int sortie : {0, 1, 2, 3}) rapports.push_back({1, genre, sortie});
  // A listing taken before the runs. Comparing it after each one catches a stray work file as well
  // as a finished report.
  const std::vector<std::string> avant = vb::DirList(vb::JoinPath(dossier.Path(), "*"));
  for (const int32_t personne : {0, kSupprimee}) {
    PersonneRapport = personne;
    for (const Rapport& r : rapports) {
      SCOPED_TRACE(testing::Message() << personne << ": " << r.famille << " " << r.genre << " " << r.sortie);
      f.OptTypeImp(r.famille).SetValue(true);
      f.OptImpression(r.genre).SetValue(true);
      if (r.sortie >= 0) f.OptType(r.sortie).SetValue(true);
      // Message 2890 is the only answer queued, so a file question or an offer to open a result
      // would have nothing to answer it.
      messages_.ExpectMsgBox("M2890");
      f.MnuImprimer.Click();
      EXPECT_TRUE(messages_.AllUsed());
      EXPECT_FALSE(vb::Jobs().Visible());
      EXPECT_EQ(vb::DirList(vb::JoinPath(dossier.Path(), "*")), avant);
    }
  }
  // The same window is used after all the refusals, which shows that they left the command ready
  // to work.
  f.Panel3D1.DragDrop(Glisse("57"), 0, 0);
  f.OptTypeImp(1).SetValue(true);
  f.OptImpression(6).SetValue(true);
  f.OptType(1).SetValue(true);
  const std::string rtf = dossier.File("personne.rtf");
  messages_.ExpectSaveFile(rtf).ExpectMsgBox("M569", vb::vbNo);
  f.MnuImprimer.Click();
  EXPECT_TRUE(vb::FileExists(rtf));
  EXPECT_TRUE(messages_.AllUsed());
}

// A person without parents, spouse or children still has every report: its
// file is written and offered (the printer's file is the PDF asked for).
TEST_F(CommandeRapport, APersonWithoutRelativesGetsEveryReportWrittenAndOffered) {
  Installer_VoiesRtf();
  Installer_RapportsHtml();
  FrmImpression& f = Imprimer();
  ASSERT_EQ(PersonneRapport, 57);
  struct Rapport {
    int famille, genre, sortie;  // sortie: of a sheet report, -1 otherwise
    const char* fichier;         // answered to the file question; "" for the site
    size_t questions;            // the offer to open it (569)
  };
  // Kind 7 is left out because it needs a union, which this person lacks; without one it ends with
  // message 941.
  std::vector<Rapport> rapports = {{0, 0, -1, "mixte.pdf", 0},
                                   {0, 4, -1, "asc.pdf", 0},
                                   {0, 5, -1, "desc.pdf", 0},
                                   {2, 8, -1, "tabasc.htm", 1},
                                   {2, 10, -1, "tabdesc.htm", 1}};
  for (int genre : {6, 1, 2, 3}) {
    rapports.push_back({1, genre, 0, "fiche.pdf", 0});
    rapports.push_back({1, genre, 1, "fiche.rtf", 1});
    rapports.push_back({1, genre, 2, "fiche.htm", 1});
    rapports.push_back({1, genre, 3, "", 1});
  }
  for (const Rapport& r : rapports) {
    SCOPED_TRACE(testing::Message() << r.famille << " " << r.genre << " " << r.sortie);
    f.OptTypeImp(r.famille).SetValue(true);
    f.OptImpression(r.genre).SetValue(true);
    if (r.sortie >= 0) f.OptType(r.sortie).SetValue(true);
    const std::string chemin = *r.fichier ? dossier.File(r.fichier) : dossier.File("Famille/index.htm");
    // The four kinds of sheet share the same file names, so an earlier file is deleted or it would
    // hide a report that wrote nothing.
    if (vb::FileExists(chemin)) vb::Kill(chemin);
    if (*r.fichier) messages_.ExpectSaveFile(chemin);
    for (size_t i = 0; i < r.questions; ++i) messages_.ExpectMsgBox("M569", vb::vbNo);
    f.MnuImprimer.Click();
    EXPECT_TRUE(messages_.AllUsed());
    EXPECT_TRUE(vb::FileExists(chemin)) << chemin;
    EXPECT_FALSE(vb::Jobs().Visible());
  }
}

TEST_F(CommandeRapport, AnAncestorSheetReportPrintsOnThePickedPrinterAndClearsTheSpousesBox) {
  FrmImpression& f = Imprimer();
  f.OptTypeImp(1).SetValue(true);
  f.OptImpression(2).SetValue(true);
  f.Chx_Conjoint.SetValue(vb::vbChecked);
  Choisir(f.CboImprimante, "B");
  const std::string pdf = dossier.File("ascendants.pdf");
  messages_.ExpectSaveFile(pdf);
  std::string imprimante;
  // The pump is called while the report is running, the only time the chosen printer can be
  // observed, since A is current again once the list has ended.
  vb::Jobs().SetEventPump([&] { imprimante = vb::Printer().DeviceName(); });
  f.MnuImprimer.Click();
  // The pump refers to the local variable imprimante, so it is removed before the test goes out of
  // scope.
  vb::Jobs().SetEventPump(nullptr);
  EXPECT_TRUE(vb::FileExists(pdf));
  EXPECT_EQ(imprimante, "B");
  // Ended as the printed lists end: the printer the window found is current again.
  EXPECT_EQ(vb::Printer().DeviceName(), "A");
  EXPECT_EQ(FichesConjoints, 0);
  EXPECT_EQ(f.Chx_Conjoint.Value(), vb::vbUnchecked);
  // The report rewrote the shared ancestor work files, so their owner must now be this window.
  EXPECT_EQ(ProprietaireAscDesc, kProprietaireImpression);
}

// A damaged base where the person's father is his own father and mother:
// the ancestor report without Implexe ends, the father listed once and met
// again twice.
TEST_F(CommandeRapport, AnAncestorReportWithoutImplexeEndsOnAParentCycle) {
  Ecrire_Sexe(3, "H");
  Ecrire_Pere(57, 3);
  Ecrire_Pere(3, 3);
  Ecrire_Mere(3, 3);
  // Person 3 appears twice as a child of himself, once through the father link and once through
  // the mother link, to match the records above.
  for (int32_t enfant : {57, 3, 3}) Maj_EnfantsPersonne(3, enfant, "A");
  FrmImpression& f = Imprimer();
  f.OptTypeImp(1).SetValue(true);
  f.OptImpression(2).SetValue(true);
  f.ChkImplexe.SetValue(vb::vbUnchecked);
  // Deep on purpose: followed without a stop, the cycle doubles at each generation, 1, 2, 4, 8 and
  // so on, whereas a report that stops at a repeated ancestor ends at once.
  f.TxNiveaux.SetCaption("18");
  const std::string pdf = dossier.File("ascendants.pdf");
  messages_.ExpectSaveFile(pdf);
  f.MnuImprimer.Click();
  EXPECT_TRUE(vb::FileExists(pdf));
  EXPECT_EQ(Implexe, 0);
  // The two entries are person 57 and his father, 3. The repeats are counted by
  // Compter_Occurrences and add no entry of their own.
  EXPECT_EQ(NombreEntrees, 2);
  EXPECT_EQ(Compter_Occurrences(3), 3);
  EXPECT_FALSE(vb::Jobs().Visible());
}

TEST_F(CommandeRapport, TheHtmlTablesWriteTheAncestorsThatTheCommandAsksFor) {
  Installer_RapportsHtml();
  Ecrire_Sexe(3, "H");
  Ecrire_Pere(57, 3);
  Maj_EnfantsPersonne(3, 57, "A");
  FrmImpression& f = Imprimer();
  f.OptTypeImp(1).SetValue(true);
  ASSERT_TRUE(f.OptTypeImp(2).Enabled());
  // The tables take their layout from the kind selected in the chart frame, so that kind is picked
  // before the family changes to tables.
  f.OptImpression(0).SetValue(true);
  f.OptTypeImp(2).SetValue(true);
  f.TxGener.SetCaption("4");
  f.TxtGenPage.SetText("3");
  const std::string page = dossier.File("tableau.htm");
  messages_.ExpectSaveFile(page).ExpectMsgBox("M569", vb::vbNo);
  f.MnuImprimer.Click();
  const std::string texte = testing_support::ReadFile(page);
  EXPECT_NE(texte.find("<A NAME=\"I57\"></A>"), std::string::npos);
  // The father's table inside the person's.
  EXPECT_NE(texte.find("<TABLE BORDER=1 CELLSPACING=0 CELLPADDING=0 COLS=2 WIDTH=\"100%\" class=\"defaut\">"),
            std::string::npos);
  // The closing tag at the very end shows that the page was written through to its last line.
  EXPECT_TRUE(texte.ends_with("</HTML>\r\n"));
}

TEST_F(CommandeRapport, TheHtmlTablesCarryTheTypedMarksAndAFailedOrStoppedTableOffersNothing) {
  Installer_RapportsHtml();
  Ecrire_Sexe(3, "H");
  Ecrire_AnneeNaissance(3, "1850");
  Ecrire_AnneeDeces(3, "1900");
  Ecrire_Pere(57, 3);
  Maj_EnfantsPersonne(3, 57, "A");
  FrmImpression& f = Imprimer();
  f.OptImpression(0).SetValue(true);
  f.OptTypeImp(2).SetValue(true);
  f.ChkDonnées.SetValue(vb::vbChecked);
  f.TxGener.SetCaption("4");
  // The mark ends with a space because the year follows it directly: the byte for the accented
  // letter becomes an entity and the page reads "n&eacute; 1850".
  f.TxtAbnaiss.SetText("n\xE9 ");
  f.TxtAbDécès.SetText("mort ");
  const std::string page = dossier.File("tableau.htm");
  messages_.ExpectSaveFile(page).ExpectMsgBox("M569", vb::vbNo);
  f.MnuImprimer.Click();
  const std::string texte = testing_support::ReadFile(page);
  EXPECT_NE(texte.find("n&eacute; 1850<BR>"), std::string::npos) << texte;
  EXPECT_NE(texte.find("mort 1900<BR>"), std::string::npos) << texte;

  // The page cannot be written: its message, and no offer of a page that
  // is not there.
  const std::string dossierPage = dossier.File("dossier.htm");
  // A folder already bears the name of the page, so opening the file for writing has to fail.
  vb::MkDir(dossierPage);
  messages_.ExpectSaveFile(dossierPage).ExpectMsgBox("dossier.htm");
  f.MnuImprimer.Click();
  EXPECT_TRUE(messages_.AllUsed());
  EXPECT_FALSE(vb::Jobs().Visible());

  // Stopped: no offer of a page without its end.
  vb::Jobs().SetClock([n = int64_t{0}]() mutable { return n += 1000; });
  // The clock set just above jumps by 1000 at each reading, so a pump paced by time gets its turn
  // early; it then asks for the stop while the table is being written.
  vb::Jobs().SetEventPump([] { DemandeArret = true; });
  // Only the file question is queued: a table that was stopped must not be followed by message
  // 569.
  messages_.ExpectSaveFile(page);
  f.MnuImprimer.Click();
  vb::Jobs().SetEventPump(nullptr);
  vb::Jobs().SetClock(nullptr);
  EXPECT_TRUE(messages_.AllUsed());
  EXPECT_FALSE(vb::Jobs().Visible());
  // The stop request is a global and would otherwise stop the next report as well.
  DemandeArret = false;
}

TEST_F(CommandeRapport, TheHtmlDriversWriteTheAncestorSiteAndTheFamilyPageThatTheCommandAsksFor) {
  Installer_RapportsHtml();
  Ecrire_Sexe(3, "H");
  Ecrire_Pere(57, 3);
  Maj_EnfantsPersonne(3, 57, "A");
  FrmImpression& f = Imprimer();
  f.OptTypeImp(1).SetValue(true);
  ASSERT_TRUE(f.OptType(3).Enabled());
  f.OptImpression(2).SetValue(true);
  f.OptType(3).SetValue(true);
  messages_.ExpectMsgBox("M569", vb::vbNo);
  f.MnuImprimer.Click();
  const std::string site = dossier.Path() + "/Famille/";
  std::vector<std::string> fichiers;
  // A site has an index, a home page, one page per person listed, here 57 and his father 3, and
  // its own style sheet.
  for (const char* nom : {"index.htm", "homepage.htm", "i57.htm", "i3.htm", "Telvora.css"}) {
    EXPECT_TRUE(vb::FileExists(site + nom)) << nom;
    fichiers.push_back(site + nom);
  }
  EXPECT_NE(testing_support::ReadFile(site + "i3.htm").find("i57.htm"), std::string::npos);
  EXPECT_EQ(testing_support::Liens_Casses(fichiers, fichiers), std::vector<std::string>{});
  // The family sheet as a page: the person and its father.
  f.OptImpression(1).SetValue(true);
  f.OptType(2).SetValue(true);
  const std::string page = dossier.File("famille.htm");
  messages_.ExpectSaveFile(page).ExpectMsgBox("M569", vb::vbNo);
  f.MnuImprimer.Click();
  const std::string texte = testing_support::ReadFile(page);
  // In the single page the persons are anchors in one file, where the site gave each of them a
  // file of its own.
  EXPECT_NE(texte.find("<A NAME=\"i57\">"), std::string::npos);
  EXPECT_NE(texte.find("<A NAME=\"i3\">"), std::string::npos);
  EXPECT_TRUE(texte.ends_with("</HTML>\r\n"));
}

TEST_F(CommandeRapport, TheRtfFamilyAndAncestorDocumentsAreWrittenAndOpenedOnYes) {
  Installer_VoiesRtf();
  // Records the files handed to the desktop, so that answering Yes starts no program on the
  // machine.
  testing_support::RecordingDesktop bureau;
  FrmImpression& f = Imprimer();
  f.OptTypeImp(1).SetValue(true);
  f.OptType(1).SetValue(true);
  const std::string famille = dossier.File("famille.rtf");
  messages_.ExpectSaveFile(famille).ExpectMsgBox("M569", vb::vbYes);
  f.MnuImprimer.Click();
  EXPECT_EQ(bureau.opened, std::vector<std::string>{famille});
  const std::string rtf = testing_support::ReadFile(famille);
  EXPECT_EQ(testing_support::Fautes_Rtf(rtf), "");
  EXPECT_NE(testing_support::Texte_Rtf(rtf).find(Nom_Personne(57)), std::string::npos);

  f.OptImpression(2).SetValue(true);
  const std::string ascendants = dossier.File("ascendants.rtf");
  messages_.ExpectSaveFile(ascendants).ExpectMsgBox("M569", vb::vbNo);
  f.MnuImprimer.Click();
  // The count is still the 1 of the first document: answering No wrote the second without opening
  // it.
  EXPECT_EQ(bureau.opened.size(), 1u);
  EXPECT_EQ(testing_support::Fautes_Rtf(testing_support::ReadFile(ascendants)), "");
  EXPECT_FALSE(vb::Jobs().Visible());
}

TEST_F(CommandeRapport, AfterAnRtfSheetReportAChartPrintsOnThePrinterOfThePanel) {
  FrmImpression& f = Imprimer();
  f.OptTypeImp(1).SetValue(true);
  f.OptType(1).SetValue(true);
  // Picking B in the panel does not by itself make it the current printer; a report has to print
  // first.
  Choisir(f.CboImprimante, "B");
  messages_.ExpectSaveFile(dossier.File("fiche.rtf"));
  f.MnuImprimer.Click();
  // The sheet report to a file leaves the printer as it was.
  EXPECT_EQ(vb::Printer().DeviceName(), "A");
  // The chart, with the RTF output still selected in the hidden sheets frame.
  f.OptTypeImp(0).SetValue(true);
  Tracer(f, dossier.File("graphe.pdf"));
  // The chart leaves B current, unlike the printed sheet report, after which the printer found at
  // the start is current again.
  EXPECT_EQ(vb::Printer().DeviceName(), "B");
  EXPECT_TRUE(vb::FileExists(dossier.File("graphe.pdf")));
  EXPECT_EQ(RacineGraphe, 57);
}

TEST_F(CommandeRapport, TheChartTakesTheWindowsChoicesAndTheFamilySheetPrintsThePerson) {
  FrmImpression& f = Imprimer();
  f.PnlChrono(2).SetValue(true);
  f.ChkSansImplexe.SetValue(vb::vbChecked);
  f.TxtAbMariage.SetText("x");
  // As with the generations per table, the number is read up to the comma, so 2 sheets are
  // expected across.
  f.TxHorizon.SetText("2,5");
  f.TxVertical.SetText("1");
  f.ChkCouleur.SetValue(vb::vbChecked);
  Tracer(f, dossier.File("graphe.pdf"));
  EXPECT_EQ(OrientationGraphe, 2);
  EXPECT_EQ(GrapheSansImplexe, 1);
  EXPECT_EQ(AbreviationMariage, "x");
  EXPECT_EQ(FeuilletsHorizontaux, 2);
  EXPECT_EQ(FeuilletsVerticaux, 1);
  EXPECT_EQ(ImprCouleurs, 1);
  EXPECT_EQ(Apercu, 0);
  EXPECT_FALSE(GrapheCouple);
  EXPECT_FALSE(f.ChkFormat.Enabled());
  // The family sheet to the printer, as a quick list.
  f.OptTypeImp(1).SetValue(true);
  f.Chx_Fiche(0).SetValue(true);
  const std::string pdf = dossier.File("famille.pdf");
  messages_.ExpectSaveFile(pdf);
  f.MnuImprimer.Click();
  // The first of the Chx_Fiche options is the one that turns the sheets into a quick list.
  EXPECT_EQ(ListeRapide, 1);
  EXPECT_TRUE(vb::FileExists(pdf));
  EXPECT_EQ(NomPolice, f.LDPolice.Text());
}

TEST_F(CommandeRapport, OutputsAndKindsWhoseWriterIsMissingAreNotOffered) {
  // The writers are emptied before the window opens, because that is when it decides which choices
  // to enable.
  Voies_Rapports() = {};
  FrmImpression& f = Imprimer();
  for (int i : {1, 2, 3}) EXPECT_FALSE(f.OptType(i).Enabled()) << i;
  EXPECT_TRUE(f.OptType(0).Enabled());
  // Both kinds of the table family lack their writer, so the family itself cannot be chosen
  // either.
  EXPECT_FALSE(f.OptTypeImp(2).Enabled());
  EXPECT_FALSE(f.OptImpression(8).Enabled());
  EXPECT_FALSE(f.OptImpression(10).Enabled());
  EXPECT_FALSE(f.ChkFormat.Enabled());
  // The printed sheets are all there.
  for (int i : {1, 2, 3, 6}) EXPECT_TRUE(f.OptImpression(i).Enabled()) << i;
  EXPECT_TRUE(f.ChkCouple.Enabled());
}

// Every output of the report window aimed at a folder that does not exist:
// one message, the frame hidden and its job over, no work file left in the
// work folder; the same report then runs to a good folder.
TEST_F(CommandeRapport, EveryOutputToAMissingFolderIsOneMessageAndTheSameReportThenRuns) {
  Installer_VoiesRtf();
  Installer_RapportsHtml();
  Ecrire_Sexe(3, "H");
  Ecrire_Pere(57, 3);
  Maj_EnfantsPersonne(3, 57, "A");
  struct Sortie {
    const char* nom;
    // Brings a new window to this output. The family is set before the output or kind, as a user
    // would do it.
    std::function<void(FrmImpression&)> choisir;
    const char* fichier;  // answered to the file question; "" for the site
    size_t questions;     // after a good run: the offer to open it (569)
  };
  const std::vector<Sortie> sorties = {
      {"graphe", [](FrmImpression& f) { f.OptTypeImp(0).SetValue(true); }, "graphe.pdf", 0},
      {"fiche imprimée",
       [](FrmImpression& f) {
         f.OptTypeImp(1).SetValue(true);
         f.OptType(0).SetValue(true);
       },
       "famille.pdf",
       0},
      {"fiche RTF",
       [](FrmImpression& f) {
         f.OptTypeImp(1).SetValue(true);
         f.OptType(1).SetValue(true);
       },
       "famille.rtf",
       1},
      {"page HTML",
       [](FrmImpression& f) {
         f.OptTypeImp(1).SetValue(true);
         f.OptType(2).SetValue(true);
       },
       "famille.htm",
       1},
      {"site",
       [](FrmImpression& f) {
         f.OptTypeImp(1).SetValue(true);
         f.OptType(3).SetValue(true);
       },
       "",
       1},
      {"tableau",
       [](FrmImpression& f) {
         f.OptTypeImp(1).SetValue(true);
         f.OptImpression(0).SetValue(true);
         f.OptTypeImp(2).SetValue(true);
       },
       "tableau.htm",
       1},
  };
  const std::string bon = dossier.Path(), absent = dossier.Path() + "/absent";
  // Lists what a report may leave half done in the work folder, recognised by the three
  // extensions; final files such as .pdf or .htm do not count.
  const auto fichiersDeTravail = [&] {
    std::vector<std::string> v;
    for (const std::string& nom : vb::DirList(vb::JoinPath(bon, "*")))
      if (nom.ends_with(".tvp") || nom.ends_with(".part") || nom.ends_with(".tmp")) v.push_back(nom);
    return v;
  };
  for (const Sortie& s : sorties) {
    FrmImpression& f = Imprimer();
    s.choisir(f);
    // The missing folder comes first and the good one second, in the same window, so the second
    // run proves that the failure left nothing blocked.
    for (const std::string& dossierSortie : {absent, bon}) {
      const bool reussite = dossierSortie == bon;
      // The site goes to a folder in the work folder.
      DossierTravail = *s.fichier ? bon : dossierSortie;
      // The site asks for no file and keeps an empty path here; its folder is spoilt through
      // DossierTravail instead.
      const std::string chemin = *s.fichier ? dossierSortie + "/" + s.fichier : std::string();
      if (*s.fichier) messages_.ExpectSaveFile(chemin);
      // The wording of the failure differs between outputs, so any message is accepted with No and
      // the test counts them instead.
      messages_.AllowAnyMsgBox(vb::vbNo);
      const size_t avant = messages_.MsgBoxPrompts().size();
      // Setting the value of a command button to true clicks it, so this runs the whole report.
      f.MnuImprimer.SetValue(true);
      const std::vector<std::string> vus = messages_.MsgBoxPrompts();
      // Only the messages after position avant belong to this run; the script keeps those of the
      // earlier runs too.
      const std::vector<std::string> nouveaux(vus.begin() + static_cast<std::ptrdiff_t>(avant), vus.end());
      EXPECT_FALSE(vb::Jobs().Visible()) << s.nom;
      EXPECT_FALSE(vb::Jobs().Running()) << s.nom;
      EXPECT_TRUE(fichiersDeTravail().empty()) << s.nom;
      if (reussite) {
        const std::string ecrit = *s.fichier ? chemin : bon + "/Famille/index.htm";
        EXPECT_TRUE(vb::FileExists(ecrit)) << s.nom << " " << ecrit;
        EXPECT_EQ(nouveaux.size(), s.questions) << s.nom << " " << testing::PrintToString(nouveaux);
      } else {
        EXPECT_EQ(nouveaux.size(), 1u) << s.nom << " " << testing::PrintToString(nouveaux);
      }
    }
    DossierTravail = bon;
    // Each output starts from a newly opened window, so the family and kind chosen for one do not
    // carry over to the next.
    f.Unload();
    vb::CollectUnloaded();
  }
}
