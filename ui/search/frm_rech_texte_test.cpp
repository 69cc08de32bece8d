/*
 * Drives the text search window through its controls and handlers and checks the rows, captions,
 * enabled buttons and globals it leaves behind. Most tests write persons with marked texts, open a
 * window with Ouvrir, fill criterion rows with Critere, run Chercher and read the grid back
 * through Personnes and Colonne. The marker of the leading type is seen through MarqueDonnee and
 * the persons handed to the tree or statistics through EnsembleVisu, both shared with the windows
 * under test. Expected message boxes are scripted before the call that raises them.
 */
#include "ui/search/frm_rech_texte.h"

#include <gtest/gtest.h>

#include <QIcon>

#include <string>
#include <vector>

#include "base/orders.h"
#include "base/ranks.h"
#include "base/settings_base.h"
#include "common/date_display.h"
#include "common/edition.h"
#include "platform/jobs.h"
#include "platform/ui/form_ways.h"
#include "testing/scripted_messages.h"
#include "ui/keywords/testing_keywords.h"
#include "ui/main/entrees_fenetres.h"
#include "ui/search/fenetres_recherche.h"
#include "common/html_entities.h"
#include "base/person_lists.h"
#include "common/message.h"
#include "exchange/selection_export.h"
#include "ui/exchange/frm_exporter.h"
#include "ui/search/testing_recherche.h"

using testing_support::ScriptedMessages;

