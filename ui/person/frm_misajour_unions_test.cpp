/*
 * Works the unions box the way a user would and reads the result back from the base. A typical
 * test creates persons and unions, opens the person window on one of them with Fiche, then clicks
 * a button or drops a tag on the spouse grid. Answers to message boxes are scripted before the
 * action that raises them, and a modal hook fills in the creation or chooser window while it is
 * open. The checks look at both spouses' union lists, the union record, the surname index and the
 * selected row. The spouse chooser is also loaded on its own, to check which candidates it keeps.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/index.h"
#include "base/keywords.h"
#include "common/packed.h"
#include "testing/scripted_messages.h"
#include "ui/person/fiche_test_support.h"
#include "ui/pickers/choix_pages.h"
#include "ui/pickers/choix_personnes.h"
#include "ui/pickers/frm_creation.h"
#include "ui/pickers/liens_parents.h"

using testing_support::ScriptedMessages;

namespace {

class UnionsTest : public fiche_test::FicheTest {
 protected:
  // Reads a person's unions in list order, from 1 up to the first 0, so the result shows the
  // effect of a move as well as of an addition or a removal.
  static std::vector<int32_t> Unions(int32_t p) {
    std::vector<int32_t> v;
    for (int32_t k = 1; Union_Personne(p, k) != 0; ++k) v.push_back(Union_Personne(p, k));
    return v;
  }
  // The persons listed under each key of the surname index.
  static std::vector<std::pair<std::string, std::vector<int32_t>>> Index_Noms() {
    std::vector<std::pair<std::string, std::vector<int32_t>>> v;
    for (int32_t k : Numeros(Lire_ListeIndice(1))) v.push_back({Lire_CleIndex(k), Numeros(Lire_ListeIndex(k))});
    return v;
  }
  // Unpacks a list of numbers stored four characters each. Entry k starts at 4k - 4: the first at
  // 0, the third at 8.
  static std::vector<int32_t> Numeros(const std::string& liste) {
    std::vector<int32_t> v;
    for (int32_t k = 1; k <= Nombre_Numeros(liste); ++k)
      v.push_back(Decoder_Long(std::string_view(liste).substr(static_cast<size_t>(4 * k - 4), 4)));
    return v;
  }
};

TEST_F(UnionsTest, OrderButtonsFollowTheRowAndAMoveChangesThePersonsListOnly) {
  const int32_t homme = Creer("H", "H", "1800");
  const int32_t a = Creer("A", "F", "1802");
  const int32_t b = Creer("B", "F", "1804");
  const int32_t m1 = Creer_Union(homme, a, homme);
  FrmMisajour& f = Fiche(homme);
  EXPECT_EQ(f.L_Conjoint.TextMatrix(0, 0), "");
  EXPECT_FALSE(f.CmdMarUp.Visible());
  EXPECT_FALSE(f.CmdMarDown.Visible());

  const int32_t m2 = Creer_Union(homme, b, homme);
  // Gives b a list of two unions as well, so that a move wrongly applied to the spouse's list
  // would change its order and be seen.
  Creer_Union(Creer("C", "H", "1800"), b, b);  // b's own second union
  f.Afficher_Personne();
  EXPECT_EQ(f.L_Conjoint.TextMatrix(0, 0), "a");
  EXPECT_FALSE(f.CmdMarUp.Visible());
  EXPECT_TRUE(f.CmdMarDown.Visible());
  const std::vector<int32_t> deB = Unions(b);
  // Row 0 going down swaps entries 1 and 2, turning m1, m2 into m2, m1, and the selection follows
  // to row 1.
  f.CmdMarDown.Click();
  EXPECT_EQ(Unions(homme), (std::vector<int32_t>{m2, m1}));
  EXPECT_EQ(Unions(b), deB);
  // The moved union stays selected, with its own letter.
  EXPECT_EQ(f.L_Conjoint.Row(), 1);
  EXPECT_EQ(ConjointChoisi, a);
  // The letter belongs to the row, not to the union: m1 showed "a" on row 0 and shows "b" on row
  // 1.
  EXPECT_EQ(f.L_Conjoint.TextMatrix(1, 0), "b");
  EXPECT_TRUE(f.CmdMarUp.Visible());
  EXPECT_FALSE(f.CmdMarDown.Visible());
  // Going up from row 1 swaps the same entries 1 and 2, which restores the first order.
  f.CmdMarUp.Click();
  EXPECT_EQ(Unions(homme), (std::vector<int32_t>{m1, m2}));
  EXPECT_EQ(f.L_Conjoint.Row(), 0);
}

TEST_F(UnionsTest, RemovingAUnionEmptiesItsRecordAndTakesItsValuesOutOfTheIndex) {
  const int32_t homme = Creer("H", "H", "1800");
  const int32_t femme = Creer("F", "F", "1802");
  const int32_t m = Creer_Union(homme, femme, homme);
  Ecrire_AnneeDebutMariage(m, "1825");
  Ecrire_TexteMariage(m, "|Roux");
  // An empty old text with a new one adds the person under the surname. The removal makes the
  // opposite call for both spouses, with "|Roux" as the old text and nothing as the new.
  Maj_IndexPersonne(homme, "", "|Roux");
  Maj_IndexPersonne(femme, "", "|Roux");
  using Cles = std::vector<std::pair<std::string, std::vector<int32_t>>>;
  // Must hold before the removal, or the later check that no ROUX key remains would prove nothing.
  ASSERT_EQ(Index_Noms(), (Cles{{"ROUX", {homme, femme}}}));
  FrmMisajour& f = Fiche(homme);
  ScriptedMessages messages;
  messages.ExpectMsgBox(Lire_Message(617), vb::vbNo);
  f.C_Smar.Click();
  EXPECT_EQ(Unions(homme), std::vector<int32_t>{m});
  // A pending edit of the union's own fields is not written back into it.
  f.T_Fmar.SetText("1850");
  messages.ExpectMsgBox(Lire_Message(617), vb::vbYes);
  f.C_Smar.Click();
  for (const auto& [cle, personnes] : Index_Noms()) EXPECT_NE(cle, "ROUX");
  EXPECT_EQ(Lire_TexteMariage(m), "");
  EXPECT_EQ(Lire_Epoux(m), 0);
  EXPECT_EQ(Lire_Epouse(m), 0);
  EXPECT_EQ(Lire_AnneeDebutMariage(m), "");
  // Would read "1850" if the redisplay saved the pending field into the removed union;
  // Supprimer_Union sets LigneConjoint to 0 to prevent that.
  EXPECT_EQ(Lire_AnneeFinMariage(m), "");
  EXPECT_TRUE(Unions(homme).empty());
  EXPECT_TRUE(Unions(femme).empty());
  EXPECT_EQ(f.L_Conjoint.Rows(), 0);
  // The record is emptied but keeps its number, so the highest union number does not go down.
  EXPECT_EQ(NumeroMaxMariage, m);
}

TEST_F(UnionsTest, ADragIsTakenOnlyFromALivePersonOfTheOtherSex) {
  const int32_t homme = Creer("H", "H", "1800");
  const int32_t autreHomme = Creer("K", "H", "1800");
  const int32_t femme = Creer("F", "F", "1802");
  // Three persons and these 37 make 40, so 99999 lies beyond the base while 3 is the woman: "I3"
  // and "E3" are refused for their first letter alone.
  for (int i = 0; i < 37; ++i) Creer("X", "F");
  ASSERT_EQ(NumeroMaxPersonne, 40);
  FrmMisajour& f = Fiche(homme);
  ScriptedMessages messages;
  ConjointChoisi = 0;
  Deposer(f.L_Conjoint, std::to_string(autreHomme));
  EXPECT_FALSE(Surligne(f.L_Conjoint));
  EXPECT_EQ(ConjointChoisi, autreHomme);  // kept, though refused
  for (const std::string tag : {"99999", "I3", "E3", "0", "abc"}) {
    // Hovering over the grid with a valid person sets ConjointChoisi even when the drop is
    // refused, so it is cleared before each tag.
    ConjointChoisi = 0;
    Deposer(f.L_Conjoint, tag);
    EXPECT_FALSE(Surligne(f.L_Conjoint)) << tag;
    EXPECT_EQ(ConjointChoisi, 0) << tag;
  }
  EXPECT_TRUE(Unions(homme).empty());

  Deposer(f.L_Conjoint, std::to_string(femme));
  ASSERT_EQ(Unions(homme).size(), 1u);
  EXPECT_EQ(Lire_Epouse(Unions(homme)[0]), femme);
  EXPECT_EQ(Unions(femme), Unions(homme));
  EXPECT_FALSE(Surligne(f.L_Conjoint));
  EXPECT_EQ(f.L_Conjoint.Row(), 0);
  // The same spouse again: a second union.
  Deposer(f.L_Conjoint, std::to_string(femme));
  // Attacher_Conjoint does not look for an existing union between the two, so a repeated drop adds
  // another, selected on row 1.
  EXPECT_EQ(Unions(homme).size(), 2u);
  EXPECT_EQ(f.L_Conjoint.Row(), 1);
}

TEST_F(UnionsTest, APersonWithoutSexGetsNoSpouse) {
  const int32_t p = Creer("I", "I", "1800");
  FrmMisajour& f = Fiche(p);
  ScriptedMessages messages;
  // Sex "I" is neither "H" nor "F", so each button stops at its own message before opening a
  // window. The order matches the clicks below.
  messages.ExpectMsgBox(Lire_Message(627)).ExpectMsgBox(Lire_Message(634));
  f.C_Rechconjoint.Click();
  f.CmdCréConjoint.Click();
  EXPECT_TRUE(messages.AllUsed());
  EXPECT_TRUE(Unions(p).empty());
}

TEST_F(UnionsTest, TheSpouseOfAWomanIsCreatedAsAManAndHerChildrenOfferedHim) {
  const int32_t femme = Creer("F", "F", "1800");
  const int32_t enfant = Creer("E", "H", "1825");
  Donner_Parent(enfant, femme, false);
  // An earlier husband puts the new union second, which shows that the last row gets selected and
  // not merely the first.
  const int32_t premier = Creer("P", "H", "1798");
  Creer_Union(premier, femme, femme);
  FrmMisajour& f = Fiche(femme);
  ScriptedMessages messages;
  // Only the woman's child raises a question: Creer_Conjoint does not make the reverse offer for
  // the person just created.
  messages.ExpectMsgBox(Avant_Param2(609, enfant), vb::vbYes);
  // The hook has to leave a new person behind: Creer_Conjoint compares NumeroMaxPersonne before
  // and after the window and adds no union if it is unchanged.
  vb::ModalHook hook("FrmCréation", [](vb::Form& form) {
    auto& c = static_cast<FrmCréation&>(form);
    EXPECT_EQ(c.Tag(), "Homme");
    EXPECT_TRUE(c.O_Sexe(0).Value());
    c.T_Nom.SetText("Roux");
    c.T_Prénom.SetText("Paul");
    c.T_Naiss.SetText("1795");
    int entree = 13;
    c.Form_KeyPress(entree);
  });
  f.CmdCréConjoint.Click();
  vb::CollectUnloaded();
  const int32_t s = NumeroMaxPersonne;
  ASSERT_EQ(Unions(femme).size(), 2u);
  EXPECT_EQ(Lire_Epoux(Unions(femme)[1]), s);
  EXPECT_EQ(Unions(s), std::vector<int32_t>{Unions(femme)[1]});
  EXPECT_EQ(Lire_Pere(enfant), s);
  EXPECT_EQ(f.L_Conjoint.Row(), 1);
  EXPECT_EQ(ConjointChoisi, s);
}

TEST_F(UnionsTest, TheChosenSpouseIsUnitedAndBothSidesChildrenAreOffered) {
  const int32_t homme = Creer("H", "H", "1800");
  const int32_t fils = Creer("S", "H", "1830");
  Donner_Parent(fils, homme, true);
  const int32_t femme = Creer("F", "F", "1805");
  const int32_t fille = Creer("D", "F", "1832");
  Donner_Parent(fille, femme, false);
  FrmMisajour& f = Fiche(homme);
  ScriptedMessages messages;
  // The person's own children are offered first, then the spouse's. Opposite answers show that
  // each is applied separately and that a refusal does not stop the union.
  messages.ExpectMsgBox(Question(608, fils, femme), vb::vbNo).ExpectMsgBox(Question(609, fille, homme), vb::vbYes);
  vb::ModalHook hook("FrmConjoints", [&](vb::Form& form) {
    auto& c = static_cast<FrmConjoints&>(form);
    EXPECT_EQ(PersonneConjoints, homme);
    // Nobody before him in the order: the candidates come after.
    EXPECT_EQ(c.Grille1.Rows(), 0);
    c.Suivant.Click();
    std::vector<int32_t> v;
    for (int r = 0; r < c.Grille1.Rows(); ++r) v.push_back(c.Lire_Candidat(r + c.PremiereLigne));
    EXPECT_EQ(v, (std::vector<int32_t>{femme, fille}));
    c.Grille1.SetRow(0);
    c.Grille1.Click();
  });
  f.C_Rechconjoint.Click();
  vb::CollectUnloaded();
  ASSERT_EQ(Unions(homme).size(), 1u);
  EXPECT_EQ(Lire_Epouse(Unions(homme)[0]), femme);
  EXPECT_EQ(Lire_Mere(fils), 0);
  EXPECT_EQ(Lire_Pere(fille), homme);
  EXPECT_EQ(f.L_Conjoint.Row(), 0);
  EXPECT_EQ(f.T_Dmar.Text(), "");
}

// Both limits are strict. For a man of 1800 to 1850, a birth in 1849 is kept and one in 1850 is
// not; a death in 1801 is kept and one in 1800 is not.
TEST_F(UnionsTest, TheSpouseChooserRefusesABirthInTheDeathYear) {
  const int32_t homme = Creer("H", "H", "1800", "1850");
  const int32_t avant = Creer("A", "F", "1849");
  Creer("B", "F", "1850");
  const int32_t mortApres = Creer("C", "F", "1780", "1801");
  Creer("D", "F", "1770", "1800");  // dead in his birth year
  Creer("E", "H", "1801");
  ModeTri = "0";
  PersonneConjoints = homme;
  FrmConjoints c;
  c.Load();
  std::vector<int32_t> v;
  for (int r = 0; r < c.Grille1.Rows(); ++r) v.push_back(c.Lire_Candidat(r + c.PremiereLigne));
  // The next page is read too, so the check covers candidates on either side of the man in the
  // sort order.
  c.Afficher_PageSuivante();
  for (int r = 0; r < c.Grille1.Rows(); ++r) v.push_back(c.Lire_Candidat(r + c.PremiereLigne));
  EXPECT_EQ(v, (std::vector<int32_t>{avant, mortApres}));
  c.Unload();
}

TEST_F(UnionsTest, ClickingAnotherUnionWithAPendingUnionEditAsksFirst) {
  const int32_t homme = Creer("H", "H", "1800");
  const int32_t m1 = Creer_Union(homme, Creer("A", "F", "1802"), homme);
  const int32_t m2 = Creer_Union(homme, Creer("B", "F", "1804"), homme);
  // Gives the second union a value of its own, so that loading its fields after the save can be
  // told from leaving them blank.
  Ecrire_AnneeFinMariage(m2, "1840");
  FrmMisajour& f = Fiche(homme);
  ScriptedMessages messages;
  f.TxtLieuMar.SetText("Paris");
  ASSERT_NE(SaisieMariageEnCours, 0);
  messages.ExpectMsgBox(Lire_Message(847), vb::vbYes);
  // The row changes before the click is handled, so the save has to go by the union the edit was
  // typed for and not by the grid's current row.
  f.L_Conjoint.SetRow(1);
  f.L_Conjoint.Click();
  EXPECT_TRUE(messages.AllUsed());
  // The edit went into the union it was typed for, then the other's fields came.
  EXPECT_EQ(Lire_LieuMariage(m1), "Paris");
  EXPECT_EQ(Lire_LieuMariage(m2), "");
  EXPECT_EQ(f.T_Fmar.Text(), "1840");
  EXPECT_EQ(f.TxtLieuMar.Text(), "");
}

}  // namespace
