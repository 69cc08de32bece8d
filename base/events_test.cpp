/*
 * Checks the store of events at two levels: the directory that maps an event number to its header
 * position through two block buffers, and the pieces of an event that are appended behind a fresh
 * header. A test creates an event with Creer before writing its pieces, then often calls Rouvrir
 * or Initialiser_Evenements so that the reads that follow cannot lean on what was left in the
 * caches. Sizes are checked by noting FinBase first: positions count from 1, so the next piece
 * appended stands at fin + 1. The order of calls matters throughout, because buffers, caches,
 * journal and statistics are shared by the free functions under test.
 */
#include "base/events.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/base_file.h"
#include "base/directory_blocks.h"
#include "base/event_types.h"
#include "base/journal.h"
#include "common/edition.h"
#include "common/packed.h"
#include "platform/files.h"
#include "base/stores_test_support.h"
#include "testing/scripted_messages.h"

namespace {

// Consecutive numbers from premier: Numeros(1000, 300) gives 1000 to 1299. A count of zero gives
// an empty list.
std::vector<int32_t> Numeros(int32_t premier, int32_t nombre) {
  std::vector<int32_t> v;
  for (int32_t i = 0; i < nombre; ++i) v.push_back(premier + i);
  return v;
}

using stores_test::Liste;

// Extends the fixture of the same name in stores_test. Both suites, Repertoire and Evenements, are
// aliases of this one type, so a change here touches the directory tests and the event tests
// alike.
struct BaseNeuve : stores_test::BaseNeuve {
  // An event with a header, so that its pieces can be written.
  void Creer(int32_t n, int32_t jour = 0) {
    // The highest number is only ever raised, so creating a lower event later does not hide the
    // higher ones.
    if (NumeroMaxEvenement < n) NumeroMaxEvenement = n;
    // The four zero positions mean no comment, links, documents or text yet; day 0 is stored as
    // date key 1000000.
    Ecrire_EnteteEvenement(n, Construire_EnteteEvenement(jour, 0, 0, 0, 0));
  }
};

using Repertoire = BaseNeuve;

TEST_F(Repertoire, WalkReplacesTheLeastRecentBufferAndWritesAModifiedOneBack) {
  RepertoireBlocs& r = Repertoire_Evenements();
  Placer_Evenement(1, 111);
  // Events 1 and 1000 are the first and last entries of block 1, since a block holds 1000 entries.
  // Both changes therefore stay in buffer a.
  Placer_Evenement(1000, 999);
  EXPECT_EQ(r.Bloc_A(), 1);
  EXPECT_EQ(r.Modifie_A(), '1');

  // 1001 is the first entry of block 2, which goes into the free buffer b and leaves the changed
  // block 1 where it is.
  EXPECT_EQ(Position_Evenement(1001), 0);
  EXPECT_EQ(r.Bloc_B(), 2);
  EXPECT_EQ(r.Dernier(), 'b');
  EXPECT_TRUE(CarteEvenements.Entrees.empty()) << "nothing written while both blocks fit";

  // Block 3 takes buffer a, whose changes go to the file first.
  const int32_t fin = FinBase;
  EXPECT_EQ(Position_Evenement(2001), 0);
  EXPECT_EQ(r.Bloc_A(), 3);
  EXPECT_EQ(r.Modifie_A(), ' ');
  // One block is 1000 positions of 4 bytes, hence 4000 bytes appended when block 1 leaves its
  // buffer for the first time.
  EXPECT_EQ(FinBase, fin + 4000);
  ASSERT_EQ(CarteEvenements.Entrees.size(), 4u);
  EXPECT_EQ(Position_BlocEvenements(1), fin + 1);
  EXPECT_EQ(Lire_Base(fin + 1, 4), Coder_Long(111));
  // Entry 1000 begins 999 * 4 = 3996 bytes after the first one at fin + 1, so at fin + 3997.
  EXPECT_EQ(Lire_Base(fin + 3997, 4), Coder_Long(999));

  // Block 1 comes back into buffer b (block 2 was not changed: nothing written).
  const int64_t ecritures = Statistiques_Base().ecritures;
  // The read of 2001 made buffer a the most recent, so block 1 has to replace block 2 in buffer b.
  EXPECT_EQ(Position_Evenement(1), 111);
  EXPECT_EQ(Position_Evenement(1000), 999);
  EXPECT_EQ(r.Bloc_B(), 1);
  EXPECT_EQ(r.Dernier(), 'b');
  EXPECT_EQ(Statistiques_Base().ecritures, ecritures);
}

TEST_F(Repertoire, AWalkAcrossBlocksReadsEachOnceAndSeesEveryChange) {
  // Entries of three blocks, changed while they move in and out of the buffers.
  for (int32_t n : {5, 1005, 2005}) Placer_Evenement(n, n * 10);
  // The order differs from the first round, so that blocks already changed once are changed again
  // after having left a buffer.
  for (int32_t n : {6, 2006, 1006}) Placer_Evenement(n, n * 10);
  // Counted after the changes: the walk that follows moves three blocks through two buffers
  // eighteen times and must not add a single read of the file.
  const int64_t lectures = Statistiques_Base().lectures;
  // A walk that jumps from block to block, as the date order does.
  for (int tour = 0; tour < 3; ++tour)
    for (int32_t n : {5, 1005, 2005, 6, 2006, 1006}) ASSERT_EQ(Position_Evenement(n), n * 10) << n;
  EXPECT_EQ(Statistiques_Base().lectures, lectures) << "blocks that left a buffer are not read again";
  Placer_Evenement(5, 7);
  // Reading blocks 3 and 2 after the change pushes block 1 out of both buffers; the new value 7
  // must still be found when event 5 is asked for again.
  EXPECT_EQ(Position_Evenement(2005), 20050);
  EXPECT_EQ(Position_Evenement(1005), 10050);
  EXPECT_EQ(Position_Evenement(5), 7);
  // What the file holds is what was placed.
  Ecrire_Evenements();
  // Without emptying the buffers the reads below would be answered from memory and prove nothing
  // about the file.
  Initialiser_Evenements();
  for (auto [n, p] : {std::pair{5, 7}, {6, 60}, {1005, 10050}, {1006, 10060}, {2005, 20050}, {2006, 20060}})
    EXPECT_EQ(Position_Evenement(n), p) << n;
}

// The hint of a walk over events, whatever they are, reads nothing, moves
// no block of the directory and changes nothing the events read.
TEST_F(Repertoire, AHintReadsAndMovesNothing) {
  // Three blocks are touched, one more than the buffers hold, so a hint that loaded a block would
  // show in Bloc_A, Bloc_B or Dernier.
  for (int32_t n : {5, 1005, 2005}) Creer(n, 700000 + n);
  RepertoireBlocs& r = Repertoire_Evenements();
  const int16_t a = r.Bloc_A(), b = r.Bloc_B();
  const char dernier = r.Dernier();
  const StatistiquesBase avant = Statistiques_Base();
  // Mixes numbers below 1, events with a header, one without (6), one in a block never created
  // (3005) and one above the largest record number. The hint must accept them all.
  const std::vector<int32_t> evenements = {0, -1, 5, 1005, 2005, 6, 3005, kMaxEnregistrements + 1};
  Annoncer_Evenements(evenements);
  EXPECT_EQ(r.Bloc_A(), a);
  EXPECT_EQ(r.Bloc_B(), b);
  EXPECT_EQ(r.Dernier(), dernier);
  EXPECT_EQ(Statistiques_Base().lectures, avant.lectures);
  EXPECT_EQ(Statistiques_Base().octetsLus, avant.octetsLus);
  EXPECT_EQ(Statistiques_Base().ecritures, avant.ecritures);
  for (int32_t n : {5, 1005, 2005}) EXPECT_EQ(Lire_DateEvenement(n), 700000 + n) << n;
}

TEST_F(Repertoire, AChangedBlockThatTheFileHoldsWaitsAsideAndIsRewrittenOnceWithItsJournal) {
  // Three blocks on the disk.
  NumeroMaxEvenement = 2005;
  // Entries are placed directly, without Creer, which is why the highest number is set by hand
  // just above.
  for (int32_t n : {5, 1005, 2005}) Placer_Evenement(n, n * 10);
  Rouvrir();
  const int32_t fin = FinBase;
  const int64_t ecritures = Statistiques_Base().ecritures;
  // A walk that changes each block while moving them in and out of the buffers.
  for (int tour = 1; tour <= 3; ++tour)
    for (int32_t n : {5, 1005, 2005}) Placer_Evenement(n, n * 10 + tour);
  EXPECT_EQ(Statistiques_Base().ecritures, ecritures) << "nothing written during the walk";
  EXPECT_EQ(FinBase, fin) << "the blocks keep their places";
  // At the close: the three pre-images journalled, then the blocks rewritten in place.
  Journaliser_Evenements();
  // A block of 4000 bytes takes four journal records, so three blocks take twelve. The pre-images
  // must be taken before Ecrire_Evenements overwrites those bytes.
  EXPECT_EQ(LongueurJournal, 3 * 4 * kTailleEnregistrementJournal);
  Ecrire_Evenements();
  EXPECT_EQ(FinBase, fin);
  Initialiser_Evenements();
  for (int32_t n : {5, 1005, 2005}) EXPECT_EQ(Position_Evenement(n), n * 10 + 3) << n;
}

TEST_F(Repertoire, ANewBlockIsAppendedAtCloseAndRewrittenInPlaceAfterItsJournal) {
  Creer(1, 100);
  const int32_t fin = FinBase;
  Rouvrir();
  ASSERT_EQ(CarteEvenements.Entrees.size(), 4u);
  const int32_t bloc = Position_BlocEvenements(1);
  // The block was not in the file when fin was taken: it is appended at the close, behind the
  // header of event 1.
  EXPECT_GT(bloc, fin);
  EXPECT_EQ(Lire_DateEvenement(1), 100);

  Creer(2, 200);
  Ecrire_Evenements();
  EXPECT_EQ(Position_BlocEvenements(1), bloc) << "rewritten in place";
  EXPECT_EQ(LongueurJournal, 4 * kTailleEnregistrementJournal) << "its old 4000 bytes journalled once";
  Creer(3, 300);
  Ecrire_Evenements();
  // The block is rewritten a second time, but its earlier bytes are already in the journal, so the
  // length does not move.
  EXPECT_EQ(LongueurJournal, 4 * kTailleEnregistrementJournal);

  Rouvrir();
  EXPECT_EQ(Lire_DateEvenement(2), 200);
  EXPECT_EQ(Lire_DateEvenement(3), 300);
}

using Evenements = BaseNeuve;

TEST_F(Evenements, AnEventWithoutHeaderReadsEmpty) {
  // The number is within range but its directory entry stays 0, the state of an event without
  // header. The readers must answer with empty values rather than report an incident.
  NumeroMaxEvenement = 1;
  testing_support::ScriptedMessages messages;  // no message expected
  EXPECT_EQ(Lire_DateEvenement(1), kJourSansEntete);
  EXPECT_EQ(Lire_LieuEvenement(1), "");
  EXPECT_EQ(Lire_LibelleEvenement(1), "");
  EXPECT_EQ(Lire_TypeEvenement(1), "");
  EXPECT_EQ(Lire_CommentaireEvenement(1), "");
  EXPECT_EQ(Lire_LiensEvenement(1), "");
  EXPECT_EQ(Lien_Evenement(1, 1), 0);
  EXPECT_EQ(Document_Evenement(1, 1), 0);
}

TEST_F(Evenements, EachPieceIsAppendedWithANewHeaderAndReadBack) {
  Creer(7, 0);
  EXPECT_EQ(Lire_DateEvenement(7), 0) << "date key 1000000 is day 0";

  int32_t fin = FinBase;
  // The length is given because the text holds NULs: 4 + 1 + 17 + 1 + 4 = 27 bytes. A plain
  // literal would stop after "Lyon".
  Ecrire_TexteEvenement(7, std::string("Lyon\0Naissance de Jean\0BIRT", 27));
  // 27 bytes and the closing "#" make 28, then the 20-byte header. The header thus starts at fin +
  // 29, which is where the directory must point.
  EXPECT_EQ(FinBase, fin + 28 + 20);
  EXPECT_EQ(Lire_PositionTexteEvenement(7), fin + 1);
  EXPECT_EQ(Position_Evenement(7), fin + 29);

  fin = FinBase;
  Ecrire_CommentaireEvenement(7, "Acte 12");
  EXPECT_EQ(FinBase, fin + 8 + 20);
  Ecrire_LiensEvenement(7, Liste({4, 9}));
  Ecrire_DocumentsEvenement(7, Liste({3}));

  Rouvrir();
  EXPECT_EQ(Lire_DateEvenement(7), 0);
  EXPECT_EQ(Lire_LieuEvenement(7), "Lyon");
  EXPECT_EQ(Lire_LibelleEvenement(7), "Naissance de Jean");
  EXPECT_EQ(Lire_TypeEvenement(7), "BIRT");
  EXPECT_EQ(Lire_CommentaireEvenement(7), "Acte 12");
  EXPECT_EQ(Lire_LiensEvenement(7), Liste({4, 9}));
  EXPECT_EQ(Document_Evenement(7, 1), 3);

  // A new date keeps the four positions.
  const int32_t texte = Lire_PositionTexteEvenement(7);
  // A header is replaced whole, so changing the date means passing the four current positions
  // again; a zero in one of them would detach that piece from the event.
  Ecrire_EnteteEvenement(7, Construire_EnteteEvenement(-5, Lire_PositionCommentaireEvenement(7),
                                                       Lire_PositionLiensEvenement(7),
                                                       Lire_PositionDocumentsEvenement(7), texte));
  Rouvrir();
  EXPECT_EQ(Lire_DateEvenement(7), -5);
  EXPECT_EQ(Lire_LieuEvenement(7), "Lyon");

  // Deleting: the event reads as one that never had a header.
  Ecrire_EnteteEvenement(7, "");
  // Read before Rouvrir, so the cached header and text position must be dropped by the deletion
  // itself and not only by a reopening.
  EXPECT_EQ(Lire_DateEvenement(7), kJourSansEntete);
  EXPECT_EQ(Lire_PositionTexteEvenement(7), 0);
  Rouvrir();
  EXPECT_EQ(Position_Evenement(7), 0);
  EXPECT_EQ(Lire_LieuEvenement(7), "");
}

TEST_F(Evenements, EmptyPiecesClearTheirFieldWithoutAppending) {
  Creer(2);
  Ecrire_CommentaireEvenement(2, "x");
  Ecrire_LiensEvenement(2, Liste({5}));
  const int32_t fin = FinBase;
  Ecrire_CommentaireEvenement(2, "");
  Ecrire_LiensEvenement(2, "");
  EXPECT_EQ(FinBase, fin + 40) << "two headers, no piece";
  EXPECT_EQ(Lire_PositionCommentaireEvenement(2), 0);
  EXPECT_EQ(Lire_PositionLiensEvenement(2), 0);
  EXPECT_EQ(Lien_Evenement(2, 1), 0);
}

TEST_F(Evenements, LinkListsReadInFullWhateverTheirLengthAndBytes) {
  struct Cas {
    const char* quoi;
    std::vector<int32_t> liens;
  };
  // With 4-byte entries, 49 links and the closing zero fill 200 bytes, and a 50th link pushes the
  // zero beyond them. 256 followed by 5 is stored as 00 00 01 00 00 00 00 05: four zero bytes in a
  // row that are not the end, since they do not start on an entry. In the fourth case this run
  // straddles byte 200.
  const Cas cas[] = {
      {"49 links: the zero entry in the first chunk", Numeros(1, 49)},
      {"50 links: the zero entry in the second chunk", Numeros(1, 50)},
      {"four zero bytes across two entries", {256, 5}},
      {"zero bytes across entries at a chunk's end", {7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7,
                                                      7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7,
                                                      7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 256, 5}},
      {"249 links", Numeros(1, 249)},
      {"300 links", Numeros(1000, 300)},
  };
  int32_t n = 0;
  for (const Cas& c : cas) Creer(++n), Ecrire_LiensEvenement(n, Liste(c.liens));
  Rouvrir();
  n = 0;
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    ++n;
    const int32_t compte = static_cast<int32_t>(c.liens.size());
    // Item by item first, from an empty cache, as the walks do.
    for (int32_t k = 1; k <= compte; ++k) ASSERT_EQ(Lien_Evenement(n, k), c.liens[k - 1]) << k;
    EXPECT_EQ(Lien_Evenement(n, compte + 1), 0);
    EXPECT_EQ(Lire_LiensEvenement(n), Liste(c.liens));
  }
}