namespace {

using recherche_test::Remplacante;

// The helpers are static and take the window as an argument, because several tests work with more
// than one window at a time. Windows that a test leaves open are closed in TearDown.
class RechercheTexte : public keywords_test::BaseMotsCles {
 protected:
  void SetUp() override {
    BaseMotsCles::SetUp();
    Enregistrer_FenetresRecherche();
    // A search overwrites this global, so it is emptied to keep the marker of one test out of the
    // next.
    MarqueDonnee.clear();
  }
  void TearDown() override {
    // The name is looked up again after each unload, since one test can leave several windows of
    // the same name open.
    for (const char* nom : {"FrmRechTexte", "FrmStats", "FrmParentéVisu"})
      while (vb::Form* f = vb::FindForm(nom)) f->Unload();
    vb::CollectUnloaded();
    for (const char* nom : {"FrmStats", "FrmParentéVisu"}) vb::UnregisterForm(nom);
    // The pump set by the scan test captures that test's locals by reference, so it must not stay
    // in place once the test has returned.
    vb::Jobs().SetEventPump(nullptr);
    BaseMotsCles::TearDown();
  }
  static FrmRechTexte& Ouvrir() {
    auto* f = static_cast<FrmRechTexte*>(vb::NewInstance("FrmRechTexte"));
    vb::BringForward(f);
    return *f;
  }
  // Row i on definition d with the value typed.
  static void Critere(FrmRechTexte& f, int i, int16_t d, const std::string& valeur) {
    // Definitions count from 1 and list entries from 0, hence d - 1. The click handler is called
    // directly, and the type is in place before the value is typed.
    f.L_MClé(i).SetListIndex(d - 1);
    f.L_MClé_Click(i);
    f.T_Recherche(i).SetText(valeur);
  }
  // Runs the search, answering the scan question when it comes.
  static void Chercher(FrmRechTexte& f, bool balayage, int reponse = vb::vbYes) {
    // The script lives until the function returns, so it covers the whole search. With balayage
    // false no question is expected, which is how a test states that the index was used.
    ScriptedMessages messages;
    if (balayage) messages.ExpectMsgBox("M559", reponse);
    f.C_Recherche_Click();
  }
  static std::vector<int32_t> Personnes(const FrmRechTexte& f) {
    std::vector<int32_t> p;
    // One entry per grid row, not per person: someone found on two lines comes twice, and the
    // tests rely on seeing that.
    for (int r = 0; r < f.Grille1.Rows(); ++r) p.push_back(f.Personne_Ligne(r));
    return p;
  }
  static std::vector<std::string> Colonne(const FrmRechTexte& f, int c) {
    std::vector<std::string> t;
    for (int r = 0; r < f.Grille1.Rows(); ++r) t.push_back(f.Grille1.TextMatrix(r, c));
    return t;
  }
};

// The typed accent, case and hyphen are folded in the box to SAINT ETIENNE, which must still match
// the stored SAINT.ETIENNE with its dot, and as a prefix SAINT.ETIENNE.DE.BAIGORRY too.
TEST_F(RechercheTexte, TypedValueIsFoldedAndFindsTheCodedPlaceInBothStrategies) {
  const int32_t a = Personne("$SAINT.ETIENNE"), b = Personne("$SAINT.ETIENNE.DE.BAIGORRY");
  Personne("$LYON");
  for (bool indexe : {false, true}) {
    // The first pass has no index and gets the scan question, the second has one and gets none;
    // both must give the same persons, marker and count.
    if (indexe) Indexer(kNaissance);
    FrmRechTexte& f = Ouvrir();
    Critere(f, 0, kNaissance, "saint-étienne");
    EXPECT_EQ(f.T_Recherche(0).Text(), "SAINT ETIENNE");
    Chercher(f, !indexe);
    EXPECT_EQ(Personnes(f), (std::vector<int32_t>{a, b})) << indexe;
    EXPECT_EQ(MarqueDonnee, "$");
    EXPECT_EQ(f.TxtNombre.Caption(), "2" + Lire_Message(565));
    f.Unload();
  }
}

TEST_F(RechercheTexte, PrefixFindsLongerValuesAndAPersonHoldingBothHasTwoRows) {
  // PAR is shorter than the sought PARIS and so never matches, while c holds both PARIS and
  // PARISOT on two lines and gives two rows.
  const int32_t a = Personne("\\PARIS"), b = Personne("\\PARISOT"), c = Personne("\\PARIS\r\n\\PARISOT");
  Personne("\\PAR");
  FrmRechTexte& f = Ouvrir();
  Critere(f, 0, kProfession, "PARIS");
  Chercher(f, true);
  // The scan goes person by person, so the two rows of c stand together; the indexed search below
  // orders them differently.
  EXPECT_EQ(Personnes(f), (std::vector<int32_t>{a, b, c, c}));
  Indexer(kProfession);
  FrmRechTexte& g = Ouvrir();
  Critere(g, 0, kProfession, "PARIS");
  Chercher(g, false);
  // By key (PARIS, then PARISOT), then in each key's person list; the line
  // shown is the first that holds the sought value, under either key.
  EXPECT_EQ(Personnes(g), (std::vector<int32_t>{a, c, b, c}));
  EXPECT_EQ(Colonne(g, 6), (std::vector<std::string>{"PARIS", "PARIS", "PARISOT", "PARIS"}));
}

TEST_F(RechercheTexte, YearBoundsAndYearsOnly) {
  // Someone without a birth year passes when only the upper bound is given, but not once a lower
  // bound is set: up to 1850 gives sans and vieux, 1700 to 1850 gives vieux alone.
  const int32_t sans = Personne("\\X"), vieux = Personne("\\X", "H", "1800"), jeune = Personne("\\X", "F", "1900");
  struct Cas {
    std::string debut, fin;
    std::vector<int32_t> attendu;
  } const cas[] = {{"1850", "", {jeune}}, {"", "1850", {sans, vieux}}, {"1700", "1850", {vieux}}};
  for (const Cas& c : cas) {
    FrmRechTexte& f = Ouvrir();
    Critere(f, 0, kProfession, "X");
    f.TxtAdeb.SetText(c.debut);
    f.TxtAfin.SetText(c.fin);
    Chercher(f, true);
    EXPECT_EQ(Personnes(f), c.attendu) << c.debut << "-" << c.fin;
    f.Unload();
  }
  // Years only: question 559, every person of the range once, column 6 empty.
  FrmRechTexte& f = Ouvrir();
  // With no keyword value the button needs both years; one bound alone, enough beside a value,
  // leaves it disabled.
  EXPECT_FALSE(f.C_Recherche.Enabled());
  f.TxtAdeb.SetText("1700");
  EXPECT_FALSE(f.C_Recherche.Enabled());
  f.TxtAfin.SetText("1999");
  EXPECT_TRUE(f.C_Recherche.Enabled());
  Chercher(f, true);
  EXPECT_EQ(Personnes(f), (std::vector<int32_t>{vieux, jeune}));
  EXPECT_EQ(Colonne(f, 6), (std::vector<std::string>{"", ""}));
  EXPECT_EQ(MarqueDonnee, "");
}

// The box keeps persons who lack at least one parent: pere and mere have none recorded, seul has
// only a father, and deux has both and drops out. Column 2 gives the father first, then the
// mother, with o for recorded and x for missing, so seul reads ox.
TEST_F(RechercheTexte, OrphansOnlyShowTheirParentsMark) {
  const int32_t pere = Personne("\\X"), mere = Personne("\\X", "F");
  const int32_t seul = Personne("\\X"), deux = Personne("\\X");
  Ecrire_Pere(seul, pere);
  Ecrire_Pere(deux, pere);
  Ecrire_Mere(deux, mere);
  FrmRechTexte& f = Ouvrir();
  Critere(f, 0, kProfession, "X");
  f.ChkOrpheline.SetValue(vb::vbChecked);
  Chercher(f, true);
  EXPECT_EQ(Personnes(f), (std::vector<int32_t>{pere, mere, seul}));
  EXPECT_EQ(Colonne(f, 2), (std::vector<std::string>{"xx", "xx", "ox"}));
  // The sex sign in column 1 at its size; no family picture for a person
  // without union or child.
  f.Grille1.SetRow(0);
  f.Grille1.SetCol(1);
  // The current cell set just above is the one CellPicture reads. The test stops here on a null
  // picture, as its size would then mean nothing.
  ASSERT_FALSE(f.Grille1.CellPicture().isNull());
  EXPECT_EQ(f.Grille1.CellPicture().availableSizes().value(0), QSize(13, 17));
  f.Grille1.SetCol(3);
  EXPECT_TRUE(f.Grille1.CellPicture().isNull());
}

// Both rows must match: the second person has the place but not the name and is dropped. The birth
// type in the last filled row leads, so its marker and its line are the ones shown.
TEST_F(RechercheTexte, LastFilledRowLeadsWhenNoTypeIsIndexed) {
  const int32_t a = Personne("|XYZ $PARIS");
  Personne("|ABC $PARIS");
  Ecrire_Identite(a, "XYZ;Jean;;12/5;");
  Ecrire_AnneeNaissance(a, "1850");
  // The name type loses its index, so neither criterion can be looked up and a scan with its
  // question is expected.
  recherche_test::Desindexer(kNom);
  FrmRechTexte& f = Ouvrir();
  Critere(f, 0, kNom, "XYZ");
  Critere(f, 1, kNaissance, "PARIS");
  Chercher(f, true);
  EXPECT_EQ(MarqueDonnee, "$");
  EXPECT_EQ(Personnes(f), (std::vector<int32_t>{a}));
  ASSERT_EQ(f.Grille1.Rows(), 1);
  // The line of a birth carries the day and year before the place, so the expected text is put
  // together from those parts and then translated in the same way.
  EXPECT_EQ(f.Grille1.TextMatrix(0, 6), Traduire_DateTexte(Lire_JourNaissance(a) + " 1850 PARIS"));
  EXPECT_NE(f.Caption().find("PARIS"), std::string::npos);
}

// Only the two lines holding the value give rows. What stands before the marker and the marker
// itself are cut, the rest of the line stays: OCCU \BOULANGER de village becomes BOULANGER de
// village.
TEST_F(RechercheTexte, EachLineOfAnOccupationIsARowWithoutMarkerAndCode) {
  const int32_t a = Personne("|DUPONT\r\nOCCU \\BOULANGER de village\r\nnote\r\nOCCU \\BOULANGER patissier");
  FrmRechTexte& f = Ouvrir();
  Critere(f, 0, kProfession, "BOULANGER");
  Chercher(f, true);
  EXPECT_EQ(Personnes(f), (std::vector<int32_t>{a, a}));
  EXPECT_EQ(Colonne(f, 6), (std::vector<std::string>{"BOULANGER de village", "BOULANGER patissier"}));
}

TEST_F(RechercheTexte, CumulatedSearchFindingNothingShows566AndKeepsTheRows) {
  Personne("\\X");
  vb::RegisterForm("FrmStats", [] { return new Remplacante("FrmStats", "S"); });
  FrmRechTexte& f = Ouvrir();
  Critere(f, 0, kProfession, "X");
  Chercher(f, true);
  EXPECT_TRUE(f.CmdStats.Enabled());
  f.ChxCumul.SetValue(vb::vbChecked);
  f.T_Recherche(0).SetText("Y");
  Chercher(f, true);
  // The row of the first search stays because cumulation is on, yet the caption and the disabled
  // commands speak of the search that has just found nothing.
  EXPECT_EQ(f.Grille1.Rows(), 1);
  EXPECT_EQ(f.TxtNombre.Caption(), Lire_Message(566));
  EXPECT_FALSE(f.CmdStats.Enabled());
  EXPECT_FALSE(f.CmdImprimer.Enabled());
  EXPECT_FALSE(f.CmdExporter.Enabled());
  // No to the scan question: nothing searched, the count as it was.
  f.ChxCumul.SetValue(vb::vbUnchecked);
  Chercher(f, true, vb::vbNo);
  EXPECT_EQ(f.TxtNombre.Caption(), Lire_Message(566));
}

// Three lines of a give three rows, but the set handed on holds each person once, in the order of
// first appearance.
TEST_F(RechercheTexte, APersonOnSeveralRowsCountsOnceForTheTreeAndTheStatistics) {
  const int32_t a = Personne("\\X\r\n\\X\r\n\\X"), b = Personne("\\X");
  vb::RegisterForm("FrmParentéVisu", [] { return new Remplacante("FrmParentéVisu", "A"); });
  vb::RegisterForm("FrmStats", [] { return new Remplacante("FrmStats", Lire_Message(557)); });
  FrmRechTexte& f = Ouvrir();
  Critere(f, 0, kProfession, "X");
  Chercher(f, true);
  ASSERT_EQ(Personnes(f), (std::vector<int32_t>{a, a, a, b}));
  f.CmdArbre_Click();
  // The set is a plain concatenation of coded numbers, so a string comparison checks both its
  // members and their order.
  EXPECT_EQ(EnsembleVisu, Coder_NumeroListe(a) + Coder_NumeroListe(b));
  EXPECT_NE(vb::FindForm("FrmParentéVisu"), nullptr);
  // The last row set aside: every row holds the same person.
  f.Grille1.SetRow(3);
  f.CmdEcarter_Click();
  EXPECT_EQ(f.TxtNombre.Caption(), "3" + Lire_Message(565));
  {
    ScriptedMessages messages;
    // With only a left among the rows the tree is refused with M555, whereas the statistics below
    // still open for a single person.
    messages.ExpectMsgBox("M555");
    f.CmdArbre_Click();
  }
  f.CmdStats_Click();
  EXPECT_EQ(EnsembleVisu, Coder_NumeroListe(a));
  EXPECT_NE(vb::FindForm("FrmStats"), nullptr);
}

TEST_F(RechercheTexte, RowCommandsAndSettingRowsAside) {
  const int32_t a = Personne("\\X"), b = Personne("\\X");
  FrmRechTexte& f = Ouvrir();
  {
    ScriptedMessages messages;
    // One M558 for each of the two commands, since both need a chosen row and the grid is still
    // empty.
    messages.ExpectMsgBox("M558").ExpectMsgBox("M558");
    f.C_Affichage_Click();
    f.C_Maj_Click();
  }
  Critere(f, 0, kProfession, "X");
  Chercher(f, true);
  recherche_test::Presser_Ligne(f.Grille1, 1);
  // The press puts the person into the grid's tag, written with a leading space.
  EXPECT_EQ(f.Grille1.Tag(), " " + std::to_string(b));
  EXPECT_TRUE(f.C_Maj.Enabled());
  f.C_Affichage_Click();
  EXPECT_EQ(PersonneAffichee, b);
  // The handler takes the key code by reference, so a variable is needed rather than the constant.
  int suppr = vb::vbKeyDelete;
  f.Grille1_KeyDown(suppr, 0);
  EXPECT_EQ(Personnes(f), (std::vector<int32_t>{a}));
  f.Grille1_KeyDown(suppr, 0);
  EXPECT_EQ(f.Grille1.Rows(), 0);
  // Removing the last row empties the count instead of showing zero.
  EXPECT_EQ(f.TxtNombre.Caption(), "");
  // On an empty grid the command must simply do nothing.
  f.CmdEcarter_Click();
}

// A lone lower year without any type gives M560. A type without a value then gives M561, although
// the year is still filled in. The keyword button of a row without a type answers M560 as well.
TEST_F(RechercheTexte, ChecksBeforeTheSearch) {
  FrmRechTexte& f = Ouvrir();
  f.TxtAdeb.SetText("1800");
  {
    ScriptedMessages messages;
    messages.ExpectMsgBox("M560");
    f.C_Recherche_Click();
  }
  f.L_MClé(1).SetListIndex(kProfession - 1);
  f.L_MClé_Click(1);
  {
    ScriptedMessages messages;
    messages.ExpectMsgBox("M561");
    f.C_Recherche_Click();
  }
  {
    ScriptedMessages messages;
    messages.ExpectMsgBox("M560");
    f.C_MotClé_Click(0);
  }
}

// Three digits get one leading zero when the box loses the focus. Leaving it a second time must
// not add another, so 985 ends as 0985 and not 00985.
TEST_F(RechercheTexte, YearCompletionAddsOneZeroOnce) {
  FrmRechTexte& f = Ouvrir();
  for (auto [tape, attendu] : std::vector<std::pair<std::string, std::string>>{
           {"985", "0985"}, {"1850", "1850"}, {"0985", "0985"}}) {
    f.TxtAdeb.SetText(tape);
    f.TxtAdeb.LostFocus();
    f.TxtAdeb.LostFocus();
    EXPECT_EQ(f.TxtAdeb.Text(), attendu) << tape;
  }
}

TEST_F(RechercheTexte, WhileAScanRunsCommandsAreRefusedAndClosingStopsIt) {
  for (int i = 0; i < 5; ++i) Personne("\\X");
  FrmRechTexte& f = Ouvrir();
  Critere(f, 0, kProfession, "X");
  int tours = 0;
  vb::Jobs().SetEventPump([&] {
    // Commands called from inside the pump could bring it round again; the guard keeps them from
    // nesting.
    if (++tours > 1) return;
    // Both commands come while the search is still on the stack and must return without touching
    // its rows.
    f.C_Recherche_Click();
    f.CmdEcarter_Click();
    // The close is refused for now, so the window is still loaded on the next line. It takes
    // effect only when the search has unwound.
    f.Unload(vb::vbFormControlMenu);
    EXPECT_TRUE(f.Loaded());
  });
  Chercher(f, true);
  // One turn in all shows that the scan stopped at the request. The window is gone by now, so it
  // is looked up by name and f is not used again.
  EXPECT_EQ(tours, 1);
  EXPECT_EQ(vb::FindForm("FrmRechTexte"), nullptr);
}

}  // namespace

