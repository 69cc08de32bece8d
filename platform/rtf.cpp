/*
 * Turns RTF or plain text into a Document of paragraphs and formatted runs, writes a Document back
 * as RTF, and edits one in place. Reader walks the RTF once and hands characters to Builder, which
 * merges neighbours of equal format; Writer does the escaping on the way out. Editor unfolds a
 * Document into flat text with one format per byte and one alignment per paragraph, and Content
 * folds it up again. Write and Editor::SetContent both rely on the normal form tested by IsNormal,
 * and rebuild a document that lacks it.
 */
#include "platform/rtf.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <map>

#include "platform/cp1252.h"

rtf::Editor RichTextBox1;

namespace rtf {
namespace {

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBreak(char c) { return c == '\r' || c == '\n'; }

// Returns -1 for a character that is no hex digit, which Escape uses to detect a broken \'hh.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Groups whose content is never text.
bool IsDestination(std::string_view word) {
  static constexpr std::string_view kWords[] = {
      "fonttbl",   "colortbl",   "stylesheet", "info",     "pict",     "object",
      "objdata",   "header",     "headerl",    "headerr",  "headerf",  "footer",
      "footerl",   "footerr",    "footerf",    "footnote", "listtable", "listoverridetable",
      "rsidtbl",   "generator",  "xmlnstbl",   "themedata", "colorschememapping",
      "latentstyles", "datastore", "filetbl",  "revtbl",   "pn",       "pntxta",
      "pntxtb",    "fldinst",    "annotation", "atnid",    "atnauthor", "author",
      "operator",  "title",      "subject",    "keywords", "doccomm", "falt"};
  return std::find(std::begin(kWords), std::end(kWords), word) != std::end(kWords);
}

// Control words that stand for one character.
struct Symbol {
  std::string_view word;
  char c;
};
// With \cell as a tab here and \row as a paragraph break in ControlWord, a table row becomes one
// line: "a\cell b\cell\row" reads as a, tab, b, tab, break.
constexpr Symbol kSymbols[] = {{"tab", '\t'},
                                              {"cell", '\t'},
                                              {"emdash", '\x97'},
                                              {"endash", '\x96'},
                                              {"bullet", '\x95'},
                                              {"lquote", '\x91'},
                                              {"rquote", '\x92'},
                                              {"ldblquote", '\x93'},
                                              {"rdblquote", '\x94'},
                                              {"emspace", ' '},
                                              {"enspace", ' '}};

bool IsUnderlineWord(std::string_view word) {
  return word == "ul" || word == "uld" || word == "uldb" || word == "ulw" || word == "uldash" ||
         word == "uldashd" || word == "uldashdd" || word == "ulwave" || word == "ulth" ||
         word == "ulhwave" || word == "ululdbwave" || word == "ulthd" || word == "ulthdash";
}

// Builds a document from characters and stretches of characters.
class Builder {
 public:
  void Add(char c, const Format& format) { Add(std::string_view(&c, 1), format); }
  // Characters of one format, none of them a break.
  void Add(std::string_view text, const Format& format) {
    // An empty run would break the normal form and could keep two runs of equal format apart.
    if (text.empty()) return;
    auto& runs = document_.paragraphs.back().runs;
    if (!runs.empty() && runs.back().format == format)
      runs.back().text += text;
    else
      runs.push_back({std::string(text), format});
  }
  // The alignment belongs to the paragraph that ends here, since RTF settles it at the paragraph
  // mark; the new paragraph gets its own at the next Break or at Finish.
  void Break(Alignment alignment) {
    document_.paragraphs.back().alignment = alignment;
    document_.paragraphs.emplace_back();
  }
  // Moves the document out, so the builder is spent afterwards.
  Document Finish(Alignment alignment) {
    document_.paragraphs.back().alignment = alignment;
    return std::move(document_);
  }

 private:
  // Must start with one paragraph, because Add and Break use back() without a test.
  Document document_;
};

// What a group inherits from the one around it and gives up at its closing brace. Whatever must
// outlive a group, such as the font table or the pending skip count, is kept in Reader instead.
struct State {
  Format format;
  Alignment alignment = Alignment::Left;
  int uc = 1;           // characters that stand for a \uN in readers without Unicode
  bool skip = false;    // inside a destination
  bool hidden = false;  // hidden text (\v)
  bool fontTable = false;  // inside the font table: text is font names
};

// The reader of one document.
class Reader {
 public:
  // Keeps a view, not a copy: the text must outlive the reader.
  explicit Reader(std::string_view rtf) : rtf_(rtf) {}

