// The documents tab of the event window, driven as the user drives it, with
// the document description windows registered as the program registers them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/documents.h"
#include "platform/ui/form_ways.h"
#include "testing/scripted_messages.h"
#include "ui/documents/frm_des_image.h"
#include "ui/events/testing_evenements.h"
#include "ui/main/mdi_form1.h"

namespace {

using evenements_test::k12Mai1850;

// Must equal the black the window uses while a document is over the grid.
constexpr int32_t kNoir = 0;

// Records what showing a document asks of the viewers.
class Visionneuses : public DocumentViewers {
 public:
  bool ActivateImageViewer(int32_t) override { return false; }
  void OpenAddress(const std::string& adresse) override { ouvertes.push_back(adresse); }
  // Addresses and files go into the same list, so a test sees what was opened and in what order.
  void OpenHtmlFile(const std::string& chemin) override { ouvertes.push_back(chemin); }
  void OpenImageViewer(int32_t) override {}
  void ShowDescription(int32_t, bool) override {}
  std::vector<std::string> ouvertes;
};

// Adds the document windows to the event window's fixture and puts back the global state they
// share, so that one test's documents do not affect the next.
class DocumentsEvenementTest : public evenements_test::FenetreEvenementTest {
 protected:
  void SetUp() override {
    FenetreEvenementTest::SetUp();
    Enregistrer_FenetresDocuments();
    // With 0 no document counts as the base's own description; a test that needs one sets it
    // itself.
    DocumentTitre = 0;
  }
  void TearDown() override {
    // The description windows go before their form is unregistered and before the base fixture is
    // taken down.
    for (vb::Form* f : vb::Forms())
      if (f->Name() == "FrmDesImage") {
        static_cast<FrmDesImage*>(f)->DescriptionModifiee = false;
        f->Unload();
      }
    vb::CollectUnloaded();
    // A test may have given a viewer that lives in its own body and is already destroyed by now,
    // so the pointer must not stay.
    SetDocumentViewers(nullptr);
    vb::UnregisterForm("FrmDesImage");
    DocumentTitre = 0;
    FenetreEvenementTest::TearDown();
  }
  // An event holding documents 1 to `n`, titled "D1", "D2", ...
  int32_t EvenementAvecDocuments(int n) {
    // Titles follow the numbers, so the order of the titles shows the order of the list. With n at
    // 0 the event has an empty list.
    const int32_t e = Evt(k12Mai1850, "BIRT");
    for (int d = 1; d <= n; ++d) {
      Document(d, "D" + std::to_string(d), "Acte");
      Maj_DocumentsEvenement(e, d, "A");
    }
    return e;
  }
  static std::vector<std::string> Titres(FrmDesEvt& f) {
    std::vector<std::string> v;
    for (int r = 0; r < f.GrdDocument.Rows(); ++r) v.push_back(f.GrdDocument.TextMatrix(r, 1));
    return v;
  }
  // Sets the row and then runs the click handler, the same pair of steps the window takes after a
  // move, so the buttons match the row.
  static void Choisir(FrmDesEvt& f, int r) {
    f.GrdDocument.SetRow(r);
    f.GrdDocument_Click();
  }
  static vb::DragSource Glisse(const std::string& tag) {
    vb::DragSource s;
    s.Tag = tag;
    return s;
  }
  static int Descriptions() {
    int n = 0;
    // An unloaded window can still be listed until it is collected, so only loaded ones are
    // counted.
    for (vb::Form* f : vb::Forms()) n += f->Name() == "FrmDesImage" && f->Loaded();
    return n;
  }
};

// The moves run from D1 D2 D3 to D1 D3 D2 (row 2 up), then to D3 D1 D2 (row 0 down). The moved
// document stays selected each time, in row 1, where both arrows show.
TEST_F(DocumentsEvenementTest, TheArrowsFollowTheRowAndAMoveKeepsTheDocumentSelected) {
  const int32_t e = EvenementAvecDocuments(3);
  FrmDesEvt& f = Ouvrir(e);
  EXPECT_EQ(Titres(f), (std::vector<std::string>{"D1", "D2", "D3"}));
  EXPECT_EQ(f.GrdDocument.TextMatrix(0, 2), "Acte");
  EXPECT_TRUE(f.CmdDesImage.Enabled() && f.CmdVisuImage.Enabled() && f.CmdSuppDoc.Enabled());
  Choisir(f, 0);
  EXPECT_FALSE(f.CmdDocUp.Visible());
  EXPECT_TRUE(f.CmdDocDown.Visible());
  Choisir(f, 2);
  EXPECT_TRUE(f.CmdDocUp.Visible());
  EXPECT_FALSE(f.CmdDocDown.Visible());
  f.CmdDocUp_Click();
  EXPECT_EQ(Titres(f), (std::vector<std::string>{"D1", "D3", "D2"}));
  EXPECT_EQ(f.GrdDocument.Row(), 1);
  EXPECT_TRUE(f.CmdDocUp.Visible() && f.CmdDocDown.Visible());
  Choisir(f, 0);
  f.CmdDocDown_Click();
  EXPECT_EQ(f.GrdDocument.Row(), 1);
  f.Unload();
  vb::CollectUnloaded();
  // Read back after Rouvrir in a new window, so the order must come from the base and not from the
  // old grid.
  Rouvrir();
  EXPECT_EQ(Titres(Ouvrir(e)), (std::vector<std::string>{"D3", "D1", "D2"}));
}

// After D2 goes, the window selects row 0 itself, so the second click removes D1 without choosing
// a row.
TEST_F(DocumentsEvenementTest, DetachingLeavesTheDocumentInTheBase) {
  const int32_t e = EvenementAvecDocuments(2);
  FrmDesEvt& f = Ouvrir(e);
  Choisir(f, 1);
  f.CmdSuppDoc_Click();
  EXPECT_EQ(Titres(f), std::vector<std::string>{"D1"});
  EXPECT_EQ(f.GrdDocument.Row(), 0);
  EXPECT_FALSE(f.CmdDocUp.Visible() || f.CmdDocDown.Visible());
  f.CmdSuppDoc_Click();
  EXPECT_EQ(f.GrdDocument.Rows(), 0);
  EXPECT_EQ(Document_Evenement(e, 1), 0);
  EXPECT_EQ(Lire_TitreDocument(1), "D1");
  // With an empty grid the selected document is 0, and both buttons return without acting.
  f.CmdSuppDoc_Click();  // nothing selected: nothing
  f.CmdVisuImage_Click();
}

TEST_F(DocumentsEvenementTest, OnlyADocumentOfTheBaseIsDroppedAndItMayComeTwice) {
  const int32_t e = EvenementAvecDocuments(0);
  Document(1, "Acte", "");
  Document(2, "Effacé", "");
  // An emptied record leaves number 2 within the range but without a document, the case tag "I2"
  // tries below.
  Ecrire_Document(2, "");
  const int32_t p = Personne("H", "Martin");
  FrmDesEvt& f = Ouvrir(e);
  const int32_t couleur = f.GrdDocument.BackColor();
  ASSERT_NE(couleur, kNoir);
  // The tags fail for different reasons: a person's number with or without a space, an event, a
  // number below 1, one above the highest, the erased document, a text that is no number, and the
  // letter alone.
  for (const std::string& tag : {std::to_string(p), " " + std::to_string(p), "E" + std::to_string(e), std::string("I0"),
                                 std::string("I3"), std::string("I2"), std::string("Ix"), std::string("I")}) {
    f.GrdDocument_DragOver(Glisse(tag), vb::vbEnter);
    EXPECT_EQ(f.GrdDocument.BackColor(), couleur) << tag;
    f.GrdDocument_DragDrop(Glisse(tag));
  }
  EXPECT_EQ(Lire_DocumentsEvenement(e), "");
  // A drop that never turned the grid black is ignored.
  f.GrdDocument_DragDrop(Glisse("I1"));
  EXPECT_EQ(f.GrdDocument.Rows(), 0);
  // The second drop adds a second row for the same document, selected like the first.
  for (int fois = 1; fois <= 2; ++fois) {
    f.GrdDocument_DragOver(Glisse("I1"), vb::vbEnter);
    EXPECT_EQ(f.GrdDocument.BackColor(), kNoir);
    f.GrdDocument_DragDrop(Glisse("I1"));
    EXPECT_NE(f.GrdDocument.BackColor(), kNoir);
    EXPECT_EQ(f.GrdDocument.Rows(), fois);
    EXPECT_EQ(f.GrdDocument.Row(), fois - 1);
  }
  EXPECT_EQ(Document_Evenement(e, 2), 1);
  f.GrdDocument_DragOver(Glisse("I1"), vb::vbEnter);
  // Leaving without a drop restores the colour, so a later drop without an enter would be refused.
  f.GrdDocument_DragOver(Glisse("I1"), vb::vbLeave);
  EXPECT_NE(f.GrdDocument.BackColor(), kNoir);
  // An event never saved takes no document.
  FrmDesEvt& g = Nouveau(0);
  g.GrdDocument_DragOver(Glisse("I1"), vb::vbEnter);
  EXPECT_NE(g.GrdDocument.BackColor(), kNoir);
}

// Row 1 is document 2, hence the tag "I2". The event window comes forward between the two clicks,
// so the second one has to bring back the same description window instead of opening another.
TEST_F(DocumentsEvenementTest, DescribingADocumentOpenAlreadyBringsItsWindowForward) {
  const int32_t e = EvenementAvecDocuments(2);
  FrmDesEvt& f = Ouvrir(e);
  Choisir(f, 1);
  f.CmdDesImage_Click();
  EXPECT_EQ(DocumentCourant, 2);
  vb::Form* fenetre = vb::FindFormByTag("FrmDesImage", "I2");
  ASSERT_NE(fenetre, nullptr);
  EXPECT_EQ(static_cast<FrmDesImage*>(fenetre)->TxtIntitulé.Text(), "D2");
  vb::BringForward(&f);
  Choisir(f, 1);
  f.CmdDesImage_Click();
  EXPECT_EQ(Descriptions(), 1);
  EXPECT_EQ(vb::ActiveForm(), fenetre);
}

TEST_F(DocumentsEvenementTest, TheBasesOwnDescriptionOpensWithItsEMailLabel) {
  const int32_t e = EvenementAvecDocuments(1);
  // Set before the click, since the handler compares the selected document with it at that moment.
  DocumentTitre = 1;
  FrmDesEvt& f = Ouvrir(e);
  Choisir(f, 0);
  f.CmdDesImage_Click();
  auto* d = static_cast<FrmDesImage*>(vb::FindFormByTag("FrmDesImage", "I1"));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->Label(1).Caption(), "E-Mail");
  EXPECT_FALSE(d->CmdFichier.Visible());
  EXPECT_FALSE(d->CmdVisu.Visible());
}

