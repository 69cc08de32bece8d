/*
 * Checks the window that edits one event, from showing it to saving it, refusing bad input and
 * linking its participants. The tests build persons and events with the fixture's helpers, open a
 * window with Ouvrir for a stored event or Nouveau for a new one, type into its controls and call
 * the handlers directly. Results are then read both in the controls and in the base, whose globals
 * tell much: NumeroMaxEvenement is the number of the event last created, and FinBase moves when a
 * record is appended. Message boxes are scripted in a block of their own before the action that
 * raises them.
 */
#include "ui/events/frm_desevt.h"

#include <gtest/gtest.h>

#include <QTabBar>

#include <string>
#include <vector>

#include "base/base_file.h"
#include "base/event_types.h"
#include "base/events.h"
#include "base/orders.h"
#include "base/persons_test_support.h"
#include "base/ranks.h"
#include "base/stored_text.h"
#include "common/code_table.h"
#include "common/edition.h"
#include "common/message.h"
#include "platform/runtime.h"
#include "platform/ui/form.h"
#include "platform/ui/form_ways.h"
#include "testing/scripted_messages.h"
#include "ui/events/fenetres_evenements.h"
#include "ui/events/testing_evenements.h"
#include "ui/main/mdi_form1.h"
#include "ui/pickers/frm_texte.h"

using testing_support::ScriptedMessages;

namespace {

using evenements_test::FenetreEvenementTest;
using evenements_test::k12Mai1850;

// ---- showing --------------------------------------------------------------------

TEST_F(FenetreEvenementTest, ShowsTheStoredEventWithItsWeekdayMonthNameAndFirstParticipant) {
  const int32_t enfant = Personne("H", "Martin");
  const int32_t e = Evt(k12Mai1850, "BIRT", "Saint-Étienne", "Naissance de Jean");
  Lier(enfant, e, "CHIL");
  FrmDesEvt& f = Ouvrir(e);
  EXPECT_EQ(f.LblJourEvt.Caption(), "dimanche");
  EXPECT_EQ(f.TxtDate.Text(), "12 mai 1850");
  EXPECT_EQ(f.TxtLieu.Text(), "Saint-Étienne");
  EXPECT_EQ(f.TxtLib.Text(), "Naissance de Jean");
  EXPECT_EQ(f.CboTypeEvt.Text(), Convertir_CodeLibelle("BIRT"));
  EXPECT_EQ(f.Caption(), "Naissance de Jean");  // the type is not said twice
  ASSERT_EQ(f.GrdLien.Rows(), 1);
  EXPECT_EQ(f.GrdLien.TextMatrix(0, 0), std::to_string(enfant));
  EXPECT_EQ(f.GrdLien.TextMatrix(0, 1), Convertir_CodeLibelle("CHIL"));
  EXPECT_EQ(f.CboRole.Text(), Convertir_CodeLibelle("CHIL"));
  // Participants only: the comment and documents tabs carry no marker.
  EXPECT_FALSE(Marque(f, 0));
  EXPECT_TRUE(Marque(f, 1));
  EXPECT_FALSE(Marque(f, 2));
  // Filling the controls must not count as an edit, or closing a window that was only looked at
  // would ask whether to save.
  EXPECT_FALSE(f.EvenementModifie);
}

TEST_F(FenetreEvenementTest, AnEventWithADamagedDateKeepsTheDateFieldsAsTheyWere) {
  const int32_t e = Evt(k12Mai1850, "BIRT", "Lyon");
  FrmDesEvt& f = Ouvrir(e);
  // Marker texts that no display would produce: finding them again proves that the date fields
  // were skipped, not written anew.
  f.TxtDate.SetText("garde");
  f.LblJourEvt.SetCaption("garde");
  // The event's date becomes a day outside the calendar, not the undated
  // value, but the event keeps its texts.
  Ecrire_EnteteEvenement(e, Construire_EnteteEvenement(kJourSansDate + 1, 0, 0, 0, Lire_PositionTexteEvenement(e)));
  f.Afficher_Evenement();
  EXPECT_EQ(f.TxtDate.Text(), "garde");
  EXPECT_EQ(f.LblJourEvt.Caption(), "garde");
  // The header rebuilt above still carries the text position, so the place is found although the
  // date cannot be shown.
  EXPECT_EQ(f.TxtLieu.Text(), "Lyon");
}

TEST_F(FenetreEvenementTest, TheCaptionNamesTheTypeOnce) {
  struct Cas {
    const char* type;
    const char* libelle;
    std::string titre;
  };
  const std::string mariage = Convertir_CodeLibelle("MARR");
  // The type is left out when the label begins with it as a whole word, in either letter case.
  // "Mariages d'été" begins with the same letters but its first word goes on with an s, so the
  // type is put in front. An empty label gives the type alone, with no space after it.
  const Cas cas[] = {
      {"MARR", "Mariage Dupont-Martin", "Mariage Dupont-Martin"},
      {"MARR", "MARIAGE DUPONT", "MARIAGE DUPONT"},
      {"MARR", "Dupont-Martin", mariage + " Dupont-Martin"},
      {"MARR", "Mariages d'été", mariage + " Mariages d'été"},
      {"MARR", "", mariage},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.libelle);
    EXPECT_EQ(Titre_Evenement(Evt(k12Mai1850, c.type, "", c.libelle)), c.titre);
  }
}