  // Reads up to the brace that closes the outermost group. Text outside any group is dropped, and
  // input that stops early still gives the paragraphs read so far.
  Document Run(size_t* end) {
    const size_t n = rtf_.size();
    while (i_ < n && !closed_) {
      const char c = rtf_[i_];
      if (c == '{') {
        // Only a copy is pushed; state_ itself stays as it is, so the group starts with the
        // formatting around it.
        stack_.push_back(state_);
        pendingSkip_ = 0;
        ++i_;
      } else if (c == '}') {
        pendingSkip_ = 0;
        ++i_;
        // A closing brace before any group has opened is passed over.
        if (stack_.empty()) continue;
        if (stack_.size() == 1) {
          closed_ = true;
          // Taken before the pop below, which brings back the state from before the document and
          // would lose the last paragraph's alignment.
          finalAlignment_ = state_.alignment;
        }
        state_ = stack_.back();
        stack_.pop_back();
      } else if (IsBreak(c)) {
        ++i_;  // line breaks of the RTF text are not text
      } else if (c != '\\') {
        // The stretch can bypass Emit because nothing in it would be skipped, hidden or part of a
        // font name. Otherwise characters go one by one, so that the skip count goes down by one
        // for each.
        if (pendingSkip_ == 0 && Emits()) {
          // A stretch of plain characters goes in at once.
          size_t j = i_ + 1;
          while (j < n && IsPlain(rtf_[j])) ++j;
          out_.Add(rtf_.substr(i_, j - i_), state_.format);
          i_ = j;
        } else {
          Emit(c);
          ++i_;
        }
      } else {
        Escape();
      }
    }
    // On success this is the position just after the closing brace, so a caller can go on from
    // there; npos tells that the outermost group was never closed.
    if (end) *end = closed_ ? i_ : std::string_view::npos;
    return out_.Finish(closed_ ? finalAlignment_ : state_.alignment);
  }

 private:
  static bool IsPlain(char c) { return c != '{' && c != '}' && c != '\\' && !IsBreak(c); }
  // True when a character of the text goes into the document as it stands.
  bool Emits() const { return !stack_.empty() && !state_.skip && !state_.hidden && !state_.fontTable; }

  void Emit(char c) {
    if (pendingSkip_ > 0) {
      --pendingSkip_;
      return;
    }
    if (stack_.empty() || state_.skip || state_.hidden || IsBreak(c)) return;
    // Comes after the test of skip, so a group such as {\*\falt ...} inside an entry adds nothing
    // to the font's name.
    if (state_.fontTable) {
      FontNameChar(c);
      return;
    }
    out_.Add(c, state_.format);
  }

  // An entry of the font table: "\fN ... name;".
  void FontNameChar(char c) {
    if (c != ';') {
      fontName_ += c;
      return;
    }
    size_t a = fontName_.find_first_not_of(' ');
    size_t b = fontName_.find_last_not_of(' ');
    // Spaces at both ends are trimmed; a name that is blank or comes before any \fN is not
    // recorded.
    if (fontNumber_ >= 0 && a != std::string::npos) fonts_[fontNumber_] = fontName_.substr(a, b - a + 1);
    fontName_.clear();
  }

  std::string FontOf(long number) const {
    // The default font and an unknown number both give an empty name, meaning no font of its own.
    // Write leaves out \f for such a run, so the default survives a round trip.
    if (number == defaultFont_) return {};
    auto it = fonts_.find(number);
    return it == fonts_.end() ? std::string() : it->second;
  }

  void ParagraphBreak() {
    if (pendingSkip_ > 0) {
      --pendingSkip_;
      return;
    }
    if (stack_.empty() || state_.skip) return;
    out_.Break(state_.alignment);
  }

