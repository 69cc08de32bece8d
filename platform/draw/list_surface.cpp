/*
 * Records drawing operations instead of carrying them out, and replays those that touch an exposed
 * rectangle. The drawing members store an operation with the pixels it may touch; Add numbers it,
 * files the number under the bands of rows it crosses and reports the area. PaintExposed collects
 * the numbers of the exposed bands and draws them in ascending order, which is the order of
 * drawing. The base class starts at size zero and so without an image; it lends its fonts and text
 * measurement.
 */
#include "platform/draw/list_surface.h"

#include <QImage>
#include <QPainter>
#include <QRect>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/draw/qt_canvas.h"

namespace vb {

namespace {
constexpr double kScreenDpi = 96;
// Operations are filed by bands of rows, so that a repaint looks only at the
// operations of the bands it crosses.
constexpr int kBandRows = 256;

// Rounds down on both sides of the origin: -7 twips give pixel -1, where a cast alone would give
// 0.
int Dot(double twips) { return static_cast<int>(std::floor(twips / kTwipsPerInch * kScreenDpi)); }
}  // namespace

// One struct serves every kind, and fields a kind does not use keep their defaults. Texts and
// images lie in lists of their own, so a line or a box does not carry room for them.
struct ListOperation {
  enum class Kind { Line, Box, Ellipse, Text, Picture };
  explicit ListOperation(Kind k) : kind(k) {}
  Kind kind;
  // For a picture, x2 and y2 hold its width and height, not a corner; a text uses only x1 and y1.
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // twips; an ellipse's centre and radii
  SurfacePen pen;
  bool withPen = true;
  SurfaceFill fill;
  uint32_t extra = 0;  // a text's or a picture's place in its own list
  QRect bounds;  // pixels it may touch
};

// What a text draws besides its place.
struct ListText {
  std::string text;
  SurfaceFont font;
  int32_t color, background;
};

struct ListSurface::State {
  draw_detail::QtCanvas canvas{kScreenDpi};
  // An operation's number is its place here, and the bands store those numbers. Entries are
  // therefore only appended, until DeviceClear empties all the lists together.
  std::vector<ListOperation> operations;
  std::vector<ListText> texts;
  std::vector<QImage> pictures;
  std::vector<std::vector<uint32_t>> bands;  // operation numbers by band of rows
  // Until the first clear, the background follows BackColor as it stands at each repaint.
  bool cleared = false;
  int32_t clearColor = 0;

