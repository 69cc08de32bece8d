/*
 * Checks the Windows-1252 conversions over the byte range, chosen table entries, the eight-byte
 * steps of the UTF-8 writer and input without a Windows-1252 form. The accented literals must be
 * compiled to Windows-1252 bytes, which one of the tests checks.
 */
#include "platform/cp1252.h"

#include <gtest/gtest.h>

namespace {

TEST(Cp1252, EveryByteGoesRoundTrip) {
  std::string all;
  // Byte 0 is left out; the five undefined bytes are in and must come back unchanged.
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(cp1252::FromQt(cp1252::ToQt(all)), all);
  EXPECT_EQ(cp1252::FromUtf8(cp1252::ToUtf8(all)), all);
}

TEST(Cp1252, TheHighTableMatchesUnicode) {
  struct Case { unsigned char byte; char32_t cp; } cases[] = {
      {0x80, 0x20AC}, {0x8C, 0x0152}, {0x9C, 0x0153}, {0x92, 0x2019}, {0x85, 0x2026},
      {0x9F, 0x0178}, {0xE9, 0x00E9}, {0xC7, 0x00C7}, {0x8A, 0x0160}, {0x96, 0x2013}};
  for (const auto& c : cases) {
    EXPECT_EQ(cp1252::ToUnicode(c.byte), c.cp);
    EXPECT_EQ(static_cast<unsigned char>(cp1252::FromUnicode(c.cp)), c.byte);
  }
}

TEST(Cp1252, LiteralsAreWindows1252Bytes) {
  std::string s = "é€";
  // Held as UTF-8, the two characters would take five bytes.
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(static_cast<unsigned char>(s[0]), 0xE9);
  EXPECT_EQ(static_cast<unsigned char>(s[1]), 0x80);
  EXPECT_EQ(cp1252::ToQt(s), QString(QStringLiteral("é€")));
  EXPECT_EQ(cp1252::ToUtf8(s), std::string("\xC3\xA9\xE2\x82\xAC"));
}

// ASCII is looked at eight bytes at a time: a byte beyond it is converted
// wherever it falls in those steps.
TEST(Cp1252, AByteBeyondAsciiIsConvertedWhereverItFalls) {
  // With 0 to 17 bytes before it, the é takes each offset of an eight-byte step.
  for (size_t avant = 0; avant <= 17; ++avant) {
    const std::string a(avant, 'a'), b(9, 'b');
    EXPECT_EQ(cp1252::ToUtf8(a + "é" + b + "€"), a + "\xC3\xA9" + b + "\xE2\x82\xAC") << avant;
  }
}

TEST(Cp1252, CharactersOutsideBecomeQuestionMarks) {
  // U+1F600 is two UTF-16 units, yet gives a single '?'.
  EXPECT_EQ(cp1252::FromQt(QStringLiteral("a\u0416b\U0001F600c")), "a?b?c");
  EXPECT_EQ(cp1252::FromUtf8("\xD0\x96"), "?");
  EXPECT_EQ(cp1252::FromUtf8("x\xFFy"), "x?y");     // invalid byte
  EXPECT_EQ(cp1252::FromUtf8("x\xC3"), "x?");       // cut sequence
  EXPECT_EQ(cp1252::FromUtf8("\xC0\xAF"), "?");     // overlong
}

}  // namespace
