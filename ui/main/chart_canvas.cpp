/*
 * Paints a canvas and its boxes in one widget and passes that widget's mouse events to the boxes.
 * A box that changes asks its canvas to repaint its rectangle; the widget later calls
 * CadreFamille::Paint, which draws the surface and then the visible boxes in index order. For the
 * mouse, the widget finds the box with CaseEn, converts the position and raises the box's event.
 * Box and canvas point to each other, so SetContainer, Ajouter, Retirer and both destructors must
 * keep canvas_ and cases_ in step.
 */
#include "ui/main/chart_canvas.h"

#include <QApplication>
#include <QDrag>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QPalette>
#include <QToolTip>
#include <QWidget>

#include <algorithm>

#include "platform/cp1252.h"
#include "platform/draw/qt_canvas.h"
#include "platform/ui/basic_controls.h"
#include "platform/ui/qt_input.h"

namespace {

using vb::draw_detail::ToQColor;
using vb::draw_detail::ToQFont;

// Red goes in the low byte: red 255, green 128, blue 0 gives 255 + 128 * 256 = 33023.
int32_t Rgb(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

// The caption as a label shows it: "&" marks an access key, "&&" is one "&".
QString SansTouche(const std::string& caption) {
  std::string out;
  for (size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&') {
      if (i + 1 < caption.size() && caption[i + 1] == '&') out += caption[++i];
      continue;
    }
    if (caption[i] == '\r' && i + 1 < caption.size() && caption[i + 1] == '\n') continue;
    out += caption[i];
  }
  return Q(out);
}

}  // namespace

// The canvas's widget: paints the exposed part and turns the mouse into the
// events of the box under it. A box pressed keeps the mouse until release,
// as a window does.
class CadreFamilleWidget : public QWidget {
 public:
  CadreFamilleWidget(CadreFamille* cadre, QWidget* parent) : QWidget(parent), cadre_(cadre) {
    // Qt does not clear the exposed area first, so Paint has to cover it completely.
    setAttribute(Qt::WA_OpaquePaintEvent);
  }
  // Called by the canvas's destructor, since the widget may outlive it; the handlers then find
  // neither canvas nor box.
  void Release() { cadre_ = nullptr; }

 protected:
  void paintEvent(QPaintEvent* e) override {
    if (!cadre_) return;
    QPainter p(this);
    cadre_->Paint(p, e->rect());
  }

  void mousePressEvent(QMouseEvent* e) override {
    CaseFamille* c = Sous(e->position());
    presse_ = c ? c->Index() : -1;
    apresDouble_ = false;
    depart_ = e->position().toPoint();
    if (c) Souris(c, c->MouseDown, e);
  }

  void mouseDoubleClickEvent(QMouseEvent* e) override {
    CaseFamille* c = Sous(e->position());
    presse_ = c ? c->Index() : -1;
    apresDouble_ = true;
    if (c) vb::Control::RaiseEvent(c->DblClick);
  }

  void mouseMoveEvent(QMouseEvent* e) override {
    if (CaseFamille* c = Case(presse_)) {
      // A drag asked for by Drag() starts once the pointer is the system's drag distance away from
      // the press, so a slightly shaky click stays a click.
      if (c->dragPending_ && (e->buttons() & Qt::LeftButton) &&
          (e->position().toPoint() - depart_).manhattanLength() >= QApplication::startDragDistance()) {
        Glisser(c);
        return;
      }
      Souris(c, c->MouseMove, e);
      return;
    }
    CaseFamille* c = Sous(e->position());
    const int survol = c ? c->Index() : -1;
    if (survol != survole_) {
      survole_ = survol;
      if (c && c->MousePointer() == vb::vbArrow) setCursor(Qt::ArrowCursor);
      else if (cadre_) cadre_->SetMousePointer(cadre_->MousePointer());
    }
    if (c) Souris(c, c->MouseMove, e);
  }

