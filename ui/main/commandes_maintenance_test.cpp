/*
 * Runs the reorganisation and repair commands through the main window, on base files written to a
 * test folder. Two fixtures, one for each record format, create three persons, leave some out of
 * the order, close the base and let Ouvrir open it again through the window's own command. Message
 * boxes are answered from a script set before the command runs. Edition, catalogue, paths and the
 * program folder variable are process-wide, so the destructors put them back or clear them.
 */
#include "ui/main/commandes_maintenance.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "base/base_file.h"
#include "base/orders.h"
#include "base/ouverture.h"
#include "base/record_layer.h"
#include "base/settings_base.h"
#include "base/settings_general.h"
#include "base/testing_base.h"
#include "common/edition.h"
#include "common/message.h"
#include "common/packed.h"
#include "legacy/base_tvd.h"
#include "legacy/record_layer_tvd.h"
#include "legacy/reorganisation_tvd.h"
#include "maintenance/reorganisation.h"
#include "platform/files.h"
#include "platform/jobs.h"
#include "platform/ui/form.h"
#include "testing/recording_desktop.h"
#include "testing/scripted_messages.h"
#include "ui/main/entrees_fenetres.h"
#include "ui/main/r_affich.h"
#include "base/chemins.h"
#include "ui/main/frm_debut.h"
#include "ui/main/historiques.h"
#include "ui/main/mdi_form1.h"

namespace {

using testing_support::BaseDeTest;
using testing_support::ScriptedMessages;

// The main window on a base of three persons, persons 1 and 2 deleted from
// the order so that the reorganisation renumbers person 3.
class CommandeReorganiser : public ::testing::Test {
 protected:
  // The edition must be installed before the window asks whether a reorganisation exists. The base
  // is closed at the end, and its path is kept in chemin_ before CheminBase is emptied, so that
  // the window itself opens it.
  CommandeReorganiser() {
    if (const char* v = std::getenv("TELVORA_PROGRAM_DIR")) ancienDossier_ = v;
    setenv("TELVORA_PROGRAM_DIR", vb::OsPath(base_.dossier.Path()).c_str(), 1);
    vb::FileCopy(testing_support::TestCataloguePath(), base_.dossier.File("Français.mes"));
    avant_ = R_REORG::Installer_EditionReorg(&R_REORG::EditionReorgTv2());
    base_.Choisir("Famille.tv2");
    EXPECT_TRUE(base_.Creer());
    for (const char* nom : {"UN;Jean;;;", "DEUX;Anne;;;", "TROIS;Paul;;;"}) {
      const int32_t n = BaseDeTest::Nouvelle_Personne();
      Ecrire_Identite(n, nom);
      Ecrire_Sexe(n, "H");
    }
    // Three records exist but the order lists person 3 alone, so the reorganisation has one person
    // to copy, and 3 becomes 1.
    TriPersonnes = Coder_Long(3);
    NbPersonnesTriees = 1;
    TriPersonnesModifie = "1";
    Ouverture::Fermer_Fichiers();
    FichierBase().Close();
    BaseOuverte.clear();
    chemin_ = CheminBase;
    CheminBase.clear();
    HistoriqueBases = {};
  }
  // A job left running by a failed test is ended first, then the window goes while its edition is
  // still installed. The members are destroyed afterwards in reverse order, so the folder in base_
  // outlives them.
  ~CommandeReorganiser() override {
    if (vb::Jobs().Visible()) vb::Jobs().End();
    fenetre_.reset();
    R_REORG::Installer_EditionReorg(avant_);
    CheminBase.clear();
    Fermer_Catalogue();
    if (ancienDossier_.empty()) unsetenv("TELVORA_PROGRAM_DIR");
    else setenv("TELVORA_PROGRAM_DIR", ancienDossier_.c_str(), 1);
  }
  // Icones must be set before the icons are loaded, and FichierDemande before the open command
  // that uses it.
  MDIForm1& Ouvrir() {
    fenetre_ = std::make_unique<MDIForm1>();
    fenetre_->Load();
    // The history button and the reorganisation's.
    Icones = "0,35";
    fenetre_->Charger_Icones();
    fenetre_->FichierDemande = chemin_;
    fenetre_->MnuOuvrir_Click();
    return *fenetre_;
  }
  int Historique() const { return fenetre_->Toolbar1.Buttons("Historique").MenuCount(); }

