// The clipboard: texts by format, plain text and rich text (RTF), and a
// picture (vbCFBitmap, held as the bytes of a PNG file), through one
// replaceable service. Until a program installs the desktop's clipboard
// (platform/ui/qt_clipboard.h), a clipboard of the program's own holds them,
// which is what tests use.
#pragma once

#include <map>
#include <string>

namespace vb {

// The run time's clipboard formats.
enum ClipboardFormats : int { vbCFText = 1, vbCFBitmap = 2, vbCFRTF = -16639 };

class ClipboardService {
 public:
  virtual ~ClipboardService() = default;
  // Empties the clipboard of every format.
  virtual void Clear() = 0;
  // Puts a text (Windows-1252) on the clipboard in one format, beside the
  // other formats it holds.
  virtual void SetText(const std::string& text, int format) = 0;
  // The text of that format, "" when the clipboard holds none.
  virtual std::string GetText(int format) const = 0;
  virtual bool GetFormat(int format) const = 0;
};

// A clipboard that lives in the program.
class MemoryClipboard : public ClipboardService {
 public:
  void Clear() override { texts_.clear(); }
  void SetText(const std::string& text, int format) override { texts_[format] = text; }
  std::string GetText(int format) const override;
  bool GetFormat(int format) const override { return texts_.count(format) != 0; }

 private:
  std::map<int, std::string> texts_;
};

// The clipboard in use.
ClipboardService& Clipboard();
// Installs a clipboard (nullptr: the program's own again). The caller keeps
// ownership.
void SetClipboardService(ClipboardService* service);

}  // namespace vb