TEST_F(Evenements, LinkUpdatesKeepEveryParticipant) {
  Creer(1);
  Ecrire_LiensEvenement(1, Liste(Numeros(1, 300)));
  Rouvrir();
  // Reading one link first leaves the cache as an item read leaves it. The update must still start
  // from the full list of 300, or participants would be lost when it is written again.
  ASSERT_EQ(Lien_Evenement(1, 1), 1);
  Maj_LiensEvenement(1, 500, "A");
  Rouvrir();
  std::vector<int32_t> attendu = Numeros(1, 300);
  attendu.push_back(500);
  EXPECT_EQ(Lire_LiensEvenement(1), Liste(attendu));
}

TEST_F(Evenements, LinkUpdateOperations) {
  Creer(1);
  Ecrire_LiensEvenement(1, Liste({4, 9, 4}));

  // "S" of a person not in the list: an identical copy and a new header.
  const int32_t avant = Lire_PositionLiensEvenement(1);
  const int32_t fin = FinBase;
  Maj_LiensEvenement(1, 77, "S");
  // Three links and the closing zero take 16 bytes, the new header 20. The list moves even though
  // its content is the same.
  EXPECT_EQ(FinBase, fin + 16 + 20);
  EXPECT_EQ(Lire_PositionLiensEvenement(1), fin + 1);
  EXPECT_NE(Lire_PositionLiensEvenement(1), avant);
  EXPECT_EQ(Lire_Base(fin + 1, 16), Liste({4, 9, 4}) + Coder_Long(0));

  Maj_LiensEvenement(1, 4, "S");
  EXPECT_EQ(Lire_LiensEvenement(1), Liste({9, 4})) << "only the first occurrence";
  Maj_LiensEvenement(1, 9, "A");
  EXPECT_EQ(Lire_LiensEvenement(1), Liste({9, 4, 9}));
  // An operation other than "A" or "S" changes nothing in the list.
  Maj_LiensEvenement(1, 9, "X");
  EXPECT_EQ(Lire_LiensEvenement(1), Liste({9, 4, 9}));

  // From 9, 4, 9 the three removals leave 4, 9, then 9, then nothing; the position falls to 0
  // rather than pointing to a list holding only its closing zero.
  Maj_LiensEvenement(1, 9, "S");
  Maj_LiensEvenement(1, 4, "S");
  Maj_LiensEvenement(1, 9, "S");
  EXPECT_EQ(Lire_PositionLiensEvenement(1), 0) << "the last link removed leaves no list";
  Maj_DocumentsEvenement(1, 12, "A");
  Rouvrir();
  EXPECT_EQ(Lire_LiensEvenement(1), "");
  EXPECT_EQ(Lire_DocumentsEvenement(1), Liste({12}));
}