TEST_F(FenetreEvenementTest, AnUndatedEventShowsNoDateNorWeekday) {
  const int32_t e = Evt(kJourSansDate, "BIRT");
  FrmDesEvt& f = Ouvrir(e);
  EXPECT_EQ(f.TxtDate.Text(), "");
  EXPECT_EQ(f.LblJourEvt.Caption(), "");
  // Day 0 is a date like any other: 30 December 1899, a Saturday.
  FrmDesEvt& veille = Ouvrir(Evt(0, "BIRT"));
  EXPECT_EQ(veille.TxtDate.Text(), "30 décembre 1899");
  EXPECT_EQ(veille.LblJourEvt.Caption(), Lire_Message(603));
  // Shown again over a date the window held, the date is emptied.
  f.TxtDate.SetText("12 mai 1850");
  f.LblJourEvt.SetCaption("dimanche");
  f.Afficher_Evenement();
  EXPECT_EQ(f.TxtDate.Text(), "");
  EXPECT_EQ(f.LblJourEvt.Caption(), "");
}

TEST_F(FenetreEvenementTest, ANewEventStillNeedsADate) {
  // With 0 the new event belongs to no person; a person's number would wait in PersonneEvenement
  // until the save links that person.
  FrmDesEvt& f = Nouveau(0);
  f.CboTypeEvt.SetText(Convertir_CodeLibelle("BIRT"));
  // Noted before the save, because a refused event must not use up a number.
  const int32_t max = NumeroMaxEvenement;
  {
    ScriptedMessages messages;
    messages.ExpectMsgBox(Lire_Message(930));
    f.CmdMaj_Click();
  }
  EXPECT_EQ(NumeroMaxEvenement, max);
}

TEST_F(FenetreEvenementTest, TheRoleListOffersTheFirstTenRolesOfTheTypeAndKeepsTheTypedRole) {
  // Row 4 is the one the CHR type reads. Twelve roles go in, each behind two spaces as the table
  // stores them; the list cuts the spaces and stops at ten, so R11 and R12 are not offered.
  for (int k = 1; k <= 12; ++k) TableTypesEvenements(k, 4) = "  R" + std::to_string(k);
  FrmDesEvt& f = Nouveau(0);
  f.CboTypeEvt.SetText(Convertir_CodeLibelle("CHR"));
  f.CboRole.SetText("tapé");
  f.CboRole_DropDown();
  ASSERT_EQ(f.CboRole.ListCount(), 10);
  EXPECT_EQ(f.CboRole.List(0), "R1");
  EXPECT_EQ(f.CboRole.List(9), "R10");
  EXPECT_EQ(f.CboRole.Text(), "tapé");
  // The type list is filled once, from the table's codes as labels.
  f.CboTypeEvt_DropDown();
  f.CboTypeEvt_DropDown();
  // Four after two openings: a second filling would have made eight.
  ASSERT_EQ(f.CboTypeEvt.ListCount(), 4);
  EXPECT_EQ(f.CboTypeEvt.List(1), Convertir_CodeLibelle("DEAT"));
}

