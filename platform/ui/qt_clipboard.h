// The desktop's clipboard as the program's clipboard service: plain text as
// text/plain, rich text as text/rtf (which word processors read).
#pragma once

#include "platform/clipboard.h"

namespace vb {

class QtClipboard : public ClipboardService {
 public:
  void Clear() override;
  void SetText(const std::string& text, int format) override;
  std::string GetText(int format) const override;
  bool GetFormat(int format) const override;
};

}  // namespace vb
