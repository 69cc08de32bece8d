/*
 * Drives both outline windows over small families written to the record layer, and checks the
 * nodes by key, tag, text and image. A test creates its persons, links them as parents, children
 * or spouses, opens an outline on one of them, then clicks nodes or presses buttons as a user
 * would. Cles gives the keys in the order the nodes were added, so a comparison checks the order
 * of the walk as well as the set of nodes. An open outline keeps its root, so tests that go
 * through several families unload the window between them.
 */
#include "ui/genealogy/frm_branche.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTreeWidget>

#include <string>
#include <vector>

#include "base/display_names.h"
#include "base/marriages.h"
#include "base/personne.h"
#include "base/ranks.h"
#include "base/record_layer.h"
#include "base/settings_base.h"
#include "common/message.h"
#include "genealogy/asc_desc_test_support.h"
#include "platform/ui/form_ways.h"
#include "testing/scripted_messages.h"
#include "ui/genealogy/testing_branche.h"
#include "ui/main/entrees_fenetres.h"
#include "ui/main/frm_debut.h"
#include "ui/main/mdi_form1.h"
#include "ui/texts/traduire_feuille.h"

using testing_support::ScriptedMessages;
using branche_test::Branches;
using branche_test::Principale;

namespace {

// ---- ancestors ----

TEST_F(Branches, ARootWithoutParentsHasNoImageAndAClickAddsNothing) {
  const int32_t r = Personne("Seul", "Simon", "H", "1850");
  // Opening the window activates it, and that builds the root: the node is there before any click.
  FrmBrancheAsc& f = Ascendants(r);
  EXPECT_TRUE(textes::Verifier_Table(f).empty());
  EXPECT_EQ(f.Caption(), Remplacer_Param1(Lire_Message(575), Nom_Personne(r)));
  ASSERT_EQ(f.OutBranche.Count(), 1);
  vb::Node& racine = f.OutBranche.Nodes(1);
  EXPECT_EQ(racine.Key(), "I1");
  EXPECT_EQ(racine.Tag(), std::to_string(r));
  EXPECT_EQ(racine.Text(), Nom_DatesLieux(r));
  // No parent is known, so Image_Parents gives 0.
  EXPECT_EQ(racine.Image(), 0);
  EXPECT_EQ(racine.SelectedImage(), 2);
  EXPECT_EQ(f.NoeudCourant, &racine);
  Cliquer(f, racine);
  // Ajouter_Parent returns nullptr for both parents, so the node stays without children and is not
  // expanded.
  EXPECT_EQ(f.OutBranche.Count(), 1);
  EXPECT_FALSE(racine.Expanded());
  EXPECT_EQ(f.CmdDescendant.Caption(), Lire_Message(923));
  EXPECT_EQ(f.CmdEcarter.ToolTipText(), Lire_Message(1108));
  EXPECT_EQ(f.CmdDévelopper.ToolTipText(), Lire_Message(1336));
  for (vb::CommandButton* b : {&f.CmdImprimer, &f.CmdRTF, &f.CmdHTML}) EXPECT_TRUE(b->Enabled()) << b->Name();
  // An open outline is not re-rooted by a new tag alone.
  const int32_t autre = Personne("Autre", "Anne", "F");
  Ascendants(autre);
  // The Tag has changed, but Form_Activate builds a root only in an empty outline.
  EXPECT_EQ(f.OutBranche.Nodes(1).Tag(), std::to_string(r));
}

TEST_F(Branches, TheFatherNodeCarriesTheUnionOfTheParentsAndTheImagesTellTheKnownParents) {
  struct Cas {
    const char* nom;
    bool mere, unionParents;
    // The image depends on which parents are recorded and not on their marriage, so both cases
    // with a mother expect 3.
    int imageRacine;
    std::vector<std::string> cles;
  };
  const Cas cas[] = {
      {"father only", false, false, 4, {"I1", "I2"}},
      {"both, no union between them", true, false, 3, {"I1", "I2", "I3"}},
      {"both, married", true, true, 3, {"I1", "I2", "I3"}},
  };
  for (const Cas& c : cas) {
    const int32_t r = Personne("Enfant", "Eric", "H", "1900");
    const int32_t pere = Personne("Pere", "Paul", "H", "1870");
    const int32_t mere = c.mere ? Personne("Mere", "Marie", "F", "1872") : 0;
    Parents(r, pere, mere);
    // With this union at rank 1, the search for the mother has to go on to rank 2, and in the
    // cases without a marriage of the parents its date must not appear.
    Union(pere, Personne("Autre", "Alice", "F"), "5/6/1890");  // another wife first
    const int32_t u = c.unionParents ? Union(pere, mere, "12/4/1895") : 0;
    FrmBrancheAsc& f = Ascendants(r);
    EXPECT_EQ(f.OutBranche.Nodes(1).Image(), c.imageRacine) << c.nom;
    Cliquer(f, "I1");
    EXPECT_EQ(Cles(f), c.cles) << c.nom;
    EXPECT_TRUE(f.OutBranche.Nodes(1).Expanded()) << c.nom;
    const std::string texte = f.OutBranche.Nodes("I2").Text();
    // Without a union the text still ends with the blank that separates the name from the
    // marriage.
    EXPECT_EQ(texte, Nom_DatesLieux(pere) + " " + (u ? Dates_LieuMariage(u) : "")) << c.nom;
    EXPECT_EQ(f.OutBranche.Nodes("I2").Tag(), std::to_string(pere)) << c.nom;
    if (c.mere) {
      EXPECT_EQ(f.OutBranche.Nodes("I3").Text(), Nom_DatesLieux(mere)) << c.nom;
    }
    // The father has no recorded parents of his own, so he gets no image although the root has
    // one.
    EXPECT_EQ(f.OutBranche.Nodes("I2").Image(), 0) << c.nom;
    // Without this the next case would find the window open and keep the previous root.
    f.Unload();
    vb::CollectUnloaded();
  }
}

TEST_F(Branches, AGrandparentOnBothSidesShowsUnderTwoSosaNumbers) {
  const int32_t r = Personne("Racine", "Rene", "H");
  const int32_t pere = Personne("Pere", "Paul", "H"), mere = Personne("Mere", "Marie", "F");
  const int32_t aieul = Personne("Aieul", "Andre", "H");
  Parents(r, pere, mere);
  // Only a father is recorded for each parent, so I5 and I7 have no person and must not appear.
  Parents(pere, aieul, 0);
  Parents(mere, aieul, 0);
  FrmBrancheAsc& f = Ascendants(r);
  Developper(f, "I1");
  // The walk goes up the father's line before the mother's: I2, then I4 = 2 x 2, then I3 and I6 =
  // 2 x 3. Keys name places, so one person at two places causes no clash.
  EXPECT_EQ(Cles(f), (std::vector<std::string>{"I1", "I2", "I4", "I3", "I6"}));
  EXPECT_EQ(f.OutBranche.Nodes("I4").Tag(), std::to_string(aieul));
  EXPECT_EQ(f.OutBranche.Nodes("I6").Tag(), std::to_string(aieul));
  // CmdDévelopper_Click selects the starting node again once the walk is over.
  EXPECT_EQ(f.OutBranche.SelectedItem(), &f.OutBranche.Nodes("I1"));
  EXPECT_EQ(f.OutBranche.Nodes("I2").Image(), 4);
}

TEST_F(Branches, AClickAddsOnlyUnderANodeWithoutChildrenAndDevelopperFillsTheGaps) {
  const int32_t r = Personne("Racine", "Rene", "H");
  // Three generations counting the root: 1 + 2 + 4 = 7 persons.
  Pedigree(r, 3);
  FrmBrancheAsc& f = Ascendants(r);
  Cliquer(f, "I1");
  Cliquer(f, "I2");
  // The root, its two parents from the first click, and the father's two parents from the second.
  EXPECT_EQ(f.OutBranche.Count(), 5);
  Cliquer(f, "I1");  // has its children: nothing
  EXPECT_EQ(f.OutBranche.Count(), 5);
  // The father's branch removed: the root keeps the mother, a click adds nothing.
  f.OutBranche.SetSelectedItem(&f.OutBranche.Nodes("I2"));
  f.CmdEcarter.SetValue(true);
  // I4 and I5 go with I2, since removing a node removes its branch.
  EXPECT_EQ(Cles(f), (std::vector<std::string>{"I1", "I3"}));
  // Noeuds_Retires takes over the tree's own selection, so the pointer no longer refers to the
  // removed father.
  EXPECT_EQ(f.NoeudCourant, f.OutBranche.SelectedItem());
  Cliquer(f, "I1");
  // The mother alone counts as a child node, which is enough for the click to do nothing.
  EXPECT_EQ(Cles(f), (std::vector<std::string>{"I1", "I3"}));
  // The root is never removed.
  f.OutBranche.SetSelectedItem(&f.OutBranche.Nodes("I1"));
  f.CmdEcarter.SetValue(true);
  EXPECT_EQ(f.OutBranche.Count(), 2);
  // Développer adds the father again, and what lies above both.
  Developper(f, "I1");
  // I3 was never removed and keeps its early place. The walk adds I2, I4 and I5 first, then reuses
  // I3 and adds I6 and I7 under it.
  EXPECT_EQ(Cles(f), (std::vector<std::string>{"I1", "I3", "I2", "I4", "I5", "I6", "I7"}));
}

TEST_F(Branches, DevelopperAddsNineGenerationsOnceAndSosaNumbersGoPast32Bits) {
  const int32_t r = Personne("Racine", "Rene", "H");
  // Eleven generations are one more than the root and nine above it, so the limit is what stops
  // the walk, not the end of the records.
  Pedigree(r, 11);
  FrmBrancheAsc& f = Ascendants(r);
  Developper(f, "I1");
  // Ten full generations, the root's included: 2^10 - 1 = 1023.
  ASSERT_EQ(f.OutBranche.Count(), 1023);
  for (int s = 1; s <= 1023; ++s) EXPECT_NO_THROW(f.OutBranche.Nodes("I" + std::to_string(s))) << s;
  Developper(f, "I1");
  // The second run starts from the root again and finds its keys present, so the nodes are reused
  // and none is added.
  EXPECT_EQ(f.OutBranche.Count(), 1023);
  f.Unload();
  vb::CollectUnloaded();

  // A line of 36 fathers: Développer three times, from the top node each
  // time, reaches Sosa 2^35.
  int32_t enfant = Personne("Fils", "G0", "H");
  const int32_t racine = enfant;
  for (int g = 1; g <= 35; ++g) {
    const int32_t pere = Personne("Pere", "G" + std::to_string(g), "H");
    // With no mother recorded, each generation has one node and its number doubles: I1, I2, I4 and
    // so on.
    Parents(enfant, pere, 0);
    enfant = pere;
  }
  FrmBrancheAsc& ligne = Ascendants(racine);
  // Each start lies nine generations above the one before. The first three runs reach 2^9, 2^18
  // and 2^27, and the fourth ends at 2^35, eight generations further, where the line stops.
  for (int64_t haut : {int64_t{1}, int64_t{1} << 9, int64_t{1} << 18, int64_t{1} << 27})
    Developper(ligne, "I" + std::to_string(haut));
  const std::string sommet = "I" + std::to_string(int64_t{1} << 35);
  ASSERT_NO_THROW(ligne.OutBranche.Nodes(sommet));
  EXPECT_EQ(ligne.OutBranche.Nodes(sommet).Tag(), std::to_string(enfant));
  // One node for each person of the line: the son and his 35 forefathers.
  EXPECT_EQ(ligne.OutBranche.Count(), 36);
}

TEST_F(Branches, DropsOfOtherRecordsOfTheRootOrOfNoLivePersonChangeNothing) {
  const int32_t r = Personne("Racine", "Rene", "H");
  Pedigree(r, 2);
  const int32_t autre = Personne("Autre", "Anne", "F");
  const int32_t supprime = Personne("Efface", "Emile", "H");
  // The deleted person gets rank 0, as does a number outside 1 to NumeroMaxPersonne; other numbers
  // are their own rank.
  RangDansOrdre = [supprime](int32_t n) { return n >= 1 && n <= NumeroMaxPersonne && n != supprime ? n : 0; };
  FrmBrancheAsc& f = Ascendants(r);
  Cliquer(f, "I1");
  // "E3" and the tag with "I" are refused by their first letter, and the root's own number by the
  // comparison with the Tag. For the others Personne_Valide gives 0: a deleted person, zero, plain
  // text, two numbers and an empty tag.
  for (const std::string& tag : {std::string("E3"), std::string("I") + std::to_string(autre), std::to_string(r),
                                 std::to_string(supprime), std::string("0"), std::string("abc"),
                                 std::to_string(autre) + " " + std::to_string(r), std::string("")}) {
    f.OutBranche_DragDrop(Glisse(tag));
    // The root and the two parents added by the click are still there, so the refusal came before
    // the outline was cleared.
    EXPECT_EQ(f.OutBranche.Count(), 3) << "'" << tag << "'";
    EXPECT_EQ(f.Tag(), std::to_string(r)) << "'" << tag << "'";
  }
  f.OutBranche_DragDrop(Glisse(std::to_string(autre)));
  EXPECT_EQ(f.Tag(), std::to_string(autre));
  // The accepted drop leaves only the new root; the parents of the old one are gone.
  EXPECT_EQ(Cles(f), std::vector<std::string>{"I1"});
  EXPECT_EQ(f.Caption(), Remplacer_Param1(Lire_Message(575), Nom_Personne(autre)));
}

TEST_F(Branches, EachOutlineOpensTheOtherOnThePersonChosenAndLeavesItWhenItIsThere) {
  const int32_t r = Personne("Racine", "Rene", "H");
  Pedigree(r, 2);
  const int32_t pere = Lire_Pere(r);
  const int32_t enfant = Personne("Enfant", "Eva", "F");
  Parents(enfant, r, 0);
  FrmBrancheAsc& a = Ascendants(r);
  Cliquer(a, "I1");
  a.OutBranche.SetSelectedItem(&a.OutBranche.Nodes("I2"));
  // I2 is the father's node, so the descendant window opens on him and not on the root of the
  // ancestor outline.
  a.CmdDescendant.SetValue(true);
  auto* d = dynamic_cast<FrmBrancheDesc*>(vb::FindForm("FrmBrancheDesc"));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->Tag(), std::to_string(pere));
  EXPECT_EQ(d->OutBranche.Nodes(1).Tag(), std::to_string(pere));
  Cliquer(*d, "I1");
  const int noeuds = d->OutBranche.Count();
  EXPECT_GT(noeuds, 1);
  a.CmdDescendant.SetValue(true);  // on its root already: nothing
  // CmdAutre_Click returns before Effacer when the Tag is already that person, so the branch grown
  // by the click survives.
  EXPECT_EQ(d->OutBranche.Count(), noeuds);
  // From the root's child in the descendant outline back to the ancestors.
  d->OutBranche.SetSelectedItem(&d->OutBranche.Nodes("I1"));
  // The selected I1 stands for the father, while the ancestor outline is still rooted on his
  // child, so that outline is cleared and built again from the father.
  d->CmdAscendant.SetValue(true);
  EXPECT_EQ(a.Tag(), std::to_string(pere));
  EXPECT_EQ(Cles(a), std::vector<std::string>{"I1"});
  EXPECT_EQ(a.OutBranche.Nodes(1).Tag(), std::to_string(pere));
}

