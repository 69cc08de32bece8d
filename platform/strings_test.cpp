/*
 * Checks the string functions with short literal cases at their edges: starts at and past the end,
 * empty texts, lengths that get cut and delimiters side by side. The tests share no state and can
 * run in any order.
 */
#include "platform/strings.h"

#include <gtest/gtest.h>

#include "platform/runtime.h"

namespace {

TEST(Strings, MidLeftRight) {
  EXPECT_EQ(vb::Mid("Dupont", 2, 3), "upo");
  EXPECT_EQ(vb::Mid("Dupont", 4), "ont");
  EXPECT_EQ(vb::Mid("Dupont", 7), "");
  EXPECT_EQ(vb::Mid("Dupont", 5, 99), "nt");
  EXPECT_EQ(vb::Left("Dupont", 10), "Dupont");
  EXPECT_EQ(vb::Right("Dupont", 2), "nt");
  EXPECT_THROW(vb::Mid("x", 0), vb::RuntimeError);
  std::string t = "abcdef";
  // Two characters are left from position 5, so the Z finds no place.
  vb::MidAssign(t, 5, "XYZ");
  EXPECT_EQ(t, "abcdXY");
}

TEST(Strings, InStr) {
  EXPECT_EQ(vb::InStr("a;b;c", ";"), 2);
  EXPECT_EQ(vb::InStr(3, "a;b;c", ";"), 4);
  EXPECT_EQ(vb::InStr(6, "a;b;c", ";"), 0);
  EXPECT_EQ(vb::InStr(2, "abc", ""), 2);
  EXPECT_EQ(vb::InStrRev("a;b;c", ";"), 4);
  EXPECT_EQ(vb::InStrRev("a;b;c", ";", 3), 2);
  EXPECT_EQ(vb::InStrText(1, "Jean DUPONT", "dupont"), 6);
}

TEST(Strings, CaseOfAccentedLetters) {
  // These expectations need the literals stored as Windows-1252, one byte per letter, because
  // folding looks at single bytes.
  EXPECT_EQ(vb::UCase("élève œuf ÿ à÷"), "ÉLÈVE ŒUF Ÿ À÷");
  EXPECT_EQ(vb::LCase("ÉLÈVE ŒUF Ÿ"), "élève œuf ÿ");
  EXPECT_TRUE(vb::EqualsText("Evénements\\BIRT", "EVÉNEMENTS\\birt"));
  EXPECT_LT(vb::CompareText("abc", "ABD"), 0);
}

TEST(Strings, TrimSplitReplace) {
  EXPECT_EQ(vb::Trim("  a b  "), "a b");
  EXPECT_EQ(vb::Replace("a.b.c", ".", " "), "a b c");
  auto parts = vb::Split("a;;b", ";");
  ASSERT_EQ(parts.size(), 3u);
  EXPECT_EQ(parts[1], "");
  EXPECT_TRUE(vb::Split("", ";").empty());
  EXPECT_EQ(vb::Join(parts, "-"), "a--b");
  EXPECT_EQ(vb::LSet("abc", 5), "abc  ");
  EXPECT_EQ(vb::LSet("abcdef", 3), "abc");
}

}  // namespace
