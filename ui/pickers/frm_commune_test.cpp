/*
 * Drives the places window through its own controls, against a small places base written to a test
 * folder before each test. The helpers follow the user's path: Chercher brings a word onto the
 * page, Cliquer_Mot lists its places and Cliquer_Commune shows one, each needing what the one
 * before it left on screen. Results are read from the controls and from the global state of the
 * places base, and some tests reopen or compare the file itself. Message boxes have to be
 * announced to the scripted messages before the action that raises them.
 */
#include "ui/pickers/frm_commune.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMouseEvent>
#include <QTableWidget>

#include "base/settings_general.h"
#include "common/message.h"
#include "common/packed.h"
#include "platform/files.h"
#include "platform/jobs.h"
#include "platform/settings.h"
#include "platform/ui/form.h"
#include "platform/clipboard.h"
#include "testing/scripted_messages.h"
#include "testing/test_folder.h"
#include "tools/places_builder.h"
#include "ui/pickers/champ_usuel.h"
#include "ui/pickers/places/communes.h"

using testing_support::ReadFile;
using testing_support::ScriptedMessages;

namespace {

// Gives each test a fresh base, the settings entry that leads to it and scripted message boxes. A
// test that needs another base rewrites the file or the setting before it calls Ouvrir.
class FenetreCommunes : public ::testing::Test {
 protected:
  void SetUp() override {
    // The catalogue comes first, as the window reads its form texts and messages from it.
    ASSERT_TRUE(Ouvrir_Catalogue(testing_support::TestCataloguePath()));
    chemin = dossier.File("Communes.tvx");
    places_builder::Ecrire_Base(chemin, places_builder::Departement_Demo());
    Regler(chemin);
  }
  void TearDown() override {
    // The pump may still hold references to a test's local variables, and the two targets may
    // point at text boxes that are already gone, so all three are cleared before anything is
    // unloaded.
    vb::Jobs().SetEventPump(nullptr);
    ChampUsuel.Set(nullptr);
    ChampLieu.Set(nullptr);
    // A test may have closed the window itself. The object can still be asked, because unloaded
    // windows are only released by CollectUnloaded.
    if (f_ && f_->Loaded()) f_->Unload();
    vb::CollectUnloaded();
    // Some tests open the base without a window, so it is closed here whatever the window did.
    Fermer_Communes();
  }
  static void Regler(const std::string& fichier) {
    vb::SaveSetting(kAppReglages, kSectionDefaut, "Fichier Communes", fichier);
  }
  // The window is already loaded when it is returned: the setting and the file must be ready
  // before the call.
  FrmCommune& Ouvrir() {
    f_ = &vb::NewForm<FrmCommune>();
    return *f_;
  }
  // What the grid shows, one word a row.
  static std::vector<std::string> Page(FrmCommune& f) {
    std::vector<std::string> mots;
    for (int r = 0; r < f.Grille1.Rows(); ++r) mots.push_back(f.Grille1.TextMatrix(r, 0));
    return mots;
  }
  // Typed, then the button clicked (the box is left first).
  static void Chercher(FrmCommune& f, const std::string& texte) {
    f.TxtIndex.SetText(texte);
    // Setting the text does not move the focus, so the capitalisation done on leaving the box is
    // triggered by hand.
    f.TxtIndex.LostFocus();
    // Setting a button's value to true clicks it.
    f.Commande1.SetValue(true);
  }
  static void Cliquer_Mot(FrmCommune& f, const std::string& mot) {
    // Only the page on display is looked through, so a search must have brought the word there. A
    // word that is absent fails the test without stopping it.
    for (int r = 0; r < f.Grille1.Rows(); ++r)
      if (f.Grille1.TextMatrix(r, 0) == mot) {
        f.Grille1.SetRow(r);
        f.Grille1.Click();
        return;
      }
    ADD_FAILURE() << mot << " not on the page";
  }
  static void Cliquer_Commune(FrmCommune& f, const std::string& nom) {
    for (int i = 0; i < f.LstCommune.ListCount(); ++i)
      if (f.LstCommune.List(i) == nom) {
        f.LstCommune.SetListIndex(i);
        f.LstCommune.Click();
        return;
      }
    ADD_FAILURE() << nom << " not listed";
  }
  // The place shown, from a word of its name.
  static void Montrer(FrmCommune& f, const std::string& mot, const std::string& nom) {
    Chercher(f, mot);
    Cliquer_Mot(f, mot);
    Cliquer_Commune(f, nom);
  }

