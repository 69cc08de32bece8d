// The document description window, driven as the user and its callers
// drive it: records and comments written, the title order, the links made
// at a first save, file names, closing, link files.
#include "ui/documents/frm_des_image.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/orders.h"
#include "base/persons_test_support.h"
#include "base/settings_general.h"
#include "common/edition.h"
#include "common/packed.h"
#include "platform/ui/form_ways.h"
#include "testing/scripted_messages.h"
#include "ui/main/entrees_fenetres.h"
#include "ui/main/mdi_form1.h"
#include "ui/pickers/champ_usuel.h"
#include "ui/pickers/fenetres_choix.h"
#include "ui/pickers/frm_texte.h"

namespace {

class Principale : public MDIForm1 {
 public:
  void Form_Load() override {}
};

class Description : public persons_test::BaseTest {
 protected:
  void SetUp() override {
    BaseTest::SetUp();
    Enregistrer_FenetresDocuments();
    principale_.Show();
    TypesDocument.assign(1, {});
    DocumentTitre = 0;
  }
  void TearDown() override {
    ChampUsuel.Set(nullptr);
    for (vb::Form* f : vb::Forms())
      if (f->Name() == "FrmDesImage") {
        auto* d = static_cast<FrmDesImage*>(f);
        d->DescriptionModifiee = false;
        d->Unload();
      }
    vb::CollectUnloaded();
    messages_.ExpectMsgBox("M2978", vb::vbYes);
    principale_.Unload();
    SetDocumentViewers(nullptr);
    Remplir_GrilleDocumentsFiche = nullptr;
    DocumentTitre = 0;
    PersonneCourante = 0;
    BaseTest::TearDown();
  }

  // A window opened as its callers open it: loaded, tagged, brought forward.
  FrmDesImage& Ouvrir(const std::string& tag) {
    vb::Form* f = vb::NewInstance("FrmDesImage");
    f->SetTag(tag);
    vb::BringForward(f);
    return *static_cast<FrmDesImage*>(f);
  }
  // Activates the window again after another one was in front.
  void Reactiver(FrmDesImage& f) {
    vb::Form autre("FrmEssai", true);
    autre.Show();
    vb::BringForward(&f);
    autre.Unload();
  }
  static void Remplir(FrmDesImage& f, const std::string& titre, const std::string& fichier,
                      const std::string& type = "", const std::string& commentaire = "") {
    f.TxtIntitulé.SetText(titre);
    f.TxtNomfic.SetText(fichier);
    f.CboTypeDoc.SetText(type);
    f.TxtComment.SetText(commentaire);
  }
  // The stored record of document n with its final "#".
  static std::string Octets_Fiche(int32_t n) {
    const int32_t p = Position_Document(n);
    std::string s = Lire_Base(p, 200);
    return s.substr(0, s.find('#') + 1);
  }
  static std::vector<int32_t> Ordre() {
    std::vector<int32_t> v;
    for (int32_t i = 1; i <= NombreDocuments; ++i) v.push_back(Document_Trie(i));
    return v;
  }
  static int Ouvertes() {
    int n = 0;
    for (vb::Form* f : vb::Forms()) n += f->Name() == "FrmDesImage";
    return n;
  }
  // A document stored as the window stores it, in the title order.
  FrmDesImage& Enregistre(const std::string& titre, const std::string& fichier = "") {
    FrmDesImage& f = Ouvrir("I0");
    Remplir(f, titre, fichier);
    EXPECT_TRUE(f.Enregistrer_Description());
    return f;
  }

