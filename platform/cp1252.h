// Windows-1252 inside, Unicode at the edges: every std::string of the
// program holds Windows-1252 bytes; these convert at the boundaries.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace cp1252 {

// Unicode code point of a Windows-1252 byte (the five undefined bytes
// 0x81, 0x8D, 0x8F, 0x90, 0x9D map to the C1 controls of the same value).
char32_t ToUnicode(unsigned char byte);
// Windows-1252 byte of a code point, or '?' when it has none.
char FromUnicode(char32_t codePoint);

QString ToQt(std::string_view text);
std::string FromQt(const QString& text);

std::string ToUtf8(std::string_view text);
// The same appended to `out`.
void AppendUtf8(std::string& out, std::string_view text);
// Invalid UTF-8 sequences and characters outside Windows-1252 become "?".
std::string FromUtf8(std::string_view utf8);

}  // namespace cp1252

// Short forms used throughout the windows.
inline QString Q(std::string_view text) { return cp1252::ToQt(text); }
inline std::string S(const QString& text) { return cp1252::FromQt(text); }
