// The RTF person sheet and its quick-list row.
#include "reports/html_rtf/rtf_personne.h"

#include <gtest/gtest.h>

#include "base/display_names.h"
#include "base/events.h"
#include "base/reference_numbering.h"
#include "common/code_table.h"
#include "platform/jobs.h"
#include "platform/rtf.h"
#include "platform/runtime.h"
#include "reports/html_rtf/rtf_fiches.h"
#include "reports/html_rtf/rtf_test_support.h"

namespace {

// A line of the sheet with a label, as the sheet writes it.
std::string Ligne(const std::string& libelle, const std::string& valeur) {
  // Both arguments are pasted in as raw RTF, so a caller with accents or braces passes them
  // already escaped, as in "Pr\\'E9nom", or runs them through Cnvt_Rtf first.
  return "{\\plain \\b\\f0\\fs16 " + libelle + "}{\\plain \\f0\\fs16 : " + valeur + "}{\\plain \\f0\\fs16 \\par }";
}

class PersonneRtf : public rtf_test::RtfTest {
 protected:
  // The heading is taken by value because RTF_Personne needs a modifiable string and may rewrite
  // it; the change stays in this copy. The quick-list test, which checks that change, calls Corps
  // itself.
  std::vector<std::string> Fiche(int32_t p, std::string entete = "#") {
    return Corps([&] { RTF_Personne(p, entete); });
  }
};

TEST_F(PersonneRtf, APersonWithoutDataGivesTheBoxNameHeadingSexAndAnEmptyBirth) {
  const int32_t p = Personne_Essai(";;;;", "");
  // The shortest full sheet, and the base for the indexes used in the tests below: 0 to 2 are the
  // paragraph setup, the name and the box, 3 the one heading piece of "#", 4 the sex, 5 the birth
  // and the last the closing paragraph. Birth is written even when unknown, with a single blank as
  // its value.
  const std::vector<std::string> attendu = {
      "\\pard \\s2\\sl0\\tx0\\tqc\\tx4252\\tqr\\tx8504",
      "\\li0\\sl0\\tx0\\tx424  {\\plain \\f0 }{\\plain \\b\\f0 }{\\plain \\b\\f0 \\par }",
      "\\brdrt\\brdrs\\brdrw15 \\brdrb\\brdrs\\brdrw15 \\brdrl\\brdrs\\brdrw15 \\brdrr\\brdrs\\brdrw15  ",
      "\\li0\\sl0\\tx0\\tx424 {\\tab \\plain \\ul\\f0\\fs20 }{\\plain \\f0\\fs20 \\par }",
      "{\\plain \\b\\f0\\fs16 Sexe ind\\'E9termin\\'E9}{ \\plain\\f0\\fs16 \\par}",
      Ligne("Naissance", " "),
      "\\pard \\par",
  };
  EXPECT_EQ(Fiche(p), attendu);
  EXPECT_EQ(vb::Jobs().Line2(), "Ecriture " + Nom_Personne(p));
}

TEST_F(PersonneRtf, BirthDeathNamesAndReferenceNumbers) {
  // The semicolons part surname, first name, other names, birth day and death day. "2/5" joins the
  // year 1850 given as the last argument to make 2 May 1850; the death year has no argument and is
  // written separately.
  const int32_t p = Personne_Essai("MARTIN;Léon;Jean Marie;2/5;12/3", "H", "1850");
  Ecrire_AnneeDeces(p, "1901");
  // In the keyword line "$" brings in the birth place and "~" the death place: they end up after
  // the dates on the Naissance and Décès lines.
  Ecrire_TextePersonne(p, "|MARTIN $Saint-Étienne ~Lyon");
  // Index 0 of each table is a filler and the data sits at index 1. The entry 1 goes with an
  // ancestor number, shown as [12], and the entry -1 with a descendant number, shown as {3a}.
  NumerosDeCujus1 = {0, 1};
  AscendantsDeCujus1 = {0, 12};
  NumerosDeCujus2 = {0, -1};
  DescendantsDeCujus2 = {"", "3a"};
  const std::vector<std::string> l = Fiche(p);
  EXPECT_EQ(l[4], "{\\plain \\b\\f0\\fs16 Homme}{ \\plain\\f0\\fs16 \\par}");
  EXPECT_EQ(l[5], Ligne("Naissance", "jeudi 2 mai 1850 Saint-\\'C9tienne"));
  EXPECT_EQ(l[6], Ligne("D\\'E9c\\'E8s", "mardi 12 mars 1901 Lyon"));
  EXPECT_EQ(l[7], Ligne("Nom", "MARTIN"));
  EXPECT_EQ(l[8], Ligne("Pr\\'E9nom", "L\\'E9on"));
  EXPECT_EQ(l[9], Ligne("Autres pr\\'E9noms", "Jean Marie"));
  // The braces around 3a are escaped because bare ones would open and close an RTF group and
  // vanish from the text. Each number is followed by a blank, hence the one at the end.
  EXPECT_EQ(l[10], Ligne(Cnvt_Rtf(Convertir_CodeLibelle("NUMB")), "[12] \\{3a\\} "));
}

TEST_F(PersonneRtf, TheSexWordsOfAManAndAWoman) {
  EXPECT_TRUE(Contient(Fiche(Personne_Essai("A;B;;;", "H")), "{\\plain \\b\\f0\\fs16 Homme}{ \\plain\\f0\\fs16 \\par}"));
  EXPECT_TRUE(Contient(Fiche(Personne_Essai("A;B;;;", "F")), "{\\plain \\b\\f0\\fs16 Femme}{ \\plain\\f0\\fs16 \\par}"));
}

TEST_F(PersonneRtf, HeadingPiecesOfAFullSheet) {
  struct Cas {
    std::string entete;
    std::vector<std::string> pieces;
  };
  // Pieces are cut at "#". An empty piece inside is kept, as in "A##B#", but a trailing one is
  // dropped, so "A##" gives just A. After the last "#", "BC" is still written while the single
  // letter of "A#B" is not, and a heading with no "#" gives no line at all.
  const Cas cas[] = {
      {"#", {""}},
      {"Sosa 3#", {"Sosa 3"}},
      {"A#B#", {"A", "B"}},
      {"A##", {"A"}},
      {"A##B#", {"A", "", "B"}},
      {"A#BC", {"A", "BC"}},
      {"A#B", {"A"}},
      {"Génération 2", {}},
      {"", {}},
  };
  const int32_t p = Personne_Essai("MARTIN;Jean;;;", "H");
  for (const Cas& c : cas) {
    const std::vector<std::string> l = Fiche(p, c.entete);
    // The three lines before the heading are copied from the result itself, since they are not the
    // subject here; the comparison bears on what follows them.
    std::vector<std::string> attendu = {l.begin(), l.begin() + 3};
    // The first piece has one blank after \tx424 and the later ones two, so the expected prefix
    // depends on the index.
    for (size_t i = 0; i < c.pieces.size(); ++i)
      attendu.push_back(std::string(i == 0 ? "\\li0\\sl0\\tx0\\tx424 " : "\\li0\\sl0\\tx0\\tx424  ") +
                        "{\\tab \\plain \\ul\\f0\\fs20 " + Cnvt_Rtf(c.pieces[i]) + "}{\\plain \\f0\\fs20 \\par }");
    // Ending on the sex line proves that no further heading piece was written; without it a
    // surplus piece would go unnoticed.
    attendu.push_back("{\\plain \\b\\f0\\fs16 Homme}{ \\plain\\f0\\fs16 \\par}");
    EXPECT_EQ(std::vector<std::string>(l.begin(), l.begin() + static_cast<long>(attendu.size())), attendu) << c.entete;
  }
}

TEST_F(PersonneRtf, UnionsOfAWomanHaveFourBlanksAfterTheirLetterAndAMansFive) {
  const int32_t femme = Personne_Essai("ROUX;Anne;;;", "F");
  const int32_t homme = Personne_Essai("MARTIN;Paul;;;", "H");
  const int32_t autre = Personne_Essai("DURAND;Luc;;;", "H", "1820");
  // The order in which unions are added decides the letters: for Anne, Paul is a and Luc is b; for
  // Paul, Anne is a and Rose is b. Rose has Paul alone, which gives the form without a letter.
  Union_Essai(homme, femme);
  Union_Essai(autre, femme);
  const int32_t seconde = Personne_Essai("BLANC;Rose;;;", "F");
  Union_Essai(homme, seconde);
  const std::vector<std::string> f = Fiche(femme);
  EXPECT_TRUE(Contient(f, "{\\plain \\b\\f0\\fs16 Conjoints}{\\plain \\f0\\fs16 \\par }"));
  EXPECT_TRUE(Contient(f, "{\\plain \\f0\\fs16 a}{    \\f0\\fs16 Paul MARTIN}{\\plain \\f0\\fs16 \\par }"));
  EXPECT_TRUE(Contient(f, "{\\plain \\f0\\fs16 b}{    \\f0\\fs16 Luc DURAND (o1820)}{\\plain \\f0\\fs16 \\par }"));
  const std::vector<std::string> h = Fiche(homme);
  EXPECT_TRUE(Contient(h, "{\\plain \\f0\\fs16 a}{     \\f0\\fs16 Anne ROUX}{\\plain \\f0\\fs16 \\par }"));
  EXPECT_TRUE(Contient(h, "{\\plain \\f0\\fs16 b}{     \\f0\\fs16 Rose BLANC}{\\plain \\f0\\fs16 \\par }"));
  // A single union follows its heading on the same line, without a letter.
  const std::vector<std::string> s = Fiche(seconde);
  EXPECT_TRUE(Contient(s, "{\\plain \\b\\f0\\fs16 Conjoint}{\\plain \\f0\\fs16 : }"));
  EXPECT_TRUE(Contient(s, "{\\plain \\f0\\fs16 Paul MARTIN}{\\plain \\f0\\fs16 \\par }"));
}

TEST_F(PersonneRtf, UnionYearsWithTheirQualifierAndTheMarriageLine) {
  struct Cas {
    std::string jourCode, debut, fin, annees, mariage;
  };
  // The qualifier comes from the day code and the years from debut and fin: "AFT 1850" with 1850
  // and 1860 gives " - après 1850-1860". An end year alone takes "jusqu'en" without the dash. Text
  // after "@" is the place. The marriage line is compared in the cases where mariage is filled.
  const Cas cas[] = {
      {"EST 12 MAR", "1850", "", " - vers 1850", "estim\\'E9e 12 mars 1850"},
      {"BET 1850 AND 1852", "1850", "", " - avant 1850", ""},
      {"AFT 1850", "1850", "1860", " - apr\\'E8s 1850-1860", ""},
      {"", "1850", "1860", " - 1850-1860", ""},
      // A marriage known by its year: the year on the marriage line too.
      {"@Lyon", "1895", "", " - 1895", "1895 Lyon"},
      {"", "", "1870", " jusqu'en 1870", ""},
      {"", "", "", "", ""},
  };
  for (const Cas& c : cas) {
    // A fresh couple for each case keeps the man at one union, so his spouse is written without a
    // letter; reusing him would switch the sheet to the lettered list.
    const int32_t h = Personne_Essai("MARTIN;Paul;;;", "H");
    const int32_t f = Personne_Essai("ROUX;Anne;;;", "F");
    Union_Essai(h, f, c.debut, c.fin, c.jourCode);
    const std::vector<std::string> l = Fiche(h);
    EXPECT_TRUE(Contient(l, "{\\plain \\f0\\fs16 Anne ROUX" + c.annees + "}{\\plain \\f0\\fs16 \\par }")) << c.jourCode;
    if (!c.mariage.empty()) {
      EXPECT_TRUE(Contient(l, "{\\plain \\f0\\fs16      }{\\plain \\b\\f0\\fs16 Mariage}{\\plain \\f0\\fs16 : " + c.mariage +
                                  "}{\\plain \\f0\\fs16 \\par }"))
          << c.jourCode << ::testing::PrintToString(l);
    }
  }
}

TEST_F(PersonneRtf, TheMarriageLineGivesTheWeekdayOfACompleteDateAndThePlace) {
  const int32_t h = Personne_Essai("MARTIN;Paul;;;", "H");
  const int32_t f = Personne_Essai("ROUX;Anne;;;", "F");
  // Day and month come before "@" and the place after it. With the year 1850 the date is complete
  // and gains its weekday, unlike the estimated "EST 12 MAR" of the previous test.
  Union_Essai(h, f, "1850", "", "2/5 @Saint-Étienne");
  EXPECT_TRUE(Contient(Fiche(h), "{\\plain \\f0\\fs16      }{\\plain \\b\\f0\\fs16 Mariage}{\\plain \\f0\\fs16 : "
                                 "jeudi 2 mai 1850 Saint-\\'C9tienne}{\\plain \\f0\\fs16 \\par }"));
}

TEST_F(PersonneRtf, ChildrenAreLetteredByTheirUnionOrMarkedByTheirParents) {
  const int32_t p = Personne_Essai("MARTIN;Paul;;;", "H");
  const int32_t a = Personne_Essai("ROUX;Anne;;;", "F");
  const int32_t b = Personne_Essai("BLANC;Rose;;;", "F");
  const int32_t x = Personne_Essai("NOIR;Eve;;;", "F");
  Union_Essai(p, a);
  Union_Essai(p, b);
  // The last two arguments are the father and the mother. Jean's mother is the second union, so he
  // gets b; Luc's mother has no union with Paul, so he gets the byte A5; Guy has no known mother,
  // so he gets "?".
  Personne_Essai("MARTIN;Jean;;;", "H", "1850", p, b);
  Personne_Essai("MARTIN;Luc;;;", "H", "1851", p, x);
  Personne_Essai("MARTIN;Guy;;;", "H", "1852", p, 0);
  const std::vector<std::string> l = Fiche(p);
  EXPECT_TRUE(Contient(l, "{\\plain \\b\\f0\\fs16 Enfants}{\\plain \\f0\\fs16 \\par }"));
  EXPECT_TRUE(Contient(l, "{\\plain \\f0\\fs16 b     }{\\plain \\f0\\fs16 Jean MARTIN (o1850)}{\\plain \\f0\\fs16 \\par }"));
  // The blank after \xA5 matters to the compiler too: a hex escape swallows every hex digit that
  // follows it, so a letter from A to F or a digit placed there would change the byte.
  EXPECT_TRUE(Contient(l, "{\\plain \\f0\\fs16 \xA5     }{\\plain \\f0\\fs16 Luc MARTIN (o1851)}{\\plain \\f0\\fs16 \\par }"));
  EXPECT_TRUE(Contient(l, "{\\plain \\f0\\fs16 ?     }{\\plain \\f0\\fs16 Guy MARTIN (o1852)}{\\plain \\f0\\fs16 \\par }"));

  // One union: the matching child has no letter, the single child heading
  // carries its entry on its line.
  const int32_t q = Personne_Essai("DURAND;Luc;;;", "H");
  // Anne now has unions with two men, but the letters depend on the unions of the person on the
  // sheet. Luc has one, so blanks stand where the letter would be.
  Union_Essai(q, a);
  Personne_Essai("DURAND;Léa;;;", "F", "1860", q, a);
  const std::vector<std::string> m = Fiche(q);
  EXPECT_TRUE(Contient(m, "{\\plain \\b\\f0\\fs16 Enfant}{\\plain \\f0\\fs16 : }"));
  EXPECT_TRUE(Contient(m, "{\\plain \\f0\\fs16      }{\\plain \\f0\\fs16 L\\'E9a DURAND (o1860)}{\\plain \\f0\\fs16 \\par }"));
}

TEST_F(PersonneRtf, SiblingsComeInTheFathersOrderWithTheMothersOthersByBirthYear) {
  const int32_t pere = Personne_Essai("MARTIN;Paul;;;", "H");
  const int32_t mere = Personne_Essai("ROUX;Anne;;;", "F");
  const int32_t autrePere = Personne_Essai("BLANC;Luc;;;", "H");
  const int32_t autreMere = Personne_Essai("NOIR;Eve;;;", "F");
  // Half-siblings are marked P or M for the shared parent, and full ones left blank. The persons
  // are created out of birth order on purpose: Rémi (1850) comes before Zoé (1845), yet the sheet
  // must give 1820, 1830, 1845, 1850. Jean himself is not listed.
  Personne_Essai("MARTIN;Abel;;;", "H", "1820", pere, autreMere);
  const int32_t p = Personne_Essai("MARTIN;Jean;;;", "H", "1840", pere, mere);
  Personne_Essai("BLANC;Cécile;;;", "F", "1830", autrePere, mere);
  Personne_Essai("BLANC;Rémi;;;", "H", "1850", autrePere, mere);
  Personne_Essai("MARTIN;Zoé;;;", "F", "1845", pere, mere);
  const std::vector<std::string> l = Fiche(p);
  const auto debut = std::find(l.begin(), l.end(), "{\\plain \\b\\f0\\fs16 Fr\\'E8res et s\\'9Curs}{\\plain \\f0\\fs16 \\par}");
  // The assertion has to stop the test here, because the next line steps forward from debut, which
  // is undefined from the end of the list.
  ASSERT_NE(debut, l.end());
  const std::vector<std::string> freres(debut + 1, debut + 5);
  const std::vector<std::string> attendu = {
      "{\\plain \\f0\\fs16 P     }{\\plain \\f0\\fs16 Abel MARTIN (o1820)}{\\plain \\f0\\fs16 \\par }",
      "{\\plain \\f0\\fs16 M     }{\\plain \\f0\\fs16 C\\'E9cile BLANC (o1830)}{\\plain \\f0\\fs16 \\par }",
      "{\\plain \\f0\\fs16      }{\\plain \\f0\\fs16 Zo\\'E9 MARTIN (o1845)}{\\plain \\f0\\fs16 \\par }",
      "{\\plain \\f0\\fs16 M     }{\\plain \\f0\\fs16 R\\'E9mi BLANC (o1850)}{\\plain \\f0\\fs16 \\par }",
  };
  EXPECT_EQ(freres, attendu);
}

TEST_F(PersonneRtf, ParentsLinksEventsAndDocumentsOfTheSheet) {
  const int32_t pere = Personne_Essai("MARTIN;Paul;;;", "H", "1820");
  const int32_t p = Personne_Essai("MARTIN;Jean;;;", "H", "1850", pere, 0);
  const int32_t parrain = Personne_Essai("ROUX;Luc;;;", "H");
  Maj_LiensPersonne(p, parrain, "GODP", "A");
  Evenement(1, vb::DayNumber(1850, 5, 2), "BIRT", "");
  // The event text has three fields parted by NUL bytes: the place, an empty one and the type
  // code. The NULs are built as one-character strings because a literal converted to std::string
  // would stop at the first one.
  Ecrire_TexteEvenement(1, "Lyon" + std::string(1, '\0') + "" + std::string(1, '\0') + "BIRT");
  Maj_EvenementsPersonne(p, 1, "CHIL", "A");
  Document_Complet(1, "Acte de naissance", "acte.jpg", "Acte");
  Maj_DocumentsPersonne(p, 1, "A");
  const std::vector<std::string> l = Fiche(p);
  EXPECT_TRUE(Contient(l, Ligne("P\\'E8re", "Paul MARTIN (o1820)")));
  EXPECT_TRUE(Contient(l, Ligne(Cnvt_Rtf(Libelle_Lien(p, 1)), "Luc ROUX")));
  EXPECT_TRUE(Contient(l, "{\\plain \\b\\f0\\fs16 \\'C9v\\'E9nement}{\\plain \\f0\\fs16 - }"));
  // An event line reads date, place, type and role. The type and role are fetched with the same
  // label functions as the sheet, so rewording a label does not break the test.
  EXPECT_TRUE(Contient(l, "{\\plain \\f0\\fs16      }{\\plain \\f0\\fs16 jeudi 2 mai 1850 Lyon : " +
                              Cnvt_Rtf(Libelle_TypeEvenement(1) + " (" + Libelle_RoleEvenement(p, 1) + ")") +
                              "}{\\plain \\f0\\fs16 \\par}"));
  EXPECT_TRUE(Contient(l, "{\\plain \\b\\f0\\fs16 Document}{\\plain \\f0\\fs16 : }"));
  EXPECT_TRUE(Contient(l, "{\\plain \\f0\\fs16      }{\\plain \\f0\\fs16 Acte de naissance (Acte)}{\\plain \\f0\\fs16\\par }"));
  // Without the data items the sections are left out.
  for (int16_t* option : {&ImprParents, &ImprLiens, &ImprEvenements, &ImprDocuments}) *option = 0;
  // Nine lines remain: the seven of the sheet without data, plus Nom and Prénom.
  EXPECT_EQ(Fiche(p).size(), 9u) << ::testing::PrintToString(Fiche(p));
}

TEST_F(PersonneRtf, AnEventKnownByItsYearOnlyShowsItsYearBeforeItsPlace) {
  const int32_t p = Personne_Essai("MARTIN;Jean;;;", "H", "1840");
  // Undated, its year on a line of its comment, as the GEDCOM import keeps it.
  Evenement(1, kJourSansDate, "MARR", "");
  Ecrire_TexteEvenement(1, "Dijon" + std::string(1, '\0') + "" + std::string(1, '\0') + "MARR");
  // The first comment line is empty and the year stands alone on the second; the sheet puts it
  // where the date would go, before Dijon.
  Ecrire_CommentaireEvenement(1, "\r\n1865");
  Maj_EvenementsPersonne(p, 1, "HUSB", "A");
  EXPECT_TRUE(Contient(Fiche(p), "{\\plain \\f0\\fs16      }{\\plain \\f0\\fs16 1865 Dijon : " +
                                     Cnvt_Rtf(Libelle_TypeEvenement(1) + " (" + Libelle_RoleEvenement(p, 1) + ")") +
                                     "}{\\plain \\f0\\fs16 \\par}"))
      << ::testing::PrintToString(Fiche(p));
}

TEST_F(PersonneRtf, TheNotesAreEmbeddedAsTheBodyOfTheirDocument) {
  const int32_t p = Personne_Essai("MARTIN;Jean;;;", "H");
  rtf::Editor note;
  note.SetText("Né à Brest, {marin} et pêcheur");
  note.SetSelStart(0);
  // The selection covers "Né", which the last check looks for as a run of its own.
  note.SetSelLength(2);
  note.SetSelBold(true);
  Ecrire_TextePersonne(p, "|MARTIN\r\n" + note.TextRTF());
  const std::vector<std::string> l = Fiche(p);
  // The size is checked first because size() is unsigned: on a shorter list size() - 4 would wrap
  // to a huge index.
  ASSERT_GE(l.size(), 4u);
  EXPECT_EQ(l[l.size() - 4], "\\par ");
  EXPECT_EQ(l[l.size() - 3], "{\\plain \\f0\\fs16 ");
  // Just the body of the notes goes inside the sheet's own group, closed by the added brace; a
  // whole RTF document with its header is not nested there.
  EXPECT_EQ(l[l.size() - 2], Personne::Extraire_CorpsRtf(Construire_NotesRtf(p)) + " }");
  EXPECT_EQ(l.back(), "\\pard \\par");
  // The sheet is written again as a whole document and read back, which shows that the embedded
  // braces balance and that accents and literal braces survive.
  const std::string rtf = Document([&] {
    std::string entete = "#";
    RTF_Personne(p, entete);
  });
  EXPECT_NE(testing_support::Texte_Rtf(rtf).find("Né à Brest, {marin} et pêcheur"), std::string::npos) << rtf;
  // It stays false unless a run holds exactly "Né", so bold that spread to the following text
  // would fail the test as well as bold that was lost.
  bool gras = false;
  for (const rtf::Paragraph& para : rtf::Read(rtf).paragraphs)
    for (const rtf::Run& r : para.runs)
      if (r.text == "Né") gras = r.format.bold;
  EXPECT_TRUE(gras);
}

TEST_F(PersonneRtf, QuickListRowsWithTheirHeadingPieces) {
  ListeRapide = 1;
  const int32_t p = Personne_Essai("MARTIN;Léon;;;", "H", "1850");
  const std::string debut =
      "\\trowd \\trgaph70\\trleft-70 \\clbrdrt\\brdrs\\brdrw10 \\clbrdrl\\brdrs\\brdrw10 \\clbrdrb\\brdrs\\brdrw10 "
      "\\cellx4000\\clbrdrt\\brdrs\\brdrw10 \\clbrdrr\\brdrs\\brdrw10 \\clbrdrb\\brdrs\\brdrw10 "
      "\\cellx8505\\pard\\plain \\li100\\ri100\\intbl ";
  const std::string nom = "\\plain \\f0\\fs16 " + Cnvt_Rtf(Nom_DatesVie(p));
  const std::string cellule = "\\cell \\plain \\f0\\fs16 {\\plain \\f0\\fs16 ";
  const std::string suite = "} \\plain \\f0\\fs16 {\\plain \\f0\\fs16 \\par }\\plain \\f0\\fs16 {\\plain \\f0\\fs16 ";
  const std::string fin = "} \\plain \\f0\\fs16 \\cell {\\plain \\f0\\fs16 \\row }";
  struct Cas {
    std::string entete, apres;
    std::vector<std::string> cellules;
  };
  // The first piece opens the second cell and each later one starts a new paragraph in it, so
  // "A#B#" gives five strings: row start, name, A, B and row end. Unlike on the full sheet, a
  // heading without "#" is still written, as with "Sosa {3}".
  const Cas cas[] = {
      {"A#B#", "A#B#", {cellule + "A", suite + "B"}},
      {"#", "#", {cellule}},
      {"", "#", {cellule}},
      {"Sosa {3}", "Sosa {3}", {cellule + "Sosa \\{3\\}"}},
  };
  for (const Cas& c : cas) {
    // A modifiable copy is needed, and it is inspected after the call: "" must have become "#" for
    // the caller, while the other headings come back unchanged.
    std::string entete = c.entete;
    const std::vector<std::string> l = Corps([&] { RTF_Personne(p, entete); });
    std::vector<std::string> attendu = {debut, nom};
    attendu.insert(attendu.end(), c.cellules.begin(), c.cellules.end());
    attendu.push_back(fin);
    EXPECT_EQ(l, attendu) << c.entete;
    EXPECT_EQ(entete, c.apres);
  }
}

TEST_F(PersonneRtf, AnEventMetThroughTwoPersonsGetsOneSheetAfterTheFirst) {
  FichesEvenements = 1;
  FichesDocuments = 1;
  const int32_t p = Personne_Essai("MARTIN;Jean;;;", "H");
  const int32_t q = Personne_Essai("ROUX;Anne;;;", "F");
  Evenement(1, vb::DayNumber(1850, 5, 2), "MARR", "Martin-Roux");
  Maj_EvenementsPersonne(p, 1, "HUSB", "A");
  Maj_EvenementsPersonne(q, 1, "WIFE", "A");
  // The link is recorded on both sides, from person to event above and from event to person here.
  Maj_LiensEvenement(1, p, "A");
  Maj_LiensEvenement(1, q, "A");
  Document_Complet(1, "Acte", "a.txt");
  Document_Complet(2, "Perdu", "p.txt");
  Maj_DocumentsPersonne(p, 2, "A");
  Maj_DocumentsPersonne(p, 1, "A");
  Maj_DocumentsPersonne(q, 1, "A");
  // Emptying document 2 while Jean is still linked to it makes it count as missing: no line may
  // mention "Perdu", and its mark must stay blank.
  Ecrire_Document(2, "");
  NumeroMaxEvenement = 1;
  // Both sheets are written inside one Corps call because the marks that prevent a second event or
  // document sheet hold for one document.
  const std::vector<std::string> l = Corps([&] {
    std::string entete = "#";
    RTF_Personne(p, entete);
    RTF_Personne(q, entete);
  });
  const std::string titreEvenement =
      "\\li0\\sl0\\tx0\\tx424 {\\plain \\f0 }{\\plain \\b\\f0 " + Cnvt_Rtf(Libelle_TypeEvenement(1)) + " Martin-Roux}";
  const std::string titreDocument = "\\li0\\sl0\\tx0\\tx424\\tx1132 {\\plain \\f0 }{\\plain \\b\\f0  Acte}";
  std::vector<size_t> evenements, documents, finsFiche;
  for (size_t i = 0; i < l.size(); ++i) {
    if (l[i].starts_with(titreEvenement)) evenements.push_back(i);
    if (l[i].starts_with(titreDocument)) documents.push_back(i);
    if (l[i] == "\\pard \\par") finsFiche.push_back(i);
    EXPECT_EQ(l[i].find("Perdu"), std::string::npos) << l[i];
  }
  ASSERT_EQ(evenements.size(), 1u);
  ASSERT_EQ(documents.size(), 1u);
  ASSERT_EQ(finsFiche.size(), 2u);
  // The expected order is the end of Jean's sheet, the event, its document, then the end of Anne's
  // sheet. Anne shares both but adds neither again.
  EXPECT_LT(finsFiche[0], evenements[0]);
  EXPECT_LT(evenements[0], documents[0]);
  EXPECT_LT(documents[0], finsFiche[1]);
  // Position 0 of the marks is skipped, as numbers start at 1. Event 1 is marked as written; for
  // the documents, "1 " means the first was written and the second was not.
  EXPECT_EQ(MarquesEvenementsRtf.substr(1), "1");
  EXPECT_EQ(MarquesDocumentsRtf.substr(1), "1 ");
}

}  // namespace
