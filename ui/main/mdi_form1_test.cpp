#include "ui/main/mdi_form1.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>

#include "base/base_file.h"
#include "base/ouverture.h"
#include "base/record_layer.h"
#include "base/settings_base.h"
#include "base/settings_general.h"
#include "base/testing_base.h"
#include "common/message.h"
#include "platform/files.h"
#include "platform/jobs.h"
#include "platform/settings.h"
#include "testing/catalogue_builder.h"
#include "testing/scripted_messages.h"
#include "ui/main/chemins.h"
#include "ui/main/r_affich.h"

namespace {

using testing_support::BaseDeTest;
using testing_support::ScriptedMessages;

// A program folder of its own with two catalogues: the test catalogue as
// "Français.mes" (message n reads "M<n> &1 &2") and a small "english.mes".
class FenetrePrincipale : public ::testing::Test {
 protected:
  FenetrePrincipale() {
    if (const char* v = std::getenv("TELVORA_PROGRAM_DIR")) ancienDossier_ = v;
    setenv("TELVORA_PROGRAM_DIR", base_.dossier.Path().c_str(), 1);
    vb::FileCopy(testing_support::TestCataloguePath(), Fichier("Français.mes"));
    testing_support::WriteCatalogue(Fichier("english.mes"), {{4, "&File"}, {21, "Quit"}, {700, "Missing &1"}});
    CheminBase.clear();
    CheminJournal.clear();
    NomBase.clear();
    MinutesSansSauvegarde = 0;
    SaisieEnCours = SaisieMariageEnCours = 0;
    EnregistrerFicheEnCours = nullptr;
    LigneCommande.clear();
  }
  ~FenetrePrincipale() override {
    if (vb::Jobs().Visible()) vb::Jobs().End();
    fenetre_.reset();
    SetBaseNotifications(nullptr);
    CheminBase.clear();
    Fermer_Catalogue();
    if (ancienDossier_.empty()) unsetenv("TELVORA_PROGRAM_DIR");
    else setenv("TELVORA_PROGRAM_DIR", ancienDossier_.c_str(), 1);
  }

  std::string Fichier(const std::string& nom) const { return base_.dossier.File(nom); }

  // A new empty base in the test folder, closed again, outside the recent bases.
  std::string Creer(const std::string& nom) {
    base_.Choisir(nom);
    EXPECT_TRUE(base_.Creer());
    Ouverture::Fermer_Fichiers();
    FichierBase().Close();
    BaseOuverte.clear();
    const std::string chemin = CheminBase;
    CheminBase.clear();
    HistoriqueBases = {};
    return chemin;
  }

  MDIForm1& Charger(const std::string& ligne = {}) {
    LigneCommande = ligne;
    fenetre_ = std::make_unique<MDIForm1>();
    fenetre_->Load();
    return *fenetre_;
  }

  // Opens a base as the command line does.
  void Ouvrir(const std::string& chemin) {
    fenetre_->FichierDemande = chemin;
    fenetre_->MnuOuvrir_Click();
  }

  std::vector<std::string> Recents() const {
    std::vector<std::string> noms;
    for (int i = 0; i <= 4; ++i) {
      const vb::Menu& item = fenetre_->MnuHisto()(i);
      if (item.Visible()) noms.push_back(item.Caption());
    }
    return noms;
  }

