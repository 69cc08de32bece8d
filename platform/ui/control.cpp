/*
 * Wraps Qt widgets as controls whose members work in twips and whose events are stored callbacks.
 * A control registers itself as live and joins its form when built; its widget comes later through
 * Attach, which installs one event filter on it. That filter translates Qt input into calls of
 * RaiseEvent, which runs each handler under Guard. Handlers may destroy the control they run for,
 * so the filter rechecks that it is alive before going on. Drags share one record of the control
 * they are over, and the set of live controls decides whether a pointer carried by a drag may be
 * used.
 */
#include "platform/ui/control.h"

#include <QApplication>
#include <QCursor>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QIcon>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QPointer>
#include <QTimer>
#include <QPalette>
#include <QWidget>
#include <unistd.h>

#include <cstdint>
#include <unordered_set>

#include "platform/cp1252.h"
#include "platform/runtime.h"
#include "platform/strings.h"
#include "platform/ui/form.h"
#include "platform/ui/guard.h"
#include "platform/ui/system_colors.h"
#include "platform/ui/qt_input.h"

namespace vb {

const char* const kTagMimeType = "application/x-telvora-tag";

namespace {

// Holds two decimal numbers separated by a space: the process id and the address of the dragged
// control. MakeDragData writes them and ReadDragData expects exactly these two parts.
const char* const kSourceMimeType = "application/x-telvora-source";

// Holds back the second press of a double click and its release, until the
// double-click time has gone by.
class RestOfDoubleClick : public QObject {
 public:
  RestOfDoubleClick() {
    started_.start();
    qApp->installEventFilter(this);
    // Ends the wait when no second press came. Once a press has been swallowed the timer does
    // nothing, because its release must be swallowed too. With an interval of 400 ms, a press at
    // 200 and its release at 450 are both held back, and the release ends the filter.
    QTimer::singleShot(QApplication::doubleClickInterval(), this, [this] {
      if (!pressed_) Finish();
    });
  }
  bool eventFilter(QObject*, QEvent* event) override {
    if (done_) return false;
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
        // The timer can fire late when a handler kept the event loop busy, so the elapsed time is
        // checked here as well. A press after the interval is a new click and passes.
        if (!pressed_ && started_.elapsed() > QApplication::doubleClickInterval()) {
          Finish();
          return false;
        }
        pressed_ = true;
        return true;
      case QEvent::MouseButtonRelease:
        // A release with no swallowed press before it belongs to an earlier press, so it goes
        // through and the wait continues.
        if (!pressed_) return false;
        Finish();
        return true;
      default:
        return false;
    }
  }

 private:
  // Runs from inside eventFilter, so the object cannot be deleted on the spot. Until the event
  // loop deletes it, done_ makes it let everything through.
  void Finish() {
    done_ = true;
    qApp->removeEventFilter(this);
    deleteLater();
  }
  QElapsedTimer started_;
  bool pressed_ = false, done_ = false;
};

// Built on first use, so setting the hook does not depend on the order in which static objects are
// initialized. LiveControls and Survol work the same way.
std::function<void(const std::string&)>& HelpHook() {
  static std::function<void(const std::string&)> hook;
  return hook;
}

std::unordered_set<const Control*>& LiveControls() {
  static std::unordered_set<const Control*> live;
  return live;
}

// The control a drag of ours is over, with what it carries: Qt tells a
// widget that the drag left it before the next one hears it enter, and a
// drag over a control inside another one reaches the outer one, so the
// leaving is told once the drag has gone elsewhere (another control, or
// after the event loop's turn with no control taking it).
struct DragEnCours {
  Control* cible = nullptr;
  DragSource source;
  unsigned tour = 0;  // counts the drag's moves over a control
};
DragEnCours& Survol() {
  static DragEnCours survol;
  return survol;
}

// The drag has left the control it was over: its DragOver hears vbLeave.
void Quitter_Survol() {
  DragEnCours& s = Survol();
  Control* cible = s.cible;
  // Cleared before the handler runs: a handler that lets the event loop turn cannot cause a second
  // vbLeave for the same control. The live check then covers a control deleted while the drag was
  // over it. A leave has no position, so X and Y are 0.
  s.cible = nullptr;
  if (cible && LiveControls().count(cible) && cible->DragOver) Control::RaiseEvent(cible->DragOver, s.source, 0.0, 0.0, vbLeave);
}

}  // namespace