namespace {

TEST_F(RechercheTexte, TheOutputTakesRowZerosLabelAndTheSearchsMarkerAndFollowsTheSearch) {
  Personne("\\TISSERAND");
  const int32_t b = Personne("\\TISSERAND");
  FrmRechTexte& f = Ouvrir();
  EXPECT_FALSE(f.CmdImprimer.Enabled());
  // Row 1 leads; row 0 has no type: an empty label and row 0's empty text.
  Critere(f, 1, kProfession, "TISSERAND");
  Chercher(f, true);
  ASSERT_EQ(f.Grille1.Rows(), 2);
  EXPECT_TRUE(f.CmdImprimer.Enabled());
  // The global is changed on purpose, as another window could do. The output must go back to the
  // marker kept from the last search, which the check after it reads as a backslash.
  MarqueDonnee = "$";
  std::string page = recherche_test::Sortie(f.CmdImprimer, 2, dossier.File("texte.htm"), vb::vbNo);
  // The title is the label, a space and the text of row 0; with both empty only the space is left.
  EXPECT_NE(page.find("<TITLE> </TITLE>"), std::string::npos) << page;
  EXPECT_NE(page.find("TISSERAND"), std::string::npos) << "the profession written with each person";
  EXPECT_EQ(MarqueDonnee, "\\");
  // Row 0 with the type: its label and text.
  f.Grille1.SetRows(0);
  Critere(f, 0, kProfession, "TISSERAND");
  // Row 1 keeps its type but loses its value, so row 0 alone now drives the search.
  f.T_Recherche(1).SetText("");
  Chercher(f, true);
  page = recherche_test::Sortie(f.CmdImprimer, 2, dossier.File("texte.htm"), vb::vbNo);
  EXPECT_NE(page.find("<TITLE>" + Cnvt_HtmlPage(f.L_MClé(0).Text()) + " TISSERAND</TITLE>"), std::string::npos)
      << page;
  // RTF: the document is offered.
  const std::string rtf = recherche_test::Sortie(f.CmdImprimer, 1, dossier.File("texte.rtf"), vb::vbNo);
  EXPECT_NE(rtf.find("TISSERAND"), std::string::npos);
  // Taken from the last character that is not a line end, the rest must be the closing brace and
  // exactly one line end.
  EXPECT_EQ(rtf.substr(rtf.find_last_not_of("\r\n")), "}\r\n");
  // Setting every row aside leaves the button as the search left it.
  f.Grille1.SetRow(0);
  f.CmdEcarter_Click();
  f.CmdEcarter_Click();
  EXPECT_TRUE(f.CmdImprimer.Enabled());
  EXPECT_NE(b, 0);
}

}  // namespace