TEST_F(FenetreEvenementTest, LeavingTheDateFieldWritesACompleteDateWithItsMonthName) {
  FrmDesEvt& f = Nouveau(0);
  // Only a full day, month and year is rewritten, after the outer spaces are cut. A year alone, or
  // a day and month without a year, stays as typed.
  const std::pair<const char*, const char*> cas[] = {
      {"12/5/1850", "12 mai 1850"}, {" 3/12/1901 ", "3 décembre 1901"}, {"1850", "1850"}, {"12/5", "12/5"}};
  for (auto [tape, montre] : cas) {
    f.TxtDate.SetText(tape);
    f.TxtDate_LostFocus();
    EXPECT_EQ(f.TxtDate.Text(), montre) << tape;
  }
}

// ---- opening ----------------------------------------------------------------------

TEST_F(FenetreEvenementTest, OpeningAnOpenEventBringsItForwardWithItsEdits) {
  const int32_t e = Evt(k12Mai1850, "BIRT", "Lyon");
  FrmDesEvt& f = Ouvrir(e);
  f.TxtLieu.SetText("Vienne");
  Nouveau(0);  // another window comes in front
  // The addresses are compared because a second window on the same event would show the same
  // number. Reading the event again would also have put Lyon back over the typed Vienne.
  EXPECT_EQ(&Ouvrir(e), &f);
  EXPECT_EQ(f.TxtLieu.Text(), "Vienne");
  EXPECT_TRUE(f.EvenementModifie);
}

TEST_F(FenetreEvenementTest, NoWindowForAnEventThatIsNotThere) {
  const int32_t e = Evt(k12Mai1850, "BIRT");
  const int32_t supprime = Evt(k12Mai1850, "DEAT");
  // An empty header marks a deleted event. Its number is still within 1 to NumeroMaxEvenement, so
  // a check of the range alone would let it through.
  Ecrire_EnteteEvenement(supprime, "");
  for (int32_t n : {0, -1, supprime, NumeroMaxEvenement + 1}) EXPECT_EQ(Afficher_FenetreEvenement(n), nullptr) << n;
  // A refused number must not leave a loaded window behind either.
  EXPECT_EQ(vb::FindForm("FrmDesEvt"), nullptr);
  EXPECT_NE(Afficher_FenetreEvenement(e), nullptr);
}

TEST_F(FenetreEvenementTest, ANewEventOfAPersonIsAlwaysANewEmptyWindow) {
  const int32_t p = Personne("F", "Durand");
  FrmDesEvt& a = Nouveau(p);
  FrmDesEvt& b = Nouveau(p);
  EXPECT_NE(&a, &b);
  // The tag is E followed by the event number, 0 until the first save gives one. Unsaved windows
  // therefore share E0, and the tag cannot tell them apart.
  EXPECT_EQ(a.Tag(), "E0");
  EXPECT_EQ(a.PersonneEvenement, p);
  EXPECT_EQ(a.NumeroEvenement, 0);
  EXPECT_EQ(a.TxtDate.Text(), "");
  EXPECT_EQ(a.GrdLien.Rows(), 0);
}

// ---- saving a new event -------------------------------------------------------------

TEST_F(FenetreEvenementTest, ANewEventIsWrittenWithItsHeaderAndMainTextAndGoesBeforeTheSameDate) {
  // One event lies a day earlier and one on the very day typed below, so the order can show that
  // the new event lands between them.
  const int32_t avant = Evt(k12Mai1850 - 1, "BIRT"), meme = Evt(k12Mai1850, "BIRT");
  FrmDesEvt& f = Nouveau(0);
  f.TxtDate.SetText("12/5/1850");
  // The spaces around the place are cut by the save: the stored text checked below starts directly
  // with Lyon.
  f.TxtLieu.SetText(" Lyon ");
  f.TxtLib.SetText("Baptême");
  f.CboTypeEvt.SetText(Convertir_CodeLibelle("CHR"));
  f.CmdMaj_Click();
  const int32_t m = NumeroMaxEvenement;
  EXPECT_EQ(m, meme + 1);
  // The window takes the tag of its new number, by which a later opening of this event finds it.
  EXPECT_EQ(f.Tag(), "E" + std::to_string(m));
  EXPECT_EQ(f.NumeroEvenement, m);
  EXPECT_FALSE(f.EvenementModifie);
  EXPECT_EQ(f.LblJourEvt.Caption(), "dimanche");
  const std::string entete = Lire_Base(Position_Evenement(m), 20);
  // The length 4 is given because the literal starts with a zero byte, which would otherwise end
  // the string at once. Only the first sixteen of the twenty bytes are compared; the text is
  // checked next, through its position.
  EXPECT_EQ(entete.substr(0, 16), std::string("\x00\x0e\xfb\x6f", 4).append(12, '\0'));
  // Place, label and type code, parted by zero bytes and closed by a #. The length is 4 + 1 + 8 +
  // 1 + 4 = 18, as ê takes two bytes in UTF-8.
  EXPECT_EQ(Lire_Base(Lire_PositionTexteEvenement(m), 18), std::string("Lyon\0Baptême\0CHR#", 18));
  // Entered once, before the event of the same date.
  EXPECT_EQ(Ordre(), (std::vector<int32_t>{avant, m, meme}));
  EXPECT_EQ(TriEvenementsModifie, "1");
}