void SetHelpLineHook(std::function<void(const std::string&)> hook) { HelpHook() = std::move(hook); }

// Does nothing while no hook is installed.
void WriteHelpLine(const std::string& text) {
  if (HelpHook()) HelpHook()(text);
}

bool IsLiveControl(const Control* control) { return LiveControls().count(control) != 0; }

void EndDoubleClickIfCovered(const QWidget* before, int globalX, int globalY) {
  // Nothing under the mouse (a window not on the screen) holds nothing back.
  const QWidget* under = QApplication::widgetAt(globalX, globalY);
  // A null `before` does not stop the wait: if the click destroyed the widget it landed on,
  // whatever is now under the mouse counts as having covered it.
  if (!under || under == before) return;
  new RestOfDoubleClick();
}

// The Tag is read whatever program the drag comes from. The address means something only in the
// process that wrote it, so the process id must match before it is turned back into a pointer, and
// that pointer is looked up among the live controls before it is dereferenced. Otherwise the Tag
// stands alone, with Index -1 and a null control. Missing source data splits into a single part
// and fails the size test.
DragSource ReadDragData(const QMimeData* data) {
  DragSource s;
  QByteArray tag = data->data(QString::fromLatin1(kTagMimeType));
  s.Tag.assign(tag.constData(), static_cast<size_t>(tag.size()));
  QList<QByteArray> parts = data->data(QString::fromLatin1(kSourceMimeType)).split(' ');
  if (parts.size() == 2 && parts[0].toLongLong() == static_cast<long long>(::getpid())) {
    auto* c = reinterpret_cast<Control*>(static_cast<quintptr>(parts[1].toULongLong()));
    if (IsLiveControl(c)) {
      s.control = c;
      s.Name = c->Name();
      s.Index = c->Index();
      s.FormName = c->Parent().Name();
    }
  }
  return s;
}


