/*
 * Checks the anniversaries report from its grid of days down to the two files it writes. The
 * fixture sets up one couple, one keyword of each kind and one event, partly in global arrays, and
 * undoes the shared settings afterwards. The tests build their grids in memory, turn the heading
 * row into categories, then follow these through the choice of days, the entry lines and the HTML
 * or RTF output. Expected pages are put together from the entry lines themselves, so one test pins
 * the wording of a line and others the layout around it.
 */
#include "reports/html_rtf/anniversaires.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/display_names.h"
#include "base/events.h"
#include "common/html_entities.h"
#include "common/report_options.h"
#include "platform/jobs.h"
#include "reports/html_rtf/html_test_support.h"
#include "reports/html_rtf/r_rtf.h"
#include "testing/html_checks.h"
#include "testing/rtf_checks.h"

namespace {

// A year grid filled by the test: rows of cells.
class Grille : public GrilleAnniv {
 public:
  explicit Grille(std::vector<std::vector<std::string>> cellules) : cellules_(std::move(cellules)) {}
  int32_t Rows() const override { return static_cast<int32_t>(cellules_.size()); }
  // The first row gives the width of the whole grid; without any row it is 0, so that front cells
  // are not read from nothing.
  int32_t Cols() const override { return cellules_.empty() ? 0 : static_cast<int32_t>(cellules_[0].size()); }
  // A column past the end of a short row reads as an empty cell, while a row outside the grid
  // throws from at().
  std::string TextMatrix(int32_t r, int32_t c) const override {
    const auto& ligne = cellules_.at(static_cast<size_t>(r));
    return static_cast<size_t>(c) < ligne.size() ? ligne[static_cast<size_t>(c)] : std::string();
  }

