/*
 * Builds image lists, toolbars, status bars, tab controls, grids, trees and chart titles on Qt
 * widgets, storing properties in its own objects and pushing them to the widgets. Collections
 * count from 1, with 0 for not found and -1 for append, while tabs and grid cells count from 0. A
 * bad index or key ends in Raise. Toolbars and trees register a refresh callback with their image
 * list, so a change to the list redraws their pictures. Qt signals from the user become the
 * control's events; the grid sets movingFromCode_ so that its own changes to the table are not
 * taken for clicks.
 */
#include "platform/ui/common_controls.h"

#include <QAction>
#include <QFont>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QProxyStyle>
#include <QMenu>
#include <QMouseEvent>
#include <QTabBar>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>
#include <unordered_set>

#include "platform/cp1252.h"
#include "platform/runtime.h"
#include "platform/strings.h"
#include "platform/ui/form.h"

namespace vb {
namespace {

// These helpers are marked noreturn because Raise does not come back; that lets a lookup such as
// Toolbar::Buttons(key) end in KeyNotFound without a return statement.
[[noreturn]] void IndexOutOfBounds() { Raise(ErrIndexOutOfBounds, "Index hors limites"); }
[[noreturn]] void KeyNotFound(const std::string& key) {
  Raise(ErrElementNotFound, "Élément introuvable : " + key);
}
[[noreturn]] void KeyNotUnique(const std::string& key) {
  Raise(ErrKeyNotUnique, "La clé n'est pas unique dans la collection : " + key);
}
[[noreturn]] void InvalidValue() { Raise(380, "Valeur de propriété non valide"); }

// Red sits in the lowest byte, then green, then blue; higher bits are ignored. For example 33023
// is 0x80FF and gives red 255, green 128, blue 0.
QColor ColorOf(int32_t rgb) { return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF); }

}  // namespace

// ---- ImageList ----

struct ImageList::Entry {
  std::string key;
  QIcon picture;
  std::string tag;
};

ImageList::ImageList(Form& form, std::string name, int index) : Control(form, std::move(name), index) {}
ImageList::~ImageList() = default;

// Both checks come before the insertion, so a refused key or index leaves the list as it was. An
// index of -1 appends; otherwise the picture takes that 1-based place and later ones move up. With
// 3 pictures, 4 still appends and 5 raises.
void ImageList::Add(int index, const std::string& key, const QIcon& picture) {
  if (!key.empty() && Exists(key)) KeyNotUnique(key);
  if (index != -1 && (index < 1 || index > Count() + 1)) IndexOutOfBounds();
  auto entry = std::make_unique<Entry>(Entry{key, picture, {}});
  if (index == -1) images_.push_back(std::move(entry));
  else images_.insert(images_.begin() + (index - 1), std::move(entry));
  Changed();
}

// Returns a 1-based position, which leaves 0 free to mean that no picture has this key; callers
// test for 0 before they use the result.
int ImageList::IndexOf(const std::string& key) const {
  for (size_t i = 0; i < images_.size(); ++i)
    if (images_[i]->key == key) return static_cast<int>(i) + 1;
  return 0;
}

QIcon ImageList::Picture(int index) const {
  if (index < 1 || index > Count()) IndexOutOfBounds();
  return images_[static_cast<size_t>(index - 1)]->picture;
}
QIcon ImageList::Picture(const std::string& key) const {
  int i = IndexOf(key);
  if (i == 0) KeyNotFound(key);
  return Picture(i);
}
std::string ImageList::Key(int index) const {
  if (index < 1 || index > Count()) IndexOutOfBounds();
  return images_[static_cast<size_t>(index - 1)]->key;
}
std::string ImageList::Tag(int index) const {
  if (index < 1 || index > Count()) IndexOutOfBounds();
  return images_[static_cast<size_t>(index - 1)]->tag;
}
void ImageList::SetTag(int index, const std::string& tag) {
  if (index < 1 || index > Count()) IndexOutOfBounds();
  images_[static_cast<size_t>(index - 1)]->tag = tag;
}
void ImageList::Remove(int index) {
  if (index < 1 || index > Count()) IndexOutOfBounds();
  images_.erase(images_.begin() + (index - 1));
  Changed();
}
// The callbacks run after the list is empty, so users find a Count of 0 and draw no picture.
void ImageList::Clear() {
  images_.clear();
  Changed();
}
void ImageList::SetImageSize(int width, int height) {
  width_ = width;
  height_ = height;
  Changed();
}
// A control has at most one callback here: registering again replaces the earlier one. The
// callback usually captures the control, which must therefore call Forget before it is destroyed.
void ImageList::OnChanged(Control* user, std::function<void()> refresh) {
  Forget(user);
  users_.emplace_back(user, std::move(refresh));
}
void ImageList::Forget(Control* user) {
  users_.erase(std::remove_if(users_.begin(), users_.end(), [&](auto& u) { return u.first == user; }), users_.end());
}
// Works on a copy of the users, because a callback may register or forget a control and that would
// invalidate iterators over users_.
void ImageList::Changed() {
  auto users = users_;
  for (auto& u : users) u.second();
}

// ---- Toolbar ----

void ButtonMenu::SetText(const std::string& text) {
  text_ = text;
  if (action_) static_cast<QAction*>(action_)->setText(Q(text));
}
void ButtonMenu::SetEnabled(bool on) {
  enabled_ = on;
  if (action_) static_cast<QAction*>(action_)->setEnabled(on);
}
void ButtonMenu::SetVisible(bool on) {
  visible_ = on;
  if (action_) static_cast<QAction*>(action_)->setVisible(on);
}
// The position is searched for rather than stored, so insertions and removals in the button's menu
// need no renumbering.
int ButtonMenu::Index() const {
  for (size_t i = 0; i < button_->menus_.size(); ++i)
    if (button_->menus_[i].get() == this) return static_cast<int>(i) + 1;
  return 0;
}

// The menu is created without a Qt parent in RebuildMenu, so the button owns it and must delete
// it.
Button::~Button() { delete static_cast<QMenu*>(menu_); }

int Button::Index() const {
  for (size_t i = 0; i < bar_->buttons_.size(); ++i)
    if (bar_->buttons_[i].get() == this) return static_cast<int>(i) + 1;
  return 0;
}

// Setting the key the button already has is accepted, since HasButton would find the button
// itself. Empty keys are exempt from uniqueness.
void Button::SetKey(const std::string& key) {
  if (key != key_ && !key.empty() && bar_->HasButton(key)) KeyNotUnique(key);
  key_ = key;
}
void Button::SetCaption(const std::string& caption) {
  caption_ = caption;
  Update();
}
void Button::SetToolTipText(const std::string& text) {
  toolTip_ = text;
  Update();
}
// Zero takes the picture away and is valid without an image list; another value needs a list and
// must lie between 1 and its Count.
void Button::SetImage(int index) {
  if (index != 0 && (!bar_->images_ || index < 0 || index > bar_->images_->Count())) IndexOutOfBounds();
  image_ = index;
  Update();
}
// The key is resolved to an index at once and only the index is kept, so later insertions in the
// image list do not make the button follow its key.
void Button::SetImage(const std::string& key) {
  if (!bar_->images_) KeyNotFound(key);
  int i = bar_->images_->IndexOf(key);
  if (i == 0) KeyNotFound(key);
  SetImage(i);
}
// A separator is a bare action while the other styles use a QToolButton, so a change of style
// needs the whole bar rebuilt, not just an Update.
void Button::SetStyle(int style) {
  style_ = style;
  bar_->Rebuild();
}
void Button::SetValue(int value) {
  value_ = value;
  // A group is an unbroken run of tbrButtonGroup buttons; a button of another style ends it on
  // either side.
  if (value == tbrPressed && style_ == tbrButtonGroup) {
    // The other buttons of its group rise.
    int me = Index();
    // Index() is 1-based: for the third button, me is 3, so the left scan starts at subscript 1
    // and the right scan at subscript 3, both skipping the button itself at 2. The value_ fields
    // are set directly, because SetValue is meant for the button being pressed.
    auto& all = bar_->buttons_;
    for (int i = me - 2; i >= 0 && all[static_cast<size_t>(i)]->style_ == tbrButtonGroup; --i) all[static_cast<size_t>(i)]->value_ = tbrUnpressed, all[static_cast<size_t>(i)]->Update();
    for (size_t i = static_cast<size_t>(me); i < all.size() && all[i]->style_ == tbrButtonGroup; ++i) all[i]->value_ = tbrUnpressed, all[i]->Update();
  }
  Update();
}
void Button::SetEnabled(bool on) {
  enabled_ = on;
  Update();
}
void Button::SetVisible(bool on) {
  visible_ = on;
  Update();
}

