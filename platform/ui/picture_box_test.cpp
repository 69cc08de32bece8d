// The picture box shows the image its drawing surface paints.
#include <gtest/gtest.h>

#include <QFrame>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include "platform/draw/image_surface.h"
#include "platform/ui/basic_controls.h"
#include "platform/ui/form.h"

namespace vb {
namespace {

// Grabbing the widget makes it paint, so this reads what the user would see. The mask drops the
// alpha byte.
QRgb ShownAt(PictureBox& box, int x, int y) {
  QWidget* w = box.widget();
  QImage shown = w->grab().toImage();
  // Inside the frame, in pixels of the inner area.
  QRect inner = static_cast<QFrame*>(w)->contentsRect();
  return shown.pixel(inner.x() + x, inner.y() + y) & 0xFFFFFF;
}

TEST(PictureBoxTest, ShowsWhatItsSurfaceDraws) {
  Form f("FrmEssai");
  PictureBox box(f, "Cadre");
  // Without a border the inner area is the whole widget, so the scale is exactly 1500 by 750.
  box.SetBorderStyle(0);
  box.Move(0, 0, 1500, 750);  // 100 x 50 pixels
  box.SetVisible(true);
  EXPECT_EQ(box.ScaleWidth(), 1500);
  EXPECT_EQ(box.ScaleHeight(), 750);

  box.SetBackColor(RGB(0, 0, 255));
  box.Cls();
  ImageSurface& s = box.Surface();
  // The box reports its surface's scale: the width reads 100 after this, where it read 1500 in
  // twips.
  s.SetScaleMode(vbPixels);
  s.Line(10, 10, 19, 19, RGB(255, 0, 0), LineShape::FilledBox);
  EXPECT_EQ(box.ScaleWidth(), 100);
  EXPECT_EQ(ShownAt(box, 15, 15), 0xFF0000u);
  EXPECT_EQ(ShownAt(box, 50, 40), 0x0000FFu);
}

TEST(PictureBoxTest, AHiddenBoxResizedByCodeDrawsAtItsNewSize) {
  Form f("FrmEssai");
  PictureBox box(f, "Cadre");
  box.Move(0, 0, 600, 600);
  box.SetVisible(false);
  // Qt holds back resize events for a hidden widget, so the surface must take its new size without
  // one.
  box.Move(0, 0, 3000, 6000);
  box.SetBackColor(RGB(255, 0, 0));
  box.SetAutoRedraw(true);
  ImageSurface& s = box.Surface();
  // The full height now counts 256 units, so the band from 255 to 256 must reach the last pixel
  // row.
  s.SetScaleHeight(256);
  s.Line(0, 255, s.ScaleWidth(), 256, RGB(0, 255, 0), LineShape::FilledBox);
  QSize inner = static_cast<QFrame*>(box.widget())->contentsRect().size();
  EXPECT_EQ(QSize(s.WidthPixels(), s.HeightPixels()), inner);
  EXPECT_EQ(s.Image().pixel(5, inner.height() - 1) & 0xFFFFFF, 0x00FF00u);
}

TEST(PictureBoxTest, PaintIsRaisedOnlyWithoutAutoRedraw) {
  Form f("FrmEssai");
  PictureBox box(f, "Cadre");
  box.Move(0, 0, 600, 600);
  box.SetVisible(true);
  int paints = 0;
  box.Paint = [&] {
    ++paints;
    box.Surface().Line(0, 0, 150, 150, 0, LineShape::FilledBox);
  };
  box.SetAutoRedraw(false);
  // Each grab paints the widget. The first raises Paint; the second, with AutoRedraw on, must
  // leave the count at 1.
  box.widget()->grab();
  EXPECT_EQ(paints, 1);
  box.SetAutoRedraw(true);
  box.widget()->grab();
  EXPECT_EQ(paints, 1);
}

}  // namespace
}  // namespace vb
