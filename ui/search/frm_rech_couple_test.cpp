/*
 * Drives the couple search window through its controls and handlers on a small base that a test
 * fills with persons and unions. A typical test opens a window, types criteria, runs the search
 * and compares the unions of the grid rows, in row order, with the numbers it kept. Surnames start
 * without an index, so a search led by them scans the base and first asks message M559; after
 * Indexer the same search asks nothing. The program-wide values MarqueDonnee, PersonneCourante and
 * PersonneAffichee show what the window handed to the rest of the program, so the fixture puts
 * shared state back between tests.
 */
#include "ui/search/frm_rech_couple.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/display_names.h"
#include "base/marriages.h"
#include "base/orders.h"
#include "base/settings_base.h"
#include "common/edition.h"
#include "common/html_entities.h"
#include "platform/jobs.h"
#include "platform/ui/form_ways.h"
#include "testing/scripted_messages.h"
#include "ui/keywords/testing_keywords.h"
#include "ui/main/entrees_fenetres.h"
#include "ui/search/fenetres_recherche.h"
#include "ui/search/recherche_couple.h"
#include "base/person_lists.h"
#include "common/message.h"
#include "exchange/selection_export.h"
#include "ui/exchange/frm_exporter.h"
#include "ui/search/testing_recherche.h"

using testing_support::ScriptedMessages;

namespace {

class RechercheCouple : public keywords_test::BaseMotsCles {
 protected:
  void SetUp() override {
    BaseMotsCles::SetUp();
    Enregistrer_FenetresRecherche();
    // The surnames are indexed by the tests that need it.
    recherche_test::Desindexer(kNom);
    // The record window is replaced by a plain form, enough for C_Maj_Click to open something. It
    // is loaded on demand, so a call after an unload loads it again.
    FenetreFiche = [this]() -> vb::Form* {
      if (!fiche_.Loaded()) fiche_.Load();
      return &fiche_;
    };
    PersonneCourante = PersonneAffichee = 0;
  }
  // Search windows go first, in a loop because a test may leave one open or stop halfway. The
  // hooks are cleared after that: FenetreFiche holds this fixture and the event pump may hold a
  // test's locals, and neither outlives the test.
  void TearDown() override {
    while (vb::Form* f = vb::FindForm("FrmRechCouple")) f->Unload();
    if (fiche_.Loaded()) fiche_.Unload();
    vb::CollectUnloaded();
    FenetreFiche = nullptr;
    vb::Jobs().SetEventPump(nullptr);
    // Puts back the edition for the tests that follow the one choosing Telvora99.
    Choisir_Edition(Edition::Telvora2001);
    BaseMotsCles::TearDown();
  }
  // A person whose surname and first name are in its identity and text.
  static int32_t Conjoint(const std::string& nom, const std::string& sexe, const std::string& prenom = "Jean") {
    // The surname goes in behind its marker "|", as in "|ABC \xB6Paul"; the identity below gets
    // the same names as "ABC;Paul;;;". Both must agree, since a search may read either.
    const int32_t p = Personne("|" + nom + " \xB6" + prenom, sexe);
    Ecrire_Identite(p, nom + ";" + prenom + ";;;");
    return p;
  }
  // A spouse given as 0 is a missing one, and an empty year leaves the union undated.
  static int32_t Couple(int32_t h, int32_t w, const std::string& texte = "", const std::string& annee = "") {
    const int32_t m = Union(h, w, texte);
    if (!annee.empty()) Ecrire_AnneeDebutMariage(m, annee);
    return m;
  }
  // Makes a new instance at each call, so a test can open a second window. The cast relies on the
  // registration done in SetUp.
  static FrmRechCouple& Ouvrir() {
    auto* f = static_cast<FrmRechCouple*>(vb::NewInstance("FrmRechCouple"));
    vb::BringForward(f);
    return *f;
  }
  // balayage tells whether the search must scan: only then is the M559 question scripted, with
  // reponse as its answer.
  static void Chercher(FrmRechCouple& f, bool balayage, int reponse = vb::vbYes) {
    ScriptedMessages messages;
    if (balayage) messages.ExpectMsgBox("M559", reponse);
    f.C_Recherche_Click();
  }
  static std::vector<int32_t> Unions(const FrmRechCouple& f) {
    std::vector<int32_t> u;
    for (int r = 0; r < f.Grille1.Rows(); ++r) u.push_back(f.Union_Ligne(r));
    return u;
  }