// Under the earlier edition's packing an event's lists hold 2-byte numbers
// and end with a 2-byte zero; the readers and updates follow the same width.
TEST_F(Evenements, TheEarlierEditionPacksEventListsOnTwoBytes) {
  Creer(1);
  Choisir_Edition(Edition::Telvora99);
  const int32_t fin = FinBase;
  // Two bytes a number, high byte first: 4, then 300 (01 2C). Adding 9 and removing 4 leaves 300,
  // 9.
  Ecrire_LiensEvenement(1, std::string("\0\x04\x01\x2C", 4));
  Maj_LiensEvenement(1, 9, "A");
  Maj_LiensEvenement(1, 4, "S");
  const std::string liens = Lire_LiensEvenement(1);
  const int32_t deuxieme = Lien_Evenement(1, 2);
  const std::string stockee = Lire_Base(Lire_PositionLiensEvenement(1), 6);
  // The edition is a shared setting that changes how lists are read, so the results are collected
  // above, under the earlier one, and the usual one is restored before they are compared.
  Choisir_Edition(Edition::Telvora2001);
  EXPECT_EQ(Lire_Base(fin + 1, 6), std::string("\0\x04\x01\x2C\0\0", 6));
  EXPECT_EQ(liens, std::string("\x01\x2C\0\x09", 4));
  EXPECT_EQ(deuxieme, 9);
  EXPECT_EQ(stockee, std::string("\x01\x2C\0\x09\0\0", 6));
}

