#include "platform/utf8_text.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf8Text, ReconnaitLUtf8BienForme) {
  struct Cas {
    const char* octets;
    bool valide;
  };
  const Cas cas[] = {
      {"", true},
      {"abc", true},
      {"\xC3\xA9t\xC3\xA9", true},        // été
      {"\xE2\x82\xAC", true},             // €
      {"\xF0\x9F\x98\x80", true},         // four bytes
      {"\xE9t\xE9", false},               // Windows-1252
      {"\xC3", false},                    // cut short
      {"\xC0\xAF", false},                // overlong
      {"\xE0\x80\xAF", false},            // overlong, three bytes
      {"\xED\xA0\x80", false},            // a surrogate
      {"\xF4\x90\x80\x80", false},        // beyond U+10FFFF
      {"\xC3\xA9\xE9", false},
  };
  for (const Cas& c : cas) EXPECT_EQ(cp1252::IsValidUtf8(c.octets), c.valide) << c.octets;
}

TEST(Utf8Text, UnFichierTexteSeLitEnWindows1252) {
  struct Cas {
    std::string octets;
    std::string texte;
  };
  const Cas cas[] = {
      {"\xEF\xBB\xBF" "caf\xC3\xA9", "caf\xE9"},      // the mark: UTF-8
      {"\xEF\xBB\xBF" "abc", "abc"},
      {"caf\xC3\xA9 \xE2\x82\xAC", "caf\xE9 \x80"},    // valid UTF-8 with high bytes
      {"caf\xE9", "caf\xE9"},                          // Windows-1252 stays
      {"\xC3\xA9\xE9", "\xC3\xA9\xE9"},                // not UTF-8 throughout
      {"\xEF\xBB\xBF" "\xD0\x96", "?"},                // outside Windows-1252
  };
  for (const Cas& c : cas) EXPECT_EQ(cp1252::FromFileText(c.octets), c.texte) << c.octets;
}

}  // namespace