  // At a backslash.
  void Escape() {
    const size_t n = rtf_.size();
    // A lone backslash at the very end is dropped.
    if (i_ + 1 >= n) {
      ++i_;
      return;
    }
    const char d = rtf_[i_ + 1];
    if (IsLetter(d)) {
      ControlWord();
      return;
    }
    if (d == '\'') {
      const int hi = i_ + 2 < n ? HexValue(rtf_[i_ + 2]) : -1;
      const int lo = i_ + 3 < n ? HexValue(rtf_[i_ + 3]) : -1;
      if (hi < 0 || lo < 0) {
        // Without two hex digits only the backslash and the quote are passed over; what follows is
        // read as ordinary input.
        i_ += 2;
        return;
      }
      i_ += 4;
      // \'e9 gives 14 * 16 + 9 = 233, the byte 0xE9.
      Emit(static_cast<char>(hi * 16 + lo));
      return;
    }
    i_ += 2;
    switch (d) {
      case '\\':
      case '{':
      case '}':
        Emit(d);
        break;
      case '~':
        Emit('\xA0');
        break;
      case '_':
        Emit('-');
        break;
      // A backslash before a line end means \par. With CR LF the CR is used here and Run passes
      // over the LF, so the pair makes one break.
      case '\r':
      case '\n':
        ParagraphBreak();
        break;
      case '*':
        // Holds for the rest of the group and the groups inside it; nothing but the closing brace,
        // restoring the saved state, lifts it.
        state_.skip = true;
        break;
      default:  // \- optional hyphen, \| and other symbols
        break;
    }
  }

  // Reads a word, its optional number and one delimiting space, then acts on it. The position is
  // moved past all three before anything else, so a word that is ignored leaves no trace in the
  // text.
  void ControlWord() {
    const size_t n = rtf_.size();
    size_t j = i_ + 1;
    while (j < n && IsLetter(rtf_[j])) ++j;
    const std::string_view word = rtf_.substr(i_ + 1, j - i_ - 1);
    bool hasParam = false;
    long param = 0;
    size_t k = j;
    // A hyphen belongs to the number only when a digit follows; otherwise it is text after the
    // word.
    const bool negative = k + 1 < n && rtf_[k] == '-' && IsDigit(rtf_[k + 1]);
    if (negative) ++k;
    if (k < n && IsDigit(rtf_[k])) {
      hasParam = true;
      for (; k < n && IsDigit(rtf_[k]); ++k)
        if (param < 100000000) param = param * 10 + (rtf_[k] - '0');
      if (negative) param = -param;
      j = k;
    }
    if (j < n && rtf_[j] == ' ') ++j;  // the delimiter belongs to the word
    i_ = j;

    if (word == "bin") {  // binary data is never text
      // Jumps over the raw bytes, which may contain braces and backslashes; the bound keeps a
      // count that is too large from running past the end.
      if (hasParam && param > 0) i_ = std::min(n, i_ + static_cast<size_t>(param));
      return;
    }
    if (pendingSkip_ > 0) {
      --pendingSkip_;
      return;
    }
    // A switch without a number turns on: \b and \b1 set bold, \b0 clears it.
    const bool on = !hasParam || param != 0;
    if (word == "fonttbl") {
      state_.fontTable = true;
    } else if (word == "deff") {
      defaultFont_ = param;
    } else if (word == "f") {
      if (state_.fontTable) {
        fontNumber_ = param;
        fontName_.clear();
      } else {
        state_.format.font = FontOf(param);
      }
    } else if (word == "fs") {
      // 0, also the result of a bare \fs, means no size of its own, and Write then leaves the word
      // out.
      state_.format.size = static_cast<int>(std::clamp(param, 0L, 32767L));
    } else if (IsDestination(word)) {
      state_.skip = true;
    } else if (word == "par" || word == "line" || word == "sect" || word == "page" ||
               word == "row") {
      ParagraphBreak();
    } else if (word == "u") {
      const long code = param < 0 ? param + 65536 : param;
      // A character beyond 16 bits comes as two surrogates: one "?" for both.
      if (code < 0xDC00 || code > 0xDFFF)
        Emit(code == 0 || code >= 0xD800 ? '?' : cp1252::FromUnicode(static_cast<char32_t>(code)));
      pendingSkip_ = state_.uc;
    } else if (word == "uc") {
      state_.uc = hasParam ? static_cast<int>(std::max(0L, param)) : 1;
    } else if (word == "b") {
      state_.format.bold = on;
    } else if (word == "i") {
      state_.format.italic = on;
    } else if (IsUnderlineWord(word)) {
      state_.format.underline = on;
    } else if (word == "ulnone") {
      state_.format.underline = false;
    } else if (word == "v") {
      state_.hidden = on;
    } else if (word == "plain") {
      state_.format = {};
      state_.hidden = false;
    } else if (word == "pard") {
      state_.alignment = Alignment::Left;
    } else if (word == "ql") {
      state_.alignment = Alignment::Left;
    } else if (word == "qr") {
      state_.alignment = Alignment::Right;
    } else if (word == "qc") {
      state_.alignment = Alignment::Center;
    } else if (word == "qj") {
      state_.alignment = Alignment::Justify;
    } else {
      // Symbols go through Emit and so obey the skip and hidden states; a word found nowhere is
      // ignored.
      for (const Symbol& s : kSymbols)
        if (s.word == word) {
          Emit(s.c);
          break;
        }
    }
  }