TEST_F(FenetreEvenementTest, ATypedTypeIsStoredAsTypedAndJoinsNoTable) {
  FrmDesEvt& f = Nouveau(0);
  f.TxtDate.SetText("12/5/1850");
  f.CboTypeEvt.SetText("Vendange");
  f.CmdMaj_Click();
  EXPECT_EQ(Lire_TypeEvenement(NumeroMaxEvenement), "Vendange");
  // The table still ends at row 4: a type saved without a role opens no row.
  EXPECT_EQ(TableTypesEvenements.Derniere(), 4);
}

TEST_F(FenetreEvenementTest, ANewEventOfAPersonLinksItInTheChosenRoleOrTheTypesMainRoles) {
  const int32_t pere = Personne("H", "Martin"), mere = Personne("F", "Durand");
  const int32_t enfant = Personne("H", "Martin");
  Ecrire_Pere(enfant, pere);
  Ecrire_Mere(enfant, mere);
  // With no role chosen, a birth links the person as the child, then the father and the mother
  // stored for that person, in this order. With WITN chosen the person alone is linked and the
  // parents are left out.
  struct Cas {
    const char* role;
    std::vector<int32_t> liens;
  } const cas[] = {{"", {enfant, pere, mere}}, {"WITN", {enfant}}};
  for (const Cas& c : cas) {
    FrmDesEvt& f = Nouveau(enfant);
    f.TxtDate.SetText("12/5/1850");
    f.CboTypeEvt.SetText(Convertir_CodeLibelle("BIRT"));
    f.CboRole.SetText(Convertir_CodeLibelle(c.role));
    f.CmdMaj_Click();
    const int32_t m = NumeroMaxEvenement;
    EXPECT_EQ(Liens(m), c.liens) << c.role;
    // An empty role falls back on CHIL, the main role of a birth.
    EXPECT_EQ(Role(enfant, m), *c.role ? c.role : "CHIL");
    // Back to 0 once the link is made: the window no longer has a person waiting to be linked.
    EXPECT_EQ(f.PersonneEvenement, 0);
    // The grid shows the participants, the last one selected.
    ASSERT_EQ(f.GrdLien.Rows(), static_cast<int>(c.liens.size()));
    EXPECT_EQ(f.GrdLien.Row(), f.GrdLien.Rows() - 1);
  }
  // The last event is the one saved with WITN, so the birth with the parents' links is the one
  // before it.
  EXPECT_EQ(Role(pere, NumeroMaxEvenement - 1), "FATH");
  EXPECT_EQ(Role(mere, NumeroMaxEvenement - 1), "MOTH");
}