  void mouseReleaseEvent(QMouseEvent* e) override {
    CaseFamille* c = Case(presse_);
    // Qt ends a double-click with a second release, which must raise MouseUp but no further Click.
    const bool double_ = apresDouble_;
    // Cleared before the events are raised, so that a handler running its own event loop does not
    // find the box still holding the mouse.
    presse_ = -1;
    apresDouble_ = false;
    if (!c) return;
    const int index = c->Index();
    Souris(c, c->MouseUp, e);
    // Looked up again by index, because the MouseUp handler may have removed the box and left c
    // pointing to nothing.
    c = Case(index);
    if (c && !double_ && e->button() == Qt::LeftButton && c->Contains(e->position().toPoint().x(),
                                                                       e->position().toPoint().y())) {
      const QPoint at = e->globalPosition().toPoint();
      QPointer<QWidget> dessous(QApplication::widgetAt(at));
      vb::Control::RaiseEvent(c->Click);
      // The person window opened by the central box comes up under the mouse.
      vb::EndDoubleClickIfCovered(dessous, at.x(), at.y());
    }
  }

  bool event(QEvent* e) override {
    if (e->type() == QEvent::ToolTip) {
      auto* h = static_cast<QHelpEvent*>(e);
      CaseFamille* c = Sous(h->pos());
      if (c && !c->ToolTipText().empty()) QToolTip::showText(h->globalPos(), Q(c->ToolTipText()), this);
      else QToolTip::hideText();
      return true;
    }
    return QWidget::event(e);
  }

 private:
  CaseFamille* Sous(QPointF at) const {
    return cadre_ ? cadre_->CaseEn(static_cast<int>(at.x()), static_cast<int>(at.y())) : nullptr;
  }
  CaseFamille* Case(int index) const {
    if (!cadre_ || index < 0) return nullptr;
    auto it = cadre_->cases_.find(index);
    return it == cadre_->cases_.end() ? nullptr : it->second;
  }
  // A mouse event of box c, the position in twips from the box's corner.
  void Souris(CaseFamille* c, const std::function<void(int, int, double, double)>& event, QMouseEvent* e) {
    // A move has no button of its own in Qt, so the buttons held down are passed instead. The
    // position can be negative or past the box, as a pressed box keeps the mouse.
    const int bouton = e->type() == QEvent::MouseMove ? vb::ButtonsOf(e->buttons()) : vb::ButtonOf(e->button());
    const double x = (e->position().x() - c->x_) * vb::kTwipsPerPixel;
    const double y = (e->position().y() - c->y_) * vb::kTwipsPerPixel;
    vb::Control::RaiseEvent(event, bouton, vb::ShiftOf(e->modifiers()), x, y);
  }
  void Glisser(CaseFamille* c) {
    // exec runs until the drop, so the request and the press are given up first; a press still
    // recorded would send later moves to this box.
    c->dragPending_ = false;
    presse_ = -1;
    auto* drag = new QDrag(this);
    drag->setMimeData(vb::MakeDragData(*c));
    const QIcon icone = c->DragIcon();
    if (!icone.isNull()) drag->setPixmap(icone.pixmap(32, 32));
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
  }

  CadreFamille* cadre_;
  // Indexes rather than pointers, -1 for none: a box destroyed between two events is then simply
  // not found by Case.
  int presse_ = -1, survole_ = -1;
  bool apresDouble_ = false;
  QPoint depart_;
};

// ---- CaseFamille ----

CaseFamille::CaseFamille(vb::Form& form, std::string name, int index)
    : vb::Control(form, std::move(name), index) {
  const QPalette palette = QApplication::palette();
  back_ = Rgb(palette.color(QPalette::Window));
  fore_ = Rgb(palette.color(QPalette::WindowText));
  const QFont f = QApplication::font();
  font_.name = S(f.family());
  font_.size = f.pointSizeF();
}

