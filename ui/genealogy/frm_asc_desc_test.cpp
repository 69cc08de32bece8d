/*
 * Drives the two list windows through their public controls and handlers, then checks the grid,
 * the buttons and the global state. The fixture clears the roots, the recompute flags and the
 * owner of the work files; Ouvrir then sets a root and its flag before bringing a window forward,
 * which computes the list. Tests first build a small family with Personne and Parents, since the
 * rows come from it. In the grids row 0 is the header and column 0 holds the person's number. Both
 * windows share one set of work files, and ProprietaireAscDesc tells whose list they hold.
 */
#include "ui/genealogy/frm_asc_desc.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QStyleOptionViewItem>
#include <QTableWidget>

#include <algorithm>
#include <string>
#include <vector>

#include "base/display_names.h"
#include "base/life_dates.h"
#include "base/personne.h"
#include "base/settings_base.h"
#include "common/edition.h"
#include "common/message.h"
#include "common/packed.h"
#include "genealogy/asc_desc.h"
#include "genealogy/asc_desc_test_support.h"
#include "platform/runtime.h"
#include "platform/ui/form_ways.h"
#include "platform/ui/system_colors.h"
#include "testing/scripted_messages.h"
#include "ui/main/entrees_fenetres.h"
#include "ui/search/testing_recherche.h"

using testing_support::ScriptedMessages;

