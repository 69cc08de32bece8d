/*
 * Imports short GEDCOM texts and reads the base back through its own functions, the summary
 * through the recorded message boxes and the left-out lines through famille.import.txt. Records
 * get their numbers in file order, so the expectations can use plain numbers: the first INDI is
 * person 1. The later tests take large generated files, or damaged ones. Two of them import the
 * same bytes under both values of a switch and compare the results, using Listes to turn the lists
 * of the base into one text.
 */
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <sstream>

#include "base/documents.h"
#include "base/events.h"
#include "base/person_lists.h"
#include "common/code_table.h"
#include "common/packed.h"
#include "exchange/gedcom/import_test_support.h"
#include "platform/cp1252.h"
#include "tools/gedcom_generator.h"

namespace {

using testing_support::ImportTest;
using testing_support::ReadFile;

// Avec's persons carry no SEX, so a spouse's sex comes from the HUSB or WIFE line, and its
// families always find persons 1 to n already declared.
class ImportFamilles : public ImportTest {
 protected:
  // Persons @I1@ to @I<n>@ and the lines after them.
  bool Avec(int n, std::initializer_list<const char*> lignes) {
    std::string t;
    for (int i = 1; i <= n; ++i) t += "0 @I" + std::to_string(i) + "@ INDI\r\n1 NAME P" + std::to_string(i) + " /N/\r\n";
    for (const char* l : lignes) t += std::string(l) + "\r\n";
    return Importer(t + "0 TRLR\r\n");
  }
};

// Reads a packed list whose entries are taille bytes long with the number in their first four.
// Twelve bytes at the default size give three numbers; an incomplete entry at the end is ignored.
std::vector<int32_t> Numeros(const std::string& liste, size_t taille = 4) {
  std::vector<int32_t> v;
  for (size_t i = 0; i + taille <= liste.size(); i += taille) v.push_back(Decoder_Long(liste.substr(i, 4)));
  return v;
}
using V = std::vector<int32_t>;

TEST_F(ImportFamilles, SpousesAndChildrenWhateverTheOrderOfTheLines) {
  ASSERT_TRUE(Avec(8, {"0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@", "1 CHIL @I3@", "1 CHIL @I4@", "1 CHIL @I5@",
                       // The child comes before the wife: both parents all the same.
                       "0 @F2@ FAM", "1 HUSB @I6@", "1 CHIL @I8@", "1 WIFE @I7@"}));
  // Two spouses are enough for a union: neither family has a marriage line.
  EXPECT_EQ(NumeroMaxMariage, 2);
  EXPECT_EQ(Lire_Epoux(1), 1);
  EXPECT_EQ(Lire_Epouse(1), 2);
  for (int32_t c : {3, 4, 5}) {
    EXPECT_EQ(Lire_Pere(c), 1);
    EXPECT_EQ(Lire_Mere(c), 2);
  }
  EXPECT_EQ(Numeros(Lire_EnfantsPersonne(1)), (V{3, 4, 5}));
  EXPECT_EQ(Numeros(Lire_EnfantsPersonne(2)), (V{3, 4, 5}));
  EXPECT_EQ(Numeros(Lire_UnionsPersonne(2)), (V{1}));
  EXPECT_EQ(Lire_Pere(8), 6);
  EXPECT_EQ(Lire_Mere(8), 7);
}

TEST_F(ImportFamilles, OneParentKeepsAUnionOnlyWhenTheFamilyHoldsMoreThanChildren) {
  // The date of the first family lies under CHAN and must not count as content; otherwise its
  // mother would get a union, and the second family's would not be number 1.
  ASSERT_TRUE(Avec(5, {"0 @F1@ FAM", "1 WIFE @I1@", "1 CHIL @I2@", "1 CHAN", "2 DATE 1 JAN 2020",
                       "0 @F2@ FAM", "1 HUSB @I3@", "1 MARR", "2 DATE 1875", "2 PLAC Lyon", "1 CHIL @I4@"}));
  // A mother and her child: no union, the child has its mother.
  EXPECT_EQ(Lire_Mere(2), 1);
  EXPECT_EQ(Lire_Pere(2), 0);
  EXPECT_EQ(Numeros(Lire_EnfantsPersonne(1)), (V{2}));
  EXPECT_TRUE(Lire_UnionsPersonne(1).empty());
  // A husband and a marriage: the union is kept, the wife 0.
  ASSERT_EQ(NumeroMaxMariage, 1);
  EXPECT_EQ(Lire_Epoux(1), 3);
  EXPECT_EQ(Lire_Epouse(1), 0);
  EXPECT_EQ(Lire_AnneeDebutMariage(1), "1875");
  // The year has a field of its own, so the text holds the place alone, after its @ sign.
  EXPECT_EQ(Lire_TexteMariage(1), "@Lyon\r\n");
  EXPECT_EQ(Lire_Pere(4), 3);
}

TEST_F(ImportFamilles, AChildOfTwoFamiliesAndTheSexOfSpouses) {
  ASSERT_TRUE(Importer(Lignes({"0 @I1@ INDI", "1 SEX F", "0 @I2@ INDI", "1 SEX M", "0 @I3@ INDI", "0 @I4@ INDI",
                               "0 @I5@ INDI", "0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@", "1 CHIL @I5@", "0 @F2@ FAM",
                               "1 HUSB @I3@", "1 WIFE @I4@", "1 CHIL @I5@", "0 TRLR"})));
  // HUSB and WIFE contradict the SEX lines of persons 1 and 2, and the family's word is the one
  // kept.
  EXPECT_EQ(Lire_Sexe(1), "H");
  EXPECT_EQ(Lire_Sexe(2), "F");
  // The later family gives the child its parents in the base, while person 1 of the earlier family
  // still lists the child.
  EXPECT_EQ(Lire_Pere(5), 3);
  EXPECT_EQ(Lire_Mere(5), 4);
  EXPECT_EQ(Numeros(Lire_EnfantsPersonne(1)), (V{5}));
  EXPECT_EQ(Numeros(Lire_EnfantsPersonne(3)), (V{5}));
}

// Links of a damaged file that would make a person its own spouse or its own
// ancestor are left out and listed; the family's other links are kept, in
// both ways of writing the links. Persons @I1@ to @I3@, then the families.
TEST_F(ImportFamilles, LinksThatWouldMakeAPersonItsOwnSpouseOrAncestorAreLeftOut) {
  struct Cas {
    const char* nom;
    std::vector<const char*> familles;
    // One entry for each of the persons 1 to 3, in that order, with 0 for no parent.
    V peres, meres;
    std::vector<V> enfants;
    const char* listees;  // the side file's tags and values, "" for none
  };
  // In the second case P4 has no SEX but the wife is known, so its FAMS makes it the husband; its
  // FAMC then makes it a child of the same family, which is refused. In the fifth, person 2 has 3
  // as its father in the base, but 1 was its father first. Taking 2 as the father of 1 climbs from
  // 2 to 1 through that first link and is refused too.
  const Cas cas[] = {
      {"a child that is the family's husband",
       {"0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@", "1 CHIL @I1@", "1 CHIL @I3@"},
       {0, 0, 1}, {0, 0, 2}, {{3}, {3}, {}}, "CHIL\tP1 N"},
      {"a child that is a spouse known by its own FAMS and FAMC",
       {"0 @F1@ FAM", "1 WIFE @I2@", "1 CHIL @I3@", "0 @I4@ INDI", "1 NAME P4 /N/", "1 FAMS @F1@", "1 FAMC @F1@"},
       {0, 0, 4}, {0, 0, 2}, {{}, {3}, {}}, "CHIL\tP4 N"},
      {"the husband named again as the wife",
       {"0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I1@", "1 CHIL @I2@"},
       {0, 1, 0}, {0, 0, 0}, {{2}, {}, {}}, "WIFE\t@I1@"},
      {"a loop through three families",
       {"0 @F1@ FAM", "1 HUSB @I1@", "1 CHIL @I2@", "0 @F2@ FAM", "1 HUSB @I2@", "1 CHIL @I3@", "0 @F3@ FAM",
        "1 HUSB @I3@", "1 CHIL @I1@"},
       {0, 1, 2}, {0, 0, 0}, {{2}, {3}, {}}, "CHIL\tP1 N"},
      {"a loop through a child's earlier father, that still lists it",
       {"0 @F1@ FAM", "1 HUSB @I1@", "1 CHIL @I2@", "0 @F2@ FAM", "1 HUSB @I3@", "1 CHIL @I2@", "0 @F3@ FAM",
        "1 HUSB @I2@", "1 CHIL @I1@"},
       {0, 3, 0}, {0, 0, 0}, {{2}, {}, {2}}, "CHIL\tP1 N"},
      {"a child of two families and its grandfather, no loop",
       {"0 @F1@ FAM", "1 HUSB @I1@", "1 CHIL @I3@", "0 @F2@ FAM", "1 WIFE @I2@", "1 CHIL @I3@", "0 @F3@ FAM",
        "1 HUSB @I1@", "1 CHIL @I2@"},
       {0, 1, 1}, {0, 0, 2}, {{3, 2}, {3}, {}}, ""},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    for (const bool immediats : {false, true}) {
      LiensImmediats = immediats;
      std::string t;
      for (int i = 1; i <= 3; ++i)
        t += "0 @I" + std::to_string(i) + "@ INDI\r\n1 NAME P" + std::to_string(i) + " /N/\r\n";
      for (const char* l : c.familles) t += std::string(l) + "\r\n";
      ASSERT_TRUE(Importer(t + "0 TRLR\r\n"));
      ASSERT_GE(NumeroMaxPersonne, 3);
      // Runs to the highest number, not to 3, to take in the P4 that one of the cases adds.
      for (int32_t n = 1; n <= NumeroMaxPersonne; ++n) EXPECT_NE(Lire_Pere(n), n);
      for (int32_t n = 1; n <= 3; ++n) {
        EXPECT_EQ(Lire_Pere(n), c.peres[static_cast<size_t>(n - 1)]) << n;
        EXPECT_EQ(Lire_Mere(n), c.meres[static_cast<size_t>(n - 1)]) << n;
        EXPECT_EQ(Numeros(Lire_EnfantsPersonne(n)), c.enfants[static_cast<size_t>(n - 1)]) << n;
      }
      const std::string resume = messages.MsgBoxPrompts().back();
      // Cut before " : " so that the search depends on the title alone. The "- 1 " put before it
      // below also checks that exactly one link was counted.
      const std::string titre = Lire_Message(2878).substr(0, Lire_Message(2878).find(" : "));
      if (*c.listees) {
        EXPECT_NE(resume.find("- 1 " + titre), std::string::npos) << resume;
        // The tabs on both sides make the tag and the value match as whole columns of the listing.
        EXPECT_NE(ReadFile(Fichier("famille.import.txt")).find(std::string("\t") + c.listees + "\t"), std::string::npos)
            << ReadFile(Fichier("famille.import.txt"));
      } else {
        EXPECT_EQ(resume.find(titre), std::string::npos) << resume;
      }
    }
  }
}

TEST_F(ImportFamilles, TheUnionTextHoldsTheMarriageAndTheUnionKeywords) {
  ASSERT_TRUE(Avec(4, {"0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@", "1 MARR", "2 DATE 12 JUN 1875", "2 PLAC Lyon",
                       "1 DIV", "2 DATE 1890", "1 NOTE Contrat chez", "2 CONC  le notaire", "1 NOTE @N2@",
                       "0 @F2@ FAM", "1 HUSB @I3@", "1 WIFE @I4@", "1 MARR", "2 DATE 1875"}));
  EXPECT_EQ(Lire_AnneeDebutMariage(1), "1875");
  // The note of @N2@, which the file does not hold, is listed, not written.
  EXPECT_EQ(Lire_TexteMariage(1), "12/6 @Lyon\r\nDIV 1890\r\n\r\nContrat chez le notaire");
  // A DATE under an event other than MARR turns on the display of its row, here row 1 for DIV.
  EXPECT_EQ(AffichageDonneesMariage[1], "1");
  EXPECT_EQ(Lire_JourMariageCode(1), "12/6");
  EXPECT_EQ(Lire_AnneeDebutMariage(2), "1875");
  // With a year and nothing else there is no text to write: the year is in its own field, and
  // there is no day, place, keyword or note.
  EXPECT_EQ(Lire_TexteMariage(2), "");
}

// Another program's marriage type and note pointer: neither is ever the
// marriage day, and the pointer brings the note's text.
TEST_F(ImportFamilles, AMarriageTypeAndANotePointerGoToTheNotes) {
  ASSERT_TRUE(Avec(4, {"0 @N0005@ NOTE Mari\xE9s \xE0 l'\xE9glise", "1 CONT de Saint-Jean", "0 @N6@ NOTE",
                       "1 CONC Contrat", "0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@", "1 MARR",
                       "2 TYPE Marriage of Garner, Eugene and Pelletier, Josephine", "1 NOTE @N0005@", "0 @F2@ FAM",
                       "1 HUSB @I3@", "1 WIFE @I4@", "1 MARR", "2 DATE 12 JUN 1875", "2 TYPE Civil", "1 NOTE @N6@"}));
  ASSERT_EQ(NumeroMaxMariage, 2);
  // The TYPE went to the notes, and the text before them is a lone break, so the line where the
  // day is read is empty.
  EXPECT_EQ(Lire_JourMariageCode(1), "");
  EXPECT_EQ(Lire_AnneeDebutMariage(1), "");
  const std::string notes = Lire_NotesMariage(1);
  EXPECT_NE(notes.find("Marriage of Garner, Eugene and Pelletier, Josephine"), std::string::npos) << notes;
  EXPECT_NE(notes.find("Mari\xE9s \xE0 l'\xE9glise\r\nde Saint-Jean"), std::string::npos) << notes;
  // Neither pointer may be left standing in the notes in place of its text.
  EXPECT_EQ(notes.find("@N"), std::string::npos) << notes;
  EXPECT_EQ(Lire_JourMariageCode(2), "12/6");
  EXPECT_EQ(Lire_AnneeDebutMariage(2), "1875");
  EXPECT_NE(Lire_NotesMariage(2).find("Civil"), std::string::npos);
  // The record @N6@ has nothing on its NOTE line; its whole text comes from the CONC below it.
  EXPECT_NE(Lire_NotesMariage(2).find("Contrat"), std::string::npos);
}

// A file as an older program wrote it: indented, ANSEL, names without
// slashes, families that name their spouses only in the persons' records,
// and one that names no spouse at all.
TEST_F(ImportFamilles, FamiliesWithoutSpousesKeepWhatTheirPersonsNameAndListTheRest) {
  // The first family gets its spouses from FAMS and its child from FAMC alone. The second has a
  // marriage and a child but no spouse from either side. The third lists a child and gets its
  // father from his FAMS.
  ASSERT_TRUE(Importer(Lignes({"0 HEAD", "  1 SOUR PAF", "  1 CHAR ANSEL", "0 @I1@ INDI", "  1 NAME B1 C1",
                               "  1 SEX M", "  1 FAMS @F1@", "0 @I2@ INDI", "  1 NAME Marie /Durand/", "  1 SEX F",
                               "  1 FAMS @F1@", "0 @I3@ INDI", "  1 NAME Paul /Durand/", "  1 FAMC @F1@",
                               "0 @I4@ INDI", "  1 NAME Luc /Roux/", "  1 FAMC @F2@", "0 @I5@ INDI",
                               "  1 NAME Jean /Roux/", "  1 SEX M", "  1 FAMS @F3@", "0 @I6@ INDI",
                               "  1 NAME Eve /Roux/", "0 @F1@ FAM", "  1 MARR", "    2 DATE 12 JUN 1850",
                               "    2 PLAC Lyon", "0 @F2@ FAM", "  1 MARR", "    2 DATE 1860", "    2 PLAC Paris",
                               "  1 CHIL @I4@", "0 @F3@ FAM", "  1 CHIL @I6@", "0 TRLR"})));
  // Without slashes no surname can be told apart: the first word is the first name and the rest go
  // to the other first names.
  EXPECT_EQ(Lire_Nom(1), "");
  EXPECT_EQ(Lire_Prenom(1), "B1");
  EXPECT_EQ(Lire_AutresPrenoms(1), "C1");
  // The spouses their own records name, with the marriage and the child.
  ASSERT_EQ(NumeroMaxMariage, 1);
  EXPECT_EQ(Lire_Epoux(1), 1);
  EXPECT_EQ(Lire_Epouse(1), 2);
  EXPECT_EQ(Lire_AnneeDebutMariage(1), "1850");
  EXPECT_EQ(Lire_LieuMariage(1), "Lyon");
  EXPECT_EQ(Lire_Pere(3), 1);
  EXPECT_EQ(Lire_Mere(3), 2);
  EXPECT_EQ(Numeros(Lire_UnionsPersonne(2)), (V{1}));
  // A father known by his FAMS alone keeps his child; a family that names
  // no one holds a marriage the base cannot keep: counted and listed.
  EXPECT_EQ(Lire_Pere(6), 5);
  EXPECT_EQ(Lire_Pere(4), 0);
  EXPECT_EQ(Lire_Mere(4), 0);
  const std::string resume = messages.MsgBoxPrompts().back();
  EXPECT_NE(resume.find("- 1 " + Lire_Message(2877)), std::string::npos) << resume;
  const std::string liste = ReadFile(Fichier("famille.import.txt"));
  // The value joins the marriage as the file writes it and the names of the children. Luc is named
  // both by CHIL and by his own FAMC, yet stands here once.
  EXPECT_NE(liste.find("@F2@\tFAM\tMARR 1860 Paris ; CHIL Luc Roux\r\n"), std::string::npos) << liste;
}

// A listing that cannot be written (its name taken by a folder, a full
// disk) is never named as the detail of the import: the summary says it
// could not be made and why.
TEST_F(ImportFamilles, AListingThatCannotBeWrittenIsSaidNotNamed) {
  vb::MkDir(Fichier("famille.import.txt"));
  ASSERT_TRUE(Importer(Lignes({"0 @I1@ INDI", "1 NAME Luc /Roux/", "1 FAMC @F2@", "0 @F2@ FAM", "1 MARR", "2 DATE 1860",
                               "2 PLAC Paris", "1 CHIL @I1@", "0 TRLR"})));
  const std::string resume = messages.MsgBoxPrompts().back();
  // Compared up to the first parenthesis, so that the wording of the reason after it does not
  // matter.
  const std::string refus = Remplacer_Param1(Lire_Message(2605), Fichier("famille.import.txt"));
  EXPECT_NE(resume.find(refus.substr(0, refus.find('('))), std::string::npos) << resume;
  // Cut at its &1 parameter: the fixed beginning is enough to show that the sentence naming the
  // listing is absent.
  const std::string detail = Lire_Message(2862);
  EXPECT_EQ(resume.find(detail.substr(0, detail.find("&1"))), std::string::npos) << resume;
  EXPECT_TRUE(FichierCompteRendu.empty());
  // The marriage left out is still counted in the summary, although its detail could not be
  // written.
  EXPECT_NE(resume.find("- 1 " + Lire_Message(2877)), std::string::npos) << resume;
}

TEST_F(ImportFamilles, CitationsLinkEventsWithTheirRoles) {
  // The sources come after the records that cite them, so the citations can be linked only because
  // their pointers are known before the links are made.
  ASSERT_TRUE(Importer(Lignes({"0 @I1@ INDI", "1 SOUR @E1@", "1 SOUR @E2@", "0 @I2@ INDI", "1 BIRT", "2 SOUR @E1@",
                               "1 DEAT", "2 SOUR @E2@", "0 @I3@ INDI", "1 SOUR @E3@", "2 ROLE (Témoin)", "0 @F1@ FAM",
                               "1 HUSB @I1@", "1 WIFE @I2@", "1 SOUR @E3@", "2 EVEN MARR", "3 ROLE HUSB", "1 MARR",
                               "2 SOUR @E1@", "0 @E1@ SOUR", "1 DATA", "2 EVEN BIRT", "3 DATE 1 JAN 1900",
                               "0 @E2@ SOUR", "1 DATA", "2 EVEN DEAT", "3 DATE 1 JAN 1800", "0 @E3@ SOUR", "0 TRLR"})));
  // Writes a person's events as "number:role " in the order the base gives them; an event number
  // of 0 ends the list.
  auto roles = [](int32_t p) {
    std::string t;
    for (int32_t k = 1; Evenement_Personne(p, k) != 0; ++k)
      t += std::to_string(Evenement_Personne(p, k)) + ":" + Lire_RoleEvenement(p, k) + " ";
    return t;
  };
  const std::string mari = Convertir_LibelleCode(Lire_Message(850));
  // In date order; a citation outside an event is a source's citation.
  const std::string cite = Lire_Message(2874);
  // The event without a date comes first, then 1800, then 1900. Event 1 appears twice for person
  // 1: once from the citation in the person's own record, and once as MARR from the family's
  // citation under its marriage.
  EXPECT_EQ(roles(1), "3:" + mari + " 2:" + cite + " 1:" + cite + " 1:MARR ");
  EXPECT_EQ(roles(2), "3:" + mari + " 2:DEAT 1:BIRT 1:MARR ");
  EXPECT_EQ(roles(3), "3:" + Convertir_LibelleCode("T\xE9moin") + " ");
  // Person 3 comes first because its record stands before the family, whose close then adds
  // husband and wife.
  EXPECT_EQ(Numeros(Lire_LiensEvenement(3)), (V{3, 1, 2}));
}

// A value that is a lone "(" is an empty text: the import goes on with every
// other record of the file.
TEST_F(ImportFamilles, ALoneParenthesisAsARoleOrARelationIsAnEmptyText) {
  ASSERT_TRUE(Importer(Lignes({"0 @I1@ INDI", "1 NAME Jean /Martin/", "1 SOUR @E1@", "2 ROLE (", "0 @I2@ INDI",
                               "1 NAME Rose /Blanc/", "1 ASSO @I1@", "2 RELA (", "1 SOUR @E2@", "2 ROLE ()",
                               "0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@", "1 SOUR @E2@", "2 EVEN MARR", "3 ROLE (",
                               "0 @E1@ SOUR", "1 TITL Acte", "0 @E2@ SOUR", "1 TITL Mariage", "0 TRLR"})));
  EXPECT_EQ(NumeroMaxPersonne, 2);
  EXPECT_EQ(NumeroMaxMariage, 1);
  EXPECT_EQ(NumeroMaxEvenement, 2);
  EXPECT_EQ(Lire_Nom(2), "Blanc");
  EXPECT_EQ(Evenement_Personne(1, 1), 1);
  // A ROLE line was there, so the link keeps its empty text and does not fall back on the default
  // role of a source.
  EXPECT_EQ(Lire_RoleEvenement(1, 1), "");
  EXPECT_EQ(Lien_Personne(2, 1), 1);
  // The link to person 1 is written all the same, with an empty code.
  EXPECT_EQ(Lire_CodeLien(2, 1), "");
  EXPECT_EQ(Lire_RoleEvenement(2, 1), "");
  EXPECT_EQ(Lire_LibelleEvenement(2), "Mariage");
  EXPECT_EQ(Lire_Epouse(1), 2);
}

TEST_F(ImportFamilles, AChildNamedTwiceInAFamilyIsOneEntry) {
  // Four CHIL lines name two children. Each parent must list two entries, in the order of the
  // first mentions.
  ASSERT_TRUE(Avec(4, {"0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@", "1 CHIL @I3@", "1 CHIL @I4@", "1 CHIL @I3@",
                       "1 CHIL @I3@"}));
  EXPECT_EQ(Numeros(Lire_EnfantsPersonne(1)), (V{3, 4}));
  EXPECT_EQ(Numeros(Lire_EnfantsPersonne(2)), (V{3, 4}));
  EXPECT_EQ(Lire_Pere(3), 1);
}

TEST_F(ImportFamilles, AssociatesAliasesAndDocumentsOfPersons) {
  ASSERT_TRUE(Importer(Lignes({"0 @I1@ INDI", "1 ASSO @I4@", "2 RELA Godfather", "1 ALIA @I2@", "1 NOTE @N2@",
                               "0 @I2@ INDI", "0 @I4@ INDI", "0 @N2@ NOTE Acte", "0 TRLR"})));
  // The pointer @I4@ is the third INDI of the file, hence person 3: numbers follow the order of
  // the records, not the digits in the pointers.
  EXPECT_EQ(Lien_Personne(1, 1), 3);
  EXPECT_EQ(Libelle_Lien(1, 1), "Godfather");
  EXPECT_EQ(Lien_Personne(1, 2), 2);
  EXPECT_EQ(Libelle_Lien(1, 2), Lire_Message(815));
  EXPECT_EQ(Numeros(Lire_DocumentsPersonne(1)), (V{1}));
}

// Every list of every person and event.
std::string Listes() {
  std::string t;
  for (int32_t p = 1; p <= NumeroMaxPersonne; ++p) {
    t += std::to_string(p) + " " + std::to_string(Lire_Pere(p)) + "/" + std::to_string(Lire_Mere(p)) + " U";
    for (int32_t x : Numeros(Lire_UnionsPersonne(p))) t += " " + std::to_string(x);
    t += " E";
    for (int32_t x : Numeros(Lire_EnfantsPersonne(p))) t += " " + std::to_string(x);
    t += " D";
    for (int32_t x : Numeros(Lire_DocumentsPersonne(p))) t += " " + std::to_string(x);
    t += " V";
    // This loop, like the one for the links below, relies on the reader giving 0 past the last
    // entry.
    for (int32_t k = 1; Evenement_Personne(p, k) != 0; ++k)
      t += " " + std::to_string(Evenement_Personne(p, k)) + ":" + Lire_RoleEvenement(p, k);
    t += " L";
    for (int32_t k = 1; Lien_Personne(p, k) != 0; ++k)
      t += " " + std::to_string(Lien_Personne(p, k)) + ":" + Lire_CodeLien(p, k);
    t += "\n";
  }
  for (int32_t e = 1; e <= NumeroMaxEvenement; ++e) {
    t += "e" + std::to_string(e) + " P";
    for (int32_t x : Numeros(Lire_LiensEvenement(e))) t += " " + std::to_string(x);
    t += " D";
    for (int32_t x : Numeros(Lire_DocumentsEvenement(e))) t += " " + std::to_string(x);
    t += "\n";
  }
  return t;
}

TEST_F(ImportFamilles, ListsWrittenOnceAreThoseOfTheCallsOneByOne) {
  gedcom_gen::Taille taille;
  taille.personnes = 300;
  taille.familles = 120;
  taille.sources = 12;
  taille.notes = 9;
  std::string octets = gedcom_gen::Generer(taille).octets;
  // Pointers into the generated records, so that the added person and source share persons, notes
  // and sources with the rest and their lists are put to the test as well.
  octets += "0 @I9000@ INDI\n1 ASSO @I3@\n2 RELA Parrain\n1 ALIA @I4@\n1 SOUR @S2@\n0 @S99@ SOUR\n1 NOTE @N3@\n"
            "1 NOTE @N1@\n";
  // More children than a few, born in years of their own and shared.
  octets += "0 @F9000@ FAM\n1 HUSB @I9000@\n";
  // Twenty children, @I40@ to @I59@, for a family with a husband alone.
  for (int enfant = 40; enfant < 60; ++enfant) octets += "1 CHIL @I" + std::to_string(enfant) + "@\n";
  // The import that writes each link as it comes gives the reference; the second import must end
  // with the same lists.
  LiensImmediats = true;
  ASSERT_TRUE(Importer(octets));
  const std::string attendu = Listes();
  const int64_t tailleImmediate = vb::FileLen(Fichier("famille.tv2"));
  LiensImmediats = false;
  ASSERT_TRUE(Importer(octets));
  EXPECT_EQ(Listes(), attendu);
  // The strict comparison also shows that the switch has an effect: if both imports wrote their
  // links the same way, the sizes would be equal and the test would fail.
  EXPECT_LT(vb::FileLen(Fichier("famille.tv2")), tailleImmediate);
}

TEST_F(ImportFamilles, TheLinesNotedForTheSecondPassGiveTheBaseOfAllTheLines) {
  gedcom_gen::Taille taille;
  taille.personnes = 300;
  taille.familles = 120;
  taille.sources = 12;
  taille.notes = 9;
  // Levels that jump (the pile keeps the tags of earlier records), a kind
  // written otherwise or with a letter beyond ASCII, a level "00", a level
  // alone, a line too long for the places the first pass notes in it.
  const std::string genere = gedcom_gen::Generer(taille).octets +
                             "0 @I9001@ INDI\n1 BIRT\n3 SOUR @S2@\n4 ROLE (Témoin)\n1 NOTE @N1@\n"
                             "0 @F900@ FAM\n1 HUSB @I1@\n3 DATE 1 JAN 1900\n2 PLAC Paris\n1 CHAN\n2 NOTE @N1@\n"
                             "0 @S98@ SOUR\n2 NOTE @N2@\n1 TITL @N3@\n"
                             "0 @X1@ FÀM\n1 HUSB @I2@\n3 NOTE @N1@\n"
                             "00 @F901@ FAM\n1 WIFE @I2@\n1 CHIL @I5@\n"
                             "0 INDI @I9002@\n1 ASSO @I3@\n2 RELA Parrain\n"
                             "0 @I9003@ INDI\n1 EVEN\n2 TYPE Voyage\n3 A\n4 B\n5 C\n6 D\n7 SOUR @S1@\n"
                             "0 @F902@ FAM\n6 WIFE @I9003@\n1 MARR\n2 DATE 2 FEB 1901\n"
                             "0 @F903@ FAM\n1\n1 HUSB @I3@\n1 NOTE " + std::string(70000, 'n') + " fin\n2 CONT suite\n"
                             "0 TRLR\n";
  std::string crlf;
  // The same lines with the other line ending, which moves the place of each line after the first.
  for (char c : genere) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  // In ANSEL the byte of an accent comes before its letter. The literals are split before the e
  // because it is a hexadecimal digit, and the escape would otherwise take it in.
  const std::string ansel = Lignes({"0 HEAD", "1 CHAR ANSEL", "0 @I1@ INDI", "1 NAME Jos\xE2" "e /Lef\xE1" "evre/",
                                    "1 SOUR @S1@", "2 PAGE f\xE2" "o 3", "0 @S1@ SOUR", "1 TITL Registre",
                                    "0 @F1@ FAM", "1 HUSB @I1@", "1 MARR", "2 DATE 1 JAN 1800", "0 TRLR"});
  for (const std::string& octets : {genere, crlf, ansel}) {
    // The pass over all the lines gives the reference: base file, lists and listing. The import
    // from the noted lines must then give the same three.
    SecondePasseEntiere = true;
    ASSERT_TRUE(Importer(octets));
    const std::string base = ReadFile(Fichier("famille.tv2")), listes = Listes();
    // An import with nothing to list may leave no file, which counts here as an empty listing.
    const std::string listing = vb::FileExists(Fichier("famille.import.txt")) ? ReadFile(Fichier("famille.import.txt")) : "";
    SecondePasseEntiere = false;
    ASSERT_TRUE(Importer(octets));
    EXPECT_EQ(Listes(), listes);
    // Compared inside EXPECT_TRUE so that a failure does not print two whole binary files.
    EXPECT_TRUE(ReadFile(Fichier("famille.tv2")) == base);
    EXPECT_EQ(vb::FileExists(Fichier("famille.import.txt")) ? ReadFile(Fichier("famille.import.txt")) : "", listing);
  }
}

TEST_F(ImportFamilles, AFileOfAnotherProgramIsReadWhole) {
  gedcom_gen::Taille taille;
  taille.personnes = 2000;
  taille.familles = 800;
  taille.sources = 50;
  taille.notes = 40;
  const gedcom_gen::Fichier f = gedcom_gen::Generer(taille);
  ASSERT_TRUE(Importer(f.octets));
  ASSERT_EQ(NumeroMaxPersonne, 2000);
  // The generator counts what an import should keep, so these totals check that no record was lost
  // or made twice.
  EXPECT_EQ(NumeroMaxMariage, f.unions);
  EXPECT_EQ(NumeroMaxDocument, f.documents);
  EXPECT_EQ(NumeroMaxEvenement, f.evenements);
  for (int32_t n = 1; n <= 2000; ++n) {
    const gedcom_gen::Personne& p = f.personnes[static_cast<size_t>(n - 1)];
    // The generator gives UTF-8 and the base holds Windows-1252, so names are converted before
    // they are compared.
    ASSERT_EQ(Lire_Nom(n), cp1252::FromUtf8(p.nom)) << n;
    ASSERT_EQ(Lire_Prenom(n), cp1252::FromUtf8(p.prenom)) << n;
    ASSERT_EQ(Lire_Sexe(n), std::string(1, p.sexe)) << n;
    ASSERT_EQ(Lire_AnneeNaissance(n), p.anneeNaissance) << n;
    ASSERT_EQ(Lire_Pere(n), p.pere) << n;
    ASSERT_EQ(Lire_Mere(n), p.mere) << n;
    const std::string notes = Lire_NotesPersonne(n);
    ASSERT_EQ(notes.find(":22:31"), std::string::npos) << n;
    if (n % 6 == 0) {
      // The phrase is searched in one piece, so a break or a lost blank inside it makes the test
      // fail.
      ASSERT_NE(notes.find("une grande partie de sa vie, puis s'installa pr\xE8s"), std::string::npos) << n;
    }
  }
  // Counts the expected unions alone. Families without one take no number in the base either, so m
  // stays in step with the union numbers.
  int32_t m = 0;
  for (const gedcom_gen::Famille& fa : f.familles) {
    if (!fa.unionAttendue) continue;
    ++m;
    ASSERT_EQ(Lire_Epoux(m), fa.mari) << m;
    ASSERT_EQ(Lire_Epouse(m), fa.femme) << m;
  }
  // What is left out: the other program's own identifier of each person and
  // status of some families, the later names of some persons (kept in their
  // notes), the objects, the repository with the sources' pointers to it,
  // and the page and quality of the families' citations, which a union has
  // no room for.
  std::istringstream liste(testing_support::ReadFile(FichierCompteRendu));
  std::string ligne;
  std::set<std::string> balises;
  int uid = 0;
  while (std::getline(liste, ligne)) {
    const size_t t1 = ligne.find('\t'), t2 = ligne.find('\t', t1 + 1);
    // A line without a tab is no entry of the listing. In an entry the first column is the
    // record's pointer and the second the path of tags.
    if (t1 == std::string::npos) continue;
    const std::string balise = ligne.substr(t1 + 1, t2 - t1 - 1);
    // The first two characters of the pointer give the kind of record: an entry for @I12@ with
    // _UID becomes "@I _UID". The set keeps one of each, however many records repeat it.
    balises.insert(ligne.substr(0, 2) + " " + balise);
    uid += balise == "_UID";
  }
  // The file's Julian dates, coordinates and pointers to its object too.
  EXPECT_EQ(balises, (std::set<std::string>{"@I _UID", "@I NAME", "@I BIRT DATE", "@I MAP LATI", "@I MAP LONG", "@I OBJE",
                                            "@O OBJE", "@S REPO", "@R REPO", "@F SOUR PAGE", "@F SOUR QUAY", "@F _STAT"}));
  // One _UID for each of the 2000 persons: a line left out must be listed each time it occurs, not
  // once for its kind.
  EXPECT_EQ(uid, 2000);
}

TEST_F(ImportFamilles, DamagedInputNeverLeavesAHalfBase) {
  std::string coupe = gedcom_gen::Generer({}).octets;
  // The cut takes no account of lines or records, and the file loses its end.
  coupe.resize(coupe.size() / 2 + 7);
  // A fixed seed gives the same bytes at each run, so a failure can be repeated.
  std::mt19937 alea(7);
  std::string hasard(20000, '\0');
  for (char& c : hasard) c = static_cast<char>(alea() % 256);
  std::string nuls = "0 @I1@ INDI\r\n1 NAME A\0b /C\0d/\r\n1 NOTE x\0y\r\n0 TRLR\r\n";
  // The explicit length keeps the zero bytes in the text; built from the bare literal, the string
  // ends at the first one.
  nuls.assign("0 @I1@ INDI\r\n1 NAME A\0b /C\0d/\r\n1 NOTE x\0y\r\n0 TRLR\r\n", 45);
  // A value of one mebibyte and a jump from level 1 to level 99, with otherwise ordinary records.
  const std::string longue = "0 @I1@ INDI\r\n1 NOTE " + std::string(1 << 20, 'z') + "\r\n99 NOTE profond\r\n0 TRLR\r\n";
  for (const std::string& octets : {coupe, hasard, nuls, longue}) {
    // Either outcome is accepted for such input, but not one in between: a success leaves a base
    // that is open and can be opened again, and a refusal leaves no famille.tv2.import behind.
    if (Importer(octets)) {
      EXPECT_EQ(BaseOuverte, "1");
      EXPECT_TRUE(Ouverture::Ouvrir_Base());
    } else {
      EXPECT_FALSE(vb::FileExists(Fichier("famille.tv2.import")));
    }
    // The progress window must be closed after a failure as well as after a success.
    EXPECT_FALSE(vb::Jobs().Visible());
  }
  // The base is now that of the last input, whose person has a note but no NAME line.
  EXPECT_EQ(Lire_Nom(1), "");
}

}  // namespace
