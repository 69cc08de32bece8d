// The list of events and the event search, driven as the user drives them.
#include "ui/events/frm_lst_evt.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "base/base_file.h"
#include "base/event_types.h"
#include "base/events.h"
#include "base/orders.h"
#include "base/persons_test_support.h"
#include "base/ranks.h"
#include "common/code_table.h"
#include "common/edition.h"
#include "common/message.h"
#include "common/packed.h"
#include "platform/runtime.h"
#include "platform/ui/form.h"
#include "platform/ui/form_ways.h"
#include "testing/scripted_messages.h"
#include "ui/events/fenetres_evenements.h"
#include "ui/events/frm_desevt.h"
#include "ui/events/frm_rech_evt.h"
#include "ui/main/mdi_form1.h"

using testing_support::ScriptedMessages;

namespace {

// Stands in as the parent that child windows need; the empty Form_Load keeps the main window's own
// loading work out of the tests.
class Principale : public MDIForm1 {
 public:
  void Form_Load() override {}
};

// Defaults to 15 June, so a test that gives only a year stays far from both ends of that year;
// tests about the limits of a range pass month and day themselves.
int32_t Jour(int annee, int mois = 6, int quantieme = 15) { return vb::DayNumber(annee, mois, quantieme); }

class ListeEvenementsTest : public persons_test::BaseTest {
 protected:
  std::string Catalogue() const override { return testing_support::FrenchCataloguePath(); }
  // The window kinds are registered before the main window is shown, because Liste() and
  // Recherche() later ask for them by name only.
  void SetUp() override {
    BaseTest::SetUp();
    Enregistrer_FenetresEvenements();
    principale_.Show();
  }
  void TearDown() override {
    // Several windows can share a name, FrmDesEvt above all, so each name is searched again until
    // nothing is found. The children go before the main window, and the windows before the base
    // they read.
    for (const char* nom : {"FrmDesEvt", "FrmLstEvt", "FrmRechEvt"})
      while (vb::Form* f = vb::FindForm(nom)) f->Unload();
    vb::CollectUnloaded();
    principale_.Unload();
    BaseTest::TearDown();
  }
  // An event in its place in the date order.
  static int32_t Evt(int32_t jour, const std::string& type, const std::string& lieu = "",
                     const std::string& libelle = "") {
    // The number is taken first, so the first event of an empty base is 1. Inserer_Evenement
    // receives only that number and must find the date in the base, so header and text have to be
    // written before it is called.
    const int32_t e = ++NumeroMaxEvenement;
    Ecrire_EnteteEvenement(e, Construire_EnteteEvenement(jour, 0, 0, 0, 0));
    // Place, label and type are separated by one zero character each, and the type has none after
    // it. The additions start from a std::string, so '\0' is appended as a real character.
    Ecrire_TexteEvenement(e, lieu + '\0' + libelle + '\0' + type);
    Inserer_Evenement(e);
    return e;
  }
  // n events, one a year from 1801.
  static void Evts(int n) {
    // On an empty base this makes number, position and year run together: event k stands at
    // position k and falls in year 1800 + k. The paging and year tests read their expected rows
    // from that.
    for (int k = 0; k < n; ++k) Evt(Jour(1801 + k), "BIRT", "Lyon", "n" + std::to_string(k + 1));
  }
  // Returns the open list or opens it, so a second call in a test reaches the same window. The
  // reference cast throws if the name gives a window of another class.
  static FrmLstEvt& Liste() { return dynamic_cast<FrmLstEvt&>(*vb::BringForward("FrmLstEvt")); }
  static FrmRechEvt& Recherche() { return dynamic_cast<FrmRechEvt&>(*vb::BringForward("FrmRechEvt")); }
  // Reads the event numbers back from column 0 of either grid, top to bottom, so a comparison
  // checks both which events are shown and their order.
  static std::vector<int32_t> Lignes(vb::MSFlexGrid& g) {
    std::vector<int32_t> v;
    for (int r = 0; r < g.Rows(); ++r) v.push_back(static_cast<int32_t>(vb::Val(g.TextMatrix(r, 0))));
    return v;
  }
  // Both ends are included: Suite(30, 50) gives the 21 numbers of a full page.
  static std::vector<int32_t> Suite(int32_t de, int32_t a) {
    std::vector<int32_t> v;
    for (int32_t k = de; k <= a; ++k) v.push_back(k);
    return v;
  }
  // Types the text and then sends Enter to the box's own handler. The key is held in a variable
  // because handlers take it by reference and may change it.
  static void Entree(FrmLstEvt& f, const std::string& texte) {
    f.TxPosition.SetText(texte);
    int touche = 13;
    f.TxPosition.KeyPress(touche);
  }

