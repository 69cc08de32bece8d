// The controls of the windows: thin classes over Qt widgets with the run
// time's names and members. Sizes and positions are in twips (15 twips a
// pixel); events are callbacks, each run under vb::Guard so that an error
// in a handler is shown and the program goes on. As in the run time,
// setting a value from code raises the control's own event.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QIcon;
class QMimeData;
class QObject;
class QWidget;

namespace vb {

class Form;
class Control;

constexpr int kTwipsPerPixel = 15;
inline int ToPixels(double twips) { return static_cast<int>(twips / kTwipsPerPixel + (twips >= 0 ? 0.5 : -0.5)); }
inline double ToTwips(int pixels) { return pixels * static_cast<double>(kTwipsPerPixel); }
// A Move argument that keeps the member as it is.
constexpr double kKeep = -1e300;

// Mouse buttons and shift state of the mouse and key events.
enum MouseButtons : int { vbLeftButton = 1, vbRightButton = 2, vbMiddleButton = 4 };
enum ShiftState : int { vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4 };
// Key codes of KeyDown/KeyUp (letters and digits are their upper-case codes).
enum KeyCodes : int {
  vbKeyBack = 8, vbKeyTab = 9, vbKeyReturn = 13, vbKeyShift = 16, vbKeyControl = 17,
  vbKeyMenu = 18, vbKeyEscape = 27, vbKeySpace = 32, vbKeyPageUp = 33, vbKeyPageDown = 34,
  vbKeyEnd = 35, vbKeyHome = 36, vbKeyLeft = 37, vbKeyUp = 38, vbKeyRight = 39,
  vbKeyDown = 40, vbKeyInsert = 45, vbKeyDelete = 46, vbKeyF1 = 112,
};
// Drag members.
enum DragActions : int { vbCancel_Drag = 0, vbBeginDrag = 1, vbEndDrag = 2 };
enum DragModes : int { vbManual = 0, vbAutomatic = 1 };
enum DragOverStates : int { vbEnter = 0, vbLeave = 1, vbOver = 2 };
// Mouse pointers.
enum MousePointers : int { vbDefault = 0, vbArrow = 1, vbCrosshair = 2, vbIbeam = 3,
                           vbHourglass = 11, vbCustom = 99 };
// Alignment of aligned controls (tool bars, status bars, picture boxes).
enum AlignValues : int { vbAlignNone = 0, vbAlignTop = 1, vbAlignBottom = 2,
                         vbAlignLeft = 3, vbAlignRight = 4 };

// What a drop brings: the dragged control's Tag text, and the control itself
// when it is still there (a control of this program).
struct DragSource {
  std::string Tag;
  std::string Name;      // the source control's name ("" when unknown)
  int Index = -1;        // its index in its control array, -1 for none
  std::string FormName;  // the window it belongs to
  Control* control = nullptr;
};

// The help line: a window shows a one-line help text while the mouse is over
// one of its controls. The main window installs the hook that shows it.
void SetHelpLineHook(std::function<void(const std::string&)> hook);
void WriteHelpLine(const std::string& text);

// After a click whose event brought a window up under the mouse (at screen
// pixels x, y): the rest of a double click, the second press and its
// release, goes to no window, so that one double click is one action.
// `before` is the widget that was under the mouse when the click came
// (QApplication::widgetAt); nothing is held back while it still is.
void EndDoubleClickIfCovered(const QWidget* before, int globalX, int globalY);

// The MIME type that carries a dragged control's Tag between windows.
extern const char* const kTagMimeType;
// The data a drag of `source` carries (the caller owns it).
QMimeData* MakeDragData(const Control& source);
// What dropped data brings (an empty Tag and no control for foreign data).
DragSource ReadDragData(const QMimeData* data);

class Control {
 public:
  // `index` >= 0 for an element of a control array.
  Control(Form& form, std::string name, int index = -1);
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  const std::string& Name() const { return name_; }
  int Index() const { return index_; }
  Form& Parent() const { return *form_; }
  // The widget that shows the control (nullptr for Timer and ImageList).
  QWidget* widget() const { return widget_; }

  // Places the control inside a frame, picture box or tab control; its
  // position is then counted from the container's inner corner.
  virtual void SetContainer(Control* container);
  Control* Container() const { return container_; }
  // The widget that holds the controls placed inside this one (nullptr when
  // the control cannot hold any).
  virtual QWidget* ContainerWidget() const { return nullptr; }

