/*
 * Runs the name search window against a small base of persons and checks what a user would see:
 * the found numbers, the grid rows, the enabled buttons and the messages. A test creates persons,
 * opens the window, searches through the shared helpers, then presses commands by calling their
 * handlers. Much of the traffic between windows goes through globals such as PersonneChoisie,
 * PersonneCourante and EnsembleVisu, so the fixture resets the hooks and windows around a test.
 * Two orders matter throughout: results are listed by person number, while the base's person order
 * is alphabetical.
 */
#include "ui/search/frm_recherche.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/display_names.h"
#include "base/life_dates.h"
#include "base/orders.h"
#include "base/persons_test_support.h"
#include "base/ranks.h"
#include "base/settings_base.h"
#include "base/settings_general.h"
#include "common/edition.h"
#include "common/folding.h"
#include "platform/jobs.h"
#include "platform/ui/form_ways.h"
#include "testing/scripted_messages.h"
#include "ui/main/entrees_fenetres.h"
#include "ui/main/frm_debut.h"
#include "ui/search/fenetres_recherche.h"
#include "ui/search/testing_recherche.h"

using testing_support::ScriptedMessages;

namespace {

using recherche_test::Remplacante;

class RechercheNom : public persons_test::BaseTest {
 protected:
  // The base must stand before the windows are registered and the hooks set, so the parent's
  // set-up runs first.
  void SetUp() override {
    BaseTest::SetUp();
    Enregistrer_FenetresRecherche();
    RangDansOrdre = [](int32_t n) { return Chercher_RangPersonne(n); };
    // The sheet is loaded at its first request and the same object is handed out afterwards. The
    // fixture owns it; callers get a plain pointer that must not be deleted.
    FenetreFiche = [this]() -> vb::Form* {
      if (!fiche_.Loaded()) fiche_.Load();
      return &fiche_;
    };
    PersonneCourante = PersonneAffichee = PersonneChoisie = 0;
  }
  // Undoes the set-up in reverse: windows are closed while the base still exists, and the base
  // goes last.
  void TearDown() override {
    // Several windows can share a name (the tree viewer opens a new one per press), so each name
    // is looked up again until none is left.
    for (const char* nom : {"FrmRecherche", "FrmStats", "FrmParentéVisu"})
      while (vb::Form* f = vb::FindForm(nom)) f->Unload();
    if (fiche_.Loaded()) fiche_.Unload();
    vb::CollectUnloaded();
    // These names are registered by single tests. Left in place, they would enable buttons in a
    // later test that expects them disabled.
    for (const char* nom : {"FrmStats", "FrmParentéVisu", "FrmNom"}) vb::UnregisterForm(nom);
    // The hook captured this fixture, which is destroyed after the test, so it must not outlive
    // it. The event pump below goes for the same reason: its function refers to a test's local
    // variables.
    FenetreFiche = nullptr;
    vb::Jobs().SetEventPump(nullptr);
    // A job still open would make the next test's commands answer 503.
    if (vb::Jobs().Visible()) vb::Jobs().End();
    BaseTest::TearDown();
  }

