// The run time's string functions over Windows-1252 byte texts
// (positions counted from 1, one character per byte).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vb {

// Mid(text, start) and Mid(text, start, length); error 5 for start < 1 or length < 0.
std::string Mid(std::string_view text, long start);
std::string Mid(std::string_view text, long start, long length);
// Mid statement: replaces characters of `target` from `start` with `value`,
// never changing the target's length.
void MidAssign(std::string& target, long start, std::string_view value);
void MidAssign(std::string& target, long start, long length, std::string_view value);
std::string Left(std::string_view text, long length);
std::string Right(std::string_view text, long length);
inline long Len(std::string_view text) { return static_cast<long>(text.size()); }

// InStr(start, text, sought): 1-based position or 0; empty sought gives start.
long InStr(long start, std::string_view text, std::string_view sought);
inline long InStr(std::string_view text, std::string_view sought) { return InStr(1, text, sought); }
// InStrRev(text, sought[, start]): last position at or before start (-1 = the end).
long InStrRev(std::string_view text, std::string_view sought, long start = -1);
// Text comparison without regard to case (vbTextCompare).
long InStrText(long start, std::string_view text, std::string_view sought);

std::string UCase(std::string_view text);
std::string LCase(std::string_view text);
char UCaseChar(char c);
char LCaseChar(char c);
std::string Trim(std::string_view text);
// The text without the spaces at its ends, as Trim leaves it, as a view
// into it.
inline std::string_view TrimmedView(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return text;
}
std::string LTrim(std::string_view text);
std::string RTrim(std::string_view text);
std::string Space(long count);
std::string String(long count, char c);
inline std::string Chr(int code) { return std::string(1, static_cast<char>(code)); }
// Code of the first character; error 5 for an empty text.
int Asc(std::string_view text);
// Replace(text, find, replacement): every occurrence, left to right.
std::string Replace(std::string_view text, std::string_view find, std::string_view replacement);
std::vector<std::string> Split(std::string_view text, std::string_view delimiter);
std::string Join(const std::vector<std::string>& parts, std::string_view delimiter);
// Case-insensitive equality of Windows-1252 texts (the run time's text compare).
bool EqualsText(std::string_view a, std::string_view b);
int CompareText(std::string_view a, std::string_view b);
// Pads with blanks or cuts to exactly `width` characters (LSet into a fixed-length string).
std::string LSet(std::string_view text, long width);
// A menu or button caption as it reads: "&" marks the access key and goes,
// "&&" stays one "&".
std::string WithoutAccessKey(std::string_view caption);

}  // namespace vb
