/*
 * Exercises the places base on real files in a test folder: a builder writes a base, the tests
 * open it, read and change it through the public functions, then compare the results with the raw
 * bytes on disk. The open base lives in globals, so a test closes it before looking at the
 * finished file or replacing its bytes, and reopens it to read from disk instead of from memory.
 * File positions count from 1 and numbers are four bytes, highest byte first. The last test forks
 * a child that is killed at a chosen write, and the parent then checks what a new session finds.
 */
#include "ui/pickers/places/communes.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/message.h"
#include "common/packed.h"
#include "platform/files.h"
#include "testing/scripted_messages.h"
#include "testing/test_folder.h"
#include "tools/places_builder.h"

using testing_support::ReadFile;
using testing_support::ScriptedMessages;
using testing_support::WriteFile;

namespace {

// Reads the number at a position counted from 1, as the header and directories store them:
// position 1 is byte 0 of the string. Position 0, the mark of an absent block or record, wraps to
// a huge offset and substr throws std::out_of_range, so callers check for 0 first.
int32_t Long_A(const std::string& octets, int32_t position) {
  return Decoder_Long(std::string_view(octets).substr(static_cast<size_t>(position - 1), 4));
}

class BaseCommunes : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Ouvrir_Catalogue(testing_support::TestCataloguePath()));
    chemin = dossier.File("Communes.tvx");
  }
  // The hook is a global that outlives the fixture, so it is cleared before the close, whose
  // writes would call it. The close also runs after tests that closed the base themselves or had
  // the opening refused, so it must accept that nothing is open.
  void TearDown() override {
    AvantEcritureCommunes = nullptr;
    Fermer_Communes();
  }
  void Demo() {
    places_builder::Ecrire_Base(chemin, places_builder::Departement_Demo());
    ASSERT_TRUE(Ouvrir_Communes(chemin));
  }
  // Chercher_CodeCommune gives 0 for an unknown code. The check is an EXPECT because ASSERT needs
  // a function returning void; after a failure the test goes on with n = 0.
  int32_t Numero(const std::string& code) {
    int32_t n = Chercher_CodeCommune(code);
    EXPECT_NE(n, 0) << code;
    return n;
  }
  testing_support::TestFolder dossier;
  std::string chemin;
  ScriptedMessages messages;
};

// ---- the file's bytes ---------------------------------------------------------------

TEST_F(BaseCommunes, TheHeaderOfABuiltBaseGivesItsEndCountsAndBlockMaps) {
  places_builder::Ecrire_Base(chemin, places_builder::Departement_Demo());
  const std::string f = ReadFile(chemin);
  const auto lieux = places_builder::Departement_Demo();
  // The stored end is the position of the last byte, counted from 1, so it equals the file's
  // length.
  EXPECT_EQ(Long_A(f, 1), static_cast<int32_t>(f.size()));
  EXPECT_EQ(Long_A(f, 5), static_cast<int32_t>(lieux.size()));
  EXPECT_EQ(Long_A(f, 525), 2);  // two comments
  // A count of 4 bytes and a map of 64 * 4 bytes take 260 bytes per kind of record, after the 4
  // bytes of the end: counts sit at 5, 265, 525 and 785, maps at 9, 269, 529 and 789, and the
  // header ends at 1044.
  const int32_t mots = Long_A(f, 265), cles = Long_A(f, 785);
  EXPECT_GT(mots, 30);
  EXPECT_GT(cles, 20);
  EXPECT_LT(cles, mots);  // some words share a phonetic key
  // Each map: block 1 written, inside the file, the 63 others 0.
  for (int32_t carte : {9, 269, 529, 789}) {
    int32_t bloc = Long_A(f, carte);
    EXPECT_GE(bloc, kDebutDonneesCommunes) << carte;
    EXPECT_LE(bloc + kTailleBlocCommunes - 1, Long_A(f, 1)) << carte;
    for (int b = 2; b <= 64; ++b) EXPECT_EQ(Long_A(f, carte + 4 * (b - 1)), 0) << carte << " " << b;
  }
  // The first place record starts the data.
  const int32_t blocCommunes = Long_A(f, 9);
  // Entry 1 of the first places block is the position of place 1.
  EXPECT_EQ(Long_A(f, blocCommunes), kDebutDonneesCommunes);
  EXPECT_EQ(f.substr(kDebutDonneesCommunes - 1, 16), std::string("96##Val-de-Brume"));
}

