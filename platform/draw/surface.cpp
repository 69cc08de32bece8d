/*
 * Keeps the scale, the drawing state and the current position, and turns drawing calls in the
 * caller's units into device operations in twips. A call converts its coordinates with the scale
 * in effect, builds a pen or fill from the state, hands both to a virtual Device method, then
 * moves the current position, which is stored in the caller's units. Text is split into lines and
 * tab-separated pieces here, so a device receives neither line feeds nor tabs. Derived classes
 * supply the drawable area, the dot size and the font metrics that these steps rely on.
 */
#include "platform/draw/surface.h"

#include <QImage>
#include <algorithm>
#include <cmath>

#include "platform/runtime.h"

namespace vb {

namespace {


// The lines of a text, split at each line feed (a CR before it is dropped).
template <typename F>
void ForEachLine(std::string_view text, F&& f) {
  // The callback runs at least once: an empty text gives one empty line, and "a\n" gives "a" and
  // then an empty last line. The second argument tells whether the line is the last.
  size_t start = 0;
  for (;;) {
    size_t lf = text.find('\n', start);
    std::string_view line = text.substr(start, lf == std::string_view::npos ? lf : lf - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    f(line, lf == std::string_view::npos);
    if (lf == std::string_view::npos) return;
    start = lf + 1;
  }
}

}  // namespace

Surface::Surface() = default;
Surface::~Surface() = default;

// ---- scale ---------------------------------------------------------------

double Surface::UnitTwipsX() const {
  // Twips in one horizontal unit. A drawable width of 12240 with a user width of 100 gives 122.4;
  // a negative user width gives a negative unit, which reverses the axis.
  switch (scaleMode_) {
    case vbUser: return DrawableWidth() / userWidth_;
    case vbPoints: return 20;
    case vbPixels: return TwipsPerDot();
    default: return 1;
  }
}

double Surface::UnitTwipsY() const {
  switch (scaleMode_) {
    case vbUser: return DrawableHeight() / userHeight_;
    case vbPoints: return 20;
    case vbPixels: return TwipsPerDot();
    default: return 1;
  }
}

void Surface::SetScaleMode(int mode) {
  if (mode < vbUser || mode > vbPixels) Raise(ErrInvalidPropertyValue);
  if (mode == vbUser) {
    if (scaleMode_ != vbUser) {
      // Entering user mode freezes the current scale, so coordinates keep their meaning: 12240
      // twips in pixels of 15 give a width of 816, and 12240 / 816 is 15 again. The four values
      // must be read before scaleMode_ changes, since their getters depend on it.
      userLeft_ = ScaleLeft();
      userTop_ = ScaleTop();
      userWidth_ = ScaleWidth();
      userHeight_ = ScaleHeight();
      // The user sizes are divisors in UnitTwipsX and UnitTwipsY, so an empty drawable area must
      // not leave a zero here.
      if (userWidth_ == 0) userWidth_ = 1;
      if (userHeight_ == 0) userHeight_ = 1;
      scaleMode_ = vbUser;
    }
    return;
  }
  scaleMode_ = mode;
}

double Surface::ScaleLeft() const { return scaleMode_ == vbUser ? userLeft_ : 0; }
double Surface::ScaleTop() const { return scaleMode_ == vbUser ? userTop_ : 0; }
double Surface::ScaleWidth() const {
  return scaleMode_ == vbUser ? userWidth_ : DrawableWidth() / UnitTwipsX();
}
double Surface::ScaleHeight() const {
  return scaleMode_ == vbUser ? userHeight_ : DrawableHeight() / UnitTwipsY();
}

void Surface::SetScaleLeft(double value) {
  // The mode comes first: entering user mode overwrites all four user values, and would erase one
  // stored earlier.
  SetScaleMode(vbUser);
  userLeft_ = value;
}
void Surface::SetScaleTop(double value) {
  SetScaleMode(vbUser);
  userTop_ = value;
}
void Surface::SetScaleWidth(double value) {
  if (value == 0) Raise(ErrInvalidPropertyValue);
  SetScaleMode(vbUser);
  userWidth_ = value;
}
void Surface::SetScaleHeight(double value) {
  if (value == 0) Raise(ErrInvalidPropertyValue);
  SetScaleMode(vbUser);
  userHeight_ = value;
}

double Surface::ToTwipsX(double x) const { return (x - ScaleLeft()) * UnitTwipsX(); }
// With a top of 100 and a height of -100 on 15840 twips, y = 100 maps to 0 and y = 0 to 15840, so
// y grows upwards.
double Surface::ToTwipsY(double y) const { return (y - ScaleTop()) * UnitTwipsY(); }
double Surface::ToTwipsWidth(double w) const { return w * UnitTwipsX(); }
double Surface::ToTwipsHeight(double h) const { return h * UnitTwipsY(); }
double Surface::FromTwipsWidth(double w) const { return w / UnitTwipsX(); }
double Surface::FromTwipsHeight(double h) const { return h / UnitTwipsY(); }

// ---- drawing state -------------------------------------------------------

void Surface::SetFontName(const std::string& name) {
  font_.name = name;
  RefreshFont();
}

void Surface::SetFontSize(double points) {
  // Written as a negation so that a NaN is refused too.
  if (!(points > 0) || points > 2160) Raise(ErrInvalidPropertyValue);
  requestedSize_ = points;
  RefreshFont();
}

void Surface::RefreshFont() {
  // Starts from the size asked for, not the one in effect, so rounding does not build up over
  // repeated changes. A device with whole dots at 96 per inch turns 10 points into 13 dots, or
  // 9.75 points; a later font change asks for 10 again.
  SurfaceFont asked = font_;
  asked.size = requestedSize_;
  font_.size = EffectiveFontSize(asked);
}

void Surface::SetDrawWidth(int dots) {
  if (dots < 1 || dots > 32767) Raise(ErrInvalidPropertyValue);
  drawWidth_ = dots;
}
void Surface::SetDrawStyle(int style) {
  if (style < vbSolid || style > vbInsideSolid) Raise(ErrInvalidPropertyValue);
  drawStyle_ = style;
}
void Surface::SetDrawMode(int mode) {
  if (mode < 1 || mode > 16) Raise(ErrInvalidPropertyValue);
  drawMode_ = mode;
}
void Surface::SetFillStyle(int style) {
  if (style < vbFSSolid || style > vbDiagonalCross) Raise(ErrInvalidPropertyValue);
  fillStyle_ = style;
}

SurfacePen Surface::Pen(int32_t color) const {
  SurfacePen pen;
  pen.width = drawWidth_;
  // As in the run time, a wide pen is always solid (or invisible).
  pen.style = drawStyle_;
  if (drawWidth_ > 1 && drawStyle_ != vbInvisible) pen.style = vbSolid;
  if (pen.style == vbInsideSolid) pen.style = vbSolid;
  // A negative colour stands for the current foreground colour.
  pen.color = color < 0 ? foreColor_ : color;
  return pen;
}

// ---- drawing -------------------------------------------------------------

void Surface::Cls() {
  DeviceClear(backColor_);
  // The position returns to the scale's origin, which is not 0,0 when a user scale has another
  // left or top.
  currentX_ = ScaleLeft();
  currentY_ = ScaleTop();
}

void Surface::Line(double x1, double y1, double x2, double y2, int32_t color, LineShape shape) {
  SurfacePen pen = Pen(color);
  double tx1 = ToTwipsX(x1), ty1 = ToTwipsY(y1), tx2 = ToTwipsX(x2), ty2 = ToTwipsY(y2);
  switch (shape) {
    case LineShape::Segment:
      if (pen.style != vbInvisible) DeviceLine(tx1, ty1, tx2, ty2, pen);
      break;
    case LineShape::Box: {
      SurfaceFill fill{fillStyle_, fillColor_};
      // An invisible pen removes only the border; the fill is still sent.
      DeviceBox(tx1, ty1, tx2, ty2, pen.style == vbInvisible ? nullptr : &pen, fill);
      break;
    }
    case LineShape::FilledBox: {
      // Solid in the line's colour, whatever the fill style and draw style are.
      SurfaceFill fill{vbFSSolid, pen.color};
      DeviceBox(tx1, ty1, tx2, ty2, nullptr, fill);
      break;
    }
  }
  currentX_ = x2;
  currentY_ = y2;
}

void Surface::Circle(double x, double y, double radius, int32_t color, double aspect) {
  SurfacePen pen = Pen(color);
  // The radius runs along the longer axis.
  double rx = radius, ry = radius;
  // With a radius of 100, an aspect of 2 gives 50 across and 100 down, and 0.5 gives 100 across
  // and 50 down. The absolute values taken below also keep the radii positive on a reversed scale.
  if (aspect > 1) rx = radius / aspect;
  else ry = radius * std::abs(aspect);
  SurfaceFill fill{fillStyle_, fillColor_};
  // Both radii are measured along the horizontal scale, as the run time does.
  DeviceEllipse(ToTwipsX(x), ToTwipsY(y), std::abs(ToTwipsWidth(rx)), std::abs(ToTwipsWidth(ry)),
                pen, fill);
  currentX_ = x;
  currentY_ = y;
}

double Surface::TextWidth(std::string_view text) const {
  double widest = 0;
  ForEachLine(text, [&](std::string_view line, bool) {
    double width = 0;
    size_t start = 0;
    for (;;) {
      size_t tab = line.find('\t', start);
      std::string_view piece = line.substr(start, tab == std::string_view::npos ? tab : tab - start);
      width += MeasureWidth(font_, piece);
      if (tab == std::string_view::npos) break;
      // Goes to the next tab stop, counted from the line's start: 1.5 stops becomes 2, and exactly
      // 2 becomes 3. The 1e-9 makes a width a hair below a stop count as on it. Print must use the
      // same rule, or measured and drawn widths would differ.
      width = (std::floor(width / kTabStopTwips + 1e-9) + 1) * kTabStopTwips;
      start = tab + 1;
    }
    widest = std::max(widest, width);
  });
  return FromTwipsWidth(widest);
}

double Surface::TextHeight(std::string_view text) const {
  int lines = 0;
  ForEachLine(text, [&](std::string_view, bool) { ++lines; });
  return FromTwipsHeight(lines * LineHeight(font_));
}

void Surface::Print(std::string_view text, bool newLine) {
  // Each line of the text starts at this x, not at the scale's left edge.
  const double left = ToTwipsX(currentX_);
  double y = ToTwipsY(currentY_);
  const double lineHeight = LineHeight(font_);
  const int32_t background = fontTransparent_ ? -1 : backColor_;
  double endX = left;
  ForEachLine(text, [&](std::string_view line, bool last) {
    double x = 0;  // from the line's start
    size_t start = 0;
    for (;;) {
      size_t tab = line.find('\t', start);
      std::string_view piece = line.substr(start, tab == std::string_view::npos ? tab : tab - start);
      if (!piece.empty()) DeviceText(left + x, y, piece, font_, foreColor_, background);
      x += MeasureWidth(font_, piece);
      if (tab == std::string_view::npos) break;
      x = (std::floor(x / kTabStopTwips + 1e-9) + 1) * kTabStopTwips;
      start = tab + 1;
    }
    endX = left + x;
    // Not moved after the last line, so y ends as the top of that line and both branches below can
    // start from it.
    if (!last) y += lineHeight;
  });
  if (newLine) {
    currentX_ = ScaleLeft();
    currentY_ = ScaleTop() + FromTwipsHeight(y + lineHeight);
  } else {
    // Stays just after the last piece, on its line, so that the next Print continues there.
    currentX_ = ScaleLeft() + FromTwipsWidth(endX);
    currentY_ = ScaleTop() + FromTwipsHeight(y);
  }
}

void Surface::PaintPicture(const QImage& picture, double x, double y, double width, double height) {
  if (picture.isNull()) Raise(ErrInvalidPropertyValue);
  double tw, th;
  // Both sizes must be positive to count; giving only one falls back to the picture's own size,
  // where 100 by 50 pixels become 1500 by 750 twips.
  if (width > 0 && height > 0) {
    tw = ToTwipsWidth(width);
    th = ToTwipsHeight(height);
  } else {
    // The picture's own size: one pixel is a screen pixel.
    tw = picture.width() * 15.0;
    th = picture.height() * 15.0;
  }
  DevicePicture(picture, ToTwipsX(x), ToTwipsY(y), tw, th);
}

// ---- pages ---------------------------------------------------------------

void Surface::NewPage() {
  ++page_;
  currentX_ = ScaleLeft();
  currentY_ = ScaleTop();
}

void Surface::EndDoc() {
  page_ = 1;
  currentX_ = ScaleLeft();
  currentY_ = ScaleTop();
}

// The qualified call resets the page and position without running a derived class's EndDoc, which
// may do its own work for a finished document.
void Surface::KillDoc() { Surface::EndDoc(); }

}  // namespace vb