  std::string_view rtf_;
  size_t i_ = 0;
  std::vector<State> stack_;
  State state_;
  int pendingSkip_ = 0;
  bool closed_ = false;
  Alignment finalAlignment_ = Alignment::Left;
  Builder out_;
  std::map<long, std::string> fonts_;  // the font table
  long defaultFont_ = 0;
  long fontNumber_ = -1;  // the entry being read
  std::string fontName_;
};

std::string_view AlignmentWord(Alignment alignment) {
  switch (alignment) {
    case Alignment::Right: return "qr";
    case Alignment::Center: return "qc";
    case Alignment::Justify: return "qj";
    case Alignment::Left: break;
  }
  return "ql";
}

// Writes the body of a document.
class Writer {
 public:
  void Word(std::string_view word) {
    out_ += '\\';
    out_ += word;
    delimit_ = true;
  }
  // A brace of a group.
  void Brace(char c) {
    out_ += c;
    delimit_ = false;
  }
  // A character written as it stands.
  static bool IsPlain(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 0x20 && u < 0x7F && c != '\\' && c != '{' && c != '}' && c != '#';
  }
  void Char(char c) {
    // Where char is signed, 0xE9 would be negative and index before the start of kHex; unsigned,
    // it gives 14 and 9, written \'e9.
    const auto u = static_cast<unsigned char>(c);
    if (c == '\t') {
      Word("tab");
    } else if (!IsPlain(c)) {
      static constexpr char kHex[] = "0123456789abcdef";
      out_ += "\\'";
      out_ += kHex[u >> 4];
      out_ += kHex[u & 15];
      delimit_ = false;
    } else {
      if (delimit_) out_ += ' ';
      delimit_ = false;
      out_ += c;
    }
  }
  // Characters, the plain stretches appended at once.
  void Text(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
      size_t j = i;
      while (j < text.size() && IsPlain(text[j])) ++j;
      if (j == i) {
        Char(text[i++]);
        continue;
      }
      // The space is needed even before text that starts with a space, or the reader would eat
      // that one as the delimiter.
      if (delimit_) out_ += ' ';
      delimit_ = false;
      out_.append(text.substr(i, j - i));
      i = j;
    }
  }
  std::string& Out() { return out_; }

 private:
  std::string out_;
  bool delimit_ = false;
};

}  // namespace

bool IsRtf(std::string_view text) { return text.substr(0, 5) == "{\\rtf"; }

Document Read(std::string_view rtf, size_t* end) { return Reader(rtf).Run(end); }

Document FromPlainText(std::string_view text) {
  Builder out;
  const Format plain;
  for (size_t i = 0; i < text.size();) {
    size_t j = i;
    while (j < text.size() && !IsBreak(text[j])) ++j;
    out.Add(text.substr(i, j - i), plain);
    // The last paragraph has no break after it, and text[j] below would lie past the end. A text
    // that ends in a break does get an empty last paragraph.
    if (j == text.size()) break;
    // CR LF, CR or LF.
    i = j + (text[j] == '\r' && j + 1 < text.size() && text[j + 1] == '\n' ? 2 : 1);
    out.Break(Alignment::Left);
  }
  return out.Finish(Alignment::Left);
}

Document Load(std::string_view text) { return IsRtf(text) ? Read(text) : FromPlainText(text); }

