/*
 * Checks marriage records from their bytes on disk up to the texts shown for a union. Several
 * cases write through the record functions and then call Rouvrir, so that the values read back
 * come from the file and not from the cache. The load order of the cache and its emptying between
 * bases have their own cases. The later tests cover the parsing of a marriage text, the joined
 * texts of a person's unions, and the date and place lines, whose expected words come from the
 * French catalogue.
 */
#include "base/marriages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "base/persons_test_support.h"
#include "common/packed.h"

using persons_test::BaseTest;

namespace {

class MariagesTest : public BaseTest {};

TEST_F(MariagesTest, RecordLayoutOnDisk) {
  int32_t m = Nouveau_Mariage();
  // Four different bytes make the byte order visible: 04 comes first on disk.
  Ecrire_Epoux(m, 0x01020304);
  Ecrire_Epouse(m, 7);
  Ecrire_AnneeDebutMariage(m, "850");
  Ecrire_AnneeFinMariage(m, "19000");
  Ecrire_TexteMariage(m, "1/2");
  // The text "1/2" and its closing "#" take the last four bytes of the base, so FinBase - 3 is
  // where it starts.
  int32_t texte = FinBase - 3;
  Rouvrir();
  // Thirty bytes in all. The text position is built from its two low bytes and two zeros, which
  // holds while the base stays under 64 KB.
  std::string attendu = std::string("\x04\x03\x02\x01", 4) + std::string("\x07\0\0\0", 4) + " 8501900" +
                        std::string(1, static_cast<char>(texte & 0xFF)) + std::string(1, static_cast<char>(texte >> 8)) +
                        std::string(2, '\0') + std::string(10, '\0');
  EXPECT_EQ(Mariage::Lire_Fiche(m), attendu);
  EXPECT_EQ(Lire_AnneeDebutMariage(m), " 850");
  EXPECT_EQ(Cle_AnneeDebutMariage(m), "0850");
  EXPECT_EQ(Lire_TexteMariage(m), "1/2");
  const int32_t autre = Nouveau_Mariage();
  EXPECT_EQ(Lire_AnneeFinMariage(autre), "");  // never written: zero bytes
  EXPECT_EQ(Cle_AnneeFinMariage(autre), "0000");
}

// The cache evicts the block loaded longest ago, even when it was just used.
TEST_F(MariagesTest, TheFortyFirstBlockEvictsTheFirstLoaded) {
  // Raising the highest number makes records up to 4001 usable without creating them one by one;
  // 4001 is the first record of block 41.
  NumeroMaxMariage = 4001;
  for (int32_t b = 1; b <= 40; ++b) {
    const int32_t m = (b - 1) * 100 + 1;
    Ecrire_Epoux(m, b);
  }
  const int32_t premier = 1;
  EXPECT_EQ(Lire_Epoux(premier), 1);  // a hit: the load order stays
  const int32_t quarante_et_unieme = 4001;
  Lire_Epoux(quarante_et_unieme);
  auto blocs = Mariage::Blocs_Cache();
  EXPECT_EQ(std::count(blocs.begin(), blocs.end(), 1), 0);
  // The eviction moves the other blocks down by one position: block 2 is now the oldest and block
  // 41 takes position 40.
  EXPECT_EQ(blocs[1], 2);
  EXPECT_EQ(blocs[40], 41);
  // The evicted block was written back: nothing is lost.
  EXPECT_EQ(Lire_Epoux(premier), 1);
  Rouvrir();
  // Reading block 1 again evicted block 2 in turn, so this loop also checks a second write-back.
  for (int32_t b = 1; b <= 40; ++b) {
    const int32_t m = (b - 1) * 100 + 1;
    EXPECT_EQ(Lire_Epoux(m), b);
  }
}

// The cache starts empty with each base: a block held for the last one is
// read again from the new one.
TEST_F(MariagesTest, TheBlocksOfTheLastBaseAreNotTakenForTheNext) {
  NumeroMaxMariage = 150;
  Ecrire_Epoux(150, 7);
  Rouvrir();
  // This read puts the block in the cache with the value 7. The next base is asked for the same
  // marriage number, so a block still held would show up as 7 instead of 0.
  ASSERT_EQ(Lire_Epoux(150), 7);
  CheminBase = dossier.File("Autre.tv2");
  CheminJournal = Ouverture::Chemin_Journal(CheminBase);
  ASSERT_TRUE(Ouverture::Nouvelle_Base());
  NumeroMaxMariage = 150;
  EXPECT_EQ(Lire_Epoux(150), 0);
  Ecrire_Epoux(150, 9);
  Rouvrir();
  EXPECT_EQ(Lire_Epoux(150), 9);
}

TEST_F(MariagesTest, RewritingTheSameHusbandStillMarksTheBlock) {
  int32_t m = Nouveau_Mariage();
  Ecrire_Epoux(m, 3);
  Rouvrir();
  // Cleared by hand after the reopening, so that the flag can only come from the second write of
  // the same value.
  BaseModifiee = " ";
  Ecrire_Epoux(m, 3);
  EXPECT_EQ(BaseModifiee, "1");
}

struct CasTexte {
  std::string texte, jour, lieu, notes;
  std::string divorceJour, divorceAnnee, divorceLieu;
};
// Makes a failing case print its text instead of the raw bytes of the struct.
void PrintTo(const CasTexte& c, std::ostream* os) { *os << ::testing::PrintToString(c.texte); }

class TexteMariage : public MariagesTest, public ::testing::WithParamInterface<CasTexte> {};

TEST_P(TexteMariage, DayPlaceKeywordsAndNotes) {
  int32_t m = Nouveau_Mariage();
  Ecrire_TexteMariage(m, GetParam().texte);
  Rouvrir();
  EXPECT_EQ(Lire_JourMariageCode(m), GetParam().jour);
  EXPECT_EQ(Lire_LieuMariage(m), GetParam().lieu);
  // Notes come back with CR LF after each line, even when the stored text ends without one.
  EXPECT_EQ(Lire_NotesMariage(m), GetParam().notes);
  TableMotsCles table;
  Lire_MotsClesMariage(m, table);
  ASSERT_GE(table.size(), 2u);
  // Row 1 is the keyword DIV, with day, year and place in columns 1 to 3. The last four characters
  // of the date become the year: "5/6/1890" splits into "5/6" and "1890", and "Paris" into "P" and
  // "aris".
  EXPECT_EQ(table[1][1], GetParam().divorceJour);
  EXPECT_EQ(table[1][2], GetParam().divorceAnnee);
  EXPECT_EQ(table[1][3], GetParam().divorceLieu);
}

// The new base's marriage keyword 1 is DIV, marker "¤".
INSTANTIATE_TEST_SUITE_P(
    Textes, TexteMariage,
    ::testing::Values(CasTexte{" @Saint.Malo", "", "Saint Malo", "", "", "", ""},
                      CasTexte{"ABT 12 MAR\r\nNotes", "ABT 12 MAR", "", "Notes\r\n", "", "", ""},
                      CasTexte{"12/3 @Rennes\r\nDIV 5/6/1890 ¤Nantes\r\nSéparés", "12/3", "Rennes", "Séparés\r\n",
                               "5/6", "1890", "Nantes"},
                      // Without marker the rest of the line is still a date.
                      CasTexte{"12/3\r\nDIV Paris\r\nNotes", "12/3", "", "Notes\r\n", "P", "aris", ""},
                      // A keyword code inside the notes is no keyword line.
                      CasTexte{"12/3\r\nIls divorcent : DIV 1890", "12/3", "", "Ils divorcent : DIV 1890\r\n", "", "",
                               ""}));

TEST_F(MariagesTest, TextsOfTheUnions) {
  int32_t n = Nouvelle_Personne();
  int32_t m1 = Nouveau_Mariage(), m2 = Nouveau_Mariage();
  Maj_UnionsPersonne(n, m1, "A");
  EXPECT_EQ(Lire_TexteUnions(n), "");
  Ecrire_TexteMariage(m1, "1/2\r\nNotes une");
  EXPECT_EQ(Lire_TexteUnions(n), "\r\nM918 &1 &2 : \r\n1/2\r\nNotes une");
  Maj_UnionsPersonne(n, m2, "A");
  Ecrire_TexteMariage(m1, "");
  Ecrire_TexteMariage(m2, "3/4\r\nNotes deux");
  // The heading carries the union's rank once the person has two: m1 now has an empty text and is
  // skipped, yet m2 keeps the number 2.
  EXPECT_EQ(Lire_TexteUnions(n), "\r\nM918 &1 &2 2: \r\n3/4\r\nNotes deux");
  EXPECT_EQ(Lire_NotesUnions(n), "\r\nM918 &1 &2 2: \r\nNotes deux\r\n");
  Ecrire_TextePersonne(n, "|Martin\r\nNotes de Jean");
  EXPECT_EQ(Lire_NotesCompletes(n), "Notes de Jean\r\n\r\nM918 &1 &2 2: \r\nNotes deux\r\n");
}

class DatesMariage : public BaseTest {
 protected:
  std::string Catalogue() const override { return testing_support::FrenchCataloguePath(); }
};

TEST_F(DatesMariage, SummaryOfTheUnion) {
  struct Cas {
    std::string texte, annee, resume;
  };
  for (const Cas& c : {Cas{"", "1850", "×1850"}, Cas{"12/3 @Saint.Malo", "1850", "×12/3/1850 Saint Malo"},
                       Cas{"ABT 12 MAR", "1850", "×vers 12 mars 1850"}, Cas{" @Brest", "", "× Brest"},
                       Cas{"12/3", "", "×12 mars "}}) {
    int32_t m = Nouveau_Mariage();
    Ecrire_TexteMariage(m, c.texte);
    Ecrire_AnneeDebutMariage(m, c.annee);
    // The blank that joins day and year stays when the year is empty: "12/3" alone gives "×12 mars
    // " with a blank at the end.
    EXPECT_EQ(Dates_LieuMariage(m), c.resume) << c.texte;
  }
}

TEST_F(DatesMariage, DateAndPlaceText) {
  struct Cas {
    std::string jourCode, jour, annee, lieu;
    bool rogner;
    std::string texte;
  };
  for (const Cas& c : {
           Cas{"12/3", "12 mars", "1850", "Saint Malo", false, "12/3/1850 Saint Malo"},
           Cas{"ABT 12 MAR", "vers 12 mars", "1850", "", true, "vers 12 mars 1850"},
           // No weekday: not a complete date, shown as displayed.
           Cas{"31/2", "31 février", "1850", "", false, "31 février 1850"},
           Cas{"12/3", "12 mars", "", "Brest", true, "12 mars  Brest"},
           Cas{"", "", " 850 ", "", false, " 850 "},
           Cas{"", "", " 850 ", "Rennes", true, "850 Rennes"},
           Cas{"", "", "", "Brest", true, " Brest"},
           Cas{"", "", "", "", false, ""},
       }) {
    EXPECT_EQ(Texte_DateLieu(c.jourCode, c.jour, c.annee, c.lieu, c.rogner), c.texte) << c.jourCode << c.annee;
  }
}

TEST_F(DatesMariage, DateAndPlaceOfABirthADeathAndAUnionReadFromTheBase) {
  const int32_t p = Nouvelle_Personne();
  // The fourth and fifth parts of the identity give the days of birth and death. In the person
  // texts below, "$" brings the birth place and "~" the death place.
  Ecrire_Identite(p, "Martin;Jean;;12/3;ABT 1 JAN");
  Ecrire_AnneeNaissance(p, "1850");
  Ecrire_AnneeDeces(p, " 910");
  Ecrire_TextePersonne(p, "$Saint.Malo");
  EXPECT_EQ(DateLieu_Naissance(p, false), "12/3/1850 Saint Malo");
  // Two blanks before 910: one joins day and year, the other belongs to the stored year " 910",
  // which is trimmed only when no day is known.
  EXPECT_EQ(DateLieu_Deces(p, true), "vers 1 janvier  910");
  const int32_t q = Nouvelle_Personne();
  Ecrire_AnneeDeces(q, " 910");
  Ecrire_TextePersonne(q, "~Brest");
  EXPECT_EQ(DateLieu_Naissance(q, true), "");
  EXPECT_EQ(DateLieu_Deces(q, false), " 910 Brest");
  EXPECT_EQ(DateLieu_Deces(q, true), "910 Brest");
  const int32_t m = Nouveau_Mariage();
  Ecrire_TexteMariage(m, "5/6 @Nantes");
  Ecrire_AnneeDebutMariage(m, "1875");
  EXPECT_EQ(DateLieu_Mariage(m, true), "5/6/1875 Nantes");
}

}  // namespace
