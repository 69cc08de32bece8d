/*
 * Carries formatted text between RTF and Qt's text documents, with rtf::Document as the middle
 * form. Loading parses the RTF into paragraphs and runs, then ToTextDocument writes them as blocks
 * and formatted text; saving walks the blocks back through FromTextDocument and writes RTF. Both
 * directions share the small ToQt and FromQt conversions, which must stay each other's inverse for
 * a text to survive loading and saving.
 */
#include "platform/ui/rich_text.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QStringList>
#include <QTextDocument>

#include "platform/cp1252.h"
#include "platform/rtf.h"

namespace vb {
namespace {

Qt::Alignment ToQt(rtf::Alignment alignment) {
  switch (alignment) {
    case rtf::Alignment::Right: return Qt::AlignRight;
    case rtf::Alignment::Center: return Qt::AlignHCenter;
    case rtf::Alignment::Justify: return Qt::AlignJustify;
    case rtf::Alignment::Left: break;
  }
  return Qt::AlignLeft;
}

rtf::Alignment FromQt(Qt::Alignment alignment) {
  // Vertical flags are masked off; whatever is not justified, centred or right counts as left.
  const Qt::Alignment horizontal = alignment & Qt::AlignHorizontal_Mask;
  if (horizontal & Qt::AlignJustify) return rtf::Alignment::Justify;
  if (horizontal & Qt::AlignHCenter) return rtf::Alignment::Center;
  if (horizontal & (Qt::AlignRight | Qt::AlignTrailing)) return rtf::Alignment::Right;
  return rtf::Alignment::Left;
}

// A run without a font or a size of its own shows in the box's font.
QTextCharFormat ToQt(const rtf::Format& format) {
  QTextCharFormat f;
  f.setFontWeight(format.bold ? QFont::Bold : QFont::Normal);
  f.setFontItalic(format.italic);
  f.setFontUnderline(format.underline);
  if (!format.font.empty()) f.setFontFamilies(QStringList{Q(format.font)});
  // Sizes are in half-points: 21 becomes 10.5 points here, and FromQt doubles it back to 21.
  if (format.size > 0) f.setFontPointSize(format.size / 2.0);
  return f;
}

rtf::Format FromQt(const QTextCharFormat& format) {
  // Qt has more weights than the bold flag can tell, so DemiBold and anything heavier counts as
  // bold.
  rtf::Format f{format.fontWeight() >= QFont::DemiBold, format.fontItalic(), format.fontUnderline()};
  // Family and size are read only where the format sets them, so a run that follows the box's font
  // is not saved with a font of its own.
  if (format.hasProperty(QTextFormat::FontFamilies)) {
    const QStringList families = format.fontFamilies().toStringList();
    if (!families.isEmpty()) f.font = S(families.first());
  }
  if (format.hasProperty(QTextFormat::FontPointSize) && format.fontPointSize() > 0)
    f.size = qRound(format.fontPointSize() * 2);
  return f;
}

}  // namespace

rtf::Alignment AlignmentOf(const QTextBlockFormat& block) { return FromQt(block.alignment()); }
// This changes only the format object; the caller still has to apply it to a block.
void SetAlignment(QTextBlockFormat& block, rtf::Alignment alignment) { block.setAlignment(ToQt(alignment)); }
rtf::Format FormatOf(const QTextCharFormat& format) { return FromQt(format); }

void ToTextDocument(const rtf::Document& document, QTextDocument& target) {
  target.clear();
  QTextCursor cursor(&target);
  bool first = true;
  for (const rtf::Paragraph& paragraph : document.paragraphs) {
    QTextBlockFormat block;
    block.setAlignment(ToQt(paragraph.alignment));
    // A cleared document still has one empty block. The first paragraph takes it over, since
    // inserting a block would leave an empty line at the top.
    if (first)
      cursor.setBlockFormat(block);
    else
      cursor.insertBlock(block);
    first = false;
    for (const rtf::Run& run : paragraph.runs) cursor.insertText(Q(run.text), ToQt(run.format));
  }
}

rtf::Document FromTextDocument(const QTextDocument& source) {
  rtf::Document document;
  document.paragraphs.clear();
  for (QTextBlock block = source.begin(); block.isValid(); block = block.next()) {
    document.paragraphs.emplace_back();
    document.paragraphs.back().alignment = FromQt(block.blockFormat().alignment());
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (!fragment.isValid()) continue;
      const rtf::Format format = FromQt(fragment.charFormat());
      QString text = fragment.text();
      // Qt marks an embedded object, such as a picture, with this character; it has no text to
      // keep.
      text.remove(QChar::ObjectReplacementCharacter);
      text.replace(QChar::ParagraphSeparator, QChar::LineSeparator);
      // A line break inside a block ends a paragraph of ours.
      const QStringList lines = text.split(QChar::LineSeparator);
      // "a", a line break and "b" give two paragraphs. With nothing after the break, the second
      // starts empty and takes the block's next fragment.
      for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0) {
          // Copied before the list grows, because back() then means the new paragraph, which must
          // keep the alignment of the one it was split from.
          const rtf::Alignment alignment = document.paragraphs.back().alignment;
          document.paragraphs.emplace_back();
          document.paragraphs.back().alignment = alignment;
        }
        if (!lines[i].isEmpty()) document.paragraphs.back().runs.push_back({S(lines[i]), format});
      }
    }
  }
  return rtf::Normalized(document);
}

void LoadRichText(QTextDocument& target, std::string_view text) {
  // Whatever the target held is replaced, since ToTextDocument clears it first.
  ToTextDocument(rtf::Load(text), target);
}

std::string SaveRichText(const QTextDocument& source) {
  return rtf::Write(FromTextDocument(source));
}

}  // namespace vb
