/*
 * Keeps a QTextEdit in step with notes held as RTF, going through the RTF document model or Qt's
 * own document as each member needs. Setters that alter the content hand their edit to
 * ChangeFromCode, which holds back Qt's textChanged and compares the RTF before and after, while
 * typing raises Change straight from the signal. Position members convert between Qt's count,
 * where a paragraph break is one character, and the outer count, where it is two. Font and style
 * getters walk the text fragments under the selection, or read the format at the caret when
 * nothing is selected.
 */
#include "platform/ui/rich_text_box.h"

#include <algorithm>
#include <cmath>

#include <QStringList>
#include <QTextDocumentFragment>

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include "platform/cp1252.h"
#include "platform/rtf.h"
#include "platform/runtime.h"
#include "platform/strings.h"
#include "platform/ui/basic_controls.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/text_positions.h"

namespace vb {
namespace {

[[noreturn]] void InvalidValue() { Raise(380, "Valeur de propriété non valide"); }

// Qt's paragraph and line separators of a selection, as CR LF.
std::string ToCrLf(QString text) {
  text.replace(QChar::ParagraphSeparator, u'\n').replace(QChar::LineSeparator, u'\n');
  return Replace(S(text), "\n", "\r\n");
}
// CR LF has to go first: were lone CRs replaced before it, "a\r\nb" would become "a\n\nb" and gain
// an empty paragraph.
QString FromCrLf(const std::string& text) { return Q(Replace(Replace(text, "\r\n", "\n"), "\r", "\n")); }

// The run time's alignment codes are the document model's.
rtf::Alignment ToModel(int alignment) {
  switch (alignment) {
    case vbLeftJustify: return rtf::Alignment::Left;
    case vbRightJustify: return rtf::Alignment::Right;
    case vbCenter: return rtf::Alignment::Center;
    default: InvalidValue();
  }
}

}  // namespace

RichTextBox::RichTextBox(Form& form, std::string name, int index) : Control(form, std::move(name), index) {
  edit_ = new QTextEdit(ParentWidget());
  // Pasted or dropped text comes in without its formatting.
  edit_->setAcceptRichText(false);
  edit_->setTabChangesFocus(true);
  Attach(edit_, {edit_->viewport()});
  QObject::connect(edit_, &QTextEdit::textChanged, edit_, [this] {
    // Qt also emits textChanged while code edits the document, possibly several times for one
    // edit, so the flag leaves those to ChangeFromCode.
    if (!settingFromCode_) RaiseEvent(Change);
  });
  // One SelChange for each move of the caret or of the selection's anchor.
  auto moved = [this, last = std::pair<int, int>{0, 0}]() mutable {
    const QTextCursor c = edit_->textCursor();
    const std::pair<int, int> now{c.anchor(), c.position()};
    if (now == last) return;
    last = now;
    RaiseEvent(SelChange);
  };
  QObject::connect(edit_, &QTextEdit::cursorPositionChanged, edit_, moved);
  QObject::connect(edit_, &QTextEdit::selectionChanged, edit_, moved);
}

// The snapshots are RTF rather than plain text, so a change of format or alignment alone counts
// too. Each call writes the whole document out twice. Change is raised after the flag is cleared,
// so a handler that edits the box starts a full cycle of its own.
template <class Edit>
void RichTextBox::ChangeFromCode(Edit edit) {
  const std::string before = TextRTF();
  settingFromCode_ = true;
  try {
    edit();
  } catch (...) {
    // Were the flag left set after a failed edit, later typing would no longer raise Change.
    settingFromCode_ = false;
    throw;
  }
  settingFromCode_ = false;
  if (TextRTF() != before) RaiseEvent(Change);
}

std::string RichTextBox::TextRTF() const { return SaveRichText(*edit_->document()); }

void RichTextBox::SetTextRTF(const std::string& text) {
  ChangeFromCode([&] {
    LoadRichText(*edit_->document(), text);
    // Undo must not bring back the content that was there before the load.
    edit_->document()->clearUndoRedoStacks();
    edit_->moveCursor(QTextCursor::Start);
  });
}

std::string RichTextBox::Text() const { return rtf::PlainText(FromTextDocument(*edit_->document())); }

void RichTextBox::SetText(const std::string& text) {
  ChangeFromCode([&] {
    ToTextDocument(rtf::FromPlainText(text), *edit_->document());
    edit_->document()->clearUndoRedoStacks();
    edit_->moveCursor(QTextCursor::Start);
  });
}

// With "ab", a break and "cd", a caret before "c" is at 3 for Qt and at 4 here.
long RichTextBox::SelStart() const {
  return OuterPosition(edit_->toPlainText(), edit_->textCursor().selectionStart());
}

void RichTextBox::SetSelStart(long start) {
  if (start < 0) InvalidValue();
  QTextCursor c = edit_->textCursor();
  // A start past the end lands at the end. Without KeepAnchor the anchor moves along, which
  // empties the selection.
  c.setPosition(InnerPosition(edit_->toPlainText(), start));
  edit_->setTextCursor(c);
}

long RichTextBox::SelLength() const {
  const QTextCursor c = edit_->textCursor();
  const QString t = edit_->toPlainText();
  // Both ends are converted before subtracting, because each break inside the selection adds one:
  // "b", break, "c" is 3 characters for Qt and 4 here.
  return OuterPosition(t, c.selectionEnd()) - OuterPosition(t, c.selectionStart());
}

void RichTextBox::SetSelLength(long length) {
  if (length < 0) InvalidValue();
  const QString t = edit_->toPlainText();
  QTextCursor c = edit_->textCursor();
  const int start = c.selectionStart();
  c.setPosition(start);
  // The length is added in outer counts and the sum converted back. In "ab", break, "cd", start 1
  // and length 4 give outer 5, which is Qt's 4, just after "c". The caret ends up at the far end
  // of the selection.
  c.setPosition(InnerPosition(t, OuterPosition(t, start) + length), QTextCursor::KeepAnchor);
  edit_->setTextCursor(c);
}

std::string RichTextBox::SelText() const { return ToCrLf(edit_->textCursor().selectedText()); }

void RichTextBox::SetSelText(const std::string& text) {
  ChangeFromCode([&] { edit_->textCursor().insertText(FromCrLf(text)); });
}

template <class Attribute>
bool RichTextBox::SelectionHas(Attribute has) const {
  const QTextCursor c = edit_->textCursor();
  if (!c.hasSelection()) return has(FormatOf(edit_->currentCharFormat()));
  const int start = c.selectionStart(), end = c.selectionEnd();
  const QTextDocument* doc = edit_->document();
  for (QTextBlock block = doc->findBlock(start); block.isValid() && block.position() < end;
       block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment f = it.fragment();
      // Start and end form a half-open range, so a fragment that merely touches the selection at
      // either edge is passed over.
      if (!f.isValid() || f.position() + f.length() <= start || f.position() >= end) continue;
      if (!has(FormatOf(f.charFormat()))) return false;
    }
  }
  return true;
}

