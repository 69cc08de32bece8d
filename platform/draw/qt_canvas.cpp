#include "platform/draw/qt_canvas.h"

#include <QFontMetricsF>
#include <QImage>
#include <cmath>
#include <vector>

#include "platform/cp1252.h"
#include "platform/draw/polices.h"

namespace vb::draw_detail {

QColor ToQColor(int32_t rgb) { return QColor(rgb & 255, (rgb >> 8) & 255, (rgb >> 16) & 255); }

QFont ToQFont(const SurfaceFont& font) {
  QFont f(Q(Famille_Installee(font.name)));
  f.setPointSizeF(font.size);
  f.setBold(font.bold);
  f.setItalic(font.italic);
  f.setUnderline(font.underline);
  return f;
}

// The widths of the texts measured with one font: a chart measures
// thousands of labels in a few fonts and sizes (whole numbers of dots), two
// or three times each, and building the metrics and shaping a text cost far
// more than a look-up. An open table of hashes, widths and places in one
// string of all the texts, so that a look-up reads one slot and one text
// where a map of strings follows a bucket, its nodes and their texts.
class QtCanvas::Largeurs {
 public:
  // The width kept for the text, or null.
  const double* Trouver(std::string_view texte, size_t hachage) const;
  // Keeps the width of a text not kept yet; a text too long is not kept.
  void Ajouter(std::string_view texte, size_t hachage, double largeur);
  void Vider();

