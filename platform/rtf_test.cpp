#include "platform/rtf.h"

#include <gtest/gtest.h>

namespace {

using rtf::Alignment;
using rtf::Document;
using rtf::Format;

const Format kPlain{};
const Format kBold{true, false, false};
const Format kItalic{false, true, false};
const Format kUnderline{false, false, true};

const std::string kHeader = R"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss\fcharset0 Arial;}}\pard)";

Document Doc(std::vector<rtf::Paragraph> paragraphs) {
  Document d;
  d.paragraphs = std::move(paragraphs);
  return d;
}

TEST(RtfReader, PlainTextOfDocuments) {
  struct Case {
    const char* rtf;
    std::string plain;
  };
  const Case cases[] = {
      // tables and "\*" groups are not text
      {R"({\rtf1\ansi\deff0{\fonttbl{\f0\fswiss Arial;}}{\colortbl;\red255\green0\blue0;})"
       R"({\*\generator Writer 1.0;}{\stylesheet{\s0 Normal;}}\pard Bonjour\par le monde})",
       "Bonjour\r\nle monde"},
      {R"({\rtf1 abc\par})", "abc\r\n"},
      {R"({\rtf1 a\tab b\'e9\'E8})", "a\tbéè"},
      {"{\\rtf1 caf\xe9 \x80}", "caf\xe9 \x80"},  // 8-bit bytes as they stand
      // \uN with its replacement characters skipped (\ucN, default 1)
      {R"({\rtf1\u8364?\u233 e!})", "\x80\xe9!"},
      {R"({\rtf1\uc0\u233 x})", "\xe9x"},
      {R"({\rtf1\uc2\u8364\'80\'80!})", "\x80!"},
      {R"({\rtf1\u-3?x\u1488?})", "?x?"},
      {R"({\rtf1 a\u-10179?\u-8704?b})", "a?b"},
      // the replacement stops at a group boundary
      {R"({\rtf1{\u233}x})", "\xe9x"},
      {R"({\rtf1 \{a\}\\b})", "{a}\\b"},
      // line breaks of the RTF text are not text; a backslash before one is \par
      {"{\\rtf1 a\r\nb\\\r\nc}", "ab\r\nc"},
      {R"({\rtf1 a{\pict\pngblip 89504e47}b{\*\shppict{\pict 00}}c})", "abc"},
      {"{\\rtf1 a\\bin3 }{}b}", "ab"},
      {R"({\rtf1 voir {\field{\*\fldinst HYPERLINK "x"}{\fldrslt ici}}.})", "voir ici."},
      {R"({\rtf1 a{\v cach\'e9}b})", "ab"},
      {R"({\rtf1 a\line b\~c\-d\_e})", "a\r\nb\xa0" "cd-e"},
      {R"({\rtf1 \ldblquote x\rdblquote \endash})", "\x93x\x94\x96"},
      {R"({\rtf1\b0x\i1 y})", "xy"},
      {R"({\rtf1})", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rtf);
    EXPECT_EQ(rtf::PlainText(rtf::Read(c.rtf)), c.plain);
  }
}

TEST(RtfReader, EndOfTheDocument) {
  struct Case {
    std::string text;
    size_t end;
    std::string plain;
  };
  const size_t npos = std::string_view::npos;
  const Case cases[] = {
      {R"({\rtf1 a}reste)", 9, "a"},
      // an escaped brace neither opens nor closes
      {R"({\rtf1 a\}b}c)", 12, "a}b"},
      {R"({\rtf1 a\'7db{\b c}}d)", 20, "a}bc"},
      // unbalanced: read to the end of the text
      {R"({\rtf1 {\b a}b)", npos, "ab"},
      {R"({\rtf1 a\)", npos, "a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    size_t end = 0;
    EXPECT_EQ(rtf::PlainText(rtf::Read(c.text, &end)), c.plain);
    EXPECT_EQ(end, c.end);
  }
}

TEST(RtfReader, RunsAndAlignment) {
  const Document d = rtf::Read(
      R"({\rtf1\pard\qc Titre\par\pard {\b gras}{\i ital}\ul sou\ulnone\b fin\plain  x\par)"
      R"(\qr {\ul0 droite}\qj\par})");
  const Document expected = Doc({
      {{{"Titre", kPlain}}, Alignment::Center},
      {{{"gras", kBold}, {"ital", kItalic}, {"sou", kUnderline}, {"fin", kBold}, {" x", kPlain}},
       Alignment::Left},
      {{{"droite", kPlain}}, Alignment::Justify},  // the alignment in force at the \par
      {{}, Alignment::Justify},
  });
  EXPECT_EQ(d, expected);
}

TEST(RtfReader, LoadTakesPlainTextOrDocument) {
  EXPECT_EQ(rtf::Load("Bon travailleur\r\nà Lyon\rfin\n"),
            Doc({{{{"Bon travailleur", kPlain}}}, {{{"à Lyon", kPlain}}}, {{{"fin", kPlain}}}, {}}));
  // what follows the document's closing brace is left out
  EXPECT_EQ(rtf::Load(R"({\rtf1 {\b a}}suite)"), Doc({{{{"a", kBold}}}}));
  // not a document: taken as it stands
  EXPECT_EQ(rtf::PlainText(rtf::Load(R"( {\rtf1 a})")), R"( {\rtf1 a})");
}

TEST(RtfWriter, WritesTheDocumentBytes) {
  const Document d = Doc({
      {{{"Né à ", kPlain}, {"Paris", kBold}}, Alignment::Center},
      {{{"a#{b}\\c\td", kPlain}}, Alignment::Left},
      {{{"x", {true, true, true}}}, Alignment::Right},
  });
  EXPECT_EQ(rtf::Write(d),
            kHeader + R"(\qc N\'e9 \'e0 \b Paris\par\ql\b0 a\'23\'7bb\'7d\'5cc\tab d)"
                      R"(\par\qr\b\i\ul x\b0\i0\ulnone})");
  EXPECT_EQ(rtf::Write(Document{}), kHeader + R"(\ql})");
  // a plain note as the rich-text box turns it into a document
  EXPECT_EQ(rtf::Write(rtf::Load("abc\r\n")), kHeader + R"(\ql abc\par})");
}

TEST(RtfWriter, AnUnchangedDocumentKeepsItsBytes) {
  std::string everyByte;
  for (int c = 1; c < 256; ++c)
    if (c != '\r' && c != '\n') everyByte += static_cast<char>(c);
  const Document documents[] = {
      Document{},
      Doc({{}, {}, {}}),
      Doc({{{{"  deux blancs  ", kPlain}}}, {}, {{{"après", kItalic}}, Alignment::Center}}),
      Doc({{{{"gras", kBold}}}, {{{"encore gras", kBold}, {" puis non", kPlain}}}}),
      Doc({{{{everyByte, kPlain}, {everyByte, kUnderline}}, Alignment::Justify}}),
      Doc({{{{"\xe9", kBold}, {"", kItalic}, {"t\xe9", kBold}}}}),  // runs to merge
      rtf::Read(R"({\rtf1{\fonttbl{\f0 Arial;}}\pard\qc {\b\i Titre}\par\pard Texte \u8364?})"),
  };
  for (const Document& d : documents) {
    const std::string once = rtf::Write(d);
    SCOPED_TRACE(once);
    EXPECT_EQ(rtf::Read(once), rtf::Normalized(d));
    EXPECT_EQ(rtf::Write(rtf::Read(once)), once);
    EXPECT_EQ(rtf::Write(rtf::Load(once)), once);
    // nothing that would cut a "#"-ended text or a line-based file
    EXPECT_EQ(once.find_first_of("#\r\n"), std::string::npos);
  }
}

TEST(RtfNormalized, ATemporaryDocumentGivesTheSameAsACopy) {
  const Document documents[] = {
      Document{},
      Doc({}),
      Doc({{{{"un", kPlain}, {"deux", kBold}}}, {{}, Alignment::Right}}),        // already so
      Doc({{{{"un", kBold}, {"", kItalic}, {"deux", kBold}}}}),                  // runs to merge
      Doc({{{{"a\r\nb", kPlain}}}, {{{"\n", kItalic}}, Alignment::Center}}),      // breaks in runs
      rtf::Load("Texte\r\nsur deux lignes"),
  };
  for (const Document& d : documents) {
    Document temporaire = d;
    EXPECT_EQ(rtf::Normalized(std::move(temporaire)), rtf::Normalized(d));
  }
}

TEST(RtfWriter, TheBodyReadsTheSameInsideAnotherDocument) {
  const std::string once = rtf::Write(Doc({
      {{{"Titre", kPlain}}, Alignment::Center},
      {{{"fin ", kItalic}, {"gras", kBold}}, Alignment::Left},
  }));
  // the body: after the font table, before the last brace, without "\pard"
  const size_t start = once.find("}}") + 2;
  std::string body = once.substr(start, once.rfind('}') - start);
  for (size_t p; (p = body.find("\\pard")) != std::string::npos;) body.erase(p, 5);
  const std::string host =
      R"({\rtf1{\fonttbl{\f0 Arial;}}\pard\qr avant\par )" + body + R"(\par )" + body + "}";
  EXPECT_EQ(rtf::Read(host), Doc({
                                 {{{"avant", kPlain}}, Alignment::Right},
                                 {{{"Titre", kPlain}}, Alignment::Center},
                                 {{{"fin ", kItalic}, {"gras", kBold}}, Alignment::Left},
                                 {{{"Titre", kPlain}}, Alignment::Center},
                                 {{{"fin ", kItalic}, {"gras", kBold}}, Alignment::Left},
                             }));
}

// Fonts by their names from the font table (the default font gives ""),
// sizes in half points; a run with its own font or size is written as a
// group, so the text around it keeps the document's defaults.
TEST(RtfFonts, ReadByNameAndSizeAndWrittenAsGroups) {
  const Document d = rtf::Read(
      R"({\rtf1\ansi\deff0{\fonttbl{\f0\fswiss MS Sans Serif;}{\f1\froman{\*\panose 0}Times New Roman;})"
      R"(\f2\fnil Courier \'c9;}\pard\plain\f0\fs17 Ne {\f1 le}\f2\fs24  3\f9  mai\par\plain fin})");
  Format sansSerif17;
  sansSerif17.size = 17;
  Format times17 = sansSerif17;
  times17.font = "Times New Roman";
  Format courier24;
  courier24.font = "Courier \xc9";
  courier24.size = 24;
  Format unknown24;  // a number outside the table: the default font
  unknown24.size = 24;
  EXPECT_EQ(d, Doc({{{{"Ne ", sansSerif17}, {"le", times17}, {" 3", courier24}, {" mai", unknown24}}},
                    {{{"fin", kPlain}}}}));

  const std::string once = rtf::Write(d);
  EXPECT_EQ(once, R"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss\fcharset0 Arial;})"
                  R"({\f1\fnil\fcharset0 Times New Roman;}{\f2\fnil\fcharset0 Courier \'c9;}}\pard)"
                  R"(\ql{\fs17 Ne }{\f1\fs17 le}{\f2\fs24  3}{\fs24  mai}\par fin})");
  EXPECT_EQ(rtf::Read(once), d);
  EXPECT_EQ(rtf::Write(rtf::Read(once)), once);

  // Bold around a group of another font.
  Format boldTimes;
  boldTimes.bold = true;
  boldTimes.font = "Times";
  const Document mixed = Doc({{{{"a", kBold}, {"b", boldTimes}, {"c", kPlain}}}});
  EXPECT_EQ(rtf::Write(mixed), R"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss\fcharset0 Arial;})"
                               R"({\f1\fnil\fcharset0 Times;}}\pard\ql\b a{\f1 b}\b0 c})");
  EXPECT_EQ(rtf::Read(rtf::Write(mixed)), mixed);
}

// ---- the scratch editor ----------------------------------------------------

long Find(const rtf::Editor& e, char c) { return static_cast<long>(e.Text().find(c)); }

TEST(RtfEditor, RemovesMarkersAndAddsHeadingAndParagraphs) {
  rtf::Editor e;
  e.SetTextRTF(rtf::Write(Doc({
      {{{"Né à $Saint-", kPlain}, {"Malo", kBold}}, Alignment::Center},
      {{{"|Dupont ~Lyon", kItalic}}},
  })));
  // every marker character, one occurrence at a time
  for (const char marker : {'|', '$', '~', '@'})
    for (long p; (p = Find(e, marker)) != static_cast<long>(std::string::npos);) {
      e.SetSelStart(p);
      e.SetSelLength(1);
      e.SetSelText("");
    }
  e.SetSelStart(static_cast<long>(e.Text().size()));
  e.SetSelText("\r\n");
  EXPECT_EQ(e.Text(), "Né à Saint-Malo\r\nDupont Lyon\r\n");
  EXPECT_EQ(e.Content(), Doc({
                             {{{"Né à Saint-", kPlain}, {"Malo", kBold}}, Alignment::Center},
                             {{{"Dupont Lyon", kItalic}}},
                             {},
                         }));

  // a bold heading before the notes of a union
  e.SetText("");
  e.SetTextRTF("Mariés à @Rennes\r\n");
  e.SetSelStart(0);
  e.SetSelText("\r\n");
  e.SetSelStart(0);
  e.SetSelText("Union 2");
  e.SetSelStart(0);
  e.SetSelLength(7);
  e.SetSelBold(true);
  EXPECT_TRUE(e.SelBold());
  EXPECT_EQ(e.Content(), Doc({{{{"Union 2", kBold}}}, {{{"Mariés à @Rennes", kPlain}}}, {}}));
  EXPECT_EQ(e.TextRTF(), kHeader + R"(\ql\b Union 2\par\b0 Mari\'e9s \'e0 @Rennes\par})");
}

TEST(RtfEditor, ReplacingAcrossParagraphs) {
  struct Case {
    long start, length;
    const char* inserted;
    std::string text;
    std::vector<Alignment> alignments;
  };
  // "abc" centred, then "def" right-aligned
  const Case cases[] = {
      {1, 5, "X", "aXef", {Alignment::Right}},  // the paragraph mark that stays decides
      {1, 0, "1\r\n2\n3", "a1\r\n2\r\n3bc\r\ndef",
       {Alignment::Center, Alignment::Center, Alignment::Center, Alignment::Right}},
      {4, 0, "Z", "abcZ\r\ndef", {Alignment::Center, Alignment::Right}},  // never inside CR LF
      {3, 1, "", "abcdef", {Alignment::Right}},                          // half a pair is the pair
      {0, 8, "", "", {Alignment::Right}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    rtf::Editor e;
    e.SetContent(Doc({{{{"abc", kPlain}}, Alignment::Center}, {{{"def", kPlain}}, Alignment::Right}}));
    e.SetSelStart(c.start);
    e.SetSelLength(c.length);
    e.SetSelText(c.inserted);
    EXPECT_EQ(e.Text(), c.text);
    std::vector<Alignment> alignments;
    for (const rtf::Paragraph& p : e.Content().paragraphs) alignments.push_back(p.alignment);
    EXPECT_EQ(alignments, c.alignments);
  }
}

TEST(RtfEditor, AttributesCharacterByCharacter) {
  rtf::Editor e;
  e.SetContent(Doc({{{{"a", kPlain}, {"b", kBold}}, Alignment::Left},
                    {{{"c", {true, true, false}}, {"d", kUnderline}}, Alignment::Center}}));
  ASSERT_EQ(e.Text(), "ab\r\ncd");
  struct Case {
    long position;
    bool bold, italic, underline;
    Alignment alignment;
  };
  const Case cases[] = {
      {0, false, false, false, Alignment::Left},  {1, true, false, false, Alignment::Left},
      {2, true, false, false, Alignment::Left},   {3, true, false, false, Alignment::Left},
      {4, true, true, false, Alignment::Center},  {5, false, false, true, Alignment::Center},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    e.SetSelStart(c.position);
    e.SetSelLength(1);
    EXPECT_EQ(e.SelBold(), c.bold);
    EXPECT_EQ(e.SelItalic(), c.italic);
    EXPECT_EQ(e.SelUnderline(), c.underline);
    EXPECT_EQ(e.SelAlignment(), c.alignment);
  }
  // an empty selection at the start reads the first character; a mixed one is not bold
  e.SetSelStart(0);
  EXPECT_FALSE(e.SelBold());
  e.SetSelStart(1);
  e.SetSelLength(5);
  EXPECT_FALSE(e.SelBold());
  EXPECT_EQ(e.SelText(), "b\r\ncd");
  // the selection stays inside the text
  e.SetSelStart(99);
  EXPECT_EQ(e.SelStart(), 6);
  e.SetSelStart(2);
  e.SetSelLength(99);
  EXPECT_EQ(e.SelLength(), 4);
  e.SetSelAlignment(Alignment::Right);
  EXPECT_EQ(e.Content().paragraphs[0].alignment, Alignment::Right);
  EXPECT_EQ(e.Content().paragraphs[1].alignment, Alignment::Right);
}

}  // namespace
