/*
 * Exercises the duplicate merge window as a loaded form: its pair grid, the pair file behind it,
 * the picking of two persons, the openers and the keyword frames. A typical test writes a pair
 * file, opens the window, which loads the pairs into the grid, acts on its controls, then closes
 * it and reads the file back. The window talks to the rest of the program through global hooks and
 * variables, so the fixture sets them before a test and puts them back afterwards. Files, keyword
 * tables and replaced hooks must be in place before the window opens.
 */
#include "ui/maintenance/frm_fusion.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "base/chemins.h"
#include "base/display_names.h"
#include "base/persons_test_support.h"
#include "base/ranks.h"
#include "common/edition.h"
#include "platform/files.h"
#include "platform/ui/form_ways.h"
#include "testing/scripted_messages.h"
#include "testing/test_folder.h"
#include "ui/main/entrees_fenetres.h"
#include "ui/main/r_affich.h"

using testing_support::ReadFile;
using testing_support::ScriptedMessages;
using testing_support::WriteFile;

namespace {

using Paires = std::vector<std::pair<int32_t, int32_t>>;

// Holds six persons, a stand-alone person window and a counter of merge starts. Tests name persons
// by plain numbers 1 to 6, so they rely on SetUp creating these first in an empty base.
class FenetreFusion : public persons_test::BaseTest {
 protected:
  void SetUp() override {
    BaseTest::SetUp();
    Enregistrer_FenetreFusion();
    // A bare form is enough here: the test that chooses persons by hand answers for it with a
    // modal hook.
    vb::RegisterForm("FrmNom", [] { return new vb::Form("FrmNom"); });
    // The person window is a member of the fixture, loaded on first demand, so a double click in
    // the grid has a window to work with. The lambda captures this, hence its removal in TearDown.
    FenetreFiche = [this]() -> vb::Form* {
      if (!fiche_.Loaded()) fiche_.Load();
      return &fiche_;
    };
    // Besides counting, setting this hook is what lets a complete pair enable the merge button.
    FrmFusion::Demarrage = [this](FrmFusion&) { ++demarrages_; };
    PersonneCourante = PersonneChoisie = 0;
    SaisieEnCours = 0;
    // The keyword tables are used from index 1. A blank code means no keyword is defined, so the
    // frames stay hidden unless a test fills an entry.
    for (int i = 1; i <= 10; ++i) {
      CodesDonneesIndividu[i] = CodesDonneesMariage[i] = " ";
      AffichageDonneesIndividu[i] = AffichageDonneesMariage[i] = " ";
      LibellesDonneesIndividu[i] = LibellesDonneesMariage[i] = "";
    }
    // Sexes alternate from H, and the dates run 1800, 1810 up to 1850, so the six persons have
    // distinct names and dates.
    for (int i = 0; i < 6; ++i)
      p_.push_back(Personne_Essai("NOM" + std::to_string(i) + ";Jean;;;", i % 2 ? "F" : "H", "18" + std::to_string(i) + "0"));
  }
  void TearDown() override {
    if (vb::Form* f = vb::FindForm("FrmFusion")) {
      // A window whose Quitter is disabled refuses to unload. A test that stopped halfway could
      // leave it so, hence the enabling first.
      Fenetre().CmdQuitter.SetEnabled(true);
      f->Unload();
    }
    if (fiche_.Loaded()) fiche_.Unload();
    // Unloaded forms are collected before their names are unregistered.
    vb::CollectUnloaded();
    vb::UnregisterForm("FrmNom");
    vb::UnregisterForm("FrmFusion");
    FenetreFiche = nullptr;
    Ouvrir_FusionUnions = nullptr;
    FrmFusion::Demarrage = nullptr;
    FrmFusion::Recherche = nullptr;
    // One test replaces this lookup with a lambda of its own. The version put back gives a number
    // in range as its own rank and 0 for one outside it.
    RangDansOrdre = [](int32_t n) { return n >= 1 && n <= NumeroMaxPersonne ? n : 0; };
    SaisieEnCours = 0;
    BaseTest::TearDown();
  }

