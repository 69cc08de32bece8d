/*
 * Wraps Qt widgets as form controls with Visual Basic style properties and events. A visible
 * control's constructor makes the widget, hands it to Attach and connects its signals to lambdas
 * that raise the control's events. Setters write to the widget, so a change made from code can
 * come back through those same signals; where that is not wanted, a QSignalBlocker or
 * settingFromCode_ holds the event back, and some setters then raise one themselves. Texts cross
 * between byte strings and QString through S and Q. CopyFrom calls the base class first, then
 * several controls take over the model's own properties if its type matches.
 */
#include "platform/ui/basic_controls.h"

#include <algorithm>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QCollator>
#include <QLocale>
#include <QComboBox>
#include <QGroupBox>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "platform/cp1252.h"
#include "platform/draw/image_surface.h"
#include "platform/runtime.h"
#include "platform/strings.h"
#include "platform/ui/form.h"
#include "platform/ui/text_positions.h"

namespace vb {
namespace {

Qt::Alignment AlignmentOf(int alignment) {
  switch (alignment) {
    case vbRightJustify: return Qt::AlignRight | Qt::AlignTop;
    case vbCenter: return Qt::AlignHCenter | Qt::AlignTop;
    default: return Qt::AlignLeft | Qt::AlignTop;
  }
}

// Shared by the setters that check a range; it does not return, so the code after a failed check
// is not reached.
[[noreturn]] void InvalidValue() { Raise(380, "Valeur de propriété non valide"); }

// Multi-line texts: CR LF between lines outside, LF inside Qt.
std::string ToCrLf(const QString& text) { return Replace(S(text), "\n", "\r\n"); }
// The pairs go first: replacing the lone CR first would turn each CR LF into two line breaks.
QString FromCrLf(const std::string& text) { return Q(Replace(Replace(text, "\r\n", "\n"), "\r", "\n")); }

// A text box keeps its selection when it loses the focus, as the run time's
// does: a word chosen in another window replaces what was selected.
class KeptSelectionLineEdit : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;

 protected:
  // The selection is read before the base class handles the event, since that call may drop it,
  // and is set again afterwards.
  void focusOutEvent(QFocusEvent* event) override {
    const int start = selectionStart();
    const int length = static_cast<int>(selectedText().size());
    const bool caretAtStart = cursorPosition() == start;
    QLineEdit::focusOutEvent(event);
    if (start < 0 || length == 0) return;
    // A selection made backwards has its caret at the start. Selecting from the far end with a
    // negative length puts the caret back there: start 2 and length 3 become setSelection(5, -3).
    if (caretAtStart) setSelection(start + length, -length);
    else setSelection(start, length);
  }
};

// A check box whose clicks go between unchecked and checked only; the grey
// state is set from code.
class TwoStateCheckBox : public QCheckBox {
 public:
  using QCheckBox::QCheckBox;

 protected:
  // Showing the grey state switches a QCheckBox to three states, and its own cycle would then
  // offer grey to the user. Here a click on a grey box gives checked.
  void nextCheckState() override { setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked); }
};

}  // namespace

// ---- Label ----

Label::Label(Form& form, std::string name, int index) : Control(form, std::move(name), index) {
  label_ = new QLabel(ParentWidget());
  label_->setAlignment(AlignmentOf(alignment_));
  // Keeps Qt from reading a caption that contains tags as rich text.
  label_->setTextFormat(Qt::PlainText);
  Attach(label_);
}

void Label::SetCaption(const std::string& caption) {
  caption_ = caption;
  // Line breaks become the single LF of Qt, and the access key marks go because a QLabel without a
  // buddy would show them as they are.
  label_->setText(Q(WithoutAccessKey(Replace(caption, "\r\n", "\n"))));
  if (autoSize_) label_->adjustSize();
}
void Label::SetAlignment(int alignment) {
  alignment_ = alignment;
  label_->setAlignment(AlignmentOf(alignment));
}
void Label::SetWordWrap(bool on) { label_->setWordWrap(on); }
void Label::SetAutoSize(bool on) {
  autoSize_ = on;
  // Switching automatic sizing off leaves the label at the size it has.
  if (on) label_->adjustSize();
}
void Label::SetBorderStyle(int style) { label_->setFrameStyle(style ? QFrame::Box | QFrame::Plain : QFrame::NoFrame); }
void Label::CopyFrom(const Control& model) {
  Control::CopyFrom(model);
  if (auto* m = dynamic_cast<const Label*>(&model)) {
    // Set directly, with SetCaption last, so that the sizing done there already sees the
    // alignment, wrapping and frame.
    autoSize_ = m->autoSize_;
    SetAlignment(m->alignment_);
    label_->setWordWrap(m->label_->wordWrap());
    label_->setFrameStyle(m->label_->frameStyle());
    SetCaption(m->caption_);
  }
}

// ---- TextBox ----

TextBox::TextBox(Form& form, std::string name, int index, bool multiLine) : Control(form, std::move(name), index) {
  // Exactly one of multi_ and line_ is set, and the other methods choose their branch by testing
  // it. The kind cannot change after construction.
  if (multiLine) {
    multi_ = new QPlainTextEdit(ParentWidget());
    Attach(multi_, {multi_->viewport()});
    QObject::connect(multi_, &QPlainTextEdit::textChanged, multi_, [this] { RaiseEvent(Change); });
  } else {
    line_ = new KeptSelectionLineEdit(ParentWidget());
    Attach(line_);
    QObject::connect(line_, &QLineEdit::textChanged, line_, [this] { RaiseEvent(Change); });
  }
}

std::string TextBox::Text() const { return multi_ ? ToCrLf(multi_->toPlainText()) : S(line_->text()); }

void TextBox::SetText(const std::string& text) {
  // Setting the text already shown does nothing, so it raises no Change and leaves the caret
  // alone.
  if (text == Text()) return;
  if (multi_) {
    // Here the Change comes from the textChanged signal connected in the constructor.
    multi_->setPlainText(FromCrLf(text));
  } else {
    // The run time cuts a text longer than MaxLength; its Change sees the
    // caret at the start.
    {
      // Without the blocker, setText would raise Change before the caret is moved, and the call
      // below would raise it a second time.
      const QSignalBlocker quiet(line_);
      line_->setText(Q(maxLength_ > 0 ? vb::Left(text, maxLength_) : text));
      line_->setCursorPosition(0);
    }
    RaiseEvent(Change);
  }
}

long TextBox::SelStart() const {
  if (multi_) {
    QTextCursor c = multi_->textCursor();
    // Text() has CR LF where Qt holds one character, so positions in a multi-line box are
    // converted on the way out and, by InnerPosition, on the way in.
    return OuterPosition(multi_->toPlainText(), c.selectionStart());
  }
  return line_->hasSelectedText() ? line_->selectionStart() : line_->cursorPosition();
}