std::string PlainText(const Document& document) {
  std::string text;
  for (size_t p = 0; p < document.paragraphs.size(); ++p) {
    // N paragraphs give N - 1 breaks, so FromPlainText finds the same number again.
    if (p > 0) text += "\r\n";
    for (const Run& run : document.paragraphs[p].runs) text += run.text;
  }
  return text;
}

namespace {

// True when Normalized gives the document back as it stands.
bool IsNormal(const Document& document) {
  if (document.paragraphs.empty()) return false;
  for (const Paragraph& paragraph : document.paragraphs)
    for (size_t k = 0; k < paragraph.runs.size(); ++k) {
      const Run& run = paragraph.runs[k];
      if (run.text.empty() || (k > 0 && paragraph.runs[k - 1].format == run.format)) return false;
      if (std::memchr(run.text.data(), '\r', run.text.size()) || std::memchr(run.text.data(), '\n', run.text.size()))
        return false;
    }
  return true;
}

}  // namespace

Document Normalized(Document&& document) {
  // A document already in normal form is moved through without copying its text; the others go to
  // the overload below.
  if (IsNormal(document)) return std::move(document);
  return Normalized(std::as_const(document));
}

Document Normalized(const Document& document) {
  Document result;
  result.paragraphs.clear();
  for (const Paragraph& paragraph : document.paragraphs) {
    Paragraph p;
    p.alignment = paragraph.alignment;
    for (const Run& run : paragraph.runs) {
      std::string text = run.text;
      // Breaks inside a run are removed, not turned into paragraphs: "ab\r\ncd" becomes "abcd".
      std::erase_if(text, [](char c) { return IsBreak(c); });
      // Dropping the emptied run lets its neighbours meet and merge when their formats agree.
      if (text.empty()) continue;
      if (!p.runs.empty() && p.runs.back().format == run.format)
        p.runs.back().text += text;
      else
        p.runs.push_back({std::move(text), run.format});
    }
    result.paragraphs.push_back(std::move(p));
  }
  if (result.paragraphs.empty()) result.paragraphs.emplace_back();
  return result;
}

std::string Write(const Document& document) {
  Document copy;
  // The copy is made only when needed, and is declared outside so that the reference stays valid
  // to the end.
  const Document& normalized = IsNormal(document) ? document : (copy = Normalized(document));
  // The fonts the runs name, numbered after the default font.
  std::vector<std::string> fonts;
  for (const Paragraph& paragraph : normalized.paragraphs)
    for (const Run& run : paragraph.runs)
      if (!run.format.font.empty() && std::find(fonts.begin(), fonts.end(), run.format.font) == fonts.end())
        fonts.push_back(run.format.font);
  Writer w;
  // The font table's group is left open here for the entries below and closed after the loop. \f0
  // is the default font, so fonts[0] becomes \f1.
  w.Out() = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}";
  for (size_t f = 0; f < fonts.size(); ++f) {
    w.Brace('{');
    w.Word("f" + std::to_string(f + 1));
    w.Word("fnil");
    w.Word("fcharset0");
    for (char c : fonts[f])
      if (c != ';') w.Char(c);
    w.Brace(';');
    w.Brace('}');
  }
  w.Brace('}');
  w.Word("pard");
  // The body starts and ends with plain characters and states its first
  // alignment, so that it still reads the same once embedded in another
  // document or joined to another body, "\pard" removed.
  Format current;
  // Writes only what differs from the format before: going from bold to bold italic gives just \i.
  auto setFormat = [&](const Format& format) {
    if (format.bold != current.bold) w.Word(format.bold ? "b" : "b0");
    if (format.italic != current.italic) w.Word(format.italic ? "i" : "i0");
    if (format.underline != current.underline) w.Word(format.underline ? "ul" : "ulnone");
    current = format;
  };
  bool first = true;
  Alignment alignment = Alignment::Left;
  for (const Paragraph& paragraph : normalized.paragraphs) {
    // Comes before the new alignment word, because the reader gives the paragraph that ends the
    // alignment in force at \par.
    if (!first) w.Word("par");
    if (first || paragraph.alignment != alignment) {
      alignment = paragraph.alignment;
      w.Word(AlignmentWord(alignment));
    }
    first = false;
    for (const Run& run : paragraph.runs) {
      // Done before the group opens. Inside it, the closing brace would undo the switches while
      // `current` still counted them as set.
      setFormat(run.format);
      // A font or a size of its own holds for the run's group only.
      const bool group = !run.format.font.empty() || run.format.size != 0;
      if (group) {
        w.Brace('{');
        if (!run.format.font.empty()) {
          const auto f = std::find(fonts.begin(), fonts.end(), run.format.font) - fonts.begin();
          w.Word("f" + std::to_string(f + 1));
        }
        if (run.format.size != 0) w.Word("fs" + std::to_string(run.format.size));
      }
      w.Text(run.text);
      if (group) w.Brace('}');
    }
  }
  // Turns off what the last run left on, so text joined after the body starts plain.
  setFormat({});
  w.Out() += '}';
  return std::move(w.Out());
}