// The event filter of a control's widgets: turns Qt's mouse, key, focus and
// drop events into the control's events.
class ControlEvents : public QObject {
 public:
  // The widget is the filter's QObject parent, so the filter dies with it. The control keeps only
  // a plain pointer to both.
  ControlEvents(Control* control, QWidget* widget) : QObject(widget), control_(control) {}
  // Covers the case where Qt deletes the widget first, for example along with its parent widget.
  // The control's pointers are cleared, so its later destructor does not delete the widget twice
  // and its members fall back to their answers without a widget.
  ~ControlEvents() override {
    if (control_) {
      control_->widget_ = nullptr;
      control_->events_ = nullptr;
    }
  }
  // Covers the opposite case, where the control goes first: the filter must not write into a
  // control that is being destroyed.
  void Release() { control_ = nullptr; }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!control_) return false;
    if (PassedOnFromInside(watched, event)) return false;
    Control& c = *control_;
    switch (event->type()) {
      case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        double x, y;
        Position(watched, e->position(), x, y);
        // The handler may unload the control, which can delete this filter. `alive` has to be
        // tested before control_, since control_ is a member of the object that may be gone;
        // control_ alone is null when the control was released but the filter still exists.
        QPointer<QObject> alive(this);
        Control::RaiseEvent(c.MouseDown, ButtonOf(e->button()), ShiftOf(e->modifiers()), x, y);
        if (alive && control_ && c.dragMode_ == vbAutomatic && e->button() == Qt::LeftButton) {
          // The drag runs to its end inside this call. Returning true keeps the press from the
          // widget, which would otherwise start its own reaction to it.
          c.StartDrag();
          return true;
        }
        return false;
      }
      case QEvent::MouseButtonRelease: {
        auto* e = static_cast<QMouseEvent*>(event);
        double x, y;
        Position(watched, e->position(), x, y);
        QPointer<QObject> alive(this);
        Control::RaiseEvent(c.MouseUp, ButtonOf(e->button()), ShiftOf(e->modifiers()), x, y);
        if (alive && control_ && c.ClickOnMouseUp() && e->button() == Qt::LeftButton) {
          const QPoint at = e->globalPosition().toPoint();
          // Taken before Click runs, so that it can be compared with what lies under the mouse
          // afterwards. The QPointer turns null if the handler destroys that widget.
          QPointer<QWidget> dessous(QApplication::widgetAt(at));
          Control::RaiseEvent(c.Click);
          EndDoubleClickIfCovered(dessous, at.x(), at.y());
        }
        return false;
      }
      case QEvent::MouseButtonDblClick: {
        Control::RaiseEvent(c.DblClick);
        return false;
      }
      case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        double x, y;
        Position(watched, e->position(), x, y);
        if (c.helpLine_) {
          auto& line = c.helpLine_;
          // The text is computed under the guard too, so an error in it is handled like one in an
          // event. It is asked for again at each move and can therefore change while the mouse
          // stays on the control.
          Control::RaiseEvent([&] { WriteHelpLine(line()); });
        }
        Control::RaiseEvent(c.MouseMove, ButtonsOf(e->buttons()), ShiftOf(e->modifiers()), x, y);
        return false;
      }
      case QEvent::KeyPress: return KeyPressed(static_cast<QKeyEvent*>(event));
      case QEvent::KeyRelease: {
        auto* e = static_cast<QKeyEvent*>(event);
        int code = KeyCodeOf(e);
        if (code == 0) return false;
        if (c.form_->PreviewKeyUp(code, ShiftOf(e->modifiers()))) return true;
        Control::RaiseEvent(c.KeyUp, code, ShiftOf(e->modifiers()));
        // The handler receives `code` by reference. Setting it to 0 swallows the key; another
        // value does not change what the widget receives.
        return code == 0;
      }
      // A menu that opens takes the focus for its popup only: as in the run
      // time, the field neither loses nor gets the focus for it.
      case QEvent::FocusIn:
        // Only the outer widget's focus changes count, not those of the inner widgets that the
        // filter also watches.
        if (watched == c.widget_ && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
          Control::RaiseEvent(c.GotFocus);
        return false;
      case QEvent::FocusOut:
        if (watched == c.widget_ && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
          Control::RaiseEvent(c.LostFocus);
        return false;
      case QEvent::DragEnter:
      case QEvent::DragMove: {
        auto* e = static_cast<QDragMoveEvent*>(event);
        // File drops are settled before the drags between controls and never touch the shared drag
        // record, so they raise no DragOver.
        if (c.OLEDragDrop && e->mimeData()->hasUrls()) {
          e->acceptProposedAction();
          return true;
        }
        if (!e->mimeData()->hasFormat(QString::fromLatin1(kTagMimeType)) || !(c.DragDrop || c.DragOver))
          return false;
        e->acceptProposedAction();
        DragEnCours& survol = Survol();
        // Marks that a control took the drag, which cancels a leave still waiting in the DragLeave
        // timer.
        ++survol.tour;
        // When a drag goes from control A to control B, B arrives here with A as the recorded
        // target: A hears vbLeave first, then B hears vbEnter, and B's next move gives vbOver. The
        // old source must still be in the record when A is told, so it is replaced only after
        // that.
        const bool entree = survol.cible != &c;
        if (entree) Quitter_Survol();
        DragSource source = Decode(e->mimeData());
        survol.cible = &c;
        survol.source = source;
        if (c.DragOver) {
          double x, y;
          Position(watched, e->position(), x, y);
          Control::RaiseEvent(c.DragOver, source, x, y, entree ? vbEnter : vbOver);
        }
        return true;
      }
      case QEvent::DragLeave: {
        // Qt tells the innermost widget. A control that holds others is left
        // too when the drag moves onto one inside it: there the leaving
        // counts only when no control took the drag meanwhile.
        if (!Survol().cible) return false;
        if (!Survol().cible->ContainerWidget()) {
          Quitter_Survol();
          return false;
        }
        // If the count is 7 now and an inner control takes the drag before the timer fires, it is
        // 8 by then and nothing more happens here. If it is still 7, the drag really went away and
        // the leave is told.
        const unsigned tour = Survol().tour;
        QTimer::singleShot(0, [tour] {
          if (Survol().tour == tour) Quitter_Survol();
        });
        return false;
      }
      case QEvent::Drop: {
        auto* e = static_cast<QDropEvent*>(event);
        if (c.OLEDragDrop && e->mimeData()->hasUrls()) {
          std::vector<std::string> files;
          for (const QUrl& url : e->mimeData()->urls())
            if (url.isLocalFile()) files.push_back(S(url.toLocalFile()));
          e->acceptProposedAction();
          c.DropFiles(files);
          return true;
        }
        if (!e->mimeData()->hasFormat(QString::fromLatin1(kTagMimeType))) return false;
        double x, y;
        Position(watched, e->position(), x, y);
        e->acceptProposedAction();
        // A drop ends the drag where it is: no leaving is told.
        Survol().cible = nullptr;
        // Makes a leave still waiting in its timer out of date, so it cannot act on the target of
        // a later drag.
        ++Survol().tour;
        c.DropFrom(Decode(e->mimeData()), x, y);
        return true;
      }
      default:
        return false;
    }
  }

  static DragSource Decode(const QMimeData* data) { return ReadDragData(data); }

 private:
  // The drag over the control, for its leave.
  // A mouse event that a control inside this one did not take comes on to
  // this one: only the innermost control raises its events.
  static bool PassedOnFromInside(QObject* watched, QEvent* event) {
    switch (event->type()) {
      case QEvent::MouseButtonPress: case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick: case QEvent::MouseMove: break;
      default: return false;
    }
    // Qt hands the parent a copy of the event: same time, type and place.
    struct Seen {
      quint64 stamp = 0;
      int type = 0;
      QPointF global;
      QPointer<QWidget> widget;
    };
    // Shared by the filters of all controls, since the inner and the outer widget usually belong
    // to different ones. A press on a label in a frame is recorded by the label's filter; if the
    // label ignores it, the frame gets the same time, type and place, is found to be an ancestor
    // of the label, and raises nothing. The QPointer keeps a widget deleted by its handler from
    // being compared.
    static Seen last;
    auto* e = static_cast<QMouseEvent*>(event);
    auto* w = qobject_cast<QWidget*>(watched);
    bool same = e->timestamp() == last.stamp && static_cast<int>(event->type()) == last.type &&
                e->globalPosition() == last.global;
    if (same && w && last.widget && w->isAncestorOf(last.widget)) return true;
    last = Seen{e->timestamp(), static_cast<int>(event->type()), e->globalPosition(), w};
    return false;
  }

  void Position(QObject* watched, QPointF p, double& x, double& y) const {
    QPointF at = p;
    auto* w = qobject_cast<QWidget*>(watched);
    // An inner widget reports positions from its own corner, so they are moved to the control's
    // corner through screen coordinates. For a viewport at (2, 20) in its control, the point (10,
    // 5) becomes (12, 25) pixels, or 180 and 375 twips.
    if (w && control_->widget_ && w != control_->widget_)
      at = control_->widget_->mapFromGlobal(w->mapToGlobal(p));
    x = at.x() * kTwipsPerPixel;
    y = at.y() * kTwipsPerPixel;
  }

  // Runs KeyDown first and then, for keys that have a character, KeyPress; the form previews each
  // before the control. Returning true keeps the key from the widget. That also happens when a
  // handler destroyed the control, as there is nothing left to deliver to. A handler swallows the
  // key by setting its code to 0.
  bool KeyPressed(QKeyEvent* e) {
    Control& c = *control_;
    QPointer<QObject> alive(this);
    int shift = ShiftOf(e->modifiers());
    int code = KeyCodeOf(e);
    if (code != 0) {
      if (c.form_->PreviewKeyDown(code, shift, &c)) return true;
      if (!alive || !control_) return true;
      Control::RaiseEvent(c.KeyDown, code, shift);
      if (!alive || !control_) return true;
      if (code == 0) return true;
    }
    int ascii = KeyAsciiOf(e);
    if (ascii == 0) return false;
    int typed = ascii;
    if (c.form_->PreviewKeyPress(ascii, &c)) return true;
    if (!alive || !control_) return true;
    Control::RaiseEvent(c.KeyPress, ascii);
    if (!alive || !control_) return true;
    if (ascii == 0) return true;
    // If KeyPress turned 97 into 65, the control is asked to put in 65 itself. When
    // KeyPressReplaces returns false, as the base class does, the widget still receives the key as
    // typed.
    if (ascii != typed) return c.KeyPressReplaces(typed, ascii);
    return false;
  }

  Control* control_;
};

