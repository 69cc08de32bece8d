#include "platform/ui/rich_text_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTextEdit>

#include "platform/rtf.h"
#include "platform/runtime.h"
#include "platform/ui/basic_controls.h"
#include "platform/ui/form.h"

namespace vb {
namespace {

// A note as another writer may have stored it: a centred title, a bold word.
const std::string kNote = R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}\pard\qc Titre\par\ql Ne {\b le} 3 mai})";

void Type(RichTextBox& box, const char* text) {
  for (QChar ch : QString::fromLatin1(text)) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(box.widget(), &press);
  }
}

TEST(RichTextBoxTest, NotesComeInAndGoOutThroughTheRtfWriter) {
  Form f("FrmEssai");
  RichTextBox box(f, "TxtInd");

  box.SetTextRTF(kNote);
  EXPECT_EQ(box.Text(), "Titre\r\nNe le 3 mai");
  // Saved through the writer, and the same bytes again once read back.
  const std::string saved = box.TextRTF();
  EXPECT_EQ(saved, rtf::Write(rtf::Read(kNote)));
  box.SetTextRTF(saved);
  EXPECT_EQ(box.TextRTF(), saved);

  // A note stored as plain text, accents and "#" included.
  box.SetTextRTF("Né à Besançon\r\nvoir acte #12");
  EXPECT_EQ(box.Text(), "Né à Besançon\r\nvoir acte #12");
  EXPECT_EQ(box.TextRTF().find('#'), std::string::npos);
  box.SetText("");
  EXPECT_EQ(box.Text(), "");
  EXPECT_EQ(rtf::PlainText(rtf::Read(box.TextRTF())), "");
}

// As in the run time, a change made from code raises Change, once, and only
// when the content changes; typing raises it too.
TEST(RichTextBoxTest, ChangeIsRaisedByCodeAndByTyping) {
  Form f("FrmEssai");
  RichTextBox box(f, "TxtInd");
  int changes = 0;
  box.Change = [&] { ++changes; };

  struct Case {
    const char* what;
    std::function<void()> edit;
    int raised;
  };
  const Case cases[] = {
      {"TextRTF", [&] { box.SetTextRTF(kNote); }, 1},
      {"same note", [&] { box.SetTextRTF(kNote); }, 0},
      {"same note as written", [&] { box.SetTextRTF(box.TextRTF()); }, 0},
      {"Text", [&] { box.SetText("Notes"); }, 1},
      {"SelText", [&] { box.SetSelStart(5); box.SetSelText(" vues"); }, 1},
      {"SelBold", [&] { box.SetSelStart(0); box.SetSelLength(5); box.SetSelBold(true); }, 1},
      {"SelBold already bold", [&] { box.SetSelBold(true); }, 0},
      {"SelAlignment", [&] { box.SetSelAlignment(vbCenter); }, 1},
      {"typed", [&] { box.SetSelStart(100); Type(box, "ab"); }, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    changes = 0;
    c.edit();
    EXPECT_EQ(changes, c.raised);
  }
  EXPECT_EQ(box.Text(), "Notes vuesab");
}

TEST(RichTextBoxTest, PositionsCountAParagraphBreakAsCrLf) {
  Form f("FrmEssai");
  RichTextBox box(f, "TxtInd");
  box.SetText("ab\r\ncd\r\n\r\nef");

  struct Case {
    long start, length;
    const char* selected;
  };
  const Case cases[] = {{0, 2, "ab"}, {4, 2, "cd"}, {1, 4, "b\r\nc"}, {6, 4, "\r\n\r\n"},
                        {10, 2, "ef"}, {11, 50, "f"}, {90, 3, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    box.SetSelStart(c.start);
    box.SetSelLength(c.length);
    EXPECT_EQ(box.SelText(), c.selected);
    EXPECT_EQ(box.SelStart(), std::min<long>(c.start, 12));
    EXPECT_EQ(box.SelLength(), static_cast<long>(std::string(c.selected).size()));
  }

  // A usual word put in place of a selection, and a text with a break put
  // at the caret.
  box.SetSelStart(4);
  box.SetSelLength(2);
  box.SetSelText("mai");
  EXPECT_EQ(box.SelStart(), 7);
  EXPECT_EQ(box.SelLength(), 0);
  box.SetSelStart(0);
  box.SetSelText("1\r\n");
  EXPECT_EQ(box.Text(), "1\r\nab\r\nmai\r\n\r\nef");
}

TEST(RichTextBoxTest, SelectionAttributesHoldOnlyForTheWholeSelection) {
  Form f("FrmEssai");
  RichTextBox box(f, "TxtInd");
  box.SetTextRTF(kNote);  // "Titre" CR LF "Ne " bold "le" " 3 mai"

  struct Case {
    long start, length;
    bool bold;
  };
  const Case cases[] = {
      {10, 2, true},   // "le"
      {7, 5, false},   // "Ne le": partly bold
      {11, 0, true},   // caret inside "le"
      {10, 0, false},  // caret after "Ne ": the next character typed is not bold
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    box.SetSelStart(c.start);
    box.SetSelLength(c.length);
    EXPECT_EQ(box.SelBold(), c.bold);
  }

  // Bold over a partly bold selection makes it all bold; off, none of it.
  box.SetSelStart(7);
  box.SetSelLength(5);
  box.SetSelBold(true);
  EXPECT_TRUE(box.SelBold());
  box.SetSelItalic(true);
  box.SetSelUnderline(true);
  EXPECT_TRUE(box.SelItalic() && box.SelUnderline());
  box.SetSelBold(false);
  EXPECT_FALSE(box.SelBold());
  const rtf::Document doc = rtf::Read(box.TextRTF());
  ASSERT_EQ(doc.paragraphs.size(), 2u);
  const std::vector<rtf::Run> expected = {{"Ne le", {false, true, true}}, {" 3 mai", {}}};
  EXPECT_EQ(doc.paragraphs[1].runs, expected);

  // At the caret, the attribute goes to what is typed next.
  box.SetSelStart(100);
  box.SetSelBold(true);
  EXPECT_TRUE(box.SelBold());
  Type(box, "!");
  EXPECT_EQ(rtf::Read(box.TextRTF()).paragraphs[1].runs.back(), (rtf::Run{"!", {true, false, false}}));
}

TEST(RichTextBoxTest, AlignmentOfTheParagraphsTheSelectionTouches) {
  Form f("FrmEssai");
  RichTextBox box(f, "TxtInd");
  box.SetTextRTF(kNote);  // centred title, then a left paragraph

  box.SetSelStart(2);
  EXPECT_EQ(box.SelAlignment(), vbCenter);
  box.SetSelStart(8);
  EXPECT_EQ(box.SelAlignment(), vbLeftJustify);
  box.SetSelStart(2);
  box.SetSelLength(8);
  EXPECT_EQ(box.SelAlignment(), RichTextBox::kMixedAlignment);

  box.SetSelAlignment(vbRightJustify);
  EXPECT_EQ(box.SelAlignment(), vbRightJustify);
  for (const rtf::Paragraph& p : rtf::Read(box.TextRTF()).paragraphs)
    EXPECT_EQ(p.alignment, rtf::Alignment::Right);
  EXPECT_THROW(box.SetSelAlignment(7), RuntimeError);
}

// A KeyPress handler that changes the typed character gets its own
// character into the box; a locked box takes none.
TEST(RichTextBoxTest, KeyPressCanReplaceTheTypedCharacter) {
  Form f("FrmEssai");
  RichTextBox box(f, "TxtInd");
  box.KeyPress = [](int& KeyAscii) {
    if (KeyAscii >= 'a' && KeyAscii <= 'z') KeyAscii -= 32;
  };
  Type(box, "ab1");
  EXPECT_EQ(box.Text(), "AB1");
  box.SetLocked(true);
  Type(box, "c");
  EXPECT_EQ(box.Text(), "AB1");
}

}  // namespace
}  // namespace vb

