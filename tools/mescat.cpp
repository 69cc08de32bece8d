// Builds a message catalogue <language>.mes from text sources.
//
//   mescat OUTPUT SOURCE...     one message a line: number, TAB, text
//   mescat --test OUTPUT        the test catalogue: message n reads "M<n> &1 &2"
//
// Sources are UTF-8 (or Windows-1252 when they are not valid UTF-8); lines
// starting with "#" and blank lines are skipped; "\n", "\r", "\t" and "\\" in
// a text stand for LF, CR, TAB and a backslash. A number given twice, a number
// outside 1 to 32000 or a text longer than 199 characters is an error.
//
// The file: a header of 32 little-endian block positions at position 1, then
// for each block that has texts its table of 1000 little-endian text
// positions, then the texts, each followed by a NUL.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/runtime.h"

namespace {

bool ValidUtf8(const std::string& s) {
  size_t i = 0;
  while (i < s.size()) {
    unsigned char b = static_cast<unsigned char>(s[i]);
    size_t len = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
    if (len == 0 || i + len > s.size()) return false;
    for (size_t k = 1; k < len; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += len;
  }
  return true;
}

std::string Unescape(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size()) {
      char n = s[i + 1];
      if (n == 'n') { out += '\n'; ++i; continue; }
      if (n == 'r') { out += '\r'; ++i; continue; }
      if (n == 't') { out += '\t'; ++i; continue; }
      if (n == '\\') { out += '\\'; ++i; continue; }
    }
    out += s[i];
  }
  return out;
}

void PutLE(std::string& buf, size_t at, int32_t v) {
  uint32_t u = static_cast<uint32_t>(v);
  for (int k = 0; k < 4; ++k) buf[at + k] = static_cast<char>((u >> (8 * k)) & 0xFF);
}

bool Write(const std::string& path, const std::map<int, std::string>& texts) {
  // Layout: header (128) | tables of the used blocks | texts.
  std::map<int, int32_t> tablePos;
  int32_t pos = 129;
  for (const auto& [n, t] : texts) {
    int k = (n - 1) / 1000 + 1;
    if (!tablePos.count(k)) { tablePos[k] = pos; pos += 4000; }
  }
  std::string file(static_cast<size_t>(pos - 1), '\0');
  for (const auto& [k, p] : tablePos) PutLE(file, static_cast<size_t>(4 * (k - 1)), p);
  for (const auto& [n, t] : texts) {
    int k = (n - 1) / 1000 + 1;
    int32_t textPos = static_cast<int32_t>(file.size()) + 1;
    PutLE(file, static_cast<size_t>(tablePos[k] - 1 + 4 * (n - (k - 1) * 1000 - 1)), textPos);
    file += t;
    file += '\0';
  }
  try {
    vb::AtomicReplace(vb::ProgramPath(path), file);
  } catch (const vb::RuntimeError& e) {
    std::cerr << "mescat: cannot write " << path << ": " << cp1252::ToUtf8(e.description()) << "\n";
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::string(argv[1]) == "--test") {
    std::map<int, std::string> texts;
    for (int n = 1; n <= 3000; ++n) texts[n] = std::string("M").append(std::to_string(n)).append(" &1 &2");
    return Write(argv[2], texts) ? 0 : 1;
  }
  if (argc < 3) {
    std::cerr << "usage: mescat OUTPUT SOURCE... | mescat --test OUTPUT\n";
    return 2;
  }
  std::map<int, std::string> texts;
  std::map<int, std::string> where;
  bool ok = true;
  for (int a = 2; a < argc; ++a) {
    std::ifstream in(argv[a], std::ios::binary);
    if (!in) { std::cerr << "mescat: cannot read " << argv[a] << "\n"; return 1; }
    std::stringstream ss;
    ss << in.rdbuf();
    std::string all = ss.str();
    if (all.rfind("\xEF\xBB\xBF", 0) == 0) all.erase(0, 3);  // UTF-8 byte-order mark
    bool utf8 = ValidUtf8(all);
    std::istringstream lines(all);
    std::string line;
    int lineNo = 0;
    while (std::getline(lines, line)) {
      ++lineNo;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.empty() || line[0] == '#') continue;
      size_t tab = line.find('\t');
      std::string loc = std::string(argv[a]) + ":" + std::to_string(lineNo);
      if (tab == std::string::npos) { std::cerr << loc << ": no TAB after the number\n"; ok = false; continue; }
      int n = 0;
      try { n = std::stoi(line.substr(0, tab)); } catch (...) { n = 0; }
      if (n < 1 || n > 32000) { std::cerr << loc << ": bad message number\n"; ok = false; continue; }
      std::string text = line.substr(tab + 1);
      text = utf8 ? cp1252::FromUtf8(text) : text;
      text = Unescape(text);
      if (text.size() > 199) { std::cerr << loc << ": text longer than 199 characters\n"; ok = false; continue; }
      if (text.find('\0') != std::string::npos) { std::cerr << loc << ": NUL in text\n"; ok = false; continue; }
      if (texts.count(n) && texts[n] != text) {
        std::cerr << loc << ": message " << n << " already given at " << where[n] << "\n";
        ok = false;
        continue;
      }
      texts[n] = text;
      where[n] = loc;
    }
  }
  if (!ok) return 1;
  return Write(argv[1], texts) ? 0 : 1;
}