namespace {

// The roots, flags, owner and edition are globals that outlive a test, so SetUp and TearDown reset
// them around the family data of the base fixture.
class ListesAscDesc : public asc_desc_test::Famille {
 protected:
  void SetUp() override {
    Famille::SetUp();
    Enregistrer_FenetresAscDesc();
    RacineAscendants = RacineDescendants = PersonneAffichee = 0;
    RecalculAscendants = RecalculDescendants = false;
    ProprietaireAscDesc = 0;
  }
  void TearDown() override {
    // FindForm is asked again after each Unload, so several windows of one name are all closed.
    // The windows go before their registrations, and the family data they were computed from goes
    // last.
    for (const char* nom : {"FrmAscendants", "FrmDescendants", "FrmStats", "FrmParentéVisu"})
      while (vb::Form* f = vb::FindForm(nom)) f->Unload();
    vb::CollectUnloaded();
    for (const char* nom : {"FrmStats", "FrmParentéVisu"}) vb::UnregisterForm(nom);
    EnsembleVisu.clear();
    ModeVisu.clear();
    Choisir_Edition(Edition::Telvora2001);
    Famille::TearDown();
  }
  // The window opened as the other windows open it: root, flag, forward.
  static FrmListeAscDesc& Ouvrir(bool ascendants, int32_t racine) {
    (ascendants ? RacineAscendants : RacineDescendants) = racine;
    (ascendants ? RecalculAscendants : RecalculDescendants) = true;
    // Root and flag must be set before this call, because the activation it causes reads them. The
    // cast is unchecked: it holds because both names are registered for classes derived from
    // FrmListeAscDesc. The reference is good until TearDown unloads the window.
    return *static_cast<FrmListeAscDesc*>(vb::BringForward(ascendants ? "FrmAscendants" : "FrmDescendants"));
  }
  // Starts at row 1 to leave out the header, so a grid without entries gives an empty vector.
  static std::vector<std::string> Colonne(const FrmListeAscDesc& f, int c) {
    std::vector<std::string> v;
    for (int r = 1; r < f.Grille1.Rows(); ++r) v.push_back(f.Grille1.TextMatrix(r, c));
    return v;
  }
  // Matches the number as text in column 0. A person who is not listed gives -1, which is why
  // callers assert a result above 0 before using it as a row.
  static int Ligne_De(const FrmListeAscDesc& f, int32_t p) {
    for (int r = 1; r < f.Grille1.Rows(); ++r)
      if (f.Grille1.TextMatrix(r, 0) == std::to_string(p)) return r;
    return -1;
  }
  // Root R whose ancestor X is Sosa 12 and 40 (and, with `troisieme`, 44).
  struct Implexe {
    // Person numbers as Personne returned them, not Sosa numbers.
    int32_t racine, x;
  };
  // A father has twice his child's Sosa number and a mother one more than that. On the mother's
  // side: 3, Andre 6, Xavier 12. On the father's side: 2, Berthe 5, Charles 10, Denis 20, Xavier
  // 40. So Xavier stands in generations 4 and 6, and eight persons are created in all.
  static Implexe Pedigree_Implexe(bool troisieme = false) {
    const int32_t r = Personne("Racine", "Rene", "H", "1900");
    const int32_t f = Personne("Pere", "Paul", "H"), m = Personne("Mere", "Marie", "F");
    Parents(r, f, m);
    const int32_t a = Personne("Aieul", "Andre", "H");  // 6
    Parents(m, a, 0);
    const int32_t x = Personne("Ancetre", "Xavier", "H");  // 12 and 40
    Parents(a, x, 0);
    const int32_t b = Personne("Aieule", "Berthe", "F");  // 5
    Parents(f, 0, b);
    const int32_t c = Personne("Bisaieul", "Charles", "H");  // 10
    Parents(b, c, 0);
    const int32_t d = Personne("Trisaieul", "Denis", "H");  // 20
    const int32_t e = Personne("Trisaieule", "Eve", "F");  // 21
    // Eve, Sosa 21, joins the pedigree as Charles's wife only for the third path; through Gaston
    // at 42 it reaches Xavier at 84, in generation 7.
    Parents(c, d, troisieme ? e : 0);
    Parents(d, x, 0);
    if (troisieme) {
      const int32_t g = Personne("Autre", "Gaston", "H");  // 42
      Parents(e, g, 0);
      Parents(g, x, 0);  // 84
    }
    return {r, x};
  }
};

TEST_F(ListesAscDesc, ARootWithoutParentsGivesOneRowAndTheWindowShowsItsTexts) {
  const int32_t r = Personne("Seul", "Simon", "H", "1850");
  FrmListeAscDesc& f = Ouvrir(true, r);
  ASSERT_EQ(f.Grille1.Rows(), 2);
  EXPECT_EQ(f.Grille1.Cols(), 7);
  EXPECT_EQ(f.Grille1.TextMatrix(1, 0), std::to_string(r));
  EXPECT_EQ(f.Grille1.TextMatrix(1, 1), "1");
  EXPECT_EQ(f.Grille1.TextMatrix(1, 2), "1 ");
  EXPECT_EQ(f.Grille1.TextMatrix(1, 3), "1");
  EXPECT_EQ(f.Grille1.TextMatrix(1, 4), "0");
  EXPECT_EQ(f.Grille1.TextMatrix(1, 5), Nom_Personne(r));
  EXPECT_EQ(f.Caption(), Remplacer_Param1(Lire_Message(575), Nom_Personne(r)));
  EXPECT_EQ(f.Grille1.TextMatrix(0, 2), Lire_Message(578));
  EXPECT_EQ(f.Grille1.TextMatrix(0, 4), "M");
  EXPECT_EQ(f.CmdMaj.Caption(), Lire_Message(863));
  EXPECT_EQ(f.CmdPrésentation(2).ToolTipText(), Lire_Message(1129));
  // The computation clears the flag that Ouvrir set; a flag still true would mean that the
  // activation had computed nothing.
  EXPECT_FALSE(RecalculAscendants);
  EXPECT_EQ(ProprietaireAscDesc, kProprietaireAscendants);
  // No row chosen yet: the person commands wait for one.
  EXPECT_FALSE(f.CmdAscendants.Enabled());
  EXPECT_FALSE(f.CmdMaj.Enabled());
  // The viewer, the statistics and the report are not there yet.
  EXPECT_FALSE(f.CmdArbre.Enabled());
  // The report needs no chosen row, so its button is already enabled here. The tree button
  // differs: the tree test finds it enabled after registering FrmParentéVisu.
  EXPECT_TRUE(f.CmdImpression.Enabled());

  FrmListeAscDesc& d = Ouvrir(false, r);
  EXPECT_EQ(d.Caption(), Remplacer_Param1(Lire_Message(702), Nom_Personne(r)));
  EXPECT_EQ(d.CmdPrésentation(2).ToolTipText(), Lire_Message(1129));
  EXPECT_EQ(d.Grille1.TextMatrix(0, 3), "Asc.");
  EXPECT_EQ(Colonne(d, 1), std::vector<std::string>{"1"});
}

TEST_F(ListesAscDesc, AnAncestorReachedTwiceShowsAllItsNumbersAndItsCount) {
  const Implexe i = Pedigree_Implexe();
  const int32_t rapport = Personne("Autre", "Rapport", "F");
  PersonneRapport = rapport;
  FrmListeAscDesc& f = Ouvrir(true, i.racine);
  // Sosa 40 lies in generation 6 (32 to 63), one beyond the default of 5, so the second path needs
  // this extra generation.
  f.UpDown1.SetValue(6);
  const int r = Ligne_De(f, i.x);
  ASSERT_GT(r, 0);
  EXPECT_EQ(f.Grille1.TextMatrix(r, 2), "40 -12");
  EXPECT_EQ(f.Grille1.TextMatrix(r, 3), "2");
  // Eight distinct persons and the header: Xavier's two paths share one row, with the higher
  // number first in its cell.
  EXPECT_EQ(f.Grille1.Rows(), 9);
  // The report chooser's person stays its own.
  EXPECT_EQ(PersonneRapport, rapport);
}

TEST_F(ListesAscDesc, PresentationsAndGenerationsComputeTheListAgain) {
  const Implexe i = Pedigree_Implexe();
  FrmListeAscDesc& f = Ouvrir(true, i.racine);
  // A press, then the click on another option: sorted by name.
  f.CmdPrésentation(3).MouseDown(1, 0, 0, 0);
  f.CmdPrésentation(3).SetValue(true);
  EXPECT_EQ(f.Presentation(), 3);
  // Andre was created just before Xavier and Personne numbers persons in sequence, so i.x - 1 is
  // Andre. Creating someone between the two in Pedigree_Implexe would break this line.
  EXPECT_EQ(f.Grille1.TextMatrix(1, 5), Nom_Personne(i.x - 1));  // "Aieul Andre"

  // A press and a release on the option already chosen: computed again.
  const int32_t fils = Personne("Zorro", "Zoe", "F");
  Parents(fils, i.racine, 0);
  RacineAscendants = fils;
  f.CmdPrésentation(3).MouseDown(1, 0, 0, 0);
  f.CmdPrésentation(3).MouseUp(1, 0, 0, 0);
  // With Zoe as root the pedigree moves down one generation. Denis falls to generation 6, outside
  // the 5 asked for, which leaves Zoe, Rene, Paul, Marie, Andre, Berthe, Charles and Xavier: 8
  // rows and the header.
  EXPECT_EQ(f.Grille1.Rows(), 9);

  // Fewer generations at once from the arrows.
  f.UpDown1.PressDown();
  EXPECT_EQ(f.TxNiveaux.Caption(), "4");
  EXPECT_EQ(f.NiveauxDemandes(), 4);
  // Charles and Xavier, now in generation 5, drop out as well: 6 persons and the header.
  EXPECT_EQ(f.Grille1.Rows(), 7);
  // Ten presses from 4 would pass below zero; the count stops at 1, where the root alone remains.
  for (int k = 0; k < 10; ++k) f.UpDown1.PressDown();
  EXPECT_EQ(f.NiveauxDemandes(), 1);
  EXPECT_EQ(f.Grille1.Rows(), 2);
}

TEST_F(ListesAscDesc, ADoubleClickOnTheChartsPersonRedrawsNothing) {
  const Implexe i = Pedigree_Implexe();
  FrmListeAscDesc& f = Ouvrir(true, i.racine);
  PersonneAffichee = i.racine;
  DonneesModifiees = "0";
  // Row 1 is the root, already the chart's person, so the modified mark must stay "0". Row 2 is
  // someone else and becomes the chart's person.
  f.Grille1.SetRow(1);
  f.Grille1_DblClick();
  EXPECT_EQ(PersonneAffichee, i.racine);
  EXPECT_EQ(DonneesModifiees, "0");
  f.Grille1.SetRow(2);
  f.Grille1_DblClick();
  EXPECT_EQ(PersonneAffichee, static_cast<int32_t>(vb::Val(f.Grille1.TextMatrix(2, 0))));
}

TEST_F(ListesAscDesc, ADescendantDraggedOntoTheAncestorGridListsItsAncestors) {
  const Implexe i = Pedigree_Implexe();
  FrmListeAscDesc& a = Ouvrir(true, i.x);
  FrmListeAscDesc& d = Ouvrir(false, i.x);
  // Rene is found among Xavier's descendants at generation 4, through Andre and Marie, so the
  // default 5 generations are enough.
  const int r = Ligne_De(d, i.racine);
  ASSERT_GT(r, 0);
  recherche_test::Presser_Ligne(d.Grille1, r);
  EXPECT_TRUE(d.CmdAscendants.Enabled());
  // The dragged person travels as text in the source's tag, read here after the press on the row;
  // the form name tells the target which window the drag comes from.
  const vb::DragSource source{d.Grille1.Tag(), "Grille1", -1, "FrmDescendants", &d.Grille1};
  a.Grille1_DragOver(source, vb::vbEnter);
  EXPECT_EQ(a.Grille1.BackColor(), vb::SystemColor(13));
  a.Grille1_DragDrop(source);
  EXPECT_EQ(a.Grille1.BackColor(), vb::SystemColor(5));
  EXPECT_EQ(RacineAscendants, i.racine);
  EXPECT_EQ(a.Caption(), Remplacer_Param1(Lire_Message(575), Nom_Personne(i.racine)));
  // The list went from Xavier, who has no parents, to Rene's full pedigree of 8 persons, so the
  // drop itself recomputed it.
  EXPECT_EQ(a.Grille1.Rows(), 9);

  // The descendant grid takes drops in black.
  const vb::DragSource retour{a.Grille1.Tag(), "Grille1", -1, "FrmAscendants", &a.Grille1};
  d.Grille1_DragOver(retour, vb::vbEnter);
  EXPECT_EQ(d.Grille1.BackColor(), 0);
  d.Grille1_DragOver(retour, vb::vbLeave);
  EXPECT_EQ(d.Grille1.BackColor(), 0xFFFFFF);
}

TEST_F(ListesAscDesc, DropsThatNameNoSinglePersonLeaveTheListAlone) {
  const Implexe i = Pedigree_Implexe();
  FrmListeAscDesc& a = Ouvrir(true, i.racine);
  // A source that is not a list grid, so that the tag alone decides. Being local, it is destroyed
  // when the test body ends, before TearDown unloads its window.
  vb::CommandButton autre{a, "Autre"};
  struct Cas {
    std::string tag;
    bool colore;
  } const cas[] = {{"I" + std::to_string(i.x), false},
                   {"E" + std::to_string(i.x), false},
                   {std::to_string(i.racine) + " " + std::to_string(i.x), true},
                   {"9999", true},
                   {"", true}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.tag);
    const vb::DragSource source{c.tag, "Autre", -1, "FrmAutre", &autre};
    a.Grille1_DragOver(source, vb::vbEnter);
    EXPECT_EQ(a.Grille1.BackColor() == vb::SystemColor(13), c.colore);
    a.Grille1_DragDrop(source);
    EXPECT_EQ(a.Grille1.BackColor(), vb::SystemColor(5));
    EXPECT_EQ(RacineAscendants, i.racine);
    // A refused drop must not leave a recomputation waiting for the next activation either.
    EXPECT_FALSE(RecalculAscendants);
    EXPECT_EQ(a.Grille1.Rows(), 9);
  }
  // Its own rows dropped back change nothing either.
  const vb::DragSource soi{std::to_string(i.x), "Grille1", -1, "FrmAscendants", &a.Grille1};
  a.Grille1_DragOver(soi, vb::vbEnter);
  EXPECT_EQ(a.Grille1.BackColor(), vb::SystemColor(5));
}

