#include "ui/main/mdi_form1.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>

#include "base/base_file.h"
#include "base/chemins.h"
#include "base/keywords.h"
#include "base/orders.h"
#include "base/ouverture.h"
#include "base/record_layer.h"
#include "base/reference_numbering.h"
#include "base/settings_base.h"
#include "base/settings_general.h"
#include "base/testing_base.h"
#include "common/chart_geometry.h"
#include "common/edition.h"
#include "common/message.h"
#include "exchange/gedcom/export_test_support.h"
#include "platform/cp1252.h"
#include "platform/draw/printer.h"
#include "platform/files.h"
#include "platform/jobs.h"
#include "platform/settings.h"
#include "platform/ui/form_ways.h"
#include "testing/catalogue_builder.h"
#include "testing/scripted_messages.h"
#include "ui/main/entrees_fenetres.h"
#include "ui/main/frm_debut.h"
#include "ui/main/minuterie.h"
#include "ui/main/r_affich.h"

namespace {

using testing_support::BaseDeTest;
using testing_support::ScriptedMessages;

// A program folder of its own with two catalogues: the test catalogue as
// "Français.mes" (message n reads "M<n> &1 &2") and a small "english.mes".
class FenetrePrincipale : public ::testing::Test {
 protected:
  // The program folder is redirected here, before Charger creates any window, so the window finds
  // the two catalogues written below. The earlier value of the variable is kept for the
  // destructor.
  FenetrePrincipale() {
    if (const char* v = std::getenv("TELVORA_PROGRAM_DIR")) ancienDossier_ = v;
    setenv("TELVORA_PROGRAM_DIR", vb::OsPath(base_.dossier.Path()).c_str(), 1);
    vb::FileCopy(testing_support::TestCataloguePath(), Fichier("Français.mes"));
    testing_support::WriteCatalogue(Fichier("english.mes"), {{4, "&File"}, {21, "Quit"}, {700, "Missing &1"}});
    // These are global variables of the program; without the reset a path, a pending edit or a
    // command line of the preceding test would change what the next window does.
    CheminBase.clear();
    CheminJournal.clear();
    NomBase.clear();
    MinutesSansSauvegarde = 0;
    SaisieEnCours = SaisieMariageEnCours = 0;
    EnregistrerFicheEnCours = nullptr;
    LigneCommande.clear();
  }
  // A test that stops in mid-job leaves it running, so the job is ended first. The window goes
  // next, while the test folder still exists: base_ is a member and is destroyed only after this
  // body.
  ~FenetrePrincipale() override {
    if (vb::Jobs().Visible()) vb::Jobs().End();
    fenetre_.reset();
    SetBaseNotifications(nullptr);
    CheminBase.clear();
    Fermer_Catalogue();
    // An empty saved value means that the variable was unset before, or set to nothing; both cases
    // end with it unset.
    if (ancienDossier_.empty()) unsetenv("TELVORA_PROGRAM_DIR");
    else setenv("TELVORA_PROGRAM_DIR", ancienDossier_.c_str(), 1);
  }

  std::string Fichier(const std::string& nom) const { return base_.dossier.File(nom); }

  // A new empty base in the test folder, closed again, outside the recent bases.
  std::string Creer(const std::string& nom) {
    // The base goes through the real creation code and is then closed by hand, without the
    // window's close command, which would enter it in the recent bases.
    base_.Choisir(nom);
    EXPECT_TRUE(base_.Creer());
    Ouverture::Fermer_Fichiers();
    FichierBase().Close();
    BaseOuverte.clear();
    // The path is copied before the global is cleared, because callers need it to open the base
    // later.
    const std::string chemin = CheminBase;
    CheminBase.clear();
    HistoriqueBases = {};
    return chemin;
  }

  // The command line is set before Load, since a base named there is already open when this
  // returns. On a second call the new window is constructed before the old one is destroyed, and
  // any reference from the earlier call is then dangling.
  MDIForm1& Charger(const std::string& ligne = {}) {
    LigneCommande = ligne;
    fenetre_ = std::make_unique<MDIForm1>();
    fenetre_->Load();
    return *fenetre_;
  }

  // Opens a base as the command line does.
  void Ouvrir(const std::string& chemin) {
    // With FichierDemande filled in, the open command takes that path instead of showing its file
    // dialog, so no dialog answer has to be scripted.
    fenetre_->FichierDemande = chemin;
    fenetre_->MnuOuvrir_Click();
  }

  // Reads the five recent items in index order and skips the hidden ones, so the result holds
  // between zero and five captions.
  std::vector<std::string> Recents() const {
    std::vector<std::string> noms;
    for (int i = 0; i <= 4; ++i) {
      const vb::Menu& item = fenetre_->MnuHisto()(i);
      if (item.Visible()) noms.push_back(item.Caption());
    }
    return noms;
  }

  // Declared first, so that the folder exists before the constructor body uses it and is removed
  // after the other members are gone.
  BaseDeTest base_;
  ScriptedMessages messages_;
  // The window under test; null until Charger has run.
  std::unique_ptr<MDIForm1> fenetre_;
  std::string ancienDossier_;
};

// ---- start-up ------------------------------------------------------------

TEST_F(FenetrePrincipale, StartUpGivesTheCaptionsOfTheCatalogueAndKeepsTheFixedOnes) {
  // The test catalogue puts the message number in the text, so a caption tells which message the
  // window asked for. Markers that the window does not fill stay visible: message 3 gets the
  // program title for &1 and keeps its &2.
  MDIForm1& f = Charger();
  EXPECT_EQ(f.Caption(), "Telvora 2001");
  EXPECT_EQ(f.Aide.Caption(), "M1 &1 &2");
  EXPECT_EQ(f.CmdAnnuler.Caption(), "M2 &1 &2");
  EXPECT_EQ(f.LblAccueil.Caption(), "M3 Telvora 2001 &2");
  // Pairs of menu name and message number. Two items may share a message, as MnuRechEvt and
  // MnuEvénements do with 43.
  const std::pair<const char*, int> rangs[] = {{"MnuFichier", 4}, {"MnuQuitter", 21}, {"MnuRech", 121},
                                               {"MnuRechEvt", 43}, {"MnuEvénements", 43}, {"MnuLangue", 944},
                                               {"MnuRelevéMariage", 977}, {"MnuAfffic", 60}};
  for (const auto& [nom, message] : rangs)
    EXPECT_EQ(f.Mnu(nom).Caption(), "M" + std::to_string(message) + " &1 &2") << nom;
  EXPECT_EQ(f.Mnu("HelpMenu", 8).Caption(), "M345 &1 &2");
  // These two captions do not carry the M of the catalogue: they are the fixed ones and stay the
  // same in any language.
  EXPECT_EQ(f.Mnu("MnuBaptème").Caption(), "Baptême");
  EXPECT_EQ(f.Mnu("MnuDeCujus").Caption(), "De Cujus");
  // Without a base: the base menus are hidden and the base commands greyed.
  EXPECT_FALSE(f.Mnu("MnuEditer").Visible());
  EXPECT_FALSE(f.Mnu("MnuFermer").Enabled());
  EXPECT_FALSE(f.Mnu("MnuSauvegarde").Enabled());
  // Restoring needs no open base, so this item is available exactly when the backup is not.
  EXPECT_TRUE(f.Mnu("MnuRestauration").Enabled());
  EXPECT_FALSE(f.CdrExecution.Visible());
}

// A number the catalogue lacks would leave an empty caption or tool tip.
TEST_F(FenetrePrincipale, InFrenchEveryCaptionAndToolTipHasItsText) {
  // Overwrites the test catalogue before the window loads; the French texts are then read under
  // the same file name.
  vb::FileCopy(testing_support::FrenchCataloguePath(), Fichier("Français.mes"));
  MDIForm1& f = Charger();
  // Stops here if another language is in use, because the checks below would then say nothing
  // about the French catalogue.
  ASSERT_EQ(Langue, "Français");
  for (const vb::Control* c : {static_cast<const vb::Control*>(&f.Aide), static_cast<const vb::Control*>(&f.CmdAnnuler),
                               static_cast<const vb::Control*>(&f.LblAccueil)})
    EXPECT_FALSE(c->Caption().empty()) << c->Name();
  // Every item but the separators and those filled at run time.
  const std::set<std::string> remplis = {"MnuLng", "MnuHisto", "MnuIndividu", "MnuEdit"};
  // Walks through the whole menu list instead of naming items, so a newly added item is checked
  // too unless it is a separator or listed in remplis.
  for (const vb::Menu* m : f.Menus()) {
    if (m->Caption() == "-" || remplis.count(m->Name())) continue;
    EXPECT_FALSE(m->Caption().empty()) << m->Name();
  }
  // The image list counts from 1, and the tag of an image holds the tool tip text for its button.
  ASSERT_EQ(f.ImageList1.Count(), 35);
  for (int i = 1; i <= 35; ++i) EXPECT_FALSE(f.ImageList1.Tag(i).empty()) << f.ImageList1.Key(i);
}

TEST_F(FenetrePrincipale, LanguageItemsComeFromTheCatalogueFiles) {
  // The caption comes from the file name up to its first dot, with a capital: "fr.utf.mes" gives
  // "Fr" and "english.mes" gives "English".
  testing_support::WriteFile(Fichier("fr.utf.mes"), testing_support::ReadFile(Fichier("english.mes")));
  MDIForm1& f = Charger();
  // The map sorts by caption, so the test does not depend on the order in which the folder lists
  // its files.
  std::map<std::string, bool> items;
  for (int i = 0; i <= f.MnuLng().UBound(); ++i) items[f.MnuLng()(i).Caption()] = f.MnuLng()(i).Checked();
  EXPECT_EQ(items, (std::map<std::string, bool>{{"English", false}, {"Fr", false}, {"Français", true}}));
}

TEST_F(FenetrePrincipale, TheLanguageSettingFindsItsCatalogueWhateverTheCase) {
  // The setting must be stored before Charger, as the window reads it while loading. It says
  // "English" while the file is "english.mes", and the path compared below is the file's real
  // name.
  vb::SaveSetting("Telvora", "Defaut", "Langue", "English");
  MDIForm1& f = Charger();
  EXPECT_EQ(Chemin_Catalogue(), Fichier("english.mes"));
  EXPECT_EQ(f.Mnu("MnuFichier").Caption(), "&File");
  for (int i = 0; i <= f.MnuLng().UBound(); ++i)
    EXPECT_EQ(f.MnuLng()(i).Checked(), f.MnuLng()(i).Caption() == "English");
}

TEST_F(FenetrePrincipale, CommandLineOpensOnlyAnExistingBaseNamedWhole) {
  const std::string famille = Creer("FAMILLE.TV2");
  struct Cas {
    std::string ligne;
    bool ouvre;
  };
  // The line is taken as it stands: quotes around a good path, or one letter after it, already
  // make it name no file. The last case is a file that exists but is not a base.
  const Cas cas[] = {{famille, true},
                     {"\"" + famille + "\"", false},
                     {famille + "x", false},
                     {Fichier("absente.tv2"), false},
                     {Fichier("Français.mes"), false}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.ligne);
    MDIForm1& f = Charger(c.ligne);
    EXPECT_EQ(BaseOuverte == "1", c.ouvre);
    if (c.ouvre) {
      EXPECT_EQ(CheminBase, famille);
      EXPECT_EQ(NomBase, "FAMILLE");
      EXPECT_EQ(f.Caption(), famille);
      EXPECT_TRUE(f.Mnu("MnuEditer").Visible());
      EXPECT_FALSE(f.L_Accueil.Visible());
      // Closed again so that the next case starts with no open base and BaseOuverte can only
      // become "1" through its own command line.
      f.MnuFermer_Click();
    }
    // The refusals are silent: a line that names no base shows no message.
    EXPECT_TRUE(messages_.asked().empty());
  }
}