void TextBox::SetSelStart(long start) {
  // A negative start is an error, while one past the end is moved to the end. Setting the position
  // also ends any selection.
  if (start < 0) InvalidValue();
  if (multi_) {
    QTextCursor c = multi_->textCursor();
    c.setPosition(std::min<int>(InnerPosition(multi_->toPlainText(), start), static_cast<int>(multi_->toPlainText().size())));
    multi_->setTextCursor(c);
  } else {
    line_->setCursorPosition(static_cast<int>(std::min<long>(start, line_->text().size())));
  }
}

long TextBox::SelLength() const {
  if (multi_) {
    QTextCursor c = multi_->textCursor();
    QString t = multi_->toPlainText();
    // Both ends are converted before subtracting, so that line breaks inside the selection count
    // as they do in Text().
    return OuterPosition(t, c.selectionEnd()) - OuterPosition(t, c.selectionStart());
  }
  return line_->selectedText().size();
}

void TextBox::SetSelLength(long length) {
  if (length < 0) InvalidValue();
  // The selection grows from its present start, so code that wants a certain range sets SelStart
  // first and SelLength second.
  long start = SelStart();
  if (multi_) {
    QString t = multi_->toPlainText();
    QTextCursor c = multi_->textCursor();
    int a = InnerPosition(t, start);
    // start + length is a position in the outer text. Converting the sum, not the length alone,
    // accounts for line breaks inside the range; the end is then held within the text.
    int b = std::min<int>(InnerPosition(t, start + length), static_cast<int>(t.size()));
    c.setPosition(a);
    // KeepAnchor leaves the anchor at a and moves the caret to b, which is what makes the
    // selection.
    c.setPosition(b, QTextCursor::KeepAnchor);
    multi_->setTextCursor(c);
  } else {
    // Cut to what remains after start: with 6 characters, start 4 and length 10 select 2.
    int len = static_cast<int>(std::min<long>(length, line_->text().size() - start));
    line_->setSelection(static_cast<int>(start), len);
  }
}

std::string TextBox::SelText() const {
  // QTextCursor separates paragraphs with U+2029 in selectedText, so these become LF before the
  // step to CR LF.
  if (multi_) return ToCrLf(multi_->textCursor().selectedText().replace(QChar(0x2029), u'\n'));
  return S(line_->selectedText());
}

void TextBox::SetSelText(const std::string& text) {
  // The text replaces the selection, or goes in at the caret if nothing is selected. The edit
  // reaches the document through the copied cursor and raises Change by its signal.
  if (multi_) multi_->textCursor().insertText(FromCrLf(text));
  else line_->insert(Q(text));
}

void TextBox::SetMaxLength(int length) {
  maxLength_ = length;
  // 0 means no limit of its own, for which the line edit gets 32767, Qt's default.
  if (line_) line_->setMaxLength(length > 0 ? length : 32767);
}
void TextBox::SetLocked(bool locked) {
  locked_ = locked;
  if (multi_) multi_->setReadOnly(locked);
  else line_->setReadOnly(locked);
}
void TextBox::SetPasswordChar(const std::string& c) {
  // What counts is whether c is empty; Qt's password mode supplies the character shown.
  if (line_) line_->setEchoMode(c.empty() ? QLineEdit::Normal : QLineEdit::Password);
}
void TextBox::SetAlignment(int alignment) {
  if (line_) line_->setAlignment(alignment == vbRightJustify ? Qt::AlignRight : alignment == vbCenter ? Qt::AlignHCenter : Qt::AlignLeft);
}

// Puts a character changed by a key handler into the text in place of the one typed. The result is
// true once it is inserted and also for a locked box, where nothing may be inserted. Backspace (8)
// and Enter (13) give false and leave the text untouched, as they are not characters to insert.
bool TextBox::KeyPressReplaces(int, int newAscii) {
  if (locked_) return true;
  if (newAscii == 8 || newAscii == 13) return false;
  std::string typed(1, static_cast<char>(newAscii));
  if (multi_) multi_->insertPlainText(Q(typed));
  else line_->insert(Q(typed));
  return true;
}

void TextBox::CopyFrom(const Control& model) {
  Control::CopyFrom(model);
  if (auto* m = dynamic_cast<const TextBox*>(&model)) {
    // The limit comes before the text, so that SetText in a single-line copy cuts by the model's
    // limit. If the text differs from the present one, the copy raises Change.
    SetMaxLength(m->maxLength_);
    SetLocked(m->locked_);
    if (line_ && m->line_) {
      line_->setEchoMode(m->line_->echoMode());
      line_->setAlignment(m->line_->alignment());
    }
    SetText(m->Text());
  }
}

// ---- CommandButton ----

namespace {

// A caption as a button shows it: with the font "Wingdings" the characters
// the windows use are that font's symbols, in Unicode.
QString ShownCaption(const std::string& caption, const std::string& font) {
  // The comparison ignores case. With another font the caption goes to the button as it is,
  // including the "&" that Qt reads as access key mark.
  if (!EqualsText(font, "Wingdings")) return Q(caption);
  QString shown;
  for (char c : caption) {
    switch (static_cast<unsigned char>(c)) {
      case 0xEF: shown += QChar(0x2190); break;  // the four white arrows
      case 0xF0: shown += QChar(0x2192); break;
      case 0xF1: shown += QChar(0x2191); break;
      case 0xF2: shown += QChar(0x2193); break;
      case 0xFE: shown += QChar(0x2611); break;  // ticked box
      // Characters without an entry above are converted one at a time and appear as ordinary text.
      default: shown += Q(std::string(1, c)); break;
    }
  }
  return shown;
}

}  // namespace

CommandButton::CommandButton(Form& form, std::string name, int index) : Control(form, std::move(name), index) {
  button_ = new QPushButton(ParentWidget());
  // In a dialog Qt makes push buttons answer Enter by themselves; the default button of a form is
  // the one in defaultButton_.
  button_->setAutoDefault(false);
  Attach(button_);
  QObject::connect(button_, &QPushButton::clicked, button_, [this] { RaiseEvent(Click); });
}

CommandButton::~CommandButton() {
  // The form holds plain pointers to these buttons. Clearing them here keeps it from using a
  // button that no longer exists; pointers to other buttons stay.
  if (Parent().defaultButton_ == this) Parent().defaultButton_ = nullptr;
  if (Parent().cancelButton_ == this) Parent().cancelButton_ = nullptr;
}