namespace vb {
namespace {

// Two fonts and two sizes: "Ne " in Times 10, "le" in Courier 14, then the
// box's own font.
const std::string kFonts =
    R"({\rtf1\ansi\deff0{\fonttbl{\f0 Arial;}{\f1 Times;}{\f2 Courier;}}\pard)"
    R"({\f1\fs20 Ne }{\f2\fs28 le} 3 mai})";

TEST(RichTextBoxTest, FontsAndSizesOfTheSelection) {
  Form f("FrmTexte");
  RichTextBox box(f, "Texte1");
  box.SetFontName("DejaVu Sans");
  box.SetFontSize(9);
  box.SetTextRTF(kFonts);
  EXPECT_EQ(box.TextRTF(), rtf::Write(rtf::Read(kFonts)));  // an unchanged note keeps its bytes

  struct Case {
    long start, length;
    const char* font;
    double size;
  };
  const Case cases[] = {
      {1, 0, "Times", 10},         {4, 0, "Courier", 14}, {0, 3, "Times", 10},
      {1, 3, "", 0},               {4, 3, "", 0},         {8, 2, "DejaVu Sans", 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    box.SetSelStart(c.start);
    box.SetSelLength(c.length);
    EXPECT_EQ(box.SelFontName(), c.font);
    EXPECT_DOUBLE_EQ(box.SelFontSize(), c.size);
  }

  int changes = 0;
  box.Change = [&] { ++changes; };
  box.SetSelStart(0);
  box.SetSelLength(5);  // "Ne le"
  box.SetSelFontName("Courier");
  box.SetSelFontSize(10.5);
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(box.SelFontName(), "Courier");
  EXPECT_DOUBLE_EQ(box.SelFontSize(), 10.5);
  const std::vector<rtf::Run> runs = rtf::Read(box.TextRTF()).paragraphs[0].runs;
  const std::vector<rtf::Run> expected = {{"Ne le", {false, false, false, "Courier", 21}}, {" 3 mai", {}}};
  EXPECT_EQ(runs, expected);
  EXPECT_THROW(box.SetSelFontSize(0), RuntimeError);
}

TEST(RichTextBoxTest, TheSelectionAsRichText) {
  Form f("FrmTexte");
  RichTextBox box(f, "Texte1");
  box.SetTextRTF(kNote);  // "Titre" CR LF "Ne " bold "le" " 3 mai"
  box.SetSelStart(9);
  box.SetSelLength(4);  // " le "
  const rtf::Document selected = rtf::Read(box.SelRTF());
  ASSERT_EQ(selected.paragraphs.size(), 1u);
  EXPECT_EQ(selected.paragraphs[0].runs,
            (std::vector<rtf::Run>{{" ", {}}, {"le", {true, false, false}}, {" ", {}}}));

  // Put in place of a selection, the runs keep their formats.
  box.SetSelStart(0);
  box.SetSelLength(5);
  box.SetSelRTF(R"({\rtf1 {\i Acte} n\'b0 3})");
  EXPECT_EQ(box.Text(), "Acte n\xb0 3\r\nNe le 3 mai");
  EXPECT_EQ(rtf::Read(box.TextRTF()).paragraphs[0].runs,
            (std::vector<rtf::Run>{{"Acte", {false, true, false}}, {" n\xb0 3", {}}}));
}

}  // namespace
}  // namespace vb
