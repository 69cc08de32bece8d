// The cousinship pages, written as the user asks for them: "Tableaux", the
// place pages after "Tri Lieu" and the list page of a kinship result window,
// and "Par personne" in a kinship window.
#include "ui/genealogy/pages_cousinage.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/marriages.h"
#include "common/html_entities.h"
#include "platform/paths.h"
#include "platform/ui/guard.h"
#include "reports/html_rtf/r_html.h"
#include "ui/documents/affichage_web.h"
#include "ui/genealogy/frm_parente_asc.h"
#include "ui/genealogy/testing_parente.h"

namespace {

using namespace parente_test;

// The table heads differ only in COLS, and no line end is included because the writers differ. The
// person pages of "Tableaux" put the heading row right after the tag, while the list, place and
// ranking pages put CR LF between them, so each test adds the line end itself.
const std::string kTable4 = "<TABLE BORDER=1 WIDTH=\"100%\" COLS=4 class=\"defaut\">";
const std::string kTable3 = "<TABLE BORDER=1 WIDTH=\"100%\" COLS=3 class=\"defaut\">";
// The heading rows of the tables.
const std::string kTetes = "<TR><TH>Anc&ecirc;tres communs</TH><TH>Nombre</TH><TH>Descendants</TH><TH>Parents</TH></TR>";
// Four columns belong to the Tableau.htm of the current edition. The earlier edition and "Par
// personne" use the three-column row below, without places.
const std::string kTetesRang4 = "<TR><TH>Rang</TH><TH>Personne</TH><TH>Cousinages</TH><TH>Lieux</TH></TR>";
const std::string kTetesRang3 = "<TR><TH>Rang</TH><TH>Personne</TH><TH>Cousinages</TH></TR>";
// Heading of the ranking in Lieux.htm. The next constant heads the small place table on a person
// page, which has no rank.
const std::string kTetesRangLieux = "<TR><TH>Rang</TH><TH>Lieu</TH><TH>Cousinages</TH></TR>";
const std::string kTetesLieux = "<TR><TH>Lieu</TH><TH>Cousinages</TH></TR>";

// Equal counts share the position of the first of them and the following count skips ahead: in 5,
// 3, 3, 1 both 3s take position 2 and the 1 takes position 4. Zeros at the head stay at 0, as they
// equal the starting count, but in 2, 0, 0 the first 0 differs from the 2 before it and so gets
// rank 2.
TEST(PagesCousinage, RankingNumbers) {
  struct Cas {
    std::vector<int32_t> comptes, rangs;
  } const cas[] = {
      {{5, 3, 3, 1}, {1, 2, 2, 4}}, {{7, 4, 4, 2}, {1, 2, 2, 4}}, {{0, 0, 0}, {0, 0, 0}},
      {{2, 0, 0}, {1, 2, 2}},       {{4, 4}, {1, 1}},             {{}, {}},
  };
  for (const Cas& c : cas) EXPECT_EQ(cousinage::Rangs(c.comptes), c.rangs);
}

// The stem names a file and the link is a URL, so a character may be fit for one and not for the
// other. "?" and "#" stay in the stem but would end the path in an HREF, hence %3F and %23. The
// degree sign, one byte B0 in the text, is linked as its UTF-8 bytes C2 B0. An empty text still
// gives a usable name, ".htm", which the rows without place rely on.
TEST(PagesCousinage, StemsStayInTheFolderAndLinksReachThem) {
  struct Cas {
    std::string texte, racine, lien;
  } const cas[] = {
      {"Jean DUPONT", "jean.dupont", "jean.dupont.htm"},
      {"\xC9lise L'H\xE9ritier", "elise.l.heritier", "elise.l.heritier.htm"},
      {"../x", ".._x", ".._x.htm"},
      {"a\\b/c", "a_b_c", "a_b_c.htm"},
      {"tab\tici", "tab_ici", "tab_ici.htm"},
      {"paris?", "paris?", "paris%3F.htm"},
      {"n\xB0#1 100%", "n\xB0#1.100%", "n%C2%B0%231.100%25.htm"},
      {"", "", ".htm"},
  };
  for (const Cas& c : cas) {
    EXPECT_EQ(cousinage::Racine_Page(c.texte), c.racine) << c.texte;
    // The link is built from the stem and not from the raw text, as it has to match the name the
    // page was written under.
    EXPECT_EQ(cousinage::Lien_Page(cousinage::Racine_Page(c.texte)), c.lien) << c.texte;
  }
}

// Fixture for the commands of a result window. Pages are really written to the work folder, while
// the viewer is replaced by a hook that only notes which file it was asked to show.
class PagesParente : public RechAscendant {
 protected:
  void SetUp() override {
    RechAscendant::SetUp();
    Enregistrer_FenetreParenteAsc();
    // A plain form is enough for the viewer window, since the hook below takes over the
    // navigation. Without this registration the display fails, which a later test uses on purpose.
    vb::RegisterForm("FrmOLE", [] { return new vb::Form("FrmOLE"); });
    // The hook captures this fixture, so it must not outlive it; TearDown clears it first.
    Voies_Web().NaviguerFichier = [this](vb::Form&, const std::string& chemin) { montres_.push_back(chemin); };
  }
  void TearDown() override {
    Voies_Web().NaviguerFichier = nullptr;
    // The form exists only if a test had a page shown, hence the check. It is unloaded while its
    // name is still registered, and the base is torn down last, in the reverse of SetUp.
    if (vb::Form* ole = vb::FindForm("FrmOLE")) ole->Unload();
    vb::UnregisterForm("FrmOLE");
    RechAscendant::TearDown();
  }
  static std::string Travail(const std::string& nom) {
    return testing_support::ReadFile(vb::JoinPath(DossierTravail, nom));
  }
  // True for a folder as well as for a file, which matters where a test puts a folder in the place
  // of a page.
  static bool Existe(const std::string& nom) { return std::filesystem::exists(vb::OsPath(vb::JoinPath(DossierTravail, nom))); }
  // What a page holds between its head and its foot.
  static std::string Corps(const std::string& page) {
    // The marker "<BODY>" and its CR LF are 8 characters, which is the 8 skipped below. A page
    // without either marker, such as an empty read, comes back prefixed, so that a comparison
    // fails with the page's text in view.
    const size_t debut = page.find("<BODY>\r\n"), fin = page.find("<NOTE>\r\n");
    if (debut == std::string::npos || fin == std::string::npos) return "(no frame) " + page;
    return page.substr(debut + 8, fin - debut - 8);
  }
  static std::string Page(const std::string& nom) { return Corps(Travail(nom)); }
  // A result window as the analysis leaves it: rows of six cells, the tag.
  static FrmParentéAsc& Resultat(const std::vector<std::vector<std::string>>& lignes, const std::string& tag) {
    auto* r = static_cast<FrmParentéAsc*>(vb::NewInstance("FrmParentéAsc"));
    vb::BringForward(r);
    for (const auto& l : lignes) {
      std::string s;
      // Tabs part the cells, with none before the first. The CR LF within a cell are part of its
      // text and mark the lines that the pages later turn into breaks or list items.
      for (size_t c = 0; c < l.size(); ++c) s += (c ? "\t" : "") + l[c];
      r->GrdListe.AddItem(s);
    }
    // The tag lists the persons for "Tableaux", each number closed by "/". Its order also settles
    // the order of equal counts in the ranking.
    r->SetTag(tag);
    return *r;
  }
  static std::string N(int32_t p) { return std::to_string(p); }
  static std::string Html(int32_t p) { return Cnvt_HtmlPage(Nom_DatesVie(p)); }
  // The stem comes from the name without the dates of life, so two persons of the same name get
  // the same page file.
  static std::string Racine(int32_t p) { return cousinage::Racine_Page(Nom_Personne(p)); }

