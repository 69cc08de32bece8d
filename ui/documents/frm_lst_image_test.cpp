// The document list, the usages window and the picture-format marks, driven
// as the user and the windows around them drive them.
#include "ui/documents/frm_lst_image.h"

#include <gtest/gtest.h>

#include <QMainWindow>
#include <QMdiSubWindow>

#include "base/display_names.h"
#include "base/events.h"
#include "base/life_dates.h"
#include "base/orders.h"
#include "base/persons_test_support.h"
#include "base/record_layer.h"
#include "base/settings_base.h"
#include "base/settings_general.h"
#include "common/edition.h"
#include "platform/runtime.h"
#include "platform/settings.h"
#include "platform/ui/form_ways.h"
#include "testing/scripted_messages.h"
#include "ui/documents/frm_des_image.h"
#include "ui/documents/frm_graphisme.h"
#include "ui/documents/frm_util_image.h"
#include "ui/main/entrees_fenetres.h"
#include "ui/main/mdi_form1.h"
#include "ui/texts/traduire_feuille.h"

namespace {

// The main window without its own loading step, so the tests get an MDI frame to host the windows
// and nothing else that loading would do.
class Principale : public MDIForm1 {
 public:
  void Form_Load() override {}
};

// What the viewers were asked to show.
class VuesEnregistrees : public DocumentViewers {
 public:
  // False reports that no viewer was brought forward, and the other calls do nothing; only a
  // request for the description window leaves a trace in montres.
  bool ActivateImageViewer(int32_t) override { return false; }
  void OpenAddress(const std::string&) override {}
  void OpenHtmlFile(const std::string&) override {}
  void OpenImageViewer(int32_t) override {}
  void ShowDescription(int32_t document, bool) override { montres.push_back(document); }
  std::vector<int32_t> montres;
};

// Gives each test a shown main window, the registered document windows and scripted answers to
// message boxes. The base's state is global, so SetUp and TearDown both reset the parts these
// tests change.
class Documents : public persons_test::BaseTest {
 protected:
  void SetUp() override {
    BaseTest::SetUp();
    Enregistrer_FenetresDocuments();
    // A plain form stands in for the event window, which the tests only need to find by name and
    // tag.
    vb::RegisterForm("FrmDesEvt", [] { return new vb::Form("FrmDesEvt", true); });
    principale_.Show();
    TypesDocument.assign(1, {});
    DocumentTitre = 0;
  }
  void TearDown() override {
    // Iterates over a copy of the list of forms, since unloading a form may change the list
    // itself.
    for (vb::Form* f : std::vector<vb::Form*>(vb::Forms())) {
      if (f == &principale_) continue;
      // An edited description is marked unmodified first, so that its unloading does not depend on
      // what the test typed into it.
      if (auto* d = dynamic_cast<FrmDesImage*>(f)) d->DescriptionModifiee = false;
      f->Unload();
    }
    vb::CollectUnloaded();
    vb::UnregisterForm("FrmDesEvt");
    // Closing the main window asks a question, so its answer has to be scripted before the Unload.
    messages_.ExpectMsgBox("M2978", vb::vbYes);
    principale_.Unload();
    // The viewers are a local object of the test that sets them. A failed ASSERT returns before
    // that test's own reset, and the global pointer would outlive the object.
    SetDocumentViewers(nullptr);
    DocumentTitre = 0;
    PersonneCourante = 0;
    PersonneAffichee = 0;
    BaseTest::TearDown();
  }

  // Documents 1..n, titled so that the title order is the number order.
  static void Documents_Tries(int32_t n) {
    TriDocuments.clear();
    for (int32_t d = 1; d <= n; ++d) {
      char titre[16];
      // The zero padding makes text order equal number order: "Doc 00002" sorts before "Doc
      // 00010", where unpadded numbers would not. It holds up to 99999, well above the 32001
      // documents used below.
      std::snprintf(titre, sizeof titre, "Doc %05d", static_cast<int>(d));
      Document(d, titre, "Photo");
      TriDocuments += Coder_NumeroListe(d);
    }
  }
  // Opens the single list window or brings the open one forward, so calling it again within a test
  // yields the same object until that window is unloaded.
  static FrmLstImage& Liste() { return *static_cast<FrmLstImage*>(vb::BringForward("FrmLstImage")); }
  // The document numbers shown, top to bottom.
  static std::vector<int32_t> Lignes(const FrmLstImage& f) {
    std::vector<int32_t> v;
    // Column 0 holds the number as text; an empty cell would make stoi throw and fail the test.
    for (int r = 0; r < f.LstImage.Rows(); ++r) v.push_back(std::stoi(f.LstImage.TextMatrix(r, 0)));
    return v;
  }
  // Both ends are included, so Suite(3, 22) has 20 numbers, the length of a last page.
  static std::vector<int32_t> Suite(int32_t de, int32_t a) {
    std::vector<int32_t> v;
    for (int32_t i = de; i <= a; ++i) v.push_back(i);
    return v;
  }
  static int Ouvertes(const std::string& nom) {
    int n = 0;
    // The Loaded test leaves out a form that has been unloaded but not yet collected. The
    // comparison and the && are evaluated before +=, so each match adds 1.
    for (vb::Form* f : vb::Forms()) n += f->Name() == nom && f->Loaded();
    return n;
  }
  static void Choisir(FrmLstImage& f, int ligne) {
    // Sets the current row without going through the mouse handlers, so no tag is set and no drag
    // is armed.
    f.LstImage.SetRow(ligne);
  }