// The returned reference survives later insertions, because menus_ holds pointers and moving them
// does not move the entries. The key need only be unique within this button.
ButtonMenu& Button::AddMenu(int index, const std::string& key, const std::string& text) {
  if (!key.empty() && HasMenu(key)) KeyNotUnique(key);
  if (index != -1 && (index < 1 || index > MenuCount() + 1)) IndexOutOfBounds();
  auto entry = std::make_unique<ButtonMenu>();
  entry->button_ = this;
  entry->key_ = key;
  entry->text_ = text;
  ButtonMenu& out = *entry;
  if (index == -1) menus_.push_back(std::move(entry));
  else menus_.insert(menus_.begin() + (index - 1), std::move(entry));
  RebuildMenu();
  return out;
}
ButtonMenu& Button::Menu(int index) const {
  if (index < 1 || index > MenuCount()) IndexOutOfBounds();
  return *menus_[static_cast<size_t>(index - 1)];
}
ButtonMenu& Button::Menu(const std::string& key) const {
  for (auto& m : menus_)
    if (m->key_ == key) return *m;
  KeyNotFound(key);
}
bool Button::HasMenu(const std::string& key) const {
  return std::any_of(menus_.begin(), menus_.end(), [&](auto& m) { return m->key_ == key; });
}
void Button::RemoveMenu(int index) {
  if (index < 1 || index > MenuCount()) IndexOutOfBounds();
  // The entry is destroyed before its action; the RebuildMenu that follows clears the menu and so
  // drops the action that still points to it.
  menus_.erase(menus_.begin() + (index - 1));
  RebuildMenu();
}
void Button::ClearMenus() {
  menus_.clear();
  RebuildMenu();
}

// Does what a click does, and is also the click handler of the tool button. A disabled or hidden
// button, a separator and a placeholder give no event. The value is changed before ButtonClick is
// raised, so a handler reads the new state.
void Button::Press() {
  if (!enabled_ || !visible_ || style_ == tbrSeparator || style_ == tbrPlaceholder) return;
  if (style_ == tbrCheck) SetValue(value_ == tbrPressed ? tbrUnpressed : tbrPressed);
  if (style_ == tbrButtonGroup) SetValue(tbrPressed);
  Toolbar* bar = bar_;
  Button* self = this;
  Control::RaiseEvent(bar->ButtonClick, *self);
}

// Creates the popup on first use, then refills it from menus_. The same QMenu is reused, so a tool
// button that already shows it keeps a valid pointer.
void Button::RebuildMenu() {
  auto* menu = static_cast<QMenu*>(menu_);
  if (!menu) {
    menu = new QMenu();
    menu_ = menu;
  }
  // Clearing deletes the actions the menu owns, so the action_ pointers of the entries are stale
  // until the loop below sets them again.
  menu->clear();
  for (auto& m : menus_) {
    QAction* a = menu->addAction(Q(m->text_));
    a->setEnabled(m->enabled_);
    a->setVisible(m->visible_);
    m->action_ = a;
    ButtonMenu* entry = m.get();
    // The action is the context of the connection, so the handler goes when the action is deleted.
    // It captures the entry's address, which stays the same when menus_ is reordered.
    QObject::connect(a, &QAction::triggered, a, [this, entry] { Control::RaiseEvent(bar_->ButtonMenuClick, *entry); });
  }
  Update();
}

// Copies the stored properties to the tool button. It returns early when there is no tool button:
// before the first Rebuild, and for separators, which have only an action.
void Button::Update() {
  if (!tool_) return;
  tool_->setText(Q(caption_));
  tool_->setToolTip(Q(toolTip_));
  tool_->setEnabled(enabled_);
  QIcon icon;
  // The index is checked again here because pictures may have been removed from the list since
  // SetImage accepted it; the button then shows none.
  if (image_ > 0 && bar_->images_ && image_ <= bar_->images_->Count()) icon = bar_->images_->Picture(image_);
  tool_->setIcon(icon);
  tool_->setToolButtonStyle(caption_.empty() ? Qt::ToolButtonIconOnly
                            : icon.isNull()  ? Qt::ToolButtonTextOnly
                                             : Qt::ToolButtonTextUnderIcon);
  // The button must be checkable before setChecked, which Qt ignores on a button that is not.
  tool_->setCheckable(style_ == tbrCheck || style_ == tbrButtonGroup);
  tool_->setChecked(value_ == tbrPressed);
  if (style_ == tbrDropdown && menu_) {
    tool_->setMenu(static_cast<QMenu*>(menu_));
    tool_->setPopupMode(QToolButton::MenuButtonPopup);
  }
  // In a toolbar, a widget added with addWidget is shown and hidden through its action, not
  // through the widget itself.
  if (action_) static_cast<QAction*>(action_)->setVisible(visible_);
}

// The icon size set here holds until SetImageList replaces it with the size of the list's
// pictures. The bar is attached before it is aligned, since alignment works on an attached widget.
Toolbar::Toolbar(Form& form, std::string name, int index) : Control(form, std::move(name), index) {
  bar_ = new QToolBar(ParentWidget());
  bar_->setIconSize(QSize(24, 22));
  bar_->setMovable(false);
  bar_->setFloatable(false);
  Attach(bar_);
  SetAlign(vbAlignTop);
}

// The form may destroy the image list before the toolbar, so the pointers are followed only while
// their controls are live. Without Forget, a later change to the list would call into a destroyed
// toolbar.
Toolbar::~Toolbar() {
  if (images_ && IsLiveControl(images_)) images_->Forget(this);
  if (hotImages_ && IsLiveControl(hotImages_)) hotImages_->Forget(this);
}

// Same index rule as ImageList::Add: -1 appends, 1 to Count() + 1 inserts. The returned reference
// stays valid while the button is in the bar, whatever is inserted around it.
Button& Toolbar::Add(int index, const std::string& key, const std::string& caption, int style, int image) {
  if (!key.empty() && HasButton(key)) KeyNotUnique(key);
  if (index != -1 && (index < 1 || index > Count() + 1)) IndexOutOfBounds();
  auto button = std::make_unique<Button>();
  button->bar_ = this;
  button->key_ = key;
  button->caption_ = caption;
  button->style_ = style;
  Button& out = *button;
  if (index == -1) buttons_.push_back(std::move(button));
  else buttons_.insert(buttons_.begin() + (index - 1), std::move(button));
  // Rebuild creates the tool button first, so that SetImage has a widget to put the picture on.
  Rebuild();
  if (image) out.SetImage(image);
  return out;
}

Button& Toolbar::Buttons(int index) const {
  if (index < 1 || index > Count()) IndexOutOfBounds();
  return *buttons_[static_cast<size_t>(index - 1)];
}
Button& Toolbar::Buttons(const std::string& key) const {
  for (auto& b : buttons_)
    if (b->key_ == key) return *b;
  KeyNotFound(key);
}
bool Toolbar::HasButton(const std::string& key) const {
  return std::any_of(buttons_.begin(), buttons_.end(), [&](auto& b) { return b->key_ == key; });
}
void Toolbar::Remove(int index) {
  if (index < 1 || index > Count()) IndexOutOfBounds();
  buttons_.erase(buttons_.begin() + (index - 1));
  Rebuild();
}
void Toolbar::Clear() {
  buttons_.clear();
  Rebuild();
}

