// A drawing surface that keeps what is drawn as a list of operations, in
// place of a persistent image, and paints the part of it that a window
// exposes. A canvas of 32000 x 32000 pixels costs only what is drawn on it,
// and a repaint only what lies in the exposed rectangle.
//
// It is an image surface without an image: the drawing members, the scale
// and the text metrics (96 dots per inch) are those of ImageSurface.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "platform/draw/image_surface.h"

class QPainter;
class QRect;

namespace vb {

struct ListOperation;

class ListSurface : public ImageSurface {
 public:
  ListSurface();
  ~ListSurface() override;

  // The canvas's size in pixels; what was drawn stays where it is.
  void SetSize(int widthPixels, int heightPixels);
  int WidthPixels() const { return width_; }
  int HeightPixels() const { return height_; }
  double Width() const override { return width_ * 15.0; }
  double Height() const override { return height_ * 15.0; }

  // Paints the operations that touch `exposed` (pixels from the canvas's
  // top left), over the colour of the last Cls (BackColor before any).
  void PaintExposed(QPainter& painter, const QRect& exposed) const;
  // Operations kept since the last Cls.
  size_t OperationCount() const;
  // Operations that touch `exposed`, as PaintExposed would paint them.
  size_t OperationsIn(const QRect& exposed) const;
  // Told the pixels that an operation changed (the whole canvas for a Cls).
  void SetChangedArea(std::function<void(const QRect&)> handler) { changedArea_ = std::move(handler); }

 protected:
  double DrawableWidth() const override { return Width(); }
  double DrawableHeight() const override { return Height(); }
  void DeviceClear(int32_t color) override;
  void DeviceLine(double x1, double y1, double x2, double y2, const SurfacePen& pen) override;
  void DeviceBox(double x1, double y1, double x2, double y2, const SurfacePen* pen,
                 const SurfaceFill& fill) override;
  void DeviceEllipse(double cx, double cy, double rx, double ry, const SurfacePen& pen,
                     const SurfaceFill& fill) override;
  void DeviceText(double x, double y, std::string_view line, const SurfaceFont& font,
                  int32_t color, int32_t background) override;
  void DevicePicture(const QImage& picture, double x, double y, double width,
                     double height) override;

 private:
  struct State;
  void Add(ListOperation&& operation);
  std::unique_ptr<State> list_;
  int width_ = 0, height_ = 0;
  std::function<void(const QRect&)> changedArea_;
};

}  // namespace vb
