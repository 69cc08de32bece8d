#include "platform/ui/form.h"

#include <QCloseEvent>
#include <QCursor>
#include <QEventLoop>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QScreen>
#include <QUrl>

#include <algorithm>

#include "platform/cp1252.h"
#include "platform/jobs.h"
#include "platform/runtime.h"
#include "platform/strings.h"
#include "platform/ui/basic_controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/menu.h"
#include "platform/ui/qt_input.h"

namespace vb {
namespace {

// Never destroyed: a form that outlives main() (a static of a program or of
// a test) still takes itself out of it at its end.
std::vector<Form*>& Registry() {
  static auto* forms = new std::vector<Form*>;
  return *forms;
}

Form*& Active() {
  static Form* active = nullptr;
  return active;
}

MDIForm*& MdiFrame() {
  static MDIForm* frame = nullptr;
  return frame;
}

std::vector<ModalHook*>& Hooks() {
  static std::vector<ModalHook*> hooks;
  return hooks;
}

bool NoScreen() {
  return QGuiApplication::platformName() == QStringLiteral("offscreen") ||
         QGuiApplication::platformName() == QStringLiteral("minimal");
}

// Makes `form` the active window: Deactivate for the one before, Activate
// for the new one.
void SetActive(Form* form) {
  Form* old = Active();
  if (form == old) return;
  Active() = form;
  if (old && old->Loaded()) Guard([&] { old->Form_Deactivate(); });
  if (form && Active() == form) Guard([&] { form->Form_Activate(); });
}

QMdiSubWindow* SubWindowOf(const Form* form) {
  MDIForm* frame = MdiFrame();
  if (!frame || !form->MDIChild()) return nullptr;
  for (QMdiSubWindow* sub : frame->area()->subWindowList())
    if (sub->widget() == static_cast<QWidget*>(form->window())) return sub;
  return nullptr;
}

// True while the area activates a child without making it the active window.
bool& PassingQuietly() {
  static bool quietly = false;
  return quietly;
}

Form* FormOfSub(const QMdiSubWindow* sub) {
  for (Form* f : Registry())
    if (f->MDIChild() && static_cast<QWidget*>(f->window()) == sub->widget()) return f;
  return nullptr;
}

// Before the active child `sub` is hidden or closed, the child that was
// active before it comes back to the front. Done first, so that the focus
// goes to that window and not to whichever window follows in the focus
// chain (the area would then activate that one).
void ActivatePrevious(QMdiSubWindow* sub) {
  QMdiArea* area = MdiFrame()->area();
  if (area->activeSubWindow() != sub) return;
  const auto history = area->subWindowList(QMdiArea::ActivationHistoryOrder);
  for (auto it = history.rbegin(); it != history.rend(); ++it) {
    if (*it == sub || !(*it)->isVisible() || !FormOfSub(*it)) continue;
    // A window outside the frame that is active (a dialog) stays so: the
    // child is activated when the frame is.
    const Form* active = Active();
    const bool outside = active && active->Loaded() && !active->MDIChild() && active != MdiFrame();
    PassingQuietly() = outside;
    (*it)->raise();
    area->setActiveSubWindow(*it);
    PassingQuietly() = false;
    return;
  }
}

// The focus of the MDI frame goes into its active child: the widget that
// had it there, else the child's first one. Code that ran while another
// window was active (a chooser, a question) may have set the focus in
// another child, which the frame would then bring to the front when it is
// active again, over the window the user was working in.
void FocusInActiveChild(MDIForm& frame) {
  QMdiSubWindow* sub = frame.area()->activeSubWindow();
  if (!sub || !sub->isVisible() || !sub->widget()) return;
  QWidget* focus = frame.window()->focusWidget();
  // The focus in the child, or in a bar of the frame itself, stays.
  if (focus && (sub->isAncestorOf(focus) || !frame.area()->isAncestorOf(focus))) return;
  QWidget* inner = sub->widget();
  QWidget* target = inner->focusWidget();
  if (!target || !target->isVisible() || !target->isEnabled() || target->focusPolicy() == Qt::NoFocus) {
    target = nullptr;
    for (QWidget* w = inner->nextInFocusChain(); w && w != inner; w = w->nextInFocusChain())
      if (inner->isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
        target = w;
        break;
      }
  }
  (target ? target : static_cast<QWidget*>(sub))->setFocus(Qt::ActiveWindowFocusReason);
}

QWidget* OuterOf(const Form* form) {
  if (QMdiSubWindow* sub = SubWindowOf(form)) return sub;
  return static_cast<QWidget*>(form->window());
}

// The widget that carries the window's border: its frame inside the MDI
// frame, nullptr for a child of the MDI frame not shown yet.
QWidget* BorderOf(const Form* form) {
  if (QMdiSubWindow* sub = SubWindowOf(form)) return sub;
  if (form->MDIChild() && MdiFrame()) return nullptr;
  return static_cast<QWidget*>(form->window());
}

}  // namespace

// The window of a form: passes closing, resizing, activation and the keys
// that no control took to the form.
class FormWindow : public QMainWindow {
 public:
  explicit FormWindow(Form* form) : form_(form) {}
  void Release() { form_ = nullptr; }

