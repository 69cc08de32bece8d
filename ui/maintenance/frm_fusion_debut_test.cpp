// The merge start of the duplicate merge window: the check of the pair, the
// first page's choice lists, the abandon, the union comparison's person 2
// side, drops on the person labels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/display_names.h"
#include "base/persons_test_support.h"
#include "base/ranks.h"
#include "common/date_display.h"
#include "common/rtf_text.h"
#include "platform/runtime.h"
#include "common/message.h"
#include "exchange/gedcom/export_test_support.h"
#include "maintenance/fusion_ecriture.h"
#include "platform/ui/form_ways.h"
#include "testing/scripted_messages.h"
#include "ui/main/entrees_fenetres.h"
#include "ui/maintenance/frm_fusion.h"

using testing_support::ScriptedMessages;

namespace {

// Drives the start of a merge in the real window and reads the result from its controls. A test
// makes its records with P, opens the window on two person numbers with Ouvrir, presses CmdFusion
// and checks captions, panels and lists. Ouvrir swaps the handler of CmdSuite for a counter, so a
// merge goes no further than its first page and suites_ tells whether that page passed by itself.
// The keyword tables and the window's hooks are globals shared by all tests, which is why SetUp
// blanks the tables and TearDown resets the hooks.
class DebutFusion : public persons_test::BaseTest {
 protected:
  void SetUp() override {
    BaseTest::SetUp();
    Enregistrer_FenetreFusion();
    // The tables are used from index 1, so slot 0 is left alone. A code of one space stands for an
    // undefined row; a test that wants keyword rows fills in its own after this.
    for (int i = 1; i <= 10; ++i) {
      CodesDonneesIndividu[i] = CodesDonneesMariage[i] = " ";
      AffichageDonneesIndividu[i] = AffichageDonneesMariage[i] = " ";
      LibellesDonneesIndividu[i] = LibellesDonneesMariage[i] = "";
    }
  }
  void TearDown() override {
    // A test may already have closed the window, hence the lookup. The quit button is enabled
    // before the unload because a test can end with it disabled.
    if (vb::Form* f = vb::FindForm("FrmFusion")) {
      Fenetre().CmdQuitter.SetEnabled(true);
      f->Unload();
    }
    vb::CollectUnloaded();
    vb::UnregisterForm("FrmFusion");
    Ouvrir_FusionUnions = nullptr;
    FrmFusion::Recherche = nullptr;
    FrmFusion::Demarrage = nullptr;
    // Two tests replace this hook to make one number count as deleted. The plain rule put back
    // here gives n for 1 to NumeroMaxPersonne and 0 outside, with the maximum read at each call.
    RangDansOrdre = [](int32_t n) { return n >= 1 && n <= NumeroMaxPersonne ? n : 0; };
    BaseTest::TearDown();
  }
  // The result of FindForm is dereferenced unchecked, so the window must be loaded when this is
  // called.
  static FrmFusion& Fenetre() { return *static_cast<FrmFusion*>(vb::FindForm("FrmFusion")); }
  // The window with the pair (a, b) chosen in its labels and the steps'
  // button counting its presses.
  FrmFusion& Ouvrir(int32_t a, int32_t b) {
    auto& f = *static_cast<FrmFusion*>(vb::BringForward("FrmFusion"));
    // Number 0 leaves the tag empty, which is how a label without a person looks; it is not
    // written as "0".
    f.LblFiche(0).SetTag(a ? vb::Str(a) : "");
    f.LblFiche(1).SetTag(b ? vb::Str(b) : "");
    f.CmdFusion.SetEnabled(true);
    // The window's own step is replaced, so a page that passes by itself adds 1 here and its
    // controls stay as the first page left them. The count is not reset here: a test that opens
    // several windows and reads it must do that.
    f.CmdSuite.Click = [this] { ++suites_; };
    return f;
  }
  // The identity holds five fields split by semicolons: surname, first name, other first names,
  // day and month of birth, day and month of death. The year of birth is a separate argument, so
  // "A;Jean;;12/3;" with "1850" means 12/3 1850.
  static int32_t P(const std::string& identite, const std::string& sexe = "H", const std::string& naissance = "",
                   const std::string& texte = "") {
    return testing_support::Personne_Base(identite, texte, sexe, naissance);
  }
  int suites_ = 0;
};

TEST_F(DebutFusion, ThePairCheck) {
  const int32_t h = P("A;Jean;;;"), h2 = P("B;Jean;;;"), f = P("C;Marie;;;", "F"), i = P("D;Camille;;;", "I");
  const int32_t efface = P("E;Paul;;;");
  // The record of this person stays in the base; only the rank 0 given by the hook makes him count
  // as deleted. The number is captured by value, so the hook does not depend on this test's
  // locals.
  RangDansOrdre = [efface](int32_t n) { return n >= 1 && n <= NumeroMaxPersonne && n != efface ? n : 0; };
  // Refused are an empty pair, a person with himself, a man with a woman and a deleted person on
  // either side. Sex "I" goes with "H" in both orders, so only two determined and different sexes
  // conflict.
  const struct {
    int32_t a, b;
    bool accepte;
  } cas[] = {{0, 0, false}, {h, h, false}, {i, h, true}, {h, i, true}, {h, f, false},
             {f, h, false}, {h, h2, true}, {h, efface, false}, {efface, h, false}};
  for (const auto& c : cas) {
    SCOPED_TRACE(std::to_string(c.a) + " " + std::to_string(c.b));
    FrmFusion& f = Ouvrir(c.a, c.b);
    {
      ScriptedMessages messages;
      // Message 956 is expected for the refused pairs alone; an accepted pair scripts no box at
      // all.
      if (!c.accepte) messages.ExpectMsgBox(Lire_Message(956));
      f.CmdFusion.SetValue(true);
    }
    // The same button starts and abandons a merge. Its caption is message 2 while a merge runs and
    // 347 otherwise, so the caption shows which state the press led to.
    EXPECT_EQ(f.CmdFusion.Caption(), Lire_Message(c.accepte ? 2 : 347));
    EXPECT_EQ(f.GrdFusion.Visible(), !c.accepte);
    EXPECT_EQ(f.PnlSelection.Enabled(), !c.accepte);
    EXPECT_EQ(f.PnlRG.Visible(), c.accepte);
    // After a refusal the button stays usable, so the user can change one label and try again.
    if (!c.accepte) {
      EXPECT_TRUE(f.CmdFusion.Enabled());
    }
    // The window is closed and collected between cases, so that the panels and captions of one
    // pair do not carry over to the next.
    f.CmdQuitter.SetValue(true);
    vb::CollectUnloaded();
  }
}

// A person is never merged with his own ancestor, in either order: the
// merge is refused with a message that names both, before any page.
TEST_F(DebutFusion, APersonAndHisAncestorAreNotMerged) {
  // The parent's sex decides the slot, father or mother, and the other slot is passed as 0. Giving
  // pere his two parents in two calls relies on a 0 leaving the parent already recorded in place.
  auto enfant = [](int32_t c, int32_t parent) {
    Lire_Sexe(parent) == "F" ? testing_support::Enfant_Base(c, 0, parent) : testing_support::Enfant_Base(c, parent, 0);
  };
  // Persons of the same sex share one name here, and each pair tried below has a single sex. A
  // refusal can therefore come only from the parent links, not from the pair check on sexes.
  const int32_t grandPere = P("DUPONT;Jean;;;"), grandMere = P("DUPONT;Anne;;;", "F");
  const int32_t pere = P("DUPONT;Jean;;;"), fils = P("DUPONT;Jean;;;"), fille = P("DUPONT;Anne;;;", "F");
  const int32_t mere = P("DUPONT;Anne;;;", "F");
  const int32_t frere = P("DUPONT;Jean;;;"), cousin = P("DUPONT;Jean;;;");
  const int32_t oncle = P("DUPONT;Jean;;;");
  enfant(pere, grandPere);
  enfant(oncle, grandPere);
  enfant(pere, grandMere);
  enfant(fils, pere);
  enfant(fille, pere);
  enfant(fille, mere);
  enfant(frere, pere);
  enfant(cousin, oncle);
  // Two persons each the other's father, as a damaged base may hold them.
  const int32_t boucle1 = P("DUPONT;Jean;;;"), boucle2 = P("DUPONT;Jean;;;");
  // Climbing from boucle1 meets boucle2 and then boucle1 again. A search for ancestors that did
  // not remember whom it had seen would never end, so the last case also checks that the press
  // returns.
  enfant(boucle1, boucle2);
  enfant(boucle2, boucle1);
  const struct Cas {
    const char* quoi;
    int32_t a, b, ancetre, descendant;  // ancetre 0: accepted
  } cas[] = {
      {"the son kept, his father merged", fils, pere, pere, fils},
      {"the father kept, his son merged", pere, fils, pere, fils},
      {"the daughter kept, her mother merged", fille, mere, mere, fille},
      {"the mother kept, her daughter merged", mere, fille, mere, fille},
      {"the grandson kept, his grandfather merged", fils, grandPere, grandPere, fils},
      {"the grandmother kept, her granddaughter merged", grandMere, fille, grandMere, fille},
      {"the daughter kept, her grandmother merged", fille, grandMere, grandMere, fille},
      {"two brothers", fils, frere, 0, 0},
      {"an uncle and his nephew", oncle, fils, 0, 0},
      {"two cousins", cousin, fils, 0, 0},
      {"a person of a parent loop and another", boucle1, fils, 0, 0},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    // The parents of the person kept are read before the press, to show below that neither a
    // refusal nor the first page of an accepted merge changes them.
    const int32_t pereAvant = Lire_Pere(c.a), mereAvant = Lire_Mere(c.a);
    FrmFusion& f = Ouvrir(c.a, c.b);
    {
      ScriptedMessages messages;
      // The message takes the ancestor first and the descendant second, whichever of them is kept.
      // The rows (fils, pere) and (pere, fils) thus expect the same text.
      if (c.ancetre != 0)
        messages.ExpectMsgBox(Remplacer_Param2(Remplacer_Param1(Lire_Message(2881), Nom_DatesVie(c.ancetre)),
                                               Nom_DatesVie(c.descendant)));
      f.CmdFusion.SetValue(true);
    }
    const bool accepte = c.ancetre == 0;
    EXPECT_EQ(f.CmdFusion.Caption(), Lire_Message(accepte ? 2 : 347));
    EXPECT_EQ(f.PnlRG.Visible(), accepte);
    EXPECT_EQ(f.PnlSelection.Enabled(), !accepte);
    EXPECT_EQ(f.LblFiche(1).Tag(), vb::Str(c.b));
    EXPECT_EQ(Lire_Pere(c.a), pereAvant);
    EXPECT_EQ(Lire_Mere(c.a), mereAvant);
    f.CmdQuitter.SetEnabled(true);
    f.CmdQuitter.SetValue(true);
    vb::CollectUnloaded();
  }
}

TEST_F(DebutFusion, ThePreselectionRuleOnTheFirstPage) {
  struct Cas {
    const char* quoi;
    std::string id1, an1, id2, an2;
    vb::ListBox FrmFusion::*liste;
    int choisi;
    bool attend;  // the page waits for the user
    bool autrePrenom;
  };
  // In the first row the two entries are "" and "1850": only person 2 has a date, so entry 1 is
  // chosen and the page passes. In the second, 12/3 1850 against 1850 keeps entry 0 but waits, as
  // the dates are not equal even though the year is. A difference of case alone between surnames
  // also makes the page wait.
  const Cas cas[] = {
      {"no birth date against a year", "A;Jean;;;", "", "A;Jean;;;", "1850", &FrmFusion::LstDNaiss, 1, false, false},
      {"one day-month, the same year", "A;Jean;;12/3;", "1850", "A;Jean;;;", "1850", &FrmFusion::LstDNaiss, 0, true,
       false},
      {"surnames differing in case", "Dupont;Jean;;;", "", "DUPONT;Jean;;;", "", &FrmFusion::LstNom, 0, true, false},
      {"first names both there", "A;Jean;;;", "", "A;Jehan;;;", "", &FrmFusion::LstPrénom, 0, true, true},
      {"one first name", "A;;;;", "", "A;Jehan;;;", "", &FrmFusion::LstPrénom, 1, false, false},
      {"equal first names", "A;Jean;Louis;;", "", "A;Jean;;;", "", &FrmFusion::LstAutPré, 0, false, false},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    const int32_t a = P(c.id1, "H", c.an1), b = P(c.id2, "H", c.an2);
    // The counter belongs to the fixture and lives through the whole loop, so each case starts it
    // again from 0.
    suites_ = 0;
    FrmFusion& f = Ouvrir(a, b);
    f.CmdFusion.SetValue(true);
    // Each case names its list by a pointer to member, so one loop body can check the list that
    // the case is about.
    const vb::ListBox& l = f.*c.liste;
    ASSERT_EQ(l.ListCount(), 2);
    EXPECT_EQ(l.ListIndex(), c.choisi);
    EXPECT_EQ(suites_, c.attend ? 0 : 1);
    // The box is offered only when both persons have a first name and the two differ, and it
    // starts unticked.
    EXPECT_EQ(f.ChkAutPré.Visible(), c.autrePrenom);
    EXPECT_EQ(f.ChkAutPré.Value(), 0);
    // The tag names the page that the button will leave, here the first one.
    EXPECT_EQ(f.CmdSuite.Tag(), "RG");
    EXPECT_TRUE(f.CmdSuite.Enabled());
    EXPECT_FALSE(f.CmdEcarter.Enabled());
    EXPECT_EQ(f.LblEnfant.Tag(), "0");
    EXPECT_EQ(f.LblConjoint.Tag(), "0");
    f.CmdQuitter.SetValue(true);
    vb::CollectUnloaded();
  }
}

TEST_F(DebutFusion, TheListsHoldPerson1ThenPerson2) {
  // The place of birth follows "$" in the text and the place of death follows "~". Person 2 has no
  // "~" part, which gives the empty second entry expected in LstLDécès.
  const int32_t a = P("Martin;Jean;Louis;12/3;4/5", "H", "1850", "|MARTIN $Lyon ~Paris");
  Ecrire_AnneeDeces(a, "1910");
  const int32_t b = P("Martin;Jean;;;", "H", "1851", "|MARTIN $Bron");
  FrmFusion& f = Ouvrir(a, b);
  f.CmdFusion.SetValue(true);
  auto entrees = [](const vb::ListBox& l) { return std::vector<std::string>{l.List(0), l.List(1)}; };
  using V = std::vector<std::string>;
  EXPECT_EQ(entrees(f.LstNom), (V{"Martin", "Martin"}));
  EXPECT_EQ(entrees(f.LstAutPré), (V{"Louis", ""}));
  // A date entry is the translated day and month, a space and the year. Without a day and month
  // only the year is left, "1851", with no leading space.
  EXPECT_EQ(entrees(f.LstDNaiss), (V{Traduire_Date("12/3") + " 1850", "1851"}));
  EXPECT_EQ(entrees(f.LstLNaiss), (V{"Lyon", "Bron"}));
  EXPECT_EQ(entrees(f.LstDDécès), (V{Traduire_Date("4/5") + " 1910", ""}));
  EXPECT_EQ(entrees(f.LstLDécès), (V{"Paris", ""}));
  EXPECT_EQ(suites_, 0);
}

TEST_F(DebutFusion, EmptyKeywordRowsCloseUpAndOnlyDefinedOnesAreTouched) {
  const std::string codes[] = {"", "OCCU", "NICK", "TITL"};
  // The first entry of codes is a filler, so that row i takes codes[i]. Row 1 will have the
  // display flag and data, row 2 neither, row 3 data without the flag: rows 1 and 3 must show, so
  // the flag is not what makes a row visible.
  for (int i = 1; i <= 3; ++i) {
    CodesDonneesIndividu[i] = std::string(1, "\\^`"[i - 1]);
    LibellesDonneesIndividu[i] = codes[i];
    AffichageDonneesIndividu[i] = i == 1 ? "1" : " ";
  }
  // The first index is the keyword row. Column 1 holds the day and month, column 2 the year and
  // column 3 the text, so row 1 reads 12/3 1850 "Tisserand".
  TableDonneesFusion t1{}, t2{};
  t1[1][1] = "12/3";
  t1[1][2] = "1850";
  t1[1][3] = "Tisserand";
  t2[3][3] = "Comte";
  const int32_t a = P("A;Jean;;;", "H", "", "|A \r\n" + Lignes_MotsCles(t1, CodesDonneesIndividu, LibellesDonneesIndividu));
  const int32_t b = P("A;Jean;;;", "H", "", "|A \r\n" + Lignes_MotsCles(t2, CodesDonneesIndividu, LibellesDonneesIndividu));
  FrmFusion& f = Ouvrir(a, b);
  f.CmdFusion.SetValue(true);
  EXPECT_EQ(f.DonneesFiche1[1][3], "Tisserand");
  EXPECT_EQ(f.DonneesFiche1[1][2], "1850");
  EXPECT_EQ(f.DonneesFiche2[3][3], "Comte");
  EXPECT_EQ(f.LstLMot(1).List(0), "Tisserand");
  EXPECT_EQ(f.LstLMot(1).ListIndex(), 0);
  EXPECT_EQ(f.LstDmot(1).List(0), Traduire_Date("12/3") + " 1850");
  EXPECT_TRUE(f.PnlMot(1).Visible());
  EXPECT_FALSE(f.PnlMot(2).Visible());
  EXPECT_TRUE(f.PnlMot(3).Visible());
  // Only person 2 has a title, so his entry is the one chosen.
  EXPECT_EQ(f.LstLMot(3).ListIndex(), 1);
  // Row 1 starts at the bottom edge of the fixed panel and row 3 at the bottom edge of row 1. The
  // hidden row 2 takes no height.
  EXPECT_EQ(f.PnlMot(1).Top(), f.Panel3D6(3).Top() + f.Panel3D6(3).Height());
  EXPECT_EQ(f.PnlMot(3).Top(), f.PnlMot(1).Top() + f.PnlMot(1).Height());
  // Row 4 has a blank code: its list does not even get the two empty entries that a defined row
  // would have.
  EXPECT_EQ(f.LstLMot(4).ListCount(), 0);
  // Nothing differs: the page passes at once.
  EXPECT_EQ(suites_, 1);
  EXPECT_EQ(f.VScroll1.Value(), 0);
}

TEST_F(DebutFusion, ASecondClickAbandonsTheMerge) {
  const int32_t a = P("A;Jean;;;"), b = P("B;Jean;;;");
  FrmFusion& f = Ouvrir(a, b);
  // Disabled by hand, so that finding it enabled after the second press proves that the abandon
  // turned it back on.
  f.CmdQuitter.SetEnabled(false);
  f.CmdFusion.SetValue(true);
  ASSERT_EQ(f.CmdFusion.Caption(), Lire_Message(2));
  // The first page shows only PnlRG. A second panel is shown by hand to check that the abandon
  // hides more than the page in progress.
  f.PnlTexte.SetVisible(true);
  f.CmdFusion.SetValue(true);
  for (vb::PictureBox* p : {&f.PnlRG, &f.PnlTexte, &f.PnlParents, &f.PnlConjoint, &f.PnlEnfant})
    EXPECT_FALSE(p->Visible());
  EXPECT_TRUE(f.GrdFusion.Visible());
  EXPECT_FALSE(f.CmdSuite.Enabled());
  EXPECT_TRUE(f.CmdQuitter.Enabled());
  // Both labels are emptied, so there is no pair left for a new merge to start on.
  EXPECT_FALSE(f.CmdFusion.Enabled());
  EXPECT_TRUE(f.PnlSelection.Enabled());
  EXPECT_EQ(f.CmdFusion.Caption(), Lire_Message(347));
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(f.LblFiche(i).Caption(), "");
    EXPECT_EQ(f.LblFiche(i).Tag(), "");
  }
  // Nothing was written.
  EXPECT_EQ(Lire_Nom(b), "B");
}

