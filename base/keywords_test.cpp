/*
 * Exercises the definition records on a newly created base: their byte layout, the
 * append-and-repoint rule, the sliced reading of index lists and the one-entry cache.
 * Ecrire_Indice leaves its record in that cache, so a test that wants the stored bytes calls
 * Effacer_CacheIndice before reading.
 */
#include "base/keywords.h"

#include <gtest/gtest.h>

#include "base/testing_base.h"
#include "common/message.h"
#include "common/packed.h"

using testing_support::BaseDeTest;

namespace {

class MotsCles : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Ouvrir_Catalogue(testing_support::TestCataloguePath()));
    ASSERT_TRUE(base.Creer());
  }
  // An index list of `compte` entries (7, 8, 9 ...) appended to the base.
  static int32_t Ajouter_Liste(int32_t compte) {
    // The count comes first, then the numbers, four bytes each: a count of 3 gives 3, 7, 8, 9. The
    // returned position is what a definition stores.
    std::string liste = Coder_Long(compte);
    for (int32_t i = 0; i < compte; ++i) liste += Coder_Long(7 + i);
    return Ajouter_Base(liste);
  }
  BaseDeTest base;
};

TEST_F(MotsCles, DefinitionsOfANewBase) {
  const char* attendues[] = {"|BIRN", "¶FNAM", "$BIRT", "@MARR", "~DEAT", "\\OCCU",
                             "°CHR", "^BURI", "%RESI", "¤DIV", "²OTHR"};
  for (int16_t n = 1; n <= 11; ++n) EXPECT_EQ(Lire_Indice(n), attendues[n - 1]) << n;
  int16_t un = 1, deux = 2, douze = 12;
  // A non-zero position alone makes a type indexed, even while its list is empty.
  EXPECT_EQ(Lire_PositionIndice(un), 741);
  EXPECT_EQ(Lire_ListeIndice(un), "");  // the surname index has no entry yet
  EXPECT_EQ(Lire_PositionIndice(deux), 0);
  EXPECT_EQ(Lire_Indice(douze), "");
  EXPECT_EQ(Lire_LibelleIndice(deux), "¶" + Lire_Message(1046));
}

TEST_F(MotsCles, APositionHoldingTheEndMarkIsReadWhole) {
  int16_t n = 12;
  std::string texte = "PROF";
  // The text cached up to the first "#" then holds only three of the four position bytes, so the
  // position has to come from the whole record.
  Ecrire_Indice(n, "&", texte, 291);  // 00 00 01 23: its last byte is "#"
  Effacer_CacheIndice();
  EXPECT_EQ(Lire_Indice(n), "&PROF");
  // Cleared again so that the position is read from the base without a preceding Lire_Indice.
  Effacer_CacheIndice();
  EXPECT_EQ(Lire_PositionIndice(n), 291);
}

TEST_F(MotsCles, LongLabelsAreCutAndLabelsBecomeCodes) {
  struct Cas { std::string texte; int32_t position; std::string code; };
  // With a position, 1 marker + 33 code + 1 separator + 4 position + 1 "#" fill the 40 bytes
  // exactly, which is why the code loses one more character than without a position.
  const Cas cas[] = {
      {std::string(40, 'a'), 0, std::string(34, 'a')},
      {std::string(40, 'b'), 5000, std::string(33, 'b')},
      {"M755 &1 &2", 0, "DEAT"},  // the label of message 755
      {"Métier ancien", 0, "Métier ancien"},
  };
  int16_t n = 12;
  for (const Cas& c : cas) {
    std::string texte = c.texte;
    // Taken before the write, since the new record starts at the following byte.
    int32_t fin = FinBase;
    Ecrire_Indice(n, "&", texte, c.position);
    EXPECT_EQ(texte.size(), std::min<size_t>(c.texte.size(), 34)) << c.texte;
    std::string fiche = Lire_Base(fin + 1, 40);
    EXPECT_EQ(FinBase, fin + 40);
    EXPECT_EQ(fiche.substr(0, 1 + c.code.size()), "&" + c.code) << c.texte;
    size_t diese = c.position ? 1 + c.code.size() + 5 : 1 + c.code.size();
    EXPECT_EQ(fiche[diese], '#') << c.texte;
    EXPECT_EQ(fiche.substr(diese + 1), std::string(39 - diese, ' ')) << c.texte;
    EXPECT_EQ(Lire_Indice(n), "&" + c.code);
    EXPECT_EQ(Lire_PositionIndice(n), c.position);
  }
}

TEST_F(MotsCles, AChangeAppendsARecordAndRepointsTheDirectory) {
  int16_t n = 3;
  std::string a = "EMIG", b = "IMMI";
  int32_t fin = FinBase;
  Ecrire_Indice(n, "$", a, 0);
  Ecrire_Indice(n, "$", b, 0);
  EXPECT_EQ(FinBase, fin + 80);
  // Definition 3 has its directory entry at offset (3 - 1) * 4 = 8. The first record covers fin +
  // 1 to fin + 40, so the second starts at fin + 41.
  EXPECT_EQ(Decoder_Long(RepertoireMotsCles.substr(8, 4)), fin + 41);
  Effacer_CacheIndice();
  EXPECT_EQ(Lire_Indice(n), "$IMMI");
  Fermer_Base();
  ASSERT_TRUE(Ouvrir_Base());
  EXPECT_EQ(Lire_Indice(n), "$IMMI");
}

TEST_F(MotsCles, IndexListsAreReadInSlices) {
  int16_t n = 12;
  // A first slice of 100 bytes holds the count and 24 numbers: 23 leaves bytes to cut off, 24 fits
  // exactly, 30 needs a second slice and 200 needs eight more.
  for (int32_t compte : {0, 1, 23, 24, 30, 200}) {
    int32_t position = Ajouter_Liste(compte);
    std::string code = "LIST";
    Ecrire_Indice(n, "&", code, position);
    std::string liste = Lire_ListeIndice(n);
    ASSERT_EQ(liste.size(), 4u * compte) << compte;
    for (int32_t i = 1; i <= compte; ++i) EXPECT_EQ(Lire_Numero(liste, i), 6 + i);
  }
}

TEST_F(MotsCles, RepeatedReadsOfOneDefinitionCostNoRead) {
  int16_t n = 4;
  Lire_Indice(n);
  // Sampled after the first read, which may have to load the record into the cache.
  int64_t lectures = Statistiques_Base().lectures;
  Lire_Indice(n);
  Lire_LibelleIndice(n);
  Lire_PositionIndice(n);
  EXPECT_EQ(Statistiques_Base().lectures, lectures);
}

}  // namespace