  Principale principale_;
  testing_support::ScriptedMessages messages_;
};

// ---- a new document ----------------------------------------------------------

TEST_F(Description, ANewDocumentIsRecordedWithItsCommentBeforeIt) {
  struct Cas {
    std::string commentaire, type, typeStocke;
  } const cas[] = {
      {"", "", ""},
      {"", "  Acte ", "Acte"},
      {"Relevé à la mairie", "Photo", "Photo"},
  };
  int32_t n = 0;
  for (const Cas& c : cas) {
    FrmDesImage& f = Ouvrir("I0");
    EXPECT_EQ(f.TxtIntitulé.Text(), "");
    Remplir(f, "Acte de naissance", "img/acte.jpg", c.type, c.commentaire);
    const int32_t fin = FinBase;
    const std::string rtf = f.TxtComment.TextRTF();
    ASSERT_TRUE(f.Enregistrer_Description());
    ++n;
    EXPECT_EQ(NumeroMaxDocument, n);
    EXPECT_EQ(DocumentCourant, n);
    EXPECT_EQ(f.Tag(), "I" + std::to_string(n));
    EXPECT_EQ(f.Caption(), "Acte de naissance");
    EXPECT_FALSE(f.DescriptionModifiee);
    std::string attendu = "Acte de naissance" + std::string(1, '\0') + "img/acte.jpg";
    if (!c.typeStocke.empty()) attendu += "\xFF" + c.typeStocke;
    attendu += "#";
    if (c.commentaire.empty()) {
      EXPECT_EQ(Octets_Fiche(n), Coder_Long(0) + attendu);
      EXPECT_EQ(Position_Document(n), fin + 1);
    } else {
      // The comment's rich text first, then the record pointing at it.
      EXPECT_EQ(Lire_Base(fin + 1, static_cast<int32_t>(rtf.size()) + 1), rtf + "#");
      EXPECT_EQ(Octets_Fiche(n), Coder_Long(fin + 1) + attendu);
      EXPECT_EQ(Lire_CommentaireDocument(n), rtf);
    }
  }
  EXPECT_EQ(NombreDocuments, 3);
  EXPECT_EQ(TriDocumentsModifie, "1");
  // Types join the base's list once.
  EXPECT_EQ(TypesDocument, (std::vector<std::string>{"", "Acte", "Photo"}));
}

TEST_F(Description, TheFirstSaveLinksWhatTheTagSays) {
  const int32_t p = Nouvelle_Personne();
  Ecrire_Identite(p, "Martin;Jean;;;");
  Evenement(37, 30000);
  int grilles = 0;
  Remplir_GrilleDocumentsFiche = [&] { ++grilles; };
  PersonneCourante = p;

  Enregistre("Rien");  // I0: linked to nothing
  FrmDesImage& m = Ouvrir("M0");
  Remplir(m, "Portrait", "portrait.jpg");
  // The person shown when saving counts, not the one shown at opening.
  const int32_t q = Nouvelle_Personne();
  PersonneCourante = q;
  ASSERT_TRUE(m.Enregistrer_Description());
  FrmDesImage& e = Ouvrir("E0/37");
  Remplir(e, "Acte", "acte.jpg");
  ASSERT_TRUE(e.Enregistrer_Description());

  EXPECT_EQ(Document_Personne(p, 1), 0);
  EXPECT_EQ(Document_Personne(q, 1), 2);
  EXPECT_EQ(Document_Personne(q, 2), 0);
  EXPECT_EQ(grilles, 1);
  EXPECT_EQ(Document_Evenement(37, 1), 3);
  EXPECT_EQ(Document_Evenement(37, 2), 0);
  EXPECT_EQ(m.Tag(), "I2");
  EXPECT_EQ(e.Tag(), "I3");
}

TEST_F(Description, TheTagsNumber) {
  FrmDesImage& f = Ouvrir("I0");
  const std::pair<std::string, int32_t> cas[] = {{"I12", 12}, {"E0/37", 0}, {"M0", 0}, {"I0", 0}, {"", 0}};
  for (const auto& [tag, n] : cas) {
    f.SetTag(tag);
    EXPECT_EQ(f.Numero_Tag(), n) << tag;
  }
  f.SetTag("I0");
}

TEST_F(Description, AfterItsFirstSaveTheWindowIsFoundForItsDocument) {
  FrmDesImage& f = Enregistre("Carte", "carte.gif");
  ASSERT_EQ(Ouvertes(), 1);
  // The next activation fills it from the record.
  Reactiver(f);
  EXPECT_EQ(f.DocumentAffiche, 1);
  EXPECT_EQ(f.TxtNomfic.Text(), "carte.gif");
  EXPECT_FALSE(f.DescriptionModifiee);
  // A caller showing document 1 brings it forward instead of opening another.
  vb::Form autre("FrmEssai", true);
  autre.Show();
  Viewers().ShowDescription(1, false);
  EXPECT_EQ(Ouvertes(), 1);
  EXPECT_EQ(principale_.ActiveChild(), &f);
  autre.Unload();
}

TEST_F(Description, TheNewDocumentGoesInAtItsPlaceInTheTitleOrder) {
  for (const char* t : {"Mariage", "Baptême", "Zèbre", "acte", "Élection"}) Enregistre(t);
  // acte, Baptême, Élection, Mariage, Zèbre (folded titles).
  EXPECT_EQ(Ordre(), (std::vector<int32_t>{4, 2, 5, 1, 3}));
}

// ---- an existing document ------------------------------------------------------

TEST_F(Description, SavingAgainWithoutAChangeWritesNothing) {
  FrmDesImage& f = Ouvrir("I0");
  Remplir(f, "Portrait", "portrait.jpg", "Photo", "Pris en 1920");
  ASSERT_TRUE(f.Enregistrer_Description());
  Reactiver(f);
  const int32_t fin = FinBase;
  ASSERT_TRUE(f.Enregistrer_Description());
  EXPECT_EQ(FinBase, fin);
  // A type shown with blanks is stored trimmed, so every save rewrites it.
  f.CboTypeDoc.SetText(" Photo ");
  ASSERT_TRUE(f.Enregistrer_Description());
  EXPECT_GT(FinBase, fin);
  EXPECT_EQ(Lire_TypeDocument(1), "Photo");
  const int32_t fin2 = FinBase;
  ASSERT_TRUE(f.Enregistrer_Description());
  EXPECT_GT(FinBase, fin2);
  // The comment was not changed: the record keeps pointing at it.
  EXPECT_EQ(Lire_PositionCommentaireDocument(1), Decoder_Long(Octets_Fiche(1).substr(0, 4)));
  EXPECT_EQ(Lire_Base(Lire_PositionCommentaireDocument(1), 1), "{");
}

TEST_F(Description, AnExistingDocumentIsReadIntoTheWindow) {
  const int32_t commentaire = FinBase + 1;
  Ecrire_TexteBase(commentaire, "{\\rtf1 Vu en 1950\\par}");
  NumeroMaxDocument = NombreDocuments = 1;
  TriDocuments = Coder_NumeroListe(1);
  Ecrire_Document(1, Construire_FicheDocument(commentaire, "Registre", "registre.pdf", "Acte"));
  FrmDesImage& f = Ouvrir("I1");
  EXPECT_EQ(f.TxtIntitulé.Text(), "Registre");
  EXPECT_EQ(f.Caption(), "Registre");
  EXPECT_EQ(f.TxtNomfic.Text(), "registre.pdf");
  EXPECT_EQ(f.CboTypeDoc.Text(), "Acte");
  EXPECT_EQ(f.TxtComment.Text().substr(0, 10), "Vu en 1950");
  EXPECT_FALSE(f.DescriptionModifiee);
  EXPECT_FALSE(f.ChkOle.Visible());
  EXPECT_EQ(DocumentCourant, 1);
  // The type list offers the base's types, filled once.
  TypesDocument = {"", "Acte", "Photo"};
  f.CboTypeDoc_DropDown();
  f.CboTypeDoc_DropDown();
  EXPECT_EQ(f.CboTypeDoc.ListCount(), 2);
  // A stored comment that is not the window's rich text counts as changed.
  const int32_t fin = FinBase;
  ASSERT_TRUE(f.Enregistrer_Description());
  EXPECT_GT(FinBase, fin);
  EXPECT_NE(Lire_PositionCommentaireDocument(1), commentaire);
}

TEST_F(Description, RetitlingMovesTheEntryOnlyWhenItsFoldedTitleSortsElsewhere) {
  struct Cas {
    std::string titre;
    std::vector<int32_t> ordre;
  } const cas[] = {
      {"Abc", {1, 2, 3, 4}},    // same folded key
      {"ÀBC", {1, 2, 3, 4}},    // same folded key
      {"b", {1, 2, 3, 4}},      // never exchanged with the equal "B"
      {"c", {2, 1, 3, 4}},      // moves up to the equal "C", not past it
      {"Zoo", {2, 3, 4, 1}},
      {"A", {1, 2, 3, 4}},
  };
  // abc, B, C, D: document 1 is retitled each time.
  for (const char* t : {"abc", "B", "C", "D"}) Enregistre(t);
  FrmDesImage& f = *static_cast<FrmDesImage*>(vb::FindFormByTag("FrmDesImage", "I1"));
  Reactiver(f);
  for (const Cas& c : cas) {
    f.TxtIntitulé.SetText(c.titre);
    ASSERT_TRUE(f.Enregistrer_Description());
    EXPECT_EQ(Ordre(), c.ordre) << c.titre;
    EXPECT_EQ(f.Caption(), c.titre);
  }
}

// ---- file names ------------------------------------------------------------------

TEST(NomRelatif, NamesInTheFolderOrBelowItAreRelative) {
  struct Cas {
    const char *chemin, *dossier, *attendu;
  } const cas[] = {
      {"/b/img/a.bmp", "/b/", "img/a.bmp"},
      {"/b/a.bmp", "/b/", "a.bmp"},
      {"/b2/a.bmp", "/b/", "/b2/a.bmp"},
      {"/a.bmp", "/", "a.bmp"},
      {"/b/a.bmp", "", "/b/a.bmp"},
  };
  for (const Cas& c : cas) EXPECT_EQ(Nom_RelatifDossier(c.chemin, c.dossier), c.attendu) << c.chemin;
}

TEST_F(Description, TheChosenOrDroppedFileIsStoredRelativeToTheBase) {
  const std::string dossier = Dossier_Base();
  FrmDesImage& f = Ouvrir("I0");
  messages_.ExpectOpenFile(dossier + "img/acte.jpg");
  f.CmdFichier_Click();
  EXPECT_EQ(f.TxtNomfic.Text(), "img/acte.jpg");
  EXPECT_EQ(messages_.LastFileRequest().title, "Document...");
  EXPECT_TRUE(f.DescriptionModifiee);
  // Cancelled: unchanged; the dialog proposes the name it was last given.
  messages_.ExpectOpenFile("");
  f.CmdFichier_Click();
  EXPECT_EQ(f.TxtNomfic.Text(), "img/acte.jpg");
  EXPECT_EQ(messages_.LastFileRequest().fileName, dossier + "img/acte.jpg");
  // Dropped: the first file only; a drop without a file changes nothing.
  f.TxtNomfic.DropFiles({"/ailleurs/carte.gif", dossier + "b.jpg"});
  EXPECT_EQ(f.TxtNomfic.Text(), "/ailleurs/carte.gif");
  f.TxtNomfic.DropFiles({dossier + "photos/b.jpg"});
  EXPECT_EQ(f.TxtNomfic.Text(), "photos/b.jpg");
  f.TxtNomfic.DropFiles({});
  EXPECT_EQ(f.TxtNomfic.Text(), "photos/b.jpg");
}

TEST_F(Description, TheLinkBoxShowsOnlyWhileThereIsNoFileName) {
  FrmDesImage& f = Ouvrir("I0");
  EXPECT_EQ(f.ChkOle.Value(), 0);
  f.TxtNomfic.SetText("a.jpg");
  EXPECT_FALSE(f.ChkOle.Visible());
  f.TxtNomfic.SetText("");
  EXPECT_TRUE(f.ChkOle.Visible());
  // A new link cannot be made here: the user is told, and the box unchecks.
  messages_.ExpectMsgBox("M711");
  f.ChkOle.SetValue(1);
  EXPECT_EQ(f.ChkOle.Value(), 0);
  EXPECT_EQ(f.TxtNomfic.Text(), "");
}

TEST_F(Description, DisplayingADocumentNotYetSavedDoesNothing) {
  FrmDesImage& f = Ouvrir("I0");
  f.TxtNomfic.SetText("absent.jpg");
  f.CmdVisu_Click();  // no message, no window
  EXPECT_EQ(Ouvertes(), 1);
  EXPECT_TRUE(messages_.asked().empty());
}

// ---- the base description --------------------------------------------------------

TEST_F(Description, TheBaseDescriptionsFirstSaveMakesItTheBasesTitle) {
  principale_.MnuDescription_Click();
  auto* f = static_cast<FrmDesImage*>(vb::FindForm("FrmDesImage"));
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->Mode_DescriptionBase());
  EXPECT_FALSE(f->ChkOle.Visible());
  EXPECT_EQ(f->CboTypeDoc.Text(), "M967 &1 &2");
  f->TxtIntitulé.SetText("Famille Martin");
  f->TxtNomfic.SetText("martin@exemple.fr");
  EXPECT_FALSE(f->ChkOle.Visible());
  ASSERT_TRUE(f->Enregistrer_Description());
  EXPECT_EQ(DocumentTitre, 1);
  EXPECT_EQ(principale_.Caption(), "Famille Martin");
  // Retitled later: the main window follows.
  Reactiver(*f);
  EXPECT_FALSE(f->ChkOle.Visible());
  f->TxtIntitulé.SetText("Famille Martin-Durand");
  ASSERT_TRUE(f->Enregistrer_Description());
  EXPECT_EQ(principale_.Caption(), "Famille Martin-Durand");
  // The command finds the window again.
  principale_.MnuDescription_Click();
  EXPECT_EQ(Ouvertes(), 1);
}