TEST_F(Evenements, MainTextsAndTheEventTypeTable) {
  TableTypesEvenements.Vider(1);
  TableTypesEvenements(0, 1) = "BIRT";
  // Writing a text whose type is not in the table adds a row, an empty or known type adds none:
  // CENS takes row 2 once, though written twice, and CHR row 3. What follows a third NUL is not
  // part of the type, and a text without separators reads as three empty parts.
  struct Cas {
    std::string texte, lieu, libelle, type;
    int lignes;  // rows of the type table afterwards
  } const cas[] = {
      {std::string("Paris\0Jean\0", 11), "Paris", "Jean", "", 1},
      {std::string("\0\0BIRT", 6), "", "", "BIRT", 1},
      {std::string("Nice\0Recensement\0CENS", 21), "Nice", "Recensement", "CENS", 2},
      {std::string("Nice\0Recensement\0CENS", 21), "Nice", "Recensement", "CENS", 2},
      {std::string("Arles\0Baptême\0CHR\0suite", 23), "Arles", "Baptême", "CHR", 3},
      {"Saint-Jean # 2", "", "", "", 3},  // no separators: damaged
  };
  int32_t n = 0;
  for (const Cas& c : cas) {
    Creer(++n);
    Ecrire_TexteEvenement(n, c.texte);
    EXPECT_EQ(TableTypesEvenements.Derniere(), c.lignes) << n;
  }
  EXPECT_EQ(TableTypesEvenements(0, 2), "CENS");
  // A type learnt from a text has no label yet: column 0 holds the type, column 1 stays empty.
  EXPECT_EQ(TableTypesEvenements(1, 2), "");
  Rouvrir();
  n = 0;
  for (const Cas& c : cas) {
    ++n;
    EXPECT_EQ(Lire_LieuEvenement(n), c.lieu) << n;
    EXPECT_EQ(Lire_LibelleEvenement(n), c.libelle) << n;
    EXPECT_EQ(Lire_TypeEvenement(n), c.type) << n;
  }
}

