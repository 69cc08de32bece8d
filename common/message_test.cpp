/*
 * Builds small catalogue files, opens them and checks both the texts Lire_Message returns and the
 * number of file reads behind them. The catalogue is one static object shared by the whole
 * process, so a test that reads messages opens its own file first, and whatever it leaves open
 * carries over. The read counters only grow, which is why they are compared with values taken
 * beforehand. The placeholder tests work on plain strings and need no open catalogue.
 */
#include "common/message.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>

#include "testing/catalogue_builder.h"
#include "testing/test_folder.h"

namespace {

using testing_support::TestFolder;
using testing_support::WriteCatalogue;

// With its NUL this text fills the 200-byte read window exactly; one more character would push the
// NUL outside and the text would read as "".
const std::string k199(199, 'x');

// The numbers sit on block edges: 1 and 1000 are the first and last entries of block 1, 1001 opens
// block 2, and 2999 belongs to block 3. Message 6 exists but is empty, which reads the same as a
// missing one.
std::map<int, std::string> Textes() {
  return {{1, "Premier"}, {5, k199},          {6, ""},     {7, "a&1b"},
          {1000, "mille"}, {1001, "mille un"}, {1002, "é"}, {2999, "dernier"}};
}

// Overwrites four existing bytes of b. `at` counts from 0, while the positions stored in a
// catalogue count from 1.
void PutLE(std::string& b, size_t at, int32_t v) {
  for (int k = 0; k < 4; ++k) b[at + static_cast<size_t>(k)] = static_cast<char>((static_cast<uint32_t>(v) >> (8 * k)) & 0xFF);
}

TEST(Catalogue, TextsByNumber) {
  TestFolder dir;
  ASSERT_TRUE(Ouvrir_Catalogue(WriteCatalogue(dir.File("a.mes"), Textes())));
  struct Case {
    int32_t n;
    std::string texte;
  } cases[] = {
      {1, "Premier"}, {5, k199}, {6, ""},   {7, "a&1b"}, {2, ""},     {1000, "mille"},
      {1001, "mille un"}, {1002, "é"}, {2999, "dernier"},  // the last text: its window runs past the end
      {3001, ""}, {32000, ""}, {0, ""},  {-5, ""}, {32001, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Lire_Message(c.n), c.texte) << c.n;
  Fermer_Catalogue();
  // A closed catalogue gives "" even though block 1 was valid a moment before.
  EXPECT_EQ(Lire_Message(1), "");
}

TEST(Catalogue, DamagedEntriesReadAsEmpty) {
  TestFolder dir;
  std::string b = testing_support::CatalogueBytes({{1, "un"}, {2, "deux"}, {3, "trois"}});
  // The stored position is the 1-based place of the first 'y' appended next, so the size must be
  // taken before b grows. Entry 2 lies at byte 4 of the table that follows the 128-byte header.
  PutLE(b, 128 + 4, static_cast<int32_t>(b.size()) + 1);  // message 2: no NUL within 200 bytes
  b += std::string(250, 'y');
  PutLE(b, 128 + 8, 1000000);  // message 3: past the end of the file
  PutLE(b, 4, 999999);         // block 2: its table lies past the end
  testing_support::WriteFile(dir.File("b.mes"), b);
  ASSERT_TRUE(Ouvrir_Catalogue(dir.File("b.mes")));
  EXPECT_EQ(Lire_Message(2), "");
  EXPECT_EQ(Lire_Message(3), "");
  // Number 1500 falls in block (1500 - 1) / 1000 + 1 = 2, whose table cannot be read. The current
  // block is set to 0 before that attempt, so the next call loads the header and block 1 again.
  EXPECT_EQ(Lire_Message(1500), "");
  EXPECT_EQ(Lire_Message(1), "un");
  EXPECT_FALSE(Ouvrir_Catalogue(dir.File("absent.mes")));
  // Ouvrir_Catalogue opens into a local file object and replaces the shared one only on success.
  EXPECT_EQ(Lire_Message(1), "un");  // the open catalogue stays
  Fermer_Catalogue();
}

TEST(Catalogue, OneBlockTableInMemory) {
  TestFolder dir;
  ASSERT_TRUE(Ouvrir_Catalogue(WriteCatalogue(dir.File("a.mes"), Textes())));
  // This must be a copy: the function returns a reference to the live counters, and a reference
  // kept here would make the differences below 0.
  const StatistiquesCatalogue avant = Statistiques_Catalogue();
  auto tables = [&] { return Statistiques_Catalogue().lecturesTable - avant.lecturesTable; };
  auto entetes = [&] { return Statistiques_Catalogue().lecturesEntete - avant.lecturesEntete; };
  EXPECT_EQ(Lire_Message(1000), "mille");
  EXPECT_EQ(Lire_Message(1001), "mille un");
  EXPECT_EQ(Lire_Message(1000), "mille");
  // Only one table is held at a time, so going from block 1 to 2 and back to 1 costs three reads.
  EXPECT_EQ(tables(), 3);
  EXPECT_EQ(Lire_Message(1), "Premier");
  EXPECT_EQ(Lire_Message(7), "a&1b");
  EXPECT_EQ(Lire_Message(5), k199);
  EXPECT_EQ(tables(), 3);
  // Block 4 has no table: its numbers are empty, although the table of
  // block 1 (whose entry 1 is set) is still in memory.
  EXPECT_EQ(Lire_Message(3001), "");
  // The first call made block 4 current without loading a table, so this one skips the block
  // change and depends on the header entry being tested again.
  EXPECT_EQ(Lire_Message(3001), "");
  EXPECT_EQ(entetes(), 1);
  // Reopened after all files were closed: the cache still holds.
  ASSERT_TRUE(Rouvrir_Catalogue());
  // The current block is still 4, not 0, so only the table of block 1 is loaded and the header
  // count stays at 1.
  EXPECT_EQ(Lire_Message(1), "Premier");
  EXPECT_EQ(entetes(), 1);
  Reinitialiser_Messages();
  // Message 2 has no text, but the header is read before its entry is looked up, so even an empty
  // result counts a header read.
  EXPECT_EQ(Lire_Message(2), "");
  EXPECT_EQ(entetes(), 2);
  Fermer_Catalogue();
}

TEST(Catalogue, SecondCatalogueReplacesTheFirst) {
  TestFolder dir;
  // The second file lays its tables and texts out differently.
  std::string a = WriteCatalogue(dir.File("a.mes"), {{5, "cinq"}, {1200, "a-1200"}});
  std::string b = WriteCatalogue(dir.File("b.mes"), {{3, "x"}, {5, "five"}, {4000, "y"}});
  ASSERT_TRUE(Ouvrir_Catalogue(a));
  EXPECT_EQ(Lire_Message(5), "cinq");
  ASSERT_TRUE(Ouvrir_Catalogue(b));
  Reinitialiser_Messages();
  // Both files keep message 5 in block 1. If the block number outlived the change of file, the
  // position from the first file's table would be used on the second.
  EXPECT_EQ(Lire_Message(5), "five");
  EXPECT_EQ(Lire_Message(1200), "");
  EXPECT_EQ(Chemin_Catalogue(), b);
  ASSERT_TRUE(Ouvrir_Catalogue(testing_support::TestCataloguePath()));
  EXPECT_EQ(Lire_Message(42), "M42 &1 &2");
  // The calls are nested, so the second one also searches the value put in by the first; a value
  // containing "&2" ahead of the real placeholder would be replaced instead.
  EXPECT_EQ(Remplacer_Param2(Remplacer_Param1(Lire_Message(2500), "a"), "b"), "M2500 a b");
}

// A plain "&1" wins over "&amp;1" even when the escaped form comes first, and only one occurrence
// changes per call. Remplacer_Param2 looks for "&2" alone, so "&amp;2" stays.
TEST(Catalogue, Placeholders) {
  struct Case {
    const char* texte;
    const char* p1;  // Remplacer_Param1 with "V"
    const char* p2;  // Remplacer_Param2 with "W"
  } cases[] = {
      {"Ouvrir &1 ?", "Ouvrir V ?", "Ouvrir &1 ?"},
      {"&amp;1 puis &1", "&amp;1 puis V", "&amp;1 puis &1"},
      {"Page &amp;1 sur &2", "Page V sur &2", "Page &amp;1 sur W"},
      {"&1 et &1", "V et &1", "&1 et &1"},
      {"&2 et &2 &amp;2", "&2 et &2 &amp;2", "W et &2 &amp;2"},
      {"sans paramètre", "sans paramètre", "sans paramètre"},
      {"&1", "V", "&1"},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Remplacer_Param1(c.texte, "V"), c.p1) << c.texte;
    EXPECT_EQ(Remplacer_Param2(c.texte, "W"), c.p2) << c.texte;
  }
}

// The three characters before the placeholder must be "de " and must start the text or follow a
// space, so "monde &1" and "fils de&1" keep their form. The value's first letter is looked for
// after opening tags and after the "&" of an entity: "&Eacute;" counts as E, "&Ccedil;" as C.
TEST(Catalogue, DeIsElidedBeforeAVowelOrAnH) {
  struct Case {
    const char* texte;
    const char* valeur;
    const char* attendu;
  } cases[] = {
      {"fils de &1", "Odette MARTIN", "fils d'Odette MARTIN"},
      {"fille de &1", "\xC9mile ROUX", "fille d'\xC9mile ROUX"},
      {"p\xE8re de &1", "Henri ROY", "p\xE8re d'Henri ROY"},
      {"Ascendants de &1", "\x8C" "dipe", "Ascendants d'\x8C" "dipe"},
      {"de &1", "Anne", "d'Anne"},
      {"m\xE8re de &1", "Jean ROY", "m\xE8re de Jean ROY"},
      {"fils de &1", "", "fils de "},
      {"monde &1", "Anne", "monde Anne"},
      {"fils de&1", "Anne", "fils deAnne"},
      {"p\xE8re de &1", "<A HREF=\"#i3\">Henri ROY</A>", "p\xE8re d'<A HREF=\"#i3\">Henri ROY</A>"},
      {"p\xE8re de &1", "<A HREF=\"#i3\">Jean ROY</A>", "p\xE8re de <A HREF=\"#i3\">Jean ROY</A>"},
      // An escaped message and an HTML name.
      {"&eacute;poux de &amp;1", "Augustine MARTIN", "&eacute;poux d'Augustine MARTIN"},
      {"&eacute;pouse de &amp;1", "&Eacute;mile MARTIN", "&eacute;pouse d'&Eacute;mile MARTIN"},
      {"&eacute;pouse de &amp;1", "Jean MARTIN", "&eacute;pouse de Jean MARTIN"},
      {"fils de &1", "&Ccedil;a", "fils de &Ccedil;a"},
  };
  for (const auto& c : cases) EXPECT_EQ(Remplacer_Param1(c.texte, c.valeur), c.attendu) << c.texte;
  EXPECT_EQ(Remplacer_Param2("&1 est-il le p\xE8re de &2 ?", "Paul"), "&1 est-il le p\xE8re de Paul ?");
  EXPECT_EQ(Remplacer_Param2("&1 est-il le p\xE8re de &2 ?", "Odon"), "&1 est-il le p\xE8re d'Odon ?");
  // Before Y the usage varies (Yves, Yolande): "de" stays.
  EXPECT_EQ(Remplacer_Param1("fils de &1", "Yolande"), "fils de Yolande");
}

}  // namespace

TEST(MessagesRetenus, TextsAreReadOnceWhileKeptAndAgainAfterACatalogueChange) {
  ASSERT_TRUE(Ouvrir_Catalogue(testing_support::TestCataloguePath()));
  {
    const MessagesRetenus retenus;
    const int avant = Statistiques_Catalogue().lecturesTexte;
    EXPECT_EQ(Lire_Message(730), "M730 &1 &2");
    EXPECT_EQ(Lire_Message(730), "M730 &1 &2");
    EXPECT_EQ(Statistiques_Catalogue().lecturesTexte, avant + 1);
    ASSERT_TRUE(Ouvrir_Catalogue(testing_support::FrenchCataloguePath()));
    // Opening another catalogue empties the kept texts although `retenus` is still alive;
    // otherwise the old text of 730 would come back.
    EXPECT_EQ(Lire_Message(730), "janvier");
  }
  // The last MessagesRetenus is gone, so each call goes to the file again, even for the same
  // number.
  const int avant = Statistiques_Catalogue().lecturesTexte;
  Lire_Message(730);
  Lire_Message(730);
  EXPECT_EQ(Statistiques_Catalogue().lecturesTexte, avant + 2);
  Fermer_Catalogue();
}