  // Persons in the order of creation; the person order is alphabetical by
  // surname then first name, so it differs from the numbers.
  static int32_t Personne(const std::string& nom, const std::string& prenom = "Jean") {
    // Creates the person and rebuilds the whole person order from the sorted names. Zola Jean
    // created first and Zola Anne second have ascending numbers, but the order lists Anne before
    // Jean, which lets a test tell the two orders apart.
    const int32_t n = Nouvelle_Personne();
    Ecrire_Identite(n, nom + ";" + prenom + ";;;");
    // The key sorts by surname, then first name; equal names fall back to the number, the second
    // half of the pair.
    noms_.push_back({nom + " " + prenom, n});
    std::sort(noms_.begin(), noms_.end());
    TriPersonnes.clear();
    for (const auto& [cle, p] : noms_) TriPersonnes += Coder_NumeroListe(p);
    DernierePersonneRangee = 0;
    return n;
  }
  FrmRecherche& Ouvrir() { return static_cast<FrmRecherche&>(*vb::BringForward("FrmRecherche")); }
  // Fills the box and presses search. Setting the text folds it, so "zola" searches as "ZOLA". The
  // handler is called directly, which means it runs even when the button is disabled.
  static void Chercher(FrmRecherche& f, const std::string& texte, bool cumul = false) {
    f.ChxCumul.SetValue(cumul ? vb::vbChecked : vb::vbUnchecked);
    f.T_Recherche.SetText(texte);
    f.C_Recherche_Click();
  }
  static std::vector<std::string> Noms(const FrmRecherche& f) {
    std::vector<std::string> n;
    for (int r = 0; r < f.Grille1.Rows(); ++r) n.push_back(f.Grille1.TextMatrix(r, 1));
    return n;
  }
  // Builds what a drag carries: a tag of a blank and a number for a person, "E12" or "I3" for
  // other things. The control is given only where the origin of the drag matters.
  static vb::DragSource Source(const std::string& tag, vb::Control* controle = nullptr) {
    vb::DragSource s;
    s.Tag = tag;
    s.control = controle;
    return s;
  }
  // Drags a source over the grid, then drops it.
  static void Deposer(FrmRecherche& f, const vb::DragSource& s) {
    // The entry must come first: it turns the grid black, and a drop on a grid that is not black
    // takes no one.
    f.Grille1.DragOver(s, 0, 0, vb::vbEnter);
    f.Grille1.DropFrom(s, 0, 0);
  }

  // Stands in for the person sheet, so opening a person needs no real sheet window.
  vb::Form fiche_{"FrmMisajour"};
  // Names and numbers behind the person order. Being static, it outlives a test: entries of an
  // earlier base stay until a test clears them.
  static inline std::vector<std::pair<std::string, int32_t>> noms_;