// Person 2's side of the union comparison, against person 1's side as the
// union step leaves it.
class ComparaisonUnions : public DebutFusion {
 protected:
  // Person 1's entries: date, place, notes.
  FrmFusion& Page(const std::string& date1, const std::string& lieu1, const std::string& notes1) {
    // The merge is not started. Person 1's side is laid out by hand, one entry in each list, so
    // that choosing a union has only person 2's entry to add.
    const int32_t a = P("A;Jean;;;"), b = P("A;Jean;;;");
    FrmFusion& f = Ouvrir(a, b);
    f.LstDMar.Clear();
    f.LstDMar.AddItem(date1);
    f.LstLMar.Clear();
    f.LstLMar.AddItem(lieu1);
    // Person 1's notes read as the union step reads them.
    const int32_t u1 = testing_support::Union_Base(0, 0, notes1.empty() ? "" : "\r\n" + notes1);
    // Person 1's notes go through the same conversion to plain text as in the window, so what is
    // compared is text and not markup.
    f.TxtTxtMar(0).SetText(Convertir_RtfTexte(Lire_NotesMariage(u1)));
    // The mark is cleared so that a "1" found later can come only from the comparison under test.
    f.DifferenceTrouvee = "";
    return f;
  }
  // The union number travels in the entry's item data, so the text "?" plays no part. The entry
  // must be selected before the handler is called, as the handler works on the current choice.
  static void Choisir(FrmFusion& f, int32_t u) {
    f.LstConjoint.Clear();
    f.LstConjoint.AddItem("?");
    f.LstConjoint.SetItemData(0, u);
    f.LstConjoint.SetListIndex(0);
    f.LstConjoint_Click();
  }
};