// Leaves the old list before joining the new one, so a change in the old list no longer refreshes
// this bar. Null detaches the bar, and the buttons then lose their pictures but keep their image
// numbers.
void Toolbar::SetImageList(ImageList* images) {
  if (images_) images_->Forget(this);
  images_ = images;
  if (images_) {
    bar_->setIconSize(QSize(images_->ImageWidth(), images_->ImageHeight()));
    images_->OnChanged(this, [this] {
      for (auto& b : buttons_) b->Update();
    });
  }
  for (auto& b : buttons_) b->Update();
}
void Toolbar::SetHotImageList(ImageList* images) { hotImages_ = images; }

void Toolbar::SetVisible(bool visible) { Control::SetVisible(visible); }

// Recreates the bar's content in the order of buttons_. The stored properties are the source, so
// nothing is read back from the old widgets, and tool_ and action_ are replaced for each button.
void Toolbar::Rebuild() {
  bar_->clear();
  for (auto& b : buttons_) {
    b->tool_ = nullptr;
    b->action_ = nullptr;
    if (b->style_ == tbrSeparator) {
      b->action_ = bar_->addSeparator();
      static_cast<QAction*>(b->action_)->setVisible(b->visible_);
      continue;
    }
    auto* tool = new QToolButton(bar_);
    b->tool_ = tool;
    b->action_ = bar_->addWidget(tool);
    Watch(tool);
    // The handler keeps the Button's address, not its position: buttons_ holds pointers, so
    // inserting another button does not disturb it.
    Button* button = b.get();
    QObject::connect(tool, &QToolButton::clicked, tool, [button] {
      // Qt has already toggled a checkable button; Press sets the value itself.
      button->Press();
    });
    // A dropdown needs its popup before Update can attach it. A button whose menu already exists
    // skips this, and Update reattaches that menu to the new tool button.
    if (b->style_ == tbrDropdown && !b->menu_) b->RebuildMenu();
    b->Update();
  }
  // New content can change the height the bar needs, so the form places its aligned controls
  // again.
  Parent().ArrangeAligned();
}

// The height is taken from the bar's content before the base class does the placing, so the space
// it takes from the form is the current one.
void Toolbar::LayoutAligned(int& top, int& bottom, int& left, int& right, int width, int height) {
  bar_->resize(bar_->width(), bar_->sizeHint().height());
  Control::LayoutAligned(top, bottom, left, right, width, height);
}

// ---- StatusBar ----

Panel::~Panel() { delete label_; }
void Panel::SetText(const std::string& text) {
  text_ = text;
  Update();
}
void Panel::SetToolTipText(const std::string& text) {
  toolTip_ = text;
  Update();
}
double Panel::Width() const { return width_; }
void Panel::SetWidth(double twips) {
  width_ = twips;
  bar_->Relayout();
}
// Relayout reads the mode as follows: 0 keeps the set width, 1 makes the panel a spring that
// shares the free room, 2 fits it to its content.
void Panel::SetAutoSize(int mode) {
  autoSize_ = mode;
  bar_->Relayout();
}
void Panel::SetStyle(int style) {
  style_ = style;
  Update();
}
// A QLabel shows either a text or a pixmap, so the picture takes the place of the text until the
// next Update puts the text back. A null picture is ignored and leaves the panel as it is.
void Panel::SetPicture(const QIcon& picture) {
  if (!picture.isNull()) label_->setPixmap(picture.pixmap(16, 16));
}
int Panel::Index() const {
  for (size_t i = 0; i < bar_->panels_.size(); ++i)
    if (bar_->panels_[i].get() == this) return static_cast<int>(i) + 1;
  return 0;
}
// A new text changes the layout only when the panel sizes itself, so panels of set width skip the
// relayout.
void Panel::Update() {
  label_->setText(Q(text_));
  label_->setToolTip(Q(toolTip_));
  if (autoSize_ != 0) bar_->Relayout();
}

// The order matters: Add ends in Relayout, which needs both the attached widget and simple_. A new
// status bar therefore starts with one panel.
StatusBar::StatusBar(Form& form, std::string name, int index) : Control(form, std::move(name), index) {
  auto* w = new QWidget(ParentWidget());
  w->resize(200, 22);
  simple_ = new QLabel(w);
  simple_->hide();
  Attach(w);
  Add();
  SetAlign(vbAlignBottom);
}
// Deletes the panels, and with them their labels, while the base part of the control still exists.
StatusBar::~StatusBar() { panels_.clear(); }

Panel& StatusBar::Add(int index, const std::string& key, int style, const std::string& text) {
  if (!key.empty() && std::any_of(panels_.begin(), panels_.end(), [&](auto& p) { return p->key_ == key; })) KeyNotUnique(key);
  if (index != -1 && (index < 1 || index > Count() + 1)) IndexOutOfBounds();
  auto panel = std::make_unique<Panel>();
  panel->bar_ = this;
  panel->key_ = key;
  panel->style_ = style;
  panel->text_ = text;
  panel->label_ = new QLabel(widget());
  panel->label_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  // A panel added while the bar shows its simple text starts hidden; SetStyle(0) reveals it.
  panel->label_->setVisible(style_ == 0);
  Watch(panel->label_);
  Panel& out = *panel;
  if (index == -1) panels_.push_back(std::move(panel));
  else panels_.insert(panels_.begin() + (index - 1), std::move(panel));
  out.Update();
  // Update lays out only for self-sizing panels, so this call is what gives a panel of set width
  // its place and moves those after it.
  Relayout();
  return out;
}
Panel& StatusBar::Panels(int index) const {
  if (index < 1 || index > Count()) IndexOutOfBounds();
  return *panels_[static_cast<size_t>(index - 1)];
}
Panel& StatusBar::Panels(const std::string& key) const {
  for (auto& p : panels_)
    if (p->key_ == key) return *p;
  KeyNotFound(key);
}
void StatusBar::Remove(int index) {
  if (index < 1 || index > Count()) IndexOutOfBounds();
  panels_.erase(panels_.begin() + (index - 1));
  Relayout();
}
void StatusBar::Clear() {
  panels_.clear();
  Relayout();
}
// Takes twips and returns a 1-based panel number, or 0 between or beyond panels. The right edge is
// excluded: with panels at 0 to 99 and 100 to 149 pixels, pixel 100 belongs to the second.
int StatusBar::PanelAt(double x) const {
  const int px = ToPixels(x);
  for (size_t i = 0; i < panels_.size(); ++i) {
    const QLabel* l = panels_[i]->label_;
    // isHidden tells whether the label itself was hidden, so the test also works before the form
    // is shown, when isVisible would be false.
    if (!l->isHidden() && px >= l->x() && px < l->x() + l->width()) return static_cast<int>(i) + 1;
  }
  return 0;
}
void StatusBar::SetSimpleText(const std::string& text) { simple_->setText(Q(text)); }
// Style 1 shows the simple text and style 0 the panels; both sets of labels exist throughout, so
// switching keeps their texts.
void StatusBar::SetStyle(int style) {
  style_ = style;
  simple_->setVisible(style == 1);
  for (auto& p : panels_) p->label_->setVisible(style == 0);
  Relayout();
}

// Places the panels from left to right in two passes: the first measures them, the second shares
// out the room. Example with 400 pixels: one fixed panel of 100 and two springs of width 50 that
// need 80 and 120. The room is 300 and the needs total 200, so 100 is spare, 50 for each spring;
// they get 130 and 170, and the row ends at 400.
void StatusBar::Relayout() {
  QWidget* w = widget();
  if (!w) return;
  int height = w->height();
  simple_->setGeometry(0, 0, w->width(), height);
  // Springs share the room the other panels leave; each keeps at least its
  // width and, when the room allows, what its text needs.
  int fixed = 0, springs = 0, springMin = 0, springNeed = 0;
  std::vector<int> widths, needs;
  for (auto& p : panels_) {
    int px = ToPixels(p->width_);
    const int text = p->label_->sizeHint().width();
    // What the text needs shown whole: its frame and its indent on the left.
    const QFontMetrics fm = p->label_->fontMetrics();
    // A framed QLabel without an indent of its own indents its text by half the width of an x,
    // hence that term.
    const int need = std::max(px, fm.horizontalAdvance(p->label_->text()) + 2 * p->label_->frameWidth() +
                                      fm.horizontalAdvance(QLatin1Char('x')) / 2 + 1);
    // A panel fitted to its content may grow beyond its set width but does not shrink below it.
    if (p->autoSize_ == 2) px = std::max(px, text + 6);
    widths.push_back(px);
    needs.push_back(need);
    if (p->autoSize_ == 1) {
      ++springs;
      springMin += px;
      springNeed += need;
    } else {
      fixed += px;
    }
  }
  const int room = std::max(0, w->width() - fixed);
  // When the needs do not fit, the springs fall back on equal shares. If the two springs above
  // needed 80 and 320, each would get 300 / 2 = 150, or its own width if that is larger.
  const bool byNeed = springNeed <= room;
  const int spare = std::max(0, room - (byNeed ? springNeed : springMin));
  int x = 0;
  for (size_t i = 0; i < panels_.size(); ++i) {
    int px = widths[i];
    if (panels_[i]->autoSize_ == 1) {
      const int base = byNeed ? needs[i] : px;
      // There is no division by zero: this branch is reached only for a spring, so springs is at
      // least 1. The integer division can leave a few pixels unused at the right.
      px = byNeed ? base + spare / springs : std::max(px, room / springs);
    }
    panels_[i]->label_->setGeometry(x, 0, px, height);
    x += px;
  }
}