Control::Control(Form& form, std::string name, int index)
    : form_(&form), name_(std::move(name)), index_(index) {
  LiveControls().insert(this);
  form_->AddControl(this);
}

// Leaves the live set first, so a drag that still names this control no longer finds it. Release
// must come before the widget's deletion, because that deletes the filter as well. Deleting a null
// widget_ is harmless.
Control::~Control() {
  LiveControls().erase(this);
  form_->RemoveControl(this);
  if (events_) static_cast<ControlEvents*>(events_)->Release();
  delete widget_;
}

// One filter serves the outer widget and the inner ones, so they all raise the same control's
// events. Mouse tracking is needed to get moves with no button held, and Qt sends drag events only
// to widgets that accept drops.
void Control::Attach(QWidget* widget, std::vector<QWidget*> watched) {
  widget_ = widget;
  auto* events = new ControlEvents(this, widget);
  events_ = events;
  watched.insert(watched.begin(), widget);
  for (QWidget* w : watched) {
    w->installEventFilter(events);
    w->setMouseTracking(true);
    w->setAcceptDrops(true);
  }
  widget->show();
}

// For inner widgets that appear after Attach. Before Attach there is no filter to install, so the
// call does nothing.
void Control::Watch(QWidget* inner) {
  if (!events_ || !inner) return;
  inner->installEventFilter(events_);
  inner->setMouseTracking(true);
  inner->setAcceptDrops(true);
}