TEST_F(ComparaisonUnions, DatesPlacesAndNotes) {
  struct Cas {
    const char* quoi;
    std::string date1, lieu1, notes1;
    std::string annee2, texte2;
    int date, lieu, notes;
    bool difference;
  };
  // The columns date and lieu are the expected list positions, 0 for person 1 and 1 for person 2;
  // notes is the option ticked. Different notes tick option 2 and set the mark, while notes on one
  // side only tick that person's option without it. Two dates keep person 1's, but the mark makes
  // the difference known.
  const Cas cas[] = {
      {"person 1's date against none", "1850", "", "", "", "", 0, 0, 0, false},
      {"person 2's place alone", "", "", "", "", " @Lyon", 0, 1, 0, false},
      {"equal notes", "", "", "Mariés à Lyon", "", "\r\nMariés à Lyon", 0, 0, 0, false},
      {"different notes", "", "", "Mariés à Lyon", "", "\r\nMariés à Bron", 0, 0, 2, true},
      {"person 2's notes empty", "", "", "Mariés à Lyon", "", "", 0, 0, 0, false},
      {"person 1's notes empty", "", "", "", "", "\r\nMariés à Bron", 0, 0, 1, false},
      {"two dates", "1850", "", "", "1851", "", 0, 0, 0, true},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    FrmFusion& f = Page(c.date1, c.lieu1, c.notes1);
    const int32_t u = testing_support::Union_Base(0, 0, c.texte2, c.annee2);
    Choisir(f, u);
    ASSERT_EQ(f.LstDMar.ListCount(), 2);
    EXPECT_EQ(f.LstDMar.ListIndex(), c.date);
    EXPECT_EQ(f.LstLMar.ListIndex(), c.lieu);
    EXPECT_TRUE(f.OptTxtMar(c.notes).Value());
    EXPECT_EQ(f.DifferenceTrouvee, c.difference ? "1" : "");
    EXPECT_TRUE(f.PnlMotMariage.Visible());
    EXPECT_TRUE(f.PnlTxtMar.Visible());
    f.CmdQuitter.SetValue(true);
    vb::CollectUnloaded();
  }
}

