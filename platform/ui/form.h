// The windows: the form base, the registry of loaded windows (the run time's
// Forms collection), the MDI frame window and the test hook for modal windows.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/control.h"

class QEventLoop;
class QIcon;
class QMainWindow;
class QMdiArea;
class QWidget;

namespace vb {

class Menu;
class CommandButton;
class MDIForm;

// Show styles.
enum FormShowConstants : int { vbModeless = 0, vbModal = 1 };
// Why a window is being unloaded (QueryUnload's UnloadMode).
enum QueryUnloadConstants : int {
  vbFormControlMenu = 0,  // the user closed it
  vbFormCode = 1,         // Unload from code
  vbAppWindows = 2,       // the session ends
  vbAppTaskManager = 3,
  vbFormMDIForm = 4,      // its MDI frame is being closed
  vbFormOwner = 5,
};
enum WindowStates : int { vbNormal = 0, vbMinimized = 1, vbMaximized = 2 };
// The border of a window: the fixed ones cannot be resized by the user; a
// fixed dialog border has no minimise or maximise button either.
enum FormBorderStyleConstants : int { vbBSNone = 0, vbFixedSingle = 1, vbSizable = 2, vbFixedDialog = 3 };

class Form {
 public:
  // `name` is the window's design name ("FrmMisajour"); an MDI child shows
  // inside the MDI frame.
  explicit Form(std::string name, bool mdiChild = false);
  virtual ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  const std::string& Name() const { return name_; }
  bool MDIChild() const { return mdiChild_; }
  // The top-level Qt window and the client area the controls sit in.
  QMainWindow* window() const { return window_; }
  QWidget* client() const { return client_; }

  std::string Caption() const;
  void SetCaption(const std::string& caption);
  const std::string& Tag() const { return tag_; }
  void SetTag(const std::string& tag) { tag_ = tag; }
  bool KeyPreview() const { return keyPreview_; }
  void SetKeyPreview(bool on) { keyPreview_ = on; }
  bool Visible() const;
  bool Enabled() const;
  void SetEnabled(bool enabled);
  // Outer position and size, in twips.
  double Left() const;
  double Top() const;
  double Width() const;
  double Height() const;
  void Move(double left, double top = kKeep, double width = kKeep, double height = kKeep);
  void SetLeft(double twips) { Move(twips); }
  void SetTop(double twips) { Move(kKeep, twips); }
  void SetWidth(double twips) { Move(kKeep, kKeep, twips); }
  void SetHeight(double twips) { Move(kKeep, kKeep, kKeep, twips); }
  // Inner size in twips.
  double ScaleWidth() const;
  double ScaleHeight() const;
  int WindowState() const;
  void SetWindowState(int state);
  int BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(int style);
  void SetIcon(const QIcon& icon);
  int MousePointer() const { return mousePointer_; }
  void SetMousePointer(int pointer);
  double TextWidth(const std::string& text) const;
  double TextHeight(const std::string& text) const;

  // ---- life cycle ----
  bool Loaded() const { return loaded_; }
  // The run time's Load statement: joins the registry, then runs Form_Load.
  void Load();
  // Loads when needed, shows the window and activates it. A modal Show
  // returns when the window is hidden or unloaded.
  void Show(int modal = vbModeless);
  void Hide();
  // The run time's Unload statement: QueryUnload, then Unload; returns false
  // when one of them cancelled.
  virtual bool Unload(int mode = vbFormCode);
  // Brings the window to the front (0) or sends it behind the others (1).
  void ZOrder(int position = 0);
  void SetFocus();
  void Refresh();
  // Shows a menu as a pop-up at the mouse.
  void PopupMenu(Menu& menu);

  // A window made with `new` for one use deletes itself once unloaded.
  void SetDeleteOnUnload(bool on) { deleteOnUnload_ = on; }
  // Called once when the window is unloaded (the program-wide instance
  // forgets it then).
  void OnUnloaded(std::function<void()> hook) { unloadedHooks_.push_back(std::move(hook)); }

  // ---- controls ----
  // The control of this window with that name (and index, for an element
  // of a control array; -1 for a plain control), without regard to case;
  // nullptr when there is none.
  Control* FindControl(std::string_view name, int index = -1) const;
  // "Name" or "Name(3)".
  Control* FindControlByReference(std::string_view reference) const;
  const std::vector<Control*>& Controls() const { return controls_; }
  Control* ActiveControl() const;
  // The menu items of the window, in the order they were made.
  const std::vector<Menu*>& Menus() const { return menus_; }

  // Lays out the aligned controls again (tool bars, status bars).
  void ArrangeAligned();
  // Controls join their window when they are made and leave it when they
  // are unloaded or deleted.
  void AddControl(Control* control);
  void RemoveControl(Control* control);

  // ---- events: the derived window overrides the ones it handles ----
  virtual void Form_Load() {}
  virtual void Form_Activate() {}
  virtual void Form_Deactivate() {}
  virtual void Form_Resize() {}
  virtual void Form_Paint() {}
  virtual void Form_Click() {}
  virtual void Form_QueryUnload(int& /*Cancel*/, int /*UnloadMode*/) {}
  virtual void Form_Unload(int& /*Cancel*/) {}
  virtual void Form_KeyDown(int& /*KeyCode*/, int /*Shift*/) {}
  virtual void Form_KeyUp(int& /*KeyCode*/, int /*Shift*/) {}
  virtual void Form_KeyPress(int& /*KeyAscii*/) {}
  virtual void Form_MouseDown(int /*Button*/, int /*Shift*/, double /*X*/, double /*Y*/) {}
  virtual void Form_MouseMove(int /*Button*/, int /*Shift*/, double /*X*/, double /*Y*/) {}
  virtual void Form_MouseUp(int /*Button*/, int /*Shift*/, double /*X*/, double /*Y*/) {}
  virtual void Form_DragDrop(const DragSource& /*Source*/, double /*X*/, double /*Y*/) {}

