/*
 * Opens the person window on small bases built by hand and compares its fields, grids, tabs,
 * buttons and layout with what was stored. The fixture clears the keyword settings and the edit
 * history, installs the window and shows a bare main window; the tests then store persons and
 * links and call Ouvrir, which goes through the same entry point as the program. State is shared
 * through globals such as PersonneCourante and SaisieEnCours, so order counts: data and settings
 * come before the opening, and a pending edit has to be cleared before the window moves on or
 * closes, or a question would be asked. Two derived fixtures add keyword rows and the French
 * texts.
 */
#include "ui/person/frm_misajour.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <string>
#include <vector>

#include "base/display_names.h"
#include "base/event_types.h"
#include "base/persons_test_support.h"
#include "base/ranks.h"
#include "base/settings_base.h"
#include "common/date_display.h"
#include "common/code_table.h"
#include "common/message.h"
#include "common/packed.h"
#include "platform/ui/form_ways.h"
#include "testing/scripted_messages.h"
#include "testing/test_folder.h"
#include "testing/textes_coupes.h"
#include "ui/main/entrees_fenetres.h"
#include "ui/main/frm_debut.h"
#include "ui/main/historiques.h"
#include "ui/main/mdi_form1.h"
#include "ui/main/r_affich.h"
#include "ui/pickers/choix_personnes.h"
#include "ui/texts/ressources.h"
#include "ui/texts/traduire_feuille.h"

using persons_test::BaseTest;