void StatusBar::LayoutAligned(int& top, int& bottom, int& left, int& right, int width, int height) {
  Control::LayoutAligned(top, bottom, left, right, width, height);
  // The base class may have changed the bar's width, and the springs depend on it, so the panels
  // are placed again afterwards.
  Relayout();
}

// ---- SSTab ----

namespace {

// The tabs of a row share the control's width equally: each is the width
// over the tabs per row (over the tabs, when there are more of them than a
// row holds, so that all of them stay in sight); long captions are cut.
// Tabs with the run time's narrow margins around their texts.
class CompactTabStyle : public QProxyStyle {
 public:
  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    if (metric == PM_TabBarTabHSpace) return 10;
    return QProxyStyle::pixelMetric(metric, option, widget);
  }
};

class RowTabBar : public QTabBar {
 public:
  RowTabBar(const SSTab& tab, QWidget* parent) : QTabBar(parent), tab_(tab) {
    setElideMode(Qt::ElideRight);
    auto* style = new CompactTabStyle;
    // setStyle does not take ownership of a style, so the bar is made its parent and deletes it.
    style->setParent(this);
    setStyle(style);
  }

 protected:
  // The tabs share the row's width equally. In the property-page style each
  // takes the width its caption needs, and what is left of the row is shared.
  QSize tabSizeHint(int index) const override {
    QSize size = QTabBar::tabSizeHint(index);
    // Counts at least one tab, which keeps the division below valid. For a width of 400 and 3 tabs
    // per row, 2 tabs get 133 pixels each; 5 tabs get 80 each, as all five must fit.
    const int parRangee = std::max({1, tab_.TabsPerRow(), count()});
    int besoin = 0;
    // Calls the base class's hint by name, both to get the natural caption width and to avoid
    // calling this override endlessly.
    for (int i = 0; i < count(); ++i) besoin += QTabBar::tabSizeHint(i).width();
    // Example: captions needing 60 and 100 in a row of 200 leave 40, so each tab gains 20 and they
    // become 80 and 120. If the captions do not fit, the equal shares below apply to this style
    // too.
    if (tab_.Style() == ssStylePropertyPage && besoin <= width()) {
      size.setWidth(size.width() + (width() - besoin) / std::max(1, count()));
      return size;
    }
    size.setWidth(std::max(1, width() / parRangee));
    return size;
  }
  // The minimum equals the hint, so Qt has no smaller size to squeeze the tabs to when it lays out
  // the row.
  QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }

 private:
  const SSTab& tab_;
};

}  // namespace

// The tabs are created before currentChanged is connected, so the first tab becoming current
// raises no TabClick during construction. Expanding is turned off because RowTabBar already shares
// out the width.
SSTab::SSTab(Form& form, std::string name, int index, int tabs) : Control(form, std::move(name), index) {
  auto* w = new QWidget(ParentWidget());
  page_ = new QFrame(w);
  static_cast<QFrame*>(page_)->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
  bar_ = new RowTabBar(*this, w);
  bar_->setExpanding(false);
  bar_->setDrawBase(false);
  Attach(w, {bar_});
  SetTabs(tabs);
  QObject::connect(bar_, &QTabBar::currentChanged, bar_, [this](int tab) {
    // Qt reports -1 when the bar has no current tab; there is then no page to show.
    if (tab < 0) return;
    int previous = current_;
    // The current tab and the visible controls are brought up to date before the event, so a
    // TabClick handler sees the new page and gets the previous tab's number.
    current_ = tab;
    ShowTab();
    if (previous != tab) RaiseEvent(TabClick, previous);
  });
  // Keep the tab row and the page as wide as the control.
  struct Sizer : QObject {
    SSTab* tab;
    explicit Sizer(SSTab* t, QObject* parent) : QObject(parent), tab(t) {}
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Resize) {
        QWidget* w = tab->widget();
        int h = tab->bar_->sizeHint().height();
        tab->bar_->setGeometry(0, 0, w->width(), h);
        // The page starts one pixel above the bottom of the tab row, and is one pixel taller to
        // make up for it. With a height of 200 and tabs of 24, it starts at 23 and is 177 high,
        // ending at 200.
        tab->page_->setGeometry(0, h - 1, w->width(), std::max(0, w->height() - h + 1));
      }
      // Returning false lets the widget handle its own resize as well.
      return false;
    }
  };
  // The filter is a child of the widget it watches, so the two are destroyed together.
  w->installEventFilter(new Sizer(this, w));
}
SSTab::~SSTab() = default;

int SSTab::Tabs() const { return bar_->count(); }
// New tabs are named after their zero-based position: going from 1 tab to 3 adds "Tab 1" and "Tab
// 2". Surplus tabs go from the end, so the remaining ones keep their numbers and the controls
// placed on them.
void SSTab::SetTabs(int count) {
  if (count < 1) InvalidValue();
  while (bar_->count() < count) bar_->addTab(QStringLiteral("Tab %1").arg(bar_->count()));
  while (bar_->count() > count) bar_->removeTab(bar_->count() - 1);
  if (current_ >= count) SetTab(count - 1);
}
void SSTab::SetTabsPerRow(int count) {
  tabsPerRow_ = count;
  bar_->setElideMode(bar_->elideMode());  // lays the tabs out again
}
void SSTab::SetStyle(int style) {
  style_ = style;
  bar_->setElideMode(bar_->elideMode());  // lays the tabs out again
}
int SSTab::Tab() const { return current_; }
void SSTab::CheckTab(int tab) const {
  if (tab < 0 || tab >= Tabs()) InvalidValue();
}
// Just tells the tab bar; the currentChanged handler then sets current_, shows the controls and
// raises TabClick, as for a click. Choosing the tab that is already current does nothing.
void SSTab::SetTab(int tab) {
  CheckTab(tab);
  bar_->setCurrentIndex(tab);
}
std::string SSTab::TabCaption(int tab) const {
  CheckTab(tab);
  return S(bar_->tabText(tab));
}
void SSTab::SetTabCaption(int tab, const std::string& caption) {
  CheckTab(tab);
  bar_->setTabText(tab, Q(caption));
}
bool SSTab::TabEnabled(int tab) const {
  CheckTab(tab);
  return bar_->isTabEnabled(tab);
}
void SSTab::SetTabEnabled(int tab, bool on) {
  CheckTab(tab);
  bar_->setTabEnabled(tab, on);
}
bool SSTab::TabVisible(int tab) const {
  CheckTab(tab);
  return bar_->isTabVisible(tab);
}
void SSTab::SetTabVisible(int tab, bool on) {
  CheckTab(tab);
  bar_->setTabVisible(tab, on);
}
void SSTab::SetTabPicture(int tab, const QIcon& picture) {
  CheckTab(tab);
  bar_->setTabIcon(tab, picture);
}
// Controls are children of the whole control's widget, not of a page per tab, so which tab they
// belong to is kept in placed_ and applied by ShowTab.
QWidget* SSTab::ContainerWidget() const { return widget(); }