TEST_F(FenetrePrincipale, ACommandLinePathRelativeToTheCurrentFolderOpensByItsFullPath) {
  const std::string famille = Creer("FAMILLE.TV2");
  const std::filesystem::path avant = std::filesystem::current_path();
  // The current folder belongs to the whole process, so it is put back right after the load,
  // before any check can fail and before other tests run.
  std::filesystem::current_path(vb::OsPath(base_.dossier.Path()));
  Charger("FAMILLE.TV2");
  std::filesystem::current_path(avant);
  EXPECT_EQ(BaseOuverte, "1");
  // The program keeps the full path, which stays right after the current folder has changed back.
  EXPECT_EQ(CheminBase, famille);
  EXPECT_EQ(NomBase, "FAMILLE");
}

TEST_F(FenetrePrincipale, OnlyTheFirstDroppedFileIsTaken) {
  const std::string a = Creer("A.tv2"), b = Creer("B.tv2");
  MDIForm1& f = Charger();
  // The first file is no base, so nothing opens although the second one is good; the list is not
  // searched for a usable file.
  f.MDIForm_OLEDragDrop({Fichier("notes.txt"), a});
  EXPECT_TRUE(BaseOuverte.empty());
  f.MDIForm_OLEDragDrop({b, a});
  EXPECT_EQ(CheminBase, b);
}

// ---- open, recent bases, close -----------------------------------------------

TEST_F(FenetrePrincipale, OpenCancelledTakesTheSameBaseUpAgain) {
  const std::string a = Creer("A.tv2");
  MDIForm1& f = Charger();
  // An empty answer stands for a cancelled dialog. Here no base was open before, so none is open
  // after.
  messages_.ExpectOpenFile("");
  f.MnuOuvrir_Click();
  EXPECT_TRUE(BaseOuverte.empty());
  EXPECT_TRUE(CheminBase.empty());

  Ouvrir(a);
  // Now a base is open. Cancelling must leave it open under the same path, with its file open and
  // its path still in the title.
  messages_.ExpectOpenFile("");
  f.MnuOuvrir_Click();
  EXPECT_EQ(messages_.LastFileRequest().title, "M543 &1 &2");
  EXPECT_TRUE(messages_.LastFileRequest().fileMustExist);
  EXPECT_EQ(BaseOuverte, "1");
  EXPECT_EQ(CheminBase, a);
  EXPECT_TRUE(FichierBase().IsOpen());
  EXPECT_EQ(f.Caption(), a);
}

// Two rules meet here: the journal replaces only the last extension, so "ma.famille.tv2" gives
// "ma.famille.log", while NomBase stops at the first dot and gives "ma".
TEST_F(FenetrePrincipale, ADialogChoiceNamesTheBaseUpToItsFirstDot) {
  const std::string base = Creer("ma.famille.tv2");
  MDIForm1& f = Charger();
  messages_.ExpectOpenFile(base);
  f.MnuOuvrir_Click();
  EXPECT_EQ(CheminBase, base);
  EXPECT_EQ(CheminJournal, Fichier("ma.famille.log"));
  EXPECT_EQ(NomBase, "ma");
}

TEST_F(FenetrePrincipale, AFileThatIsNoBaseIsRefusedAndThePreviousBaseStaysOpen) {
  const std::string a = Creer("A.tv2");
  testing_support::WriteFile(Fichier("faux.tv2"), "pas une base");
  MDIForm1& f = Charger();
  Ouvrir(a);
  // The dialog answer comes first and the refusal second, in the order in which the command asks
  // for them.
  messages_.ExpectOpenFile(Fichier("faux.tv2")).ExpectMsgBox("M2901");
  f.MnuOuvrir_Click();
  EXPECT_EQ(BaseOuverte, "1");
  EXPECT_EQ(CheminBase, a);
  // The journal path has to fall back together with the base path; otherwise the base still open
  // would go on with the journal of the refused file.
  EXPECT_EQ(CheminJournal, Fichier("A.log"));
  EXPECT_EQ(f.Caption(), a);
  // The refused file keeps its content: looking at a file to see whether it is a base must not
  // write to it.
  EXPECT_EQ(testing_support::ReadFile(Fichier("faux.tv2")), "pas une base");
  // A chosen file that vanished is never created.
  messages_.ExpectOpenFile(Fichier("partie.tv2")).ExpectMsgBox("M700");
  f.MnuOuvrir_Click();
  EXPECT_FALSE(vb::FileExists(Fichier("partie.tv2")));
  EXPECT_EQ(CheminBase, a);
  EXPECT_EQ(BaseOuverte, "1");
}

TEST_F(FenetrePrincipale, TheEarlierEditionsBaseIsRefusedWhicheverWayItComesAndLeftAsItIs) {
  const std::string a = Creer("A.tv2");
  const std::string ancienne = Fichier("Ancienne.TVD");
  testing_support::WriteFile(ancienne, "base de 99");
  // Scripted before Charger, because the refusal already comes while the window loads. The
  // expected texts are partial: this one also checks the second marker, the two further down only
  // the path.
  messages_.ExpectMsgBox("M2875 " + ancienne + " Telvora 99");
  MDIForm1& f = Charger(ancienne);
  EXPECT_TRUE(BaseOuverte.empty());
  Ouvrir(a);
  messages_.ExpectMsgBox("M2875 " + ancienne);
  f.MDIForm_OLEDragDrop({ancienne});
  messages_.ExpectOpenFile(ancienne).ExpectMsgBox("M2875 " + ancienne);
  f.MnuOuvrir_Click();
  EXPECT_EQ(BaseOuverte, "1");
  EXPECT_EQ(CheminBase, a);
  EXPECT_EQ(testing_support::ReadFile(ancienne), "base de 99");
  // No journal may appear beside the old base either, so the refusal has to come before the
  // journal is opened.
  EXPECT_FALSE(vb::FileExists(Fichier("Ancienne.log")));
  // Confirms that each of the three ways in, command line, drop and dialog, really showed its
  // message.
  EXPECT_TRUE(messages_.AllUsed());
}

