#include "common/rtf_text.h"

#include <gtest/gtest.h>

#include "platform/rtf.h"

namespace {

TEST(ConvertirRtfTexte, ReplacesEachDocumentByItsPlainText) {
  const std::string note = rtf::Write(rtf::Load("Né à Lyon\r\nmeunier"));
  struct Case {
    std::string texte;
    std::string attendu;
  };
  const Case cases[] = {
      {"", ""},
      {"Sans mise en forme\r\n", "Sans mise en forme\r\n"},
      {note, "Né à Lyon\r\nmeunier"},
      {"|Dupont $Lyon\r\n" + note + "\r\n", "|Dupont $Lyon\r\nNé à Lyon\r\nmeunier\r\n"},
      {R"(a {\rtf1\ansi {\b x}\par} b {\rtf1\ansi y\tab z} c)", "a x\r\n b y\tz c"},
      // the search is case-sensitive and wants a control word after "{\rtf1"
      {R"({\RTF1\ansi x})", R"({\RTF1\ansi x})"},
      {R"({\rtf1 x})", R"({\rtf1 x})"},
      // an escaped brace does not end the document
      {R"(avant {\rtf1\ansi a\} b} après)", "avant a} b après"},
      // a document whose braces never balance keeps its words, and what follows it
      {R"(début {\rtf1\ansi {\b gras} suite sans fin)", "début gras suite sans fin"},
      {R"(x {\rtf1\ansi a} {\rtf1\ansi {b)", "x a b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.texte);
    EXPECT_EQ(Convertir_RtfTexte(c.texte), c.attendu);
  }
}

TEST(ConvertirRtfTexte, LeavesTheArgumentAndTheScratchBoxAlone) {
  RichTextBox1.SetText("contenu");
  const std::string texte = R"(a {\rtf1\ansi b} c)";
  EXPECT_EQ(Convertir_RtfTexte(texte), "a b c");
  EXPECT_EQ(texte, R"(a {\rtf1\ansi b} c)");
  EXPECT_EQ(RichTextBox1.Text(), "contenu");
}

}  // namespace