// ---- the scratch editor ----------------------------------------------------

void Editor::SetContent(const rtf::Document& document) {
  rtf::Document copy;
  const rtf::Document& d = IsNormal(document) ? document : (copy = Normalized(document));
  text_.clear();
  formats_.clear();
  alignments_.clear();
  for (const Paragraph& paragraph : d.paragraphs) {
    if (!alignments_.empty()) {
      text_ += "\r\n";
      // The two bytes of the break get default formats, to keep formats_ in step with text_.
      formats_.resize(formats_.size() + 2);
    }
    alignments_.push_back(paragraph.alignment);
    for (const Run& run : paragraph.runs) {
      text_ += run.text;
      formats_.insert(formats_.end(), run.text.size(), run.format);
    }
  }
  selStart_ = 0;
  selLength_ = 0;
  lineFeedsKnown_ = false;
}

// Rebuilds the document from the flat arrays; the formats stored for the break bytes are never
// looked at.
rtf::Document Editor::Content() const {
  Builder out;
  size_t paragraph = 0;
  for (size_t i = 0; i < text_.size();) {
    if (text_[i] == '\r') {
      out.Break(alignments_[paragraph++]);
      i += 2;  // and its LF
      continue;
    }
    size_t j = i + 1;
    while (j < text_.size() && text_[j] != '\r' && formats_[j] == formats_[i]) ++j;
    out.Add(std::string_view(text_).substr(i, j - i), formats_[i]);
    i = j;
  }
  return out.Finish(alignments_[paragraph]);
}

void Editor::SetText(std::string_view text) { SetContent(FromPlainText(text)); }

std::string Editor::TextRTF() const { return Write(Content()); }

void Editor::SetTextRTF(std::string_view text) { SetContent(Load(text)); }

// Clears the length as well, so a selection is made by setting the start first and then the
// length.
void Editor::SetSelStart(long start) {
  selStart_ = std::clamp(start, 0L, static_cast<long>(text_.size()));
  selLength_ = 0;
}

void Editor::SetSelLength(long length) {
  // Cut at the end of the text: with 5 characters and a start of 3, a length of 9 becomes 2.
  selLength_ = std::clamp(length, 0L, static_cast<long>(text_.size()) - selStart_);
}

std::string Editor::SelText() const { return text_.substr(selStart_, selLength_); }

// Counts the line feeds strictly before the position. In "ab\r\ncd" the LF is at 3, so position 3
// is still in paragraph 0 and position 4 in paragraph 1. A change to text_ must clear
// lineFeedsKnown_, or the old positions are used.
long Editor::ParagraphOf(long position) const {
  // Readers go through a note character by character: the line feeds are
  // found once per change.
  if (!lineFeedsKnown_) {
    lineFeeds_.clear();
    for (size_t i = 0; i < text_.size(); ++i)
      if (text_[i] == '\n') lineFeeds_.push_back(static_cast<long>(i));
    lineFeedsKnown_ = true;
  }
  return static_cast<long>(std::lower_bound(lineFeeds_.begin(), lineFeeds_.end(), position) -
                           lineFeeds_.begin());
}

// Takes the nearest character before the caret, crossing breaks if need be, then the nearest after
// it. A text without characters gives the default format.
Format Editor::FormatAt(long caret) const {
  for (long j = caret - 1; j >= 0; --j)
    if (!IsBreak(text_[j])) return formats_[j];
  for (long j = caret; j < static_cast<long>(text_.size()); ++j)
    if (!IsBreak(text_[j])) return formats_[j];
  return {};
}

