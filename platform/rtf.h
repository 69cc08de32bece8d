// Rich text: our own RTF reader and writer over a small document model
// (paragraphs with an alignment, runs of bold, italic and underlined text),
// and a scratch editor with the rich-text control's members (Text, TextRTF,
// the selection and its attributes) for the code that assembles or reads
// notes without a window.
//
// Texts are Windows-1252 bytes. The writer gives one RTF form for each
// document, so that a note read and written back unchanged keeps its bytes.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rtf {

// Paragraph alignment, with the rich-text control's codes.
enum class Alignment : int { Left = 0, Right = 1, Center = 2, Justify = 3 };

struct Format {
  Format(bool b = false, bool i = false, bool u = false, std::string f = {}, int s = 0)
      : bold(b), italic(i), underline(u), font(std::move(f)), size(s) {}
  bool bold = false;
  bool italic = false;
  bool underline = false;
  // The font's name, "" for the document's default font; the size in half
  // points (RTF's \fs), 0 when the document states none.
  std::string font;
  int size = 0;
  bool operator==(const Format&) const = default;
};

// A run of text with one format; it holds no CR or LF.
struct Run {
  std::string text;
  Format format;
  bool operator==(const Run&) const = default;
};

struct Paragraph {
  std::vector<Run> runs;
  Alignment alignment = Alignment::Left;
  bool operator==(const Paragraph&) const = default;
};

// At least one paragraph; each paragraph but the last ends with a break.
struct Document {
  std::vector<Paragraph> paragraphs{1};
  bool operator==(const Document&) const = default;
};

// True when the text begins with an RTF document ("{\rtf").
bool IsRtf(std::string_view text);

// Reads the RTF document that begins the text. Fonts come from the font
// table (\fonttbl, \f; the default font \deff gives ""), sizes from \fs. `end` (when given) receives
// the position just after the document's closing brace, or npos when the
// text ends before the braces balance: the document then holds everything
// read up to the end of the text. Destinations (font and colour tables,
// pictures, "\*" groups ...) are skipped.
Document Read(std::string_view rtf, size_t* end = nullptr);

// A plain text as a document: CR LF, CR or LF end a paragraph.
Document FromPlainText(std::string_view text);

// What the rich-text control makes of a text: an RTF document when the text
// begins with one (what follows its closing brace is left out), else the
// plain text.
Document Load(std::string_view text);

// The plain text: paragraphs joined by CR LF, tabs kept.
std::string PlainText(const Document& document);

// The document without empty runs, neighbouring runs of one format merged.
Document Normalized(const Document& document);
// The same, the document itself when it is already so.
Document Normalized(Document&& document);

// The RTF form of a document: a header whose first group is the font table,
// then the body, then "}". The body begins with its first paragraph's
// alignment and ends with plain characters. The font table holds the
// default font, Arial, then the fonts the runs name in the order they first
// appear; a run with a font or a size of its own is written as a group. The text never holds "#", a
// literal brace or a literal backslash (they are written as \'hh), nor a
// line break.
std::string Write(const Document& document);

// A scratch rich-text editor, standing for the hidden rich-text control of
// the main window. Positions count characters of Text from 0; a paragraph
// break counts as the two characters CR LF.
class Editor {
 public:
  // Plain text, paragraphs separated by CR LF.
  const std::string& Text() const { return text_; }
  // Replaces the content by a plain text, without formatting.
  void SetText(std::string_view text);
  // The content as one RTF document.
  std::string TextRTF() const;
  // Replaces the content by an RTF document, or by a plain text when the
  // text is not one.
  void SetTextRTF(std::string_view text);

  // The content as a document model, and back.
  rtf::Document Content() const;
  void SetContent(const rtf::Document& document);

  long SelStart() const { return selStart_; }
  // Moves the caret (the selection becomes empty); kept within the text.
  void SetSelStart(long start);
  long SelLength() const { return selLength_; }
  void SetSelLength(long length);
  std::string SelText() const;
  // Replaces the selection (inserts at the caret when nothing is selected);
  // the caret ends after the new text. CR LF, CR or LF in the text break
  // the paragraph. The new text takes the format of the first selected
  // character, or of the character before the caret.
  void SetSelText(std::string_view text);

  // Attributes of the selection: true when every selected character has it;
  // with nothing selected, those of the character before the caret (the
  // first character at the start).
  bool SelBold() const { return SelFormat().bold; }
  bool SelItalic() const { return SelFormat().italic; }
  bool SelUnderline() const { return SelFormat().underline; }
  void SetSelBold(bool on);
  void SetSelItalic(bool on);
  void SetSelUnderline(bool on);
  // Alignment of the paragraph that holds the start of the selection; set,
  // it applies to every paragraph the selection touches.
  Alignment SelAlignment() const;
  void SetSelAlignment(Alignment alignment);

 private:
  Format SelFormat() const;
  Format FormatAt(long caret) const;
  long ParagraphOf(long position) const;
  template <class Apply> void ApplyToSelection(Apply apply);

  std::string text_;                  // CR LF between paragraphs
  std::vector<Format> formats_;       // one per character of text_
  std::vector<Alignment> alignments_{Alignment::Left};  // one per paragraph
  long selStart_ = 0;
  long selLength_ = 0;
  mutable std::vector<long> lineFeeds_;  // positions of the LF of each break
  mutable bool lineFeedsKnown_ = true;
};

}  // namespace rtf

// The program-wide scratch editor (the main window's hidden rich-text box).
extern rtf::Editor RichTextBox1;