// A base enters the list when it is closed, not when it is opened, and opening one closes the one
// before. Opening C, B and A and then closing A therefore enters C, B, A in turn, which reads A,
// B, C from the top.
TEST_F(FenetrePrincipale, RecentBasesMoveAsBasesAreClosed) {
  const std::string a = Creer("A.tv2"), b = Creer("B.tv2"), c = Creer("C.tv2"), d = Creer("D.tv2");
  MDIForm1& f = Charger();
  Ouvrir(c);
  Ouvrir(b);
  Ouvrir(a);
  f.MnuFermer_Click();
  EXPECT_EQ(Recents(), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_TRUE(f.Mnu("Rien2").Visible());
  f.MnuHisto_Click(0);
  EXPECT_EQ(CheminBase, a);
  Ouvrir(d);  // closes A, already at the head
  EXPECT_EQ(Recents(), (std::vector<std::string>{"A", "B", "C"}));
  f.MnuFermer_Click();
  EXPECT_EQ(Recents(), (std::vector<std::string>{"D", "A", "B", "C"}));
  // Index 2 of D, A, B, C is B. Closing it moves it to the head instead of adding a second entry,
  // which gives B, D, A, C.
  f.MnuHisto_Click(2);
  EXPECT_EQ(CheminBase, b);
  EXPECT_EQ(NomBase, "B");
  f.MnuFermer_Click();
  EXPECT_EQ(Recents(), (std::vector<std::string>{"B", "D", "A", "C"}));
  // The settings hold the full path under the same rank as the menu item, while the caption shows
  // only the short name.
  EXPECT_EQ(vb::GetSetting("Telvora", "Defaut", "Historique 0"), b);
  EXPECT_EQ(vb::GetSetting("Telvora", "Defaut", "Historique 3"), c);
}

// Six bases are closed in the order U to Z. The list has five places, so U, closed first, drops
// out and the newest stands at the top.
TEST_F(FenetrePrincipale, SixBasesKeepTheLastFive) {
  std::vector<std::string> bases;
  for (const char* nom : {"U.tv2", "V.tv2", "W.tv2", "X.tv2", "Y.tv2", "Z.tv2"}) bases.push_back(Creer(nom));
  MDIForm1& f = Charger();
  for (const std::string& b : bases) {
    Ouvrir(b);
    f.MnuFermer_Click();
  }
  EXPECT_EQ(Recents(), (std::vector<std::string>{"Z", "Y", "X", "W", "V"}));
}

TEST_F(FenetrePrincipale, AMissingRecentBaseIsReportedAndTheOpenBaseStaysOpen) {
  const std::string a = Creer("A.tv2"), b = Creer("B.tv2");
  MDIForm1& f = Charger();
  Ouvrir(b);
  Ouvrir(a);  // recent: B
  // The file disappears while its entry stays in the menu, so the command learns of it only when
  // the entry is chosen.
  vb::Kill(b);
  messages_.ExpectMsgBox("M700 " + b);
  f.MnuHisto_Click(0);
  EXPECT_EQ(BaseOuverte, "1");
  EXPECT_EQ(CheminBase, a);
  // The entry is kept after the failure with its path in the tag, so it works again if the file
  // comes back.
  EXPECT_TRUE(f.MnuHisto()(0).Visible());
  EXPECT_EQ(f.MnuHisto()(0).Tag(), b);
}

// ---- long jobs and the pending edit -------------------------------------------

TEST_F(FenetrePrincipale, BaseCommandsAndQuitAreRefusedWhileAJobRuns) {
  const std::string a = Creer("A.tv2");
  MDIForm1& f = Charger();
  Ouvrir(a);
  // A second window is kept loaded to show that the refused close and quit do not unload other
  // windows on their way.
  vb::Form autre("FrmEssai", true);
  autre.Load();
  vb::Jobs().Begin("Import");
  EXPECT_TRUE(f.CdrExecution.Visible());
  EXPECT_EQ(f.LblExecution.Caption(), "Import");
  // One refusal for each of the four commands that follow; a command that asked nothing or asked
  // twice would not match the script.
  messages_.ExpectMsgBox("M503").ExpectMsgBox("M503").ExpectMsgBox("M503").ExpectMsgBox("M503");
  f.MnuFermer_Click();
  f.MnuOuvrir_Click();
  f.MnuHisto_Click(0);
  f.MnuQuitter_Click();
  EXPECT_EQ(BaseOuverte, "1");
  EXPECT_TRUE(autre.Loaded());
  EXPECT_TRUE(f.Loaded());
  // The close box too.
  messages_.ExpectMsgBox("M503");
  // A nonzero cancel on return keeps the window from closing, as in Visual Basic.
  int cancel = 0;
  f.Form_QueryUnload(cancel, vb::vbFormControlMenu);
  EXPECT_TRUE(cancel);
  // Cancel raises the flag DemandeArret for the job to notice; the job itself goes on until End is
  // called.
  f.CmdAnnuler_Click();
  EXPECT_TRUE(DemandeArret);
  vb::Jobs().End();
  EXPECT_FALSE(f.CdrExecution.Visible());
}

TEST_F(FenetrePrincipale, QuitAsksBeforeAnyWindowIsClosed) {
  const std::string a = Creer("A.tv2");
  MDIForm1& f = Charger();
  Ouvrir(a);
  vb::Form autre("FrmEssai", true);
  autre.Load();
  // The question comes before anything is closed, so No leaves the other window and the base as
  // they were.
  messages_.ExpectMsgBox("M2978", vb::vbNo);
  f.MnuQuitter_Click();
  EXPECT_TRUE(autre.Loaded());
  EXPECT_EQ(BaseOuverte, "1");
  messages_.ExpectMsgBox("M2978", vb::vbYes);
  f.MnuQuitter_Click();
  EXPECT_FALSE(autre.Loaded());
  EXPECT_FALSE(f.Loaded());
  EXPECT_TRUE(BaseOuverte.empty());
  // Quitting also closes the base and stores the settings, so the base is now first among the
  // stored recent bases and the language is saved.
  EXPECT_EQ(vb::GetSetting("Telvora", "Defaut", "Historique 0"), a);
  EXPECT_EQ(vb::GetSetting("Telvora", "Defaut", "Langue"), "Français");
}

TEST_F(FenetrePrincipale, ARefusedSaveOfThePendingEditCancelsTheCommand) {
  const std::string a = Creer("A.tv2");
  MDIForm1& f = Charger();
  Ouvrir(a);
  int enregistrements = 0;
  bool accepte = false;
  // Stands in for the entry form's save: it counts its calls and returns whether the save
  // succeeded, which the test steers through accepte.
  EnregistrerFicheEnCours = [&] {
    ++enregistrements;
    return accepte;
  };
  // -1 is True in Visual Basic. Both flags are set to show that one question covers both and that
  // No clears both.
  SaisieEnCours = SaisieMariageEnCours = -1;
  messages_.ExpectMsgBox("M847", vb::vbYes);
  f.MnuFermer_Click();
  // The save was tried once and refused, so the base stays open and the edit stays pending;
  // otherwise the typed data would be lost.
  EXPECT_EQ(enregistrements, 1);
  EXPECT_EQ(BaseOuverte, "1");
  EXPECT_EQ(SaisieEnCours, -1);

  // Answered No: nothing saved, nothing pending, the command goes on.
  messages_.ExpectMsgBox("M847", vb::vbNo);
  f.MnuFermer_Click();
  EXPECT_EQ(enregistrements, 1);
  EXPECT_EQ(SaisieEnCours, 0);
  EXPECT_EQ(SaisieMariageEnCours, 0);
  EXPECT_TRUE(CheminBase.empty());

  // Saved: the command goes on too.
  Ouvrir(a);
  accepte = true;
  SaisieEnCours = -1;
  messages_.ExpectMsgBox("M847", vb::vbYes);
  f.MnuFermer_Click();
  EXPECT_EQ(enregistrements, 2);
  EXPECT_TRUE(CheminBase.empty());
}

// A base that cannot be written back (a full disk) at a save, a close or
// the quit: message 2603, and the base stays open with its changes, the
// program too; the same command, once there is room, keeps everything.
TEST_F(FenetrePrincipale, ABaseThatCannotBeWrittenBackStaysOpenWithItsChanges) {
  const std::string autre = Creer("autre.tv2");
  // Each case is a command that has to write the base back. The member functions fit std::function
  // because it calls them on the window passed as the argument.
  struct Cas {
    const char* nom;
    std::function<void(MDIForm1&)> commande;
    const char* question;  // asked before the base is written, nullptr: none
  } const cas[] = {
      {"save", &MDIForm1::MnuEnregistrer_Click, nullptr},
      {"close", &MDIForm1::MnuFermer_Click, nullptr},
      {"quit", &MDIForm1::MnuQuitter_Click, "M2978"},
      {"open another base",
       [&](MDIForm1& f) {
         if (BaseOuverte != "1") return;
         // Opening another base first has to write back and close the one under test, and that is
         // the step that fails on the full disk.
         f.FichierDemande = autre;
         f.MnuOuvrir_Click();
         // The other base, once open, is left for the one under test.
         if (CheminBase == autre) f.MnuFermer_Click();
       },
       nullptr},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    // Each case gets a base named after it, for example "save.tv2", so no case reads persons left
    // by another.
    const std::string a = Creer(std::string(c.nom) + ".tv2");
    MDIForm1& f = Charger();
    Ouvrir(a);
    // 200 notes of 300 characters make 60,000 characters, far more than the 1000 bytes of growth
    // allowed below, so the write cannot fit.
    for (int i = 0; i < 200; ++i)
      testing_support::Personne_Base("NOUVEAU;Paul" + std::to_string(i) + ";;;", std::string(300, 'n'), "H");
    // Marks both the base and the person order as changed, so both have to be written back.
    BaseModifiee = "1";
    TriPersonnesModifie = "1";
    if (c.question) messages_.ExpectMsgBox(c.question, vb::vbYes);
    messages_.ExpectMsgBox("M2603");
    {
      // The limit is the present file length plus 1000 bytes. It holds only inside this block, so
      // the second attempt finds room again.
      testing_support::FileSizeLimit plein(vb::FileLen(a) + 1000);
      c.commande(f);
    }
    EXPECT_TRUE(messages_.AllUsed());
    EXPECT_TRUE(f.Loaded());
    EXPECT_EQ(BaseOuverte, "1");
    EXPECT_EQ(CheminBase, a);
    // The persons are still in memory after the failed write, although the file could not take
    // them.
    EXPECT_EQ(NumeroMaxPersonne, 200);
    if (c.question) messages_.ExpectMsgBox(c.question, vb::vbYes);
    // The same command again, now with room; the quit case asks its question a second time.
    c.commande(f);
    EXPECT_TRUE(messages_.AllUsed());
    // After a close, a quit or the opening of the other base, this one is no longer open. A new
    // window then opens it from disk, so the checks below read what was really written. After a
    // plain save the base is still open.
    if (BaseOuverte != "1") {
      Charger();
      Ouvrir(a);
    }
    EXPECT_EQ(NumeroMaxPersonne, 200);
    EXPECT_EQ(NbPersonnesTriees, 200);
    // The loop counts from 0, so person 200 got the name Paul199.
    EXPECT_EQ(Lire_Prenom(200), "Paul199");
    fenetre_->MnuFermer_Click();
  }
}

// ---- the automatic save ---------------------------------------------------------

TEST_F(FenetrePrincipale, TheTimerSavesEveryFrequencyPlusTwoTicks) {
  const std::string a = Creer("A.tv2");
  MDIForm1& f = Charger();
  Ouvrir(a);
  struct Cas {
    // The minutes between saves. The period is this value plus two ticks: 10 saves at ticks 12 and
    // 24, 0 at each second tick, and -1 at each tick.
    int16_t frequence;
    std::set<int> sauvegardes;  // ticks 1 to 24 that save
  };
  std::set<int> toutes;
  for (int t = 1; t <= 24; ++t) toutes.insert(t);
  std::set<int> paires;
  for (int t = 2; t <= 24; t += 2) paires.insert(t);
  const Cas cas[] = {{10, {12, 24}}, {0, paires}, {-1, toutes}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.frequence);
    FrequenceSauvegarde = c.frequence;
    // The tick counter runs on between cases, so it is set to zero to make tick 1 the first of the
    // period.
    MinutesSansSauvegarde = 0;
    std::set<int> vues;
    for (int t = 1; t <= 24; ++t) {
      // The flag is set again before each tick; if it is cleared afterwards, that tick saved. The
      // base must stay open throughout, since the save runs behind the user's back.
      BaseModifiee = "1";
      f.Minuterie1_Timer();
      if (BaseModifiee != "1") vues.insert(t);
      EXPECT_EQ(BaseOuverte, "1");
    }
    EXPECT_EQ(vues, c.sauvegardes);
  }
}

