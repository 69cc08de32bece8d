// Temporary: the folded form of a text until the folding routine of common/
// is on main; replaced by it then.
#pragma once

#include <string>

#include "platform/strings.h"

inline std::string Plier_Texte(const std::string& texte) {
  std::string t = vb::UCase(texte);
  for (char& c : t) {
    unsigned char b = static_cast<unsigned char>(c);
    if ((b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b == ' ') continue;
    if (b >= 0xC0 && b <= 0xC5) c = 'A';
    else if (b == 0xC7) c = 'C';
    else if (b >= 0xC8 && b <= 0xCB) c = 'E';
    else if (b >= 0xCC && b <= 0xCF) c = 'I';
    else if (b == 0xD0) c = 'D';
    else if (b == 0xD1) c = 'N';
    else if ((b >= 0xD2 && b <= 0xD6) || b == 0xD8) c = 'O';
    else if (b >= 0xD9 && b <= 0xDC) c = 'U';
    else if (b == 0xDD) c = 'Y';
    else if (b == '\'' || b == '-' || b == '.' || b == '_' || b == 0x92 || b == 0xB4 || b == ',' ||
             b == ';' || b == ':')
      c = ' ';
  }
  return t;
}