template <class Value, class Of>
Value RichTextBox::SelectionValue(Of of, Value mixed) const {
  const QTextCursor c = edit_->textCursor();
  if (!c.hasSelection()) return of(FormatOf(edit_->currentCharFormat()));
  const int start = c.selectionStart(), end = c.selectionEnd();
  bool first = true;
  // The first overlapping fragment sets the value and the first one that differs ends the search
  // with `mixed`.
  Value value = mixed;
  for (QTextBlock block = edit_->document()->findBlock(start); block.isValid() && block.position() < end;
       block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment f = it.fragment();
      if (!f.isValid() || f.position() + f.length() <= start || f.position() >= end) continue;
      const Value v = of(FormatOf(f.charFormat()));
      if (first) value = v;
      else if (v != value) return mixed;
      first = false;
    }
  }
  // A selection made only of paragraph breaks has no fragment, so `first` is still true and the
  // format at the caret answers.
  return first ? of(FormatOf(edit_->currentCharFormat())) : value;
}

std::string RichTextBox::FontNameOf(const rtf::Format& format) const {
  return format.font.empty() ? S(edit_->document()->defaultFont().family()) : format.font;
}

double RichTextBox::FontSizeOf(const rtf::Format& format) const {
  // The model stores half points, so 28 reads as 14; a size of 0 means the text has none of its
  // own.
  return format.size > 0 ? format.size / 2.0 : edit_->document()->defaultFont().pointSizeF();
}

std::string RichTextBox::SelFontName() const {
  return SelectionValue([this](const rtf::Format& f) { return FontNameOf(f); }, std::string());
}

// The format holds only the property being set, so merging it leaves the other attributes of the
// selected text as they are. The other character setters work the same way.
void RichTextBox::SetSelFontName(const std::string& name) {
  QTextCharFormat f;
  f.setFontFamilies(QStringList{Q(name)});
  ChangeFromCode([&] { edit_->mergeCurrentCharFormat(f); });
}