  // ---- members of every control ----
  virtual std::string Caption() const { return {}; }
  virtual void SetCaption(const std::string&) {}
  virtual std::string Text() const { return Caption(); }
  virtual void SetText(const std::string& text) { SetCaption(text); }
  std::string ToolTipText() const;
  void SetToolTipText(const std::string& text);
  const std::string& Tag() const { return tag_; }
  void SetTag(const std::string& tag) { tag_ = tag; }
  virtual bool Enabled() const;
  virtual void SetEnabled(bool enabled);
  virtual bool Visible() const { return visible_; }
  virtual void SetVisible(bool visible);
  double Left() const;
  double Top() const;
  double Width() const;
  double Height() const;
  void SetLeft(double twips);
  void SetTop(double twips);
  void SetWidth(double twips);
  void SetHeight(double twips);
  // Move(left[, top[, width[, height]]]); kKeep keeps the member.
  void Move(double left, double top = kKeep, double width = kKeep, double height = kKeep);
  int Align() const { return align_; }
  void SetAlign(int align);
  void SetFocus();
  void Refresh();
  void ZOrder(int position = 0);

  // Pictures (the image the control shows), the drag pointer and the
  // custom mouse pointer.
  virtual void SetPicture(const QIcon& picture);
  virtual QIcon Picture() const;
  void SetDragIcon(const QIcon& icon);
  QIcon DragIcon() const;
  void SetMouseIcon(const QIcon& icon);
  QIcon MouseIcon() const;
  int MousePointer() const { return mousePointer_; }
  void SetMousePointer(int pointer);

  // Colours as RGB longs (red in the low byte).
  int32_t BackColor() const;
  virtual void SetBackColor(int32_t color);
  int32_t ForeColor() const;
  void SetForeColor(int32_t color);
  // Font.
  std::string FontName() const;
  void SetFontName(const std::string& name);
  double FontSize() const;
  void SetFontSize(double points);
  bool FontBold() const;
  void SetFontBold(bool bold);
  bool FontItalic() const;
  void SetFontItalic(bool italic);
  bool FontUnderline() const;
  void SetFontUnderline(bool underline);
  // Size of a text in the control's font, in twips.
  double TextWidth(const std::string& text) const;
  double TextHeight(const std::string& text) const;

  // Dragging: Drag(vbBeginDrag) starts a drag that carries this control's
  // Tag; with DragMode vbAutomatic a press of the left button starts it.
  int DragMode() const { return dragMode_; }
  void SetDragMode(int mode) { dragMode_ = mode; }
  void Drag(int action = vbBeginDrag);
  // What a drop onto this control would bring, as if `source` were dropped
  // at (x, y) twips: runs DragDrop. Used by the drop machinery and by tests.
  void DropFrom(const DragSource& source, double x, double y);
  // Files dropped from the desktop (paths in Windows-1252): runs
  // OLEDragDrop. Used by the drop machinery and by tests.
  void DropFiles(const std::vector<std::string>& files);

  // A tab control hides the controls of the tabs not shown.
  void SetOffTab(bool off);

  // The help line written while the mouse is over the control.
  void SetHelpLine(std::function<std::string()> text) { helpLine_ = std::move(text); }

  // ---- events ----
  std::function<void()> Click, DblClick, GotFocus, LostFocus;
  std::function<void(int& KeyAscii)> KeyPress;
  std::function<void(int& KeyCode, int Shift)> KeyDown, KeyUp;
  std::function<void(int Button, int Shift, double X, double Y)> MouseDown, MouseUp, MouseMove;
  std::function<void(const DragSource& Source, double X, double Y)> DragDrop;
  std::function<void(const DragSource& Source, double X, double Y, int State)> DragOver;
  // Files dropped onto the control; the control takes file drops only while
  // it has a handler.
  std::function<void(const std::vector<std::string>& Files)> OLEDragDrop;

  // Runs one of the events above (or any handler) under vb::Guard.
  static void RaiseEvent(const std::function<void()>& handler);
  template <class F, class... Args>
    requires(sizeof...(Args) > 0)
  static void RaiseEvent(const F& event, Args&&... args) {
    if (!event) return;
    F running = event;  // the handler may replace itself while it runs
    RaiseEvent(std::function<void()>([&] { running(std::forward<Args>(args)...); }));
  }

  // A control array's new element takes the members of its model (all but
  // Visible and Index). Each kind of control copies its own members.
  virtual void CopyFrom(const Control& model);

  // The form lays out aligned controls within this width and height (pixels).
  virtual void LayoutAligned(int& top, int& bottom, int& left, int& right, int width, int height);

 protected:
  // The derived class creates its widget and hands it over; `watched` are
  // the inner widgets that receive the mouse and keys (a grid's viewport, a
  // combo box's edit field).
  void Attach(QWidget* widget, std::vector<QWidget*> watched = {});
  void Watch(QWidget* inner);
  QWidget* ParentWidget() const;

  // Hooks of the event filter, for controls that handle some events themselves.
  // KeyPress: return true when the control consumed the key.
  virtual bool KeyPressReplaces(int /*oldAscii*/, int /*newAscii*/) { return false; }
  virtual bool ClickOnMouseUp() const { return false; }
  // After SetFontName (a control that shows a symbol font's characters).
  virtual void FontChanged() {}

 private:
  friend class ControlEvents;
  void StartDrag();