  vb::Form fiche_{"FrmMisajour"};
};

TEST_F(RechercheCouple, FirstNamesAloneMakeNoSearchAndYearsIgnoreThem) {
  const int32_t m1 = Couple(Conjoint("ABC", "H", "Paul"), Conjoint("X", "F"), "", "1850");
  const int32_t m2 = Couple(Conjoint("DEF", "H", "Luc"), Conjoint("Y", "F"), "", "1860");
  FrmRechCouple& f = Ouvrir();
  // Lower case typed in the box is folded at once, and a first name by itself does not enable the
  // search.
  f.TxtPrEpoux.SetText("paul");
  EXPECT_EQ(f.TxtPrEpoux.Text(), "PAUL");
  EXPECT_FALSE(f.C_Recherche.Enabled());
  f.TxtAdeb.SetText("1800");
  EXPECT_TRUE(f.C_Recherche.Enabled());
  Chercher(f, true);
  // Luc's union is listed although PAUL is still typed: without a surname the first name filters
  // nothing. The marker stays empty because only the years led the search.
  EXPECT_EQ(Unions(f), (std::vector<int32_t>{m1, m2}));
  EXPECT_EQ(MarqueDonnee, "");
  EXPECT_EQ(f.TxtNombre.Caption(), "2" + Lire_Message(565));
}

TEST_F(RechercheCouple, HusbandsSurnamePrefixInBothStrategies) {
  const int32_t h1 = Conjoint("ABCD", "H"), h2 = Conjoint("ABCDE", "H"), h3 = Conjoint("XYZ", "H");
  const int32_t m1 = Couple(h1, Conjoint("F1", "F")), m2 = Couple(h2, Conjoint("F2", "F"));
  // ABCD is the wife here, so this union must stay out of a search on the husband's surname.
  Couple(h3, Conjoint("ABCD", "F"));
  // The scan has to come first: once Indexer has run, the surname index stays for the rest of the
  // test.
  for (bool indexe : {false, true}) {
    if (indexe) Indexer(kNom);
    FrmRechCouple& f = Ouvrir();
    f.TxtEpoux.SetText("abc");
    Chercher(f, !indexe);
    EXPECT_EQ(Unions(f), (std::vector<int32_t>{m1, m2})) << indexe;
    EXPECT_EQ(MarqueDonnee, "|");
    f.Unload();
  }
}

TEST_F(RechercheCouple, StartYearLeavesOutUnionsWithoutAYear) {
  const int32_t h = Conjoint("A", "H");
  Couple(h, Conjoint("B", "F"));
  // The bounds are inclusive: from 1850 keeps 1850 and drops 1849, up to 1849 keeps 1849. The
  // undated union is missing from both results, so an end year alone leaves it out too.
  const int32_t avant = Couple(h, Conjoint("C", "F"), "", "1849"), apres = Couple(h, Conjoint("D", "F"), "", "1850");
  FrmRechCouple& f = Ouvrir();
  f.TxtAdeb.SetText("1850");
  Chercher(f, true);
  EXPECT_EQ(Unions(f), (std::vector<int32_t>{apres}));
  f.TxtAdeb.SetText("");
  f.TxtAfin.SetText("1849");
  Chercher(f, true);
  EXPECT_EQ(Unions(f), (std::vector<int32_t>{avant}));
}

TEST_F(RechercheCouple, RowColumns) {
  const int32_t pere = Conjoint("P", "H"), h = Conjoint("A", "H"), w = Conjoint("B", "F"), autre = Conjoint("C", "F");
  Ecrire_Pere(h, pere);
  const int32_t m = Couple(h, w, "12/5 @Paris", "1850");
  const int32_t m2 = Couple(h, autre, "@Paris", "1850");
  const int32_t m3 = Couple(h, autre);
  // Two children of the couple, one of the husband with another wife.
  for (int32_t mere : {w, w, autre}) {
    const int32_t e = Conjoint("E", "H");
    Ecrire_Pere(e, h);
    Ecrire_Mere(e, mere);
    // The child is entered in the father's list only; the mother is known from the child's own
    // record. Of the husband's three children two name w, hence the 2 expected for m.
    Maj_EnfantsPersonne(h, e, "A");
  }
  EXPECT_EQ(recherche::Enfants_Communs(m), 2);
  // The year is joined to the day and month, "12/5" and 1850 giving "12/5/1850", and the place
  // loses its "@". Two blanks lead the text, but a union with neither date nor place gives an
  // empty string without them.
  EXPECT_EQ(recherche::Date_LieuCouple(m), "  12/5/1850 Paris");
  EXPECT_EQ(recherche::Date_LieuCouple(m2), "  1850 Paris");
  EXPECT_EQ(recherche::Date_LieuCouple(m3), "");
  FrmRechCouple& f = Ouvrir();
  f.TxtEpoux.SetText("A");
  Chercher(f, true);
  ASSERT_EQ(Unions(f), (std::vector<int32_t>{m, m2, m3}));
  EXPECT_EQ(f.Grille1.TextMatrix(0, 1), "2");
  // One letter for each parent, father first: the husband has a father and no mother, "ox", and
  // the wife has neither, "xx".
  EXPECT_EQ(f.Grille1.TextMatrix(0, 2), "ox");
  EXPECT_EQ(f.Grille1.TextMatrix(0, 3), Nom_Personne(h));
  EXPECT_EQ(f.Grille1.TextMatrix(0, 5), "xx");
  EXPECT_EQ(f.Grille1.TextMatrix(0, 6), Nom_Personne(w));
  EXPECT_EQ(f.Grille1.TextMatrix(0, 8), "  12/5/1850 Paris");
  EXPECT_EQ(f.Grille1.ColAlignment(4), 4);
}

TEST_F(RechercheCouple, NoToTheScanLeavesAnEmptyGridAndTheCount) {
  Couple(Conjoint("A", "H"), Conjoint("B", "F"));
  FrmRechCouple& f = Ouvrir();
  f.TxtEpoux.SetText("A");
  Chercher(f, true);
  ASSERT_EQ(f.Grille1.Rows(), 1);
  // The grid is emptied before the question is asked, while the caption is written only after a
  // search has run, so a no leaves zero rows beside the old count of 1.
  Chercher(f, true, vb::vbNo);
  EXPECT_EQ(f.Grille1.Rows(), 0);
  EXPECT_EQ(f.TxtNombre.Caption(), "1" + Lire_Message(565));
  // The husband's surname still there: erasing the wife's keeps the button.
  f.TxtEpouse.SetText("B");
  f.TxtEpouse.SetText("");
  EXPECT_TRUE(f.C_Recherche.Enabled());
  f.TxtEpoux.SetText("");
  EXPECT_FALSE(f.C_Recherche.Enabled());
  ScriptedMessages messages;
  // The handler is called directly, past the disabled button, and must itself answer that no
  // criterion is given.
  messages.ExpectMsgBox("M561");
  f.C_Recherche_Click();
}

TEST_F(RechercheCouple, WifeLedSearchShowsTheWifeAndFindsAUnionWithoutHusbandByTheIndex) {
  const int32_t h = Conjoint("A", "H"), w = Conjoint("B", "F"), seule = Conjoint("BB", "F");
  const int32_t m = Couple(h, w), sans = Couple(0, seule);
  FrmRechCouple& f = Ouvrir();
  f.TxtEpouse.SetText("B");
  Chercher(f, true);
  // The scan led by the wife lists only the union with a husband; the index, further down, finds
  // both.
  EXPECT_EQ(Unions(f), (std::vector<int32_t>{m}));
  recherche_test::Presser_Ligne(f.Grille1, 0);
  f.C_Affichage_Click();
  EXPECT_EQ(PersonneAffichee, w);
  f.C_Maj_Click();
  EXPECT_EQ(PersonneCourante, w);
  // The grid's Tag keeps the person last opened, with the leading blank that Str puts before a
  // number.
  EXPECT_EQ(f.Grille1.Tag(), " " + std::to_string(w));
  f.Unload();
  Indexer(kNom);
  FrmRechCouple& g = Ouvrir();
  g.TxtEpouse.SetText("B");
  Chercher(g, false);
  EXPECT_EQ(Unions(g), (std::vector<int32_t>{m, sans}));
  // Led by the husband the union without one shows its wife.
  g.TxtEpoux.SetText("Q");
  EXPECT_EQ(g.Conjoint_Affiche(sans), seule);
  EXPECT_EQ(g.Conjoint_Affiche(m), h);
}

TEST_F(RechercheCouple, IndexListsAUnionOncePerSearch) {
  const int32_t h = Conjoint("A", "H");
  const int32_t m1 = Couple(h, Conjoint("B", "F"), "@PARIS"), m2 = Couple(h, Conjoint("C", "F"), "@PARISOT");
  Indexer(kMariage);
  FrmRechCouple& f = Ouvrir();
  f.TxtLieuMar.SetText("paris");
  Chercher(f, false);
  // The prefix covers two indexed places, PARIS and PARISOT; each union comes out once, under the
  // place marker "@".
  EXPECT_EQ(Unions(f), (std::vector<int32_t>{m1, m2}));
  EXPECT_EQ(MarqueDonnee, "@");
}

TEST_F(RechercheCouple, SettingTheLastRowAsideBlanksTheCount) {
  Couple(Conjoint("A", "H"), Conjoint("B", "F"));
  FrmRechCouple& f = Ouvrir();
  f.TxtEpoux.SetText("A");
  Chercher(f, true);
  int suppr = vb::vbKeyDelete;
  f.Grille1_KeyDown(suppr, 0);
  EXPECT_EQ(f.Grille1.Rows(), 0);
  EXPECT_EQ(f.TxtNombre.Caption(), "");
  // With no row left the command must do nothing, while the two row commands below each answer
  // M558.
  f.CmdEcarter_Click();
  ScriptedMessages messages;
  messages.ExpectMsgBox("M558").ExpectMsgBox("M558");
  f.C_Affichage_Click();
  f.C_Maj_Click();
}

TEST_F(RechercheCouple, EarlierEditionHasNoFirstNameCriteria) {
  const int32_t m = Couple(Conjoint("A", "H", "Paul"), Conjoint("B", "F"));
  // The edition is chosen before the window opens, since the window hides the first-name boxes
  // accordingly.
  Choisir_Edition(Edition::Telvora99);
  FrmRechCouple& f = Ouvrir();
  EXPECT_FALSE(f.TxtPrEpoux.Visible());
  f.TxtPrEpoux.SetText("LUC");
  f.TxtEpoux.SetText("A");
  Chercher(f, true);
  // LUC does not match Paul, yet the union is found: a hidden first-name box is not a criterion.
  EXPECT_EQ(Unions(f), (std::vector<int32_t>{m}));
}

TEST_F(RechercheCouple, WhileAScanRunsCommandsAreRefusedAndClosingStopsIt) {
  for (int i = 0; i < 3; ++i) Couple(Conjoint("A", "H"), Conjoint("B", "F"));
  FrmRechCouple& f = Ouvrir();
  f.TxtEpoux.SetText("A");
  int tours = 0;
  vb::Jobs().SetEventPump([&] {
    // Acts on the first turn only. The nested search must return without a second M559, which is
    // not scripted, and the close is refused while the scan runs, so the window is still loaded.
    if (++tours > 1) return;
    f.C_Recherche_Click();
    f.Unload(vb::vbFormControlMenu);
    EXPECT_TRUE(f.Loaded());
  });
  Chercher(f, true);
  // A single turn shows that the scan stopped at the refused close instead of reading on; the
  // window then closed by itself.
  EXPECT_EQ(tours, 1);
  EXPECT_EQ(vb::FindForm("FrmRechCouple"), nullptr);
}

}  // namespace