TEST_F(ListesAscDesc, TheOtherListOnNumberZero) {
  const Implexe i = Pedigree_Implexe();
  FrmListeAscDesc& a = Ouvrir(true, i.racine);
  FrmListeAscDesc& d = Ouvrir(false, 0);
  ASSERT_EQ(d.Grille1.Rows(), 1);
  // The ancestor window is brought up on root 0: its caption, its old grid.
  d.CmdAscendants_Click();
  EXPECT_EQ(RacineAscendants, 0);
  EXPECT_EQ(a.Caption(), Remplacer_Param1(Lire_Message(575), ""));
  EXPECT_EQ(a.Grille1.Rows(), 9);
  // The descendant window is not brought up on 0.
  RacineDescendants = 77;
  RecalculDescendants = false;
  // Cutting the grid to its header leaves no row to choose, so the chosen person is 0.
  a.Grille1.SetRows(1);
  a.CmdDescendants_Click();
  EXPECT_EQ(RacineDescendants, 77);
  EXPECT_FALSE(RecalculDescendants);
}

TEST_F(ListesAscDesc, TheTreeTakesThisWindowsListEachPersonOnce) {
  vb::RegisterForm("FrmParentéVisu", [] { return new recherche_test::Remplacante("FrmParentéVisu", "Arbre"); });
  const Implexe i = Pedigree_Implexe(true);
  FrmListeAscDesc& a = Ouvrir(true, i.racine);
  a.UpDown1.SetValue(7);
  // Sosa 12, 40 and 84, the last needing the 7 generations set above. This must be read before the
  // descendant window opens, since that replaces the contents of the work files.
  ASSERT_EQ(Compter_Occurrences(i.x), 3);
  const int32_t lignes = a.NombreLignes();
  EXPECT_TRUE(a.CmdArbre.Enabled());
  Ouvrir(false, i.x);
  EXPECT_EQ(ProprietaireAscDesc, kProprietaireDescendants);
  // The work files now hold the descendants' list, so the click has to compute the ancestors again
  // before it fills EnsembleVisu; the same entry count as before shows that the 7 generations were
  // kept.
  a.CmdArbre_Click();
  EXPECT_EQ(ProprietaireAscDesc, kProprietaireAscendants);
  EXPECT_EQ(NombreEntrees, lignes);
  EXPECT_EQ(ModeVisu, "A");
  std::vector<int32_t> vus;
  // Both the packed list and the entries count from 1. Comparing the two whole vectors checks the
  // order as well as the persons.
  for (int32_t k = 1; k <= Nombre_NumerosListe(EnsembleVisu); ++k) vus.push_back(Lire_NumeroListe(EnsembleVisu, k));
  std::vector<int32_t> attendus;
  for (int32_t k = 1; k <= lignes; ++k) attendus.push_back(Lire_EntreePersonne(k));
  EXPECT_EQ(vus, attendus);
  EXPECT_EQ(std::count(vus.begin(), vus.end(), i.x), 1);
  EXPECT_NE(vb::FindForm("FrmParentéVisu"), nullptr);
}