TEST_F(BaseCommunes, APlaceRecordHoldsItsFieldsBetweenSeparators) {
  // Three zero bytes, to which the case below adds \x07 to make the number 7. The explicit length
  // is needed because a literal alone would stop at its first zero byte.
  const std::string zero4 = std::string("\0\0\0", 3);
  struct Cas {
    std::string code, agglo, nom;
    int32_t commentaire;
    std::string comReg, cp, attendu;
  } cas[] = {
      {"96017", "", "Brumeville (96)", 0, "", "96000/96100",
       "96017##Brumeville (96)##96000/96100##" + Coder_Long(48210) + Coder_Long(3412)},
      {"96017", "96001", "Brumeville (96)", 7, "96002", "96000",
       "96017#96001#Brumeville (96)\xFF" + zero4 + "\x07#96002#96000##" + Coder_Long(48210) +
           Coder_Long(3412)},
      // "#" would end a field early, byte 255 in the name would start a number.
      {"9#6", "", "Ha\xFF-les-Pr\xE9s", 0, "", "96#1",
       "9*6##Hay-les-Pr\xE9s##96*1##" + Coder_Long(48210) + Coder_Long(3412)},
  };
  for (const Cas& c : cas) {
    std::string r = Composer_FicheCommune(c.agglo, c.code, c.nom, c.commentaire, c.comReg, c.cp, 48210, 3412);
    EXPECT_EQ(r, c.attendu) << c.nom;
    // Byte 255 marks a comment number after the name and is left out when the number is 0.
    // Searching the whole record works because 48210 (00 00 BC 52) and 3412 (00 00 0D 54) contain
    // no such byte; other test values could break this check.
    EXPECT_EQ(r.find('\xFF') != std::string::npos, c.commentaire != 0) << c.nom;
  }
}

TEST_F(BaseCommunes, EveryReaderGivesBackWhatWasWritten) {
  Demo();
  const int32_t n = Numero("96017");
  EXPECT_EQ(Lire_CodeCommune(n), "96017");
  EXPECT_EQ(Lire_NomCommune(n), "Brumeville (96)");
  EXPECT_EQ(Lire_CodeAgglo(n), "");
  EXPECT_EQ(Lire_CodesPostaux(n), "96000/96100");
  EXPECT_EQ(Lire_Population(n), 48210);
  EXPECT_EQ(Lire_Superficie(n), 3412);
  EXPECT_EQ(Lire_NumeroCommentaire(n), 1);
  EXPECT_EQ(Lire_Commentaire(n), "Chef-lieu du département. Registres paroissiaux conservés depuis 1612.");

  const int32_t villebrune = Numero("96095");
  EXPECT_EQ(Lire_CodeAgglo(villebrune), "96017");
  EXPECT_EQ(Lire_Agglomeration(villebrune), "Brumeville (96)");
  EXPECT_EQ(Lire_NumeroCommentaire(villebrune), 0);
  // Comment number 0 means the place has none, and the reader turns it into an empty text.
  EXPECT_EQ(Lire_Commentaire(villebrune), "");
  // An agglomeration code that no place has gives an empty name.
  EXPECT_EQ(Lire_CodeComReg(Numero("96055")), "96099");
  EXPECT_EQ(Chercher_CodeCommune("96099"), 0);
  EXPECT_EQ(Chercher_CodeCommune("0"), 0);
  EXPECT_EQ(Chercher_CodeCommune("99999"), 0);
  // A place number without a record reads as empty.
  ++NombreCommunes;
  EXPECT_EQ(Lire_NomCommune(NombreCommunes), "");
  EXPECT_EQ(Lire_Population(NombreCommunes), 0);
  // The count goes back down before the loop below, which would otherwise reach the place without
  // a record.
  --NombreCommunes;

  // Every place is found by its code, the département first.
  EXPECT_EQ(Lire_NomCommune(1), "Val-de-Brume");
  // Also proves the codes unique in the demo base: of two places sharing a code, the search could
  // give back only one.
  for (int32_t i = 1; i <= NombreCommunes; ++i) EXPECT_EQ(Chercher_CodeCommune(Lire_CodeCommune(i)), i);
}