// A container that cannot hold controls is passed over, and the form's client area is used
// instead.
QWidget* Control::ParentWidget() const {
  if (container_ && container_->ContainerWidget()) return container_->ContainerWidget();
  return form_->client();
}

void Control::SetContainer(Control* container) {
  container_ = container;
  if (!widget_) return;
  QRect g = widget_->geometry();
  // Qt hides a widget when its parent changes and may move it, so geometry and visibility are put
  // back. The numbers stay the same but now count from the new parent's corner.
  widget_->setParent(ParentWidget());
  widget_->setGeometry(g);
  widget_->setVisible(visible_ && !offTab_);
}

std::string Control::ToolTipText() const { return widget_ ? S(widget_->toolTip()) : std::string(); }
void Control::SetToolTipText(const std::string& text) {
  if (widget_) widget_->setToolTip(Q(text));
}

// Qt also answers false while a parent widget is disabled.
bool Control::Enabled() const { return widget_ ? widget_->isEnabled() : true; }
void Control::SetEnabled(bool enabled) {
  if (widget_) widget_->setEnabled(enabled);
}
// visible_ and offTab_ are kept apart so that a control hidden by code stays hidden when its tab
// is shown again, and one made visible on a hidden tab waits for that tab.
void Control::SetOffTab(bool off) {
  offTab_ = off;
  if (widget_) widget_->setVisible(visible_ && !offTab_);
}

void Control::SetVisible(bool visible) {
  visible_ = visible;
  if (widget_) widget_->setVisible(visible && !offTab_);
  // LayoutAligned skips hidden controls, so hiding or showing an aligned one changes the room left
  // for the others.
  if (align_ != vbAlignNone) form_->ArrangeAligned();
}

