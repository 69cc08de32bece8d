/*
 * Converts text between Windows-1252 bytes and UTF-16 or UTF-8. Both directions go through
 * ToUnicode and FromUnicode, which share one table for 0x80 to 0x9F, the one range where byte and
 * code point may differ. A character without a byte becomes '?', so converting into Windows-1252
 * can lose text, while converting out of it loses nothing.
 */
#include "platform/cp1252.h"

#include <cstdint>
#include <cstring>

namespace cp1252 {
namespace {

// 0x80..0x9F; the undefined positions keep their own value.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

char32_t ToUnicode(unsigned char b) {
  // 0x80 gives kHigh[0], 0x20AC; 0xE9 lies past the table and stays 0xE9.
  if (b >= 0x80 && b <= 0x9F) return kHigh[b - 0x80];
  return b;
}

char FromUnicode(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
  // The index found gives the byte: 0x0153 stands at 28, so it becomes 0x9C. The undefined
  // positions are found here too, so 0x81 returns as 0x81.
  for (int i = 0; i < 32; ++i)
    if (kHigh[i] == c) return static_cast<char>(0x80 + i);
  return '?';
}

QString ToQt(std::string_view text) {
  QString out;
  out.resize(static_cast<qsizetype>(text.size()));
  QChar* d = out.data();
  for (size_t i = 0; i < text.size(); ++i)
    d[i] = QChar(static_cast<char16_t>(ToUnicode(static_cast<unsigned char>(text[i]))));
  return out;
}

std::string FromQt(const QString& text) {
  std::string out;
  out.reserve(static_cast<size_t>(text.size()));
  const auto n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    char32_t c = text[i].unicode();
    // A surrogate without its partner falls through to FromUnicode and gives '?' as well.
    if (QChar::isHighSurrogate(c) && i + 1 < n && text[i + 1].isLowSurrogate()) {
      ++i;  // a character outside the basic plane has no Windows-1252 form
      out += '?';
      continue;
    }
    out += FromUnicode(c);
  }
  return out;
}

std::string ToUtf8(std::string_view text) {
  std::string out;
  AppendUtf8(out, text);
  return out;
}

void AppendUtf8(std::string& out, std::string_view text) {
  out.reserve(out.size() + text.size() + text.size() / 4);
  size_t i = 0;
  while (i < text.size()) {
    // A run of ASCII is its own UTF-8: copied whole, looked at eight bytes
    // at a time.
    size_t ascii = i;
    for (uint64_t x; ascii + 8 <= text.size(); ascii += 8) {
      std::memcpy(&x, text.data() + ascii, 8);
      // A top bit set in one of the eight bytes means a byte of 0x80 or more; the byte loop below
      // then finds which.
      if ((x & 0x8080808080808080ull) != 0) break;
    }
    while (ascii < text.size() && static_cast<unsigned char>(text[ascii]) < 0x80) ++ascii;
    out.append(text, i, ascii - i);
    if (ascii == text.size()) break;
    i = ascii + 1;
    const char32_t c = ToUnicode(static_cast<unsigned char>(text[ascii]));
    // 0xE9 becomes C3 A9 and 0x20AC becomes E2 82 AC. No byte maps above 0xFFFF, so a four-byte
    // form is not needed.
    if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
}

std::string FromUtf8(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    unsigned char b = static_cast<unsigned char>(s[i]);
    char32_t c;
    size_t len;
    if (b < 0x80) { c = b; len = 1; }
    else if ((b & 0xE0) == 0xC0) { c = b & 0x1F; len = 2; }
    else if ((b & 0xF0) == 0xE0) { c = b & 0x0F; len = 3; }
    else if ((b & 0xF8) == 0xF0) { c = b & 0x07; len = 4; }
    else { out += '?'; ++i; continue; }
    // A sequence cut off by the end gives one '?' and ends the conversion, so the read of s[i + k]
    // below stays inside the text.
    if (i + len > s.size()) { out += '?'; break; }
    bool ok = true;
    for (size_t k = 1; k < len; ++k) {
      unsigned char cb = static_cast<unsigned char>(s[i + k]);
      if ((cb & 0xC0) != 0x80) { ok = false; break; }
      c = (c << 6) | (cb & 0x3F);
    }
    // Only the lead byte is skipped, so the byte that broke the sequence is read afresh: C3 41
    // gives "?A".
    if (!ok) { out += '?'; ++i; continue; }
    // Overlong forms are invalid.
    if ((len == 2 && c < 0x80) || (len == 3 && c < 0x800) || (len == 4 && c < 0x10000)) c = '?';
    out += FromUnicode(c);
    i += len;
  }
  return out;
}

}  // namespace cp1252
