/*
 * Tests the window that picks a child's father or mother, FrmPère, together with the links written
 * once a row is clicked. The fixture creates persons, rebuilds the sorted list and opens the
 * window for one child; the tests then page, filter or click and read back the grid, the questions
 * and the base. Sort mode and child number are globals, so the mode must be set before the window
 * opens. The last test checks Decaler_Cle alone, without a window.
 */
#include "ui/pickers/frm_pere.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/display_names.h"
#include "base/orders.h"
#include "base/persons_test_support.h"
#include "base/ranks.h"
#include "common/edition.h"
#include "common/message.h"
#include "platform/ui/form_ways.h"
#include "testing/scripted_messages.h"
#include "ui/main/frm_debut.h"
#include "ui/pickers/choix_personnes.h"
#include "ui/pickers/liens_parents.h"

using testing_support::ScriptedMessages;

namespace {

// Persons made with a name, a sex, a birth and a death year, put in the
// person order the mode says (birth-year key then name, or name).
class ChoixParent : public persons_test::BaseTest {
 protected:
  void SetUp() override {
    BaseTest::SetUp();
    ModeTri = "1";
    PersonneParents = 0;
  }
  void TearDown() override {
    fenetre_.reset();
    vb::CollectUnloaded();
    ModeTri = "1";
    BaseTest::TearDown();
  }
  static int32_t Personne(const std::string& nom, const std::string& annee, const std::string& sexe,
                          const std::string& deces = "") {
    const int32_t n = Nouvelle_Personne();
    Ecrire_Identite(n, nom + ";Jean;;;");
    Ecrire_AnneeNaissance(n, annee);
    Ecrire_AnneeDeces(n, deces);
    Ecrire_Sexe(n, sexe);
    return n;
  }
  // Builds TriPersonnes as one string of coded person numbers laid end to end, with their count in
  // NbPersonnesTriees. Persons created after this call are not in it, so Ouvrir sorts afresh each
  // time.
  static void Trier() {
    std::vector<int32_t> ordre;
    for (int32_t n = 1; n <= NumeroMaxPersonne; ++n) ordre.push_back(n);
    auto cle = [](int32_t n) {
      const std::string nom = Lire_Nom(n) + " " + Lire_Prenom(n);
      // Only mode "1" puts the birth-year key in front; other modes sort by name alone. With the
      // year first, 1770 comes before 1805 whatever the names.
      return ModeTri == "1" ? Cle_AnneeNaissance(n) + nom : nom;
    };
    std::stable_sort(ordre.begin(), ordre.end(), [&](int32_t a, int32_t b) { return cle(a) < cle(b); });
    TriPersonnes.clear();
    for (const int32_t n : ordre) TriPersonnes += Coder_NumeroListe(n);
    NbPersonnesTriees = static_cast<int32_t>(ordre.size());
  }
  // The chooser of the child's father ("H") or mother ("F"), activated as a
  // modal show activates it.
  FrmPère& Ouvrir(int32_t enfant, const std::string& sexe = "H") {
    Trier();
    PersonneParents = enfant;
    // Assigning the new window destroys the one before, so a reference returned by an earlier call
    // must not be used after this point.
    fenetre_ = std::make_unique<FrmPère>();
    fenetre_->Load();
    // The tag has to be in place before Form_Activate, which runs the search and needs to know
    // which parent is wanted.
    fenetre_->SetTag(sexe);
    fenetre_->Form_Activate();
    return *fenetre_;
  }
  // The candidates shown, in row order.
  static std::vector<int32_t> Lignes(const FrmPère& f) {
    std::vector<int32_t> v;
    for (int r = 0; r < f.Grille1.Rows(); ++r) v.push_back(f.Lire_Candidat(r + f.PremiereLigne));
    return v;
  }
  static void Entree(FrmPère& f) {
    int touche = 13;
    f.Form_KeyPress(touche);
  }
  static void Cliquer(FrmPère& f, int32_t candidat) {
    const std::vector<int32_t> v = Lignes(f);
    const auto it = std::find(v.begin(), v.end(), candidat);
    // A failed ASSERT leaves only this helper, not the calling test; here it keeps a row from
    // being computed from end().
    ASSERT_NE(it, v.end()) << candidat << " is not shown";
    f.Grille1.SetRow(static_cast<int>(it - v.begin()));
    f.Grille1.Click();
  }
  static std::string Question(int message, int32_t a, int32_t b = 0) {
    std::string t = Remplacer_Param1(Lire_Message(message), Nom_Personne(a));
    return b ? Remplacer_Param2(t, Nom_Personne(b)) : t;
  }
  std::unique_ptr<FrmPère> fenetre_;
};

// The child is born in 1860. The man of 1849, eleven years older, is offered and the one of 1850
// is not; 1770 passes at ninety years and 1750 fails at a hundred and ten. A death in the birth
// year itself does not exclude. Rows come out by birth year, not in order of creation.
TEST_F(ChoixParent, InBirthYearOrderOnlyOlderPersonsOfTheSexAliveAtTheBirthAreOffered) {
  const int32_t tropVieux = Personne("A", "1750", "H");  // beyond the century: the walk stops
  const int32_t h1770 = Personne("B", "1770", "H");
  const int32_t h1849 = Personne("C", "1849", "H");
  Personne("D", "1850", "H");          // only ten years older
  Personne("E", "1820", "F");          // a woman
  Personne("F", "1800", "H", "1855");  // dead before the birth
  const int32_t mortLAnnee = Personne("G", "1805", "H", "1860");
  Personne("H", "1900", "H");  // younger
  const int32_t enfant = Personne("X", "1860", "H");
  FrmPère& f = Ouvrir(enfant);
  EXPECT_EQ(f.Caption(), Lire_Message(114));
  EXPECT_EQ(Lignes(f), (std::vector<int32_t>{h1770, mortLAnnee, h1849}));
  EXPECT_FALSE(f.C_Suiv.Enabled());
  EXPECT_FALSE(f.C_Préc.Enabled());
  EXPECT_EQ(f.PositionAvant, -1);
  (void)tropVieux;

  FrmPère& m = Ouvrir(enfant, "F");
  EXPECT_EQ(m.Caption(), Lire_Message(115));
  EXPECT_EQ(Lignes(m).size(), 1u);
}

// The names run A101 to A130, then the child M, then Z101 to Z125, and a page holds 20 rows. The
// walk starts at the child and goes backward, so the first page is A111 to A130, the nearest
// names, shown in ascending order. The first forward step passes over the child to Z101.
TEST_F(ChoixParent, InNameOrderPagesGoBackwardFirstThenForwardAndFoundPagesComeBackWithoutSearching) {
  ModeTri = "2";
  std::vector<int32_t> avant, apres;
  // Counting from 101 keeps three digits, so that text order and number order agree; A9 would sort
  // after A10.
  for (int i = 1; i <= 30; ++i) avant.push_back(Personne("A" + std::to_string(100 + i), "1800", "H"));
  const int32_t enfant = Personne("M", "1900", "F");
  for (int i = 1; i <= 25; ++i) apres.push_back(Personne("Z" + std::to_string(100 + i), "1800", "H"));
  FrmPère& f = Ouvrir(enfant);
  const std::vector<int32_t> page1(avant.begin() + 10, avant.end());
  EXPECT_EQ(Lignes(f), page1);
  EXPECT_TRUE(f.C_Préc.Enabled());
  EXPECT_TRUE(f.C_Suiv.Enabled());

  f.C_Suiv.Click();
  EXPECT_EQ(Lignes(f), std::vector<int32_t>(apres.begin(), apres.begin() + 20));
  f.C_Suiv.Click();
  EXPECT_EQ(Lignes(f), std::vector<int32_t>(apres.begin() + 20, apres.end()));
  EXPECT_FALSE(f.C_Suiv.Enabled());

  // Pages already found are shown again as they were: a person who no
  // longer qualifies stays on them.
  Ecrire_Sexe(apres[0], "F");
  // Both changed persons sit on pages already found: Z101 opens the second and A130 closes the
  // first. A new search would drop them.
  Ecrire_Sexe(avant[29], "F");
  f.C_Préc.Click();
  EXPECT_EQ(Lignes(f), std::vector<int32_t>(apres.begin(), apres.begin() + 20));
  EXPECT_TRUE(f.C_Suiv.Enabled());
  f.C_Préc.Click();
  EXPECT_EQ(Lignes(f), page1);
  f.C_Préc.Click();
  EXPECT_EQ(Lignes(f), std::vector<int32_t>(avant.begin(), avant.begin() + 10));
  EXPECT_FALSE(f.C_Préc.Enabled());
  f.C_Suiv.Click();
  EXPECT_EQ(Lignes(f), std::vector<int32_t>(avant.begin() + 10, avant.end()));
}

// The child has no year to measure an age gap from. Name order still offers the man of unknown
// year and the one of 0050, but not those of 0150 and 1800.
TEST_F(ChoixParent, AChildOfUnknownYearGetsOnlyUnknownOrVeryEarlyYearsAndNoneInBirthYearOrder) {
  const int32_t inconnu = Personne("B", "", "H");
  const int32_t ancien = Personne("C", "0050", "H");
  Personne("D", "0150", "H");
  Personne("E", "1800", "H");
  const int32_t enfant = Personne("X", "", "H");
  for (const std::string mode : {"0", "2"}) {
    ModeTri = mode;
    FrmPère& f = Ouvrir(enfant);
    std::vector<int32_t> v = Lignes(f);
    f.C_Suiv.Click();
    for (const int32_t p : Lignes(f)) v.push_back(p);
    std::sort(v.begin(), v.end());
    EXPECT_EQ(v, (std::vector<int32_t>{inconnu, ancien})) << mode;
  }
  ModeTri = "1";
  FrmPère& f = Ouvrir(enfant);
  EXPECT_EQ(f.Grille1.Rows(), 0);
  EXPECT_FALSE(f.C_Préc.Enabled());
  EXPECT_FALSE(f.C_Suiv.Enabled());
}

TEST_F(ChoixParent, TheFilterIsFoldedAndEnterAgainGoesOnInTheFirstDirection) {
  ModeTri = "2";
  std::vector<int32_t> dupre;
  // Accented and plain spellings alternate to show that one filter finds both. Births start in
  // 1701, 199 years before the child, so the century limit of birth-year order does not hold in
  // name order.
  for (int i = 1; i <= 25; ++i) dupre.push_back(Personne(i % 2 ? "DUPRÉ" : "Dupre", std::to_string(1700 + i), "H"));
  Personne("MARTIN", "1750", "H");
  const int32_t enfant = Personne("ZOLA", "1900", "H");
  FrmPère& f = Ouvrir(enfant);
  f.TxtNom.SetText("dupré");
  EXPECT_EQ(f.TxtNom.Text(), "DUPRE");
  Entree(f);
  std::vector<int32_t> trouves = Lignes(f);
  ASSERT_EQ(trouves.size(), 20u);
  // Enter with the same filter: the next page backward.
  Entree(f);
  for (const int32_t p : Lignes(f)) trouves.push_back(p);
  EXPECT_EQ(trouves.size(), 25u);
  EXPECT_FALSE(f.C_Préc.Enabled());
  std::sort(trouves.begin(), trouves.end());
  EXPECT_EQ(trouves, dupre);

  FrmPère& g = Ouvrir(enfant);
  g.TxtNom.SetText("DUPRE");
  g.Commande1.SetValue(true);
  EXPECT_EQ(g.Grille1.Rows(), 20);
  // A new activation starts again with the filter in force.
  g.Form_Activate();
  EXPECT_EQ(g.FiltreNom, "DUPRE");
  // Twenty rows, not the five a continued search would show: the activation went back to the first
  // page.
  EXPECT_EQ(g.Grille1.Rows(), 20);
}

// ---- the click: the parent is written ------------------------------------------------

TEST_F(ChoixParent, AFatherMarriedToTheMotherAsksNothingAndHisMotherlessChildrenAreOffered) {
  const int32_t pere = Personne("P", "1800", "H");
  const int32_t mere = Personne("M", "1805", "F");
  // Each child starts with one parent only: frere has the father, enfant the mother. Giving enfant
  // its father therefore raises the question whether mere is also the mother of frere.
  const int32_t frere = Personne("F", "1828", "H");
  const int32_t enfant = Personne("X", "1830", "H");
  Creer_Union(pere, mere, pere);
  Ecrire_Mere(enfant, mere);
  Maj_EnfantsPersonne(mere, enfant, "A");
  Ecrire_Pere(frere, pere);
  Maj_EnfantsPersonne(pere, frere, "A");
  const int32_t unions = NumeroMaxMariage;
  ScriptedMessages messages;
  messages.ExpectMsgBox(Question(608, frere, mere), vb::vbYes);
  FrmPère& f = Ouvrir(enfant);
  Cliquer(f, pere);
  EXPECT_FALSE(f.Loaded());
  EXPECT_EQ(Lire_Pere(enfant), pere);
  EXPECT_EQ(NumeroMaxMariage, unions);
  EXPECT_EQ(Lire_Mere(frere), mere);
  EXPECT_EQ(Enfant_Personne(pere, 1), frere);
  EXPECT_EQ(Enfant_Personne(pere, 2), enfant);
  // frere was linked to mere after enfant and still ranks first, so the rank does not follow the
  // order of linking.
  EXPECT_EQ(Enfant_Personne(mere, 1), frere);
}

TEST_F(ChoixParent, WithoutAUnionOfTheParentsOneIsOfferedOnce) {
  for (const int reponse : {vb::vbYes, vb::vbNo}) {
    const int32_t pere = Personne("P", "1800", "H");
    const int32_t mere = Personne("M", "1805", "F");
    const int32_t enfant = Personne("X", "1830", "H");
    Ecrire_Mere(enfant, mere);
    Maj_EnfantsPersonne(mere, enfant, "A");
    // Read again in each round, because the yes of the first round has left a union in the base.
    const int32_t unions = NumeroMaxMariage;
    ScriptedMessages messages;
    messages.ExpectMsgBox(Question(639, mere), reponse);
    Cliquer(Ouvrir(enfant), pere);
    EXPECT_EQ(messages.MsgBoxPrompts().size(), 1u);
    if (reponse == vb::vbYes) {
      const int32_t m = NumeroMaxMariage;
      ASSERT_EQ(m, unions + 1);
      EXPECT_EQ(Lire_Epoux(m), pere);
      EXPECT_EQ(Lire_Epouse(m), mere);
      EXPECT_EQ(Union_Personne(pere, 1), m);
      EXPECT_EQ(Union_Personne(mere, 1), m);
      EXPECT_EQ(Lire_AnneeDebutMariage(m), "");
      EXPECT_EQ(Lire_TexteMariage(m), "");
    } else {
      EXPECT_EQ(NumeroMaxMariage, unions);
      EXPECT_EQ(Union_Personne(pere, 1), 0);
    }
  }
}

// The husbands are offered in the order of their unions. The no for h1 leads to h2, whose yes ends
// the questions, so nothing is scripted for h3.
TEST_F(ChoixParent, TheMotherOfAFatherlessChildOffersHerHusbandsUntilAYes) {
  const int32_t mere = Personne("M", "1800", "F");
  const int32_t h1 = Personne("A", "1795", "H");
  const int32_t h2 = Personne("B", "1796", "H");
  const int32_t h3 = Personne("C", "1797", "H");
  for (const int32_t h : {h1, h2, h3}) Creer_Union(h, mere, mere);
  const int32_t enfant = Personne("X", "1830", "F");
  ScriptedMessages messages;
  messages.ExpectMsgBox(Question(609, enfant, h1), vb::vbNo).ExpectMsgBox(Question(609, enfant, h2), vb::vbYes);
  Cliquer(Ouvrir(enfant, "F"), mere);
  EXPECT_EQ(Lire_Mere(enfant), mere);
  EXPECT_EQ(Lire_Pere(enfant), h2);
  EXPECT_EQ(Enfant_Personne(h2, 1), enfant);
  EXPECT_EQ(Enfant_Personne(h1, 1), 0);
}

TEST_F(ChoixParent, AReplacedFatherLosesTheChild) {
  const int32_t ancien = Personne("A", "1790", "H");
  const int32_t nouveau = Personne("B", "1795", "H");
  const int32_t enfant = Personne("X", "1830", "F");
  Ecrire_Pere(enfant, ancien);
  Maj_EnfantsPersonne(ancien, enfant, "A");
  ScriptedMessages messages;
  Cliquer(Ouvrir(enfant), nouveau);
  EXPECT_EQ(Lire_Pere(enfant), nouveau);
  EXPECT_EQ(Enfant_Personne(ancien, 1), 0);
  EXPECT_EQ(Enfant_Personne(nouveau, 1), enfant);
}

TEST_F(ChoixParent, NeitherTheChildNorOneOfItsDescendantsIsTaken) {
  // Of unknown years, the descendants are offered.
  const int32_t fils = Personne("B", "", "H");
  const int32_t petitFils = Personne("C", "", "H");
  const int32_t enfant = Personne("X", "", "H");
  // Two generations are linked so that the check must go beyond direct children: petitFils
  // descends from enfant only through fils.
  Donner_Parent(fils, enfant, true);
  Donner_Parent(petitFils, fils, true);
  // Name order is needed: in birth-year order a child of unknown year is offered no one, and there
  // would be no row to click.
  ModeTri = "2";
  ScriptedMessages messages;
  for (const int32_t p : {fils, petitFils}) {
    FrmPère& f = Ouvrir(enfant);
    Cliquer(f, p);
    EXPECT_TRUE(f.Loaded()) << p;
    EXPECT_EQ(Lire_Pere(enfant), 0) << p;
  }
}

// The shift counts in decades and acts on the first three digits, keeping the last: 1850 by -1
// takes 185 to 184 and gives 1840, 0995 by 1 takes 099 to 100 and gives 1005. Each expected key is
// four characters wide; short results such as "010 " end in a blank.
TEST(DecalerCle, ShiftsTheKeyByDecades) {
  struct Cas {
    const char* cle;
    int d;
    const char* attendu;
  } const cas[] = {{"1850", -1, "1840"}, {"1850", 10, "1950"}, {"1850", -10, "1750"}, {"0000", -1, "010 "},
                   {"0000", -10, "0100"}, {"0000", 1, "010 "}, {"0995", 1, "1005"}, {"", 10, "010 "}};
  for (const Cas& c : cas) EXPECT_EQ(Decaler_Cle(c.cle, c.d), c.attendu) << c.cle << " " << c.d;
}

}  // namespace