 protected:
  void closeEvent(QCloseEvent* e) override {
    e->ignore();
    if (form_) form_->CloseRequested();
  }
  void resizeEvent(QResizeEvent* e) override {
    QMainWindow::resizeEvent(e);
    if (form_) form_->Resized();
  }
  bool event(QEvent* e) override {
    if (e->type() == QEvent::WindowActivate && form_) {
      if (auto* frame = dynamic_cast<MDIForm*>(form_)) FocusInActiveChild(*frame);
      form_->Activated();
    }
    return QMainWindow::event(e);
  }
  // Keys that no control took: the window's own key events, then its
  // Default and Cancel buttons.
  void keyPressEvent(QKeyEvent* e) override {
    if (!form_) return;
    int shift = ShiftOf(e->modifiers());
    int code = KeyCodeOf(e);
    if (code) {
      if (!form_->KeyPreview()) Guard([&] { form_->Form_KeyDown(code, shift); });
      if (code == 0 || form_->PreviewKeyDown(code, shift, nullptr)) return;
    }
    int ascii = KeyAsciiOf(e);
    if (!ascii) return;
    if (form_->KeyPreview()) form_->PreviewKeyPress(ascii, nullptr);
    else Guard([&] { form_->Form_KeyPress(ascii); });
  }

 private:
  Form* form_;
};

// Mouse, paint and drops on the client area itself.
class ClientEvents : public QObject {
 public:
  ClientEvents(Form* form, QObject* parent) : QObject(parent), form_(form) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        Guard([&] { form_->Form_MouseDown(ButtonOf(e->button()), ShiftOf(e->modifiers()), e->position().x() * kTwipsPerPixel, e->position().y() * kTwipsPerPixel); });
        return false;
      }
      case QEvent::MouseButtonRelease: {
        auto* e = static_cast<QMouseEvent*>(event);
        Guard([&] { form_->Form_MouseUp(ButtonOf(e->button()), ShiftOf(e->modifiers()), e->position().x() * kTwipsPerPixel, e->position().y() * kTwipsPerPixel); });
        if (e->button() == Qt::LeftButton) Guard([&] { form_->Form_Click(); });
        return false;
      }
      case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        Guard([&] { form_->Form_MouseMove(ButtonsOf(e->buttons()), ShiftOf(e->modifiers()), e->position().x() * kTwipsPerPixel, e->position().y() * kTwipsPerPixel); });
        return false;
      }
      case QEvent::Paint:
        if (watched == form_->client()) Guard([&] { form_->Form_Paint(); });
        return false;
      case QEvent::DragEnter:
      case QEvent::DragMove: {
        auto* e = static_cast<QDragMoveEvent*>(event);
        auto* frame = dynamic_cast<MDIForm*>(form_);
        if (e->mimeData()->hasFormat(QString::fromLatin1(kTagMimeType)) ||
            (frame && frame->FilesDropped && e->mimeData()->hasUrls())) {
          e->acceptProposedAction();
          return true;
        }
        return false;
      }
      case QEvent::Drop: {
        auto* e = static_cast<QDropEvent*>(event);
        auto* frame = dynamic_cast<MDIForm*>(form_);
        if (frame && frame->FilesDropped && e->mimeData()->hasUrls()) {
          std::vector<std::string> files;
          for (const QUrl& url : e->mimeData()->urls())
            if (url.isLocalFile()) files.push_back(S(url.toLocalFile()));
          e->acceptProposedAction();
          Guard([&] { frame->FilesDropped(files); });
          return true;
        }
        if (!e->mimeData()->hasFormat(QString::fromLatin1(kTagMimeType))) return false;
        DragSource source = ReadDragData(e->mimeData());
        e->acceptProposedAction();
        Guard([&] { form_->Form_DragDrop(source, e->position().x() * kTwipsPerPixel, e->position().y() * kTwipsPerPixel); });
        return true;
      }
      default:
        return false;
    }
  }

 private:
  Form* form_;
};

