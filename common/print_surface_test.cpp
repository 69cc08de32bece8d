/*
 * Checks where print output goes by comparing surface addresses, first across a change of current
 * printer, then through two nested replacements.
 */
#include "common/print_surface.h"

#include <gtest/gtest.h>

#include "platform/draw/printer.h"
#include "platform/draw/recorder_surface.h"

namespace {

TEST(SurfaceImpressionTest, PrintedJobsDrawOnTheCurrentPrinterOrOnTheSurfacePutInItsPlace) {
  vb::SetStandInPrinters({{"A", vb::vbPRORPortrait, vb::vbPRPSLetter},
                          {"B", vb::vbPRORLandscape, vb::vbPRPSA4}});
  EXPECT_EQ(&SurfaceImpression(), &vb::Printer());
  vb::SetPrinter(vb::Printers()[1]);
  EXPECT_EQ(&SurfaceImpression(), &vb::Printer());  // follows the printer made current
  EXPECT_DOUBLE_EQ(SurfaceImpression().Width(), vb::Printer().Width());
  {
    vb::RecorderSurface page;
    SurfaceImpressionRemplacee remplacee(page);
    {
      vb::RecorderSurface autre;
      SurfaceImpressionRemplacee encore(autre);
      // The innermost replacement wins; its end brings back page, not the printer.
      EXPECT_EQ(&SurfaceImpression(), &autre);
    }
    SurfaceImpression().SetFontSize(10);
    // Six characters in 600 twips: 100 each, half the 10-point size (200 twips).
    EXPECT_DOUBLE_EQ(SurfaceImpression().TextWidth("Dupont"), 600);
    SurfaceImpression().Print("Dupont");
    SurfaceImpression().EndDoc();
    // Two entries for the four calls above, the end of the document last.
    ASSERT_EQ(page.Log().size(), 2u);
    EXPECT_EQ(page.Log()[1], "enddoc");
    EXPECT_FALSE(vb::Printer().JobOpen());
  }
  EXPECT_EQ(&SurfaceImpression(), &vb::Printer());
  vb::SetStandInPrinters({});
}

}  // namespace