TEST_F(FenetrePrincipale, TheTimerWaitsForTheEndOfALongJob) {
  const std::string a = Creer("A.tv2");
  MDIForm1& f = Charger();
  Ouvrir(a);
  // Frequency 0 means a save at the second tick. One tick is used up before the job starts, so the
  // very next would save; three ticks during the job show that it is held back, and the first one
  // after End saves.
  FrequenceSauvegarde = 0;
  BaseModifiee = "1";
  f.Minuterie1_Timer();  // a flush
  vb::Jobs().Begin("Tri");
  for (int t = 0; t < 3; ++t) f.Minuterie1_Timer();
  EXPECT_EQ(BaseModifiee, "1");
  vb::Jobs().End();
  f.Minuterie1_Timer();
  EXPECT_NE(BaseModifiee, "1");
  EXPECT_EQ(BaseOuverte, "1");
}

TEST_F(FenetrePrincipale, TheTimerWaitsForTheEndOfAUnitOfWrites) {
  const std::string a = Creer("A.tv2");
  MDIForm1& f = Charger();
  Ouvrir(a);
  FrequenceSauvegarde = 0;
  BaseModifiee = "1";
  f.Minuterie1_Timer();  // a flush
  bool enCours = true;
  // The hook tells the timer that a group of related writes is half done; a save at that moment
  // would put an incomplete state into the file.
  EcritureBase_EnCours = [&] { return enCours; };
  for (int t = 0; t < 3; ++t) f.Minuterie1_Timer();
  EXPECT_EQ(BaseModifiee, "1");
  enCours = false;
  f.Minuterie1_Timer();
  EXPECT_NE(BaseModifiee, "1");
  // The hook refers to the local variable enCours, so it must be removed before the test returns.
  EcritureBase_EnCours = nullptr;
}

TEST_F(FenetrePrincipale, TheCloseButtonWithNoBaseOpenRunsCloseItself) {
  const std::string a = Creer("A.tv2");
  MDIForm1& f = Charger();
  // The toolbar is built when a base opens, so its list of buttons has to be set before Ouvrir.
  Icones = "1";
  Ouvrir(a);
  f.MnuFermer_Click();
  // Makes sure the menu item is greyed, so that the presses below show what the button does by
  // itself.
  ASSERT_FALSE(f.Mnu("MnuFermer").Enabled());
  // Close's own path without a base: refused during a long job, and else it
  // unloads the other windows.
  vb::Jobs().Begin("Import");
  messages_.ExpectMsgBox("M503");
  f.Toolbar1.Buttons("Fermer").Press();
  vb::Jobs().End();
  vb::Form autre("FrmLstEvt", true);
  autre.Load();
  ASSERT_NE(vb::FindForm("FrmLstEvt"), nullptr);
  f.Toolbar1.Buttons("Fermer").Press();
  EXPECT_EQ(vb::FindForm("FrmLstEvt"), nullptr);
}

TEST_F(FenetrePrincipale, TheTimerRenumbersTheReferencePersonsAfterAParentLinkChanged) {
  const std::string a = Creer("A.tv2");
  MDIForm1& f = Charger();
  // Connects the window's hook to the program's renumbering function, so that the timer tick below
  // really renumbers.
  f.Numeroter_DeCujusDemandes = [] { Numeroter_DeCujusDemandes(); };
  Ouvrir(a);
  // The persons get the numbers 1 Jean, 2 Pierre and 3 Anne. Jean becomes reference person 1 and
  // Anne reference person 2.
  for (const char* identite : {"MARTIN;Jean;;;", "MARTIN;Pierre;;;", "DURAND;Anne;;;"})
    Ecrire_Identite(BaseDeTest::Nouvelle_Personne(), identite);
  DeCujus1 = 1;
  DeCujus2 = 3;
  Numeroter_DeCujus();
  Numeroter_DeCujus2();
  EXPECT_EQ(f.Mnu("MnuDeCujus1").Caption(), "[Jean MARTIN]");
  // The captions are blanked on purpose: a renumbering writes them again, so a caption that comes
  // back shows which numbering ran.
  f.Mnu("MnuDeCujus1").SetCaption("");
  f.Mnu("MnuDeCujus2").SetCaption("");
  // Pierre becomes Jean's father: stale until the next tick.
  Ecrire_Pere(1, 2);
  // Zero means that Pierre has no place yet in the numbering; writing the parent link alone does
  // not renumber.
  EXPECT_EQ(NumerosDeCujus1[2], 0);
  f.Minuterie1_Timer();
  // A positive value is a position among the ancestors, a negative one among the descendants. The
  // number found there follows the usual ancestor rule: the father of n is 2n, so Jean is 1 and
  // Pierre 2.
  ASSERT_GT(NumerosDeCujus1[2], 0);
  EXPECT_EQ(AscendantsDeCujus1[static_cast<size_t>(NumerosDeCujus1[2])], 2);
  EXPECT_EQ(RecalculDeCujus1, 0);
  EXPECT_EQ(f.Mnu("MnuDeCujus1").Caption(), "[Jean MARTIN]");
  // Neither Pierre nor Jean is numbered under Anne: her numbering waits.
  EXPECT_EQ(f.Mnu("MnuDeCujus2").Caption(), "");
  // Anne becomes Pierre's mother: both numberings take her on the next tick.
  Ecrire_Mere(2, 3);
  Maj_EnfantsPersonne(3, 2, "A");
  f.Minuterie1_Timer();
  ASSERT_GT(NumerosDeCujus1[3], 0);
  // A mother is 2n + 1, so the mother of Pierre, who is number 2, gets 5.
  EXPECT_EQ(AscendantsDeCujus1[static_cast<size_t>(NumerosDeCujus1[3])], 5);
  // Seen from Anne, Pierre is a descendant, hence the negative position whose sign is removed for
  // the lookup.
  ASSERT_LT(NumerosDeCujus2[2], 0);
  EXPECT_EQ(DescendantsDeCujus2[static_cast<size_t>(-NumerosDeCujus2[2])], "1*1");
  EXPECT_EQ(f.Mnu("MnuDeCujus2").Caption(), "{Anne DURAND}");
  // A tick with nothing stale leaves the captions alone.
  f.Mnu("MnuDeCujus1").SetCaption("");
  f.Minuterie1_Timer();
  EXPECT_EQ(f.Mnu("MnuDeCujus1").Caption(), "");
}

// ---- navigation and reference persons ---------------------------------------

// A stand-in for the person chooser: the calling command reads PersonneChoisie.
// It notes the person it was asked to open at.
class ChoixFactice : public vb::Form {
 public:
  ChoixFactice() : Form("FrmNom") {}
  // Keeps the incoming person before clearing it, since the same variable carries the question and
  // the answer. After the load it is 0, which the caller reads as no choice unless the test sets
  // another value.
  void Form_Load() override {
    ouverte = PersonneChoisie;
    PersonneChoisie = 0;
  }
  // Static, because the window is already gone when the test looks. It starts at -1 so that a
  // chooser never opened differs from one opened with person 0.
  static inline int32_t ouverte = -1;
};

class Navigation : public FenetrePrincipale {
 protected:
  // The chooser is registered before the base is opened, because opening decides which commands
  // are available. Drawing is replaced by a record of the displayed person, and that record is
  // emptied at the end so that draws made during the set-up do not count.
  MDIForm1& Preparer() {
    const std::string a = Creer("A.tv2");
    MDIForm1& f = Charger();
    f.Afficher_Famille = [this] { dessins.push_back(PersonneAffichee); };
    vb::RegisterForm("FrmNom", [] { return new ChoixFactice(); });
    Ouvrir(a);
    // Persons 1 to 4, in the order 3, 1, 4, 2.
    for (const char* identite : {"MARTIN;Jean;;;", "MARTIN;Pierre;;;", "DURAND;Anne;;;", "LEROY;Paul;;;"})
      Ecrire_Identite(BaseDeTest::Nouvelle_Personne(), identite);
    // The person order is one string of encoded numbers; it is written by hand so that the order
    // differs from the numbering.
    TriPersonnes.clear();
    for (int32_t p : {3, 1, 4, 2}) TriPersonnes += Coder_NumeroListe(p);
    dessins.clear();
    return f;
  }
  // Registrations are shared by the whole program, and other tests expect the chooser to be
  // absent.
  ~Navigation() override { vb::UnregisterForm("FrmNom"); }
  // The chooser answers `choix` (0: left without a choice).
  static std::unique_ptr<vb::ModalHook> Repondre(int32_t choix) {
    // The answer is given after the chooser has loaded, because its load clears PersonneChoisie.
    return std::make_unique<vb::ModalHook>("FrmNom", [choix](vb::Form& fenetre) {
      fenetre.Unload();
      PersonneChoisie = choix;
    });
  }
  std::vector<int32_t> dessins;
};

