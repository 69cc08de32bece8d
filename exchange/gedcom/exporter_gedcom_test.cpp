/*
 * Checks the GEDCOM export at two levels: the folding of text into lines, caught by a callback
 * that fills a vector, and whole exports of small bases. The fixture opens a new base and sets the
 * author, address and target path; a test then adds its records, exports, and reads the file cut
 * into lines or imports it into a second base to compare. Records must exist before Exporter()
 * sizes and marks the selection. Expected ids such as @I2@ follow the order in which the test
 * created the persons. Paths, options and the submitter are globals shared with the writer.
 */
#include "exchange/gedcom/exporter_gedcom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "base/display_names.h"
#include "base/documents.h"
#include "base/events.h"
#include "base/person_lists.h"
#include "base/settings_base.h"
#include "base/settings_general.h"
#include "common/message.h"
#include "exchange/gedcom/export_test_support.h"
#include "exchange/gedcom/import_test_support.h"
#include "exchange/selection_export.h"
#include "platform/runtime.h"
#include "platform/strings.h"

namespace {

using LignesGed = std::vector<std::string>;

// The prefixes differ in tag and level, so a result shows both where the text was cut and whether
// a piece was taken as the first or as a later one.
LignesGed Plier(const std::string& l) {
  LignesGed r;
  gedcom::Plier_Ligne(l, "1 NOTE ", "2 CONC ", [&](const std::string& s) { r.push_back(s); });
  return r;
}

TEST(PlierLigne, CutsAtTheLastBlankOfSixtyOrAfterSixtyAndTheBlankIsOnNeitherLine) {
  const std::string a(60, 'a'), b(29, 'b'), c(31, 'c');
  struct Cas {
    std::string ligne;
    LignesGed attendu;
  };
  // A whole line of 60 fits and gives one line, while 60 characters left after a cut are cut
  // again, hence the empty last piece of the third case. In the second case the line has 29 + 1 +
  // 31 = 61 characters: the last blank among the first 60 is the 30th, so the pieces are 29 and 31
  // long.
  for (const Cas& k : {Cas{a, {"1 NOTE " + a}},
                       Cas{b + " " + c, {"1 NOTE " + b, "2 CONC " + c}},
                       // A rest of exactly 60 without blank: that line and an empty last one.
                       Cas{std::string(10, 'x') + " " + a, {"1 NOTE xxxxxxxxxx", "2 CONC " + a, "2 CONC "}},
                       // After a cut at a blank every later piece is a continuation.
                       Cas{"x " + a + a + "y", {"1 NOTE x", "2 CONC " + a, "2 CONC " + a, "2 CONC y"}},
                       Cas{a + "z", {"1 NOTE " + a, "2 CONC z"}}}) {
    EXPECT_EQ(Plier(k.ligne), k.attendu) << k.ligne;
  }
}

TEST(EcrireNoteGedcom, LaterLinesAreContinuationsAndLoneLineEndsEndALine) {
  LignesGed r;
  auto ecrire = [&](const std::string& s) { r.push_back(s); };
  // The conversion reads this global, and no fixture sets it up for this test.
  JeuCaracteres = "1";
  // The four kinds of line end in one text: CR LF, an empty line between two of them, a lone LF
  // and a lone CR. The empty line gives no CONT, so four lines come out.
  gedcom::Ecrire_NoteGedcom("un\r\n\r\ndeux\ntrois\rquatre", "1 NOTE ", "2 CONT ", "2 CONC ", ecrire);
  EXPECT_EQ(r, (LignesGed{"1 NOTE un", "2 CONT deux", "2 CONT trois", "2 CONT quatre"}));
  r.clear();
  // The text starts with an empty line. Ecrire_NoteGedcom would write it as an empty first line;
  // here it is dropped, and "un" already stands on the continuation prefix.
  gedcom::Ecrire_SuiteGedcom("\r\nun\r\n\r\ndeux", "1 CONT ", "1 CONC ", ecrire);
  EXPECT_EQ(r, (LignesGed{"1 CONT un", "1 CONT deux"}));
  r.clear();
  // An empty text still gives its NOTE line, with the blank of the prefix kept.
  gedcom::Ecrire_NoteGedcom("", "1 NOTE ", "2 CONT ", "2 CONC ", ecrire);
  EXPECT_EQ(r, (LignesGed{"1 NOTE "}));
}

// Cuts at CR LF only, so a lone CR or LF that slipped into a value stays visible inside its line
// instead of passing for a line end. For "a\r\nb\r\n" `debut` goes 0, 3, 6 and ends on the size;
// bytes after the last CR LF would leave it short and fail the check.
LignesGed Decouper(const std::string& octets) {
  LignesGed l;
  size_t debut = 0;
  for (size_t fin; (fin = octets.find("\r\n", debut)) != std::string::npos; debut = fin + 2)
    l.push_back(octets.substr(debut, fin - debut));
  EXPECT_EQ(debut, octets.size()) << "the file ends with CR LF";
  return l;
}

class ExportSelection : public testing_support::ImportTest {
 protected:
  // The parent's SetUp comes first, and the base is chosen before Nouvelle_Base creates it. A
  // failed ASSERT here keeps the test body from running on a base that isn't open.
  void SetUp() override {
    ImportTest::SetUp();
    base.Choisir("famille.tv2");
    ASSERT_TRUE(Nouvelle_Base());
    NomBase = "famille";
    CheminGedcom = Fichier("famille.ged");
    Auteur = "Jean Dupont";
    // Slot 2 stays empty between two filled ones, which lets the header test show that a gap gives
    // no CONT line.
    Adresse = {};
    Adresse[1] = "1 rue Haute";
    Adresse[3] = "Lyon";
  }
  // The selection is released and the submitter emptied before the parent's TearDown, so that
  // neither reaches the next test.
  void TearDown() override {
    Liberer_SelectionExport();
    Auteur.clear();
    Adresse = {};
    ImportTest::TearDown();
  }
  // Exports with every person marked `marque` (slot 0 included).
  FinExport Exporter(char marque = '3') {
    // Sizing comes before marking because the marks are set on the selection as sized for the
    // persons now in the base. It is redone at each call, so a test may change its data and export
    // again. The mark ' ' leaves a person out.
    Dimensionner_SelectionExport();
    Marquer_Tout(marque);
    return Exporter_Gedcom();
  }
  LignesGed Sortie() const { return Decouper(testing_support::ReadFile(CheminGedcom)); }
  // The lines under the first record whose level 0 line equals `debut`, up to the next level 0
  // line. That opening line is not returned. When the record is absent the check fails and the
  // result is empty, without reading past the end.
  LignesGed Enregistrement(const std::string& debut) const {
    LignesGed l = Sortie(), r;
    size_t i = 0;
    while (i < l.size() && l[i] != debut) ++i;
    EXPECT_LT(i, l.size()) << debut;
    for (++i; i < l.size() && l[i][0] != '0'; ++i) r.push_back(l[i]);
    return r;
  }
};

TEST_F(ExportSelection, TheHeaderIsDatedAsGedcomNamesTheFileAndTheSubmitterHasTheAddressLinesGiven) {
  // The base holds a person, but the blank mark leaves him out: the file is reduced to header,
  // submitter and trailer, and can be compared byte for byte, line order and CR LF included.
  testing_support::Personne_Base("Martin;Paul;;;", "", "H");
  ASSERT_EQ(Exporter(' '), FinExport::Complete);
  EXPECT_EQ(testing_support::ReadFile(CheminGedcom),
            "0 HEAD\r\n1 SOUR TELVORA\r\n2 VERS 2001.0\r\n1 DEST PAF\r\n1 DATE " + gedcom::Date_DuJour() +
                "\r\n1 GEDC\r\n2 VERS 5.5\r\n2 FORM LINEAGE-LINKED\r\n1 CHAR ANSI\r\n1 FILE famille.ged"
                "\r\n1 LANG French\r\n1 SUBM @S1@\r\n0 @S1@ SUBM\r\n1 NAME Jean Dupont\r\n1 ADDR 1 rue Haute\r\n"
                "2 CONT Lyon\r\n0 TRLR\r\n");
  // "19 DEC 2026": the day, the month's GEDCOM word, the year.
  const std::string date = gedcom::Date_DuJour();
  EXPECT_TRUE(gedcom::Est_DateGedcom(date)) << date;
  // No address: no ADDR line; a first line left empty: the next one on ADDR.
  Adresse = {};
  ASSERT_EQ(Exporter(' '), FinExport::Complete);
  EXPECT_EQ(Enregistrement("0 @S1@ SUBM"), (LignesGed{"1 NAME Jean Dupont"}));
  Adresse[2] = "Lyon";
  Adresse[4] = "France";
  ASSERT_EQ(Exporter(' '), FinExport::Complete);
  EXPECT_EQ(Enregistrement("0 @S1@ SUBM"), (LignesGed{"1 NAME Jean Dupont", "1 ADDR Lyon", "2 CONT France"}));
}

TEST_F(ExportSelection, LineBreaksAndNulInNamesAndNotesKeepOneValuePerLine) {
  // Makes the backslash the mark of an occupation, so "\Tailleur" inside a note must come out as
  // an OCCU line.
  testing_support::Donnee_Base("\\", "OCCU");
  // Built by count, because a literal "\0" turned into a std::string ends at its first NUL and
  // would be empty.
  const std::string nul(1, '\0');
  // Breaks and NUL stand in the surname, the first name and the note. The 100000 letters without a
  // blank must be folded after each 60, which gives over 1600 lines for the loop below to check.
  const int32_t p = testing_support::Personne_Base("Ma\ntin\r" + nul + ";Je\r\nan;;;",
                             "\r\nun\ndeux\rtrois " + nul + " \\Tailleur\nquatre\r\n" + std::string(100000, 'x'), "H");
  const int32_t q = testing_support::Personne_Base("Roux;Eve\n;;;", "", "F");
  testing_support::Union_Base(p, q, "mariage\nà Lyon\r\\Tailleur\r" + std::string(70, 'y'));
  // A union without spouses, whose text is a bare line feed, must not produce a malformed line
  // either.
  testing_support::Union_Base(0, 0, "\n");
  ASSERT_EQ(Exporter(), FinExport::Complete);
  const LignesGed l = Sortie();
  for (const std::string& ligne : l) EXPECT_TRUE(testing_support::Ligne_GedcomCorrecte(ligne)) << testing::PrintToString(ligne);
  // The value ends at the lone LF after it: neither the break nor "quatre" is part of the
  // occupation.
  EXPECT_NE(std::find(l.begin(), l.end(), "1 OCCU Tailleur"), l.end());
}

// The note is written with a blank after its text, so 60 letters make 61 characters. The first 60
// hold no blank, the cut falls after them, and the rest is that one blank: "2 CONC " plus " ".
TEST_F(ExportSelection, AOneLineNoteOfSixtyCharactersEndsWithABlankContinuation) {
  testing_support::Personne_Base("Martin;Paul;;;", "\r\n" + std::string(60, 'n'), "H");
  ASSERT_EQ(Exporter(), FinExport::Complete);
  EXPECT_EQ(Enregistrement("0 @I1@ INDI"),
            (LignesGed{"1 NAME Paul /Martin/", "1 SEX M", "1 NOTE " + std::string(60, 'n'), "2 CONC  "}));
}

TEST_F(ExportSelection, TheChildrenOfALoneParentShareOneFamilyWhichEachParentPointsAt) {
  using namespace testing_support;
  const int32_t mere = Personne_Base("Roux;Ève;;;", "", "F");
  // A sex of "I" gives no SEX line. Marc is still written as HUSB, since that place comes from his
  // being the father of the child.
  const int32_t pere = Personne_Base("Blanc;Marc;;;", "", "I");
  const int32_t a = Personne_Base("Roux;Luc;;;", "", "H"), b = Personne_Base("Roux;Léa;;;", "", "F");
  const int32_t c = Personne_Base("Blanc;Guy;;;", "", "H"), d = Personne_Base("Roux;Ida;;;", "", "F");
  Enfant_Base(a, 0, mere);
  Enfant_Base(b, 0, mere);
  Enfant_Base(c, pere, 0);
  // Ida is created after a child of another parent and must still join the mother's first family,
  // not open a third one.
  Enfant_Base(d, 0, mere);
  ASSERT_EQ(Exporter(), FinExport::Complete);
  EXPECT_EQ(Enregistrement("0 @I1@ INDI"), (LignesGed{"1 NAME Ève /Roux/", "1 SEX F", "1 FAMS @F1@"}));
  EXPECT_EQ(Enregistrement("0 @I2@ INDI"), (LignesGed{"1 NAME Marc /Blanc/", "1 FAMS @F2@"}));
  EXPECT_EQ(Enregistrement("0 @F1@ FAM"), (LignesGed{"1 WIFE @I1@", "1 CHIL @I3@", "1 CHIL @I4@", "1 CHIL @I6@"}));
  EXPECT_EQ(Enregistrement("0 @F2@ FAM"), (LignesGed{"1 HUSB @I2@", "1 CHIL @I5@"}));
  EXPECT_EQ(Enregistrement("0 @I4@ INDI"), (LignesGed{"1 NAME Léa /Roux/", "1 SEX F", "1 FAMC @F1@"}));
  const LignesGed l = Sortie();
  EXPECT_EQ(std::count(l.begin(), l.end(), "0 @F3@ FAM"), 0);
}

TEST_F(ExportSelection, EachUnionCarriesItsOwnMarriageAndAOneSpouseUnionKeepsIt) {
  using namespace testing_support;
  const int32_t h = Personne_Base("Petit;Jules;;;", "", "H");
  const int32_t f1 = Personne_Base("Noir;Anne;;;", "", "F"), f2 = Personne_Base("Vert;Rose;;;", "", "F");
  Union_Base(h, f1, "@Nantes", "1835");
  Union_Base(h, f2, "@Brest", "1845");
  // Anne is already the wife in the first union. This one has no husband, and must keep its own
  // date and place instead of being merged with the first.
  Union_Base(0, f1, "@Vannes", "1850");
  ASSERT_EQ(Exporter(), FinExport::Complete);
  EXPECT_EQ(Enregistrement("0 @F1@ FAM"),
            (LignesGed{"1 HUSB @I1@", "1 WIFE @I2@", "1 MARR", "2 DATE 1835", "2 PLAC Nantes"}));
  EXPECT_EQ(Enregistrement("0 @F2@ FAM"),
            (LignesGed{"1 HUSB @I1@", "1 WIFE @I3@", "1 MARR", "2 DATE 1845", "2 PLAC Brest"}));
  EXPECT_EQ(Enregistrement("0 @F3@ FAM"), (LignesGed{"1 WIFE @I2@", "1 MARR", "2 DATE 1850", "2 PLAC Vannes"}));
}

TEST_F(ExportSelection, AYearAloneIsDatedWithOneBlankAndAMarriageNeedsADatePlaceOrNote) {
  using namespace testing_support;
  const int32_t h = Personne_Base("Petit;Jules;;;", "", "H", "1850", "1901");
  const int32_t f1 = Personne_Base("Noir;Anne;;;", "", "F"), f2 = Personne_Base("Vert;Rose;;;", "", "F");
  // A note is enough to justify the MARR line, though it is written at level 1 beside it. The
  // union below has no date, place or note: it keeps its FAM record and its FAMS pointer but gets
  // no MARR.
  Union_Base(h, f1, "\r\nContrat chez maître Roux");
  Union_Base(h, f2);
  ASSERT_EQ(Exporter(), FinExport::Complete);
  EXPECT_EQ(Enregistrement("0 @I1@ INDI"), (LignesGed{"1 NAME Jules /Petit/", "1 SEX M", "1 BIRT", "2 DATE 1850",
                                                      "1 DEAT", "2 DATE 1901", "1 FAMS @F1@", "1 FAMS @F2@"}));
  EXPECT_EQ(Enregistrement("0 @F1@ FAM"),
            (LignesGed{"1 HUSB @I1@", "1 WIFE @I2@", "1 MARR", "1 NOTE Contrat chez maître Roux "}));
  EXPECT_EQ(Enregistrement("0 @F2@ FAM"), (LignesGed{"1 HUSB @I1@", "1 WIFE @I3@"}));
}

TEST_F(ExportSelection, TheOptionOf1900KeepsThoseBornIn1900OrWithoutAYear) {
  using namespace testing_support;
  Personne_Base("A;Un;;;", "", "H", "1900");
  Personne_Base("B;Deux;;;", "", "H", "1901");
  Personne_Base("C;Trois;;;", "", "H");
  Dimensionner_SelectionExport();
  Marquer_Tout('3');
  // Set by hand between marking and writing, which Exporter() leaves no room for. The person born
  // in 1901 drops out and the third one remains @I3@: the ids are not closed up over those left
  // out.
  CasesSelectionExport.sans1900 = true;
  ASSERT_EQ(Exporter_Gedcom(), FinExport::Complete);
  const LignesGed l = Sortie();
  EXPECT_NE(std::find(l.begin(), l.end(), "0 @I1@ INDI"), l.end());
  EXPECT_EQ(std::find(l.begin(), l.end(), "0 @I2@ INDI"), l.end());
  EXPECT_NE(std::find(l.begin(), l.end(), "0 @I3@ INDI"), l.end());
}

TEST_F(ExportSelection, AFileThatCannotBeWrittenFailsAndAStopLeavesTheEarlierFile) {
  testing_support::Personne_Base("Martin;Paul;;;", "", "H");
  testing_support::WriteFile(CheminGedcom, "ancien");
  // Cleared first, so that the stop can come only from the event pump, which raises it once the
  // export lets events through.
  DemandeArret = false;
  vb::Jobs().Begin("Export");
  vb::Jobs().SetEventPump([] { DemandeArret = true; });
  EXPECT_EQ(Exporter(), FinExport::Arretee);
  vb::Jobs().SetEventPump(nullptr);
  vb::Jobs().End();
  // The request would otherwise still stand for the second export, which has to reach the missing
  // folder and fail there.
  DemandeArret = false;
  EXPECT_EQ(testing_support::ReadFile(CheminGedcom), "ancien");
  CheminGedcom = Fichier("absent/famille.ged");
  EXPECT_EQ(Exporter(), FinExport::Echec);
  EXPECT_FALSE(ErreurExport.empty());
}

// An event as its window leaves it: in the event order, on a day number
// (kJourSansDate: undated), with a type code and a label.
void Evenement(int32_t e, int32_t jour, const std::string& type, const std::string& libelle) {
  // The count is set to the highest number, so the tests number events from 1 without gaps. Each
  // event takes the place of its own number in the sort order.
  if (NumeroMaxEvenement < e) NumeroMaxEvenement = e;
  NombreEvenements = NumeroMaxEvenement;
  Placer_TriEvenements(e, e);
  Ecrire_EnteteEvenement(e, Construire_EnteteEvenement(jour, 0, 0, 0, 0));
  // The text holds three fields parted by NUL: place, label, type. The leading NUL leaves the
  // place empty, so no PLAC line is expected.
  Ecrire_TexteEvenement(e, std::string(1, '\0') + libelle + std::string(1, '\0') + type);
}
void Document(int32_t d, const std::string& titre) {
  if (NumeroMaxDocument < d) NumeroMaxDocument = d;
  NombreDocuments = NumeroMaxDocument;
  Placer_TriDocuments(d, d);
  Ecrire_Document(d, Construire_FicheDocument(0, titre, "acte.jpg", ""));
}

TEST_F(ExportSelection, ASharedEventGivesOneSourceAndADocumentReachedThroughItGetsARecord) {
  using namespace testing_support;
  const int16_t evenements = ExportEvenements, documents = ExportDocuments;
  ExportEvenements = 1;
  ExportDocuments = 1;
  const int32_t h = Personne_Base("Petit;Jules;;;", "", "H"), f = Personne_Base("Noir;Anne;;;", "", "F");
  Evenement(1, kJourSansDate, "MARR", "Mariage Petit");
  Document(1, "Acte");
  Document(2, "Photo");
  // Document 1 is tied to the event alone and to no person; its record @D1@ shows that documents
  // are also collected through events. Document 2 is tied to Anne directly.
  Maj_DocumentsEvenement(1, 1, "A");
  Maj_EvenementsPersonne(h, 1, "Époux", "A");
  // "Époux" has a GEDCOM role word, HUSB. "Témoin" is written as free text in parentheses.
  Maj_EvenementsPersonne(f, 1, "Témoin", "A");
  Maj_DocumentsPersonne(f, 2, "A");
  ASSERT_EQ(Exporter(), FinExport::Complete);
  EXPECT_EQ(Enregistrement("0 @I1@ INDI"),
            (LignesGed{"1 NAME Jules /Petit/", "1 SEX M", "1 SOUR @E1@", "2 EVEN", "3 ROLE HUSB"}));
  EXPECT_EQ(Enregistrement("0 @I2@ INDI"), (LignesGed{"1 NAME Anne /Noir/", "1 SEX F", "1 SOUR @E1@", "2 EVEN",
                                                       "3 ROLE (Témoin)", "1 NOTE @D2@"}));
  // Undated: no date line.
  EXPECT_EQ(Enregistrement("0 @E1@ SOUR"),
            (LignesGed{"1 DATA", "2 EVEN MARR", "2 NOTE @D1@", "1 TITL Mariage Petit"}));
  EXPECT_EQ(Enregistrement("0 @D1@ NOTE Acte"), (LignesGed{"1 REFN acte.jpg"}));
  EXPECT_EQ(Enregistrement("0 @D2@ NOTE Photo"), (LignesGed{"1 REFN acte.jpg"}));
  const LignesGed l = Sortie();
  EXPECT_EQ(std::count(l.begin(), l.end(), "0 @E1@ SOUR"), 1);
  ExportEvenements = evenements;
  ExportDocuments = documents;
}

// What the file brings back, read by the import: unions as spouses, year,
// place and address, by their spouses' names; the parents of each person.
struct Retour {
  std::vector<std::string> unions, parents;
};
// Describes records by first name instead of by number, and sorts both lists, so that a base whose
// unions were renumbered by the import still compares equal. The first names of a test must
// therefore differ. A widower's union of 1828 without a place reads "Paul+- 1828" plus the two
// separating blanks; his son reads "Louis:Paul,-".
Retour Lire_Retour() {
  Retour r;
  TableMotsCles table;
  auto nom = [](int32_t p) { return p ? Lire_Prenom(p) : std::string("-"); };
  for (int32_t u = 1; u <= NumeroMaxMariage; ++u) {
    std::string adresse;
    Lire_MotsClesMariage(u, table);
    // Starts at 1 and stops at 10 or at the end of the table, whichever comes first, so a shorter
    // table is not read past its end.
    for (int k = 1; k <= 10 && k < static_cast<int>(table.size()); ++k)
      if (LibellesDonneesMariage[k] == "ADDR") adresse = table[k][3];
    r.unions.push_back(nom(Lire_Epoux(u)) + "+" + nom(Lire_Epouse(u)) + " " + vb::Trim(Lire_AnneeDebutMariage(u)) + " " +
                       Lire_LieuMariage(u) + " " + adresse);
  }
  for (int32_t p = 1; p <= NumeroMaxPersonne; ++p)
    r.parents.push_back(nom(p) + ":" + nom(Lire_Pere(p)) + "," + nom(Lire_Mere(p)));
  std::sort(r.unions.begin(), r.unions.end());
  std::sort(r.parents.begin(), r.parents.end());
  return r;
}

TEST_F(ExportSelection, EachUnionAndLoneParentIsOneFamilyWithItsChildrenAndReadsBackTheSame) {
  using namespace testing_support;
  const int16_t evenements = ExportEvenements, relations = ExportRelations;
  ExportEvenements = ExportRelations = 1;
  Donnee_Base("&", "ADDR", true);
  const int32_t mere = Personne_Base("Roux;Ève;;;", "", "F");
  // The children take numbers 2 to 4, the widower and his son 5 and 6, the couple 7 and 8, and
  // their child 9. The ids expected below rest on this order.
  for (const char* prenom : {"Luc", "Léa", "Ida"}) Enfant_Base(Personne_Base(std::string("Roux;") + prenom + ";;;", "", "H"), 0, mere);
  const int32_t veuf = Personne_Base("Martin;Paul;;;", "", "H"), fils = Personne_Base("Martin;Louis;;;", "", "H");
  Union_Base(veuf, 0, "", "1828");
  // The son has a lone father, but that father has a one-spouse union: the child goes into that
  // family, F1, and no extra one is made. Families of unions are numbered first, so the mother's
  // is F3.
  Enfant_Base(fils, veuf, 0);
  const int32_t h = Personne_Base("Petit;Jules;;;", "", "H"), f = Personne_Base("Noir;Anne;;;", "", "F");
  // Dots stand for the blanks of a marked value: "&3.rue.Neuve" must be written "3 rue Neuve".
  Union_Base(h, f, "@Lyon\r\nADDR &3.rue.Neuve");
  Enfant_Base(Personne_Base("Petit;Marc;;;", "", "H"), h, f);
  Evenement(1, kJourSansDate, "Conscription", "Classe 1850");
  Maj_EvenementsPersonne(fils, 1, "Conscrit", "A");
  Maj_LiensPersonne(h, veuf, "Voisin", "A");
  // Taken while the first base is still open, since it is closed before the import.
  const Retour avant = Lire_Retour();
  const FinExport fin = Exporter();
  // Restored ahead of the ASSERT, which leaves the function when it fails.
  ExportEvenements = evenements;
  ExportRelations = relations;
  ASSERT_EQ(fin, FinExport::Complete);

  const LignesGed l = Sortie();
  // One family a union, and one for the mother's three children.
  EXPECT_EQ(std::count_if(l.begin(), l.end(), [](const std::string& s) { return s.size() > 4 && s.substr(s.size() - 4) == " FAM"; }), 3);
  EXPECT_EQ(Enregistrement("0 @F1@ FAM"), (LignesGed{"1 HUSB @I5@", "1 CHIL @I6@", "1 MARR", "2 DATE 1828"}));
  EXPECT_EQ(Enregistrement("0 @F2@ FAM"),
            (LignesGed{"1 HUSB @I7@", "1 WIFE @I8@", "1 CHIL @I9@", "1 MARR", "2 PLAC Lyon", "2 ADDR 3 rue Neuve"}));
  EXPECT_EQ(Enregistrement("0 @F3@ FAM"), (LignesGed{"1 WIFE @I1@", "1 CHIL @I2@", "1 CHIL @I3@", "1 CHIL @I4@"}));
  EXPECT_EQ(Enregistrement("0 @E1@ SOUR"), (LignesGed{"1 DATA", "2 EVEN Conscription", "1 TITL Classe 1850"}));
  EXPECT_EQ(Enregistrement("0 @I7@ INDI"),
            (LignesGed{"1 NAME Jules /Petit/", "1 SEX M", "1 ASSO @I5@", "2 TYPE INDI", "2 RELA Voisin", "1 FAMS @F2@"}));
  for (const std::string& s : l) {
    EXPECT_NE(vb::Trim(s), "2 DATE") << "a date line without a date";
    EXPECT_EQ(s.find("  "), std::string::npos) << s;
    EXPECT_NE(s, "1 EVEN") << "the address is no event";
  }

  // The selection and the first base are let go before another base is chosen. CheminGedcom is
  // unchanged, so the import reads the file just written.
  Liberer_SelectionExport();
  Fermer_Base();
  base.Choisir("retour.tv2");
  NomBase = "retour";
  ASSERT_TRUE(Importer_Gedcom());
  const Retour apres = Lire_Retour();
  EXPECT_EQ(apres.unions, avant.unions);
  EXPECT_EQ(apres.parents, avant.parents);
  EXPECT_EQ(Lire_TypeEvenement(1), "Conscription");
  // Jules was person 7 before the export and must have the same number after the import.
  EXPECT_EQ(Lire_CodeLien(7, 1), "Voisin");
}

}  // namespace