  Principale principale_;
  testing_support::ScriptedMessages messages_;
};

// ---- the list --------------------------------------------------------------------

TEST_F(Documents, AnEmptyBaseHidesTheBarAndOnlyDeleteAsks) {
  FrmLstImage& f = Liste();
  // No rows means that Document_Selectionne returns 0, which is why the three commands called
  // below open nothing.
  EXPECT_EQ(f.LstImage.Rows(), 0);
  EXPECT_FALSE(f.DéfilementV1.Visible());
  EXPECT_EQ(f.Caption(), "M259 &1 &2");
  f.CmdMaj_Click();
  f.CmdUtilisation_Click();
  f.CmdVisu_Click();
  EXPECT_EQ(Ouvertes("FrmDesImage") + Ouvertes("FrmUtilImage"), 0);
  // Delete asks before it looks for a selection, so an answer must be ready even here; the yes
  // then changes nothing.
  messages_.ExpectMsgBox("M617", vb::vbYes);
  f.CmdSupp_Click();
  EXPECT_EQ(messages_.asked().back().title, "M618 &1 &2");
  EXPECT_EQ(NombreDocuments, 0);
}

// Each case gives the document count, the expected step, maximum and large change, the value to
// set, and the first and last document shown. A maximum of 0 marks a hidden bar. For 32001
// documents the step is 2 and the maximum 31981 / 2 + 1 = 15991.5, rounded to 15992. Value 500
// then starts at 499 * 2 + 1 = 999, and value 15992 at 31983, leaving 19 rows on the last page.
TEST_F(Documents, TheBarPagesThroughTheTitleOrder) {
  struct Cas {
    int32_t documents, pas, maximum, grand, valeur, premier, dernier;
  } const cas[] = {
      {21, 1, 0, 0, 1, 1, 21},
      {22, 1, 3, 20, 1, 1, 21},
      {22, 1, 3, 20, 3, 3, 22},
      {32001, 2, 15992, 10, 1, 1, 21},
      {32001, 2, 15992, 10, 500, 999, 1019},
      {32001, 2, 15992, 10, 15992, 31983, 32001},
  };
  // The base is rebuilt only when the count differs from the previous case, so cases with equal
  // counts must stay next to each other; otherwise the 32001 documents would be created more than
  // once.
  int32_t faits = -1;
  for (const Cas& c : cas) {
    if (faits != c.documents) {
      for (vb::Form* lst : vb::Forms())
        if (lst->Name() == "FrmLstImage") lst->Unload();
      Documents_Tries(c.documents);
      faits = c.documents;
    }
    FrmLstImage& f = Liste();
    EXPECT_EQ(Pas_Defilement(c.documents), c.pas);
    EXPECT_EQ(f.DéfilementV1.Visible(), c.maximum != 0) << c.documents;
    if (c.maximum != 0) {
      EXPECT_EQ(f.DéfilementV1.Min(), 1);
      EXPECT_EQ(f.DéfilementV1.Max(), c.maximum);
      EXPECT_EQ(f.DéfilementV1.LargeChange(), c.grand);
      // Setting the value raises the bar's change event, which fills the page; no explicit refresh
      // is needed.
      f.DéfilementV1.SetValue(c.valeur);
    }
    EXPECT_EQ(Lignes(f), Suite(c.premier, c.dernier)) << c.documents << " " << c.valeur;
    EXPECT_EQ(f.LstImage.TextMatrix(0, 1), Lire_TitreDocument(c.premier));
    EXPECT_EQ(f.LstImage.TextMatrix(0, 2), "Photo");
  }
}

// With 23 documents the maximum is 4, so value 4 shows positions 4 to 23. The first deletion
// leaves 22 documents and a maximum of 3; the second leaves 21, which fit on one page, so the bar
// hides and the page returns to position 1 whatever value the bar still holds.
TEST_F(Documents, AListScrolledDownStartsAgainOnceFewDocumentsRemain) {
  Documents_Tries(23);
  FrmLstImage& f = Liste();
  f.DéfilementV1.SetValue(4);
  EXPECT_EQ(Lignes(f).front(), 4);
  for (int i = 0; i < 2; ++i) {
    messages_.ExpectMsgBox("M617", vb::vbYes);
    // The row is chosen again in each pass because the deletion before it refilled the grid.
    Choisir(f, 0);
    f.CmdSupp_Click();
  }
  EXPECT_EQ(NombreDocuments, 21);
  EXPECT_FALSE(f.DéfilementV1.Visible());
  EXPECT_EQ(Lignes(f).size(), 21u);
  EXPECT_EQ(Lignes(f).front(), 1);
}

TEST_F(Documents, DeleteCutsTheEntryFromTheTitleOrder) {
  Documents_Tries(4);
  DocumentTitre = 3;
  // Emptied here so that the "1" checked below can only come from the deletion.
  TriDocumentsModifie.clear();
  FrmLstImage& f = Liste();

  // No: nothing changes.
  Choisir(f, 1);
  messages_.ExpectMsgBox("M617", vb::vbNo);
  f.CmdSupp_Click();
  EXPECT_EQ(NombreDocuments, 4);

  messages_.ExpectMsgBox("M617", vb::vbYes);
  // The refusal returned before any refresh, so row 1 is still selected and document 2 is the one
  // deleted.
  f.CmdSupp_Click();
  EXPECT_EQ(TriDocuments, Coder_NumeroListe(1) + Coder_NumeroListe(3) + Coder_NumeroListe(4));
  EXPECT_EQ(NombreDocuments, 3);
  EXPECT_EQ(TriDocumentsModifie, "1");
  EXPECT_EQ(Position_Document(2), 0);
  // The highest number stays at 4 although three documents remain: deleting frees no number for
  // reuse.
  EXPECT_EQ(NumeroMaxDocument, 4);
  // Deleting another document leaves the base's own description alone; only the deletion of
  // document 3 further down clears it.
  EXPECT_EQ(DocumentTitre, 3);
  EXPECT_EQ(Lignes(f), (std::vector<int32_t>{1, 3, 4}));

  // The document that describes the base.
  Choisir(f, 1);
  messages_.ExpectMsgBox("M617", vb::vbYes);
  f.CmdSupp_Click();
  EXPECT_EQ(DocumentTitre, 0);
  EXPECT_EQ(TriDocuments, Coder_NumeroListe(1) + Coder_NumeroListe(4));
}

// A deleted document is cited by no person and no event any more; the
// other documents stay in their lists, in their places.
TEST_F(Documents, DeleteTakesTheDocumentOutOfEveryPersonsAndEventsList) {
  Documents_Tries(3);
  const int32_t p = Personne_Essai("MARTIN;Jean;;;"), q = Personne_Essai("ROUX;Anne;;;");
  Placer_TriPersonnes(1, p);
  Placer_TriPersonnes(2, q);
  // Document 2 is cited twice by the same person, so removing just its first occurrence would
  // leave 1, 3, 2 instead of 1, 3.
  for (int32_t d : {1, 2, 3, 2}) Maj_DocumentsPersonne(p, d, "A");
  Maj_DocumentsPersonne(q, 2, "A");
  Evenement(1, 30000, "BIRT", "Naissance");
  Placer_TriEvenements(1, 1);
  for (int32_t d : {2, 3}) Maj_DocumentsEvenement(1, d, "A");
  FrmLstImage& f = Liste();
  Choisir(f, 1);
  messages_.ExpectMsgBox("M617", vb::vbYes);
  f.CmdSupp_Click();
  EXPECT_EQ(Position_Document(2), 0);
  EXPECT_EQ(Lire_DocumentsPersonne(p), Coder_NumeroListe(1) + Coder_NumeroListe(3));
  // This person cited nothing else, so the list is now empty and its first place reads 0.
  EXPECT_EQ(Document_Personne(q, 1), 0);
  EXPECT_EQ(Lire_DocumentsEvenement(1), Coder_NumeroListe(3));
}

TEST_F(Documents, UpdateBringsAnOpenDescriptionForwardAndAddOpensANewOneEachTime) {
  Documents_Tries(3);
  // Makes document 3 the base's own description, which is what later puts its window in the other
  // mode.
  DocumentTitre = 3;
  FrmLstImage& f = Liste();
  Choisir(f, 1);
  f.CmdMaj_Click();
  ASSERT_EQ(Ouvertes("FrmDesImage"), 1);
  auto* d = dynamic_cast<FrmDesImage*>(vb::FindFormByTag("FrmDesImage", "I2"));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->TxtIntitulé.Text(), "Doc 00002");
  EXPECT_EQ(DocumentCourant, 2);