TEST_F(Navigation, PreviousAndNextFollowThePersonOrderWithoutWrapping) {
  MDIForm1& f = Preparer();
  // The order is 3, 1, 4, 2. From 1 the next is 4 and the previous 3; 3 has none before it and 2
  // none after. Persons 0 and 9 are not in the order: previous goes to 2, the last one, and next
  // does nothing.
  struct Cas {
    int32_t affichee;
    bool suivant;
    int32_t apres;  // 0: nothing happens
  } const cas[] = {{1, true, 4}, {1, false, 3}, {3, false, 0}, {2, true, 0}, {2, false, 4},
                   // Outside the order: previous goes to the last one.
                   {0, false, 2}, {0, true, 0}, {9, false, 2}};
  for (const Cas& c : cas) {
    PersonneAffichee = c.affichee;
    dessins.clear();
    if (c.suivant)
      f.Mnu("MnuSuivant").Choose();
    else
      f.Mnu("MnuPrécédent").Choose();
    EXPECT_EQ(PersonneAffichee, c.apres ? c.apres : c.affichee) << c.affichee << c.suivant;
    // A move draws the chart exactly once, and a refused move does not draw it at all.
    EXPECT_EQ(dessins, c.apres ? std::vector<int32_t>{c.apres} : std::vector<int32_t>{}) << c.affichee;
  }
  // An empty order: nothing, in both directions.
  TriPersonnes.clear();
  // The order string and its count go together, so both are emptied.
  NbPersonnesTriees = 0;
  PersonneAffichee = 1;
  f.MnuPrécédent_Click();
  f.MnuSuivant_Click();
  EXPECT_EQ(PersonneAffichee, 1);
}

TEST_F(Navigation, ListShowsTheChosenPersonAndLeavingChangesNothing) {
  MDIForm1& f = Preparer();
  PersonneAffichee = 1;
  {
    auto r = Repondre(4);
    f.Mnu("MnuListe").Choose();
    EXPECT_EQ(r->Calls(), 1);
  }
  // The chooser opens at the person on display, not at the start of the list.
  EXPECT_EQ(ChoixFactice::ouverte, 1);
  EXPECT_EQ(PersonneAffichee, 4);
  EXPECT_EQ(DonneesModifiees, "1");
  EXPECT_EQ(dessins, std::vector<int32_t>{4});
  // The second visit ends without a choice: the person stays and the record of draws still holds
  // only the first one.
  auto r = Repondre(0);
  f.MnuListe_Click();
  EXPECT_EQ(PersonneAffichee, 4);
  EXPECT_EQ(dessins, std::vector<int32_t>{4});
}

TEST_F(Navigation, TheReferencePersonsAreChosenNumberedAndGoneTo) {
  MDIForm1& f = Preparer();
  DeCujus1 = DeCujus2 = 0;
  PersonneAffichee = 2;
  {
    // Aller au [1] without a reference person: chosen first, the chooser
    // opened at the displayed person; then shown.
    auto r = Repondre(1);
    f.Mnu("MnuAller1_1").Choose();
    EXPECT_EQ(r->Calls(), 1);
  }
  EXPECT_EQ(ChoixFactice::ouverte, 2);
  EXPECT_EQ(DeCujus1, 1);
  EXPECT_EQ(PersonneAffichee, 1);
  EXPECT_EQ(f.Mnu("MnuDeCujus1").Caption(), "[Jean MARTIN]");
  // With reference person 1 set, no chooser.
  PersonneAffichee = 3;
  {
    vb::ModalHook r("FrmNom", [](vb::Form& fenetre) { fenetre.Unload(); });
    f.MnuAller1_1_Click();
    EXPECT_EQ(r.Calls(), 0);
  }
  EXPECT_EQ(PersonneAffichee, 1);
  // De Cujus 1 again opens at the current one; De Cujus 2 is chosen, and
  // the displayed person stays.
  {
    auto r = Repondre(0);
    f.MnuDeCujus1_Click();
  }
  EXPECT_EQ(ChoixFactice::ouverte, 1);
  EXPECT_EQ(DeCujus1, 1);
  {
    auto r = Repondre(3);
    f.Mnu("MnuDeCujus2").Choose();
  }
  EXPECT_EQ(DeCujus2, 3);
  EXPECT_EQ(PersonneAffichee, 1);
  // Braces mark reference person 2, square brackets reference person 1.
  EXPECT_EQ(f.Mnu("MnuDeCujus2").Caption(), "{Anne DURAND}");
  // Aller au {1} with no choice made leaves everything as it was.
  DeCujus2 = 0;
  {
    vb::ModalHook r("FrmNom", [](vb::Form& fenetre) { fenetre.Unload(); });
    f.MnuAller1_2_Click();
    EXPECT_EQ(r.Calls(), 1);
  }
  EXPECT_EQ(DeCujus2, 0);
  EXPECT_EQ(PersonneAffichee, 1);
}

TEST_F(Navigation, TheCommandsWaitForTheChooserAndTheirButtonsRunThem) {
  // Does not use Preparer, since the point is to open a base while the chooser is not yet
  // registered.
  const std::string a = Creer("A.tv2");
  MDIForm1& f = Charger();
  Icones = "13,33";
  Ouvrir(a);
  for (const char* item : {"MnuListe", "MnuAller1_1", "MnuDeCujus1", "MnuDeCujus2"})
    EXPECT_FALSE(f.Mnu(item).Enabled()) << item;
  EXPECT_TRUE(f.Mnu("MnuPrécédent").Enabled());
  EXPECT_FALSE(f.Toolbar1.Buttons("Liste").Enabled());
  vb::RegisterForm("FrmNom", [] { return new ChoixFactice(); });
  // Registering does not change the menus by itself; the base is closed and opened again so that
  // they are worked out anew.
  f.MnuFermer_Click();
  Ouvrir(a);
  EXPECT_TRUE(f.Mnu("MnuListe").Enabled());
  EXPECT_TRUE(f.Toolbar1.Buttons("De Cujus 1").Enabled());
  DeCujus1 = 0;
  vb::ModalHook r("FrmNom", [](vb::Form& fenetre) { fenetre.Unload(); });
  f.Toolbar1.Buttons("De Cujus 1").Press();
  f.Toolbar1.Buttons("Liste").Press();
  // One call for each button: the chooser opened both for the reference person, who was not set,
  // and for the list.
  EXPECT_EQ(r.Calls(), 2);
  vb::UnregisterForm("FrmNom");
}

// ---- language and counts ----------------------------------------------------------

TEST_F(FenetrePrincipale, SwitchingTheLanguageRetranslatesAtOnce) {
  MDIForm1& f = Charger();
  int anglais = -1;
  for (int i = 0; i <= f.MnuLng().UBound(); ++i)
    if (f.MnuLng()(i).Caption() == "English") anglais = i;
  ASSERT_GE(anglais, 0);
  f.MnuLng()(anglais).Choose();
  EXPECT_EQ(Chemin_Catalogue(), Fichier("english.mes"));
  EXPECT_EQ(f.Mnu("MnuFichier").Caption(), "&File");
  EXPECT_EQ(f.Mnu("MnuQuitter").Caption(), "Quit");
  // The small English catalogue holds only messages 4, 21 and 700, so a caption with another
  // number becomes empty instead of keeping its French text.
  EXPECT_EQ(f.Mnu("MnuOuvrir").Caption(), "");
  EXPECT_EQ(Langue, "English");
  for (int i = 0; i <= f.MnuLng().UBound(); ++i) EXPECT_EQ(f.MnuLng()(i).Checked(), i == anglais);
  // The same language again: the catalogue is not reopened.
  const int lectures = Statistiques_Catalogue().lecturesEntete;
  f.MnuLng()(anglais).Choose();
  EXPECT_EQ(Statistiques_Catalogue().lecturesEntete, lectures);
}

TEST_F(FenetrePrincipale, ACatalogueGoneSinceStartUpKeepsTheLanguageInUse) {
  MDIForm1& f = Charger();
  int anglais = -1;
  for (int i = 0; i <= f.MnuLng().UBound(); ++i)
    if (f.MnuLng()(i).Caption() == "English") anglais = i;
  // Removed after the window filled its language menu, so the item is still there to be chosen.
  vb::Kill(Fichier("english.mes"));
  // The message still comes in the old language, because the catalogue in use is given up only
  // once the new one can be opened.
  messages_.ExpectMsgBox("M700 " + Fichier("english.mes"));
  f.MnuLng()(anglais).Choose();
  EXPECT_EQ(Chemin_Catalogue(), Fichier("Français.mes"));
  EXPECT_EQ(f.Mnu("MnuFichier").Caption(), "M4 &1 &2");
  EXPECT_FALSE(f.MnuLng()(anglais).Checked());
  EXPECT_EQ(Langue, "Français");
}

TEST_F(FenetrePrincipale, TheCountsBoxShowsTheHighestUnionNumber) {
  MDIForm1& f = Charger();
  NbPersonnesTriees = 125;
  // The box gives the highest number ever used, not the count of those left, so deleted unions
  // still weigh in it.
  NumeroMaxMariage = 80;  // ten of them deleted: still 80
  NombreEvenements = 300;
  NombreDocuments = 0;
  // The script matches a part of the text only; the whole text is compared further down.
  messages_.ExpectMsgBox("M156");
  f.MnuAfffic_Click();
  ASSERT_EQ(messages_.asked().size(), 1u);
  EXPECT_EQ(messages_.asked()[0].prompt,
            "M156 &1 &2 125\n\rM659 &1 &2 80\n\rM643 &1 &2 300\n\rM645 &1 &2 0");
  EXPECT_EQ(messages_.asked()[0].title, "M60 &1 &2");
  EXPECT_EQ(messages_.asked()[0].buttons, vb::vbOKOnly);
  // The fixture does not reset these counts, so they are put back to zero here.
  NbPersonnesTriees = NumeroMaxMariage = NombreEvenements = 0;
}