TEST_F(BaseCommunes, WordsListTheirPlacesAndPhoneticKeysTheirWords) {
  Demo();
  std::string texte = "saint";
  const int32_t w = Chercher_Mot(texte);
  EXPECT_EQ(texte, "Saint");
  // Chercher_Mot gives an insertion point even when the word is absent, so finding "Saint" at w
  // has to be checked before its list means anything.
  ASSERT_EQ(Lire_MotIndex(w), "Saint");
  const std::string liste = Lire_CommunesMot(w);
  ASSERT_EQ(Nombre_Numeros(liste), 2);
  EXPECT_EQ(Lire_NomCommune(Lire_Numero(liste, 1)), "Saint-Aubin-des-Landes (96)");
  EXPECT_EQ(Lire_NomCommune(Lire_Numero(liste, 2)), "Saint-Guénolé-de-Brume (96)");

  // "Aubin" and "Aubine" share a key, and its record lists both.
  texte = "Aubin";
  const int32_t aubin = Chercher_Mot(texte);
  texte = "Aubine";
  const int32_t aubine = Chercher_Mot(texte);
  const std::string cle = Lire_CleSoundexMot(aubin);
  ASSERT_EQ(cle.size(), 4u);
  EXPECT_EQ(Lire_CleSoundexMot(aubine), cle);
  const int32_t k = Chercher_CleSoundex(cle);
  ASSERT_NE(k, 0);
  EXPECT_EQ(Lire_CleSoundex(k), cle);
  EXPECT_EQ(Lire_MotSoundex(k, 1), aubin);
  EXPECT_EQ(Lire_MotSoundex(k, 2), aubine);
  // Word indexes in a phonetic record start at 1, and an index past the last word gives 0 as the
  // end mark.
  EXPECT_EQ(Lire_MotSoundex(k, 3), 0);
  // Unlike the word search, the key search is exact: an unknown key gives 0, not the next one.
  EXPECT_EQ(Chercher_CleSoundex("Q999"), 0);
}

TEST_F(BaseCommunes, AWordSearchGivesTheFirstWordThatDoesNotSortBefore) {
  Demo();
  struct Cas {
    std::string tape, capitalise;
  } cas[] = {{"brumeville", "Brumeville"}, {"BRU", "Bru"}, {"a", "A"}, {"zzz", "Zzz"},
             {"ormeaux", "Ormeaux"},       {"orm", "Orm"}, {"éTANG", "Étang"}, {"", ""}};
  for (const Cas& c : cas) {
    std::string texte = c.tape;
    int32_t w = Chercher_Mot(texte);
    EXPECT_EQ(texte, c.capitalise);
    // Finds the expected place by a plain scan with std::string's byte order. The words must be
    // stored in that same order for the search to agree, which puts accented capitals after the
    // plain letters.
    int32_t attendu = 1;
    while (attendu <= NombreMots && Lire_MotIndex(attendu) < c.capitalise) ++attendu;
    EXPECT_EQ(w, attendu) << c.tape;
  }
  std::string apres = "ûzz";  // after the accented capitals too
  EXPECT_EQ(Chercher_Mot(apres), NombreMots + 1);
  // With no words the answer is still NombreMots + 1, here 1.
  NombreMots = 0;
  std::string vide = "Paris";
  EXPECT_EQ(Chercher_Mot(vide), 1);
}

// ---- writing ---------------------------------------------------------------------------

