/*
 * Plays a user on the father and mother rows of the person window and checks both what the window
 * shows and what the base holds afterwards. The tests create persons and links first, open the
 * window with Fiche, then act by a click, a drop or a creation form. Answers to message boxes are
 * queued in a ScriptedMessages in the order in which the questions come, and a ModalHook takes the
 * user's part inside a modal form. Both have to be in place before the action, because the boxes
 * and forms open and close during that one call.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/display_names.h"
#include "base/orders.h"
#include "base/persons_test_support.h"
#include "base/settings_base.h"
#include "common/edition.h"
#include "common/message.h"
#include "platform/ui/form_ways.h"
#include "testing/scripted_messages.h"
#include "ui/main/entrees_fenetres.h"
#include "ui/main/frm_debut.h"
#include "ui/main/historiques.h"
#include "ui/main/mdi_form1.h"
#include "ui/main/r_affich.h"
#include "platform/ui/system_colors.h"
#include "ui/person/fiche_test_support.h"
#include "ui/pickers/choix_personnes.h"
#include "ui/pickers/frm_pere.h"
#include "ui/pickers/liens_parents.h"

using persons_test::BaseTest;
using testing_support::ScriptedMessages;

namespace {

using ParentsTest = fiche_test::FicheTest;

TEST_F(ParentsTest, TheFatherChooserOpensOnTheSurnameAndTheChosenFatherIsShown) {
  const int32_t pere = Creer("Dupré", "H", "1800");
  Creer("Martin", "H", "1800");
  const int32_t enfant = Creer("Dupré", "F", "1830");
  FrmMisajour& f = Fiche(enfant);
  ScriptedMessages messages;
  // The lambda runs inside the click further down, while the chooser is open, so the hook is set
  // first.
  vb::ModalHook hook("FrmPère", [&](vb::Form& form) {
    auto& choix = static_cast<FrmPère&>(form);
    EXPECT_EQ(choix.Caption(), Lire_Message(114));
    // The filter is the surname in capitals and without accent: "Dupré" gives "DUPRE". Martin, a
    // man of the same year, therefore drops out and one row is left.
    EXPECT_EQ(choix.TxtNom.Text(), "DUPRE");
    // A failed ASSERT here leaves only the lambda, which keeps the row below from being picked in
    // an empty grid.
    ASSERT_EQ(choix.Grille1.Rows(), 1);
    EXPECT_EQ(choix.Lire_Candidat(choix.PremiereLigne), pere);
    choix.Grille1.SetRow(0);
    choix.Grille1.Click();
  });
  f.C_Rechpère.Click();
  vb::CollectUnloaded();
  EXPECT_EQ(hook.Calls(), 1);
  EXPECT_EQ(Lire_Pere(enfant), pere);
  EXPECT_EQ(f.N_Père.TextMatrix(0, 1), Nom_Personne(pere));
  // The two buttons are opposites: with a father the search goes off and the detach button on, and
  // detaching turns the search on again.
  EXPECT_FALSE(f.C_Rechpère.Enabled());
  EXPECT_TRUE(f.C_Spère.Enabled());

  // The mother's chooser has no preset filter; closed without a choice,
  // nothing is shown again.
  vb::ModalHook mere("FrmPère", [&](vb::Form& form) {
    auto& choix = static_cast<FrmPère&>(form);
    EXPECT_EQ(choix.Caption(), Lire_Message(115));
    EXPECT_EQ(choix.TxtNom.Text(), "");
    // 27 is the Escape key, which leaves the chooser without a choice, so the mother is still 0
    // after the click.
    int echap = 27;
    choix.Form_KeyPress(echap);
  });
  f.C_Rechmère.Click();
  vb::CollectUnloaded();
  EXPECT_EQ(Lire_Mere(enfant), 0);
}

TEST_F(ParentsTest, DetachingClearsTheFieldEvenWhenTheFathersListLacksTheChild) {
  const int32_t pere = Creer("P", "H");
  const int32_t autre = Creer("Q", "F");
  const int32_t enfant = Creer("X", "F");
  // Only the child's own field is written, so the two sides of the link disagree, while the other
  // child is tied on both sides.
  Ecrire_Pere(enfant, pere);  // not in his list
  Donner_Parent(autre, pere, true);
  FrmMisajour& f = Fiche(enfant);
  ScriptedMessages messages;
  // Answered no, the question leaves the father in place, and the second click can ask it again.
  messages.ExpectMsgBox(Lire_Message(617), vb::vbNo);
  f.C_Spère.Click();
  EXPECT_EQ(Lire_Pere(enfant), pere);
  messages.ExpectMsgBox(Lire_Message(617), vb::vbYes);
  f.C_Spère.Click();
  EXPECT_EQ(Lire_Pere(enfant), 0);
  // The father's list must keep its first child: the detached one was not in it, and nobody else
  // may be taken out instead.
  EXPECT_EQ(Enfant_Personne(pere, 1), autre);
  EXPECT_TRUE(f.C_Rechpère.Enabled());
}

TEST_F(ParentsTest, ADropIsRefusedForDocumentsEventsTheWrongSexAndTheChildsOwnLine) {
  const int32_t homme = Creer("H", "H");
  const int32_t femme = Creer("F", "F");
  const int32_t indetermine = Creer("I", "I");
  const int32_t enfant = Creer("X", "H");
  const int32_t fils = Creer("Y", "H");
  const int32_t petitFils = Creer("Z", "H");
  // Builds a line of two generations under the person, so both a child and a grandchild are tried
  // as father.
  Donner_Parent(fils, enfant, true);
  Donner_Parent(petitFils, fils, true);
  FrmMisajour& f = Fiche(enfant);
  ScriptedMessages messages;
  struct Cas {
    vb::MSFlexGrid& grille;
    // A bare number stands for a person. A letter in front makes it something else, even though
    // the number behind it is that of a man who would be accepted.
    std::string tag;
  } const cas[] = {{f.N_Père, std::to_string(indetermine)},
                   {f.N_Mère, std::to_string(indetermine)},
                   {f.N_Père, std::to_string(femme)},
                   {f.N_Mère, std::to_string(homme)},
                   {f.N_Père, "I" + std::to_string(homme)},
                   {f.N_Père, "E" + std::to_string(homme)},
                   {f.N_Père, std::to_string(enfant)},
                   {f.N_Père, std::to_string(fils)},
                   {f.N_Père, std::to_string(petitFils)},
                   {f.N_Père, "99999"},
                   {f.N_Père, ""}};
  // One window serves for the whole table, since a refused drop writes nothing and leaves both
  // parents at 0 for the next case.
  for (const Cas& c : cas) {
    Deposer(c.grille, c.tag);
    EXPECT_FALSE(Surligne(c.grille)) << c.tag;
    EXPECT_EQ(Lire_Pere(enfant), 0) << c.tag;
    EXPECT_EQ(Lire_Mere(enfant), 0) << c.tag;
  }
  // Without the highlight of a drag over, a drop is refused too.
  vb::DragSource s;
  // The same man is a valid father, so only the missing highlight can explain the refusal.
  s.Tag = std::to_string(homme);
  f.N_Père.DragDrop(s, 0, 0);
  EXPECT_EQ(Lire_Pere(enfant), 0);
  // The highlight goes when the drag leaves.
  f.N_Père.DragOver(s, 0, 0, vb::vbEnter);
  EXPECT_TRUE(Surligne(f.N_Père));
  f.N_Père.DragOver(s, 0, 0, vb::vbLeave);
  EXPECT_FALSE(Surligne(f.N_Père));
  // Refusals are silent: none of the drops above brought up a message.
  EXPECT_TRUE(messages.MsgBoxPrompts().empty());
}

TEST_F(ParentsTest, DroppingAFatherMarriedToTheMotherAsksNothing) {
  const int32_t pere = Creer("P", "H");
  const int32_t mere = Creer("M", "F");
  const int32_t enfant = Creer("X", "H");
  Creer_Union(pere, mere, pere);
  Donner_Parent(enfant, mere, false);
  // Counted after the union is made and before the drop, so an equal count later proves that the
  // drop created no second union.
  const int32_t unions = NumeroMaxMariage;
  FrmMisajour& f = Fiche(enfant);
  ScriptedMessages messages;
  Deposer(f.N_Père, std::to_string(pere));
  EXPECT_EQ(Lire_Pere(enfant), pere);
  // The link is written on both sides, in the child's field and in the father's list.
  EXPECT_EQ(Enfant_Personne(pere, 1), enfant);
  EXPECT_EQ(NumeroMaxMariage, unions);
  EXPECT_FALSE(Surligne(f.N_Père));
  EXPECT_EQ(f.N_Père.TextMatrix(0, 1), Nom_Personne(pere));
}

TEST_F(ParentsTest, DroppingAFatherOntoAMotherlessChildOffersEachWifeThenTheSiblingsTheirParents) {
  const int32_t pere = Creer("P", "H");
  const int32_t w1 = Creer("A", "F");
  const int32_t w2 = Creer("B", "F");
  Creer_Union(pere, w1, pere);
  Creer_Union(pere, w2, pere);
  const int32_t enfant = Creer("X", "H");
  FrmMisajour& f = Fiche(enfant);
  {
    // The inner block ends this script before the second one is set up for the next drop.
    ScriptedMessages messages;
    // The wives are offered in the order of the father's unions. Both are refused, which keeps the
    // mother's place free for the second half of the test.
    messages.ExpectMsgBox(Question(608, enfant, w1), vb::vbNo).ExpectMsgBox(Question(608, enfant, w2), vb::vbNo);
    Deposer(f.N_Père, std::to_string(pere));
    EXPECT_EQ(Lire_Pere(enfant), pere);
    EXPECT_EQ(Lire_Mere(enfant), 0);
  }
  // Dropping the mother now: w2's fatherless child and the father's
  // motherless one are offered the missing parent.
  const int32_t demi = Creer("D", "F");
  Donner_Parent(demi, w2, false);
  const int32_t frere = Creer("E", "H");
  Donner_Parent(frere, pere, true);
  // The two half-siblings were linked after the window was opened, so it is displayed anew before
  // the drop.
  f.Afficher_Personne();
  ScriptedMessages messages;
  // 608 offers a mother to the father's child and 609 a father to the mother's child. One yes and
  // one no show that each answer counts for its own sibling only.
  messages.ExpectMsgBox(Question(608, frere, w2), vb::vbYes).ExpectMsgBox(Question(609, demi, pere), vb::vbNo);
  Deposer(f.N_Mère, std::to_string(w2));
  EXPECT_EQ(Lire_Mere(enfant), w2);
  EXPECT_EQ(Lire_Mere(frere), w2);
  EXPECT_EQ(Lire_Pere(demi), 0);
}

TEST_F(ParentsTest, DroppingTheMotherOfAFatheredChildWithoutUnionAsks639) {
  // Each answer gets three new persons, so the union made by the yes cannot influence the no.
  for (const int reponse : {vb::vbYes, vb::vbNo}) {
    const int32_t pere = Creer("P", "H");
    const int32_t mere = Creer("M", "F");
    const int32_t enfant = Creer("X", "H");
    Donner_Parent(enfant, pere, true);
    const int32_t unions = NumeroMaxMariage;
    FrmMisajour& f = Fiche(enfant);
    ScriptedMessages messages;
    // The question is about the parent the child already had, not the one being dropped.
    messages.ExpectMsgBox(Question(639, pere), reponse);
    Deposer(f.N_Mère, std::to_string(mere));
    EXPECT_EQ(Lire_Mere(enfant), mere);
    if (reponse == vb::vbYes) {
      // Stops here when no union was added, because the lines below use the highest number as that
      // of the new union.
      ASSERT_EQ(NumeroMaxMariage, unions + 1);
      // The places in the union follow the sexes and not the order of arrival: the mother came
      // last but is the wife.
      EXPECT_EQ(Lire_Epoux(NumeroMaxMariage), pere);
      EXPECT_EQ(Lire_Epouse(NumeroMaxMariage), mere);
      EXPECT_EQ(Union_Personne(mere, 1), NumeroMaxMariage);
      EXPECT_EQ(Union_Personne(pere, 1), NumeroMaxMariage);
    } else {
      EXPECT_EQ(NumeroMaxMariage, unions);
    }
  }
}

TEST_F(ParentsTest, AClickOnAParentOpensHimAfterThePendingEditGuard) {
  const int32_t pere = Creer("P", "H", "1800");
  const int32_t enfant = Creer("X", "H", "1830");
  Donner_Parent(enfant, pere, true);
  FrmMisajour& f = Fiche(enfant);
  ScriptedMessages messages;
  f.N_Mère.Click();  // no mother: nothing
  EXPECT_EQ(PersonneCourante, enfant);
  // Changing the text raises the box's Change handler, which marks the window as edited; without
  // that mark the click below would ask nothing.
  f.Tx_PrénomAutres.SetText("Paul");
  ASSERT_NE(SaisieEnCours, 0);
  // The yes saves the first person before the window moves on to the father, which is why the
  // typed name is looked up under the child's number.
  messages.ExpectMsgBox(Lire_Message(847), vb::vbYes);
  f.N_Père.Click();
  EXPECT_EQ(PersonneCourante, pere);
  EXPECT_EQ(Lire_AutresPrenoms(enfant), "Paul");
}

TEST_F(ParentsTest, ANewFatherIsOfferedToTheMothersFatherlessChildrenWithTheDeathWarning) {
  const int32_t mere = Creer("M", "F", "1800");
  const int32_t enfant = Creer("X", "H", "1830");
  Donner_Parent(enfant, mere, false);
  std::vector<int32_t> autres;
  // The father created below dies in 1829: the first of these years lies before his death, the two
  // others after it.
  for (const char* annee : {"1825", "1835", "1840"}) {
    autres.push_back(Creer(std::string("Y") + annee, "F", annee));
    Donner_Parent(autres.back(), mere, false);
  }
  FrmMisajour& f = Fiche(enfant);
  ScriptedMessages messages;
  // The order matters: the warning 636 comes after a child is accepted, not before. 1825 is
  // accepted without it, 1835 is accepted and then warned about, and 1840 is refused, so no
  // warning follows.
  messages.ExpectMsgBox(Question(639, mere), vb::vbYes)
      .ExpectMsgBox(Lire_Message(636))  // the person, born after his death
      .ExpectMsgBox(Avant_Param2(609, autres[0]), vb::vbYes)
      .ExpectMsgBox(Avant_Param2(609, autres[1]), vb::vbYes)
      .ExpectMsgBox(Lire_Message(636))
      .ExpectMsgBox(Avant_Param2(609, autres[2]), vb::vbNo);
  vb::ModalHook hook("FrmCréation", [](vb::Form& c) {
    c.FindControl("T_Prénom")->SetText("Paul");
    c.FindControl("T_Naiss")->SetText("1790");
    c.FindControl("T_Décès")->SetText("1829");
    // 13 is the Enter key, which validates the creation form.
    int entree = 13;
    c.Form_KeyPress(entree);
  });
  f.CmdCréPère.Click();
  vb::CollectUnloaded();
  // The person just created has the highest number of the base, which is how the test finds him.
  const int32_t p = NumeroMaxPersonne;
  EXPECT_EQ(Lire_Pere(enfant), p);
  EXPECT_EQ(Lire_Pere(autres[0]), p);
  EXPECT_EQ(Lire_Pere(autres[1]), p);
  EXPECT_EQ(Lire_Pere(autres[2]), 0);
}

}  // namespace