  testing_support::TestFolder dossier;
  std::string chemin;
  ScriptedMessages messages;
  // Set by Ouvrir, and null in a test that has not reached it.
  FrmCommune* f_ = nullptr;
};

// ---- opening -------------------------------------------------------------------------

TEST_F(FenetreCommunes, ItOpensOnTheFirstPageWithNothingShown) {
  FrmCommune& f = Ouvrir();
  ASSERT_TRUE(f.BaseChargee());
  EXPECT_EQ(f.Grille1.Rows(), 15);
  EXPECT_EQ(f.Grille1.TextMatrix(0, 0), Lire_MotIndex(1));
  EXPECT_EQ(f.DéfilementV1.Min(), 1);
  // The last page of 15 words starts 14 before the last word.
  EXPECT_EQ(f.DéfilementV1.Max(), NombreMots - 14);
  EXPECT_FALSE(f.CdrCommune.Visible());
  // There is nothing to update until a place has been chosen.
  EXPECT_FALSE(f.MnuMaj.Enabled());
  EXPECT_FALSE(f.CdrApprochants.Visible());
  EXPECT_NE(f.LblTno.Caption().find("M339"), std::string::npos);  // the form texts
}

// Placed when it is loaded: at the right edge of the main window's inner
// area, centred from top to bottom, at its designed size.
TEST_F(FenetreCommunes, ItComesUpAtTheRightOfTheMainWindowAtItsDesignedSize) {
  vb::MDIForm cadre("MDIForm1");
  cadre.Show();
  cadre.Move(0, 0, 15000, 12000);
  FrmCommune& f = Ouvrir();
  f.Show();
  QApplication::processEvents();
  // The inner area is measured, as it need not be as large as the 15000 by 12000 given to the
  // frame.
  const double largeur = vb::ToTwips(cadre.area()->width()), hauteur = vb::ToTwips(cadre.area()->height());
  EXPECT_EQ(f.Width(), 8400);
  EXPECT_EQ(f.Height(), 8100);
  EXPECT_EQ(f.Left(), largeur - 8400);
  // 15 twips are one pixel at 96 dots per inch, which allows for rounding when the height is
  // halved.
  EXPECT_NEAR(f.Top(), (hauteur - 8100) / 2, 15);
  EXPECT_GT(f.ScaleHeight(), 7000);
  f.Unload();
  cadre.Unload();
}

TEST_F(FenetreCommunes, WithoutAPlacesBaseItOpensWithSearchAndUpdateDisabled) {
  // No setting at all, then a setting that names a missing file: both must end in the same state.
  for (std::string reglage : {std::string(), dossier.File("Absent.tvx")}) {
    Regler(reglage);
    // Announced before the window opens, since the box comes up while it loads.
    messages.ExpectMsgBox("M742");
    FrmCommune& f = Ouvrir();
    EXPECT_TRUE(f.Loaded());
    EXPECT_FALSE(f.BaseChargee());
    EXPECT_FALSE(f.Commande1.Enabled());
    EXPECT_FALSE(f.MnuMaj.Enabled());
    EXPECT_EQ(f.Grille1.Rows(), 0);
    // Its unload leaves the places base alone.
    ASSERT_TRUE(Ouvrir_Communes(chemin));
    // The base was opened by the test and not by the window, whose own flag is false, so the
    // unload has to leave it open.
    f.Unload();
    EXPECT_TRUE(Communes_Ouvertes());
    Fermer_Communes();
  }
  // A damaged file is refused with its own message, and left as it was.
  std::string octets = ReadFile(chemin);
  // One changed byte at the start is enough for the file to be refused.
  octets[0] = '\x7F';
  testing_support::WriteFile(chemin, octets);
  // The loop left the setting on the missing file, so it is pointed back at the existing one.
  Regler(chemin);
  messages.ExpectMsgBox("M2982");
  FrmCommune& f = Ouvrir();
  EXPECT_FALSE(f.BaseChargee());
  EXPECT_FALSE(f.Commande1.Enabled());
  f.Unload();
  EXPECT_EQ(ReadFile(chemin), octets);
}

TEST_F(FenetreCommunes, AnIndexOfFewerWordsThanAPageScrollsFromOneToOne) {
  places_builder::Ecrire_BaseGeneree(chemin, {5, 10, 3, 0, 0});
  FrmCommune& f = Ouvrir();
  EXPECT_EQ(f.DéfilementV1.Min(), 1);
  // Ten words less 14 is -4, which the window raises to 1.
  EXPECT_EQ(f.DéfilementV1.Max(), 1);
  EXPECT_EQ(f.Grille1.Rows(), 10);
  // A click below the last word reads nothing and changes nothing.
  Chercher(f, "Maaaab");
  // The grid is stretched past its ten words so that row 11 exists. It stands for word 12, which
  // passes the row check and must be stopped by the number of words.
  f.Grille1.SetRows(12);
  f.Grille1.SetRow(11);
  f.Grille1.Click();
  EXPECT_EQ(f.LstCommune.ListCount(), 0);
  // Every search stays on the one page.
  Chercher(f, "Zzz");
  // A word past the end would start the page beyond the index; the page is pulled back to 1.
  EXPECT_EQ(f.PremierMotAffiche, 1);
}

// ---- searching and paging ---------------------------------------------------------------

TEST_F(FenetreCommunes, ASearchShowsThePageOfTheWordOrTheLastPage) {
  FrmCommune& f = Ouvrir();
  Chercher(f, "kerbr");
  std::string texte = "Kerbr";
  const int32_t w = Chercher_Mot(texte);
  // Leaving the box capitalised the text before the button read it.
  EXPECT_EQ(f.MotRecherche, "Kerbr");
  EXPECT_EQ(f.PremierMotAffiche, w);
  // This holds because the word is far enough from the end. A later one would be pulled back to
  // the start of the last page.
  EXPECT_EQ(f.DéfilementV1.Value(), w);
  EXPECT_EQ(Page(f).front(), "Kerbrume");
  EXPECT_EQ(f.TxtIndex.Text(), "Kerbr");  // the typed word stays

  // Past the last word: the last page.
  Chercher(f, "ûzz");
  // The search ends past the last word, and the page is brought back so that it is still full.
  EXPECT_EQ(f.PremierMotAffiche, NombreMots - 14);
  ASSERT_EQ(f.Grille1.Rows(), 15);
  EXPECT_EQ(Page(f).back(), Lire_MotIndex(NombreMots));
  EXPECT_EQ(f.Grille1.TextMatrix(0, 0), Lire_MotIndex(NombreMots - 14));

  // The same search again leaves a page the user scrolled to.
  f.DéfilementV1.SetValue(3);
  const std::vector<std::string> page = Page(f);
  f.Commande1.SetValue(true);
  EXPECT_EQ(f.DéfilementV1.Value(), 3);
  EXPECT_EQ(Page(f), page);
  // Enter searches, from anywhere in the window.
  f.TxtIndex.SetText("Brumev");
  // The key is passed by reference and set to 0 by the handler, so it needs a variable. The box is
  // not left first here, unlike in Chercher.
  int touche = 13;
  f.Form_KeyPress(touche);
  EXPECT_EQ(Page(f).front(), "Brumeville");
}

TEST_F(FenetreCommunes, AWordClickListsItsPlacesAndItsNearMatches) {
  FrmCommune& f = Ouvrir();
  // A place is shown first, so that the next click on a word has details to hide.
  Montrer(f, "Saint", "Saint-Aubin-des-Landes (96)");
  EXPECT_TRUE(f.CdrCommune.Visible());
  EXPECT_TRUE(f.MnuMaj.Enabled());
  // A word with one place lists one name; the click hides the details.
  Chercher(f, "Kerbrume");
  Cliquer_Mot(f, "Kerbrume");
  ASSERT_EQ(f.LstCommune.ListCount(), 1);
  EXPECT_EQ(f.LstCommune.List(0), "Kerbrume (96)");
  // The list carries the number of the place, the same one that a search by its code finds.
  EXPECT_EQ(f.LstCommune.ItemData(0), Chercher_CodeCommune("96040"));
  EXPECT_FALSE(f.CdrCommune.Visible());
  EXPECT_FALSE(f.MnuMaj.Enabled());
  // Its phonetic key is its own: no near matches.
  EXPECT_FALSE(f.CdrApprochants.Visible());
  EXPECT_EQ(f.LstApprochants.ListCount(), 0);
  // "Aubin" sounds like "Aubine": the other word only.
  Chercher(f, "Aubin");
  Cliquer_Mot(f, "Aubin");
  EXPECT_TRUE(f.CdrApprochants.Visible());
  // Both words share a phonetic key, and the clicked one is left out of its own near matches.
  ASSERT_EQ(f.LstApprochants.ListCount(), 1);
  EXPECT_EQ(f.LstApprochants.List(0), "Aubine");
  // Clicking the near match searches it and keeps the list.
  f.LstApprochants.SetListIndex(0);
  f.LstApprochants.Click();
  EXPECT_EQ(f.TxtIndex.Text(), "Aubine");
  EXPECT_EQ(Page(f).front(), "Aubine");
  EXPECT_TRUE(f.CdrApprochants.Visible());
  // Several places: sorted by name, each with its number.
  Chercher(f, "Brume");
  Cliquer_Mot(f, "Brume");
  // With several names the list can sort them in an order other than that of insertion. The loop
  // checks that each number stayed with its name.
  ASSERT_GT(f.LstCommune.ListCount(), 2);
  for (int i = 0; i < f.LstCommune.ListCount(); ++i)
    EXPECT_EQ(Lire_NomCommune(f.LstCommune.ItemData(i)), f.LstCommune.List(i));
}

TEST_F(FenetreCommunes, AMouseClickOnAWordListsItsPlaces) {
  FrmCommune& f = Ouvrir();
  Chercher(f, "Kerbrume");
  // Real mouse events are sent to the table's viewport, to check the way from the widget to
  // Grille1.Click that Cliquer_Mot skips.
  auto* table = dynamic_cast<QTableWidget*>(f.Grille1.widget());
  ASSERT_NE(table, nullptr);
  // Shown before the cell is measured, so that the click is aimed at the visible layout.
  f.Show();
  const QPoint p = table->visualItemRect(table->item(0, 0)).center();
  for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    // The buttons argument is the state after the event: the left button is down on the press and
    // no button is down on the release.
    QMouseEvent e(t, QPointF(p), table->viewport()->mapToGlobal(QPointF(p)), Qt::LeftButton,
                  t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(table->viewport(), &e);
  }
  ASSERT_EQ(f.LstCommune.ListCount(), 1);
  EXPECT_EQ(f.LstCommune.List(0), "Kerbrume (96)");
}

TEST_F(FenetreCommunes, APlaceClickShowsItsDetails) {
  FrmCommune& f = Ouvrir();
  // A search word and a place name, then the text expected in each field. The postal codes begin
  // with a blank because the window puts one before them.
  struct Cas {
    std::string mot, nom, no, codes, agglo, comReg, population, superficie, departement, commentaire;
  } cas[] = {
      {"Brumeville", "Brumeville (96)", "96017", " 96000 96100", "", "", "48210", "3412", "Val-de-Brume",
       "Chef-lieu du département. Registres paroissiaux conservés depuis 1612."},
      {"Villebrune", "Villebrune (96)", "96095", " 96110 96115", "Brumeville (96)", "", "6412", "2214",
       "Val-de-Brume", ""},
      {"Haut", "Bréval-le-Haut (96)", "96003", " 96340", "", "Bréval-le-Bas (96)", "455", "1604", "Val-de-Brume", ""},
      // A related place no place has: its code.
      {"Marcilly", "Marcilly-le-Vieux (96)", "96055", " 96390", "", "96099", "1287", "2014", "Val-de-Brume", ""},
      // No "(": the whole name less its last letter, not a number.
      {"Val", "Val-de-Brume", "96", " ", "", "", "0", "0", "", ""},
  };
  // One window serves all the cases, so an empty value also checks that the previous place was
  // overwritten: Villebrune fills the agglomeration, and the place after it must clear it.
  for (const Cas& c : cas) {
    Montrer(f, c.mot, c.nom);
    EXPECT_EQ(f.TxtNo.Caption(), c.no) << c.nom;
    EXPECT_EQ(f.TxtCommune.Text(), c.nom);
    EXPECT_EQ(f.TxtCodPos.Caption(), c.codes) << c.nom;
    EXPECT_EQ(f.TxtAgglo.Caption(), c.agglo) << c.nom;
    EXPECT_EQ(f.TxtComReg.Caption(), c.comReg) << c.nom;
    EXPECT_EQ(f.LblPopulation.Caption(), c.population) << c.nom;
    EXPECT_EQ(f.LblSuperficie.Caption(), c.superficie) << c.nom;
    EXPECT_EQ(f.LblDépartement.Caption(), c.departement) << c.nom;
    EXPECT_EQ(f.TxtComment.Text(), c.commentaire) << c.nom;
  }
  EXPECT_EQ(Partie_Departement("Ormes (96)"), "96");
  EXPECT_EQ(Partie_Departement("Ormes"), "Orme");
  EXPECT_EQ(Partie_Departement(""), "");
}

TEST_F(FenetreCommunes, TheIndexBoxIsCapitalisedOnLeaving) {
  FrmCommune& f = Ouvrir();
  // The letters after the first are lowered, an accented letter keeps its accent as a capital, and
  // an empty box stays empty.
  for (auto [tape, attendu] : {std::pair<std::string, std::string>{"brUME", "Brume"}, {"é", "É"}, {"", ""}}) {
    f.TxtIndex.SetText(tape);
    f.TxtIndex.LostFocus();
    EXPECT_EQ(f.TxtIndex.Text(), attendu);
  }
}

// ---- changes ---------------------------------------------------------------------------

TEST_F(FenetreCommunes, TheNameGuardAcceptsOnlyCaseAccentsAndPunctuation) {
  FrmCommune& f = Ouvrir();
  // A text typed over "L'Étang-Rouge (96)", and whether the guard lets it stand.
  struct Cas {
    std::string nouveau;
    bool accepte;
  } cas[] = {
      {"L'ÉTANG-ROUGE (96)", true},   {"L'Etang-Rouge (96)", true}, {"L'Étang Rouge (96)", true},
      {"L'Étang-Rouges (96)", false}, {"L Étang-Rouge (96)", false}, {"L.Étang-Rouge (96)", false},
      {"L'Étang-Roue (96)", false},
  };
  // A hyphen and a space fold to the same character, so they may be exchanged. The apostrophe
  // matches neither a space nor a typed period, and an added or missing letter is refused.
  for (const Cas& c : cas) {
    // Shown again for each case, which refills the box from the base. Accepted texts are not saved
    // in this loop, so every case starts from the same stored name.
    Montrer(f, "Rouge", "L'Étang-Rouge (96)");
    f.TxtCommune.SetText(c.nouveau);
    if (!c.accepte) messages.ExpectMsgBox("M743");
    f.TxtCommune.LostFocus();
    EXPECT_EQ(f.TxtCommune.Text(), c.accepte ? c.nouveau : "L'Étang-Rouge (96)") << c.nouveau;
  }
  // An accepted correction is written on update and listed.
  Montrer(f, "Rouge", "L'Étang-Rouge (96)");
  const int32_t n = Chercher_CodeCommune("96041");
  // The end of the base serves as a witness: it moves forward when a record is written and stays
  // put otherwise.
  const int32_t fin = FinCommunes;
  f.TxtCommune.SetText("L'Etang Rouge (96)");
  f.TxtCommune.LostFocus();
  f.MnuMaj.SetValue(true);
  EXPECT_GT(FinCommunes, fin);
  EXPECT_EQ(Lire_NomCommune(n), "L'Etang Rouge (96)");
  EXPECT_EQ(f.LstCommune.List(f.LstCommune.ListIndex()), "L'Etang Rouge (96)");
  // Nothing changed: nothing written.
  const int32_t apres = FinCommunes;
  // The box and the base now agree on both the name and the comment, so this second update has
  // nothing to write.
  f.MnuMaj.SetValue(true);
  EXPECT_EQ(FinCommunes, apres);
}

TEST_F(FenetreCommunes, AFirstCommentTakesANewNumberAndClearingItWritesZero) {
  FrmCommune& f = Ouvrir();
  const int32_t n = Chercher_CodeCommune("96032");
  const int32_t comptes = NombreCommentaires;
  Montrer(f, "Fontenelle", "Fontenelle (96)");
  f.TxtComment.SetText("Registres lacunaires avant 1700.");
  f.MnuMaj.SetValue(true);
  // The place had no comment, so the update takes the next free number.
  EXPECT_EQ(NombreCommentaires, comptes + 1);
  EXPECT_EQ(Lire_NumeroCommentaire(n), comptes + 1);
  EXPECT_EQ(Lire_Commentaire(n), "Registres lacunaires avant 1700.");
  // A changed comment keeps its number.
  f.TxtComment.SetText("Registres lacunaires avant 1710.");
  f.MnuMaj.SetValue(true);
  EXPECT_EQ(NombreCommentaires, comptes + 1);
  EXPECT_EQ(Lire_Commentaire(n), "Registres lacunaires avant 1710.");
  // Cleared: the place is written again with 0, the number is not given back.
  const int32_t position = Position_Commune(n);
  f.TxtComment.SetText("");
  f.MnuMaj.SetValue(true);
  // The place record lies elsewhere after the update, which shows that it was written anew and not
  // changed where it stood.
  EXPECT_NE(Position_Commune(n), position);
  EXPECT_EQ(Lire_NumeroCommentaire(n), 0);
  EXPECT_EQ(Position_Commentaire(comptes + 1), 0);
  EXPECT_EQ(NombreCommentaires, comptes + 1);
  // All of it reaches the file when the window closes.
  f.Unload();
  // Unloading closed the base, so the values below come from the file and not from memory.
  ASSERT_TRUE(Ouvrir_Communes(chemin));
  EXPECT_EQ(NombreCommentaires, comptes + 1);
  EXPECT_EQ(Lire_NumeroCommentaire(n), 0);
  // The window is unloaded but not yet released, so its controls can still be read.
  EXPECT_EQ(f.TxtComment.MaxLength(), 399);
}

// ---- handing a name on ------------------------------------------------------------------

TEST_F(FenetreCommunes, ADoubleClickCopiesTheNameAndTypesItIntoTheField) {
  FrmCommune& f = Ouvrir();
  Montrer(f, "Ormes", "Ormes (96)");
  vb::Clipboard().Clear();
  f.LstCommune.DblClick();
  EXPECT_EQ(vb::Clipboard().GetText(vb::vbCFText), "Ormes (96)");

  vb::Form& autre = vb::NewForm<vb::Form>("FrmSaisie", true);
  vb::TextBox lieu(autre, "TxtLieuNaiss");
  lieu.SetText("Né à X, baptisé");
  // The X is the sixth character, so the selection starts at 5 and is one long. The text on both
  // sides of it must survive.
  lieu.SetSelStart(5);
  lieu.SetSelLength(1);
  // The second argument makes the box a target for places; the name box further down is announced
  // without it.
  Cibler_ChampUsuel(lieu, true);
  Montrer(f, "Vauclair", "Vauclair (96)");
  f.LstCommune.DblClick();
  EXPECT_EQ(lieu.Text(), "Né à Vauclair (96), baptisé");
  EXPECT_EQ(vb::Clipboard().GetText(vb::vbCFText), "Vauclair (96)");
  // A field that takes no place (a name) is never written into.
  vb::TextBox nom(autre, "T_Nom");
  Cibler_ChampUsuel(nom);
  // The birth place box would otherwise still be the target, since a field that takes no places
  // does not displace it.
  ChampLieu.Set(nullptr);
  Montrer(f, "Ormes", "Ormes (96)");
  f.LstCommune.DblClick();
  EXPECT_EQ(nom.Text(), "");
  EXPECT_EQ(vb::Clipboard().GetText(vb::vbCFText), "Ormes (96)");
  // The boxes are local to this test, so the target is cleared before they go.
  ChampUsuel.Set(nullptr);
  autre.Unload();
}

// ---- reorganising ---------------------------------------------------------------------

TEST_F(FenetreCommunes, AReorganisationHidesThePlaceAndRefusesTheWindowsCommandsMeanwhile) {
  // Enough places for the run to yield to the event loop.
  places_builder::Ecrire_BaseGeneree(chemin, {300, 300, 10, 20, 50});
  FrmCommune& f = Ouvrir();
  Chercher(f, "Maaaab");
  Cliquer_Mot(f, "Maaaab");
  ASSERT_GT(f.LstCommune.ListCount(), 0);
  f.LstCommune.SetListIndex(0);
  f.LstCommune.Click();
  const int32_t n = f.LstCommune.ItemData(0);
  // Saving a first comment writes the place again and leaves its old record behind. This gives the
  // reorganisation something to reclaim, which the comparison of lengths relies on.
  f.TxtComment.SetText("Avant la réorganisation");
  f.MnuMaj.SetValue(true);
  const int64_t longueur = vb::FileLen(chemin);
  // During the run, closing, searching and updating are refused.
  int appels = 0;
  vb::Jobs().SetEventPump([&] {
    // The pump can be called many times in one run. The clicks are made on the first call only, to
    // match the three messages announced.
    if (appels++ > 0) return;
    EXPECT_TRUE(f.ReorganisationEnCours());
    messages.ExpectMsgBox("M503").ExpectMsgBox("M503").ExpectMsgBox("M503");
    // Quitting is stopped by the query before unloading, the two others by their own check, each
    // with the same message.
    f.MnuFin.SetValue(true);
    f.Commande1.SetValue(true);
    f.MnuMaj.SetValue(true);
  });
  f.MnuRéorganiser.SetValue(true);
  // Without this check, a run that never yielded would pass with none of the refusals tried.
  EXPECT_GT(appels, 0);
  EXPECT_TRUE(f.Loaded());
  EXPECT_TRUE(Communes_Ouvertes());
  EXPECT_FALSE(f.ReorganisationEnCours());
  // The details are hidden by the function that the window registered for the end of a
  // reorganisation.
  EXPECT_FALSE(f.CdrCommune.Visible());
  EXPECT_FALSE(f.MnuMaj.Enabled());
  EXPECT_LT(vb::FileLen(chemin), longueur);
  // The place keeps its number through the reorganisation, and its comment is still found by it.
  EXPECT_EQ(Lire_Commentaire(n), "Avant la réorganisation");
  // Another long job running: 503 and nothing else.
  vb::Jobs().SetEventPump(nullptr);
  // The window's own flag is false here; it is the visible job that blocks the command.
  vb::Jobs().Begin("Autre");
  messages.ExpectMsgBox("M503");
  const std::string avant = ReadFile(chemin);
  f.MnuRéorganiser.SetValue(true);
  vb::Jobs().End();
  EXPECT_EQ(ReadFile(chemin), avant);
  // Escape closes the window and the places base.
  int touche = 27;
  // With no reorganisation running, the same way out that was refused above now unloads the
  // window.
  f.Form_KeyPress(touche);
  EXPECT_FALSE(f.Loaded());
  EXPECT_FALSE(Communes_Ouvertes());
}

}  // namespace