  // Each activation fills the page again, from its first row.
  vb::BringForward(&f);
  Choisir(f, 1);
  f.CmdMaj_Click();
  EXPECT_EQ(Ouvertes("FrmDesImage"), 1);
  // Updating the same document again activates the window already tagged with it instead of
  // opening a second one.
  EXPECT_EQ(principale_.ActiveChild(), d);

  // The base's own description opens in its mode.
  vb::BringForward(&f);
  Choisir(f, 2);
  f.CmdMaj_Click();
  auto* base = dynamic_cast<FrmDesImage*>(vb::FindFormByTag("FrmDesImage", "I3"));
  ASSERT_NE(base, nullptr);
  EXPECT_TRUE(base->Mode_DescriptionBase());
  EXPECT_FALSE(base->CmdFichier.Visible());

  for (int i = 0; i < 2; ++i) {
    vb::BringForward(&f);
    f.CmdAjout_Click();
  }
  // Two descriptions, for documents 2 and 3, plus two new ones. Both additions use the tag "I0",
  // yet the second does not reuse the first's window.
  EXPECT_EQ(Ouvertes("FrmDesImage"), 4);
  EXPECT_EQ(DocumentCourant, 0);
}

TEST_F(Documents, UsagesOpensANewWindowAtEachClickAndDisplayShowsTheDocument) {
  Documents_Tries(2);
  VuesEnregistrees vues;
  // The viewers are reached through a global pointer to this local object, hence the reset at the
  // end of the test.
  SetDocumentViewers(&vues);
  // The document has no file: it is shown in its description window.
  Ecrire_Document(2, Construire_FicheDocument(0, "Doc 00002", "", ""));
  FrmLstImage& f = Liste();
  Choisir(f, 1);
  f.CmdVisu_Click();
  // The double click is wired to the same command as the button, so document 2 is recorded a
  // second time.
  f.LstImage.DblClick();
  EXPECT_EQ(vues.montres, (std::vector<int32_t>{2, 2}));
  for (int i = 0; i < 2; ++i) {
    vb::BringForward(&f);
    f.CmdUtilisation_Click();
  }
  EXPECT_EQ(Ouvertes("FrmUtilImage"), 2);
  EXPECT_NE(vb::FindFormByTag("FrmUtilImage", "I2"), nullptr);
  SetDocumentViewers(nullptr);
}

