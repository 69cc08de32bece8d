// Drawing of the surface's device operations with a QPainter, shared by the
// image, list and printer devices; the family chart's canvas paints its boxes
// with the same colours and fonts.
#pragma once

#include <QFont>
#include <QPainter>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/draw/surface.h"

class QPaintDevice;

namespace vb::draw_detail {

QColor ToQColor(int32_t rgb);
QFont ToQFont(const SurfaceFont& font);

// Device operations in twips on a painter whose device has `dpi` dots per
// inch; coordinates are rounded to whole dots.
class QtCanvas {
 public:
  explicit QtCanvas(double dpi);
  ~QtCanvas();
  double Dpi() const { return dpi_; }
  double TwipsPerDot() const { return kTwipsPerInch / dpi_; }
  int Dot(double twips) const;

  // The size in points that the device shows for a size asked: a whole number
  // of dots, or the size itself when texts are drawn as outlines.
  double EffectiveFontSize(double points) const;
  // Texts drawn and measured from the font's unhinted outlines at any size,
  // with its design metrics: their widths are those of a fine printer scaled
  // to the device, instead of whole dots per letter and size.
  void SetOutlineText(bool on);
  // The toolkit font of a surface font on this canvas.
  QFont Font(const SurfaceFont& font) const;
  // Metrics measured on the device that draws.
  double MeasureWidth(const QPaintDevice* device, const SurfaceFont& font,
                      std::string_view line) const;
  double LineHeight(const QPaintDevice* device, const SurfaceFont& font) const;

  void Clear(QPainter& painter, int32_t color, int width, int height) const;
  void Line(QPainter& painter, double x1, double y1, double x2, double y2,
            const SurfacePen& pen) const;
  void Box(QPainter& painter, double x1, double y1, double x2, double y2, const SurfacePen* pen,
           const SurfaceFill& fill) const;
  void Ellipse(QPainter& painter, double cx, double cy, double rx, double ry,
               const SurfacePen& pen, const SurfaceFill& fill) const;
  void Text(QPainter& painter, const QPaintDevice* device, double x, double y,
            std::string_view line, const SurfaceFont& font, int32_t color,
            int32_t background) const;
  void Picture(QPainter& painter, const QImage& picture, double x, double y, double width,
               double height) const;

 private:
  QPen ToQPen(const SurfacePen& pen) const;
  // The metrics of a font on a device and the widths of the texts measured
  // with it.
  class Largeurs;
  struct Metriques;
  Metriques& Metriques_Police(const QPaintDevice* device, const SurfaceFont& font) const;
  // The fonts last used, found without building their key: a box's text is
  // measured in turn at its band's size and at its own.
  struct Recente {
    const QPaintDevice* device = nullptr;
    SurfaceFont font;
    Metriques* metriques = nullptr;
  };
  void Oublier_Recentes() const;
  static constexpr double kAgrandi = 16;
  double Agrandi() const { return outlines_ ? kAgrandi : 1; }
  double dpi_;
  bool outlines_ = false;
  mutable std::unordered_map<std::string, std::unique_ptr<Metriques>> metriques_;
  mutable std::array<Recente, 4> recentes_;
  mutable size_t prochaineRecente_ = 0;
  // Widths kept over all fonts.
  mutable size_t largeurs_ = 0;
};

}  // namespace vb::draw_detail
