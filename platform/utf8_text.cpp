/*
 * Recognises UTF-8 by walking the bytes one sequence at a time, and uses that test to decide
 * whether a file's text needs converting to Windows-1252.
 */
#include "platform/utf8_text.h"

#include <algorithm>

#include "platform/cp1252.h"

namespace cp1252 {

bool IsValidUtf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    size_t suite = 0;
    unsigned char bas = 0x80, haut = 0xBF;  // the range of the second byte
    if (c < 0x80) suite = 0;
    else if (c >= 0xC2 && c <= 0xDF) suite = 1;
    else if (c >= 0xE0 && c <= 0xEF) {
      suite = 2;
      // After E0, F0, ED and F4 the second byte has a narrower range, which excludes overlong
      // forms, surrogates and values above U+10FFFF.
      if (c == 0xE0) bas = 0xA0;
      if (c == 0xED) haut = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      suite = 3;
      if (c == 0xF0) bas = 0x90;
      if (c == 0xF4) haut = 0x8F;
    } else {
      return false;
    }
    // i + suite is the sequence's last byte, so a sequence cut short is refused before s[i + k] is
    // read.
    if (i + suite >= s.size() && suite > 0) return false;
    for (size_t k = 1; k <= suite; ++k) {
      const auto o = static_cast<unsigned char>(s[i + k]);
      if (k == 1 ? (o < bas || o > haut) : (o & 0xC0) != 0x80) return false;
    }
    i += suite + 1;
  }
  return true;
}

std::string FromFileText(std::string bytes) {
  if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) return FromUtf8(std::string_view(bytes).substr(3));
  const bool hauts =
      std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) > 127; });
  // Pure ASCII reads the same in both encodings and is returned unchanged.
  if (hauts && IsValidUtf8(bytes)) return FromUtf8(bytes);
  return bytes;
}

}  // namespace cp1252
