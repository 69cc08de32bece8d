/*
 * Checks the document sheets, the site pages and the conversion of rich-text comments. The
 * conversion is compared both with written-out HTML and with Par_Selection, a second
 * implementation that reads the text through an editor one character at a time. The sheet tests
 * store records, write them to #88 or to a site folder and compare the resulting files. The last
 * ones pass whole outputs through tidy, a link check and a browser, to see that names with quotes,
 * blanks or percent signs survive the trip. ModeSite is set before the output is written, since it
 * decides which files come out.
 */
#include "reports/html_rtf/htm_document.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/orders.h"
#include "common/html_entities.h"
#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/jobs.h"
#include "platform/rtf.h"
#include "reports/html_rtf/html_test_support.h"
#include "testing/html_checks.h"
#include "testing/test_folder.h"

namespace {

using html_test::HtmlTest;

// ---- rich text ----

rtf::Paragraph Paragraphe(std::vector<rtf::Run> runs, rtf::Alignment a = rtf::Alignment::Left) {
  rtf::Paragraph p;
  p.runs = std::move(runs);
  p.alignment = a;
  return p;
}
// The style arguments come in the order bold, italic, underline, the same as for rtf::Format; the
// tags in the HTML are tested in another order, with underline before italic.
rtf::Run Texte(const std::string& t, bool gras = false, bool italique = false, bool souligne = false) {
  return {t, rtf::Format(gras, italique, souligne)};
}
// The comments are made with the platform's own writer, so the conversion reads them in their
// rich-text form and not as ready-made paragraphs.
std::string Rtf(std::vector<rtf::Paragraph> paragraphes) {
  rtf::Document d;
  d.paragraphs = std::move(paragraphes);
  return rtf::Write(d);
}

// The conversion as the rich-text control gives it, one selection of one
// character at a time (a paragraph break selects nothing).
std::string Par_Selection(const std::string& texte) {
  // A separate editor is used, so that RichTextBox1 keeps what Convertir_RtfHtml put there.
  rtf::Editor e;
  e.SetTextRTF(texte);
  std::string r, ouvert;
  bool b = false, u = false, i = false;
  auto aligner = [&](rtf::Alignment a) {
    if (!ouvert.empty()) r += "</" + ouvert + ">";
    ouvert = a == rtf::Alignment::Left ? "LEFT" : a == rtf::Alignment::Right ? "RIGHT" : a == rtf::Alignment::Center ? "CENTER" : "";
    r += "<BR>";
    if (!ouvert.empty()) r += "<" + ouvert + ">";
  };
  auto styles = [&] {
    // The assignment inside the condition flips the state and picks the tag at once: from false it
    // becomes true and gives "<B>".
    if (e.SelBold() != b) r += (b = !b) ? "<B>" : "</B>";
    if (e.SelUnderline() != u) r += (u = !u) ? "<U>" : "</U>";
    if (e.SelItalic() != i) r += (i = !i) ? "<I>" : "</I>";
  };
  // An empty selection at the start reads the format before any character. It stands for the
  // opening styles and the extra first alignment tag of the conversion.
  e.SetSelStart(0);
  e.SetSelLength(0);
  styles();
  aligner(e.SelAlignment());
  // An empty value means that the previous step was a paragraph break or the start of the text, so
  // the next character opens a paragraph.
  std::string avant;
  const long n = static_cast<long>(e.Text().size());
  for (long k = 0; k < n; ++k) {
    e.SetSelStart(k);
    e.SetSelLength(1);
    styles();
    std::string s = e.SelText();
    // A selected line break counts as nothing: it writes no text and, through avant, makes the
    // next character write its alignment tag.
    if (s == "\r" || s == "\n") s.clear();
    if (!s.empty()) {
      if (avant.empty()) aligner(e.SelAlignment());
      r += Cnvt_HtmlPage(s);
    }
    avant = s;
  }
  // These ask the last selection and not b, i and u. Both agree, because styles() has just run on
  // that same selection.
  if (e.SelBold()) r += "</B>";
  if (e.SelItalic()) r += "</I>";
  if (e.SelUnderline()) r += "</U>";
  if (!ouvert.empty()) r += "</" + ouvert + ">";
  return r;
}

TEST(ConvertirRtfHtml, StylesAndAlignmentsOpenAndCloseWhereTheyChange) {
  using A = rtf::Alignment;
  struct Cas {
    const char* nom;
    std::string rtf;
    const char* html;
  } cas[] = {
      {"bold word", Rtf({Paragraphe({Texte("un "), Texte("mot", true), Texte(" gras")})}),
       "<BR><LEFT></LEFT><BR><LEFT>un <B>mot</B> gras</LEFT>"},
      {"ends in bold", Rtf({Paragraphe({Texte("fin en "), Texte("gras", true)})}),
       "<BR><LEFT></LEFT><BR><LEFT>fin en <B>gras</B></LEFT>"},
      {"left after centre", Rtf({Paragraphe({Texte("Titre")}, A::Center), Paragraphe({Texte("Texte")})}),
       "<BR><CENTER></CENTER><BR><CENTER>Titre</CENTER><BR><LEFT>Texte</LEFT>"},
      {"starts in italic, escaped", Rtf({Paragraphe({Texte("Schröder <&>", false, true), Texte(" é")}, A::Right)}),
       "<I><BR><RIGHT></RIGHT><BR><RIGHT>Schr&ouml;der &lt;&amp;&gt;</I> &eacute;</RIGHT>"},
      {"empty paragraph", Rtf({Paragraphe({Texte("a")}), Paragraphe({}, A::Center), Paragraphe({Texte("b")})}),
       "<BR><LEFT></LEFT><BR><LEFT>a</LEFT><BR><LEFT>b</LEFT>"},
      {"not rich text", "Note simple", "<BR><LEFT></LEFT><BR><LEFT>Note simple</LEFT>"},
  };
  // Each case goes through both ways, so the written-out HTML also vouches for Par_Selection, on
  // which the next test relies alone.
  for (const Cas& c : cas) {
    EXPECT_EQ(Convertir_RtfHtml(c.rtf), c.html) << c.nom;
    EXPECT_EQ(Par_Selection(c.rtf), c.html) << c.nom;
  }
  // The last case was "Note simple", and the shared control still holds it after the conversion.
  EXPECT_EQ(RichTextBox1.Text(), "Note simple");
}

TEST(ConvertirRtfHtml, WalkingTheRunsGivesWhatOneSelectionPerCharacterGives) {
  using A = rtf::Alignment;
  // These cases have no written-out HTML. They cover styles that run across a paragraph break, a
  // justified paragraph, an empty first paragraph, empty ones at the end and a text with no
  // character at all.
  const std::string cas[] = {
      Rtf({Paragraphe({Texte("gras", true), Texte("souligné", false, false, true), Texte("tout", true, true, true)}),
           Paragraphe({Texte("suite", true, true, true)}, A::Justify), Paragraphe({Texte("fin", false, true)}, A::Center)}),
      Rtf({Paragraphe({}), Paragraphe({Texte("après un vide", true)}, A::Right)}),
      Rtf({Paragraphe({Texte("a\tb", false, false, true)}), Paragraphe({}), Paragraphe({})}),
      Rtf({Paragraphe({})}),
  };
  for (const std::string& c : cas) EXPECT_EQ(Convertir_RtfHtml(c), Par_Selection(c)) << c;
}

// ---- document sheets and pages ----

// Writes the sheets of `documents` through HTM_Document into `page` (#88).
void Ecrire_Page(const std::string& page, std::initializer_list<int32_t> documents) {
  // The output is opened bare, without the head and foot of a page, so the file holds the sheets
  // alone and can be compared whole.
  Htm88().Open(page);
  for (int32_t d : documents) HTM_Document(d);
  Htm88().Close();
}

TEST_F(HtmlTest, SheetInASinglePage) {
  Document_Complet(1, "Acte de Léon", "actes\\léon.txt", "Naissance",
                   Rtf({Paragraphe({Texte("Vu à "), Texte("Lyon", true)})}));
  // A document with no type, file or comment still gets both headings and its table, which then
  // has no row.
  Document_Complet(2, "Sans rien", "");
  Ecrire_Page(dossier.File("p.htm"), {1, 2});
  EXPECT_EQ(Lire(dossier.File("p.htm")),
            "<H3 ALIGN=CENTER><A NAME=\"d1\">\r\n"
            "Naissance</H3><H3 ALIGN=CENTER>Acte de L&eacute;on\r\n"
            "</H3><TABLE BORDER COLS=1 WIDTH=\"100%\" ALIGN=CENTER>\r\n"
            "<TR><TD>actes\\l&eacute;on.txt</TD></TR>\r\n"
            "<TR><TD>\r\n<BR><LEFT></LEFT><BR><LEFT>Vu &agrave; <B>Lyon</B></LEFT>\r\n</TD></TR>\r\n"
            "</TABLE>\r\n"
            "<H3 ALIGN=CENTER><A NAME=\"d2\">\r\n"
            "</H3><H3 ALIGN=CENTER>Sans rien\r\n"
            "</H3><TABLE BORDER COLS=1 WIDTH=\"100%\" ALIGN=CENTER>\r\n"
            "</TABLE>\r\n");
  // The line shows the last document written. Its empty type leaves two blanks after "Ecriture".
  EXPECT_EQ(vb::Jobs().Line2(), "Ecriture  Sans rien");

  // In the quick list the same document shrinks to one row, and its comment is not written.
  ListeRapide = 1;
  Ecrire_Page(dossier.File("q.htm"), {1});
  EXPECT_EQ(Lire(dossier.File("q.htm")),
            "<TR><TH><A NAME=\"d1\">Naissance Acte de L&eacute;on</TH>\r\n<TD>actes\\l&eacute;on.txt</TD></TR>\r\n");
}

TEST_F(HtmlTest, PageOfASiteWithItsIndexEntry) {
  ModeSite = 1;
  Auteur = "Anne";
  Document_Complet(1, "Recensement", "http://www.exemple.fr/?a=1&b=2", "Web",
                   Rtf({Paragraphe({Texte("Cote 6M")})}));
  Document_Complet(2, "Vide", "");
  // With ModeSite already at 1 and an empty name, the run settles its own output path; the index
  // is then read back as index.htm.
  ASSERT_EQ(Preparer_SortieHtml(""), PreparationHtml::Prete);
  Htm88().Open(CheminSortie);
  HTM_EnteteIndex("Documents");
  HTM_Document(1);
  HTM_Document(2);
  Htm88().Close();
  EXPECT_NE(Lire(Site("index.htm"))
                .find("<DT><A NAME=\"d1\"><A HREF=\"d1.htm\" TARGET=\"M\">Web Recensement</A></DT>\r\n"
                      "<DD>http://www.exemple.fr/?a=1&amp;b=2</DD>\r\n"),
            std::string::npos);
  // The second document does not replace the first page once that is set.
  EXPECT_EQ(PremierePage, "d1.htm");
  // The page is compared whole, so the order of head, headings, file, comment and closing note is
  // fixed here.
  EXPECT_EQ(Lire(Site("d1.htm")),
            "<HEAD>\r\n"
            "<META http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">\r\n"
            "<META NAME=\"AUTHOR\" CONTENT=\"Anne\">\r\n"
            "<META NAME=\"KEYWORDS\" CONTENT=\"genealogie telvora web recensement\">\r\n"
            "<TITLE>Web Recensement</TITLE>\r\n</HEAD>\r\n<BODY>\r\n"
            "<H3 ALIGN=CENTER><A NAME=\"d1\">\r\nWeb</H3><H3 ALIGN=CENTER>Recensement\r\n</H3>\r\n"
            "<P ALIGN=CENTER>\r\nhttp://www.exemple.fr/?a=1&amp;b=2</P>\r\n"
            "<TABLE BORDER COLS=1 WIDTH=\"100%\" class=\"defaut\"><TR><TD>\r\n"
            "<BR><LEFT></LEFT><BR><LEFT>Cote 6M</LEFT>\r\n</TD></TR></TABLE>\r\n"
            "<NOTE>\r\n<A HREF=\"index.htm#d1\" TARGET=\"I\">Index</A>\r\n<CENTER>Telvora 2001<BR>\r\n"
            "<CENTER>Imprim&eacute; le 17/12/2026\r\n</NOTE>\r\n</BODY>\r\n</HTML>\r\n");
  // Without a file or a comment the page has neither the centred paragraph nor the table, unlike
  // the single-page sheet, which keeps an empty table.
  const std::string vide = Lire(Site("d2.htm"));
  EXPECT_EQ(vide.find("<P ALIGN"), std::string::npos);
  EXPECT_EQ(vide.find("<TABLE"), std::string::npos);
}

TEST_F(HtmlTest, APagesPictureIsItsFileAndASiteCarriesACopyOfIt) {
  // Each row gives one file name and what becomes of it in both kinds of output. A picture that
  // exists only by name keeps its link in a single page but turns into text in a site.
  struct Cas {
    const char* fichier;
    std::string page;  // the SRC in a single page, "" not a picture
    std::string site;  // the SRC in a site, "" written as text
  } cas[] = {
      {"C:\\Photos\\Noce 1900.jpg", "C%3A/Photos/Noce%201900.jpg", ""},
      {"photos\\a.gif", Url_Fichier(dossier.Path()) + "/photos/a.gif", "images/d2.gif"},
      {"PHOTO.JPG", Url_Fichier(dossier.Path()) + "/PHOTO.JPG", "images/d3.jpg"},
      {"/srv/images/\"x\" %2?.bmp", "/srv/images/%22x%22%20%252%3F.bmp", ""},
      {"scan.jpeg", "", ""},
      {"absente.gif", Url_Fichier(dossier.Path()) + "/absente.gif", ""},
      {"http://www.exemple.fr/a&b.jpg", "http://www.exemple.fr/a&amp;b.jpg", "http://www.exemple.fr/a&amp;b.jpg"},
  };
  // Only documents 2 and 3 get a real file, so only these two can be copied into the site.
  vb::MkDir(dossier.File("photos"));
  testing_support::WriteFile(dossier.File("photos/a.gif"), "GIF89a");
  testing_support::WriteFile(dossier.File("PHOTO.JPG"), "JPEG");
  int32_t n = 0;
  // The document numbers follow the rows from 1, which is why the copies are named d2 and d3.
  for (const Cas& c : cas) Document_Complet(++n, "Image", c.fichier);
  // Written before ModeSite changes, this one page holds the seven single-page sheets that are
  // searched below.
  Ecrire_Page(dossier.File("p.htm"), {1, 2, 3, 4, 5, 6, 7});
  ModeSite = 1;
  // The folder, the index output and its name are set by hand, since Preparer_SortieHtml is not
  // called here.
  vb::MkDir(Dossier_Site());
  Htm88().Open(Site("index.htm"));
  NomIndex = "index";
  std::vector<std::string> pages;
  n = 0;
  for (const Cas& c : cas) {
    ++n;
    HTM_PageDocument(n);
    const std::string page = Lire(dossier.File("p.htm")), site = Lire(Site("d" + std::to_string(n) + ".htm"));
    pages.push_back(Site("d" + std::to_string(n) + ".htm"));
    if (c.page.empty()) EXPECT_NE(page.find("<TR><TD>" + Cnvt_HtmlPage(c.fichier) + "</TD></TR>"), std::string::npos);
    else EXPECT_NE(page.find("<TR><TD><IMG SRC=\"" + c.page + "\" WIDTH=100%></TD></TR>"), std::string::npos) << c.fichier;
    if (c.site.empty()) {
      EXPECT_EQ(site.find("<IMG"), std::string::npos) << c.fichier;
      EXPECT_NE(site.find("<P ALIGN=CENTER>\r\n" + Cnvt_HtmlPage(c.fichier) + "</P>"), std::string::npos) << c.fichier;
    } else {
      EXPECT_NE(site.find("<P ALIGN=CENTER>\r\n<IMG SRC=\"" + c.site + "\" WIDTH=100%></P>"), std::string::npos)
          << c.fichier;
    }
  }
  Htm88().Close();
  // The contents are compared too: "PHOTO.JPG" has become "d3.jpg" with the same bytes, its ending
  // in small letters.
  EXPECT_EQ(Lire(Site("images/d2.gif")), "GIF89a");
  EXPECT_EQ(Lire(Site("images/d3.jpg")), "JPEG");
  // The site folder moved elsewhere: every picture still resolves inside it.
  const std::string ailleurs = dossier.File("publie");
  vb::Name(Dossier_Site(), ailleurs);
  std::vector<std::string> deplacees;
  // The site's path ends in a slash. Taking the rest from one character before its end keeps that
  // slash, so the new folder is followed by "/d1.htm".
  for (const std::string& p : pages) deplacees.push_back(ailleurs + p.substr(Dossier_Site().size() - 1));
  EXPECT_EQ(testing_support::Liens_Casses(deplacees, testing_support::FilesUnder(ailleurs)), std::vector<std::string>{});
}

TEST_F(HtmlTest, TitleDocumentShowsAMailLinkAndNoFileInTheIndex) {
  struct Cas {
    const char* auteur;
    const char* lien;
  } cas[] = {
      {"", "<a href=\"mailto:famille.martin@exemple.fr\">famille.martin@exemple.fr</a></P>"},
      {"Léa \"Lili\" Martin", "<a href=\"mailto:famille.martin@exemple.fr\">L&eacute;a \"Lili\" Martin</a></P>"},
  };
  ModeSite = 1;
  Document_Complet(4, "Famille Martin", "famille.martin@exemple.fr", "Titre");
  // Naming it as title document is enough: HTM_EnteteIndex writes its entry and its page, and
  // HTM_Document is not called in this test.
  DocumentTitre = 4;
  vb::MkDir(Dossier_Site());
  // The first author is empty, so the address itself is the text of the link; the second shows the
  // name instead, escaped.
  for (const Cas& c : cas) {
    Auteur = c.auteur;
    Htm88().Open(Site("index.htm"));
    HTM_EnteteIndex("Sommaire");
    Htm88().Close();
    const std::string index = Lire(Site("index.htm"));
    // The index must end with the entry itself, which shows that no line with the address follows
    // it.
    EXPECT_TRUE(index.ends_with("<H2>Index</H2><DL>\r\n"
                                "<DT><A NAME=\"d4\"><A HREF=\"d4.htm\" TARGET=\"M\">Titre Famille Martin</A></DT>\r\n"));
    EXPECT_NE(Lire(Site("d4.htm")).find(std::string("<P ALIGN=CENTER>\r\n") + c.lien), std::string::npos);
    EXPECT_EQ(PremierePage, "d4.htm");
  }
  // Quotes, blanks and angle brackets are written as codes, while the "@" stays readable.
  EXPECT_EQ(Url_Mail("\"x\" <a b@c.fr>"), "%22x%22%20%3Ca%20b@c.fr%3E");
}

TEST_F(HtmlTest, MarkedDocumentsComeInTitleOrderAndOnce) {
  Document_Complet(1, "Zola", "z.txt");
  Document_Complet(2, "Abel", "a.txt");
  Document_Complet(3, "Martin", "m.txt");
  Document_Complet(4, "Perdu", "p.txt");
  // Emptying the record makes document 4 one that does not exist. It is marked and sorted below,
  // yet must write nothing.
  Ecrire_Document(4, "");
  // The positions follow the titles: Abel, Martin, Zola, then the emptied document.
  Placer_TriDocuments(1, 2);
  Placer_TriDocuments(2, 3);
  Placer_TriDocuments(3, 1);
  Placer_TriDocuments(4, 4);
  HTM_InitMarques();
  Marquer_Htm(MarquesDocumentsHtm, 1, '1');
  Marquer_Htm(MarquesDocumentsHtm, 2, '1');
  // A mark of '2' is a mark, but not the one the list asks for.
  Marquer_Htm(MarquesDocumentsHtm, 3, '2');
  Marquer_Htm(MarquesDocumentsHtm, 4, '1');
  Htm88().Open(dossier.File("p.htm"));
  HTM_DocumentsMarques();
  Htm88().Close();
  const std::string page = Lire(dossier.File("p.htm"));
  ASSERT_NE(page.find("NAME=\"d2\""), std::string::npos);
  // Document 2 comes first though its number is higher, so the sorted order was followed.
  EXPECT_LT(page.find("NAME=\"d2\""), page.find("NAME=\"d1\""));
  EXPECT_EQ(page.find("NAME=\"d3\""), std::string::npos);
  EXPECT_EQ(page.find("NAME=\"d4\""), std::string::npos);
  // Document n has its mark at index n, after a blank at index 0: "1", "1", "2" and "1" for
  // documents 1 to 4. Writing the sheets has left the marks as they were.
  EXPECT_EQ(MarquesDocumentsHtm, " 112" "1");
}

// ---- what a browser and tidy make of the pages ----

// A "#" cannot be stored in a document's record (it ends the record): the
// picture's name carries the other characters that would cut an address.

TEST_F(HtmlTest, BrowserReadsTitlesPicturesAndParagraphsBack) {
  // The file name holds quotes, blanks, a percent sign and a question mark, each of which would
  // cut or change an address if written as it is.
  Document_Complet(1, "Schröder <&> \"x\"", "a \"b\" %1 ?.jpg", "Photo",
                   Rtf({Paragraphe({Texte("Au centre")}, rtf::Alignment::Center),
                        Paragraphe({Texte("À gauche")})}));
  ASSERT_EQ(Preparer_SortieHtml(dossier.File("page.htm")), PreparationHtml::Prete);
  Htm88().Open(CheminSortie);
  HTM_EnteteIndex("Documents");
  HTM_Document(1);
  HTM_PiedPage();
  Htm88().Close();
  EXPECT_EQ(testing_support::Fautes_Tidy(CheminSortie), std::vector<std::string>{});

  const std::string dom = testing_support::Dom_Chromium(CheminSortie);
  ASSERT_FALSE(dom.empty()) << "chromium gave no DOM";
  // The expected text is turned into UTF-8 to be compared with the browser's DOM.
  EXPECT_NE(dom.find(cp1252::ToUtf8(">Schröder &lt;&amp;&gt; \"x\"\n")), std::string::npos) << dom;
  // The picture's address, as the browser gives it: up to its closing quote.
  const std::string img = "<img src=\"";
  const size_t debut = dom.find(img);
  ASSERT_NE(debut, std::string::npos) << dom;
  // Quotes inside the name are written as "%22", so the next quote mark is the one that ends the
  // address.
  const size_t fin = dom.find('"', debut + img.size());
  ASSERT_NE(fin, std::string::npos) << dom;
  std::string chemin;
  const std::string s = dom.substr(debut + img.size(), fin - debut - img.size());
  for (size_t i = 0; i < s.size(); ++i) {
    // A code takes three characters: "%20" becomes a blank, and the index skips its two digits.
    // "%251" gives back "%1", since a decoded sign is not read again.
    if (s[i] == '%') {
      chemin += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      chemin += s[i];
    }
  }
  EXPECT_EQ(chemin, cp1252::ToUtf8(dossier.Path() + "/a \"b\" %1 ?.jpg"));
  // The left paragraph lies outside every centre element.
  const size_t gauche = dom.find(cp1252::ToUtf8("À gauche"));
  ASSERT_NE(gauche, std::string::npos);
  const std::string avant = dom.substr(0, gauche);
  auto compter = [&](const std::string& t) {
    size_t n = 0;
    for (size_t p = avant.find(t); p != std::string::npos; p = avant.find(t, p + 1)) ++n;
    return n;
  };
  // Without this the equality below would also hold for a page with no centre element at all.
  EXPECT_GT(compter("<center>"), 0u);
  // As many closed as opened before the left paragraph means that none is still open around it.
  EXPECT_EQ(compter("<center>"), compter("</center>"));
}

TEST_F(HtmlTest, TwoDocumentSitePassesTidyTheLinksAndTheBrowser) {
  ModeSite = 1;
  TitreRapport = "Deux documents";
  // The picture is not put on disk, so its page names it as text and holds no link that could
  // fail.
  Document_Complet(1, "Portrait de Chloé", "photos\\portrait 1.jpg", "Photo",
                   Rtf({Paragraphe({Texte("Vers "), Texte("1905", true)})}));
  Document_Complet(2, "Acte & copie", "acte.txt", "Acte");
  ASSERT_EQ(Preparer_SortieHtml(""), PreparationHtml::Prete);
  HTM_InitMarques();
  Htm88().Open(CheminSortie);
  HTM_EnteteIndex(TitreRapport);
  HTM_Document(1);
  HTM_Document(2);
  HTM_PiedPage();
  Htm88().Close();
  const std::vector<std::string> pages = {Site("index.htm"), Site("d1.htm"), Site("d2.htm"), Site("homepage.htm")};
  for (const std::string& p : pages) EXPECT_EQ(testing_support::Fautes_Tidy(p), std::vector<std::string>{}) << p;
  std::vector<std::string> fichiers = pages;
  // The style sheet is a target of links but not a page to check, so it joins the second list
  // only.
  fichiers.push_back(Site("Telvora.css"));
  EXPECT_EQ(testing_support::Liens_Casses(pages, fichiers), std::vector<std::string>{});
  // A link to a page the run did not write is found.
  EXPECT_EQ(testing_support::Liens_Casses({Site("d1.htm")}, {Site("d1.htm")}).size(), 1u);

  const std::string dom = testing_support::Dom_Chromium(Site("index.htm"));
  EXPECT_NE(dom.find(cp1252::ToUtf8("<a href=\"d1.htm\" target=\"M\">Photo Portrait de Chloé</a>")), std::string::npos)
      << dom;
  // The type "Acte" comes before the title "Acte & copie", hence the word twice.
  EXPECT_NE(dom.find("<a href=\"d2.htm\" target=\"M\">Acte Acte &amp; copie</a>"), std::string::npos);
}

}  // namespace