namespace {

// The marks of persons, as a text of their characters.
std::string Marques(const std::vector<int32_t>& personnes) {
  std::string m;
  // The mark table can be shorter than a person number, so a number beyond it shows as a dash
  // instead of reading past the end.
  for (int32_t p : personnes) m += static_cast<size_t>(p) < SelectionExport.size() ? SelectionExport[static_cast<size_t>(p)] : '-';
  return m;
}

// w is reached first as the wife of h, whose row comes before hers, and must still be walked for
// her own relatives. h, w and autre end with mark 3, enfant and lien with 4, and seul, related to
// nobody, stays at zero.
TEST_F(RechercheTexte, ExportMarksWalkEveryListedPersonOnceAlsoAWifeMarkedAsASpouse) {
  Enregistrer_FenetreExporter();
  const int32_t h = Personne("\\TISSERAND", "H"), w = Personne("\\TISSERAND", "F");
  const int32_t autre = Personne("", "H"), enfant = Personne("", "H"), lien = Personne("", "F"), seul = Personne("", "H");
  Union(h, w, "");
  Union(autre, w, "");
  Maj_EnfantsPersonne(w, enfant, "A");
  Maj_LiensPersonne(w, lien, "voisin", "A");
  FrmRechTexte& f = Ouvrir();
  Critere(f, 0, kProfession, "TISSERAND");
  Chercher(f, true);
  ASSERT_EQ(Personnes(f), (std::vector<int32_t>{h, w}));
  ASSERT_TRUE(f.CmdExporter.Enabled());
  f.CmdExporter.Click();
  auto* exporter = dynamic_cast<FrmExporter*>(vb::FindForm("FrmExporter"));
  ASSERT_NE(exporter, nullptr);
  // Her own row is walked: her other husband, her child and her linked person.
  EXPECT_EQ(Marques({h, w, autre, enfant, lien, seul}), std::string("3334") + "4" + '\0');
  // The count matches the three persons marked 3; the two marked 4 are not in it.
  EXPECT_EQ(exporter->LblFiche.Caption(), "3" + Lire_Message(565));
  EXPECT_TRUE(exporter->CmdLancer.Enabled());
  exporter->Unload();
  vb::CollectUnloaded();
  // TearDown does not unregister this name, so the test does it itself once the window has been
  // unloaded.
  vb::UnregisterForm("FrmExporter");
}

}  // namespace