std::string CommandButton::Caption() const { return caption_; }
void CommandButton::SetCaption(const std::string& caption) {
  caption_ = caption;
  ShowCaption();
}
void CommandButton::FontChanged() { ShowCaption(); }
// The shown text depends on both caption and font, so SetCaption and FontChanged both come here.
// caption_ keeps the text as given, because symbols substituted for Wingdings could not be read
// back from the widget.
void CommandButton::ShowCaption() { button_->setText(ShownCaption(caption_, FontName())); }
void CommandButton::SetValue(bool pressed) {
  // Raises Click directly without going through the widget; false does nothing.
  if (pressed) RaiseEvent(Click);
}
bool CommandButton::Default() const { return Parent().defaultButton_ == this; }
void CommandButton::SetDefault(bool on) {
  // The form has one pointer, so naming a new default button takes the role from the previous one.
  // Switching off clears the pointer only if it is this button's, so it cannot take the role from
  // another. SetCancel works the same way.
  if (on) Parent().defaultButton_ = this;
  else if (Default()) Parent().defaultButton_ = nullptr;
}
bool CommandButton::Cancel() const { return Parent().cancelButton_ == this; }
void CommandButton::SetCancel(bool on) {
  if (on) Parent().cancelButton_ = this;
  else if (Cancel()) Parent().cancelButton_ = nullptr;
}
void CommandButton::SetPicture(const QIcon& picture) {
  button_->setIcon(picture);
  if (!picture.isNull()) {
    QList<QSize> sizes = picture.availableSizes();
    // The icon's first size is used, held to 32 by 32: 24 by 24 stays, 48 by 48 becomes 32 by 32.
    // An icon that lists no sizes gets 16 by 16.
    button_->setIconSize(sizes.isEmpty() ? QSize(16, 16) : sizes.first().boundedTo(QSize(32, 32)));
  }
}
QIcon CommandButton::Picture() const { return button_->icon(); }
void CommandButton::CopyFrom(const Control& model) {
  Control::CopyFrom(model);
  if (auto* m = dynamic_cast<const CommandButton*>(&model)) {
    SetCaption(m->caption_);
    SetPicture(m->Picture());
  }
}

// ---- CheckBox ----

CheckBox::CheckBox(Form& form, std::string name, int index) : Control(form, std::move(name), index) {
  box_ = new TwoStateCheckBox(ParentWidget());
  Attach(box_);
  // Fires for a state set from code as well as for the user's click, but not when the state stays
  // the same.
  QObject::connect(box_, &QCheckBox::stateChanged, box_, [this](int) { RaiseEvent(Click); });
}
void CheckBox::SetCaption(const std::string& caption) {
  caption_ = caption;
  box_->setText(Q(caption));
}
int CheckBox::Value() const {
  switch (box_->checkState()) {
    case Qt::Checked: return vbChecked;
    case Qt::PartiallyChecked: return vbGrayed;
    default: return vbUnchecked;
  }
}
void CheckBox::SetValue(int value) {
  if (value < 0 || value > 2) InvalidValue();
  box_->setCheckState(value == vbChecked ? Qt::Checked : value == vbGrayed ? Qt::PartiallyChecked : Qt::Unchecked);
}
void CheckBox::CopyFrom(const Control& model) {
  Control::CopyFrom(model);
  if (auto* m = dynamic_cast<const CheckBox*>(&model)) {
    SetCaption(m->caption_);
    // Blocked so that taking over the model's state raises no Click on the copy.
    QSignalBlocker quiet(box_);
    box_->setCheckState(m->box_->checkState());
  }
}

// ---- OptionButton ----

OptionButton::OptionButton(Form& form, std::string name, int index) : Control(form, std::move(name), index) {
  button_ = new QRadioButton(ParentWidget());
  Attach(button_);
  QObject::connect(button_, &QRadioButton::toggled, button_, [this](bool on) {
    // When one button of a group goes on, Qt switches another off and both emit toggled. Testing
    // on gives a single Click, from the button chosen.
    if (on) RaiseEvent(Click);
  });
}
void OptionButton::SetCaption(const std::string& caption) {
  caption_ = caption;
  button_->setText(ShownCaption(caption_, FontName()));
}
void OptionButton::FontChanged() { button_->setText(ShownCaption(caption_, FontName())); }
bool OptionButton::Value() const { return button_->isChecked(); }
void OptionButton::SetValue(bool value) {
  if (value) {
    button_->setChecked(true);
    return;
  }
  // An exclusive button cannot be cleared directly.
  button_->setAutoExclusive(false);
  // With exclusiveness off, Qt accepts the change and the group is left with no button chosen. No
  // Click follows, as toggled reports false.
  button_->setChecked(false);
  button_->setAutoExclusive(true);
}
void OptionButton::SetPicture(const QIcon& picture) { button_->setIcon(picture); }
QIcon OptionButton::Picture() const { return button_->icon(); }
void OptionButton::CopyFrom(const Control& model) {
  // Takes over caption and picture; the value stays out, so copying does not choose the new button
  // or clear its neighbours.
  Control::CopyFrom(model);
  if (auto* m = dynamic_cast<const OptionButton*>(&model)) {
    SetCaption(m->caption_);
    SetPicture(m->Picture());
  }
}

// ---- Frame ----

Frame::Frame(Form& form, std::string name, int index) : Control(form, std::move(name), index) {
  box_ = new QGroupBox(ParentWidget());
  // A frame paints its background: of frames laid over one another, the one
  // in front hides the others.
  box_->setAutoFillBackground(true);
  Attach(box_);
}
void Frame::SetCaption(const std::string& caption) {
  caption_ = caption;
  box_->setTitle(Q(caption));
}
QWidget* Frame::ContainerWidget() const { return box_; }
void Frame::SetBorderStyle(int style) { box_->setFlat(style == 0); }
void Frame::CopyFrom(const Control& model) {
  Control::CopyFrom(model);
  if (auto* m = dynamic_cast<const Frame*>(&model)) SetCaption(m->caption_);
}

// ---- lists ----

void ListControl::CheckIndex(int index, bool allowEnd) const {
  int count = ListCount();
  // With 3 entries the valid indexes are 0 to 2; allowEnd adds 3, the place behind the last entry,
  // which is where an insertion may go.
  if (index < 0 || index > count || (index == count && !allowEnd)) Raise(381, "Index de tableau de propriété non valide");
}

namespace {
// The order of sorted lists: as the user's language sorts its words, case
// and accents aside ("Événement" before "Relation"), then by the bytes. A
// system without a language of its own (the C locale, which compares bytes)
// sorts as French, the language of the program.
int CompareListEntries(const std::string& a, const std::string& b) {
  // Built once, at the first comparison, and then shared by all sorted lists, so one order holds
  // for as long as the program runs.
  static const QCollator collator = [] {
    QLocale locale = QLocale::system();
    if (locale.language() == QLocale::C) locale = QLocale(QLocale::French, QLocale::France);
    QCollator c(locale);
    c.setCaseSensitivity(Qt::CaseInsensitive);
    return c;
  }();
  const int order = collator.compare(Q(a), Q(b));
  // The second comparison settles entries that the collator finds equal. It folds case too, so
  // "abc" and "ABC" still give 0 and SortedPosition keeps them in the order of their arrival.
  return order != 0 ? order : CompareText(a, b);
}

// Where a sorted list takes a new entry: after the entries that sort before
// it or equal it.
template <class Get>
int SortedPosition(int count, const std::string& item, Get text) {
  // A binary search that needs the entries already in the order of CompareListEntries. For "B" in
  // A, B, C: middle 1 is equal, so low becomes 2; middle 2 is greater, so high becomes 2; the
  // result is 2, behind the existing B. An empty list gives 0.
  int low = 0, high = count;
  while (low < high) {
    const int middle = low + (high - low) / 2;
    if (CompareListEntries(text(middle), item) <= 0) low = middle + 1;
    else high = middle;
  }
  return low;
}
}  // namespace

