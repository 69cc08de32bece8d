/*
 * Checks the passage between RTF notes and QTextDocument in both directions: formats and alignment
 * after loading, byte-for-byte saving of an unchanged note, and the output after edits made
 * through a cursor. The expected strings fix the writer's exact output, so a change in how it
 * spells RTF shows up here.
 */
#include "platform/ui/rich_text.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

#include "platform/cp1252.h"
#include "platform/rtf.h"

namespace {

const std::string kHeader = R"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss\fcharset0 Arial;}}\pard)";

TEST(RichText, LoadsRunsAndAlignment) {
  QTextDocument doc;
  vb::LoadRichText(doc, R"({\rtf1\pard\qc Titre \'e9\par\ql a{\b b}{\i\ul c}\par\qr d})");
  ASSERT_EQ(doc.blockCount(), 3);
  EXPECT_EQ(doc.toPlainText(), QStringLiteral("Titre é\na" "bc\nd"));
  EXPECT_EQ(doc.findBlockByNumber(0).blockFormat().alignment() & Qt::AlignHorizontal_Mask,
            Qt::AlignHCenter);
  EXPECT_EQ(doc.findBlockByNumber(1).blockFormat().alignment() & Qt::AlignHorizontal_Mask,
            Qt::AlignLeft);
  EXPECT_EQ(doc.findBlockByNumber(2).blockFormat().alignment() & Qt::AlignHorizontal_Mask,
            Qt::AlignRight);
  struct Case {
    int position;  // of the character, in the document
    bool bold, italic, underline;
  };
  // "Titre é" fills positions 0 to 6 and its break is 7, so "a", "b" and "c" are at 8, 9 and 10.
  const Case cases[] = {{8, false, false, false}, {9, true, false, false}, {10, false, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    QTextCursor cursor(&doc);
    cursor.setPosition(c.position + 1);  // the format of the character before the cursor
    const QTextCharFormat f = cursor.charFormat();
    EXPECT_EQ(f.fontWeight() >= QFont::DemiBold, c.bold);
    EXPECT_EQ(f.fontItalic(), c.italic);
    EXPECT_EQ(f.fontUnderline(), c.underline);
  }
}

TEST(RichText, AnUnchangedNoteSavesToTheSameBytes) {
  // The second note is three empty paragraphs and the third a single one: paragraphs without text
  // must keep their number and alignment.
  const std::string notes[] = {
      kHeader + R"(\qc\b Titre\par\ql\b0 Texte \'e0 \i garder\i0\tab fin\par\qj\ul justifi\'e9\ulnone})",
      kHeader + R"(\ql\par\par})",
      kHeader + R"(\ql})",
  };
  for (const std::string& note : notes) {
    SCOPED_TRACE(note);
    QTextDocument doc;
    vb::LoadRichText(doc, note);
    EXPECT_EQ(vb::SaveRichText(doc), note);
  }
  // a plain note comes back as a document of the same text
  QTextDocument doc;
  vb::LoadRichText(doc, "Bon travailleur\r\nà Lyon");
  EXPECT_EQ(vb::SaveRichText(doc), kHeader + R"(\ql Bon travailleur\par\'e0 Lyon})");
}

TEST(RichText, SavesWhatTheUserChanged) {
  QTextDocument doc;
  vb::LoadRichText(doc, "un deux trois");
  QTextCursor cursor(&doc);
  cursor.setPosition(3);
  // Positions 3 to 7 of "un deux trois" cover "deux".
  cursor.setPosition(7, QTextCursor::KeepAnchor);
  QTextCharFormat bold;
  bold.setFontWeight(QFont::Bold);
  cursor.mergeCharFormat(bold);
  QTextBlockFormat centred;
  centred.setAlignment(Qt::AlignHCenter);
  cursor.mergeBlockFormat(centred);
  // a line break typed inside the paragraph, and a character outside the code page
  cursor.setPosition(13);
  // 13 is the end of the text, after a character that is not bold, so the insertion is plain.
  cursor.insertText(QString(QChar::LineSeparator) + QStringLiteral("\u4e2d#"));
  // The line separator is saved as a paragraph break, the character outside the code page as "?"
  // and "#" as a hex escape. Of the two spaces after \b0, the first ends the control word and the
  // second is text.
  EXPECT_EQ(vb::SaveRichText(doc), kHeader + R"(\qc un \b deux\b0  trois\par ?\'23})");
}

}  // namespace
