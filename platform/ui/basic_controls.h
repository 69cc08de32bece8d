// The intrinsic controls: labels, text boxes, buttons, check and option
// buttons, frames, lists, combo boxes, pictures, timers, scroll bars and the
// up-down arrows.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/control.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QCheckBox;
class QRadioButton;
class QGroupBox;
class QListWidget;
class QComboBox;
class QTimer;
class QScrollBar;
class QImage;

namespace vb {

class ImageSurface;

enum CheckValues : int { vbUnchecked = 0, vbChecked = 1, vbGrayed = 2 };
enum AlignmentValues : int { vbLeftJustify = 0, vbRightJustify = 1, vbCenter = 2 };

class Label : public Control {
 public:
  Label(Form& form, std::string name, int index = -1);
  std::string Caption() const override { return caption_; }
  void SetCaption(const std::string& caption) override;
  int Alignment() const { return alignment_; }
  void SetAlignment(int alignment);
  void SetWordWrap(bool on);
  void SetAutoSize(bool on);
  void SetBorderStyle(int style);
  void CopyFrom(const Control& model) override;

 protected:
  bool ClickOnMouseUp() const override { return true; }

 private:
  QLabel* label_;
  std::string caption_;
  int alignment_ = vbLeftJustify;
  bool autoSize_ = false;
};

// Single-line or multi-line text box. Multi-line texts use CR LF between
// lines, as the run time gives them.
class TextBox : public Control {
 public:
  TextBox(Form& form, std::string name, int index = -1, bool multiLine = false);
  std::string Text() const override;
  // Raises Change when the text differs.
  void SetText(const std::string& text) override;
  std::string Caption() const override { return Text(); }
  void SetCaption(const std::string& text) override { SetText(text); }
  bool MultiLine() const { return multi_ != nullptr; }
  long SelStart() const;
  void SetSelStart(long start);
  long SelLength() const;
  void SetSelLength(long length);
  std::string SelText() const;
  void SetSelText(const std::string& text);
  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int length);
  bool Locked() const { return locked_; }
  void SetLocked(bool locked);
  void SetPasswordChar(const std::string& c);
  void SetAlignment(int alignment);
  void CopyFrom(const Control& model) override;

  std::function<void()> Change;

 protected:
  bool KeyPressReplaces(int oldAscii, int newAscii) override;

 private:
  QLineEdit* line_ = nullptr;
  QPlainTextEdit* multi_ = nullptr;
  int maxLength_ = 0;
  bool locked_ = false;
};

class CommandButton : public Control {
 public:
  CommandButton(Form& form, std::string name, int index = -1);
  ~CommandButton() override;
  std::string Caption() const override;
  void SetCaption(const std::string& caption) override;
  // Value = True presses the button (raises Click).
  void SetValue(bool pressed);
  bool Value() const { return false; }
  // Enter presses the Default button of the window, Escape its Cancel button.
  bool Default() const;
  void SetDefault(bool on);
  bool Cancel() const;
  void SetCancel(bool on);
  void SetPicture(const QIcon& picture) override;
  QIcon Picture() const override;
  void CopyFrom(const Control& model) override;

 protected:
  // With the font "Wingdings" the caption's characters show as the symbols
  // of that font (arrows, a ticked box), which no font of the system has.
  void FontChanged() override;

 private:
  void ShowCaption();
  QPushButton* button_;
  std::string caption_;
};

class CheckBox : public Control {
 public:
  CheckBox(Form& form, std::string name, int index = -1);
  std::string Caption() const override { return caption_; }
  void SetCaption(const std::string& caption) override;
  int Value() const;
  // Raises Click when the value changes.
  void SetValue(int value);
  void CopyFrom(const Control& model) override;

 private:
  QCheckBox* box_;
  std::string caption_;
  bool settingFromCode_ = false;
};

// Option buttons placed in the same container exclude each other.
class OptionButton : public Control {
 public:
  OptionButton(Form& form, std::string name, int index = -1);
  std::string Caption() const override { return caption_; }
  void SetCaption(const std::string& caption) override;
  bool Value() const;
  // Value = True clears the others of the container and raises Click.
  void SetValue(bool value);
  void SetPicture(const QIcon& picture) override;
  QIcon Picture() const override;
  void CopyFrom(const Control& model) override;

 protected:
  // Shows the symbols of "Wingdings" as the command buttons do.
  void FontChanged() override;

 private:
  QRadioButton* button_;
  std::string caption_;
};