ListBox::ListBox(Form& form, std::string name, int index, bool sorted, int multiSelect, int style)
    : ListControl(form, std::move(name), index), sorted_(sorted) {
  list_ = new QListWidget(ParentWidget());
  list_->setSelectionMode(multiSelect == 1   ? QAbstractItemView::MultiSelection
                          : multiSelect == 2 ? QAbstractItemView::ExtendedSelection
                                             : QAbstractItemView::SingleSelection);
  // A mark on the widget that AddItem reads to decide whether an entry gets a check box.
  if (style == 1) list_->setProperty("telvoraChecks", true);
  Attach(list_, {list_->viewport()});
  QObject::connect(list_, &QListWidget::currentRowChanged, list_, [this](int) {
    // Arrow keys and SetListIndex also change the current row and so raise Click, while changes
    // made under settingFromCode_ do not.
    if (!settingFromCode_) RaiseEvent(Click);
  });
  QObject::connect(list_, &QListWidget::itemChanged, list_, [this](QListWidgetItem* item) {
    // An unset ItemCheck is skipped. The entry's row is looked up at the time of the event, since
    // insertions and removals shift it.
    if (!settingFromCode_ && ItemCheck) {
      int row = list_->row(item);
      RaiseEvent(ItemCheck, row);
    }
  });
}

void ListBox::AddItem(const std::string& item, int index) {
  // The index is checked in a sorted list too, although the position then comes from
  // SortedPosition. -1 stands for no index given.
  if (index != -1) CheckIndex(index, true);
  int pos = sorted_ ? SortedPosition(ListCount(), item, [this](int i) { return List(i); })
                    : index == -1 ? ListCount() : index;
  auto* it = new QListWidgetItem(Q(item));
  // ItemData lives in the entry itself, so it moves with the entry and starts as 0.
  it->setData(Qt::UserRole, 0);
  if (list_->property("telvoraChecks").toBool()) {
    it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
    it->setCheckState(Qt::Unchecked);
  }
  // Inserting can move the current row; the flag keeps the resulting signals from raising Click or
  // ItemCheck.
  settingFromCode_ = true;
  list_->insertItem(pos, it);
  settingFromCode_ = false;
  newIndex_ = pos;
}

void ListBox::RemoveItem(int index) {
  CheckIndex(index);
  settingFromCode_ = true;
  // takeItem removes the entry from the widget and hands over its ownership, so it has to be
  // deleted here. Removing the current entry makes Qt pick another, which the flag keeps from
  // counting as a Click.
  delete list_->takeItem(index);
  settingFromCode_ = false;
}

void ListBox::Clear() {
  settingFromCode_ = true;
  list_->clear();
  settingFromCode_ = false;
  newIndex_ = -1;
}

int ListBox::ListCount() const { return list_->count(); }
std::string ListBox::List(int index) const {
  // The run time gives "" past the end.
  if (index < 0 || index >= ListCount()) return {};
  return S(list_->item(index)->text());
}
void ListBox::SetList(int index, const std::string& item) {
  CheckIndex(index);
  list_->item(index)->setText(Q(item));
}
int ListBox::ListIndex() const { return list_->currentRow(); }
void ListBox::SetListIndex(int index) {
  if (index < -1 || index >= ListCount()) InvalidValue();
  // Clearing the choice is silent, unlike choosing an entry. The selection is cleared as well,
  // because the current row and the selection are separate things in Qt.
  if (index == -1) {
    settingFromCode_ = true;
    list_->setCurrentRow(-1);
    list_->clearSelection();
    settingFromCode_ = false;
    return;
  }
  // Raises Click through currentRowChanged, provided the row is really a different one.
  list_->setCurrentRow(index);
}
int32_t ListBox::ItemData(int index) const {
  CheckIndex(index);
  return list_->item(index)->data(Qt::UserRole).toInt();
}
void ListBox::SetItemData(int index, int32_t value) {
  CheckIndex(index);
  list_->item(index)->setData(Qt::UserRole, value);
}
std::string ListBox::Text() const { return List(ListIndex()); }
void ListBox::SetText(const std::string& text) {
  // Takes the first entry that matches without regard to case; with no match the choice stays as
  // it was.
  for (int i = 0; i < ListCount(); ++i)
    if (EqualsText(List(i), text)) {
      SetListIndex(i);
      return;
    }
}
bool ListBox::Selected(int index) const {
  CheckIndex(index);
  QListWidgetItem* it = list_->item(index);
  // In a list with check boxes the tick counts as selected, not the highlighted row. SelCount
  // follows this rule because it asks here.
  if (it->flags() & Qt::ItemIsUserCheckable) return it->checkState() == Qt::Checked;
  return it->isSelected();
}
void ListBox::SetSelected(int index, bool selected) {
  CheckIndex(index);
  QListWidgetItem* it = list_->item(index);
  if (it->flags() & Qt::ItemIsUserCheckable) {
    // A changed tick comes back through itemChanged and raises ItemCheck.
    it->setCheckState(selected ? Qt::Checked : Qt::Unchecked);
    return;
  }
  if (list_->selectionMode() == QAbstractItemView::SingleSelection) {
    // Goes through SetListIndex so that ListIndex follows the selection and Click is raised when
    // the row changes.
    if (selected) SetListIndex(index);
    else it->setSelected(false);
    return;
  }
  it->setSelected(selected);
}
int ListBox::SelCount() const {
  int n = 0;
  for (int i = 0; i < ListCount(); ++i) n += Selected(i) ? 1 : 0;
  return n;
}
int ListBox::TopIndex() const {
  // The entry under a point just inside the top left corner is the first one visible. Where there
  // is none, as in an empty list, the result is 0.
  QListWidgetItem* it = list_->itemAt(2, 2);
  return it ? list_->row(it) : 0;
}
void ListBox::SetTopIndex(int index) {
  // An index outside the list is ignored here instead of raising an error.
  if (index >= 0 && index < ListCount()) list_->scrollToItem(list_->item(index), QAbstractItemView::PositionAtTop);
}
void ListBox::CopyFrom(const Control& model) { Control::CopyFrom(model); }