// Any earlier entry is removed first, so that a control belongs to one tab and moving it to
// another does not leave it governed by both.
void SSTab::Place(Control& control, int tab) {
  CheckTab(tab);
  control.SetContainer(this);
  placed_.erase(std::remove_if(placed_.begin(), placed_.end(), [&](auto& p) { return p.first == &control; }), placed_.end());
  placed_.emplace_back(&control, tab);
  ShowTab();
}

// Converts twips to pixels, then from the control's coordinates to the tab bar's. Returns a
// zero-based tab, or -1 when the point is on none.
int SSTab::TabAt(double x, double y) const {
  QPoint p(ToPixels(x), ToPixels(y));
  return bar_->tabAt(bar_->mapFrom(widget(), p));
}

// placed_ holds plain pointers and is not told when a control is destroyed, so dead entries must
// be dropped before the loop below follows them.
void SSTab::ShowTab() {
  placed_.erase(std::remove_if(placed_.begin(), placed_.end(), [](auto& p) { return !IsLiveControl(p.first); }), placed_.end());
  for (auto& [control, tab] : placed_) control->SetOffTab(tab != current_);
}

// ---- MSFlexGrid ----

namespace {
// Values 0 to 8 run through top, centre and bottom for left, then centre, then right: 7 is right,
// and 7 % 3 = 1 makes it vertically centred. The value 9 stands apart and gives left, vertically
// centred.
Qt::Alignment GridAlignmentOf(int a) {
  Qt::Alignment h = a <= 2 ? Qt::AlignLeft : a <= 5 ? Qt::AlignHCenter : a <= 8 ? Qt::AlignRight : Qt::AlignLeft;
  int v = a == 9 ? 1 : a % 3;
  return h | (v == 0 ? Qt::AlignTop : v == 1 ? Qt::AlignVCenter : Qt::AlignBottom);
}
}  // namespace

// Cells with the run time's narrow margin: a text starts two pixels from
// its cell's edge, so that a column as wide as its text and a blank shows it.
class CompactCellStyle : public QProxyStyle {
 public:
  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    // Qt's item drawing adds one pixel to this metric, which gives the two-pixel margin;
    // FitColumnTo adds the same pixel.
    if (metric == PM_FocusFrameHMargin) return 1;
    return QProxyStyle::pixelMetric(metric, option, widget);
  }
};

// Notes the cell under the mouse before the grid's mouse events run.
class GridEvents : public QObject {
 public:
  GridEvents(MSFlexGrid* grid, QObject* parent) : QObject(parent), grid_(grid) {}
  // Returns false, so it just observes and the event goes on to its usual receivers. Drag moves
  // are covered by the QDropEvent cast, since their class derives from it.
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseMove ||
        e->type() == QEvent::MouseButtonRelease || e->type() == QEvent::Drop || e->type() == QEvent::DragMove) {
      QPoint p;
      if (auto* m = dynamic_cast<QMouseEvent*>(e)) p = m->position().toPoint();
      else if (auto* d = dynamic_cast<QDropEvent*>(e)) p = d->position().toPoint();
      int r = grid_->table_->rowAt(p.y()), c = grid_->table_->columnAt(p.x());
      // Qt gives -1 outside the cells; it is turned into 0, so mouseRow_ and mouseCol_ are not
      // negative.
      grid_->mouseRow_ = r < 0 ? 0 : r;
      grid_->mouseCol_ = c < 0 ? 0 : c;
    }
    return false;
  }

 private:
  MSFlexGrid* grid_;
};

MSFlexGrid::MSFlexGrid(Form& form, std::string name, int index) : Control(form, std::move(name), index) {
  table_ = new QTableWidget(ParentWidget());
  auto* style = new CompactCellStyle;
  style->setParent(table_);
  table_->setStyle(style);
  table_->horizontalHeader()->hide();
  table_->verticalHeader()->hide();
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  SetSelectionMode(selectionMode_);
  table_->setWordWrap(false);
  // A text wider than its cell is cut at the cell's edge.
  table_->setTextElideMode(Qt::ElideNone);
  table_->verticalHeader()->setDefaultSectionSize(QFontMetrics(table_->font()).height() + 4);
  table_->horizontalHeader()->setDefaultSectionSize(64);
  // A minimum of 0 lets rows and columns be reduced to nothing, which would otherwise stop at the
  // style's minimum size.
  table_->horizontalHeader()->setMinimumSectionSize(0);
  table_->verticalHeader()->setMinimumSectionSize(0);
  Attach(table_, {table_->viewport()});
  // Installed after Attach because Qt runs the last installed filter first: the cell is noted
  // before any filter that Attach put on the viewport sees the event.
  table_->viewport()->installEventFilter(new GridEvents(this, table_));
  Resize();
  QObject::connect(table_, &QTableWidget::currentCellChanged, table_, [this](int r, int c, int, int) {
    // MoveTo itself changes the table's current cell, and resizing may too; the flag keeps those
    // changes from coming back here as user moves.
    if (movingFromCode_ || r < 0 || c < 0) return;
    // A click on a fixed cell does not move the current cell.
    if (r < fixedRows_ || c < fixedCols_) return;
    MoveTo(r, c, true, true);
  });
}

// Brings the table to rows_ by cols_ and keeps what still fits. Paint then creates the missing
// items, which gives the rule the other methods rely on: a cell within range has an item.
void MSFlexGrid::Resize() {
  movingFromCode_ = true;
  table_->setRowCount(rows_);
  table_->setColumnCount(cols_);
  movingFromCode_ = false;
  alignments_.resize(static_cast<size_t>(cols_), flexAlignGeneral);
  fixedAlignments_.resize(static_cast<size_t>(cols_), flexAlignLeftCenter);
  Paint();
}

// Fixed cells look like headings.
void MSFlexGrid::Paint() { Paint(0, rows_); }

// Handles rows first up to but not including end, creating the items that are missing and
// refreshing the look of the others.
void MSFlexGrid::Paint(int first, int end) {
  const QColor fixed = table_->palette().color(QPalette::Button);
  for (int r = first; r < end; ++r)
    for (int c = 0; c < cols_; ++c) {
      QTableWidgetItem* it = table_->item(r, c);
      if (!it) {
        it = new QTableWidgetItem;
        table_->setItem(r, c, it);
      }
      Look(*it, r, c, fixed);
    }
}