TEST_F(BaseCommunes, APlaceWrittenTwiceGivesTwoRecordsAndTheDirectoryPointsAtTheSecond) {
  Demo();
  const int32_t n = Numero("96025");
  const int32_t fin0 = FinCommunes;
  // The numbers take four bytes whatever their value, so 1 and 2 give the same length as 377 and
  // 905. Here l is 35: 27 bytes of text and separators, then 8 of numbers. The copies start at
  // fin0 + 1 and fin0 + 36, and the end moves by 70.
  const int32_t l = static_cast<int32_t>(Composer_FicheCommune("", "96025", "CRESSY (96)", 0, "", "96250", 1, 2).size());
  ASSERT_TRUE(Ecrire_Commune(n, "", "96025", "CRESSY (96)", 0, "", "96250", 377, 905));
  const int32_t premiere = Position_Commune(n);
  // The ÿ is byte 255, which the record stores as "y". One byte replaces one byte, so this copy is
  // as long as the first.
  ASSERT_TRUE(Ecrire_Commune(n, "", "96025", "Cressÿ (96)", 0, "", "96250", 377, 905));
  EXPECT_EQ(premiere, fin0 + 1);
  EXPECT_EQ(Position_Commune(n), fin0 + 1 + l);
  EXPECT_EQ(FinCommunes, fin0 + 2 * l);
  EXPECT_EQ(Lire_NomCommune(n), "Cressy (96)");
  Fermer_Communes();
  const std::string f = ReadFile(chemin);
  // Closing adds nothing to the length: the changed directory block already has its place in the
  // file and goes back there.
  EXPECT_EQ(static_cast<int32_t>(f.size()), fin0 + 2 * l);
  EXPECT_EQ(Long_A(f, 1), fin0 + 2 * l);
  // The first copy stays in the file untouched; only the directory has stopped pointing at it.
  EXPECT_EQ(f.substr(static_cast<size_t>(premiere - 1), 18), "96025##CRESSY (96)");
  ASSERT_TRUE(Ouvrir_Communes(chemin));
  EXPECT_EQ(Lire_NomCommune(n), "Cressy (96)");
  EXPECT_EQ(Lire_Population(n), 377);
}

TEST_F(BaseCommunes, ACommentIsAppendedClearedAndKeptReadable) {
  Demo();
  const int32_t n = Numero("96061");
  // The caller takes the new number by raising the count itself; the demo base has two comments,
  // so c is 3.
  const int32_t c = ++NombreCommentaires;
  const int32_t fin0 = FinCommunes;
  Ecrire_Commentaire(c, "Voir la note #3");
  EXPECT_EQ(Position_Commentaire(c), fin0 + 1);
  ASSERT_TRUE(Ecrire_Commune(n, "", "96061", "Noirval (96)", c, "", "96610", 519, 1150));
  EXPECT_EQ(Lire_Commentaire(n), "Voir la note *3");
  // A comment keeps what the reader can give back.
  Ecrire_Commentaire(c, std::string(450, 'x'));
  // The place record holds only the comment's number, so the new text shows without the place
  // being written again.
  EXPECT_EQ(Lire_Commentaire(n), std::string(399, 'x'));
  Ecrire_Commentaire(c, "");
  EXPECT_EQ(Position_Commentaire(c), 0);
  EXPECT_EQ(Lire_Commentaire(n), "");
  Fermer_Communes();
  const std::string f = ReadFile(chemin);
  // Clearing sets the directory entry to 0 and nothing more: the count stays 3, and the place
  // record still carries number 3, which now reads as an empty text.
  EXPECT_EQ(Long_A(f, 525), 3);
  EXPECT_NE(f.find(std::string("Noirval (96)\xFF") + Coder_Long(3) + "#"), std::string::npos);
}

