/*
 * Turns each device operation it receives into one line of text appended to a log, so the log's
 * order is the order of the calls. The base class does the scaling and splits texts before calling
 * in, and the measuring methods here answer it by plain arithmetic, so positions don't depend on
 * installed fonts.
 */
#include "platform/draw/recorder_surface.h"

#include <cmath>
#include <cstdio>

namespace vb {

namespace {

// A number as the log writes it: whole numbers without decimals.
std::string N(double value) {
  // A value within 1e-6 of a whole number is written whole: 2.0000001 gives 2, while 2.00001 gives
  // 2.00.
  char buffer[32];
  if (std::abs(value - std::round(value)) < 1e-6) {
    // Adding 0.0 turns a negative zero into a plain one, so -0.0000001 is written 0 and not -0.
    std::snprintf(buffer, sizeof buffer, "%.0f", std::round(value) + 0.0);
  } else {
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
  }
  return buffer;
}

std::string PenText(const SurfacePen& pen) {
  return "pen=" + std::to_string(pen.color) + "/" + std::to_string(pen.width) + "/" +
         std::to_string(pen.style);
}

std::string FillText(const SurfaceFill& fill) {
  return "fill=" + std::to_string(fill.style) + "/" + std::to_string(fill.color);
}

}  // namespace

RecorderSurface::RecorderSurface(double width, double height, double twipsPerDot)
    : width_(width), height_(height), drawableWidth_(width), drawableHeight_(height),
      twipsPerDot_(twipsPerDot) {
  // Runs here because a virtual call made in the base constructor would not reach this class's
  // EffectiveFontSize.
  RefreshFont();
}

void RecorderSurface::SetDrawableArea(double width, double height) {
  drawableWidth_ = width;
  drawableHeight_ = height;
}

double RecorderSurface::MeasureWidth(const SurfaceFont& font, std::string_view line) const {
  // Counts bytes, not characters: "abc" at 10 points is 3 * 10 * 10 = 300 twips.
  return static_cast<double>(line.size()) * 10 * font.size;
}

double RecorderSurface::LineHeight(const SurfaceFont& font) const { return 20 * font.size; }

void RecorderSurface::NewPage() {
  Surface::NewPage();
  log_.push_back("newpage");
}

void RecorderSurface::EndDoc() {
  Surface::EndDoc();
  log_.push_back("enddoc");
}

void RecorderSurface::KillDoc() {
  // The base method calls its own EndDoc by qualified name, so no "enddoc" line precedes this one.
  Surface::KillDoc();
  log_.push_back("killdoc");
}

void RecorderSurface::DeviceClear(int32_t color) { log_.push_back("cls " + std::to_string(color)); }

void RecorderSurface::DeviceLine(double x1, double y1, double x2, double y2,
                                 const SurfacePen& pen) {
  log_.push_back("line " + N(x1) + "," + N(y1) + "-" + N(x2) + "," + N(y2) + " " + PenText(pen));
}

void RecorderSurface::DeviceBox(double x1, double y1, double x2, double y2,
                                const SurfacePen* pen, const SurfaceFill& fill) {
  // A null pen means no border, which is logged apart from the fill.
  log_.push_back("box " + N(x1) + "," + N(y1) + "-" + N(x2) + "," + N(y2) + " " +
                 (pen ? PenText(*pen) : std::string("pen=none")) + " " + FillText(fill));
}

void RecorderSurface::DeviceEllipse(double cx, double cy, double rx, double ry,
                                    const SurfacePen& pen, const SurfaceFill& fill) {
  log_.push_back("ellipse " + N(cx) + "," + N(cy) + " " + N(rx) + "x" + N(ry) + " " +
                 PenText(pen) + " " + FillText(fill));
}

void RecorderSurface::DeviceText(double x, double y, std::string_view line,
                                 const SurfaceFont& font, int32_t color, int32_t background) {
  std::string entry = "text " + N(x) + "," + N(y) + " \"" + std::string(line) + "\" font=" +
                      font.name + "/" + N(font.size);
  if (font.bold) entry += "/b";
  if (font.italic) entry += "/i";
  if (font.underline) entry += "/u";
  entry += " colour=" + std::to_string(color);
  // Negative means a transparent background; black is 0 and is still logged.
  if (background >= 0) entry += " back=" + std::to_string(background);
  log_.push_back(entry);
}

void RecorderSurface::DevicePicture(const QImage&, double x, double y, double width,
                                    double height) {
  log_.push_back("picture " + N(x) + "," + N(y) + " " + N(width) + "x" + N(height));
}

}  // namespace vb