TEST_F(FenetreEvenementTest, AMansDeathWithNoRoleLinksTheWidowsOfTheUnionsItEnded) {
  const int32_t lui = Personne("H", "Martin", "1900");
  // fin is the year the union ended, deces the year the wife died, both empty when unknown. For
  // his death in 1900 she is a widow if the union has no end or ended in 1900, and if she has no
  // death year or a later one such as 1910. A union ended in 1890, or a wife dead in 1890 or in
  // 1900 itself, gives no link.
  struct Cas {
    const char* fin;
    const char* deces;
    bool veuve;
  } const cas[] = {{"", "", true}, {"1900", "1910", true}, {"1890", "", false}, {"", "1900", false}, {"", "1890", false}};
  std::vector<int32_t> veuves;
  for (const Cas& c : cas) {
    const int32_t elle = Personne("F", "Durand", c.deces);
    const int32_t m = ++NumeroMaxMariage;
    Ecrire_Epoux(m, lui);
    Ecrire_Epouse(m, elle);
    Ecrire_AnneeFinMariage(m, c.fin);
    // The union is entered in the lists of both persons as well as in the marriage record, so it
    // can be reached from either side.
    Maj_UnionsPersonne(lui, m, "A");
    Maj_UnionsPersonne(elle, m, "A");
    if (c.veuve) veuves.push_back(elle);
  }
  FrmDesEvt& f = Nouveau(lui);
  f.TxtDate.SetText("3/2/1900");
  f.CboTypeEvt.SetText(Convertir_CodeLibelle("DEAT"));
  f.CmdMaj_Click();
  const int32_t e = NumeroMaxEvenement;
  // The dead man comes first, then the widows in the order of his unions.
  std::vector<int32_t> attendus = {lui};
  attendus.insert(attendus.end(), veuves.begin(), veuves.end());
  EXPECT_EQ(Liens(e), attendus);
  EXPECT_EQ(Role(lui, e), "DEAD");
  for (int32_t v : veuves) EXPECT_EQ(Role(v, e), "WIDW");
}

// ---- saving an existing event ------------------------------------------------------------

TEST_F(FenetreEvenementTest, AnUnchangedEventWritesNothing) {
  const int32_t e = Evt(k12Mai1850, "BIRT", "Lyon", "Jean");
  FrmDesEvt& f = Ouvrir(e);
  // Changed records are appended, so an end of base that has not moved shows that no new record
  // was written.
  const int32_t fin = FinBase;
  f.CmdMaj_Click();
  EXPECT_EQ(FinBase, fin);
  EXPECT_FALSE(f.EvenementModifie);
}

TEST_F(FenetreEvenementTest, ADateChangeWritesOneHeaderAndMovesTheEventInTheOrder) {
  const int32_t a = Evt(k12Mai1850, "BIRT"), b = Evt(k12Mai1850 + 10, "BIRT"), c = Evt(k12Mai1850 + 20, "BIRT");
  const int32_t p = Personne("H", "Martin");
  // Created last but dated between a and b, so that the order by number and the order by date
  // differ.
  const int32_t autre = Evt(k12Mai1850 + 5, "DEAT");
  Lier(p, a, "WITN");
  Lier(p, autre, "WITN");
  Lier(p, c, "WITN");
  FrmDesEvt& f = Ouvrir(c);
  const int32_t fin = FinBase;
  // The new header must point to the same text and the same links, since the date alone changes.
  // Positions count from 1, which makes fin + 1 the first byte after the old end.
  const int32_t texte = Lire_PositionTexteEvenement(c), liens = Lire_PositionLiensEvenement(c);
  f.TxtDate.SetText("1/1/1800");
  f.CmdMaj_Click();
  // One header, the first thing appended (the participant's list follows).
  EXPECT_EQ(Position_Evenement(c), fin + 1);
  EXPECT_EQ(Lire_DateEvenement(c), vb::DateSerial(1800, 1, 1));
  EXPECT_EQ(Lire_PositionTexteEvenement(c), texte);
  EXPECT_EQ(Lire_PositionLiensEvenement(c), liens);
  EXPECT_EQ(Ordre(), (std::vector<int32_t>{c, a, autre, b}));
  // The participant's events are in date order again.
  EXPECT_EQ(Evenement_Personne(p, 1), c);
  // And later than every other one.
  f.TxtDate.SetText("1/1/1900");
  f.CmdMaj_Click();
  EXPECT_EQ(Ordre(), (std::vector<int32_t>{a, autre, b, c}));
  EXPECT_EQ(Evenement_Personne(p, 3), c);
}

