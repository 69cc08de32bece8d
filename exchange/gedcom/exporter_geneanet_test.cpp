/*
 * Tests the text helpers on plain strings, then runs the export on small bases and compares the
 * file it leaves with the expected lines. The fixture makes a new base for each test; bodies fill
 * it with persons, unions and keywords, call Exporter and read the output back record by record.
 * An event pump set on vb::Jobs() lets tests look at the run while it goes on, to copy the work
 * file, note the progress or ask for a stop. Expected family numbers follow from the order in
 * which unions are made, with extra families numbered after them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "base/keywords.h"
#include "base/marriages.h"
#include "base/orders.h"
#include "base/person_lists.h"
#include "common/packed.h"
#include "exchange/gedcom/export_test_support.h"
#include "exchange/gedcom/exporter_geneanet.h"
#include "exchange/gedcom/import_test_support.h"
#include "exchange/gedcom/texte_gedcom.h"
#include "platform/runtime.h"

namespace {

using LignesGed = std::vector<std::string>;

// Cuts at CR LF and drops the pair. Text after the last pair is not returned but fails the
// expectation, so a lost line end shows up in each test that reads the output.
LignesGed Decouper(const std::string& octets) {
  LignesGed l;
  size_t debut = 0;
  for (size_t fin; (fin = octets.find("\r\n", debut)) != std::string::npos; debut = fin + 2)
    l.push_back(octets.substr(debut, fin - debut));
  EXPECT_EQ(debut, octets.size()) << "the file ends with CR LF";
  return l;
}

// ---- the text rules ---------------------------------------------------------------

LignesGed Note(const std::string& texte, const std::string& prefixe = "1 NOTE ") {
  LignesGed l;
  gedcom::Decouper_Texte(texte, prefixe, [&](const std::string& s) { l.push_back(s); });
  return l;
}

// The count of 60 is that of the text, without the prefix. With 50 characters, a blank and 19
// more, the cut falls on the 51st and the rest follows as CONC.
TEST(DecouperTexte, LinesAreCutAtTheLastBlankOfSixtyCharactersOrAfterSixty) {
  const std::string a(60, 'a'), b(60, 'b'), c(10, 'c');
  EXPECT_EQ(Note(a + b + c), (LignesGed{"1 NOTE " + a, "2 CONC " + b, "2 CONC " + c}));
  // Exactly 120: the last piece is empty and still written.
  EXPECT_EQ(Note(a + b), (LignesGed{"1 NOTE " + a, "2 CONC " + b, "2 CONC "}));
  // 70 characters whose only blank is the 10th: the prefix twice.
  EXPECT_EQ(Note(std::string(9, 'x') + " " + b), (LignesGed{"1 NOTE xxxxxxxxx", "1 NOTE " + b, "2 CONC "}));
  // The blank at a cut is dropped; a short rest goes into one CONC.
  EXPECT_EQ(Note(std::string(50, 'x') + " " + std::string(19, 'y')),
            (LignesGed{"1 NOTE " + std::string(50, 'x'), "2 CONC " + std::string(19, 'y')}));
  // Sixty characters on their own are not cut, so no empty CONC follows, unlike the last 60 of the
  // cases above.
  EXPECT_EQ(Note(a), (LignesGed{"1 NOTE " + a}));
}

TEST(DecouperTexte, LaterLinesAreContinuationsAndEmptyOnesAreLeftOut) {
  // The empty line between "un" and "deux" leaves no CONT behind. The 70 z then show both cuts
  // together: CONT opens the new line with 60 of them and CONC carries the other 10.
  EXPECT_EQ(Note("un\r\n\r\ndeux\r\n" + std::string(70, 'z')),
            (LignesGed{"1 NOTE un", "2 CONT deux", "2 CONT " + std::string(60, 'z'), "2 CONC zzzzzzzzzz"}));
  // The helper still gives its prefix for an empty text; it is Export::Notes that leaves empty
  // notes out.
  EXPECT_EQ(Note(""), (LignesGed{"1 NOTE "}));
  JeuCaracteres = "2";
  // In this set the accent comes before its letter. The literal is split because "e" is a
  // hexadecimal digit and would otherwise be read as part of the escape.
  EXPECT_EQ(Note("é"), (LignesGed{"1 NOTE \xE2" "e"}));
  // Put back by hand, as these tests have no fixture and the setting is global. A failed EXPECT
  // does not leave the test, so this line is still reached.
  JeuCaracteres = "1";
}

TEST(DecouperTexte, ALoneCrOrLfEndsALineAsCrLfDoes) {
  struct Cas {
    std::string texte;
    LignesGed lignes;
  };
  // LF then CR counts as two line ends with an empty line between, which is left out. A line end
  // closing the text adds nothing, and a lone one gives just the prefix.
  for (const Cas& c : {Cas{"un\ndeux", {"1 NOTE un", "2 CONT deux"}}, Cas{"un\rdeux", {"1 NOTE un", "2 CONT deux"}},
                       Cas{"un\n\rdeux\r\n", {"1 NOTE un", "2 CONT deux"}}, Cas{"\n", {"1 NOTE "}},
                       Cas{"un\r", {"1 NOTE un"}}})
    EXPECT_EQ(Note(c.texte), c.lignes) << testing::PrintToString(c.texte);
}

TEST(LigneFichier, LineBreaksAndNulInALineBecomeBlanks) {
  // Each byte is replaced on its own, so CR LF becomes two blanks. The NUL is added as a separate
  // string because a literal holding it would end there.
  EXPECT_EQ(gedcom::Ligne_Fichier(std::string("1 NAME a\rb\nc\r\nd") + std::string(1, '\0') + "e"),
            "1 NAME a b c  d e");
  // Nothing else is touched: tabs, braces, angle brackets and bytes above 127 pass unchanged.
  EXPECT_EQ(gedcom::Ligne_Fichier("1 PLAC {\\}<&>\t\xE9"), "1 PLAC {\\}<&>\t\xE9");
}

// A value runs from its marker to the next blank or line end, and its periods become blanks, while
// a comma stays. In the remaining note just the marker goes: "Maître.tailleur" keeps its period
// there. The marker "|" is not in the text and gives no value.
TEST(ValeursMarquees, EachMarkerGivesItsValueAndLeavesTheNoteWithATrailingBlank) {
  std::vector<std::pair<std::string, std::string>> vus;
  const std::string reste = gedcom::Extraire_ValeursMarquees(
      "Il fut \\Maître.tailleur\r\npuis \\Marchand, vécut à %Lyon", {{"|", "BIRN"}, {"\\", "OCCU"}, {"%", "RESI"}},
      [&](const std::string& code, const std::string& v) { vus.emplace_back(code, v); });
  EXPECT_EQ(vus, (std::vector<std::pair<std::string, std::string>>{
                     {"OCCU", "Maître tailleur"}, {"OCCU", "Marchand,"}, {"RESI", "Lyon"}}));
  EXPECT_EQ(reste, "Il fut Maître.tailleur\r\npuis Marchand, vécut à Lyon ");
}

// With a line feed as the sole separator the value must be "Tailleur", without the words of the
// next line.
TEST(ValeursMarquees, AValueEndsAtALoneLineFeed) {
  std::vector<std::pair<std::string, std::string>> vus;
  gedcom::Extraire_ValeursMarquees("\\Tailleur\nde pierre", {{"\\", "OCCU"}},
                                   [&](const std::string& code, const std::string& v) { vus.emplace_back(code, v); });
  EXPECT_EQ(vus, (std::vector<std::pair<std::string, std::string>>{{"OCCU", "Tailleur"}}));
}

// ---- the whole export ------------------------------------------------------------

class Export : public testing_support::ImportTest {
 protected:
  void SetUp() override {
    ImportTest::SetUp();
    base.Choisir("famille.tv2");
    ASSERT_TRUE(Nouvelle_Base());
    // The export builds the name of its work file from NomBase, and Travail below relies on this
    // value.
    NomBase = "famille";
    CheminGedcom = Fichier("famille.ged");
  }
  void TearDown() override {
    // The pumps capture locals of the test body by reference, so they must be gone before another
    // run calls them.
    vb::Jobs().SetEventPump(nullptr);
    // A stopped export leaves this set, and it is global.
    DemandeArret = false;
    ImportTest::TearDown();
  }

  // The identity holds surname, forename, other forenames, day of birth and day of death,
  // separated by semicolons; the years come as separate arguments. The default sex "I" gives no
  // SEX line.
  static int32_t Personne(const std::string& identite, const std::string& texte = "", const std::string& sexe = "I",
                          const std::string& naissance = "", const std::string& deces = "") {
    return testing_support::Personne_Base(identite, texte, sexe, naissance, deces);
  }
  // A spouse of 0 stands for an unknown one. The number returned is also the number of the FAM
  // record.
  static int32_t Union(int32_t epoux, int32_t epouse, const std::string& texte = "", const std::string& annee = "") {
    return testing_support::Union_Base(epoux, epouse, texte, annee);
  }
  static void Enfant(int32_t c, int32_t pere, int32_t mere) { testing_support::Enfant_Base(c, pere, mere); }
  // Defines a data keyword by its marker and its code, for persons or, with mariage true, for
  // unions.
  static int Donnee(const std::string& marqueur, const std::string& code, bool mariage = false) {
    return testing_support::Donnee_Base(marqueur, code, mariage);
  }

  FinExport Exporter() { return Exporter_Geneanet(); }
  LignesGed Sortie() const { return Decouper(testing_support::ReadFile(CheminGedcom)); }
  // The lines of the record that begins with `debut` (without it).
  LignesGed Enregistrement(const std::string& debut) const {
    LignesGed l = Sortie(), r;
    size_t i = 0;
    while (i < l.size() && l[i] != debut) ++i;
    EXPECT_LT(i, l.size()) << debut;
    for (++i; i < l.size() && l[i][0] != '0'; ++i) r.push_back(l[i]);
    return r;
  }
  std::string Travail() const { return Fichier("Idx1famille.tmp"); }
};

// Today as GEDCOM writes a date, whatever the language of the catalogue.
std::string Aujourdhui() {
  const char* mois[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  int a = 0, m = 0, j = 0;
  vb::YmdOfDay(vb::Today(), a, m, j);
  return std::to_string(j) + " " + mois[m - 1] + " " + std::to_string(a);
}

TEST_F(Export, AnEmptyBaseGivesTheHeaderAndTheTrailer) {
  ASSERT_EQ(Exporter(), FinExport::Complete);
  // The nine lines before the trailer are the whole header; later tests count on that number.
  EXPECT_EQ(testing_support::ReadFile(CheminGedcom), "0 HEAD\r\n1 SOUR TELVORA\r\n2 VERS 2001.0\r\n1 DEST PAF\r\n1 DATE " + Aujourdhui() +
                                        "\r\n1 GEDC\r\n2 VERS 5.5\r\n2 FORM LINEAGE-LINKED\r\n1 CHAR ANSI\r\n0 TRLR\r\n");
  EXPECT_FALSE(vb::FileExists(Travail()));
  EXPECT_FALSE(vb::Jobs().Visible());
}

// One base is exported four times, each run replacing the file before. The same accented name
// shows each set: other byte values, the accent before the letter, or an HTML entity.
TEST_F(Export, CharacterSetsAreDeclaredAndWritten) {
  Personne("Lefèvre;Hélène;;;", "|Lefèvre ¶Hélène");
  struct Cas {
    const char* jeu;
    const char* declare;
    std::string nom;
  };
  for (const Cas& c : {Cas{"0", "1 CHAR ASCII", "H\x82l\x8Ane  /Lef\x8Avre/"}, Cas{"1", "1 CHAR ANSI", "Hélène  /Lefèvre/"},
                       Cas{"2", "1 CHAR ANSEL", "H\xE2" "el\xE1" "ene  /Lef\xE1" "evre/"},
                       Cas{"3", "1 CHAR HTML", "H&eacute;l&egrave;ne  /Lef&egrave;vre/"}}) {
    JeuCaracteres = c.jeu;
    ASSERT_EQ(Exporter(), FinExport::Complete);
    const LignesGed l = Sortie();
    EXPECT_EQ(l[8], c.declare);
    EXPECT_EQ(l[10], "1 NAME " + c.nom) << c.jeu;
  }
}

TEST_F(Export, WorkFileHoldsEachChildrenListWrittenAnewAtEveryChild) {
  const int32_t pere = Personne("Martin;Jean;;;", "", "H"), mere = Personne("Durand;Anne;;;", "", "F");
  const int32_t u = Union(pere, mere);
  const int32_t c1 = Personne("Martin;Paul;;;"), c2 = Personne("Martin;Luc;;;"), c3 = Personne("Martin;Léa;;;");
  // The parents' lists give another order: the person order decides.
  for (int32_t c : {c3, c1, c2}) Enfant(c, pere, mere);
  std::string travail;
  // Keeps the last state seen during phase 1. By the final event of that phase the held appends
  // have been released, so the file on disk has all its lists; after the run it would be too late,
  // as the file is deleted.
  vb::Jobs().SetEventPump([&] {
    if (vb::Jobs().Line1() == "Phase 1") travail = testing_support::ReadFile(Travail());
  });
  ASSERT_EQ(Exporter(), FinExport::Complete);
  auto L = [](int32_t n) { return Coder_Long(n); };
  // Three lists, of 1, 2 and 3 children, stay one after the other: 8 + 12 + 16 = 36 bytes. Only
  // the last is pointed at when the family is written.
  EXPECT_EQ(travail, L(4) + L(c1) + L(8) + L(c1) + L(c2) + L(12) + L(c1) + L(c2) + L(c3));
  EXPECT_EQ(Enregistrement("0 @F" + std::to_string(u) + "@ FAM"),
            (LignesGed{"1 HUSB @I1@", "1 WIFE @I2@", "1 CHIL @I3@", "1 CHIL @I4@", "1 CHIL @I5@"}));
  EXPECT_EQ(Enregistrement("0 @I3@ INDI"), (LignesGed{"1 NAME Paul  /Martin/", "1 FAMC @F1@"}));
  EXPECT_FALSE(vb::FileExists(Travail()));
}

TEST_F(Export, ChildrenWithoutACommonUnionGetOneFamilyForTheirParents) {
  const int32_t pere = Personne("Martin;Jean;;;", "", "H"), mere = Personne("Durand;Anne;;;", "", "F");
  const int32_t autre = Personne("Petit;Rose;;;", "", "F");
  // The father's first union is with another woman, and the next two are both shared with the
  // mother. The child must go to the second, neither to the first of his list nor to the last one
  // shared.
  const int32_t u1 = Union(pere, autre), u2 = Union(pere, mere), u3 = Union(pere, mere);
  const int32_t legitime = Personne("Martin;Paul;;;");
  Enfant(legitime, pere, mere);
  // Two children of the same parents and no union of theirs; a mother's child.
  const int32_t sans1 = Personne("Roux;A;;;"), sans2 = Personne("Roux;B;;;"), fils = Personne("Roux;C;;;");
  const int32_t pereRoux = Personne("Roux;Marc;;;", "", "H"), mereRoux = Personne("Blanc;Eve;;;", "", "F");
  Enfant(sans1, pereRoux, mereRoux);
  Enfant(sans2, pereRoux, mereRoux);
  const int32_t seule = Personne("Vidal;Marthe;;;", "", "F");
  // The union with an empty husband's side is what draws the fatherless children in; without it
  // they would get an extra family.
  const int32_t u4 = Union(0, seule);
  const int32_t f1 = Personne("Vidal;Luc;;;"), f2 = Personne("Vidal;Jeanne;;;");
  Enfant(f1, 0, seule);
  Enfant(f2, 0, seule);
  // The same father as the two children above, but no mother: the pair of parents differs, so this
  // child needs a family of his own, number 6.
  Enfant(fils, pereRoux, 0);
  ASSERT_EQ(Exporter(), FinExport::Complete);
  // The first of the father's unions that the mother shares.
  EXPECT_EQ(Enregistrement("0 @I" + std::to_string(legitime) + "@ INDI").back(), "1 FAMC @F" + std::to_string(u2) + "@");
  (void)u1, (void)u3;
  // Extra families from 5 on, in the order of the persons met: one for the
  // children of the same parents, so that peers read them as full siblings.
  const auto I = [](int32_t p) { return "@I" + std::to_string(p) + "@"; };
  EXPECT_EQ(Enregistrement("0 @F5@ FAM"),
            (LignesGed{"1 HUSB " + I(pereRoux), "1 WIFE " + I(mereRoux), "1 CHIL " + I(sans1), "1 CHIL " + I(sans2)}));
  EXPECT_EQ(Enregistrement("0 @F6@ FAM"), (LignesGed{"1 HUSB " + I(pereRoux), "1 CHIL " + I(fils)}));
  // The fatherless children of a mother with a union without a husband
  // belong to that union: one FAM, and no other for them.
  const std::string f4 = "@F" + std::to_string(u4) + "@";
  EXPECT_EQ(Enregistrement("0 " + f4 + " FAM"), (LignesGed{"1 WIFE " + I(seule), "1 CHIL " + I(f1), "1 CHIL " + I(f2)}));
  const LignesGed l = Sortie();
  EXPECT_EQ(std::count(l.begin(), l.end(), "0 @F7@ FAM"), 0);
  EXPECT_EQ(Enregistrement("0 " + I(seule) + " INDI"), (LignesGed{"1 NAME Marthe  /Vidal/", "1 SEX F", "1 FAMS " + f4}));
  // This father has no union in the base. His two FAMS lines come from his children: family 5 once
  // although two of them are in it, then family 6.
  EXPECT_EQ(Enregistrement("0 " + I(pereRoux) + " INDI"),
            (LignesGed{"1 NAME Marc  /Roux/", "1 SEX M", "1 FAMS @F5@", "1 FAMS @F6@"}));
  EXPECT_EQ(Enregistrement("0 " + I(f2) + " INDI").back(), "1 FAMC " + f4);
}

// Puts line ends and NUL in surnames, forenames, notes and union texts, and asks that each line of
// the file still be well formed. The 100000 characters without a blank also force a long run of
// cuts.
TEST_F(Export, LineBreaksAndNulInNamesAndNotesKeepOneValuePerLine) {
  Donnee("\\", "OCCU");
  const std::string nul(1, '\0');
  const int32_t p = Personne("Ma\ntin\r" + nul + ";Je\r\nan;;;",
                             "\r\nun\ndeux\rtrois " + nul + " \\Tailleur\nquatre\r\n" + std::string(100000, 'x'), "H");
  const int32_t q = Personne("Roux;Eve\n;;;", "", "F");
  Union(p, q, "mariage\nà Lyon\r\\Tailleur\r" + std::string(70, 'y'));
  // A union without spouses: Famille returns before it reaches the notes.
  Union(0, 0, "\n");
  ASSERT_EQ(Exporter(), FinExport::Complete);
  const LignesGed l = Sortie();
  for (const std::string& ligne : l) EXPECT_TRUE(testing_support::Ligne_GedcomCorrecte(ligne)) << testing::PrintToString(ligne);
  // The value stops at the lone line feed, and "quatre" starts a continuation line of the note.
  EXPECT_NE(std::find(l.begin(), l.end(), "1 OCCU Tailleur"), l.end());
  EXPECT_NE(std::find(l.begin(), l.end(), "2 CONT quatre"), l.end());
}

// Follows one full person record from NAME to NOTE. The prefix goes under the name and the
// occupation before the birth, the address comes next, and the remaining keywords follow in slot
// order. CHR is written as BAPM, and the unknown code as EVEN with its TYPE.
TEST_F(Export, PersonRecordsTakeNamesSexDatesPlacesAndKeywordsInTheirOrder) {
  Donnee("&", "ADDR");
  Donnee("!", "NPFX");
  Donnee("=", "ZZZQ");  // a code of the user's own, without a label
  AffichageDonneesIndividu[1] = "1";  // OCCU dated
  const int32_t sans = Personne(";;;;");
  const int32_t p = Personne(
      "Lefèvre;Hélène;Marie Louise;12/6;3/4",
      "|Lefèvre ¶Hélène $Saint.Malo ~Paris\r\n"
      "OCCU 1850 \\Couturière\r\nCHR 13/6 1820 °Saint.Malo\r\nADDR 1/1 1860\r\nNPFX !Mme\r\nZZZQ 1900 =un.essai\r\n"
      "Notes de \\Modiste.fine, un point.\r\nSeconde ligne",
      "F", "1820", "1890");
  // The keywords here have dates but no values: the occupation disappears, while the address keeps
  // an empty ADDR line.
  const int32_t q = Personne("Dupont;Louis;;;", "|Dupont $Lyon\r\nOCCU 1875\r\nADDR 1/1 1860", "H");
  ASSERT_EQ(Exporter(), FinExport::Complete);
  EXPECT_EQ(Enregistrement("0 @I" + std::to_string(sans) + "@ INDI"), (LignesGed{"1 NAME   //"}));
  EXPECT_EQ(Enregistrement("0 @I" + std::to_string(p) + "@ INDI"),
            (LignesGed{"1 NAME Hélène Marie Louise /Lefèvre/", "2 NPFX Mme", "1 SEX F", "1 OCCU Couturière", "2 DATE 1850",
                    "1 BIRT", "2 DATE 12 JUN 1820", "2 PLAC Saint Malo", "1 DEAT", "2 DATE 3 APR 1890", "2 PLAC Paris",
                    "1 ADDR ", "1 BAPM", "2 DATE 13 JUN 1820", "2 PLAC Saint Malo", "1 EVEN", "2 TYPE ZZZQ", "2 DATE 1900",
                    "2 NOTE un essai", "1 OCCU Modiste fine,", "1 NOTE Notes de Modiste.fine, un point.",
                    "2 CONT Seconde ligne "}));
  // A birth place alone gives no date line; an OCCU with only
  // a date gives nothing.
  EXPECT_EQ(Enregistrement("0 @I" + std::to_string(q) + "@ INDI"),
            (LignesGed{"1 NAME Louis  /Dupont/", "1 SEX M", "1 BIRT", "2 PLAC Lyon", "1 ADDR "}));
}

TEST_F(Export, FamilyRecordsTakeTheMarriageAndTheUnionKeywords) {
  // The union slot of the base's RESI definition, and one of the user's own.
  CodesDonneesMariage[2] = "%";
  LibellesDonneesMariage[2] = "RESI";
  AffichageDonneesMariage[2] = "1";
  Donnee("=", "ZZZQ", true);
  const int32_t h = Personne("Martin;Jean;;;", "", "H"), f = Personne("Durand;Anne;;;", "", "F");
  // Holds two residences that end in different places: the keyword RESI goes to the spouses'
  // records, and the marked word in the notes becomes a RESI of the family record.
  const int32_t u1 = Union(h, f, "12/6 @Lyon\r\nDIV 1890 ¤Paris\r\nRESI 1880 %Rue.Haute\r\nZZZQ 1/2 1885 =essai\r\n"
                                 "Vivaient à %Villeurbanne.Nord",
                           "1875");
  const int32_t u2 = Union(h, 0, "", "1876");
  // This union has a place but no spouse, and is added to the husband's list by hand. Individu
  // therefore meets it and must still write no FAMS line for it.
  const int32_t u3 = Union(0, 0, "@Nulle.part");
  Maj_UnionsPersonne(h, u3, "A");
  ASSERT_EQ(Exporter(), FinExport::Complete);
  EXPECT_EQ(Enregistrement("0 @F1@ FAM"),
            (LignesGed{"1 HUSB @I1@", "1 WIFE @I2@", "1 MARR", "2 DATE 12 JUN 1875", "2 PLAC Lyon", "1 DIV", "2 DATE 1890",
                    "2 PLAC Paris", "1 EVEN", "2 TYPE ZZZQ", "2 DATE 1 FEB 1885", "2 NOTE essai",
                    "1 RESI", "2 PLAC Villeurbanne Nord", "1 NOTE Vivaient à Villeurbanne.Nord "}));
  // A year is enough for a marriage. The unknown wife gives no WIFE line.
  EXPECT_EQ(Enregistrement("0 @F2@ FAM"), (LignesGed{"1 HUSB @I1@", "1 MARR", "2 DATE 1876"}));
  // No record for a union without spouses, and no line points at it.
  const LignesGed l = Sortie();
  EXPECT_EQ(std::count(l.begin(), l.end(), "0 @F3@ FAM"), 0);
  EXPECT_EQ(std::count(l.begin(), l.end(), "1 FAMS @F3@"), 0);
  // The union's residence in both spouses' records, before their FAMS line.
  EXPECT_EQ(Enregistrement("0 @I1@ INDI"), (LignesGed{"1 NAME Jean  /Martin/", "1 SEX M", "1 RESI", "2 DATE 1880", "2 PLAC Rue Haute",
                                                   "1 FAMS @F1@", "1 FAMS @F2@"}));
  EXPECT_EQ(Enregistrement("0 @I2@ INDI"),
            (LignesGed{"1 NAME Anne  /Durand/", "1 SEX F", "1 RESI", "2 DATE 1880", "2 PLAC Rue Haute", "1 FAMS @F1@"}));
  (void)u1, (void)u2;
}

TEST_F(Export, AtMostTwoHundredUnionsAndChildrenPerPerson) {
  const int32_t h = Personne("Martin;Jean;;;", "", "H");
  // One union over the limit. The last line expected below is F200, which shows that the first 200
  // are kept in order.
  for (int i = 0; i < 201; ++i) Union(h, 0, "", "1900");
  ASSERT_EQ(Exporter(), FinExport::Complete);
  const LignesGed r = Enregistrement("0 @I1@ INDI");
  EXPECT_EQ(std::count_if(r.begin(), r.end(), [](const std::string& s) { return s.rfind("1 FAMS", 0) == 0; }), 200);
  EXPECT_EQ(r.back(), "1 FAMS @F200@");
}

TEST_F(Export, AStopInPhaseTwoEndsWithoutTrailerAndWithoutWorkFile) {
  for (int i = 0; i < 5; ++i) Personne("Martin;P" + std::to_string(i) + ";;;");
  std::vector<std::string> vus;
  // Asks for the stop as soon as the phase 2 title is seen. The stop takes effect before the first
  // person is written, which is why the file holds the nine header lines and nothing more.
  vb::Jobs().SetEventPump([&] {
    vus.push_back(vb::Jobs().Line1());
    if (vb::Jobs().Line1().rfind("Phase 2", 0) == 0) DemandeArret = true;
  });
  EXPECT_EQ(Exporter(), FinExport::Arretee);
  // The request is left set after the run, so a caller can still see it.
  EXPECT_TRUE(DemandeArret);
  EXPECT_EQ(vus.back(), "Phase 2 - Écriture des individus");
  const LignesGed l = Sortie();
  EXPECT_EQ(l.size(), 9u);
  EXPECT_FALSE(vb::FileExists(Travail()));
  EXPECT_FALSE(vb::Jobs().Visible());
}

TEST_F(Export, AFailureIsSaidAndLeavesNoFrameNorWorkFile) {
  Personne("Martin;Jean;;;");
  // The folder does not exist, so opening the output fails. That comes before the work file is
  // opened and the frame shown, and the clean-up has to cope with neither being there.
  CheminGedcom = Fichier("absent/famille.ged");
  EXPECT_EQ(Exporter(), FinExport::Echec);
  EXPECT_FALSE(ErreurExport.empty());
  EXPECT_FALSE(vb::Jobs().Visible());
  EXPECT_FALSE(vb::FileExists(Travail()));
}

TEST_F(Export, ProgressShowsThePhasesAndACounterEveryHundredRecords) {
  for (int i = 0; i < 250; ++i) Personne("Martin;P;;;");
  std::vector<std::string> vus;
  vb::Jobs().SetEventPump([&] { vus.push_back(vb::Jobs().Title() + "|" + vb::Jobs().Line1() + "|" + vb::Jobs().Line2()); });
  ASSERT_EQ(Exporter(), FinExport::Complete);
  ASSERT_GE(vus.size(), 3u);
  EXPECT_EQ(vus.front(), "Exportation GEDCOM pour GénéaNet|Phase 1|Constitution des familles");
  // The second line still shows the text of phase 1 here, because the counter first replaces it at
  // the 100th person.
  EXPECT_NE(std::find(vus.begin(), vus.end(), "Exportation GEDCOM pour GénéaNet|Phase 2 - Écriture des individus|"
                                              "Constitution des familles"),
            vus.end());
  // The last multiple of 100 below 250. Phase 3 has no family to count in this base, so nothing
  // writes over it.
  EXPECT_EQ(vb::Jobs().Line2(), "200/250");
}

}  // namespace
