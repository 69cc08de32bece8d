// The printers and the printer surface, printing into PDF files read back
// with pdftotext.
#include "platform/draw/printer.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/runtime.h"
#include "testing/scripted_messages.h"
#include "testing/test_folder.h"

namespace {

using testing_support::TestFolder;

// Text of a PDF file, pages ended by a form feed.
std::string PdfText(const std::string& path) {
  // Needs the pdftotext tool on the machine. The last argument sends the text to standard output,
  // where it is read and converted from UTF-8 to code page 1252 before the tests search it.
  QProcess process;
  process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), Q(path), QStringLiteral("-")});
  EXPECT_TRUE(process.waitForFinished(30000));
  EXPECT_EQ(process.exitCode(), 0);
  return cp1252::FromUtf8(process.readAllStandardOutput().toStdString());
}

// The last page has its form feed too, so two pages count as 2.
int PageCount(const std::string& pdfText) {
  return static_cast<int>(std::count(pdfText.begin(), pdfText.end(), '\f'));
}

// The pages of the PDF printer, the one printer that is always there.
class PdfPrinting : public ::testing::Test {
 protected:
  void SetUp() override {
    vb::SetStandInPrinters({});
    vb::SetPrinter({vb::PdfPrinterName(), vb::vbPRORPortrait, vb::vbPRPSA4});
  }
  // Closes a job that a test left open, without which the next SetUp() would raise when it selects
  // a printer. The test folder is destroyed only after this, so the file can still be finished in
  // it.
  void TearDown() override { vb::Printer().EndDoc(); }
  TestFolder folder_;
};

TEST_F(PdfPrinting, ThePdfPrinterIsAlwaysInTheCollection) {
  auto printers = vb::Printers();
  ASSERT_FALSE(printers.empty());
  EXPECT_EQ(printers.back().DeviceName, vb::PdfPrinterName());
  vb::SetStandInPrinters({{"A", 1, 1}, {"B", 2, 9}});
  printers = vb::Printers();
  ASSERT_EQ(printers.size(), 3u);
  EXPECT_EQ(printers[0].DeviceName, "A");
  EXPECT_EQ(printers[1].Orientation, 2);
  EXPECT_EQ(printers[2].DeviceName, vb::PdfPrinterName());
  EXPECT_EQ(vb::Printer().DeviceName(), "A");
  vb::SetStandInPrinters({});
}

TEST_F(PdfPrinting, PrintedWordsReachTheFileAndNoBlankPageEndsIt) {
  vb::PrinterSurface& printer = vb::Printer();
  std::string path = folder_.File("job.pdf");
  printer.SetOutputFile(path);
  printer.SetFontName("DejaVu Sans");
  printer.SetFontSize(12);
  printer.SetCurrentX(1440);
  printer.SetCurrentY(1440);
  printer.Print("Généalogie\tDupont");
  printer.Line(0, 0, printer.ScaleWidth(), 0);
  printer.NewPage();
  // Page() moves on at once, although the device gets its second page only with the next Print().
  EXPECT_EQ(printer.Page(), 2);
  printer.Print("Seconde page");
  printer.NewPage();  // nothing follows: no third page
  printer.EndDoc();
  printer.EndDoc();  // harmless

  std::string text = PdfText(path);
  EXPECT_NE(text.find("Généalogie"), std::string::npos) << text;
  EXPECT_NE(text.find("Dupont"), std::string::npos);
  EXPECT_NE(text.find("Seconde page"), std::string::npos);
  EXPECT_EQ(PageCount(text), 2);
  // Before the first form feed means on the first page.
  EXPECT_LT(text.find("Dupont"), text.find('\f'));
  // The end of a document brings the page number back to 1 for the next one.
  EXPECT_EQ(printer.Page(), 1);
}

// Measuring makes the device but no painter, so the job stays closed. EndDoc() then has no part
// file to put in place, even though an output file was named and NewPage() called.
TEST_F(PdfPrinting, AJobWithNothingDrawnPrintsNothing) {
  vb::PrinterSurface& printer = vb::Printer();
  std::string path = folder_.File("empty.pdf");
  printer.SetOutputFile(path);
  printer.NewPage();
  printer.SetCurrentY(500);
  EXPECT_GT(printer.TextWidth("mesure"), 0);
  EXPECT_FALSE(printer.JobOpen());
  printer.EndDoc();
  EXPECT_FALSE(vb::FileExists(path));
}