TEST_F(Branches, ThePersonButtonsActOnTheNodesPersonAndTheHelpLineAndEscape) {
  const int32_t r = Personne("Racine", "Rene", "H");
  Pedigree(r, 2);
  vb::Form fiche("FrmMisajour");
  FenetreFiche = [&fiche] { return &fiche; };
  FrmBrancheAsc& f = Ascendants(r);
  f.CmdMaj.SetValue(true);  // nothing selected
  // With no node selected the person is 0, and the current person does not change.
  EXPECT_EQ(PersonneCourante, 0);
  Cliquer(f, "I1");
  f.OutBranche.SetSelectedItem(&f.OutBranche.Nodes("I3"));
  f.CmdMaj.SetValue(true);
  // I3 is the mother's place, 2 x 1 + 1.
  EXPECT_EQ(PersonneCourante, Lire_Mere(r));
  f.CmdGraphe.SetValue(true);
  EXPECT_EQ(PersonneAffichee, Lire_Mere(r));
  // The help line answers to mouse movement, so the event goes straight to the outline's widget;
  // 1187 is the message its constructor attached to it.
  QMouseEvent e(QEvent::MouseMove, QPointF(2, 2), QPointF(2, 2), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(f.OutBranche.widget(), &e);
  EXPECT_EQ(aide_, Lire_Message(1187));
  // Form_KeyPress takes the key by reference and sets it to 0, so a variable is needed and not a
  // constant.
  int echap = 27;
  f.Form_KeyPress(echap);
  EXPECT_EQ(vb::FindForm("FrmBrancheAsc"), nullptr);
  fiche.Unload();
}

// ---- descendants ----

TEST_F(Branches, OneUnionWithThreeChildrenIsKeyedWithADotAndHasNoGroup) {
  const int32_t p = Personne("Pere", "Paul", "H", "1850");
  const int32_t femme = Personne("Mere", "Marie", "F");
  const int32_t u = Union(p, femme, "5/6/1875");
  std::vector<int32_t> enfants;
  for (int i = 0; i < 3; ++i) {
    enfants.push_back(Personne("Enfant", "E" + std::to_string(i), "H", std::to_string(1876 + i)));
    Parents(enfants.back(), p, femme);
  }
  // The second child has a wife but no children: enough for an image on his own node, and later
  // for a union node without one.
  Union(enfants[1], Personne("Bru", "Berthe", "F"));
  FrmBrancheDesc& f = Descendants(p);
  EXPECT_TRUE(textes::Verifier_Table(f).empty());
  EXPECT_EQ(f.Caption(), Remplacer_Param1(Lire_Message(702), Nom_Personne(p)));
  EXPECT_EQ(f.CmdDévelopper.ToolTipText(), Lire_Message(1337));
  EXPECT_EQ(f.CmdRTF.ToolTipText(), Lire_Message(567));
  EXPECT_EQ(f.OutBranche.Nodes(1).Image(), 3);
  Cliquer(f, "I1");
  // One union gives the suffix "." instead of a letter, and its children are numbered from 1.
  EXPECT_EQ(Cles(f), (std::vector<std::string>{"I1", "I1.", "I1.1", "I1.2", "I1.3"}));
  vb::Node& noeudUnion = f.OutBranche.Nodes("I1.");
  EXPECT_EQ(noeudUnion.Text(), Dates_LieuMariage(u) + " " + Nom_DatesLieux(femme));
  EXPECT_EQ(noeudUnion.Tag(), std::to_string(femme));
  // Image 6 marks a union in which at least one child was found.
  EXPECT_EQ(noeudUnion.Image(), 6);
  EXPECT_TRUE(noeudUnion.Expanded());
  for (int i = 0; i < 3; ++i) {
    vb::Node& n = f.OutBranche.Nodes("I1." + std::to_string(i + 1));
    EXPECT_EQ(n.Tag(), std::to_string(enfants[static_cast<size_t>(i)]));
    EXPECT_EQ(n.Text(), Nom_DatesLieux(enfants[static_cast<size_t>(i)]));
    EXPECT_EQ(n.Image(), i == 1 ? 3 : 0) << "only the married child has a union";
  }
  EXPECT_EQ(f.OutBranche.SelectedItem(), &f.OutBranche.Nodes("I1")) << "the clicked node stays selected";
  // After a click the selection and NoeudCourant differ: the first stays on the person, the second
  // moves to the last union added.
  EXPECT_EQ(f.NoeudCourant, &noeudUnion);
  EXPECT_EQ(f.NoeudEnfant, &f.OutBranche.Nodes("I1.3"));
  // A union node is inert; the child's single union takes a dot.
  Cliquer(f, "I1.");
  // The union's key ends with a dot, so Cle_Personne refuses it and the count stays at five.
  EXPECT_EQ(f.OutBranche.Count(), 5);
  Cliquer(f, "I1.2");
  EXPECT_EQ(f.OutBranche.Nodes("I1.2.").Image(), 0);
}

TEST_F(Branches, ChildrenGoToTheUnionWithTheirOtherParentAndTheOthersToTheGroup) {
  struct Cas {
    const char* nom;
    const char* sexe;
    std::vector<std::string> cles;
    std::vector<int> images;  // of the union nodes a and b
  };
  // The first spouse has no children, the second has the first and third, and the middle child's
  // other parent is unknown. For sex "I" no union can claim a child, so all three go to the group.
  const Cas cas[] = {
      {"a man", "H", {"I1", "I1a", "I1b", "I1b1", "I1b2", "I1*", "I1*1"}, {0, 6}},
      {"a woman", "F", {"I1", "I1a", "I1b", "I1b1", "I1b2", "I1*", "I1*1"}, {0, 6}},
      {"sex unknown", "I", {"I1", "I1a", "I1b", "I1*", "I1*1", "I1*2", "I1*3"}, {0, 0}},
  };
  for (const Cas& c : cas) {
    const int32_t p = Personne("Parent", "Pat", c.sexe);
    const char* autreSexe = std::string(c.sexe) == "F" ? "H" : "F";
    const int32_t premier = Personne("Premier", "Conjoint", autreSexe);
    const int32_t second = Personne("Second", "Conjoint", autreSexe);
    const bool femme = std::string(c.sexe) == "F";
    // Union takes the husband first and then the wife, hence the swap when the parent is a woman.
    Union(femme ? premier : p, femme ? p : premier);
    Union(femme ? second : p, femme ? p : second);
    const int32_t e1 = Personne("Enfant", "Un", "H"), e2 = Personne("Enfant", "Deux", "H"),
                  e3 = Personne("Enfant", "Trois", "H");
    Parents(e1, femme ? second : p, femme ? p : second);
    Parents(e2, femme ? 0 : p, femme ? p : 0);
    Parents(e3, femme ? second : p, femme ? p : second);
    if (std::string(c.sexe) == "I") {
      // Children listed under the parent only.
      for (int32_t e : {e1, e2, e3}) {
        // Clears the parents in the child's record while the parent's own list keeps the child,
        // which is the list Deployer reads.
        Ecrire_Pere(e, 0);
        Ecrire_Mere(e, 0);
      }
    }
    FrmBrancheDesc& f = Descendants(p);
    Cliquer(f, "I1");
    EXPECT_EQ(Cles(f), c.cles) << c.nom;
    EXPECT_EQ(f.OutBranche.Nodes("I1a").Image(), c.images[0]) << c.nom;
    EXPECT_EQ(f.OutBranche.Nodes("I1b").Image(), c.images[1]) << c.nom;
    // The union nodes carry the spouse in all three cases; for sex "I" Conjoint picks the one of
    // the couple who is not the person.
    EXPECT_EQ(f.OutBranche.Nodes("I1a").Tag(), std::to_string(premier)) << c.nom;
    if (c.images[1]) {
      EXPECT_EQ(f.OutBranche.Nodes("I1b1").Tag(), std::to_string(e1)) << c.nom;
      // The third child is numbered 2 because the count runs within the union and the middle child
      // is not in it.
      EXPECT_EQ(f.OutBranche.Nodes("I1b2").Tag(), std::to_string(e3)) << c.nom;
      EXPECT_EQ(f.OutBranche.Nodes("I1*1").Tag(), std::to_string(e2)) << c.nom;
    }
    vb::Node& groupe = f.OutBranche.Nodes("I1*");
    EXPECT_EQ(groupe.Text(), "(....)") << c.nom;
    EXPECT_EQ(groupe.Tag(), "0") << c.nom;
    EXPECT_EQ(groupe.Image(), 6) << c.nom;
    // The group's buttons act on no one.
    PersonneAffichee = 0;
    f.OutBranche.SetSelectedItem(&groupe);
    f.CmdGraphe.SetValue(true);
    // The group's tag "0" gives no person, so the value reset above stays as it is.
    EXPECT_EQ(PersonneAffichee, 0) << c.nom;
    Cliquer(f, groupe);
    EXPECT_EQ(Cles(f), c.cles) << c.nom;
    f.Unload();
    vb::CollectUnloaded();
  }
}

TEST_F(Branches, AMansUnionWithoutWifeTakesHisChildrenWithoutMother) {
  const int32_t p = Personne("Pere", "Paul", "H");
  const int32_t u = Nouveau_Mariage();
  // Only the husband is written, so the union has no wife to read.
  Ecrire_Epoux(u, p);
  Maj_UnionsPersonne(p, u, "A");
  const int32_t e = Personne("Enfant", "Seul", "F");
  Parents(e, p, 0);
  FrmBrancheDesc& f = Descendants(p);
  Cliquer(f, "I1");
  // The missing wife and the child's missing mother are both 0, so they match: the child goes
  // under the union and no group is made.
  EXPECT_EQ(Cles(f), (std::vector<std::string>{"I1", "I1.", "I1.1"}));
  EXPECT_EQ(f.OutBranche.Nodes("I1.").Text(), Dates_LieuMariage(u) + " " + Nom_DatesLieux(0));
  EXPECT_EQ(f.OutBranche.Nodes("I1.").Tag(), "0");
}

TEST_F(Branches, DevelopperReusesTheNodesOfAClickAndGoesFourGenerationsDown) {
  // Five generations under the root, one son each, each married.
  std::vector<int32_t> ligne{Personne("Martin", "G0", "H")};
  std::vector<int32_t> unions;
  for (int g = 1; g <= 5; ++g) {
    const int32_t femme = Personne("Femme", "F" + std::to_string(g), "F");
    unions.push_back(Union(ligne.back(), femme, "1/1/" + std::to_string(1800 + 30 * g)));
    const int32_t fils = Personne("Martin", "G" + std::to_string(g), "H");
    Parents(fils, ligne.back(), femme);
    ligne.push_back(fils);
  }
  FrmBrancheDesc& f = Descendants(ligne[0]);
  Cliquer(f, "I1");
  const std::string cliquee = f.OutBranche.Nodes("I1.").Text();
  Developper(f, "I1");
  // Four generations of two nodes each, a union and a son, plus the root: nine nodes. The fifth
  // son stays out.
  EXPECT_EQ(Cles(f), (std::vector<std::string>{"I1", "I1.", "I1.1", "I1.1.", "I1.1.1", "I1.1.1.", "I1.1.1.1",
                                               "I1.1.1.1.", "I1.1.1.1.1"}));
  // The click wrote this text without the leading blank, and finding the node again does not
  // rewrite it.
  EXPECT_EQ(f.OutBranche.Nodes("I1.").Text(), cliquee) << "reused as the click wrote it";
  EXPECT_EQ(f.OutBranche.Nodes("I1.1.").Text().substr(0, 1), " ") << "Développer writes a leading blank";
  EXPECT_EQ(f.OutBranche.Nodes("I1.1.1.1.1").Tag(), std::to_string(ligne[4]));
  // From a union node nothing; from the last child four more levels.
  Developper(f, "I1.1.");
  // "I1.1." is a union's key, so Développer returns at once.
  EXPECT_EQ(f.OutBranche.Count(), 9);
  Developper(f, "I1.1.1.1.1");
  // The line has only one generation left, which adds one union and one son.
  EXPECT_EQ(f.OutBranche.Count(), 11);
  EXPECT_EQ(f.OutBranche.Nodes("I1.1.1.1.1.1").Tag(), std::to_string(ligne[5]));
}

TEST_F(Branches, UnionsPast26TakeCapitalsThenAKeyThatEndsWithNoDigit) {
  const int32_t p = Personne("Volage", "Victor", "H");
  // Two more than the 52 letters, so both the change to capitals and the change to numbers are
  // crossed.
  for (int k = 1; k <= 54; ++k) Union(p, Personne("Epouse", "E" + std::to_string(k), "F"));
  FrmBrancheDesc& f = Descendants(p);
  Cliquer(f, "I1");
  // The root and 54 unions; without children no other node is added.
  ASSERT_EQ(f.OutBranche.Count(), 55);
  // Union k stands at index k + 1, behind the root: index 27 is the 26th union, "z", and index 54
  // the 53rd, "(53)".
  EXPECT_EQ(f.OutBranche.Nodes(2).Key(), "I1a");
  EXPECT_EQ(f.OutBranche.Nodes(27).Key(), "I1z");
  EXPECT_EQ(f.OutBranche.Nodes(28).Key(), "I1A");
  EXPECT_EQ(f.OutBranche.Nodes(53).Key(), "I1Z");
  EXPECT_EQ(f.OutBranche.Nodes(54).Key(), "I1(53)");
  EXPECT_EQ(f.OutBranche.Nodes(55).Key(), "I1(54)");
}

TEST_F(Branches, TheMenuItemsOpenEachOutlineInItsHalfOfTheMainWindow) {
  Principale principale;
  principale.Move(0, 0, 15000, 10000);
  principale.Show();
  principale.Appliquer_EtatMenus(true);
  const int32_t p = Personne("Racine", "Rene", "H");
  Pedigree(p, 2);
  // The menu items take their root from the person on display, so it is set before they are
  // clicked.
  PersonneAffichee = p;
  for (const char* item : {"MnuArbAsc", "MnuArbDesc"}) {
    ASSERT_TRUE(principale.Mnu(item).Enabled()) << item;
    principale.Mnu(item).Click();
  }
  auto* a = dynamic_cast<FrmBrancheAsc*>(vb::FindForm("FrmBrancheAsc"));
  auto* d = dynamic_cast<FrmBrancheDesc*>(vb::FindForm("FrmBrancheDesc"));
  ASSERT_TRUE(a && d);
  EXPECT_EQ(a->OutBranche.Nodes(1).Tag(), std::to_string(p));
  EXPECT_EQ(d->OutBranche.Nodes(1).Tag(), std::to_string(p));
  const double largeur = principale.ScaleWidth() / 2;
  // Positions are compared to within 15 units, since an exact match is not required of laid-out
  // windows.
  EXPECT_NEAR(a->Left(), 0, 15);
  EXPECT_NEAR(a->Width(), largeur, 15);
  // The descendants are placed against the right side, so their right edge is what must meet the
  // frame's.
  EXPECT_NEAR(d->Left() + d->Width(), principale.ScaleWidth(), 15);
  EXPECT_NEAR(a->Height(), principale.ScaleHeight(), 15);
  // The outline and the button bar share the whole inside height of the window.
  EXPECT_NEAR(a->OutBranche.Height() + a->Picture1.Height(), a->ScaleHeight(), 15);
  a->Unload();
  d->Unload();
  const std::string quitter = Lire_Message(2978);
  // Closing the main window asks for confirmation, so the answer must be ready before Unload. The
  // expected text stops at "&1", where a value is filled in.
  messages_.ExpectMsgBox(quitter.substr(0, quitter.find("&1")), vb::vbYes);
  principale.Unload();
}

}  // namespace