double RichTextBox::SelFontSize() const {
  return SelectionValue([this](const rtf::Format& f) { return FontSizeOf(f); }, 0.0);
}

void RichTextBox::SetSelFontSize(double points) {
  // Sizes go by half points, as notes store them.
  const double halves = std::round(points * 2);
  // Accepts 1 to 1638 points after rounding: 10.3 doubles to 20.6, rounds to 21 and is stored as
  // 10.5. Written as a negated range, the test also turns away NaN, for which both comparisons are
  // false.
  if (!(halves >= 2 && halves <= 3276)) InvalidValue();
  QTextCharFormat f;
  f.setFontPointSize(halves / 2);
  ChangeFromCode([&] { edit_->mergeCurrentCharFormat(f); });
}

std::string RichTextBox::SelRTF() const {
  QTextDocument selected;
  // Copying the selection into a scratch document lets the whole-document writer serve for a part.
  QTextCursor(&selected).insertFragment(edit_->textCursor().selection());
  return SaveRichText(selected);
}

void RichTextBox::SetSelRTF(const std::string& text) {
  QTextDocument inserted;
  // Loaded before the box is touched, so a note that fails to load leaves the selection in place.
  LoadRichText(inserted, text);
  ChangeFromCode([&] { edit_->textCursor().insertFragment(QTextDocumentFragment(&inserted)); });
}

bool RichTextBox::SelBold() const { return SelectionHas([](const rtf::Format& f) { return f.bold; }); }
bool RichTextBox::SelItalic() const { return SelectionHas([](const rtf::Format& f) { return f.italic; }); }
bool RichTextBox::SelUnderline() const {
  return SelectionHas([](const rtf::Format& f) { return f.underline; });
}

void RichTextBox::SetSelBold(bool on) {
  QTextCharFormat f;
  f.setFontWeight(on ? QFont::Bold : QFont::Normal);
  ChangeFromCode([&] { edit_->mergeCurrentCharFormat(f); });
}
void RichTextBox::SetSelItalic(bool on) {
  QTextCharFormat f;
  f.setFontItalic(on);
  ChangeFromCode([&] { edit_->mergeCurrentCharFormat(f); });
}
void RichTextBox::SetSelUnderline(bool on) {
  QTextCharFormat f;
  f.setFontUnderline(on);
  ChangeFromCode([&] { edit_->mergeCurrentCharFormat(f); });
}

int RichTextBox::SelAlignment() const {
  const QTextCursor c = edit_->textCursor();
  const QTextDocument* doc = edit_->document();
  // The block holding the selection's end is compared too, even when the selection stops right at
  // its start: "Titre" with its break ends at Qt's 6, the first position of the next paragraph.
  const QTextBlock last = doc->findBlock(c.selectionEnd());
  const rtf::Alignment first = AlignmentOf(doc->findBlock(c.selectionStart()).blockFormat());
  for (QTextBlock block = doc->findBlock(c.selectionStart()); block.isValid(); block = block.next()) {
    if (AlignmentOf(block.blockFormat()) != first) return kMixedAlignment;
    if (block == last) break;
  }
  return static_cast<int>(first);
}

void RichTextBox::SetSelAlignment(int alignment) {
  QTextBlockFormat f;
  // ToModel raises on an unknown code here, before the document is edited.
  SetAlignment(f, ToModel(alignment));
  ChangeFromCode([&] { edit_->textCursor().mergeBlockFormat(f); });
}

void RichTextBox::SetLocked(bool locked) {
  locked_ = locked;
  // Read-only stops the user's editing alone; the setters still work, which lets CopyFrom lock the
  // box before filling it.
  edit_->setReadOnly(locked);
}

bool RichTextBox::KeyPressReplaces(int, int newAscii) {
  if (locked_) return true;
  // Backspace (8) and Return (13) are editing keys, not characters to insert.
  if (newAscii == 8 || newAscii == 13) return false;
  // Inserted outside ChangeFromCode, so textChanged raises Change just as for a typed character.
  edit_->insertPlainText(Q(std::string(1, static_cast<char>(newAscii))));
  return true;
}

void RichTextBox::CopyFrom(const Control& model) {
  Control::CopyFrom(model);
  // A model of another kind passes on only what the base class copies.
  if (auto* m = dynamic_cast<const RichTextBox*>(&model)) {
    SetLocked(m->locked_);
    SetTextRTF(m->TextRTF());
  }
}

}  // namespace vb