TEST_F(Evenements, AHashInATextBecomesAStarInsteadOfCuttingIt) {
  Creer(1);
  // "#" closes a text in the file, so one inside it would end the reading early; it is replaced
  // when written, and the type behind it is still found.
  Ecrire_TexteEvenement(1, std::string("Rue n#3\0Jean\0BIRT", 18));
  Ecrire_CommentaireEvenement(1, "Acte #12, folio 3");
  Rouvrir();
  EXPECT_EQ(Lire_LieuEvenement(1), "Rue n*3");
  EXPECT_EQ(Lire_TypeEvenement(1), "BIRT");
  EXPECT_EQ(Lire_CommentaireEvenement(1), "Acte *12, folio 3");
}

TEST_F(Evenements, CommentsLoseTheirLeadingAndTrailingLineBreaks) {
  Creer(1);
  Ecrire_CommentaireEvenement(1, "\r\n\r\nmot\r\n");
  EXPECT_EQ(Lire_CommentaireEvenement(1), "mot");
  const std::string long_(1000, 'a');
  // Only the breaks at both ends go; the one between the long line and "fin" belongs to the
  // comment and stays.
  Ecrire_CommentaireEvenement(1, "\r\n" + long_ + "\r\nfin\r\n\r\n");
  EXPECT_EQ(Lire_CommentaireEvenement(1), long_ + "\r\nfin");
}

