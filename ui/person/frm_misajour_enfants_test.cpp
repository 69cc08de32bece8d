/*
 * Drives the children, siblings and links parts of the person window and checks the stored
 * parents, child lists and links beside what the grids show. Tests create persons with a name, sex
 * and years, relate them, then open one of them with Fiche. Questions are answered from a script
 * that must be filled before the action that asks them, and modal choosers are operated by a hook
 * that must exist before the button is clicked. Two tests load a chooser directly and read its
 * candidates, setting by hand the global that says for whom it chooses.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/ranks.h"
#include "common/code_table.h"
#include "testing/scripted_messages.h"
#include "ui/main/frm_debut.h"
#include "ui/person/fiche_test_support.h"
#include "ui/pickers/choix_pages.h"
#include "ui/pickers/choix_personnes.h"
#include "ui/pickers/frm_creation.h"
#include "ui/pickers/liens_parents.h"

using testing_support::ScriptedMessages;

namespace {

class EnfantsTest : public fiche_test::FicheTest {
 protected:
  // A test below replaces RangDansOrdre to make a person disappear. The plain rule is put back
  // here: a number from 1 to NumeroMaxPersonne is its own rank, and any other has rank 0.
  void TearDown() override {
    RangDansOrdre = [](int32_t n) { return n >= 1 && n <= NumeroMaxPersonne ? n : 0; };
    FicheTest::TearDown();
  }
  // Reads the stored child list, not the grid, and stops at the first empty place.
  static std::vector<int32_t> Enfants(int32_t p) {
    std::vector<int32_t> v;
    for (int32_t k = 1; Enfant_Personne(p, k) != 0; ++k) v.push_back(Enfant_Personne(p, k));
    return v;
  }
  // Reads the stored links in their order, including those to persons the grid does not show.
  static std::vector<int32_t> Liens(int32_t p) {
    std::vector<int32_t> v;
    for (int32_t k = 1; Lien_Personne(p, k) != 0; ++k) v.push_back(Lien_Personne(p, k));
    return v;
  }
  // The candidates of a chooser's two first pages, backward and forward.
  static std::vector<int32_t> Candidats(ChoixPages& c) {
    std::vector<int32_t> v;
    c.Afficher_PagePrecedente();
    // Grid rows start at 0 on each page, so PremiereLigne is added to reach the candidate behind a
    // row.
    for (int r = 0; r < c.Grille1.Rows(); ++r) v.push_back(c.Lire_Candidat(r + c.PremiereLigne));
    c.Afficher_PageSuivante();
    for (int r = 0; r < c.Grille1.Rows(); ++r) v.push_back(c.Lire_Candidat(r + c.PremiereLigne));
    return v;
  }
  // Drives the children chooser to pick `enfant` from its first page.
  static void Choisir(vb::Form& form, int32_t enfant) {
    auto& c = static_cast<FrmEnfants&>(form);
    for (int r = 0; r < c.Grille1.Rows(); ++r)
      if (c.Lire_Candidat(r + c.PremiereLigne) == enfant) {
        // The row is set before the click, which acts on the current row.
        c.Grille1.SetRow(r);
        c.Grille1.Click();
        return;
      }
    // Not finding the child fails the test but does not stop it: the chooser is then left without
    // a choice.
    ADD_FAILURE() << enfant << " is not offered";
  }
};

TEST_F(EnfantsTest, TheLetterOfAChildIsItsOtherParentsUnion) {
  const int32_t homme = Creer("H", "H", "1800");
  const int32_t a = Creer("A", "F", "1802");
  const int32_t b = Creer("B", "F", "1803");
  Creer_Union(homme, a, homme);
  Creer_Union(homme, b, homme);
  const int32_t deB = Creer("C", "H", "1830");
  const int32_t sansUnion = Creer("D", "H", "1832");
  Donner_Parent(deB, homme, true);
  // The mother is B, the man's second union, hence the letter "b" in the first row.
  Donner_Parent(deB, b, false);
  Donner_Parent(sansUnion, homme, true);
  // This mother has no union with the man, so her child's row has no letter.
  Donner_Parent(sansUnion, Creer("Z", "F", "1805"), false);
  FrmMisajour& f = Fiche(homme);
  EXPECT_EQ(f.L_Enfants.TextMatrix(0, 0), "b");
  EXPECT_EQ(f.L_Enfants.TextMatrix(1, 0), "");
}

TEST_F(EnfantsTest, AChildWithAFatherIsTakenFromHimOnlyAfterOk) {
  const int32_t homme = Creer("H", "H", "1800");
  const int32_t autre = Creer("O", "H", "1798");
  const int32_t enfant = Creer("C", "H", "1830");
  Donner_Parent(enfant, autre, true);
  FrmMisajour& f = Fiche(homme);
  ScriptedMessages messages;
  const std::string question = Question(628, autre) + "\n" + Lire_Message(629);
  // Cancel comes first and must leave the father as he was: had it already changed him, the second
  // round would find the child attached and ask nothing.
  for (const int reponse : {vb::vbCancel, vb::vbOK}) {
    messages.ExpectMsgBox(question, reponse);
    vb::ModalHook hook("FrmEnfants", [&](vb::Form& form) {
      // A man's children open on his surname: the child has another.
      EXPECT_EQ(form.FindControl("TxtNom")->Text(), "H");
      // The chooser opens filtered on "H", which hides a child named "C"; the name is emptied and
      // the search run again.
      form.FindControl("TxtNom")->SetText("");
      static_cast<FrmEnfants&>(form).Commande1.Click();
      Choisir(form, enfant);
    });
    f.CmdRechEnft.Click();
    vb::CollectUnloaded();
  }
  EXPECT_EQ(messages.asked().back().buttons, vb::vbOKCancel + vb::vbQuestion + vb::vbDefaultButton2);
  EXPECT_EQ(Lire_Pere(enfant), homme);
  // The child has left the former father's list as well as his field.
  EXPECT_TRUE(Enfants(autre).empty());
  EXPECT_EQ(Enfants(homme), std::vector<int32_t>{enfant});
  EXPECT_EQ(f.L_Enfants.Rows(), 1);
  EXPECT_EQ(EnfantChoisi, 0);
  EXPECT_FALSE(f.CmdSupEnft.Enabled());
}

TEST_F(EnfantsTest, ADropOfOnesOwnChildOrAncestorDoesNothing) {
  const int32_t grandPere = Creer("G", "H", "1760");
  const int32_t pere = Creer("P", "H", "1790");
  const int32_t homme = Creer("H", "H", "1820");
  const int32_t fils = Creer("F", "H", "1850");
  Donner_Parent(pere, grandPere, true);
  Donner_Parent(homme, pere, true);
  Donner_Parent(fils, homme, true);
  FrmMisajour& f = Fiche(homme);
  ScriptedMessages messages;
  // The son passes the drag check and is stopped in Attacher_Enfant, since his father is already
  // this man. The father, the grandfather and the man himself are refused earlier, by
  // Enfant_Depose. No message is scripted, so none may appear.
  for (const int32_t p : {fils, pere, grandPere, homme}) {
    Deposer(f.L_Enfants, std::to_string(p));
    EXPECT_FALSE(Surligne(f.L_Enfants)) << p;
  }
  EXPECT_EQ(Enfants(homme), std::vector<int32_t>{fils});
  EXPECT_EQ(Lire_Pere(pere), grandPere);
  EXPECT_EQ(Lire_Pere(homme), pere);
}

TEST_F(EnfantsTest, ANewChildOfAWomanIsOfferedEachHusbandInTurn) {
  // She dies in 1820 and the child is born in 1830, so a warning is expected before the questions
  // about her husbands.
  const int32_t femme = Creer("F", "F", "1800", "1820");
  std::vector<int32_t> maris;
  for (const char* nom : {"A", "B", "C"}) {
    maris.push_back(Creer(nom, "H", "1795"));
    Creer_Union(maris.back(), femme, femme);
  }
  FrmMisajour& f = Fiche(femme);
  ScriptedMessages messages;
  messages.ExpectMsgBox(Lire_Message(636));
  // Each No leads to the next husband, in the order of the unions.
  for (const int32_t m : maris) messages.ExpectMsgBox(Question(637, m), vb::vbNo);
  vb::ModalHook hook("FrmCréation", [](vb::Form& form) {
    auto& c = static_cast<FrmCréation&>(form);
    // Only a man's surname is handed to the creation window; for a woman the tag and the name box
    // are empty.
    EXPECT_EQ(c.Tag(), "");
    EXPECT_EQ(c.T_Nom.Text(), "");
    c.T_Prénom.SetText("Paul");
    c.T_Naiss.SetText("1830");
    // 13 is the carriage return, the key that confirms the new person.
    int entree = 13;
    c.Form_KeyPress(entree);
  });
  f.CmdCréEnfant.Click();
  vb::CollectUnloaded();
  const int32_t n = NumeroMaxPersonne;
  EXPECT_EQ(Lire_Mere(n), femme);
  // With the three husbands refused, the child keeps its mother and has no father.
  EXPECT_EQ(Lire_Pere(n), 0);
  EXPECT_EQ(Enfants(femme), std::vector<int32_t>{n});
  EXPECT_EQ(f.L_Enfants.Rows(), 1);
}

TEST_F(EnfantsTest, DetachingLeavesAParentFieldThatNamesSomebodyElse) {
  const int32_t homme = Creer("H", "H", "1800");
  const int32_t autre = Creer("O", "H", "1800");
  const int32_t enfant = Creer("C", "H", "1830");
  // The father field and the man's child list are written separately, to make them disagree: the
  // field names the other man while the list holds the child.
  Ecrire_Pere(enfant, autre);
  Maj_EnfantsPersonne(homme, enfant, "A");
  FrmMisajour& f = Fiche(homme);
  ScriptedMessages messages;
  messages.ExpectMsgBox(Lire_Message(617), vb::vbYes);
  // Opening the window has already chosen the only child, so no click on the grid is needed.
  ASSERT_EQ(EnfantChoisi, enfant);
  f.CmdSupEnft.Click();
  EXPECT_EQ(Lire_Pere(enfant), autre);
  EXPECT_TRUE(Enfants(homme).empty());
  EXPECT_EQ(f.L_Enfants.Rows(), 0);
}

TEST_F(EnfantsTest, APersonWithoutSexGetsNoChild) {
  // The sex "I" is neither "H" nor "F", so both buttons answer with a message and open no window.
  const int32_t p = Creer("I", "I", "1800");
  FrmMisajour& f = Fiche(p);
  ScriptedMessages messages;
  // The messages are scripted in click order: 640 belongs to choosing a child, 635 to creating
  // one.
  messages.ExpectMsgBox(Lire_Message(640)).ExpectMsgBox(Lire_Message(635));
  f.CmdRechEnft.Click();
  f.CmdCréEnfant.Click();
  EXPECT_TRUE(messages.AllUsed());
}

TEST_F(EnfantsTest, TheChildChooserNeverOffersAChildOfThePerson) {
  const int32_t homme = Creer("H", "H", "1800");
  const int32_t sien = Creer("A", "F", "1830");
  const int32_t deSaFemme = Creer("B", "F", "1831");
  const int32_t libre = Creer("C", "F", "1832");
  Creer("D", "F", "1805");  // too young a gap
  Donner_Parent(sien, homme, true);
  Ecrire_Mere(deSaFemme, homme);  // a field naming him, whatever it says
  // The chooser is loaded without the person window, so the globals that name the person are set
  // here.
  PersonneCourante = PersonneEnfants = homme;
  FrmEnfants c;
  c.Load();
  // A is his by the father field and B by the mother field, and D is born only 5 years after him;
  // that leaves C.
  EXPECT_EQ(Candidats(c), std::vector<int32_t>{libre});
  c.Unload();
  (void)deSaFemme;
}

TEST_F(EnfantsTest, ASiblingIsOpenedByAClick) {
  const int32_t pere = Creer("P", "H", "1800");
  const int32_t a = Creer("A", "H", "1830");
  const int32_t b = Creer("B", "F", "1832");
  Donner_Parent(a, pere, true);
  Donner_Parent(b, pere, true);
  FrmMisajour& f = Fiche(a);
  // The father has two children, but the person shown is not listed among his own siblings, so
  // there is one row.
  ASSERT_EQ(f.GrdFratrie.Rows(), 1);
  f.GrdFratrie.SetRow(0);
  f.GrdFratrie.Click();
  EXPECT_EQ(PersonneCourante, b);
}

// ---- links ----------------------------------------------------------------------

TEST_F(EnfantsTest, ALinkIsWrittenWithItsRelationAndALinkBackOnlyOnYes) {
  const int32_t p = Creer("P", "H", "1800");
  const int32_t a = Creer("A", "H", "1800");
  const int32_t b = Creer("B", "H", "1800");
  FrmMisajour& f = Fiche(p);
  ScriptedMessages messages;
  const std::string parrain = Convertir_CodeLibelle("GODF");
  // The first answer is empty and the relation is asked for again; the second is accepted.
  messages.ExpectInputBox(Lire_Message(633), "").ExpectInputBox(Lire_Message(633), parrain);
  messages.ExpectMsgBox(Lire_Message(632), vb::vbNo);
  Deposer(f.GrdLiens, std::to_string(a));
  EXPECT_EQ(Liens(p), std::vector<int32_t>{a});
  // A relation typed as a known label is stored as its code, and the grid shows the label again.
  EXPECT_EQ(Lire_CodeLien(p, 1), "GODF");
  EXPECT_EQ(f.GrdLiens.TextMatrix(0, 1), parrain);
  // No was answered to the link back, so the other person has none.
  EXPECT_TRUE(Liens(a).empty());
  EXPECT_FALSE(Surligne(f.GrdLiens));

  messages.ExpectInputBox(Lire_Message(633), "voisin").ExpectMsgBox(Lire_Message(632), vb::vbYes);
  // After Yes the relation of the link back is asked for separately, so the two directions can
  // differ: "voisin" one way and "voisine" the other.
  messages.ExpectInputBox(Lire_Message(633), "voisine");
  vb::ModalHook hook("FrmLiens", [&](vb::Form& form) {
    auto& c = static_cast<FrmLiens&>(form);
    EXPECT_EQ(c.TxtNom.Text(), "");
    std::vector<int32_t> v = Candidats(c);
    // Being linked already does not take A out of the candidates. The last row is then picked,
    // which is B.
    ASSERT_EQ(v, (std::vector<int32_t>{a, b}));
    c.Grille1.SetRow(static_cast<int>(c.Grille1.Rows()) - 1);
    c.Grille1.Click();
  });
  f.CmdRechLien.Click();
  vb::CollectUnloaded();
  EXPECT_EQ(Liens(p), (std::vector<int32_t>{a, b}));
  EXPECT_EQ(Liens(b), std::vector<int32_t>{p});
  EXPECT_EQ(f.SSTab1.TabCaption(5), "(2) " + Lire_Message(910));
  EXPECT_EQ(Libelle_Lien(b, 1), "voisine");
  // Dropped on itself or a document: nothing.
  Deposer(f.GrdLiens, std::to_string(p));
  Deposer(f.GrdLiens, "I" + std::to_string(a));
  // Neither the person's own number nor a document tag has added a link.
  EXPECT_EQ(Liens(p).size(), 2u);
}

TEST_F(EnfantsTest, RemovingTheSecondLinkToAPersonExaminesTheFirst) {
  const int32_t p = Creer("P", "H", "1800");
  const int32_t a = Creer("A", "H", "1800");
  // The two links lead to the same person and differ only in their relation, which is how the test
  // tells them apart.
  Maj_LiensPersonne(p, a, "voisin", "A");
  Maj_LiensPersonne(p, a, "témoin", "A");
  FrmMisajour& f = Fiche(p);
  ScriptedMessages messages;
  f.GrdLiens.SetRow(1);
  f.GrdLiens.Click();
  ASSERT_EQ(f.TxtLien.Text(), "témoin");
  messages.ExpectMsgBox(Lire_Message(617), vb::vbYes);
  f.CmdSupLien.Click();
  EXPECT_EQ(Liens(p).size(), 2u);
  f.GrdLiens.SetRow(0);
  f.GrdLiens.Click();
  messages.ExpectMsgBox(Lire_Message(617), vb::vbYes);
  f.CmdSupLien.Click();
  EXPECT_EQ(Liens(p), std::vector<int32_t>{a});
  // With row 0 chosen, "voisin" is removed and the later link "témoin" is the one left.
  EXPECT_EQ(Libelle_Lien(p, 1), "témoin");
}

TEST_F(EnfantsTest, LinksMoveByTheirRowsStoredPlaces) {
  const int32_t p = Creer("P", "H", "1800");
  const int32_t parti = Creer("X", "H", "1800");
  const int32_t a = Creer("A", "H", "1800");
  const int32_t b = Creer("B", "H", "1800");
  const int32_t c = Creer("C", "H", "1800");
  for (const int32_t l : {a, b, c}) Maj_LiensPersonne(p, l, "voisin", "A");
  FrmMisajour& f = Fiche(p);
  f.GrdLiens.SetRow(1);
  f.GrdLiens.Click();
  EXPECT_TRUE(f.CmdLienUp.Visible());
  EXPECT_TRUE(f.CmdLienDown.Visible());
  f.CmdLienUp.Click();
  EXPECT_EQ(Liens(p), (std::vector<int32_t>{b, a, c}));
  // The selection has followed the moved link from row 1 to row 0.
  EXPECT_EQ(f.GrdLiens.Row(), 0);

  // A link to a person who is gone, first in the list, has no row: moving
  // row 1 up exchanges the second and third links.
  Ecrire_LiensPersonne(p, "");
  for (const int32_t l : {parti, a, b}) Maj_LiensPersonne(p, l, "voisin", "A");
  // Rank 0 makes this person count as gone while the stored link stays; the others keep their
  // number as rank.
  RangDansOrdre = [parti](int32_t n) { return n == parti ? 0 : n; };
  // The window is already open, so it is displayed again to take in the new links and ranks.
  f.Afficher_Personne();
  ASSERT_EQ(f.GrdLiens.Rows(), 2);
  f.GrdLiens.SetRow(1);
  f.GrdLiens.Click();
  f.CmdLienUp.Click();
  // Row 1 stands for place 3 and row 0 for place 2, so those two are exchanged and the hidden
  // first link stays in place.
  EXPECT_EQ(Liens(p), (std::vector<int32_t>{parti, b, a}));
}

TEST_F(EnfantsTest, TheLinkChooserTakesABirthInTheDeathYear) {
  // The person dies in 1850: somebody born that same year can still be linked, while a birth in
  // 1851 is too late.
  const int32_t p = Creer("P", "H", "1800", "1850");
  const int32_t annee = Creer("A", "F", "1850");
  Creer("B", "F", "1851");
  // The chooser is loaded on its own, so the person it works for is set here first.
  PersonneLiens = p;
  FrmLiens c;
  c.Load();
  c.Form_Resize();
  EXPECT_EQ(Candidats(c), std::vector<int32_t>{annee});
  c.Unload();
}

}  // namespace