TEST_F(ListesAscDesc, OnePersonRefusesTheTreeButNotTheStatistics) {
  vb::RegisterForm("FrmParentéVisu", [] { return new recherche_test::Remplacante("FrmParentéVisu", "Arbre"); });
  vb::RegisterForm("FrmStats", [] { return new recherche_test::Remplacante("FrmStats", Lire_Message(557)); });
  const int32_t r = Personne("Seul", "Simon", "H");
  FrmListeAscDesc& d = Ouvrir(false, r);
  {
    ScriptedMessages messages;
    messages.ExpectMsgBox(Lire_Message(555));
    d.CmdArbre_Click();
  }
  EXPECT_EQ(vb::FindForm("FrmParentéVisu"), nullptr);
  d.CmdStats_Click();
  EXPECT_NE(vb::FindForm("FrmStats"), nullptr);
  // The set handed to the statistics is the packed number of the one person listed.
  EXPECT_EQ(EnsembleVisu, Coder_NumeroListe(r));
}

TEST_F(ListesAscDesc, ATenthChildsLabelKeepsItsSoftHyphenAndShowsAHyphen) {
  const int32_t r = Personne("Racine", "Rene", "H");
  const int32_t fils = Personne("Fils", "Felix", "H");
  Parents(fils, r, 0);
  int32_t dixieme = 0;
  for (int k = 1; k <= 10; ++k) {
    dixieme = Personne("Petit", "P" + std::to_string(k), "H");
    Parents(dixieme, fils, 0);
  }
  FrmListeAscDesc& d = Ouvrir(false, r);
  const int ligne = Ligne_De(d, dixieme);
  ASSERT_GT(ligne, 0);
  // The literal is split after \xAD because a hex escape takes in all the hex digits that follow;
  // joined, "10" would become part of the escape.
  EXPECT_EQ(d.Grille1.TextMatrix(ligne, 3), " 1\xAD" "10");
  EXPECT_EQ(d.Grille1.TextMatrix(ligne, 1), "3");
  // The cell is as wide as one holding a plain hyphen: the hyphen is drawn.
  auto* table = static_cast<QTableWidget*>(d.Grille1.widget());
  QStyleOptionViewItem option;
  option.initFrom(table);
  const QModelIndex cellule = table->model()->index(ligne, 3);
  // A soft hyphen is normally invisible except at a line break. The width is measured before the
  // cell's text is replaced, then compared with that of the same label holding a plain hyphen.
  const int large = table->itemDelegate()->sizeHint(option, cellule).width();
  d.Grille1.SetTextMatrix(ligne, 3, " 1-10");
  EXPECT_EQ(table->itemDelegate()->sizeHint(option, cellule).width(), large);
}