  BaseDeTest base_;
  ScriptedMessages messages_;
  std::unique_ptr<MDIForm1> fenetre_;
  std::string ancienDossier_, chemin_;
  R_REORG::EditionReorg* avant_ = nullptr;
};

// The chart follows its person from 3 to 1, yet both histories end empty: the command clears the
// chart's after the reorganisation, and this edition does not have the recent persons renumbered.
TEST_F(CommandeReorganiser, YesRenumbersTheBaseAndTheChartStaysOnItsPerson) {
  MDIForm1& f = Ouvrir();
  ASSERT_EQ(BaseOuverte, "1");
  EXPECT_TRUE(f.Mnu("MnuRéorganiser").Enabled());
  EXPECT_TRUE(f.Toolbar1.Buttons("Réorganiser").Enabled());
  PersonneAffichee = 3;
  Ajouter_HistoriqueGraphique(3);
  Ajouter_HistoriquePersonnes(3);
  ASSERT_EQ(Historique(), 1);
  messages_.ExpectMsgBox("M842", vb::vbYes);
  f.Mnu("MnuRéorganiser").Choose();
  EXPECT_TRUE(messages_.AllUsed());
  EXPECT_TRUE(vb::FileExists(base_.dossier.File("Famille.sav")));
  EXPECT_EQ(NumeroMaxPersonne, 1);
  EXPECT_EQ(Lire_Nom(1), "TROIS");
  EXPECT_EQ(PersonneAffichee, 1);
  EXPECT_EQ(Historique(), 0);
  // The recent persons named old numbers: emptied.
  EXPECT_EQ(HistoriquePersonnes[0], 0);
  EXPECT_FALSE(f.CdrExecution.Visible());
  EXPECT_FALSE(vb::Jobs().Hourglass());
}

TEST_F(CommandeReorganiser, TheToolbarKeyRunsTheCommand) {
  MDIForm1& f = Ouvrir();
  messages_.ExpectMsgBox("M842", vb::vbCancel);
  f.Toolbar1_ButtonClick(f.Toolbar1.Buttons("Réorganiser"));
  EXPECT_TRUE(messages_.AllUsed());
  EXPECT_EQ(NumeroMaxPersonne, 3);
}

// Both refusals come before the reorganisation asks its question: M503 while a job runs, then M544
// once another window is loaded. The unchanged highest number and the absent .sav file show that
// nothing was started.
TEST_F(CommandeReorganiser, RefusedDuringAJobAndWithAnotherWindowOpen) {
  MDIForm1& f = Ouvrir();
  vb::Jobs().Begin("Import");
  messages_.ExpectMsgBox("M503");
  f.Mnu("MnuRéorganiser").Choose();
  vb::Jobs().End();
  EXPECT_TRUE(messages_.AllUsed());
  {
    vb::Form autre("FrmEssai", true);
    autre.Load();
    messages_.ExpectMsgBox("M544");
    f.Mnu("MnuRéorganiser").Choose();
    EXPECT_TRUE(messages_.AllUsed());
    EXPECT_EQ(messages_.asked().back().title, "M545 &1 &2");
    autre.Unload();
  }
  EXPECT_EQ(NumeroMaxPersonne, 3);
  EXPECT_FALSE(vb::FileExists(base_.dossier.File("Famille.sav")));
}

// The edition is removed before the window opens, because the menu item and the button take their
// state from its presence. The key pressed anyway returns before any message.
TEST_F(CommandeReorganiser, WithoutTheEditionsCopyTheCommandStaysDisabled) {
  R_REORG::Installer_EditionReorg(nullptr);
  MDIForm1& f = Ouvrir();
  EXPECT_FALSE(f.Mnu("MnuRéorganiser").Enabled());
  EXPECT_FALSE(f.Toolbar1.Buttons("Réorganiser").Enabled());
  f.Toolbar1_ButtonClick(f.Toolbar1.Buttons("Réorganiser"));
  EXPECT_EQ(NumeroMaxPersonne, 3);
}

// The pending edit is settled before the repair, hence M847 ahead of M842. Answering No to M842
// still lets the command go on and show the person again; Cancel stops it before that.
TEST_F(CommandeReorganiser, TheRepairOffersThePendingEditFirstAndShowsThePersonAgain) {
  MDIForm1& f = Ouvrir();
  EXPECT_TRUE(f.Mnu("MnuDépannage").Enabled());
  testing_support::RecordingDesktop bureau;
  DossierTravail = base_.dossier.Path();
  NomBase = "Famille";
  int enregistrements = 0, reaffichages = 0;
  EnregistrerFicheEnCours = [&] {
    ++enregistrements;
    return true;
  };
  Reafficher_Fiche = [&] { ++reaffichages; };
  SaisieEnCours = -1;
  messages_.ExpectMsgBox("M847", vb::vbYes).ExpectMsgBox("M842", vb::vbNo);
  f.Mnu("MnuDépannage").Choose();
  EXPECT_TRUE(messages_.AllUsed());
  EXPECT_EQ(messages_.asked().back().title, "M843 &1 &2");
  EXPECT_EQ(enregistrements, 1);
  EXPECT_EQ(reaffichages, 1);
  EXPECT_EQ(SaisieEnCours, 0);
  EXPECT_EQ(bureau.opened, (std::vector<std::string>{base_.dossier.File("Famille.txt")}));
  // Refused while a long job runs.
  vb::Jobs().Begin("Import");
  messages_.ExpectMsgBox("M503");
  f.Mnu("MnuDépannage").Choose();
  vb::Jobs().End();
  EXPECT_TRUE(messages_.AllUsed());
  EXPECT_EQ(reaffichages, 1);
  // Cancelled: the person window is left as it is.
  messages_.ExpectMsgBox("M842", vb::vbCancel);
  f.Mnu("MnuDépannage").Choose();
  EXPECT_EQ(reaffichages, 1);
  // Both callbacks hold references to locals of this test, so they are removed before it returns.
  EnregistrerFicheEnCours = nullptr;
  Reafficher_Fiche = nullptr;
}

// Telvora99's main window on a .tvd base of three persons whose order is
// 3, 1 (person 2 deleted).
class CommandeReorganiserTvd : public ::testing::Test {
 protected:
  // Record layer and edition are chosen before Nouvelle_Base, so that the base is created in their
  // format. CheminBase is set before the journal's path, which is derived from it.
  CommandeReorganiserTvd() {
    if (const char* v = std::getenv("TELVORA_PROGRAM_DIR")) ancienDossier_ = v;
    setenv("TELVORA_PROGRAM_DIR", vb::OsPath(dossier_.Path()).c_str(), 1);
    vb::FileCopy(testing_support::TestCataloguePath(), dossier_.File("Français.mes"));
    couche_ = InstallRecordLayer(&legacy::Tvd_RecordLayer());
    Choisir_Edition(Edition::Telvora99);
    avant_ = R_REORG::Installer_EditionReorg(&legacy::EditionReorgTvd());
    HistoriqueBases = {};
    CheminBase = chemin_ = dossier_.File("Famille.tvd");
    CheminJournal = legacy::Chemin_Journal(CheminBase);
    EXPECT_TRUE(Nouvelle_Base());
    for (const char* nom : {"UN;Jean;;;", "DEUX;Anne;;;", "TROIS;Paul;;;"}) {
      ++NbPersonnesTriees;
      const int32_t n = ++NumeroMaxPersonne;
      Ecrire_Identite(n, nom);
      Ecrire_Sexe(n, "H");
    }
    // Person 2 has a record but no place in the order. New numbers follow the order, so 3 becomes
    // 1 and 1 becomes 2.
    TriPersonnes = Coder_NumeroListe(3) + Coder_NumeroListe(1);
    NbPersonnesTriees = 2;
    TriPersonnesModifie = "1";
    Fermer_Base();
    CheminBase.clear();
    HistoriqueBases = {};
  }
  // The window and the base file are closed while this format's record layer is still installed;
  // the former one is put back afterwards.
  ~CommandeReorganiserTvd() override {
    if (vb::Jobs().Visible()) vb::Jobs().End();
    fenetre_.reset();
    FichierBase().Close();
    BaseOuverte.clear();
    BaseModifiee = " ";
    R_REORG::Installer_EditionReorg(avant_);
    InstallRecordLayer(couche_);
    Choisir_Edition(Edition::Telvora2001);
    CheminBase.clear();
    Fermer_Catalogue();
    if (ancienDossier_.empty()) unsetenv("TELVORA_PROGRAM_DIR");
    else setenv("TELVORA_PROGRAM_DIR", ancienDossier_.c_str(), 1);
  }
  MDIForm1& Ouvrir() {
    fenetre_ = std::make_unique<MDIForm1>();
    fenetre_->Load();
    Icones = "0,35";
    fenetre_->Charger_Icones();
    fenetre_->FichierDemande = chemin_;
    fenetre_->MnuOuvrir_Click();
    return *fenetre_;
  }

