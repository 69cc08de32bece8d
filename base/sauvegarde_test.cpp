/*
 * Runs the backup and restore commands on real files in a test folder, with the file dialogs and
 * message boxes answered by a script. The tests talk to the commands through shared globals:
 * CheminBase and CheminJournal name the base, and BaseOuverte and BaseModifiee tell its state. A
 * test that succeeds compares whole files byte for byte, and most then read persons back to show
 * that the copy is usable. A test that refuses or cancels checks that the base file is unchanged.
 */
#include "base/sauvegarde.h"

#include <gtest/gtest.h>

#include <functional>

#include "base/persons_test_support.h"
#include "common/packed.h"
#include "testing/scripted_messages.h"
#include "testing/test_folder.h"

namespace {

using testing_support::ScriptedMessages;

// Every test starts with an open base, already saved, that holds one person, Martin, as number 1.
class Sauvegardes : public persons_test::BaseTest {
 protected:
  void SetUp() override {
    persons_test::BaseTest::SetUp();
    // Nouvelle_Base takes no path, so both globals must be set before it is called.
    CheminBase = dossier.File("famille.tv2");
    CheminJournal = Ouverture::Chemin_Journal(CheminBase);
    ASSERT_TRUE(Ouverture::Nouvelle_Base());
    Ajouter("Martin;Jean;");
    ASSERT_TRUE(Enregistrer_Base());
  }
  // Leaves the base modified and unsaved; a test that needs the person on disk must call
  // Enregistrer_Base itself.
  static int32_t Ajouter(const std::string& identite) {
    int32_t n = Nouvelle_Personne();
    Ecrire_Identite(n, identite);
    return n;
  }
};

TEST(CheminExtension, ReplacesTheExtensionOfTheFileNameOnly) {
  // Only a dot after the last separator counts. In "/d.x/famille" the last dot is at index 2 and
  // the last separator at index 4, so the dot belongs to the folder and ".sav" is appended instead
  // of replacing anything.
  struct Cas {
    const char* chemin;
    const char* attendu;
  } cas[] = {
      {"/d/famille.tv2", "/d/famille.sav"},
      {"/d/famille-2003.sav", "/d/famille-2003.sav"},
      {"/d/ma.famille.tv2", "/d/ma.famille.sav"},
      {"/d.x/famille", "/d.x/famille.sav"},
  };
  for (const auto& c : cas) EXPECT_EQ(Sauvegarde::Chemin_Extension(c.chemin, "sav"), c.attendu) << c.chemin;
}

TEST_F(Sauvegardes, BackupProposesTheSavBesideTheBaseAndLeavesItOpenWithoutJournal) {
  Ajouter("Durand;Marie;");  // not saved yet: the backup writes it back first
  ScriptedMessages messages;
  std::string copie = dossier.File("famille.sav");
  messages.ExpectSaveFile(copie);
  ASSERT_TRUE(Sauvegarde::Sauvegarder_Base());
  // The dialog was offered the path derived from CheminBase, famille.tv2 giving famille.sav.
  EXPECT_EQ(messages.LastFileRequest().fileName, copie);
  EXPECT_TRUE(messages.LastFileRequest().overwritePrompt);
  EXPECT_EQ(BaseOuverte, "1");
  EXPECT_FALSE(vb::FileExists(dossier.File("famille.log")));
  EXPECT_EQ(vb::ReadAll(copie), vb::ReadAll(CheminBase));

  // The copy is a whole base: it opens with both persons.
  Ouverture::Fermer_Base();
  // Ouvrir_Base works on the globals, so they are moved to the copy only once the first base has
  // been closed under its own paths.
  CheminBase = copie;
  CheminJournal = Ouverture::Chemin_Journal(copie);
  ASSERT_TRUE(Ouverture::Ouvrir_Base());
  EXPECT_EQ(Lire_Nom(2), "Durand");
}

TEST_F(Sauvegardes, BackupOverAnExistingFileReplacesIt) {
  std::string copie = dossier.File("ancienne.sav");
  // The old content is not a base at all: the destination is replaced whole, without being
  // examined.
  vb::AtomicReplace(copie, "ancienne copie");
  ScriptedMessages messages;
  messages.ExpectSaveFile(copie);
  ASSERT_TRUE(Sauvegarde::Sauvegarder_Base());
  EXPECT_EQ(vb::ReadAll(copie), vb::ReadAll(CheminBase));
}

TEST_F(Sauvegardes, BackupCancelledOrWithoutBaseDoesNothing) {
  Ajouter("Durand;Marie;");
  {
    ScriptedMessages messages;
    // An empty path is what the dialog gives when it is cancelled.
    messages.ExpectSaveFile("");
    EXPECT_FALSE(Sauvegarde::Sauvegarder_Base());
  }
  EXPECT_EQ(BaseModifiee, "1");  // not even written back
  EXPECT_FALSE(vb::FileExists(dossier.File("famille.sav")));

  Ouverture::Fermer_Base();
  ScriptedMessages messages;  // no question at all without an open base
  EXPECT_FALSE(Sauvegarde::Sauvegarder_Base());
}

TEST_F(Sauvegardes, BackupRefusesTheBaseFileAndItsJournal) {
  std::string base = vb::ReadAll(CheminBase);
  // The third path differs from CheminBase as text but names the same file, so comparing strings
  // alone would let it through.
  for (const std::string& cible : {CheminBase, CheminJournal, dossier.File("./famille.tv2")}) {
    ScriptedMessages messages;
    messages.ExpectSaveFile(cible).ExpectMsgBox("M2971");
    EXPECT_FALSE(Sauvegarde::Sauvegarder_Base()) << cible;
    EXPECT_EQ(BaseOuverte, "1");
  }
  // The refusal comes before the base is closed, so not even a write-back touches the file.
  EXPECT_EQ(vb::ReadAll(CheminBase), base);
  EXPECT_EQ(Lire_Nom(1), "Martin");
}

TEST_F(Sauvegardes, RestoreUnderAnotherNameMakesItsOwnBase) {
  vb::FileCopy(CheminBase, dossier.File("famille-2003.sav"));
  Ouverture::Fermer_Base();
  ScriptedMessages messages;  // no base file beside it: no question
  messages.ExpectOpenFile(dossier.File("famille-2003.sav"));
  std::string restauree = Sauvegarde::Restaurer_Base();
  EXPECT_EQ(restauree, dossier.File("famille-2003.tv2"));
  EXPECT_TRUE(messages.LastFileRequest().fileMustExist);
  EXPECT_EQ(CheminBase, restauree);
  EXPECT_EQ(CheminJournal, dossier.File("famille-2003.log"));
  // Restaurer_Base only puts the file in place and sets the globals; opening the result is left to
  // the caller.
  ASSERT_TRUE(Ouverture::Ouvrir_Base());
  EXPECT_EQ(Lire_Nom(1), "Martin");
}

TEST_F(Sauvegardes, RestoreOverAnExistingBaseAsksFirst) {
  std::string copie = dossier.File("famille.sav");
  vb::FileCopy(CheminBase, copie);
  Ajouter("Durand;Marie;");
  ASSERT_TRUE(Enregistrer_Base());
  // Holds two persons while the backup holds one, so the two files can be told apart after the
  // answer No.
  std::string apresAjout = vb::ReadAll(CheminBase);
  Ouverture::Fermer_Base();
  {
    ScriptedMessages messages;
    messages.ExpectOpenFile(copie).ExpectMsgBox("M537", vb::vbNo);
    EXPECT_EQ(Sauvegarde::Restaurer_Base(), "");
    EXPECT_NE(messages.MsgBoxPrompts().at(0).find(dossier.File("famille.tv2") + "?"), std::string::npos);
    // With the second button as default, pressing Enter answers No and keeps the existing base.
    EXPECT_EQ(messages.asked().back().buttons, vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2);
  }
  EXPECT_EQ(vb::ReadAll(dossier.File("famille.tv2")), apresAjout);

  ScriptedMessages messages;
  messages.ExpectOpenFile(copie).ExpectMsgBox("M537", vb::vbYes);
  ASSERT_EQ(Sauvegarde::Restaurer_Base(), dossier.File("famille.tv2"));
  EXPECT_EQ(vb::ReadAll(CheminBase), vb::ReadAll(copie));
}

TEST_F(Sauvegardes, RestoreOntoTheOpenBaseClosesItFirst) {
  std::string copie = dossier.File("famille.sav");
  vb::FileCopy(CheminBase, copie);
  Ajouter("Durand;Marie;");  // open and modified: closed (and saved) before the copy
  ScriptedMessages messages;
  messages.ExpectOpenFile(copie).ExpectMsgBox("M537", vb::vbYes);
  ASSERT_EQ(Sauvegarde::Restaurer_Base(), dossier.File("famille.tv2"));
  // After a successful restore the base stays closed until the caller opens it.
  EXPECT_NE(BaseOuverte, "1");
  EXPECT_EQ(vb::ReadAll(CheminBase), vb::ReadAll(copie));
  ASSERT_TRUE(Ouverture::Ouvrir_Base());
  // Closing wrote Durand to the old file, which the copy then replaced, so only Martin remains.
  EXPECT_EQ(NumeroMaxPersonne, 1);
}

TEST_F(Sauvegardes, RestoreDropsTheJournalOfTheReplacedBase) {
  std::string copie = dossier.File("famille.sav");
  vb::FileCopy(CheminBase, copie);
  Ouverture::Fermer_Base();
  // Planted after the close, so that it is still there when the restore starts. Its content does
  // not matter, since the journal is deleted and not read.
  vb::AtomicReplace(CheminJournal, "journal of the old base");
  ScriptedMessages messages;
  messages.ExpectOpenFile(copie).ExpectMsgBox("M537", vb::vbYes);
  ASSERT_FALSE(Sauvegarde::Restaurer_Base().empty());
  EXPECT_FALSE(vb::FileExists(CheminJournal));
}

// The open base cannot be written back (a full disk) before a backup or a
// restore: the message says so, nothing is copied, and the base stays open
// with its changes, which a later save keeps.
TEST_F(Sauvegardes, ABaseThatCannotBeWrittenBackIsNeitherCopiedNorReplaced) {
  const std::string copie = dossier.File("famille.sav"), autre = dossier.File("autre.sav");
  vb::FileCopy(CheminBase, autre);
  // Each case pairs the dialogs to expect with the command to run; lancer gives true only when a
  // copy was made.
  struct Cas {
    const char* nom;
    std::function<void(ScriptedMessages&)> attendre;
    std::function<bool()> lancer;
  } const cas[] = {
      {"backup", [&](ScriptedMessages& m) { m.ExpectSaveFile(copie).ExpectMsgBox("M2972 " + CheminBase); },
       [] { return Sauvegarde::Sauvegarder_Base(); }},
      {"restore", [&](ScriptedMessages& m) { m.ExpectOpenFile(autre).ExpectMsgBox("M2603"); },
       [] { return !Sauvegarde::Restaurer_Base().empty(); }},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    // Enough new persons that writing them back must make the file grow. Each pass ends with
    // Marie299, which is the name looked up after reopening.
    for (int i = 0; i < 300; ++i) Ajouter("Durand;Marie" + std::to_string(i) + ";");
    const std::string avant = vb::ReadAll(CheminBase);
    ScriptedMessages messages;
    c.attendre(messages);
    {
      // The limit is the present size of the base file, so growth fails. It ends with this block,
      // before the save below that must succeed.
      testing_support::FileSizeLimit plein(static_cast<long long>(avant.size()));
      EXPECT_FALSE(c.lancer());
    }
    EXPECT_TRUE(messages.AllUsed());
    EXPECT_FALSE(vb::FileExists(copie));
    EXPECT_FALSE(vb::FileExists(dossier.File("autre.tv2")));
    EXPECT_EQ(BaseOuverte, "1");
    ASSERT_TRUE(Enregistrer_Base());
    // Reading after a reopen shows that the changes reached the disk and were not just still in
    // memory.
    Rouvrir();
    EXPECT_EQ(Lire_Nom(NumeroMaxPersonne), "Durand");
    EXPECT_EQ(Lire_Prenom(NumeroMaxPersonne), "Marie299");
  }
}

// A backup that cannot be a base is refused, naming it, before the open base
// is closed: the base file, its journal and the open base stay as they were.
TEST_F(Sauvegardes, RestoreRefusesAFileThatCannotBeABaseAndKeepsTheOpenBase) {
  const std::string copieSaine = vb::ReadAll(CheminBase);
  const size_t finSaine = static_cast<size_t>(FinBase);
  // The open base now differs from every backup made from copieSaine, so a wrongful replacement
  // would show in the bytes.
  Ajouter("Durand;Marie;");
  ASSERT_TRUE(Enregistrer_Base());
  const std::string base = vb::ReadAll(CheminBase);
  std::string finAuDela = copieSaine;  // the header's end of base (bytes 31 to 34) past the file
  // Offset 30 is byte 31 counted from 1, and size + 1 is the smallest end that lies past the file.
  finAuDela.replace(30, 4, Coder_Long(static_cast<int32_t>(copieSaine.size()) + 1));
  std::string blocAuDela = copieSaine;  // the person map's first block past the end
  // The map's position is stored counting from 1, hence the - 1 when it is used as a string offset
  // below.
  const int32_t cartePersonnes = Decoder_Long(std::string_view(copieSaine).substr(72, 4));
  blocAuDela.replace(static_cast<size_t>(cartePersonnes - 1), 4, Coder_Long(static_cast<int32_t>(finSaine) - 10));
  // The "cut short" case keeps an intact header that still gives the old end, so it fails for the
  // same reason as an end written past the file.
  struct Cas {
    const char* nom;
    std::string octets;
    const char* raison;
  } cas[] = {
      {"empty", "", "M2905"},
      {"text", "ancienne copie\r\n", "M2905"},
      {"header only", copieSaine.substr(0, 500), "M2905"},
      {"cut short", copieSaine.substr(0, finSaine - 1), "M2906"},
      {"end of base past the file", finAuDela, "M2906"},
      {"a person block past the end", blocAuDela, "M2908"},
  };
  const std::string copie = dossier.File("famille.sav");
  for (const Cas& c : cas) {
    vb::AtomicReplace(copie, c.octets);
    ScriptedMessages messages;
    messages.ExpectOpenFile(copie).ExpectMsgBox("M2901");
    EXPECT_EQ(Sauvegarde::Restaurer_Base(), "") << c.nom;
    // One message only: the refusal comes before the question about replacing famille.tv2, which
    // does exist here.
    ASSERT_EQ(messages.MsgBoxPrompts().size(), 1u) << c.nom;
    EXPECT_NE(messages.MsgBoxPrompts()[0].find(copie), std::string::npos) << c.nom;
    EXPECT_NE(messages.MsgBoxPrompts()[0].find(c.raison), std::string::npos) << c.nom;
    EXPECT_EQ(BaseOuverte, "1") << c.nom;
    EXPECT_EQ(CheminBase, dossier.File("famille.tv2")) << c.nom;
    EXPECT_EQ(vb::ReadAll(CheminBase), base) << c.nom;
    EXPECT_EQ(vb::ReadAll(copie), c.octets) << c.nom;
  }
  EXPECT_EQ(Lire_Nom(2), "Durand");
}

TEST_F(Sauvegardes, RestoreCancelledOrOverItselfKeepsTheOpenBase) {
  std::string base = vb::ReadAll(CheminBase);
  {
    ScriptedMessages messages;
    messages.ExpectOpenFile("");
    EXPECT_EQ(Sauvegarde::Restaurer_Base(), "");
  }
  {
    ScriptedMessages messages;
    // The base's own path already ends in the base extension, so source and target are the same
    // file and the restore stops before reading it.
    messages.ExpectOpenFile(CheminBase).ExpectMsgBox("M2973");
    EXPECT_EQ(Sauvegarde::Restaurer_Base(), "");
  }
  EXPECT_EQ(BaseOuverte, "1");
  EXPECT_EQ(CheminBase, dossier.File("famille.tv2"));
  EXPECT_EQ(vb::ReadAll(CheminBase), base);
  EXPECT_EQ(Lire_Nom(1), "Martin");
}

}  // namespace