// ---- the note editor ----------------------------------------------------------------

TEST_F(Description, TheCommentIsEditedInTheNoteEditor) {
  Enregistrer_FenetresChoix();
  FrmDesImage& f = Ouvrir("I0");
  {
    vb::ModalHook editeur("FrmTexte", [](vb::Form& e) {
      auto& t = static_cast<FrmTexte&>(e);
      t.Texte1.SetText("Écrit dans l'éditeur");
      t.Toolbar1.Buttons(1).Press();
    });
    f.Toolbar1.Buttons(2).Press();
  }
  EXPECT_EQ(f.TxtComment.Text().substr(0, 20), "Écrit dans l'éditeur");
  EXPECT_TRUE(f.DescriptionModifiee);
  // Abandoned in the editor: the comment stays.
  {
    vb::ModalHook editeur("FrmTexte", [](vb::Form& e) {
      auto& t = static_cast<FrmTexte&>(e);
      t.Texte1.SetText("Oublié");
      t.Toolbar1.Buttons(2).Press();
    });
    f.Toolbar1.Buttons(2).Press();
  }
  EXPECT_EQ(f.TxtComment.Text().substr(0, 20), "Écrit dans l'éditeur");
}

TEST_F(Description, TheTitleAndTheCommentTakeTheUsualWords) {
  FrmDesImage& f = Ouvrir("I0");
  f.TxtIntitulé.GotFocus();
  EXPECT_EQ(ChampUsuel.Get(), &f.TxtIntitulé);
  f.TxtIntitulé.LostFocus();
  EXPECT_TRUE(ChampUsuel.IsNothing());
  f.TxtComment.GotFocus();
  EXPECT_EQ(ChampUsuel.Get(), &f.TxtComment);
}

