/*
 * Checks, on a real base file, how bytes are saved before they are overwritten and how they come
 * back at the next open. The first tests write through the person store or call the journal
 * directly, then compare the records with the bytes of the last save. The later ones damage the
 * closed base, put a hand-made journal beside it and open it, with scripted answers where a
 * message is expected. The base open in memory, the base path and the journal path are globals
 * shared with the code under test, so a base must be closed before its files are replaced.
 */
#include "base/journal.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/messages_base.h"
#include "base/testing_base.h"
#include "common/message.h"
#include "common/packed.h"
#include "testing/scripted_messages.h"

using testing_support::BaseDeTest;

namespace {

// Three full person blocks of 100, saved and reopened, are the starting point. `sauvegarde` holds
// the bytes of that save, against which the tests compare, and `bloc1` is the file position of the
// first block. Positions count from 1 and string offsets from 0, hence the `- 1` in the
// comparisons.
class Journal : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Ouvrir_Catalogue(testing_support::TestCataloguePath()));
    ASSERT_TRUE(base.Creer());
    while (NumeroMaxPersonne < 300) Ecrire_Sexe(BaseDeTest::Nouvelle_Personne(), "H");
    ASSERT_TRUE(Enregistrer_Base());
    ASSERT_TRUE(Ouvrir_Base());
    sauvegarde = base.Octets();
    bloc1 = Personne::Position_BlocPersonnes(1);
  }
  // Stands for a crash: nothing pending is written and no checkpoint runs, so the journal stays
  // beside the base. Other globals, such as FinBase, keep their values.
  void Fermer_SansEcrire() {
    FichierBase().Close();
    BaseOuverte.clear();
  }
  std::string Journal_Octets() const { return testing_support::ReadFile(CheminJournal); }
  // The position's four bytes as a damaged journal may hold them, negative included.
  static std::string Enregistrement(int32_t position, const std::string& octets) {
    // The sign bit is masked off before coding and put back in the first byte: -5 is coded as 7F
    // FF FF FB, then becomes FF FF FF FB.
    std::string p = Coder_Long(static_cast<int32_t>(static_cast<uint32_t>(position) & 0x7FFFFFFF));
    if (position < 0) p[0] = static_cast<char>(p[0] | 0x80);
    return p + octets;
  }
  BaseDeTest base;
  std::string sauvegarde;
  int32_t bloc1 = 0;
};

TEST_F(Journal, ABlockRewrittenTwiceIsJournalledOnce) {
  int32_t n = 1;
  Ecrire_AnneeNaissance(n, "1801");
  Personne::Ecrire_Personnes();
  Ecrire_AnneeNaissance(n, "1802");
  Personne::Ecrire_Personnes();
  std::string j = Journal_Octets();
  // One 6000-byte block gives six records of 4 + 1000 bytes. The second write adds none, and the
  // records hold the saved bytes, not those with 1801: a second copy would bring back a state that
  // was never saved.
  ASSERT_EQ(j.size(), 6u * 1004);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(Decoder_Long(j.substr(1004 * i, 4)), bloc1 + 1000 * i);
    EXPECT_EQ(j.substr(1004 * i + 4, 1000), sauvegarde.substr(static_cast<size_t>(bloc1) - 1 + 1000 * i, 1000));
  }
}

// Records cover the whole item and end on its last byte: a 4800-byte block
// ends with a record at +3800; an item under 1000 bytes gets one record that
// ends on its last byte, or starts at the start of the file.
TEST_F(Journal, RecordsCoverTheItemAndNoByteAfterIt) {
  struct Cas { int32_t position, taille; std::vector<int32_t> enregistrements; };
  // For 4800 bytes, whole records start at +0 to +3000; one at +4000 would end at +4999, beyond
  // the last byte +4799, so the last starts at 4799 - 999 = +3800. For 3000 bytes nothing is left
  // over. For 700 bytes at 1 the start would be -299 and is held at 1.
  const Cas cas[] = {
      {bloc1, 6000, {bloc1, bloc1 + 1000, bloc1 + 2000, bloc1 + 3000, bloc1 + 4000, bloc1 + 5000}},
      {bloc1, 4800, {bloc1, bloc1 + 1000, bloc1 + 2000, bloc1 + 3000, bloc1 + 3800}},
      {bloc1, 3000, {bloc1, bloc1 + 1000, bloc1 + 2000}},
      {1, 700, {1}},
      {bloc1 + 6000, 12, {bloc1 + 6012 - 1000}},
  };
  for (const Cas& c : cas) {
    // The checkpoint deletes the journal of the case before and sets its length back to 0, so each
    // case's records start at the beginning of a new file.
    Valider_Journal();
    Journaliser_Bloc(c.position, c.taille);
    // Records are held in memory up to 64 KB; without this flush the file read next could lack
    // them.
    Synchroniser_Journal();
    std::string j = Journal_Octets();
    ASSERT_EQ(j.size(), 1004u * c.enregistrements.size()) << c.taille;
    for (size_t i = 0; i < c.enregistrements.size(); ++i) {
      int32_t p = Decoder_Long(j.substr(1004 * i, 4));
      EXPECT_EQ(p, c.enregistrements[i]) << c.taille;
      EXPECT_EQ(j.substr(1004 * i + 4, 1000), sauvegarde.substr(static_cast<size_t>(p) - 1, 1000));
    }
  }
}