TEST_F(ComparaisonUnions, NotesDifferingOnlyInMarkupAreEqual) {
  FrmFusion& f = Page("", "", "Mariés à Lyon");
  // The two spaces before "Lyon" matter: the first only ends the control word \b0, the second is
  // the space of the text. The codes e9 and e0 give é and à, so the result is "Mariés à Lyon",
  // equal to person 1's plain notes.
  const int32_t u = testing_support::Union_Base(0, 0, "\r\n{\\rtf1\\ansi Mari\\'e9s \\b \\'e0\\b0  Lyon}");
  Choisir(f, u);
  EXPECT_EQ(f.TxtTxtMar(1).Text(), f.TxtTxtMar(0).Text());
  EXPECT_TRUE(f.OptTxtMar(0).Value());
  EXPECT_EQ(f.DifferenceTrouvee, "");
}

TEST_F(ComparaisonUnions, TheUnionKeywordRowsStopAtTheFirstUndefinedCode) {
  CodesDonneesMariage[1] = "&";
  LibellesDonneesMariage[1] = "CONT";
  AffichageDonneesMariage[1] = "1";
  CodesDonneesMariage[2] = "%";
  LibellesDonneesMariage[2] = "NOTA";
  AffichageDonneesMariage[2] = " ";
  // Row 3 keeps its blank code, so the walk over the rows ends there and row 4 is not reached
  // although it is defined.
  CodesDonneesMariage[4] = "!";
  LibellesDonneesMariage[4] = "WITN";
  TableDonneesFusion t{};
  t[2][3] = "Maître Durand";
  const std::string lignes = Lignes_MotsCles(t, CodesDonneesMariage, LibellesDonneesMariage);
  FrmFusion& f = Page("", "", "");
  // Each list gets person 1's entry first, as the union step would leave it. A count of 2 then
  // means that person 2's entry was added, and 1 that the row was not touched.
  for (int j = 1; j <= 4; ++j) {
    f.LstDMotMar(j).Clear();
    f.LstDMotMar(j).AddItem("");
    f.LstLMotMar(j).Clear();
    f.LstLMotMar(j).AddItem("");
  }
  const int32_t u = testing_support::Union_Base(0, 0, "\r\n" + lignes);
  Choisir(f, u);
  EXPECT_EQ(f.DonneesFiche2[2][3], "Maître Durand");
  // Row 1 is defined and has the display flag, but neither union has data for it, so it is hidden.
  // Row 2 moves up to the bottom of the marriage panel.
  EXPECT_FALSE(f.PnlMotMar(1).Visible());
  EXPECT_TRUE(f.PnlMotMar(2).Visible());
  EXPECT_EQ(f.PnlMotMar(2).Top(), f.PnlMariage.Height());
  EXPECT_EQ(f.LstLMotMar(2).List(1), "Maître Durand");
  EXPECT_EQ(f.LstLMotMar(2).ListIndex(), 1);
  EXPECT_EQ(f.LstLMotMar(3).ListCount(), 1);
  EXPECT_EQ(f.LstLMotMar(4).ListCount(), 1);
}