// Calls the handlers directly, so the row is set by hand first, as the grid's press callback would
// do. The mouse does not move in between: the tag is already set by the press, and a plain click
// is enough to change the current document.
TEST_F(Documents, ARowIsDraggedAsItsDocumentAndTheReleaseMakesItCurrent) {
  Documents_Tries(3);
  FrmLstImage& f = Liste();
  f.LstImage.SetRow(2);
  f.LstImage_MouseDown(vb::vbLeftButton, 0, 100, 100);
  EXPECT_EQ(f.LstImage.Tag(), "I3");
  f.LstImage_MouseUp(vb::vbLeftButton, 0, 100, 100);
  EXPECT_EQ(DocumentCourant, 3);
}

// Forty documents give a maximum of 21, so value 10 is a valid position away from the top.
TEST_F(Documents, EscapeClosesTheListAndTheNextOpeningStartsAtTheFirstPage) {
  Documents_Tries(40);
  FrmLstImage& f = Liste();
  f.DéfilementV1.SetValue(10);
  int esc = vb::vbKeyEscape;
  f.Form_KeyPress(esc);
  EXPECT_EQ(Ouvertes("FrmLstImage"), 0);
  // Discards the unloaded window, so the next opening builds a new one and does not find the old
  // scroll position.
  vb::CollectUnloaded();
  EXPECT_EQ(Lignes(Liste()).front(), 1);
}

// The window still carries the tag of a deleted document, so saving must not bring number 2 back.
// The record gets the next number, 4, and its title "Doc 00002 bis" sorts between "Doc 00001" and
// "Doc 00003", which gives the order 1, 4, 3.
TEST_F(Documents, ADescriptionLeftOpenOnADeletedDocumentSavesANewOne) {
  Documents_Tries(3);
  FrmLstImage& f = Liste();
  Choisir(f, 1);
  f.CmdMaj_Click();
  auto* d = dynamic_cast<FrmDesImage*>(vb::FindFormByTag("FrmDesImage", "I2"));
  ASSERT_NE(d, nullptr);
  vb::BringForward(&f);
  Choisir(f, 1);
  messages_.ExpectMsgBox("M617", vb::vbYes);
  f.CmdSupp_Click();
  vb::BringForward(d);
  d->TxtIntitulé.SetText("Doc 00002 bis");
  ASSERT_TRUE(d->Enregistrer_Description());
  EXPECT_EQ(d->Tag(), "I4");
  EXPECT_EQ(Position_Document(2), 0);
  EXPECT_EQ(NombreDocuments, 3);
  EXPECT_EQ(TriDocuments, Coder_NumeroListe(1) + Coder_NumeroListe(4) + Coder_NumeroListe(3));
  vb::BringForward(&f);
  EXPECT_EQ(Lignes(f), (std::vector<int32_t>{1, 4, 3}));
}

// ---- the usages --------------------------------------------------------------------

class Utilisations : public Documents {
 protected:
  void SetUp() override {
    Documents::SetUp();
    Documents_Tries(3);
  }
  // Person n named and born so that its birth-year key is `annee`.
  static int32_t Personne(const std::string& nom, const std::string& annee) {
    // Numbers run from 1 in order of creation in the fresh base, and several tests below write
    // them out as literals.
    const int32_t n = Nouvelle_Personne();
    Ecrire_Identite(n, nom + ";Jean;;;");
    Ecrire_AnneeNaissance(n, annee);
    Ecrire_Sexe(n, "H");
    return n;
  }
  static void Ordre_Personnes(std::initializer_list<int32_t> ordre) {
    // Replaces the whole order with the given one. Persons left out still exist but have no place
    // in it, and nothing checks that the order is alphabetical.
    TriPersonnes.clear();
    for (int32_t p : ordre) TriPersonnes += Coder_NumeroListe(p);
  }
  static FrmUtilImage& Ouvrir(int32_t document) {
    vb::Form* f = vb::NewInstance("FrmUtilImage");
    // The tag tells the window which document to look up, so it is set before the window is
    // brought forward.
    f->SetTag("I" + std::to_string(document));
    vb::BringForward(f);
    return *static_cast<FrmUtilImage*>(f);
  }
  // Column 0 identifies the row: a bare number for a person, "E" and a number for an event.
  static std::vector<std::string> Cles(const FrmUtilImage& f) {
    std::vector<std::string> v;
    for (int r = 0; r < f.GrdIndiv.Rows(); ++r) v.push_back(f.GrdIndiv.TextMatrix(r, 0));
    return v;
  }
  // A drag from another window's control carrying `tag`.
  static vb::DragSource Source(const std::string& tag) {
    vb::DragSource s;
    s.Tag = tag;
    return s;
  }
  static void Deposer(FrmUtilImage& f, const std::string& tag) {
    const vb::DragSource s = Source(tag);
    // Entering comes first because the window takes a drop only after it has accepted the source
    // on entry.
    f.GrdIndiv_DragOver(s, 0, 0, vb::vbEnter);
    f.GrdIndiv.DropFrom(s, 0, 0);
  }
};