// Sets flags, background and alignment from the cell's position. A cell that is no longer fixed
// loses the fixed colour, while a colour given by SetCellBackColor is left alone unless it equals
// the fixed one.
void MSFlexGrid::Look(QTableWidgetItem& it, int r, int c, const QColor& fixed) const {
  const bool isFixed = r < fixedRows_ || c < fixedCols_;
  it.setFlags(isFixed ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  if (isFixed) it.setBackground(fixed);
  else if (it.background().color() == fixed) it.setBackground(QBrush());
  const bool fixedRow = r < fixedRows_;
  // The fixed alignments apply to fixed rows; a fixed column in an ordinary row follows the
  // column's normal alignment.
  it.setTextAlignment(GridAlignmentOf((fixedRow ? fixedAlignments_ : alignments_)[static_cast<size_t>(c)]));
}

// The fixed rows are cut to the new count before Resize paints with them. A current row that has
// fallen off moves to the last row without events; with no rows left it becomes 0.
void MSFlexGrid::SetRows(int rows) {
  if (rows < 0) InvalidValue();
  rows_ = rows;
  if (fixedRows_ > rows_) fixedRows_ = rows_;
  Resize();
  if (row_ >= rows_) MoveTo(std::max(rows_ - 1, 0), col_, false);
}
void MSFlexGrid::SetCols(int cols) {
  if (cols < 0) InvalidValue();
  cols_ = cols;
  if (fixedCols_ > cols_) fixedCols_ = cols_;
  Resize();
  if (col_ >= cols_) MoveTo(row_, std::max(cols_ - 1, 0), false);
}
void MSFlexGrid::SetFixedRows(int rows) {
  if (rows < 0 || rows > rows_) InvalidValue();
  fixedRows_ = rows;
  Paint();
}
void MSFlexGrid::SetFixedCols(int cols) {
  if (cols < 0 || cols > cols_) InvalidValue();
  fixedCols_ = cols;
  Paint();
}

void MSFlexGrid::CheckCell(int row, int col) const {
  if (row < 0 || row >= rows_ || col < 0 || col >= cols_) Raise(381, "Index de tableau de propriété non valide");
}

// Sets the current cell and shrinks the selection to it. LeaveCell is raised while row_ and col_
// still hold the old cell, the other events once they hold the new one; none is raised when the
// cell stays the same.
void MSFlexGrid::MoveTo(int row, int col, bool raise, bool byUser) {
  bool moved = row != row_ || col != col_;
  if (raise && moved) Control::RaiseEvent(LeaveCell);
  row_ = row;
  col_ = col;
  rowSel_ = row;
  colSel_ = col;
  // A fixed cell can be current for the program, which then reads and writes it through row_ and
  // col_, but the table's own current cell stays where it was.
  if (row >= fixedRows_ && col >= fixedCols_ && row < rows_ && col < cols_) {
    // Setting the current cell from code does not scroll the grid, nor
    // later, when a grid filled while hidden is shown.
    const int haut = table_->verticalScrollBar()->value(), gauche = table_->horizontalScrollBar()->value();
    const bool suivre = table_->hasAutoScroll();
    if (!byUser) table_->setAutoScroll(false);
    movingFromCode_ = true;
    table_->setCurrentCell(row, col);
    movingFromCode_ = false;
    // Puts back the setting found on entry rather than simply switching it on, so a grid with
    // automatic scrolling off keeps it off.
    table_->setAutoScroll(suivre);
    if (!byUser) {
      table_->verticalScrollBar()->setValue(haut);
      table_->horizontalScrollBar()->setValue(gauche);
    }
  }
  if (raise && moved) {
    Control::RaiseEvent(RowColChange);
    Control::RaiseEvent(EnterCell);
    Control::RaiseEvent(SelChange);
  }
}

// Goes through MoveTo, so it raises the cell events when the row changes and resets rowSel_ and
// colSel_. A selection end must therefore be set after the row and column.
void MSFlexGrid::SetRow(int row) {
  if (row < 0 || row >= rows_) Raise(30009, "Valeur de ligne non valide");
  MoveTo(row, col_, true);
}
void MSFlexGrid::SetCol(int col) {
  if (col < 0 || col >= cols_) Raise(30010, "Valeur de colonne non valide");
  MoveTo(row_, col, true);
}
void MSFlexGrid::SetRowSel(int row) {
  if (row < 0 || row >= rows_) Raise(30009, "Valeur de ligne non valide");
  rowSel_ = row;
}
void MSFlexGrid::SetColSel(int col) {
  if (col < 0 || col >= cols_) Raise(30010, "Valeur de colonne non valide");
  colSel_ = col;
}

std::string MSFlexGrid::Text() const { return TextMatrix(row_, col_); }
void MSFlexGrid::SetText(const std::string& text) { SetTextMatrix(row_, col_, text); }

std::string MSFlexGrid::TextMatrix(int row, int col) const {
  CheckCell(row, col);
  QTableWidgetItem* it = table_->item(row, col);
  return it ? S(it->text()) : std::string();
}
void MSFlexGrid::SetTextMatrix(int row, int col, const std::string& text) {
  CheckCell(row, col);
  // The item can be used without a null test, since Resize and SetRowItems create one for each
  // cell they add.
  table_->item(row, col)->setText(Q(text));
}

double MSFlexGrid::ColWidth(int col) const {
  // A grid without rows still has its columns.
  if (col < 0 || col >= cols_) Raise(381, "Index de tableau de propriété non valide");
  return ToTwips(table_->columnWidth(col));
}
void MSFlexGrid::SetColWidth(int col, double twips) {
  if (col < 0 || col >= cols_) Raise(381, "Index de tableau de propriété non valide");
  // A negative width restores the default column width.
  table_->setColumnWidth(col, twips < 0 ? table_->horizontalHeader()->defaultSectionSize() : ToPixels(twips));
}
// Widens the column until the cell's text shows whole, and does not narrow it. With a margin of 2,
// a text of 50 pixels and grid lines it needs 50 + 4 + 1 = 55; a 16-pixel icon adds 16 + 4 and
// makes it 75.
void MSFlexGrid::FitColumnTo(int col, int row) {
  CheckCell(row, col);
  const QTableWidgetItem* it = table_->item(row, col);
  if (!it || it->text().isEmpty()) return;
  const int marge = table_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table_) + 1;
  const int image = it->icon().isNull() ? 0 : table_->iconSize().width() + 2 * marge;
  const int voulue = QFontMetrics(it->font()).horizontalAdvance(it->text()) + 2 * marge + image + (table_->showGrid() ? 1 : 0);
  if (table_->columnWidth(col) < voulue) table_->setColumnWidth(col, voulue);
}
double MSFlexGrid::RowHeight(int row) const {
  if (row < 0 || row >= rows_) Raise(381, "Index de tableau de propriété non valide");
  return ToTwips(table_->rowHeight(row));
}
void MSFlexGrid::SetRowHeight(int row, double twips) {
  if (row < 0 || row >= rows_) Raise(381, "Index de tableau de propriété non valide");
  table_->setRowHeight(row, twips < 0 ? table_->verticalHeader()->defaultSectionSize() : ToPixels(twips));
}
int MSFlexGrid::ColAlignment(int col) const {
  if (col < 0 || col >= cols_) Raise(381, "Index de tableau de propriété non valide");
  return alignments_[static_cast<size_t>(col)];
}
void MSFlexGrid::SetColAlignment(int col, int alignment) {
  if (col < 0 || col >= cols_) Raise(381, "Index de tableau de propriété non valide");
  // The range is the one GridAlignmentOf can turn into Qt flags.
  if (alignment < 0 || alignment > 9) InvalidValue();
  alignments_[static_cast<size_t>(col)] = alignment;
  Paint();
}

int MSFlexGrid::FixedAlignment(int col) const {
  if (col < 0 || col >= cols_) Raise(381, "Index de tableau de propriété non valide");
  return fixedAlignments_[static_cast<size_t>(col)];
}
void MSFlexGrid::SetFixedAlignment(int col, int alignment) {
  if (col < 0 || col >= cols_) Raise(381, "Index de tableau de propriété non valide");
  if (alignment < 0 || alignment > 9) InvalidValue();
  fixedAlignments_[static_cast<size_t>(col)] = alignment;
  Paint();
}

// Splits the item at tabs, one field per column. With 3 columns, "a\tb" gives "a", "b" and an
// empty cell; fields beyond the last column are dropped.
void MSFlexGrid::SetRowItems(int at, const std::string& item, const QColor& fixed) {
  // Each item gets its text and its look before it joins the table: an
  // item of the table reports every change to the view.
  size_t debut = 0;
  for (int c = 0; c < cols_; ++c) {
    QString texte;
    // The start may equal the size: a text ending in a tab has an empty last field there. After
    // the last field, debut is size + 1 and the remaining columns get empty texts.
    if (debut <= item.size()) {
      size_t fin = item.find('\t', debut);
      if (fin == std::string::npos) fin = item.size();
      texte = Q(std::string_view(item).substr(debut, fin - debut));
      debut = fin + 1;
    }
    auto* it = new QTableWidgetItem(texte);
    Look(*it, at, c, fixed);
    table_->setItem(at, c, it);
  }
}

// An index of -1 or rows_ appends; a smaller one pushes that row and those below it down. The
// number of fixed rows stays the same, so a row inserted at 0 with one fixed row becomes the
// heading and the former heading becomes an ordinary row.
void MSFlexGrid::AddItem(const std::string& item, int index) {
  if (index != -1 && (index < 0 || index > rows_)) Raise(381, "Index de tableau de propriété non valide");
  int at = index == -1 ? rows_ : index;
  movingFromCode_ = true;
  table_->insertRow(at);
  movingFromCode_ = false;
  ++rows_;
  SetRowItems(at, item, table_->palette().color(QPalette::Button));
  // A row added among the fixed ones moves them: every row gets its look
  // again. Otherwise only the new row needed it, which keeps filling a long
  // grid linear.
  if (at < fixedRows_) Paint();
}

