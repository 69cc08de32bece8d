/*
 * Checks the HTML frame by writing real files into the fixture's folder and comparing their bytes,
 * line ends included. The tests set the report options and module state directly, call the head,
 * index and foot functions in the order a report uses, then close the page before reading it back,
 * since lines may stay in memory until then. Failures are provoked with a blocked folder name, a
 * missing folder and a device that is always full.
 */
#include "reports/html_rtf/r_html.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "base/record_layer.h"
#include "reports/html_rtf/html_test_support.h"
#include "platform/jobs.h"
#include "reports/html_rtf/htm_document.h"
#include "testing/scripted_messages.h"

namespace {

using html_test::HtmlTest;

// The foot HTM_PiedPage writes, which has no banner line, unlike the foot of a split index part.
// The comparison holds only while the displayed date is fixed.
constexpr const char* kPied =
    "<NOTE>\r\n<CENTER>Imprim&eacute; le 17/12/2026\r\n</NOTE>\r\n</BODY>\r\n</HTML>\r\n";

// The inputs are 0xBBGGRR numbers, the expected text #RRGGBB. 16776960 is 0xFFFF00, so red is 00
// and the class gets #00FFFF; its complement 0x00FFFF gives #FF0000. 0x123456 has three different
// bytes and would expose a wrong swap: it gives #563412 and, from 0xEDCBA9, #A9CBED. The values 0
// and 16777215 check the zero padding and both ends of the range.
TEST_F(HtmlTest, StyleSheetGivesEachSexItsColourAndTheComplementAsLinkColour) {
  struct Cas {
    int32_t homme, femme, indetermine;
    const char* lignes;
  } cas[] = {
      {16776960, 65535, 12632256,
       ".Homme {  background-color: #00FFFF }\r\n"
       ".Homme A:link, .Homme A:visited {  color: #FF0000 }\r\n"
       ".Femme {  background-color: #FFFF00 }\r\n"
       ".Femme A:link, .Femme A:visited {  color: #0000FF }\r\n"
       ".Indetermine {  background-color: #C0C0C0 }\r\n"
       ".Indetermine A:link, .Indetermine A:visited {  color: #3F3F3F }\r\n"},
      {0, 0x123456, 16777215,
       ".Homme {  background-color: #000000 }\r\n"
       ".Homme A:link, .Homme A:visited {  color: #FFFFFF }\r\n"
       ".Femme {  background-color: #563412 }\r\n"
       ".Femme A:link, .Femme A:visited {  color: #A9CBED }\r\n"
       ".Indetermine {  background-color: #FFFFFF }\r\n"
       ".Indetermine A:link, .Indetermine A:visited {  color: #000000 }\r\n"},
  };
  ModeSite = 1;
  for (const Cas& c : cas) {
    CouleurCadreHomme = c.homme;
    CouleurCadreFemme = c.femme;
    CouleurCadreIndetermine = c.indetermine;
    // The second round finds the site folder already made and must replace the earlier style
    // sheet, not add to it.
    ASSERT_EQ(Preparer_SortieHtml(""), PreparationHtml::Prete);
    // Rules alone: no HTML wrapper that would make a browser drop the first.
    EXPECT_EQ(Lire(Site("Telvora.css")),
              std::string(c.lignes) + ".defaut {  font-size: x-small; font-style: normal}\r\n");
  }
  EXPECT_EQ(CheminSortie, dossier.Path() + "/Essai/index.htm");
}

TEST_F(HtmlTest, SinglePageGetsItsStyleSheetBesideTheChosenFile) {
  // The folder has to exist beforehand, because for a single page the preparation makes no folder
  // at all.
  vb::MkDir(dossier.File("sortie"));
  const std::string choisi = dossier.File("sortie/rapport.htm");
  ASSERT_EQ(Preparer_SortieHtml(choisi), PreparationHtml::Prete);
  EXPECT_EQ(CheminSortie, choisi);
  EXPECT_TRUE(vb::FileExists(dossier.File("sortie/Telvora.css")));
  EXPECT_FALSE(vb::DirExists(Dossier_Site()));
}

TEST_F(HtmlTest, PreparationTellsWhenTheFolderOrTheStyleSheetFails) {
  ModeSite = 1;
  // A plain file takes the site folder's name, so the folder cannot be made. CheminSortie must be
  // set all the same.
  testing_support::WriteFile(dossier.File("Essai"), "un fichier, pas un dossier");
  EXPECT_EQ(Preparer_SortieHtml(""), PreparationHtml::DossierEchoue);
  EXPECT_EQ(CheminSortie, dossier.Path() + "/Essai/index.htm");
  ModeSite = 0;
  // The folder "absent" was never made, so opening the style sheet in it fails; the file object
  // must be left closed.
  EXPECT_EQ(Preparer_SortieHtml(dossier.File("absent/page.htm")), PreparationHtml::StyleEchoue);
  EXPECT_FALSE(Htm87().IsOpen());
}

// The whole head is compared, so an empty author must leave no AUTHOR line behind. The same title
// appears twice on purpose: lower case in the keywords, unchanged in TITLE, and escaped in both.
TEST_F(HtmlTest, HeadLinesWithAndWithoutAuthor) {
  struct Cas {
    const char* auteur;
    const char* meta;
  } cas[] = {
      {"", ""},
      {"Jean \"Jo\" Dupré", "<META NAME=\"AUTHOR\" CONTENT=\"Jean &quot;Jo&quot; Dupr&eacute;\">\r\n"},
  };
  for (const Cas& c : cas) {
    Auteur = c.auteur;
    Htm88().Open(dossier.File("page.htm"));
    HTM_EnteteIndex("Famille Schröder & Cie");
    Htm88().Close();
    EXPECT_EQ(Lire(dossier.File("page.htm")),
              std::string("<HTML><HEAD>\r\n"
                          "<META http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">\r\n") +
                  c.meta +
                  "<META NAME=\"KEYWORDS\" CONTENT=\"genealogie telvora famille schr&ouml;der &amp; cie\">\r\n"
                  "<TITLE>Famille Schr&ouml;der &amp; Cie</TITLE>\r\n"
                  "<LINK REL=\"stylesheet\" TYPE=\"Text/css\" HREF=\"Telvora.css\">\r\n"
                  "</HEAD>\r\n<BODY>\r\n");
  }
}

TEST_F(HtmlTest, HeadOfASiteAndOfAQuickListOpensItsIndexOrTable) {
  ModeSite = 1;
  ListeRapide = 1;
  // Leftovers of an earlier report, which the head must clear before the new index starts.
  PremierePage = "i3.htm";
  NumeroPartieIndex = 4;
  vb::MkDir(Dossier_Site());
  Htm88().Open(Site("index.htm"));
  HTM_EnteteIndex("Rapport");
  Htm88().Close();
  const std::string page = Lire(Site("index.htm"));
  EXPECT_NE(page.find("<BODY>\r\n<TABLE WIDTH=\"100%\" class=\"defaut\">\r\n<H2>Rapport</H2>\r\n<H2>Index</H2><DL>\r\n"),
            std::string::npos);
  EXPECT_EQ(PremierePage, "");
  EXPECT_EQ(NumeroPartieIndex, 0);
  EXPECT_EQ(NomIndex, "index");

  ModeSite = 2;
  // The quick-list option stays on to show that HTM_Entete, unlike HTM_EnteteIndex, opens no
  // table: the page must end right after its H2.
  ListeRapide = 1;
  Htm88().Open(Site("K1_2.htm"));
  HTM_Entete("Métier : tailleur", "K1_2");
  Htm88().Close();
  const std::string motCle = Lire(Site("K1_2.htm"));
  EXPECT_TRUE(motCle.ends_with("<BODY>\r\n<H2>M&eacute;tier : tailleur</H2>\r\n"));
  EXPECT_EQ(NomIndex, "K1_2");
}

// Fills #88 up to exactly `taille` bytes with one line.
void Remplir(int64_t taille) {
  // The 2 is the CR LF that Print adds. With 300 bytes already written, a target of 50000 asks for
  // 49698 characters.
  const int64_t reste = taille - Htm88().Octets() - 2;
  ASSERT_GE(reste, 0);
  Htm88().Print(std::string(static_cast<size_t>(reste), 'x'));
  ASSERT_EQ(Htm88().Octets(), taille);
}

// Walks the index through two splits. At exactly 50000 bytes nothing happens; the line "y" adds 3
// bytes, and the next call closes index.htm and goes on in index_1.htm. Both directions of the
// links between parts are checked.
TEST_F(HtmlTest, IndexSplitsPastFiftyThousandBytesIntoNumberedParts) {
  ModeSite = 1;
  TitreRapport = "Descendance Martin";
  ASSERT_EQ(Preparer_SortieHtml(""), PreparationHtml::Prete);
  Htm88().Open(CheminSortie);
  HTM_EnteteIndex(TitreRapport);
  Remplir(50000);
  HTM_SuiteIndex();
  EXPECT_EQ(Htm88().Chemin(), Site("index.htm"));
  Htm88().Print("y");  // 50003 bytes
  HTM_SuiteIndex();
  EXPECT_EQ(NomIndex, "index_1");
  EXPECT_EQ(NumeroPartieIndex, 1);
  EXPECT_EQ(CheminSortie, Site("index_1.htm"));
  EXPECT_TRUE(Lire(Site("index.htm"))
                  .ends_with("y\r\n</DL>\r\n<NOTE>\r\n<A HREF=\"index_1.htm\" TARGET=\"I\">Suivant</A>\r\n"
                             "<CENTER>Telvora 2001<BR>\r\n<CENTER>Imprim&eacute; le 17/12/2026\r\n"
                             "</NOTE>\r\n</BODY>\r\n</HTML>\r\n"));
  // The count restarted when index_1.htm was opened, so this fills the new part alone past the
  // limit.
  Remplir(60000);
  HTM_SuiteIndex();
  EXPECT_EQ(NomIndex, "index_2");
  HTM_PiedPage();
  // HTM_PiedPage leaves the page open, and the last part must be closed before its text can be
  // compared.
  Htm88().Close();
  EXPECT_TRUE(Lire(Site("index_1.htm"))
                  .starts_with("<HEAD>\r\n<TITLE>Descendance Martin</TITLE>\r\n</HEAD>\r\n<BODY>\r\n"
                               "<A HREF=\"index.htm\" TARGET=\"I\">Pr&eacute;c&eacute;dent</A>\r\n"
                               "<H2>Index 1</H2><DL>\r\n"));
  EXPECT_NE(Lire(Site("index_1.htm")).find("<A HREF=\"index_2.htm\" TARGET=\"I\">Suivant</A>"), std::string::npos);
  EXPECT_TRUE(Lire(Site("index_2.htm"))
                  .starts_with("<HEAD>\r\n<TITLE>Descendance Martin</TITLE>\r\n</HEAD>\r\n<BODY>\r\n"
                               "<A HREF=\"index_1.htm\" TARGET=\"I\">Pr&eacute;c&eacute;dent</A>\r\n"
                               "<H2>Index 2</H2><DL>\r\n</DL>\r\n"));
}

// Seventy lines of 1001 bytes make 70070, more than the 65536 at which gathered text goes to the
// file. The run therefore covers both a write on the way and a remainder written at the end, by
// Close and by Abandonner.
TEST_F(HtmlTest, AFileWritesAllItsLinesWhenClosedOrAbandonedAndTellsAFailedWrite) {
  const std::string ligne(999, 'x');  // 1001 bytes with its CR LF
  std::string attendu;
  FichierHtml f;
  // One line in two, its start written as a part of a line.
  const auto remplir = [&] {
    for (int k = 0; k < 70; ++k) {
      if (k % 2 == 0) {
        f.Print(ligne);
        continue;
      }
      // The 600 characters here and the 399 printed next, plus CR LF, make the same 1001 bytes as
      // a whole line, so the expected text is the same for odd and even k.
      f.Write(std::string_view(ligne).substr(0, 600));
      f.Print(ligne.substr(600));
    }
  };
  for (int k = 0; k < 70; ++k) attendu += ligne + "\r\n";
  f.Open(dossier.File("long.htm"));
  remplir();
  EXPECT_EQ(f.Octets(), static_cast<int64_t>(attendu.size()));
  f.Close();
  EXPECT_EQ(Lire(dossier.File("long.htm")), attendu);
  // Past 64 KB the file is written up to that bound, the rest kept for the
  // close or the abandon.
  f.Open(dossier.File("long_arret.htm"));
  remplir();
  f.Abandonner();
  EXPECT_EQ(Lire(dossier.File("long_arret.htm")), attendu);
  // One short line never reaches the 64 KB bound, so all of it must come from the abandon itself.
  f.Open(dossier.File("arret.htm"));
  f.Print("<HTML>");
  f.Abandonner();
  EXPECT_EQ(Lire(dossier.File("arret.htm")), "<HTML>\r\n");
  // A full disk: the error names the file, whether it shows while the lines
  // are written or when the file is closed, and the file is closed.
  f.Open("/dev/full");
  // On Linux /dev/full opens normally and refuses each write for lack of space. 70070 bytes force
  // a write before any close, so the error comes out of a Print or Write.
  EXPECT_THROW(remplir(), ErreurSortieHtml);
  EXPECT_FALSE(f.IsOpen());
  f.Open("/dev/full");
  // These few bytes stay in memory, which moves the failure to Close.
  f.Print("<HTML>");
  try {
    f.Close();
    ADD_FAILURE() << "no error";
  } catch (const ErreurSortieHtml& e) {
    EXPECT_EQ(e.Chemin(), "/dev/full");
  }
  EXPECT_FALSE(f.IsOpen());
}

TEST_F(HtmlTest, HomePageShowsTheTitleDocumentOrAnEmptyMainFrame) {
  ModeSite = 1;
  TitreRapport = "Liste";
  ASSERT_EQ(Preparer_SortieHtml(""), PreparationHtml::Prete);
  Htm88().Open(CheminSortie);
  HTM_EnteteIndex(TitreRapport);
  HTM_PiedPage();
  Htm88().Close();
  // Only the text from the first "</DL>" on is compared, which leaves the head to the other tests.
  EXPECT_EQ(Lire(Site("index.htm")).substr(Lire(Site("index.htm")).find("</DL>")), std::string("</DL>\r\n") + kPied);
  EXPECT_EQ(CheminSortie, Site("homepage.htm"));
  EXPECT_EQ(Lire(Site("homepage.htm")),
            "<HTML><HEAD><TITLE>Liste</TITLE>\r\n</HEAD>\r\n<frameset rows=\"100%\" cols=\"40%,*\">\r\n"
            "<FRAME src=\"index.htm\" name=\"I\">\r\n<FRAME name=\"M\">\r\n</frameset>\r\n</HTML>\r\n");

  Document_Complet(1, "Une photo", "photo.jpg");
  Document_Complet(2, "Famille Martin", "martin@exemple.fr");
  DocumentTitre = 2;
  Htm88().Open(Site("index.htm"));
  HTM_EnteteIndex(TitreRapport);
  // Names another page as the first one, to show that the title document, number 2, still takes
  // the main frame.
  PremierePage = "d1.htm";
  HTM_PiedPage();
  Htm88().Close();
  EXPECT_NE(Lire(Site("homepage.htm")).find("<FRAME src=\"d2.htm\" name=\"M\">"), std::string::npos);
  // The page was written by HTM_EnteteIndex, not by the foot, which only links to it.
  EXPECT_TRUE(vb::FileExists(Site("d2.htm")));
}

TEST_F(HtmlTest, SinglePageFootClosesTheQuickListTable) {
  ListeRapide = 1;
  Htm88().Open(dossier.File("page.htm"));
  // No head is written, so the file holds the foot alone and can be compared whole.
  HTM_PiedPage();
  Htm88().Close();
  EXPECT_EQ(Lire(dossier.File("page.htm")), std::string("</TABLE>\r\n").append(kPied));
  EXPECT_FALSE(vb::FileExists(Site("homepage.htm")));
}

// Position in the string is the record number, with an unused place in front: two events give
// three characters, and a highest document number of 3 gives four. The first pair of calls runs
// with both sheet options off and must leave the strings blank; the second marks event 2 and
// document 2 but not document 3.
TEST_F(HtmlTest, MarksTheEventsAndDocumentsOfAPersonThatHaveARecord) {
  const int32_t p = Nouvelle_Personne();
  Evenement(1, 40000);
  Evenement(2, 40001);
  Document(1, "Acte", "");
  Document(2, "Photo", "");
  NumeroMaxDocument = 3;  // 3 is named by the person but has no record
  Maj_EvenementsPersonne(p, 2, "", "A");
  Maj_DocumentsPersonne(p, 2, "A");
  Maj_DocumentsPersonne(p, 3, "A");
  HTM_InitMarques();
  HTM_MarquerEvenements(p);
  HTM_MarquerDocuments(p);
  EXPECT_EQ(MarquesEvenementsHtm, "   ");
  EXPECT_EQ(MarquesDocumentsHtm, "    ");
  FichesEvenements = 1;
  FichesDocuments = 1;
  HTM_MarquerEvenements(p);
  HTM_MarquerDocuments(p);
  EXPECT_EQ(MarquesEvenementsHtm, "  1");
  EXPECT_EQ(MarquesDocumentsHtm, "  1 ");
  EXPECT_FALSE(Document_Existe(3));
  EXPECT_FALSE(Document_Existe(0));
}

TEST_F(HtmlTest, APageThatCannotBeWrittenEndsTheOutputWithItsName) {
  testing_support::ScriptedMessages messages;
  messages.ExpectMsgBox("« " + Site("d1.htm") + " »");
  ModeSite = 1;
  Document_Complet(1, "Photo", "a.jpg");
  vb::Jobs().Begin("HTML");
  // The index page lies outside the site folder, so it opens, and the first failure is that of the
  // document page.
  Htm88().Open(dossier.File("index.htm"));  // no site folder: d1.htm cannot be made
  try {
    HTM_PageDocument(1);
    ADD_FAILURE() << "no error";
  } catch (const ErreurSortieHtml& e) {
    Abandonner_SortieHtml(e);
  }
  // The file that failed was another one: ending the output must close the index page as well.
  EXPECT_FALSE(Htm88().IsOpen());
  EXPECT_FALSE(vb::Jobs().Visible());
}

}  // namespace