TEST_F(FenetrePrincipale, BackupThenRestoreUnderAnotherNameOpensTheRestoredBase) {
  const std::string a = Creer("famille.tv2");
  MDIForm1& f = Charger();
  Ouvrir(a);
  // The dialog proposes the name of the base with the extension .sav; the test answers with
  // another name, so the proposal and the choice can be told apart.
  messages_.ExpectSaveFile(Fichier("famille-2003.sav"));
  f.Mnu("MnuSauvegarde").Choose();
  EXPECT_EQ(messages_.LastFileRequest().fileName, Fichier("famille.sav"));
  EXPECT_EQ(CheminBase, a);
  EXPECT_EQ(BaseOuverte, "1");

  f.MnuFermer_Click();  // Restore is offered with no base open
  messages_.ExpectOpenFile(Fichier("famille-2003.sav"));
  f.Mnu("MnuRestauration").Choose();
  // The restored base takes the name of the backup file, not that of the base it came from, so the
  // original is not overwritten.
  EXPECT_EQ(CheminBase, Fichier("famille-2003.tv2"));
  EXPECT_EQ(BaseOuverte, "1");
  EXPECT_TRUE(FichierBase().IsOpen());
  // Compared byte by byte: restoring copies the backup, and opening it afterwards changes nothing
  // in the file.
  EXPECT_EQ(vb::ReadAll(CheminBase), vb::ReadAll(Fichier("famille-2003.sav")));
}

TEST_F(FenetrePrincipale, TheHelpLineFillsItsPanel) {
  MDIForm1& f = Charger();
  // The panel is given a new height and its resize event is raised by hand; the help text must
  // then match the inner size of the panel.
  f.PicAide.SetHeight(600);
  f.PicAide.Resize();
  EXPECT_EQ(f.Aide.Width(), f.PicAide.ScaleWidth());
  EXPECT_EQ(f.Aide.Height(), f.PicAide.ScaleHeight());
}

// ---- menus and toolbar ---------------------------------------------------------

// The menus shown on the bar, in their order.
std::vector<std::string> MenusDeLaBarre(const MDIForm1& f) {
  // A menu without a parent stands on the bar itself; the others belong to a submenu and are left
  // out even when visible.
  std::vector<std::string> noms;
  for (const vb::Menu* m : f.Menus())
    if (!m->ParentMenu() && m->Visible()) noms.push_back(m->Name());
  return noms;
}

// The buttons as "key" or "key(off)", a separator as "|".
std::vector<std::string> Boutons(const MDIForm1& f) {
  // The toolbar counts from 1. A separator has no key worth showing, and a greyed button is marked
  // so that one comparison covers order and state.
  std::vector<std::string> out;
  for (int i = 1; i <= f.Toolbar1.Count(); ++i) {
    const vb::Button& b = f.Toolbar1.Buttons(i);
    out.push_back(b.Style() == vb::tbrSeparator ? "|" : b.Key() + (b.Enabled() ? "" : "(off)"));
  }
  return out;
}

TEST_F(FenetrePrincipale, TheMenusAndTheToolbarFollowTheOpenBase) {
  const std::string a = Creer("A.tv2");
  MDIForm1& f = Charger();
  // The seven entries give, in their order, the seven places after Historique, which comes first
  // without being listed.
  Icones = "0,1,2,4,99,11,28";
  EXPECT_EQ(MenusDeLaBarre(f), (std::vector<std::string>{"MnuFichier", "CHMenus"}));
  EXPECT_FALSE(f.Toolbar1.Visible());
  Ouvrir(a);
  EXPECT_EQ(MenusDeLaBarre(f), (std::vector<std::string>{"MnuFichier", "MnuEditer", "MnuRech", "MnuUtilitaires",
                                                          "MnuAffichage", "MnuFenêtre", "CHMenus"}));
  EXPECT_TRUE(f.Toolbar1.Visible());
  // The person window is not there yet: its item and its button are off.
  EXPECT_EQ(Boutons(f), (std::vector<std::string>{"Historique", "Ouvrir", "Fermer", "Enregistrer", "Sauvegarde", "|",
                                                  "Mise à jour(off)", "Gauche"}));
  f.MnuFermer_Click();
  EXPECT_EQ(MenusDeLaBarre(f), (std::vector<std::string>{"MnuFichier", "CHMenus"}));
  // The buttons whose command needs a base are off, as their items are;
  // Fermer still closes the windows left.
  EXPECT_EQ(Boutons(f), (std::vector<std::string>{"Historique", "Ouvrir", "Fermer", "Enregistrer(off)",
                                                  "Sauvegarde(off)", "|", "Mise à jour(off)", "Gauche(off)"}));
  EXPECT_TRUE(f.Mnu("MnuRestauration").Enabled());
  Ouvrir(a);
  // Opening again brings back the same bar and does not add a second set of buttons.
  EXPECT_EQ(Boutons(f), (std::vector<std::string>{"Historique", "Ouvrir", "Fermer", "Enregistrer", "Sauvegarde", "|",
                                                  "Mise à jour(off)", "Gauche"}));
}

TEST_F(FenetrePrincipale, ANewBaseLeavesBackupAndRestoreAsTheyWere) {
  const std::string a = Creer("A.tv2");
  MDIForm1& f = Charger();
  Icones = "4";
  // No base before: the backup stays greyed and the restore available.
  f.Appliquer_EtatMenus(true, true);
  EXPECT_EQ(MenusDeLaBarre(f), (std::vector<std::string>{"MnuFichier", "MnuEditer", "MnuRech", "MnuUtilitaires",
                                                          "MnuAffichage", "MnuFenêtre", "CHMenus"}));
  for (const char* item : {"MnuEnregistrer", "MnuFermer", "MnuEditer", "MnuFenêtre"})
    EXPECT_TRUE(f.Mnu(item).Enabled()) << item;
  EXPECT_FALSE(f.Mnu("MnuSauvegarde").Enabled());
  EXPECT_TRUE(f.Mnu("MnuRestauration").Enabled());
  // A base open before: they stay as the open base had them.
  Ouvrir(a);
  f.Appliquer_EtatMenus(true, true);
  EXPECT_TRUE(f.Mnu("MnuSauvegarde").Enabled());
  EXPECT_FALSE(f.Mnu("MnuRestauration").Enabled());
  EXPECT_TRUE(f.Toolbar1.Buttons("Sauvegarde").Enabled());
}

TEST_F(FenetrePrincipale, EachOpeningShowsOrHidesTheWindowBarByItsSetting) {
  const std::string a = Creer("A.tv2");
  MDIForm1& f = Charger();
  EXPECT_FALSE(f.BarreFenetre.Visible());
  EXPECT_FALSE(f.Minuterie2.TimerEnabled());
  // The bar is shown unless the setting is "0"; an empty setting counts as shown. The third column
  // is what the opening has to produce.
  const struct {
    const char* reglage;
    bool recente;  // opened from the recent bases
    bool barre;
  } cas[] = {{"0", false, false}, {"1", false, true}, {"", true, true}, {"0", true, false}};
  for (const auto& c : cas) {
    BarreFenetres = c.reglage;
    // The earlier rounds have closed the base, so it stands first among the recent ones and can be
    // opened from there.
    if (c.recente) f.MnuHisto_Click(0);
    else Ouvrir(a);
    ASSERT_EQ(BaseOuverte, "1");
    EXPECT_EQ(f.BarreFenetre.Visible(), c.barre) << c.reglage;
    EXPECT_EQ(f.Minuterie2.TimerEnabled(), c.barre) << c.reglage;
    // Closing the base leaves the bar and its timer as they are.
    BarreFenetres = c.barre ? "0" : "1";
    f.MnuFermer_Click();
    EXPECT_EQ(f.BarreFenetre.Visible(), c.barre) << c.reglage;
    EXPECT_EQ(f.Minuterie2.TimerEnabled(), c.barre) << c.reglage;
  }
}

TEST_F(FenetrePrincipale, WithTheToolbarSwitchedOffItIsNeitherBuiltNorShown) {
  const std::string a = Creer("A.tv2");
  MDIForm1& f = Charger();
  // "1" in BarreMenus switches the toolbar off, even though Icones still lists buttons.
  BarreMenus = "1";
  Icones = "0,1";
  Ouvrir(a);
  EXPECT_FALSE(f.Toolbar1.Visible());
  EXPECT_EQ(f.Toolbar1.Count(), 0);
}

TEST_F(FenetrePrincipale, BaseCommandsDoNothingWithoutABaseWhicheverWayTheyCome) {
  const std::string a = Creer("A.tv2");
  MDIForm1& f = Charger();
  Icones = "1,2,3,4,9,12";
  Ouvrir(a);
  // The content of the file is kept to show, after the commands without a base, that nothing was
  // written.
  const std::string octets = vb::ReadAll(a);
  f.MnuFermer_Click();
  // No dialog and no message is expected: any would fail the test.
  for (int i = 1; i <= f.Toolbar1.Count(); ++i) f.Toolbar1_ButtonClick(f.Toolbar1.Buttons(i));
  // The click handlers are called past the greyed state of their items; an item without a handler
  // is skipped.
  for (const char* item : {"MnuSauvegarde", "MnuEnregistrer", "MnuAfffic", "MnuGauche", "MnuAgrandir", "MnuImprimer",
                           "MnuDescription", "MnuArranger"})
    if (f.Mnu(item).Click) f.Mnu(item).Click();
  f.MnuEnregistrer_Click();
  EXPECT_TRUE(BaseOuverte.empty());
  EXPECT_EQ(vb::ReadAll(a), octets);
  // With the base open the same item runs.
  Ouvrir(a);
  messages_.ExpectMsgBox("M156");
  f.Mnu("MnuAfffic").Click();
}