void MSFlexGrid::AddItems(const std::vector<std::string>& items) {
  if (items.empty()) return;
  const int at = rows_;
  movingFromCode_ = true;
  // The rows are added before the model's signals are blocked, because the view must hear of them.
  // With 3 rows and 2 items, rows 3 and 4 are created here and filled below.
  table_->setRowCount(rows_ + static_cast<int>(items.size()));
  movingFromCode_ = false;
  rows_ += static_cast<int>(items.size());
  const QColor fixed = table_->palette().color(QPalette::Button);
  {
    // One change for the whole block rather than one a cell.
    const QSignalBlocker muet(table_->model());
    for (size_t i = 0; i < items.size(); ++i) SetRowItems(at + static_cast<int>(i), items[i], fixed);
  }
  // The blocker's scope has ended, so this single signal reaches the view and makes it redraw the
  // new rows.
  QAbstractItemModel* m = table_->model();
  emit m->dataChanged(m->index(at, 0), m->index(rows_ - 1, std::max(cols_ - 1, 0)));
}

void MSFlexGrid::RemoveItem(int index) {
  if (index < 0 || index >= rows_) Raise(381, "Index de tableau de propriété non valide");
  // At least one ordinary row must remain. With 1 fixed row out of 3, row 1 or 2 can go; once 2
  // rows are left, removing row 1 raises.
  if (index >= fixedRows_ && rows_ - fixedRows_ <= 1) Raise(30015, "Impossible de supprimer la dernière ligne non fixe");
  if (index < fixedRows_) Raise(30015, "Impossible de supprimer une ligne fixe");
  movingFromCode_ = true;
  table_->removeRow(index);
  movingFromCode_ = false;
  --rows_;
  // Needed when the current row was the last one; it moves up by one without events.
  if (row_ >= rows_) MoveTo(rows_ - 1, col_, false);
}

// Empties the texts, those of fixed cells included. Row and column counts, pictures, fonts and
// colours stay.
void MSFlexGrid::Clear() {
  for (int r = 0; r < rows_; ++r)
    for (int c = 0; c < cols_; ++c)
      if (QTableWidgetItem* it = table_->item(r, c)) it->setText(QString());
}

