// The rich-text boxes of the windows: a QTextDocument loaded from a stored
// note (an RTF document or a plain text) and saved back through our RTF
// writer, keeping bold, italic, underline and paragraph alignment.
#pragma once

#include <string>
#include <string_view>

class QTextBlockFormat;
class QTextCharFormat;
class QTextDocument;

namespace rtf {
struct Document;
struct Format;
enum class Alignment : int;
}

namespace vb {

// Replaces the content of `target` by the note `text`: an RTF document when
// it begins with one, else a plain text.
void LoadRichText(QTextDocument& target, std::string_view text);
// The content of `source` as one RTF document.
std::string SaveRichText(const QTextDocument& source);

// The same through the document model.
void ToTextDocument(const rtf::Document& document, QTextDocument& target);
rtf::Document FromTextDocument(const QTextDocument& source);

// A paragraph's alignment and a character's format, read from and written
// into Qt's formats as the loading and saving above do.
rtf::Alignment AlignmentOf(const QTextBlockFormat& block);
void SetAlignment(QTextBlockFormat& block, rtf::Alignment alignment);
rtf::Format FormatOf(const QTextCharFormat& format);

}  // namespace vb