// A combo box that tells when its list drops down.
namespace {
class DropComboBox : public QComboBox {
 public:
  // Keeps the address of the control's handler, not a copy, so a handler assigned after
  // construction is the one called. The control must therefore exist as long as the popup can be
  // opened.
  DropComboBox(QWidget* parent, std::function<void()>* dropDown) : QComboBox(parent), dropDown_(dropDown) {}
  void showPopup() override {
    // Raised before the popup opens, so entries added by the handler are already in the list when
    // it appears.
    Control::RaiseEvent(*dropDown_);
    QComboBox::showPopup();
  }

 private:
  std::function<void()>* dropDown_;
};
}  // namespace

ComboBox::ComboBox(Form& form, std::string name, int index, int style, bool sorted)
    : ListControl(form, std::move(name), index), style_(style), sorted_(sorted) {
  combo_ = new DropComboBox(ParentWidget(), &DropDown);
  // Style 2 is the pure list: it has no line edit, which is why the methods below test lineEdit()
  // before using it.
  combo_->setEditable(style != 2);
  // Without this, Enter in the edit field would add the typed text to the list.
  combo_->setInsertPolicy(QComboBox::NoInsert);
  combo_->setMaxVisibleItems(8);
  std::vector<QWidget*> inner;
  if (combo_->lineEdit()) inner.push_back(combo_->lineEdit());
  Attach(combo_, inner);
  QObject::connect(combo_, &QComboBox::currentIndexChanged, combo_, [this](int) {
    if (!settingFromCode_) RaiseEvent(Click);
  });
  if (style != 2) {
    QObject::connect(combo_, &QComboBox::editTextChanged, combo_, [this](const QString& text) {
      // Choosing an entry of the list is a Click, not a Change.
      if (settingFromCode_) return;
      if (combo_->currentIndex() >= 0 && combo_->itemText(combo_->currentIndex()) == text)
        return;
      RaiseEvent(Change);
    });
  }
}

void ComboBox::AddItem(const std::string& item, int index) {
  if (index != -1) CheckIndex(index, true);
  int pos = sorted_ ? SortedPosition(ListCount(), item, [this](int i) { return List(i); })
                    : index == -1 ? ListCount() : index;
  settingFromCode_ = true;
  // The text and choice are noted before the insertion: Qt selects the first entry put into an
  // empty combo box and shows it in the edit field.
  QString keep = combo_->isEditable() ? combo_->currentText() : QString();
  int current = combo_->currentIndex();
  combo_->insertItem(pos, Q(item), 0);
  // Adding an entry neither selects it nor changes the text.
  if (current < 0) {
    // Removing the choice also empties the edit field, so the kept text goes back in after this
    // step. All of it runs under settingFromCode_, so neither Click nor Change is raised.
    combo_->setCurrentIndex(-1);
    if (combo_->isEditable()) combo_->setEditText(keep);
  }
  settingFromCode_ = false;
  newIndex_ = pos;
}

void ComboBox::RemoveItem(int index) {
  CheckIndex(index);
  settingFromCode_ = true;
  combo_->removeItem(index);
  settingFromCode_ = false;
}

void ComboBox::Clear() {
  settingFromCode_ = true;
  combo_->clear();
  // Also empties what the user typed, which does not belong to any entry.
  if (combo_->isEditable()) combo_->setEditText(QString());
  settingFromCode_ = false;
  newIndex_ = -1;
}

int ComboBox::ListCount() const { return combo_->count(); }
std::string ComboBox::List(int index) const {
  if (index < 0 || index >= ListCount()) return {};
  return S(combo_->itemText(index));
}
void ComboBox::SetList(int index, const std::string& item) {
  CheckIndex(index);
  combo_->setItemText(index, Q(item));
}
int ComboBox::ListIndex() const { return combo_->currentIndex(); }
void ComboBox::SetListIndex(int index) {
  if (index < -1 || index >= ListCount()) InvalidValue();
  // Choosing the present entry again raises no Click.
  if (index == combo_->currentIndex()) return;
  if (index == -1) {
    settingFromCode_ = true;
    combo_->setCurrentIndex(-1);
    settingFromCode_ = false;
    return;
  }
  combo_->setCurrentIndex(index);
}
int32_t ComboBox::ItemData(int index) const {
  CheckIndex(index);
  return combo_->itemData(index).toInt();
}
void ComboBox::SetItemData(int index, int32_t value) {
  CheckIndex(index);
  combo_->setItemData(index, value);
}
std::string ComboBox::Text() const { return S(combo_->currentText()); }
void ComboBox::SetText(const std::string& text) {
  // The pure list can show only its own entries: an empty text removes the choice, a match without
  // regard to case selects that entry and may raise Click, and anything else is error 383.
  if (style_ == 2) {
    if (text.empty()) {
      SetListIndex(-1);
      return;
    }
    for (int i = 0; i < ListCount(); ++i)
      if (EqualsText(List(i), text)) {
        SetListIndex(i);
        return;
      }
    Raise(383, "La propriété Text est en lecture seule");
  }
  if (text == Text()) return;
  // The flag silences the editTextChanged handler, so that the line below raises exactly one
  // Change, with the new text in place.
  settingFromCode_ = true;
  combo_->setEditText(Q(text));
  settingFromCode_ = false;
  RaiseEvent(Change);
}
long ComboBox::SelStart() const {
  QLineEdit* e = combo_->lineEdit();
  if (!e) return 0;
  return e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
}
void ComboBox::SetSelStart(long start) {
  if (QLineEdit* e = combo_->lineEdit()) e->setCursorPosition(static_cast<int>(start));
}
long ComboBox::SelLength() const {
  QLineEdit* e = combo_->lineEdit();
  return e ? e->selectedText().size() : 0;
}
void ComboBox::SetSelLength(long length) {
  if (QLineEdit* e = combo_->lineEdit()) e->setSelection(static_cast<int>(SelStart()), static_cast<int>(length));
}
bool ComboBox::KeyPressReplaces(int, int newAscii) {
  QLineEdit* e = combo_->lineEdit();
  // Without an edit field the key is left to the caller, as are Backspace (8) and Enter (13).
  if (!e || newAscii == 8 || newAscii == 13) return false;
  e->insert(Q(std::string(1, static_cast<char>(newAscii))));
  return true;
}
void ComboBox::CopyFrom(const Control& model) { Control::CopyFrom(model); }

// ---- PictureBox ----

class PictureBoxWidget : public QFrame {
 public:
  PictureBoxWidget(PictureBox* box, QWidget* parent) : QFrame(parent), box_(box) {}
  void Release() { box_ = nullptr; }