  BaseDeTest base_;
  ScriptedMessages messages_;
  std::unique_ptr<MDIForm1> fenetre_;
  std::string ancienDossier_;
};

// ---- start-up ------------------------------------------------------------

TEST_F(FenetrePrincipale, StartUpGivesTheCaptionsOfTheCatalogueAndKeepsTheFixedOnes) {
  MDIForm1& f = Charger();
  EXPECT_EQ(f.Caption(), "Telvora 2001");
  EXPECT_EQ(f.Aide.Caption(), "M1 &1 &2");
  EXPECT_EQ(f.CmdAnnuler.Caption(), "M2 &1 &2");
  EXPECT_EQ(f.LblAccueil.Caption(), "M3 &1 &2");
  const std::pair<const char*, int> rangs[] = {{"MnuFichier", 4}, {"MnuQuitter", 21}, {"MnuRech", 121},
                                               {"MnuRechEvt", 43}, {"MnuEvénements", 43}, {"MnuLangue", 944},
                                               {"MnuRelevéMariage", 977}, {"MnuAfffic", 60}};
  for (const auto& [nom, message] : rangs)
    EXPECT_EQ(f.Mnu(nom).Caption(), "M" + std::to_string(message) + " &1 &2") << nom;
  EXPECT_EQ(f.Mnu("HelpMenu", 8).Caption(), "M345 &1 &2");
  EXPECT_EQ(f.Mnu("MnuBaptème").Caption(), "Baptême");
  EXPECT_EQ(f.Mnu("MnuDeCujus").Caption(), "De Cujus");
  // Without a base: the base menus are hidden and the base commands greyed.
  EXPECT_FALSE(f.Mnu("MnuEditer").Visible());
  EXPECT_FALSE(f.Mnu("MnuFermer").Enabled());
  EXPECT_FALSE(f.Mnu("MnuSauvegarde").Enabled());
  EXPECT_TRUE(f.Mnu("MnuRestauration").Enabled());
  EXPECT_FALSE(f.CdrExecution.Visible());
}

TEST_F(FenetrePrincipale, LanguageItemsComeFromTheCatalogueFiles) {
  testing_support::WriteFile(Fichier("fr.utf.mes"), testing_support::ReadFile(Fichier("english.mes")));
  MDIForm1& f = Charger();
  std::map<std::string, bool> items;
  for (int i = 0; i <= f.MnuLng().UBound(); ++i) items[f.MnuLng()(i).Caption()] = f.MnuLng()(i).Checked();
  EXPECT_EQ(items, (std::map<std::string, bool>{{"English", false}, {"Fr", false}, {"Français", true}}));
}

TEST_F(FenetrePrincipale, TheLanguageSettingFindsItsCatalogueWhateverTheCase) {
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
      f.MnuFermer_Click();
    }
    EXPECT_TRUE(messages_.asked().empty());
  }
}

TEST_F(FenetrePrincipale, OnlyTheFirstDroppedFileIsTaken) {
  const std::string a = Creer("A.tv2"), b = Creer("B.tv2");
  MDIForm1& f = Charger();
  f.MDIForm_OLEDragDrop({Fichier("notes.txt"), a});
  EXPECT_TRUE(BaseOuverte.empty());
  f.MDIForm_OLEDragDrop({b, a});
  EXPECT_EQ(CheminBase, b);
}

// ---- open, recent bases, close -----------------------------------------------

TEST_F(FenetrePrincipale, OpenCancelledTakesTheSameBaseUpAgain) {
  const std::string a = Creer("A.tv2");
  MDIForm1& f = Charger();
  messages_.ExpectOpenFile("");
  f.MnuOuvrir_Click();
  EXPECT_TRUE(BaseOuverte.empty());
  EXPECT_TRUE(CheminBase.empty());

  Ouvrir(a);
  messages_.ExpectOpenFile("");
  f.MnuOuvrir_Click();
  EXPECT_EQ(messages_.LastFileRequest().title, "M543 &1 &2");
  EXPECT_TRUE(messages_.LastFileRequest().fileMustExist);
  EXPECT_EQ(BaseOuverte, "1");
  EXPECT_EQ(CheminBase, a);
  EXPECT_TRUE(FichierBase().IsOpen());
  EXPECT_EQ(f.Caption(), a);
}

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
  messages_.ExpectOpenFile(Fichier("faux.tv2")).ExpectMsgBox("M2901");
  f.MnuOuvrir_Click();
  EXPECT_EQ(BaseOuverte, "1");
  EXPECT_EQ(CheminBase, a);
  EXPECT_EQ(CheminJournal, Fichier("A.log"));
  EXPECT_EQ(f.Caption(), a);
  EXPECT_EQ(testing_support::ReadFile(Fichier("faux.tv2")), "pas une base");
  // A chosen file that vanished is never created.
  messages_.ExpectOpenFile(Fichier("partie.tv2")).ExpectMsgBox("M700");
  f.MnuOuvrir_Click();
  EXPECT_FALSE(vb::FileExists(Fichier("partie.tv2")));
  EXPECT_EQ(CheminBase, a);
  EXPECT_EQ(BaseOuverte, "1");
}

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
  f.MnuHisto_Click(2);
  EXPECT_EQ(CheminBase, b);
  EXPECT_EQ(NomBase, "B");
  f.MnuFermer_Click();
  EXPECT_EQ(Recents(), (std::vector<std::string>{"B", "D", "A", "C"}));
  EXPECT_EQ(vb::GetSetting("Telvora", "Defaut", "Historique 0"), b);
  EXPECT_EQ(vb::GetSetting("Telvora", "Defaut", "Historique 3"), c);
}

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
  vb::Kill(b);
  messages_.ExpectMsgBox("M700 " + b);
  f.MnuHisto_Click(0);
  EXPECT_EQ(BaseOuverte, "1");
  EXPECT_EQ(CheminBase, a);
  EXPECT_TRUE(f.MnuHisto()(0).Visible());
  EXPECT_EQ(f.MnuHisto()(0).Tag(), b);
}