class Frame : public Control {
 public:
  Frame(Form& form, std::string name, int index = -1);
  std::string Caption() const override { return caption_; }
  void SetCaption(const std::string& caption) override;
  QWidget* ContainerWidget() const override;
  void SetBorderStyle(int style);
  void CopyFrom(const Control& model) override;

 protected:
  bool ClickOnMouseUp() const override { return true; }

 private:
  QGroupBox* box_;
  std::string caption_;
};

// What list boxes and combo boxes share: entries with their ItemData.
class ListControl : public Control {
 public:
  using Control::Control;
  // AddItem text[, index]; index -1 appends (or sorts in, for a sorted list).
  virtual void AddItem(const std::string& item, int index = -1) = 0;
  virtual void RemoveItem(int index) = 0;
  virtual void Clear() = 0;
  virtual int ListCount() const = 0;
  virtual std::string List(int index) const = 0;
  virtual void SetList(int index, const std::string& item) = 0;
  virtual int ListIndex() const = 0;
  // Raises Click when it changes.
  virtual void SetListIndex(int index) = 0;
  virtual int32_t ItemData(int index) const = 0;
  virtual void SetItemData(int index, int32_t value) = 0;
  // Index of the entry added last.
  int NewIndex() const { return newIndex_; }

 protected:
  void CheckIndex(int index, bool allowEnd = false) const;
  int newIndex_ = -1;
};

class ListBox : public ListControl {
 public:
  // MultiSelect: 0 none, 1 simple, 2 extended; Style 1 shows check boxes.
  ListBox(Form& form, std::string name, int index = -1, bool sorted = false, int multiSelect = 0,
          int style = 0);
  void AddItem(const std::string& item, int index = -1) override;
  void RemoveItem(int index) override;
  void Clear() override;
  int ListCount() const override;
  std::string List(int index) const override;
  void SetList(int index, const std::string& item) override;
  int ListIndex() const override;
  void SetListIndex(int index) override;
  int32_t ItemData(int index) const override;
  void SetItemData(int index, int32_t value) override;
  // The selected entry's text.
  std::string Text() const override;
  void SetText(const std::string& text) override;
  bool Selected(int index) const;
  void SetSelected(int index, bool selected);
  int SelCount() const;
  int TopIndex() const;
  void SetTopIndex(int index);
  bool Sorted() const { return sorted_; }
  void CopyFrom(const Control& model) override;

  std::function<void(int Index)> ItemCheck;

 private:
  QListWidget* list_;
  bool sorted_;
  bool settingFromCode_ = false;
};

// Style 0: drop-down with an edit field; 1: simple; 2: drop-down list.
class ComboBox : public ListControl {
 public:
  ComboBox(Form& form, std::string name, int index = -1, int style = 0, bool sorted = false);
  void AddItem(const std::string& item, int index = -1) override;
  void RemoveItem(int index) override;
  void Clear() override;
  int ListCount() const override;
  std::string List(int index) const override;
  void SetList(int index, const std::string& item) override;
  int ListIndex() const override;
  void SetListIndex(int index) override;
  int32_t ItemData(int index) const override;
  void SetItemData(int index, int32_t value) override;
  std::string Text() const override;
  // Style 2 selects the entry of that text (error 383 when there is none);
  // the others change the edit field and raise Change.
  void SetText(const std::string& text) override;
  int Style() const { return style_; }
  long SelStart() const;
  void SetSelStart(long start);
  long SelLength() const;
  void SetSelLength(long length);
  void CopyFrom(const Control& model) override;

  std::function<void()> Change, DropDown;

 protected:
  bool KeyPressReplaces(int oldAscii, int newAscii) override;

 private:
  QComboBox* combo_;
  int style_;
  bool sorted_;
  bool settingFromCode_ = false;
};

// A picture box: shows a picture, holds controls, and keeps a persistent
// image (AutoRedraw) that drawing code paints onto through its surface.
class PictureBox : public Control {
 public:
  PictureBox(Form& form, std::string name, int index = -1);
  ~PictureBox() override;
  void SetPicture(const QIcon& picture) override;
  QIcon Picture() const override;
  QWidget* ContainerWidget() const override;
  // The drawing surface on the persistent image, sized to the inner area:
  // the run time's drawing members (Cls, Line, Print, ScaleMode...). The
  // box shows its image, only the part that is exposed.
  ImageSurface& Surface() const;
  // Inner size in the surface's scale (twips unless it was changed).
  double ScaleWidth() const;
  double ScaleHeight() const;
  // Without AutoRedraw the box raises Paint when it is repainted.
  bool AutoRedraw() const;
  void SetAutoRedraw(bool on);
  void SetBorderStyle(int style);
  void Cls();
  // The surface clears to the box's BackColor.
  void SetBackColor(int32_t color) override;
  void CopyFrom(const Control& model) override;
  void LayoutAligned(int& top, int& bottom, int& left, int& right, int width, int height) override;