// ---- closing --------------------------------------------------------------------------

TEST_F(Description, Closing) {
  // Unchanged: nothing is asked.
  Enregistre("Carte");
  FrmDesImage& a = *static_cast<FrmDesImage*>(vb::FindFormByTag("FrmDesImage", "I1"));
  EXPECT_TRUE(a.Unload());
  EXPECT_EQ(a.Tag(), "");
  EXPECT_TRUE(messages_.asked().empty());

  // Changed, No: nothing written.
  FrmDesImage& b = Ouvrir("I0");
  b.TxtIntitulé.SetText("Oublié");
  const int32_t fin = FinBase;
  messages_.ExpectMsgBox("M928", vb::vbNo);
  EXPECT_TRUE(b.Unload());
  EXPECT_EQ(FinBase, fin);
  EXPECT_EQ(NumeroMaxDocument, 1);

  // Changed, Yes, but no title: the save is refused and the window stays.
  FrmDesImage& c = Ouvrir("I0");
  c.TxtNomfic.SetText("acte.jpg");
  messages_.ExpectMsgBox("M928", vb::vbYes).ExpectMsgBox("M712");
  EXPECT_FALSE(c.Unload());
  EXPECT_EQ(c.TxtNomfic.Text(), "acte.jpg");
  EXPECT_TRUE(c.DescriptionModifiee);
  // Given a title, Yes saves and closes.
  c.TxtIntitulé.SetText("Acte");
  messages_.ExpectMsgBox("M928", vb::vbYes);
  EXPECT_TRUE(c.Unload());
  EXPECT_EQ(NumeroMaxDocument, 2);
  EXPECT_EQ(Lire_FichierDocument(2), "acte.jpg");
  vb::CollectUnloaded();
  EXPECT_EQ(Ouvertes(), 0);
}