CaseFamille::~CaseFamille() {
  if (canvas_) canvas_->Retirer(this);
}

void CaseFamille::Changed() const {
  if (canvas_ && visible_) canvas_->Repeindre(QRect(x_, y_, w_, h_));
}
void CaseFamille::Refresh() { Changed(); }

void CaseFamille::SetCaption(const std::string& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  Changed();
}
void CaseFamille::SetAlignment(int alignment) {
  alignment_ = alignment;
  Changed();
}
void CaseFamille::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = true;  // painted once more where it was, or where it now shows
  Changed();
  // Changed ignores a hidden box, hence the true above. The repaint is queued, so the box has its
  // new state by the time Qt paints.
  visible_ = visible;
}

void CaseFamille::SetContainer(vb::Control* container) {
  vb::Control::SetContainer(container);
  auto* cadre = dynamic_cast<CadreFamille*>(container);
  if (cadre == canvas_) return;
  // Retirer needs canvas_ still on the old canvas, which it asks to repaint; Ajouter needs it
  // already on the new one. A container that is not a CadreFamille gives null and leaves the box
  // without a canvas.
  if (canvas_) canvas_->Retirer(this);
  canvas_ = cadre;
  if (canvas_) canvas_->Ajouter(this);
}

void CaseFamille::Move(double left, double top, double width, double height) {
  const QRect avant(x_, y_, w_, h_);
  if (left != vb::kKeep) x_ = vb::ToPixels(left);
  if (top != vb::kKeep) y_ = vb::ToPixels(top);
  if (width != vb::kKeep) w_ = std::max(0, vb::ToPixels(width));
  if (height != vb::kKeep) h_ = std::max(0, vb::ToPixels(height));
  if (canvas_ && visible_) {
    // Both rectangles are repainted: the old one to uncover the drawing beneath, the new one to
    // show the box.
    canvas_->Repeindre(avant);
    Changed();
  }
}

void CaseFamille::SetBackColor(int32_t color) {
  back_ = color;
  Changed();
}
void CaseFamille::SetForeColor(int32_t color) {
  fore_ = color;
  Changed();
}
void CaseFamille::SetFontName(const std::string& name) {
  font_.name = name;
  Changed();
}
void CaseFamille::SetFontSize(double points) {
  if (points <= 0) return;
  font_.size = points;
  Changed();
}
void CaseFamille::SetFontBold(bool bold) {
  font_.bold = bold;
  Changed();
}

double CaseFamille::TextWidth(const std::string& text) const {
  QFontMetrics fm = canvas_ && canvas_->widget() ? QFontMetrics(ToQFont(font_), canvas_->widget())
                                                 : QFontMetrics(ToQFont(font_));
  int widest = 0;
  for (const QString& line : Q(text).split(u'\n')) widest = std::max(widest, fm.horizontalAdvance(line));
  return vb::ToTwips(widest);
}
double CaseFamille::TextHeight(const std::string& text) const {
  QFontMetrics fm = canvas_ && canvas_->widget() ? QFontMetrics(ToQFont(font_), canvas_->widget())
                                                 : QFontMetrics(ToQFont(font_));
  // Line breaks plus one, so an empty text still has the height of one line.
  const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
  return vb::ToTwips(fm.height() * lines);
}

void CaseFamille::Drag(int action) { dragPending_ = action == vb::vbBeginDrag; }

void CaseFamille::CopyFrom(const vb::Control& model) {
  vb::Control::CopyFrom(model);
  if (auto* m = dynamic_cast<const CaseFamille*>(&model)) {
    // The fields are set directly so that one Changed at the end serves them together; visible_,
    // canvas_ and dragPending_ are not among them.
    caption_ = m->caption_;
    toolTip_ = m->toolTip_;
    alignment_ = m->alignment_;
    x_ = m->x_, y_ = m->y_, w_ = m->w_, h_ = m->h_;
    back_ = m->back_;
    fore_ = m->fore_;
    font_ = m->font_;
    SetMousePointer(m->MousePointer());
    Changed();
  }
}