Form::Form(std::string name, bool mdiChild) : name_(std::move(name)), mdiChild_(mdiChild) {
  static const bool owners = [] {
    // A job belongs to the window that is active when it begins.
    Jobs().SetOwnerOfNewJobs([]() -> const void* { return Active(); });
    return true;
  }();
  (void)owners;
  auto* w = new FormWindow(this);
  window_ = w;
  client_ = new QWidget(w);
  w->setCentralWidget(client_);
  w->setWindowTitle(Q(name_));
  w->resize(320, 240);
  client_->setMouseTracking(true);
  client_->setAcceptDrops(true);
  client_->installEventFilter(new ClientEvents(this, client_));
}

Form::~Form() {
  if (loaded_) {
    auto& forms = Registry();
    forms.erase(std::remove(forms.begin(), forms.end(), this), forms.end());
  }
  if (Active() == this) Active() = nullptr;
  static_cast<FormWindow*>(window_)->Release();
  QMdiSubWindow* sub = SubWindowOf(this);
  if (sub && MdiFrame()) {
    MdiFrame()->area()->removeSubWindow(window_);
    delete sub;
  }
  delete window_;
}

std::string Form::Caption() const { return S(window_->windowTitle()); }
void Form::SetCaption(const std::string& caption) { window_->setWindowTitle(Q(caption)); }
bool Form::Visible() const { return loaded_ && OuterOf(this)->isVisible(); }
bool Form::Enabled() const { return window_->isEnabled(); }
void Form::SetEnabled(bool enabled) { window_->setEnabled(enabled); }

double Form::Left() const { return ToTwips(OuterOf(this)->x()); }
double Form::Top() const { return ToTwips(OuterOf(this)->y()); }
double Form::Width() const { return ToTwips(OuterOf(this)->width()); }
double Form::Height() const { return ToTwips(OuterOf(this)->height()); }
void Form::Move(double left, double top, double width, double height) {
  QWidget* w = OuterOf(this);
  QPoint at = w->pos();
  if (left != kKeep) at.setX(ToPixels(left));
  if (top != kKeep) at.setY(ToPixels(top));
  w->move(at);
  QSize size = w->size();
  if (width != kKeep) size.setWidth(std::max(1, ToPixels(width)));
  if (height != kKeep) size.setHeight(std::max(1, ToPixels(height)));
  // A fixed border keeps the user from resizing, not the code.
  if (FixedBorder() && BorderOf(this) == w) w->setFixedSize(size);
  else w->resize(size);
}
// An MDI frame's inner area is the one its child windows show in: what the
// aligned bars leave of it.
double Form::ScaleWidth() const {
  if (auto* frame = dynamic_cast<const MDIForm*>(this)) return ToTwips(frame->area()->contentsRect().width());
  return ToTwips(client_->width());
}
double Form::ScaleHeight() const {
  if (auto* frame = dynamic_cast<const MDIForm*>(this)) return ToTwips(frame->area()->contentsRect().height());
  return ToTwips(client_->height());
}

