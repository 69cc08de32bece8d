#include "ui/pickers/frm_texte.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "common/message.h"
#include "platform/clipboard.h"
#include "platform/rtf.h"
#include "platform/settings.h"
#include "testing/test_folder.h"
#include "ui/main/mdi_form1.h"
#include "ui/pickers/champ_usuel.h"
#include "ui/texts/traduire_feuille.h"

namespace {

// A main window without its start-up, for its timer.
struct Principale : MDIForm1 {
  void Form_Load() override {}
};

// The window that calls the editor, with its notes box.
struct Appelant : vb::Form {
  Appelant() : vb::Form("FrmMisajour") {}
  vb::RichTextBox TxtInd{*this, "TxtInd"};
};

// Two fonts, two sizes, a bold word and a centred title.
const std::string kNote =
    R"({\rtf1\ansi\deff0{\fonttbl{\f0 Arial;}{\f1 Alpha;}{\f2 Beta;}}\pard\qc Titre\par\ql)"
    R"({\f1\fs20 Ne }{\f2\fs28\b le} 3 mai})";

void Appuyer(FrmTexte& f, const char* cle) { f.Toolbar1_ButtonClick(f.Toolbar1.Buttons(cle)); }
bool Enfonce(FrmTexte& f, const char* cle) { return f.Toolbar1.Buttons(cle).Value() == vb::tbrPressed; }

void Taper(vb::Control& c, const QString& texte, int touche = 0) {
  for (QChar ch : texte) {
    QKeyEvent k(QEvent::KeyPress, touche, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(c.widget(), &k);
  }
}

class EditeurNotes : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Ouvrir_Catalogue(testing_support::TestCataloguePath()));
    // Fonts of the screen stand-in: the two of the note and another.
    ListePolices = {"Alpha", "Beta", "Gamma"};
    appelant.Load();
    appelant.TxtInd.SetTextRTF(kNote);
    appelant.TxtInd.Change = [this] { ++changements; };
    principale.Minuterie2.SetEnabled(true);
  }
  void TearDown() override {
    ListePolices.clear();
    appelant.Unload();
    vb::CollectUnloaded();
  }
  // Runs the calling protocol, the editor answered by `faire`.
  bool Editer(std::function<void(FrmTexte&)> faire) {
    vb::ModalHook crochet("FrmTexte", [&](vb::Form& f) {
      auto& editeur = dynamic_cast<FrmTexte&>(f);
      EXPECT_FALSE(principale.Minuterie2.TimerEnabled());
      EXPECT_EQ(ChampUsuel.Get(), &editeur.Texte1);
      faire(editeur);
    });
    const bool sauve = Editer_Texte(appelant.TxtInd);
    EXPECT_EQ(crochet.Calls(), 1);
    EXPECT_TRUE(principale.Minuterie2.TimerEnabled());
    EXPECT_TRUE(ChampUsuel.IsNothing());
    return sauve;
  }
  testing_support::TestFolder dossier;
  Principale principale;
  Appelant appelant;
  int changements = 0;
};

TEST_F(EditeurNotes, SavingAnUnchangedNoteGivesBackTheSameBytes) {
  const std::string avant = appelant.TxtInd.TextRTF();
  EXPECT_TRUE(Editer([](FrmTexte& f) {
    EXPECT_EQ(f.Texte1.SelStart(), 0);
    Appuyer(f, "Sauve");
  }));
  EXPECT_EQ(appelant.TxtInd.TextRTF(), avant);
  EXPECT_EQ(changements, 0);
}

TEST_F(EditeurNotes, CancelAndEscapeLeaveTheCallersNoteAsItWas) {
  const std::string avant = appelant.TxtInd.TextRTF();
  EXPECT_FALSE(Editer([](FrmTexte& f) {
    f.Texte1.SetSelText("ajout ");
    Appuyer(f, "Abandon");
  }));
  EXPECT_FALSE(Editer([](FrmTexte& f) {
    Taper(f.Texte1, QStringLiteral("ajout "));
    EXPECT_EQ(f.Texte1.Text().substr(0, 6), "ajout ");
    QKeyEvent echap(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(QChar(27)));
    QApplication::sendEvent(f.Texte1.widget(), &echap);
  }));
  EXPECT_EQ(appelant.TxtInd.TextRTF(), avant);
  EXPECT_EQ(changements, 0);

  // A saved edit reaches the caller's box, whose Change flags it.
  EXPECT_TRUE(Editer([](FrmTexte& f) {
    f.Texte1.SetSelText("Notes : ");
    Appuyer(f, "Sauve");
  }));
  EXPECT_EQ(appelant.TxtInd.Text().substr(0, 13), "Notes : Titre");
  EXPECT_EQ(changements, 1);
}