// Values read back are whole pixels: setting Left to 100 twips places the widget at pixel 7, and
// Left then returns 105.
double Control::Left() const { return widget_ ? ToTwips(widget_->x()) : 0; }
double Control::Top() const { return widget_ ? ToTwips(widget_->y()) : 0; }
double Control::Width() const { return widget_ ? ToTwips(widget_->width()) : 0; }
double Control::Height() const { return widget_ ? ToTwips(widget_->height()) : 0; }
void Control::SetLeft(double twips) { Move(twips); }
void Control::SetTop(double twips) { Move(Left(), twips); }
void Control::SetWidth(double twips) { Move(Left(), Top(), twips); }
void Control::SetHeight(double twips) { Move(Left(), Top(), Width(), twips); }

void Control::Move(double left, double top, double width, double height) {
  if (!widget_) return;
  QRect g = widget_->geometry();
  if (left != kKeep) g.moveLeft(ToPixels(left));
  if (top != kKeep) g.moveTop(ToPixels(top));
  // Negative sizes become 0. The left and top edges were placed before this, and setWidth and
  // setHeight move only the right and bottom edges.
  if (width != kKeep) g.setWidth(std::max(0, ToPixels(width)));
  if (height != kKeep) g.setHeight(std::max(0, ToPixels(height)));
  widget_->setGeometry(g);
}

void Control::SetAlign(int align) {
  align_ = align;
  form_->ArrangeAligned();
}

// The four margins are running totals that each control enlarges for the next, so the order of the
// calls decides who gets the corners. In an area of 400 by 300, a top bar 30 high takes (0, 0,
// 400, 30) and sets top to 30; a left bar 50 wide then takes (0, 30, 50, 270). Only the thickness
// of the bar is its own.
void Control::LayoutAligned(int& top, int& bottom, int& left, int& right, int width, int height) {
  if (!widget_ || !visible_) return;
  int h = widget_->height(), w = widget_->width();
  switch (align_) {
    case vbAlignTop: widget_->setGeometry(left, top, width - left - right, h); top += h; break;
    case vbAlignBottom: widget_->setGeometry(left, height - bottom - h, width - left - right, h); bottom += h; break;
    case vbAlignLeft: widget_->setGeometry(left, top, w, height - top - bottom); left += w; break;
    case vbAlignRight: widget_->setGeometry(width - right - w, top, w, height - top - bottom); right += w; break;
    default: break;
  }
}

void Control::SetFocus() {
  if (widget_) widget_->setFocus(Qt::OtherFocusReason);
}
void Control::Refresh() {
  if (widget_) widget_->update();
}
void Control::ZOrder(int position) {
  if (!widget_) return;
  if (position == 0) widget_->raise();
  else widget_->lower();
}

void Control::SetPicture(const QIcon&) {}
QIcon Control::Picture() const { return {}; }
void Control::SetDragIcon(const QIcon& icon) { dragIcon_ = std::make_unique<QIcon>(icon); }
QIcon Control::DragIcon() const { return dragIcon_ ? *dragIcon_ : QIcon(); }
void Control::SetMouseIcon(const QIcon& icon) {
  mouseIcon_ = std::make_unique<QIcon>(icon);
  // Applies the pointer again so that a control already set to vbCustom shows the new icon at
  // once.
  SetMousePointer(mousePointer_);
}
QIcon Control::MouseIcon() const { return mouseIcon_ ? *mouseIcon_ : QIcon(); }

void Control::SetMousePointer(int pointer) {
  mousePointer_ = pointer;
  if (!widget_) return;
  switch (pointer) {
    case vbArrow: widget_->setCursor(Qt::ArrowCursor); break;
    case vbCrosshair: widget_->setCursor(Qt::CrossCursor); break;
    case vbIbeam: widget_->setCursor(Qt::IBeamCursor); break;
    case vbHourglass: widget_->setCursor(Qt::WaitCursor); break;
    case vbCustom:
      // The hot spot is the icon's top left corner. Without a usable icon the widget goes back to
      // its parent's cursor.
      if (mouseIcon_ && !mouseIcon_->isNull()) widget_->setCursor(QCursor(mouseIcon_->pixmap(32, 32), 0, 0));
      else widget_->unsetCursor();
      break;
    default: widget_->unsetCursor(); break;
  }
}