// ---- long jobs and the pending edit -------------------------------------------

TEST_F(FenetrePrincipale, BaseCommandsAndQuitAreRefusedWhileAJobRuns) {
  const std::string a = Creer("A.tv2");
  MDIForm1& f = Charger();
  Ouvrir(a);
  vb::Form autre("FrmEssai", true);
  autre.Load();
  vb::Jobs().Begin("Import");
  EXPECT_TRUE(f.CdrExecution.Visible());
  EXPECT_EQ(f.LblExecution.Caption(), "Import");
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
  int cancel = 0;
  f.Form_QueryUnload(cancel, vb::vbFormControlMenu);
  EXPECT_TRUE(cancel);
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
  messages_.ExpectMsgBox("M21", vb::vbNo);
  f.MnuQuitter_Click();
  EXPECT_TRUE(autre.Loaded());
  EXPECT_EQ(BaseOuverte, "1");
  messages_.ExpectMsgBox("M21", vb::vbYes);
  f.MnuQuitter_Click();
  EXPECT_FALSE(autre.Loaded());
  EXPECT_FALSE(f.Loaded());
  EXPECT_TRUE(BaseOuverte.empty());
  EXPECT_EQ(vb::GetSetting("Telvora", "Defaut", "Historique 0"), a);
  EXPECT_EQ(vb::GetSetting("Telvora", "Defaut", "Langue"), "Français");
}

TEST_F(FenetrePrincipale, ARefusedSaveOfThePendingEditCancelsTheCommand) {
  const std::string a = Creer("A.tv2");
  MDIForm1& f = Charger();
  Ouvrir(a);
  int enregistrements = 0;
  bool accepte = false;
  EnregistrerFicheEnCours = [&] {
    ++enregistrements;
    return accepte;
  };
  SaisieEnCours = SaisieMariageEnCours = -1;
  messages_.ExpectMsgBox("M847", vb::vbYes);
  f.MnuFermer_Click();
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

// ---- the automatic save ---------------------------------------------------------

TEST_F(FenetrePrincipale, TheTimerSavesEveryFrequencyPlusTwoTicks) {
  const std::string a = Creer("A.tv2");
  MDIForm1& f = Charger();
  Ouvrir(a);
  struct Cas {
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
    MinutesSansSauvegarde = 0;
    std::set<int> vues;
    for (int t = 1; t <= 24; ++t) {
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
  vb::Kill(Fichier("english.mes"));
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
  NumeroMaxMariage = 80;  // ten of them deleted: still 80
  NombreEvenements = 300;
  NombreDocuments = 0;
  messages_.ExpectMsgBox("M156");
  f.MnuAfffic_Click();
  ASSERT_EQ(messages_.asked().size(), 1u);
  EXPECT_EQ(messages_.asked()[0].prompt,
            "M156 &1 &2 125\n\rM659 &1 &2 80\n\rM643 &1 &2 300\n\rM645 &1 &2 0");
  EXPECT_EQ(messages_.asked()[0].title, "M60 &1 &2");
  EXPECT_EQ(messages_.asked()[0].buttons, vb::vbOKOnly);
  NbPersonnesTriees = NumeroMaxMariage = NombreEvenements = 0;
}

TEST_F(FenetrePrincipale, BackupThenRestoreUnderAnotherNameOpensTheRestoredBase) {
  const std::string a = Creer("famille.tv2");
  MDIForm1& f = Charger();
  Ouvrir(a);
  messages_.ExpectSaveFile(Fichier("famille-2003.sav"));
  f.Mnu("MnuSauvegarde").Choose();
  EXPECT_EQ(messages_.LastFileRequest().fileName, Fichier("famille.sav"));
  EXPECT_EQ(CheminBase, a);
  EXPECT_EQ(BaseOuverte, "1");

  f.MnuFermer_Click();  // Restore is offered with no base open
  messages_.ExpectOpenFile(Fichier("famille-2003.sav"));
  f.Mnu("MnuRestauration").Choose();
  EXPECT_EQ(CheminBase, Fichier("famille-2003.tv2"));
  EXPECT_EQ(BaseOuverte, "1");
  EXPECT_TRUE(FichierBase().IsOpen());
  EXPECT_EQ(vb::ReadAll(CheminBase), vb::ReadAll(Fichier("famille-2003.sav")));
}

TEST_F(FenetrePrincipale, TheHelpLineFillsItsPanel) {
  MDIForm1& f = Charger();
  f.PicAide.SetHeight(600);
  f.PicAide.Resize();
  EXPECT_EQ(f.Aide.Width(), f.PicAide.ScaleWidth());
  EXPECT_EQ(f.Aide.Height(), f.PicAide.ScaleHeight());
}

}  // namespace
