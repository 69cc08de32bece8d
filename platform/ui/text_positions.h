// Positions in a multi-line text as the run time counts them (CR LF between
// lines, two characters) against positions in Qt's text (one LF).
#pragma once

#include <QString>

namespace vb {

inline long OuterPosition(const QString& text, int inner) {
  return inner + static_cast<long>(text.left(inner).count(u'\n'));
}

inline int InnerPosition(const QString& text, long outer) {
  long pos = 0;
  int i = 0;
  for (; i < text.size() && pos < outer; ++i) pos += text.at(i) == u'\n' ? 2 : 1;
  return i;
}

}  // namespace vb
