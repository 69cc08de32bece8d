// The frame of the RTF documents: escaping, document head, page header and
// footer, the closing brace and the marks.
#include "reports/html_rtf/r_rtf.h"

#include <gtest/gtest.h>

#include "common/edition.h"
#include "reports/html_rtf/rtf_test_support.h"

namespace {

using rtf_test::RtfTest;

// Each pair gives a source text and the exact bytes expected, so the cases sit at the edges of the
// escaping rules: codes 22 and 29 come out as hex, while 30 and 31 take a plain backslash. CR LF
// and the quote must pass through unchanged, and the empty text must stay empty.
TEST(CnvtRtf, EscapesByTheTableRowsTestedFromTheTop) {
  struct Cas {
    std::string texte, attendu;
  };
  const Cas cas[] = {
      {"été", "\\'E9t\\'E9"},
      {"{a}", "\\{a\\}"},
      {"a\\b", "a\\\\b"},
      {"ÿ", "\\'FF"},
      {"€", "\\'80"},
      {std::string(1, '\x16'), "\\'16"},
      {std::string(1, '\x1D'), "\\'1D"},
      {std::string(1, '\x1E'), "\\\x1E"},
      {std::string(1, '\x1F'), "\\\x1F"},
      {"a\tb", "a\\tab \\plain \\f0\\fs16 b"},
      {"a\r\nb\"c\"", "a\r\nb\"c\""},
      {"#|$", "#|$"},
      {"", ""},
  };
  // The source text is added to the failure message, because one loop runs the whole table and the
  // line number would not tell which case failed.
  for (const Cas& c : cas) EXPECT_EQ(Cnvt_Rtf(c.texte), c.attendu) << c.texte;
}

// The file is compared byte for byte, line ends included. An empty font name leaves "{\f0\froman
// ;}", which shows that the name is inserted without a default or a check.
TEST_F(RtfTest, TheHeadIsItsSevenLinesWithTheFontNameAsItStands) {
  const std::string chemin = dossier.File("tete.rtf");
  Rtf88().Open(chemin);
  RTF_EnteteDocument("");
  Rtf88().Close();
  EXPECT_EQ(Lire(chemin),
            "{\\rtf1\\ansi \\deff0\\deflang1036{\\fonttbl\r\n"
            "{\\f0\\froman ;}}{\\colortbl \\red0\\green0\\blue0;}\r\n"
            "{\\stylesheet\r\n"
            "{\\s243\\tqc\\tx4252\\tqr\\tx8504 \\f0\\fs16 \\sbasedon0\\snext243 header;}"
            "{\\s242\\brdrt\\brdrs\\brdrw15\\brsp20 \\tqc\\tx4252\\tqr\\tx8504 \\f0\\fs16 \\sbasedon0\\snext242 footer;}"
            "{\\li284 \\f0\\fs16 \\snext0 Normal;}}\r\n"
            "{\\info{\\version2}{\\edmins28}{\\nofpages2}}\\gutter0\\deftab708\\widowctrl\\ftnbj\\hyphhotz425 "
            "\\sectd \\linex0\\headery709\\footery709\\colsx709\\endnhere \r\n"
            "\\paperw11905\\paperh16837\\margt708\\margb708\\widowctrl\\hyphhotz291\\ftnbj\\ftnrestart \\pard "
            "\\li283\\sl0\\tx0\\tx0\\tx424\\tx1132\\tx1840\\tx2548\\tx3256\\tx3964\\tx4672\\tx5380\\tx6088\\tx6796"
            "\\tx7504\\tx8212  \r\n"
            "{\\plain }\\sectd \\headery708\\footery1188\\endnhere\r\n");
}

// The comparison starts at "{\header", since the test above already covers the head. The title
// holds accents and braces: unescaped braces would open and close groups of their own and upset
// the nesting that Fautes_Rtf checks.
TEST_F(RtfTest, ThePageHeaderEscapesBannerMessageAndTitleAndTheDocumentCloses) {
  const std::string chemin = dossier.File("page.rtf");
  Rtf88().Open(chemin);
  RTF_EnteteDocument("Arial");
  RTF_EntetePage("Généalogie {Schröder}");
  RTF_FinDocument();
  // RTF_FinDocument closes #88 itself, and the file has to be closed before it is read back.
  EXPECT_FALSE(Rtf88().IsOpen());
  const std::string rtf = Lire(chemin);
  const std::string page = rtf.substr(rtf.find("{\\header"));
  EXPECT_EQ(page,
            "{\\header \\pard \\s2\\s10\\tx0\\tqc\\tx4252\\tqr\\tx8504\r\n"
            "{\\plain \\f0\\fs14\\lang1036 " + Cnvt_Rtf(Banniere_Programme()) + " \\tab \\tab \r\n"
            "Imprim\\'E9 le \r\n"
            "{\\field{\\*\\fldinst {\\f0\\fs14\\lang1036 DATE \\\\@ \"d MMMM yyyy\"}}{\\fldrslt }} \\par }\r\n"
            "\\pard \\qc\\box\\brdrs\\brdrw15\\brsp20 \r\n"
            "{\\b\\f0\\fs20 G\\'E9n\\'E9alogie \\{Schr\\'F6der\\} }\r\n"
            "\\par }\r\n"
            "{\\footer \\pard \\s2\\sl0\\tx0\\tqc\\tx4252\\tqr\\tx8504 \\brdrt\\brdrs\\brdrw15 "
            "{\\plain \\tab \\f0\\fs16 Page \\chpgn \\par }}\r\n"
            "}\r\n");
  EXPECT_EQ(testing_support::Fautes_Rtf(rtf), "");
  // Header and footer are no body text; the head's last blank is.
  EXPECT_EQ(testing_support::Texte_Rtf(rtf), " ");
}

// Closing #88 directly, without RTF_FinDocument, imitates a document stopped by the user: the
// "{\rtf1" group stays open, hence the count of 1.
TEST_F(RtfTest, AStoppedDocumentLacksItsClosingBraceAndFailsTheCheck) {
  const std::string chemin = dossier.File("arrete.rtf");
  Rtf88().Open(chemin);
  RTF_EnteteDocument("Arial");
  RTF_EntetePage("Essai");
  Rtf88().Close();
  EXPECT_EQ(testing_support::Fautes_Rtf(Lire(chemin)), "the groups do not close: 1 still open");
}

// An array has one place more than the highest number, because index 0 exists too: highest
// document 2 gives three blanks, highest event 4 gives five. The old contents differ in length and
// marks from a fresh array, so a kept array can be told from a resized one.
TEST_F(RtfTest, TheMarksAreSizedAfreshOnlyForTheSheetsAskedFor) {
  NumeroMaxEvenement = 4;
  NumeroMaxDocument = 2;
  MarquesEvenementsRtf = "  1";
  MarquesDocumentsRtf = " 1";
  FichesEvenements = 0;
  FichesDocuments = 1;
  RTF_InitMarques();
  EXPECT_EQ(MarquesEvenementsRtf, "  1");
  EXPECT_EQ(MarquesDocumentsRtf, "   ");
  FichesEvenements = 1;
  RTF_InitMarques();
  EXPECT_EQ(MarquesEvenementsRtf, "     ");
}

}  // namespace