int Form::WindowState() const {
  QWidget* w = OuterOf(this);
  if (w->isMinimized()) return vbMinimized;
  if (w->isMaximized()) return vbMaximized;
  return vbNormal;
}
void Form::SetWindowState(int state) {
  QWidget* w = OuterOf(this);
  Qt::WindowStates s = w->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
  if (state == vbMinimized) s |= Qt::WindowMinimized;
  if (state == vbMaximized) s |= Qt::WindowMaximized;
  w->setWindowState(s);
}
void Form::SetBorderStyle(int style) {
  if (style == borderStyle_) return;
  borderStyle_ = style;
  ApplyBorder();
}
void Form::ApplyBorder() {
  // A child not shown yet has no frame of its own: Show applies the style.
  QWidget* w = BorderOf(this);
  if (!w) return;
  if (FixedBorder()) {
    w->setFixedSize(w->size());
  } else {
    w->setMinimumSize(0, 0);
    w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  }
  // A dialog border shows the title, the system menu and the close button
  // only; the other styles keep the buttons the window system gives.
  const Qt::WindowFlags flags = w->windowFlags();
  Qt::WindowFlags wanted = flags;
  if (borderStyle_ == vbFixedDialog)
    wanted = (flags & ~Qt::WindowMinMaxButtonsHint) | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
             Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  else if (flags & Qt::CustomizeWindowHint)
    wanted = flags & ~(Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                       Qt::WindowCloseButtonHint);
  if (wanted == flags) return;
  // Changing the flags of a shown window hides it.
  const bool shown = w->isVisible();
  w->setWindowFlags(wanted);
  if (shown) w->show();
}
void Form::SetIcon(const QIcon& icon) { window_->setWindowIcon(icon); }
void Form::SetMousePointer(int pointer) {
  mousePointer_ = pointer;
  if (pointer == vbHourglass) window_->setCursor(Qt::WaitCursor);
  else window_->unsetCursor();
}
double Form::TextWidth(const std::string& text) const {
  QFontMetrics fm(client_->font());
  int widest = 0;
  for (const QString& line : Q(text).split(u'\n')) widest = std::max(widest, fm.horizontalAdvance(line));
  return ToTwips(widest);
}
double Form::TextHeight(const std::string& text) const {
  QFontMetrics fm(client_->font());
  return ToTwips(fm.height() * (static_cast<int>(Q(text).count(u'\n')) + 1));
}

void Form::Load() {
  if (loaded_ || loading_) return;
  loaded_ = true;
  loading_ = true;
  Registry().push_back(this);
  const bool charge = Guard([&] { Form_Load(); });
  loading_ = false;
  // A window whose loading raised is not left half filled, where a command
  // would act on what it did not load: it goes, without its unload
  // handlers, which would do the same.
  if (!charge) FinishUnload();
}

void Form::Show(int modal) {
  if (!loaded_) Load();
  if (!loaded_) return;  // unloaded by its own Load
  if (modal == vbModal && mdiChild_) Raise(ErrInvalidCall, "Une fenêtre fille ne s'affiche pas en modal");
  if (mdiChild_ && MdiFrame()) {
    QMdiSubWindow* sub = SubWindowOf(this);
    if (!sub) {
      // A position and size given before the first showing are those of the
      // child window's outer frame.
      const bool placed = window_->testAttribute(Qt::WA_Resized);
      const QRect design = window_->geometry();
      sub = MdiFrame()->area()->addSubWindow(window_);
      sub->setAttribute(Qt::WA_DeleteOnClose, false);
      if (placed) sub->setGeometry(design);
      if (borderStyle_ != vbSizable) ApplyBorder();
    }
    window_->show();
    sub->show();
    MdiFrame()->area()->setActiveSubWindow(sub);
  } else {
    if (modal == vbModal) window_->setWindowModality(Qt::ApplicationModal);
    window_->show();
    if (!NoScreen()) {
      window_->raise();
      window_->activateWindow();
    }
  }
  ArrangeAligned();
  if (!loaded_) return;
  Form* before = Active();
  SetActive(this);
  if (modal != vbModal || !loaded_) return;

  ModalHook* hook = nullptr;
  for (auto it = Hooks().rbegin(); it != Hooks().rend(); ++it)
    if ((*it)->formAnswer_ && EqualsText((*it)->name_, name_)) { hook = *it; break; }
  inModal_ = true;
  if (hook) {
    ++hook->calls_;
    hook->formAnswer_(*this);
  } else if (NoScreen()) {
    inModal_ = false;
    Hide();
    Raise(ErrInvalidCall, "Fenêtre modale " + name_ + " sans réponse prévue");
  } else {
    QEventLoop loop;
    modalLoop_ = &loop;
    loop.exec();
    modalLoop_ = nullptr;
  }
  inModal_ = false;
  if (loaded_ && Visible()) Hide();
  if (loaded_) window_->setWindowModality(Qt::NonModal);
  // Back to the window that showed it, without a new Activate: it is the
  // active one again, in front, with the focus it had.
  if (Active() != this && Active() != nullptr) return;
  Active() = before && before->Loaded() ? before : nullptr;
  if (!Active() || !Active()->Visible()) return;
  if (QMdiSubWindow* sub = SubWindowOf(before)) {
    PassingQuietly() = true;
    sub->raise();
    MdiFrame()->area()->setActiveSubWindow(sub);
    PassingQuietly() = false;
    FocusInActiveChild(*MdiFrame());
  } else if (!NoScreen()) {
    before->window()->raise();
    before->window()->activateWindow();
  }
}