TEST_F(DebutFusion, DropsOnThePersonLabels) {
  const int32_t a = P("A;Jean;;;"), b = P("B;Jean;;;"), efface = P("C;Paul;;;");
  RangDansOrdre = [efface](int32_t n) { return n >= 1 && n <= NumeroMaxPersonne && n != efface ? n : 0; };
  FrmFusion& f = Ouvrir(0, 0);
  // Ouvrir enables the button. It is disabled again here, so that only a second valid drop can be
  // what enables it at the end.
  f.CmdFusion.SetEnabled(false);
  vb::DragSource evenement;
  // A tag that is not a plain person number is ignored: the label stays white while hovered, and
  // the drop leaves its tag empty.
  evenement.Tag = "E12";
  f.LblFiche(0).DragOver(evenement, 0, 0, vb::vbEnter);
  EXPECT_EQ(f.LblFiche(0).BackColor(), 16777215);
  f.LblFiche(0).DropFrom(evenement, 0, 0);
  EXPECT_EQ(f.LblFiche(0).Tag(), "");
  vb::DragSource personne;
  personne.Tag = std::to_string(a);
  f.LblFiche(0).DragOver(personne, 0, 0, vb::vbEnter);
  EXPECT_EQ(f.LblFiche(0).BackColor(), 0);
  f.LblFiche(0).DragOver(personne, 0, 0, vb::vbLeave);
  EXPECT_EQ(f.LblFiche(0).BackColor(), 16777215);
  // The drag enters again so that the label is black at the moment of the drop, and the drop
  // itself has to restore the white.
  f.LblFiche(0).DragOver(personne, 0, 0, vb::vbEnter);
  f.LblFiche(0).DropFrom(personne, 0, 0);
  EXPECT_EQ(f.LblFiche(0).BackColor(), 16777215);
  EXPECT_EQ(f.LblFiche(0).Caption(), Nom_DatesVie(a));
  EXPECT_EQ(f.LblFiche(0).Tag(), personne.Tag);
  EXPECT_FALSE(f.CmdFusion.Enabled());
  // A deleted person is not taken.
  vb::DragSource perdu;
  perdu.Tag = std::to_string(efface);
  f.LblFiche(1).DropFrom(perdu, 0, 0);
  EXPECT_EQ(f.LblFiche(1).Tag(), "");
  EXPECT_FALSE(f.CmdFusion.Enabled());
  personne.Tag = std::to_string(b);
  f.LblFiche(1).DropFrom(personne, 0, 0);
  EXPECT_EQ(f.LblFiche(1).Caption(), Nom_DatesVie(b));
  EXPECT_TRUE(f.CmdFusion.Enabled());
}

TEST_F(DebutFusion, AClickInANoteBoxChoosesItsOption) {
  // No pair is needed, since a click in a note box depends only on the options. They form one
  // group, so choosing option 0 clears option 1.
  FrmFusion& f = Ouvrir(0, 0);
  f.TxtTexte(1).Click();
  EXPECT_TRUE(f.OptTexte(1).Value());
  f.TxtTexte(0).Click();
  EXPECT_TRUE(f.OptTexte(0).Value());
  EXPECT_FALSE(f.OptTexte(1).Value());
  f.TxtTxtMar(1).Click();
  EXPECT_TRUE(f.OptTxtMar(1).Value());
}

}  // namespace