TEST_F(Journal, ABlockAppendedSinceTheCheckpointIsNotJournalled) {
  int32_t n = 301;
  // Persons 1 to 300 fill three blocks, so 301 starts a fourth that the last save does not have.
  // Its second write overwrites bytes no checkpoint needs, and as the journal is created only with
  // a first record, no file must appear.
  NumeroMaxPersonne = 301;
  Ecrire_Sexe(n, "F");
  Personne::Ecrire_Personnes();
  Ecrire_Sexe(n, "H");
  Personne::Ecrire_Personnes();
  EXPECT_FALSE(vb::FileExists(CheminJournal));
}

TEST_F(Journal, ACrashAfterInPlaceWritesComesBackToTheLastSave) {
  // Persons 1 and 250 lie in the first and third blocks, so the replay has to restore two separate
  // blocks.
  int32_t n = 1, m = 250;
  Ecrire_AnneeNaissance(n, "1801");
  Ecrire_Pere(m, 7);
  Personne::Ecrire_Personnes();
  ASSERT_NE(base.Octets(), sauvegarde);
  Fermer_SansEcrire();  // the program stops here
  // The journal is still open in this process; the replay closes it and sets its length to 0, and
  // the checkpoint ending the open deletes the file.
  ASSERT_TRUE(Ouvrir_Base());
  EXPECT_TRUE(base.Octets() == sauvegarde);
  EXPECT_FALSE(vb::FileExists(CheminJournal));
  EXPECT_EQ(Lire_AnneeNaissance(n), "");
  EXPECT_EQ(Lire_Pere(m), 0);
}

TEST_F(Journal, WholeRecordsAreAppliedAndACutLastOneIsNot) {
  Fermer_SansEcrire();
  std::string modifie = sauvegarde;
  modifie.replace(static_cast<size_t>(bloc1) - 1, 2000, std::string(2000, 'x'));
  modifie.replace(static_cast<size_t>(bloc1) + 3999, 10, std::string(10, 'y'));
  testing_support::WriteFile(CheminBase, modifie);
  // The file is 2 x 1004 + 500 = 2508 bytes long, and 2508 / 1004 gives two records. The third,
  // cut after 496 of its 1000 bytes, would have replaced the y's, so their presence after the open
  // shows it was left out.
  std::string j = Enregistrement(bloc1, sauvegarde.substr(bloc1 - 1, 1000)) +
                  Enregistrement(bloc1 + 1000, sauvegarde.substr(bloc1 + 999, 1000)) +
                  Enregistrement(bloc1 + 4000, sauvegarde.substr(bloc1 + 3999, 1000)).substr(0, 500);
  testing_support::WriteFile(CheminJournal, j);
  ASSERT_TRUE(Ouvrir_Base());
  std::string f = base.Octets();
  EXPECT_EQ(f.substr(bloc1 - 1, 2000), sauvegarde.substr(bloc1 - 1, 2000));
  EXPECT_EQ(f.substr(bloc1 + 3999, 10), std::string(10, 'y'));  // the cut record was not applied
  EXPECT_FALSE(vb::FileExists(CheminJournal));
}

TEST_F(Journal, AnEmptyJournalIsDeleted) {
  // No record means none outside the base, so no question is asked; the checkpoint deletes the
  // file because it exists, whatever its length.
  Fermer_SansEcrire();
  testing_support::WriteFile(CheminJournal, "");
  ASSERT_TRUE(Ouvrir_Base());
  EXPECT_TRUE(base.Octets() == sauvegarde);
  EXPECT_FALSE(vb::FileExists(CheminJournal));
}