TEST_F(EditeurNotes, ToggleButtonsAndTheirPressedStates) {
  Editer([](FrmTexte& f) {
    // "Ne le": "le" bold, "Ne " not.
    f.Texte1.SetSelStart(7);
    f.Texte1.SetSelLength(5);
    EXPECT_FALSE(Enfonce(f, "Gras"));
    Appuyer(f, "Gras");
    EXPECT_TRUE(f.Texte1.SelBold());
    EXPECT_TRUE(Enfonce(f, "Gras"));
    Appuyer(f, "Gras");
    EXPECT_FALSE(f.Texte1.SelBold());
    EXPECT_FALSE(Enfonce(f, "Gras"));
    Appuyer(f, "Italique");
    EXPECT_TRUE(f.Texte1.SelItalic() && Enfonce(f, "Italique"));

    // Alignment: the title is centred, the second paragraph left; both
    // selected, none of the three is pressed.
    f.Texte1.SetSelStart(1);
    EXPECT_TRUE(Enfonce(f, "Centre"));
    EXPECT_FALSE(Enfonce(f, "Gauche") || Enfonce(f, "Droite"));
    f.Texte1.SetSelLength(8);
    EXPECT_FALSE(Enfonce(f, "Centre") || Enfonce(f, "Gauche") || Enfonce(f, "Droite"));
    Appuyer(f, "Droite");
    EXPECT_EQ(f.Texte1.SelAlignment(), vb::vbRightJustify);
    EXPECT_TRUE(Enfonce(f, "Droite"));
    Appuyer(f, "Abandon");
  });
}

TEST_F(EditeurNotes, TheFontAndSizeBoxesFollowTheCaretWithoutChangingTheText) {
  Editer([](FrmTexte& f) {
    const std::string avant = f.Texte1.TextRTF();
    ASSERT_EQ(f.CboPolice.ListCount(), 3);
    f.Texte1.SetSelStart(8);  // in "Ne ", font Alpha 10
    EXPECT_EQ(f.CboPolice.Text(), "Alpha");
    EXPECT_EQ(f.TxtTaille.Text(), "10");
    f.Texte1.SetSelStart(11);  // in "le", font Beta 14
    EXPECT_EQ(f.CboPolice.Text(), "Beta");
    EXPECT_EQ(f.TxtTaille.Text(), "14");
    EXPECT_EQ(f.Texte1.TextRTF(), avant);

    // Chosen by the user from the list, a font applies to the selection.
    f.Texte1.SetSelStart(7);
    f.Texte1.SetSelLength(2);
    vb::Control::RaiseEvent(f.CboPolice.DropDown);
    f.CboPolice.SetListIndex(2);
    EXPECT_EQ(f.Texte1.SelFontName(), "Gamma");
    // The arrows apply the size they show; a text that is no size, nothing.
    f.TxtTaille.SetText("12");
    f.UDTaille.PressUp();
    EXPECT_DOUBLE_EQ(f.Texte1.SelFontSize(), 13);
    f.TxtTaille.SetText("abc");
    f.UDTaille.PressUp();
    EXPECT_DOUBLE_EQ(f.Texte1.SelFontSize(), 13);
    // Typed alone, a size applies nothing.
    f.TxtTaille.SetText("20");
    EXPECT_DOUBLE_EQ(f.Texte1.SelFontSize(), 13);
    Appuyer(f, "Abandon");
  });
}