// An undated event whose comment gives it a year, or takes it away, moves
// in the order as a date change moves an event; the other events keep theirs.
TEST_F(FenetreEvenementTest, ACommentThatGivesAnUndatedEventItsYearMovesItInTheOrder) {
  const int32_t sansDate = Evt(kJourSansDate, "MARR", "Dijon");
  const int32_t a = Evt(vb::DateSerial(1860, 5, 1), "BIRT"), b = Evt(vb::DateSerial(1870, 5, 1), "BIRT");
  const int32_t p = Personne("H", "Martin");
  // The links are made in another order than the dates, and the participant's own list is checked
  // after the saves along with the general order.
  Lier(p, b, "WITN");
  Lier(p, sansDate, "HUSB");
  Lier(p, a, "WITN");
  // An event with neither a day nor a year stands ahead of the dated ones.
  ASSERT_EQ(Ordre(), (std::vector<int32_t>{sansDate, a, b}));
  FrmDesEvt& f = Ouvrir(sansDate);
  EXPECT_EQ(f.TxtDate.Text(), "");
  // The year 1865 falls between a (1860) and b (1870). The stored day stays the undated value;
  // only the rank of the event follows the comment.
  f.TxtComment.SetText("vers 1865");
  f.CmdMaj_Click();
  EXPECT_EQ(Lire_DateEvenement(sansDate), kJourSansDate);
  EXPECT_EQ(Ordre(), (std::vector<int32_t>{a, sansDate, b}));
  EXPECT_EQ(Evenement_Personne(p, 2), sansDate);
  // Shown again, its date is that year; saved so, it stays undated; another
  // year alone is its year now, ahead of the source's date in its comment.
  f.Afficher_Evenement();
  EXPECT_EQ(f.TxtDate.Text(), "1865");
  EXPECT_EQ(f.LblJourEvt.Caption(), "");
  // Another field has to change for this save to have something to write; the year shown in the
  // date field must not be taken for a new date.
  f.TxtLieu.SetText("Beaune");
  f.CmdMaj_Click();
  EXPECT_EQ(Lire_DateEvenement(sansDate), kJourSansDate);
  EXPECT_EQ(Lire_LieuEvenement(sansDate), "Beaune");
  f.TxtDate.SetText("1866");
  f.CmdMaj_Click();
  EXPECT_EQ(Lire_DateEvenement(sansDate), kJourSansDate);
  EXPECT_EQ(Annee_EvenementSansJour(sansDate), 1866);
  // The typed year goes on a line of its own ahead of the old comment and wins over the 1865 that
  // follows. The rank does not change, as 1866 is still between 1860 and 1870.
  EXPECT_EQ(f.TxtComment.Text(), "1866\r\nvers 1865");
  EXPECT_EQ(Ordre(), (std::vector<int32_t>{a, sansDate, b}));
  // Its year alone again replaces the line it is on; what is no year is refused.
  f.TxtDate.SetText("1871");
  f.CmdMaj_Click();
  EXPECT_EQ(f.TxtComment.Text(), "1871\r\nvers 1865");
  // 1871 is later than the 1870 of b, so this time the event passes it.
  EXPECT_EQ(Ordre(), (std::vector<int32_t>{a, b, sansDate}));
  f.TxtDate.SetText("19x5");
  {
    ScriptedMessages messages;
    messages.ExpectMsgBox(Lire_Message(931));
    f.CmdMaj_Click();
  }
  // The refused text left the year of the last good save in place.
  EXPECT_EQ(Annee_EvenementSansJour(sansDate), 1871);
  // With the date field empty and no year left in the comment, the event loses its year and goes
  // back to the head, in the general order and in the participant's list.
  f.TxtDate.SetText("");
  f.TxtComment.SetText("Acte perdu");
  f.CmdMaj_Click();
  EXPECT_EQ(Ordre(), (std::vector<int32_t>{sansDate, a, b}));
  EXPECT_EQ(Evenement_Personne(p, 1), sansDate);
}

TEST_F(FenetreEvenementTest, TextAndCommentChangesAreWrittenAndShownAgain) {
  const int32_t e = Evt(k12Mai1850, "BIRT", "Lyon", "Jean");
  FrmDesEvt& f = Ouvrir(e);
  f.TxtLieu.SetText("Vienne");
  f.CboTypeEvt.SetText(Convertir_CodeLibelle("CHR"));
  f.TxtComment.SetText("Parrain : Pierre");
  f.CmdMaj_Click();
  EXPECT_EQ(Lire_LieuEvenement(e), "Vienne");
  EXPECT_EQ(Lire_TypeEvenement(e), "CHR");
  EXPECT_EQ(Lire_LibelleEvenement(e), "Jean");
  EXPECT_EQ(Lire_DateEvenement(e), k12Mai1850);
  // Read back from the file by a new window.
  f.Unload();
  // The old window has to be gone before the event is opened again, or Ouvrir would bring it
  // forward with the texts it still holds and the base would not be read.
  vb::CollectUnloaded();
  Rouvrir();
  FrmDesEvt& g = Ouvrir(e);
  EXPECT_EQ(g.TxtLieu.Text(), "Vienne");
  EXPECT_EQ(g.TxtComment.Text(), "Parrain : Pierre");
  // Tab 0 is the comment's, marked now that there is one.
  EXPECT_TRUE(Marque(g, 0));
  // An emptied comment stores none.
  g.TxtComment.SetText("");
  g.CmdMaj_Click();
  EXPECT_EQ(Lire_PositionCommentaireEvenement(e), 0);
}