// What the execution frame shows, each time it changes.
class Cadre : public vb::JobView {
 public:
  // Joins both lines and keeps a state only when it differs from the last one, so repeated notices
  // with the same text leave a single entry.
  void JobChanged() override {
    const std::string l = vb::Jobs().Line1() + " | " + vb::Jobs().Line2();
    if (vus.empty() || vus.back() != l) vus.push_back(l);
  }
  void HourglassChanged(bool) override {}
  LignesGed vus;
};

TEST_F(ExportSelection, TheFrameShowsEachPhaseWithThePersonOrTheNumberInHand) {
  using namespace testing_support;
  const int16_t evenements = ExportEvenements, documents = ExportDocuments;
  ExportEvenements = ExportDocuments = 1;
  const int32_t h = Personne_Base("Petit;Jules;;;", "", "H");
  Personne_Base("Noir;Anne;;;", "", "F");
  Union_Base(h, 2);
  Evenement(1, kJourSansDate, "MARR", "Mariage Petit");
  Document(1, "Acte");
  Cadre cadre;
  vb::Jobs().Begin("Export");
  vb::Jobs().SetView(&cadre);
  const FinExport fin = Exporter();
  // Detached before End(), so that closing the job adds nothing to `vus`, and before `cadre` goes
  // out of scope.
  vb::Jobs().SetView(nullptr);
  vb::Jobs().End();
  ExportEvenements = evenements;
  ExportDocuments = documents;
  ASSERT_EQ(fin, FinExport::Complete);
  // The title changes before the second line does, so each phase opens with the text left by the
  // one before. Phases 4 and 5 show one entry each, because their number 1 is the same text as
  // that of phase 3.
  EXPECT_EQ(cadre.vus, (LignesGed{"Phase 1 | ", "Phase 1 | " + Lire_Message(772),
                                  "Phase 2 - " + Lire_Message(773) + " | " + Lire_Message(772),
                                  "Phase 2 - " + Lire_Message(773) + " | " + Nom_Personne(1),
                                  "Phase 3 - " + Lire_Message(647) + " | " + Nom_Personne(1),
                                  "Phase 3 - " + Lire_Message(647) + " | No Ordre :  1",
                                  "Phase 4 - " + Lire_Message(649) + " | No Ordre :  1",
                                  "Phase 5 - " + Lire_Message(648) + " | No Ordre :  1"}));
}