  std::string Liste() const { return dossier.File("Essai.fus"); }
  // Needs a loaded window, since the result of the lookup is dereferenced directly.
  static FrmFusion& Fenetre() { return *static_cast<FrmFusion*>(vb::FindForm("FrmFusion")); }
  static FrmFusion& Ouvrir() { return *static_cast<FrmFusion*>(vb::BringForward("FrmFusion")); }
  // The window object is gone after this, so a reference obtained earlier must not be used again.
  // A failed assertion leaves this helper but not the calling test.
  static void Fermer() {
    ASSERT_TRUE(Fenetre().Unload());
    vb::CollectUnloaded();
  }
  // Reads the numbers from the narrow columns 1 and 2; stoi skips the blank before them, so " 5"
  // gives 5.
  static Paires Lignes(const FrmFusion& f) {
    Paires v;
    for (int r = 0; r < f.GrdFusion.Rows(); ++r)
      v.emplace_back(std::stoi(f.GrdFusion.TextMatrix(r, 1)), std::stoi(f.GrdFusion.TextMatrix(r, 2)));
    return v;
  }
  // The user releases the mouse over cell (r, c).
  static void Relacher(FrmFusion& f, int r, int c) {
    // The cell is made current first because the handler is called directly, with no mouse
    // position that would select one.
    f.GrdFusion.SetRow(r);
    f.GrdFusion.SetCol(c);
    f.GrdFusion_MouseUp(1, 0, 0, 0);
  }