namespace {

TEST_F(RechercheCouple, TheOutputWritesHusbandThenWifeLeavesOutAMissingSpouseAndFollowsTheSearch) {
  const int32_t h = Conjoint("ADAM", "H", "Luc"), w = Conjoint("BRUN", "F", "Zoé"), seul = Conjoint("ADAM", "H", "Marc");
  Couple(h, w);
  Couple(seul, 0);
  FrmRechCouple& f = Ouvrir();
  EXPECT_FALSE(f.CmdImprimer.Enabled());
  f.TxtEpoux.SetText("ADAM");
  f.TxtLieuMar.SetText("LYON");
  Chercher(f, true);
  EXPECT_EQ(f.Grille1.Rows(), 0);
  EXPECT_FALSE(f.CmdImprimer.Enabled()) << "a search that found nothing";
  f.TxtLieuMar.SetText("");
  Chercher(f, true);
  ASSERT_EQ(f.Grille1.Rows(), 2);
  EXPECT_TRUE(f.CmdImprimer.Enabled());
  // Another window leaves its own marker in between.
  MarqueDonnee = "$";
  const std::string page = recherche_test::Sortie(f.CmdImprimer, 2, dossier.File("couples.htm"), vb::vbNo);
  // The accented name is looked for in its page encoding, as the page does not hold it as typed.
  const size_t luc = page.find("Luc"), zoe = page.find(Cnvt_HtmlPage("Zoé")), marc = page.find("Marc");
  ASSERT_NE(luc, std::string::npos) << page;
  ASSERT_NE(zoe, std::string::npos);
  ASSERT_NE(marc, std::string::npos);
  EXPECT_LT(luc, zoe);
  EXPECT_NE(page.find("<TITLE>ADAM  </TITLE>"), std::string::npos) << "the criteria, each with its blank, and one more";
  EXPECT_EQ(MarqueDonnee, "|") << "the search's own marker";
  // Setting the rows aside leaves the button as the search left it.
  f.Grille1.SetRow(0);
  f.CmdEcarter_Click();
  EXPECT_TRUE(f.CmdImprimer.Enabled());
}

}  // namespace