TEST_F(PdfPrinting, AnEmptyPageBetweenDrawnPagesIsPrinted) {
  vb::PrinterSurface& printer = vb::Printer();
  std::string path = folder_.File("gap.pdf");
  printer.SetOutputFile(path);
  printer.Print("un");
  printer.NewPage();
  printer.NewPage();
  printer.Print("trois");
  printer.EndDoc();
  std::string text = PdfText(path);
  EXPECT_EQ(PageCount(text), 3);
  // The last character is the form feed that closes page 3. Searching back from size - 2 steps
  // over it to the one that closes page 2, so "trois" has to be on page 3.
  EXPECT_GT(text.find("trois"), text.rfind('\f', text.size() - 2));
}

TEST_F(PdfPrinting, TextWidthIsWhatPrintAdvancesOnThePrinter) {
  vb::PrinterSurface& printer = vb::Printer();
  printer.SetOutputFile(folder_.File("measure.pdf"));
  printer.SetFontName("DejaVu Sans");
  printer.SetFontSize(10);
  const char* texts[] = {"Jean Dupont", "\tindentée", "Né le\t12/03/1901\tà Paris"};
  for (const char* text : texts) {
    double before = printer.TextWidth(text);
    // Starting away from the left edge keeps a position from passing for a width.
    printer.SetCurrentX(720);
    // The false argument leaves the line open, so CurrentX() can be read at the end of the text;
    // the empty Print() below then ends the line.
    printer.Print(text, false);
    EXPECT_NEAR(printer.CurrentX() - 720, before, 1e-6) << text;
    printer.Print("");
  }
  // A tab reaches the next stop.
  EXPECT_DOUBLE_EQ(printer.TextWidth("\t"), vb::kTabStopTwips);
  EXPECT_GT(printer.TextHeight("a\nb"), 1.9 * printer.TextHeight("a"));
}

TEST_F(PdfPrinting, MeasuresFollowTheFontWhenItsSizeStyleOrNameChangesBack) {
  // Widths and heights are kept per font: each change measures in the new
  // font, and a font met again gives its first measures.
  vb::PrinterSurface& printer = vb::Printer();
  printer.SetFontName("DejaVu Sans");
  printer.SetFontSize(10);
  const double largeur = printer.TextWidth("Jean Dupont"), hauteur = printer.TextHeight("J");
  printer.SetFontSize(20);
  // Twice the size should give about twice the measure; 1.8 leaves a margin for text that does not
  // scale exactly.
  EXPECT_GT(printer.TextWidth("Jean Dupont"), 1.8 * largeur);
  EXPECT_GT(printer.TextHeight("J"), 1.8 * hauteur);
  printer.SetFontSize(10);
  printer.SetFontBold(true);
  EXPECT_GT(printer.TextWidth("Jean Dupont"), largeur);
  printer.SetFontBold(false);
  printer.SetFontName("DejaVu Sans Mono");
  EXPECT_NE(printer.TextWidth("Jean Dupont"), largeur);
  printer.SetFontName("DejaVu Sans");
  // Name, size and bold are all back to their first values, so the widths must be equal to the
  // last bit. A measure kept under the wrong font would show here.
  EXPECT_EQ(printer.TextWidth("Jean Dupont"), largeur);
  EXPECT_EQ(printer.TextHeight("J"), hauteur);
  EXPECT_LT(printer.TextWidth("Jean"), largeur);
}