  // Paths handed to the viewer, in order; empty when the user declined to see the page.
  std::vector<std::string> montres_;
};

// C is in rows 1 and 2, D in all three and A in rows 1 and 2, which gives the counts 2, 3 and 2.
// The tag names them C, D, A, so sorting by count must move D to the front and leave C before A.
TEST_F(PagesParente, TableauxWritesEachPersonsRowsOnOneLineAndBothRankings) {
  const int32_t a = Personne("Aubert", "Andr\xE9", "H", "1800"), b = Personne("Brun", "\xC9milie", "F", "1802");
  const int32_t c = Personne("Chevalier", "Claude", "H", "1850"), d = Personne("Durand", "Denise", "F", "1852");
  const int32_t e = Personne("Simon", "Paul", "H", "1851");
  // Gives D a husband, whose surname then follows hers in both rankings but not in the heading of
  // her own page.
  Union(e, d);
  // The literals are split because a hex escape takes in every hex digit after it: "1830" and the
  // "a" of "ans" would otherwise be read as part of the character.
  const std::string asc = Nom_DatesVie(a) + "\r\n" + Nom_DatesVie(b) + "\r\n\xD7" "1830 Orl\xE9" "ans\r\n";
  // Two rows hold C and D, one of them at Orleans, the other without place;
  // a third holds D alone among the selected.
  Resultat({{N(a) + "#" + N(b) + "#" + N(c) + "#" + N(d) + "#", asc, "2",
             Nom_DatesVie(c) + "\r\n" + Nom_DatesVie(d) + "\r\n", "* " + Nom_DatesVie(a) + "\r\n" + Nom_DatesVie(b) +
             "\r\n* " + Nom_DatesVie(e) + "\r\n", "orleans"},
            {N(a) + "#" + N(c) + "#" + N(d) + "#", Nom_DatesVie(a) + "\r\nreste", "2",
             Nom_DatesVie(c) + "\r\n" + Nom_DatesVie(d) + "\r\n", "", ""},
            {N(b) + "#" + N(d) + "#" + N(e) + "#", Nom_DatesVie(b) + "\r\n", "2",
             Nom_DatesVie(d) + "\r\n" + Nom_DatesVie(e) + "\r\n", "", "orleans"}},
           N(c) + "/" + N(d) + "/" + N(a) + "/");
  FrmParentéAsc& r = *static_cast<FrmParentéAsc*>(vb::FindForm("FrmParentéAsc"));
  ASSERT_TRUE(r.CmdCousinage.Enabled());
  ScriptedMessages messages;
  // The answer is set before the click, because the command asks its question while it runs.
  // AllUsed then proves that the question was really put.
  messages.ExpectMsgBox("afficher", vb::vbYes);
  r.CmdCousinage_Click();
  EXPECT_TRUE(messages.AllUsed());
  // Each ancestor line ends in a break and each descendant is a closed list item. In the parent
  // text "* " opens an item that is never closed, and a line without it continues the item: "* A",
  // "B", "* E" becomes one item with A and B, then one with E.
  const std::string ligne1 = "<TR><TH>" + Html(a) + "<BR>" + Html(b) + "<BR>\xD7" "1830 Orl&eacute;ans<BR></TH><TD>2"
                             "</TD><TD><UL><LI>" + Html(c) + "</LI><LI>" + Html(d) + "</LI></UL></TD><TD><UL><LI>" +
                             Html(a) + "<BR>" + Html(b) + "<BR><LI>" + Html(e) + "<BR></UL></TD></TR>";
  // The ancestor text of this row ends in "reste" without a line end, and that piece does not
  // appear: only text closed by CR LF is written. Empty parents still leave an empty list.
  const std::string ligne2 = "<TR><TH>" + Html(a) + "<BR></TH><TD>2</TD><TD><UL><LI>" + Html(c) + "</LI><LI>" +
                             Html(d) + "</LI></UL></TD><TD><UL></UL></TD></TR>";
  const std::string ligne3 = "<TR><TH>" + Html(b) + "<BR></TH><TD>2</TD><TD><UL><LI>" + Html(d) + "</LI><LI>" +
                             Html(e) + "</LI></UL></TD><TD><UL></UL></TD></TR>";
  // The CENTER opened here spans both tables and is closed only after the second, so the expected
  // pages end in "</TABLE></CENTER>".
  const std::string places = "<CENTER><TABLE BORDER=1 WIDTH=\"70%\" COLS=2 class=\"defaut\">\r\n";
  // The place table counts this person's rows by place and shows the key "orleans" as "Orleans". A
  // row without place has its own line with an empty name. The cousinship rows follow the headings
  // with no line end between them.
  EXPECT_EQ(Page(Racine(c) + ".htm"), "<H2>" + Cnvt_HtmlPage("Cousinages " + Nom_Personne(c)) + "</H2>\r\n" +
                                          places + kTetesLieux + "\r\n<TR><TD>Orleans</TD><TH>1</TH></TR>\r\n<TR><TD></TD><TH>1</TH>"
                                          "</TR>\r\n</TABLE>\r\n" + kTable4 + kTetes + ligne1 + ligne2 +
                                          "\r\n</TABLE></CENTER>\r\n<H3>2 Cousinages</H3>\r\n");
  // D: Orleans twice, the row without place once.
  EXPECT_EQ(Page(Racine(d) + ".htm"), "<H2>" + Cnvt_HtmlPage("Cousinages " + Nom_Personne(d)) + "</H2>\r\n" +
                                          places + kTetesLieux + "\r\n<TR><TD>Orleans</TD><TH>2</TH></TR>\r\n<TR><TD></TD><TH>1</TH>"
                                          "</TR>\r\n</TABLE>\r\n" + kTable4 + kTetes + ligne1 + ligne2 + ligne3 +
                                          "\r\n</TABLE></CENTER>\r\n<H3>3 Cousinages</H3>\r\n");
  // A, an ancestor, finds the rows whose key starts with his number.
  EXPECT_NE(Page(Racine(a) + ".htm").find(kTable4 + kTetes + ligne1 + ligne2 + "\r\n"), std::string::npos);
  // Ranked D 3, then C and A with 2 each in the tag's order.
  const std::string suffixe = " (" + Lire_Nom(e) + ")";
  // Fields: number, rank, page, first name, surname with the married name, count, places. D has
  // Orleans twice against one row without place and shows Orleans alone. C and A have one of each,
  // a tie, so the empty name follows the break and the field ends in "<BR>".
  EXPECT_EQ(Travail("Tableau.txt"),
            N(d) + ";1;" + Racine(d) + ".htm;" + Lire_Prenom(d) + ";" + Lire_Nom(d) + suffixe + ";3;Orleans\r\n" +
                N(c) + ";2;" + Racine(c) + ".htm;" + Lire_Prenom(c) + ";" + Lire_Nom(c) + ";2;Orleans<BR>\r\n" +
                N(a) + ";2;" + Racine(a) + ".htm;" + Lire_Prenom(a) + ";" + Lire_Nom(a) + ";2;Orleans<BR>\r\n");
  // The same ranks and places as in the text file, with the names as links and the count centred.
  EXPECT_EQ(Page("Tableau.htm"),
            "<H2>Classement des Cousinages</H2>\r\n" + kTable4 + "\r\n" + kTetesRang4 + "\r\n<TR><TH>1</TH><TD><A HREF=\"" + Racine(d) +
                ".htm\">" + Cnvt_HtmlPage(Nom_Personne(d) + suffixe) +
                "</A></TD><TD><CENTER>3</CENTER></TD><TD>Orleans</TD></TR>\r\n<TR><TH>2</TH><TD><A HREF=\"" +
                Racine(c) + ".htm\">" + Cnvt_HtmlPage(Nom_Personne(c)) +
                "</A></TD><TD><CENTER>2</CENTER></TD><TD>Orleans<BR></TD></TR>\r\n<TR><TH>2</TH><TD><A HREF=\"" +
                Racine(a) + ".htm\">" + Cnvt_HtmlPage(Nom_Personne(a)) +
                "</A></TD><TD><CENTER>2</CENTER></TD><TD>Orleans<BR></TD></TR>\r\n</TABLE>\r\n");
  ASSERT_EQ(montres_.size(), 1u);
  EXPECT_EQ(montres_[0], vb::JoinPath(DossierTravail, "Tableau.htm"));
  // The pages link the style sheet written beside them.
  EXPECT_EQ(Travail("Telvora.css").find(".Homme {"), 0u);
}

// Covers a person in no row, who still gets a page and a text line, and two persons whose names
// give the same file.
TEST_F(PagesParente, APersonWithoutCousinshipIsListedButNotRankedAndHomonymsShareAPage) {
  const int32_t a = Personne("Martin", "Jean", "H"), b = Personne("Martin", "Jean", "H");
  const int32_t seul = Personne("Seul", "Pierre", "H");
  FrmParentéAsc& r = Resultat({}, N(seul) + "/" + N(a) + "/");
  ScriptedMessages messages;
  messages.ExpectMsgBox("afficher", vb::vbNo);
  r.CmdCousinage_Click();
  // The count takes the singular at 0, and both tables are written with their headings only.
  EXPECT_EQ(Page(Racine(seul) + ".htm"), "<H2>" + Cnvt_HtmlPage("Cousinages " + Nom_Personne(seul)) + "</H2>\r\n" +
                                             "<CENTER><TABLE BORDER=1 WIDTH=\"70%\" COLS=2 class=\"defaut\">\r\n" +
                                             kTetesLieux + "\r\n</TABLE>\r\n" + kTable4 + kTetes + "\r\n</TABLE></CENTER>\r\n"
                                             "<H3>0 Cousinage</H3>\r\n");
  // Nobody ranked: every number 0, no line in the page.
  EXPECT_EQ(Travail("Tableau.txt"), N(seul) + ";0;" + Racine(seul) + ".htm;Pierre;" + Lire_Nom(seul) + ";0;\r\n" +
                                        N(a) + ";0;" + Racine(a) + ".htm;Jean;" + Lire_Nom(a) + ";0;\r\n");
  EXPECT_EQ(Page("Tableau.htm"), "<H2>Classement des Cousinages</H2>\r\n" + kTable4 + "\r\n" + kTetesRang4 + "\r\n</TABLE>\r\n");
  // The question was answered No, so the viewer was not called.
  EXPECT_TRUE(montres_.empty());

  // Two namesakes: one page, written by the later one, and two links to it.
  const std::string cle = "1#" + N(a) + "#" + N(b) + "#";
  // A is in the first row only and B in both, so B ranks first with 2 and A second with 1.
  FrmParentéAsc& r2 = Resultat({{cle, "X\r\n", "2", "A\r\nB\r\n", "", "lyon"},
                                {"2#" + N(b) + "#9#", "Y\r\n", "2", "B\r\nC\r\n", "", "lyon"}},
                               N(a) + "/" + N(b) + "/");
  messages.ExpectMsgBox("afficher", vb::vbNo);
  r2.CmdCousinage_Click();
  // The checks below make sense only if the stems really coincide, so the test stops here
  // otherwise.
  ASSERT_EQ(Racine(a), Racine(b));
  // Two is B's count; A's page, written first under the same name, would have said 1.
  EXPECT_NE(Page(Racine(a) + ".htm").find("<H3>2 Cousinages</H3>"), std::string::npos);
  const std::string classement = Page("Tableau.htm");
  EXPECT_NE(classement.find("<TR><TH>1</TH><TD><A HREF=\"" + Racine(a) + ".htm\">"), std::string::npos);
  EXPECT_NE(classement.find("<TR><TH>2</TH><TD><A HREF=\"" + Racine(a) + ".htm\">"), std::string::npos);
}

// After the sort by place, the same button writes place pages instead of person pages.
TEST_F(PagesParente, ThePlacePagesFollowTheSortedRowsAndAreRankedInLieux) {
  // The ancestor texts are only markers: "Sans lieu" stands in an Orleans row, and the row without
  // place is "Ailleurs". The two Orleans rows are apart here, so only the sort brings them into
  // one run.
  FrmParentéAsc& r = Resultat({{"1#2#", "Sans lieu\r\n", "2", "A\r\nB\r\n", "", "orleans"},
                               {"3#4#", "Ailleurs\r\n", "2", "C\r\nD\r\n", "", ""},
                               {"5#6#", "Encore\r\n", "3", "E\r\nF\r\nG\r\n", "", "paris?"},
                               {"7#8#", "Deux\r\n", "2", "H\r\nI\r\n", "", "orleans"}},
                              "1/");
  // Needed before the pages are written: a page covers a run of neighbouring rows with one key, so
  // the order of the rows decides what each page holds.
  r.CmdTriLieu_Click();
  ScriptedMessages messages;
  messages.ExpectMsgBox("afficher", vb::vbYes);
  r.CmdCousinage_Click();
  // No person page: the place pages.
  EXPECT_FALSE(Existe("Tableau.htm"));
  // The empty key gives the file ".htm" and a heading that ends in a blank. Unlike the person
  // pages, each part and row here is on its own line.
  EXPECT_EQ(Page(".htm"), "<H2>Cousinages </H2>\r\n" + kTable4 + "\r\n" + kTetes +
                              "\r\n<TR><TH>Ailleurs<BR></TH><TD>2</TD><TD><UL><LI>C</LI><LI>D</LI></UL></TD><TD><UL>"
                              "</UL></TD></TR>\r\n</TABLE>\r\n<H3>1 Cousinage</H3>\r\n");
  const std::string orleans = Page("orleans.htm");
  EXPECT_EQ(orleans.substr(0, orleans.find("\r\n")), "<H2>Cousinages Orleans</H2>");
  // "Sans lieu" comes before "Deux", as in the unsorted list: the sort keeps rows of the same
  // place in their order.
  EXPECT_NE(orleans.find(kTable4 + "\r\n" + kTetes + "\r\n<TR><TH>Sans lieu"), std::string::npos);
  EXPECT_NE(orleans.find("</TR>\r\n<TR><TH>Deux"), std::string::npos);
  EXPECT_NE(orleans.find("<H3>2 Cousinages</H3>"), std::string::npos);
  // The title carries the key as it is, while the ranking shows it with a capital.
  EXPECT_NE(Travail("paris?.htm").find("<TITLE>Cousinages paris?</TITLE>"), std::string::npos);
  // Orleans has 2 rows and ranks first. The empty place and "paris?" have 1 each, share rank 2 and
  // keep the order of the sorted rows. The "?" is escaped in the link only, not in the text.
  EXPECT_EQ(Page("Lieux.htm"), "<H2>Classement des Cousinages</H2>\r\n" + kTable3 + "\r\n" + kTetesRangLieux +
                                   "\r\n<TR><TH>1</TH><TD><A HREF=\"orleans.htm\">Orleans</A></TD><TD>2</TD></TR>"
                                   "\r\n<TR><TH>2</TH><TD><A HREF=\".htm\"></A></TD><TD>1</TD></TR>"
                                   "\r\n<TR><TH>2</TH><TD><A HREF=\"paris%3F.htm\">Paris?</A></TD><TD>1</TD></TR>"
                                   "\r\n</TABLE>\r\n");
  ASSERT_EQ(montres_.size(), 1u);
  EXPECT_EQ(montres_[0], vb::JoinPath(DossierTravail, "Lieux.htm"));
}

// Here the user chooses the target, so a folder other than the work folder is used to show that
// the style sheet follows the page.
TEST_F(PagesParente, TheListPageGoesWhereTheUserSaysWithItsStyleSheet) {
  FrmParentéAsc& r = Resultat({{"1#2#", "Un &\r\ndeux\r\n", "2", "A\r\nB\r\n", "* P\r\nM\r\n* Q\r\n", "x"},
                               {"3#4#", "Trois\r\n", "2", "C\r\nD\r\n", "", ""}},
                              "1/");
  const std::string ailleurs = vb::JoinPath(dossier.Path(), "ailleurs");
  std::filesystem::create_directory(vb::OsPath(ailleurs));
  const std::string fichier = vb::JoinPath(ailleurs, "liste.htm");
  ScriptedMessages messages;
  // The file dialog comes first and the question after the page is written; the script expects
  // them in this order.
  messages.ExpectSaveFile(fichier).ExpectMsgBox("afficher", vb::vbYes);
  r.CmdHTML_Click();
  EXPECT_TRUE(messages.AllUsed());
  EXPECT_EQ(messages.LastFileRequest().initialFolder, DossierTravail);
  EXPECT_EQ(messages.LastFileRequest().fileName, "Essai.HTM");
  EXPECT_EQ(messages.LastFileRequest().filter, "HTML (*.htm) |*.htm|");
  EXPECT_TRUE(std::filesystem::exists(vb::OsPath(vb::JoinPath(ailleurs, "Telvora.css"))));
  EXPECT_FALSE(Existe("Telvora.css"));
  const std::string page = testing_support::ReadFile(fichier);
  // The count stands above the table here, not below it as on the person and place pages.
  EXPECT_EQ(Corps(page), "<H3>2 Cousinages</H3>\r\n" + kTable4 + "\r\n" + kTetes +
                                "\r\n<TR><TH>Un &amp;<BR>deux<BR></TH><TD>2</TD><TD><UL><LI>A</LI><LI>B</LI></UL>"
                                "</TD><TD><UL><LI>P<BR>M<BR><LI>Q<BR></UL></TD></TR>\r\n<TR><TH>Trois<BR></TH><TD>2"
                                "</TD><TD><UL><LI>C</LI><LI>D</LI></UL></TD><TD><UL></UL></TD></TR>\r\n</TABLE>\r\n");
  EXPECT_NE(page.find("<TITLE>Cousinages</TITLE>"), std::string::npos);
  EXPECT_EQ(montres_, std::vector<std::string>{fichier});
  EXPECT_EQ(CheminSortie, fichier);

  // Cancel: 701 and nothing written.
  std::filesystem::remove(vb::OsPath(fichier));
  messages.ExpectSaveFile("").ExpectMsgBox("pu \xEAtre men\xE9");
  r.CmdHTML_Click();
  EXPECT_TRUE(messages.AllUsed());
  EXPECT_FALSE(std::filesystem::exists(vb::OsPath(fichier)));
}

TEST_F(PagesParente, ThePagesWaitForARunningJobAndAPageThatCannotBeWrittenIsNamed) {
  FrmParentéAsc& r = Resultat({{"1#2#", "X\r\n", "2", "A\r\nB\r\n", "", ""}}, "1/");
  ScriptedMessages messages;
  // Another job holds the job window, so each of the three commands must refuse with a message.
  vb::Jobs().Begin("Autre");
  for (auto commande : {&FrmParentéAsc::CmdCousinage_Click, &FrmParentéAsc::CmdHTML_Click, &FrmParentéAsc::CmdLieu}) {
    messages.ExpectMsgBox("traitement est en cours");
    (r.*commande)();
    EXPECT_TRUE(messages.AllUsed());
    // Refusing must leave the other job running, not close it.
    EXPECT_TRUE(vb::Jobs().Visible());
  }
  vb::Jobs().End();
  EXPECT_FALSE(Existe("Tableau.htm"));
  EXPECT_FALSE(Existe("Lieux.htm"));
  // The ranking page is a folder: H1's message names it, no question.
  std::filesystem::create_directory(vb::OsPath(vb::JoinPath(DossierTravail, "Lieux.htm")));
  messages.ExpectMsgBox("Lieux.htm");
  r.CmdLieu();
  EXPECT_TRUE(messages.AllUsed());
  // The viewer that cannot show the page: 701.
  vb::UnregisterForm("FrmOLE");
  // The pages are written and the user says Yes; the failure comes only afterwards, when the
  // viewer is opened.
  messages.ExpectMsgBox("afficher", vb::vbYes).ExpectMsgBox("pu \xEAtre men\xE9");
  r.CmdCousinage_Click();
  EXPECT_TRUE(messages.AllUsed());
}

TEST_F(PagesParente, TheEarlierEditionsTableauxHasNoPlacesNoTextFileAndThreeColumns) {
  const int32_t a = Personne("Martin", "Jean", "H");
  FrmParentéAsc& r = Resultat({{"1#" + N(a) + "#", "X\r\n", "2", "A\r\nB\r\n", "", "lyon"},
                               {"2#" + N(a) + "#", "Y\r\n", "2", "C\r\nD\r\n", "", "lyon"}},
                              N(a) + "/");
  // Chosen after the window was filled, so it is the click that has to take the edition into
  // account.
  Choisir_Edition(Edition::Telvora99);
  ScriptedMessages messages;
  messages.ExpectMsgBox("afficher", vb::vbNo);
  r.CmdCousinage_Click();
  EXPECT_FALSE(Existe("Tableau.txt"));
  // Without the place table there is no CENTER either, and each row has its own line.
  EXPECT_EQ(Page(Racine(a) + ".htm"),
            "<H2>" + Cnvt_HtmlPage("Cousinages " + Nom_Personne(a)) + "</H2>\r\n" + kTable4 + "\r\n" + kTetes +
                "\r\n<TR><TH>X<BR></TH><TD>2</TD><TD><UL><LI>A</LI><LI>B</LI></UL></TD><TD><UL></UL></TD></TR>\r\n"
                "<TR><TH>Y<BR></TH><TD>2</TD><TD><UL><LI>C</LI><LI>D</LI></UL></TD><TD><UL></UL></TD></TR>\r\n"
                "</TABLE>\r\n<H3>2 Cousinages</H3>\r\n");
  EXPECT_EQ(Page("Tableau.htm"), "<H2>Classement des Cousinages</H2>\r\n" + kTable3 + "\r\n" + kTetesRang3 + "\r\n<TR><TH>1</TH><TD><A HREF=\"" +
                                     Racine(a) + ".htm\">" + Cnvt_HtmlPage(Nom_Personne(a)) +
                                     "</A></TD><TD>2</TD></TR>\r\n</TABLE>\r\n");
}

// A second union replaces the first husband's name. An empty sex is treated like a woman's, so
// only "H" rules the suffix out, even for a man who has a union.
TEST_F(PagesParente, TheMarriedNameIsTheLastHusbands) {
  const int32_t femme = Personne("Roux", "Anne", "F"), seule = Personne("Vial", "Lise", "F");
  const int32_t homme = Personne("Roy", "Marc", "H"), inconnu = Personne("Noel", "Cam", "");
  const int32_t m1 = Personne("Premier", "Luc", "H"), m2 = Personne("Second", "Yves", "H");
  Union(m1, femme);
  Union(m2, femme);
  Union(m1, inconnu);
  Union(homme, seule);
  EXPECT_EQ(cousinage::Suffixe_Marital(femme), " (" + Lire_Nom(m2) + ")");
  EXPECT_EQ(cousinage::Suffixe_Marital(inconnu), " (" + Lire_Nom(m1) + ")");
  EXPECT_EQ(cousinage::Suffixe_Marital(homme), "");
  EXPECT_EQ(cousinage::Suffixe_Marital(Personne("Sans", "Union", "F")), "");
}

// Adds the kinship window's "Par personne" command, whose pages come from a fresh analysis and not
// from the rows of a result window.
class ParPersonne : public PagesParente {
 protected:
  // Classer_Cousinages through "Par personne", the question answered No.
  static void Classer(FrmRechAscendant& f) {
    ScriptedMessages messages;
    messages.ExpectMsgBox("afficher", vb::vbNo);
    // A failed ASSERT leaves only this helper, not the calling test, which then goes on to its own
    // checks.
    ASSERT_TRUE(f.CmdSpécial.Enabled());
    f.CmdSpécial_Click();
    EXPECT_TRUE(messages.AllUsed());
    // The command must have closed its job window by the time it returns.
    EXPECT_FALSE(vb::Jobs().Visible());
  }
};

// The two cousins meet at one couple of grandparents, while the third person shares no ancestor
// with them.
TEST_F(ParPersonne, EachPersonsCollectionIsAPageOfSevenLinesARecordAndTheRanking) {
  const Cousins c = Deux_Cousins();
  Union(c.gp, c.gm, "@Orl\xE9" "ans\r\n", "1828");
  const int32_t isole = Personne("Isole", "Yves", "H");
  FrmRechAscendant& f = Ouvrir({c.c1, isole, c.c2}, 3);
  Classer(f);
  // The seven line ends of a record: after the opening cell, the ancestors, the next cell's
  // opening, the count, the descendants, the parents' opening and the row's end.
  const std::string enTete = "<TR><TH>\r\n" + Html(c.gp) + "<BR>" + Html(c.gm) + "<BR>\xD7" "1828 Orl&eacute;ans<BR>"
                             "\r\n</TH><TD>\r\n2</TD><TD><UL>\r\n<LI>" + Html(c.c1) + "</LI><LI>" + Html(c.c2) +
                             "</LI>\r\n</UL></TD><TD><UL>\r\n</UL></TD></TR>\r\n";
  // Each collection runs over the whole list, so both cousins get the same record and their pages
  // differ only in the name.
  for (int32_t p : {c.c1, c.c2})
    EXPECT_EQ(Page(Racine(p) + ".htm"), "<H2>" + Cnvt_HtmlPage("Cousinages " + Nom_Personne(p)) + "</H2>\r\n" +
                                            kTable4 + "\r\n" + kTetes + "\r\n" + enTete + "</TABLE>\r\n<H3>1 Cousinage</H3>\r\n");
  // No record: no page, no ranking line.
  EXPECT_FALSE(Existe(Racine(isole) + ".htm"));
  // Both have one cousinship and share rank 1, in the order of the list.
  EXPECT_EQ(Page("Tableau.htm"), "<H2>Classement des Cousinages</H2>\r\n" + kTable3 + "\r\n" + kTetesRang3 + "\r\n<TR><TH>1</TH><TD><A HREF=\"" +
                                     Racine(c.c1) + ".htm\">" + Cnvt_HtmlPage(Nom_Personne(c.c1)) +
                                     "</A></TD><TD>1</TD></TR>\r\n<TR><TH>1</TH><TD><A HREF=\"" + Racine(c.c2) +
                                     ".htm\">" + Cnvt_HtmlPage(Nom_Personne(c.c2) + cousinage::Suffixe_Marital(c.c2)) +
                                     "</A></TD><TD>1</TD></TR>\r\n</TABLE>\r\n");
}

// A record was made for O, so O has a page, but with 0 cousinships he is left out of the ranking.
// A person without any record, as in the test before, has no page at all.
TEST_F(ParPersonne, OnlyTheSelectedAreAnalysedAndSelfMeetingsAreNotRanked) {
  // O's parents are brother and sister: O meets only O at the grandparents.
  const int32_t q = Personne("Q", "Q", "H"), r = Personne("R", "R", "F");
  const int32_t s1 = Personne("S", "Un", "H"), s2 = Personne("S", "Deux", "F"), o = Personne("Oscar", "O", "H");
  Parents(s1, q, r);
  Parents(s2, q, r);
  Parents(o, s1, s2);
  const Cousins c = Deux_Cousins();
  FrmRechAscendant& f = Ouvrir({o, c.c1, c.c2}, 4);
  // Only O and C2 selected.
  for (int row : {0, 2}) {
    // The double click acts on the current row, so the row is set first. Rows follow the order of
    // the opened list: 0 is O, 1 is C1 and 2 is C2.
    f.Grille1.SetRow(row);
    f.Grille1_DblClick();
  }
  Classer(f);
  EXPECT_EQ(Page(Racine(o) + ".htm"), "<H2>" + Cnvt_HtmlPage("Cousinages " + Nom_Personne(o)) + "</H2>\r\n" + kTable4 + "\r\n" + kTetes +
                                          "\r\n</TABLE>\r\n<H3>0 Cousinage</H3>\r\n");
  EXPECT_TRUE(Existe(Racine(c.c2) + ".htm"));
  // C1 gets no page of his own but still counts as a listed person, which is how C2 reaches a
  // rank.
  EXPECT_FALSE(Existe(Racine(c.c1) + ".htm"));
  const std::string classement = Page("Tableau.htm");
  EXPECT_EQ(classement.find(Racine(o)), std::string::npos);
  EXPECT_NE(classement.find("<TR><TH>1</TH><TD><A HREF=\"" + Racine(c.c2) + ".htm\">"), std::string::npos);
  EXPECT_EQ(vb::Jobs().Line1(), "Analyse Ascendance " + Nom_Personne(c.c2));
  EXPECT_EQ(vb::Jobs().Line2(), Nom_DatesVie(c.c2));
}

TEST_F(ParPersonne, ANameWithASlashStaysInTheWorkFolder) {
  const Cousins c = Deux_Cousins();
  // The surname is the first field, so the stem begins with text that would lead out of the folder
  // if the slash were kept.
  Ecrire_Identite(c.c1, "../x;Jean;;;");
  FrmRechAscendant& f = Ouvrir({c.c1, c.c2}, 3);
  Classer(f);
  const std::string racine = Racine(c.c1);
  EXPECT_EQ(racine.find('/'), std::string::npos);
  EXPECT_TRUE(Existe(racine + ".htm"));
  EXPECT_NE(Page("Tableau.htm").find("HREF=\"" + Url_Fichier(racine + ".htm") + "\""), std::string::npos);
}

}  // namespace