// The values a reader takes back into a base are written in the declared
// character set, those of events, documents, the submitter and the notes'
// marked values too.
TEST_F(ExportSelection, EveryValueReadBackIsInTheDeclaredCharacterSet) {
  using namespace testing_support;
  const int16_t evenements = ExportEvenements, documents = ExportDocuments;
  ExportEvenements = ExportDocuments = 1;
  // With this set, accented letters are written as named entities: "é" becomes "&eacute;".
  JeuCaracteres = "3";
  Auteur = "Hélène";
  Adresse[1] = "Église";
  Adresse[2] = "Mâcon";
  // "%" marks a residence. Its PLAC line has the inner dot turned into a blank and the last one
  // dropped, while the note loses only the mark and keeps its dots.
  const int32_t p = Personne_Base("Roux;Léa;;;", "\r\nNée à %Saint.Étienne.", "F");
  Evenement(1, kJourSansDate, "BIRT", "Naissance");
  Ecrire_Document(1, Construire_FicheDocument(0, "Acte", "actes\\Léa.jpg", ""));
  NumeroMaxDocument = NombreDocuments = 1;
  Placer_TriDocuments(1, 1);
  // Replaces the text written by Evenement(), which leaves the place empty, so that an accented
  // place is exported too.
  Ecrire_TexteEvenement(1, std::string("Mâcon") + '\0' + "Naissance" + '\0' + "BIRT");
  Maj_EvenementsPersonne(p, 1, Lire_Message(750), "A");
  Maj_DocumentsPersonne(p, 1, "A");
  const FinExport fin = Exporter();
  ExportEvenements = evenements;
  ExportDocuments = documents;
  ASSERT_EQ(fin, FinExport::Complete);
  EXPECT_EQ(Enregistrement("0 @S1@ SUBM"), (LignesGed{"1 NAME H&eacute;l&egrave;ne", "1 ADDR &Eacute;glise",
                                                       "2 CONT M&acirc;con", "2 CONT Lyon"}));
  EXPECT_EQ(Enregistrement("0 @I1@ INDI"),
            (LignesGed{"1 NAME L&eacute;a /Roux/", "1 SEX F", "1 RESI", "2 PLAC Saint &Eacute;tienne",
                       "1 NOTE N&eacute;e &agrave; Saint.&Eacute;tienne. ", "1 SOUR @E1@", "2 EVEN", "3 ROLE CHIL",
                       "1 NOTE @D1@"}));
  EXPECT_EQ(Enregistrement("0 @E1@ SOUR"),
            (LignesGed{"1 DATA", "2 EVEN BIRT", "3 PLAC M&acirc;con", "1 TITL Naissance"}));
  EXPECT_EQ(Enregistrement("0 @D1@ NOTE Acte"), (LignesGed{"1 REFN actes\\L&eacute;a.jpg"}));
}