// rowAt gives -1 when no row lies at the top of the view; the result is then the first row after
// the fixed ones.
int MSFlexGrid::TopRow() const {
  int r = table_->rowAt(0);
  return std::max(r, fixedRows_);
}
void MSFlexGrid::SetTopRow(int row) {
  if (row < 0 || row >= rows_) Raise(30009, "Valeur de ligne non valide");
  // Rows just added reach the scroll range only at the next layout.
  table_->doItemsLayout();
  table_->scrollToItem(table_->item(row, 0), QAbstractItemView::PositionAtTop);
}
void MSFlexGrid::SetSelectionMode(int mode) {
  selectionMode_ = mode;
  // A single current cell is not highlighted, only framed: highlighted, a
  // cell's picture would be drawn over in the selection colour. Rows or
  // columns selected whole are highlighted.
  table_->setSelectionMode(mode == flexSelectionFree ? QAbstractItemView::NoSelection
                                                     : QAbstractItemView::SingleSelection);
  table_->setSelectionBehavior(mode == flexSelectionByRow      ? QAbstractItemView::SelectRows
                               : mode == flexSelectionByColumn ? QAbstractItemView::SelectColumns
                                                               : QAbstractItemView::SelectItems);
}
void MSFlexGrid::SetScrollBars(int bars) {
  if (bars < flexScrollBarNone || bars > flexScrollBarBoth) InvalidValue();
  scrollBars_ = bars;
  // The value is a set of two flags tested one by one, so flexScrollBarBoth turns on both bars. A
  // bar that is allowed still appears only when needed.
  table_->setHorizontalScrollBarPolicy(bars & flexScrollBarHorizontal ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  table_->setVerticalScrollBarPolicy(bars & flexScrollBarVertical ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}
bool MSFlexGrid::CellFontBold() const { return table_->item(row_, col_)->font().bold(); }
void MSFlexGrid::SetCellFontBold(bool bold) {
  QTableWidgetItem* it = table_->item(row_, col_);
  // Changes a copy of the cell's font and sets it back, so the family, size and other attributes
  // are kept.
  QFont f = it->font();
  f.setBold(bold);
  it->setFont(f);
}
void MSFlexGrid::SetCellForeColor(int32_t color) { table_->item(row_, col_)->setForeground(ColorOf(color)); }
void MSFlexGrid::SetCellBackColor(int32_t color) { table_->item(row_, col_)->setBackground(ColorOf(color)); }
QIcon MSFlexGrid::CellPicture() const { return table_->item(row_, col_)->icon(); }
void MSFlexGrid::SetCellPicture(const QIcon& picture) { SetCellPicture(row_, col_, picture); }

void MSFlexGrid::SetCellPicture(int row, int col, const QIcon& picture) {
  CheckCell(row, col);
  // A picture of one size is drawn at that size: the grid's icon size grows
  // to hold it rather than scale it down.
  const QList<QSize> tailles = picture.availableSizes();
  if (tailles.size() == 1) {
    // The size grows in each direction separately: from 16 by 16, a picture of 20 by 12 gives 20
    // by 16. It applies to the whole grid and does not shrink again. An icon size not yet set
    // counts as 16 by 16.
    const QSize actuelle = table_->iconSize().isValid() ? table_->iconSize() : QSize(16, 16);
    const QSize voulue = actuelle.expandedTo(tailles.front());
    if (voulue != table_->iconSize()) table_->setIconSize(voulue);
  }
  table_->item(row, col)->setIcon(picture);
}

// Takes the shape, column widths, alignments and selection mode, not the cell texts. Resize comes
// before the widths because the columns must exist, and Paint comes last because the alignments
// are copied after Resize has painted. A model of another type gives just the base properties.
void MSFlexGrid::CopyFrom(const Control& model) {
  Control::CopyFrom(model);
  if (auto* m = dynamic_cast<const MSFlexGrid*>(&model)) {
    rows_ = m->rows_;
    cols_ = m->cols_;
    fixedRows_ = m->fixedRows_;
    fixedCols_ = m->fixedCols_;
    Resize();
    for (int c = 0; c < cols_; ++c) table_->setColumnWidth(c, m->table_->columnWidth(c));
    alignments_ = m->alignments_;
    fixedAlignments_ = m->fixedAlignments_;
    SetSelectionMode(m->selectionMode_);
    Paint();
  }
}

// ---- TreeView ----

std::string Node::Text() const { return S(item_->text(0)); }
void Node::SetText(const std::string& text) { item_->setText(0, Q(text)); }
bool Node::Expanded() const { return item_->isExpanded(); }
void Node::SetExpanded(bool on) { item_->setExpanded(on); }
// The index is not checked here; RefreshImage shows no picture when it lies outside the image
// list.
void Node::SetImage(int index) {
  image_ = index;
  tree_->RefreshImage(*this);
}
void Node::SetImage(const std::string& key) {
  if (!tree_->images_) KeyNotFound(key);
  int i = tree_->images_->IndexOf(key);
  if (i == 0) KeyNotFound(key);
  SetImage(i);
}
void Node::SetSelectedImage(int index) {
  selectedImage_ = index;
  tree_->RefreshImage(*this);
}
int Node::Children() const { return item_->childCount(); }
// Gives null for a node without children, as the item is then null and NodeOf passes that on.
Node* Node::Child() const { return tree_->NodeOf(item_->child(0)); }
// The next sibling, or null after the last one: Qt returns no item for a position past the end.
// Top-level items have no parent item, so they are looked up in the tree itself.
Node* Node::Next() const {
  QTreeWidgetItem* parent = item_->parent();
  if (parent) return tree_->NodeOf(parent->child(parent->indexOfChild(item_) + 1));
  return tree_->NodeOf(tree_->tree_->topLevelItem(tree_->tree_->indexOfTopLevelItem(item_) + 1));
}
// True when the node's ancestors are expanded all the way up; whether the node is scrolled into
// view plays no part.
bool Node::Visible() const {
  for (const Node* n = parent_; n; n = n->parent_)
    if (!n->Expanded()) return false;
  return true;
}

TreeView::TreeView(Form& form, std::string name, int index) : Control(form, std::move(name), index) {
  tree_ = new QTreeWidget(ParentWidget());
  tree_->setHeaderHidden(true);
  tree_->setColumnCount(1);
  Attach(tree_, {tree_->viewport()});
  QObject::connect(tree_, &QTreeWidget::itemClicked, tree_, [this](QTreeWidgetItem* item, int) {
    if (Node* n = NodeOf(item)) RaiseEvent(NodeClick, *n);
  });
  QObject::connect(tree_, &QTreeWidget::itemExpanded, tree_, [this](QTreeWidgetItem* item) {
    if (Node* n = NodeOf(item)) RaiseEvent(Expand, *n);
  });
  QObject::connect(tree_, &QTreeWidget::itemCollapsed, tree_, [this](QTreeWidgetItem* item) {
    if (Node* n = NodeOf(item)) RaiseEvent(Collapse, *n);
  });
  // The selected node shows its selected image.
  QObject::connect(tree_, &QTreeWidget::currentItemChanged, tree_,
                   [this](QTreeWidgetItem* current, QTreeWidgetItem* previous) {
                     // The tree's current item has already changed when this runs, so the previous
                     // node falls back to its normal image and the new one takes its selected
                     // image.
                     if (Node* n = NodeOf(previous)) RefreshImage(*n);
                     if (Node* n = NodeOf(current)) RefreshImage(*n);
                   });
}
TreeView::~TreeView() {
  if (images_ && IsLiveControl(images_)) images_->Forget(this);
}

// With a relative and a relationship other than tvwChild, the new node becomes a sibling of the
// relative. Without a relative it goes to the top level, first for tvwFirst and last otherwise.
Node& TreeView::Add(Node* relative, int relationship, const std::string& key, const std::string& text, int image,
                    int selectedImage) {
  if (!key.empty() && keys_.count(key)) KeyNotUnique(key);
  auto node = std::make_unique<Node>();
  node->tree_ = this;
  node->key_ = key;
  node->image_ = image;
  node->selectedImage_ = selectedImage;
  auto* item = new QTreeWidgetItem(QStringList{Q(text)});
  node->item_ = item;
  if (!relative) {
    if (relationship == tvwFirst) tree_->insertTopLevelItem(0, item);
    else tree_->addTopLevelItem(item);
  } else if (relationship == tvwChild) {
    node->parent_ = relative;
    relative->item_->addChild(item);
  } else {
    node->parent_ = relative->parent_;
    QTreeWidgetItem* parentItem = relative->item_->parent();
    int at = parentItem ? parentItem->indexOfChild(relative->item_) : tree_->indexOfTopLevelItem(relative->item_);
    int count = parentItem ? parentItem->childCount() : tree_->topLevelItemCount();
    // For siblings A, B, C and the relative B, at is 1 and count is 3: tvwFirst gives 0, tvwLast
    // 3, tvwNext 2, and any other value 1, just before B.
    int pos = relationship == tvwFirst ? 0 : relationship == tvwLast ? count : relationship == tvwNext ? at + 1 : at;
    if (parentItem) parentItem->insertChild(pos, item);
    else tree_->insertTopLevelItem(pos, item);
  }
  Node& added = *node;
  nodes_.push_back(std::move(node));
  // The index follows the order of creation, not the place in the tree: a node inserted at the top
  // still gets the highest index.
  added.index_ = Count();
  if (!key.empty()) keys_[key] = &added;
  items_[item] = &added;
  RefreshImage(added);
  return added;
}

Node& TreeView::Nodes(int index) const {
  if (index < 1 || index > Count()) IndexOutOfBounds();
  return *nodes_[static_cast<size_t>(index - 1)];
}
Node& TreeView::Nodes(const std::string& key) const {
  auto it = keys_.find(key);
  if (it == keys_.end()) KeyNotFound(key);
  return *it->second;
}
// Removes the node and its whole branch from the lookups before the Qt items are deleted. Deleting
// can change the current item and emit signals; NodeOf then finds nothing for the removed items,
// so no destroyed Node is reached.
void TreeView::Remove(int index) {
  QTreeWidgetItem* item = Nodes(index).item_;
  // The node's branch: its item and every item below it.
  std::unordered_set<const QTreeWidgetItem*> branche;
  // Walks the branch with an explicit stack, so a deep tree does not mean deep recursion.
  std::vector<const QTreeWidgetItem*> pile{item};
  while (!pile.empty()) {
    const QTreeWidgetItem* i = pile.back();
    pile.pop_back();
    branche.insert(i);
    for (int c = 0; c < i->childCount(); ++c) pile.push_back(i->child(c));
  }
  for (const QTreeWidgetItem* i : branche) {
    const Node* n = items_.at(i);
    // The key is read through the Node, so this loop must run before nodes_ releases the branch.
    if (!n->key_.empty()) keys_.erase(n->key_);
    items_.erase(i);
  }
  std::erase_if(nodes_, [&](const std::unique_ptr<Node>& n) { return branche.count(n->item_) > 0; });
  // Closes the gaps in the numbering. If node 2 of 5 goes with its child 4, the former nodes 1, 3
  // and 5 become 1, 2 and 3.
  for (size_t i = 0; i < nodes_.size(); ++i) nodes_[i]->index_ = static_cast<int>(i) + 1;
  // Deleting the item takes its children with it.
  delete item;
}
// The lookups are emptied before the tree, so signals sent while the items go find no node. The
// nodes are released last.
void TreeView::Clear() {
  keys_.clear();
  items_.clear();
  tree_->clear();
  nodes_.clear();
}
Node* TreeView::SelectedItem() const { return NodeOf(tree_->currentItem()); }
void TreeView::SetSelectedItem(Node* node) { tree_->setCurrentItem(node ? node->item_ : nullptr); }
// Works like Toolbar::SetImageList: the old list is left first, and null leaves the nodes without
// pictures but with their image numbers.
void TreeView::SetImageList(ImageList* images) {
  if (images_) images_->Forget(this);
  images_ = images;
  if (images_) images_->OnChanged(this, [this] { RefreshImages(); });
  RefreshImages();
}
void TreeView::Refresh() { tree_->viewport()->update(); }
// Gives null for a null item and for one not in items_, so signal handlers and the Node methods
// can pass on what Qt returns without testing it.
Node* TreeView::NodeOf(QTreeWidgetItem* item) const {
  if (!item) return nullptr;
  auto it = items_.find(item);
  return it == items_.end() ? nullptr : it->second;
}
void TreeView::RefreshImages() {
  for (auto& n : nodes_) RefreshImage(*n);
}
// The selected image is used when it is set and the node is current; otherwise the normal one. An
// index of 0 or beyond the list sets an empty icon, which also clears a picture shown before.
void TreeView::RefreshImage(Node& n) {
  const int image = n.selectedImage_ > 0 && tree_->currentItem() == n.item_ ? n.selectedImage_ : n.image_;
  QIcon icon;
  if (images_ && image > 0 && image <= images_->Count()) icon = images_->Picture(image);
  n.item_->setIcon(0, icon);
}

// ---- ChartTitles ----

ChartTitles::ChartTitles(Form& form, std::string name, int index) : Control(form, std::move(name), index) {}
std::string ChartTitles::LegendText() const { return LegendText(set_); }
// Writes the legend of the current set, which counts from 1. The list grows as needed: setting set
// 3 first creates three entries, the first two empty.
void ChartTitles::SetLegendText(const std::string& text) {
  if (set_ < 1) InvalidValue();
  if (legends_.size() < static_cast<size_t>(set_)) legends_.resize(static_cast<size_t>(set_));
  legends_[static_cast<size_t>(set_ - 1)] = text;
  Changed();
}
// Reading is lenient where writing raises: a set below 1 or without a legend yet gives an empty
// text.
std::string ChartTitles::LegendText(int set) const {
  if (set < 1 || static_cast<size_t>(set) > legends_.size()) return {};
  return legends_[static_cast<size_t>(set - 1)];
}
void ChartTitles::Changed() {
  if (TitlesChanged) RaiseEvent(TitlesChanged);
}

}  // namespace vb