 private:
  struct Case {
    size_t hachage = 0;
    uint32_t debut = 0, longueur = 0;  // longueur 0: a free slot
    double largeur = 0;
  };
  size_t Place(std::string_view texte, size_t hachage) const;
  std::vector<Case> cases_;  // a power of two, at most half full
  std::string textes_;
  size_t nombre_ = 0;
};

struct QtCanvas::Metriques {
  QFontMetricsF metrics;
  Largeurs largeurs;
  double hauteur = -1;  // of a line, once measured
};

QtCanvas::QtCanvas(double dpi) : dpi_(dpi) {}
QtCanvas::~QtCanvas() = default;

int QtCanvas::Dot(double twips) const { return static_cast<int>(std::lround(twips * dpi_ / kTwipsPerInch)); }

double QtCanvas::EffectiveFontSize(double points) const {
  if (outlines_) return points;
  double dots = std::max(1.0, std::round(points * dpi_ / 72));
  return dots * 72 / dpi_;
}

void QtCanvas::SetOutlineText(bool on) {
  if (on == outlines_) return;
  outlines_ = on;
  metriques_.clear();
  largeurs_ = 0;
  Oublier_Recentes();
}

QFont QtCanvas::Font(const SurfaceFont& font) const {
  QFont f = ToQFont(font);
  if (outlines_) {
    // The font engine takes whole pixel sizes: the outlines are taken at a
    // size many times larger and scaled back when measured and drawn.
    f.setPointSizeF(font.size * kAgrandi);
    f.setHintingPreference(QFont::PreferNoHinting);
  }
  return f;
}

void QtCanvas::Oublier_Recentes() const {
  recentes_.fill(Recente{});
  prochaineRecente_ = 0;
}

namespace {
bool MemePolice(const SurfaceFont& a, const SurfaceFont& b) {
  return a.size == b.size && a.bold == b.bold && a.italic == b.italic && a.underline == b.underline &&
         a.name == b.name;
}
}  // namespace

QtCanvas::Metriques& QtCanvas::Metriques_Police(const QPaintDevice* device, const SurfaceFont& font) const {
  for (const Recente& r : recentes_)
    if (r.metriques && r.device == device && MemePolice(r.font, font)) return *r.metriques;
  constexpr size_t kPolices = 512;
  std::string cle = font.name;
  cle.push_back('\0');
  cle.append(reinterpret_cast<const char*>(&font.size), sizeof font.size);
  cle.append(reinterpret_cast<const char*>(&device), sizeof device);
  cle.push_back(static_cast<char>(font.bold + 2 * font.italic + 4 * font.underline));
  auto trouvee = metriques_.find(cle);
  if (trouvee == metriques_.end()) {
    if (metriques_.size() >= kPolices) {
      metriques_.clear();
      largeurs_ = 0;
      Oublier_Recentes();
    }
    auto metriques = std::make_unique<Metriques>(Metriques{QFontMetricsF(Font(font), device), {}, -1});
    trouvee = metriques_.emplace(std::move(cle), std::move(metriques)).first;
  }
  recentes_[prochaineRecente_] = {device, font, trouvee->second.get()};
  prochaineRecente_ = (prochaineRecente_ + 1) % recentes_.size();
  return *trouvee->second;
}

size_t QtCanvas::Largeurs::Place(std::string_view texte, size_t hachage) const {
  const size_t masque = cases_.size() - 1;
  for (size_t k = hachage & masque;; k = (k + 1) & masque) {
    const Case& c = cases_[k];
    if (c.longueur == 0) return k;
    if (c.hachage == hachage && c.longueur == texte.size() &&
        std::string_view(textes_).substr(c.debut, c.longueur) == texte)
      return k;
  }
}

const double* QtCanvas::Largeurs::Trouver(std::string_view texte, size_t hachage) const {
  if (cases_.empty()) return nullptr;
  const Case& c = cases_[Place(texte, hachage)];
  return c.longueur ? &c.largeur : nullptr;
}

void QtCanvas::Largeurs::Ajouter(std::string_view texte, size_t hachage, double largeur) {
  // Long lines are rare and their shaping costs far more than a look-up; the
  // places of the texts kept stay below 2^32.
  constexpr size_t kTexteMaxi = 4096;
  if (texte.empty() || texte.size() > kTexteMaxi) return;
  if (2 * (nombre_ + 1) > cases_.size()) {
    std::vector<Case> anciennes(std::max<size_t>(64, 2 * cases_.size()));
    anciennes.swap(cases_);
    const size_t masque = cases_.size() - 1;
    for (const Case& c : anciennes) {
      if (c.longueur == 0) continue;
      size_t k = c.hachage & masque;
      while (cases_[k].longueur != 0) k = (k + 1) & masque;
      cases_[k] = c;
    }
  }
  Case& c = cases_[Place(texte, hachage)];
  if (c.longueur != 0) return;
  c = {hachage, static_cast<uint32_t>(textes_.size()), static_cast<uint32_t>(texte.size()), largeur};
  textes_.append(texte);
  ++nombre_;
}

void QtCanvas::Largeurs::Vider() {
  cases_.clear();
  textes_.clear();
  nombre_ = 0;
}

double QtCanvas::MeasureWidth(const QPaintDevice* device, const SurfaceFont& font,
                              std::string_view line) const {
  // Enough for the labels of a large chart in all its sizes: the same chart
  // laid out again on the device shapes no text anew.
  constexpr size_t kLargeurs = 1 << 16;
  if (line.empty()) return 0;
  Metriques& m = Metriques_Police(device, font);
  const size_t hachage = std::hash<std::string_view>{}(line);
  if (const double* trouvee = m.largeurs.Trouver(line, hachage)) return *trouvee;
  if (largeurs_ >= kLargeurs) {
    for (auto& [cle, metriques] : metriques_) metriques->largeurs.Vider();
    largeurs_ = 0;
  }
  const double largeur = m.metrics.horizontalAdvance(Q(line)) / Agrandi() * TwipsPerDot();
  m.largeurs.Ajouter(line, hachage, largeur);
  ++largeurs_;
  return largeur;
}

double QtCanvas::LineHeight(const QPaintDevice* device, const SurfaceFont& font) const {
  Metriques& m = Metriques_Police(device, font);
  if (m.hauteur < 0) m.hauteur = std::ceil(m.metrics.height() / Agrandi()) * TwipsPerDot();
  return m.hauteur;
}

QPen QtCanvas::ToQPen(const SurfacePen& pen) const {
  QPen p(ToQColor(pen.color));
  p.setWidth(pen.width);
  switch (pen.style) {
    case vbDash: p.setStyle(Qt::DashLine); break;
    case vbDot: p.setStyle(Qt::DotLine); break;
    case vbDashDot: p.setStyle(Qt::DashDotLine); break;
    case vbDashDotDot: p.setStyle(Qt::DashDotDotLine); break;
    case vbInvisible: p.setStyle(Qt::NoPen); break;
    default: p.setStyle(Qt::SolidLine); break;
  }
  p.setCapStyle(Qt::FlatCap);
  return p;
}

static QBrush ToQBrush(const SurfaceFill& fill) {
  QColor c = ToQColor(fill.color);
  switch (fill.style) {
    case vbFSSolid: return QBrush(c, Qt::SolidPattern);
    case vbHorizontalLine: return QBrush(c, Qt::HorPattern);
    case vbVerticalLine: return QBrush(c, Qt::VerPattern);
    case vbUpwardDiagonal: return QBrush(c, Qt::BDiagPattern);
    case vbDownwardDiagonal: return QBrush(c, Qt::FDiagPattern);
    case vbCross: return QBrush(c, Qt::CrossPattern);
    case vbDiagonalCross: return QBrush(c, Qt::DiagCrossPattern);
    default: return QBrush(Qt::NoBrush);
  }
}

void QtCanvas::Clear(QPainter& painter, int32_t color, int width, int height) const {
  painter.fillRect(QRect(0, 0, width, height), ToQColor(color));
}

void QtCanvas::Line(QPainter& painter, double x1, double y1, double x2, double y2,
                    const SurfacePen& pen) const {
  painter.setPen(ToQPen(pen));
  painter.drawLine(QPoint(Dot(x1), Dot(y1)), QPoint(Dot(x2), Dot(y2)));
}

void QtCanvas::Box(QPainter& painter, double x1, double y1, double x2, double y2,
                   const SurfacePen* pen, const SurfaceFill& fill) const {
  int l = Dot(std::min(x1, x2)), r = Dot(std::max(x1, x2));
  int t = Dot(std::min(y1, y2)), b = Dot(std::max(y1, y2));
  QBrush brush = ToQBrush(fill);
  if (brush.style() != Qt::NoBrush) painter.fillRect(QRect(QPoint(l, t), QPoint(r, b)), brush);
  if (pen) {
    painter.setPen(ToQPen(*pen));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(l, t, r - l, b - t));
  }
}