void Form::Hide() {
  if (QMdiSubWindow* sub = SubWindowOf(this)) ActivatePrevious(sub);
  QWidget* w = OuterOf(this);
  w->hide();
  if (modalLoop_) modalLoop_->quit();
}

bool Form::RunQueryUnload(int mode) {
  int cancel = 0;
  Guard([&] { Form_QueryUnload(cancel, mode); });
  return cancel == 0;
}

bool Form::RunUnload() {
  int cancel = 0;
  Guard([&] { Form_Unload(cancel); });
  return cancel == 0;
}

void Form::FinishUnload() {
  if (!loaded_) return;
  loaded_ = false;
  auto& forms = Registry();
  forms.erase(std::remove(forms.begin(), forms.end(), this), forms.end());
  if (QMdiSubWindow* sub = SubWindowOf(this)) {
    ActivatePrevious(sub);
    sub->hide();
    // Shown again, the window comes up where it was, frame included.
    const QRect outer = sub->geometry();
    QMdiArea* area = MdiFrame()->area();
    area->removeSubWindow(window_);
    area->removeSubWindow(sub);
    sub->deleteLater();
    window_->setParent(nullptr);
    window_->setGeometry(outer);
  }
  window_->hide();
  window_->setWindowModality(Qt::NonModal);
  if (modalLoop_) modalLoop_->quit();
  if (Active() == this) Active() = nullptr;
  auto hooks = std::move(unloadedHooks_);
  unloadedHooks_.clear();
  for (auto& h : hooks) h();
  // A job of this window stops at its next yield; the window itself stays
  // until no handler and no job can still be using it.
  Jobs().WindowGone(this);
  if (deleteOnUnload_ && !deletePending_) {
    deletePending_ = true;
    Form* self = this;
    DeleteWhenIdle([self] {
      self->deletePending_ = false;
      if (!self->Loaded()) delete self;
    });
  }
}

bool Form::Unload(int mode) {
  if (!loaded_) return true;
  if (!RunQueryUnload(mode)) return false;
  if (!RunUnload()) return false;
  FinishUnload();
  return true;
}

void Form::CloseRequested() {
  Guard([&] { Unload(vbFormControlMenu); });
}

void Form::ZOrder(int position) {
  QMdiSubWindow* sub = SubWindowOf(this);
  if (position == 0) {
    if (sub) {
      sub->raise();
      MdiFrame()->area()->setActiveSubWindow(sub);
    } else if (!NoScreen()) {
      window_->raise();
      window_->activateWindow();
    }
    if (Visible()) SetActive(this);
    return;
  }
  if (sub || !NoScreen()) OuterOf(this)->lower();
  if (Active() != this) return;
  Form* next = nullptr;
  if (sub) {
    auto subs = MdiFrame()->area()->subWindowList(QMdiArea::StackingOrder);
    for (auto it = subs.rbegin(); it != subs.rend() && !next; ++it) {
      if (*it == sub || !(*it)->isVisible()) continue;
      for (Form* f : Registry())
        if (f->MDIChild() && static_cast<QWidget*>(f->window()) == (*it)->widget()) next = f;
    }
    if (next) MdiFrame()->area()->setActiveSubWindow(SubWindowOf(next));
  }
  SetActive(next);
}

