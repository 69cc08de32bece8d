// The rich-text box: a QTextEdit whose content comes in and goes out as a
// stored note (an RTF document or a plain text) through our RTF reader and
// writer, with the rich-text control's members. Positions count characters
// of Text from 0, a paragraph break counting as the two characters CR LF.
#pragma once

#include <functional>
#include <string>

#include "platform/ui/control.h"

class QTextEdit;

namespace rtf {
struct Format;
}

namespace vb {

class RichTextBox : public Control {
 public:
  // SelAlignment of a selection over paragraphs of different alignments
  // (the run time's Null).
  static constexpr int kMixedAlignment = -1;

  RichTextBox(Form& form, std::string name, int index = -1);

  // The whole content as one RTF document; set, an RTF document or a plain
  // text. Setting it raises Change when the content changes.
  std::string TextRTF() const;
  void SetTextRTF(const std::string& text);
  // The plain text, paragraphs separated by CR LF; set, it replaces the
  // content without formatting.
  std::string Text() const override;
  void SetText(const std::string& text) override;

  long SelStart() const;
  // Moves the caret (the selection becomes empty); kept within the text.
  void SetSelStart(long start);
  long SelLength() const;
  void SetSelLength(long length);
  std::string SelText() const;
  // Replaces the selection (inserts at the caret) by a plain text that takes
  // the format in effect there; CR LF, CR or LF break the paragraph.
  void SetSelText(const std::string& text);

  // Attributes of the selection: true when every selected character has it;
  // with nothing selected, those the next typed character takes. Set, they
  // apply to the selection, or to what is typed next at the caret.
  bool SelBold() const;
  bool SelItalic() const;
  bool SelUnderline() const;
  void SetSelBold(bool on);
  void SetSelItalic(bool on);
  void SetSelUnderline(bool on);
  // Paragraph alignment with the run time's codes (vbLeftJustify 0,
  // vbRightJustify 1, vbCenter 2), of the paragraphs the selection touches,
  // kMixedAlignment when they differ; set, it applies to each of them.
  int SelAlignment() const;
  void SetSelAlignment(int alignment);

  // Font of the selection: its name ("" when the selection holds several)
  // and its size in points (0 when it holds several); a text without a font
  // of its own shows, and counts, in the box's font. Set, they apply to the
  // selection, or to what is typed next at the caret.
  std::string SelFontName() const;
  void SetSelFontName(const std::string& name);
  double SelFontSize() const;
  void SetSelFontSize(double points);

  // The selection as an RTF document; set, the selection is replaced by the
  // content of an RTF document (or by a plain text).
  std::string SelRTF() const;
  void SetSelRTF(const std::string& text);

  bool Locked() const { return locked_; }
  void SetLocked(bool locked);

  void CopyFrom(const Control& model) override;

  // Change: the content changed (typed, or set from code). SelChange: the
  // caret or the selection moved.
  std::function<void()> Change, SelChange;

 protected:
  bool KeyPressReplaces(int oldAscii, int newAscii) override;

 private:
  // Runs a change made from code as one change: Change is raised once,
  // afterwards, when the content differs.
  template <class Edit> void ChangeFromCode(Edit edit);
  template <class Attribute> bool SelectionHas(Attribute has) const;
  // The one value `of` gives every character of the selection (the format
  // at the caret with nothing selected), or `mixed`.
  template <class Value, class Of> Value SelectionValue(Of of, Value mixed) const;
  // A character format as shown: the box's font where it has none.
  std::string FontNameOf(const rtf::Format& format) const;
  double FontSizeOf(const rtf::Format& format) const;

  QTextEdit* edit_;
  bool locked_ = false;
  bool settingFromCode_ = false;
};

}  // namespace vb