  // The operations touching `exposed`, in drawing order.
  std::vector<uint32_t> In(const QRect& exposed) const {
    std::vector<uint32_t> found;
    if (exposed.isEmpty() || bands.empty()) return found;
    // Rows 200 to 600 cross bands 0 to 2. QRect's bottom() is the last row inside, so a rectangle
    // ending at row 255 stays in band 0.
    const int first = std::max(0, exposed.top() / kBandRows);
    const int last = std::min(static_cast<int>(bands.size()) - 1, exposed.bottom() / kBandRows);
    for (int b = first; b <= last; ++b)
      for (uint32_t i : bands[static_cast<size_t>(b)])
        if (operations[i].bounds.intersects(exposed)) found.push_back(i);
    // An operation that crosses several bands is found once in each. Sorting restores the drawing
    // order across bands and brings the repeats together for unique; a single band is already
    // ascending and has no repeats.
    if (last > first) {
      std::sort(found.begin(), found.end());
      found.erase(std::unique(found.begin(), found.end()), found.end());
    }
    return found;
  }
};

ListSurface::ListSurface() : list_(std::make_unique<State>()) {}
ListSurface::~ListSurface() = default;

void ListSurface::SetSize(int widthPixels, int heightPixels) {
  // Nothing is reported to the handler here, and operations beyond the new edges are kept.
  width_ = std::max(0, widthPixels);
  height_ = std::max(0, heightPixels);
}

size_t ListSurface::OperationCount() const { return list_->operations.size(); }
size_t ListSurface::OperationsIn(const QRect& exposed) const { return list_->In(exposed).size(); }

void ListSurface::PaintExposed(QPainter& painter, const QRect& exposed) const {
  const State& s = *list_;
  painter.save();
  // An operation that touches the rectangle only in part is still drawn whole. Without the clip it
  // would cover pixels outside, where later operations are not being repainted over it.
  painter.setClipRect(exposed);
  painter.fillRect(exposed, draw_detail::ToQColor(s.cleared ? s.clearColor : BackColor()));
  for (uint32_t i : s.In(exposed)) {
    const ListOperation& o = s.operations[i];
    switch (o.kind) {
      case ListOperation::Kind::Line: s.canvas.Line(painter, o.x1, o.y1, o.x2, o.y2, o.pen); break;
      case ListOperation::Kind::Box:
        s.canvas.Box(painter, o.x1, o.y1, o.x2, o.y2, o.withPen ? &o.pen : nullptr, o.fill);
        break;
      case ListOperation::Kind::Ellipse:
        s.canvas.Ellipse(painter, o.x1, o.y1, o.x2, o.y2, o.pen, o.fill);
        break;
      case ListOperation::Kind::Text: {
        const ListText& t = s.texts[o.extra];
        s.canvas.Text(painter, painter.device(), o.x1, o.y1, t.text, t.font, t.color, t.background);
        break;
      }
      case ListOperation::Kind::Picture:
        s.canvas.Picture(painter, s.pictures[o.extra], o.x1, o.y1, o.x2, o.y2);
        break;
    }
  }
  painter.restore();
}

void ListSurface::Add(ListOperation&& o) {
  State& s = *list_;
  // Taken before the push, so it is the place the operation is about to get.
  const uint32_t number = static_cast<uint32_t>(s.operations.size());
  // An operation with empty bounds or wholly above row 0 is kept and counted, but filed under no
  // band, so it is never painted.
  if (!o.bounds.isEmpty() && o.bounds.bottom() >= 0) {
    // Bounds from row 250 to row 520 file the number under bands 0, 1 and 2. Bands are made only
    // as far down as an operation reaches.
    const int first = std::max(0, o.bounds.top() / kBandRows);
    const int last = o.bounds.bottom() / kBandRows;
    if (static_cast<int>(s.bands.size()) <= last) s.bands.resize(static_cast<size_t>(last) + 1);
    for (int b = first; b <= last; ++b) s.bands[static_cast<size_t>(b)].push_back(number);
  }
  // Copied because the operation is moved away next. The handler is called after the push, so one
  // that paints at once finds the new operation.
  const QRect changed = o.bounds;
  s.operations.push_back(std::move(o));
  if (changedArea_) changedArea_(changed);
}

void ListSurface::DeviceClear(int32_t color) {
  State& s = *list_;
  // A clear covers all that came before, so the earlier operations can be dropped and the list
  // does not grow from one redraw to the next.
  s.operations.clear();
  s.texts.clear();
  s.pictures.clear();
  s.bands.clear();
  s.cleared = true;
  s.clearColor = color;
  if (changedArea_) changedArea_(QRect(0, 0, width_, height_));
}

// The pixels between two corners, widened by a pen's width on every side.
static QRect Around(double x1, double y1, double x2, double y2, int pen) {
  // One pixel more than the pen: a line from 0 to 150 twips with a pen of 1 covers pixels 0 to 10
  // and gets bounds from -2 to 12.
  const int margin = pen + 1;
  const int left = Dot(std::min(x1, x2)) - margin, right = Dot(std::max(x1, x2)) + margin;
  const int top = Dot(std::min(y1, y2)) - margin, bottom = Dot(std::max(y1, y2)) + margin;
  return QRect(QPoint(left, top), QPoint(right, bottom));
}

void ListSurface::DeviceLine(double x1, double y1, double x2, double y2, const SurfacePen& pen) {
  ListOperation o(ListOperation::Kind::Line);
  o.x1 = x1, o.y1 = y1, o.x2 = x2, o.y2 = y2, o.pen = pen;
  o.bounds = Around(x1, y1, x2, y2, pen.width);
  Add(std::move(o));
}

void ListSurface::DeviceBox(double x1, double y1, double x2, double y2, const SurfacePen* pen,
                            const SurfaceFill& fill) {
  ListOperation o(ListOperation::Kind::Box);
  o.x1 = x1, o.y1 = y1, o.x2 = x2, o.y2 = y2, o.fill = fill;
  o.withPen = pen != nullptr;
  if (pen) o.pen = *pen;
  o.bounds = Around(x1, y1, x2, y2, pen ? pen->width : 0);
  Add(std::move(o));
}

void ListSurface::DeviceEllipse(double cx, double cy, double rx, double ry, const SurfacePen& pen,
                                const SurfaceFill& fill) {
  ListOperation o(ListOperation::Kind::Ellipse);
  o.x1 = cx, o.y1 = cy, o.x2 = rx, o.y2 = ry, o.pen = pen, o.fill = fill;
  // Centre and radii become corners: a centre at 300 with a radius of 150 spans 150 to 450.
  o.bounds = Around(cx - rx, cy - ry, cx + rx, cy + ry, pen.width);
  Add(std::move(o));
}

void ListSurface::DeviceText(double x, double y, std::string_view line, const SurfaceFont& font,
                             int32_t color, int32_t background) {
  ListOperation o(ListOperation::Kind::Text);
  o.x1 = x, o.y1 = y;
  o.extra = static_cast<uint32_t>(list_->texts.size());
  // The view is copied into a string, since the caller's characters need not outlive this call.
  list_->texts.push_back({std::string(line), font, color, background});
  // Glyphs may reach a little past the advance: a line height of slack.
  const double h = LineHeight(font);
  // With a line height of 240, a text 600 wide at x 1000 gets 760 to 1840, before the margin that
  // Around adds.
  o.bounds = Around(x - h, y, x + MeasureWidth(font, line) + h, y + h, 1);
  Add(std::move(o));
}

void ListSurface::DevicePicture(const QImage& picture, double x, double y, double width,
                                double height) {
  ListOperation o(ListOperation::Kind::Picture);
  o.x1 = x, o.y1 = y, o.x2 = width, o.y2 = height;
  o.extra = static_cast<uint32_t>(list_->pictures.size());
  // A QImage shares its pixels until one side changes them, so a picture drawn many times need not
  // be held many times.
  list_->pictures.push_back(picture);
  o.bounds = Around(x, y, x + width, y + height, 0);
  Add(std::move(o));
}

}  // namespace vb