  Form* form_;
  std::string name_;
  int index_;
  QWidget* widget_ = nullptr;
  QObject* events_ = nullptr;
  Control* container_ = nullptr;
  std::string tag_;
  bool visible_ = true;
  bool offTab_ = false;
  int align_ = vbAlignNone;
  int dragMode_ = vbManual;
  int mousePointer_ = vbDefault;
  std::unique_ptr<QIcon> dragIcon_, mouseIcon_;
  std::function<std::string()> helpLine_;
};

// Checks that `control` still exists (a drop may name a control that was
// unloaded meanwhile).
bool IsLiveControl(const Control* control);

// A control array: elements by index, loaded and unloaded at run time.
// Elements made by the window's definition are "design" elements and cannot
// be unloaded; a loaded element copies the members of the lowest element,
// is hidden, and is wired by the array's wiring function (which connects the
// element's events to the window's handlers, with the element's Index()).
template <class T>
class ControlArray {
 public:
  template <class... Args>
  ControlArray(Form& form, std::string name, Args&&... firstElementArgs)
      : form_(&form), name_(std::move(name)) {
    maker_ = [this, firstElementArgs...](int index) {
      return std::make_unique<T>(*form_, name_, index, firstElementArgs...);
    };
  }
  ControlArray(const ControlArray&) = delete;
  ControlArray& operator=(const ControlArray&) = delete;

  // Adds a design element (made visible, not copied from a model).
  T& Add(int index) {
    CheckFree(index);
    auto& slot = elements_[index];
    slot.element = maker_(index);
    slot.design = true;
    if (wire_) wire_(*slot.element);
    return *slot.element;
  }
  // The run time's Load statement.
  T& Load(int index);
  // The run time's Unload statement for an element loaded at run time.
  void Unload(int index);

  bool Exists(int index) const { return elements_.count(index) != 0; }
  T& operator()(int index) const;
  T& operator[](int index) const { return (*this)(index); }
  int LBound() const { return elements_.empty() ? 0 : elements_.begin()->first; }
  int UBound() const { return elements_.empty() ? -1 : elements_.rbegin()->first; }
  int Count() const { return static_cast<int>(elements_.size()); }
  std::vector<int> Indexes() const {
    std::vector<int> out;
    for (auto& [i, e] : elements_) out.push_back(i);
    return out;
  }
  // Adds a wiring function: applied now to the elements already there, and
  // to each element added or loaded later, after the ones given before it.
  void Wire(std::function<void(T&)> wire) {
    for (auto& [i, e] : elements_) wire(*e.element);
    if (!wire_) {
      wire_ = std::move(wire);
      return;
    }
    wire_ = [avant = std::move(wire_), apres = std::move(wire)](T& e) {
      avant(e);
      apres(e);
    };
  }
  const std::string& Name() const { return name_; }

 private:
  struct Slot {
    std::unique_ptr<T> element;
    bool design = false;
  };
  void CheckFree(int index) const;

  Form* form_;
  std::string name_;
  std::function<std::unique_ptr<T>(int)> maker_;
  std::function<void(T&)> wire_;
  std::map<int, Slot> elements_;
};

// Deletes a control at the next turn of the event loop (an element may be
// unloaded from inside one of its own events); it leaves its window and is
// hidden at once.
void DisposeLater(std::unique_ptr<Control> control);

// Errors of control arrays (raised as run-time errors).
[[noreturn]] void RaiseNoElement(const std::string& name, int index);
[[noreturn]] void RaiseAlreadyLoaded(const std::string& name, int index);
[[noreturn]] void RaiseDesignElement(const std::string& name, int index);

template <class T>
void ControlArray<T>::CheckFree(int index) const {
  if (index < 0 || index > 32767) RaiseNoElement(name_, index);
  if (elements_.count(index)) RaiseAlreadyLoaded(name_, index);
}

template <class T>
T& ControlArray<T>::Load(int index) {
  CheckFree(index);
  if (elements_.empty()) RaiseNoElement(name_, index);
  const T& model = *elements_.begin()->second.element;
  auto& slot = elements_[index];
  slot.element = maker_(index);
  slot.element->CopyFrom(model);
  slot.element->SetVisible(false);
  if (wire_) wire_(*slot.element);
  return *slot.element;
}

template <class T>
void ControlArray<T>::Unload(int index) {
  auto it = elements_.find(index);
  if (it == elements_.end()) RaiseNoElement(name_, index);
  if (it->second.design) RaiseDesignElement(name_, index);
  std::unique_ptr<Control> gone = std::move(it->second.element);
  elements_.erase(it);
  DisposeLater(std::move(gone));
}

template <class T>
T& ControlArray<T>::operator()(int index) const {
  auto it = elements_.find(index);
  if (it == elements_.end()) RaiseNoElement(name_, index);
  return *it->second.element;
}

}  // namespace vb