TEST_F(FenetrePrincipale, AToolbarButtonRunsTheCommandOfItsMenuItem) {
  const std::string a = Creer("A.tv2");
  MDIForm1& f = Charger();
  Icones = "4,1";
  Ouvrir(a);
  // The cancelled dialog is enough: its proposed name shows that the button reached the backup
  // command for this base.
  messages_.ExpectSaveFile("");
  f.Toolbar1.Buttons("Sauvegarde").Press();
  EXPECT_EQ(messages_.LastFileRequest().fileName, Fichier("A.sav"));
  f.Toolbar1.Buttons("Fermer").Press();
  EXPECT_TRUE(BaseOuverte.empty());
  // The drop-down's body runs nothing.
  f.Toolbar1.Buttons("Historique").Press();
}

TEST_F(FenetrePrincipale, AfterALanguageSwitchTheButtonsKeepTheirToolTipsUntilTheNextBuild) {
  const std::string a = Creer("A.tv2");
  MDIForm1& f = Charger();
  Icones = "1";
  Ouvrir(a);
  EXPECT_EQ(f.Toolbar1.Buttons("Fermer").ToolTipText(), "M64 &1 &2");
  for (int i = 0; i <= f.MnuLng().UBound(); ++i)
    if (f.MnuLng()(i).Caption() == "English") f.MnuLng()(i).Choose();
  EXPECT_EQ(f.ImageList1.Count(), 35);
  // The image list is translated at once, and its text is empty because the small catalogue lacks
  // that message. A button has its own copy, taken when the bar was built, and changes only with
  // the next build.
  EXPECT_EQ(f.ImageList1.Tag(3), "");
  EXPECT_EQ(f.Toolbar1.Buttons("Fermer").ToolTipText(), "M64 &1 &2");
  f.Construire_BarreOutils();
  EXPECT_EQ(f.Toolbar1.Buttons("Fermer").ToolTipText(), "");
}

TEST_F(FenetrePrincipale, AChartHistoryEntryRecentresTheChartOnAPersonOfTheBase) {
  const std::string a = Creer("A.tv2");
  MDIForm1& f = Charger();
  std::vector<int32_t> dessins;
  f.Afficher_Famille = [&] { dessins.push_back(PersonneAffichee); };
  Ouvrir(a);
  // Three persons, so the valid numbers are 1 to 3.
  for (int i = 0; i < 3; ++i) BaseDeTest::Nouvelle_Personne();
  dessins.clear();
  vb::Button& historique = f.Toolbar1.Buttons(1);
  // Only "I2" is good: 0 and 4 lie outside 1 to 3, "Ix" and "I" have no number, and "2" lacks the
  // leading letter. The others must neither draw nor change the person.
  for (const char* cle : {"I2", "I0", "I4", "Ix", "I", "2"}) historique.AddMenu(1, cle, cle);
  for (const char* cle : {"I2", "I0", "I4", "Ix", "I", "2"}) f.Toolbar1_ButtonMenuClick(historique.Menu(cle));
  EXPECT_EQ(dessins, (std::vector<int32_t>{2}));
  EXPECT_EQ(PersonneAffichee, 2);
  // Closing the base empties the history, and so does opening one.
  f.MnuFermer_Click();
  EXPECT_EQ(f.Toolbar1.Buttons(1).MenuCount(), 0);
  // With the bar switched off, opening does not rebuild it, so an empty history afterwards shows
  // that opening clears the list itself.
  BarreMenus = "1";
  Ouvrir(a);
  f.Toolbar1.Buttons(1).AddMenu(1, "I1", "");
  Ouvrir(a);
  EXPECT_EQ(f.Toolbar1.Buttons(1).MenuCount(), 0);
  // A recent base too.
  f.Toolbar1.Buttons(1).AddMenu(1, "I1", "");
  ASSERT_EQ(f.MnuHisto()(0).Tag(), a);
  f.MnuHisto_Click(0);
  EXPECT_EQ(BaseOuverte, "1");
  EXPECT_EQ(f.Toolbar1.Buttons(1).MenuCount(), 0);
}

// A stand-in for the document description window, with the controls that
// the Description command sets.
class DescriptionFactice : public vb::Form {
 public:
  // Element 1 of the label array has to exist before the command sets its caption.
  DescriptionFactice() : Form("FrmDesImage", true) { Label.Add(1); }
  vb::ControlArray<vb::Label> Label{*this, "Label"};
  vb::CommandButton CmdVisu{*this, "CmdVisu"};
  vb::CommandButton CmdFichier{*this, "CmdFichier"};
  vb::ComboBox CboTypeDoc{*this, "CboTypeDoc"};
};

class Description : public FenetrePrincipale {
 protected:
  // Registered before any test opens a base, so that the Description item becomes available.
  Description() {
    vb::RegisterForm("FrmDesImage", [] { return new DescriptionFactice; });
  }
  ~Description() override {
    // DocumentTitre is global, and a value left over would make a later test look for a
    // description that does not exist.
    DocumentTitre = 0;
    vb::UnregisterForm("FrmDesImage");
  }
  // Counts the open windows by form name, so a second copy of the same window is noticed.
  static int Ouvertes() {
    int n = 0;
    for (vb::Form* f : vb::Forms()) n += f->Name() == "FrmDesImage";
    return n;
  }
};

TEST_F(Description, TheOpenDescriptionIsBroughtForwardWithoutASecondWindow) {
  const std::string a = Creer("A.tv2");
  MDIForm1& f = Charger();
  Ouvrir(a);
  EXPECT_TRUE(f.Mnu("MnuDescription").Enabled());
  // The window of a document is recognised by its tag, "I" and the number. "I5" is the one wanted,
  // and "I4" is there to be passed over.
  DocumentTitre = 5;
  auto& autre = vb::NewForm<DescriptionFactice>();
  autre.SetTag("I4");
  auto& ouverte = vb::NewForm<DescriptionFactice>();
  ouverte.SetTag("I5");
  ouverte.Show();
  // Another window is put in front, so that bringing the description forward makes a visible
  // difference.
  vb::Form essai("FrmEssai", true);
  essai.Show();
  f.Mnu("MnuDescription").Choose();
  EXPECT_EQ(Ouvertes(), 2);
  EXPECT_EQ(f.ActiveChild(), &ouverte);
  EXPECT_EQ(DocumentCourant, 5);
}

TEST_F(Description, WithoutADescriptionANewWindowOpensInDescriptionMode) {
  const std::string a = Creer("A.tv2");
  MDIForm1& f = Charger();
  Ouvrir(a);
  DocumentTitre = 0;
  f.MnuDescription_Click();
  ASSERT_EQ(Ouvertes(), 1);
  auto* d = dynamic_cast<DescriptionFactice*>(vb::FindForm("FrmDesImage"));
  ASSERT_NE(d, nullptr);
  // Number 0 means that the base has no description yet, and the new window is tagged with it.
  EXPECT_EQ(d->Tag(), "I0");
  EXPECT_EQ(d->Label(1).Caption(), "E-Mail");
  EXPECT_FALSE(d->CmdVisu.Visible());
  EXPECT_FALSE(d->CmdFichier.Visible());
  EXPECT_EQ(d->CboTypeDoc.Text(), "M967 &1 &2");
  EXPECT_EQ(f.ActiveChild(), d);
  // Once more: a second new window, as for any base without a description.
  f.MnuDescription_Click();
  EXPECT_EQ(Ouvertes(), 2);
}

TEST_F(FenetrePrincipale, AnItemWaitsDisabledUntilItsWindowIsRegistered) {
  const std::string a = Creer("A.tv2");
  MDIForm1& f = Charger();
  Ouvrir(a);
  EXPECT_FALSE(f.Mnu("MnuEvénements").Enabled());
  EXPECT_FALSE(f.Mnu("MnuWeb").Enabled());
  // Registered while the base is open; the item becomes available only with the next opening, so
  // the base is closed and opened again.
  vb::RegisterForm("FrmLstEvt", [] { return new vb::Form("FrmLstEvt", true); });
  f.MnuFermer_Click();
  Ouvrir(a);
  EXPECT_TRUE(f.Mnu("MnuEvénements").Enabled());
  f.Mnu("MnuEvénements").Choose();
  ASSERT_NE(vb::FindForm("FrmLstEvt"), nullptr);
  EXPECT_EQ(f.ActiveChild(), vb::FindForm("FrmLstEvt"));
  // The window is unloaded before its registration is taken away, so nothing of it is left for
  // other tests.
  vb::FindForm("FrmLstEvt")->Unload();
  vb::UnregisterForm("FrmLstEvt");
}

TEST_F(FenetrePrincipale, TheSettingsWindowOpensModallyFromItsItemAndFromTheToolbarWithoutABase) {
  const std::string a = Creer("A.tv2");
  MDIForm1& f = Charger();
  Icones = "22";
  Ouvrir(a);
  EXPECT_FALSE(f.Mnu("MnuParamêtres").Enabled());
  EXPECT_FALSE(f.Toolbar1.Buttons("Paramètres").Enabled());
  vb::RegisterForm("FrmParametre", [] { return new vb::Form("FrmParametre"); });
  f.MnuFermer_Click();
  Ouvrir(a);
  EXPECT_TRUE(f.Mnu("MnuParamêtres").Enabled());
  int ouvertures = 0;
  // The hook unloads the window as soon as it is shown; a modal window that nobody closes would
  // hold up the test. The count shows how often it was opened.
  vb::ModalHook fenetre("FrmParametre", [&](vb::Form& w) {
    ++ouvertures;
    w.Unload();
  });
  f.Mnu("MnuParamêtres").Choose();
  EXPECT_EQ(ouvertures, 1);
  // Without a base the item is out of reach; the toolbar button runs it.
  f.MnuFermer_Click();
  // The settings do not concern a base, so this button stays on after the close, unlike those that
  // need one.
  EXPECT_TRUE(f.Toolbar1.Buttons("Paramètres").Enabled());
  f.Toolbar1_ButtonClick(f.Toolbar1.Buttons("Paramètres"));
  EXPECT_EQ(ouvertures, 2);
  EXPECT_EQ(vb::FindForm("FrmParametre"), nullptr);
  vb::UnregisterForm("FrmParametre");
}

