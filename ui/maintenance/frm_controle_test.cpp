/*
 * Tests the anomaly window in two ways: by feeding it reports directly, as the check would, and by
 * running Controler_Base over four test persons. Small helpers play the user by setting a grid's
 * current row and then calling the click handler, and others read the grids back as plain values
 * to compare. The expectations follow how the kind rows, their counts, the hidden person lists and
 * the persons shown stay in step or deliberately part. SetUp points globals and window hooks at
 * test objects, and TearDown unloads the windows before it removes those hooks.
 */
#include "ui/maintenance/frm_controle.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/base_file.h"
#include "base/chemins.h"
#include "base/display_names.h"
#include "base/orders.h"
#include "base/persons_test_support.h"
#include "base/ranks.h"
#include "base/settings_general.h"
#include "common/edition.h"
#include "common/message.h"
#include "platform/files.h"
#include "platform/jobs.h"
#include "platform/ui/form_ways.h"
#include "testing/recording_desktop.h"
#include "testing/scripted_messages.h"
#include "ui/main/entrees_fenetres.h"
#include "ui/main/r_affich.h"

using testing_support::ReadFile;
using testing_support::RecordingDesktop;
using testing_support::ScriptedMessages;

namespace {

// One row of GrdAno, its four columns in order. Comparing whole rows also checks the two hidden
// columns, the key and the person list.
struct Ligne {
  std::string cle, nombre, texte, liste;
  bool operator==(const Ligne&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Ligne.
// Without it a failed comparison would print raw bytes.
void PrintTo(const Ligne& l, std::ostream* os) { *os << "(" << l.cle << "|" << l.nombre << "|" << l.texte << "|" << l.liste << ")"; }

class FenetreControle : public persons_test::BaseTest {
 protected:
  void SetUp() override {
    BaseTest::SetUp();
    Enregistrer_FenetreControle();
    // Opening a person lands on fiche_, loaded at the first request, so fiche_.Loaded() tells a
    // test that the window was asked for.
    FenetreFiche = [this]() -> vb::Form* {
      if (!fiche_.Loaded()) fiche_.Load();
      return &fiche_;
    };
    ModeTri = "0";
    PersonneCourante = 0;
    SaisieEnCours = 0;
    DossierTravail = dossier.Path();
    NomBase = "Essai";
    for (int i = 0; i < 4; ++i) {
      const int32_t n = Personne_Essai("LEFÈVRE;Jean" + std::to_string(i) + ";;;", "H", "1850");
      // The check finds persons through the sort order: the empty-base test below clears only that
      // order, and no anomaly is then reported.
      Placer_TriPersonnes(NbPersonnesTriees, n);
    }
  }
  void TearDown() override {
    if (vb::Form* f = vb::FindForm("FrmControle")) f->Unload();
    if (fiche_.Loaded()) fiche_.Unload();
    vb::CollectUnloaded();
    vb::UnregisterForm("FrmControle");
    Fenetre_Anomalies = nullptr;
    FenetreFiche = nullptr;
    // One test replaces this function. The rule put back gives each number in range itself as its
    // rank and 0 to the others: with four persons, 4 gives 4 and 5 gives 0.
    RangDansOrdre = [](int32_t n) { return n >= 1 && n <= NumeroMaxPersonne ? n : 0; };
    vb::Jobs().End();
    // The Escape test leaves this flag set, and it must not carry over into a later check.
    DemandeArret = false;
    SaisieEnCours = 0;
    BaseTest::TearDown();
  }
  static FrmControle& Ouvrir() { return *static_cast<FrmControle*>(vb::BringForward("FrmControle")); }
  // Unlike Ouvrir, this only looks for the window and gives null when it is not loaded.
  static FrmControle* Chargee() { return static_cast<FrmControle*>(vb::LoadedDefaultForm("FrmControle")); }
  // Starts at row 1 to pass over the header; a blank kind row comes back as four empty strings.
  static std::vector<Ligne> Lignes(const FrmControle& f) {
    std::vector<Ligne> v;
    for (int r = 1; r < f.GrdAno.Rows(); ++r)
      v.push_back({f.GrdAno.TextMatrix(r, 0), f.GrdAno.TextMatrix(r, 1), f.GrdAno.TextMatrix(r, 2), f.GrdAno.TextMatrix(r, 3)});
    return v;
  }
  // GrdFiche has no header, so reading starts at row 0. Column 0 is the hidden person number.
  static std::vector<std::string> Fiches(const FrmControle& f) {
    std::vector<std::string> v;
    for (int r = 0; r < f.GrdFiche.Rows(); ++r) v.push_back(f.GrdFiche.TextMatrix(r, 0));
    return v;
  }
  // A run reporting these anomalies, as the check makes one.
  static FrmControle& Rapporter(const std::vector<std::pair<int32_t, int32_t>>& anomalies) {
    // The order is that of a real run. Vider_Anomalies removes the blank row left by the load, and
    // Fin_Controle writes the pending counts and person lists at once, so the grid can be read
    // without a turn of the event loop.
    FrmControle& f = Ouvrir();
    f.Vider_Anomalies();
    for (const auto& [m, p] : anomalies) f.Ajouter_Anomalie(m, p);
    f.Fin_Controle();
    return f;
  }
  // The user clicks row r of a grid.
  static void Choisir(FrmControle& f, int r) {
    // The handler takes its row from the grid, so the current row must be set first.
    f.GrdAno.SetRow(r);
    f.GrdAno_Click();
  }
  static void Choisir_Fiche(FrmControle& f, int r) {
    f.GrdFiche.SetRow(r);
    f.GrdFiche_Click();
  }
  std::string Fichier() const { return dossier.File("Essai.txt"); }

  vb::Form fiche_{"FrmMisajour"};
};

TEST_F(FenetreControle, TheLoadGivesAnEmptyKindUnderTheHeaderAndDisabledButtons) {
  FrmControle& f = Ouvrir();
  EXPECT_EQ(f.Caption(), Lire_Message(504));
  EXPECT_EQ(f.CmdEcarter.Caption(), Lire_Message(119));
  EXPECT_EQ(f.CmdTexte.Caption(), Lire_Message(971));
  EXPECT_EQ(f.CmdQuitter.Caption(), Lire_Message(21));
  // The second row is a blank kind, matched by one empty Genre so that grid and list have the same
  // length.
  ASSERT_EQ(f.GrdAno.Rows(), 2);
  EXPECT_EQ(f.GrdAno.Cols(), 4);
  EXPECT_EQ(f.GrdAno.FixedRows(), 1);
  EXPECT_EQ(f.GrdAno.FixedCols(), 1);
  EXPECT_EQ(f.GrdAno.TextMatrix(0, 1), "Nb.");
  EXPECT_EQ(Lignes(f), (std::vector<Ligne>{{"", "", "", ""}}));
  EXPECT_LT(f.GrdAno.ColWidth(0), 15);
  EXPECT_LT(f.GrdAno.ColWidth(3), 15);
  EXPECT_NEAR(f.GrdAno.ColWidth(1), f.TextWidth("999999"), 15);
  EXPECT_NEAR(f.GrdAno.ColWidth(2), f.GrdAno.Width() - f.TextWidth("99999999"), 15);
  EXPECT_EQ(f.GrdFiche.Rows(), 0);
  EXPECT_EQ(f.GrdFiche.Cols(), 2);
  // The names fill the grid, beside its scroll bar.
  EXPECT_LT(f.GrdFiche.ColWidth(0) + f.GrdFiche.ColWidth(1), f.GrdFiche.Width());
  // The design width of 3885 less 330 for border and scroll bar gives 3555, above the 3485
  // required here.
  EXPECT_GT(f.GrdFiche.ColWidth(1), f.GrdFiche.Width() - 400);
  for (const vb::CommandButton* b : {&f.CmdEcarter, &f.CmdTexte, &f.CmdQuitter}) EXPECT_FALSE(b->Enabled());
  // A click on the empty kind shows nothing.
  Choisir(f, 1);
  // The handler returns on the empty key in column 0, before it touches the label or the person
  // list.
  EXPECT_EQ(f.LblAno.Caption(), "");
  EXPECT_EQ(f.GrdFiche.Rows(), 0);
}

TEST_F(FenetreControle, ReportsOfAKindShareOneRowWithTheirCountAndPersons) {
  // Reports of one message join even when another kind comes between them, and a repeated person
  // is kept each time. Rows stand in order of first report, and the blank before each key comes
  // from vb::Str.
  FrmControle& f = Rapporter({{495, 12}, {495, 12}, {507, 12}, {495, 12}});
  EXPECT_EQ(Lignes(f), (std::vector<Ligne>{{" 495", "3", Lire_Message(495), "12 12 12"},
                                           {" 507", "1", Lire_Message(507), "12"}}));
  EXPECT_EQ(f.Liste_Personnes(1), "12 12 12");
  EXPECT_TRUE(f.CmdQuitter.Enabled());
  EXPECT_TRUE(f.CmdTexte.Enabled());
  EXPECT_FALSE(f.CmdEcarter.Enabled());
}

TEST_F(FenetreControle, PickingAKindListsItsPersonsAndAPersonEnablesTheDismissal) {
  FrmControle& f = Rapporter({{507, 3}, {483, 2}, {483, 4}});
  // Row 2 is 483, because 507 was reported first; the message numbers do not order the rows.
  Choisir(f, 2);
  EXPECT_EQ(f.LblAno.Caption(), Lire_Message(483));
  EXPECT_EQ(Fiches(f), (std::vector<std::string>{"2", "4"}));
  EXPECT_EQ(f.GrdFiche.TextMatrix(1, 1), Nom_DatesVie(4));
  EXPECT_FALSE(f.CmdEcarter.Enabled());
  Choisir_Fiche(f, 1);
  EXPECT_TRUE(f.CmdEcarter.Enabled());
  // Picking a kind again disables it.
  Choisir(f, 1);
  EXPECT_EQ(Fiches(f), (std::vector<std::string>{"3"}));
  EXPECT_FALSE(f.CmdEcarter.Enabled());
}

TEST_F(FenetreControle, TheTextFileHoldsEachKindWithItsPersonsInWindows1252) {
  RecordingDesktop bureau;
  FrmControle& f = Rapporter({{507, 3}, {483, 2}, {483, 4}});
  // Setting Value presses the button, so the Click wiring made in the constructor is tested along
  // with the handler.
  f.CmdTexte.SetValue(true);
  const std::string attendu = Lire_Message(507) + "\r\n3 - " + Nom_DatesVie(3) + "\r\n\r\n" + Lire_Message(483) +
                              "\r\n2 - " + Nom_DatesVie(2) + "\r\n4 - " + Nom_DatesVie(4) + "\r\n\r\n";
  EXPECT_EQ(ReadFile(Fichier()), attendu);
  // C8 is È in Windows-1252, where UTF-8 would have two bytes. This shows that the expected text,
  // and so the file equal to it, is in the single-byte encoding.
  EXPECT_NE(attendu.find("LEF\xC8VRE"), std::string::npos);
  EXPECT_EQ(NomFichier, Fichier());
  EXPECT_EQ(bureau.opened, (std::vector<std::string>{Fichier()}));
  // A second export overwrites the file and starts the editor again.
  Choisir(f, 2);
  Choisir_Fiche(f, 0);
  f.CmdEcarter.SetValue(true);
  f.CmdTexte.SetValue(true);
  EXPECT_EQ(ReadFile(Fichier()), Lire_Message(507) + "\r\n3 - " + Nom_DatesVie(3) + "\r\n\r\n" + Lire_Message(483) +
                                     "\r\n4 - " + Nom_DatesVie(4) + "\r\n\r\n");
  EXPECT_EQ(bureau.opened.size(), 2u);
}

TEST_F(FenetreControle, AFileThatCannotBeWrittenIsSaidAndNoEditorStarts) {
  RecordingDesktop bureau;
  FrmControle& f = Rapporter({{507, 3}});
  // The folder does not exist, so opening the file throws, and the handler returns after its
  // message without reaching the editor. The path is built at the click, which is why it can be
  // changed after the reports.
  DossierTravail = dossier.File("absent");
  ScriptedMessages messages;
  messages.ExpectMsgBox("M2997");
  f.CmdTexte.SetValue(true);
  EXPECT_TRUE(bureau.opened.empty());
  EXPECT_FALSE(vb::FileExists(dossier.File("absent/Essai.txt")));
}

TEST_F(FenetreControle, DismissalsLowerTheCountAndRemoveTheKindAtZero) {
  FrmControle& f = Rapporter({{507, 3}, {483, 2}, {483, 4}, {483, 1}});
  Choisir(f, 2);
  Choisir_Fiche(f, 1);
  f.CmdEcarter.SetValue(true);
  // Persons 2, 4 and 1 were listed; row 1 was person 4.
  EXPECT_EQ(Fiches(f), (std::vector<std::string>{"2", "1"}));
  EXPECT_EQ(Lignes(f)[1], (Ligne{" 483", "2", Lire_Message(483), "2 1"}));
  // The Delete key does the same, button enabled or not.
  f.GrdFiche.SetRow(1);
  int touche = vb::vbKeyDelete;
  f.GrdFiche_KeyDown(touche, 0);
  EXPECT_EQ(Lignes(f)[1], (Ligne{" 483", "1", Lire_Message(483), "2"}));
  // The last one takes the row away; the other kind stays.
  Choisir_Fiche(f, 0);
  f.CmdEcarter_Click();
  EXPECT_EQ(f.GrdFiche.Rows(), 0);
  EXPECT_EQ(Lignes(f), (std::vector<Ligne>{{" 507", "1", Lire_Message(507), "3"}}));
  // With no person shown, a dismissal or a double click does nothing.
  f.CmdEcarter_Click();
  f.GrdFiche_DblClick();
  // The empty person list stops both calls at their first test. Otherwise the dismissal could
  // lower the count of 507, whose person is not the one shown.
  EXPECT_EQ(Lignes(f).size(), 1u);
  EXPECT_EQ(PersonneCourante, 0);
}

TEST_F(FenetreControle, TheLastPersonOfTheOnlyKindLeavesAnEmptyRow) {
  RecordingDesktop bureau;
  FrmControle& f = Rapporter({{507, 3}});
  Choisir(f, 1);
  Choisir_Fiche(f, 0);
  f.CmdEcarter.SetValue(true);
  // The only kind row is blanked rather than removed, and its Genre is reset, so the grid keeps
  // its header and one row.
  EXPECT_EQ(f.GrdAno.Rows(), 2);
  EXPECT_EQ(Lignes(f), (std::vector<Ligne>{{"", "", "", ""}}));
  EXPECT_EQ(f.GrdFiche.Rows(), 0);
  // A click on the emptied row changes nothing.
  f.LblAno.SetCaption("avant");
  Choisir(f, 1);
  EXPECT_EQ(f.LblAno.Caption(), "avant");
  f.CmdTexte.SetValue(true);
  // The blank row is exported like any other: an empty text line, no persons, then the separating
  // line.
  EXPECT_EQ(ReadFile(Fichier()), "\r\n\r\n");
}

TEST_F(FenetreControle, APersonListedTwiceGoesWholeAtTheFirstDismissal) {
  FrmControle& f = Rapporter({{507, 3}, {495, 2}, {495, 2}});
  Choisir(f, 2);
  ASSERT_EQ(Fiches(f), (std::vector<std::string>{"2", "2"}));
  Choisir_Fiche(f, 0);
  f.CmdEcarter.SetValue(true);
  // The count falls by one, from 2 to 1, while every entry of person 2 leaves the stored list,
  // which is therefore already empty.
  EXPECT_EQ(Lignes(f)[1], (Ligne{" 495", "1", Lire_Message(495), ""}));
  // The second entry stays shown until the kind is picked again.
  EXPECT_EQ(Fiches(f), (std::vector<std::string>{"2"}));
  Choisir_Fiche(f, 0);
  f.CmdEcarter.SetValue(true);
  // The second dismissal finds no person left to erase, but it brings the count from 1 to 0, and
  // that removes the row.
  EXPECT_EQ(Lignes(f), (std::vector<Ligne>{{" 507", "1", Lire_Message(507), "3"}}));
}

TEST_F(FenetreControle, AClickOnTheHeaderActsOnTheRowThatWasCurrent) {
  FrmControle& f = Rapporter({{507, 3}, {483, 2}});
  Choisir(f, 2);
  // Cleared so that the caption found below can only come from this click. Choisir is not used,
  // since it would move the current row itself.
  f.LblAno.SetCaption("");
  // The header is a fixed row: the click leaves the current row where it is.
  f.GrdAno.Click();
  EXPECT_EQ(f.GrdAno.Row(), 2);
  EXPECT_EQ(f.LblAno.Caption(), Lire_Message(483));
  EXPECT_EQ(Fiches(f), (std::vector<std::string>{"2"}));
}

TEST_F(FenetreControle, ADoubleClickOpensTheLivePersonAfterThePendingEditGuard) {
  FrmControle& f = Rapporter({{483, 2}, {483, 4}});
  Choisir(f, 1);
  f.GrdFiche.SetRow(1);
  f.GrdFiche_DblClick();
  // Row 1 of the person list is person 4, the second one reported.
  EXPECT_EQ(PersonneCourante, 4);
  EXPECT_TRUE(fiche_.Loaded());
  // A pending edit in the person window is offered for saving first.
  SaisieEnCours = -1;
  {
    ScriptedMessages messages;
    // Answering No to the save question still lets the opening go on to person 2.
    messages.ExpectMsgBox("M847", vb::vbNo);
    f.GrdFiche.SetRow(0);
    f.GrdFiche_DblClick();
  }
  EXPECT_EQ(PersonneCourante, 2);
  // A person deleted since the run is not opened.
  RangDansOrdre = [](int32_t n) { return n == 4 ? 0 : n; };
  // Back to 0 so that a refused opening can be told from the earlier one, which left 2. Rank 0 for
  // person 4 stands for the deletion.
  PersonneCourante = 0;
  f.GrdFiche.SetRow(1);
  f.GrdFiche_DblClick();
  EXPECT_EQ(PersonneCourante, 0);
}

TEST_F(FenetreControle, EscapeAsksTheCheckToStopAndCloses) {
  FrmControle& f = Ouvrir();
  DemandeArret = false;
  int touche = 27;
  f.Form_KeyPress(touche);
  EXPECT_TRUE(DemandeArret);
  // The window has unloaded itself, so the test asks for it again instead of using f.
  EXPECT_EQ(Chargee(), nullptr);
}

TEST_F(FenetreControle, TheCheckFillsTheWindowAndEnablesItsButtons) {
  // An empty base: the header only, no box, both buttons enabled.
  while (NbPersonnesTriees > 0) {
    // Removal goes from the last place down, and the count is lowered only after the call that
    // uses it.
    Maj_TriPersonnes(NbPersonnesTriees, Personne_Triee(NbPersonnesTriees), "S");
    --NbPersonnesTriees;
  }
  {
    ScriptedMessages messages;
    Controler_Base();
  }
  FrmControle* f = Chargee();
  ASSERT_NE(f, nullptr);
  // One row, not the two of a fresh load: the run removes the blank kind and no report adds
  // another.
  EXPECT_EQ(f->GrdAno.Rows(), 1);
  EXPECT_TRUE(f->CmdQuitter.Enabled());
  EXPECT_TRUE(f->CmdTexte.Enabled());
  EXPECT_FALSE(f->CmdEcarter.Enabled());
}

TEST_F(FenetreControle, ARunWithTheWindowOpenEmptiesOnlyTheKinds) {
  FrmControle& f = Rapporter({{507, 3}, {483, 2}});
  Choisir(f, 2);
  Choisir_Fiche(f, 0);
  ASSERT_TRUE(f.CmdEcarter.Enabled());
  Ecrire_Sexe(1, "I");
  {
    ScriptedMessages messages;
    Controler_Base();
  }
  ASSERT_EQ(Chargee(), &f);
  // Every person is isolated; person 1 has no sex.
  EXPECT_EQ(Lignes(f), (std::vector<Ligne>{{" 507", "1", Lire_Message(507), "1"},
                                           {" 509", "4", Lire_Message(509), "1 2 3 4"}}));
  // Vider_Anomalies touches only GrdAno and its list, so the label, the persons and the enabled
  // button still show the choice made before the run.
  EXPECT_EQ(f.LblAno.Caption(), Lire_Message(483));
  EXPECT_EQ(Fiches(f), (std::vector<std::string>{"2"}));
  EXPECT_TRUE(f.CmdEcarter.Enabled());
}

TEST_F(FenetreControle, ADismissalDuringTheRunActsOnTheRowTheUserPicked) {
  Ecrire_Sexe(1, "I");
  Ecrire_Sexe(3, "I");
  FrmControle& f = Ouvrir();
  int64_t horloge = 0;
  // Each reading jumps 1000 ahead, so the check finds it time to yield without any real waiting.
  vb::Jobs().SetClock([&] { return horloge += 1000; });
  int tours = 0;
  vb::Jobs().SetEventPump([&] {
    // Before person 3: person 1 gave 507 and 509, person 2 gave 509.
    if (++tours != 3) return;
    // Row 1 is now 507 with person 1 alone, and row 2 is 509 with persons 1 and 2. Dismissing
    // person 1 moves 509 up to row 1, so later reports must find their kind by message and not by
    // a remembered row.
    Choisir(f, 1);
    Choisir_Fiche(f, 0);
    f.CmdEcarter.SetValue(true);
  });
  {
    ScriptedMessages messages;
    Controler_Base();
  }
  // Both lambdas refer to locals of this test, and TearDown does not remove them itself.
  vb::Jobs().SetEventPump(nullptr);
  vb::Jobs().SetClock(nullptr);
  // 507 lost its only person, which took its row away; person 3 then made
  // it anew, after 509.
  EXPECT_EQ(Lignes(f), (std::vector<Ligne>{{" 509", "4", Lire_Message(509), "1 2 3 4"},
                                           {" 507", "1", Lire_Message(507), "3"}}));
}

TEST_F(FenetreControle, TheEarlierEditionsCountColumnAndFileName) {
  // Chosen before the window opens, because Form_Load sets the column widths once from the
  // edition.
  Choisir_Edition(Edition::Telvora99);
  RecordingDesktop bureau;
  FrmControle& f = Rapporter({{508, 3}});
  EXPECT_NEAR(f.GrdAno.ColWidth(1), f.TextWidth("9999"), 15);
  EXPECT_NEAR(f.GrdAno.ColWidth(2), f.GrdAno.Width() - f.TextWidth("9999999"), 15);
  f.CmdTexte.SetValue(true);
  // Set back only after the click, which picks the .TXT ending from the current edition.
  Choisir_Edition(Edition::Telvora2001);
  EXPECT_EQ(bureau.opened, (std::vector<std::string>{dossier.File("Essai.TXT")}));
  EXPECT_EQ(ReadFile(dossier.File("Essai.TXT")), Lire_Message(508) + "\r\n3 - " + Nom_DatesVie(3) + "\r\n\r\n");
}

TEST_F(FenetreControle, CountsShowAtTheNextTurnOfTheEventLoopDuringARun) {
  FrmControle& f = Ouvrir();
  f.Vider_Anomalies();
  f.Ajouter_Anomalie(483, 2);
  f.Ajouter_Anomalie(483, 3);
  f.Ajouter_Anomalie(483, 4);
  // The first report wrote a count of 1; the next two only raised the stored number and started
  // the zero-delay timer. This turn lets the timer write 3.
  QCoreApplication::processEvents();
  EXPECT_EQ(f.GrdAno.TextMatrix(1, 1), "3");
  // Read from the stored list; column 3 itself is not rewritten until a dismissal or the end of
  // the run.
  EXPECT_EQ(f.Liste_Personnes(1), "2 3 4");
  // A dismissal meanwhile counts from the reports made so far.
  f.Ajouter_Anomalie(483, 5);
  Choisir(f, 1);
  Choisir_Fiche(f, 0);
  f.CmdEcarter.SetValue(true);
  // This 3 is new: the fourth report raised the stored count to 4, not yet shown, and the
  // dismissal of person 2 lowered it and wrote it at once.
  EXPECT_EQ(f.GrdAno.TextMatrix(1, 1), "3");
  f.Fin_Controle();
  EXPECT_EQ(Lignes(f), (std::vector<Ligne>{{" 483", "3", Lire_Message(483), "3 4 5"}}));
}

}  // namespace