  // Key handling shared by the controls: KeyPreview, then Default and
  // Cancel buttons. Returns true when the key was used up.
  bool PreviewKeyDown(int& keyCode, int shift, Control* from);
  bool PreviewKeyPress(int& keyAscii, Control* from);
  bool PreviewKeyUp(int& keyCode, int shift);

 protected:
  // Parts of the life cycle that the MDI frame extends.
  bool RunQueryUnload(int mode);
  bool RunUnload();
  void FinishUnload();

 private:
  friend class Control;
  friend class Menu;
  friend class CommandButton;
  friend class FormWindow;
  friend class MDIForm;
  void AddMenu(Menu* menu);
  void RemoveMenu(Menu* menu);
  void Resized();
  void Activated();
  void CloseRequested();
  // Puts the border style on the outer window (a child's frame inside the
  // MDI frame once it is shown).
  void ApplyBorder();
  bool FixedBorder() const { return borderStyle_ == vbFixedSingle || borderStyle_ == vbFixedDialog; }

  std::string name_;
  bool mdiChild_;
  QMainWindow* window_ = nullptr;  // owned (deleted in the destructor)
  QWidget* client_ = nullptr;
  std::string tag_;
  bool keyPreview_ = false;
  bool loaded_ = false;
  bool loading_ = false;
  bool deleteOnUnload_ = false;
  bool deletePending_ = false;
  bool inModal_ = false;
  int mousePointer_ = 0;
  int borderStyle_ = vbSizable;
  QEventLoop* modalLoop_ = nullptr;
  std::vector<Control*> controls_;
  std::vector<Menu*> menus_;
  std::vector<std::function<void()>> unloadedHooks_;
  CommandButton* defaultButton_ = nullptr;
  CommandButton* cancelButton_ = nullptr;
};

// ---- the registry of loaded windows ----
// Loaded windows in load order.
const std::vector<Form*>& Forms();
// The first loaded window of that name (without regard to case).
Form* FindForm(std::string_view name);
// The first loaded window of that name whose Tag is `tag` (exact).
Form* FindFormByTag(std::string_view name, std::string_view tag);
// The window that is active (the last one activated), or nullptr.
Form* ActiveForm();
// Runs the deletions of unloaded windows and controls that are due (the
// event loop runs them by itself; tests call it). A window unloaded during
// a long job, or by a handler still running, is deleted only once the job
// has ended and the handlers have returned.
void CollectUnloaded();

// The program-wide instance of a window: made and loaded on first use,
// made anew when it is used after an Unload.
template <class F>
class Instance {
 public:
  F& operator*() { return Get(); }
  F* operator->() { return &Get(); }
  F& Get() {
    if (!form_) {
      form_ = new F();
      form_->SetDeleteOnUnload(true);
      form_->OnUnloaded([this] { form_ = nullptr; });
    }
    if (!form_->Loaded()) form_->Load();
    return *form_;
  }
  // True while the instance is loaded (does not load it).
  bool Loaded() const { return form_ && form_->Loaded(); }
  F* IfLoaded() const { return Loaded() ? form_ : nullptr; }

 private:
  F* form_ = nullptr;
};

// A new window for one use: loaded, deleted once unloaded.
template <class F, class... Args>
F& NewForm(Args&&... args) {
  F* form = new F(std::forward<Args>(args)...);
  form->SetDeleteOnUnload(true);
  form->Load();
  return *form;
}

// ---- the MDI frame ----
// The main window: aligned controls around an area in which the MDI child
// windows show.
class MDIForm : public Form {
 public:
  explicit MDIForm(std::string name);
  ~MDIForm() override;
  QMdiArea* area() const { return area_; }
  // Loaded MDI children, in load order.
  std::vector<Form*> Children() const;
  // The child window that is active in the frame.
  Form* ActiveChild() const;
  // Unloading the frame first asks and unloads every child (vbFormMDIForm).
  bool Unload(int mode = vbFormCode) override;
  // Files dropped onto the frame (paths in Windows-1252).
  std::function<void(const std::vector<std::string>& files)> FilesDropped;

 private:
  friend class Form;
  QMdiArea* area_ = nullptr;
};
// The MDI frame of the program (the last one made), or nullptr.
MDIForm* TheMDIFrame();

// The run time's Screen.Width and Screen.Height: the size of the screen, in twips.
double ScreenWidth();
double ScreenHeight();

// ---- modal windows in tests ----
// While a ModalHook is alive, a modal Show of the window of that name runs
// `answer` (fill fields, press a button) in place of waiting for the user;
// a window still shown after it is hidden. A modal Show that has no hook on
// a platform without a screen raises a run-time error in place of waiting
// forever. Pop-up menus are answered the same way by the menu's name.
class ModalHook {
 public:
  ModalHook(std::string windowName, std::function<void(Form&)> answer);
  ModalHook(std::string menuName, std::function<void(Menu&)> answer);
  ~ModalHook();
  ModalHook(const ModalHook&) = delete;
  ModalHook& operator=(const ModalHook&) = delete;
  // How many times the hook answered.
  int Calls() const { return calls_; }

 private:
  friend class Form;
  std::string name_;
  std::function<void(Form&)> formAnswer_;
  std::function<void(Menu&)> menuAnswer_;
  int calls_ = 0;
};

}  // namespace vb