TEST_F(BaseCommunes, APlaceRecordLongerThanTheReaderTakesIsRefused) {
  Demo();
  const int32_t n = Numero("96025");
  const int32_t fin0 = FinCommunes, position = Position_Commune(n);
  messages.ExpectMsgBox("M2983");
  // The text and separators take 296 bytes and the two numbers 8 more, so the record is 304 bytes,
  // just over the 300 the reader takes.
  EXPECT_FALSE(Ecrire_Commune(n, "", "96025", std::string(280, 'C'), 0, "", "96250", 377, 905));
  EXPECT_EQ(FinCommunes, fin0);
  EXPECT_EQ(Position_Commune(n), position);
  EXPECT_EQ(Lire_NomCommune(n), "Cressy (96)");
}

// A damaged place record whose comment number lies past what a directory
// holds, or whose population or area no writer gives, reads those as none:
// the place stays readable and is written back (its comment too) without a
// run-time error.
TEST_F(BaseCommunes, ADamagedNumberOfAPlaceRecordReadsAsNoneAndThePlaceCanBeWrittenBack) {
  Demo();
  const int32_t n = Numero("96025");
  // Comment 7 is given so that the record has a marker and four number bytes to damage. Each case
  // replaces four bytes by four, so the offsets counted from the marker and from the end stay
  // right.
  const std::string sain = Composer_FicheCommune("", "96025", "Cressy (96)", 7, "", "96250", 377, 905);
  const size_t marque = sain.find('\xFF'), taille = sain.size();
  // The directories hold 64 * 2500 = 160000 entries, so number 160001 would need a 65th block.
  // Bytes FF FF FF FF read as -1, and 80 00 00 01 as a large negative number.
  struct Cas {
    const char* nom;
    size_t position;  // of the 4 bytes replaced
    std::string octets;
    int32_t commentaire, population, superficie;
  } cas[] = {
      {"comment past the directories", marque + 1, Coder_Long(kMaxRecordsCommunes + 1), 0, 377, 905},
      {"negative comment", marque + 1, "\xFF\xFF\xFF\xFF", 0, 377, 905},
      {"negative population", taille - 8, std::string("\x80\0\0\x01", 4), 7, 0, 905},
      {"negative area", taille - 4, "\xFF\xFF\xFF\xFE", 7, 377, 0},
  };
  for (const Cas& c : cas) {
    std::string r = sain;
    r.replace(c.position, 4, c.octets);
    // Goes round Ecrire_Commune, which would compose a sound record: the damaged bytes are
    // appended as they are and the directory is pointed at them.
    Pointer_Commune(n, Ajouter_Communes(r));
    // The place number is the same in each case while its record changes, so the new one is loaded
    // explicitly before the readers are asked.
    Charger_Commune(n);
    EXPECT_EQ(Lire_NomCommune(n), "Cressy (96)") << c.nom;
    EXPECT_EQ(Lire_CodesPostaux(n), "96250") << c.nom;
    EXPECT_EQ(Lire_NumeroCommentaire(n), c.commentaire) << c.nom;
    EXPECT_EQ(Lire_Population(n), c.population) << c.nom;
    EXPECT_EQ(Lire_Superficie(n), c.superficie) << c.nom;
    // What the places window's update does with what it read.
    const int32_t commentaire = Lire_NumeroCommentaire(n);
    if (commentaire != 0) Ecrire_Commentaire(commentaire, "Registres lacunaires.");
    ASSERT_TRUE(Ecrire_Commune(n, Lire_CodeAgglo(n), Lire_CodeCommune(n), "Cressy-le-Haut (96)", commentaire,
                               Lire_CodeComReg(n), Lire_CodesPostaux(n), Lire_Population(n), Lire_Superficie(n)))
        << c.nom;
    EXPECT_EQ(Lire_NomCommune(n), "Cressy-le-Haut (96)") << c.nom;
    EXPECT_EQ(Lire_Population(n), c.population) << c.nom;
  }
}