// The name and number columns end as wide as their widest text, whatever
// the order of the rows: many narrow letters before few wide ones, pairs
// that kern, a name that comes back, a name a letter wider than one before.
TEST_F(ListesAscDesc, TheColumnsWidenToTheirWidestText) {
  const int32_t r = Personne("Racine", "Rene", "H");
  const int32_t pere = Personne("Martineau", "Jean-Baptiste", "H"), mere = Personne("Mmmwwm", "Wm", "F");
  Parents(r, pere, mere);
  const int32_t a = Personne("Martineaux", "Jean-Baptiste", "H"), b = Personne("Mmmwwm", "Wm", "F");
  Parents(pere, a, b);
  const int32_t c = Personne("Illiilli", "Iiliilij", "H"), d = Personne("Avatavat", "Tavawa", "F");
  Parents(mere, c, d);
  const int32_t e = Personne("WWWMMMWW", "Mw", "H");
  Parents(a, e, 0);
  FrmListeAscDesc& f = Ouvrir(true, r);
  ASSERT_EQ(f.Grille1.Rows(), 9);
  // The suffix is the margin expected beside the text: two spaces for names, an "M" for numbers.
  for (const auto& [colonne, suffixe] : {std::pair{5, "  "}, std::pair{2, "M"}}) {
    SCOPED_TRACE(colonne);
    double large = 0;
    for (const std::string& texte : Colonne(f, colonne)) large = std::max(large, f.TextWidth(texte + suffixe));
    // Read before the width is set below. Passing the expected width through SetColWidth and
    // ColWidth gives both sides the grid's own rounding, so they can be compared exactly. The
    // number column must also hold its heading.
    const double obtenue = f.Grille1.ColWidth(colonne);
    // The width the grid gives the widest text, in its own units.
    f.Grille1.SetColWidth(colonne, std::max(large, colonne == 2 ? f.TextWidth(Lire_Message(578) + " ") : 0.0));
    EXPECT_EQ(obtenue, f.Grille1.ColWidth(colonne));
  }
}

TEST_F(ListesAscDesc, TheEarlierEditionsAncestorGridHasNoUnionColumn) {
  // Chosen before the window opens so that the grid is laid out for it. Without the union column,
  // names move from column 5 to 4 and life dates take column 5; TearDown restores the other
  // edition.
  Choisir_Edition(Edition::Telvora99);
  const int32_t r = Personne("Seul", "Simon", "H", "1850");
  FrmListeAscDesc& f = Ouvrir(true, r);
  ASSERT_EQ(f.Grille1.Cols(), 6);
  EXPECT_EQ(f.Grille1.TextMatrix(0, 4), "");
  EXPECT_EQ(f.Grille1.TextMatrix(1, 4), Nom_Personne(r));
  EXPECT_EQ(f.Grille1.TextMatrix(1, 5), Calculer_DatesVie(r));
}

}  // namespace
