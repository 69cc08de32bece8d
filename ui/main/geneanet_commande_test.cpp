/*
 * Runs the menu command from click to end against a shell script named perl, then checks what is
 * left behind: files in the converter's folder, boxes shown, paths opened on the desktop and
 * ModeGeneanet. The fixture opens a base of two persons and puts the script first on PATH; a test
 * then names the folder in the "Généanet" setting and clicks. What happens during the click is
 * watched, or disturbed, from the event pump of vb::Jobs(). Environment variables and the current
 * folder belong to the whole process, so the destructor puts them back.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <memory>

#include "base/base_file.h"
#include "base/chemins.h"
#include "base/ouverture.h"
#include "base/settings_general.h"
#include "base/testing_base.h"
#include "common/message.h"
#include "exchange/gedcom/exporter_geneanet.h"
#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/jobs.h"
#include "platform/paths.h"
#include "platform/programs.h"
#include "platform/settings.h"
#include "testing/recording_desktop.h"
#include "testing/scripted_messages.h"
#include "ui/main/mdi_form1.h"
#include "ui/main/r_affich.h"

namespace {

using testing_support::ReadFile;
using testing_support::WriteFile;

// A converter standing first on the PATH as "perl": it notes its arguments
// and its folder, keeps a copy of the GEDCOM it sees and writes "err".
const char kConvertisseur[] =
    "#!/bin/sh\n"
    "echo \"$@\" > arguments.txt\n"
    "pwd > dossier.txt\n"
    "cp \"$2\" vu.ged\n"
    "echo 'ligne 3 : erreur' > err\n"
    "sleep 0.3\n";

class CommandeGeneanet : public ::testing::Test {
 protected:
  CommandeGeneanet() {
    // An unset variable leaves ancienDossier_ empty, which the destructor takes as the order to
    // unset it again.
    if (const char* v = std::getenv("TELVORA_PROGRAM_DIR")) ancienDossier_ = v;
    ancienPath_ = std::getenv("PATH") ? std::getenv("PATH") : "";
    ancienCourant_ = vb::CurDir();
    const std::string catalogue = testing_support::FrenchCataloguePath();
    setenv("TELVORA_PROGRAM_DIR", vb::OsPath(base_.dossier.Path()).c_str(), 1);
    vb::FileCopy(catalogue, Fichier("Français.mes"));
    CheminBase.clear();
    CheminJournal.clear();
    NomBase.clear();
    SaisieEnCours = 0;
    LigneCommande.clear();
    // Boxes are let through and recorded, not forbidden, so tests take the count before the click
    // and compare with it afterwards.
    messages_.AllowAnyMsgBox(vb::vbNo);
    fenetre_ = std::make_unique<MDIForm1>();
    fenetre_->Load();
    DossierTravail = base_.dossier.Path();
    // A base of two persons, open.
    WriteFile(Fichier("famille.ged"),
              "0 @I1@ INDI\r\n1 NAME Hélène /Lefèvre/\r\n1 SEX F\r\n1 FAMS @F1@\r\n0 @I2@ INDI\r\n1 NAME Paul /Martin/\r\n"
              "1 SEX M\r\n1 FAMS @F1@\r\n0 @F1@ FAM\r\n1 HUSB @I2@\r\n1 WIFE @I1@\r\n1 MARR\r\n2 DATE 1875\r\n0 TRLR\r\n");
    // Importing through the menu opens the base under the name "famille", from which the command
    // makes "famille.ged".
    fenetre_->FichierDemande = Fichier("famille.ged");
    fenetre_->Mnu("MnuImporter").Click();
    vb::MkDir(Fichier("bin"));
    vb::MkDir(Fichier("convertisseur"));
    WriteFile(Fichier("bin/perl"), kConvertisseur);
    ::chmod(vb::OsPath(Fichier("bin/perl")).c_str(), 0755);
    // The old PATH stays behind the new folder because the script itself needs cp and sleep.
    setenv("PATH", (vb::OsPath(Fichier("bin")).string() + ":" + ancienPath_).c_str(), 1);
  }
  ~CommandeGeneanet() override {
    // The pumps set by the tests hold references to their local variables, which are gone by now,
    // so the pump goes before anything else here could call it.
    vb::Jobs().SetEventPump(nullptr);
    DemandeArret = false;
    if (vb::Jobs().Visible()) vb::Jobs().End();
    // The current folder is restored in the body, before the members, and base_ with its folder,
    // are destroyed.
    if (::chdir(vb::OsPath(ancienCourant_).c_str()) != 0) ADD_FAILURE();
    setenv("PATH", ancienPath_.c_str(), 1);
    fenetre_.reset();
    SetBaseNotifications(nullptr);
    FichierBase().Close();
    BaseOuverte.clear();
    CheminBase.clear();
    Fermer_Catalogue();
    if (ancienDossier_.empty()) unsetenv("TELVORA_PROGRAM_DIR");
    else setenv("TELVORA_PROGRAM_DIR", ancienDossier_.c_str(), 1);
  }
  std::string Fichier(const std::string& nom) const { return base_.dossier.File(nom); }
  void Cliquer() { fenetre_->Mnu("MnuGénéanet").Click(); }
  std::vector<std::string> Boites() const { return messages_.MsgBoxPrompts(); }
  // Looks through the boxes recorded since the fixture was built, not just those of the last
  // click, and needs the whole text to match.
  bool Boite_Erreur() const {
    const auto b = Boites();
    return std::find(b.begin(), b.end(), "Erreur appel Généanet") != b.end();
  }

  // Declared first, so it is built before the members below and destroyed after them.
  testing_support::BaseDeTest base_;
  testing_support::ScriptedMessages messages_;
  testing_support::RecordingDesktop bureau_;
  std::unique_ptr<MDIForm1> fenetre_;
  std::string ancienDossier_, ancienPath_, ancienCourant_;
};

TEST_F(CommandeGeneanet, TheConverterRunsInItsFolderOnTheCompleteFileWhichIsThenDeleted) {
  ASSERT_EQ(BaseOuverte, "1");
  ASSERT_TRUE(fenetre_->Mnu("MnuGénéanet").Enabled());
  const std::string dossier = Fichier("convertisseur");
  vb::SaveSetting("Telvora", "Defaut", "Généanet", dossier);
  const size_t avant = Boites().size();
  std::string mode;
  // The command clears ModeGeneanet before it returns, so the value "1" can be seen only from
  // inside the run.
  vb::Jobs().SetEventPump([&] { mode = ModeGeneanet; });
  Cliquer();
  EXPECT_EQ(Boites().size(), avant);
  EXPECT_EQ(mode, "1");
  EXPECT_EQ(ModeGeneanet, "");
  // The file is passed by its bare name, which the converter can find only because it is started
  // in its own folder.
  EXPECT_EQ(ReadFile(dossier + "/arguments.txt"), "ged2gen.pl famille.ged\n");
  // The shell's own folder name, as the system gives it.
  EXPECT_EQ(ReadFile(dossier + "/dossier.txt"), vb::OsPath(dossier).string() + "\n");
  // The script's copy is read because the command has already deleted famille.ged. "0 HEAD" and "0
  // TRLR" with their line ends are 8 characters each; finding both shows the file was complete
  // when the converter started.
  const std::string vu = ReadFile(dossier + "/vu.ged");
  EXPECT_EQ(vu.substr(0, 8), "0 HEAD\r\n");
  // The export puts two spaces before the surname, where the imported line had one.
  EXPECT_NE(vu.find("1 NAME Hélène  /Lefèvre/\r\n"), std::string::npos);
  EXPECT_EQ(vu.substr(vu.size() - 8), "0 TRLR\r\n");
  EXPECT_FALSE(vb::FileExists(dossier + "/famille.ged"));
  EXPECT_FALSE(vb::FileExists(Fichier("Idx1famille.tmp")));
  EXPECT_EQ(bureau_.opened, (std::vector<std::string>{dossier + "/err"}));
  // CheminGedcom keeps the path even though the file is gone.
  EXPECT_EQ(CheminGedcom, dossier + "/famille.ged");
  // The program's current folder stays where it was.
  EXPECT_EQ(vb::CurDir(), ancienCourant_);
}

TEST_F(CommandeGeneanet, WithoutSettingTheFolderIsGeneanetInTheWorkFolder) {
  vb::SaveSetting("Telvora", "Defaut", "Généanet", "");
  const std::string dossier = vb::JoinPath(DossierTravail, "geneanet");
  // The command does not create the default folder; without this line it would end in the error
  // box.
  vb::MkDir(dossier);
  Cliquer();
  EXPECT_FALSE(Boite_Erreur());
  EXPECT_EQ(ReadFile(dossier + "/dossier.txt"), cp1252::ToUtf8(dossier) + "\n");
  EXPECT_EQ(bureau_.opened, (std::vector<std::string>{dossier + "/err"}));
}

TEST_F(CommandeGeneanet, WithoutPerlTheBoxIsShownAndTheFileStays) {
  const std::string dossier = Fichier("convertisseur");
  vb::SaveSetting("Telvora", "Defaut", "Généanet", dossier);
  vb::MkDir(Fichier("vide"));
  // PATH is replaced, not extended, so that neither the script nor a perl installed on the system
  // is found.
  setenv("PATH", vb::OsPath(Fichier("vide")).c_str(), 1);
  Cliquer();
  EXPECT_TRUE(Boite_Erreur());
  EXPECT_EQ(ModeGeneanet, "");
  // A failed start throws before the deletion that follows a run, so the finished export remains.
  EXPECT_TRUE(vb::FileExists(dossier + "/famille.ged"));
  EXPECT_TRUE(bureau_.opened.empty());
}

TEST_F(CommandeGeneanet, AMissingFolderGivesTheBox) {
  vb::SaveSetting("Telvora", "Defaut", "Généanet", Fichier("absent"));
  Cliquer();
  EXPECT_TRUE(Boite_Erreur());
  EXPECT_EQ(ModeGeneanet, "");
  EXPECT_FALSE(vb::FileExists(Fichier("Idx1famille.tmp")));
  // The folder is checked before the export begins, so no job was ever shown.
  EXPECT_FALSE(vb::Jobs().Visible());
}

TEST_F(CommandeGeneanet, AStopGivesNoBoxNoConverterAndNoFile) {
  const std::string dossier = Fichier("convertisseur");
  vb::SaveSetting("Telvora", "Defaut", "Généanet", dossier);
  vb::Jobs().SetEventPump([] {
    // rfind with position 0 is a "starts with" test: the stop comes when the export is already
    // under way. The command then deletes the partial file and returns before the converter is
    // started.
    if (vb::Jobs().Line1().rfind("Phase 2", 0) == 0) vb::Jobs().RequestStop();
  });
  const size_t avant = Boites().size();
  Cliquer();
  EXPECT_EQ(Boites().size(), avant);
  EXPECT_FALSE(vb::FileExists(dossier + "/arguments.txt"));
  EXPECT_FALSE(vb::FileExists(dossier + "/famille.ged"));
  EXPECT_FALSE(vb::FileExists(Fichier("Idx1famille.tmp")));
  EXPECT_EQ(ModeGeneanet, "");
}

TEST_F(CommandeGeneanet, ASecondClickIsRefusedWhileTheExportOrTheConverterRuns) {
  const std::string dossier = Fichier("convertisseur");
  vb::SaveSetting("Telvora", "Defaut", "Généanet", dossier);
  bool pendantExport = false, pendantConvertisseur = false;
  // A visible job means the export is running, a hidden one the converter. Each flag is set before
  // its click, so a pump call made from within that click does not click again.
  vb::Jobs().SetEventPump([&] {
    if (vb::Jobs().Visible() && !pendantExport) {
      pendantExport = true;
      Cliquer();
    } else if (!vb::Jobs().Visible() && !pendantConvertisseur) {
      pendantConvertisseur = true;
      Cliquer();
    }
  });
  const size_t avant = Boites().size();
  Cliquer();
  ASSERT_TRUE(pendantExport && pendantConvertisseur);
  const auto b = Boites();
  // One refusal during the export and one during the converter give two boxes more than before.
  ASSERT_EQ(b.size(), avant + 2);
  EXPECT_EQ(b[avant], Lire_Message(503));
  EXPECT_EQ(b[avant + 1], Lire_Message(503));
  // The first run went on to its end.
  EXPECT_EQ(bureau_.opened.size(), 1u);
  EXPECT_FALSE(vb::FileExists(dossier + "/famille.ged"));
}

TEST_F(CommandeGeneanet, ClosingOpeningOrQuittingIsRefusedWhileTheConverterRuns) {
  const std::string dossier = Fichier("convertisseur");
  vb::SaveSetting("Telvora", "Defaut", "Généanet", dossier);
  const std::string base = CheminBase;
  const char* commandes[] = {"MnuFermer", "MnuOuvrir", "MnuQuitter"};
  std::vector<std::string> essayees;
  vb::Jobs().SetEventPump([&] {
    // Waits for the export's job to be hidden, then acts once: essayees is filled before the first
    // click, so later or nested calls return here.
    if (vb::Jobs().Visible() || !essayees.empty()) return;
    for (const char* c : commandes) {
      essayees.push_back(c);
      fenetre_->Mnu(c).Click();
    }
    // Closing the main window by its frame is refused too.
    EXPECT_FALSE(fenetre_->Unload());
  });
  const size_t avant = Boites().size();
  Cliquer();
  ASSERT_EQ(essayees.size(), 3u);
  const auto b = Boites();
  // Four refusals: the three menu commands and Unload().
  EXPECT_EQ(std::vector<std::string>(b.begin() + static_cast<long>(avant), b.end()),
            std::vector<std::string>(4, Lire_Message(503)));
  EXPECT_EQ(BaseOuverte, "1");
  EXPECT_EQ(CheminBase, base);
  EXPECT_TRUE(fenetre_->Loaded());
  EXPECT_TRUE(FichierBase().IsOpen());
  // The run went on to its end, and the base can be closed afterwards.
  EXPECT_EQ(bureau_.opened.size(), 1u);
  // The refusal lasts only as long as the run, since the command resets convertisseurEnCours_ when
  // RunAndWait returns.
  fenetre_->Mnu("MnuFermer").Click();
  EXPECT_NE(BaseOuverte, "1");
}

}  // namespace