TEST_F(PdfPrinting, MeasuresKeptForManyFontsAndTextsStayThoseOfTheirFont) {
  // More sizes than are kept at hand, each met again in the other order, then
  // more texts than are kept: every measure is that of its own font.
  vb::PrinterSurface& printer = vb::Printer();
  printer.SetFontName("DejaVu Sans");
  const std::vector<double> tailles = {5, 5.5, 6, 7, 8, 9, 10, 12};
  std::vector<double> largeurs;
  for (const double taille : tailles) {
    printer.SetFontSize(taille);
    largeurs.push_back(printer.TextWidth("Jean-Baptiste MARTIN (1838-1901)"));
    // The sizes rise, so each width must exceed the one before. Without this difference the second
    // loop could not tell a width kept for another size.
    if (largeurs.size() > 1) {
      EXPECT_GT(largeurs.back(), largeurs[largeurs.size() - 2]) << taille;
    }
  }
  // k is unsigned, so it is tested before it is decremented: the body sees 7 down to 0 and the
  // loop then stops. A test for k >= 0 would hold for ever.
  for (size_t k = tailles.size(); k-- > 0;) {
    printer.SetFontSize(tailles[k]);
    EXPECT_EQ(printer.TextWidth("Jean-Baptiste MARTIN (1838-1901)"), largeurs[k]) << tailles[k];
  }
  printer.SetFontSize(5);
  // These are 70000 different texts, "Personne 0" to "Personne 69999", measured to crowd out the
  // widths kept earlier.
  for (int n = 0; n < 70000; ++n) printer.TextWidth("Personne " + std::to_string(n));
  EXPECT_EQ(printer.TextWidth("Jean-Baptiste MARTIN (1838-1901)"), largeurs[0]);
  // One text is the beginning of the other, so a lookup that matched on the beginning alone would
  // give both the same width.
  EXPECT_LT(printer.TextWidth("Personne 1"), printer.TextWidth("Personne 10"));
}

TEST_F(PdfPrinting, EveryTextMeasuredAgainGivesItsOwnFirstWidth) {
  // Thousands of texts of one font, many the start of another or of the same
  // length with other letters, then a line longer than the texts kept: each
  // measured again, in the other order, gives the width it was first shaped to.
  vb::PrinterSurface& printer = vb::Printer();
  printer.SetFontName("DejaVu Sans");
  printer.SetFontSize(7);
  std::vector<std::string> textes;
  for (int n = 0; n < 3000; ++n) {
    // Each n gives its own pair of counts: n = 45 gives 1 + 45 % 40 = 6 letters W and 45 / 40 = 1
    // letter i. The longest, at n = 2999, has 40 W and 74 i.
    textes.push_back(std::string(1 + n % 40, 'W') + std::string(n / 40, 'i'));
    // Changes only the last letter, "WWWWWWi" to "WWWWWWl", so the two texts share their length
    // and all their other letters.
    textes.push_back(textes.back().substr(0, textes.back().size() - 1) + "l");
  }
  // Builds one text of 5000 letters M, which the next line brings to 5007 characters.
  textes.emplace_back(5000, 'M');
  textes.back().append(" Dupont");
  std::vector<double> largeurs;
  for (const std::string& texte : textes) largeurs.push_back(printer.TextWidth(texte));
  // Going backwards, the long line comes first and the texts measured earliest come last.
  for (size_t k = textes.size(); k-- > 0;) EXPECT_EQ(printer.TextWidth(textes[k]), largeurs[k]) << textes[k];
  EXPECT_LT(printer.TextWidth("WWi"), printer.TextWidth("WWW"));
}

TEST_F(PdfPrinting, PaperCodesGiveTheirPageSizes) {
  struct Case {
    int code, orientation;
    // An A4 width of 210 mm is 210 / 25.4 x 1440 = 11905.5 twips. A page rounded to whole points,
    // here 595 points or 11900 twips, still falls within the 20 allowed below.
    double width, height;  // twips, within a point
  } cases[] = {
      {vb::vbPRPSA4, 1, 11906, 16838},
      {vb::vbPRPSA4, 2, 16838, 11906},
      {vb::vbPRPSLetter, 1, 12240, 15840},
      {vb::vbPRPSA3, 1, 16838, 23811},
      {vb::vbPRPSLegal, 1, 12240, 20160},
  };
  vb::PrinterSurface& printer = vb::Printer();
  for (const Case& c : cases) {
    // Both settings are given for each case because they carry over from the one before.
    printer.SetPaperSize(c.code);
    printer.SetOrientation(c.orientation);
    EXPECT_NEAR(printer.Width(), c.width, 20) << c.code;
    EXPECT_NEAR(printer.Height(), c.height, 20) << c.code;
    // The printable area lies inside the paper, in twips.
    EXPECT_LT(printer.ScaleWidth(), printer.Width());
    // The PDF margins take 12.7 mm of the width, about 6 % of an upright A4 page, far from the
    // fifth allowed here. A width returned in another unit than twips would fail.
    EXPECT_GT(printer.ScaleWidth(), printer.Width() * 0.8);
    EXPECT_EQ(printer.PaperSize(), c.code);
    EXPECT_EQ(printer.Orientation(), c.orientation);
  }
}

