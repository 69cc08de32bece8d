/*
 * Checks the column store and the shared block stores by comparing what their calls leave in
 * memory with the bytes that reach the base and the journal. Data goes from a value routine into a
 * two-slot cache, then by a write-back to a block whose one-based position is kept in a 64-entry
 * map; the directories and the index take whole blocks without that cache. FinBase,
 * LongueurJournal, BaseModifiee and the maps are shared globals, so each test builds a
 * BaseColonnesDeTest, directly or through the fixture, before it touches blocks. A checkpoint is
 * imitated by calling Blanchir_Journalises, usually with LongueurJournal set back to 0. The header
 * tests need no base, since they work on strings alone.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "common/message.h"
#include "common/packed.h"
#include "legacy/colonnes.h"
#include "legacy/entete.h"
#include "legacy/testing_legacy.h"
#include "legacy/valeurs.h"
#include "platform/runtime.h"
#include "testing/scripted_messages.h"

using namespace legacy;
using testing_support::BaseColonnesDeTest;
using testing_support::ScriptedMessages;

namespace {

// Members are built before the constructor body runs, so the two maxima set there replace whatever
// the base helper left in them. They must be high because a parent number above NumeroMaxPersonne
// reads back as 0: with a low limit, parents such as 300 would seem lost.
class Colonnes : public ::testing::Test {
 protected:
  Colonnes() { NumeroMaxPersonne = NumeroMaxMariage = 64000; }
  BaseColonnesDeTest base;
  ScriptedMessages messages;
};

// ---- header -------------------------------------------------------------------

TEST(EnteteBaseColonnes, WritesThe200BytesOfANewBaseState) {
  EnteteBaseColonnes e;
  e.FinBase = 0x01020304;
  e.NbPersonnesTriees = 258;
  // The largest number two bytes can hold, expected below as FF FF; one more is refused.
  e.NumeroMaxPersonne = 65535;
  e.NumeroMaxEvenement = 3;
  e.NombreEvenements = 2;
  e.NumeroMaxMariage = 7;
  e.ModeTri = "1";
  e.NombreMotsCles = 11;
  e.TypePresentation = 2;
  e.PositionCarteRepertoireEvenements = 3089;
  e.PositionCarteTriEvenements = 3345;
  e.PositionCarteEvenements = 3217;
  e.NombreEntreesIndex = 400;
  e.NumeroMaxDocument = 5;
  e.NombreDocuments = 4;
  e.MotCleNom = "N";
  e.IndicateurGedcom = "G";
  e.CodesDonneesIndividu[0] = "A";
  e.AffichageDonneesIndividu[0] = "1";
  e.CodesDonneesIndividu[9] = "J";
  e.CodesDonneesMariage[0] = "M";
  e.AffichageDonneesMariage[9] = "0";
  e.DocumentTitre = 513;
  e.PositionDebordementPersonnes = 9000;
  std::string h = Ecrire_Entete(e);
  std::string attendu(200, '\0');
  // The signature is padded with blanks to exactly 30 bytes, so the next field begins at offset
  // 30.
  attendu.replace(0, 30, "[Telvora Version 99.0]        ");
  attendu.replace(30, 4, std::string("\x01\x02\x03\x04", 4));
  attendu.replace(34, 2, std::string("\x01\x02", 2));
  attendu.replace(36, 2, "\xFF\xFF");
  // Numbers are stored high byte first. The explicit length matters wherever a NUL occurs: without
  // it the text would end at the first NUL and replace would insert fewer bytes than it removes,
  // shifting all that follows.
  attendu.replace(38, 2, std::string("\x00\x03", 2));
  attendu.replace(40, 2, std::string("\x00\x02", 2));
  attendu.replace(42, 2, std::string("\x00\x07", 2));
  attendu[44] = '1';
  attendu.replace(45, 2, std::string("\x00\x0B", 2));
  attendu.replace(47, 2, std::string("\x00\x02", 2));
  attendu.replace(49, 4, std::string("\x00\x00\x0C\x11", 4));  // 3089
  attendu.replace(53, 4, std::string("\x00\x00\x0D\x11", 4));  // 3345
  attendu.replace(57, 4, std::string("\x00\x00\x0C\x91", 4));  // 3217
  attendu.replace(65, 2, std::string("\x01\x90", 2));
  attendu.replace(100, 2, std::string("\x00\x05", 2));
  attendu.replace(102, 2, std::string("\x00\x04", 2));
  attendu[104] = '0';  // no first-name keyword
  attendu[105] = 'N';
  attendu[106] = 'G';
  attendu[107] = '1';
  // Code and display flag alternate, ten pairs for persons from offset 108 and ten for unions from
  // 128. Pair 9 thus has its person code at 108 + 18 = 126 and its union flag at 128 + 19 = 147.
  attendu[108] = 'A';
  attendu[109] = '1';
  attendu[126] = 'J';
  attendu[128] = 'M';
  attendu[147] = '0';
  // This byte tells whether a title document is set, and its number follows in two bytes: 513 = 2
  // x 256 + 1 gives 02 01. A default header has '0' and two NULs here.
  attendu[148] = '1';
  attendu.replace(149, 2, std::string("\x02\x01", 2));
  attendu.replace(160, 4, std::string("\x00\x00\x23\x28", 4));
  EXPECT_EQ(h, attendu);

  EnteteBaseColonnes relu = Lire_Entete(h);
  EXPECT_EQ(relu.FinBase, e.FinBase);
  EXPECT_EQ(relu.NumeroMaxPersonne, 65535);
  EXPECT_EQ(relu.NombreMotsCles, 11);
  EXPECT_EQ(relu.PositionCarteEvenements, 3217);
  EXPECT_EQ(relu.NombreEntreesIndex, 400);
  // Never set above, so the '0' written for a missing keyword comes back as the text "0" and not
  // as an empty one.
  EXPECT_EQ(relu.MotClePrenom, "0");
  EXPECT_EQ(relu.CodesDonneesIndividu[9], "J");
  EXPECT_EQ(relu.AffichageDonneesMariage[9], "0");
  EXPECT_EQ(relu.DocumentTitre, 513);
  EXPECT_EQ(relu.PositionDebordementPersonnes, 9000);
}

TEST(EnteteBaseColonnes, WithoutTitleDocumentAndWithBlankCounts) {
  std::string h = Ecrire_Entete(EnteteBaseColonnes{});
  EXPECT_EQ(h.substr(0, 30), "[Telvora Version 99.0]        ");
  EXPECT_EQ(Decoder_Long(h.substr(30, 4)), 3573);
  EXPECT_EQ(h.substr(148, 3), std::string("0\0\0", 3));
  // These places count from 1, hence the subtraction before indexing.
  for (int octet : {62, 63, 64, 65, 68, 100, 152, 160, 173, 200}) EXPECT_EQ(h[octet - 1], '\0') << octet;
  // Bases of other writers leave blanks in these counts.
  h.replace(65, 2, "  ");
  // Four blanks cover two neighbouring counts, at offsets 100 and 102. Taken as a number, two
  // blanks would give 32 x 256 + 32 = 8224, so the reader has to treat them as zero.
  h.replace(100, 4, "    ");
  EnteteBaseColonnes e = Lire_Entete(h);
  EXPECT_EQ(e.NombreEntreesIndex, 0);
  EXPECT_EQ(e.NumeroMaxDocument, 0);
  EXPECT_EQ(e.NombreDocuments, 0);
  EXPECT_EQ(e.DocumentTitre, 0);
}

// 65536 needs a third byte; the writer must throw, because cutting it to two bytes would store 0.
TEST(EnteteBaseColonnes, ACountBeyondTwoBytesIsRefused) {
  EnteteBaseColonnes e;
  e.NumeroMaxPersonne = 65536;
  EXPECT_THROW(Ecrire_Entete(e), vb::RuntimeError);
}

// ---- blocks and caches --------------------------------------------------------

TEST_F(Colonnes, RecordsFallInTheirBlockAndEntry) {
  struct Cas { int32_t r; int16_t bloc; size_t entree; };
  // Both sides of a block boundary and the last record. Block is (r - 1) / 1000 + 1 and entry (r -
  // 1) % 1000: 1000 gives block 1, entry 999; 1001 gives block 2, entry 0; 64000 gives block 64,
  // entry 999.
  for (Cas c : {Cas{1, 1, 0}, Cas{1000, 1, 999}, Cas{1001, 2, 0}, Cas{64000, 64, 999}}) {
    Ecrire_Sexe(c.r, "F");
    // The write above changes the cache alone; without this write-back the map entry and the bytes
    // checked next would not be there yet.
    Ecrire_ColonneSexe();
    int32_t p = Position_BlocColonneSexe(c.bloc);
    ASSERT_NE(p, 0) << c.r;
    // Positions count from 1 and string offsets from 0, hence p - 1.
    EXPECT_EQ(base.Octets()[static_cast<size_t>(p - 1) + c.entree], 'F') << c.r;
  }
  EXPECT_EQ(Position_BlocColonneSexe(3), 0);
}

TEST_F(Colonnes, TheBlockUsedLastStaysAndTheOtherIsReplaced) {
  Colonne& c = Colonne_De(Champ::Pere);
  Lire_Pere(1);
  Lire_Pere(1001);
  Lire_Pere(2);
  // Record 1 filled slot A with block 1, record 1001 slot B with block 2, and record 2 was a hit
  // that made A the last used. Record 2001 therefore replaces B with block 3.
  Lire_Pere(2001);
  EXPECT_EQ(c.Cache.A.Bloc, 1);
  EXPECT_EQ(c.Cache.B.Bloc, 3);
  EXPECT_EQ(c.Cache.Dernier, "b");
  Initialiser_ColonnePere();
  EXPECT_EQ(c.Cache.Dernier, " ");
  // After a reset no slot counts as last used: the first miss fills A (5000 / 1000 + 1 = block 6)
  // and the second fills B.
  Lire_Pere(5001);
  EXPECT_EQ(c.Cache.A.Bloc, 6);
  EXPECT_EQ(c.Cache.B.Bloc, 0);
  Lire_Pere(7001);
  EXPECT_EQ(c.Cache.B.Bloc, 8);
}

TEST_F(Colonnes, NeverWrittenBlocksReadAsBlanksOrNul) {
  EXPECT_EQ(Lire_Sexe(5), " ");
  EXPECT_EQ(Lire_Pere(5), 0);
  EXPECT_EQ(Lire_Mere(5), 0);
  EXPECT_EQ(Lire_AnneeNaissance(5), "");
  EXPECT_EQ(Lire_AnneeDeces(5), "");
  EXPECT_EQ(Lire_Epoux(5), 0);
  EXPECT_EQ(Lire_AnneeFinMariage(5), "");
  // The sort key of an empty year is four zeros, although the year itself reads as an empty text.
  EXPECT_EQ(Cle_AnneeDebutMariage(5), "0000");
  // The raw bytes show the fill chosen by Blancs: NUL for Nom, blanks for a year.
  EXPECT_EQ(std::string(Entree(Colonne_De(Champ::Nom), 5), 4), std::string(4, '\0'));
  EXPECT_EQ(std::string(Entree(Colonne_De(Champ::Naissance), 5), 4), "    ");
  // Presenting a block that was never written must neither reserve room in the base nor mark it
  // changed.
  EXPECT_EQ(BaseModifiee, " ");
  EXPECT_EQ(FinBase, kFinBaseNouvelle);
}

TEST_F(Colonnes, ANewBlockGoesAtTheEndAndIntoItsMap) {
  struct Cas { Champ champ; int32_t taille; };
  for (Cas cas : {Cas{Champ::Sexe, 1000}, Cas{Champ::Pere, 2000}, Cas{Champ::Naissance, 4000}}) {
    Colonne& c = Colonne_De(cas.champ);
    int32_t avant = FinBase;
    Entree(c, 1001)[0] = 'X';
    // Entree hands out a bare pointer and cannot know that the byte was changed. The mark goes to
    // the slot used last, so it must be set before another Entree on the same column moves that
    // marker.
    Marquer_Sale(c);
    Ecrire_Colonne(c);
    EXPECT_EQ(FinBase, avant + cas.taille) << c.Nom;
    // FinBase is the position of the last byte in use, so the new block starts one further; as a
    // string offset that same place is avant itself.
    EXPECT_EQ(Position_BlocColonne(c, 2), avant + 1) << c.Nom;
    // Map entries take 4 bytes each, so block 2 has bytes 4 to 7.
    EXPECT_EQ(c.Carte.substr(4, 4), Coder_Long(avant + 1)) << c.Nom;
    std::string octets = base.Octets();
    ASSERT_GE(octets.size(), static_cast<size_t>(FinBase));
    EXPECT_EQ(octets[static_cast<size_t>(avant)], 'X') << c.Nom;
    EXPECT_EQ(octets[static_cast<size_t>(avant) + 1], c.Blancs ? ' ' : '\0') << c.Nom;
  }
  EXPECT_EQ(LongueurJournal, 0);  // new blocks need no pre-image
}

TEST_F(Colonnes, AnExistingBlockIsJournalledOncePerCheckpoint) {
  struct Cas { Champ champ; int32_t enregistrements; };
  // A pre-image is cut into records of 1000 data bytes, so a block needs as many records as its
  // entries have bytes: 1, 2 or 4.
  for (Cas cas : {Cas{Champ::Sexe, 1}, Cas{Champ::Mere, 2}, Cas{Champ::Deces, 4}}) {
    Colonne& c = Colonne_De(cas.champ);
    Entree(c, 10)[0] = '1';
    Marquer_Sale(c);
    Ecrire_Colonne(c);
    // Without this the block would still count as created since the last checkpoint, and the
    // rewrite below would journal nothing.
    Blanchir_Journalises();  // a save
    int32_t fin = FinBase;
    LongueurJournal = 0;
    Entree(c, 10)[0] = '2';
    Marquer_Sale(c);
    Ecrire_Colonne(c);
    EXPECT_EQ(LongueurJournal, cas.enregistrements * kTailleEnregistrementJournal) << c.Nom;
    Entree(c, 10)[0] = '3';
    Marquer_Sale(c);
    Ecrire_Colonne(c);
    EXPECT_EQ(LongueurJournal, cas.enregistrements * kTailleEnregistrementJournal) << c.Nom;
    EXPECT_EQ(FinBase, fin) << c.Nom;  // rewritten in place
    // Entry 10 lies 9 widths into block 1.
    EXPECT_EQ(base.Octets()[static_cast<size_t>(Position_BlocColonne(c, 1) - 1 + 9 * c.Largeur)], '3') << c.Nom;
    // A block created since the save is not journalled.
    Entree(c, 3001)[0] = '4';
    Marquer_Sale(c);
    Ecrire_Colonne(c);
    EXPECT_EQ(LongueurJournal, cas.enregistrements * kTailleEnregistrementJournal) << c.Nom;
  }
}

TEST_F(Colonnes, ASlotOnlyReadIsNeverWritten) {
  Ecrire_Sexe(1, "H");
  Ecrire_ColonneSexe();
  std::string avant = base.Octets();
  int32_t fin = FinBase;
  Lire_Sexe(1);
  Lire_Sexe(1001);
  Lire_Sexe(2001);
  Lire_Sexe(3001);
  // Blocks 2 to 4 were read but never written. Had one of them been treated as changed, it would
  // have been appended, moving FinBase.
  Ecrire_ColonneSexe();
  EXPECT_EQ(base.Octets(), avant);
  EXPECT_EQ(FinBase, fin);
}

TEST_F(Colonnes, ADirtyBlockLeavingTheCacheIsWrittenAndReadBack) {
  Ecrire_Pere(1, 300);
  Ecrire_Pere(1001, 301);
  // Slot B (block 2) was used last, so A has to make room; its block 1 is changed and must reach
  // the base before block 3 takes the slot.
  Ecrire_Pere(2001, 302);  // block 1 leaves the cache
  ASSERT_NE(Position_BlocColonnePere(1), 0);
  EXPECT_EQ(Colonne_De(Champ::Pere).Cache.A.Bloc, 3);
  // Each of these three reads misses and pushes out the block the next one wants, so the values
  // come back from the base and not from memory.
  EXPECT_EQ(Lire_Pere(1), 300);
  EXPECT_EQ(Lire_Pere(1001), 301);
  EXPECT_EQ(Lire_Pere(2001), 302);
}

TEST(StoreLookups, ReadTheirFixedMapsAndNothingBeyond) {
  BaseColonnesDeTest base;
  // Entry b starts at offset 4 x b - 4, so 124 is the last entry of a 32-block map and 636 that of
  // a 160-block map. The lookups must answer 0 one block further instead of reading past the
  // string.
  legacy::CarteRepertoireEvenements.replace(124, 4, Coder_Long(5000));
  legacy::CarteIndex.replace(636, 4, Coder_Long(6000));
  legacy::CarteTriPersonnes.replace(0, 4, Coder_Long(7000));
  EXPECT_EQ(Position_BlocEvenements(32), 5000);
  EXPECT_EQ(Position_BlocEvenements(33), 0);
  EXPECT_EQ(Position_BlocIndex(160), 6000);
  EXPECT_EQ(Position_BlocIndex(161), 0);
  EXPECT_EQ(Position_BlocTriPersonnes(1), 7000);
  EXPECT_EQ(Position_BlocTriPersonnes(65), 0);
  EXPECT_EQ(Position_BlocDocuments(1), 0);
  EXPECT_EQ(Position_BlocTriDocuments(33), 0);
  EXPECT_EQ(Position_BlocTriEvenements(0), 0);
}

TEST(ColumnTable, EachColumnHasTheWidthBlockAndMapPlaceOfTheFileLayout) {
  struct Cas { Champ champ; const char* nom; int32_t largeur; bool blancs; bool personne; int32_t fixe; int32_t decalage; };
  // A map of 64 four-byte positions is split in two halves of 128 bytes, which is why neighbouring
  // places differ by 128 (529, 657, 785). The last number is an offset within an overflow area;
  // persons and unions share some offsets, such as 128, so each group counts from an area of its
  // own.
  const Cas cas[] = {
      {Champ::Sexe, "Sexe", 1, true, true, 529, 128},          {Champ::Naissance, "Naissance", 4, true, true, 657, 256},
      {Champ::Deces, "Deces", 4, true, true, 785, 384},        {Champ::Pere, "Pere", 2, false, true, 913, 512},
      {Champ::Mere, "Mere", 2, false, true, 1041, 640},        {Champ::Nom, "Nom", 4, false, true, 1169, 768},
      {Champ::Texte, "Texte", 4, false, true, 1297, 896},      {Champ::Enfants, "Enfants", 4, false, true, 1425, 1024},
      {Champ::Unions, "Unions", 4, false, true, 1553, 1152},   {Champ::Documents, "Documents", 4, false, true, 2705, 1280},
      {Champ::Liens, "Liens", 4, false, true, 2961, 1408},     {Champ::Evenements, "Evenements", 4, false, true, 0, 1536},
      {Champ::Epoux, "Epoux", 2, false, false, 1681, 0},       {Champ::Epouse, "Epouse", 2, false, false, 1809, 128},
      {Champ::DebutMariage, "DebutMariage", 4, true, false, 1937, 256},
      {Champ::FinMariage, "FinMariage", 4, true, false, 2065, 384},
      {Champ::TexteMariage, "TexteMariage", 4, false, false, 2833, 512},
  };
  // These places decide where a map is found in an existing base: a changed value here means a
  // changed file layout, not a mere table edit.
  for (const Cas& c : cas) {
    const Colonne& col = Colonne_De(c.champ);
    EXPECT_STREQ(col.Nom, c.nom);
    EXPECT_EQ(col.TailleBloc(), 1000 * c.largeur) << c.nom;
    EXPECT_EQ(col.Blancs, c.blancs) << c.nom;
    EXPECT_EQ(col.Personne, c.personne) << c.nom;
    EXPECT_EQ(col.PositionFixe, c.fixe) << c.nom;
    EXPECT_EQ(col.Decalage, c.decalage) << c.nom;
    EXPECT_EQ(col.Carte.size(), 256u) << c.nom;
  }
}

// ---- the directories' and the index's blocks ------------------------------------

TEST(StoreBlocks, ANewBlockIsAppendedAndEnteredInItsFixedMap) {
  BaseColonnesDeTest base;
  struct Cas { Magasin magasin; const std::string* carte; int16_t bloc; };
  // The order of the cases matters: each appends 4000 bytes, and the positions checked after the
  // loop (+1, +4001, +8001) follow from it. The first one also proves that the reads of empty
  // blocks reserved nothing.
  for (Cas c : {Cas{Magasin::RepertoireEvenements, &legacy::CarteRepertoireEvenements, 1},
                Cas{Magasin::RepertoireDocuments, &legacy::CarteRepertoireDocuments, 32},
                Cas{Magasin::Index, &legacy::CarteIndex, 160}}) {
    EXPECT_EQ(Lire_BlocMagasin(c.magasin, c.bloc), std::string(4000, '\0'));
    const size_t taille = c.carte->size();
    int32_t fin = FinBase;
    std::string bloc(4000, 'x');
    // Gives each store's block a different first byte, so that a block fetched from the wrong
    // place cannot pass for the right one.
    bloc[0] = static_cast<char>(c.bloc);
    Ecrire_BlocMagasin(c.magasin, c.bloc, bloc);
    EXPECT_EQ(FinBase, fin + 4000);
    EXPECT_EQ(c.carte->substr(static_cast<size_t>(4 * c.bloc - 4), 4), Coder_Long(fin + 1));
    EXPECT_EQ(c.carte->size(), taille) << "the map never grows";
    EXPECT_EQ(base.Octets().substr(static_cast<size_t>(fin), 4000), bloc);
    EXPECT_EQ(Lire_BlocMagasin(c.magasin, c.bloc), bloc);
  }
  EXPECT_EQ(Position_BlocEvenements(1), kFinBaseNouvelle + 1);
  EXPECT_EQ(Position_BlocDocuments(32), kFinBaseNouvelle + 4001);
  EXPECT_EQ(Position_BlocIndex(160), kFinBaseNouvelle + 8001);
  EXPECT_EQ(LongueurJournal, 0);  // new blocks need no pre-image
  // One flag for each map entry, thus as many flags as the store can have blocks.
  EXPECT_EQ(BlocsJournalises(Magasin::RepertoireEvenements).size(), 32u);
  EXPECT_EQ(BlocsJournalises(Magasin::RepertoireDocuments).size(), 32u);
  EXPECT_EQ(BlocsJournalises(Magasin::Index).size(), 160u);
}

TEST(StoreBlocks, AnExistingBlockIsJournalledOncePerCheckpointThenRewrittenInPlace) {
  BaseColonnesDeTest base;
  for (Magasin m : {Magasin::RepertoireEvenements, Magasin::Index}) {
    Ecrire_BlocMagasin(m, 2, std::string(4000, 'a'));
    Blanchir_Journalises();  // a save
    // Starts the journal over: on the second pass it again holds four records, not eight.
    LongueurJournal = 0;
    int32_t fin = FinBase;
    Ecrire_BlocMagasin(m, 2, std::string(4000, 'b'));
    EXPECT_EQ(LongueurJournal, 4 * kTailleEnregistrementJournal);
    Ecrire_BlocMagasin(m, 2, std::string(4000, 'c'));
    EXPECT_EQ(LongueurJournal, 4 * kTailleEnregistrementJournal) << "journalled once";
    EXPECT_EQ(FinBase, fin);
    EXPECT_EQ(Lire_BlocMagasin(m, 2), std::string(4000, 'c'));
    // The journal holds the block as it stood at the save.
    std::string journal = testing_support::ReadFile(CheminJournal);
    // A record is a 4-byte position followed by 1000 bytes of the old block, so a 4000-byte block
    // takes four.
    ASSERT_EQ(journal.size(), 4u * 1004);
    int32_t p = Decoder_Long(journal.substr(0, 4));
    EXPECT_EQ(journal.substr(4, 1000), std::string(1000, 'a'));
    // The pieces are journalled in rising order, so the fourth starts 3000 bytes after the first.
    EXPECT_EQ(Decoder_Long(journal.substr(3 * 1004, 4)), p + 3000);
    // A block created since the save needs none.
    Ecrire_BlocMagasin(m, 3, std::string(4000, 'd'));
    EXPECT_EQ(LongueurJournal, 4 * kTailleEnregistrementJournal);
  }
}

// The limits in the messages follow from the maps: 32 blocks of 1000 directory entries make
// 32,000, and 160 index blocks for 64,000 entries make 400 a block. Reading is refused like
// writing, and block 0 like one too many.
TEST(StoreBlocks, ABlockBeyondTheFixedMapIsRefusedBeforeAnyWrite) {
  BaseColonnesDeTest base;
  std::string avant = base.Octets();
  struct Cas { Magasin magasin; int16_t bloc; const char* texte; };
  for (Cas c : {Cas{Magasin::RepertoireEvenements, 33,
                    "Le bloc 33 du répertoire des événements dépasse la capacité de la base (32 000 événements au plus)."},
                Cas{Magasin::RepertoireDocuments, 0,
                    "Le bloc 0 du répertoire des documents dépasse la capacité de la base (32 000 documents au plus)."},
                Cas{Magasin::Index, 161, "Le bloc 161 de l'index dépasse la capacité de la base (64 000 entrées au plus)."}}) {
    try {
      Ecrire_BlocMagasin(c.magasin, c.bloc, std::string(4000, 'z'));
      ADD_FAILURE() << c.bloc;
    } catch (const vb::RuntimeError& e) {
      EXPECT_EQ(e.number(), 5);
      EXPECT_EQ(e.description(), c.texte);
    }
    EXPECT_THROW(Lire_BlocMagasin(c.magasin, c.bloc), vb::RuntimeError);
  }
  EXPECT_EQ(FinBase, kFinBaseNouvelle);
  // Comparing all the bytes shows that the refusal came before anything was moved or appended.
  EXPECT_EQ(base.Octets(), avant);
}

TEST(StoreBlocks, AMapEntryOutsideTheFileReadsAsEmptyOnceAndIsAppendedWhenWritten) {
  BaseColonnesDeTest base;
  ScriptedMessages messages;
  // The entry itself points inside the file, but 4000 bytes from there would end 3899 bytes past
  // FinBase, so the whole length of the block has to be checked and not just its start.
  legacy::CarteRepertoireDocuments.replace(4, 4, Coder_Long(FinBase - 100));  // block 2 would end past FinBase
  messages.ExpectMsgBox("répertoire des documents");
  EXPECT_EQ(Lire_BlocMagasin(Magasin::RepertoireDocuments, 2), std::string(4000, '\0'));
  EXPECT_EQ(Lire_BlocMagasin(Magasin::RepertoireDocuments, 2), std::string(4000, '\0'));
  EXPECT_EQ(messages.MsgBoxPrompts().size(), 1u);
  int32_t fin = FinBase;
  // Block 2 is now flagged as still to be journalled. The journal must stay empty all the same,
  // since a bad map entry offers no old block to copy.
  Blanchir_Journalises();
  Ecrire_BlocMagasin(Magasin::RepertoireDocuments, 2, std::string(4000, 'e'));
  EXPECT_EQ(Position_BlocDocuments(2), fin + 1);
  EXPECT_EQ(LongueurJournal, 0);
}

// ---- value columns ------------------------------------------------------------

TEST_F(Colonnes, YearsAreRightJustifiedInFourCharacters) {
  struct Cas { const char* ecrit; const char* stocke; const char* lu; const char* cle; };
  // Short years are padded on the left and long ones keep their first four characters. The key
  // puts zeros for the blanks so that keys compare as text, and brings a minus sign to the front:
  // "-50" is stored as " -50" and gives "-050". Only an entirely blank year reads as empty; "  50"
  // keeps its blanks.
  for (Cas c : {Cas{"1850", "1850", "1850", "1850"}, Cas{"50", "  50", "  50", "0050"}, Cas{"", "    ", "", "0000"},
                Cas{"18500", "1850", "1850", "1850"}, Cas{"-50", " -50", " -50", "-050"}}) {
    Ecrire_AnneeNaissance(7, c.ecrit);
    EXPECT_EQ(std::string(Entree(Colonne_De(Champ::Naissance), 7), 4), c.stocke) << c.ecrit;
    EXPECT_EQ(Lire_AnneeNaissance(7), c.lu) << c.ecrit;
    EXPECT_EQ(Cle_AnneeNaissance(7), c.cle) << c.ecrit;
    Ecrire_AnneeDebutMariage(7, c.ecrit);
    EXPECT_EQ(Cle_AnneeDebutMariage(7), c.cle) << c.ecrit;
  }
  Ecrire_AnneeDeces(7, "a18");
  // A year that is not a number gets a key beginning with a letter, which sorts after the digits.
  EXPECT_EQ(Cle_AnneeDeces(7), "Z   ");
  Ecrire_AnneeDeces(7, "1900");
  EXPECT_EQ(Cle_AnneeDeces(7), "1900");
}

TEST_F(Colonnes, SexStoresOneCharacterAndLeavesTheChartAlone) {
  Ecrire_Sexe(3, "");
  EXPECT_EQ(Lire_Sexe(3), " ");
  Ecrire_Sexe(3, "Femme");
  EXPECT_EQ(Lire_Sexe(3), "F");
  EXPECT_EQ(BaseModifiee, "1");
  // Two separate marks: a change of sex sets BaseModifiee but leaves DonneesModifiees alone, while
  // a change of spouse sets both.
  EXPECT_EQ(DonneesModifiees, " ");
  Ecrire_Epouse(3, 9);
  EXPECT_EQ(DonneesModifiees, "1");
  EXPECT_EQ(Lire_Epouse(3), 9);
}

TEST_F(Colonnes, EveryWriteMarksTheBaseChangedEvenWithTheSameValue) {
  Ecrire_AnneeDeces(4, "1900");
  // The write-back leaves the slot unmarked, so the marks checked below can only come from the
  // second, identical write.
  Ecrire_ColonneDeces();
  BaseModifiee = " ";
  Ecrire_AnneeDeces(4, "1900");
  EXPECT_EQ(BaseModifiee, "1");
  EXPECT_EQ(Colonne_De(Champ::Deces).Cache.A.Sale, "1");
}

TEST_F(Colonnes, RecordZeroIsAnsweredWithoutABlock) {
  EXPECT_EQ(Lire_Pere(0), 0);
  EXPECT_EQ(Lire_Mere(0), 0);
  // Number 0 gives an empty text, unlike an existing number without a sex, which gives one blank.
  EXPECT_EQ(Lire_Sexe(0), "");
  EXPECT_EQ(Lire_AnneeNaissance(0), "");
  for (Champ champ : {Champ::Pere, Champ::Mere, Champ::Sexe, Champ::Naissance})
    EXPECT_EQ(Colonne_De(champ).Cache.A.Bloc, 0);
}

TEST_F(Colonnes, AParentChangeAsksForTheNumberingsAgain) {
  DeCujus1 = 1;
  DeCujus2 = 1;
  NumerosDeCujus1.assign(11, 0);
  NumerosDeCujus2.assign(11, 0);
  NumerosDeCujus1[5] = 2;
  NumerosDeCujus2[8] = 3;
  struct Cas { int32_t n, parent; int16_t recalcul1, recalcul2; };
  // A numbering is asked for again when the child or the new parent has a number in it. Person 5
  // is in the first and 8 in the second, so (5, 8) raises both flags and (6, 0) neither. Parent 20
  // lies beyond the 11 entries and must count as unnumbered, without an access past the end.
  for (Cas c : {Cas{5, 0, 1, 0}, Cas{6, 0, 0, 0}, Cas{6, 8, 0, 1}, Cas{5, 8, 1, 1}, Cas{6, 20, 0, 0}}) {
    RecalculDeCujus1 = RecalculDeCujus2 = 0;
    DonneesModifiees = " ";
    Ecrire_Pere(c.n, c.parent);
    EXPECT_EQ(RecalculDeCujus1, c.recalcul1) << c.n << " " << c.parent;
    EXPECT_EQ(RecalculDeCujus2, c.recalcul2) << c.n << " " << c.parent;
    EXPECT_EQ(DonneesModifiees, "1");
    EXPECT_EQ(Lire_Pere(c.n), c.parent);
  }
  RecalculDeCujus1 = RecalculDeCujus2 = 0;
  // The mother follows the same rule through her own column.
  Ecrire_Mere(5, 0);
  EXPECT_EQ(RecalculDeCujus1, 1);
  EXPECT_EQ(RecalculDeCujus2, 0);
}

TEST_F(Colonnes, NumbersBeyondTheCapacityAreRefusedBeforeAnyWrite) {
  // Puts a block in the base and in the cache first, so that the refused calls have something they
  // could have spoiled.
  Ecrire_Sexe(1, "H");
  Ecrire_ColonneSexe();
  std::string avant = base.Octets();
  int32_t fin = FinBase;
  BaseModifiee = " ";
  try {
    Ecrire_Sexe(64001, "H");
    ADD_FAILURE() << "person 64001 accepted";
  } catch (const vb::RuntimeError& e) {
    EXPECT_EQ(e.number(), 5);
    EXPECT_NE(e.description().find("64 000 personnes"), std::string::npos) << e.description();
  }
  EXPECT_THROW(Ecrire_Epoux(64001, 1), vb::RuntimeError);
  EXPECT_THROW(Ecrire_Pere(2, 65536), vb::RuntimeError);
  EXPECT_THROW(Lire_Pere(70000), vb::RuntimeError);
  // Writes back all columns, so a slot wrongly marked by a refused call would show up in the bytes
  // or in FinBase.
  Ecrire_Colonnes();
  EXPECT_EQ(BaseModifiee, " ");
  EXPECT_EQ(FinBase, fin);
  EXPECT_EQ(base.Octets(), avant);
  EXPECT_EQ(Lire_Pere(2), 0);
}

// ---- damaged files ------------------------------------------------------------

TEST_F(Colonnes, AParentBeyondTheHighestPersonReadsAsNoneOnce) {
  ASSERT_TRUE(Ouvrir_Catalogue(testing_support::TestCataloguePath()));
  // Lowers the limit set by the fixture, so that 99 is still a valid parent and 65000 is not.
  NumeroMaxPersonne = 100;
  Ecrire_Pere(7, 99);
  // Puts the number straight into the cached block, as if loaded from a damaged base, without
  // going through Ecrire_Pere.
  std::memcpy(Entree(Colonne_De(Champ::Pere), 7), Coder_EntierPositif(65000).data(), 2);
  messages.ExpectMsgBox("7");
  EXPECT_EQ(Lire_Pere(7), 0);
  EXPECT_EQ(Lire_Pere(7), 0);
  EXPECT_EQ(messages.MsgBoxPrompts().size(), 1u);
}

TEST_F(Colonnes, AMapEntryBeyondTheEndReadsAsEmptyOnceAndIsNotWrittenThere) {
  CarteMere().replace(0, 4, Coder_Long(FinBase + 10));
  messages.ExpectMsgBox("Mere");
  EXPECT_EQ(Lire_Mere(3), 0);
  Lire_Mere(1001);
  Lire_Mere(2001);
  // Records 1001 and 2001 pushed block 1 out, so this is a fresh load with the same bad entry. The
  // silence comes from the column's Signales flag, which outlives the cached block.
  EXPECT_EQ(Lire_Mere(4), 0);  // loaded again: told only once
  EXPECT_EQ(messages.MsgBoxPrompts().size(), 1u);
  // Written, the block goes to the end of the file as a new one.
  int32_t fin = FinBase;
  Ecrire_Mere(3, 1);
  Ecrire_ColonneMere();
  // Writing replaces the bad entry with a good one, and FinBase grows by one block of 1000
  // two-byte entries.
  EXPECT_EQ(Position_BlocColonneMere(1), fin + 1);
  EXPECT_EQ(FinBase, fin + 2000);
  EXPECT_EQ(LongueurJournal, 0);
  EXPECT_EQ(Lire_Mere(3), 1);
}

}  // namespace
