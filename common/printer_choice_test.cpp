#include "common/printer_choice.h"

#include <gtest/gtest.h>

#include <QProcess>

#include "platform/cp1252.h"
#include "testing/test_folder.h"

namespace {

class PrinterChoice : public ::testing::Test {
 protected:
  void SetUp() override {
    vb::SetStandInPrinters({{"A", vb::vbPRORPortrait, vb::vbPRPSLetter},
                            {"B", vb::vbPRORPortrait, vb::vbPRPSA4}});
  }
  void TearDown() override {
    vb::Printer().EndDoc();
    vb::SetStandInPrinters({});
    // The empty name is enough: OrientationImpression and FormatPapier keep their values, but the
    // function returns before reading them.
    ImprimanteChoisie = {};
  }
  // What a print option window records when it loads.
  void WindowLoads() {
    ImprimanteChoisie = {vb::Printer().DeviceName(), vb::Printer().Orientation(),
                         vb::Printer().PaperSize()};
    OrientationImpression = static_cast<int16_t>(vb::Printer().Orientation());
    FormatPapier = static_cast<int16_t>(vb::Printer().PaperSize());
  }
  testing_support::TestFolder folder_;
};

TEST_F(PrinterChoice, AJobOnAnotherPrinterLeavesTheFirstCurrentAfterwards) {
  ASSERT_EQ(vb::Printer().DeviceName(), "A");
  WindowLoads();
  // The user picks B, landscape, A4; the job prints there.
  vb::SetPrinter(vb::Printers()[1]);
  vb::Printer().SetOrientation(vb::vbPRORLandscape);
  vb::Printer().SetPaperSize(vb::vbPRPSA4);
  std::string path = folder_.File("b.pdf");
  vb::Printer().SetOutputFile(path);
  vb::Printer().Print("Liste des personnes");
  vb::Printer().EndDoc();
  Selectionner_Imprimante();

  EXPECT_EQ(vb::Printer().DeviceName(), "A");
  EXPECT_EQ(vb::Printer().Orientation(), vb::vbPRORPortrait);
  EXPECT_EQ(vb::Printer().PaperSize(), vb::vbPRPSLetter);
  // The job itself was landscape A4.
  QProcess info;
  // The page size is read from the file, since the printer's own settings have been put back by
  // now.
  info.start(QStringLiteral("pdfinfo"), {Q(path)});
  ASSERT_TRUE(info.waitForFinished(30000));
  std::string text = info.readAllStandardOutput().toStdString();
  // A4 in PDF points: 297 mm / 25.4 x 72 = 842 and 210 mm gives 595, so the width coming first
  // shows landscape.
  EXPECT_NE(text.find("842 x 595"), std::string::npos) << text;
}

TEST_F(PrinterChoice, AChosenPrinterNoLongerInstalledStillGetsItsPageSettingsApplied) {
  // B is made current first, so that staying on it differs from falling back to A.
  vb::SetPrinter(vb::Printers()[1]);
  ImprimanteChoisie = {"Z", vb::vbPRORLandscape, vb::vbPRPSA3};
  OrientationImpression = vb::vbPRORLandscape;
  FormatPapier = vb::vbPRPSA3;
  Selectionner_Imprimante();
  EXPECT_EQ(vb::Printer().DeviceName(), "B");
  EXPECT_EQ(vb::Printer().Orientation(), vb::vbPRORLandscape);
  EXPECT_EQ(vb::Printer().PaperSize(), vb::vbPRPSA3);
}

TEST_F(PrinterChoice, ARefusedSettingKeepsTheOtherAndNothingIsChosenYetChangesNothing) {
  Selectionner_Imprimante();  // no window loaded yet
  EXPECT_EQ(vb::Printer().DeviceName(), "A");
  EXPECT_EQ(vb::Printer().PaperSize(), vb::vbPRPSLetter);

  ImprimanteChoisie = {"B", vb::vbPRORPortrait, vb::vbPRPSA4};
  OrientationImpression = vb::vbPRORLandscape;
  // The switch to B and the landscape setting go through; the refused code leaves the A4 that B
  // was set up with.
  FormatPapier = 256;  // no fixed paper for that code
  Selectionner_Imprimante();
  EXPECT_EQ(vb::Printer().DeviceName(), "B");
  EXPECT_EQ(vb::Printer().Orientation(), vb::vbPRORLandscape);
  EXPECT_EQ(vb::Printer().PaperSize(), vb::vbPRPSA4);
}

}  // namespace