Format Editor::SelFormat() const {
  // Starts with all three on and clears each one that a selected character lacks, so a mixed
  // selection reports it as off. Breaks have no say.
  Format all{true, true, true};
  bool any = false;
  for (long j = selStart_; j < selStart_ + selLength_; ++j) {
    if (IsBreak(text_[j])) continue;
    any = true;
    all.bold = all.bold && formats_[j].bold;
    all.italic = all.italic && formats_[j].italic;
    all.underline = all.underline && formats_[j].underline;
  }
  return any ? all : FormatAt(selStart_);
}

// Replaces the selection, or inserts at the caret when it is empty, and leaves the caret after the
// new text. Text, formats and alignments must change together to stay in step.
void Editor::SetSelText(std::string_view text) {
  const long size = static_cast<long>(text_.size());
  long a = selStart_;
  long b = selStart_ + selLength_;
  // A CR LF pair is never split.
  if (a > 0 && a < size && text_[a - 1] == '\r' && text_[a] == '\n') --a;
  if (b > 0 && b < size && text_[b - 1] == '\r' && text_[b] == '\n') ++b;
  // With the caret inside a pair, the two lines above have moved a and b apart: in "ab\r\ncd"
  // caret 3 gives a = 2 and b = 4. Without this the insertion would delete the break.
  if (selLength_ == 0) b = a;

  // New text takes the format of the first selected character that is no break, or failing that
  // the one at the caret.
  Format format = FormatAt(a);
  for (long j = a; j < b; ++j)
    if (!IsBreak(text_[j])) {
      format = formats_[j];
      break;
    }

  std::string inserted;
  std::vector<Format> formats;
  long breaks = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Steps onto the LF while c keeps the CR, so the pair counts as one break; a lone CR or LF is
    // stored as a full CR LF.
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    if (IsBreak(c)) {
      inserted += "\r\n";
      formats.resize(formats.size() + 2);
      ++breaks;
    } else {
      inserted += c;
      formats.push_back(format);
    }
  }

  // The paragraphs ended by new breaks take the alignment of the paragraph
  // the change starts in; the last one keeps the end of the paragraph in
  // which the change ends.
  const long first = ParagraphOf(a);
  const long last = ParagraphOf(b);
  std::vector<Alignment> alignments(alignments_.begin(), alignments_.begin() + first);
  alignments.insert(alignments.end(), breaks, alignments_[first]);
  // Three paragraphs aligned left, center and right, replaced from the first into the third by a
  // text with one break, keep left and right.
  alignments.insert(alignments.end(), alignments_.begin() + last, alignments_.end());
  alignments_ = std::move(alignments);

  text_.replace(a, b - a, inserted);
  lineFeedsKnown_ = false;
  formats_.erase(formats_.begin() + a, formats_.begin() + b);
  formats_.insert(formats_.begin() + a, formats.begin(), formats.end());
  selStart_ = a + static_cast<long>(inserted.size());
  selLength_ = 0;
}

template <class Apply>
void Editor::ApplyToSelection(Apply apply) {
  for (long j = selStart_; j < selStart_ + selLength_; ++j)
    if (!IsBreak(text_[j])) apply(formats_[j]);
}

void Editor::SetSelBold(bool on) {
  ApplyToSelection([on](Format& f) { f.bold = on; });
}
void Editor::SetSelItalic(bool on) {
  ApplyToSelection([on](Format& f) { f.italic = on; });
}
void Editor::SetSelUnderline(bool on) {
  ApplyToSelection([on](Format& f) { f.underline = on; });
}

Alignment Editor::SelAlignment() const { return alignments_[ParagraphOf(selStart_)]; }

void Editor::SetSelAlignment(Alignment alignment) {
  const long first = ParagraphOf(selStart_);
  // Looks at the last selected character, not the position after it: selecting "ab\r\n" in
  // "ab\r\ncd" ends at 3 and leaves the second paragraph alone. The max covers an empty selection,
  // which aligns the caret's paragraph.
  const long last = ParagraphOf(std::max(selStart_, selStart_ + selLength_ - 1));
  for (long p = first; p <= last; ++p) alignments_[p] = alignment;
}

}  // namespace rtf