void CaseFamille::Paint(QPainter& p) const {
  const QRect r(x_, y_, w_, h_);
  // Filled even without a caption, so that the box hides the drawing under it.
  p.fillRect(r, ToQColor(back_));
  if (caption_.empty()) return;
  p.setFont(ToQFont(font_));
  p.setPen(ToQColor(fore_));
  const Qt::Alignment a = alignment_ == vb::vbCenter ? Qt::AlignHCenter
                          : alignment_ == vb::vbRightJustify ? Qt::AlignRight
                                                              : Qt::AlignLeft;
  p.drawText(r, static_cast<int>(a | Qt::AlignTop), SansTouche(caption_));
}

// ---- CadreFamille ----

CadreFamille::CadreFamille(vb::Form& form, std::string name, int index)
    : vb::Control(form, std::move(name), index) {
  Attach(new CadreFamilleWidget(this, ParentWidget()));
  surface_.SetBackColor(vb::Control::BackColor());
  surface_.SetChangedArea([this](const QRect& area) { Repeindre(area); });
}

CadreFamille::~CadreFamille() {
  if (auto* w = static_cast<CadreFamilleWidget*>(widget())) w->Release();
  // A box may outlive the canvas; without this its destructor would call Retirer on a destroyed
  // object.
  for (auto& [i, c] : cases_) c->canvas_ = nullptr;
}

vb::ListSurface& CadreFamille::Surface() const {
  if (QWidget* w = widget()) {
    // The surface takes the widget's size when it is next used, not on a resize event, which is
    // why this const method may change it.
    if (w->width() != surface_.WidthPixels() || w->height() != surface_.HeightPixels())
      surface_.SetSize(w->width(), w->height());
  }
  return surface_;
}

void CadreFamille::Cls() { Surface().Cls(); }

void CadreFamille::SetBackColor(int32_t color) {
  vb::Control::SetBackColor(color);
  surface_.SetBackColor(color);
  Repeindre(QRect(0, 0, surface_.WidthPixels(), surface_.HeightPixels()));
}

void CadreFamille::Ajouter(CaseFamille* box) {
  cases_[box->Index()] = box;
  box->Changed();
}

void CadreFamille::Retirer(CaseFamille* box) {
  auto it = cases_.find(box->Index());
  // A later box with the same index takes over the entry in Ajouter; comparing the pointers keeps
  // the earlier box from removing it.
  if (it != cases_.end() && it->second == box) {
    box->Changed();
    cases_.erase(it);
  }
}

void CadreFamille::Repeindre(const QRect& area) const {
  QWidget* w = widget();
  if (w && w->isVisible() && !area.isEmpty()) w->update(area);
}

CaseFamille* CadreFamille::CaseEn(int x, int y) const {
  // Goes from the highest index down, the reverse of the painting order, so the box seen on top is
  // found first.
  for (auto it = cases_.rbegin(); it != cases_.rend(); ++it)
    if (it->second->visible_ && it->second->Contains(x, y)) return it->second;
  return nullptr;
}

int CadreFamille::CasesDans(const QRect& area) const {
  int n = 0;
  for (const auto& [i, c] : cases_)
    if (c->visible_ && QRect(c->x_, c->y_, c->w_, c->h_).intersects(area)) ++n;
  return n;
}

void CadreFamille::Paint(QPainter& p, const QRect& area) const {
  Surface().PaintExposed(p, area);
  p.save();
  // A box that crosses the edge of the area paints its full rectangle, and the clip cuts it there;
  // restore gives the caller back its clip, font and pen.
  p.setClipRect(area);
  for (const auto& [i, c] : cases_)
    if (c->visible_ && QRect(c->x_, c->y_, c->w_, c->h_).intersects(area)) c->Paint(p);
  p.restore();
}