 protected:
  void paintEvent(QPaintEvent* e) override {
    QFrame::paintEvent(e);
    if (!box_) return;
    // Surface() first fits the image to the widget, so the Paint handler and the drawing below
    // work with the present size.
    ImageSurface& surface = box_->Surface();
    if (!surface.AutoRedraw()) {
      // What the handler draws shows in this same paint.
      box_->inPaint_ = true;
      // Drawing in the handler reports a change of the surface. While inPaint_ is set that report
      // asks for no update, which would otherwise schedule another paint from within each paint.
      Control::RaiseEvent(box_->Paint);
      box_->inPaint_ = false;
    }
    QPainter p(this);
    QRect inner = contentsRect();
    const QImage& image = surface.Image();
    if (!image.isNull()) {
      // Only the part to be repainted inside the frame is copied. The shift turns widget
      // coordinates into image coordinates: with a frame of 2 pixels, x = 10 in the widget is x =
      // 8 in the image.
      QRect exposed = e->rect() & inner;
      p.drawImage(exposed, image, exposed.translated(-inner.topLeft()));
    }
    if (box_->picture_ && !box_->picture_->isNull()) {
      QList<QSize> sizes = box_->picture_->availableSizes();
      // Uses the last size the icon lists, or 32 by 32 if it lists none. The picture is drawn
      // unscaled at the top left, over the surface's image.
      QSize size = sizes.isEmpty() ? QSize(32, 32) : sizes.last();
      p.drawPixmap(inner.topLeft(), box_->picture_->pixmap(size));
    }
  }
  void resizeEvent(QResizeEvent* e) override {
    QFrame::resizeEvent(e);
    if (box_) {
      // Called for its effect: it resizes the image before the Resize handler runs.
      box_->Surface();
      Control::RaiseEvent(box_->Resize);
    }
  }

 private:
  PictureBox* box_;
};

PictureBox::PictureBox(Form& form, std::string name, int index)
    : Control(form, std::move(name), index), surface_(std::make_unique<ImageSurface>()) {
  auto* w = new PictureBoxWidget(this, ParentWidget());
  w->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  box_ = w;
  Attach(box_);
  surface_->SetAutoRedraw(false);
  surface_->SetBackColor(Control::BackColor());
  // Set last, after the surface has its first settings, so that these do not ask for repaints.
  // box_ must be set before the handler can run.
  surface_->SetChangedHandler([this] {
    if (!inPaint_) box_->update();
  });
}
// Cuts the widget's pointer back to this object, so that a later paint or resize event does not
// reach a destroyed control.
PictureBox::~PictureBox() { static_cast<PictureBoxWidget*>(box_)->Release(); }
void PictureBox::SetPicture(const QIcon& picture) {
  picture_ = std::make_unique<QIcon>(picture);
  box_->update();
}
QIcon PictureBox::Picture() const { return picture_ ? *picture_ : QIcon(); }
QWidget* PictureBox::ContainerWidget() const { return box_; }
ImageSurface& PictureBox::Surface() const {
  // The geometry of a hidden box changes without a resize event: follow it here.
  QSize inner = static_cast<QFrame*>(box_)->contentsRect().size();
  // Resizes only on a difference, so repeated calls while drawing cost little. Code that needs the
  // present size has to come through here and not use surface_ directly.
  if (inner.width() != surface_->WidthPixels() || inner.height() != surface_->HeightPixels()) {
    surface_->Resize(inner.width(), inner.height());
  }
  return *surface_;
}
double PictureBox::ScaleWidth() const { return Surface().ScaleWidth(); }
double PictureBox::ScaleHeight() const { return Surface().ScaleHeight(); }
bool PictureBox::AutoRedraw() const { return surface_->AutoRedraw(); }
void PictureBox::SetAutoRedraw(bool on) { surface_->SetAutoRedraw(on); }
void PictureBox::SetBorderStyle(int style) {
  static_cast<QFrame*>(box_)->setFrameStyle(style ? QFrame::StyledPanel | QFrame::Sunken : QFrame::NoFrame);
}
void PictureBox::Cls() {
  Surface().Cls();
  box_->update();
}
void PictureBox::SetBackColor(int32_t color) {
  // The colour is kept in two places: the widget's own, and the surface's for its image. Both must
  // be set or they drift apart.
  Control::SetBackColor(color);
  surface_->SetBackColor(color);
}
void PictureBox::CopyFrom(const Control& model) {
  Control::CopyFrom(model);
  if (auto* m = dynamic_cast<const PictureBox*>(&model)) {
    if (m->picture_) SetPicture(*m->picture_);
    SetAutoRedraw(m->AutoRedraw());
  }
}
void PictureBox::LayoutAligned(int& top, int& bottom, int& left, int& right, int width, int height) {
  Control::LayoutAligned(top, bottom, left, right, width, height);
}

// ---- Image ----

Image::Image(Form& form, std::string name, int index) : Control(form, std::move(name), index) {
  label_ = new QLabel(ParentWidget());
  Attach(label_);
}
Image::~Image() = default;
void Image::SetPicture(const QIcon& picture) {
  picture_ = std::make_unique<QIcon>(picture);
  Show();
}
QIcon Image::Picture() const { return picture_ ? *picture_ : QIcon(); }
void Image::SetStretch(bool on) {
  stretch_ = on;
  Show();
}
void Image::Show() {
  // No picture, or an empty one, clears the label but leaves its size.
  if (!picture_ || picture_->isNull()) {
    label_->clear();
    return;
  }
  QList<QSize> sizes = picture_->availableSizes();
  QSize size = sizes.isEmpty() ? QSize(32, 32) : sizes.last();
  // With stretching the picture follows the label's size; without it the label takes the picture's
  // size, so a size set earlier is lost.
  label_->setScaledContents(stretch_);
  label_->setPixmap(picture_->pixmap(size));
  if (!stretch_) label_->resize(size);
}
void Image::CopyFrom(const Control& model) {
  Control::CopyFrom(model);
  if (auto* m = dynamic_cast<const Image*>(&model)) {
    // Set before SetPicture, whose Show reads it; otherwise a stretched copy would first be
    // resized to its picture.
    stretch_ = m->stretch_;
    if (m->picture_) SetPicture(*m->picture_);
  }
}

// ---- Timer ----

Timer::Timer(Form& form, std::string name, int index) : Control(form, std::move(name), index) {
  timer_ = new QTimer(form.client());
  // The timer of a window that is not loaded does not fire.
  QObject::connect(timer_, &QTimer::timeout, timer_, [this] {
    // The timer keeps running while the form is not loaded; its ticks are just not passed on.
    if (Parent().Loaded()) RaiseEvent(OnTimer);
  });
}
// The timer is a child of the form's client widget and could outlive this object. Deleting it ends
// the connection that holds this.
Timer::~Timer() { delete timer_; }
void Timer::SetInterval(int milliseconds) {
  // 0 is valid and stops the timer, as Update shows; values above 65535 are an error.
  if (milliseconds < 0 || milliseconds > 65535) InvalidValue();
  interval_ = milliseconds;
  Update();
}
void Timer::SetEnabled(bool enabled) {
  enabled_ = enabled;
  Update();
}
void Timer::Update() {
  // start() on a running timer begins the interval anew, so setting Enabled or Interval again,
  // even to the same value, delays the next tick.
  if (enabled_ && interval_ > 0) timer_->start(interval_);
  else timer_->stop();
}