TEST_F(Utilisations, AnUndatedEventShowsNoDate) {
  Evenement(8, kJourSansDate, "Mariage");
  Maj_DocumentsEvenement(8, 2, "A");
  TriEvenements = Coder_NumeroListe(8);
  FrmUtilImage& f = Ouvrir(2);
  ASSERT_EQ(Cles(f), std::vector<std::string>{"E8"});
  EXPECT_EQ(f.GrdIndiv.TextMatrix(0, 2), "");
}

TEST_F(Utilisations, PersonsInTheirOrderThenEventsEachCitationARow) {
  // Persons 1..45; 12 (named B) and 45 (named A) cite document 2.
  for (int i = 1; i <= 45; ++i) Personne(i == 45 ? "AAA" : i == 12 ? "BBB" : "ZZZ", "1800");
  // The order puts 45 before 12, so the rows prove that the window follows TriPersonnes and not
  // the numbers.
  Ordre_Personnes({45, 12});
  Maj_DocumentsPersonne(12, 2, "A");
  // A citation of another document comes first in this list, so the search has to go beyond the
  // first place; it adds no row of its own.
  Maj_DocumentsPersonne(45, 1, "A");
  Maj_DocumentsPersonne(45, 2, "A");
  Evenement(7, vb::DayNumber(1850, 3, 4), "Naissance", "de Jean");
  Evenement(8, 0);
  Maj_DocumentsEvenement(7, 2, "A");
  // The event cites the document twice on purpose, and each citation gives its own E7 row. Event 8
  // comes earlier in the order but cites nothing, so it has none.
  Maj_DocumentsEvenement(7, 2, "A");
  TriEvenements = Coder_NumeroListe(8) + Coder_NumeroListe(7);
  FrmUtilImage& f = Ouvrir(2);
  EXPECT_EQ(f.Caption(), "Doc 00002");
  EXPECT_EQ(Cles(f), (std::vector<std::string>{"45", "12", "E7", "E7"}));
  EXPECT_EQ(f.GrdIndiv.TextMatrix(0, 1), Nom_Personne(45));
  EXPECT_EQ(f.GrdIndiv.TextMatrix(0, 2), Calculer_DatesVie(45));
  EXPECT_EQ(f.GrdIndiv.TextMatrix(2, 1), Libelle_TypeEvenement(7) + " de Jean");
  EXPECT_EQ(f.GrdIndiv.TextMatrix(2, 2), "4/3/1850");
  // Both buttons stay off until the user presses or clicks in the grid.
  EXPECT_FALSE(f.CmdMaj.Enabled());
  EXPECT_FALSE(f.CmdAffichage.Enabled());

  // Filled once: a later citation shows only in a new window.
  Maj_DocumentsPersonne(1, 2, "A");
  Ordre_Personnes({45, 12, 1});
  // Moving to the main window and back activates the list of usages again, which must not refill
  // it.
  vb::BringForward(&principale_);
  vb::BringForward(&f);
  EXPECT_EQ(Cles(f).size(), 4u);
  // The new window finds persons 45, 12 and 1 and the two E7 rows.
  EXPECT_EQ(Cles(Ouvrir(2)).size(), 5u);
}

// Both persons start with 200 citations of document 1. For p, document 3 comes 201st and is not
// found. For q, "S" first takes document 1 out, so document 3 lands within the first 200 and gives
// the single row "2".
TEST_F(Utilisations, OnlyTheFirstTwoHundredCitationsAreLookedAt) {
  const int32_t p = Personne("AAA", "1800"), q = Personne("BBB", "1800");
  Ordre_Personnes({p, q});
  for (int k = 1; k <= 200; ++k) {
    Maj_DocumentsPersonne(p, 1, "A");
    Maj_DocumentsPersonne(q, 1, "A");
  }
  Maj_DocumentsPersonne(p, 3, "A");
  Maj_DocumentsPersonne(q, 1, "S");
  Maj_DocumentsPersonne(q, 3, "A");
  EXPECT_EQ(Cles(Ouvrir(3)), (std::vector<std::string>{"2"}));
}

TEST_F(Utilisations, ADocumentNobodyCitesAndATagOfNoDocument) {
  Personne("AAA", "1800");
  Ordre_Personnes({1});
  FrmUtilImage& f = Ouvrir(1);
  EXPECT_EQ(f.GrdIndiv.Rows(), 0);
  EXPECT_EQ(f.Caption(), "Doc 00001");
  // Document 0 does not exist, so the window keeps its general caption and stays empty.
  FrmUtilImage& g = Ouvrir(0);
  EXPECT_EQ(g.GrdIndiv.Rows(), 0);
  EXPECT_EQ(g.Caption(), "Utilisation");
  // Nothing to open or to centre on an empty list, even with the buttons on.
  PersonneAffichee = 1;
  // A click enables the buttons even without a row, so the commands themselves have to cope with
  // an empty grid.
  g.GrdIndiv.Click();
  EXPECT_TRUE(g.CmdMaj.Enabled());
  g.CmdMaj_Click();
  g.CmdAffichage_Click();
  EXPECT_EQ(PersonneAffichee, 1);
  EXPECT_EQ(PersonneCourante, 0);
}