namespace {

// The main window without its start-up.
class Principale : public MDIForm1 {
 public:
  void Form_Load() override {}
};

// Common ground of the window tests. The static helpers write straight to the base, without the
// window, so what a test later reads in the window comes from the display code and not from an
// entry.
class PersonWindowTest : public BaseTest {
 protected:
  void SetUp() override {
    BaseTest::SetUp();
    // The keyword slots run from 1 to 10. A blank code ends the rows, so by default no row is
    // shown and a test fills in only the slots it needs.
    for (int i = 1; i <= 10; ++i) {
      CodesDonneesIndividu[i] = CodesDonneesMariage[i] = " ";
      AffichageDonneesIndividu[i] = AffichageDonneesMariage[i] = " ";
      LibellesDonneesIndividu[i] = LibellesDonneesMariage[i] = "";
    }
    Vider_HistoriquePersonnes();
    Installer_FrmMisajour();
    principale_.Show();
  }
  void TearDown() override {
    // The person window is closed before the main window. A test that leaves an edit pending
    // clears the flag itself, because closing with it set asks whether to save.
    if (FrmMisajour* f = FicheChargee()) f->Unload();
    vb::CollectUnloaded();
    principale_.Unload();
    SaisieEnCours = SaisieMariageEnCours = 0;
    PersonneCourante = 0;
    Vider_HistoriquePersonnes();
    // Puts back the plain rule after a test has replaced it: a number within the base is its own
    // rank, any other has rank 0. With 5 persons, 3 gives 3 while 0 and 6 give 0.
    RangDansOrdre = [](int32_t n) { return n >= 1 && n <= NumeroMaxPersonne ? n : 0; };
    BaseTest::TearDown();
  }
  // The identity is one string parted by semicolons: surname, first name, other names, day and
  // month of birth, then of death. Trailing parts may be left out.
  static int32_t Creer(const std::string& identite, const std::string& sexe, const std::string& naissance = "") {
    const int32_t n = Nouvelle_Personne();
    Ecrire_Identite(n, identite);
    Ecrire_Sexe(n, sexe);
    if (!naissance.empty()) Ecrire_AnneeNaissance(n, naissance);
    return n;
  }
  // Ties a child to one or both parents, 0 standing for an unknown one. Both sides are written,
  // the child's field and the parent's list, and the order of the calls gives the order in that
  // list.
  static void Enfant(int32_t pere, int32_t mere, int32_t enfant) {
    if (pere) {
      Ecrire_Pere(enfant, pere);
      Maj_EnfantsPersonne(pere, enfant, "A");
    }
    if (mere) {
      Ecrire_Mere(enfant, mere);
      Maj_EnfantsPersonne(mere, enfant, "A");
    }
  }
  // Creates a union and enters it in the list of each known spouse. A spouse of 0 is allowed and
  // gives a union with one side empty; the years and the text are written only when given.
  static int32_t Union(int32_t mari, int32_t femme, const std::string& debut = "", const std::string& fin = "",
                       const std::string& texte = "") {
    const int32_t m = Nouveau_Mariage();
    Ecrire_Epoux(m, mari);
    Ecrire_Epouse(m, femme);
    if (!debut.empty()) Ecrire_AnneeDebutMariage(m, debut);
    if (!fin.empty()) Ecrire_AnneeFinMariage(m, fin);
    if (!texte.empty()) Ecrire_TexteMariage(m, texte);
    if (mari) Maj_UnionsPersonne(mari, m, "A");
    if (femme) Maj_UnionsPersonne(femme, m, "A");
    return m;
  }
  // The person window on n, opened as the chart and the menus open it.
  FrmMisajour& Ouvrir(int32_t n) {
    Ouvrir_FichePersonne(n);
    FrmMisajour* f = FicheChargee();
    EXPECT_NE(f, nullptr);
    return *f;
  }
  // Gives one column from top to bottom, so a test compares the number, order and content of the
  // rows in a single check.
  static std::vector<std::string> Lignes(const vb::MSFlexGrid& g, int colonne) {
    std::vector<std::string> out;
    for (int r = 0; r < g.Rows(); ++r) out.push_back(g.TextMatrix(r, colonne));
    return out;
  }
  Principale principale_;
};

TEST_F(PersonWindowTest, ShowsThePersonsFieldsCaptionAndNumber) {
  const int32_t n = Creer("Martin;Jean;Paul Louis;12/3;", "H", "1850");
  Ecrire_AnneeDeces(n, "1910");
  FrmMisajour& f = Ouvrir(n);
  EXPECT_EQ(f.T_Nom.Text(), "Martin");
  EXPECT_EQ(f.T_Prénom.Text(), "Jean");
  EXPECT_EQ(f.Tx_PrénomAutres.Text(), "Paul Louis");
  EXPECT_EQ(f.T_Naiss.Text(), "1850");
  EXPECT_EQ(f.T_Décès.Text(), "1910");
  // The box is held against the reading function and not against the "12/3" typed above, as the
  // day may be shown in another form than it was given.
  EXPECT_EQ(f.TxtJNaiss.Text(), Lire_JourNaissance(n));
  EXPECT_EQ(f.E_Indice.Caption(), " " + std::to_string(n));
  EXPECT_EQ(f.TxtIndice.Text(), std::to_string(n));
  EXPECT_TRUE(f.O_Sexe(0).Value());
  EXPECT_EQ(f.Caption(), Nom_DatesVie(n));
  EXPECT_FALSE(f.LblJourNaiss.Caption().empty());  // 12 March 1850 has a weekday
  // The weekday has to end where the date box begins, with one unit of tolerance for rounding.
  EXPECT_LE(f.LblJourNaiss.Left() + f.LblJourNaiss.Width(), f.TxtJNaiss.Left() + 1);
  EXPECT_TRUE(f.LblJDécès.Caption().empty());      // a year alone has none
  // Filling the boxes raises their Change handlers, which mark an edit, so the display must end
  // with the flag down.
  EXPECT_EQ(SaisieEnCours, 0);
  EXPECT_EQ(HistoriquePersonnes[0], n);
  // A person without a father: one row of three empty cells, only the ways to give one.
  ASSERT_EQ(f.N_Père.Rows(), 1);
  EXPECT_EQ(f.N_Père.TextMatrix(0, 1), "");
  EXPECT_FALSE(f.C_Spère.Enabled());
  EXPECT_TRUE(f.CmdCréPère.Enabled());
  EXPECT_TRUE(f.C_Rechpère.Enabled());
}

TEST_F(PersonWindowTest, ParentMarksTellWhatIsKnownOfTheParentsOwnParents) {
  struct Cas {
    bool grandPere, grandMere;
    std::string pere, mere;
  };
  // The mark names the one grandparent who is known: "M" or "P" on the father's row, two messages
  // on the mother's. A star means neither is known, an empty cell both.
  const Cas cas[] = {
      {false, false, "*", "*"},
      {false, true, "M", Lire_Message(2001)},
      {true, false, "P", Lire_Message(2000)},
      {true, true, "", ""},
  };
  for (const Cas& c : cas) {
    const int32_t pere = Creer("Pere;A", "H"), mere = Creer("Mere;B", "F");
    // Both parents get the same grandparents, so one case checks both rows.
    for (int32_t parent : {pere, mere}) {
      if (c.grandPere) Enfant(Creer("GP;X", "H"), 0, parent);
      if (c.grandMere) Enfant(0, Creer("GM;Y", "F"), parent);
    }
    const int32_t n = Creer("Fils;C", "H");
    Enfant(pere, mere, n);
    FrmMisajour& f = Ouvrir(n);
    // The two flags are printed on failure, for example "01" for a grandmother without a
    // grandfather.
    EXPECT_EQ(f.N_Père.TextMatrix(0, 0), c.pere) << c.grandPere << c.grandMere;
    EXPECT_EQ(f.N_Mère.TextMatrix(0, 0), c.mere) << c.grandPere << c.grandMere;
    EXPECT_EQ(f.N_Père.TextMatrix(0, 1), Nom_Personne(pere));
    EXPECT_TRUE(f.C_Spère.Enabled());
    EXPECT_FALSE(f.CmdCréPère.Enabled());
    EXPECT_FALSE(f.C_Rechmère.Enabled());
  }
}

TEST_F(PersonWindowTest, TheSexCanBeChangedOnlyWithoutUnionOrChild) {
  const int32_t seul = Creer("Seul;A", "H");
  const int32_t marie = Creer("Marie;B", "H");
  Union(marie, Creer("Epouse;C", "F"));
  const int32_t pere = Creer("Pere;D", "H");
  Enfant(pere, 0, Creer("Enfant;E", "F"));
  // The state is read on the box around the sex options. The first person must find it on, the
  // next two off, so it is set afresh for each person shown.
  EXPECT_TRUE(Ouvrir(seul).Picture2.Enabled());
  EXPECT_FALSE(Ouvrir(marie).Picture2.Enabled());
  EXPECT_FALSE(Ouvrir(pere).Picture2.Enabled());
}

TEST_F(PersonWindowTest, TheBirthAndDeathEventButtonsFollowThePersonsRoleInSuchEvents) {
  struct Cas {
    std::string type, role;
    bool naissance, deces;
  };
  // A button goes off only when the person is the subject of such an event, the child of a birth
  // or the dead of a death. As a witness, or with a role that does not fit the type, the person
  // leaves both on.
  const Cas cas[] = {
      {"BIRT", "CHIL", false, true},
      {"BIRT", "WITN", true, true},
      {"DEAT", "DEAD", true, false},
      {"DEAT", "CHIL", true, true},
  };
  // The counter runs on across the cases, so each person has an event of his own and the grid
  // shows exactly that number.
  int32_t e = 0;
  for (const Cas& c : cas) {
    const int32_t n = Creer("Martin;Jean", "H");
    Evenement(++e, 10000, c.type, "evt");
    Maj_EvenementsPersonne(n, e, c.role, "A");
    FrmMisajour& f = Ouvrir(n);
    EXPECT_EQ(f.CmdEvNaiss.Enabled(), c.naissance) << c.type << " " << c.role;
    EXPECT_EQ(f.CmdEvDécès.Enabled(), c.deces) << c.type << " " << c.role;
    ASSERT_EQ(f.GrdEvts.Rows(), 1);
    EXPECT_EQ(f.GrdEvts.TextMatrix(0, 0), std::to_string(e));
  }
}

TEST_F(PersonWindowTest, EachShownPersonGoesToTheFrontOfTheEditHistory) {
  std::vector<int32_t> p;
  // The history holds 11 persons, positions 0 to 10, so 12 are needed to see one fall out.
  for (int i = 0; i < 12; ++i) p.push_back(Creer("P;" + std::to_string(i), "H"));
  // After these openings the last person shown stands at 0 and the first at 10.
  for (int i = 0; i < 11; ++i) Ouvrir(p[static_cast<size_t>(i)]);
  ASSERT_EQ(HistoriquePersonnes[10], p[0]);
  Ouvrir(p[11]);  // the 12th drops the oldest
  EXPECT_EQ(HistoriquePersonnes[0], p[11]);
  EXPECT_EQ(HistoriquePersonnes[10], p[1]);
  const int32_t cinquieme = HistoriquePersonnes[5];
  // A copy of the 11 positions, since the next opening reorders the history itself.
  std::vector<int32_t> avant(HistoriquePersonnes, HistoriquePersonnes + 11);
  Ouvrir(cinquieme);
  EXPECT_EQ(HistoriquePersonnes[0], cinquieme);
  // Showing the person of position 5 again moves him and adds nothing: the former 0 to 4 slide to
  // 1 to 5, and 6 to 10 stay where they were.
  for (int j = 1; j <= 5; ++j) EXPECT_EQ(HistoriquePersonnes[j], avant[static_cast<size_t>(j - 1)]) << j;
  for (int j = 6; j <= 10; ++j) EXPECT_EQ(HistoriquePersonnes[j], avant[static_cast<size_t>(j)]) << j;
}

TEST_F(PersonWindowTest, ActivationWithThePersonShownKeepsTheEdits) {
  const int32_t n = Creer("Martin;Jean", "H");
  FrmMisajour& f = Ouvrir(n);
  f.T_Nom.SetText("Martinet");
  SaisieEnCours = -1;
  // Sends the window to the back and to the front again, which activates it with the same person.
  // A reload at that moment would bring "Martin" back and lose the typed name.
  f.ZOrder(1);
  f.ZOrder(0);
  EXPECT_EQ(f.T_Nom.Text(), "Martinet");
  EXPECT_EQ(SaisieEnCours, -1);
  SaisieEnCours = 0;
}

TEST_F(PersonWindowTest, ActivationForANewPersonEmptiesEveryGridAndCount) {
  const int32_t pere = Creer("Pere;A", "H"), mere = Creer("Mere;B", "F");
  const int32_t n = Creer("Martin;Jean", "H"), soeur = Creer("Martin;Anne", "F");
  Enfant(pere, mere, n);
  Enfant(pere, mere, soeur);
  const int32_t epouse = Creer("Epouse;C", "F");
  Union(n, epouse, "1870");
  Enfant(n, epouse, Creer("Martin;Fils", "H"));
  Evenement(1, 10000, "BIRT", "naissance");
  Maj_EvenementsPersonne(n, 1, "CHIL", "A");
  // By now there are parents, a sister, a spouse, a child, an event and a link, so most of the
  // grids checked below have something to lose.
  Maj_LiensPersonne(n, soeur, "Marraine", "A");
  FrmMisajour& f = Ouvrir(n);
  ASSERT_EQ(f.GrdFratrie.Rows(), 1);
  EXPECT_EQ(f.SSTab1.TabCaption(4), "(1) " + Lire_Message(922));
  Ouvrir(0);
  // For a new person the parents' grids have no row at all, unlike those of a stored person
  // without parents, who keeps one empty row.
  for (const vb::MSFlexGrid* g : {&f.L_Enfants, &f.L_Conjoint, &f.GrdFratrie, &f.GrdLiens, &f.GrdEvts, &f.LstImage,
                                  &f.N_Père, &f.N_Mère})
    EXPECT_EQ(g->Rows(), 0) << g->Name();
  // The plain tab titles in tab order; an exact match shows that the counts in front, such as "(1)
  // ", are gone.
  const int onglets[] = {353, 352, 355, 354, 922, 910, 643, 645};
  for (int t = 0; t <= 7; ++t) EXPECT_EQ(f.SSTab1.TabCaption(t), Lire_Message(onglets[t])) << t;
  EXPECT_EQ(f.E_Indice.Caption(), "");
  EXPECT_EQ(f.TxtIndice.Text(), "0");
  EXPECT_EQ(f.T_Nom.Text(), "");
  EXPECT_TRUE(f.O_Sexe(2).Value());
  EXPECT_EQ(f.Caption(), Lire_Message(93));
  EXPECT_FALSE(f.C_Nom.Enabled());
  EXPECT_FALSE(f.CmdCréEnfant.Enabled());
  // With the grids empty the row lookups answer 0 instead of a number left from the person shown
  // before.
  EXPECT_EQ(f.Union_Grille(1), 0);
  EXPECT_EQ(f.Enfant_Grille(1), 0);
  SaisieEnCours = 0;
}

TEST_F(PersonWindowTest, ANumberOutsideTheBaseSetsUpANewPerson) {
  Creer("Martin;Jean", "H");
  // One past the highest number and a negative one: both must end as person 0, as if a new person
  // had been asked for.
  for (int32_t n : {NumeroMaxPersonne + 1, -3}) {
    FrmMisajour& f = Ouvrir(n);
    EXPECT_EQ(PersonneCourante, 0) << n;
    EXPECT_EQ(f.E_Indice.Caption(), "") << n;
    EXPECT_EQ(f.Caption(), Lire_Message(93)) << n;
    SaisieEnCours = 0;  // the set-up's emptied fields flag an edit
  }
}

TEST_F(PersonWindowTest, SpouseRowsGiveLettersYearsAndTheSelectedUnionsFields) {
  const int32_t n = Creer("Martin;Jean", "H");
  const int32_t a = Creer("Morel;Anne", "F"), b = Creer("Roux;Berthe", "F"), c = Creer("Vidal;Claire", "F"),
                d = Creer("Petit;Denise", "F");
  // In the union's text a word such as ABT qualifies the date and "@" leads the place.
  const int32_t m1 = Union(n, a, "1750", "", "ABT 3/5 @Lyon");
  Union(n, b, "", "1790");
  Union(n, c, "1760", "1770");
  Union(n, d, "1780");
  FrmMisajour& f = Ouvrir(n);
  const std::string abt = Convertir_CodeLibelle("ABT");
  EXPECT_EQ(Lignes(f.L_Conjoint, 0), (std::vector<std::string>{"a", "b", "c", "d"}));
  // The four forms of the years: a qualified start with its word, an end alone, a start and an end
  // as a range, and a plain start alone. The first and last differ only by the ABT in the union's
  // text.
  EXPECT_EQ(Lignes(f.L_Conjoint, 1), (std::vector<std::string>{
                                         Nom_Personne(a) + " " + abt + " 1750",
                                         Nom_Personne(b) + Lire_Message(606) + "1790",
                                         Nom_Personne(c) + " 1760-1770",
                                         Nom_Personne(d) + Lire_Message(607) + "1780",
                                     }));
  EXPECT_EQ(f.L_Conjoint.TextMatrix(0, 3), std::to_string(a));
  EXPECT_EQ(f.LblConjoints.Caption(), Lire_Message(579) + "(4)");
  // The first union is selected: its fields, its spouse, its row.
  EXPECT_EQ(f.LigneConjoint, 1);
  EXPECT_EQ(ConjointChoisi, a);
  EXPECT_EQ(f.T_Dmar.Text(), "1750");
  EXPECT_EQ(f.TxtLieuMar.Text(), "Lyon");
  EXPECT_EQ(f.Union_Grille(1), m1);
  // These lookups count rows from 1 while TextMatrix counts from 0, so the fourth spouse is asked
  // for with 4.
  EXPECT_EQ(f.Conjoint_Grille(4), d);
  EXPECT_EQ(f.Union_Grille(5), 0);  // one past the last row
  EXPECT_EQ(f.Union_Grille(0), 0);
  // With the first row selected there is nothing above it to move to, but three rows below.
  EXPECT_FALSE(f.CmdMarUp.Visible());
  EXPECT_TRUE(f.CmdMarDown.Visible());
  EXPECT_EQ(SaisieEnCours, 0);
  EXPECT_EQ(SaisieMariageEnCours, 0);
}

TEST_F(PersonWindowTest, AUnionWithoutSpouseLeavesTheListAndTheNextIsStillListed) {
  const int32_t n = Creer("Martin;Jean", "H");
  // The union without a spouse comes first on purpose: once it is removed the next one takes its
  // place in the list, and a loop that simply stepped on would miss it.
  Union(n, 0, "1750");
  const int32_t epouse = Creer("Morel;Anne", "F");
  const int32_t m = Union(n, epouse, "1760");
  testing_support::ScriptedMessages messages;
  messages.ExpectMsgBox("M605");
  FrmMisajour& f = Ouvrir(n);
  ASSERT_EQ(f.L_Conjoint.Rows(), 1);
  EXPECT_EQ(f.L_Conjoint.TextMatrix(0, 0), "");  // a single union has no letter
  EXPECT_EQ(f.Union_Grille(1), m);
  // The removal reaches the base too: the stored list is the single packed number of the union
  // that is left.
  EXPECT_EQ(Lire_UnionsPersonne(n), Coder_Long(m));
}

TEST_F(PersonWindowTest, ChildrenRowsCarryTheLetterOfTheirParentsUnion) {
  const int32_t n = Creer("Martin;Jean", "H");
  const int32_t a = Creer("Morel;Anne", "F"), b = Creer("Roux;Berthe", "F");
  Union(n, a);
  Union(n, b);
  const int32_t c1 = Creer("Martin;Paul", "H", "1801"), c2 = Creer("Martin;Luc", "H", "1803"),
                c3 = Creer("Martin;Zoé", "F", "1805");
  // The first child comes from the second union, so a letter given by the order of the children
  // would show "a" here instead of "b".
  Enfant(n, b, c1);
  Enfant(n, a, c2);
  Enfant(n, 0, c3);  // no other parent: no letter
  FrmMisajour& f = Ouvrir(n);
  EXPECT_EQ(Lignes(f.L_Enfants, 0), (std::vector<std::string>{"b", "a", ""}));
  EXPECT_EQ(Lignes(f.L_Enfants, 1), (std::vector<std::string>{Nom_Personne(c1), Nom_Personne(c2), Nom_Personne(c3)}));
  EXPECT_EQ(f.LblEnfants.Caption(), Lire_Message(666) + "(3)");
  // The first child is selected as soon as the grid is filled.
  EXPECT_EQ(EnfantChoisi, c1);
  EXPECT_FALSE(f.CmdSupEnft.Enabled());  // the display leaves the detach button off
  // Rows count from 1 here as well, and one past the last gives 0.
  EXPECT_EQ(f.Enfant_Grille(3), c3);
  EXPECT_EQ(f.Enfant_Grille(4), 0);
  EXPECT_FALSE(f.Picture2.Enabled());
}

TEST_F(PersonWindowTest, SiblingsOfTheMotherOnlyMergeInByBirthYear) {
  ASSERT_TRUE(Ouvrir_Catalogue(testing_support::FrenchCataloguePath()));
  const int32_t pere = Creer("Martin;Pierre", "H"), mere = Creer("Morel;Anne", "F");
  // The mother's other daughter is created last but born in 1803, so only a merge by year puts her
  // between 1801 and 1805. The person shown, born in 1802, is left out of the list.
  const int32_t a = Creer("Martin;A", "H", "1801"), p = Creer("Martin;P", "H", "1802"),
                c = Creer("Martin;C", "F", "1805"), b = Creer("Morel;B", "F", "1803");
  Enfant(pere, mere, a);
  Enfant(pere, mere, p);
  Enfant(pere, mere, c);
  Enfant(0, mere, b);
  FrmMisajour& f = Ouvrir(p);
  EXPECT_EQ(Lignes(f.GrdFratrie, 0),
            (std::vector<std::string>{std::to_string(a), std::to_string(b), std::to_string(c)}));
  // A blank marks a sibling by both parents, "M" one by the mother only.
  EXPECT_EQ(Lignes(f.GrdFratrie, 1), (std::vector<std::string>{" ", "M", " "}));
  EXPECT_EQ(f.GrdFratrie.TextMatrix(1, 2), Nom_Personne(b));
  EXPECT_EQ(f.SSTab1.TabCaption(4), "(3) " + Lire_Message(922));
  // The mother's child alone, and the father's alone.
  EXPECT_EQ(Lignes(Ouvrir(b).GrdFratrie, 1), (std::vector<std::string>{"M", "M", "M"}));
  // Linked to the father alone, this son has the father's three other children as siblings; the
  // mother's own daughter is no relation of his and must not appear.
  const int32_t d = Creer("Martin;D", "H", "1810");
  Enfant(pere, 0, d);
  FrmMisajour& g = Ouvrir(d);
  EXPECT_EQ(Lignes(g.GrdFratrie, 1), (std::vector<std::string>{"P", "P", "P"}));
}

TEST_F(PersonWindowTest, LinkRowsLeaveOutPersonsNoLongerInTheBaseAndKeepTheirListPosition) {
  const int32_t n = Creer("Martin;Jean", "H");
  const int32_t parti = Creer("Parti;X", "H"), sans_sexe = Creer("Neutre;Y", ""), ami = Creer("Ami;Z", "H");
  Maj_LiensPersonne(n, parti, "Voisin", "A");
  Maj_LiensPersonne(n, sans_sexe, "Témoin", "A");
  Maj_LiensPersonne(n, ami, "Parrain", "A");
  // Gives the first linked person rank 0, which counts as being out of the base although the
  // record and the link still exist.
  RangDansOrdre = [parti](int32_t p) { return p == parti ? 0 : p; };
  FrmMisajour& f = Ouvrir(n);
  EXPECT_EQ(Lignes(f.GrdLiens, 0), (std::vector<std::string>{std::to_string(sans_sexe), std::to_string(ami)}));
  EXPECT_EQ(Lignes(f.GrdLiens, 1), (std::vector<std::string>{"Témoin", "Parrain"}));
  // The positions are those in the stored list, counted from 1. The first link is hidden, so rows
  // 0 and 1 answer to 2 and 3; numbering by row would make an edit hit the wrong link.
  EXPECT_EQ(f.PositionsLiens, (std::vector<int32_t>{2, 3}));
  EXPECT_EQ(f.GrdLiens.TextMatrix(1, 2), Nom_DatesVie(ami));
  // The selection falls on the first row that is shown, not on the first stored link.
  EXPECT_EQ(LienChoisi, sans_sexe);
  EXPECT_EQ(f.TxtLien.Text(), "Témoin");
  EXPECT_TRUE(f.CmdSupLien.Enabled());
  EXPECT_FALSE(f.CmdLienUp.Visible());
  EXPECT_TRUE(f.CmdLienDown.Visible());
  EXPECT_EQ(f.SSTab1.TabCaption(5), "(2) " + Lire_Message(910));
}

TEST_F(PersonWindowTest, DocumentRowsSkipDocumentsThatAreGone) {
  const int32_t n = Creer("Martin;Jean", "H");
  Document(1, "Acte de naissance", "Image");
  Document(3, "Photographie", "Image");
  Maj_DocumentsPersonne(n, 1, "A");
  Maj_DocumentsPersonne(n, 2, "A");  // never described
  Maj_DocumentsPersonne(n, 3, "A");
  FrmMisajour& f = Ouvrir(n);
  EXPECT_EQ(Lignes(f.LstImage, 1), (std::vector<std::string>{"Acte de naissance", "Photographie"}));
  // The gap is kept: the second row stands for the third document of the person's list, and the
  // tab counts only the two rows shown.
  EXPECT_EQ(f.PositionsDocuments, (std::vector<int32_t>{1, 3}));
  EXPECT_FALSE(f.CmdDesImage.Enabled());
  EXPECT_FALSE(f.CmdImgUp.Visible());
  EXPECT_EQ(f.SSTab1.TabCaption(7), "(2) " + Lire_Message(645));
}

// Adds a way to set the person's keyword rows, which must be done before the window is opened.
class KeywordRowsTest : public PersonWindowTest {
 protected:
  void Definir(const std::vector<std::string>& codes, const std::vector<std::string>& affichage,
               const std::vector<std::string>& libelles) {
    // The vectors start at 0 and the slots at 1, and the three vectors have to be of equal length.
    for (size_t i = 0; i < codes.size(); ++i) {
      CodesDonneesIndividu[i + 1] = codes[i];
      AffichageDonneesIndividu[i + 1] = affichage[i];
      LibellesDonneesIndividu[i + 1] = libelles[i];
    }
  }
};

TEST_F(KeywordRowsTest, RowsStackFromRowZeroAndStopAtTheFirstBlankCode) {
  // The fourth code is blank, so the fifth row is not shown although it is filled in. Slots 1 to 3
  // become the controls 0 to 2.
  Definir({"a", "b", "c", " ", "e"}, {"1", " ", "1", "1", "1"}, {"CHR", "OCCU", "BURI", "X", "Y"});
  const int32_t n = Creer("Martin;Jean", "H");
  FrmMisajour& f = Ouvrir(n);
  EXPECT_TRUE(f.TxtIndL.Exists(2));
  EXPECT_FALSE(f.TxtIndL.Exists(3));
  for (int k = 1; k <= 2; ++k) {
    // Each row lies exactly one box height below the one before, without a gap, and its panel,
    // value box and button move together.
    EXPECT_DOUBLE_EQ(f.PnlInd(k).Top(), f.PnlInd(k - 1).Top() + f.TxtIndL(0).Height()) << k;
    EXPECT_DOUBLE_EQ(f.TxtIndL(k).Top(), f.TxtIndL(k - 1).Top() + f.TxtIndL(0).Height()) << k;
    EXPECT_DOUBLE_EQ(f.CmdIndSel(k).Top(), f.TxtIndL(k).Top()) << k;
  }
  EXPECT_EQ(f.PnlInd(0).Caption(), Convertir_CodeLibelle("CHR"));
  // A dated row: day-month, year, the place label; a value row: one wide box.
  EXPECT_TRUE(f.TxtIndJ(0).Visible());
  EXPECT_EQ(f.LblInd(0).Caption(), f.Etiquette(3).Caption());
  // A blank display setting makes this a value row: the day box and the event button are hidden,
  // and the value box stretches from where the day box began to the pick button.
  EXPECT_FALSE(f.TxtIndJ(1).Visible());
  EXPECT_FALSE(f.CmdIndEvt(1).Visible());
  EXPECT_FALSE(f.LblInd(1).Visible());
  EXPECT_DOUBLE_EQ(f.TxtIndL(1).Left(), f.TxtIndJ(1).Left());
  EXPECT_DOUBLE_EQ(f.TxtIndL(1).Left() + f.TxtIndL(1).Width(), f.CmdIndSel(1).Left());
  EXPECT_EQ(f.TxtIndA(2).ToolTipText(), Lire_Message(1323));
  EXPECT_EQ(f.CmdIndEvt(2).ToolTipText(), Lire_Message(1063));
  EXPECT_TRUE(f.CmdPnlMot.Visible());
  EXPECT_FALSE(f.CmdPnlMotMar.Visible());  // no union keyword
}

TEST_F(KeywordRowsTest, RowsThatDoNotFitGrowTheFrameAndTheScrollBarReachesItsBottom) {
  // Ten dated rows use up the slots and are more than the page can show.
  std::vector<std::string> codes, affichage, libelles;
  for (int i = 0; i < 10; ++i) {
    codes.push_back(std::string(1, static_cast<char>('a' + i)));
    affichage.push_back("1");
    libelles.push_back("K" + std::to_string(i));
  }
  Definir(codes, affichage, libelles);
  FrmMisajour& f = Ouvrir(Creer("Martin;Jean", "H"));
  EXPECT_TRUE(f.TxtIndL.Exists(9));
  EXPECT_TRUE(f.VscInd.Visible());
  // The frame ends with its last row, so scrolling to the end leaves no empty strip below.
  EXPECT_DOUBLE_EQ(f.Onglet(0).Height(), f.PnlInd(9).Top() + f.TxtIndL(0).Height());
  // Only the height changes; the scroll range has to follow the new size of the page.
  f.Move(vb::kKeep, vb::kKeep, vb::kKeep, f.Height() + 300);
  f.Form_Resize();
  const double T = f.SSTab1.Height();
  const double S = f.Picture1.Top();  // the pages start under the tab strip
  // The bar's value is how far the frame is pushed up, so its maximum is the frame's height less
  // the visible part. A frame of 3000 in a page of 2000 would give 1000, and at that value the two
  // bottoms meet. The tolerance is two pixels of 15 units.
  EXPECT_NEAR(f.VscInd.Max(), f.Onglet(0).Height() - T + S, 30);
  // An arrow click moves by one row and a page click by the visible height.
  EXPECT_EQ(f.VscInd.SmallChange(), static_cast<int>(f.TxtIndL(0).Height()));
  EXPECT_NEAR(f.VscInd.LargeChange(), T - S, 30);
}

TEST_F(KeywordRowsTest, RowsShowTheStoredValuesAndTheirEventButtonsState) {
  Definir({"a", "b"}, {"1", " "}, {"CHR", "OCCU"});
  // One event type is declared, with the role that makes the person its subject; the keyword row
  // finds its event through the matching code.
  TableTypesEvenements.Vider(1);
  TableTypesEvenements(0, 1) = "CHR";
  TableTypesEvenements(1, 1) = "M CHIL";
  const int32_t n = Creer("Martin;Jean", "H");
  // Each keyword has its line in the person's text, and the row's code letter leads the value:
  // "aSaint.Malo" is the place of row "a", with a point where the box shows a space. What follows
  // the keyword lines goes to the notes.
  Ecrire_TextePersonne(n, "|Martin\r\nCHR 12/3/1850 aSaint.Malo\r\nOCCU bCultivateur\r\nNotes");
  FrmMisajour& f = Ouvrir(n);
  EXPECT_EQ(f.TxtIndJ(0).Text(), Traduire_Date("12/3"));
  EXPECT_EQ(f.TxtIndA(0).Text(), "1850");
  EXPECT_EQ(f.TxtIndL(0).Text(), "Saint Malo");
  EXPECT_EQ(f.TxtIndL(1).Text(), "Cultivateur");
  EXPECT_TRUE(f.CmdIndEvt(0).Enabled());
  // The button's tag repeats its state, "1" for on and "0" for off.
  EXPECT_EQ(f.CmdIndEvt(0).Tag(), "1");
  EXPECT_EQ(f.TxtInd.Text().substr(0, 5), "Notes");
  EXPECT_FALSE(f.SSTab1.TabCaption(0).empty());
  // Once the baptism event exists with the person as the child, its button is off.
  Evenement(1, 10000, "CHR", "bapteme");
  Maj_EvenementsPersonne(n, 1, "CHIL", "A");
  // Showing another person first forces a reload, because opening the person already shown keeps
  // the window as it is and the new event would go unnoticed.
  Ouvrir(0);
  SaisieEnCours = 0;  // the set-up's emptied fields flag an edit
  FrmMisajour& g = Ouvrir(n);
  EXPECT_FALSE(g.CmdIndEvt(0).Enabled());
  EXPECT_EQ(g.CmdIndEvt(0).Tag(), "0");
  SaisieEnCours = 0;
}

TEST_F(PersonWindowTest, TheTabsShowOneFrameEachAndTheEscapeKeyCloses) {
  FrmMisajour& f = Ouvrir(Creer("Martin;Jean", "H"));
  // The first tab comes last, so it is really switched back to and not just found as it was at the
  // opening.
  for (int t : {5, 1, 0}) {
    f.SSTab1.SetTab(t);
    for (int k = 0; k <= 7; ++k) EXPECT_EQ(f.Onglet(k).Visible(), k == t) << t << " " << k;
  }
  int echap = vb::vbKeyEscape;
  f.Form_KeyPress(echap);
  vb::CollectUnloaded();
  EXPECT_EQ(FicheChargee(), nullptr);
}

TEST_F(PersonWindowTest, ClosingWithAPendingEditAsksFirst) {
  FrmMisajour& f = Ouvrir(Creer("Martin;Jean", "H"));
  SaisieEnCours = -1;
  testing_support::ScriptedMessages messages;
  // Answered no, the edit is dropped: the window closes and the flag goes down.
  messages.ExpectMsgBox("M847", vb::vbNo);
  EXPECT_TRUE(f.Unload(vb::vbFormControlMenu));
  EXPECT_EQ(SaisieEnCours, 0);
  // A save refused by its checks keeps the window open with the edit.
  vb::CollectUnloaded();
  // The number of the current person outlives the closed window, so the same person can be opened
  // again.
  FrmMisajour& g = Ouvrir(PersonneCourante);
  SaisieEnCours = -1;
  // Stands in for a save that its checks refuse; the closing must then be called off and the edit
  // kept.
  EnregistrerFicheEnCours = [] { return false; };
  messages.ExpectMsgBox("M847", vb::vbYes);
  EXPECT_FALSE(g.Unload(vb::vbFormControlMenu));
  EXPECT_NE(SaisieEnCours, 0);
  // The save function is a global, so it is emptied again before the next test runs.
  EnregistrerFicheEnCours = nullptr;
  SaisieEnCours = 0;
}

TEST_F(PersonWindowTest, EveryControlOfTheHelpTableWritesItsMessage) {
  std::string ligne;
  // The hook writes to a local variable and is therefore removed at the end of the test, before
  // that variable disappears.
  vb::SetHelpLineHook([&](const std::string& t) { ligne = t; });
  // Two rows are set so that the controls of index 1 exist and are seen to share the help of their
  // kind.
  CodesDonneesIndividu[1] = "a", CodesDonneesIndividu[2] = "b";
  AffichageDonneesIndividu[1] = AffichageDonneesIndividu[2] = "1";
  FrmMisajour& f = Ouvrir(Creer("Martin;Jean", "H"));
  // Moves the mouse over a control and returns the help line as it then stands, which is the
  // former text when the control writes none.
  auto survoler = [&](vb::Control& c) {
    QMouseEvent e(QEvent::MouseMove, QPointF(1, 1), QPointF(1, 1), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(c.widget(), &e);
    return ligne;
  };
  // The notes box has to stay last: its message 1037 is the one the plain label must leave
  // standing afterwards.
  const std::pair<vb::Control*, int> cas[] = {
      {&f.T_Nom, 1045},     {&f.O_Sexe(2), 1052},   {&f.TxtIndJ(1), 1322},  {&f.TxtMarL(0), 1055},
      {&f.TxtIndL(1), 1324}, {&f.TxtLieuMar, 1324}, {&f.CmdIndEvt(1), 1063}, {&f.CmdHisto, 1071},
      {&f.N_Mère, 1040},    {&f.CmdPnlMotMar, 1334}, {&f.C_Maj, 1005},       {&f.TxtInd, 1037},
  };
  for (const auto& [controle, message] : cas) EXPECT_EQ(survoler(*controle), Lire_Message(message)) << controle->Name();
  // A plain label leaves the line as it was.
  EXPECT_EQ(survoler(f.Etiquette(1)), Lire_Message(1037));
  vb::SetHelpLineHook(nullptr);
}

TEST_F(PersonWindowTest, TheBarsPanelsAndTheFormTextsAreInPlace) {
  FrmMisajour& f = Ouvrir(Creer("Martin;Jean", "H"));
  // The check of the form's texts returns a list of differences, so an empty one means they are in
  // place.
  EXPECT_TRUE(textes::Verifier_Table(f).empty());
  EXPECT_EQ(f.StatusBar1.Count(), 9);
  EXPECT_EQ(f.StatusBar1.Panels(1).Text(), Lire_Message(96));
  EXPECT_EQ(f.StatusBar1.Panels(9).Text(), "Doublons");
  // The design's width and 150 pixels for the names and dates of the grids.
  EXPECT_DOUBLE_EQ(f.Width(), 8415 + 150 * 15);
  EXPECT_GE(f.Left(), 0);
  EXPECT_GE(f.Top(), 0);
}

// Opened in a main window with room, the window is 150 pixels taller than
// its design (its tab pages show their rows), inside the main window; in a
// low main window it keeps the design's height.
TEST_F(PersonWindowTest, TheWindowOpensTallerWhereTheMainWindowHasRoom) {
  // The sizes are in units of 15 to a pixel. A main window of 15000 leaves room for the added
  // 2250, which makes 7755 inside; one of 6300 does not, and the height stays at 5505.
  struct Cas {
    double hauteurPrincipale, interieure;
  } const cas[] = {{15000, 5505 + 150 * 15}, {6300, 5505}};
  for (const Cas& c : cas) {
    // The main window gets its height first, because the person window chooses its own when it
    // opens.
    principale_.Move(0, 0, 15000, c.hauteurPrincipale);
    FrmMisajour& f = Ouvrir(Creer("Martin;Jean", "H"));
    QApplication::processEvents();
    EXPECT_NEAR(f.ScaleHeight(), c.interieure, 15) << c.hauteurPrincipale;
    EXPECT_GE(f.Top(), 0);
    if (c.interieure > 5505) {
      EXPECT_LE(f.Top() + f.Height(), principale_.ScaleHeight());
    }
    // Closed for good after each case, so the next one opens a new window instead of reusing this
    // one at its old height.
    f.Unload();
    vb::CollectUnloaded();
  }
}

// A larger window gives its room to the grids, the places and the tabs, not
// to the bar of buttons alone; the buttons beside each grid follow it.
TEST_F(PersonWindowTest, ALargerWindowGivesItsRoomToTheGridsAndTheTabs) {
  FrmMisajour& f = Ouvrir(Creer("Martin;Jean", "H"));
  // The sizes before the change are the base of the comparison, so the test depends on the gains
  // and not on the design's own figures.
  const double conjoints = f.L_Conjoint.Width(), enfants = f.L_Enfants.Width(), onglets = f.SSTab1.Height();
  const double lieu = f.TxtLieuNaiss.Width(), grilleHaute = f.L_Enfants.Height(), evenements = f.GrdEvts.Width();
  f.Move(0, 0, f.Width() + 6000, f.Height() + 3000);
  // The two upper grids stand side by side and share the 6000 of added width, 3000 each, while the
  // place box and the events grid take it whole. The 3000 of added height is shared too, 1500 for
  // the upper grids and 1500 for the tabs.
  EXPECT_NEAR(f.L_Conjoint.Width(), conjoints + 3000, 15);
  EXPECT_NEAR(f.L_Enfants.Width(), enfants + 3000, 15);
  EXPECT_NEAR(f.L_Enfants.Height(), grilleHaute + 1500, 15);
  EXPECT_NEAR(f.SSTab1.Height(), onglets + 1500, 15);
  EXPECT_NEAR(f.TxtLieuNaiss.Width(), lieu + 6000, 15);
  EXPECT_NEAR(f.GrdEvts.Width(), evenements + 6000, 15);
  EXPECT_NEAR(f.CmdSupEnft.Left(), f.L_Enfants.Left() + f.L_Enfants.Width() + 30, 15);
  // The tabs move down as the upper part grows, and must not cover the union's place box.
  EXPECT_GE(f.SSTab1.Top(), f.TxtLieuMar.Top() + f.TxtLieuMar.Height());
  // The names' column takes the grid's new width.
  EXPECT_GT(f.L_Enfants.ColWidth(1), enfants + 3000 - f.TextWidth("********************") - 15);
}

TEST_F(PersonWindowTest, TheEditMenuOpensTheDisplayedPersonOrANewOne) {
  const int32_t n = Creer("Martin;Jean", "H");
  // The edit menu takes its person from the one displayed in the chart, so that number is set by
  // hand.
  PersonneAffichee = n;
  principale_.MnuModif_Click();
  ASSERT_NE(FicheChargee(), nullptr);
  EXPECT_EQ(FicheChargee()->E_Indice.Caption(), " " + std::to_string(n));
  principale_.MnuNouvInd_Click();
  EXPECT_EQ(FicheChargee()->E_Indice.Caption(), "");
  EXPECT_EQ(FicheChargee()->T_Nom.Text(), "");
  // Emptying the fields for the new person counted as an edit; left set, the flag would bring up
  // the save question at the next opening.
  SaisieEnCours = 0;
  // The chart's central box opens the window the same way.
  Ouvrir_FichePersonne(n);
  EXPECT_EQ(FicheChargee()->T_Nom.Text(), "Martin");
}

// The window in French at its designed size, with long texts in its boxes.
class PersonWindowFrenchTest : public PersonWindowTest {
 protected:
  std::string Catalogue() const override { return testing_support::FrenchCataloguePath(); }
};

TEST_F(PersonWindowFrenchTest, NoCaptionIsCutAtTheDesignedSize) {
  // A double surname, a double first name and dates with long month names put the boxes and the
  // caption to the test at their fullest.
  const int32_t n = Creer("Dupont-Lefebvre;Jean-Baptiste;Marie Joseph;avant 23 septembre;11 septembre", "I", "1850");
  Ecrire_AnneeDeces(n, "1910");
  FrmMisajour& f = Ouvrir(n);
  f.Show();
  // The tabs as a person with data, notes, siblings, relations, events and
  // documents has them: marked, and counted.
  const QIcon marque = textes::Image_Ressource(textes::GenreRessource::Bitmap, 155);
  for (int t : {0, 1}) f.SSTab1.SetTabPicture(t, marque);
  // The sixth index gets a count of two digits, the widest caption tried here.
  for (int t : {4, 5, 6, 7}) f.SSTab1.SetTabCaption(t, (t == 6 ? "(12) " : "(3) ") + f.SSTab1.TabCaption(t));
  // Lets the pending layout and drawing finish, since the texts are measured against the real
  // sizes of the controls.
  QApplication::processEvents();
  const std::vector<std::string> coupes = testing_support::Textes_Coupes(f);
  std::string liste;
  // Gathers the cut texts so that a failure names them one by one instead of only saying that
  // there are some.
  for (const std::string& c : coupes) liste += c + "\n";
  EXPECT_TRUE(coupes.empty()) << liste;
}

}  // namespace