TEST_F(FenetrePrincipale, AnniversariesAndStatisticsAreRefusedWhileAJobRuns) {
  const std::string a = Creer("A.tv2");
  MDIForm1& f = Charger();
  Ouvrir(a);
  vb::RegisterForm("FrmAnniv", [] { return new vb::Form("FrmAnniv", true); });
  vb::Jobs().Begin("Import");
  // Both commands are refused before they create a window, which is why the statistics window
  // needs no registration.
  messages_.ExpectMsgBox("M503").ExpectMsgBox("M503");
  f.MnuAnniv_Click();
  f.MnuStatistiques_Click();
  EXPECT_EQ(vb::FindForm("FrmAnniv"), nullptr);
  vb::Jobs().End();
  f.MnuAnniv_Click();
  ASSERT_NE(vb::FindForm("FrmAnniv"), nullptr);
  vb::FindForm("FrmAnniv")->Unload();
  vb::UnregisterForm("FrmAnniv");
}

TEST_F(FenetrePrincipale, PrinterSetUpChangesTheProgramsOwnCurrentPrinter) {
  // The printer list is replaced, so the test does not depend on the printers of the machine. The
  // first in the list, "Bureau", is the current one.
  vb::SetStandInPrinters({{"Bureau", vb::vbPRORPortrait, vb::vbPRPSA4}, {"Atelier", vb::vbPRORPortrait, vb::vbPRPSA4}});
  MDIForm1& f = Charger();
  // The false stands for a cancelled dialog: printer and orientation are returned but must not be
  // taken over.
  messages_.ExpectPrinterSetup({"Atelier", vb::vbPRORLandscape, vb::vbPRPSA4}, false);
  f.Mnu("MnuImprimante").Choose();
  EXPECT_EQ(vb::Printer().DeviceName(), "Bureau");
  messages_.ExpectPrinterSetup({"Atelier", vb::vbPRORLandscape, vb::vbPRPSA4});
  f.Mnu("MnuImprimante").Choose();
  EXPECT_EQ(vb::Printer().DeviceName(), "Atelier");
  EXPECT_EQ(vb::Printer().Orientation(), vb::vbPRORLandscape);
  EXPECT_EQ(messages_.asked().back().title, "M540 &1 &2");
  // A printer gone meanwhile: nothing changes and nothing is reported.
  messages_.ExpectPrinterSetup({"Disparue", vb::vbPRORPortrait, vb::vbPRPSA4});
  f.Mnu("MnuImprimante").Choose();
  EXPECT_EQ(vb::Printer().DeviceName(), "Atelier");
  // The list belongs to the whole program and is emptied again for the tests that follow.
  vb::SetStandInPrinters({});
}

TEST_F(FenetrePrincipale, ArrangeLeavesTheFamilyChartOverTheWholeClientArea) {
  const std::string a = Creer("A.tv2");
  MDIForm1& f = Charger();
  Ouvrir(a);
  f.Show();
  auto& graphique = vb::NewForm<FrmDébut>();
  graphique.Show();
  // Placed away from the corner and made small, so that the new position and size can only come
  // from the Arrange command.
  graphique.Move(600, 450, 3000, 2000);
  vb::Form autre("FrmEssai", true);
  autre.Show();
  f.Mnu("MnuArranger").Choose();
  EXPECT_EQ(graphique.Left(), 0);
  EXPECT_EQ(graphique.Top(), 0);
  EXPECT_EQ(graphique.Width(), f.ScaleWidth());
  EXPECT_EQ(graphique.Height(), f.ScaleHeight());
  EXPECT_TRUE(autre.Visible());
  graphique.Unload();
}

TEST_F(FenetrePrincipale, TheWindowMenuListsTheOpenWindowsAndBringsTheChosenOneForward) {
  const std::string a = Creer("A.tv2");
  MDIForm1& f = Charger();
  Ouvrir(a);
  f.Show();
  vb::Form liste("FrmLstEvt", true), recherche("FrmRecherche", true), cachee("FrmCachee", true);
  liste.SetCaption("Liste des événements");
  recherche.SetCaption("Recherche");
  // Loaded but never shown, so it must not appear in the list of windows.
  cachee.Load();
  liste.Show();
  recherche.Show();
  // The entries below the last separator, the checked one marked.
  auto listees = [&] {
    std::vector<std::string> textes;
    for (QAction* action : f.Mnu("MnuFenêtre").SubMenu()->actions()) {
      if (action->isSeparator()) textes.clear();
      else textes.push_back(S(action->text()) + (action->isChecked() ? " *" : ""));
    }
    return textes;
  };
  // The list is filled when the menu is opened; the second round shows that the entries are
  // replaced and not added once more.
  for (int fois = 0; fois < 2; ++fois) {
    f.Mnu("MnuFenêtre").Click();
    EXPECT_EQ(listees(), (std::vector<std::string>{"&1 Liste des événements", "&2 Recherche *"}));
  }
  f.Mnu("MnuFenêtre").SubMenu()->actions().back()->trigger();
  EXPECT_EQ(f.ActiveChild(), &recherche);
  // The last entry is Recherche, already active; the one before it is the list of events, which
  // must come to the front.
  f.Mnu("MnuFenêtre").SubMenu()->actions().at(f.Mnu("MnuFenêtre").SubMenu()->actions().size() - 2)->trigger();
  EXPECT_EQ(f.ActiveChild(), &liste);
}

}  // namespace

// The chart of a base shows the generations of the level saved with it.
TEST_F(FenetrePrincipale, ABaseOpensWithTheGenerationsOfItsChartLevel) {
  const std::string a = Creer("A.tv2"), b = Creer("B.tv2");
  Charger();
  struct Cas {
    const std::string& base;
    const char* niveau;
    int16_t ascendantes, descendantes;
  };
  // The number of ancestor generations is twice the level and that of descendants equals it: level
  // 4 gives 8 and 4. Base A comes twice with different levels, so the value must be read anew at
  // each opening.
  for (const Cas& c : {Cas{a, " 1", 2, 1}, Cas{b, " 4", 8, 4}, Cas{a, " 3", 6, 3}}) {
    // The level is stored under the path of the base, so each base keeps its own.
    vb::SaveSetting("Telvora", c.base, "Type Présentation", c.niveau);
    GenerationsAscendantes = 0;
    GenerationsDescendantes = 0;
    Ouvrir(c.base);
    EXPECT_EQ(GenerationsAscendantes, c.ascendantes) << c.niveau;
    EXPECT_EQ(GenerationsDescendantes, c.descendantes) << c.niveau;
    fenetre_->MnuFermer_Click();
  }
}

namespace {

TEST_F(FenetrePrincipale, CloseForgetsTheDisplayedPersonAndTheChartsBoxes) {
  const std::string a = Creer("A.tv2");
  MDIForm1& f = Charger();
  Ouvrir(a);
  PersonneAffichee = 2;
  RangPersonneAffichee = 3;
  NombreCasesUtilisees = 5;
  f.MnuFermer_Click();
  EXPECT_EQ(PersonneAffichee, 0);
  EXPECT_EQ(RangPersonneAffichee, 0);
  EXPECT_EQ(NombreCasesUtilisees, 0);
  EXPECT_TRUE(CheminBase.empty());
  // Closing clears the path but keeps the short name, so NomBase cannot be used to tell whether a
  // base is open.
  EXPECT_EQ(NomBase, "A");
}

}  // namespace

TEST_F(FenetrePrincipale, DuplicateCouplesOpenOnEveryUnionOnceTheSurnamesAreIndexed) {
  const std::string a = Creer("A.tv2");
  MDIForm1& f = Charger();
  std::vector<std::pair<int32_t, int32_t>> plages;
  // Instead of opening the merge window, the hook notes the first and last union it was asked for.
  // It refers to a local list and is therefore removed at the end.
  Ouvrir_FusionUnions = [&](int32_t premiere, int32_t derniere) { plages.emplace_back(premiere, derniere); };
  Ouvrir(a);
  // Until the merge window is there, both of its commands wait for it.
  EXPECT_FALSE(f.Mnu("MnuDoublonMariage").Enabled());
  EXPECT_FALSE(f.Mnu("CmdFusionFiches").Enabled());
  vb::RegisterForm("FrmFusion", [] { return new vb::Form("FrmFusion", true); });
  f.MnuFermer_Click();
  Ouvrir(a);
  EXPECT_TRUE(f.Mnu("MnuDoublonMariage").Enabled());
  EXPECT_TRUE(f.Mnu("CmdFusionFiches").Enabled());
  // A new base indexes its surnames; it has no union yet.
  f.Mnu("MnuDoublonMariage").Choose();
  // The range goes from 1 to the highest union number; with no union that is 1 to 0, an empty
  // range.
  EXPECT_EQ(plages, (std::vector<std::pair<int32_t, int32_t>>{{1, 0}}));
  NumeroMaxMariage = 12;
  f.Mnu("MnuDoublonMariage").Choose();
  EXPECT_EQ(plages.back(), (std::pair<int32_t, int32_t>{1, 12}));
  // Surnames not indexed: the message and nothing else.
  int16_t d = 1;
  while (!Lire_Indice(d).starts_with("|")) ++d;
  // The loop above stops at the first index entry marked with "|". Writing it back with the same
  // text and a 0 makes the surnames count as not indexed.
  std::string code = Lire_Indice(d).substr(1);
  Ecrire_Indice(d, "|", code, 0);
  messages_.ExpectMsgBox("M1338");
  f.Mnu("MnuDoublonMariage").Choose();
  EXPECT_EQ(plages.size(), 2u);
  // Nor while a long job runs.
  vb::Jobs().Begin("Import");
  // The number of recorded ranges stays at 2, so a refused command never reaches the merge window.
  messages_.ExpectMsgBox("M503");
  f.Mnu("MnuDoublonMariage").Choose();
  vb::Jobs().End();
  EXPECT_EQ(plages.size(), 2u);
  Ouvrir_FusionUnions = nullptr;
  vb::UnregisterForm("FrmFusion");
}