TEST_F(Utilisations, APersonDroppedCitesTheDocumentAndTakesItsPlaceByBirthYear) {
  // These persons get numbers 1 to 4, so "3" below is the one born in 1850 and "4" the one born in
  // 1700.
  const int32_t a = Personne("AAA", "1800"), b = Personne("BBB", "1900"), c = Personne("CCC", "1850"),
                d = Personne("DDD", "1700");
  Ordre_Personnes({a, b, c, d});
  Maj_DocumentsPersonne(a, 2, "A");
  Maj_DocumentsPersonne(b, 2, "A");
  Evenement(5, 0);
  Maj_DocumentsEvenement(5, 2, "A");
  TriEvenements = Coder_NumeroListe(5);
  FrmUtilImage& f = Ouvrir(2);
  ASSERT_EQ(Cles(f), (std::vector<std::string>{"1", "2", "E5"}));

  // 1850: after the last person row born earlier (1800), event rows passed over.
  Deposer(f, std::to_string(c));
  EXPECT_EQ(Cles(f), (std::vector<std::string>{"1", "3", "2", "E5"}));
  EXPECT_EQ(Document_Personne(c, 1), 2);
  // The drop also restores the background that entering had changed.
  EXPECT_EQ(f.GrdIndiv.BackColor(), 16777215);
  // 1700: nobody is born earlier, so at the top.
  Deposer(f, std::to_string(d));
  EXPECT_EQ(Cles(f).front(), "4");
  // Twice: a second citation and a second row.
  Deposer(f, std::to_string(c));
  EXPECT_EQ(Document_Personne(c, 2), 2);
  // Four persons and one event make five rows, and the repeated drop adds the sixth.
  EXPECT_EQ(Cles(f).size(), 6u);
}

TEST_F(Utilisations, ADropOnAListOfEventsOnlyGoesToTheTop) {
  const int32_t a = Personne("AAA", "1800");
  Ordre_Personnes({a});
  Evenement(5, 0);
  Maj_DocumentsEvenement(5, 1, "A");
  TriEvenements = Coder_NumeroListe(5);
  FrmUtilImage& f = Ouvrir(1);
  // There is no person row to compare birth years with, so the new row goes above the event.
  Deposer(f, "1");
  EXPECT_EQ(Cles(f), (std::vector<std::string>{"1", "E5"}));
}

TEST_F(Utilisations, OnlyALivePersonIsTakenAndOnlyAfterTheFeedbackAcceptedIt) {
  const int32_t a = Personne("AAA", "1800");
  Ordre_Personnes({a});
  FrmUtilImage& f = Ouvrir(1);
  struct Cas {
    // Only person 1 exists, so "2" is a number without a person. The others are zero, negative,
    // not a number, empty, or carry the prefix of a document or an event.
    std::string tag;
  } const refuses[] = {{"0"}, {"2"}, {"-1"}, {"abc"}, {""}, {"I1"}, {"E1"}};
  for (const Cas& c : refuses) {
    Deposer(f, c.tag);
    EXPECT_EQ(f.GrdIndiv.Rows(), 0) << c.tag;
    EXPECT_EQ(Document_Personne(a, 1), 0) << c.tag;
  }
  // A document or an event gives no feedback; a person does, both ways.
  f.GrdIndiv_DragOver(Source("I2"), 0, 0, vb::vbEnter);
  EXPECT_EQ(f.GrdIndiv.BackColor(), 16777215);
  f.GrdIndiv_DragOver(Source("1"), 0, 0, vb::vbEnter);
  // The changed background is the visible sign that the source was accepted; the refused document
  // above left it as it was.
  EXPECT_EQ(f.GrdIndiv.BackColor(), 0);
  // Leaving also withdraws the acceptance, which is why the drop that follows without a new entry
  // has no effect.
  f.GrdIndiv_DragOver(Source("1"), 0, 0, vb::vbLeave);
  EXPECT_EQ(f.GrdIndiv.BackColor(), 16777215);
  // Dropped without having been accepted on entering: nothing.
  f.GrdIndiv.DropFrom(Source("1"), 0, 0);
  EXPECT_EQ(f.GrdIndiv.Rows(), 0);
}

TEST_F(Utilisations, CtrlDragsEveryKeyAndAPlainPressOnlyAPerson) {
  for (int i = 1; i <= 45; ++i) Personne(i == 12 ? "AAA" : "BBB", "1800");
  Ordre_Personnes({12, 45});
  Maj_DocumentsPersonne(12, 1, "A");
  Maj_DocumentsPersonne(45, 1, "A");
  Evenement(7, 0);
  Maj_DocumentsEvenement(7, 1, "A");
  TriEvenements = Coder_NumeroListe(7);
  FrmUtilImage& f = Ouvrir(1);
  f.GrdIndiv_MouseDown(vb::vbLeftButton, vb::vbCtrlMask, 0, 0);
  // The keys are joined in row order, with a space after each one including the last; the single
  // key of a plain press below has none.
  EXPECT_EQ(f.GrdIndiv.Tag(), "12 45 E7 ");
  EXPECT_EQ(f.GrdIndiv.Row(), 2);
  EXPECT_TRUE(f.CmdMaj.Enabled());

  // Emptied so that the next check sees only what the plain press writes.
  f.GrdIndiv.SetTag("");
  f.GrdIndiv.SetRow(1);
  f.GrdIndiv_MouseDown(vb::vbLeftButton, 0, 0, 0);
  EXPECT_EQ(f.GrdIndiv.Tag(), "45");
  // An event row starts no drag but enables the buttons.
  f.GrdIndiv.SetTag("");
  // Turned off again, since the Ctrl press had already enabled the buttons and would hide the
  // effect of this press.
  f.CmdMaj.SetEnabled(false);
  f.GrdIndiv.SetRow(2);
  f.GrdIndiv_MouseDown(vb::vbLeftButton, 0, 0, 0);
  EXPECT_EQ(f.GrdIndiv.Tag(), "");
  EXPECT_TRUE(f.CmdMaj.Enabled());
}