// ---- scroll bars ----

ScrollBar::ScrollBar(Form& form, std::string name, int index, bool vertical) : Control(form, std::move(name), index) {
  bar_ = new QScrollBar(vertical ? Qt::Vertical : Qt::Horizontal, ParentWidget());
  bar_->setRange(min_, max_);
  bar_->setSingleStep(1);
  bar_->setPageStep(1);
  Attach(bar_);
  QObject::connect(bar_, &QScrollBar::valueChanged, bar_, [this](int) {
    // While the thumb is dragged each step is a Scroll; the Change follows once when it is
    // released. A step by arrow, page or code is a Change at once.
    if (bar_->isSliderDown()) RaiseEvent(Scroll);
    else RaiseEvent(Change);
  });
  QObject::connect(bar_, &QScrollBar::sliderReleased, bar_, [this] { RaiseEvent(Change); });
}
int ScrollBar::Min() const { return min_; }
void ScrollBar::SetMin(int value) {
  min_ = value;
  // min_ may be greater than max_. Both are kept as given, while Qt gets them in order; if the
  // present value falls outside the new range, Qt moves it and Change is raised.
  bar_->setRange(std::min(min_, max_), std::max(min_, max_));
}
int ScrollBar::Max() const { return max_; }
void ScrollBar::SetMax(int value) {
  max_ = value;
  bar_->setRange(std::min(min_, max_), std::max(min_, max_));
}
int ScrollBar::Value() const { return bar_->value(); }
void ScrollBar::SetValue(int value) {
  // The check allows for swapped limits. Qt alone would move a value outside the range to the
  // nearest limit without an error.
  if (value < std::min(min_, max_) || value > std::max(min_, max_)) InvalidValue();
  bar_->setValue(value);
}
namespace {

// Turns the wheel over a list into steps of a scroll bar.
class WheelToBar : public QObject {
 public:
  WheelToBar(QScrollBar* bar, QObject* parent) : QObject(parent), bar_(bar) {}
  bool eventFilter(QObject*, QEvent* event) override {
    // A missing, disabled or hidden bar lets the event through, so the list then handles the wheel
    // itself.
    if (event->type() != QEvent::Wheel || !bar_ || !bar_->isEnabled() || !bar_->isVisibleTo(bar_->window()))
      return false;
    auto* e = static_cast<QWheelEvent*>(event);
    reste_ += e->angleDelta().y();
    // A notch is 120 units, and fine wheels send less per event. The rest is carried over: three
    // events of -50 give 0, 0 and then -150 / 120 = -1 with -30 left. Division rounds toward zero,
    // so both directions behave alike.
    const int crans = reste_ / 120;
    reste_ -= crans * 120;
    // Turning the wheel down gives a negative count, and the minus sign turns that into a higher
    // value. setValue raises the bar's Change.
    if (crans != 0) bar_->setValue(bar_->value() - crans * QApplication::wheelScrollLines() * bar_->singleStep());
    return true;
  }

 private:
  // The bar can be destroyed before the list that owns this filter; QPointer then becomes null.
  QPointer<QScrollBar> bar_;
  int reste_ = 0;
};

}  // namespace

void ScrollBar::FollowWheelOf(Control& list) {
  QWidget* w = list.widget();
  if (!w) return;
  // The list's widget owns the filter, so it goes away with the list.
  auto* filtre = new WheelToBar(bar_, w);
  w->installEventFilter(filtre);
  // In a scroll area the wheel events arrive at the viewport, which a filter on the outer widget
  // would not see.
  if (auto* zone = qobject_cast<QAbstractScrollArea*>(w)) zone->viewport()->installEventFilter(filtre);
}
int ScrollBar::SmallChange() const { return bar_->singleStep(); }
void ScrollBar::SetSmallChange(int value) { bar_->setSingleStep(value); }
int ScrollBar::LargeChange() const { return bar_->pageStep(); }
void ScrollBar::SetLargeChange(int value) { bar_->setPageStep(value); }
void ScrollBar::CopyFrom(const Control& model) {
  Control::CopyFrom(model);
  if (auto* m = dynamic_cast<const ScrollBar*>(&model)) {
    // The range goes first, because Qt would cut the value to the old one. Only the value is set
    // with signals blocked.
    SetMin(m->min_);
    SetMax(m->max_);
    SetSmallChange(m->SmallChange());
    SetLargeChange(m->LargeChange());
    QSignalBlocker quiet(bar_);
    bar_->setValue(m->Value());
  }
}

// ---- UpDown ----

namespace {

// The arrows' box: it takes the focus and the digits typed, and shows that
// it has the focus.
class UpDownBox : public QWidget {
 public:
  UpDownBox(UpDown* control, QWidget* parent) : QWidget(parent), control_(control) {
    setFocusPolicy(Qt::StrongFocus);
  }
  void Release() { control_ = nullptr; }

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    // Keys that TypeKey does not use up go on to the base class, such as Enter after ending the
    // input.
    if (control_ && control_->TypeKey(e->key(), cp1252::FromQt(e->text()))) return;
    QWidget::keyPressEvent(e);
  }
  void focusInEvent(QFocusEvent* e) override {
    update();
    QWidget::focusInEvent(e);
  }
  void focusOutEvent(QFocusEvent* e) override {
    // Leaving the box ends the input, which brings an unfinished number into the range.
    if (control_) control_->EndTyping();
    update();
    QWidget::focusOutEvent(e);
  }
  void paintEvent(QPaintEvent*) override {
    if (!hasFocus()) return;
    QPainter p(this);
    p.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
    // One pixel less in width and height, since drawRect with a pen of 1 reaches one pixel beyond
    // the rectangle's size.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }

 private:
  UpDown* control_;
};

}  // namespace