// Where two records cover the same bytes, the first one taken holds them as
// they were at the last save.
TEST_F(Journal, TheFirstCopyOfAByteWins) {
  Fermer_SansEcrire();
  std::string modifie = sauvegarde;
  modifie.replace(static_cast<size_t>(bloc1) - 1, 1000, std::string(1000, 'n'));
  testing_support::WriteFile(CheminBase, modifie);
  // The second record covers `bloc1 - 500` to `bloc1 + 499`, and its last 500 bytes are already
  // n's. Replayed last record first, those n's are written and then covered by the first record;
  // in file order they would stay.
  std::string j = Enregistrement(bloc1, sauvegarde.substr(bloc1 - 1, 1000)) +
                  Enregistrement(bloc1 - 500, modifie.substr(bloc1 - 501, 1000));
  testing_support::WriteFile(CheminJournal, j);
  ASSERT_TRUE(Ouvrir_Base());
  EXPECT_TRUE(base.Octets() == sauvegarde);
}

// A journal with one good record and one that starts 5000 bytes past the end of the base. A single
// record outside is enough to raise the question, and each test gives one of the three answers.
class JournalDouteux : public Journal {
 protected:
  void SetUp() override {
    Journal::SetUp();
    Fermer_SansEcrire();
    modifie = sauvegarde;
    modifie.replace(static_cast<size_t>(bloc1) - 1, 1000, std::string(1000, 'n'));
    testing_support::WriteFile(CheminBase, modifie);
    journal = Enregistrement(bloc1, sauvegarde.substr(bloc1 - 1, 1000)) +
              Enregistrement(static_cast<int32_t>(sauvegarde.size()) + 5000, std::string(1000, 'z'));
    testing_support::WriteFile(CheminJournal, journal);
  }
  std::string modifie, journal;
};

TEST_F(JournalDouteux, CancelOpensNothingAndChangesNothing) {
  testing_support::ScriptedMessages messages;
  messages.ExpectMsgBox("M" + std::to_string(kMsgJournalDouteux), vb::vbCancel);
  EXPECT_FALSE(Ouvrir_Base());
  EXPECT_EQ(BaseOuverte, "");
  EXPECT_TRUE(base.Octets() == modifie);
  EXPECT_TRUE(Journal_Octets() == journal);
}

TEST_F(JournalDouteux, NoOpensWithoutApplyingIt) {
  testing_support::ScriptedMessages messages;
  messages.ExpectMsgBox("M" + std::to_string(kMsgJournalDouteux), vb::vbNo);
  EXPECT_TRUE(Ouvrir_Base());
  // The n's stay: answering No gives up the good record too, and the journal is deleted, so the
  // last save can no longer be restored from it.
  EXPECT_TRUE(base.Octets() == modifie);
  EXPECT_FALSE(vb::FileExists(CheminJournal));
}

TEST_F(JournalDouteux, YesAppliesTheRecordsInsideTheBase) {
  testing_support::ScriptedMessages messages;
  messages.ExpectMsgBox("M" + std::to_string(kMsgJournalDouteux), vb::vbYes);
  EXPECT_TRUE(Ouvrir_Base());
  // The record outside is dropped before the replay; writing it would have lengthened the file and
  // made this comparison fail.
  EXPECT_TRUE(base.Octets() == sauvegarde);
}

}  // namespace