// The description window attaches the document to the event when it is saved, working from the
// number in its tag; the event window takes no part in that step.
TEST_F(DocumentsEvenementTest, ANewDocumentMadeFromTheEventJoinsItsList) {
  const int32_t e = EvenementAvecDocuments(1);
  FrmDesEvt& f = Ouvrir(e);
  EXPECT_TRUE(f.CmdCréationDoc.Enabled());
  // An arbitrary number other than 0, so that the reset by the click can be seen.
  DocumentCourant = 7;
  f.CmdCréationDoc_Click();
  EXPECT_EQ(DocumentCourant, 0);
  auto* d = static_cast<FrmDesImage*>(vb::FindFormByTag("FrmDesImage", "E0/" + std::to_string(e)));
  ASSERT_NE(d, nullptr);
  d->TxtIntitulé.SetText("Acte de naissance");
  d->TxtNomfic.SetText("acte.jpg");
  ASSERT_TRUE(d->Enregistrer_Description());
  EXPECT_EQ(Document_Evenement(e, 2), NumeroMaxDocument);
  // The grid was filled before the document existed; its rows are read again once the window has
  // come forward.
  vb::BringForward(&f);
  EXPECT_EQ(Titres(f), (std::vector<std::string>{"D1", "Acte de naissance"}));
}