 public:
  static void TearDownTestSuite() { noms_.clear(); }
};

// The hyphen folds to a blank, so "ab-cd" becomes "AB CD" and meets the three spellings of that
// name. "Ab-Cde" is found too because its folded name goes on after the searched text, while
// "Abcd" has no blank and stays out.
TEST_F(RechercheNom, TypedTextIsFoldedAndFindsEveryWritingOfTheName) {
  noms_.clear();
  const int32_t a = Personne("Ab-Cd"), b = Personne("Ab Cd"), c = Personne("AB-CD"), d = Personne("Ab-Cde");
  Personne("Abcd");
  FrmRecherche& f = Ouvrir();
  // The button follows the box: disabled while it is empty, and enabled as the default button once
  // it holds text.
  EXPECT_FALSE(f.C_Recherche.Enabled());
  f.T_Recherche.SetText("ab-cd");
  EXPECT_EQ(f.T_Recherche.Text(), "AB CD");
  EXPECT_TRUE(f.C_Recherche.Enabled());
  EXPECT_TRUE(f.C_Recherche.Default());
  f.C_Recherche_Click();
  EXPECT_EQ(f.Resultat(), (std::vector<int32_t>{a, b, c, d}));
  EXPECT_EQ(f.Grille1.Rows(), 4);
  EXPECT_TRUE(f.CmdAjouter.Enabled());
  // A result enables the commands on the whole list, but the row commands wait until a row is
  // chosen.
  EXPECT_FALSE(f.C_Maj.Enabled());
  EXPECT_TRUE(f.CmdImprimer.Enabled()) << "the result can be written";
  f.T_Recherche.SetText("");
  EXPECT_FALSE(f.C_Recherche.Enabled());
  EXPECT_FALSE(f.C_Recherche.Default());
}

TEST_F(RechercheNom, FirstNamesAndEveryPartOfTheDisplayNameMatch) {
  noms_.clear();
  const int32_t a = Personne("Martin", "Élodie"), b = Personne("Durand", "Pierre");
  FrmRecherche& f = Ouvrir();
  // The accent is folded on the name's side too, and the text is found inside the display name,
  // not just at its beginning.
  Chercher(f, "ELOD");
  EXPECT_EQ(f.Resultat(), (std::vector<int32_t>{a}));
  // The whole display name, however the display setting composes it.
  Chercher(f, Normaliser_Majuscules(Nom_Personne(b)));
  EXPECT_EQ(f.Resultat(), (std::vector<int32_t>{b}));
}

TEST_F(RechercheNom, CumulatedSearchesKeepEachPersonOnceInNumberOrder) {
  noms_.clear();
  // Created so that the alphabetical order is not the number order.
  const int32_t z1 = Personne("Zola"), m1 = Personne("Martin", "Paul"), z2 = Personne("Zola", "Anne"),
                m2 = Personne("Martin", "Anne");
  FrmRecherche& f = Ouvrir();
  Chercher(f, "ZOLA");
  EXPECT_EQ(f.Resultat(), (std::vector<int32_t>{z1, z2}));
  // The second search adds to the first. Alphabetically the four would be m2, m1, z2, z1; by
  // number they are z1, m1, z2, m2, so the Martins are merged between the Zolas and not appended.
  Chercher(f, "MARTIN", true);
  EXPECT_EQ(f.Resultat(), (std::vector<int32_t>{z1, m1, z2, m2}));
  ASSERT_EQ(f.Grille1.Rows(), 4);
  EXPECT_EQ(f.Grille1.TextMatrix(1, 1), Nom_Personne(m1));
  EXPECT_EQ(f.ListeResultat(), Coder_NumeroListe(z1) + Coder_NumeroListe(m1) + Coder_NumeroListe(z2) +
                                   Coder_NumeroListe(m2));
  // Without the box ticked the earlier result is replaced, so the Zolas go.
  Chercher(f, "MARTIN", false);
  EXPECT_EQ(f.Resultat(), (std::vector<int32_t>{m1, m2}));
}

TEST_F(RechercheNom, SearchWithoutNewPersonAnswers551AndKeepsTheGrid) {
  noms_.clear();
  const int32_t a = Personne("Zola");
  Personne("Martin");
  FrmRecherche& f = Ouvrir();
  Chercher(f, "ZOLA");
  {
    ScriptedMessages messages;
    messages.ExpectMsgBox("M551");
    // "ZOL" does find Zola, but she is listed already. A cumulated search that adds no one reports
    // it and leaves the rows as they were.
    Chercher(f, "ZOL", true);
  }
  EXPECT_EQ(f.Resultat(), (std::vector<int32_t>{a}));
  EXPECT_EQ(f.Grille1.Rows(), 1);
  {
    ScriptedMessages messages;
    messages.ExpectMsgBox("M551");
    // A plain search clears the former result before it looks, so finding no one leaves an empty
    // grid and disabled commands.
    Chercher(f, "DUPONT");
  }
  EXPECT_TRUE(f.Resultat().empty());
  EXPECT_EQ(f.Grille1.Rows(), 0);
  EXPECT_FALSE(f.CmdAjouter.Enabled());
  {
    ScriptedMessages messages;
    messages.ExpectMsgBox("M550");
    f.T_Recherche.SetText("");
    // The button is disabled with an empty box; calling its handler shows that the handler checks
    // the text itself.
    f.C_Recherche_Click();
  }
}

// The first column tells which parents are known: "*" for neither, "P" for the father alone, "M"
// for the mother alone, and nothing when both are. The six persons cover the four cases.
TEST_F(RechercheNom, GridColumnsShowParentsMarkNameAndLifeDates) {
  noms_.clear();
  const int32_t pere = Personne("Zola", "Père"), mere = Personne("Zola", "Mère");
  const int32_t ni = Personne("Zola", "Aucun"), p = Personne("Zola", "Paul"), m = Personne("Zola", "Marie"),
                d = Personne("Zola", "Deux");
  Ecrire_Pere(p, pere);
  Ecrire_Mere(m, mere);
  Ecrire_Pere(d, pere);
  Ecrire_Mere(d, mere);
  Ecrire_AnneeNaissance(ni, "1850");
  Ecrire_AnneeDeces(ni, "1910");
  FrmRecherche& f = Ouvrir();
  Chercher(f, "ZOLA");
  ASSERT_EQ(f.Resultat(), (std::vector<int32_t>{pere, mere, ni, p, m, d}));
  // In number order: the two parents and Aucun have no parents, Paul has a father, Marie a mother,
  // Deux both.
  const char* marques[] = {"*", "*", "*", "P", "M", ""};
  for (int r = 0; r < 6; ++r) EXPECT_EQ(f.Grille1.TextMatrix(r, 0), marques[r]) << r;
  EXPECT_EQ(f.Grille1.TextMatrix(2, 2), Calculer_DatesVie(ni));
  // Without this, the comparison above would also pass if both sides were empty.
  EXPECT_FALSE(f.Grille1.TextMatrix(2, 2).empty());
  EXPECT_EQ(f.Grille1.ColAlignment(1), 2);
  EXPECT_EQ(f.Grille1.ColAlignment(2), 2);
}

TEST_F(RechercheNom, AddedPersonTakesItsPlaceOnceOnly) {
  noms_.clear();
  const int32_t a = Personne("Abel"), z1 = Personne("Zola"), z2 = Personne("Zola", "Anne");
  FrmRecherche& f = Ouvrir();
  Chercher(f, "ZOLA");
  int32_t choisi = a;
  // Plays the user in the modal name chooser: it leaves a number in PersonneChoisie and closes the
  // window. `choisi` is captured by reference, so changing it below changes the next answer.
  vb::ModalHook chooser("FrmNom", [&](vb::Form& nom) {
    PersonneChoisie = choisi;
    nom.Unload();
  });
  vb::RegisterForm("FrmNom", [] { return new vb::Form("FrmNom"); });
  f.CmdAjouter_Click();
  // Abel was created first and has the lowest number, so he enters at the top and not at the end.
  EXPECT_EQ(f.Resultat(), (std::vector<int32_t>{a, z1, z2}));
  EXPECT_EQ(f.Grille1.TextMatrix(0, 1), Nom_Personne(a));
  choisi = z1;
  f.CmdAjouter_Click();
  EXPECT_EQ(f.Resultat(), (std::vector<int32_t>{a, z1, z2}));
  // 0 stands for a chooser closed without a choice; the three rows stay.
  choisi = 0;
  f.CmdAjouter_Click();
  EXPECT_EQ(f.Grille1.Rows(), 3);
}

// The Delete key and the button remove the current row by the same rule, and the row commands are
// disabled after each removal until a row is clicked again.
TEST_F(RechercheNom, RemovingRowsAndDeleteKey) {
  noms_.clear();
  const int32_t z1 = Personne("Zola"), z2 = Personne("Zola", "Anne");
  FrmRecherche& f = Ouvrir();
  Chercher(f, "ZOLA");
  f.Grille1.SetRow(0);
  f.Grille1_Click();
  EXPECT_TRUE(f.CmdEcarter.Enabled());
  EXPECT_TRUE(f.C_Maj.Enabled());
  int suppr = vb::vbKeyDelete;
  f.Grille1_KeyDown(suppr, 0);
  // Row 0 was z1, the lower number, so z2 remains and moves up to row 0.
  EXPECT_EQ(f.Resultat(), (std::vector<int32_t>{z2}));
  EXPECT_FALSE(f.CmdEcarter.Enabled());
  f.Grille1_Click();
  f.CmdEcarter_Click();
  EXPECT_TRUE(f.Resultat().empty());
  EXPECT_EQ(f.Grille1.Rows(), 0);
  for (const vb::CommandButton* b : {&f.CmdEcarter, &f.C_Maj, &f.C_Affichage}) EXPECT_FALSE(b->Enabled());
  // Delete and the button on an empty grid do nothing.
  f.Grille1_KeyDown(suppr, 0);
  f.CmdEcarter_Click();
  EXPECT_TRUE(f.Resultat().empty());
  (void)z1;
}

// The grid's colour is the state that decides a drop: black (0) after a person has entered, white
// otherwise. Each refused case must leave both the result and the white background untouched.
TEST_F(RechercheNom, DropsTakePersonsOnlyWithTheBlackFeedback) {
  noms_.clear();
  const int32_t z = Personne("Zola"), a = Personne("Abel");
  // The maximum number is raised without adding the person to the order, so the number lies within
  // range and yet belongs to no listed person.
  const int32_t supprimee = ++NumeroMaxPersonne;  // a record outside the person order
  FrmRecherche& f = Ouvrir();
  Chercher(f, "ZOLA");
  // An event or a document: no feedback, nothing taken.
  for (const char* tag : {"E12", "I3"}) {
    Deposer(f, Source(tag));
    EXPECT_EQ(f.Grille1.BackColor(), 0xFFFFFF) << tag;
    EXPECT_EQ(f.Resultat(), (std::vector<int32_t>{z})) << tag;
  }
  // Black while a person is over the grid, white again when it leaves.
  f.Grille1.DragOver(Source(" 2"), 0, 0, vb::vbEnter);
  EXPECT_EQ(f.Grille1.BackColor(), 0);
  f.Grille1.DragOver(Source(" 2"), 0, 0, vb::vbLeave);
  EXPECT_EQ(f.Grille1.BackColor(), 0xFFFFFF);
  // A drop that did not enter first is not taken.
  f.Grille1.DropFrom(Source(" " + std::to_string(a)), 0, 0);
  EXPECT_EQ(f.Resultat(), (std::vector<int32_t>{z}));
  // A listed person only restores white.
  Deposer(f, Source(" " + std::to_string(z)));
  EXPECT_EQ(f.Grille1.BackColor(), 0xFFFFFF);
  EXPECT_EQ(f.Resultat(), (std::vector<int32_t>{z}));
  // A record that names no person of the base is refused like 0.
  for (const std::string& tag : {std::string(" 0"), " " + std::to_string(supprimee), std::string(" 999")}) {
    Deposer(f, Source(tag));
    EXPECT_EQ(f.Resultat(), (std::vector<int32_t>{z})) << tag;
    EXPECT_EQ(f.Grille1.BackColor(), 0xFFFFFF) << tag;
  }
  // The grid dragged onto itself is ignored.
  recherche_test::Presser_Ligne(f.Grille1, 0);
  EXPECT_EQ(f.Grille1.Tag(), " " + std::to_string(z));
  // The tag is changed to Abel, who is not listed yet. He would be accepted from elsewhere, so
  // only the source control being the grid itself can explain the refusal.
  f.Grille1.SetTag(" " + std::to_string(a));
  Deposer(f, Source(f.Grille1.Tag(), &f.Grille1));
  EXPECT_EQ(f.Resultat(), (std::vector<int32_t>{z}));
  EXPECT_EQ(f.Grille1.BackColor(), 0xFFFFFF);
  // Another person comes in at its place and enables the result commands.
  Deposer(f, Source(" " + std::to_string(a)));
  // Zola has the lower number, so Abel comes second although he precedes her alphabetically.
  EXPECT_EQ(f.Resultat(), (std::vector<int32_t>{z, a}));
  EXPECT_EQ(f.Grille1.Rows(), 2);
}

// Row 0 holds z1 and row 1 holds z2. The commands act on the grid's current row, so the test moves
// it before each one and expects the global of that command to name that row's person.
TEST_F(RechercheNom, RowCommandsOpenAndCentreTheRowsPerson) {
  noms_.clear();
  Personne("Abel");
  const int32_t z1 = Personne("Zola"), z2 = Personne("Zola", "Anne");
  FrmRecherche& f = Ouvrir();
  Chercher(f, "ZOLA");
  f.Grille1.SetRow(1);
  f.C_Maj_Click();
  EXPECT_EQ(PersonneCourante, z2);
  EXPECT_TRUE(fiche_.Visible());
  f.Grille1.SetRow(0);
  f.Grille1_DblClick();
  EXPECT_EQ(PersonneAffichee, z1);
  f.Grille1.SetRow(1);
  f.C_Affichage_Click();
  EXPECT_EQ(PersonneAffichee, z2);
}

// The result reaches both windows through EnsembleVisu, as packed numbers in grid order. Their
// buttons depend on the windows being registered.
TEST_F(RechercheNom, TreeViewerAndStatisticsOnTheResult) {
  noms_.clear();
  const int32_t z1 = Personne("Zola"), z2 = Personne("Zola", "Anne");
  FrmRecherche& f = Ouvrir();
  Chercher(f, "ZOLA");
  // Without their windows the buttons stay disabled.
  EXPECT_FALSE(f.CmdParenté.Enabled());
  EXPECT_FALSE(f.CmdStats.Enabled());
  vb::RegisterForm("FrmParentéVisu", [] { return new Remplacante("FrmParentéVisu", "Arbre"); });
  vb::RegisterForm("FrmStats", [] { return new Remplacante("FrmStats", Lire_Message(557)); });
  // The buttons are set at the end of a search, so a new one is needed for the registrations to
  // show.
  Chercher(f, "ZOLA");
  EXPECT_TRUE(f.CmdParenté.Enabled());
  EXPECT_TRUE(f.CmdStats.Enabled());

  MaximumRechercheParente = 7;
  f.CmdParenté_Click();
  // A second press opens a second tree viewer, unlike the statistics window, which refuses below
  // while one is open.
  f.CmdParenté_Click();
  int arbres = 0;
  for (vb::Form* w : vb::Forms()) arbres += w->Name() == "FrmParentéVisu";
  EXPECT_EQ(arbres, 2);
  EXPECT_EQ(EnsembleVisu, Coder_NumeroListe(z1) + Coder_NumeroListe(z2));
  EXPECT_EQ(ModeVisu, "D");
  EXPECT_EQ(GenerationsRecherche, 7);

  // Emptied so that the value checked next can only come from the statistics command.
  EnsembleVisu.clear();
  f.CmdStats_Click();
  EXPECT_NE(vb::FindForm("FrmStats"), nullptr);
  EXPECT_EQ(EnsembleVisu, f.ListeResultat());
  {
    ScriptedMessages messages;
    messages.ExpectMsgBox("M556");
    // A marker value: it must survive the refused press, which shows that the set is not
    // overwritten for the statistics window already open.
    EnsembleVisu = "x";
    f.CmdStats_Click();
    EXPECT_EQ(messages.asked().back().title, Lire_Message(557));
    EXPECT_EQ(EnsembleVisu, "x");
  }
  // During a long job both answer 503.
  vb::Jobs().Begin("job");
  {
    ScriptedMessages messages;
    messages.ExpectMsgBox("M503").ExpectMsgBox("M503");
    f.CmdParenté_Click();
    f.CmdStats_Click();
  }
  vb::Jobs().End();
  // The tree viewer on an empty result answers 555.
  f.Grille1.SetRow(0);
  // Row 0 is removed twice, because the second person moves up after the first removal.
  f.CmdEcarter_Click();
  f.Grille1.SetRow(0);
  f.CmdEcarter_Click();
  ScriptedMessages messages;
  messages.ExpectMsgBox("M555");
  f.CmdParenté_Click();
}

// The search gives way to the event pump while it runs, and the user can press anything then. Here
// the pump presses search and remove, then asks to close: the first two are ignored, and the
// closing is put off until the search has stopped.
TEST_F(RechercheNom, WhileASearchRunsCommandsAreRefusedAndClosingStopsIt) {
  noms_.clear();
  for (int i = 0; i < 20; ++i) Personne("Zola", "P" + std::to_string(i));
  FrmRecherche& f = Ouvrir();
  f.T_Recherche.SetText("ZOLA");
  int tours = 0;
  vb::Jobs().SetEventPump([&] {
    // The presses are made at the first turn alone, so a search that wrongly went on would still
    // be counted.
    if (++tours > 1) return;
    EXPECT_TRUE(f.RechercheEnCours());
    // A second press, a command and the close box, all while it runs.
    f.C_Recherche_Click();
    f.CmdEcarter_Click();
    f.Unload(vb::vbFormControlMenu);
    // The window must stay loaded here, since its search is still on the call stack.
    EXPECT_TRUE(f.Loaded());
  });
  f.C_Recherche_Click();
  // One turn shows that the close request ended the search. Afterwards the window is looked up by
  // name, because `f` may refer to a form that is gone.
  EXPECT_EQ(tours, 1);
  EXPECT_EQ(vb::FindForm("FrmRecherche"), nullptr);
}

}  // namespace