namespace {

// A record is plausible only when its 1000 bytes lie inside the base: one
// at the base's last byte, at 0 or before the file leads to the question,
// whatever the answer the base opens at its last save or is refused with its
// bytes and its journal as they were, and nothing is written outside it.
TEST_F(Journal, ARecordNotWhollyInsideTheBaseLeadsToTheQuestion) {
  Fermer_SansEcrire();
  const int32_t taille = static_cast<int32_t>(sauvegarde.size());
  // With 1000 bytes each, the first has one byte inside, the second ends one byte past the end,
  // and the last, at -999, ends on byte 0, just before the file.
  const int32_t positions[] = {taille, taille - 998, 0, -5, 1 - kTaillePreImage};
  const struct { int reponse; bool ouverte; } reponses[] = {{vb::vbYes, true}, {vb::vbNo, true}, {vb::vbCancel, false}};
  for (int32_t position : positions) {
    for (const auto& r : reponses) {
      std::string journal = Enregistrement(position, std::string(1000, 'z'));
      // Both files are written again for each answer, since an open that succeeds deletes the
      // journal.
      testing_support::WriteFile(CheminBase, sauvegarde);
      testing_support::WriteFile(CheminJournal, journal);
      testing_support::ScriptedMessages messages;
      messages.ExpectMsgBox("M" + std::to_string(kMsgJournalDouteux), r.reponse);
      std::string cas = "position " + std::to_string(position) + ", answer " + std::to_string(r.reponse);
      EXPECT_EQ(Ouvrir_Base(), r.ouverte) << cas;
      EXPECT_EQ(BaseOuverte, r.ouverte ? "1" : "") << cas;
      EXPECT_TRUE(base.Octets() == sauvegarde) << cas;
      if (r.ouverte) {
        EXPECT_FALSE(vb::FileExists(CheminJournal)) << cas;
        EXPECT_EQ(Lire_Sexe(NumeroMaxPersonne), "H") << cas;
      } else {
        EXPECT_TRUE(Journal_Octets() == journal) << cas;
      }
      Fermer_SansEcrire();
    }
  }
}

TEST_F(Journal, ARecordEndingOnTheLastByteIsAppliedWithoutQuestion) {
  Fermer_SansEcrire();
  const int32_t taille = static_cast<int32_t>(sauvegarde.size());
  std::string modifie = sauvegarde;
  modifie.replace(static_cast<size_t>(taille) - 1000, 1000, std::string(1000, 'n'));
  testing_support::WriteFile(CheminBase, modifie);
  // `taille - 999` is the highest position accepted: its record ends exactly on byte `taille`. One
  // more and the question would be asked.
  testing_support::WriteFile(CheminJournal, Enregistrement(taille - 999, sauvegarde.substr(taille - 1000)));
  testing_support::ScriptedMessages messages;  // no question
  ASSERT_TRUE(Ouvrir_Base());
  EXPECT_TRUE(base.Octets() == sauvegarde);
  EXPECT_FALSE(vb::FileExists(CheminJournal));
}

// Replayed, these journals leave a file that is not a base: it is refused
// with its bytes and its journal as they were, and opens as before once the
// journal is gone.
TEST_F(Journal, ABaseRefusedAfterItsReplayKeepsItsBytesAndItsJournal) {
  Fermer_SansEcrire();
  // Makes a record of the saved 1000 bytes at `position` with only `octets` changed at file
  // position `ou`, so the replay damages just that field. The field must fit in the record: with
  // `position` 996 below `ou`, four bytes fill its end exactly.
  auto avec = [&](int32_t position, int32_t ou, const std::string& octets) {
    std::string pre = sauvegarde.substr(static_cast<size_t>(position) - 1, 1000);
    pre.replace(static_cast<size_t>(ou - position), octets.size(), octets);
    return Enregistrement(position, pre);
  };
  const std::string moinsUn("\xFF\xFF\xFF\xFF", 4);
  struct Cas { const char* nom; std::string journal; int32_t raison; };
  // Built before the first open below, while FinBase and the table positions are still those of
  // the saved base. Every record lies inside the base, so the refusal comes from the checks on the
  // replayed bytes, not from the journal question.
  const Cas cas[] = {
      {"keyword directory entry -1", avec(PositionRepertoireMotsCles, PositionRepertoireMotsCles, moinsUn),
       kMsgTableHorsBase},
      {"keyword directory entry past the end",
       avec(PositionRepertoireMotsCles, PositionRepertoireMotsCles + 8, Coder_Long(FinBase - 10)), kMsgTableHorsBase},
      {"person block past the end", avec(CartePersonnes.Position - 996, CartePersonnes.Position, Coder_Long(FinBase)),
       kMsgTableHorsBase},
      {"header end pointer past the file", avec(1, 31, Coder_Long(FinBase + 1)), kMsgFinBaseHorsFichier},
  };
  for (const Cas& c : cas) {
    testing_support::WriteFile(CheminBase, sauvegarde);
    testing_support::WriteFile(CheminJournal, c.journal);
    {
      testing_support::ScriptedMessages messages;
      messages.ExpectMsgBox("M" + std::to_string(kMsgPasUneBase) + " " + CheminBase + " M" + std::to_string(c.raison));
      EXPECT_FALSE(Ouvrir_Base()) << c.nom;
    }
    EXPECT_EQ(BaseOuverte, "") << c.nom;
    // The replay did write into the file; equality here means the replaced bytes were put back.
    EXPECT_TRUE(base.Octets() == sauvegarde) << c.nom;
    EXPECT_TRUE(Journal_Octets() == c.journal) << c.nom;
    vb::Kill(CheminJournal);
    EXPECT_TRUE(Ouvrir_Base()) << c.nom;
    Fermer_SansEcrire();
  }
}

}  // namespace
