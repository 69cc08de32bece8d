// The desktop's clipboard as the program's clipboard service: plain text as
// text/plain, rich text as text/rtf (which word processors read), a picture
// as an image.
#pragma once

#include "platform/clipboard.h"

class QImage;

namespace vb {

class QtClipboard : public ClipboardService {
 public:
  void Clear() override;
  void SetText(const std::string& text, int format) override;
  std::string GetText(int format) const override;
  bool GetFormat(int format) const override;
};

// A picture on the clipboard in use (as vbCFBitmap), beside its texts; the
// picture it holds, a null image when none.
void SetClipboardImage(const QImage& image);
QImage ClipboardImage();

}  // namespace vb