TEST_F(PdfPrinting, RefusedSettingsLeaveThePrinterAsItWas) {
  vb::PrinterSurface& printer = vb::Printer();
  // The paper table runs from 1 to 41, so 0 and 42 lie just outside it; vbPRPSUser is a known code
  // that has no dimensions.
  for (int code : {0, 42, int{vb::vbPRPSUser}}) {
    try {
      printer.SetPaperSize(code);
      // Reached only when nothing was raised.
      ADD_FAILURE() << code;
    } catch (const vb::RuntimeError& e) {
      EXPECT_EQ(e.number(), vb::ErrInvalidPropertyValue);
    }
  }
  EXPECT_THROW(printer.SetOrientation(3), vb::RuntimeError);
  EXPECT_EQ(printer.PaperSize(), vb::vbPRPSA4);
  EXPECT_EQ(printer.Orientation(), vb::vbPRORPortrait);

  // Inside a job, the page cannot change.
  printer.SetOutputFile(folder_.File("open.pdf"));
  // The first thing drawn opens the job, and from here on the orientation is refused until
  // EndDoc().
  printer.Print("x");
  try {
    printer.SetOrientation(vb::vbPRORLandscape);
    ADD_FAILURE();
  } catch (const vb::RuntimeError& e) {
    // The code itself is valid, so the number must be that of the open job and not
    // ErrInvalidPropertyValue.
    EXPECT_EQ(e.number(), vb::ErrNotWithinPage);
  }
  printer.EndDoc();
  printer.SetOrientation(vb::vbPRORLandscape);
  EXPECT_EQ(printer.Orientation(), vb::vbPRORLandscape);
}

TEST_F(PdfPrinting, ThePdfPrinterAsksForItsFileAndARefusalDropsTheJob) {
  vb::PrinterSurface& printer = vb::Printer();
  testing_support::ScriptedMessages messages;
  std::string path = folder_.File("asked.pdf");
  // Two answers are enough for three calls to Print(). The refusal holds for both pages of the
  // first document, and EndDoc() lifts it, so the second document asks again and gets the path.
  messages.ExpectSaveFile("").ExpectSaveFile(path);
  printer.Print("abandonné");
  printer.NewPage();
  printer.Print("toujours rien");
  printer.EndDoc();
  printer.Print("demandé");
  printer.EndDoc();
  EXPECT_NE(PdfText(path).find("demandé"), std::string::npos);
  EXPECT_EQ(messages.LastFileRequest().defaultExt, "pdf");
}

TEST_F(PdfPrinting, ThePdfPrintersDialogOpensWhereTheProgramSaysWhenItComesUp) {
  vb::PrinterSurface& printer = vb::Printer();
  testing_support::ScriptedMessages messages;
  std::string dossier = folder_.File("ailleurs");
  // The folder is captured by reference, so the function reads its value when the dialog comes up.
  // A copy would still say "ailleurs".
  vb::SetPdfDialogStart([&dossier](vb::FileDialogRequest& request) {
    request.initialFolder = dossier;
    request.fileName = "Famille.pdf";
  });
  // The folder as it is when the dialog opens, not when it was given.
  dossier = folder_.File("travail");
  vb::MkDir(dossier);
  messages.ExpectSaveFile("");
  printer.Print("x");
  printer.EndDoc();
  EXPECT_EQ(messages.LastDialogStart(), (vb::FileDialogStart{dossier, "Famille.pdf"}));
  // Takes back the function, which refers to a local of this test, and lets the next job show that
  // the request then carries no folder and no name.
  vb::SetPdfDialogStart(nullptr);
  messages.ExpectSaveFile("");
  printer.Print("x");
  printer.EndDoc();
  EXPECT_EQ(messages.LastFileRequest().initialFolder, "");
  EXPECT_EQ(messages.LastFileRequest().fileName, "");
}

TEST_F(PdfPrinting, AnEarlierFileStaysWholeUntilTheNewJobIsComplete) {
  vb::PrinterSurface& printer = vb::Printer();
  std::string path = folder_.File("kept.pdf");
  printer.SetOutputFile(path);
  printer.Print("ancien");
  printer.EndDoc();
  printer.SetOutputFile(path);
  printer.Print("nouveau");
  // The new job is open and already drawn on, yet the path still gives the old document, because
  // the new one is in its part file until EndDoc().
  EXPECT_NE(PdfText(path).find("ancien"), std::string::npos);
  printer.EndDoc();
  std::string text = PdfText(path);
  EXPECT_NE(text.find("nouveau"), std::string::npos);
  EXPECT_EQ(text.find("ancien"), std::string::npos);
  EXPECT_FALSE(vb::FileExists(path + ".~tmp"));
}