// ---- refusals ---------------------------------------------------------------------------

TEST_F(FenetreEvenementTest, ARefusedSaveWritesNothingAndClosingKeepsTheWindowAndItsEdits) {
  const int32_t e = Evt(k12Mai1850, "BIRT", "Lyon");
  // Each row breaks one rule: no date (930), a date that cannot be read or is not in the calendar,
  // such as 31 February (931), no type (932), or a # in the type or the role (2966). The # closes
  // the stored main text, so a type holding one would cut the record short.
  struct Cas {
    const char* date;
    const char* type;
    const char* role;
    int message;
  } const cas[] = {{"", "BIRT", "", 930},           {"vers 1850", "BIRT", "", 931},   {"31/2/1850", "BIRT", "", 931},
                   {"12/5/1850", "", "", 932},       {"12/5/1850", "A#B", "", 2966},
                   {"12/5/1850", "BIRT", "x#", 2966}};
  for (const Cas& c : cas) {
    // The window survives each refusal, so the next round gets the same one back; this is why all
    // the fields are set again.
    FrmDesEvt& f = Ouvrir(e);
    f.TxtDate.SetText(c.date);
    f.TxtLieu.SetText("Vienne");
    f.CboTypeEvt.SetText(*c.type ? Convertir_CodeLibelle(c.type) : "");
    f.CboRole.SetText(c.role);
    const int32_t fin = FinBase;
    {
      ScriptedMessages messages;
      // Closing an edited window first asks whether to save (933). The yes leads to the save,
      // which then gives its own refusal.
      messages.ExpectMsgBox(Lire_Message(933), vb::vbYes).ExpectMsgBox(Lire_Message(c.message));
      f.CmdQuitter_Click();
    }
    EXPECT_EQ(FinBase, fin) << c.message;
    // A save that fails while closing must also stop the closing, or the typed texts would be lost
    // with the window.
    EXPECT_EQ(vb::FindFormByTag("FrmDesEvt", "E" + std::to_string(e)), &f) << c.message;
    EXPECT_EQ(f.TxtLieu.Text(), "Vienne");
  }
}

TEST_F(FenetreEvenementTest, ACommentTooLongToBeReadBackIsRefused) {
  const int32_t e = Evt(k12Mai1850, "BIRT");
  FrmDesEvt& f = Ouvrir(e);
  f.TxtComment.SetText(std::string(32000, 'a'));
  const int32_t fin = FinBase;
  {
    ScriptedMessages messages;
    messages.ExpectMsgBox(Lire_Message(2967));
    f.CmdMaj_Click();
  }
  EXPECT_EQ(FinBase, fin);
  // Still marked as edited, so the refused text is not taken for a saved one.
  EXPECT_TRUE(f.EvenementModifie);
  // Within the limit it is written and read back.
  f.TxtComment.SetText(std::string(20000, 'a'));
  f.CmdMaj_Click();
  // What is read back is longer than the 20000 characters typed, so the size is compared and not
  // the text.
  EXPECT_GT(Lire_CommentaireEvenement(e).size(), 20000u);
}

