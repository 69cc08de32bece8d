/*
 * Paints gradients on in-memory surfaces, then reads back pixels of the persistent image or the
 * settings of the surface. The cases cover the colours of chosen bands, their even spread over a
 * height that is no multiple of 256, the restored settings, and a picture too large to have an
 * image. Rgb, its printing operator and At turn a pixel into a value that a failed comparison can
 * show.
 */
#include "common/gradient.h"

#include <gtest/gtest.h>

#include <QImage>

#include "platform/draw/image_surface.h"

namespace {

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Rgb& c) {
  return out << "(" << c.r << "," << c.g << "," << c.b << ")";
}

Rgb At(const vb::ImageSurface& picture, int x, int y) {
  QRgb p = picture.Image().pixel(x, y);
  return {qRed(p), qGreen(p), qBlue(p)};
}

TEST(Peindre_Degrade, TheNamedChannelRunsFromTopToBottomOverTheBackground) {
  // The named channel replaces the background's value and is not added to it: a background of
  // (128, 0, 255) with "Bleu" starts at blue 0.
  struct Case {
    int32_t fond;
    const char* couleur;
    Rgb top, band100, bottom;
  } cases[] = {
      {vb::RGB(255, 0, 0), "Bleu", {255, 0, 0}, {255, 0, 100}, {255, 0, 255}},
      {vb::RGB(128, 0, 255), "Bleu", {128, 0, 0}, {128, 0, 100}, {128, 0, 255}},
      {vb::RGB(0, 0, 255), "Vert", {0, 0, 255}, {0, 100, 255}, {0, 255, 255}},
      {vb::RGB(0, 128, 64), "Rouge", {0, 128, 64}, {100, 128, 64}, {255, 128, 64}},
      // Any other name paints no band: the picture is only cleared.
      {vb::RGB(10, 20, 30), "Jaune", {10, 20, 30}, {10, 20, 30}, {10, 20, 30}},
  };
  for (const Case& c : cases) {
    // Two rows a band.
    vb::ImageSurface picture(30, 512);
    // A first colour fills the image, then the background changes. Pixels still at (1, 2, 3) would
    // show that the function had not cleared the picture, which the "Jaune" case relies on.
    picture.SetBackColor(vb::RGB(1, 2, 3));
    picture.Cls();
    picture.SetBackColor(c.fond);
    Peindre_Degrade(picture, c.couleur);
    // The first and last columns, to prove that a band spans the full width. With 512 rows for 256
    // bands, band 100 covers rows 200 and 201.
    for (int x : {0, 29}) {
      EXPECT_EQ(At(picture, x, 0), c.top) << c.couleur;
      EXPECT_EQ(At(picture, x, 200), c.band100) << c.couleur;
      EXPECT_EQ(At(picture, x, 201), c.band100) << c.couleur;
      EXPECT_EQ(At(picture, x, 511), c.bottom) << c.couleur;
    }
  }
}

TEST(Peindre_Degrade, BandsAreEqualOnAnyHeight) {
  vb::ImageSurface picture(5, 300);
  picture.SetBackColor(vb::RGB(255, 0, 0));
  Peindre_Degrade(picture, "Bleu");
  // Blue grows down the picture, never by more than one band between rows.
  int previous = -1;
  for (int y = 0; y < 300; ++y) {
    int blue = At(picture, 2, y).b;
    EXPECT_GE(blue, previous) << y;
    // 300 rows for 256 bands leave every band at least one row, so blue rises by 0 or 1 per row.
    // The first row gets a limit of 2 because previous starts at -1.
    EXPECT_LE(blue - previous, 1 + (previous < 0)) << y;
    previous = blue;
  }
  EXPECT_EQ(previous, 255);
}

TEST(Peindre_Degrade, LeavesTheScaleAndDrawingSettingsAsTheyWere) {
  vb::ImageSurface picture(40, 40);
  picture.SetScaleMode(vb::vbPixels);
  picture.SetDrawWidth(3);
  picture.SetDrawStyle(vb::vbDot);
  picture.SetFillStyle(vb::vbCross);
  picture.SetFillColor(vb::RGB(1, 2, 3));
  picture.SetDrawMode(6);
  Peindre_Degrade(picture, "Vert");
  EXPECT_EQ(picture.ScaleMode(), vb::vbPixels);
  // In pixel mode the height is the picture's own 40; a scale left from the painting would give
  // 256.
  EXPECT_EQ(picture.ScaleHeight(), 40);
  EXPECT_EQ(picture.DrawWidth(), 3);
  EXPECT_EQ(picture.DrawStyle(), vb::vbDot);
  EXPECT_EQ(picture.FillStyle(), vb::vbCross);
  EXPECT_EQ(picture.FillColor(), vb::RGB(1, 2, 3));
  EXPECT_EQ(picture.DrawMode(), 6);

  // A user scale comes back with its numbers.
  picture.SetScaleLeft(-10);
  picture.SetScaleTop(5);
  picture.SetScaleWidth(100);
  picture.SetScaleHeight(-50);
  Peindre_Degrade(picture, "Bleu");
  EXPECT_EQ(picture.ScaleMode(), vb::vbUser);
  EXPECT_EQ(picture.ScaleLeft(), -10);
  EXPECT_EQ(picture.ScaleTop(), 5);
  EXPECT_EQ(picture.ScaleWidth(), 100);
  EXPECT_EQ(picture.ScaleHeight(), -50);
}

TEST(Peindre_Degrade, APictureTooLargeForAnImageLosesItsPersistentImage) {
  // No image of this size can be made, so the function must handle the error itself: an exception
  // leaving it would fail the test.
  vb::ImageSurface picture(1000000, 1000000);
  Peindre_Degrade(picture, "Bleu");
  EXPECT_FALSE(picture.AutoRedraw());
  EXPECT_EQ(picture.ScaleMode(), vb::vbTwips);
}

}  // namespace