// ---- link files ------------------------------------------------------------------------

TEST(LienOle, TheLastThreeLettersMakeALinkFile) {
  const std::pair<const char*, bool> cas[] = {{"a.tvo", true},   {"a.Tvo", true}, {"aTVO", true}, {"tvo", true},
                                              {"a.tvo.bmp", false}, {"a.tv", false}, {"", false}};
  for (const auto& [nom, lien] : cas) EXPECT_EQ(Est_LienOle(nom), lien) << nom;
}

TEST_F(Description, ALinkDocumentIsReadOrRetriedAndItsFileIsNeverWritten) {
  NumeroMaxDocument = NombreDocuments = 1;
  TriDocuments = Coder_NumeroListe(1);
  Ecrire_Document(1, Construire_FicheDocument(0, "Tableur", "objet.Tvo", "Tableau"));
  // Missing: message 701, the window is not filled and tries again.
  messages_.ExpectMsgBox("M701");
  FrmDesImage& f = Ouvrir("I1");
  EXPECT_EQ(f.DocumentAffiche, -1);
  EXPECT_FALSE(f.TxtNomfic.Enabled());
  EXPECT_FALSE(f.OLE1.Enabled());
  const std::string fichier = Dossier_Base() + "objet.Tvo";
  testing_support::WriteFile(fichier, std::string("\x01objet\0lié", 10));
  Reactiver(f);
  EXPECT_EQ(f.DocumentAffiche, 1);
  EXPECT_TRUE(f.OLE1.Enabled());
  EXPECT_NE(f.OLE1.Caption().find("Tableau"), std::string::npos);
  EXPECT_FALSE(f.ChkOle.Enabled());
  EXPECT_EQ(f.ChkOle.Value(), 1);
  EXPECT_FALSE(f.CmdFichier.Enabled());
  EXPECT_FALSE(f.DescriptionModifiee);
  // Saved and closed: the link file stays as it was.
  f.TxtIntitulé.SetText("Tableur des naissances");
  ASSERT_TRUE(f.Enregistrer_Description());
  EXPECT_FALSE(f.LienOleModifie);
  f.TxtIntitulé.SetText("Tableur");
  messages_.ExpectMsgBox("M928", vb::vbNo);
  EXPECT_TRUE(f.Unload());
  EXPECT_EQ(testing_support::ReadFile(fichier), std::string("\x01objet\0lié", 10));
}

}  // namespace
