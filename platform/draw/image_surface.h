// A drawing surface on an image: the persistent image of a picture box
// (its AutoRedraw picture), 15 twips to the pixel.
//
// A picture box holds one of these, sized to its inner area (Resize), paints
// Image() in its paint event (only the exposed part when the canvas is
// large) and repaints when the changed handler tells it to.
#pragma once

#include <functional>
#include <memory>

#include "platform/draw/surface.h"

class QImage;

namespace vb {

class ImageSurface : public Surface {
 public:
  // A canvas of width x height pixels, cleared to BackColor.
  explicit ImageSurface(int widthPixels = 0, int heightPixels = 0);
  ~ImageSurface() override;

  // A new size in pixels: what was drawn stays at the top left, the new
  // parts take BackColor.
  void Resize(int widthPixels, int heightPixels);
  int WidthPixels() const;
  int HeightPixels() const;
  double Width() const override;
  double Height() const override;

  // The persistent image (AutoRedraw). The image is drawn on either way, as
  // the screen would be; but a canvas whose image cannot be made raises
  // error 480 when drawn on with AutoRedraw, and draws nothing without it.
  bool AutoRedraw() const { return autoRedraw_; }
  void SetAutoRedraw(bool on) { autoRedraw_ = on; }
  const QImage& Image() const;
  // Writes the persistent image as a Windows bitmap file (SavePicture);
  // error 380 without one (an empty canvas, or one too large for an image).
  void SavePicture(const std::string& path) const;

  // Texts from the fonts' unhinted outlines at any size (a preview of a
  // page measured on the printer); off by default, as on screen.
  void SetOutlineText(bool on);

  // Called after every drawing operation (the picture box repaints).
  void SetChangedHandler(std::function<void()> handler) { changed_ = std::move(handler); }

 protected:
  double DrawableWidth() const override;
  double DrawableHeight() const override;
  double TwipsPerDot() const override;
  double EffectiveFontSize(const SurfaceFont& font) const override;
  double MeasureWidth(const SurfaceFont& font, std::string_view line) const override;
  double LineHeight(const SurfaceFont& font) const override;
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
  // Runs a painting step on the image (nothing without a persistent image).
  template <typename F>
  void Paint(F&& step);
  std::unique_ptr<State> state_;
  int width_ = 0, height_ = 0;
  bool autoRedraw_ = true;
  std::function<void()> changed_;
};

}  // namespace vb