void Form::SetFocus() {
  ZOrder(0);
  window_->setFocus();
}
void Form::Refresh() { window_->update(); }

void Form::PopupMenu(Menu& menu) {
  for (auto it = Hooks().rbegin(); it != Hooks().rend(); ++it) {
    if ((*it)->menuAnswer_ && EqualsText((*it)->name_, menu.Name())) {
      ++(*it)->calls_;
      (*it)->menuAnswer_(menu);
      return;
    }
  }
  if (NoScreen()) Raise(ErrInvalidCall, "Menu " + menu.Name() + " sans réponse prévue");
  menu.SubMenu()->exec(QCursor::pos());
}

Control* Form::FindControl(std::string_view name, int index) const {
  for (Control* c : controls_)
    if (c->Index() == index && EqualsText(c->Name(), name)) return c;
  return nullptr;
}

Control* Form::FindControlByReference(std::string_view reference) const {
  std::string ref = Trim(reference);
  size_t open = ref.find('(');
  if (open == std::string::npos || ref.back() != ')') return FindControl(ref);
  std::string inner = Trim(ref.substr(open + 1, ref.size() - open - 2));
  if (inner.empty() || !IsNumeric(inner)) return nullptr;
  return FindControl(Trim(ref.substr(0, open)), static_cast<int>(Val(inner)));
}

Control* Form::ActiveControl() const {
  QWidget* focus = window_->focusWidget();
  for (; focus; focus = focus->parentWidget())
    for (Control* c : controls_)
      if (c->widget() == focus) return c;
  return nullptr;
}

void Form::AddControl(Control* control) { controls_.push_back(control); }
void Form::RemoveControl(Control* control) {
  controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
  if (static_cast<Control*>(defaultButton_) == control) defaultButton_ = nullptr;
  if (static_cast<Control*>(cancelButton_) == control) cancelButton_ = nullptr;
}
void Form::AddMenu(Menu* menu) { menus_.push_back(menu); }
void Form::RemoveMenu(Menu* menu) { menus_.erase(std::remove(menus_.begin(), menus_.end(), menu), menus_.end()); }

void Form::ArrangeAligned() {
  int top = 0, bottom = 0, left = 0, right = 0;
  int width = client_->width(), height = client_->height();
  for (Control* c : controls_)
    if (c->Align() != vbAlignNone) c->LayoutAligned(top, bottom, left, right, width, height);
  if (auto* frame = dynamic_cast<MDIForm*>(this))
    frame->area()->setGeometry(left, top, std::max(0, width - left - right), std::max(0, height - top - bottom));
}

void Form::Resized() {
  ArrangeAligned();
  if (loaded_) Guard([&] { Form_Resize(); });
}

void Form::Activated() {
  if (!loaded_ || mdiChild_) return;
  if (auto* frame = dynamic_cast<MDIForm*>(this)) {
    if (Form* child = frame->ActiveChild()) SetActive(child);
    return;
  }
  SetActive(this);
}

bool Form::PreviewKeyDown(int& keyCode, int shift, Control* from) {
  if (keyPreview_) {
    Guard([&] { Form_KeyDown(keyCode, shift); });
    if (keyCode == 0) return true;
  }
  auto* textBox = dynamic_cast<TextBox*>(from);
  bool multiLine = textBox && textBox->MultiLine();
  if (keyCode == vbKeyReturn && !multiLine) {
    if (auto* button = dynamic_cast<CommandButton*>(from)) {
      button->SetValue(true);
      return true;
    }
    if (defaultButton_ && defaultButton_->Enabled() && defaultButton_->Visible()) {
      defaultButton_->SetValue(true);
      return true;
    }
  }
  if (keyCode == vbKeyEscape && cancelButton_ && cancelButton_->Enabled() && cancelButton_->Visible()) {
    cancelButton_->SetValue(true);
    return true;
  }
  return false;
}