TEST_F(BaseCommunes, RecordsOfTheSecondBlockAndANeverWrittenBlock) {
  places_builder::Ecrire_BaseGeneree(chemin, {2501, 10, 5, 2499, 0});
  const std::string f = ReadFile(chemin);
  ASSERT_TRUE(Ouvrir_Communes(chemin));
  // Place 2501 is entry 1 of block 2.
  const int32_t bloc2 = Lire_CarteCommunes(2);
  // A 0 in the map means a block never written, and Long_A cannot read at position 0.
  ASSERT_NE(bloc2, 0);
  EXPECT_EQ(Position_Commune(2501), Long_A(f, bloc2));
  EXPECT_EQ(Lire_CodeCommune(2501), "002501");
  // Entry 2500 is the last of its block: 4 * 2499 = 9996 bytes in, it fills bytes 9997 to 10000.
  EXPECT_EQ(Position_Commune(2500), Long_A(f, Lire_CarteCommunes(1) + 4 * 2499));
  // Comment block 2 was never written: its entries read as 0 until the
  // first write, and the block goes to the end of the file on write-back.
  EXPECT_EQ(Lire_CarteCommentaires(2), 0);
  NombreCommentaires = 2501;
  EXPECT_EQ(Position_Commentaire(2501), 0);
  EXPECT_EQ(Lire_TexteCommentaire(2501), "");
  Ecrire_Commentaire(2501, "Nouveau");
  // The 7 letters and one closing byte make an 8-byte record, so its first byte is at FinCommunes
  // - 7. The block written next starts at record + 8, and its 10000 bytes end at record + 7 +
  // 10000.
  const int32_t record = FinCommunes - 7;
  Ecrire_BlocCommentaires();
  EXPECT_EQ(Lire_CarteCommentaires(2), record + 8);
  EXPECT_EQ(FinCommunes, record + 7 + kTailleBlocCommunes);
  Fermer_Communes();
  const std::string g = ReadFile(chemin);
  EXPECT_EQ(Long_A(g, 529 + 4), record + 8);
  // Comment 2501 is entry 1 of block 2, so the block's first four bytes hold the record's
  // position.
  EXPECT_EQ(Long_A(g, record + 8), record);
  EXPECT_EQ(Long_A(g, 525), 2501);
  EXPECT_EQ(static_cast<int32_t>(g.size()), Long_A(g, 1));
}

// ---- opening -------------------------------------------------------------------------

TEST_F(BaseCommunes, AHeaderThatDoesNotFitTheFileIsRefusedAndTheFileLeftAlone) {
  places_builder::Ecrire_Base(chemin, places_builder::Departement_Demo());
  const std::string bon = ReadFile(chemin);
  const int32_t longueur = static_cast<int32_t>(bon.size());
  // The block at longueur - 100 starts inside the file but its 10000 bytes run past the end.
  // Position 269 + 4 * 10 is entry 11 of the word map, which the demo base leaves at 0, so map
  // entries beyond the blocks in use are checked too.
  struct Cas {
    const char* quoi;
    int32_t position;
    int32_t valeur;
  } cas[] = {
      {"end past the file", 1, longueur + 1},
      {"end inside the header", 1, 100},
      {"negative count", 5, -1},
      {"too many words", 265, kMaxRecordsCommunes + 1},
      {"block past the end", 9, longueur - 100},
      {"block inside the header", 269 + 4 * 10, 500},
      {"negative block", 789, -5},
  };
  for (const Cas& c : cas) {
    std::string f = bon;
    // The unsigned copy keeps the bit pattern of a negative value for the shifts: -5 becomes FF FF
    // FF FB.
    uint32_t v = static_cast<uint32_t>(c.valeur);
    for (int i = 0; i < 4; ++i) f[static_cast<size_t>(c.position - 1 + i)] = static_cast<char>(v >> (24 - 8 * i));
    WriteFile(chemin, f);
    messages.ExpectMsgBox("M2982");
    EXPECT_FALSE(Ouvrir_Communes(chemin)) << c.quoi;
    EXPECT_FALSE(Communes_Ouvertes());
    EXPECT_EQ(ReadFile(chemin), f) << c.quoi;
  }
  // 600 bytes cannot hold the 1044 of the header.
  WriteFile(chemin, bon.substr(0, 600));
  messages.ExpectMsgBox("M2982");
  EXPECT_FALSE(Ouvrir_Communes(chemin));
  // The sound file must still open after the refusals, so a refusal may leave nothing behind that
  // blocks the next opening.
  WriteFile(chemin, bon);
  EXPECT_TRUE(Ouvrir_Communes(chemin));
}

