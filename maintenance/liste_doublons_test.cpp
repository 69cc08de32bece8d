/*
 * Exercises the pair list in memory first, then the list file: its text, its reading, its
 * replacement and its path. The file tests work in a temporary folder, while the path test changes
 * the global base path and edition and must put them back.
 */
#include "maintenance/liste_doublons.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/base_file.h"
#include "common/edition.h"
#include "platform/files.h"
#include "platform/runtime.h"
#include "testing/test_folder.h"

namespace {

using Paires = std::vector<std::pair<int32_t, int32_t>>;
using testing_support::ReadFile;
using testing_support::WriteFile;

TEST(PairesDoublons, APairIsListedOnceInEitherOrderAndComesBackOnceDismissed) {
  PairesDoublons p;
  EXPECT_TRUE(p.Ajouter(12, 34));
  EXPECT_FALSE(p.Ajouter(34, 12));
  EXPECT_FALSE(p.Ajouter(12, 34));
  EXPECT_TRUE(p.Ajouter(12, 35));
  EXPECT_TRUE(p.Existe(34, 12));
  // 34 and 35 are each listed, but not with one another: the lookup is by pair, not by person.
  EXPECT_FALSE(p.Existe(34, 35));
  EXPECT_EQ(p.Nombre(), 2);
  p.Ecarter(1);
  EXPECT_FALSE(p.Existe(12, 34));
  EXPECT_FALSE(p.Vivante(1));
  // Dismissing leaves the slot in place, so the numbers of later entries stay valid until
  // Compacter.
  EXPECT_EQ(p.Nombre(), 2);
  EXPECT_EQ(p.Vivantes(), (Paires{{12, 35}}));
  p.Compacter();
  EXPECT_EQ(p.Nombre(), 1);
  // Compacting renumbers: the pair that was entry 2 is now entry 1, so an entry number held from
  // before no longer fits.
  EXPECT_EQ(p.Premier(1), 12);
  EXPECT_EQ(p.Second(1), 35);
  // Dismissal removed the key of (12, 34), so the pair can be listed again, this time in the order
  // given here.
  EXPECT_TRUE(p.Ajouter(34, 12));
  EXPECT_EQ(p.Vivantes(), (Paires{{12, 35}, {34, 12}}));
  // A pair changed to other persons is found under its new numbers only.
  p.Changer(2, 34, 7);
  EXPECT_FALSE(p.Existe(34, 12));
  EXPECT_TRUE(p.Existe(7, 34));
  // Changer also registers the new numbers, so adding them in the other order is refused as a
  // duplicate.
  EXPECT_FALSE(p.Ajouter(7, 34));
}

TEST(ListeDoublons, TheFileIsOneNumberALineWithABlankBeforeAndCrLf) {
  // 5 and 100000 together show that numbers are neither padded nor grouped.
  EXPECT_EQ(Texte_ListeDoublons({{12, 34}, {5, 100000}}), " 12\r\n 34\r\n 5\r\n 100000\r\n");
  EXPECT_EQ(Texte_ListeDoublons({}), "");
}

TEST(ListeDoublons, ReadingTakesTwoLinesAPairAndABadLineNamesNoPerson) {
  testing_support::TestFolder dossier;
  const std::string chemin = dossier.File("Famille.fus");
  struct Cas {
    const char* octets;
    Paires attendues;
  } const cas[] = {
      {" 12\r\n 34\r\n", {{12, 34}}},
      {"12\n34\n  7 \r\n\t8\r\n", {{12, 34}, {7, 8}}},
      // An odd last line has no partner.
      {" 12\r\n 34\r\n 56\r\n", {{12, 34}}},
      // A line that is not a whole number reads as 0; the next pair still comes.
      {"abc\r\n 34\r\n 1\r\n 2\r\n", {{0, 34}, {1, 2}}},
      {" 12x\r\n-3\r\n 99999999999\r\n 2\r\n", {{0, 0}, {0, 2}}},
      {"\r\n 3\r\n 1.5\r\n 2\r\n", {{0, 3}, {0, 2}}},
      {"", {}},
  };
  for (const Cas& c : cas) {
    WriteFile(chemin, c.octets);
    // Starts with a stray pair, so a reader that appended without clearing would fail every case,
    // the empty file included.
    Paires lues{{9, 9}};
    EXPECT_EQ(Lire_ListeDoublons(chemin, lues), LectureListe::Lue) << c.octets;
    EXPECT_EQ(lues, c.attendues) << c.octets;
  }
  Paires lues{{9, 9}};
  EXPECT_EQ(Lire_ListeDoublons(dossier.File("Autre.fus"), lues), LectureListe::Absente);
  EXPECT_TRUE(lues.empty());
  // A folder in the list's place cannot be read.
  vb::MkDir(dossier.File("Dossier.fus"));
  EXPECT_EQ(Lire_ListeDoublons(dossier.File("Dossier.fus"), lues), LectureListe::Illisible);
}

TEST(ListeDoublons, WrittenWholeAndReadBack) {
  testing_support::TestFolder dossier;
  const std::string chemin = dossier.File("Famille.fus");
  // The old list is longer than the new one, so any line left over from it would show in the
  // comparison below.
  WriteFile(chemin, " 1\r\n 2\r\n 3\r\n 4\r\n 5\r\n 6\r\n");
  Ecrire_ListeDoublons(chemin, {{7, 8}});
  EXPECT_EQ(ReadFile(chemin), " 7\r\n 8\r\n");
  Paires lues;
  EXPECT_EQ(Lire_ListeDoublons(chemin, lues), LectureListe::Lue);
  EXPECT_EQ(lues, (Paires{{7, 8}}));
  Supprimer_ListeDoublons(chemin);
  EXPECT_FALSE(vb::FileExists(chemin));
  // No file: nothing to delete and no error.
  Supprimer_ListeDoublons(chemin);
}

TEST(ListeDoublons, AFailedWriteLeavesThePreviousList) {
  testing_support::TestFolder dossier;
  const std::string chemin = dossier.File("Famille.fus");
  WriteFile(chemin, " 1\r\n 2\r\n");
  // The new list is complete on the disk, then the rename fails.
  vb::SetReplaceStepWatcher([](vb::ReplaceStep e) {
    // Raising from the watcher stands in for a disk error at the point where the new file is
    // flushed but the old one is still in place.
    if (e == vb::ReplaceStep::Flushed) vb::Raise(61);
  });
  EXPECT_THROW(Ecrire_ListeDoublons(chemin, {{7, 8}}), vb::RuntimeError);
  // The watcher stays set until cleared, and would make later writes in the same process fail too.
  vb::SetReplaceStepWatcher(nullptr);
  EXPECT_EQ(ReadFile(chemin), " 1\r\n 2\r\n");
}

TEST(ListeDoublons, ThePathReplacesTheLastThreeCharactersOfTheBasePath) {
  // CheminBase is shared by the whole program, so its value is kept here and restored at the end.
  const std::string avant = CheminBase;
  struct Cas {
    Edition edition;
    const char* base;
    const char* liste;
  } const cas[] = {
      {Edition::Telvora2001, "/données/Dupont.tv2", "/données/Dupont.fus"},
      {Edition::Telvora2001, "/g/Famille.TV2", "/g/Famille.fus"},
      {Edition::Telvora99, "/g/FAMILLE.TVD", "/g/FAMILLE.FUS"},
      {Edition::Telvora2001, "", ""},
  };
  // EXPECT_EQ does not leave the test on a mismatch, so the restoring lines after the loop still
  // run.
  for (const Cas& c : cas) {
    Choisir_Edition(c.edition);
    CheminBase = c.base;
    EXPECT_EQ(Chemin_ListeDoublons(), c.liste);
  }
  Choisir_Edition(Edition::Telvora2001);
  CheminBase = avant;
}

}  // namespace
