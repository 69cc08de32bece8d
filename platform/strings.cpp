/*
 * Implements string functions that count positions from 1 on single-byte text, turning positions
 * and lengths into the zero-based offsets of the standard library. Arguments that fail a
 * function's checks raise ErrInvalidCall before anything is read or written, while in Mid and
 * InStr a start past the end is no error and gives an empty or zero result. Case folding goes byte
 * by byte through UCaseChar and LCaseChar, and the case-blind search and comparisons rest on
 * UCaseChar. No state is kept between calls.
 */
#include "platform/strings.h"

#include <algorithm>

#include "platform/runtime.h"

namespace vb {

std::string Mid(std::string_view text, long start) {
  if (start < 1) Raise(ErrInvalidCall);
  if (static_cast<size_t>(start) > text.size()) return {};
  return std::string(text.substr(static_cast<size_t>(start - 1)));
}

std::string Mid(std::string_view text, long start, long length) {
  if (start < 1 || length < 0) Raise(ErrInvalidCall);
  if (static_cast<size_t>(start) > text.size()) return {};
  // substr cuts a length that runs past the end: Mid("Dupont", 5, 99) starts at offset 4 and gives
  // "nt".
  return std::string(text.substr(static_cast<size_t>(start - 1), static_cast<size_t>(length)));
}

void MidAssign(std::string& target, long start, long length, std::string_view value) {
  // Unlike Mid, a start past the end is an error here, since there is no character to replace. An
  // empty target therefore raises for every start.
  if (start < 1 || length < 0 || static_cast<size_t>(start) > target.size()) Raise(ErrInvalidCall);
  size_t pos = static_cast<size_t>(start - 1);
  // The shortest of the three wins, which keeps the target's length: "abcdef" from 5 with "XYZ"
  // gives pos 4 and min(3, 3, 2) = 2, so the result is "abcdXY".
  size_t n = std::min({static_cast<size_t>(length), value.size(), target.size() - pos});
  target.replace(pos, n, value.substr(0, n));
}

void MidAssign(std::string& target, long start, std::string_view value) {
  MidAssign(target, start, static_cast<long>(value.size()), value);
}

std::string Left(std::string_view text, long length) {
  if (length < 0) Raise(ErrInvalidCall);
  return std::string(text.substr(0, static_cast<size_t>(length)));
}

std::string Right(std::string_view text, long length) {
  if (length < 0) Raise(ErrInvalidCall);
  // Capped at the text's size, or the subtraction below would wrap around.
  size_t n = std::min(text.size(), static_cast<size_t>(length));
  return std::string(text.substr(text.size() - n));
}

long InStr(long start, std::string_view text, std::string_view sought) {
  if (start < 1) Raise(ErrInvalidCall);
  // Tested before the empty sought, so an empty text gives 0 even when nothing is sought.
  if (static_cast<size_t>(start) > text.size()) return 0;
  if (sought.empty()) return start;
  size_t p = text.find(sought, static_cast<size_t>(start - 1));
  return p == std::string_view::npos ? 0 : static_cast<long>(p + 1);
}

long InStrRev(std::string_view text, std::string_view sought, long start) {
  if (start == 0 || start < -1) Raise(ErrInvalidCall);
  if (start == -1) start = static_cast<long>(text.size());
  if (sought.empty()) return start;
  if (static_cast<size_t>(start) > text.size()) return 0;
  if (sought.size() > static_cast<size_t>(start)) return 0;
  // Cutting the text at start means the whole match must end there or earlier, not just begin
  // there: "a;b;c" with start 3 searches "a;b" and gives 2.
  size_t p = text.substr(0, static_cast<size_t>(start)).rfind(sought);
  return p == std::string_view::npos ? 0 : static_cast<long>(p + 1);
}

char UCaseChar(char c) {
  unsigned char b = static_cast<unsigned char>(c);
  if (b >= 'a' && b <= 'z') return static_cast<char>(b - 32);
  // 0xF7 is the division sign and has no case; its counterpart 0xD7 is left out of LCaseChar.
  if (b >= 0xE0 && b <= 0xFE && b != 0xF7) return static_cast<char>(b - 32);
  switch (b) {
    case 0x9A: return static_cast<char>(0x8A);  // š
    case 0x9C: return static_cast<char>(0x8C);  // œ
    case 0x9E: return static_cast<char>(0x8E);  // ž
    // Subtracting 32 from 0xFF would give 0xDF, which is ß, hence the separate case.
    case 0xFF: return static_cast<char>(0x9F);  // ÿ
    default: return c;
  }
}

char LCaseChar(char c) {
  unsigned char b = static_cast<unsigned char>(c);
  if (b >= 'A' && b <= 'Z') return static_cast<char>(b + 32);
  if (b >= 0xC0 && b <= 0xDE && b != 0xD7) return static_cast<char>(b + 32);
  switch (b) {
    case 0x8A: return static_cast<char>(0x9A);
    case 0x8C: return static_cast<char>(0x9C);
    case 0x8E: return static_cast<char>(0x9E);
    case 0x9F: return static_cast<char>(0xFF);
    default: return c;
  }
}

std::string UCase(std::string_view text) {
  std::string s(text);
  for (char& c : s) c = UCaseChar(c);
  return s;
}

std::string LCase(std::string_view text) {
  std::string s(text);
  for (char& c : s) c = LCaseChar(c);
  return s;
}

long InStrText(long start, std::string_view text, std::string_view sought) {
  // Folding keeps one byte per character, so a position in the folded copy is valid in the
  // original.
  return InStr(start, UCase(text), UCase(sought));
}

std::string LTrim(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  return std::string(text.substr(i));
}

std::string RTrim(std::string_view text) {
  size_t n = text.size();
  while (n > 0 && text[n - 1] == ' ') --n;
  return std::string(text.substr(0, n));
}

std::string Trim(std::string_view text) { return std::string(TrimmedView(text)); }

std::string Space(long count) {
  if (count < 0) Raise(ErrInvalidCall);
  return std::string(static_cast<size_t>(count), ' ');
}

std::string String(long count, char c) {
  if (count < 0) Raise(ErrInvalidCall);
  return std::string(static_cast<size_t>(count), c);
}

int Asc(std::string_view text) {
  if (text.empty()) Raise(ErrInvalidCall);
  return static_cast<unsigned char>(text[0]);
}

std::string Replace(std::string_view text, std::string_view find, std::string_view replacement) {
  // An empty find would match at pos without moving on, and the loop would not end.
  if (find.empty()) return std::string(text);
  std::string out;
  out.reserve(text.size());
  size_t pos = 0;
  while (true) {
    size_t p = text.find(find, pos);
    if (p == std::string_view::npos) break;
    out.append(text.substr(pos, p - pos));
    out.append(replacement);
    // Going on behind the match keeps inserted text from being searched again: "aaa" with "aa"
    // replaced by "b" gives "ba".
    pos = p + find.size();
  }
  out.append(text.substr(pos));
  return out;
}

std::vector<std::string> Split(std::string_view text, std::string_view delimiter) {
  std::vector<std::string> parts;
  // An empty text gives no parts at all, not one empty part.
  if (text.empty()) return parts;
  if (delimiter.empty()) { parts.emplace_back(text); return parts; }
  size_t pos = 0;
  while (true) {
    size_t p = text.find(delimiter, pos);
    if (p == std::string_view::npos) { parts.emplace_back(text.substr(pos)); break; }
    parts.emplace_back(text.substr(pos, p - pos));
    pos = p + delimiter.size();
  }
  return parts;
}

std::string Join(const std::vector<std::string>& parts, std::string_view delimiter) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i) out.append(delimiter);
    out.append(parts[i]);
  }
  return out;
}

int CompareText(std::string_view a, std::string_view b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    // Compared as unsigned, so that accented letters come after the ASCII ones even where char is
    // signed.
    unsigned char x = static_cast<unsigned char>(UCaseChar(a[i]));
    unsigned char y = static_cast<unsigned char>(UCaseChar(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  // With equal beginnings the shorter text sorts first.
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

bool EqualsText(std::string_view a, std::string_view b) {
  return a.size() == b.size() && CompareText(a, b) == 0;
}

std::string LSet(std::string_view text, long width) {
  std::string s(text.substr(0, static_cast<size_t>(width)));
  s.resize(static_cast<size_t>(width), ' ');
  return s;
}

std::string WithoutAccessKey(std::string_view caption) {
  std::string out;
  for (size_t i = 0; i < caption.size(); ++i) {
    // "&File" becomes "File" and "A && B" becomes "A & B"; a single "&" at the very end is
    // dropped.
    if (caption[i] != '&') {
      out += caption[i];
    } else if (i + 1 < caption.size() && caption[i + 1] == '&') {
      out += '&';
      ++i;
    }
  }
  return out;
}

}  // namespace vb
