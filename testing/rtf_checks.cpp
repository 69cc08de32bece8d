/*
 * Walks the text once, tracking only the depth of the groups, and stops at the first fault or at
 * the brace that brings the depth back to 0. What a control word means is not looked at; getting
 * the plain text is left to platform/rtf. Positions in the messages count from 0.
 */
#include "testing/rtf_checks.h"

#include "platform/rtf.h"

namespace testing_support {

namespace {

bool Lettre(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool Chiffre(char c) { return c >= '0' && c <= '9'; }
bool Hexa(char c) { return Chiffre(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

std::string Faute(const std::string& quoi, size_t position) {
  return quoi + " at " + std::to_string(position);
}

}  // namespace

std::string Fautes_Rtf(const std::string& rtf) {
  if (rtf.rfind("{\\rtf1", 0) != 0) return "the document does not begin with {\\rtf1";
  long profondeur = 0;
  size_t i = 0;
  const size_t n = rtf.size();
  for (; i < n; ++i) {
    const char c = rtf[i];
    if (c == '{') {
      ++profondeur;
    } else if (c == '}') {
      // i stays on this brace, and the check after the loop starts just past it.
      if (--profondeur == 0) break;
    } else if (c == '\\') {
      if (i + 1 >= n) return Faute("a backslash ends the text", i);
      const char d = rtf[i + 1];
      if (Lettre(d)) {
        size_t j = i + 1;
        while (j < n && Lettre(rtf[j])) ++j;
        // For \par at i, j stops at i + 4, so j - i - 1 counts 3 letters.
        if (j - i - 1 > 32) return Faute("a control word longer than 32 letters", i);
        if (j < n && rtf[j] == '-') ++j;
        while (j < n && Chiffre(rtf[j])) ++j;
        // Steps back because the loop adds 1; a blank after the word then passes as ordinary text.
        i = j - 1;
      } else if (d == '\'') {
        if (i + 3 >= n || !Hexa(rtf[i + 2]) || !Hexa(rtf[i + 3])) return Faute("a \\' escape without two digits", i);
        i += 3;
      } else if (d == '\\' || d == '{' || d == '}' || d == '~' || d == '_' || d == '-' || d == '*' || d == '|' ||
                 d == ':' || d == '\r' || d == '\n' || d == 30 || d == 31) {
        ++i;
      } else {
        return Faute(std::string("an unknown control symbol \\") + d, i);
      }
    }
  }
  if (profondeur > 0) return "the groups do not close: " + std::to_string(profondeur) + " still open";
  for (size_t j = i + 1; j < n; ++j)
    if (rtf[j] != '\r' && rtf[j] != '\n') return Faute("text after the closing brace", j);
  return "";
}

std::string Texte_Rtf(const std::string& rtf) { return rtf::PlainText(rtf::Read(rtf)); }

}  // namespace testing_support