TEST_F(DocumentsEvenementTest, ViewingShowsTheSelectedDocumentAlsoOnADoubleClick) {
  const int32_t e = Evt(k12Mai1850, "BIRT");
  persons_test::BaseTest::Document(1, "Registre", "");
  // Replaces the record with one that holds a web address, which the recording viewer notes
  // instead of opening.
  Ecrire_Document(1, Construire_FicheDocument(0, "Registre", "http://exemple.org/registre", ""));
  Maj_DocumentsEvenement(e, 1, "A");
  Visionneuses v;
  SetDocumentViewers(&v);
  FrmDesEvt& f = Ouvrir(e);
  // No row is chosen first: opening the event already selects one.
  f.CmdVisuImage_Click();
  // Called through the control's own event, so the connection made by the window is tested along
  // with the viewing.
  f.GrdDocument.DblClick();
  EXPECT_EQ(v.ouvertes, (std::vector<std::string>{"http://exemple.org/registre", "http://exemple.org/registre"}));
}

// The button follows whether the list's form is registered. The first window opens without it; a
// second one, opened after the registration, has the button enabled.
TEST_F(DocumentsEvenementTest, TheDocumentListButtonWaitsForTheDocumentList) {
  vb::UnregisterForm("FrmLstImage");
  FrmDesEvt& f = Ouvrir(EvenementAvecDocuments(0));
  EXPECT_FALSE(f.CmdNouveauDoc.Enabled());
  Enregistrer_FenetresDocuments();
  FrmDesEvt& g = Nouveau(0);
  EXPECT_TRUE(g.CmdNouveauDoc.Enabled());
  g.CmdNouveauDoc_Click();
  vb::Form* liste = vb::FindForm("FrmLstImage");
  ASSERT_NE(liste, nullptr);
  EXPECT_EQ(vb::ActiveForm(), liste);
  // TearDown here closes description windows only, so the list is closed by the test.
  liste->Unload();
}

}  // namespace