namespace {

TEST_F(RechercheCouple, ExportMarksTheCouplesTheOtherSpousesAndTheRelatives) {
  // Registered here and removed at the end, because the fixture knows only the search windows.
  Enregistrer_FenetreExporter();
  const int32_t h = Conjoint("ADAM", "H"), w = Conjoint("BRUN", "F"), seconde = Conjoint("CRUZ", "F");
  const int32_t enfant = Conjoint("ADAM", "H", "Fils"), lien = Conjoint("DUPONT", "H");
  Couple(h, w);
  Couple(h, seconde);
  Maj_EnfantsPersonne(h, enfant, "A");
  Maj_LiensPersonne(w, lien, "voisin", "A");
  FrmRechCouple& f = Ouvrir();
  f.TxtEpoux.SetText("ADAM");
  // Both surnames narrow the grid to one row. The second wife is in no row, yet she is marked as
  // the husband's other spouse.
  f.TxtEpouse.SetText("BRUN");
  Chercher(f, true);
  ASSERT_EQ(f.Grille1.Rows(), 1);
  ASSERT_TRUE(f.CmdExporter.Enabled());
  f.CmdExporter.Click();
  auto* exporter = dynamic_cast<FrmExporter*>(vb::FindForm("FrmExporter"));
  ASSERT_NE(exporter, nullptr);
  std::string marques;
  for (int32_t p : {h, w, seconde, enfant, lien}) marques += SelectionExport.at(static_cast<size_t>(p));
  // In the order of the loop: husband, wife and second wife get 3, the child and the linked
  // neighbour 4. The export window counts the 3s alone, then all 5 persons once the relatives' box
  // is ticked.
  EXPECT_EQ(marques, "33344");
  EXPECT_EQ(exporter->LblFiche.Caption(), "3" + Lire_Message(565));
  exporter->ChkCollateraux.SetValue(vb::vbChecked);
  EXPECT_EQ(exporter->LblFiche.Caption(), "5" + Lire_Message(565));
  exporter->Unload();
  vb::CollectUnloaded();
  vb::UnregisterForm("FrmExporter");
}

}  // namespace