TEST_F(FenetreEvenementTest, TheSelectedParticipantsRoleIsCheckedAgainstItsSexThenRewritten) {
  const int32_t e = Evt(k12Mai1850, "BIRT");
  const int32_t femme = Personne("F", "Durand");
  Lier(femme, e, "WITN");
  FrmDesEvt& f = Ouvrir(e);
  // The father's role does not fit a woman. The link keeps WITN, while the place typed with it is
  // already stored when the role is checked.
  f.CboRole.SetText(Convertir_CodeLibelle("FATH"));
  f.TxtLieu.SetText("Lyon");
  {
    ScriptedMessages messages;
    messages.ExpectMsgBox(Lire_Message(936));
    f.CmdMaj_Click();
  }
  EXPECT_EQ(Role(femme, e), "WITN");
  EXPECT_EQ(Lire_LieuEvenement(e), "Lyon");  // written before the check
  // Part of the save went through, yet the window counts as edited as long as the role is refused.
  EXPECT_TRUE(f.EvenementModifie);
  f.CboRole.SetText("Marraine de cœur");
  f.CmdMaj_Click();
  EXPECT_EQ(Role(femme, e), Convertir_LibelleCode("Marraine de cœur"));
  EXPECT_EQ(f.GrdLien.TextMatrix(0, 1), "Marraine de cœur");
  EXPECT_FALSE(f.EvenementModifie);
  // A role that BIRT did not have joins row 1 in its first free slot, the fifth, behind two
  // spaces.
  EXPECT_EQ(TableTypesEvenements(5, 1), "  " + Convertir_LibelleCode("Marraine de cœur"));
}

// ---- the table of types and roles -------------------------------------------------------------

TEST_F(FenetreEvenementTest, AddingATypeAndRoleToTheTable) {
  FrmDesEvt::Ajouter_TypeRole("BIRT", "WITN");  // already there
  EXPECT_EQ(TableTypesEvenements.Derniere(), 4);
  // Row 1 is the BIRT row, with slots 1 to 4 taken. An empty slot 5 shows that WITN was not
  // entered a second time.
  EXPECT_EQ(TableTypesEvenements(5, 1), "");
  FrmDesEvt::Ajouter_TypeRole("VEND", "CUEI");
  ASSERT_EQ(TableTypesEvenements.Derniere(), 5);
  // Slot 0 of a row holds the type and slots 1 to 20 its roles. A type not found in the table
  // opens a new row after the last.
  EXPECT_EQ(TableTypesEvenements(0, 5), "VEND");
  EXPECT_EQ(TableTypesEvenements(1, 5), "  CUEI");
  // A second row of the same type takes the role; a full row takes none.
  TableTypesEvenements.Redimensionner(6);
  TableTypesEvenements(0, 6) = "VEND";
  for (int k = 1; k <= 20; ++k) TableTypesEvenements(k, 6) = "  R" + std::to_string(k);
  // Row 6, the later VEND row, is full, so AIDE is dropped although slot 2 of row 5 is free.
  FrmDesEvt::Ajouter_TypeRole("VEND", "AIDE");
  EXPECT_EQ(TableTypesEvenements(2, 5), "");
  EXPECT_EQ(TableTypesEvenements(20, 6), "  R20");
  FrmDesEvt::Ajouter_TypeRole("BIRT", "AIDE");
  EXPECT_EQ(TableTypesEvenements(5, 1), "  AIDE");
}

// ---- the comment editor ---------------------------------------------------------------------------

TEST_F(FenetreEvenementTest, TheCommentIsEditedInTheNoteEditor) {
  // The form registration and the font list are shared beyond this test, so both are undone at its
  // end.
  vb::RegisterForm("FrmTexte", [] { return new FrmTexte(); });
  ListePolices = {"Alpha"};
  FrmDesEvt& f = Nouveau(0);
  f.TxtComment.SetText("avant");
  // The hook plays the user while the editor is open: it runs inside CmdTxtComment_Click, checks
  // the text handed over, changes it, sets the tag to 1 and hides the form to give control back.
  vb::ModalHook editeur("FrmTexte", [](vb::Form& form) {
    auto& t = dynamic_cast<FrmTexte&>(form);
    EXPECT_EQ(t.Texte1.Text(), "avant");
    t.Texte1.SetText("après");
    t.SetTag("1");
    t.Hide();
  });
  // Setting a text raises the flag, so it is lowered here; the true checked at the end can then
  // come only from the editor's text.
  f.EvenementModifie = false;
  f.CmdTxtComment_Click();
  EXPECT_EQ(editeur.Calls(), 1);
  EXPECT_EQ(f.TxtComment.Text(), "après");
  EXPECT_TRUE(f.EvenementModifie);
  ListePolices.clear();
  vb::UnregisterForm("FrmTexte");
}

}  // namespace