TEST_F(EditeurNotes, TheScreenFontsAreReadOnceInARun) {
  ListePolices.clear();
  const int lectures = Lectures_ListePolices();
  for (int i = 0; i < 2; ++i) {
    FrmTexte f;
    f.Load();
    EXPECT_EQ(f.CboPolice.ListCount(), static_cast<int>(ListePolices.size()));
    f.Unload();
  }
  EXPECT_EQ(Lectures_ListePolices(), lectures + 1);
  FrmTexte f;
  f.Load();
  EXPECT_TRUE(textes::Verifier_Table(f).empty());
  EXPECT_EQ(f.Toolbar1.Buttons(16).Image(), 12);
  f.Unload();
  EXPECT_FALSE(ListePolices.empty());
}

TEST_F(EditeurNotes, AUsualWordReplacesTheSelection) {
  vb::SaveSetting("Telvora", "Liste Rubriques", "TITL", "");
  vb::SaveSetting("Telvora", "Rubrique TITL", "", "");
  vb::SaveSetting("Telvora", "Rubrique TITL", "KING", "");
  vb::SaveSetting("Telvora", "Rubrique TITL", "Vidame", "");
  Editer([](FrmTexte& f) {
    vb::Button& mots = f.Toolbar1.Buttons("Mot Usuel");
    ASSERT_EQ(mots.MenuCount(), 1);
    Appuyer(f, "Mot Usuel");  // no category chosen yet: no panel
    EXPECT_FALSE(f.CdrMot.Visible());
    f.Toolbar1_ButtonMenuClick(mots.Menu("TITL"));
    EXPECT_TRUE(f.CdrMot.Visible());
    EXPECT_EQ(f.CdrMot.Caption(), Lire_Message(803));
    ASSERT_EQ(f.LstMot.ListCount(), 2);
    EXPECT_EQ(f.LstMot.List(0), Lire_Message(1508));
    f.Texte1.SetSelStart(7);
    f.Texte1.SetSelLength(2);  // "Ne"
    f.LstMot.SetListIndex(1);
    EXPECT_EQ(f.Texte1.Text(), "Titre\r\nVidame le 3 mai");
    EXPECT_FALSE(f.CdrMot.Visible());
    Appuyer(f, "Mot Usuel");
    EXPECT_TRUE(f.CdrMot.Visible());
    // Dropped on the text, the panel moves to the drop point.
    vb::DragSource panneau;
    panneau.control = &f.CdrMot;
    f.Texte1.DropFrom(panneau, 600, 450);
    EXPECT_NEAR(f.CdrMot.Left(), f.Texte1.Left() + 600, 15);
    EXPECT_NEAR(f.CdrMot.Top(), f.Texte1.Top() + 450, 15);
    f.CmdMot.SetValue(true);
    EXPECT_FALSE(f.CdrMot.Visible());
    Appuyer(f, "Abandon");
  });
}

TEST_F(EditeurNotes, ClipboardInRichTextAndPlainText) {
  vb::MemoryClipboard presse;
  vb::SetClipboardService(&presse);
  Editer([&](FrmTexte& f) {
    f.Texte1.SetSelStart(10);
    f.Texte1.SetSelLength(2);  // "le", bold
    Appuyer(f, "Couper");
    EXPECT_EQ(f.Texte1.Text(), "Titre\r\nNe  3 mai");
    EXPECT_EQ(presse.GetText(vb::vbCFText), "le");
    f.Texte1.SetSelStart(0);
    Appuyer(f, "Coller");
    EXPECT_EQ(f.Texte1.Text(), "leTitre\r\nNe  3 mai");
    f.Texte1.SetSelStart(0);
    f.Texte1.SetSelLength(2);
    EXPECT_TRUE(f.Texte1.SelBold());

    // Copied from another program: plain text.
    presse.Clear();
    presse.SetText("acte n\xb0 5", vb::vbCFText);
    Appuyer(f, "Coller");
    EXPECT_EQ(f.Texte1.Text(), "acte n\xb0 5Titre\r\nNe  3 mai");
    // Nothing on the clipboard: the selection stays.
    presse.Clear();
    f.Texte1.SetSelStart(0);
    f.Texte1.SetSelLength(4);
    Appuyer(f, "Coller");
    EXPECT_EQ(f.Texte1.SelText(), "acte");
    Appuyer(f, "Abandon");
  });
  vb::SetClipboardService(nullptr);
}

}  // namespace