  // The filler at index 0 makes p_[1] the first person created.
  std::vector<int32_t> p_{0};
  vb::Form fiche_{"FrmMisajour"};
  int demarrages_ = 0;
};

TEST_F(FenetreFusion, LoadingListsEachPairOnceInFileOrderWithTheNamesAndCount) {
  // Two lines make a pair. The third pair, 2 and 1, is the first one reversed and counts as the
  // same, so three of the four are listed.
  WriteFile(Liste(), " 1\r\n 2\r\n 3\r\n 4\r\n 2\r\n 1\r\n 5\r\n 1\r\n");
  FrmFusion& f = Ouvrir();
  EXPECT_EQ(Lignes(f), (Paires{{1, 2}, {3, 4}, {5, 1}}));
  EXPECT_EQ(f.LblNombre.Caption(), "3");
  EXPECT_EQ(f.GrdFusion.Cols(), 5);
  EXPECT_EQ(f.GrdFusion.FixedCols(), 1);
  EXPECT_EQ(f.GrdFusion.FixedRows(), 0);
  // Row texts: the row count when added, the two numbers with a blank before
  // them, the two names.
  EXPECT_EQ(f.GrdFusion.TextMatrix(2, 0), " 2");
  EXPECT_EQ(f.GrdFusion.TextMatrix(2, 1), " 5");
  EXPECT_EQ(f.GrdFusion.TextMatrix(2, 2), " 1");
  EXPECT_EQ(f.GrdFusion.TextMatrix(2, 3), Nom_DatesVie(5));
  EXPECT_EQ(f.GrdFusion.TextMatrix(2, 4), Nom_DatesVie(1));
  // Columns 0 to 2 are 1 twip wide: less than a pixel.
  for (int c = 0; c < 3; ++c) EXPECT_LT(f.GrdFusion.ColWidth(c), 15) << c;
  EXPECT_EQ(f.GrdFusion.ColWidth(3), f.GrdFusion.ColWidth(4));
  EXPECT_GT(f.GrdFusion.ColWidth(3), 3000);
  EXPECT_FALSE(f.CmdFusion.Enabled());
  EXPECT_FALSE(f.CmdSuite.Enabled());
  EXPECT_TRUE(f.CmdQuitter.Enabled());
  EXPECT_FALSE(f.CdrNiveau.Visible());
  for (vb::PictureBox* p : {&f.PnlRG, &f.PnlTexte, &f.PnlParents, &f.PnlConjoint, &f.PnlEnfant})
    EXPECT_FALSE(p->Visible()) << p->Name();
  EXPECT_EQ(f.Caption(), "M346 &1 &2");
  // Through the one lookup beside the pairs.
  EXPECT_TRUE(f.PaireExistante(2, 1));
  EXPECT_TRUE(f.PaireExistante(1, 5));
  EXPECT_FALSE(f.PaireExistante(1, 3));
  // 4 and 3 are already listed as 3 and 4, so this adds nothing; 2 and 3 then become the fourth
  // row.
  f.Création_Doublon(4, 3);
  f.Création_Doublon(2, 3);
  EXPECT_EQ(Lignes(f), (Paires{{1, 2}, {3, 4}, {5, 1}, {2, 3}}));
  EXPECT_EQ(f.GrdFusion.TextMatrix(3, 0), " 3");
  EXPECT_EQ(f.LblNombre.Caption(), "4");
}

TEST_F(FenetreFusion, BadPairsAreSkippedAndTheLaterOnesStillLoad) {
  const int32_t supprimee = Personne_Essai("SUPPRIME;Paul;;;");
  // Rank 0 for this one number makes the person count as deleted although the number is within
  // range.
  RangDansOrdre = [supprimee](int32_t n) { return n >= 1 && n <= NumeroMaxPersonne && n != supprimee ? n : 0; };
  const std::string apres = std::to_string(NumeroMaxPersonne + 1);
  // Read two by two: 0/1 has no person 0, 1/2 and 4/3 load, 2 goes with a number past the last,
  // abc/3 is not numeric, 5/5 is one person twice, 3 goes with the deleted one, 6/5 loads, and the
  // last 6 has no partner. A bad pair still uses up its two lines, which keeps the later ones
  // aligned.
  WriteFile(Liste(), " 0\r\n 1\r\n 1\r\n 2\r\n 4\r\n 3\r\n 2\r\n " + apres + "\r\nabc\r\n 3\r\n 5\r\n 5\r\n 3\r\n " +
                         std::to_string(supprimee) + "\r\n 6\r\n 5\r\n 6\r\n");
  FrmFusion& f = Ouvrir();
  EXPECT_EQ(Lignes(f), (Paires{{1, 2}, {4, 3}, {6, 5}}));
  Fermer();
  // The close writes what was loaded: the bad pairs and the odd line are gone.
  EXPECT_EQ(ReadFile(Liste()), " 1\r\n 2\r\n 4\r\n 3\r\n 6\r\n 5\r\n");
}

TEST_F(FenetreFusion, TheFileAfterALoadTwoDismissalsAndAClose) {
  WriteFile(Liste(), " 1\r\n 2\r\n 3\r\n 4\r\n 5\r\n 6\r\n 1\r\n 6\r\n");
  FrmFusion& f = Ouvrir();
  // Without a click, the first row is dismissed.
  f.CmdEcarter.SetValue(true);
  EXPECT_EQ(Lignes(f), (Paires{{3, 4}, {5, 6}, {1, 6}}));
  // The dismissal rewrites the file at once, without waiting for the close.
  EXPECT_EQ(ReadFile(Liste()), " 3\r\n 4\r\n 5\r\n 6\r\n 1\r\n 6\r\n");
  // Row 1 is now 5 and 6, since the first dismissal moved the rows up.
  Relacher(f, 1, 3);
  EXPECT_EQ(f.LblFiche(0).Tag(), " 5");
  f.CmdEcarter.SetValue(true);
  EXPECT_EQ(Lignes(f), (Paires{{3, 4}, {1, 6}}));
  EXPECT_EQ(f.LblNombre.Caption(), "2");
  EXPECT_EQ(f.LblFiche(0).Caption(), "");
  EXPECT_EQ(f.LblFiche(0).Tag(), "");
  EXPECT_EQ(f.LblFiche(1).Tag(), "");
  EXPECT_FALSE(f.CmdFusion.Enabled());
  EXPECT_TRUE(f.CmdEcarter.Enabled());
  EXPECT_EQ(ReadFile(Liste()), " 3\r\n 4\r\n 1\r\n 6\r\n");
  // A dismissed pair can come back.
  f.Création_Doublon(6, 5);
  // The lookup beside the grid must forget a dismissed pair too, or 6 and 5 would be taken for the
  // old 5 and 6 and refused.
  EXPECT_EQ(f.Paires.Nombre(), 3);
  Fermer();
  EXPECT_EQ(ReadFile(Liste()), " 3\r\n 4\r\n 1\r\n 6\r\n 6\r\n 5\r\n");
  EXPECT_EQ(NomFichier, Liste());
  // Reopened, the list is what was left.
  EXPECT_EQ(Lignes(Ouvrir()), (Paires{{3, 4}, {1, 6}, {6, 5}}));
}

TEST_F(FenetreFusion, DismissingTheOnlyRowEmptiesTheGridAndTheCloseDeletesTheFile) {
  WriteFile(Liste(), " 1\r\n 2\r\n");
  FrmFusion& f = Ouvrir();
  f.CmdEcarter_Click();
  EXPECT_EQ(f.GrdFusion.Rows(), 0);
  EXPECT_EQ(f.LblNombre.Caption(), "0");
  // The list is emptied at the dismissal, but it takes the close to remove the file.
  EXPECT_EQ(ReadFile(Liste()), "");
  // Nothing left to dismiss.
  f.CmdEcarter_Click();
  Fermer();
  EXPECT_FALSE(vb::FileExists(Liste()));
  // No file and nothing found: nothing to write at the next close.
  Ouvrir();
  Fermer();
  EXPECT_FALSE(vb::FileExists(Liste()));
}

// Without a base path there is no list: the window neither reads nor leaves
// a file named "fus" in the program's current folder.
TEST_F(FenetreFusion, WithoutABasePathNoListIsReadOrWritten) {
  const std::string base = CheminBase;
  // Cleared before the window opens, because the load is already part of what is tested.
  CheminBase.clear();
  testing_support::WriteFile("fus", " 1\r\n 2\r\n");
  FrmFusion& f = Ouvrir();
  EXPECT_EQ(f.GrdFusion.Rows(), 0);
  int32_t a = p_[1], b = p_[2];
  f.Création_Doublon(a, b);
  Fermer();
  EXPECT_EQ(ReadFile("fus"), " 1\r\n 2\r\n");
  vb::Kill("fus");
  // Put back after the close, so that the close also ran without a path.
  CheminBase = base;
}

TEST_F(FenetreFusion, APickShowsThePairAndEnablesTheMerge) {
  WriteFile(Liste(), " 3\r\n 4\r\n 1\r\n 2\r\n");
  FrmFusion& f = Ouvrir();
  Relacher(f, 1, 4);
  EXPECT_EQ(f.ColonneSouris, 4);
  EXPECT_EQ(f.LblFiche(0).Caption(), Nom_DatesVie(1));
  EXPECT_EQ(f.LblFiche(0).Tag(), " 1");
  EXPECT_EQ(f.LblFiche(1).Caption(), Nom_DatesVie(2));
  EXPECT_EQ(f.LblFiche(1).Tag(), " 2");
  EXPECT_TRUE(f.CmdFusion.Enabled());
  f.CmdFusion.SetValue(true);
  EXPECT_EQ(demarrages_, 1);
  // Until the merge start is there, the button stays disabled.
  FrmFusion::Demarrage = nullptr;
  Relacher(f, 0, 3);
  EXPECT_EQ(f.LblFiche(0).Tag(), " 3");
  EXPECT_FALSE(f.CmdFusion.Enabled());
}

TEST_F(FenetreFusion, TheMouseOverANameCellPicksItsRow) {
  WriteFile(Liste(), " 3\r\n 4\r\n 1\r\n 2\r\n");
  FrmFusion& f = Ouvrir();
  auto* table = static_cast<QTableWidget*>(f.GrdFusion.widget());
  // The rectangle is in viewport coordinates, which is why both events go to the viewport and not
  // to the table.
  const QPoint point = table->visualRect(table->model()->index(1, 3)).center();
  QWidget* zone = table->viewport();
  QMouseEvent appui(QEvent::MouseButtonPress, point, zone->mapToGlobal(point), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  // The press comes first so that the table makes the cell current; the release then reaches the
  // window's own handler.
  QCoreApplication::sendEvent(zone, &appui);
  QMouseEvent relache(QEvent::MouseButtonRelease, point, zone->mapToGlobal(point), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QCoreApplication::sendEvent(zone, &relache);
  EXPECT_EQ(f.ColonneSouris, 3);
  EXPECT_EQ(f.LblFiche(0).Tag(), " 1");
  EXPECT_EQ(f.LblFiche(1).Tag(), " 2");
}

TEST_F(FenetreFusion, ADoubleClickOpensThePersonOfTheNameCellOnly) {
  WriteFile(Liste(), " 3\r\n 4\r\n 1\r\n 2\r\n");
  FrmFusion& f = Ouvrir();
  struct Cas {
    int colonne;
    int32_t ouverte;
  } const cas[] = {{3, 1}, {4, 2}, {1, 0}, {2, 0}};
  for (const Cas& c : cas) {
    // Reset for each case, so that a person opened by the previous one cannot pass for this one's
    // result.
    PersonneCourante = 0;
    Relacher(f, 1, c.colonne);
    f.GrdFusion_DblClick();
    EXPECT_EQ(PersonneCourante, c.ouverte) << c.colonne;
    if (c.ouverte) {
      EXPECT_EQ(f.GrdFusion.Col(), c.colonne);
      EXPECT_EQ(f.GrdFusion.Row(), 1);
    }
  }
  // A pending edit in the person window is offered for saving first.
  SaisieEnCours = -1;
  ScriptedMessages messages;
  messages.ExpectMsgBox("M847", vb::vbNo);
  Relacher(f, 0, 4);
  f.GrdFusion_DblClick();
  EXPECT_EQ(PersonneCourante, 4);
  EXPECT_EQ(SaisieEnCours, 0);
}

TEST_F(FenetreFusion, TwoPersonsChosenByHandEnableTheMerge) {
  FrmFusion& f = Ouvrir();
  PersonneCourante = 5;
  int32_t depart = -1, choix = 3;
  // Runs in place of the modal window. It notes the person proposed on entry, here the current
  // person 5, then leaves its choice in PersonneChoisie, as a user would.
  vb::ModalHook chooser("FrmNom", [&](vb::Form& nom) {
    depart = PersonneChoisie;
    PersonneChoisie = choix;
    nom.Unload();
  });
  f.CmdNom(0).SetValue(true);
  EXPECT_EQ(depart, 5);
  EXPECT_EQ(f.LblFiche(0).Caption(), Nom_DatesVie(3));
  EXPECT_EQ(f.LblFiche(0).Tag(), " 3");
  EXPECT_FALSE(f.CmdFusion.Enabled());
  // Cancelled: the label keeps its person.
  choix = 0;
  f.CmdNom(0).SetValue(true);
  EXPECT_EQ(f.LblFiche(0).Tag(), " 3");
  EXPECT_FALSE(f.CmdFusion.Enabled());
  choix = 6;
  f.CmdNom(1).SetValue(true);
  EXPECT_EQ(f.LblFiche(1).Caption(), Nom_DatesVie(6));
  EXPECT_EQ(f.LblFiche(1).Tag(), " 6");
  EXPECT_TRUE(f.CmdFusion.Enabled());
}

TEST_F(FenetreFusion, TheOpenersSetTheRangeShowTheLevelsAndClearThem) {
  bool recherche = false;
  int niveau = -1;
  FrmFusion::Recherche = [&](FrmFusion&, int n) {
    recherche = true;
    niveau = n;
  };
  ASSERT_TRUE(Ouvrir_FusionUnions);
  // Opening sets the range and shows the levels without searching; the search waits for a level to
  // be chosen.
  Ouvrir_FusionUnions(1, 0);
  FrmFusion& f = Fenetre();
  EXPECT_TRUE(f.CdrNiveau.Visible());
  EXPECT_EQ(f.PremiereUnion, 1);
  EXPECT_EQ(f.DerniereUnion, 0);
  EXPECT_EQ(f.CdrNiveau.Caption(), "M372 &1 &2");
  EXPECT_FALSE(recherche);
  f.OptSeuil(2).SetValue(true);
  EXPECT_EQ(niveau, 2);
  // Open already: the range is replaced and the options cleared.
  Ouvrir_FusionUnions(7, 7);
  EXPECT_EQ(&Fenetre(), &f);
  EXPECT_EQ(f.PremiereUnion, 7);
  EXPECT_EQ(f.DerniereUnion, 7);
  // Option 2 was set just before, so this shows that the opener clears it on a window already
  // open.
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(f.OptSeuil(i).Value()) << i;
  EXPECT_EQ(vb::ActiveForm(), &f);
  // Without the search, the levels cannot be chosen.
  Fermer();
  FrmFusion::Recherche = nullptr;
  Ouvrir_FusionUnions(1, 3);
  EXPECT_FALSE(Fenetre().OptSeuil(0).Enabled());
}

TEST_F(FenetreFusion, NoCloseWhileQuitIsDisabled) {
  WriteFile(Liste(), " 1\r\n 2\r\n");
  FrmFusion& f = Ouvrir();
  f.CmdQuitter.SetEnabled(false);
  // The refusal holds whether the close comes from the window's own menu or from the main window.
  EXPECT_FALSE(f.Unload(vb::vbFormControlMenu));
  EXPECT_FALSE(f.Unload(vb::vbFormMDIForm));
  EXPECT_TRUE(f.Loaded());
  f.CmdQuitter.SetEnabled(true);
  f.CmdQuitter.SetValue(true);
  vb::CollectUnloaded();
  EXPECT_EQ(vb::FindForm("FrmFusion"), nullptr);
}

TEST_F(FenetreFusion, AListThatCannotBeReadIsNeitherRewrittenNorDeleted) {
  // A folder under the list's name exists but cannot be read as a file, which forces the
  // unreadable case.
  vb::MkDir(Liste());
  FrmFusion& f = Ouvrir();
  EXPECT_TRUE(f.ListeIllisible());
  EXPECT_EQ(f.GrdFusion.Rows(), 0);
  // Adding and dismissing would normally lead to a write. The folder still being there at the end
  // shows that neither these nor the close touched it.
  f.Création_Doublon(1, 2);
  f.CmdEcarter_Click();
  f.Création_Doublon(3, 4);
  Fermer();
  EXPECT_TRUE(vb::DirExists(Liste()));
}

TEST_F(FenetreFusion, AFailedWriteAtTheCloseKeepsTheOldFile) {
  WriteFile(Liste(), " 1\r\n 2\r\n");
  Ouvrir().Création_Doublon(3, 4);
  // Raises error 61 partway through the replacement, before the new content has taken the old
  // file's place.
  vb::SetReplaceStepWatcher([](vb::ReplaceStep e) {
    if (e == vb::ReplaceStep::Flushed) vb::Raise(61);
  });
  ScriptedMessages messages;
  messages.ExpectMsgBox("61");
  // The window still closes: the failed write is reported by a message and does not hold it open.
  Fermer();
  // The watcher is global and would make later writes fail as well.
  vb::SetReplaceStepWatcher(nullptr);
  EXPECT_EQ(ReadFile(Liste()), " 1\r\n 2\r\n");
}

// The new list cannot be written (no room left for it, which stops the
// super-user as well): the old file stays whole and no piece of the new one
// is left beside it.
TEST_F(FenetreFusion, AListThatCannotBeWrittenKeepsTheOldFile) {
  WriteFile(Liste(), " 1\r\n 2\r\n");
  FrmFusion& f = Ouvrir();
  f.Création_Doublon(3, 4);
  ScriptedMessages messages;
  messages.ExpectMsgBox("");
  {
    // The remaining pair takes 8 bytes, a blank, a digit and a line end twice over, so a limit of
    // 4 stops the write midway. The block lifts the limit before the folder is inspected.
    testing_support::FileSizeLimit plein(4);
    f.CmdEcarter.SetValue(true);
  }
  EXPECT_EQ(ReadFile(Liste()), " 1\r\n 2\r\n");
  for (const auto& e : std::filesystem::directory_iterator(vb::OsPath(dossier.Path())))
    EXPECT_EQ(e.path().filename().string().find(".~"), std::string::npos) << e.path();
}

TEST_F(FenetreFusion, TheKeywordFramesFollowTheDefinedKeywords) {
  // Two person keywords, the first with dates and the second without. Both get a frame, even
  // though the second one's display value is "0".
  CodesDonneesIndividu[1] = "$";
  LibellesDonneesIndividu[1] = "OCCU";
  AffichageDonneesIndividu[1] = "1";
  CodesDonneesIndividu[2] = "~";
  LibellesDonneesIndividu[2] = "Surnom";
  AffichageDonneesIndividu[2] = "0";
  for (int i = 1; i <= 6; ++i) {
    CodesDonneesMariage[i] = "&";
    LibellesDonneesMariage[i] = "Contrat";
    AffichageDonneesMariage[i] = i == 1 ? "1" : " ";
  }
  FrmFusion& f = Ouvrir();
  EXPECT_TRUE(f.PnlMot(1).Visible());
  EXPECT_TRUE(f.PnlMot(2).Visible());
  EXPECT_FALSE(f.PnlMot(3).Visible());
  // The frames stack downwards, each starting where the one above ends, with the first directly
  // under the last fixed panel.
  EXPECT_EQ(f.PnlMot(1).Top(), f.Panel3D6(3).Top() + f.Panel3D6(3).Height());
  EXPECT_EQ(f.PnlMot(2).Top(), f.PnlMot(1).Top() + f.PnlMot(1).Height());
  EXPECT_EQ(f.PnlMot(2).Caption(), "Surnom");
  EXPECT_TRUE(f.LstDmot(1).Visible());
  // A keyword without dates: its value list takes the whole row.
  EXPECT_FALSE(f.LstDmot(2).Visible());
  EXPECT_EQ(f.LstLMot(2).Left(), f.LstDmot(2).Left());
  EXPECT_EQ(f.LstLMot(2).Width(), f.LstNom.Width());
  // Six union keywords do not fit: the inner panel grows, its bar scrolls it.
  EXPECT_TRUE(f.PnlMotMar(6).Visible());
  EXPECT_FALSE(f.PnlMotMar(7).Visible());
  EXPECT_EQ(f.PnlMarBis.Height(), f.PnlMotMar(6).Top() + f.PnlMotMar(6).Height());
  EXPECT_GT(f.PnlMarBis.Height(), f.PnlMotMariage.Height());
  // The bar's range is the overflow, so at its maximum the bottom of the inner panel meets the
  // bottom of the outer one.
  EXPECT_EQ(f.VScroll2.Max(), static_cast<int>(f.PnlMarBis.Height() - f.PnlMotMariage.Height()));
  EXPECT_LE(f.VScroll2.LargeChange(), f.VScroll2.Max());
  f.VScroll2.SetValue(300);
  EXPECT_EQ(f.PnlMarBis.Top(), -300);
  f.VScroll1.SetValue(300);
  EXPECT_EQ(f.PnlRG.Top(), -300);
  // The bar's own Top goes to 300 as the panel goes to -300, so the two moves cancel out.
  EXPECT_EQ(f.VScroll1.Top(), 300);
}

}  // namespace