TEST_F(Utilisations, UpdateOpensThePersonOrTheEventWindowAndDisplayCentresTheChart) {
  const int32_t a = Personne("AAA", "1800");
  Ordre_Personnes({a});
  Maj_DocumentsPersonne(a, 1, "A");
  Evenement(7, 0);
  Maj_DocumentsEvenement(7, 1, "A");
  TriEvenements = Coder_NumeroListe(7);
  std::vector<int32_t> dessins;
  // Records who would be drawn instead of drawing the chart, so the test can count the redraws as
  // well as check the person.
  principale_.Afficher_Famille = [&] { dessins.push_back(PersonneAffichee); };
  vb::Form fiche("FrmMisajour", true);
  // Hands out this local form as the person window and loads it on first use. The lambda refers to
  // local variables, so both hooks are cleared before the test ends.
  FenetreFiche = [&] {
    if (!fiche.Loaded()) fiche.Load();
    return &fiche;
  };
  FrmUtilImage& f = Ouvrir(1);

  f.GrdIndiv.SetRow(0);
  f.CmdMaj_Click();
  EXPECT_EQ(PersonneCourante, a);
  f.CmdAffichage_Click();
  EXPECT_EQ(PersonneAffichee, a);
  EXPECT_EQ(dessins, (std::vector<int32_t>{a}));

  // An event row: its window, once; the chart stays on its person.
  vb::BringForward(&f);
  f.GrdIndiv.SetRow(1);
  f.CmdMaj_Click();
  vb::Form* evt = vb::FindFormByTag("FrmDesEvt", "E7");
  ASSERT_NE(evt, nullptr);
  vb::BringForward(&f);
  f.CmdMaj_Click();
  // The second update finds the window tagged "E7" and activates it instead of opening another.
  EXPECT_EQ(Ouvertes("FrmDesEvt"), 1);
  EXPECT_EQ(principale_.ActiveChild(), evt);
  f.CmdAffichage_Click();
  EXPECT_EQ(PersonneAffichee, a);
  // The event row neither changes the displayed person nor asks for another drawing.
  EXPECT_EQ(dessins.size(), 1u);
  fiche.Unload();
  FenetreFiche = nullptr;
  principale_.Afficher_Famille = nullptr;
}

// ---- the picture-format marks ----------------------------------------------------

class Graphisme : public Documents {
 protected:
  static FrmGraphisme& Ouvrir() { return *static_cast<FrmGraphisme*>(vb::BringForward("FrmGraphisme")); }
  static std::string Valeur(const std::string& format, const std::string& absente = "(absente)") {
    // The default text tells a key that is absent from one stored with an empty value, a
    // difference the tests below rely on.
    return vb::GetSetting(kAppReglages, "Graphisme", format, absente);
  }
  static int Ligne(const std::string& format) {
    const auto& f = FrmGraphisme::Formats();
    // The index in the format list is also the grid row. An unknown format gives the size of the
    // list, one past the last row.
    return static_cast<int>(std::find(f.begin(), f.end(), format) - f.begin());
  }
  static void Cliquer(FrmGraphisme& f, const std::string& format) {
    // The click handler acts on the current row, so the row is set first; each click flips that
    // format's mark.
    f.Grid1.SetRow(Ligne(format));
    f.Grid1_Click();
  }
};

TEST_F(Graphisme, EighteenRowsWithEmfLastAndNoJpg) {
  FrmGraphisme& f = Ouvrir();
  ASSERT_EQ(f.Grid1.Rows(), 18);
  EXPECT_EQ(f.Grid1.TextMatrix(0, 0), "BMP");
  EXPECT_EQ(f.Grid1.TextMatrix(15, 0), "WMF");
  EXPECT_EQ(f.Grid1.TextMatrix(17, 0), "EMF");
  for (int r = 0; r < 18; ++r) {
    EXPECT_NE(f.Grid1.TextMatrix(r, 0), "JPG");
    // With nothing stored, a format counts as accepted, which M714 shows; M713 is the refusing
    // mark.
    EXPECT_EQ(f.Grid1.TextMatrix(r, 1), "M714 &1 &2");
  }
  EXPECT_EQ(f.Caption(), "M276 &1 &2");
  EXPECT_GE(f.Top(), 0);
}