namespace {
// Red is the low byte, so 0xFF8000 gives red 0, green 128 and blue 255. RgbOf is the inverse and
// drops the alpha.
QColor ColorOf(int32_t rgb) { return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF); }
int32_t RgbOf(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }
}  // namespace

int32_t SystemColor(int index) {
  const QPalette p = QApplication::palette();
  switch (index) {
    case 5: return RgbOf(p.color(QPalette::Base));
    case 13: return RgbOf(p.color(QPalette::Highlight));
    default: return RgbOf(p.color(QPalette::Window));
  }
}

int32_t Control::BackColor() const { return widget_ ? RgbOf(widget_->palette().color(widget_->backgroundRole())) : 0; }
// Kinds of widgets paint their background with different palette roles, so all three get the
// colour. Without autoFillBackground, plain widgets such as labels would not paint it.
void Control::SetBackColor(int32_t color) {
  if (!widget_) return;
  QPalette p = widget_->palette();
  p.setColor(QPalette::Window, ColorOf(color));
  p.setColor(QPalette::Base, ColorOf(color));
  p.setColor(QPalette::Button, ColorOf(color));
  widget_->setPalette(p);
  widget_->setAutoFillBackground(true);
}
int32_t Control::ForeColor() const { return widget_ ? RgbOf(widget_->palette().color(widget_->foregroundRole())) : 0; }
void Control::SetForeColor(int32_t color) {
  if (!widget_) return;
  QPalette p = widget_->palette();
  p.setColor(QPalette::WindowText, ColorOf(color));
  p.setColor(QPalette::Text, ColorOf(color));
  p.setColor(QPalette::ButtonText, ColorOf(color));
  widget_->setPalette(p);
}

std::string Control::FontName() const { return widget_ ? S(widget_->font().family()) : std::string(); }
void Control::SetFontName(const std::string& name) {
  if (!widget_) return;
  QFont f = widget_->font();
  f.setFamily(Q(name));
  widget_->setFont(f);
  FontChanged();
}
// Qt returns -1 here for a font whose size was set in pixels.
double Control::FontSize() const { return widget_ ? widget_->font().pointSizeF() : 0; }
void Control::SetFontSize(double points) {
  if (!widget_ || points <= 0) return;
  QFont f = widget_->font();
  f.setPointSizeF(points);
  widget_->setFont(f);
}
bool Control::FontBold() const { return widget_ && widget_->font().bold(); }
void Control::SetFontBold(bool bold) {
  if (!widget_) return;
  QFont f = widget_->font();
  f.setBold(bold);
  widget_->setFont(f);
}
bool Control::FontItalic() const { return widget_ && widget_->font().italic(); }
void Control::SetFontItalic(bool italic) {
  if (!widget_) return;
  QFont f = widget_->font();
  f.setItalic(italic);
  widget_->setFont(f);
}
bool Control::FontUnderline() const { return widget_ && widget_->font().underline(); }
void Control::SetFontUnderline(bool underline) {
  if (!widget_) return;
  QFont f = widget_->font();
  f.setUnderline(underline);
  widget_->setFont(f);
}

// The widest line counts, not the sum of the lines. Without a widget the application's font is
// used.
double Control::TextWidth(const std::string& text) const {
  QFontMetrics fm(widget_ ? widget_->font() : QApplication::font());
  int widest = 0;
  for (const QString& line : Q(text).split(u'\n')) widest = std::max(widest, fm.horizontalAdvance(line));
  return ToTwips(widest);
}
double Control::TextHeight(const std::string& text) const {
  QFontMetrics fm(widget_ ? widget_->font() : QApplication::font());
  // Text without a line break, even empty text, is one line high. With a font height of 16 pixels,
  // "a\nb" gives 32 pixels, or 480 twips.
  int lines = static_cast<int>(Q(text).count(u'\n')) + 1;
  return ToTwips(fm.height() * lines);
}

