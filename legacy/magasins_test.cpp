// base/'s sorted orders, event lists, directories and index, in a .tvd base:
// 2-byte entries, 2000-byte order blocks, 10-byte index entries, all over
// the fixed maps of the column store.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "base/base_file.h"
#include "base/documents.h"
#include "base/events.h"
#include "base/index.h"
#include "base/index_nombre.h"
#include "base/journal.h"
#include "base/keywords.h"
#include "base/orders.h"
#include "base/record_layer.h"
#include "base/store_geometry.h"
#include "common/edition.h"
#include "common/message.h"
#include "common/packed.h"
#include "legacy/colonnes.h"
#include "legacy/record_layer_tvd.h"
#include "legacy/testing_legacy.h"
#include "legacy/textes.h"
#include "legacy/valeurs.h"
#include "platform/runtime.h"
#include "testing/scripted_messages.h"

using testing_support::BaseColonnesDeTest;
using testing_support::ScriptedMessages;

namespace {

// Two bytes, high byte first, as the entry test below expects: 258 gives 01 02 and 256 gives 01
// 00. The tests use it up to 65535.
std::string N2(int32_t n) { return Coder_EntierPositif(n); }
// Both ends are included, so Suite(1, 1000) is 2000 bytes, exactly one order block. A first number
// above the last gives an empty string.
std::string Suite(int32_t premier, int32_t dernier) {
  std::string s;
  for (int32_t n = premier; n <= dernier; ++n) s += N2(n);
  return s;
}
// A fixed map is a run of 4-byte file positions and blocks count from 1: block 33 is read at
// offset 4 * 33 - 4 = 128. Zero means that the map holds no block there.
int32_t Position(const std::string& carte, int32_t b) {
  return Decoder_Long(std::string_view(carte).substr(static_cast<size_t>(4 * b - 4), 4));
}

// The earlier edition's packing and record layer over an empty .tvd base.
class MagasinsTvd : public ::testing::Test {
 protected:
  // Members are built in the order of their declaration, so the .tvd layer is already installed
  // when base is built. The edition is chosen before the catalogue is opened.
  MagasinsTvd() : avant_(InstallRecordLayer(&legacy::Tvd_RecordLayer())) {
    Choisir_Edition(Edition::Telvora99);
    Ouvrir_Catalogue(testing_support::TestCataloguePath());
  }
  // This body runs before base and messages are destroyed. The modified flags are global, so they
  // go back to blank here; a "1" left by one test would otherwise reach the next.
  ~MagasinsTvd() override {
    Fermer_Catalogue();
    Choisir_Edition(Edition::Telvora2001);
    InstallRecordLayer(avant_);
    TriPersonnesModifie = TriEvenementsModifie = TriDocumentsModifie = " ";
  }
  // Positions count from 1, as in the maps: the first byte appended to the file is at FinBase + 1.
  std::string Octets(int32_t position, size_t longueur) { return Lire_Base(position, longueur); }
  // Expects run-time error 5 whose description holds `texte`, and nothing
  // written to the file.
  void Refus(const std::function<void()>& appel, const std::string& texte) {
    // Taken before the call and compared after it, since anything appended moves the end of the
    // file. ADD_FAILURE does not leave the function, so the comparison is made even when the call
    // was accepted.
    const int32_t fin = FinBase;
    try {
      appel();
      ADD_FAILURE() << "accepted: " << texte;
    } catch (const vb::RuntimeError& e) {
      EXPECT_EQ(e.number(), 5);
      EXPECT_NE(e.description().find(texte), std::string::npos) << e.description();
    }
    EXPECT_EQ(FinBase, fin) << texte;
  }
  // Must stay declared before base: its initializer is what installs the layer that base is built
  // under.
  RecordLayer* avant_;
  BaseColonnesDeTest base;
  ScriptedMessages messages;
};

// ---- sorted orders ------------------------------------------------------------------

TEST_F(MagasinsTvd, TheInstalledLayerGivesTheStoresTheirTvdGeometry) {
  GeometrieMagasins& g = Geometrie_Magasins();
  EXPECT_EQ(g.Taille_Bloc(MagasinBase::TriPersonnes), 2000);
  EXPECT_EQ(g.Taille_Bloc(MagasinBase::Index), 4000);
  EXPECT_EQ(g.Taille_Bloc(MagasinBase::RepertoireEvenements), 4000);
  EXPECT_EQ(g.Taille_EntreeIndex(), 10);
  // The geometry is asked for again after each change of layer instead of through g, which was
  // obtained under the .tvd layer.
  InstallRecordLayer(&Tv2RecordLayer());
  EXPECT_EQ(Geometrie_Magasins().Taille_Bloc(MagasinBase::TriPersonnes), 4000);
  EXPECT_EQ(Geometrie_Magasins().Taille_EntreeIndex(), 12);
  InstallRecordLayer(&legacy::Tvd_RecordLayer());
}

TEST_F(MagasinsTvd, EntriesAreTwoBytesMostSignificantFirst) {
  NbPersonnesTriees = 3;
  // The string gets its full 6 bytes first, because Placer_TriPersonnes then fills entries that
  // exist.
  TriPersonnes = N2(1) + N2(1) + N2(1);
  Placer_TriPersonnes(1, 258);
  Placer_TriPersonnes(2, 65535);
  Placer_TriPersonnes(3, 256);
  // The length is given because the last byte is a NUL. The values are 258 = 1 * 256 + 2, 65535 =
  // ff ff and 256 = 01 00.
  EXPECT_EQ(TriPersonnes, std::string("\x01\x02\xff\xff\x01\x00", 6));
  EXPECT_EQ(Personne_Triee(1), 258);
  EXPECT_EQ(Personne_Triee(2), 65535);
  EXPECT_EQ(Personne_Triee(3), 256);
  EXPECT_EQ(Personne_Triee(0), 0);
  EXPECT_EQ(Personne_Triee(4), 0);  // count + 1
  Placer_TriPersonnes(4, 7);        // beyond the count: nothing
  // Still three entries of two bytes: the refused fourth has not lengthened the string.
  EXPECT_EQ(TriPersonnes.size(), 6u);
  // Written back as they stand; loaded again, 258 and 256 are what they
  // were, and 65535, which no .tvd base may hold (64,000 persons at most),
  // reads as none with the incident message.
  Ecrire_TriPersonnes();
  EXPECT_EQ(Octets(Position(legacy::CarteTriPersonnes, 1), 6), std::string("\x01\x02\xff\xff\x01\x00", 6));
  TriPersonnes.clear();
  messages.ExpectMsgBox("65535");
  Charger_TriPersonnes();
  EXPECT_EQ(NbPersonnesTriees, 3);
  EXPECT_EQ(Personne_Triee(1), 258);
  EXPECT_EQ(Personne_Triee(2), 0);
  EXPECT_EQ(Personne_Triee(3), 256);
  EXPECT_TRUE(messages.AllUsed());
}

// 32,000 entries are 64,000 bytes, which is 32 full blocks, so one more person opens block 33.
// Inserting at the head moves all the others by one place, which makes the old last entry cross
// that boundary.
TEST_F(MagasinsTvd, ThePersonAfterThe32000thHeadsTheSecondPartOfTheOrder) {
  NbPersonnesTriees = 32000;
  TriPersonnes = Suite(1, 32000);
  NbPersonnesTriees = 32001;  // the caller counts the new person first
  Maj_TriPersonnes(1, 40000, "A");
  EXPECT_EQ(Personne_Triee(1), 40000);
  EXPECT_EQ(Personne_Triee(32000), 31999);
  EXPECT_EQ(Personne_Triee(32001), 32000);
  Ecrire_TriPersonnes();
  // Blocks 1 to 32 hold the first 32,000 entries, block 33 the rest.
  const int32_t p1 = Position(legacy::CarteTriPersonnes, 1), p33 = Position(legacy::CarteTriPersonnes, 33);
  ASSERT_NE(p1, 0);
  ASSERT_NE(p33, 0);
  EXPECT_EQ(Position(legacy::CarteTriPersonnes, 34), 0);
  EXPECT_EQ(Octets(p1, 4), N2(40000) + N2(1));
  // Block 32 holds entries 31001 to 32000, and offset 1998 is the last of them. After the
  // insertion entry 32000 is person 31999.
  EXPECT_EQ(Octets(Position(legacy::CarteTriPersonnes, 32) + 1998, 2), N2(31999));
  EXPECT_EQ(Octets(p33, 2000), N2(32000) + std::string(1998, ' '));

  // The removal is made while the count is still 32001, the reverse order of the insertion, where
  // the count was raised first. Person 1 then heads the order again.
  Maj_TriPersonnes(1, 40000, "S");
  NbPersonnesTriees = 32000;  // and uncounts it afterwards
  EXPECT_EQ(Personne_Triee(1), 1);
  EXPECT_EQ(Personne_Triee(32000), 32000);
  EXPECT_EQ(Personne_Triee(32001), 0);
  EXPECT_TRUE(messages.MsgBoxPrompts().empty());
}

// The three orders go through the same steps by way of references to their globals, so a change
// made through a Cas is a change to the real order, count or map.
TEST_F(MagasinsTvd, EachOrderOf1001EntriesIsTwoBlocksTheSecondBlankPadded) {
  struct Cas {
    const char* nom;
    std::string& ordre;
    int32_t& compte;
    std::string& carte;
    void (*ecrire)();
    void (*charger)();
    int32_t (*lire)(const int32_t&);
  };
  Cas cas[] = {
      {"personnes", TriPersonnes, NbPersonnesTriees, legacy::CarteTriPersonnes, Ecrire_TriPersonnes,
       Charger_TriPersonnes, Personne_Triee},
      {"événements", TriEvenements, NombreEvenements, legacy::CarteTriEvenements, Ecrire_TriEvenements,
       Charger_TriEvenements, Evenement_Trie},
      {"documents", TriDocuments, NombreDocuments, legacy::CarteTriDocuments, Ecrire_TriDocuments,
       Charger_TriDocuments, Document_Trie},
  };
  for (Cas& c : cas) {
    c.compte = 1001;
    c.ordre = Suite(1, 1001);
    const int32_t fin = FinBase;
    c.ecrire();
    // 1001 entries take 2002 bytes, which needs two blocks of 2000, and both are written in full.
    EXPECT_EQ(FinBase, fin + 4000) << c.nom;
    const int32_t p1 = Position(c.carte, 1), p2 = Position(c.carte, 2);
    EXPECT_EQ(p1, fin + 1) << c.nom;
    EXPECT_EQ(p2, fin + 2001) << c.nom;
    EXPECT_EQ(Position(c.carte, 3), 0) << c.nom;
    EXPECT_EQ(Octets(p1, 2000), Suite(1, 1000)) << c.nom;
    EXPECT_EQ(Octets(p2, 2000), N2(1001) + std::string(1998, ' ')) << c.nom;
    // Emptied so that what is compared next can come from the file alone.
    c.ordre.clear();
    c.charger();
    EXPECT_EQ(c.compte, 1001) << c.nom;
    // The padding must not come back as entries: two spaces read as a number would be 8224. The
    // restored count of 1001 marks where the order ends.
    EXPECT_EQ(c.ordre, Suite(1, 1001)) << c.nom;
    EXPECT_EQ(c.lire(1001), 1001) << c.nom;
    EXPECT_EQ(c.lire(1002), 0) << c.nom;
  }
  // The .tv2 maps are not touched.
  EXPECT_TRUE(CarteTriPersonnes.Entrees.empty());
  EXPECT_TRUE(CarteTriEvenements.Entrees.empty());
}

TEST_F(MagasinsTvd, AnEmptyOrderWritesNoBlockAndReadsBackEmpty) {
  const int32_t fin = FinBase;
  Ecrire_TriPersonnes();
  Ecrire_TriEvenements();
  Ecrire_TriDocuments();
  EXPECT_EQ(FinBase, fin);
  // 256 bytes are 64 positions of 4 bytes, all zero. At 1000 entries a block, 64 blocks hold the
  // 64,000 persons that a .tvd base may have.
  EXPECT_EQ(legacy::CarteTriPersonnes, std::string(256, '\0'));
  Charger_TriEvenements();
  EXPECT_TRUE(TriEvenements.empty());
  EXPECT_EQ(Evenement_Trie(1), 0);
}

// 1500 entries make two blocks, and the changed entry 1001 is the first of the second one. The
// test follows the journal's length through two further writes of the same blocks.
TEST_F(MagasinsTvd, AnOrderRewrittenInPlaceIsJournalledOnceAfterACheckpoint) {
  NbPersonnesTriees = 1500;
  TriPersonnes = Suite(1, 1500);
  Ecrire_TriPersonnes();
  const int32_t fin = FinBase;
  const int32_t p2 = Position(legacy::CarteTriPersonnes, 2);
  legacy::Blanchir_Journalises();  // a save
  // Set to zero so that the lengths checked below count just the records made after the save.
  LongueurJournal = 0;
  Placer_TriPersonnes(1001, 9);
  TriPersonnesModifie = "1";
  Journaliser_Tris();
  // Both blocks' pre-images (2000 bytes: two records each).
  EXPECT_EQ(LongueurJournal, 4 * kTailleEnregistrementJournal);
  Ecrire_TriPersonnes();
  Placer_TriPersonnes(1002, 8);
  Ecrire_TriPersonnes();
  // Unchanged after two writes: a block whose earlier bytes are already in the journal since the
  // save is not journalled again.
  EXPECT_EQ(LongueurJournal, 4 * kTailleEnregistrementJournal);
  EXPECT_EQ(FinBase, fin);  // in place
  EXPECT_EQ(Octets(p2, 4), N2(9) + N2(8));
}

// The position is a hint that is checked against the person. Position 1 holds 10 and not 30, so
// the message appears and 30 is removed from where it stands; 99 stands nowhere, so the message
// appears and nothing goes.
TEST_F(MagasinsTvd, RemovingAtAWrongPositionRemovesThePersonAskedForOrNothing) {
  NbPersonnesTriees = 4;
  TriPersonnes = N2(10) + N2(20) + N2(30) + N2(40);
  messages.ExpectMsgBox("Erreur de mise à jour de la table de tri");
  Maj_TriPersonnes(1, 30, "S");
  EXPECT_EQ(TriPersonnes, N2(10) + N2(20) + N2(40));
  messages.ExpectMsgBox("Erreur de mise à jour de la table de tri");
  Maj_TriPersonnes(2, 99, "S");
  EXPECT_EQ(TriPersonnes, N2(10) + N2(20) + N2(40));
  // Position 2 does hold 20, but the operation is neither "A" nor "S", so the order stays as it
  // is.
  Maj_TriPersonnes(2, 20, "X");
  EXPECT_EQ(TriPersonnes, N2(10) + N2(20) + N2(40));
  EXPECT_TRUE(messages.AllUsed());
}

TEST_F(MagasinsTvd, AnEntryNamingNoPossibleRecordReadsAsNoneOnce) {
  // 65000 persons and 40000 events cannot be in a .tvd base.
  NbPersonnesTriees = 3;
  TriPersonnes = N2(1) + N2(65000) + N2(2);
  // Writing takes the numbers as they are; it is the loading further down that turns an impossible
  // one into none.
  Ecrire_TriPersonnes();
  NombreEvenements = 2;
  TriEvenements = N2(40000) + N2(1);
  Ecrire_TriEvenements();
  messages.ExpectMsgBox("65000");  // the person's incident message
  messages.ExpectMsgBox("l'événement  40000");
  Charger_TriPersonnes();
  Charger_TriEvenements();
  // The bad entry reads as 0 but keeps its place, so person 2 is still found at position 3.
  EXPECT_EQ(Personne_Triee(2), 0);
  EXPECT_EQ(Personne_Triee(3), 2);
  EXPECT_EQ(Evenement_Trie(1), 0);
  EXPECT_EQ(Evenement_Trie(2), 1);
  EXPECT_TRUE(messages.AllUsed());
  // One message for each damaged order, both during loading; reading the entries afterwards adds
  // none.
  EXPECT_EQ(messages.MsgBoxPrompts().size(), 2u);
}

TEST_F(MagasinsTvd, AnOrderBlockOutsideTheFileEndsTheLoadingAndIsAppendedAgain) {
  NbPersonnesTriees = 1200;
  TriPersonnes = Suite(1, 1200);
  Ecrire_TriPersonnes();
  // Bytes 4 to 7 of the map are the position of block 2, now set 5000 bytes past the end of the
  // file. Block 1, with entries 1 to 1000, is left alone.
  legacy::CarteTriPersonnes.replace(4, 4, Coder_Long(FinBase + 5000));
  TriPersonnes.clear();
  messages.ExpectMsgBox("tri des personnes");
  Charger_TriPersonnes();
  EXPECT_EQ(NbPersonnesTriees, 1000);  // what could be read
  EXPECT_EQ(Personne_Triee(1000), 1000);
  const int32_t fin = FinBase;
  Ecrire_TriPersonnes();
  EXPECT_EQ(FinBase, fin);  // one block, in place
  EXPECT_TRUE(messages.AllUsed());
}

// Person 300 does not fit in one byte, so the sort has to move whole two-byte entries. The order
// to sort is passed in and rearranged in place.
TEST_F(MagasinsTvd, ReSortingReadsTheNamesAndBirthYearsOfTheTvdColumns) {
  struct Personne { int32_t n; const char* identite; const char* annee; };
  const Personne personnes[] = {{1, "MARTIN;Paul", "1850"}, {2, "DUPONT;Marie", "1830"},
                                {3, "MARTIN;Anne", "1820"}, {300, "BERNARD;Louis", "1840"}};
  NumeroMaxPersonne = 300;
  for (const Personne& p : personnes) {
    legacy::Ecrire_Identite(p.n, p.identite);
    legacy::Ecrire_AnneeNaissance(p.n, p.annee);
  }
  std::string ordre = N2(1) + N2(2) + N2(3) + N2(300);
  Trier_Personnes(ordre);
  // BERNARD, DUPONT, then the two MARTIN, where the given name decides: Anne (3) before Paul (1).
  EXPECT_EQ(ordre, N2(300) + N2(2) + N2(3) + N2(1));
  Trier_PersonnesAnnee(ordre);
  // By year: 1820, 1830, 1840, 1850.
  EXPECT_EQ(ordre, N2(3) + N2(2) + N2(300) + N2(1));
}

// ---- events and their lists ---------------------------------------------------------

class ListesEvenementTvd : public MagasinsTvd {
 protected:
  // Three events dated 100, 200 and 300, so a date tells which header was read.
  ListesEvenementTvd() {
    NumeroMaxEvenement = NombreEvenements = 3;
    for (int32_t e = 1; e <= 3; ++e) Ecrire_EnteteEvenement(e, Construire_EnteteEvenement(100 * e, 0, 0, 0, 0));
  }
  // The directory written back and every cache emptied: what follows is
  // read from the file.
  static void Relire() {
    // Written first, because emptying the caches before that would lose the directory's changes.
    Ecrire_Evenements();
    Initialiser_Evenements();
  }
};

// Person 256 is 01 00, so with the end mark the bytes 00 01 01 00 00 00 have two NULs together
// from offset 3. The end is the pair at offset 4; a plain byte search would cut the list inside
// its second entry.
TEST_F(ListesEvenementTvd, ALinkListHoldsTwoByteNumbersEndedByTwoNuls) {
  Maj_LiensEvenement(1, 1, "A");
  Maj_LiensEvenement(1, 256, "A");
  const int32_t p = Lire_PositionLiensEvenement(1);
  EXPECT_EQ(Octets(p, 6), std::string("\x00\x01\x01\x00\x00\x00", 6));
  Relire();
  EXPECT_EQ(Lire_LiensEvenement(1), N2(1) + N2(256));
  EXPECT_EQ(Lien_Evenement(1, 1), 1);
  EXPECT_EQ(Lien_Evenement(1, 2), 256);
  EXPECT_EQ(Lien_Evenement(1, 3), 0);
  EXPECT_EQ(Lien_Evenement(1, 0), 0);
  Maj_DocumentsEvenement(2, 7, "A");
  EXPECT_EQ(Octets(Lire_PositionDocumentsEvenement(2), 4), N2(7) + N2(0));
  EXPECT_EQ(Document_Evenement(2, 1), 7);
  EXPECT_EQ(Document_Evenement(2, 2), 0);
}

// Neither "A" nor "S" changes the contents, yet the list is written again elsewhere: the position
// moves while the two entries and the end mark stay the same.
TEST_F(ListesEvenementTvd, AnOperationOtherThanAddOrRemoveAppendsAnUnchangedCopy) {
  Maj_LiensEvenement(1, 5, "A");
  Maj_LiensEvenement(1, 6, "A");
  const int32_t avant = Lire_PositionLiensEvenement(1);
  Maj_LiensEvenement(1, 5, "M");
  const int32_t apres = Lire_PositionLiensEvenement(1);
  EXPECT_NE(apres, avant);
  EXPECT_EQ(Octets(apres, 6), N2(5) + N2(6) + N2(0));
  Maj_LiensEvenement(1, 5, "S");
  EXPECT_EQ(Lire_LiensEvenement(1), N2(6));
  Maj_LiensEvenement(1, 6, "S");
  EXPECT_EQ(Lire_PositionLiensEvenement(1), 0);  // an empty list has no position
}

TEST_F(ListesEvenementTvd, ALongListHoldingTwoNulsInsideAnEntryPairReadsBackWhole) {
  // 256 then 5: the bytes 01 00 00 05 hold two NULs at an odd offset.
  std::string liste;
  // Entry 120 begins at offset 238, so the two NULs lie at 239 and 240. The other entries run from
  // 1001 to 1150; 1024 also ends in a NUL, but 1025 after it begins with 04, so this is the one
  // such pair inside the list.
  for (int32_t k = 1; k <= 150; ++k) liste += N2(k == 120 ? 256 : k == 121 ? 5 : 1000 + k);
  Ecrire_LiensEvenement(3, liste);
  Relire();
  EXPECT_EQ(Lire_LiensEvenement(3), liste);
  EXPECT_EQ(Lien_Evenement(3, 120), 256);
  EXPECT_EQ(Lien_Evenement(3, 121), 5);
  EXPECT_EQ(Lien_Evenement(3, 150), 1150);
}

TEST_F(ListesEvenementTvd, TheDirectoryLiesInTheFixedMapOfTheTvdBase) {
  Ecrire_Evenements();
  const int32_t p = Position(legacy::CarteRepertoireEvenements, 1);
  ASSERT_NE(p, 0);
  EXPECT_TRUE(CarteEvenements.Entrees.empty());
  // Directory entries are 4-byte positions, so that of event 2 lies 4 bytes into the block.
  EXPECT_EQ(Decoder_Long(Octets(p + 4, 4)), Position_Evenement(2));
  Relire();
  EXPECT_EQ(Lire_DateEvenement(2), 200);
  // Event 32000 is within the limit but has no header, and it reads just like one beyond the
  // limit.
  EXPECT_EQ(Lire_DateEvenement(32000), kJourSansEntete);
  // Beyond what a .tvd base may hold, an event reads as none.
  EXPECT_EQ(Lire_DateEvenement(32001), kJourSansEntete);
  EXPECT_EQ(Lire_LiensEvenement(32001), "");
}

TEST_F(ListesEvenementTvd, EventsAndDocumentsBeyond32000AreRefusedBeforeAnyWrite) {
  Refus([] { Ecrire_EnteteEvenement(32001, Construire_EnteteEvenement(1, 0, 0, 0, 0)); }, "32 000 événements");
  // The text has 19 characters counting its two inner NULs; the length 20 also takes in the NUL
  // that ends the literal.
  Refus([] { Ecrire_TexteEvenement(32001, std::string("Lyon\0Naissance\0BIRT", 20)); }, "L'événement 32001");
  Refus([] { Ecrire_LiensEvenement(40000, N2(1)); }, "32 000 événements");
  Refus([] { Maj_DocumentsEvenement(32001, 1, "A"); }, "32 000 événements");
  Refus([] { Ecrire_CommentaireEvenement(32001, "Note"); }, "32 000 événements");
  Refus([] { Ecrire_Document(32001, Construire_FicheDocument(0, "Acte", "acte.jpg", "")); }, "32 000 documents");
  // Up to the limit they are taken.
  Ecrire_EnteteEvenement(32000, Construire_EnteteEvenement(5, 0, 0, 0, 0));
  Ecrire_Document(32000, Construire_FicheDocument(0, "Acte", "acte.jpg", ""));
  EXPECT_EQ(Lire_DateEvenement(32000), 5);
  EXPECT_EQ(Lire_TitreDocument(32000), "Acte");
}

// One impossible number empties the whole list: person 3 is valid but is not returned beside
// 64001. The writers take such a list; it is found when the list is read from the file.
TEST_F(ListesEvenementTvd, AListEntryNamingNoPossiblePersonMakesTheListEmptyOnce) {
  Ecrire_LiensEvenement(1, N2(3) + N2(64001));
  Ecrire_DocumentsEvenement(2, N2(32001));
  Relire();
  messages.ExpectMsgBox("l'événement  1 -");
  messages.ExpectMsgBox("l'événement  2 -");
  EXPECT_EQ(Lire_LiensEvenement(1), "");
  EXPECT_EQ(Lire_DocumentsEvenement(2), "");
  EXPECT_TRUE(messages.AllUsed());
}

TEST_F(ListesEvenementTvd, MovingAnEventSwapsItsTwoByteEntries) {
  // Dates 100, 200, 300; event 3 is given the earliest date.
  TriEvenements = N2(1) + N2(2) + N2(3);
  // The date 50 puts event 3 before events 1 and 2, which keep their own order.
  Ecrire_EnteteEvenement(3, Construire_EnteteEvenement(50, 0, 0, 0, 0));
  Maj_TriEvenements(3, 1);
  EXPECT_EQ(TriEvenements, N2(3) + N2(1) + N2(2));
  EXPECT_EQ(TriEvenementsModifie, "1");
}

// ---- the index of typed values ------------------------------------------------------

class IndexTvd : public MagasinsTvd {
 protected:
  // With no persons, Construire_Index starts from an empty index holding one keyword marked "|".
  // The position passed is that of the byte just after a record of kTailleFicheIndice bytes placed
  // at the end of the file.
  IndexTvd() {
    NumeroMaxPersonne = NbPersonnesTriees = 0;
    NombreMotsCles = 1;
    std::string code = "BIRN";
    Ecrire_Indice(1, "|", code, FinBase + kTailleFicheIndice + 1);
    Construire_Index("|");
  }
  // The birth year is written before the index is updated, because a key's person list is kept in
  // birth-year order. The empty old text makes every value in the new one an addition.
  void Indexer(int32_t n, const char* annee, const std::string& texte) {
    NumeroMaxPersonne = std::max(NumeroMaxPersonne, n);
    legacy::Ecrire_AnneeNaissance(n, annee);
    legacy::Ecrire_TextePersonne(n, texte);
    Maj_IndexPersonne(n, "", texte);
  }
};

TEST_F(IndexTvd, ANewBasesKeywordListIsATwoByteCount) {
  const int32_t p = Lire_PositionIndice(1);
  ASSERT_NE(p, 0);
  // The list is the last thing in the file, and its two bytes are at p and p + 1.
  EXPECT_EQ(p + 1, FinBase);
  EXPECT_EQ(Octets(p, 2), N2(0));
  EXPECT_EQ(Lire_ListeIndice(1), "");
}

// The ten bytes are the 4-byte position of the key text, a 2-byte count of persons and the 4-byte
// position of their list. The checks follow both positions into the file.
TEST_F(IndexTvd, TheFirstPersonUnderANewKeyMakesATenByteEntry) {
  Indexer(300, "1850", "|MARTIN");
  ASSERT_EQ(NombreEntreesIndex, 1);
  const std::string e = Lire_EntreeIndex(1);
  ASSERT_EQ(e.size(), 10u);
  // The key text: the typed value with its marker, then "#".
  EXPECT_EQ(Octets(Decoder_Long(e.substr(0, 4)), 8), "|MARTIN#");
  EXPECT_EQ(e.substr(4, 2), N2(1));
  EXPECT_EQ(Octets(Decoder_Long(e.substr(6, 4)), 2), N2(300));
  EXPECT_EQ(Lire_CleIndex(1), "MARTIN");
  EXPECT_EQ(Lire_ListeIndex(1), N2(300));
  EXPECT_EQ(Lire_NombreIndex(1), 1);
  // The keyword list: a 2-byte count and 2-byte entry numbers.
  EXPECT_EQ(Octets(Lire_PositionIndice(1), 4), N2(1) + N2(1));
  EXPECT_EQ(Lire_ListeIndice(1), N2(1));
}

TEST_F(IndexTvd, AKeyWrittenWithoutItsMarkerIsStillFoundAndKept) {
  // An entry whose key this program wrote before it kept the marker there.
  Indexer(300, "1850", "|MARTIN");
  const std::string e = Lire_EntreeIndex(1);
  // Just the key's position is replaced; the count and the list position in the other six bytes
  // are kept.
  Placer_EntreeIndex(1, Coder_Long(Ajouter_Base("MARTIN#")) + e.substr(4));
  EXPECT_EQ(Lire_CleIndex(1), "MARTIN");
  // Person 301 has both keys. MARTIN must be matched with the unmarked entry, so DUPONT is the one
  // new entry and the total is 2, not 3.
  Indexer(301, "1860", "|MARTIN |DUPONT");
  ASSERT_EQ(NombreEntreesIndex, 2);
  EXPECT_EQ(Lire_ListeIndex(1), N2(300) + N2(301));
  EXPECT_EQ(Octets(Decoder_Long(Lire_EntreeIndex(1).substr(0, 4)), 7), "MARTIN#");
  EXPECT_EQ(Octets(Decoder_Long(Lire_EntreeIndex(2).substr(0, 4)), 8), "|DUPONT#");
  // In key order whatever their form: DUPONT, then MARTIN.
  EXPECT_EQ(Lire_ListeIndice(1), N2(2) + N2(1));
  // An empty new text takes the person out of the keys found in the old one, here through the
  // unmarked entry.
  Maj_IndexPersonne(300, "|MARTIN", "");
  EXPECT_EQ(Lire_ListeIndex(1), N2(301));
}

TEST_F(IndexTvd, AListNamingAPersonNoBaseHoldsReadsDamagedAndEmpty) {
  Indexer(300, "1850", "|MARTIN");
  // The list of two persons, the second beyond what a .tvd base holds.
  const std::string e = Lire_EntreeIndex(1);
  const int32_t liste = Ajouter_Base(N2(300) + N2(64564));
  // The key is kept, while the count becomes 2 and the list is the one just appended. 64564 is
  // above the 64,000 persons a .tvd base may hold.
  Placer_EntreeIndex(1, e.substr(0, 4) + N2(2) + Coder_Long(liste));
  // This local object hides the fixture's member of the same name for the rest of the test.
  testing_support::ScriptedMessages messages;
  messages.ExpectMsgBox("Incident sur l'entrée d'index");
  EXPECT_EQ(Lire_ListeIndex(1), "");
  EXPECT_EQ(Lire_ListeIndex(1), "");  // told once
  EXPECT_TRUE(messages.AllUsed());
  // Indexed again, the person gets a sound list.
  Maj_IndexPersonne(300, "", "|MARTIN");
  EXPECT_EQ(Lire_ListeIndex(1), N2(300));
}

// The persons are added in the order 1, 2, 3 but listed as 2, 3, 1, by the years 1820, 1835 and
// 1850. Entry numbers follow creation, so MARTIN is 1 and DUPONT 2, whereas the keyword's list
// follows the keys.
TEST_F(IndexTvd, APersonListFollowsTheBirthYearKeys) {
  Indexer(1, "1850", "|MARTIN");
  Indexer(2, "1820", "|MARTIN");
  Indexer(3, "1835", "|MARTIN |DUPONT");
  EXPECT_EQ(NombreEntreesIndex, 2);
  EXPECT_EQ(Lire_ListeIndice(1), N2(2) + N2(1));  // DUPONT before MARTIN
  EXPECT_EQ(Lire_ListeIndex(1), N2(2) + N2(3) + N2(1));
  EXPECT_EQ(Lire_NombreIndex(1), 3);
  EXPECT_EQ(Lire_NombreIndex(2), 1);
  // Between the old and new texts MARTIN has gone and DUPONT has stayed, so person 3 leaves the
  // first list and its count drops from 3 to 2.
  Maj_IndexPersonne(3, "|MARTIN |DUPONT", "|DUPONT");
  EXPECT_EQ(Lire_ListeIndex(1), N2(2) + N2(1));
  EXPECT_EQ(Lire_NombreIndex(1), 2);
}

TEST_F(IndexTvd, EntriesLie400ToAFourThousandByteBlockOfTheFixedMap) {
  // The counts k % 7 differ on the two sides of the block boundary: entry 400 has 1 and entry 401
  // has 2.
  for (int32_t k = 1; k <= 401; ++k) Placer_EntreeIndex(k, Coder_Long(k) + N2(k % 7) + Coder_Long(0));
  Ecrire_Index();
  const int32_t b1 = Position(legacy::CarteIndex, 1), b2 = Position(legacy::CarteIndex, 2);
  ASSERT_NE(b1, 0);
  ASSERT_NE(b2, 0);
  EXPECT_EQ(b2, b1 + 4000);
  // 400 entries of 10 bytes fill a block exactly, so entry 400 is its last ten bytes and entry 401
  // opens the next block.
  EXPECT_EQ(Octets(b1 + 3990, 10), Coder_Long(400) + N2(400 % 7) + Coder_Long(0));
  EXPECT_EQ(Octets(b2, 10), Coder_Long(401) + N2(401 % 7) + Coder_Long(0));
  EXPECT_TRUE(CarteIndex.Entrees.empty());
  Initialiser_Index();
  EXPECT_EQ(Lire_NombreIndex(400), 400 % 7);
  EXPECT_EQ(Lire_NombreIndex(401), 401 % 7);
}

TEST_F(IndexTvd, AnEntryBeyond64000IsRefusedBeforeAnyWrite) {
  // The count is set by hand to the limit, so any new key would become entry 64001.
  NombreEntreesIndex = 64000;
  NumeroMaxPersonne = 1;
  legacy::Ecrire_TextePersonne(1, "|MARTIN");
  Refus([] { Maj_IndexPersonne(1, "", "|MARTIN"); }, "64 000 entrées");
  Refus([] { Indexer_Personne(1, "", ""); }, "64 000 entrées");
  EXPECT_EQ(NombreEntreesIndex, 64000);
  EXPECT_EQ(Lire_EntreeIndex(64001), std::string(10, '\0'));
  EXPECT_EQ(Lire_NombreIndex(64001), 0);
}

// ---- the entry's count in both layouts ----------------------------------------------

TEST(NombreIndex, AnEntrysCountReadsAlikeInBothLayouts) {
  ScriptedMessages messages;
  ASSERT_TRUE(Ouvrir_Catalogue(testing_support::TestCataloguePath()));
  std::vector<std::string> lus;
  // The same steps run under whichever layer is installed and leave one line of text per layout.
  // For each entry it holds the key, the stored count and the number of persons in the list, so a
  // count that disagrees with its list shows up too.
  auto remplir = [&lus] {
    // Three persons under one surname, one under another.
    NumeroMaxPersonne = 4;
    for (int32_t n = 1; n <= 4; ++n) Ecrire_TextePersonne(n, n == 4 ? "|DURAND" : "|MARTIN");
    for (int32_t n = 1; n <= 4; ++n) Maj_IndexPersonne(n, "", n == 4 ? "|DURAND" : "|MARTIN");
    std::string l;
    for (int32_t k = 1; k <= NombreEntreesIndex; ++k)
      l += Lire_CleIndex(k) + ":" + std::to_string(Lire_NombreIndex(k)) + ":" +
           std::to_string(Nombre_NumerosListe(Lire_ListeIndex(k))) + ";";
    lus.push_back(l);
  };
  {
    testing_support::TestFolder dossier;
    RecordLayer* avant = InstallRecordLayer(&Tv2RecordLayer());
    CheminBase = dossier.File("Essai.tv2");
    CheminJournal = Ouverture::Chemin_Journal(CheminBase);
    ASSERT_TRUE(Ouverture::Nouvelle_Base());
    remplir();
    EXPECT_EQ(Lire_EntreeIndex(1).size(), 12u);
    // The file is closed while the temporary folder still exists; the folder object goes at the
    // end of this block.
    FichierBase().Close();
    BaseOuverte.clear();
    InstallRecordLayer(avant);
  }
  {
    Choisir_Edition(Edition::Telvora99);
    BaseColonnesDeTest base;
    RecordLayer* avant = InstallRecordLayer(&legacy::Tvd_RecordLayer());
    // The keyword and the empty index are set up by hand here, as in the IndexTvd fixture.
    NombreMotsCles = 1;
    std::string code = "BIRN";
    Ecrire_Indice(1, "|", code, FinBase + kTailleFicheIndice + 1);
    Construire_Index("|");
    remplir();
    EXPECT_EQ(Lire_EntreeIndex(1).size(), 10u);
    InstallRecordLayer(avant);
    Choisir_Edition(Edition::Telvora2001);
  }
  // Stops the test before lus[0] and lus[1] are read if a layout left no line.
  ASSERT_EQ(lus.size(), 2u);
  EXPECT_EQ(lus[0], "MARTIN:3:3;DURAND:1:1;");
  EXPECT_EQ(lus[1], lus[0]);
  BaseModifiee = " ";
  Fermer_Catalogue();
}

}  // namespace