bool Form::PreviewKeyPress(int& keyAscii, Control*) {
  if (!keyPreview_) return false;
  Guard([&] { Form_KeyPress(keyAscii); });
  return keyAscii == 0;
}

bool Form::PreviewKeyUp(int& keyCode, int shift) {
  if (!keyPreview_) return false;
  Guard([&] { Form_KeyUp(keyCode, shift); });
  return keyCode == 0;
}

// ---- registry ----

const std::vector<Form*>& Forms() { return Registry(); }

Form* FindForm(std::string_view name) {
  for (Form* f : Registry())
    if (EqualsText(f->Name(), name)) return f;
  return nullptr;
}

Form* FindFormByTag(std::string_view name, std::string_view tag) {
  for (Form* f : Registry())
    if (EqualsText(f->Name(), name) && f->Tag() == tag) return f;
  return nullptr;
}

Form* ActiveForm() { return Active(); }

void CollectUnloaded() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
  RunIdleDeletions();
}

// ---- MDI frame ----

MDIForm::MDIForm(std::string name) : Form(std::move(name), false) {
  area_ = new QMdiArea(client());
  area_->setAcceptDrops(true);
  area_->viewport()->setAcceptDrops(true);
  auto* events = new ClientEvents(this, area_);
  area_->installEventFilter(events);
  area_->viewport()->installEventFilter(events);
  MdiFrame() = this;
  QObject::connect(area_, &QMdiArea::subWindowActivated, area_, [this](QMdiSubWindow* sub) {
    if (!sub || PassingQuietly()) return;
    for (Form* f : Registry())
      if (f->MDIChild() && static_cast<QWidget*>(f->window()) == sub->widget() && f->Visible()) SetActive(f);
  });
}

MDIForm::~MDIForm() {
  // The children's windows must not die with the area.
  for (QMdiSubWindow* sub : area_->subWindowList()) {
    if (QWidget* inner = sub->widget()) {
      area_->removeSubWindow(inner);
      inner->setParent(nullptr);
    }
    delete sub;
  }
  if (MdiFrame() == this) MdiFrame() = nullptr;
}

std::vector<Form*> MDIForm::Children() const {
  std::vector<Form*> out;
  for (Form* f : Registry())
    if (f->MDIChild()) out.push_back(f);
  return out;
}

Form* MDIForm::ActiveChild() const {
  QMdiSubWindow* sub = area_->activeSubWindow();
  if (!sub) return nullptr;
  for (Form* f : Registry())
    if (f->MDIChild() && static_cast<QWidget*>(f->window()) == sub->widget()) return f;
  return nullptr;
}

bool MDIForm::Unload(int mode) {
  if (!Loaded()) return true;
  if (!RunQueryUnload(mode)) return false;
  std::vector<Form*> children = Children();
  for (Form* child : children)
    if (!child->RunQueryUnload(vbFormMDIForm)) return false;
  for (Form* child : children) {
    if (!child->Loaded()) continue;
    if (!child->RunUnload()) return false;
    child->FinishUnload();
  }
  if (!RunUnload()) return false;
  FinishUnload();
  return true;
}

MDIForm* TheMDIFrame() { return MdiFrame(); }

double ScreenWidth() {
  QScreen* s = QGuiApplication::primaryScreen();
  return s ? ToTwips(s->geometry().width()) : 0;
}
double ScreenHeight() {
  QScreen* s = QGuiApplication::primaryScreen();
  return s ? ToTwips(s->geometry().height()) : 0;
}

// ---- modal hooks ----

ModalHook::ModalHook(std::string windowName, std::function<void(Form&)> answer)
    : name_(std::move(windowName)), formAnswer_(std::move(answer)) {
  Hooks().push_back(this);
}
ModalHook::ModalHook(std::string menuName, std::function<void(Menu&)> answer)
    : name_(std::move(menuName)), menuAnswer_(std::move(answer)) {
  Hooks().push_back(this);
}
ModalHook::~ModalHook() {
  auto& hooks = Hooks();
  hooks.erase(std::remove(hooks.begin(), hooks.end(), this), hooks.end());
}

}  // namespace vb
