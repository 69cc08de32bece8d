#include "exchange/gedcom/lignes_gedcom.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "exchange/gedcom/import_test_support.h"
#include "platform/files.h"

namespace {

using testing_support::ImportTest;

TEST(LignesGedcom, LevelTagAndValue) {
  struct Cas {
    const char* ligne;
    const char* niveau;
    const char* balise;
    const char* valeur;
  };
  const Cas cas[] = {
      {"1 NAME Jean /Dupont/", "1", "NAME", "Jean /Dupont/"},
      {"0 @I1@ INDI", "0", "@I1@", "INDI"},
      {"0 INDI @I1@", "0", "@I1@", "INDI"},
      {"0 FAM @F1@", "0", "@F1@", "FAM"},
      {"1 INDI @I1@", "1", "INDI", "@I1@"},
      {"0 @N1@ NOTE Un  texte", "0", "@N1@", "NOTE Un  texte"},
      {"2 CONT", "2", "CONT", ""},
      {"0", "0", "", ""},
      {"7 _CUSTOM a b ", "7", "_CUSTOM", "a b"},
      // Indented, padded and tab-separated, as older programs write them.
      {"1   NAME Edward  /Windsor/", "1", "NAME", "Edward  /Windsor/"},
      {"    2     DATE 6 JUL 1893", "2", "DATE", "6 JUL 1893"},
      {"\t1\tNAME\tMary /Teck/\t", "1", "NAME", "Mary /Teck/"},
      {" 0   @I1@ \t INDI", "0", "@I1@", "INDI"},
      {"0\tINDI\t@I1@", "0", "@I1@", "INDI"},
      {"  3  ", "3", "", ""},
  };
  for (const Cas& c : cas) {
    std::string n, b, v;
    Decouper_LigneGedcom(c.ligne, n, b, v);
    EXPECT_EQ(n, c.niveau) << c.ligne;
    EXPECT_EQ(b, c.balise) << c.ligne;
    EXPECT_EQ(v, c.valeur) << c.ligne;
  }
  // The value as written keeps its blanks after the one that ends the tag.
  std::string_view n, b, v, brute;
  Decouper_LigneGedcom("  2   CONC  la suite ", n, b, v, &brute);
  EXPECT_EQ(b, "CONC");
  EXPECT_EQ(v, "la suite");
  EXPECT_EQ(brute, " la suite ");
  EXPECT_EQ(Niveau_Ligne("12"), 12);
  EXPECT_EQ(Niveau_Ligne("x"), 0);
}

TEST(LignesGedcom, CrossReferencesAreTheirWholeText) {
  EXPECT_EQ(Cle_Renvoi(" @I12@ "), "I12");
  EXPECT_NE(Cle_Renvoi("@IND12@"), Cle_Renvoi("@I12@"));
  EXPECT_NE(Cle_Renvoi("@P12@"), Cle_Renvoi("@I12@"));
  EXPECT_EQ(Cle_Renvoi("I12"), Cle_Renvoi("@I12@"));
}

// The tables by number find every record a map of the whole keys finds,
// whatever the form of the keys and the order they come in.
TEST(LignesGedcom, CrossReferencesFindWhatAMapOfTheirKeysFinds) {
  std::vector<std::string> renvois = {"@I1@", " @I1@ ", "I1", "@I01@", "@I0@", "@I00@", "@IND1@", "@1@", "@@",
                                      "", "@", "@I@", "@I1x@", "@I1 2@", "@I2097151@", "@I2097152@", "@I99999999@",
                                      "@F1@", "@S1@", "@N1@", "@R1@", "@X1@", "@I-5@", "@I1@@", "@ I1@"};
  std::mt19937 hasard(7);
  const char* lettres[] = {"I", "F", "P", "IND", "", "Z", "S"};
  for (int k = 0; k < 3000; ++k)
    renvois.push_back("@" + std::string(lettres[hasard() % 7]) + std::to_string(hasard() % (k % 3 ? 5000 : 3000000)) + "@");
  Renvois table;
  std::map<std::string, int32_t> attendu;
  for (size_t k = 0; k < renvois.size(); ++k) {
    if (k % 3 == 2) continue;  // some are never placed
    table.Placer(renvois[k], static_cast<int32_t>(k + 1));
    attendu[Cle_Renvoi(renvois[k])] = static_cast<int32_t>(k + 1);
  }
  for (const std::string& r : renvois) {
    auto it = attendu.find(Cle_Renvoi(r));
    EXPECT_EQ(table.Trouver(r), it == attendu.end() ? 0 : it->second) << r;
  }
}

TEST(LignesGedcom, Utf8ValuesKeepWhatWindows1252HoldsAndSayWhatItCannot) {
  bool perte = false;
  EXPECT_EQ(Decoder_Utf8("H\xC3\xA9l\xC3\xA8ne", perte), "H\xE9l\xE8ne");
  EXPECT_FALSE(perte);
  EXPECT_EQ(Decoder_Utf8("\xC5\x81\xC3\xB3\x64\xC5\xBA", perte), "L\xF3" "dz");  // Łódź
  EXPECT_TRUE(perte);
  perte = false;
  // Windows-1252's own characters above 127 are never transliterated: "Œuvre – €"; a
  // character of no script at all becomes "?".
  EXPECT_EQ(Decoder_Utf8("\xC5\x92uvre \xE2\x80\x93 \xE2\x82\xAC", perte), "\x8Cuvre \x96 \x80");
  EXPECT_FALSE(perte);
  EXPECT_EQ(Decoder_Utf8("a\xEE\x80\x80" "b", perte), "a?b");
  EXPECT_TRUE(perte);
  perte = false;
  // Bytes that are no UTF-8 are taken as they are.
  EXPECT_EQ(Decoder_Utf8("Ren\xE9", perte), "Ren\xE9");
  EXPECT_FALSE(perte);
  // Long runs of ASCII, read eight bytes at a time, end where they end.
  const std::pair<const char*, const char*> longues[] = {
      {"Abcdefgh\xC3\xA9", "Abcdefgh\xE9"},
      {"Saint-Jean-de-Luz \xC3\xA9t\xC3\xA9", "Saint-Jean-de-Luz \xE9t\xE9"},
      {"Montr\xC3\xA9" "al-Nord, Qu\xC3\xA9" "bec, Canada", "Montr\xE9" "al-Nord, Qu\xE9" "bec, Canada"},
      {"Registres paroissiaux de Lyon", "Registres paroissiaux de Lyon"},
  };
  for (const auto& [utf8, attendu] : longues) EXPECT_EQ(Decoder_Utf8(utf8, perte), attendu) << utf8;
  EXPECT_FALSE(perte);
  EXPECT_EQ(Decoder_Utf8("Archives de Moscou \xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0", perte),
            "Archives de Moscou Moskva");
  EXPECT_TRUE(perte);
}

class AgesGedcom : public ImportTest {};

TEST_F(AgesGedcom, AgePhrases) {
  EXPECT_EQ(Traduire_Age("CHILD"), Lire_Message(750));
  EXPECT_EQ(Traduire_Age("INFANT"), Lire_Message(872));
  EXPECT_EQ(Traduire_Age("STILLBORN"), Lire_Message(873));
  EXPECT_EQ(Traduire_Age("1y 6m 3d"), "1" + Lire_Message(874) + " 6" + Lire_Message(866) + " 3" + Lire_Message(875));
  EXPECT_EQ(Traduire_Age("3y 2m"), "3" + Lire_Message(874) + " 2" + Lire_Message(866));
}

class PreparationGedcom : public ImportTest {
 protected:
  // Prepares bytes written as x.ged; gives the bytes of the file to read,
  // whose lines are those of the bytes the passes are given.
  std::string Preparer(const std::string& octets) {
    CheminGedcom = Fichier("x.ged");
    testing_support::WriteFile(CheminGedcom, octets);
    NomBase = "x";
    std::string lues;
    Preparer_FichierGedcom(lues);
    const std::string fichier = testing_support::ReadFile(CheminGedcom);
    EXPECT_EQ(Lignes(lues), Lignes(fichier));
    return fichier;
  }
  // The lines the passes read (the line reader's, but for the empty ones
  // they skip), each ended by "|".
  static std::string Lignes(const std::string& octets) {
    vb::LineReader lecteur;
    lecteur.OpenView(octets);
    std::string t, ligne;
    while (lecteur.ReadLine(ligne))
      if (ligne.find_first_not_of(' ') != std::string::npos) t += ligne + "|";
    return t;
  }
};

// The copy of a file with other line ends than CR LF: each separator becomes
// CR LF and the rest after the last one is a line of its own; the lines of
// the bytes read are the copy's, whether they are the file's own or the copy.
TEST_F(PreparationGedcom, TheCopyHoldsEveryLineWhateverElseTheFileHolds) {
  const std::string gros = std::string(300000, 'x').append("\n").append(700000, 'y');
  // Lines of every length up to two of the eight-byte steps the copy takes.
  std::string longueurs = "0 HEAD\n";
  for (int n = 0; n <= 17; ++n) longueurs += std::string(static_cast<size_t>(n), static_cast<char>('a' + n)) + "\n";
  const std::string cas[] = {
      longueurs,
      longueurs + "1 NOTE z",                   // a last line shorter than a step, without end
      "0 HEAD\n1 NOTE a\rb\n0 TRLR\n",         // a stray CR
      "0 HEAD\n1 NOTE " + std::string(1100, 'z') + "\r\nb\n0 TRLR",  // a CR LF after byte 1000
      "0 HEAD\n\r1 NOTE a\n\r0 TRLR\n\r",         // LF CR
      "0 HEAD\r1 NOTE a\r\r0 TRLR",            // CR alone, an empty line
      "0 HEAD\n1 NOTE a\n0 TRLR",               // no end after the last line
      "0 HEAD\n1 NOTE a\n\n\n",                 // empty lines at the end
      std::string("0 HEAD\n1 NOTE a\0b\n\0\n0 TRLR\n", 27),  // NULs
      "\xEF\xBB\xBF" "0 HEAD\n1 CHAR UTF-8\n",     // a byte-order mark
      "0 HEAD\n1 NOTE " + gros + "\n" + gros + "\n",  // more than one piece
  };
  for (const std::string& octets : cas) {
    const std::string debut = octets.substr(0, 1000);
    const std::string separateur = debut.find("\n\r") != std::string::npos ? "\n\r"
                                 : debut.find('\n') != std::string::npos    ? "\n"
                                                                             : "\r";
    std::string copie;
    size_t a = 0;
    for (size_t b; (b = octets.find(separateur, a)) != std::string::npos; a = b + separateur.size())
      copie += octets.substr(a, b - a) + "\r\n";
    copie += octets.substr(a) + "\r\n";
    EXPECT_EQ(Preparer(octets), copie) << testing::PrintToString(octets.substr(0, 40));
    EXPECT_EQ(CheminGedcom, Fichier("Gedcx.tmp"));
  }
}

TEST_F(PreparationGedcom, CrLfIsReadInPlaceAndOtherLineEndsAreCopiedWithCrLf) {
  EXPECT_EQ(Preparer("0 HEAD\r\n1 CHAR ANSI\r\n"), "0 HEAD\r\n1 CHAR ANSI\r\n");
  EXPECT_EQ(CheminGedcom, Fichier("x.ged"));
  for (const char* fin : {"\n", "\r", "\n\r"}) {
    const std::string octets = std::string("0 HEAD") + fin + "1 CHAR ANSI" + fin + "0 TRLR";
    EXPECT_EQ(Preparer(octets), "0 HEAD\r\n1 CHAR ANSI\r\n0 TRLR\r\n") << testing::PrintToString(fin);
    EXPECT_EQ(CheminGedcom, Fichier("Gedcx.tmp"));
  }
}

TEST_F(PreparationGedcom, NoLineEndInTheFirst1000BytesMakesTheFileUnusable) {
  messages.ExpectMsgBox("Fichier GEDCOM inexploitable");
  const std::string octets = "0 HEAD " + std::string(1200, 'x') + "\r\n0 TRLR\r\n";
  EXPECT_EQ(Preparer(octets), octets);
  EXPECT_EQ(CheminGedcom, Fichier("x.ged"));
}

TEST_F(PreparationGedcom, Utf16IsCopiedAsUtf8) {
  const std::u16string texte = u"0 HEAD\r\n1 CHAR UNICODE\r\n0 @I1@ INDI\r\n1 NAME H\u00E9l\u00E8ne /\u0141\u00F3d\u017A/\r\n";
  std::string le = "\xFF\xFE";
  for (char16_t c : texte) le += std::string{static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
  EXPECT_EQ(Preparer(le), "0 HEAD\r\n1 CHAR UNICODE\r\n0 @I1@ INDI\r\n1 NAME H\xC3\xA9l\xC3\xA8ne /\xC5\x81\xC3\xB3\x64\xC5\xBA/\r\n\r\n");
}

}  // namespace