UpDown::UpDown(Form& form, std::string name, int index) : Control(form, std::move(name), index) {
  auto* box = new UpDownBox(this, ParentWidget());
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* up = new QToolButton(box);
  auto* down = new QToolButton(box);
  up->setArrowType(Qt::UpArrow);
  down->setArrowType(Qt::DownArrow);
  // While an arrow is held down it keeps sending clicked, and each one makes a full step with its
  // events.
  up->setAutoRepeat(true);
  down->setAutoRepeat(true);
  // The free pixel around the arrows is where UpDownBox draws its focus line; the buttons would
  // cover it otherwise.
  layout->setContentsMargins(1, 1, 1, 1);
  layout->addWidget(up);
  layout->addWidget(down);
  // A click on an arrow gives the box the focus, so that digits typed next
  // go to the value.
  for (QToolButton* b : {up, down}) b->setFocusPolicy(Qt::NoFocus);
  Attach(box, {up, down});
  QObject::connect(up, &QToolButton::pressed, box, [box] { box->setFocus(Qt::MouseFocusReason); });
  QObject::connect(down, &QToolButton::pressed, box, [box] { box->setFocus(Qt::MouseFocusReason); });
  QObject::connect(up, &QToolButton::clicked, up, [this] { PressUp(); });
  QObject::connect(down, &QToolButton::clicked, down, [this] { PressDown(); });
}
void UpDown::SetValue(int value) {
  if (value < std::min(min_, max_) || value > std::max(min_, max_)) InvalidValue();
  SetValueAndBuddy(value);
}
void UpDown::SetBuddyControl(Control* buddy) {
  buddy_ = buddy;
  // Null detaches the buddy. A new one shows the present value at once.
  if (!buddy_) return;
  buddy_->SetText(std::to_string(value_));
  // A label that shows the value gives the arrows the focus when clicked.
  if (dynamic_cast<Label*>(buddy_) && buddy_->widget() && widget()) {
    // The label passes the focus on to the arrows' box, so digits typed after a click on the label
    // reach TypeKey.
    buddy_->widget()->setFocusProxy(widget());
    buddy_->widget()->setFocusPolicy(Qt::ClickFocus);
  }
}
// Handles one key and tells whether it is used up. Digits gather in typed_ while typing_ is set,
// and each change goes through ShowTyped. EndTyping settles the number when an arrow, Enter or the
// loss of focus ends the input.
bool UpDown::TypeKey(int key, const std::string& text) {
  const int hi = std::max(min_, max_);
  if (key == Qt::Key_Up || key == Qt::Key_Down) {
    EndTyping();
    if (key == Qt::Key_Up) PressUp();
    else PressDown();
    return true;
  }
  if (key == Qt::Key_Backspace) {
    // Backspace starts from the present value: 123 becomes "12". Once typing has begun it shortens
    // what was typed.
    if (!typing_) typed_ = std::to_string(value_);
    typing_ = true;
    if (!typed_.empty()) typed_.pop_back();
    ShowTyped();
    return true;
  }
  if (text.size() == 1 && text[0] >= '0' && text[0] <= '9') {
    // The first digit starts a new number instead of extending the old one: with value 15, typing
    // 7 gives "7".
    const std::string next = (typing_ ? typed_ : std::string()) + text;
    // A digit that would take the value past the range is refused.
    if (next.size() > 9 || std::stol(next) > hi) return true;
    typing_ = true;
    typed_ = next;
    ShowTyped();
    return true;
  }
  // Enter, Tab and the rest go on; what was typed takes effect first.
  if (key == Qt::Key_Return || key == Qt::Key_Enter) EndTyping();
  return false;
}
void UpDown::ShowTyped() {
  const int lo = std::min(min_, max_), hi = std::max(min_, max_);
  // Nothing typed counts as one below the range, so the value stays and the buddy shows an empty
  // text.
  const long v = typed_.empty() ? lo - 1L : std::stol(typed_);
  if (v >= lo && v <= hi) {
    // The value follows while typing as soon as it is in range. Between 10 and 99, "1" is merely
    // shown, and "15" sets the value and raises Change. The buddy gets the plain number first and
    // then the typed form.
    SetValueAndBuddy(static_cast<int>(v));
    // The buddy shows what was typed ("05" stays "05" until the focus leaves).
    if (buddy_ && IsLiveControl(buddy_)) buddy_->SetText(typed_);
  } else if (buddy_ && IsLiveControl(buddy_)) {
    buddy_->SetText(typed_);
  }
}
void UpDown::EndTyping() {
  if (!typing_) return;
  // Cleared before the value is set: a Change handler that moves the focus leads back here, and
  // the second call then returns at once.
  typing_ = false;
  const int lo = std::min(min_, max_), hi = std::max(min_, max_);
  // An empty input returns to the last value, and a number outside the range goes to the nearest
  // limit: "1" in a range from 10 to 99 becomes 10.
  const long v = typed_.empty() ? value_ : std::clamp(std::stol(typed_), static_cast<long>(lo), static_cast<long>(hi));
  typed_.clear();
  SetValueAndBuddy(static_cast<int>(v));
}
void UpDown::SetValueAndBuddy(int value) {
  bool changed = value != value_;
  value_ = value;
  // buddy_ is a plain pointer to a control owned elsewhere, hence the IsLiveControl test. The text
  // is compared first so that an equal one is not written again.
  if (buddy_ && IsLiveControl(buddy_) && buddy_->Text() != std::to_string(value)) buddy_->SetText(std::to_string(value));
  // Raised last, so the handler finds both the value and the buddy up to date. Writing the same
  // value again may correct the buddy's text but raises nothing.
  if (changed) RaiseEvent(Change);
}
void UpDown::Step(int delta) {
  int lo = std::min(min_, max_), hi = std::max(min_, max_);
  // The value shown by the buddy may have been typed or set by code.
  int from = value_;
  // The step starts from the buddy's text, held within the range before the conversion to int. A
  // buddy showing 7 steps up to 8 by 1 even if value_ is still 3.
  if (buddy_ && IsLiveControl(buddy_)) from = static_cast<int>(std::clamp(Val(buddy_->Text()), double(lo), double(hi)));
  // With Min above Max the direction turns round, so up still moves toward Max: from 10 to 0, up
  // counts down.
  int next = from + (min_ <= max_ ? delta : -delta);
  // In a range from 0 to 10, a step of 3 from 9 gives 12, which becomes 0 with wrapping and 10
  // without. Wrapping lands on the limit itself; the excess is not carried over.
  if (next > hi) next = wrap_ ? lo : hi;
  if (next < lo) next = wrap_ ? hi : lo;
  SetValueAndBuddy(next);
}
void UpDown::PressUp() {
  // A number still being typed is settled first, so the step starts from it. The events come in a
  // fixed order: any Change from the typed number, then one from the step, then UpClick, which
  // comes even when the value stays at a limit.
  EndTyping();
  Step(increment_);
  RaiseEvent(UpClick);
}
void UpDown::PressDown() {
  EndTyping();
  Step(-increment_);
  RaiseEvent(DownClick);
}
void UpDown::CopyFrom(const Control& model) {
  Control::CopyFrom(model);
  if (auto* m = dynamic_cast<const UpDown*>(&model)) {
    // The fields are set directly, so copying raises no Change and does not write to the buddy.
    min_ = m->min_;
    max_ = m->max_;
    increment_ = m->increment_;
    wrap_ = m->wrap_;
    value_ = m->value_;
    buddy_ = m->buddy_;
  }
}

}  // namespace vb