// Actions other than vbBeginDrag do nothing.
void Control::Drag(int action) {
  if (action == vbBeginDrag) StartDrag();
}

QMimeData* MakeDragData(const Control& source) {
  auto* data = new QMimeData;
  const std::string& tag = source.Tag();
  // The size is given explicitly, so a Tag with zero bytes in it arrives whole.
  data->setData(QString::fromLatin1(kTagMimeType), QByteArray(tag.data(), static_cast<qsizetype>(tag.size())));
  data->setData(QString::fromLatin1(kSourceMimeType),
                QByteArray::number(static_cast<long long>(::getpid())) + ' ' +
                    QByteArray::number(static_cast<qulonglong>(reinterpret_cast<quintptr>(&source))));
  return data;
}

void Control::StartDrag() {
  if (!widget_) return;
  auto* drag = new QDrag(widget_);
  // The QDrag takes ownership of the data, and Qt deletes the QDrag itself after the drag.
  drag->setMimeData(MakeDragData(*this));
  if (dragIcon_ && !dragIcon_->isNull()) drag->setPixmap(dragIcon_->pixmap(32, 32));
  // Returns only when the drag has ended, so the DragOver and DragDrop handlers of this program's
  // controls run inside this call.
  drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
}

void Control::DropFrom(const DragSource& source, double x, double y) { RaiseEvent(DragDrop, source, x, y); }

void Control::DropFiles(const std::vector<std::string>& files) { RaiseEvent(OLEDragDrop, files); }

void Control::RaiseEvent(const std::function<void()>& handler) {
  // A handler may replace itself (or its control's handlers) while it runs.
  std::function<void()> running = handler;
  if (running) Guard(running);
}

// Event handlers are not copied; ControlArray::Load wires them after this. The icons are
// duplicated because each control owns its own.
void Control::CopyFrom(const Control& model) {
  tag_ = model.tag_;
  dragMode_ = model.dragMode_;
  helpLine_ = model.helpLine_;
  if (model.dragIcon_) dragIcon_ = std::make_unique<QIcon>(*model.dragIcon_);
  if (model.mouseIcon_) mouseIcon_ = std::make_unique<QIcon>(*model.mouseIcon_);
  // Must come before the geometry is copied, as positions count from the container's corner.
  if (model.container_ != container_) SetContainer(model.container_);
  if (widget_ && model.widget_) {
    widget_->setGeometry(model.widget_->geometry());
    widget_->setFont(model.widget_->font());
    widget_->setToolTip(model.widget_->toolTip());
    widget_->setEnabled(model.widget_->isEnabled());
    widget_->setPalette(model.widget_->palette());
    widget_->setAutoFillBackground(model.widget_->autoFillBackground());
  }
  // Comes after the mouse icon is copied, because vbCustom builds its cursor from it.
  SetMousePointer(model.mousePointer_);
}

void DisposeLater(std::unique_ptr<Control> control) {
  if (!control) return;
  // Hiding first, while the control is still in its form, lets an aligned control give its room
  // back to the others.
  control->SetVisible(false);
  control->Parent().RemoveControl(control.get());
  Control* raw = control.release();
  // The callback now owns the control. Until it runs, IsLiveControl still answers true for it, so
  // an event handler of the control that is still running keeps a valid object.
  DeleteWhenIdle([raw] { delete raw; });
}

// CheckFree also uses this for indexes outside 0 to 32767, such as -1. Callers go on to use the
// element right after the check, so this must not return.
void RaiseNoElement(const std::string& name, int index) {
  Raise(340, "L'élément " + std::to_string(index) + " du groupe de contrôles " + name + " n'existe pas");
}
void RaiseAlreadyLoaded(const std::string& name, int index) {
  Raise(360, "L'élément " + std::to_string(index) + " du groupe de contrôles " + name + " est déjà chargé");
}
void RaiseDesignElement(const std::string& name, int index) {
  Raise(362, "L'élément " + std::to_string(index) + " du groupe de contrôles " + name +
                 " fait partie de la fenêtre et ne peut pas être déchargé");
}

}  // namespace vb