  testing_support::TestFolder dossier_;
  ScriptedMessages messages_;
  std::unique_ptr<MDIForm1> fenetre_;
  std::string ancienDossier_, chemin_;
  RecordLayer* couche_ = nullptr;
  R_REORG::EditionReorg* avant_ = nullptr;
};

// This edition keeps the recent persons. The list reads 3, 2, 1, newest first; the command copies
// it before the reorganisation, then maps 3 to 1, 2 to 0 and 1 to 2, and packs the nonzero
// results. The displayed person moves from 1 to 2.
TEST_F(CommandeReorganiserTvd, EnabledInTelvora99TheRecentPersonsFollowTheirPersons) {
  MDIForm1& f = Ouvrir();
  ASSERT_EQ(BaseOuverte, "1");
  EXPECT_TRUE(f.Mnu("MnuRéorganiser").Enabled());
  EXPECT_TRUE(f.Toolbar1.Buttons("Réorganiser").Enabled());
  Vider_HistoriquePersonnes();
  for (int32_t p : {1, 2, 3}) Ajouter_HistoriquePersonnes(p);
  PersonneAffichee = 1;
  messages_.ExpectMsgBox("M842", vb::vbYes);
  f.Mnu("MnuRéorganiser").Choose();
  EXPECT_TRUE(messages_.AllUsed());
  EXPECT_TRUE(vb::FileExists(dossier_.File("Famille.SAV")));
  EXPECT_EQ(NumeroMaxPersonne, 2);
  EXPECT_EQ(Lire_Nom(1), "TROIS");
  EXPECT_EQ(Lire_Nom(2), "UN");
  EXPECT_EQ(PersonneAffichee, 2);
  // 3, 2, 1 become 1 and 2: the deleted person leaves no gap.
  EXPECT_EQ(HistoriquePersonnes[0], 1);
  EXPECT_EQ(HistoriquePersonnes[1], 2);
  EXPECT_EQ(HistoriquePersonnes[2], 0);
  EXPECT_FALSE(f.CdrExecution.Visible());
}

}  // namespace
