// The drawing members over the recorder (fixed metrics: at 10 points a
// character is 100 twips wide and a line 200 twips high) and over the image.
#include "platform/draw/surface.h"

#include <gtest/gtest.h>

#include <QImage>
#include <functional>

#include "platform/draw/image_surface.h"
#include "platform/draw/recorder_surface.h"
#include "platform/files.h"
#include "platform/runtime.h"
#include "testing/test_folder.h"

namespace {

using vb::LineShape;
using vb::RecorderSurface;

// One row of the drawing table: `draw` works on a new recorder and `log` is the whole record
// expected from it. An empty log therefore claims that nothing at all reached the device.
struct DrawCase {
  const char* what;
  std::function<void(RecorderSurface&)> draw;
  std::vector<std::string> log;
};

// In the expected records a pen reads colour/width/style and a fill reads style/colour. RGB(0, 0,
// 128) puts blue in the third byte, so it shows as 128 * 65536 = 8388608.
TEST(SurfaceDrawing, LinesAndBoxesReachTheDeviceInTwips) {
  const DrawCase cases[] = {
      {"segment in the fore colour",
       [](RecorderSurface& s) { s.SetForeColor(vb::RGB(0, 0, 128)); s.Line(100, 200, 300, 400); },
       {"line 100,200-300,400 pen=8388608/1/0"}},
      {"segment in its own colour, dotted",
       [](RecorderSurface& s) { s.SetDrawStyle(vb::vbDot); s.Line(0, 0, 50, 0, 255); },
       {"line 0,0-50,0 pen=255/1/2"}},
      {"a wide pen is solid whatever the style",
       [](RecorderSurface& s) { s.SetDrawWidth(3); s.SetDrawStyle(vb::vbDot); s.Line(0, 0, 50, 0); },
       {"line 0,0-50,0 pen=0/3/0"}},
      {"box, transparent fill",
       [](RecorderSurface& s) { s.Line(10, 20, 110, 220, 255, LineShape::Box); },
       {"box 10,20-110,220 pen=255/1/0 fill=1/0"}},
      {"box filled by FillStyle and FillColor",
       [](RecorderSurface& s) {
         // FillStyle and FillColor touch the inside alone: the outline keeps the 255 passed to
         // Line, while green arrives as 255 * 256 = 65280.
         s.SetFillStyle(vb::vbFSSolid);
         s.SetFillColor(vb::RGB(0, 255, 0));
         s.Line(10, 20, 110, 220, 255, LineShape::Box);
       },
       {"box 10,20-110,220 pen=255/1/0 fill=0/65280"}},
      {"filled box in the line colour, FillStyle aside",
       [](RecorderSurface& s) { s.Line(110, 220, 10, 20, 255, LineShape::FilledBox); },
       {"box 110,220-10,20 pen=none fill=0/255"}},
      {"invisible pen draws no segment",
       [](RecorderSurface& s) { s.SetDrawStyle(vb::vbInvisible); s.Line(0, 0, 50, 50); },
       {}},
      {"user scale: 256 rows over 2560 twips",
       [](RecorderSurface& s) {
         // 2560 twips over 256 rows make a row 10 twips high, so rows 10 and 11 arrive as 100 and
         // 110. The horizontal scale was not set and still counts 1000 units of one twip.
         s.SetScaleHeight(256);
         s.Line(0, 10, s.ScaleWidth(), 11, 0, LineShape::FilledBox);
       },
       {"box 0,100-1000,110 pen=none fill=0/0"}},
      {"pixels on a device of 15 twips a dot",
       [](RecorderSurface& s) { s.SetScaleMode(vb::vbPixels); s.Line(2, 3, 4, 5); },
       {"line 30,45-60,75 pen=0/1/0"}},
      {"circle, filled",
       [](RecorderSurface& s) {
         s.SetFillStyle(vb::vbFSSolid);
         s.SetFillColor(255);
         s.Circle(500, 600, 100);
       },
       {"ellipse 500,600 100x100 pen=0/1/0 fill=0/255"}},
      {"ellipse half as high, on a scale running right to left",
       [](RecorderSurface& s) {
         // With the origin at 1000 and a width of -1000, x = 900 lies 100 units from the left
         // edge, hence the centre at 100. The radius must not take the sign of the scale: it stays
         // 200, and aspect 0.5 halves the height to 100.
         s.SetScaleLeft(1000);
         s.SetScaleWidth(-1000);
         s.Circle(900, 600, 200, -1, 0.5);
       },
       {"ellipse 100,600 200x100 pen=0/1/0 fill=1/0"}},
  };
  for (const DrawCase& c : cases) {
    // A new surface for each row keeps pens, fills and scales set by one case out of the next. The
    // size of 1000 by 2560 twips is what the scale cases count on.
    RecorderSurface surface(1000, 2560);
    c.draw(surface);
    EXPECT_EQ(surface.Log(), c.log) << c.what;
  }
}

// The current point goes to the second point given, for a box as for a segment.
TEST(SurfaceDrawing, LineMovesTheCurrentPoint) {
  RecorderSurface surface;
  surface.Line(10, 20, 300, 400, -1, LineShape::Box);
  EXPECT_EQ(surface.CurrentX(), 300);
  EXPECT_EQ(surface.CurrentY(), 400);
}

TEST(SurfaceDrawing, RefusesPropertyValuesTheRunTimeRefuses) {
  RecorderSurface surface;
  // The style, fill and scale mode values lie one past the end of their ranges, and the width,
  // font size and scale height are the zero that has no meaning there.
  const std::function<void()> refused[] = {
      [&] { surface.SetDrawWidth(0); },       [&] { surface.SetDrawStyle(7); },
      [&] { surface.SetFillStyle(8); },       [&] { surface.SetFontSize(0); },
      [&] { surface.SetScaleHeight(0); },     [&] { surface.SetScaleMode(4); },
  };
  for (const auto& set : refused) {
    try {
      set();
      // ADD_FAILURE records the failure without leaving the loop, so the remaining setters are
      // still tried.
      ADD_FAILURE() << "accepted";
    } catch (const vb::RuntimeError& e) {
      EXPECT_EQ(e.number(), vb::ErrInvalidPropertyValue);
    }
  }
}

TEST(SurfaceText, PrintPlacesLinesAndTabStopsFromTheCurrentPoint) {
  RecorderSurface surface;
  surface.SetCurrentX(1000);
  surface.SetCurrentY(500);
  // "ab" is 200 wide: the tab goes to the first stop (720 from the start).
  surface.Print("ab\tc\nd\r\n\tlast");
  // Both line feeds go back to x = 1000, where the Print began, and the tab stop is counted from
  // there too: 1000 + 720 = 1720 on the first and the third line. CR LF counts as one line end, so
  // "last" is at 900 and not at 1100.
  EXPECT_EQ(surface.Log(), (std::vector<std::string>{
                               "text 1000,500 \"ab\" font=Arial/10 colour=0",
                               "text 1720,500 \"c\" font=Arial/10 colour=0",
                               "text 1000,700 \"d\" font=Arial/10 colour=0",
                               "text 1720,900 \"last\" font=Arial/10 colour=0",
                           }));
  // A new line: back to the left, below the last line.
  EXPECT_EQ(surface.CurrentX(), 0);
  // The last line starts at 900 and is 200 high.
  EXPECT_EQ(surface.CurrentY(), 1100);
}

TEST(SurfaceText, PrintWithoutNewLineStaysAtTheEndOfTheText) {
  RecorderSurface surface;
  surface.SetFontSize(12);
  surface.SetFontBold(true);
  surface.SetFontTransparent(false);
  surface.SetBackColor(vb::RGB(255, 255, 0));
  surface.SetCurrentY(100);
  // Six characters of 120 twips reach the stop at 720: the tab goes to the next one.
  surface.Print("abcdef\tg", false);
  // The background is recorded because FontTransparent is off; yellow is 255 + 255 * 256 = 65535.
  // The second stop is at 2 * 720 = 1440.
  EXPECT_EQ(surface.Log(), (std::vector<std::string>{
                               "text 0,100 \"abcdef\" font=Arial/12/b colour=0 back=65535",
                               "text 1440,100 \"g\" font=Arial/12/b colour=0 back=65535",
                           }));
  // The stop at 1440 plus one character of 120 twips. CurrentY has not moved, since the text has
  // one line.
  EXPECT_EQ(surface.CurrentX(), 1560);
  EXPECT_EQ(surface.CurrentY(), 100);
}

TEST(SurfaceText, MeasuresWhatPrintAdvances) {
  const char* texts[] = {"", "abc", "a\tb", "abcdefgh\tij\tk", "long line\nx", "a\n\n"};
  for (const char* text : texts) {
    RecorderSurface surface;
    surface.SetCurrentX(300);
    surface.Print(text, false);
    // Height of all lines less one line gives the top of the last line, where Print without a new
    // line must stop. For "a\n\n" that is 600 - 200 = 400.
    double lastLine = surface.TextHeight(text) - surface.TextHeight("");
    EXPECT_EQ(surface.CurrentY(), lastLine) << text;
    // With several lines CurrentX ends after the last one, while TextWidth gives the widest, so
    // the two can be compared for a single line alone.
    if (std::string(text).find('\n') == std::string::npos) {
      EXPECT_EQ(surface.CurrentX() - 300, surface.TextWidth(text)) << text;
    }
  }
  RecorderSurface surface;
  // The widest line, "abcd", counts: 4 * 100. The height is that of three lines of 200.
  EXPECT_EQ(surface.TextWidth("ab\nabcd\nc"), 400);
  EXPECT_EQ(surface.TextHeight("ab\nabcd\nc"), 600);
  EXPECT_EQ(surface.TextHeight(""), 200);
}

// A new page puts the current point back at the top, so "two" is drawn at 0,0 like "one". EndDoc
// brings the page number back to 1 for the next job.
TEST(SurfacePages, NewPageCountsPagesAndEndDocStartsAgain) {
  RecorderSurface surface;
  surface.Print("one");
  EXPECT_EQ(surface.Page(), 1);
  surface.NewPage();
  EXPECT_EQ(surface.Page(), 2);
  EXPECT_EQ(surface.CurrentY(), 0);
  surface.Print("two");
  surface.EndDoc();
  EXPECT_EQ(surface.Page(), 1);
  EXPECT_EQ(surface.Log(), (std::vector<std::string>{
                               "text 0,0 \"one\" font=Arial/10 colour=0",
                               "newpage",
                               "text 0,0 \"two\" font=Arial/10 colour=0",
                               "enddoc",
                           }));
}

// ---- the image -----------------------------------------------------------

QRgb Pixel(const vb::ImageSurface& s, int x, int y) { return s.Image().pixel(x, y) & 0xFFFFFF; }

TEST(ImageSurface, FilledBoxesCoverBothCornersInPixels) {
  vb::ImageSurface surface(20, 10);
  // BackColor has to be set before Cls, which paints with it.
  surface.SetBackColor(vb::RGB(0, 0, 255));
  surface.Cls();
  surface.SetScaleMode(vb::vbPixels);
  surface.Line(2, 3, 5, 6, vb::RGB(255, 0, 0), LineShape::FilledBox);
  EXPECT_EQ(Pixel(surface, 0, 0), 0x0000FFu);
  EXPECT_EQ(Pixel(surface, 2, 3), 0xFF0000u);
  EXPECT_EQ(Pixel(surface, 5, 6), 0xFF0000u);
  // The box from 2 to 5 includes pixel 5 and stops before pixel 6.
  EXPECT_EQ(Pixel(surface, 6, 6), 0x0000FFu);
  EXPECT_EQ(surface.ScaleWidth(), 20);
  // Width stays in twips whatever the scale mode: 20 pixels of 15 twips.
  EXPECT_EQ(surface.Width(), 300);
}

TEST(ImageSurface, ResizeKeepsTheDrawing) {
  vb::ImageSurface surface(10, 10);
  surface.SetScaleMode(vb::vbPixels);
  surface.Line(0, 0, 3, 3, 0, LineShape::FilledBox);
  surface.Resize(30, 20);
  EXPECT_EQ(Pixel(surface, 1, 1), 0u);
  // The area gained by the resize has the default white BackColor.
  EXPECT_EQ(Pixel(surface, 25, 15), 0xFFFFFFu);
  EXPECT_EQ(surface.ScaleWidth(), 30);
}

TEST(ImageSurface, TheFontSizeInEffectIsAWholeNumberOfPixels) {
  vb::ImageSurface surface(10, 10);
  // A pixel of 15 twips is 0.75 point. 10 points are 13.33 pixels, rounded to 13, which is 9.75
  // points; 8 points are 10.67 pixels, rounded to 11, or 8.25 points.
  const std::pair<double, double> sizes[] = {{10, 9.75}, {8, 8.25}, {12, 12}, {8.5, 8.25}};
  for (auto [asked, inEffect] : sizes) {
    surface.SetFontSize(asked);
    EXPECT_DOUBLE_EQ(surface.FontSize(), inEffect) << asked;
  }
}

TEST(ImageSurface, MeasuresWhatPrintAdvancesWithARealFont) {
  vb::ImageSurface surface(400, 200);
  surface.SetFontName("DejaVu Sans");
  surface.SetFontSize(10);
  for (const char* text : {"Généalogie", "a\tb", "Famille Dupont\t1901\tParis"}) {
    surface.SetCurrentX(15);
    surface.SetCurrentY(0);
    surface.Print(text, false);
    EXPECT_NEAR(surface.CurrentX() - 15, surface.TextWidth(text), 1e-6) << text;
    EXPECT_GT(surface.TextWidth(text), 0);
  }
  // Something was drawn where the text went.
  bool inked = false;
  // The texts were printed over one another from the top left, so this shows that ink was laid
  // there, not which text laid it.
  for (int x = 0; x < 100; ++x)
    for (int y = 0; y < 15; ++y) inked |= Pixel(surface, x, y) != 0xFFFFFFu;
  EXPECT_TRUE(inked);
}

TEST(ImageSurface, ACanvasWithoutImageRaisesOnlyWithAutoRedraw) {
  vb::ImageSurface small(10, 10);
  small.SetAutoRedraw(false);
  small.Line(0, 0, 30, 30, 0, LineShape::FilledBox);
  EXPECT_EQ(Pixel(small, 1, 1), 0u);  // drawn as on the screen

  vb::ImageSurface huge(1000000, 1000000);
  huge.SetAutoRedraw(false);
  // Without AutoRedraw, neither this Line nor the Print after it may raise, although no image of
  // that size exists.
  huge.Line(0, 0, 100, 100);
  huge.Print("rien");
  EXPECT_TRUE(huge.Image().isNull());
}

TEST(ImageSurface, SavesItsPersistentImageAsABitmap) {
  testing_support::TestFolder folder;
  vb::ImageSurface surface(12, 7);
  surface.SetScaleMode(vb::vbPixels);
  surface.Line(0, 0, 2, 2, vb::RGB(0, 128, 0), LineShape::FilledBox);
  std::string path = folder.File("arbre é.bmp");
  surface.SavePicture(path);
  std::string bytes = vb::ReadAll(path);
  ASSERT_EQ(bytes.substr(0, 2), "BM");
  // The file is decoded from its bytes with the format imposed, so the content must be a real
  // bitmap whatever the file is called.
  QImage back = QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()),
                                 static_cast<int>(bytes.size()), "BMP");
  EXPECT_EQ(back.size(), QSize(12, 7));
  EXPECT_EQ(back.pixel(1, 1) & 0xFFFFFF, 0x008000u);

  // A surface with no canvas has no image to save, and saving must raise.
  vb::ImageSurface empty;
  EXPECT_THROW(empty.SavePicture(path), vb::RuntimeError);
}

TEST(ImageSurface, ACanvasTooLargeForAnImageRaises480) {
  // Built outside the try: the size is accepted here, and the error is expected from the first
  // drawing.
  vb::ImageSurface surface(1000000, 1000000);
  try {
    surface.Line(0, 0, 100, 100);
    ADD_FAILURE() << "drawn";
  } catch (const vb::RuntimeError& e) {
    EXPECT_EQ(e.number(), vb::ErrCannotCreateImage);
  }
}

}  // namespace
