// A drawing surface that records what is drawn, with fixed metrics, for
// tests: a character is 10 twips wide per point of font size and a line is
// 20 twips high per point (at 10 points: 100 twips by 200 twips). The font
// size in effect is the size asked for. Coordinates in the log are twips of
// the drawable area, pen widths in dots.
//
// Log lines:
//   cls <colour>
//   line <x1>,<y1>-<x2>,<y2> pen=<colour>/<width>/<style>
//   box <x1>,<y1>-<x2>,<y2> pen=<colour>/<width>/<style>|pen=none fill=<style>/<colour>
//   ellipse <cx>,<cy> <rx>x<ry> pen=... fill=...
//   text <x>,<y> "<line>" font=<name>/<size>[/b][/i][/u] colour=<colour>[ back=<colour>]
//   picture <x>,<y> <width>x<height>
//   newpage
//   enddoc
#pragma once

#include <string>
#include <vector>

#include "platform/draw/surface.h"

namespace vb {

class RecorderSurface : public Surface {
 public:
  // A page (or canvas) of width x height twips whose drawable area is the
  // whole page; `twipsPerDot` is the size of a pixel or printer dot.
  explicit RecorderSurface(double width = 12240, double height = 15840, double twipsPerDot = 15);

  // A drawable area smaller than the page (a printer's margins).
  void SetDrawableArea(double width, double height);
  double Width() const override { return width_; }
  double Height() const override { return height_; }

  void NewPage() override;
  void EndDoc() override;
  void KillDoc() override;

  const std::vector<std::string>& Log() const { return log_; }
  void ClearLog() { log_.clear(); }

 protected:
  double DrawableWidth() const override { return drawableWidth_; }
  double DrawableHeight() const override { return drawableHeight_; }
  double TwipsPerDot() const override { return twipsPerDot_; }
  double EffectiveFontSize(const SurfaceFont& font) const override { return font.size; }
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
  double width_, height_, drawableWidth_, drawableHeight_, twipsPerDot_;
  std::vector<std::string> log_;
};

}  // namespace vb