namespace {

// A result emptied row by row is still written, as a list with its title
// and no person: the document is offered, the page written.
TEST_F(RechercheNom, AResultEmptiedRowByRowIsWrittenWithItsTitleAlone) {
  Personne("Zola", "Anne");
  FrmRecherche& f = Ouvrir();
  Chercher(f, "zola");
  f.Grille1.SetRow(0);
  f.Grille1_Click();
  f.CmdEcarter_Click();
  ASSERT_TRUE(f.Resultat().empty());
  ASSERT_TRUE(f.CmdImprimer.Enabled());
  const std::string rtf = recherche_test::Sortie(f.CmdImprimer, 1, dossier.File("vide.rtf"), vb::vbNo);
  EXPECT_TRUE(rtf.starts_with("{\\rtf")) << rtf;
  // The title is the searched text, so it is present although the list names no one.
  EXPECT_NE(rtf.find("ZOLA"), std::string::npos);
  EXPECT_EQ(rtf.find("Anne"), std::string::npos);
  const std::string page = recherche_test::Sortie(f.CmdImprimer, 2, dossier.File("vide.htm"), -1);
  EXPECT_NE(page.find("<TITLE>ZOLA</TITLE>"), std::string::npos) << page;
  EXPECT_EQ(page.find("Anne"), std::string::npos);
}

TEST_F(RechercheNom, TheResultIsOfferedAsRtfButNotAsAPageAndCancellingWritesNothing) {
  Personne("Durand", "Anne");
  Personne("Durand", "Paul");
  Personne("Martin", "Luc");
  FrmRecherche& f = Ouvrir();
  Chercher(f, "durand");
  ASSERT_TRUE(f.CmdImprimer.Enabled());
  // Given a value beforehand, so that finding it empty later proves the command cleared it.
  MarqueDonnee = "$";
  const std::string rtf = recherche_test::Sortie(f.CmdImprimer, 1, dossier.File("noms.rtf"), vb::vbNo);
  EXPECT_NE(rtf.find("Anne"), std::string::npos);
  EXPECT_NE(rtf.find("Paul"), std::string::npos);
  // Luc is in the base but not in the result, so the document must come from the grid's persons.
  EXPECT_EQ(rtf.find("Luc"), std::string::npos);
  EXPECT_EQ(MarqueDonnee, "") << "a name search writes no data with its persons";
  const std::string page = recherche_test::Sortie(f.CmdImprimer, 2, dossier.File("noms.htm"), -1);
  EXPECT_NE(page.find("<TITLE>DURAND</TITLE>"), std::string::npos) << page;
  EXPECT_NE(page.find("Paul"), std::string::npos);
  // The options cancelled: no dialog, no file, no question.
  {
    ScriptedMessages messages;
    // Answers the output options window with its cancel command as soon as it is shown.
    vb::ModalHook hook("FrmPrinter1", [](vb::Form& o) { static_cast<FrmPrinter1&>(o).MnuAnnuler.Choose(); });
    f.CmdImprimer.Click();
    // The options were really shown once, so the absence of questions comes from cancelling and
    // not from a button that did nothing.
    EXPECT_EQ(hook.Calls(), 1);
    EXPECT_TRUE(messages.asked().empty());
  }
}

}  // namespace