 private:
  std::vector<std::vector<std::string>> cellules_;
};

// Headings: births, deaths, marriages, a person keyword (marker "I%"), a
// marriage keyword ("M&") and the events ("E").
const std::vector<std::string> kTitres = {"",           "Naissance", "", "Décès", "", "Mariage", "", "Profession",
                                          "I%",         "Résidence", "M&", "Événement", "E"};

class Anniversaires : public html_test::HtmlTest {
 protected:
  void SetUp() override {
    HtmlTest::SetUp();
    // Slots 1 to 10 are blanked first, so that slot 1 alone can answer a category's marker.
    for (int i = 1; i <= 10; ++i) CodesDonneesIndividu[i] = CodesDonneesMariage[i] = " ";
    // The code is the second character of a heading marker: "%" answers "I%", and "&" below
    // answers "M&".
    CodesDonneesIndividu[1] = "%";
    LibellesDonneesIndividu[1] = "OCCU";
    AffichageDonneesIndividu[1] = "1";
    CodesDonneesMariage[1] = "&";
    LibellesDonneesMariage[1] = "RESI";
    jean = Personne_Essai("MARTIN;Jean;;12/03;", "H", "1850");
    // Each value follows its sign: "$Paris" gives the place of the birth line, and the OCCU row
    // gives 1880 as the year and "%Forgeron" as the value.
    Ecrire_TextePersonne(jean, "|MARTIN $Paris\r\nOCCU 1880 %Forgeron");
    anne = Personne_Essai("DURAND;Anne;;;", "F", "1855");
    // Anne has neither a place nor a keyword row, which yields the entry lines with empty parts.
    Ecrire_TextePersonne(anne, "|DURAND");
    noces = Union_Essai(jean, anne, "1875", "", "@Lyon");
    Evenement(1, vb::DayNumber(1890, 3, 12), "BIRT", "de Paul");
    DemandeArret = false;
    CheminSortie = dossier.File("anniv.out");
  }
  // The keyword codes, the job and the stop flag are global and would reach the next test. End()
  // also closes the job that the stop test begins and leaves open.
  void TearDown() override {
    for (int i = 1; i <= 10; ++i) CodesDonneesIndividu[i] = CodesDonneesMariage[i] = " ";
    vb::Jobs().SetEventPump(nullptr);
    vb::Jobs().SetClock(nullptr);
    vb::Jobs().End();
    DemandeArret = false;
    HtmlTest::TearDown();
  }
  // A grid of the headings and the given days.
  static Grille Jours(std::vector<std::vector<std::string>> jours) {
    // The headings become row 0, so the first day given is row 1. Each row is then padded to the
    // 13 heading cells: the day, followed by six pairs of a count and a list.
    jours.insert(jours.begin(), kTitres);
    for (auto& j : jours) j.resize(kTitres.size());
    return Grille(jours);
  }
  // Takes the column of a category's title and finds the category by integer division: 1 / 2 is 0
  // for births, 7 / 2 is 3 for the person keyword, 11 / 2 is 5 for events.
  std::string Ligne(int colonne, int32_t n, const std::string& separateur = " / ") const {
    const Grille g = Jours({});
    return Ligne_Anniv(Categories_Anniv(g)[static_cast<size_t>(colonne / 2)], n, separateur);
  }
  int32_t jean = 0, anne = 0, noces = 0;
};

TEST_F(Anniversaires, TheCategoriesTakeTheirMarkersAndTheFirstThreeAreFixed) {
  std::vector<std::string> titres = kTitres;
  titres[2] = "X";  // a marker cell of the first pairs is not read
  const Grille g({titres});
  std::vector<std::string> marqueurs;
  for (const CategorieAnniv& k : Categories_Anniv(g)) marqueurs.push_back(k.marqueur);
  // Thirteen columns make six categories. The "X" put in column 2 leaves no trace, while the
  // markers from column 8 on are those of the headings.
  EXPECT_EQ(marqueurs, (std::vector<std::string>{"I$", "I~", "M@", "I%", "M&", "E"}));
  EXPECT_EQ(Categories_Anniv(g)[3].titre, "Profession");
}

TEST_F(Anniversaires, EachMarkerGivesItsEntryLine) {
  // The names with their life dates come from the report's own helper, so a change in their format
  // does not upset these cases.
  const std::string vies = Nom_DatesVie(jean), vieA = Nom_DatesVie(anne);
  struct Cas {
    int colonne;
    int32_t n;
    std::string separateur, ligne;
  };
  const std::vector<Cas> cas = {
      {1, jean, " / ", "1850 Naissance " + vies + " Paris"},
      // No place: the trailing blank stays.
      {1, anne, " / ", "1855 Naissance " + vieA + " "},
      {3, anne, " / ", " Décès " + vieA + " "},
      {5, noces, " / ", "1875 Mariage " + vies + " / " + vieA + " Lyon"},
      {5, noces, " ", "1875 Mariage " + vies + " " + vieA + " Lyon"},
      {7, jean, " / ", "1880 Profession " + vies + " Forgeron"},
      // The keyword's row without data: its empty year and value keep their blanks.
      {7, anne, " / ", " Profession " + vieA + " "},
      {9, noces, " / ", " Résidence " + vies + " / " + vieA + " "},
      // An event: year, type, label and place, no category title.
      {11, 1, " / ", "1890 " + Libelle_TypeEvenement(1) + " de Paul "},
  };
  for (const Cas& c : cas) EXPECT_EQ(Ligne(c.colonne, c.n, c.separateur), c.ligne) << c.colonne << " " << c.n;
  // No keyword row has the category's marker: the title and the name only.
  CodesDonneesIndividu[1] = CodesDonneesMariage[1] = "x";
  EXPECT_EQ(Ligne(7, jean), "Profession " + vies);
  EXPECT_EQ(Ligne(9, noces), "Résidence " + vies + " / " + vieA);
}

TEST_F(Anniversaires, OnlyADayWithACountOtherThanZeroIsWrittenAndItsListsAreReadInOrder) {
  // A list holds record numbers, each followed by "/": Jean and Anne together are written as j +
  // a.
  const std::string j = std::to_string(jean) + "/", a = std::to_string(anne) + "/";
  const Grille g = Jours({
      {"1er janvier", "0", j, "", a},              // counts 0 and empty: not written
      {"2 janvier", "2", j + a, "", "", "1", ""},  // an empty list adds nothing
      {"3 janvier", "", "", "1", a},
      {"4 janvier", "1x", "x/" + j},               // leading digits; a number naming no record
  });
  const std::vector<CategorieAnniv> k = Categories_Anniv(g);
  std::vector<bool> jours;
  for (int32_t r = 1; r < g.Rows(); ++r) jours.push_back(Jour_Anniv(g, k, r));
  // Row 1 has both lists filled and is still refused, so the counts decide and not the lists. Row
  // 4 passes because "1x" counts as 1.
  EXPECT_EQ(jours, (std::vector<bool>{false, true, true, true}));
  // The marriage count of 1 with an empty list lets the day through but brings no line, leaving
  // Jean and Anne in the order of their list.
  EXPECT_EQ(Entrees_Anniv(g, k, 2, " / "), (std::vector<std::string>{Ligne(1, jean), Ligne(1, anne)}));
  EXPECT_EQ(Entrees_Anniv(g, k, 3, " / "), (std::vector<std::string>{Ligne(3, anne)}));
  // The "x/" item is passed over without ending the list, and Jean after it is still read.
  EXPECT_EQ(Entrees_Anniv(g, k, 4, " / "), (std::vector<std::string>{Ligne(1, jean)}));
}

TEST_F(Anniversaires, TheHtmlPageHasADayLineItsEntriesAndAnEmptyLineAndPassesTheChecks) {
  ASSERT_EQ(Preparer_SortieHtml(dossier.File("anniv.htm")), PreparationHtml::Prete);
  // The second day has a list but a count of 0, so its heading must not appear in the page either.
  const Grille g = Jours({
      {"12 mars", "1", std::to_string(jean) + "/", "", "", "1", std::to_string(noces) + "/"},
      {"13 mars", "0", std::to_string(anne) + "/"},
  });
  ASSERT_TRUE(HTM_Anniversaires(g));
  const std::string page = Lire(CheminSortie);
  // The expected text runs from the opening of the table to its end, so a stray row or a second
  // day in between would make the search fail.
  const std::string attendu = "<TABLE WIDTH=\"100%\" class=\"defaut\">\r\n"
                              "<TR><TH><STRONG>12 mars</STRONG></TH></TR>\r\n"
                              "<TR><TH></TH><TD>" + Cnvt_HtmlPage(Ligne(1, jean)) + "</TD></TR>\r\n"
                              "<TR><TH></TH><TD>" + Cnvt_HtmlPage(Ligne(5, noces)) + "</TD></TR>\r\n"
                              "\r\n"
                              "</TABLE><HR>\r\n";
  EXPECT_NE(page.find(attendu), std::string::npos) << page;
  // The HTML page parts the two spouses with " / "; the RTF document uses a single blank, checked
  // in the next test.
  EXPECT_NE(page.find(" / "), std::string::npos);
  EXPECT_EQ(page.find("13 mars"), std::string::npos);
  EXPECT_NE(page.find("<TITLE>Anniversaires</TITLE>"), std::string::npos);
  EXPECT_NE(page.find("</HTML>"), std::string::npos);
  EXPECT_TRUE(vb::FileExists(dossier.File("Telvora.css")));
  EXPECT_EQ(testing_support::Fautes_Tidy(CheminSortie), std::vector<std::string>{});
  // Of tidy's warnings, those that mention "<tr>" count here; others are let through.
  for (const std::string& a : testing_support::Avertissements_Tidy(CheminSortie))
    EXPECT_EQ(a.find("<tr>"), std::string::npos) << a;
}

TEST_F(Anniversaires, TheRtfDocumentHasItsHeaderLinesAndOneRowPerDay) {
  const Grille g = Jours({{"12 mars", "1", std::to_string(jean) + "/", "", "", "1", std::to_string(noces) + "/"}});
  ASSERT_TRUE(RTF_Anniversaires(g, "Arial"));
  const std::string doc = Lire(CheminSortie);
  const std::string entete =
      "{\\header \\pard \\s1\\fi0\\sl0\r\n"
      "{\\plain \\f0\\fs14 Telvora 2001 \\tab \\tab \\tab\r\n"
      "Imprim\\'E9 le  {\\field{\\*\\fldinst {\\f0\\fs14 time \\\\@ \"d MMMM yyyy\"}}{\\fldrslt }}\r\n"
      "\\par }\\pard \\s1\\sl0\\tx0\\tqc\\tx4251\\tqr\\tx8496 \\brdrt\\brdrs\\brdrcf0\\brdrb\\brdrs\\brdrcf0\\brdrl\\brdrs"
      "\\brdrcf0\\brdrr\\brdrs\\brdrcf0   {\\plain \\f0\\fs16 \\tab }{\\plain \\b\\f0 Anniversaires\r\n"
      "}\\pard \\s1\\sl0\\tx0\\tx708\\tx1416\\tx2124\\tx2832\\tx3540\\tx4248\\tx4956\\tx5664\\tx6372\\tx7080\\tx7788"
      "\\tx8496  }\r\n"
      "{\\footer \\pard \\s2\\sl0\\tx0\\tqc\\tx4536\\tqr\\tx8496\\tx8640\\tx9360\\tx10080\\tx10800\\tx11520\\tx12240"
      "\\tx12960\\tx13680\\tx14400\\tx15120\\tx15840\\tx16560\\tx17280\\tx18000\\tx18720\\tx19440 \\brdrt\\brdrs\\brdrcf0"
      "  {\\plain \\tab \\f0\\fs16 Page \\chpgn \\par }}\r\n";
  // The header and footer are compared as one block, so their order and the absence of anything
  // between them are checked too.
  EXPECT_NE(doc.find(entete), std::string::npos) << doc;
  const std::string jour =
      "\\trowd \\trgaph70\\trleft-70 \\clbrdrt\\brdrs\\brdrw15 \\clbrdrl\\brdrs\\brdrw15 \\clbrdrb\\brdrs\\brdrw15 "
      "\\clbrdrr\\brdrs\\brdrw15 \\cellx2000\\clbrdrt\\brdrs\\brdrw15 \\clbrdrl\\brdrs\\brdrw15 "
      "\\clbrdrb\\brdrs\\brdrw15 \\clbrdrr\\brdrs\\brdrw15 \\cellx8505\\pard\\plain \\li100\\ri100\\intbl \r\n"
      "{\\plain \\b\\f0\\fs20 12 mars} \r\n"
      "\\cell {\\plain \\f0\\fs16 \r\n" +
      Cnvt_Rtf(Ligne(1, jean)) + " }{\\plain \\f0\\fs16 \\par \r\n" + Cnvt_Rtf(Ligne(5, noces, " ")) +
      " }{\\plain \\f0\\fs16 \\par \r\n"
      "} \\cell {\\plain \\f0\\fs20 \\row }\r\n"
      "}\r\n";
  // A document shorter than the expected row would make the subtraction below wrap around and
  // substr throw, so the test ends here in that case.
  ASSERT_GE(doc.size(), jour.size());
  // The row is compared with the very end of the document, which also proves that the last brace
  // closes it and that nothing follows.
  EXPECT_EQ(doc.substr(doc.size() - jour.size()), jour);
  EXPECT_EQ(doc.find(" / "), std::string::npos);
  EXPECT_EQ(testing_support::Fautes_Rtf(doc), "");
}

TEST_F(Anniversaires, AStopBeforeADayLeavesBothOutputsWithoutTheirEnd) {
  const Grille g = Jours({{"12 mars", "1", std::to_string(jean) + "/"}});
  vb::Jobs().Begin("Anniversaires");
  // The flag is up before either output starts, so the first day already meets it. It stays up for
  // the RTF half of the test.
  DemandeArret = true;
  ASSERT_EQ(Preparer_SortieHtml(dossier.File("anniv.htm")), PreparationHtml::Prete);
  EXPECT_FALSE(HTM_Anniversaires(g));
  EXPECT_EQ(Lire(CheminSortie).find("12 mars"), std::string::npos);
  EXPECT_EQ(Lire(CheminSortie).find("</HTML>"), std::string::npos);
  // A stopped run must still close its file; the text written before the stop can then be read
  // back.
  EXPECT_FALSE(Htm88().IsOpen());
  CheminSortie = dossier.File("anniv.rtf");
  EXPECT_FALSE(RTF_Anniversaires(g, "Arial"));
  const std::string doc = Lire(CheminSortie);
  EXPECT_EQ(doc.find("12 mars"), std::string::npos);
  EXPECT_FALSE(Rtf88().IsOpen());
}

}  // namespace