TEST_F(Evenements, ATextWithoutEndIsAnIncident) {
  Creer(12);
  // A main text and a comment that never end.
  const int32_t p = Ajouter_Base(std::string(33000, 'x'));
  Ecrire_EnteteEvenement(12, Construire_EnteteEvenement(0, p, 0, 0, p));
  testing_support::ScriptedMessages messages;
  messages.ExpectMsgBox("Incident sur l'événement  12 - Réorganisez votre base");
  EXPECT_EQ(Lire_LieuEvenement(12), "");
  EXPECT_EQ(Lire_TypeEvenement(12), "") << "the cached event gives no second message";
  // The comment is not kept in a cache, and its own failed read gives its own message, so a second
  // one is announced here.
  messages.ExpectMsgBox("Incident sur l'événement  12 - Réorganisez votre base");
  EXPECT_EQ(Lire_CommentaireEvenement(12), "");
}

// The reads keep their buffers from one event to the next: whatever event
// came before (longer, shorter, damaged, read during the message that tells
// a damage), each event reads its own parts and links.
TEST_F(Evenements, EventsReadInTurnGiveTheirOwnPartsWhateverCameBefore) {
  struct Cas {
    std::string texte;
    std::vector<int32_t> liens;
    std::string lieu, libelle, type;
  };
  const std::string longLieu(300, 'L'), longLibelle(500, 'b');
  const Cas cas[] = {
      {longLieu + '\0' + longLibelle + '\0' + "BIRT", Numeros(1, 60), longLieu, longLibelle, "BIRT"},
      {std::string("Nice\0x\0DEAT", 12), {3}, "Nice", "x", "DEAT"},
      {"sans séparateur", {4, 5}, "", "", ""},
      {std::string("\0\0MARR", 6), {}, "", "", "MARR"},
      {std::string("Arles\0Bapt\0CHR", 15), {}, "Arles", "Bapt", "CHR"},
  };
  int32_t n = 0;
  for (const Cas& c : cas) {
    Creer(++n);
    Ecrire_TexteEvenement(n, c.texte);
    if (!c.liens.empty()) Ecrire_LiensEvenement(n, Liste(c.liens));
  }
  // Event 5's list names person 3, then a number no person can have.
  const int32_t endommagee = Ajouter_Base(Liste({3}) + std::string("\xff\xff\xff\xfb\0\0\0\0", 8));
  Ecrire_EnteteEvenement(5, Construire_EnteteEvenement(0, 0, endommagee, 0, Lire_PositionTexteEvenement(5)));
  // A main text that never ends: told in a box during which event 1 is read.
  Creer(6);
  const int32_t sansFin = Ajouter_Base(std::string(33000, 'x'));
  Ecrire_EnteteEvenement(6, Construire_EnteteEvenement(0, 0, 0, 0, sansFin));
  Rouvrir();

  // The list's damage is told once; the text's at each read of the text.
  struct LitPendantLeMessage : testing_support::ScriptedMessages {
    std::string lieu;
    int32_t lien = 0;
    // Reads event 1 while the read of a damaged event is still under way, replacing what the
    // caches and buffers held. The interrupted read must not then return event 1's parts as its
    // own.
    int MsgBox(const std::string& prompt, int boutons, const std::string& titre) override {
      lieu = Lire_LieuEvenement(1);
      lien = Lien_Evenement(1, 60);
      return ScriptedMessages::MsgBox(prompt, boutons, titre);
    }
  } service;
  const std::string texte6 = "Incident sur l'événement  6 - Réorganisez votre base";
  // In the walk below, event 6 is met first, then 5, then 5 again without a message, then 6 again:
  // three boxes in this order.
  service.ExpectMsgBox(texte6).ExpectMsgBox("Incident sur l'événement  5 - Réorganisez votre base").ExpectMsgBox(texte6);
  // Puts long events before short ones, damaged before sound ones and the reverse, and comes back
  // to the same events, so that leftovers of an earlier read would show.
  for (int32_t e : {1, 2, 1, 3, 6, 2, 5, 4, 1, 5, 6, 3}) {
    SCOPED_TRACE(e);
    if (e == 6) {
      EXPECT_EQ(Lire_LieuEvenement(6), "");
      EXPECT_EQ(Lire_TypeEvenement(6), "");
      EXPECT_EQ(Lien_Evenement(6, 1), 0);
      continue;
    }
    const Cas& c = cas[e - 1];
    EXPECT_EQ(Lire_LieuEvenement(e), c.lieu);
    EXPECT_EQ(Lire_LibelleEvenement(e), c.libelle);
    EXPECT_EQ(Lire_TypeEvenement(e), c.type);
    const std::vector<int32_t>& attendus = c.liens;
    // Goes one step past the last link, where 0 is expected; an event without links is thus
    // checked too.
    for (size_t k = 0; k <= attendus.size(); ++k)
      EXPECT_EQ(Lien_Evenement(e, static_cast<int32_t>(k + 1)), k < attendus.size() ? attendus[k] : 0) << k;
    EXPECT_EQ(Lire_LiensEvenement(e), Liste(attendus));
  }
  // Event 1 must also have read correctly from inside the message box, down to its last link,
  // number 60.
  EXPECT_EQ(service.lieu, longLieu);
  EXPECT_EQ(service.lien, 60);
}

}  // namespace