  Principale principale_;
};

// ---- the event list ----------------------------------------------------------

TEST_F(ListeEvenementsTest, PageSetUpFollowsTheNumberOfEvents) {
  // The order's entries only count here: 40 events stand for any number.
  Evts(40);
  // The copy must be taken before the loop, which clears TriEvenements and rebuilds it from these
  // 40 entries for each case.
  const std::string quarante = TriEvenements;
  // The expected first position fits 1 + (value - 1) * step. With 22 events, value 3 and step 1
  // give 3, so the last page holds 20 rows; with 32001, value 15991 and step 2 give 31981 and 21
  // rows. A long jump of 20 positions is 20 units at step 1 and 10 at step 2.
  struct Cas {
    int32_t nombre;
    bool barre;
    int pas, maximum, saut;
    int32_t debut, fin;  // positions of the last page
  } const cas[] = {
      {21, false, 1, 0, 0, 1, 21},
      {22, true, 1, 3, 20, 3, 22},
      {32001, true, 2, 15991, 10, 31981, 32001},
  };
  for (const Cas& c : cas) {
    TriEvenements.clear();
    // Each entry takes 4 characters, and p % 40 starts again at the first event after the
    // fortieth. The same event thus fills many positions, which is enough because only positions
    // and counts are checked.
    for (int32_t p = 0; p < c.nombre; ++p) TriEvenements += quarante.substr(static_cast<size_t>(p % 40) * 4, 4);
    // The count is kept apart from the string of entries, so both have to be changed together.
    NombreEvenements = c.nombre;
    FrmLstEvt& f = Liste();
    f.Regler_Page();
    EXPECT_EQ(FrmLstEvt::PasDefilement(), c.pas) << c.nombre;
    EXPECT_EQ(f.DéfilementV1.Enabled(), c.barre) << c.nombre;
    if (c.barre) {
      EXPECT_EQ(f.DéfilementV1.Max(), c.maximum) << c.nombre;
      EXPECT_EQ(f.DéfilementV1.LargeChange(), c.saut) << c.nombre;
      // Setting the value runs the bar's Change handler, which moves the page to the end. With a
      // single page the bar is off, and the positions checked below are those Regler_Page set.
      f.DéfilementV1.SetValue(c.maximum);
    }
    EXPECT_EQ(f.PositionDebut, c.debut) << c.nombre;
    EXPECT_EQ(f.PositionFin, c.fin) << c.nombre;
    EXPECT_EQ(f.LstEvt.Rows(), c.fin - c.debut + 1) << c.nombre;
    // Closing the window makes the next case start from a new one, with no scroll value or
    // position left over.
    f.Unload();
  }
}

TEST_F(ListeEvenementsTest, RowsShowDatePlaceAndLabelsAndADamagedDateShowsQuestionMarks) {
  const int32_t e = Evt(Jour(1850, 5, 12), "BIRT", "Saint-Étienne", "Jean Martin");
  // One day above the undated marker is neither undated nor a day of the calendar, so it must show
  // question marks and not an empty cell. As a number it lies far below 1850, which puts this
  // event first although it was added second.
  const int32_t abime = Evt(kJourSansDate + 1, "DEAT", "Lyon", "Pierre");
  FrmLstEvt& f = Liste();
  ASSERT_EQ(Lignes(f.LstEvt), (std::vector<int32_t>{abime, e}));
  EXPECT_EQ(f.LstEvt.TextMatrix(0, 1), "??????");
  EXPECT_EQ(f.LstEvt.TextMatrix(1, 1), "12/05/1850");
  // An event without a date shows no date.
  EXPECT_EQ(Texte_JourListe(kJourSansDate), "");
  EXPECT_EQ(f.LstEvt.TextMatrix(1, 2), "Saint-Étienne");
  EXPECT_EQ(f.LstEvt.TextMatrix(1, 3), Convertir_CodeLibelle("BIRT") + " Jean Martin");
}

// 21 events fill exactly one page, so the bar starts disabled. The next event enters the order
// while the list is open, and the list learns of it only through Form_Activate; the last page must
// then end with event 22.
TEST_F(ListeEvenementsTest, TheScrollBarComesBackWhenAnActivationFindsMoreThanOnePage) {
  Evts(21);
  FrmLstEvt& f = Liste();
  EXPECT_FALSE(f.DéfilementV1.Enabled());
  Evt(Jour(1900), "BIRT", "Lyon", "n22");
  f.Form_Activate();
  EXPECT_TRUE(f.DéfilementV1.Enabled());
  f.DéfilementV1.SetValue(f.DéfilementV1.Max());
  EXPECT_EQ(Lignes(f.LstEvt).back(), 22);
}

TEST_F(ListeEvenementsTest, AYearJumpsToTheFirstEventOfThatYear) {
  Evts(60);  // 1801 to 1860, event k in year 1800 + k
  FrmLstEvt& f = Liste();
  // 1830 starts the page at event 30. 1859 would leave only two rows, so the page is moved back to
  // 60 - 20 = 40, and 2000, later than all events, ends there too. 1700 gives the first page, and
  // text that is no year stays there. The box then shows the year of the first row, for example
  // 1840 after typing 2000.
  const struct {
    const char* tape;
    int32_t debut, fin;
  } cas[] = {
      {"1830", 30, 50}, {"2000", 40, 60}, {"1700", 1, 21}, {"xyz", 1, 21}, {"1859", 40, 60},
  };
  for (const auto& c : cas) {
    Entree(f, c.tape);
    EXPECT_EQ(Lignes(f.LstEvt), Suite(c.debut, c.fin)) << c.tape;
    EXPECT_EQ(f.TxPosition.Text(), std::to_string(1800 + c.debut)) << c.tape;
  }
}

TEST_F(ListeEvenementsTest, AnEmptyBaseStaysEmptyItsCommandsDoNothingAndItsOutputSaysWhy) {
  FrmLstEvt& f = Liste();
  EXPECT_EQ(f.LstEvt.Rows(), 0);
  EXPECT_FALSE(f.DéfilementV1.Enabled());
  Entree(f, "1850");
  EXPECT_EQ(f.LstEvt.Rows(), 0);
  f.CmdMaj_Click();
  EXPECT_EQ(vb::FindForm("FrmDesEvt"), nullptr);
  // The end of the base serves as a witness: if it has not moved after the command, nothing was
  // appended to the file.
  const int32_t fin = FinBase;
  {
    // The question comes first, whatever is selected.
    ScriptedMessages messages;
    messages.ExpectMsgBox(Lire_Message(617), vb::vbYes);
    f.CmdSupp_Click();
  }
  EXPECT_EQ(FinBase, fin);
  // The output has no event to write: it says so, without the options window.
  vb::ModalHook options("FrmPrinter1", [](vb::Form& o) { o.Unload(); });
  ScriptedMessages messages;
  messages.ExpectMsgBox(Lire_Message(558));
  f.CmdImprimer_Click();
  EXPECT_EQ(options.Calls(), 0);
  EXPECT_TRUE(messages.AllUsed());
}

TEST_F(ListeEvenementsTest, DeletingAnEventEmptiesEveryParticipantsListAndItsNumberIsNotGivenAgain) {
  const int32_t autre = Evt(Jour(1840), "BIRT", "Lyon");
  const int32_t e = Evt(Jour(1850), "CENS", "Lyon");
  std::vector<int32_t> personnes;
  // Each person gets the surviving event first and the doomed one second. After the deletion slot
  // 1 must still hold the first event and slot 2 must read 0, which shows that only the right
  // entry was taken out of each list.
  for (int k = 0; k < 250; ++k) {
    const int32_t p = Nouvelle_Personne();
    personnes.push_back(p);
    Maj_EvenementsPersonne(p, autre, "MAIN", "A");
    Maj_EvenementsPersonne(p, e, "MAIN", "A");
    Maj_LiensEvenement(e, p, "A");
  }
  // Noted before the deletion, so that the number given to the next event can be compared with the
  // highest one ever used, not with the highest one left.
  const int32_t max = NumeroMaxEvenement;
  FrmLstEvt& f = Liste();
  // The event's own window is opened before the deletion to check that the deletion closes it.
  // Rows count from 0 in date order, so row 1 is the event of 1850.
  Afficher_FenetreEvenement(e);
  f.LstEvt.SetRow(1);
  {
    ScriptedMessages messages;
    messages.ExpectMsgBox(Lire_Message(617), vb::vbYes);
    f.CmdSupp_Click();
  }
  for (int32_t p : personnes) {
    ASSERT_EQ(Evenement_Personne(p, 1), autre) << p;
    ASSERT_EQ(Evenement_Personne(p, 2), 0) << p;
  }
  EXPECT_EQ(Position_Evenement(e), 0);
  EXPECT_EQ(NombreEvenements, 1);
  // The whole order must be the one remaining entry: an entry left behind, or a count lowered
  // without removing the entry, would show here.
  EXPECT_EQ(TriEvenements, Coder_Long(autre));
  EXPECT_EQ(Lignes(f.LstEvt), std::vector<int32_t>{autre});
  // The open window of the deleted event is gone; a new event takes the next number.
  EXPECT_EQ(vb::FindForm("FrmDesEvt"), nullptr);
  f.CmdAjout_Click();
  // A new event's window carries the tag E0 until it is saved. Saving gives the number, here max +
  // 1, and the tag changes with it, so the window can later be found as that event's own.
  auto& nouveau = dynamic_cast<FrmDesEvt&>(*vb::FindFormByTag("FrmDesEvt", "E0"));
  nouveau.CboTypeEvt.SetText(Convertir_CodeLibelle("BIRT"));
  nouveau.TxtDate.SetText("1/1/1900");
  nouveau.CmdMaj_Click();
  EXPECT_EQ(NumeroMaxEvenement, max + 1);
  EXPECT_EQ(nouveau.Tag(), "E" + std::to_string(max + 1));
  // The list was open while the event was saved in another window; activating it reads the order
  // again.
  f.Form_Activate();
  EXPECT_EQ(Lignes(f.LstEvt), (std::vector<int32_t>{autre, max + 1}));
}

TEST_F(ListeEvenementsTest, DeletingAnsweredNoChangesNothing) {
  const int32_t e = Evt(Jour(1850), "BIRT", "Lyon");
  FrmLstEvt& f = Liste();
  const int32_t fin = FinBase;
  {
    ScriptedMessages messages;
    messages.ExpectMsgBox(Lire_Message(617), vb::vbNo);
    f.CmdSupp_Click();
  }
  // Three things must stay as they were: the file's end, the count, and the event's place in the
  // order.
  EXPECT_EQ(FinBase, fin);
  EXPECT_EQ(NombreEvenements, 1);
  EXPECT_NE(Position_Evenement(e), 0);
}

TEST_F(ListeEvenementsTest, OpeningBringsTheEventsOwnWindowAndEachNewEventGetsOneMore) {
  const int32_t e = Evt(Jour(1850), "BIRT", "Lyon");
  FrmLstEvt& f = Liste();
  f.CmdMaj_Click();
  vb::Form* ouverte = vb::FindFormByTag("FrmDesEvt", "E" + std::to_string(e));
  ASSERT_NE(ouverte, nullptr);
  // The event's window is now in front, so the list is brought forward again before the double
  // click. Opening the same event twice must lead to the window already tagged with its number.
  Liste();
  f.LstEvt.DblClick();
  int fenetres = 0;
  for (vb::Form* w : vb::Forms())
    if (w->Name() == "FrmDesEvt") ++fenetres;
  EXPECT_EQ(fenetres, 1);
  // Unsaved events have no number to be recognised by, so each click opens another window, and
  // both carry the tag E0.
  f.CmdAjout_Click();
  f.CmdAjout_Click();
  int nouvelles = 0;
  for (vb::Form* w : vb::Forms())
    if (w->Name() == "FrmDesEvt" && w->Tag() == "E0") ++nouvelles;
  EXPECT_EQ(nouvelles, 2);
}

TEST_F(ListeEvenementsTest, EscapeClosesTheList) {
  FrmLstEvt& f = Liste();
  int touche = 27;
  f.Form_KeyPress(touche);
  EXPECT_EQ(vb::FindForm("FrmLstEvt"), nullptr);
}

// ---- the event search ------------------------------------------------------------

TEST_F(ListeEvenementsTest, AFirstYearAloneListsEverythingFromItsFirstDayToToday) {
  // The range runs from 1 January 1850 to today: the day before it is left out and its first day
  // is kept. The future event is 400 days ahead, well clear of the upper limit, which becomes
  // tomorrow in the afternoon. The event without a date is left out because a first year was
  // given.
  Evt(Jour(1849, 12, 31), "BIRT", "Lyon");
  const int32_t a = Evt(Jour(1850, 1, 1), "BIRT", "Lyon");
  const int32_t b = Evt(Jour(1990), "DEAT", "Arles");
  const int32_t c = Evt(vb::Today(), "MARR", "Arles");
  Evt(vb::Today() + 400, "BIRT", "Lyon");
  Evt(kJourSansEntete, "BIRT", "Lyon");
  FrmRechEvt& f = Recherche();
  f.TxtDébut.SetText("1850");
  f.C_Recherche_Click();
  EXPECT_EQ(Lignes(f.Grid1), (std::vector<int32_t>{a, b, c}));
  // The search writes day and month without leading zeros, unlike the list of events, which shows
  // 01/01/1865 for such a day.
  EXPECT_EQ(f.Grid1.TextMatrix(0, 1), "1/1/1850");
  EXPECT_TRUE(f.C_Maj.Enabled());
  EXPECT_TRUE(f.CmdEcarter.Enabled());
}

// With no first year the lower limit is the marker for events without a date, so they are included
// and come first. 31 December of the last year is still in, the following day is out.
TEST_F(ListeEvenementsTest, ALastYearAloneTakesTheUndatedEvents) {
  const int32_t sans = Evt(kJourSansEntete, "BIRT", "Lyon");
  const int32_t a = Evt(Jour(1700), "BIRT", "Lyon");
  const int32_t b = Evt(Jour(1850, 12, 31), "BIRT", "Lyon");
  Evt(Jour(1851, 1, 1), "BIRT", "Lyon");
  FrmRechEvt& f = Recherche();
  f.TxtFin.SetText("1850");
  f.C_Recherche_Click();
  EXPECT_EQ(Lignes(f.Grid1), (std::vector<int32_t>{sans, a, b}));
}

// An undated event, as the windows and the GEDCOM import store it, against a
// real event of 30 December 1899 (day 0).
TEST_F(ListeEvenementsTest, UndatedEventsShowNoDateAndAreFoundOnlyWithoutAFirstYear) {
  const int32_t sansDate = Evt(kJourSansDate, "BIRT", "Lyon");
  // Day 0 is a real date, so code that took zero for a missing date would drop this event or show
  // it blank.
  const int32_t veille = Evt(0, "BIRT", "Lyon");
  const int32_t apres = Evt(Jour(1900, 1, 1), "BIRT", "Lyon");
  FrmLstEvt& l = Liste();
  // Keyed by event number, so the check covers the dates shown and does not depend on the order of
  // the rows.
  std::map<int32_t, std::string> dates;
  for (int r = 0; r < l.LstEvt.Rows(); ++r)
    dates[static_cast<int32_t>(vb::Val(l.LstEvt.TextMatrix(r, 0)))] = l.LstEvt.TextMatrix(r, 1);
  EXPECT_EQ(dates, (std::map<int32_t, std::string>{{sansDate, ""}, {veille, "30/12/1899"}, {apres, "01/01/1900"}}));
  struct Cas {
    const char* premiere;
    const char* derniere;
    std::vector<int32_t> trouves;
  };
  // The undated event appears only in the two cases with an empty first year. 1899 to 1899 finds
  // day 0 alone, and 1900 starts two days later and leaves it out.
  const Cas cas[] = {
      {"", "", {sansDate, veille, apres}},  // the type alone
      {"", "1899", {sansDate, veille}},
      {"1899", "1899", {veille}},
      {"1800", "", {veille, apres}},
      {"1900", "", {apres}},
  };
  FrmRechEvt& f = Recherche();
  for (const Cas& c : cas) {
    SCOPED_TRACE(std::string(c.premiere) + "-" + c.derniere);
    // The type is set again in each case; without it the first one would have no criterion and
    // would bring up a message instead of results.
    f.CboType.SetText(Convertir_CodeLibelle("BIRT"));
    f.TxtDébut.SetText(c.premiere);
    f.TxtFin.SetText(c.derniere);
    f.C_Recherche_Click();
    std::vector<int32_t> trouves = Lignes(f.Grid1);
    EXPECT_EQ(trouves, c.trouves);
    for (int r = 0; r < f.Grid1.Rows(); ++r)
      EXPECT_EQ(f.Grid1.TextMatrix(r, 1), trouves[static_cast<size_t>(r)] == sansDate ? ""
                                           : trouves[static_cast<size_t>(r)] == veille ? "30/12/1899"
                                                                                       : "1/1/1900");
  }
}

// A marriage known by its year only, as the GEDCOM import keeps a source's
// date it cannot place on a day: undated, the year on a line of its comment.
TEST_F(ListeEvenementsTest, AnEventKnownByItsYearOnlyShowsItsYearAndStandsAtTheHeadOfIt) {
  // The first pass lets Inserer_Evenement place the marriage by its year. The second puts it at
  // the front by hand, as in an order that ignores such years, and expects opening the list to
  // move it to its place.
  for (const bool enTete : {false, true}) {
    SCOPED_TRACE(enTete ? "an order built before, the event at its head" : "placed by its year");
    // Both passes share one base, so the order and the counters are emptied and numbering starts
    // again at 1.
    TriEvenements.clear();
    NombreEvenements = NumeroMaxEvenement = 0;
    const int32_t sansDate = ++NumeroMaxEvenement;
    Ecrire_EnteteEvenement(sansDate, Construire_EnteteEvenement(kJourSansDate, 0, 0, 0, 0));
    // The separator is built as a std::string because adding '\0' to a literal would only move a
    // pointer by zero, and the separator would be lost.
    Ecrire_TexteEvenement(sansDate, "Lyon" + std::string(1, '\0') + "registre" + '\0' + "BIRT");
    // A year inside a sentence does not date the event: it must stay at the head with an empty
    // date. The marriage further down has its year alone on a line.
    Ecrire_CommentaireEvenement(sansDate, "Registre de 1865 perdu");
    Inserer_Evenement(sansDate);
    const int32_t e1860 = Evt(Jour(1860), "BIRT", "Lyon");
    const int32_t premierJanvier = Evt(Jour(1865, 1, 1), "BIRT", "Lyon");
    const int32_t mars = Evt(Jour(1865, 3, 3), "DEAT", "Lyon");
    const int32_t e1870 = Evt(Jour(1870), "BIRT", "Lyon");
    // More than a page, so that the year jump moves it.
    for (int k = 0; k < 30; ++k) Evt(Jour(1880 + k), "BIRT", "Lyon");
    const int32_t mariage = ++NumeroMaxEvenement;
    Ecrire_EnteteEvenement(mariage, Construire_EnteteEvenement(kJourSansDate, 0, 0, 0, 0));
    Ecrire_TexteEvenement(mariage, "Dijon" + std::string(1, '\0') + "MARTIN/LEFEBVRE" + '\0' + "MARR");
    Ecrire_CommentaireEvenement(mariage, "\r\n1865");
    if (enTete) {
      // Inserting the entry directly bypasses the placing done by Inserer_Evenement, so the count
      // has to be raised by hand.
      TriEvenements.insert(0, Coder_NumeroListe(mariage));
      ++NombreEvenements;
    } else {
      Inserer_Evenement(mariage);
    }
    // Set to a known value just before the list opens, so that a 1 afterwards can only come from
    // the order having been rearranged.
    TriEvenementsModifie = " ";
    FrmLstEvt& f = Liste();
    const std::vector<int32_t> lignes = Lignes(f.LstEvt);
    // Stops the test before the first six rows are copied, since iterators past the end of a
    // shorter list would be undefined.
    ASSERT_GE(lignes.size(), 6u);
    EXPECT_EQ(std::vector<int32_t>(lignes.begin(), lignes.begin() + 6),
              (std::vector<int32_t>{sansDate, e1860, mariage, premierJanvier, mars, e1870}));
    EXPECT_EQ(f.LstEvt.TextMatrix(2, 1), "1865");
    EXPECT_EQ(f.LstEvt.TextMatrix(2, 2), "Dijon");
    EXPECT_EQ(f.LstEvt.TextMatrix(0, 1), "");
    EXPECT_EQ(f.LstEvt.TextMatrix(3, 1), "01/01/1865");
    EXPECT_EQ(TriEvenementsModifie, enTete ? "1" : " ");
    // The year jumps to it; the page starting with it shows its year.
    Entree(f, "1865");
    ASSERT_FALSE(Lignes(f.LstEvt).empty());
    EXPECT_EQ(Lignes(f.LstEvt)[0], mariage);
    EXPECT_EQ(f.TxPosition.Text(), "1865");
    // The search finds it in its year, in date order, with its year.
    FrmRechEvt& r = Recherche();
    // The marriage stands before 1 January 1865, at the head of its year. Searching up to 1864
    // must not return it among the undated events, nor may a search from 1866 find it.
    for (const auto& [premiere, derniere, trouves] : std::vector<std::tuple<const char*, const char*, std::vector<int32_t>>>{
             {"1865", "1865", {mariage, premierJanvier, mars}},
             {"1861", "1869", {mariage, premierJanvier, mars}},
             {"1866", "1879", {e1870}},
             {"", "1864", {sansDate, e1860}},
         }) {
      r.TxtDébut.SetText(premiere);
      r.TxtFin.SetText(derniere);
      r.C_Recherche_Click();
      EXPECT_EQ(Lignes(r.Grid1), trouves) << premiere << "-" << derniere;
    }
    r.TxtDébut.SetText("1865");
    r.TxtFin.SetText("1865");
    r.C_Recherche_Click();
    EXPECT_EQ(r.Grid1.TextMatrix(0, 1), "1865");
    r.Unload();
    f.Unload();
  }
}

TEST_F(ListeEvenementsTest, TypeAndPlaceAreComparedFoldedEvenWithoutLeavingTheirBoxes) {
  const int32_t a = Evt(Jour(1850), "BIRT", "Saint-Étienne");
  Evt(Jour(1851), "DEAT", "Saint-Étienne");
  Evt(Jour(1852), "BIRT", "Lyon");
  const int32_t d = Evt(Jour(1853), "BIRT", "saint etienne");
  FrmRechEvt& f = Recherche();
  // Case, accents and the hyphen must not matter, so both spellings of the place match, while one
  // event fails on its type and another on its place. The boxes still hold unfolded text, so the
  // search has to fold it itself.
  f.CboType.SetText(Convertir_CodeLibelle("BIRT"));  // as typed, not folded: Enter gave no lost focus
  f.CboLieu.SetText("Saint Étienne");
  f.C_Recherche_Click();
  EXPECT_EQ(Lignes(f.Grid1), (std::vector<int32_t>{a, d}));
  // Leaving a box folds its text.
  f.CboLieu.LostFocus();
  EXPECT_EQ(f.CboLieu.Text(), "SAINT ETIENNE");
}

TEST_F(ListeEvenementsTest, CriteriaAreCheckedBeforeAnythingIsSearched) {
  Evt(Jour(1850), "BIRT", "Lyon");
  FrmRechEvt& f = Recherche();
  {
    ScriptedMessages messages;
    messages.ExpectMsgBox(Lire_Message(550));
    f.C_Recherche_Click();
  }
  // "18a0" fails on its letter and "50" is a number below the accepted years; the others are
  // longer than four characters. Each attempt has its own script, so each must bring exactly this
  // message.
  for (const char* annee : {"18a0", "50", "-1850", "10000", "1850.5"}) {
    f.TxtDébut.SetText(annee);
    ScriptedMessages messages;
    messages.ExpectMsgBox(Lire_Message(931));
    f.C_Recherche_Click();
  }
  // The first box is emptied because it is checked first, and a bad year left there would hide the
  // check of the second.
  f.TxtDébut.SetText("");
  f.TxtFin.SetText("l'an 1900");
  {
    ScriptedMessages messages;
    messages.ExpectMsgBox(Lire_Message(931));
    f.C_Recherche_Click();
  }
  EXPECT_EQ(f.Grid1.Rows(), 0);
  EXPECT_FALSE(f.C_Maj.Enabled());
}

TEST_F(ListeEvenementsTest, DiscardingTheOnlyRowDisablesTheButtonsAndDeletesNothing) {
  const int32_t a = Evt(Jour(1850), "BIRT", "Lyon");
  const int32_t b = Evt(Jour(1851), "BIRT", "Lyon");
  FrmRechEvt& f = Recherche();
  f.CboLieu.SetText("LYON");
  f.C_Recherche_Click();
  f.Grid1.SetRow(0);
  // With two rows the Delete key removes the current one. The button then meets a grid of one row,
  // which takes the other path: the grid is emptied and the buttons go off.
  int touche = vb::vbKeyDelete;
  f.Grid1.KeyDown(touche, 0);
  EXPECT_EQ(Lignes(f.Grid1), std::vector<int32_t>{b});
  f.CmdEcarter_Click();
  EXPECT_EQ(f.Grid1.Rows(), 0);
  EXPECT_FALSE(f.C_Maj.Enabled());
  EXPECT_FALSE(f.CmdEcarter.Enabled());
  EXPECT_FALSE(f.CmdImprimer.Enabled());
  // Discarding concerns the result list only, so both events must still be counted and have a
  // position in the order.
  EXPECT_EQ(NombreEvenements, 2);
  EXPECT_NE(Position_Evenement(a), 0);
  EXPECT_NE(Position_Evenement(b), 0);
}

TEST_F(ListeEvenementsTest, TheCriterionListsHoldEachFoldedValueOnce) {
  Evt(Jour(1850), "BIRT", "Saint-Étienne");
  Evt(Jour(1851), "DEAT", "saint etienne");
  Evt(Jour(1852), "BIRT", "");
  Evt(Jour(1853), "BIRT", "Lyon");
  FrmRechEvt& f = Recherche();
  f.CboLieu_DropDown();
  ASSERT_EQ(f.CboLieu.ListCount(), 3);
  std::vector<std::string> lieux;
  for (int i = 0; i < 3; ++i) lieux.push_back(f.CboLieu.List(i));
  // The two spellings of one place merge into a single entry, and the event without a place gives
  // an empty one, which sorts first.
  EXPECT_EQ(lieux, (std::vector<std::string>{"", "LYON", "SAINT ETIENNE"}));
  f.CboType_DropDown();
  EXPECT_EQ(f.CboType.ListCount(), 2);
  // Filled once for the window's life.
  Evt(Jour(1854), "MARR", "Arles");
  f.CboLieu_DropDown();
  EXPECT_EQ(f.CboLieu.ListCount(), 3);
}

TEST_F(ListeEvenementsTest, AFoundEventOpensInItsOwnWindow) {
  const int32_t e = Evt(Jour(1850), "BIRT", "Lyon");
  FrmRechEvt& f = Recherche();
  f.TxtDébut.SetText("1800");
  f.C_Recherche_Click();
  // No row is chosen here: the search itself selects the first one. The double click afterwards
  // must reuse the window just opened.
  f.C_Maj_Click();
  vb::Form* ouverte = vb::FindFormByTag("FrmDesEvt", "E" + std::to_string(e));
  ASSERT_NE(ouverte, nullptr);
  f.Grid1.DblClick();
  int fenetres = 0;
  for (vb::Form* w : vb::Forms())
    if (w->Name() == "FrmDesEvt") ++fenetres;
  EXPECT_EQ(fenetres, 1);
}

}  // namespace
