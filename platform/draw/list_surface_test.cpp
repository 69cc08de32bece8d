// The surface that keeps its drawing as a list: it paints what an image
// surface would, on canvases too large for an image, and a repaint paints
// only the operations that touch the exposed area.
#include "platform/draw/list_surface.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <functional>

#include "platform/draw/image_surface.h"
#include "platform/runtime.h"

namespace {

// What the list surface paints of `area` (pixels of the canvas).
QImage Painted(const vb::ListSurface& s, const QRect& area) {
  QImage image(area.size(), QImage::Format_RGB32);
  image.setDotsPerMeterX(3780);  // a screen of 96 dots per inch
  image.setDotsPerMeterY(3780);
  image.fill(Qt::white);
  QPainter p(&image);
  p.translate(-area.topLeft());
  s.PaintExposed(p, area);
  return image;
}

TEST(ListSurface, PaintsWhatAnImageSurfacePaints) {
  const std::function<void(vb::Surface&)> drawings[] = {
      [](vb::Surface& s) {
        s.SetBackColor(vb::RGB(128, 0, 255));
        s.Cls();
        s.SetScaleMode(vb::vbPixels);
        s.Line(3, 4, 3, 60, vb::RGB(255, 255, 255));
        s.Line(10, 10, 70, 10, vb::RGB(127, 255, 0));
        s.Line(20, 20, 50, 40, vb::RGB(0, 255, 255), vb::LineShape::FilledBox);
        s.SetDrawWidth(3);
        s.Line(5, 40, 75, 40, vb::RGB(0, 0, 0));
      },
      [](vb::Surface& s) {
        s.Cls();
        s.SetFillStyle(vb::vbFSSolid);
        s.SetFillColor(vb::RGB(255, 255, 0));
        s.Circle(600, 600, 300, vb::RGB(255, 0, 0));
        s.SetCurrentX(60);
        s.SetCurrentY(60);
        s.Print("Ab");
        QImage picture(8, 6, QImage::Format_RGB32);
        picture.fill(QColor(10, 20, 30));
        s.PaintPicture(picture, 900, 150);
      },
  };
  for (size_t i = 0; i < std::size(drawings); ++i) {
    vb::ImageSurface image(80, 80);
    vb::ListSurface list;
    list.SetSize(80, 80);
    drawings[i](image);
    drawings[i](list);
    EXPECT_EQ(Painted(list, QRect(0, 0, 80, 80)), image.Image()) << i;
    // Any part on its own paints as the whole does.
    EXPECT_EQ(Painted(list, QRect(17, 9, 30, 41)), image.Image().copy(17, 9, 30, 41)) << i;
  }
}

TEST(ListSurface, AHugeCanvasIsDrawnAndOnlyTheExposedOperationsArePainted) {
  vb::ListSurface s;
  s.SetSize(32000, 32000);
  s.SetScaleMode(vb::vbPixels);
  s.SetBackColor(vb::RGB(128, 0, 255));
  s.Cls();
  for (int y = 0; y < 32000; y += 100) s.Line(10, y, 200, y, vb::RGB(0, 0, 0));
  s.Line(31000, 31000, 31000, 31500, vb::RGB(255, 255, 255));
  EXPECT_EQ(s.OperationCount(), 321u);
  const QRect corner(30900, 30900, 200, 200);
  EXPECT_EQ(s.OperationsIn(corner), 1u);
  const QImage painted = Painted(s, corner);
  EXPECT_EQ(painted.pixelColor(100, 150), QColor(255, 255, 255));
  EXPECT_EQ(painted.pixelColor(20, 20), QColor(128, 0, 255));
  // A window's height of the left edge holds the few lines that cross it.
  EXPECT_EQ(s.OperationsIn(QRect(0, 15050, 800, 500)), 5u);
  // Cls forgets what was drawn.
  s.SetBackColor(vb::RGB(0, 0, 0));
  s.Cls();
  EXPECT_EQ(s.OperationCount(), 0u);
  EXPECT_EQ(Painted(s, corner).pixelColor(100, 150), QColor(0, 0, 0));
}

}  // namespace
