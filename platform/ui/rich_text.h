// The rich-text boxes of the windows: a QTextDocument loaded from a stored
// note (an RTF document or a plain text) and saved back through our RTF
// writer, keeping bold, italic, underline and paragraph alignment.
#pragma once

#include <string>
#include <string_view>

class QTextDocument;

namespace rtf {
struct Document;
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

}  // namespace vb