TEST_F(BaseCommunes, AFileThatCannotBeWrittenIsRefused) {
  messages.ExpectMsgBox("M2981");
  EXPECT_FALSE(Ouvrir_Communes(dossier.File("Absent.tvx")));
  // Opening must not create a missing file.
  EXPECT_FALSE(vb::FileExists(dossier.File("Absent.tvx")));
  if (::geteuid() == 0) return;  // the super-user writes anything
  places_builder::Ecrire_Base(chemin, places_builder::Departement_Demo());
  ::chmod(vb::OsPath(chemin).c_str(), 0444);
  messages.ExpectMsgBox("M2981");
  EXPECT_FALSE(Ouvrir_Communes(chemin));
}

// ---- the cache ----------------------------------------------------------------------------

TEST_F(BaseCommunes, TwoSlotsServeTheSearchesAndEachBlockIsReadOnceInOrder) {
  places_builder::Ecrire_BaseGeneree(chemin, {7501, 0, 0, 0, 0});
  ASSERT_TRUE(Ouvrir_Communes(chemin));
  for (int32_t n = 1; n <= NombreCommunes; ++n) Lire_CodeCommune(n);
  // 7501 places need four directory blocks, three full ones and one with a single entry. Reading
  // in order loads each of them once.
  EXPECT_EQ(Statistiques_Communes().blocsLus[0], 4);
  // A search walks blocks 1 to 4 and keeps the last two.
  EXPECT_EQ(Chercher_CodeCommune("000001"), 1);
  EXPECT_EQ(Chercher_CodeCommune("007501"), 7501);
  const int64_t avant = Statistiques_Communes().blocsLus[0];
  // Places 7400, 7000 and 7499 are in block 3 (5001 to 7500) and 7501 is in block 4. Going back
  // and forth reads nothing more only because both blocks stay in memory; a single slot would
  // reload at each change.
  for (int32_t n : {7400, 7501, 7000, 7499}) Lire_CodeCommune(n);
  EXPECT_EQ(Statistiques_Communes().blocsLus[0], avant);
}

// ---- a run of updates stopped anywhere -------------------------------------------------

int g_points = 0, g_arret = 0;
// Runs before the write it counts, so a stop at point k leaves k - 1 points done. SIGKILL lets no
// cleanup or closing write run. The count is at least 1 when compared, so g_arret = 0 never stops
// the process.
void Compter() {
  if (++g_points == g_arret) ::kill(::getpid(), SIGKILL);
}

struct Valeur {
  std::string nom, commentaire;
};

// Places spread over four blocks: new names, new first comments (crossing
// into comment block 2, never written), changed and cleared comments.
constexpr int32_t kCommunes[] = {3, 2600, 5100, 7400, 4, 2601, 5101, 7401, 2, 2602, 5102, 7402, 1};

// Depends on n alone, so the parent can work out what the killed child was writing. Places 2601,
// 5101, 7401 and 1 leave remainder 1 and get an empty comment; the others get a text.
Valeur Nouvelle(int32_t n) {
  if (n % 4 == 1) return {"Nouveau " + std::to_string(n), ""};
  return {"Lieu neuf " + std::to_string(n), "Nouveau commentaire " + std::to_string(n)};
}

// Writes the comment before the place record that refers to it, so a stop between the two never
// leaves a place naming a comment still to be written. A cleared comment also has its number
// dropped from the place.
void Mettre_A_Jour() {
  for (int32_t n : kCommunes) {
    Valeur v = Nouvelle(n);
    int32_t c = Lire_NumeroCommentaire(n);
    if (v.commentaire.empty() && c != 0) {
      Ecrire_Commentaire(c, "");
      c = 0;
    } else if (!v.commentaire.empty()) {
      // Only a place without a comment takes a new number; the others keep theirs and get a new
      // text under it.
      if (c == 0) c = ++NombreCommentaires;
      Ecrire_Commentaire(c, v.commentaire);
    }
    Ecrire_Commune(n, Lire_CodeAgglo(n), Lire_CodeCommune(n), v.nom, c, Lire_CodeComReg(n),
                   Lire_CodesPostaux(n), Lire_Population(n), Lire_Superficie(n));
  }
}