// A fixed dialog border: the user cannot resize the window.
TEST_F(Graphisme, TheWindowKeepsItsSize) {
  FrmGraphisme& f = Ouvrir();
  // The document area wraps the form in a QMdiSubWindow, and that frame is what a user would
  // resize, so the test enlarges it and expects its size to stay.
  auto* cadre = qobject_cast<QMdiSubWindow*>(f.window()->parentWidget());
  ASSERT_NE(cadre, nullptr);
  const QSize taille = cadre->size();
  cadre->resize(taille + QSize(200, 200));
  EXPECT_EQ(cadre->size(), taille);
  EXPECT_FALSE(cadre->windowFlags() & Qt::WindowMaximizeButtonHint);
}

TEST_F(Graphisme, NoThenYesAgainLeavesTheKeyEmpty) {
  // JPG has no row in the grid, so a value stored for it must come through both validations
  // unchanged.
  vb::SaveSetting(kAppReglages, "Graphisme", "JPG", "Non");
  FrmGraphisme& f = Ouvrir();
  Cliquer(f, "PCX");
  EXPECT_EQ(f.Grid1.TextMatrix(Ligne("PCX"), 1), "M713 &1 &2");
  f.CmdValider_Click();
  EXPECT_EQ(Valeur("PCX"), "Non");
  // A format whose mark did not change gets no key at all.
  EXPECT_EQ(Valeur("BMP"), "(absente)");
  vb::CollectUnloaded();

  FrmGraphisme& g = Ouvrir();
  EXPECT_EQ(g.Grid1.TextMatrix(Ligne("PCX"), 1), "M713 &1 &2");
  Cliquer(g, "PCX");
  g.CmdValider_Click();
  // Going back to yes stores an empty value over "Non" and does not remove the key.
  EXPECT_EQ(Valeur("PCX"), "");
  EXPECT_EQ(Valeur("JPG"), "Non");
}

TEST_F(Graphisme, OnlyChangedMarksAreWrittenAndAbandonWritesNothing) {
  vb::SaveSetting(kAppReglages, "Graphisme", "TIF", "peut-être");
  vb::SaveSetting(kAppReglages, "Graphisme", "GIF", "Non");
  FrmGraphisme& f = Ouvrir();
  // A hand-written value reads as no.
  EXPECT_EQ(f.Grid1.TextMatrix(Ligne("TIF"), 1), "M713 &1 &2");
  f.CmdValider_Click();
  EXPECT_EQ(Valeur("BMP"), "(absente)");
  EXPECT_EQ(Valeur("GIF"), "Non");
  // Saved with its no mark, it becomes "Non".
  EXPECT_EQ(Valeur("TIF"), "Non");
  // Discards the validated window, so that the next opening reads the marks back from the
  // settings.
  vb::CollectUnloaded();

  FrmGraphisme& g = Ouvrir();
  Cliquer(g, "BMP");
  Cliquer(g, "GIF");
  // Both marks were flipped before this, one from an absent key and one from "Non", and neither
  // change may reach the settings.
  g.CmdAbandon.Click();
  EXPECT_EQ(Valeur("BMP"), "(absente)");
  EXPECT_EQ(Valeur("GIF"), "Non");
}

TEST_F(Graphisme, MarksAreKeptWhateverTheCellsShowAndFollowTheLanguage) {
  vb::SaveSetting(kAppReglages, "Graphisme", "GIF", "Non");
  FrmGraphisme& f = Ouvrir();
  // Cells written in another language: the marks stay what they were.
  for (int r = 0; r < f.Grid1.Rows(); ++r) f.Grid1.SetTextMatrix(r, 1, "autre langue");
  // Translating rewrites the cells from the marks the window holds, so the foreign text placed
  // above disappears and the marks remain.
  textes::Traduire_Feuille(f);
  EXPECT_EQ(f.Grid1.TextMatrix(Ligne("GIF"), 1), "M713 &1 &2");
  EXPECT_EQ(f.Grid1.TextMatrix(Ligne("BMP"), 1), "M714 &1 &2");
  // Foreign text again, this time before validating: if the marks were read back from the cells,
  // GIF or BMP would be stored wrongly.
  for (int r = 0; r < f.Grid1.Rows(); ++r) f.Grid1.SetTextMatrix(r, 1, "autre langue");
  f.CmdValider_Click();
  EXPECT_EQ(Valeur("GIF"), "Non");
  EXPECT_EQ(Valeur("BMP"), "(absente)");
}

TEST_F(Graphisme, TheWindowsAreRegisteredForTheirMenuItems) {
  for (const char* nom : {"FrmLstImage", "FrmUtilImage", "FrmGraphisme"}) EXPECT_TRUE(vb::FormRegistered(nom)) << nom;
  // One program-wide list and one settings window.
  EXPECT_EQ(vb::BringForward("FrmLstImage"), vb::BringForward("FrmLstImage"));
  EXPECT_EQ(vb::BringForward("FrmGraphisme"), vb::BringForward("FrmGraphisme"));
  for (const char* nom : {"FrmLstImage", "FrmUtilImage", "FrmGraphisme"}) {
    // The usages window opens anew for each request, so it is built as an instance here, while the
    // two others exist once.
    vb::Form* f = std::string(nom) == "FrmUtilImage" ? vb::NewInstance(nom) : vb::BringForward(nom);
    EXPECT_TRUE(textes::Verifier_Table(*f).empty()) << nom;
  }
}

}  // namespace