TEST_F(PdfPrinting, AKilledJobWritesNothingAndLeavesAnEarlierFileWhole) {
  vb::PrinterSurface& printer = vb::Printer();
  const std::string earlier = folder_.File("earlier.pdf"), none = folder_.File("none.pdf");
  printer.SetOutputFile(earlier);
  printer.Print("ancien");
  printer.EndDoc();
  // Killed once over an existing file and once where there is none: the first must not be
  // replaced, nor the second created.
  for (const std::string& path : {earlier, none}) {
    printer.SetOutputFile(path);
    printer.Print("abandonné");
    printer.NewPage();
    printer.Print("page 2");
    printer.KillDoc();
    EXPECT_FALSE(printer.JobOpen());
    EXPECT_EQ(printer.Page(), 1);
  }
  EXPECT_NE(PdfText(earlier).find("ancien"), std::string::npos);
  EXPECT_FALSE(vb::FileExists(none));
  // No part file is left beside them.
  for (const auto& entry : std::filesystem::directory_iterator(vb::OsPath(folder_.Path())))
    if (entry.is_regular_file()) {
      EXPECT_EQ(entry.path().filename(), "earlier.pdf");
    }
  // The next job starts afresh.
  printer.SetOutputFile(none);
  printer.Print("suivant");
  printer.EndDoc();
  // One page, although the killed job had two: its pages must not count in the next.
  EXPECT_EQ(PageCount(PdfText(none)), 1);
}

// A PDF file cut short by a full disk (the writer says nothing of it) is a
// printer error too: the earlier file stays whole, no part file is left.
TEST_F(PdfPrinting, AFileCutShortByAFullDiskIsAPrinterErrorAndLeavesTheEarlierFile) {
  vb::PrinterSurface& printer = vb::Printer();
  const std::string path = folder_.File("liste.pdf");
  printer.SetOutputFile(path);
  printer.Print("ancien");
  printer.EndDoc();
  const std::string ancien = testing_support::ReadFile(path);
  for (long long limite : {2000LL, 8000LL}) {
    SCOPED_TRACE(limite);
    printer.SetOutputFile(path);
    // Stays 0 if no error is raised, which then fails the check against ErrPrinter.
    int erreur = 0;
    {
      // The limit is the size of the earlier file plus 2000 or 8000 bytes, so that the file is cut
      // at two different places. The inner block ends this object's life before the checks below
      // read the files.
      testing_support::FileSizeLimit plein(static_cast<long long>(ancien.size()) + limite);
      try {
        for (int p = 0; p < 30; ++p) {
          for (int i = 0; i < 40; ++i) printer.Print("Ligne " + std::to_string(p * 100 + i) + " de la page " + std::to_string(p));
          printer.NewPage();
        }
        // Inside the try as well, because the end of the file is checked only here.
        printer.EndDoc();
      } catch (const vb::RuntimeError& e) {
        erreur = e.number();
      }
    }
    EXPECT_EQ(erreur, vb::ErrPrinter);
    EXPECT_FALSE(printer.JobOpen());
    // Comparing inside EXPECT_TRUE keeps the bytes of two PDF files out of the message when they
    // differ.
    EXPECT_TRUE(testing_support::ReadFile(path) == ancien);
    for (const auto& entry : std::filesystem::directory_iterator(vb::OsPath(folder_.Path())))
      if (entry.is_regular_file()) EXPECT_EQ(entry.path().filename(), "liste.pdf");
  }
}

TEST_F(PdfPrinting, AFileThatCannotBeWrittenIsAPrinterError) {
  vb::PrinterSurface& printer = vb::Printer();
  printer.SetOutputFile(folder_.File("missing/folder/x.pdf"));
  try {
    // The folder does not exist, so the painter cannot begin and the error comes from the first
    // Print(), not from EndDoc().
    printer.Print("x");
    ADD_FAILURE();
  } catch (const vb::RuntimeError& e) {
    EXPECT_EQ(e.number(), vb::ErrPrinter);
  }
  // The painter was not yet handed to the job when the error was raised, so TearDown() finds
  // nothing to end.
  EXPECT_FALSE(printer.JobOpen());
}

}  // namespace