TEST_F(BaseCommunes, ARunOfUpdatesKilledAnywhereLeavesEveryPlaceAtItsOldOrNewValue) {
  places_builder::Ecrire_BaseGeneree(chemin, {7600, 20, 5, 2499, 0});
  const std::string s0 = ReadFile(chemin);
  ASSERT_TRUE(Ouvrir_Communes(chemin));
  std::vector<Valeur> anciennes;
  // Place 6999 is not updated but shares directory block 3 with 5100 and 7400, so it shows whether
  // rewriting a block harms its other entries.
  const std::string nom6999 = Lire_NomCommune(6999);
  for (int32_t n : kCommunes) anciennes.push_back({Lire_NomCommune(n), Lire_Commentaire(n)});
  // The whole run once, counting its points.
  g_points = 0;
  g_arret = 0;
  AvantEcritureCommunes = Compter;
  Mettre_A_Jour();
  Fermer_Communes();
  AvantEcritureCommunes = nullptr;
  const int points = g_points;
  // Without this check, a hook that was no longer called would leave the loop below with nothing
  // to test.
  ASSERT_GT(points, 30);

  for (int k = 1; k <= points; ++k) {
    // Each point starts from the same bytes. The base is closed at this time, so the child
    // inherits no open file or cached block of it.
    WriteFile(chemin, s0);
    pid_t pid = ::fork();
    if (pid == 0) {
      g_points = 0;
      g_arret = k;
      AvantEcritureCommunes = Compter;
      // _exit skips the destructors and exit handlers of the test run copied by fork, which belong
      // to the parent.
      if (!Ouvrir_Communes(chemin)) ::_exit(3);
      Mettre_A_Jour();
      Fermer_Communes();
      ::_exit(0);
    }
    int statut = 0;
    ::waitpid(pid, &statut, 0);
    // Point k lies within the counted run, so the child must die by the signal; a refused opening
    // (3) or a completed run (0) fails here.
    ASSERT_TRUE(WIFSIGNALED(statut)) << "point " << k;
    // The next session opens the file and appends to it; nothing it wrote
    // before the stop may be overwritten.
    ASSERT_TRUE(Ouvrir_Communes(chemin)) << "point " << k;
    // If c were a number already used by a place saved before the stop, that place would read
    // "Témoin", which is neither its old nor its new comment, and fail below.
    const int32_t temoin = 7000, c = ++NombreCommentaires;
    Ecrire_Commentaire(c, "Témoin");
    Ecrire_Commune(temoin, "", Lire_CodeCommune(temoin), "Témoin", c, "", "", 1, 2);
    Fermer_Communes();
    ASSERT_TRUE(Ouvrir_Communes(chemin)) << "point " << k;
    for (size_t i = 0; i < std::size(kCommunes); ++i) {
      int32_t n = kCommunes[i];
      Valeur v = Nouvelle(n);
      std::string nom = Lire_NomCommune(n), commentaire = Lire_Commentaire(n);
      // Name and comment are compared separately because they are written in separate steps: a
      // stop between them may leave a new comment beside the old name.
      EXPECT_TRUE(nom == anciennes[i].nom || nom == v.nom) << "point " << k << " place " << n << ": " << nom;
      EXPECT_TRUE(commentaire == anciennes[i].commentaire || commentaire == v.commentaire)
          << "point " << k << " place " << n << ": " << commentaire;
    }
    EXPECT_EQ(Lire_NomCommune(temoin), "Témoin") << "point " << k;
    EXPECT_EQ(Lire_Commentaire(temoin), "Témoin") << "point " << k;
    EXPECT_EQ(Lire_NomCommune(6999), nom6999) << "point " << k;
    Fermer_Communes();
  }
}

}  // namespace
