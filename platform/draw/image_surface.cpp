/*
 * Draws on an image kept in memory, so that a picture can be shown again without being redrawn.
 * The drawing members go through Paint, which opens a painter on the image, lets the canvas draw
 * and then calls the changed handler. Resize makes the image, and may leave none for an empty or
 * too large canvas. Text is then measured on a one-pixel device of the same resolution, so
 * measuring does not depend on having an image.
 */
#include "platform/draw/image_surface.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include "platform/draw/qt_canvas.h"
#include "platform/files.h"
#include "platform/runtime.h"

namespace vb {

namespace {
// An inch has 1440 twips, so 96 dots to the inch make the 15 twips per pixel used below.
constexpr double kScreenDpi = 96;
// The largest persistent image made (bytes): a canvas beyond it has none.
constexpr int64_t kLargestImage = int64_t{1} << 30;
// 96 / 0.0254 is 3779.5, rounded up to a whole number.
constexpr int kDotsPerMeter = 3780;  // 96 dots per inch
}  // namespace

struct ImageSurface::State {
  draw_detail::QtCanvas canvas{kScreenDpi};
  QImage image;
  // A font-metrics device when there is no image (measuring still works).
  QImage metricsDevice{1, 1, QImage::Format_RGB32};
  const QPaintDevice* Device() const { return image.isNull() ? &metricsDevice : &image; }
};

ImageSurface::ImageSurface(int widthPixels, int heightPixels) : state_(std::make_unique<State>()) {
  // Font metrics follow the resolution of the device, so this one must match the images that
  // Resize makes.
  state_->metricsDevice.setDotsPerMeterX(kDotsPerMeter);
  state_->metricsDevice.setDotsPerMeterY(kDotsPerMeter);
  RefreshFont();
  Resize(widthPixels, heightPixels);
}

ImageSurface::~ImageSurface() = default;

void ImageSurface::Resize(int widthPixels, int heightPixels) {
  width_ = std::max(0, widthPixels);
  height_ = std::max(0, heightPixels);
  QImage old = state_->image;
  // Dropped first, so that each early return below leaves no image, which is what Paint and
  // SavePicture test for. The earlier drawing is then gone, even if the canvas gets a usable size
  // again, and the changed handler is not called.
  state_->image = QImage();
  if (width_ == 0 || height_ == 0) return;
  // Widened to 64 bits before multiplying, at four bytes to the pixel. 16384 x 16384 comes to
  // exactly the limit and is still made; 32000 x 32000 is not.
  if (int64_t{width_} * height_ * 4 > kLargestImage) return;  // drawing raises error 480
  QImage image(width_, height_, QImage::Format_RGB32);
  if (image.isNull()) return;  // too large: drawing raises error 480
  image.setDotsPerMeterX(kDotsPerMeter);
  image.setDotsPerMeterY(kDotsPerMeter);
  image.fill(draw_detail::ToQColor(BackColor()));
  if (!old.isNull()) {
    // Drawn unscaled from the top left, so whatever lies outside a smaller canvas is cut off for
    // good.
    QPainter painter(&image);
    painter.drawImage(0, 0, old);
  }
  state_->image = image;
  if (changed_) changed_();
}

void ImageSurface::SetOutlineText(bool on) {
  state_->canvas.SetOutlineText(on);
  RefreshFont();
}

int ImageSurface::WidthPixels() const { return width_; }
int ImageSurface::HeightPixels() const { return height_; }
double ImageSurface::Width() const { return width_ * 15.0; }
double ImageSurface::Height() const { return height_ * 15.0; }
double ImageSurface::DrawableWidth() const { return Width(); }
double ImageSurface::DrawableHeight() const { return Height(); }
double ImageSurface::TwipsPerDot() const { return 15; }

const QImage& ImageSurface::Image() const { return state_->image; }

void ImageSurface::SavePicture(const std::string& path) const {
  if (state_->image.isNull()) Raise(ErrInvalidPropertyValue);
  // The whole bitmap is built in memory first, so the file is replaced in one step with complete
  // contents.
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  state_->image.save(&buffer, "BMP");
  AtomicReplace(path, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

template <typename F>
void ImageSurface::Paint(F&& step) {
  // An empty canvas ignores drawing even with AutoRedraw; the error is for a canvas that has a
  // size but no image.
  if (width_ == 0 || height_ == 0) return;
  if (state_->image.isNull()) {
    if (autoRedraw_) Raise(ErrCannotCreateImage);
    return;
  }
  {
    // The inner block ends this painter before the handler runs, since the handler may go on to
    // paint from the same image.
    QPainter painter(&state_->image);
    step(painter);
  }
  if (changed_) changed_();
}

double ImageSurface::EffectiveFontSize(const SurfaceFont& font) const {
  return state_->canvas.EffectiveFontSize(font.size);
}
double ImageSurface::MeasureWidth(const SurfaceFont& font, std::string_view line) const {
  return state_->canvas.MeasureWidth(state_->Device(), font, line);
}
double ImageSurface::LineHeight(const SurfaceFont& font) const {
  return state_->canvas.LineHeight(state_->Device(), font);
}

void ImageSurface::DeviceClear(int32_t color) {
  Paint([&](QPainter& p) { state_->canvas.Clear(p, color, width_, height_); });
}
void ImageSurface::DeviceLine(double x1, double y1, double x2, double y2, const SurfacePen& pen) {
  Paint([&](QPainter& p) { state_->canvas.Line(p, x1, y1, x2, y2, pen); });
}
void ImageSurface::DeviceBox(double x1, double y1, double x2, double y2, const SurfacePen* pen,
                             const SurfaceFill& fill) {
  Paint([&](QPainter& p) { state_->canvas.Box(p, x1, y1, x2, y2, pen, fill); });
}
void ImageSurface::DeviceEllipse(double cx, double cy, double rx, double ry,
                                 const SurfacePen& pen, const SurfaceFill& fill) {
  Paint([&](QPainter& p) { state_->canvas.Ellipse(p, cx, cy, rx, ry, pen, fill); });
}
void ImageSurface::DeviceText(double x, double y, std::string_view line, const SurfaceFont& font,
                              int32_t color, int32_t background) {
  Paint([&](QPainter& p) {
    state_->canvas.Text(p, &state_->image, x, y, line, font, color, background);
  });
}
void ImageSurface::DevicePicture(const QImage& picture, double x, double y, double width,
                                 double height) {
  Paint([&](QPainter& p) { state_->canvas.Picture(p, picture, x, y, width, height); });
}

}  // namespace vb