void QtCanvas::Ellipse(QPainter& painter, double cx, double cy, double rx, double ry,
                       const SurfacePen& pen, const SurfaceFill& fill) const {
  painter.setPen(ToQPen(pen));
  painter.setBrush(ToQBrush(fill));
  painter.drawEllipse(QPoint(Dot(cx), Dot(cy)), Dot(rx), Dot(ry));
  painter.setBrush(Qt::NoBrush);
}

void QtCanvas::Text(QPainter& painter, const QPaintDevice* device, double x, double y,
                    std::string_view line, const SurfaceFont& font, int32_t color,
                    int32_t background) const {
  QFont f = Font(font);
  QFontMetricsF metrics(f, device);
  QString text = Q(line);
  const double k = Agrandi();
  if (background >= 0) {
    painter.fillRect(QRectF(Dot(x), Dot(y), metrics.horizontalAdvance(text) / k, std::ceil(metrics.height() / k)),
                     ToQColor(background));
  }
  painter.setFont(f);
  painter.setPen(ToQColor(color));
  if (k == 1) {
    painter.drawText(QPointF(Dot(x), Dot(y) + metrics.ascent()), text);
    return;
  }
  painter.save();
  painter.translate(Dot(x), Dot(y));
  painter.scale(1 / k, 1 / k);
  painter.drawText(QPointF(0, metrics.ascent()), text);
  painter.restore();
}

void QtCanvas::Picture(QPainter& painter, const QImage& picture, double x, double y,
                       double width, double height) const {
  painter.drawImage(QRect(Dot(x), Dot(y), Dot(width), Dot(height)), picture);
}

}  // namespace vb::draw_detail