  std::function<void()> Paint, Resize;

 protected:
  bool ClickOnMouseUp() const override { return true; }

 private:
  friend class PictureBoxWidget;
  QWidget* box_;
  std::unique_ptr<QIcon> picture_;
  std::unique_ptr<ImageSurface> surface_;
  bool inPaint_ = false;
};

// An image control: shows a picture, stretched or at its size.
class Image : public Control {
 public:
  Image(Form& form, std::string name, int index = -1);
  ~Image() override;
  void SetPicture(const QIcon& picture) override;
  QIcon Picture() const override;
  bool Stretch() const { return stretch_; }
  void SetStretch(bool on);
  void CopyFrom(const Control& model) override;

 protected:
  bool ClickOnMouseUp() const override { return true; }

 private:
  void Show();
  QLabel* label_;
  std::unique_ptr<QIcon> picture_;
  bool stretch_ = false;
};

class Timer : public Control {
 public:
  Timer(Form& form, std::string name, int index = -1);
  ~Timer() override;
  int Interval() const { return interval_; }
  void SetInterval(int milliseconds);
  bool TimerEnabled() const { return enabled_; }
  void SetEnabled(bool enabled) override;
  void SetVisible(bool) override {}

  std::function<void()> OnTimer;  // the Timer event

 private:
  void Update();
  QTimer* timer_;
  int interval_ = 0;
  bool enabled_ = true;
};

class ScrollBar : public Control {
 public:
  ScrollBar(Form& form, std::string name, int index, bool vertical);
  int Min() const;
  void SetMin(int value);
  int Max() const;
  void SetMax(int value);
  int Value() const;
  // Raises Change when the value changes.
  void SetValue(int value);
  int SmallChange() const;
  void SetSmallChange(int value);
  int LargeChange() const;
  void SetLargeChange(int value);
  // The mouse wheel over `list` (a grid or a list that shows one page the bar
  // scrolls) moves the bar as the desktop's lists scroll: the desktop's
  // number of lines a notch, each a small change; the bar raises Change.
  void FollowWheelOf(Control& list);
  void CopyFrom(const Control& model) override;

  std::function<void()> Change, Scroll;

 private:
  QScrollBar* bar_;
  int min_ = 0, max_ = 32767;
};

class VScrollBar : public ScrollBar {
 public:
  VScrollBar(Form& form, std::string name, int index = -1) : ScrollBar(form, std::move(name), index, true) {}
};
class HScrollBar : public ScrollBar {
 public:
  HScrollBar(Form& form, std::string name, int index = -1) : ScrollBar(form, std::move(name), index, false) {}
};

// Up and down arrows over a value. The arrows take the focus, as does a
// label that shows the value, and typed digits then set the value, as in a
// spin box: the Up and Down keys step, Backspace takes the last digit back,
// and a value out of range is brought within it when the focus leaves.
class UpDown : public Control {
 public:
  UpDown(Form& form, std::string name, int index = -1);
  int Value() const { return value_; }
  // Raises Change when the value changes.
  void SetValue(int value);
  int Min() const { return min_; }
  void SetMin(int value) { min_ = value; }
  int Max() const { return max_; }
  void SetMax(int value) { max_ = value; }
  int Increment() const { return increment_; }
  void SetIncrement(int value) { increment_ = value; }
  bool Wrap() const { return wrap_; }
  void SetWrap(bool on) { wrap_ = on; }
  // The buddy control (a label or a text box) shows the value: the arrows
  // step from the number it shows and write the new value into it.
  Control* BuddyControl() const { return buddy_; }
  void SetBuddyControl(Control* buddy);
  // The arrows, as the user presses them.
  void PressUp();
  void PressDown();
  // A key typed while the arrows have the focus (a Qt key code and its
  // text); true when it was taken.
  bool TypeKey(int key, const std::string& text);
  // The focus leaves: a typed value takes effect, within the range.
  void EndTyping();
  void CopyFrom(const Control& model) override;

  std::function<void()> Change, UpClick, DownClick;

 private:
  void Step(int delta);
  void SetValueAndBuddy(int value);
  void ShowTyped();
  int value_ = 0, min_ = 0, max_ = 10, increment_ = 1;
  bool wrap_ = false;
  Control* buddy_ = nullptr;
  bool typing_ = false;
  std::string typed_;
};

}  // namespace vb
