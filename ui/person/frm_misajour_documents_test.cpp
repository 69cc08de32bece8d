/*
 * Drives the documents tab through its button and grid handlers and compares the person's stored
 * list with the grid rows and the windows opened. The fixture fills a base with documents, creates
 * one person and replaces the document viewers by a recorder, so that viewing leaves numbers to
 * check. A test opens the person window with Fiche, giving the list it needs, and selects a row
 * before pressing a button, since the handlers read the grid's current row. Drops need a
 * drag-enter first, because the grid's colour decides whether they are accepted.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/base_file.h"
#include "base/documents.h"
#include "base/orders.h"
#include "base/person_lists.h"
#include "base/persons_test_support.h"
#include "base/settings_base.h"
#include "common/code_table.h"
#include "common/edition.h"
#include "common/message.h"
#include "platform/ui/form.h"
#include "platform/ui/form_ways.h"
#include "platform/ui/system_colors.h"
#include "testing/scripted_messages.h"
#include "testing/test_folder.h"
#include "ui/documents/frm_des_image.h"
#include "ui/main/entrees_fenetres.h"
#include "ui/main/historiques.h"
#include "ui/main/mdi_form1.h"
#include "ui/main/r_affich.h"
#include "ui/person/frm_misajour.h"

namespace {

class Principale : public MDIForm1 {
 public:
  // Nothing is loaded here, so the main window can be shown without its usual start-up work.
  void Form_Load() override {}
};

// Notes the documents it is asked to show.
class Visionneuses : public DocumentViewers {
 public:
  // Answering true tells the caller that the document is on view. Both image calls and the
  // description call record into the same list, in the order they arrive.
  bool ActivateImageViewer(int32_t d) override {
    vus.push_back(d);
    return true;
  }
  void OpenAddress(const std::string&) override {}
  void OpenHtmlFile(const std::string&) override {}
  void OpenImageViewer(int32_t d) override { vus.push_back(d); }
  void ShowDescription(int32_t d, bool) override { vus.push_back(d); }
  std::vector<int32_t> vus;
};

// A person with documents 1 to 3 (titles "Acte 1" ...) in a base of 20
// documents, the person window and the document windows as the program has them.
class DocumentsFiche : public persons_test::BaseTest {
 protected:
  void SetUp() override {
    BaseTest::SetUp();
    // Entries 1 to 10 of the person and marriage tables get the same blank contents, whatever
    // stood there before.
    for (int i = 1; i <= 10; ++i) {
      CodesDonneesIndividu[i] = CodesDonneesMariage[i] = " ";
      AffichageDonneesIndividu[i] = AffichageDonneesMariage[i] = " ";
      LibellesDonneesIndividu[i] = LibellesDonneesMariage[i] = "";
    }
    // Document 2 alone gets the type text of message 967; the describing test looks for that text
    // in the window's type box.
    for (int32_t d = 1; d <= 20; ++d) Document(d, "Acte " + std::to_string(d), d == 2 ? Lire_Message(967) : "Image");
    // The documents' file, beside the base.
    testing_support::WriteFile(dossier.File("fichier.txt"), "texte");
    p_ = Nouvelle_Personne();
    Ecrire_Identite(p_, "MARTIN;Jean;;;");
    Ecrire_Sexe(p_, "H");
    TriPersonnes += Coder_NumeroListe(p_);
    Vider_HistoriquePersonnes();
    Installer_FrmMisajour();
    Enregistrer_FenetresDocuments();
    // The former viewers are kept for TearDown: vues_ dies with the fixture, and the global
    // pointer must not outlive it.
    ancienneVue_ = SetDocumentViewers(&vues_);
    principale_.Show();
  }
  // Windows are unloaded while the base and the recorder still exist. Description windows are
  // taken in a loop because several can be open at once, one for each document described.
  void TearDown() override {
    while (vb::Form* f = vb::FindForm("FrmDesImage")) f->Unload();
    if (FrmMisajour* f = FicheChargee()) f->Unload();
    vb::CollectUnloaded();
    principale_.Unload();
    SetDocumentViewers(ancienneVue_);
    // These globals outlive a test, so they are put back to zero for the next one.
    SaisieEnCours = SaisieMariageEnCours = 0;
    PersonneCourante = 0;
    DocumentTitre = 0;
    Vider_HistoriquePersonnes();
    BaseTest::TearDown();
  }
  // Any open person window is unloaded before the list is written, so the new one reads the new
  // list. A reference from an earlier call must not be used after this.
  FrmMisajour& Fiche(std::vector<int32_t> documents) {
    // Shown anew.
    if (FrmMisajour* f = FicheChargee()) f->Unload();
    vb::CollectUnloaded();
    std::string liste;
    for (int32_t d : documents) liste += Coder_NumeroListe(d);
    Ecrire_DocumentsPersonne(p_, liste);
    Ouvrir_FichePersonne(p_);
    return *FicheChargee();
  }
  // Reads the stored list up to the first empty place. Entries that the grid does not show are
  // included, which is what Lignes is compared with.
  std::vector<int32_t> Liste() const {
    std::vector<int32_t> l;
    for (int32_t k = 1; Document_Personne(p_, k) != 0; ++k) l.push_back(Document_Personne(p_, k));
    return l;
  }
  static std::vector<int32_t> Lignes(const FrmMisajour& f) {
    std::vector<int32_t> l;
    for (int r = 0; r < f.LstImage.Rows(); ++r) l.push_back(std::stoi(f.LstImage.TextMatrix(r, 0)));
    return l;
  }
  // The row is set first because the click handler reads it to choose the buttons to show.
  static void Cliquer(FrmMisajour& f, int r) {
    f.LstImage.SetRow(r);
    f.LstImage.Click();
  }
  static vb::DragSource Glisse(const std::string& tag) {
    vb::DragSource s;
    s.Tag = tag;
    return s;
  }
  // The enter event colours the grid, and the drop is accepted only on that colour; for a refused
  // tag neither step has an effect.
  static void Deposer(FrmMisajour& f, const std::string& tag) {
    f.LstImage_DragOver(Glisse(tag), vb::vbEnter);
    f.LstImage.DropFrom(Glisse(tag), 0, 0);
  }
  static int Fenetres(const std::string& tag) {
    int n = 0;
    for (vb::Form* w : vb::Forms())
      if (w->Name() == "FrmDesImage" && w->Loaded() && w->Tag() == tag) ++n;
    return n;
  }

  Principale principale_;
  Visionneuses vues_;
  DocumentViewers* ancienneVue_ = nullptr;
  int32_t p_ = 0;
};

TEST_F(DocumentsFiche, TheMoveButtonsShowOnlyWhereAMoveIsPossible) {
  FrmMisajour& f = Fiche({1, 2, 3});
  EXPECT_FALSE(f.CmdDesImage.Enabled());
  EXPECT_FALSE(f.CmdImgUp.Visible());
  struct Cas {
    int ligne;
    bool haut, bas;
  } const cas[] = {{0, false, true}, {1, true, true}, {2, true, false}};
  for (const Cas& c : cas) {
    Cliquer(f, c.ligne);
    EXPECT_EQ(f.CmdImgUp.Visible(), c.haut) << c.ligne;
    EXPECT_EQ(f.CmdImgDown.Visible(), c.bas) << c.ligne;
    EXPECT_TRUE(f.CmdDesImage.Enabled() && f.CmdVisuImage.Enabled() && f.CmdSuppImage.Enabled());
  }
  // A single row is first and last at once, so it can move neither way.
  FrmMisajour& g = Fiche({4});
  Cliquer(g, 0);
  EXPECT_FALSE(g.CmdImgUp.Visible());
  EXPECT_FALSE(g.CmdImgDown.Visible());
}

TEST_F(DocumentsFiche, UpOnTheSecondRowExchangesTheFirstTwoInTheListAndTheGrid) {
  FrmMisajour& f = Fiche({1, 2, 3});
  Cliquer(f, 1);
  f.CmdImgUp.Click();
  EXPECT_EQ(Liste(), (std::vector<int32_t>{2, 1, 3}));
  EXPECT_EQ(Lignes(f), (std::vector<int32_t>{2, 1, 3}));
  // Refilling the grid hides both buttons until a row is clicked, so the next move begins with a
  // click.
  EXPECT_FALSE(f.CmdImgUp.Visible());
  EXPECT_FALSE(f.CmdImgDown.Visible());
  Cliquer(f, 1);
  // From 2, 1, 3, row 1 goes down: places 2 and 3 are exchanged, giving 2, 3, 1.
  f.CmdImgDown.Click();
  EXPECT_EQ(Liste(), (std::vector<int32_t>{2, 3, 1}));
}

TEST_F(DocumentsFiche, AVanishedDocumentInTheListNeverChangesPlace) {
  // Document 21 was never written: listed, not shown.
  FrmMisajour& f = Fiche({21, 1, 2});
  ASSERT_EQ(Lignes(f), (std::vector<int32_t>{1, 2}));
  // Row 1 shows document 2, stored at place 3, and the row above stands for place 2. Exchanging by
  // row number would have moved the hidden entry 21.
  Cliquer(f, 1);
  f.CmdImgUp.Click();
  EXPECT_EQ(Liste(), (std::vector<int32_t>{21, 2, 1}));
  EXPECT_EQ(Lignes(f), (std::vector<int32_t>{2, 1}));
}

TEST_F(DocumentsFiche, DetachingTakesTheFirstCopyOutWithoutAQuestion) {
  FrmMisajour& f = Fiche({1, 2, 1});
  testing_support::ScriptedMessages messages;  // nothing asked
  // The selected row is the second copy of document 1, but the removal goes by number and takes
  // the copy at place 1.
  Cliquer(f, 2);
  f.CmdSuppImage.Click();
  EXPECT_EQ(Liste(), (std::vector<int32_t>{2, 1}));
  // Detaching changes the person's list only; the document keeps its place in the base.
  EXPECT_NE(Position_Document(1), 0);
  // No row selected: nothing.
  f.LstImage.SetRows(0);
  f.CmdSuppImage.Click();
  f.CmdVisuImage.Click();
  f.CmdDesImage.Click();
  EXPECT_EQ(Liste(), (std::vector<int32_t>{2, 1}));
  EXPECT_TRUE(vues_.vus.empty());
  EXPECT_EQ(vb::FindForm("FrmDesImage"), nullptr);
}

TEST_F(DocumentsFiche, ViewingShowsTheSelectedDocumentByButtonOrDoubleClick) {
  FrmMisajour& f = Fiche({1, 2});
  Cliquer(f, 1);
  f.CmdVisuImage.Click();
  f.LstImage.DblClick();
  // The button and the double-click each give one entry, both for the selected row's document.
  EXPECT_EQ(vues_.vus, (std::vector<int32_t>{2, 2}));
}

TEST_F(DocumentsFiche, DroppedDocumentsAreAppendedOnlyWhenTheyAreDocumentsOfTheBase) {
  FrmMisajour& f = Fiche({1, 2});
  const int32_t repos = f.LstImage.BackColor();
  // An event brings no feedback and no drop.
  f.LstImage_DragOver(Glisse("E3"), vb::vbEnter);
  EXPECT_EQ(f.LstImage.BackColor(), repos);
  f.LstImage.DropFrom(Glisse("E3"), 0, 0);
  // A document the person has already: a second row.
  Deposer(f, "I2");
  EXPECT_EQ(Liste(), (std::vector<int32_t>{1, 2, 2}));
  EXPECT_EQ(Lignes(f), (std::vector<int32_t>{1, 2, 2}));
  EXPECT_EQ(f.LstImage.BackColor(), vb::SystemColor(5));
  // Numbers that name no document of the base are refused.
  for (const char* tag : {"I999", "I21", "I0", "I", "I2.5", "I-1"}) Deposer(f, tag);
  // A drop after the drag left the grid is refused too.
  f.LstImage_DragOver(Glisse("I5"), vb::vbEnter);
  f.LstImage_DragOver(Glisse("I5"), vb::vbLeave);
  EXPECT_EQ(f.LstImage.BackColor(), vb::SystemColor(5));
  f.LstImage.DropFrom(Glisse("I5"), 0, 0);
  // One check covers the refused drops: 999 and 21 lie beyond the 20 documents, "I0", "I" and
  // "I-1" are below 1, 2.5 is not whole, and document 5 came after the colour was gone.
  EXPECT_EQ(Liste(), (std::vector<int32_t>{1, 2, 2}));
  // A document dropped on the names box is no person.
  f.Picture3.DropFrom(Glisse("I3"), 0, 0);
  EXPECT_EQ(PersonneCourante, p_);
  EXPECT_EQ(Liste(), (std::vector<int32_t>{1, 2, 2}));
}

TEST_F(DocumentsFiche, DescribingOpensOneWindowAndTheBasesOwnDocumentInTheEMailLayout) {
  // Makes document 2 the base's own document before its description is opened.
  DocumentTitre = 2;
  FrmMisajour& f = Fiche({1, 2});
  Cliquer(f, 0);
  f.CmdDesImage.Click();
  f.CmdDesImage.Click();
  // The tag carries the document number, so the second click on the same row finds the first
  // window and opens no other.
  EXPECT_EQ(Fenetres("I1"), 1);
  EXPECT_EQ(DocumentCourant, 1);
  Cliquer(f, 1);
  f.CmdDesImage.Click();
  auto* base = dynamic_cast<FrmDesImage*>(vb::FindFormByTag("FrmDesImage", "I2"));
  ASSERT_NE(base, nullptr);
  EXPECT_EQ(base->Label(1).Caption(), "E-Mail");
  EXPECT_FALSE(base->CmdVisu.Visible());
  EXPECT_FALSE(base->CmdFichier.Visible());
  EXPECT_EQ(base->CboTypeDoc.Text(), Lire_Message(967));
  // The window of document 1 is still open beside it, and it keeps the ordinary layout.
  auto* autre = dynamic_cast<FrmDesImage*>(vb::FindFormByTag("FrmDesImage", "I1"));
  ASSERT_NE(autre, nullptr);
  EXPECT_NE(autre->Label(1).Caption(), "E-Mail");
}

TEST_F(DocumentsFiche, ANewDocumentIsDescribedForThePersonAndJoinsItsList) {
  FrmMisajour& f = Fiche({1});
  // A number left from earlier work, which the button has to clear.
  DocumentCourant = 5;
  f.CmdCréImage.Click();
  EXPECT_EQ(DocumentCourant, 0);
  auto* nouveau = dynamic_cast<FrmDesImage*>(vb::FindFormByTag("FrmDesImage", "M0"));
  ASSERT_NE(nouveau, nullptr);
  nouveau->TxtIntitulé.SetText("Portrait");
  ASSERT_TRUE(nouveau->Enregistrer_Description());
  // NumeroMaxDocument is read after the save, so it is the number the new document has just
  // received.
  EXPECT_EQ(Liste(), (std::vector<int32_t>{1, NumeroMaxDocument}));
  // The open person window has been refreshed by the save, without being opened again.
  EXPECT_EQ(f.LstImage.Rows(), 2);
}

}  // namespace
