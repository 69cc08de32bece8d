/*
 * Works the window through its controls and checks, after each step, both what the lists show and
 * what the settings store holds. The fixture prepares the first-run settings and the French texts
 * and empties the target field before each test. Setting a button's value to true acts as a click,
 * and setting a list index runs the list's click handler. The store is read back directly through
 * its section names, so these tests also fix the layout of the sections.
 */
#include "ui/pickers/frm_usuels.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QWidget>
#include <QKeyEvent>

#include "base/settings_general.h"
#include "common/message.h"
#include "platform/messages.h"
#include "platform/settings.h"
#include "platform/ui/form_ways.h"
#include "platform/ui/rich_text_box.h"
#include "testing/scripted_messages.h"
#include "testing/test_folder.h"
#include "ui/pickers/champ_usuel.h"
#include "ui/pickers/fenetres_choix.h"
#include "ui/texts/traduire_feuille.h"

namespace {

using Valeurs = std::vector<std::pair<std::string, std::string>>;

// The value names of a section in the order the store gives them, which is the order of writing; a
// test can thus look for the newest word with back().
std::vector<std::string> Cles(const std::string& section) {
  std::vector<std::string> cles;
  for (const auto& [cle, valeur] : vb::GetAllSettings("Telvora", section)) cles.push_back(cle);
  return cles;
}

// Copies the lines in display order, so that a whole list can be compared at once.
std::vector<std::string> Elements(const vb::ListControl& liste) {
  std::vector<std::string> out;
  for (int i = 0; i < liste.ListCount(); ++i) out.push_back(liste.List(i));
  return out;
}

// A window with the fields that take usual words.
struct Saisie : vb::Form {
  Saisie() : vb::Form("FrmMisajour") {}
  vb::TextBox T_Nom{*this, "T_Nom"};
  vb::RichTextBox TxtInd{*this, "TxtInd"};
};

// The usual words as the first run leaves them, with the French texts.
class Usuels : public ::testing::Test {
 protected:
  // The settings must be read before a window loads, since Form_Load takes its categories from
  // them. ChampUsuel outlives a test, so it is reset here to keep one test's field out of the
  // next.
  void SetUp() override {
    Lire_Reglages();
    ASSERT_TRUE(Ouvrir_Catalogue(testing_support::FrenchCataloguePath()));
    ChampUsuel.Set(nullptr);
  }
  // Some tests unload the window themselves, hence the check; collecting afterwards disposes of
  // the windows that were marked for deletion.
  void TearDown() override {
    if (fenetre.Loaded()) fenetre.Unload();
    vb::CollectUnloaded();
  }
  testing_support::TestFolder dossier;
  FrmUsuels fenetre;
};

TEST_F(Usuels, TheFirstRunListsItsCategoriesByLabelAndTheFirstOnesWords) {
  fenetre.Load();
  EXPECT_TRUE(textes::Verifier_Table(fenetre).empty());
  EXPECT_EQ(fenetre.Caption(), "Mots usuels");
  EXPECT_EQ(fenetre.Left(), 0);
  EXPECT_EQ(fenetre.Top(), 0);
  // The combo sorts by label, whereas the store lists TITL, RELA, EVEN; index 0 is therefore EVEN
  // and index 2 TITL.
  EXPECT_EQ(Elements(fenetre.CboRubrique), (std::vector<std::string>{"Événement", "Relation", "Titre"}));
  EXPECT_EQ(fenetre.CboRubrique.Text(), "Événement");
  // The words of EVEN, by their labels, sorted.
  EXPECT_EQ(fenetre.LstMot.ListCount(), static_cast<int>(Cles("Rubrique EVEN").size()));
  EXPECT_EQ(fenetre.LstMot.List(0), "Adoption");

  fenetre.CboRubrique.SetListIndex(2);
  EXPECT_EQ(fenetre.LstMot.ListCount(), 10);
  EXPECT_NE(std::find(Elements(fenetre.LstMot).begin(), Elements(fenetre.LstMot).end(), "Roi"),
            Elements(fenetre.LstMot).end());
}

TEST_F(Usuels, WordsAreStoredByTheirCodeAndShownByTheirLabel) {
  // With KING taken out first, adding "Roi" has to write it anew, and it then comes last in the
  // section.
  vb::DeleteSetting("Telvora", "Rubrique TITL", "KING");
  fenetre.Load();
  fenetre.CboRubrique.SetListIndex(2);  // Titre

  // The blanks around the word check that it is trimmed before it is converted to its code.
  fenetre.TxtMot.SetText(" Roi ");
  fenetre.CmdMotNouveau.SetValue(true);
  EXPECT_EQ(Cles("Rubrique TITL").back(), "KING");
  EXPECT_EQ(fenetre.TxtMot.Text(), "");
  fenetre.TxtMot.SetText("Vidame");
  fenetre.CmdMotNouveau.SetValue(true);
  // A word without a known code is stored under its own text.
  EXPECT_EQ(Cles("Rubrique TITL").back(), "Vidame");

  // An empty word: an empty line now, the unnamed value in the store, and
  // no line once the list is filled again.
  const int avant = fenetre.LstMot.ListCount();
  fenetre.CmdMotNouveau.SetValue(true);
  EXPECT_EQ(fenetre.LstMot.ListCount(), avant + 1);
  // The list is sorted, so the empty line comes first.
  EXPECT_EQ(fenetre.LstMot.List(0), "");
  EXPECT_EQ(Cles("Rubrique TITL").back(), "");
  // Leaving the category and coming back refills the list from the store, where the unnamed value
  // is skipped.
  fenetre.CboRubrique.SetListIndex(0);
  fenetre.CboRubrique.SetListIndex(2);
  EXPECT_EQ(fenetre.LstMot.ListCount(), avant);

  // Deleting: the selected word's code goes from the store; with nothing
  // selected nothing happens.
  fenetre.LstMot.SetListIndex(-1);
  fenetre.CmdMotSup.SetValue(true);
  EXPECT_EQ(fenetre.LstMot.ListCount(), avant);
  for (int i = 0; i < fenetre.LstMot.ListCount(); ++i)
    if (fenetre.LstMot.List(i) == "Roi") fenetre.LstMot.SetListIndex(i);
  fenetre.CmdMotSup.SetValue(true);
  EXPECT_EQ(fenetre.LstMot.ListCount(), avant - 1);
  const auto cles = Cles("Rubrique TITL");
  EXPECT_EQ(std::find(cles.begin(), cles.end(), "KING"), cles.end());
  // A neighbouring word is checked too, to show that one value went and not the section.
  EXPECT_NE(std::find(cles.begin(), cles.end(), "DUKE"), cles.end());
}

// Deleting the empty line of a new word takes only that line: the section's
// other words stay in the store.
TEST_F(Usuels, DeletingAnEmptyWordKeepsTheCategory) {
  fenetre.Load();
  fenetre.CboRubrique.SetListIndex(2);
  fenetre.CmdMotNouveau.SetValue(true);
  // Index 0 is the empty line just added, as the next check confirms before anything is deleted.
  fenetre.LstMot.SetListIndex(0);
  ASSERT_EQ(fenetre.LstMot.List(0), "");
  fenetre.CmdMotSup.SetValue(true);
  EXPECT_EQ(Cles("Rubrique TITL").size(), 11u);  // ten titles and the unnamed value
}

// With no text in the combo the code is empty, so the word lands in "Rubrique " with its trailing
// space.
TEST_F(Usuels, AWordWithNoCategoryGoesToTheSectionWithNothingAfterTheSpace) {
  fenetre.Load();
  fenetre.CboRubrique.SetText("");
  fenetre.TxtMot.SetText("Voisin");
  fenetre.CmdMotNouveau.SetValue(true);
  EXPECT_EQ(vb::GetAllSettings("Telvora", "Rubrique "), (Valeurs{{"Voisin", ""}}));
}

TEST_F(Usuels, CategoriesAreAddedAndDeleted) {
  // Answers the message boxes in place of the user; each expected box is announced before the
  // click that opens it.
  testing_support::ScriptedMessages script;
  fenetre.Load();
  fenetre.CboRubrique.SetText("Métiers");
  fenetre.CmdNouvRubr.SetValue(true);
  EXPECT_EQ(Cles("Liste Rubriques"), (std::vector<std::string>{"TITL", "RELA", "EVEN", "Métiers"}));
  // The unnamed value is what makes the section exist while it has no words.
  EXPECT_EQ(vb::GetAllSettings("Telvora", "Rubrique Métiers"), (Valeurs{{"", ""}}));
  EXPECT_EQ(fenetre.CboRubrique.ListCount(), 4);
  // The new entry is selected although sorting did not put it last.
  EXPECT_EQ(fenetre.CboRubrique.List(fenetre.CboRubrique.ListIndex()), "Métiers");
  EXPECT_EQ(fenetre.LstMot.ListCount(), 0);
  fenetre.TxtMot.SetText("Laboureur");
  fenetre.CmdMotNouveau.SetValue(true);
  EXPECT_EQ(Cles("Rubrique Métiers"), (std::vector<std::string>{"", "Laboureur"}));

  // A category without a name is not created.
  fenetre.CboRubrique.SetText("  ");
  fenetre.CmdNouvRubr.SetValue(true);
  EXPECT_EQ(Cles("Liste Rubriques").size(), 4u);
  // Nor deleted: no question.
  fenetre.CmdSupRub.SetValue(true);

  // No keeps it; Yes deletes its section whole, the words staying shown.
  fenetre.CboRubrique.SetListIndex(0);
  // Between Événement and Relation in the sorted list; selecting it shows Laboureur again.
  fenetre.CboRubrique.SetListIndex(1);  // Métiers
  ASSERT_EQ(fenetre.CboRubrique.Text(), "Métiers");
  script.ExpectMsgBox(Lire_Message(617), vb::vbNo);
  fenetre.CmdSupRub.SetValue(true);
  EXPECT_EQ(Cles("Liste Rubriques").size(), 4u);
  script.ExpectMsgBox(Lire_Message(617), vb::vbYes);
  fenetre.CmdSupRub.SetValue(true);
  EXPECT_EQ(Cles("Liste Rubriques"), (std::vector<std::string>{"TITL", "RELA", "EVEN"}));
  EXPECT_TRUE(vb::GetAllSettings("Telvora", "Rubrique Métiers").empty());
  EXPECT_EQ(fenetre.CboRubrique.ListCount(), 3);
  EXPECT_EQ(fenetre.CboRubrique.Text(), "");
  EXPECT_EQ(fenetre.CboRubrique.ListIndex(), -1);
  // Deleting a category empties the combo but leaves the word list alone.
  EXPECT_EQ(Elements(fenetre.LstMot), (std::vector<std::string>{"Laboureur"}));
}

// A double-click types the word into the field that had the focus, in place
// of its selection; without a field, or once its window is gone, nothing.
TEST_F(Usuels, ADoubleClickReplacesTheSelectionOfTheTargetField) {
  fenetre.Load();
  fenetre.CboRubrique.SetListIndex(2);
  int roi = -1;
  for (int i = 0; i < fenetre.LstMot.ListCount(); ++i)
    if (fenetre.LstMot.List(i) == "Roi") roi = i;
  ASSERT_GE(roi, 0);
  fenetre.LstMot.SetListIndex(roi);

  vb::Control::RaiseEvent(fenetre.LstMot.DblClick);  // no field: nothing

  auto* saisie = new Saisie;
  // The window disposes of itself once unloaded, which is why this test has no delete for it.
  saisie->SetDeleteOnUnload(true);
  saisie->Show();
  QApplication::setActiveWindow(saisie->window());
  saisie->T_Nom.SetText("Louis le Grand");
  // Positions 6 and 7 are the "le" of "Louis le Grand". Replacing them with the three letters of
  // "Roi" leaves the caret at 6 + 3 = 9.
  saisie->T_Nom.SetSelStart(6);
  saisie->T_Nom.SetSelLength(2);
  Cibler_ChampUsuel(saisie->T_Nom);
  vb::Control::RaiseEvent(fenetre.LstMot.DblClick);
  EXPECT_EQ(saisie->T_Nom.Text(), "Louis Roi Grand");
  EXPECT_EQ(saisie->T_Nom.SelStart(), 9);
  EXPECT_EQ(QApplication::focusWidget(), saisie->T_Nom.widget());

  saisie->TxtInd.SetText("Né le");
  // Position 5 is the end of "Né le", counted in characters; with nothing selected the word is
  // simply inserted there.
  saisie->TxtInd.SetSelStart(5);
  Cibler_ChampUsuel(saisie->TxtInd);
  vb::Control::RaiseEvent(fenetre.LstMot.DblClick);
  EXPECT_EQ(saisie->TxtInd.Text(), "Né leRoi");

  saisie->Unload();
  // The window is destroyed here, and ChampUsuel must have let go of its field by then; the last
  // double-click checks that this is harmless.
  vb::CollectUnloaded();
  EXPECT_TRUE(ChampUsuel.IsNothing());
  vb::Control::RaiseEvent(fenetre.LstMot.DblClick);
}

TEST_F(Usuels, EscapeUnloadsTheWindowAndTheMenuBringsItUp) {
  // Makes the choice windows known by name, so that BringForward can create one. It is a different
  // object from the fixture's window, so the test collects it itself.
  Enregistrer_FenetresChoix();
  vb::Form* f = vb::BringForward("FrmUsuels");
  ASSERT_NE(f, nullptr);
  auto* usuels = dynamic_cast<FrmUsuels*>(f);
  ASSERT_NE(usuels, nullptr);
  EXPECT_EQ(usuels->CboRubrique.ListCount(), 3);
  QKeyEvent echap(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(QChar(27)));
  // The key goes to the word box, not to the window: Form_KeyPress sees it because Form_Load
  // turned key preview on.
  QApplication::sendEvent(usuels->TxtMot.widget(), &echap);
  EXPECT_FALSE(usuels->Loaded());
  vb::CollectUnloaded();
}

}  // namespace
